// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecole/envoi.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "carnet/base.h"
#include "carnet/carnet.h"
#include "carnet/consultation.h"
#include "carnet/lignes.h"
#include "ecole/serveur.h"
#include "runtime/qt/reglages.h"

namespace tivarel::ecole {

// A series as the sending reads it from this computer's file: its record, the revision read, and
// its exercises the server does not hold yet.
struct SerieEnAttente
{
    carnet::Serie serie;
    // The revision at the time of reading. marquerLot records this value, whatever the local row
    // has become since.
    qint64 revision = 0;
    std::vector<carnet::Exercice> exercices;
    QString refus; // why the server refused it, in French; empty when it took it
};

namespace {

// The series waiting: changed since the server last confirmed them, or with an exercise it has
// not confirmed; those set aside at their current revision only when `refusees` is said.
QString attente(bool refusees)
{
    // The outer parentheses matter: callers append AND conditions, and AND binds tighter than OR
    // in SQL, so without them a condition would apply to the second half alone.
    const QString changees = QStringLiteral(
        "(revision > envoyee OR id IN (SELECT serie FROM exercices WHERE envoye = 0))");
    // A series refused at revision 3 has refusee = 3 and is left out while its revision is 3; a
    // change that brings it to 4 makes it wait again.
    return refusees ? changees : changees + QStringLiteral(" AND revision > refusee");
}

// The series sent per transaction: a long backlog goes in several, each acknowledged on its own.
constexpr int TailleLot = 100;

// A series' columns on the server and in this computer's file, with the revision read.
QStringList colonnesEnvoyees()
{
    // The same list builds the SELECT on the local file and the INSERT on the server, so a column
    // added here must exist in both tables and be bound by lier().
    return carnet::colonnesSerie() + QStringList{QStringLiteral("revision")};
}

// The exercises and the refusal start empty: lireLot fills the first, ecrireLot the second.
SerieEnAttente serieDe(const QSqlQuery &r)
{
    return {carnet::serieDe(r), r.value(QStringLiteral("revision")).toLongLong(), {}, {}};
}

// Binds by name, so the query must have been prepared from colonnesEnvoyees(), with a placeholder
// for the revision as well.
void lier(QSqlQuery &q, const SerieEnAttente &s)
{
    carnet::lier(q, s.serie);
    q.bindValue(QStringLiteral(":revision"), s.revision);
}

// A data exception (22: a value too long, out of range…) or an integrity violation (23: a rule
// of the table): the row itself is at fault, and sending it again would fail again.
bool erreurDeContenu(const QSqlError &erreur)
{
    // The first two characters of an SQLSTATE are its class: 22001 and 23505 both count as
    // content. An error with no code, as when the connection is lost, does not, and so leads to a
    // new attempt instead of a refusal.
    const QString code = erreur.nativeErrorCode();
    return code.startsWith(QLatin1String("22")) || code.startsWith(QLatin1String("23"));
}

// Builds the text kept in the local column `refus`: a French sentence, followed by the first line
// of the server's own message in parentheses when there is one.
QString raisonDuRefus(const QSqlError &erreur)
{
    // Without the severity that the server puts first («ERROR:  », «ERREUR:  »).
    const QString detail = erreur.databaseText()
                               .trimmed()
                               .section(QLatin1Char('\n'), 0, 0)
                               .remove(QRegularExpression(QStringLiteral("^\\w+:\\s+")));
    // Called for errors of class 22 or 23, so the last branch stands for the codes of class 22
    // other than 22001.
    const QString quoi =
        erreur.nativeErrorCode() == QLatin1String("22001")
            ? QStringLiteral("un de ses textes est plus long que ce que le serveur accepte")
        : erreur.nativeErrorCode().startsWith(QLatin1String("23"))
            ? QStringLiteral("elle ne respecte pas une règle des tables du serveur")
            : QStringLiteral("le serveur refuse une de ses valeurs");
    return detail.isEmpty() ? quoi : QStringLiteral("%1 (%2)").arg(quoi, detail);
}

// What the sending says when this computer's file fails it, after reading or after writing.
QString illisible(const QString &raison)
{
    return QStringLiteral("le carnet de cet ordinateur ne peut pas être lu : %1").arg(raison);
}

QString nonNote(const QString &raison)
{
    return QStringLiteral("ce que le serveur a reçu ne peut pas être noté dans le carnet de cet "
                          "ordinateur : %1")
        .arg(raison);
}

bool executer(QSqlQuery &requete, const QString &sql)
{
    return requete.exec(sql);
}

} // namespace

const Montre &montreSysteme()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for any holder.
    static const MontreSysteme montre;
    return montre;
}

