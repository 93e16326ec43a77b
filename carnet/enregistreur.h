// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The writing side of the record book. The Enregistreur lives on the caller's thread (the GUI
// thread) and only posts each event to its Ecrivain, a worker moved to a thread of its own that
// opens the file there on its first event and writes each event in one transaction. A call costs
// the caller one queued event, never a disk write.
//
// An event the file cannot take for now (another program holds it, the disk is full, the file or
// its folder is read-only) stays in memory, in order, and is tried again a few seconds later, and
// again, until the file takes it; the events after it wait behind it, so that a win never goes
// before its series. An event the file refuses for what it holds would be refused again: it alone
// is left out. Each failure and each new attempt goes to the log category tivarel.carnet.

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "carnet/base.h"
#include "carnet/carnet.h"

class QSqlDatabase;

class QSqlError;

namespace tivarel::carnet {

class Consultation;

// How long the writer waits.
struct Attentes
{
    // For another program that holds the file, before a write fails.
    std::chrono::milliseconds occupe = AttenteOccupe;
    // After a failure, before what is waiting is tried again.
    std::chrono::milliseconds reprise = std::chrono::seconds(5);
};

// The events kept in memory while the file cannot take them, at most. When it is full, the new
// events are left out and the oldest kept: a series' start stays, and its wins need it before
// them; what is lost is the end of a session that has already lost its record book for long.
inline constexpr std::size_t CapaciteAttente = 10'000;

class Ecrivain final : public QObject
{
    Q_OBJECT
public:
    explicit Ecrivain(QString chemin, Attentes attentes = {});
    ~Ecrivain() override;

    void commencer(const Serie &serie);
    void noter(const Exercice &exercice, const FinSerie &chiffres);
    void terminer(const FinSerie &fin);
    // Tries at once what is waiting, as the timer does after a failure.
    void reessayer();
    // Hands a reader of the file, opened on this thread the first time, to `lecture`; nothing
    // when the file cannot be read.
    void lire(const std::function<void(Consultation &)> &lecture);
    // Tries once more what is waiting, then closes the connection, on the worker's thread, before
    // that thread stops.
    void fermer();

    // The events not yet written.
    std::size_t enAttente() const { return m_attente.size(); }
    // The name of the connection, opened on this object's thread at the first event.
    const QString &connexion() const { return m_connexion; }

signals:
    // After each event written to the file.
    void ecrit();
    // In French, what went wrong and where the file is; once per kind of trouble.
    void probleme(const QString &message);
    // The file cannot take an event: it and those after it wait in memory. Once, until debloque.
    void bloque(const QString &message);
    // Everything that waited is written.
    void debloque();

private:
    using Etapes = std::function<bool(QSqlDatabase &, QSqlError &)>;
    struct Evenement
    {
        QString quoi; // for the log: «le début de la série …»
        Etapes etapes;
    };
    enum class Issue { Ecrit, Garde, Refuse };

    void ajouter(QString quoi, Etapes etapes);
    void vider();
    bool ouvert();
    Issue ecrire(const Etapes &etapes);
    void signaler(const QString &message);

    QString m_chemin;
    Attentes m_attentes;
    QString m_connexion;
    bool m_ouvert = false;
    QString m_dernierProbleme;
    QString m_raison; // of the last failure, for the log and the teacher
    std::deque<Evenement> m_attente;
    std::unique_ptr<Consultation> m_lecteur;
    QTimer m_reprise;
    bool m_bloque = false;
};

class Enregistreur final : public QObject
{
    Q_OBJECT
public:
    explicit Enregistreur(const QString &chemin, QObject *parent = nullptr, Attentes attentes = {});
    // Lets the worker write what was handed over, then stops its thread.
    ~Enregistreur() override;

    void commencer(const Serie &serie);
    void noter(const Exercice &exercice, const FinSerie &chiffres);
    void terminer(const FinSerie &fin);

    // Tries at once what waits after a failure, without waiting for the next attempt.
    void reessayer();
    // Runs `lecture` on the writer's thread, after every event handed over before it has been
    // written (or kept for later), with a reader of the file: the caller never waits for it.
    void lire(std::function<void(Consultation &)> lecture);

    // Returns once everything handed over so far is written (or has failed), and what the worker
    // said of it has reached this object.
    void attendre();
    // The events the worker holds, not yet written (waits for it).
    std::size_t enAttente();

    const QString &chemin() const { return m_chemin; }
    // The last trouble the worker reported, empty when none.
    const QString &probleme() const { return m_probleme; }
    // While the file cannot take what was handed over: why, in French; empty otherwise.
    const QString &bloque() const { return m_bloque; }
    // How many times the file stopped taking the events, this session.
    int blocages() const { return m_blocages; }

signals:
    void ecrit();

private:
    QString m_chemin;
    QThread m_fil;
    Ecrivain *m_ecrivain;
    QString m_probleme;
    QString m_bloque;
    int m_blocages = 0;
};

} // namespace tivarel::carnet
