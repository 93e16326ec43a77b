// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The writing side of the record book. The Enregistreur lives on the caller's thread (the GUI
// thread) and only posts each event to its Ecrivain, a worker moved to a thread of its own that
// opens the file there on its first event and writes each event in one transaction. A call costs
// the caller one queued event, never a disk write.

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

#include "carnet/carnet.h"

class QSqlDatabase;
class QSqlError;

namespace tivarel::carnet {

class Ecrivain final : public QObject
{
    Q_OBJECT
public:
    explicit Ecrivain(QString chemin);
    ~Ecrivain() override;

    void commencer(const Serie &serie);
    void noter(const Exercice &exercice, const FinSerie &chiffres);
    void terminer(const FinSerie &fin);
    // Closes the connection, on the worker's thread, before that thread stops.
    void fermer();

signals:
    // After each event written to the file.
    void ecrit();
    // In French, what went wrong and where the file is; once per kind of trouble.
    void probleme(const QString &message);

private:
    bool ouvert();
    bool ecrire(const std::function<bool(QSqlDatabase &, QSqlError &)> &etapes);

    QString m_chemin;
    QString m_connexion;
    bool m_essaye = false;
    bool m_ouvert = false;
    QString m_dernierProbleme;
};

class Enregistreur final : public QObject
{
    Q_OBJECT
public:
    explicit Enregistreur(const QString &chemin, QObject *parent = nullptr);
    // Lets the worker write what was handed over, then stops its thread.
    ~Enregistreur() override;

    void commencer(const Serie &serie);
    void noter(const Exercice &exercice, const FinSerie &chiffres);
    void terminer(const FinSerie &fin);

    // Returns once everything handed over so far is written (or has failed).
    void attendre();

    const QString &chemin() const { return m_chemin; }
    // The last trouble the worker reported, empty when none.
    const QString &probleme() const { return m_probleme; }

signals:
    void ecrit();

private:
    QString m_chemin;
    QThread m_fil;
    Ecrivain *m_ecrivain;
    QString m_probleme;
};

} // namespace tivarel::carnet