// Counts without the series set aside at their current revision. A failed query gives -1, which
// callers must keep apart from 0, nothing waiting.
int seriesEnAttente(QSqlDatabase &locale)
{
    QSqlQuery requete(locale);
    if (!requete.exec(QStringLiteral("SELECT COUNT(*) FROM series WHERE ") + attente(false)) ||
        !requete.next()) {
        return -1;
    }
    return requete.value(0).toInt();
}

// Only picks the connection names; nothing is opened yet. A Qt SQL connection may be used only by
// the thread that created it, and Envoi moves this object to its worker after construction, so
// both databases are opened on the first sending.
Expediteur::Expediteur(QString chemin, Adresse adresse, const Montre &montre)
    : m_chemin(std::move(chemin)), m_adresse(std::move(adresse)), m_reprise(montre),
      m_locale(carnet::nomDeConnexion("envoi-local")),
      m_serveur(carnet::nomDeConnexion("envoi-serveur"))
{
}

Expediteur::~Expediteur() = default;

// Must run on the worker's thread, which owns the connections and the timer. The flags and the
// null pointer make a second call harmless, and let a later sending open everything again.
void Expediteur::fermer()
{
    if (m_localeOuverte) {
        carnet::fermerBase(m_locale);
        m_localeOuverte = false;
    }
    fermerServeur();
    delete m_minuterie;
    m_minuterie = nullptr;
}

// Opens the local file on first use and keeps it open across sendings. `message` is left alone
// when it was already open.
bool Expediteur::localeOuverte(QString &message)
{
    if (!m_localeOuverte) {
        const carnet::Ouverture ouverture = carnet::ouvrirBase(m_chemin, m_locale);
        m_localeOuverte = ouverture.ok;
        message = ouverture.message;
    }
    return m_localeOuverte;
}

bool Expediteur::serveurOuvert(QString &message)
{
    if (!m_serveurOuvert && arret) {
        // The program is quitting: no new connection, which could not be cut.
        message = QStringLiteral("l'envoi s'arrête avec le programme");
        return false;
    }
    if (!m_serveurOuvert) {
        // m_coupure is handed over with the connection so that a sending blocked on the network
        // can be cut from another thread; fermerServeur disarms it again.
        const Contact contact = contacter(m_adresse, m_serveur, DelaiEnvoi, &m_coupure);
        m_serveurOuvert = contact.ok;
        message = contact.message;
        if (!contact.ok) {
            qCWarning(lcEcole).noquote()
                << "no contact with" << m_adresse.description() << ":" << contact.message;
        }
    }
    return m_serveurOuvert;
}

void Expediteur::fermerServeur()
{
    if (m_serveurOuvert) {
        // Disarmed before the connection closes, in that order, because the destructor of Envoi
        // may ask for a cut from its own thread at any moment.
        m_coupure.desarmer();
        carnet::fermerBase(m_serveur);
        m_serveurOuvert = false;
    }
}

// Applies the queued corrections to the server one at a time and takes each off the local queue
// afterwards. When the server cannot be reached the rest stays queued; when the removal itself
// fails, that correction is replayed at the next sending.
bool Expediteur::rejouerRetouches(QSqlDatabase &locale, QString &message)
{
    QSqlQuery fait(locale);
    fait.prepare(QStringLiteral("DELETE FROM retouches WHERE numero = :numero"));
    for (const auto &[numero, retouche] : carnet::retouchesEnFile(m_locale)) {
        QSqlError erreur;
        if (carnet::retoucher(m_serveur, retouche, false, &erreur) < 0) {
            // Only a content error falls through to the deletion below. Keeping such a correction
            // would block the queue, and with it every later sending, since envoyer() stops at the
            // first failure here.
            if (!erreurDeContenu(erreur)) {
                message = raisonServeur(erreur, m_adresse);
                return false;
            }
            // The server's rows refuse it, now and later: it is not tried again.
            qCWarning(lcEcole).noquote()
                << "correction" << numero << "of" << retouche.sujet << "dropped: the server"
                << m_adresse.description() << "refused it, SQLSTATE" << erreur.nativeErrorCode()
                << erreur.databaseText().trimmed();
        }
        fait.bindValue(QStringLiteral(":numero"), numero);
        if (!fait.exec()) {
            message = nonNote(carnet::raison(fait.lastError()));
            return false;
        }
    }
    return true;
}

