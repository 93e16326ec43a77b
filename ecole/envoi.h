// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Store and forward. The Envoi lives on the caller's thread and only posts to its Expediteur, a
// worker moved to a thread of its own. The worker holds two connections opened there: this
// computer's record book, where it reads what waits and marks what the server acknowledged, and
// the server, where it writes each batch in one transaction. Rows are keyed by their UUIDs and
// written as upserts, so that a batch sent twice (the server committed, the mark was lost) makes
// no duplicate, and a series sent again with later figures is brought up to date.
//
// Before the series, the teacher's corrections made while the server was out of reach are made
// there, in their order, so that a renamed child's new series land under the new name; then the
// names of the class list the server does not hold yet go, and once the series are all sent the
// server's list of every class comes back into the local file, where «Inscrire son nom» reads it.
//
// Each series goes with its exercises under a savepoint of its own: one the server refuses for
// what it holds (a data or integrity error, SQLSTATE classes 22 and 23) is rolled back alone and
// set aside in the local file with the reason, and the rest of the batch goes on. It is tried
// again when its figures change and once per session, never in a loop. Any other error (the
// network, the server, the rights) fails the whole batch, which the retry policy sends again.

#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "ecole/ecole.h"
#include "ecole/reprise.h"
#include "ecole/serveur.h"

class QSqlDatabase;

namespace tivarel::ecole {

// The series of the local record book the server has not acknowledged, with their figures or
// their exercises; -1 when the file cannot be read.
int seriesEnAttente(QSqlDatabase &locale);

// How a sending went.
struct Bilan
{
    bool joint = false; // the server answered and took everything it did not refuse
    int enAttente = -1; // the series still waiting, those set aside not counted
    QString message;    // in French, empty when all went well
    int refusees = 0;   // the series the server refused in this sending
};

struct SerieEnAttente;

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
    // From any thread: a statement waiting on the server fails at once, and so does any later
    // one; the local file is left as it is.
    void couper() { m_coupure.couper(); }

    // Asks a sending in progress to stop between two batches.
    std::atomic<bool> arret{false};

signals:
    void termine(const tivarel::ecole::Bilan &bilan);

private:
    bool localeOuverte(QString &message);
    bool serveurOuvert(QString &message);
    void fermerServeur();
    // One batch: read from the local file after `apres`, written on the server, marked sent (or
    // set aside) in the local file. False, with the step's own message, when a step failed.
    bool envoyerLot(QSqlDatabase &locale, QSqlDatabase &serveur, SerieEnAttente &apres, bool &fini,
                    int &refusees, QString &message);
    // The teacher's corrections queued while the server was out of reach, each made on the
    // server in one transaction, in their order, then taken out of the queue.
    bool rejouerRetouches(QSqlDatabase &locale, QString &message);
    // The names of the class list that the server does not hold yet, each added to its class
    // there unless the class has it already (without regard to case); a name of the list from
    // before the classes joins this computer's class.
    bool envoyerListe(QSqlDatabase &locale, QSqlDatabase &serveur, QString &message) const;
    // The server's class list, of every class, in place of what this computer read of it
    // before; its own names not yet sent stay.
    bool lireListe(QSqlDatabase &locale, QSqlDatabase &serveur, QString &message) const;
    bool lireLot(QSqlDatabase &locale, const SerieEnAttente &apres,
                 std::vector<SerieEnAttente> &lot, QString &message) const;
    bool ecrireLot(QSqlDatabase &serveur, std::vector<SerieEnAttente> &lot, QString &message);
    bool marquerLot(QSqlDatabase &locale, const std::vector<SerieEnAttente> &lot,
                    QString &message) const;
    Bilan conclure(bool joint, QString message, int refusees = 0);

    QString m_chemin;
    Adresse m_adresse;
    PolitiqueReprise m_reprise;
    QString m_locale;
    QString m_serveur;
    bool m_localeOuverte = false;
    bool m_serveurOuvert = false;
    // The first complete sending of a session tries again the series set aside before.
    bool m_refuseesEssayees = false;
    Coupure m_coupure;
    QTimer *m_minuterie = nullptr;
};

// How long an Envoi's destruction waits for a sending to end on its own, then in all.
inline constexpr std::chrono::milliseconds DelaiFin(1000);
inline constexpr std::chrono::milliseconds DelaiArret(1800);

class Envoi final : public QObject
{
    Q_OBJECT
public:
    Envoi(const QString &chemin, const Adresse &adresse, const Montre &montre,
          QObject *parent = nullptr);
    // Lets a sending in progress end (between two batches), then stops the thread, within
    // DelaiArret whatever the network does: a statement still waiting on the server then is cut
    // (the local file holds everything, the next session sends it), and a connection still being
    // made is left to end on its own, the worker and its thread with it.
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
    QThread *m_fil;
    Expediteur *m_expediteur;
    Bilan m_bilan;
};

// The clock of the program's retry policy.
const Montre &montreSysteme();

} // namespace tivarel::ecole
