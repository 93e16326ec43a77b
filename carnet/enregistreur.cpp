// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/enregistreur.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "carnet/base.h"
#include "carnet/consultation.h"
#include "carnet/lignes.h"
#include "runtime/qt/reglages.h"

namespace tivarel::carnet {

namespace {

// Runs the prepared query; its error in `erreur` when it fails.
bool executer(QSqlQuery &requete, QSqlError &erreur)
{
    // `erreur` is touched only on failure, so steps chained with && stop at the first one that
    // fails and leave its error for ecrire().
    if (requete.exec()) {
        return true;
    }
    erreur = requete.lastError();
    return false;
}

bool mettreAJour(QSqlDatabase &base, const FinSerie &chiffres, QSqlError &erreur)
{
    QSqlQuery requete(base);
    // The figures are totals that replace the old ones, not amounts to add; only the revision is
    // counted up, by the database itself. An id that matches no row changes nothing and still
    // succeeds.
    requete.prepare(QStringLiteral(
        "UPDATE series SET reussis = :reussis, secondes = :secondes, rendement = :rendement, "
        "revision = revision + 1 WHERE id = :id"));
    requete.bindValue(QStringLiteral(":reussis"), chiffres.reussis);
    requete.bindValue(QStringLiteral(":secondes"), static_cast<qint64>(chiffres.secondes));
    requete.bindValue(QStringLiteral(":rendement"), chiffres.rendement);
    requete.bindValue(QStringLiteral(":id"), chiffres.serie);
    return executer(requete, erreur);
}

bool inserer(QSqlDatabase &base, const Exercice &exercice, QSqlError &erreur)
{
    QSqlQuery requete(base);
    requete.prepare(insertion(QStringLiteral("exercices"), colonnesExercice()));
    lier(requete, exercice);
    return executer(requete, erreur);
}

// The name as the class already spells it: «léa» or « LÉA » is Léa, whose series are kept; a
// name the record book does not know is kept as typed. Accents count: «Lea» is another child.
QString nomDeLaClasse(const QSqlDatabase &base, const QString &nom)
{
    const QString garde = nomEleve(nom);
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    // UNION gathers, without duplicates, the names that have series and those of the class lists.
    // If the query fails, the tidied name is used, so the lookup alone does not stop the series
    // from being recorded.
    if (!requete.exec(QStringLiteral("SELECT eleve FROM series UNION SELECT nom FROM eleves"))) {
        return garde;
    }
    QString trouve;
    while (requete.next()) {
        const QString eleve = requete.value(0).toString();
        // An exact match wins at once, even over a looser one met earlier: with LÉA and Léa both
        // known, Léa stays Léa whichever row comes first.
        if (eleve == garde) {
            return garde;
        }
        // Only the first loose match is remembered, and the loop goes on in case the exact
        // spelling comes later.
        if (trouve.isEmpty() && memeEleve(eleve, garde)) {
            trouve = eleve;
        }
    }
    return trouve.isEmpty() ? garde : trouve;
}

} // namespace

// The timer is a child of this object, so moveToThread() takes it along and it fires on the
// worker's thread.
Ecrivain::Ecrivain(QString chemin, Attentes attentes)
    : m_chemin(std::move(chemin)), m_attentes(attentes), m_connexion(nomDeConnexion("ecriture")),
      m_reprise(this)
{
    // Single shot: each failed attempt in vider() arms it again, so attempts never pile up while a
    // write is slow.
    m_reprise.setSingleShot(true);
    m_reprise.setInterval(m_attentes.reprise);
    connect(&m_reprise, &QTimer::timeout, this, &Ecrivain::reessayer);
}

// Defined here, where Consultation is a complete type, as the unique_ptr needs to destroy it; the
// header only declares the class.
Ecrivain::~Ecrivain() = default;

void Ecrivain::lire(const std::function<void(Consultation &)> &lecture)
{
    // Created at the first call, on the thread that will use its connection, then kept for the
    // next readings.
    if (!m_lecteur) {
        m_lecteur = std::make_unique<Consultation>(m_chemin);
    }
    if (m_lecteur->ouvrir().ok) {
        lecture(*m_lecteur);
    }
}

void Ecrivain::fermer()
{
    m_lecteur.reset(); // its connection belongs to this thread
    if (!m_attente.empty()) {
        reessayer();
    }
    // What the last attempt left exists only in memory, so the log is its last trace.
    if (!m_attente.empty()) {
        qCWarning(lcCarnet).noquote()
            << QStringLiteral(
                   "%1 événement(s) perdu(s) à la fermeture, faute d'avoir pu les écrire "
                   "dans %2 : %3")
                   .arg(m_attente.size())
                   .arg(m_chemin, m_raison);
        m_attente.clear();
    }
    // Comes after the last attempt, which arms the timer again when it fails.
    m_reprise.stop();
    if (m_ouvert) {
        fermerBase(m_connexion);
        m_ouvert = false;
    }
}

// The file is opened on the first event, on this worker's thread; one that cannot be used is tried
// again with the events that wait (its folder may be created, its disk emptied, its rights given).
bool Ecrivain::ouvert()
{
    if (!m_ouvert) {
        const Ouverture ouverture = ouvrirBase(m_chemin, m_connexion, m_attentes.occupe);
        m_ouvert = ouverture.ok;
        // A message can come with a successful opening too, so it is reported whatever `ok` says;
        // only a failure sets m_raison.
        if (!ouverture.message.isEmpty()) {
            signaler(ouverture.message);
        }
        if (!m_ouvert) {
            m_raison = ouverture.message;
        }
    }
    return m_ouvert;
}

void Ecrivain::signaler(const QString &message)
{
    // The same failure at each new attempt is reported once. The last message is not cleared by a
    // success, so the same trouble coming back later is told by bloque() rather than by this
    // signal.
    if (message != m_dernierProbleme) {
        m_dernierProbleme = message;
        emit probleme(message);
    }
}

Ecrivain::Issue Ecrivain::ecrire(const Etapes &etapes)
{
    // A file that cannot be opened keeps the event, whatever the reason: the event itself has not
    // been tried.
    if (!ouvert()) {
        return Issue::Garde;
    }
    QSqlDatabase base = QSqlDatabase::database(m_connexion);
    QSqlError erreur;
    const bool commencee = commencerEcriture(base, &erreur);
    // The order matters: commit only once all the steps have succeeded, and ecrit() only once the
    // commit has.
    if (commencee && etapes(base, erreur) && base.commit()) {
        emit ecrit();
        return Issue::Ecrit;
    }
    // A failed commit leaves `erreur` empty, so the error comes from the connection, and is read
    // before rollback() can replace it.
    if (erreur.type() == QSqlError::NoError) {
        erreur = base.lastError();
    }
    if (commencee) {
        base.rollback();
    }
    m_raison = raison(erreur);
    signaler(QStringLiteral("Le carnet de la classe %1 n'a pas pu enregistrer la série : %2.")
                 .arg(m_chemin, m_raison));
    // Decides the event's fate in vider(): a passing error keeps it at the head of the queue, any
    // other drops it.
    return estPassagere(erreur) ? Issue::Garde : Issue::Refuse;
}

void Ecrivain::ajouter(QString quoi, Etapes etapes)
{
    if (m_attente.size() >= CapaciteAttente) {
        // Full: the new event is left out, the oldest are kept (see CapaciteAttente).
        qCWarning(lcCarnet).noquote()
            << QStringLiteral("%1 événements déjà en attente pour %2 : perdu, %3")
                   .arg(CapaciteAttente)
                   .arg(m_chemin, quoi);
        return;
    }
    m_attente.push_back({std::move(quoi), std::move(etapes)});
    // While a new attempt is due, the event waits behind the others for it.
    if (!m_reprise.isActive()) {
        vider();
    }
}

void Ecrivain::vider()
{
    while (!m_attente.empty()) {
        // The event stays in the queue while it is written and is removed only once its outcome is
        // known, so a failure loses neither it nor its place.
        const Evenement &evenement = m_attente.front();
        const Issue issue = ecrire(evenement.etapes);
        if (issue == Issue::Garde) {
            qCWarning(lcCarnet).noquote()
                << QStringLiteral("échec d'écriture dans %1 : %2 (%3) — %4 événement(s) gardé(s), "
                                  "nouvel essai dans %5 s")
                       .arg(m_chemin, m_raison, evenement.quoi)
                       .arg(m_attente.size())
                       .arg(std::chrono::duration<double>(m_attentes.reprise).count());
            // Told once per blockage: the failed attempts that follow do not emit it again, and
            // blocages() counts stops, not attempts.
            if (!m_bloque) {
                m_bloque = true;
                emit bloque(m_dernierProbleme);
            }
            m_reprise.start();
            return;
        }
        // A refused event is logged, then removed below like a written one, so that it does not
        // hold back those behind it.
        if (issue == Issue::Refuse) {
            qCWarning(lcCarnet).noquote()
                << QStringLiteral("écriture refusée dans %1, laissée de côté : %2 (%3)")
                       .arg(m_chemin, m_raison, evenement.quoi);
        }
        m_attente.pop_front();
    }
    // Reached only with the queue empty, since a kept event returns from the loop.
    if (m_bloque) {
        m_bloque = false;
        qCInfo(lcCarnet).noquote()
            << QStringLiteral("tout ce qui attendait est écrit dans %1").arg(m_chemin);
        emit debloque();
    }
}

void Ecrivain::reessayer()
{
    // Cancels the attempt still due when called by hand. It also lets ajouter() write directly
    // again; if this attempt fails, vider() starts a full delay.
    m_reprise.stop();
    if (m_attente.empty()) {
        return;
    }
    qCInfo(lcCarnet).noquote() << QStringLiteral(
                                      "nouvel essai : %1 événement(s) en attente pour %2")
                                      .arg(m_attente.size())
                                      .arg(m_chemin);
    vider();
}

void Ecrivain::commencer(const Serie &s)
{
    // The series is copied into the step, which may run long after this call. The spelling is
    // looked up when the step runs, inside its transaction, so it takes account of the events
    // written before it.
    ajouter(QStringLiteral("le début de la série %1").arg(s.id),
            [s](QSqlDatabase &base, QSqlError &erreur) {
                QSqlQuery requete(base);
                requete.prepare(insertion(QStringLiteral("series"), colonnesSerie()));
                lier(requete, s);
                // The name as it is kept, whoever built the record, in the class's spelling.
                const QString eleve = nomDeLaClasse(base, s.eleve);
                // Replaces the name that lier() has just bound with the spelling found.
                requete.bindValue(QStringLiteral(":eleve"), eleve);
                // A new name joins the list of this computer's class.
                QSqlQuery liste(base);
                // Adds the name unless it is already in this computer's class or in the class
                // without a name. With class A here, a child listed only in B is added to A; one
                // listed under '' is not.
                liste.prepare(QStringLiteral(
                    "INSERT INTO eleves (classe, nom) SELECT :classe, :nom WHERE NOT EXISTS "
                    "(SELECT 1 FROM eleves WHERE nom = :meme AND classe IN (:sienne, ''))"));
                // Read when the step runs, so an event that waited uses the class set at the time
                // of writing.
                const QString classe =
                    nomEleve(reglages::ouvrir()->value(reglages::cle::Classe).toString());
                liste.bindValue(QStringLiteral(":classe"), classe);
                liste.bindValue(QStringLiteral(":nom"), eleve);
                liste.bindValue(QStringLiteral(":meme"), eleve);
                liste.bindValue(QStringLiteral(":sienne"), classe);
                // Both rows go in one transaction: if the list fails, the series is undone with it
                // and the whole event is judged again.
                return executer(requete, erreur) && executer(liste, erreur);
            });
}

void Ecrivain::noter(const Exercice &exercice, const FinSerie &chiffres)
{
    ajouter(QStringLiteral("l'exercice %1 de la série %2").arg(exercice.numero).arg(exercice.serie),
            [exercice, chiffres](QSqlDatabase &base, QSqlError &erreur) {
                // In one transaction, so the series' totals never count an exercise that is not in
                // the file.
                return inserer(base, exercice, erreur) && mettreAJour(base, chiffres, erreur);
            });
}

void Ecrivain::terminer(const FinSerie &fin)
{
    ajouter(QStringLiteral("la fin de la série %1").arg(fin.serie),
            [fin](QSqlDatabase &base, QSqlError &erreur) {
                // An exercise still under way at the end is inserted first; without one, only the
                // totals are updated.
                return (!fin.enCours || inserer(base, *fin.enCours, erreur)) &&
                       mettreAJour(base, fin, erreur);
            });
}

// The worker gets no parent, because Qt does not move an object that has one to another thread;
// the destructor deletes it instead.
Enregistreur::Enregistreur(const QString &chemin, QObject *parent, Attentes attentes)
    : QObject(parent), m_chemin(chemin), m_ecrivain(new Ecrivain(chemin, attentes))
{
    m_fil.setObjectName(QStringLiteral("carnet"));
    m_ecrivain->moveToThread(&m_fil);
    // These signals cross threads, so they are queued and their slots run on this object's thread:
    // m_probleme, m_bloque and m_blocages need no lock.
    connect(m_ecrivain, &Ecrivain::ecrit, this, &Enregistreur::ecrit);
    connect(m_ecrivain, &Ecrivain::probleme, this,
            [this](const QString &message) { m_probleme = message; });
    connect(m_ecrivain, &Ecrivain::bloque, this, [this](const QString &message) {
        m_bloque = message;
        ++m_blocages;
    });
    connect(m_ecrivain, &Ecrivain::debloque, this, [this] { m_bloque.clear(); });
    m_fil.start();
}
Enregistreur::~Enregistreur()
{
    // Queued after every event handed over, so those are all written first (a bare quit() would
    // leave the loop before the events still waiting).
    QMetaObject::invokeMethod(m_ecrivain, [e = m_ecrivain] {
        // Runs on the worker's thread, where its timer and connections must be stopped and closed,
        // before the loop is told to end.
        e->fermer();
        QThread::currentThread()->quit();
    });
    // Deleting is possible from here only once the thread has finished and no longer uses the
    // worker.
    m_fil.wait();
    delete m_ecrivain;
}

void Enregistreur::lire(std::function<void(Consultation &)> lecture)
{
    QMetaObject::invokeMethod(m_ecrivain,
                              [e = m_ecrivain, lecture = std::move(lecture)] { e->lire(lecture); });
}

void Enregistreur::commencer(const Serie &serie)
{
    // The call is queued because the worker lives on another thread. It carries its own copy of
    // the data, and queued calls run in the order they were posted.
    QMetaObject::invokeMethod(m_ecrivain, [e = m_ecrivain, serie] { e->commencer(serie); });
}

void Enregistreur::noter(const Exercice &exercice, const FinSerie &chiffres)
{
    QMetaObject::invokeMethod(
        m_ecrivain, [e = m_ecrivain, exercice, chiffres] { e->noter(exercice, chiffres); });
}

void Enregistreur::terminer(const FinSerie &fin)
{
    QMetaObject::invokeMethod(m_ecrivain, [e = m_ecrivain, fin] { e->terminer(fin); });
}

void Enregistreur::reessayer()
{
    QMetaObject::invokeMethod(m_ecrivain, &Ecrivain::reessayer);
}

// An empty call posted behind the others returns once they have run. Events kept after a failure
// are not waited for. Calling this from the worker's thread would block for ever.
void Enregistreur::attendre()
{
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the event loop owns the call
    QMetaObject::invokeMethod(
        m_ecrivain, [] {}, Qt::BlockingQueuedConnection);
    // The worker's signals, queued to this object before the call returned.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

std::size_t Enregistreur::enAttente()
{
    // Capturing `n` by reference holds because this thread stays blocked until the worker has
    // filled it.
    std::size_t n = 0;
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the event loop owns the call
    QMetaObject::invokeMethod(
        m_ecrivain, [&n, e = m_ecrivain] { n = e->enAttente(); }, Qt::BlockingQueuedConnection);
    return n;
}

} // namespace tivarel::carnet