// Sends the names not yet confirmed in one server transaction, then marks them in one local
// transaction. If the program stops between the two, the names are sent again and found already
// known, so nothing is doubled.
bool Expediteur::envoyerListe(QSqlDatabase &locale, QSqlDatabase &serveur, QString &message) const
{
    QSqlQuery nouveaux(locale);
    nouveaux.setForwardOnly(true);
    if (!nouveaux.exec(QStringLiteral("SELECT classe, nom FROM eleves WHERE envoye = 0"))) {
        message = illisible(carnet::raison(nouveaux.lastError()));
        return false;
    }
    std::vector<std::pair<QString, QString>> noms;
    while (nouveaux.next()) {
        noms.emplace_back(nouveaux.value(0).toString(), nouveaux.value(1).toString());
    }
    // The names are copied out and the query released before the same local table is written
    // further down.
    nouveaux.finish();
    if (noms.empty()) {
        return true;
    }
    // Names stored without a class go under the class of this computer's settings.
    const QString sienne =
        carnet::nomEleve(reglages::ouvrir()->value(reglages::cle::Classe).toString());
    if (!serveur.transaction()) {
        message = raisonServeur(serveur.lastError(), m_adresse);
        return false;
    }
    QSqlQuery classe(serveur);
    classe.prepare(QStringLiteral("SELECT nom FROM eleves WHERE classe = :classe"));
    QSqlQuery ajout(serveur);
    // Another computer may add the same name between the SELECT and this INSERT; DO NOTHING makes
    // that a success instead of an error that would abort the transaction.
    ajout.prepare(QStringLiteral("INSERT INTO eleves (classe, nom) VALUES (:classe, :nom) ON "
                                 "CONFLICT (classe, nom) DO NOTHING"));
    bool ecrit = true;
    // The names the class spells otherwise on the server («LÉA» for its Léa), with its spelling.
    std::vector<std::pair<QString, QString>> autrementEcrits;
    // Each name is compared with the class as the server has it, including the names this
    // transaction has just added: two local spellings of one pupil therefore give a single row.
    for (const auto &[laSienne, nom] : noms) {
        const QString cible = laSienne.isEmpty() ? sienne : laSienne;
        classe.bindValue(QStringLiteral(":classe"), cible);
        ecrit = classe.exec();
        bool connu = false;
        while (ecrit && !connu && classe.next()) {
            const QString sonNom = classe.value(0).toString();
            connu = carnet::memeEleve(sonNom, nom);
            if (connu && sonNom != nom) {
                autrementEcrits.emplace_back(nom, sonNom);
            }
        }
        if (ecrit && !connu) {
            ajout.bindValue(QStringLiteral(":classe"), cible);
            ajout.bindValue(QStringLiteral(":nom"), nom);
            ecrit = ajout.exec();
        }
        if (!ecrit) {
            // Either query may have failed; the SELECT's error is taken when it has one, the
            // INSERT's otherwise.
            message = raisonServeur((classe.lastError().isValid() ? classe : ajout).lastError(),
                                    m_adresse);
            serveur.rollback();
            return false;
        }
    }
    if (!serveur.commit()) {
        message = raisonServeur(serveur.lastError(), m_adresse);
        serveur.rollback();
        return false;
    }
    QSqlQuery envoye(locale);
    envoye.prepare(
        QStringLiteral("UPDATE eleves SET envoye = 1 WHERE classe = :classe AND nom = :nom"));
    bool marque = carnet::commencerEcriture(locale);
    for (const auto &[laSienne, nom] : noms) {
        // The class as stored here, possibly empty, and not `cible`: the local row still carries
        // the old value, and the UPDATE would miss it otherwise.
        envoye.bindValue(QStringLiteral(":classe"), laSienne);
        envoye.bindValue(QStringLiteral(":nom"), nom);
        marque = marque && envoye.exec();
    }
    if (!marque || !locale.commit()) {
        message = nonNote(carnet::raison(envoye.lastError()));
        locale.rollback();
        return false;
    }
    // Their series, sent next, go under the class's spelling.
    for (const auto &[nom, sonNom] : autrementEcrits) {
        // A failure is only logged, because the list is already settled on both sides; the series
        // are then sent under their old spelling.
        if (carnet::retoucher(m_locale, {carnet::Retouche::Sorte::Renommer, nom, sonNom}) < 0) {
            qCWarning(lcEcole).noquote() << "the series of" << nom << "keep that spelling: the"
                                         << "local file did not take" << sonNom;
        }
    }
    return true;
}

