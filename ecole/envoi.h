// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Store and forward. The Envoi lives on the caller's thread and only posts to its Expediteur, a
// worker moved to a thread of its own. The worker holds two connections opened there: this
// computer's record book, where it reads what waits and marks what the server acknowledged, and
// the server, where it writes each batch in one transaction. Rows are keyed by their UUIDs and
// written as upserts, so that a batch sent twice (the server committed, the mark was lost) makes
// no duplicate, and a series sent again with later figures is brought up to date.

#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>

#include "ecole/ecole.h"
#include "ecole/reprise.h"

class QSqlDatabase;

namespace tivarel::ecole {

// The series of the local record book the server has not acknowledged, with their figures or
// their exercises; -1 when the file cannot be read.
int seriesEnAttente(QSqlDatabase &locale);

// How a sending went.
struct Bilan
{
    bool joint = false; // the server answered and took everything
    int enAttente = -1; // the series still waiting
    QString message;    // in French, empty when all went well
};

class Expediteur final : public QObject
{
    Q_OBJECT
public:
    Expediteur(QString chemin, Adresse adresse, const Montre &montre);
    ~Expediteur() override;

    // Something new was written, or the delay is over: sends, unless the retry policy says to
    // wait, in which case it comes back when the wait is over.
    void relancer();
    // Sends everything waiting now, whatever the policy says.
    Bilan envoyer();
    // Closes both connections, on the worker's thread, before it stops.
    void fermer();

    // Asks a sending in progress to stop between two batches.
    std::atomic<bool> arret{false};

signals:
    void termine(const tivarel::ecole::Bilan &bilan);

private:
    bool localeOuverte(QString &message);
    bool serveurOuvert(QString &message);
    bool envoyerLot(QSqlDatabase &locale, QSqlDatabase &serveur, bool &fini, QString &message);
    Bilan conclure(bool joint, QString message);

    QString m_chemin;
    Adresse m_adresse;
    PolitiqueReprise m_reprise;
    QString m_locale;
    QString m_serveur;
    bool m_localeOuverte = false;
    bool m_serveurOuvert = false;
    QTimer *m_minuterie = nullptr;
};

class Envoi final : public QObject
{
    Q_OBJECT
public:
    Envoi(const QString &chemin, const Adresse &adresse, const Montre &montre,
          QObject *parent = nullptr);
    // Lets a sending in progress end (between two batches), then stops the thread.
    ~Envoi() override;

    // Posts a sending, as the retry policy allows.
    void relancer();
    // Sends what waits at once, and returns when done or when `delai` is over.
    Bilan vider(std::chrono::milliseconds delai);

    // The outcome of the last sending.
    const Bilan &bilan() const { return m_bilan; }

signals:
    void termine(const tivarel::ecole::Bilan &bilan);

private:
    QThread m_fil;
    Expediteur *m_expediteur;
    Bilan m_bilan;
};

// The clock of the program's retry policy.
const Montre &montreSysteme();

} // namespace tivarel::ecole