// Makes the confirmed part of the local list a copy of the server's, leaving unsent names alone.
// With A and B confirmed here, C waiting, and A and D on the server, the result is A and D
// confirmed and C still waiting.
bool Expediteur::lireListe(QSqlDatabase &locale, QSqlDatabase &serveur, QString &message) const
{
    using Liste = std::set<std::pair<QString, QString>>;
    const auto lire = [](QSqlQuery &requete, const QString &sql, Liste &liste) {
        requete.setForwardOnly(true);
        if (!requete.exec(sql)) {
            return false;
        }
        while (requete.next()) {
            liste.emplace(requete.value(0).toString(), requete.value(1).toString());
        }
        return true;
    };
    Liste surLeServeur;
    Liste lue;
    QSqlQuery distante(serveur);
    if (!lire(distante, QStringLiteral("SELECT classe, nom FROM eleves"), surLeServeur)) {
        message = raisonServeur(distante.lastError(), m_adresse);
        return false;
    }
    QSqlQuery ici(locale);
    if (!lire(ici, QStringLiteral("SELECT classe, nom FROM eleves WHERE envoye = 1"), lue)) {
        message = illisible(carnet::raison(ici.lastError()));
        return false;
    }
    ici.finish();
    // Sets compare by content whatever the order of the rows, so an unchanged list costs no write
    // to the local file.
    if (lue == surLeServeur) {
        return true;
    }
    QSqlQuery oubli(locale);
    QSqlQuery ajout(locale);
    // The conflict arises when a name still waiting here is already on the server: it becomes
    // confirmed instead of failing the insertion.
    ajout.prepare(QStringLiteral("INSERT INTO eleves (classe, nom, envoye) VALUES (:classe, :nom, "
                                 "1) ON CONFLICT (classe, nom) DO UPDATE SET envoye = 1"));
    // The deletion and the insertions share one transaction, so a failure halfway brings the
    // previous list back.
    bool ecrit = carnet::commencerEcriture(locale) &&
                 oubli.exec(QStringLiteral("DELETE FROM eleves WHERE envoye = 1"));
    for (const auto &[classe, nom] : surLeServeur) {
        ajout.bindValue(QStringLiteral(":classe"), classe);
        ajout.bindValue(QStringLiteral(":nom"), nom);
        ecrit = ecrit && ajout.exec();
    }
    if (!ecrit || !locale.commit()) {
        message = QStringLiteral("la liste de la classe ne peut pas être écrite dans le carnet de "
                                 "cet ordinateur : %1")
                      .arg(carnet::raison(ajout.lastError().isValid() ? ajout.lastError()
                                                                      : oubli.lastError()));
        locale.rollback();
        return false;
    }
    return true;
}

// Up to TailleLot series after `apres`, oldest first, with their exercises the server does not
// hold yet.
bool Expediteur::lireLot(QSqlDatabase &locale, const SerieEnAttente &apres,
                         std::vector<SerieEnAttente> &lot, QString &message) const
{
    // Pages by position, the pair (debut_utc, id) of the last series handled, and not by counting
    // on sent rows to leave the selection: a series that was just refused may still match, and
    // would be read again without end. The ORDER BY must keep the same pair as the comparison.
    QSqlQuery series(locale);
    series.setForwardOnly(true);
    // Until a sending has gone through the whole backlog, the series set aside are tried again
    // too; see m_refuseesEssayees in envoyer().
    series.prepare(QStringLiteral("SELECT ") + carnet::liste(colonnesEnvoyees()) +
                   QStringLiteral(" FROM series WHERE ") + attente(!m_refuseesEssayees) +
                   QStringLiteral(" AND (debut_utc > :debut OR (debut_utc = :meme AND id > "
                                  ":id)) ORDER BY debut_utc, id LIMIT %1")
                       .arg(TailleLot));
    series.bindValue(QStringLiteral(":debut"), QVariant::fromValue<qint64>(apres.serie.debutUtc));
    series.bindValue(QStringLiteral(":meme"), QVariant::fromValue<qint64>(apres.serie.debutUtc));
    series.bindValue(QStringLiteral(":id"), apres.serie.id);
    QSqlQuery exercices(locale);
    exercices.setForwardOnly(true);
    exercices.prepare(QStringLiteral("SELECT ") + carnet::liste(carnet::colonnesExercice()) +
                      QStringLiteral(" FROM exercices WHERE envoye = 0 AND serie = :serie"));
    if (!series.exec()) {
        message = carnet::raison(series.lastError());
        return false;
    }
    while (series.next()) {
        lot.push_back(serieDe(series));
    }
    // Only unconfirmed exercises are attached, so a series whose figures alone changed travels
    // with none.
    for (SerieEnAttente &s : lot) {
        exercices.bindValue(QStringLiteral(":serie"), s.serie.id);
        if (!exercices.exec()) {
            message = carnet::raison(exercices.lastError());
            return false;
        }
        while (exercices.next()) {
            s.exercices.push_back(carnet::exerciceDe(exercices));
        }
    }
    return true;
}

// One transaction on the server; each series with its exercises under a savepoint, so that one
// refused for its content is rolled back alone and marked with the reason.
bool Expediteur::ecrireLot(QSqlDatabase &serveur, std::vector<SerieEnAttente> &lot,
                           QString &message)
{
    if (!serveur.transaction()) {
        message = raisonServeur(serveur.lastError(), m_adresse);
        return false;
    }
    QSqlQuery serie(serveur);
    // A row is replaced only by a newer revision: if the server has 4 and 3 arrives, the statement
    // succeeds and changes nothing, and the series still counts as taken. On a conflict only the
    // three figures and the revision move; the other columns keep the server's values.
    serie.prepare(carnet::insertion(QStringLiteral("series"), colonnesEnvoyees()) +
                  QStringLiteral(" ON CONFLICT (id) DO UPDATE SET reussis = EXCLUDED.reussis, "
                                 "secondes = EXCLUDED.secondes, rendement = EXCLUDED.rendement, "
                                 "revision = EXCLUDED.revision WHERE series.revision < "
                                 "EXCLUDED.revision"));
    QSqlQuery exercice(serveur);
    // An exercise is inserted once and not modified here. Sending it again after an
    // acknowledgement was lost has no effect.
    exercice.prepare(carnet::insertion(QStringLiteral("exercices"), carnet::colonnesExercice()) +
                     QStringLiteral(" ON CONFLICT (id) DO NOTHING"));
    QSqlQuery point(serveur);
    for (SerieEnAttente &s : lot) {
        // After an error PostgreSQL refuses every statement of the transaction until a rollback;
        // the savepoint limits that rollback to one series and keeps the others of the batch.
        if (!executer(point, QStringLiteral("SAVEPOINT serie"))) {
            message = raisonServeur(point.lastError(), m_adresse);
            serveur.rollback();
            return false;
        }
        lier(serie, s);
        bool ecrite = serie.exec();
        QSqlError erreur = serie.lastError();
        for (const carnet::Exercice &e : s.exercices) {
            // One failed exercise ends the series: `erreur` keeps the first failure, and the whole
            // series is then judged on it.
            if (!ecrite) {
                break;
            }
            carnet::lier(exercice, e);
            ecrite = exercice.exec();
            erreur = exercice.lastError();
        }
        // The rollback belongs to the condition: if it fails, the transaction is unusable and the
        // next branch gives up the batch. A refusal takes back the series' row along with its
        // exercises, even when a single exercise was at fault.
        if (!ecrite && erreurDeContenu(erreur) &&
            executer(point, QStringLiteral("ROLLBACK TO SAVEPOINT serie"))) {
            s.refus = raisonDuRefus(erreur);
            qCWarning(lcEcole).noquote()
                << "series" << s.serie.id << "of" << s.serie.eleve << "set aside: the server"
                << m_adresse.description() << "refused it, SQLSTATE" << erreur.nativeErrorCode()
                << erreur.databaseText().trimmed();
        } else if (!ecrite || !executer(point, QStringLiteral("RELEASE SAVEPOINT serie"))) {
            // If the series was written, the failure can only come from RELEASE, whose error is
            // held by `point`.
            const QSqlError cause = ecrite ? point.lastError() : erreur;
            message = raisonServeur(cause, m_adresse);
            qCWarning(lcEcole).noquote()
                << "sending to" << m_adresse.description() << "failed: SQLSTATE"
                << cause.nativeErrorCode() << cause.text().trimmed();
            serveur.rollback();
            return false;
        }
    }
    // The local file is marked only after this succeeds. When the connection breaks during the
    // commit the server may still have kept the batch; it is sent again, and the ON CONFLICT
    // clauses absorb the repetition.
    if (!serveur.commit()) {
        message = raisonServeur(serveur.lastError(), m_adresse);
        qCWarning(lcEcole).noquote() << "sending to" << m_adresse.description()
                                     << "failed at the commit:" << serveur.lastError().text();
        serveur.rollback();
        return false;
    }
    return true;
}

// In one local transaction: what the server took is marked with the revision read, not the
// current one, so that figures written meanwhile stay waiting; what it refused is set aside.
bool Expediteur::marquerLot(QSqlDatabase &locale, const std::vector<SerieEnAttente> &lot,
                            QString &message) const
{
    if (!carnet::commencerEcriture(locale)) {
        message = carnet::raison(locale.lastError());
        return false;
    }
    QSqlQuery envoyee(locale);
    // With revision 5 read and 6 written during the sending, envoyee becomes 5 and the series
    // keeps waiting, since 6 > 5. The condition prevents the mark from going backwards.
    envoyee.prepare(QStringLiteral("UPDATE series SET envoyee = :revision WHERE id = :id AND "
                                   "envoyee < :revision"));
    QSqlQuery acceptee(locale);
    // Clears an earlier refusal once the server has taken the series; rows without one are not
    // touched.
    acceptee.prepare(QStringLiteral("UPDATE series SET refusee = 0, refus = NULL WHERE id = :id "
                                    "AND refus IS NOT NULL"));
    QSqlQuery refusee(locale);
    refusee.prepare(
        QStringLiteral("UPDATE series SET refusee = :revision, refus = :refus WHERE id = :id"));
    QSqlQuery exercice(locale);
    exercice.prepare(QStringLiteral("UPDATE exercices SET envoye = 1 WHERE id = :id"));
    bool marque = true;
    for (const SerieEnAttente &s : lot) {
        // The exercises of a refused series stay unconfirmed, so that they leave with it when it
        // is tried again.
        if (!s.refus.isEmpty()) {
            refusee.bindValue(QStringLiteral(":revision"), s.revision);
            refusee.bindValue(QStringLiteral(":refus"), s.refus);
            refusee.bindValue(QStringLiteral(":id"), s.serie.id);
            marque = marque && refusee.exec();
            continue;
        }
        envoyee.bindValue(QStringLiteral(":revision"), s.revision);
        envoyee.bindValue(QStringLiteral(":id"), s.serie.id);
        acceptee.bindValue(QStringLiteral(":id"), s.serie.id);
        // After a first failure `marque` stops the remaining statements from running, and the
        // rollback below undoes the earlier ones.
        marque = marque && envoyee.exec() && acceptee.exec();
        for (const carnet::Exercice &e : s.exercices) {
            exercice.bindValue(QStringLiteral(":id"), e.id);
            marque = marque && exercice.exec();
        }
    }
    if (!marque || !locale.commit()) {
        message = carnet::raison(locale.lastError());
        locale.rollback();
        return false;
    }
    return true;
}

// Handles one batch: read here, written on the server, marked here. `fini` becomes true only when
// nothing is left to read, so 250 waiting series take batches of 100, 100 and 50, then a fourth
// call that finds none.
bool Expediteur::envoyerLot(QSqlDatabase &locale, QSqlDatabase &serveur, SerieEnAttente &apres,
                            bool &fini, int &refusees, QString &message)
{
    std::vector<SerieEnAttente> lot;
    if (!lireLot(locale, apres, lot, message)) {
        message = illisible(message);
        return false;
    }
    fini = lot.empty();
    if (fini) {
        return true;
    }
    if (!ecrireLot(serveur, lot, message)) {
        return false;
    }
    if (!marquerLot(locale, lot, message)) {
        message = nonNote(message);
        return false;
    }
    refusees += static_cast<int>(
        std::count_if(lot.begin(), lot.end(), [](const auto &s) { return !s.refus.isEmpty(); }));
    // The position moves on only after both sides have recorded the batch, refused series
    // included.
    apres.serie.debutUtc = lot.back().serie.debutUtc;
    apres.serie.id = lot.back().serie.id;
    return true;
}

// Every end of envoyer() passes here, so the retry policy is told of each outcome exactly once and
// `termine` is emitted once per sending. The count of waiting series stays -1 when the local file
// is not open.
Bilan Expediteur::conclure(bool joint, QString message, int refusees)
{
    Bilan bilan{joint, -1, std::move(message), refusees};
    if (m_localeOuverte) {
        // The `false` asks Qt for the existing connection without trying to open it again.
        QSqlDatabase locale = QSqlDatabase::database(m_locale, false);
        bilan.enAttente = seriesEnAttente(locale);
    }
    if (joint) {
        m_reprise.reussite();
    } else {
        m_reprise.echec();
        qCInfo(lcEcole).noquote() << "sending to" << m_adresse.description() << "failed ("
                                  << bilan.message << "), failure" << m_reprise.echecs()
                                  << "in a row, next try in" << m_reprise.attente().count() << "ms";
    }
    emit termine(bilan);
    return bilan;
}

// Runs on the worker's thread and blocks it until the sending is over. Returns through conclure()
// in every case, with `joint` true only when the whole backlog was gone through and the class list
// read back.
Bilan Expediteur::envoyer()
{
    QString message;
    // A computer with no record book yet makes it here, to keep the class list the server has
    // for «Inscrire son nom» before its first series.
    if (!localeOuverte(message)) {
        return conclure(false, message);
    }
    // A connection kept from an earlier sending may have been cut (the server restarted): it is
    // opened again once before the sending counts as failed.
    const bool dejaOuvert = m_serveurOuvert;
    for (int essai = 0; essai < (dejaOuvert ? 2 : 1); ++essai) {
        if (!serveurOuvert(message)) {
            return conclure(false, message);
        }
        bool fini = false;
        bool reussi = true;
        int refusees = 0;
        {
            // The two handles live in this inner block because fermerServeur() below must find
            // none in use: Qt expects a connection's handles to be gone before it is removed.
            QSqlDatabase locale = QSqlDatabase::database(m_locale, false);
            QSqlDatabase serveur = QSqlDatabase::database(m_serveur, false);
            SerieEnAttente apres;
            // The smallest possible start time, so that the first batch begins with the oldest
            // series.
            apres.serie.debutUtc = std::numeric_limits<std::int64_t>::min();
            // The order counts: corrections come first, then the names, which may rename local
            // series to the server's spelling, and only then are those series read and sent.
            reussi = rejouerRetouches(locale, message) && envoyerListe(locale, serveur, message);
            // The work is done in the condition. `arret` is looked at between batches, so quitting
            // waits for the current batch at most, and what remains is sent another time.
            while (reussi && !fini && !arret &&
                   (reussi = envoyerLot(locale, serveur, apres, fini, refusees, message))) {
            }
            if (reussi && fini) {
                reussi = lireListe(locale, serveur, message);
            }
        }
        if (reussi) {
            // Set after one complete pass: later sendings leave alone the series set aside, until
            // their revision changes. A pass interrupted by `arret` does not count.
            m_refuseesEssayees = m_refuseesEssayees || fini;
            return conclure(fini, message, refusees);
        }
        // The connection is dropped after any failure, even a local one, so that the next attempt
        // starts on a new one.
        fermerServeur();
        if (essai + 1 < (dejaOuvert ? 2 : 1) && !arret) {
            qCInfo(lcEcole).noquote() << "sending to" << m_adresse.description() << "failed ("
                                      << message << "): connecting again at once";
        }
    }
    return conclure(false, message);
}

// Sends if the retry policy allows it, and otherwise just arms the timer for the remaining delay.
// Being called often, for instance after each series, therefore does not shorten the wait after a
// failure.
void Expediteur::relancer()
{
    if (!m_minuterie) {
        // Created here and not in the constructor, so that the timer belongs to the worker's
        // thread and its timeouts fire there.
        m_minuterie = new QTimer(this);
        m_minuterie->setSingleShot(true);
        connect(m_minuterie, &QTimer::timeout, this, &Expediteur::relancer);
    }
    if (m_reprise.permise()) {
        if (m_reprise.echecs() > 0) {
            qCInfo(lcEcole).noquote() << "trying" << m_adresse.description() << "again after"
                                      << m_reprise.echecs() << "failures";
        }
        envoyer();
    }
    // After a failure: back when the policy's delay is over.
    if (m_reprise.echecs() > 0) {
        // At least 1 ms, in case the delay has run out between the two readings of the clock.
        m_minuterie->start(std::max(m_reprise.attente(), std::chrono::milliseconds(1)));
    }
}

// Neither the thread nor the worker has a parent: Qt does not move an object that has one to
// another thread, and the destructor may have to leave both behind. With `this` as context, the
// lambda runs in the thread of Envoi, so m_bilan is not written from the worker.
Envoi::Envoi(const QString &chemin, const Adresse &adresse, const Montre &montre, QObject *parent)
    : QObject(parent), m_fil(new QThread), m_expediteur(new Expediteur(chemin, adresse, montre))
{
    m_fil->setObjectName(QStringLiteral("ecole"));
    m_expediteur->moveToThread(m_fil);
    connect(m_expediteur, &Expediteur::termine, this, [this](const Bilan &bilan) {
        m_bilan = bilan;
        emit termine(bilan);
    });
    m_fil->start();
}

// Ends in stages: ask the worker to stop and close, wait DelaiFin, cut the server connection, wait
// for the rest of DelaiArret, and finally abandon the thread if it is still connecting.
Envoi::~Envoi()
{
    m_expediteur->arret = true;
    // Queued behind the current sending, so the connections are closed by the thread that opened
    // them, and the event loop is left only afterwards.
    QMetaObject::invokeMethod(m_expediteur, [e = m_expediteur] {
        e->fermer();
        QThread::currentThread()->quit();
    });
    if (!m_fil->wait(QDeadlineTimer(DelaiFin))) {
        qCInfo(lcEcole) << "the sending did not end within" << DelaiFin.count()
                        << "ms: its connection to the server is cut";
        m_expediteur->couper();
    }
    // If the first wait succeeded this one returns at once, so an ordinary exit costs nothing
    // more.
    if (!m_fil->wait(QDeadlineTimer(DelaiArret - DelaiFin))) {
        // Still connecting (libpq's connection cannot be cut): the thread ends on its own when
        // the connection's timeout is over, or with the program. What it sends is in the file.
        qCWarning(lcEcole) << "the sending is still connecting to the server after"
                           << DelaiArret.count() << "ms: left to end with the program";
        // Kept where the program can still reach them, never destroyed: a QThread destroyed
        // while it runs stops the program.
        static auto *laisses = new std::vector<std::pair<QThread *, Expediteur *>>;
        laisses->emplace_back(m_fil, m_expediteur);
        return;
    }
    // The thread has finished at this point, so nothing else uses the worker and it can be deleted
    // from here.
    delete m_expediteur;
    delete m_fil;
}
void Envoi::relancer()
{
    // Returns at once: the call is queued on the worker's event loop, after any sending in
    // progress.
    QMetaObject::invokeMethod(m_expediteur, [e = m_expediteur] { e->relancer(); });
}

// Blocks the calling thread for at most `delai` while the worker sends. Running out of time does
// not stop the sending: it goes on in the background, and the account returned says only that the
// end was not seen.
Bilan Envoi::vider(std::chrono::milliseconds delai)
{
    struct Attente
    {
        QSemaphore fait;
        Bilan bilan;
    };
    // Shared with the worker, which may still be sending when the wait is over.
    auto attente = std::make_shared<Attente>();
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the event loop owns the call
    QMetaObject::invokeMethod(m_expediteur, [e = m_expediteur, attente] {
        // The account is written before the semaphore is released, so the waiting thread reads it
        // complete.
        attente->bilan = e->envoyer();
        attente->fait.release();
    });
    if (!attente->fait.tryAcquire(1, static_cast<int>(delai.count()))) {
        return {
            false, -1,
            QStringLiteral("le serveur n'a pas tout reçu en %1 s")
                .arg(QLocale(QLocale::French).toString(static_cast<double>(delai.count()) / 1000))};
    }
    // Stored directly, because `termine` reaches this object through its thread's event loop,
    // which cannot run during the wait.
    m_bilan = attente->bilan;
    return attente->bilan;
}

} // namespace tivarel::ecole
