// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/base.h"
#include "carnet/carnet.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <array>

#include "runtime/qt/reglages.h"

namespace tivarel::carnet {

Q_LOGGING_CATEGORY(lcCarnet, "tivarel.carnet", QtCriticalMsg)

namespace {

// SQLite's result codes for a file that is not a database or is corrupt.
const QString PasUneBase = QStringLiteral("26");
const QString Corrompue = QStringLiteral("11");

// The steps also run on a school's server, whose errors are not SQLite's codes.
QString raisonDeLEtape(const QSqlDatabase &base, const QSqlError &erreur)
{
    return base.driverName() == QLatin1String("QSQLITE") ? raison(erreur) : erreur.text();
}

bool executer(QSqlDatabase &base, const QString &sql, QString &erreur)
{
    QSqlQuery requete(base);
    if (!requete.exec(sql)) {
        erreur = raisonDeLEtape(base, requete.lastError());
        return false;
    }
    return true;
}

// Version 1: the series and their exercises. Types that both SQLite and PostgreSQL know; text
// UUIDs as keys; the start as UTC seconds with the local offset beside it.
bool migrerVers1(QSqlDatabase &base, QString &erreur)
{
    return executer(base,
                    QStringLiteral("CREATE TABLE series ("
                                   " id VARCHAR(36) PRIMARY KEY,"
                                   " eleve VARCHAR(200) NOT NULL,"
                                   " debut_utc BIGINT NOT NULL,"
                                   " decalage INTEGER NOT NULL,"
                                   " minimum DOUBLE PRECISION NOT NULL,"
                                   " maximum DOUBLE PRECISION NOT NULL,"
                                   " reussis INTEGER NOT NULL,"
                                   " secondes BIGINT NOT NULL,"
                                   " rendement DOUBLE PRECISION NOT NULL,"
                                   " poste VARCHAR(255) NOT NULL,"
                                   " orthographe VARCHAR(20) NOT NULL,"
                                   " pays VARCHAR(20) NOT NULL)"),
                    erreur) &&
           executer(base,
                    QStringLiteral("CREATE TABLE exercices ("
                                   " id VARCHAR(36) PRIMARY KEY,"
                                   " serie VARCHAR(36) NOT NULL REFERENCES series (id),"
                                   " numero INTEGER NOT NULL,"
                                   " nombre INTEGER NOT NULL,"
                                   " reussi SMALLINT NOT NULL,"
                                   " secondes DOUBLE PRECISION NOT NULL,"
                                   " frappes INTEGER NOT NULL)"),
                    erreur) &&
           executer(base, QStringLiteral("CREATE INDEX series_eleve ON series (eleve, debut_utc)"),
                    erreur) &&
           executer(base, QStringLiteral("CREATE INDEX exercices_serie ON exercices (serie)"),
                    erreur);
}

// Version 2: what a school's server has acknowledged. Each change to a series' figures raises its
// revision; `envoyee` is the revision the server last confirmed, and `envoye` marks an exercise
// the server holds. A series is waiting while its revision is above what was confirmed, so that
// figures changed after a sending go again. On the server the two marks stay at 0. The index
// serves the class list (name, last date, best rate) without reading the table.
bool migrerVers2(QSqlDatabase &base, QString &erreur)
{
    return executer(base,
                    QStringLiteral("ALTER TABLE series ADD COLUMN revision INTEGER NOT NULL "
                                   "DEFAULT 1"),
                    erreur) &&
           executer(base,
                    QStringLiteral("ALTER TABLE series ADD COLUMN envoyee INTEGER NOT NULL "
                                   "DEFAULT 0"),
                    erreur) &&
           executer(base,
                    QStringLiteral("ALTER TABLE exercices ADD COLUMN envoye SMALLINT NOT NULL "
                                   "DEFAULT 0"),
                    erreur) &&
           executer(base,
                    QStringLiteral("CREATE INDEX series_classe ON series (eleve, debut_utc, "
                                   "rendement)"),
                    erreur);
}

// Version 3: a name holds at most LongueurNom characters. The names written before are brought
// to the rule the program writes by (nomEleve): cut, not refused, so that no older name can make
// the step fail; two names that then agree are one child. A school's server's column then takes
// the limit (SQLite keeps no length for a column: the writer cuts the names it is given).
bool migrerVers3(QSqlDatabase &base, QString &erreur)
{
    QSqlQuery noms(base);
    noms.setForwardOnly(true);
    if (!noms.exec(QStringLiteral("SELECT DISTINCT eleve FROM series"))) {
        erreur = raisonDeLEtape(base, noms.lastError());
        return false;
    }
    QStringList anciens;
    while (noms.next()) {
        anciens.push_back(noms.value(0).toString());
    }
    noms.finish();
    QSqlQuery renommer(base);
    renommer.prepare(QStringLiteral("UPDATE series SET eleve = :nom WHERE eleve = :ancien"));
    for (const QString &ancien : anciens) {
        if (const QString nom = nomEleve(ancien); nom != ancien) {
            renommer.bindValue(QStringLiteral(":nom"), nom);
            renommer.bindValue(QStringLiteral(":ancien"), ancien);
            if (!renommer.exec()) {
                erreur = raisonDeLEtape(base, renommer.lastError());
                return false;
            }
        }
    }
    return base.driverName() == QLatin1String("QSQLITE") ||
           executer(base,
                    QStringLiteral("ALTER TABLE series ALTER COLUMN eleve TYPE VARCHAR(%1) USING "
                                   "SUBSTR(eleve, 1, %1)")
                        .arg(LongueurNom),
                    erreur);
}

// Version 4: a series the school's server refused for what it holds (a name longer than its
// column, a value against one of its rules) is set aside rather than sent again and again:
// `refusee` is the revision refused and `refus` the reason, in French, for the carnet. A later
// revision, or the program's next session, tries it once more; a sending that succeeds clears
// both. On the server they stay at 0 and empty.
bool migrerVers4(QSqlDatabase &base, QString &erreur)
{
    return executer(base,
                    QStringLiteral("ALTER TABLE series ADD COLUMN refusee INTEGER NOT NULL "
                                   "DEFAULT 0"),
                    erreur) &&
           executer(base, QStringLiteral("ALTER TABLE series ADD COLUMN refus TEXT"), erreur);
}

// Version 5: whether a series was a dictation of numbers (each number said, not shown), 1 for
// one; the series written before were all read, 0.
bool migrerVers5(QSqlDatabase &base, QString &erreur)
{
    return executer(base,
                    QStringLiteral("ALTER TABLE series ADD COLUMN dictee SMALLINT NOT NULL "
                                   "DEFAULT 0"),
                    erreur);
}

// Version 6: an index that holds every column the overview of the class reads of an exercise, so
// that its measures read each series' exercises from the index alone.
bool migrerVers6(QSqlDatabase &base, QString &erreur)
{
    return executer(base,
                    QStringLiteral("CREATE INDEX exercices_mesures ON exercices (serie, nombre, "
                                   "reussi, frappes, secondes)"),
                    erreur);
}

// Version 7: the class list, the children's names by class («CP 2»), which «Inscrire son nom»
// offers. The children found in the series written before make the list of the class without a
// name, which every class's list also offers.
bool migrerVers7(QSqlDatabase &base, QString &erreur)
{
    return executer(base,
                    QStringLiteral("CREATE TABLE eleves (classe VARCHAR(%1) NOT NULL, nom "
                                   "VARCHAR(%1) NOT NULL, PRIMARY KEY (classe, nom))")
                        .arg(LongueurNom),
                    erreur) &&
           executer(base,
                    QStringLiteral("INSERT INTO eleves (classe, nom) SELECT DISTINCT '', eleve "
                                   "FROM series"),
                    erreur);
}

// Version 8: what this computer still has to tell a school's server besides its series. `envoye`
// marks a name of the class list that the server holds (1: sent, or read from it); `retouches`
// holds the teacher's corrections made while the server could not be reached, in their order
// (`numero`), each made again on the server in one transaction before the series are sent. On
// the server the mark stays at 0 and the queue empty.
bool migrerVers8(QSqlDatabase &base, QString &erreur)
{
    return executer(base,
                    QStringLiteral("ALTER TABLE eleves ADD COLUMN envoye SMALLINT NOT NULL "
                                   "DEFAULT 0"),
                    erreur) &&
           executer(base,
                    QStringLiteral("CREATE TABLE retouches (numero INTEGER PRIMARY KEY, sorte "
                                   "VARCHAR(20) NOT NULL, sujet TEXT NOT NULL, cible TEXT NOT "
                                   "NULL)"),
                    erreur);
}

using Migration = bool (*)(QSqlDatabase &, QString &);
// migrations[v] takes the schema from version v to v + 1.
constexpr std::array<Migration, VersionSchema> Migrations = {
    &migrerVers1, &migrerVers2, &migrerVers3, &migrerVers4,
    &migrerVers5, &migrerVers6, &migrerVers7, &migrerVers8};

enum class Resultat { Ouverte, Endommagee, Refusee };

struct Essai
{
    Resultat resultat;
    QString raison;
    bool occupee = false; // another connection held the file
};

bool estDommage(const QSqlError &erreur)
{
    return erreur.nativeErrorCode() == PasUneBase || erreur.nativeErrorCode() == Corrompue;
}

// SQLite's primary result code, the low byte of the extended one; -1 when the error has none.
int codePrimaire(const QSqlError &erreur)
{
    bool nombre = false;
    const int code = erreur.nativeErrorCode().toInt(&nombre);
    return nombre ? code & 0xFF : -1;
}

// SQLITE_BUSY and SQLITE_LOCKED.
bool estOccupee(const QSqlError &erreur)
{
    const int code = codePrimaire(erreur);
    return code == 5 || code == 6;
}

Essai refus(const QSqlError &erreur)
{
    return {estDommage(erreur) ? Resultat::Endommagee : Resultat::Refusee, raison(erreur),
            estOccupee(erreur)};
}

Essai essayer(const QString &chemin, const QString &connexion, std::chrono::milliseconds attente)
{
    QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
    base.setDatabaseName(chemin);
    // Another Tivarel on the same account may be writing: wait for it rather than fail.
    base.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(attente.count()));
    if (!base.open()) {
        return {Resultat::Refusee, raison(base.lastError()), estOccupee(base.lastError())};
    }
    QSqlQuery requete(base);
    for (const char *reglage :
         {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
        if (!requete.exec(QString::fromLatin1(reglage))) {
            return refus(requete.lastError());
        }
    }
    const int version = versionDe(base);
    if (version > VersionSchema) {
        return {Resultat::Refusee,
                QStringLiteral("il a été écrit par une version plus récente de Tivarel (schéma %1, "
                               "cette version lit le schéma %2)")
                    .arg(version)
                    .arg(VersionSchema)};
    }
    if (!requete.exec(QStringLiteral("PRAGMA quick_check")) || !requete.next() ||
        requete.value(0).toString() != QLatin1String("ok")) {
        return {Resultat::Endommagee, raison(requete.lastError())};
    }
    requete.finish();
    QString erreur;
    // A version that cannot be read is told by the migration, with its reason.
    if (!migrer(base, erreur)) {
        return {Resultat::Refusee, erreur};
    }
    return {Resultat::Ouverte, {}};
}

// Another Tivarel opening the same file at the same moment holds it while it turns the file to
// its write-ahead journal: SQLite then answers «busy» at once, without the wait it keeps for
// writes. Tried again, for as long as that wait.
Essai essayerEnAttendant(const QString &chemin, const QString &connexion,
                         std::chrono::milliseconds attente)
{
    const QDeadlineTimer delai(attente);
    Essai essai = essayer(chemin, connexion, attente);
    while (essai.occupee && !delai.hasExpired()) {
        fermerBase(connexion);
        QThread::msleep(10);
        essai = essayer(chemin, connexion, attente);
    }
    return essai;
}

// <chemin>.endommage-AAAA-MM-JJ-HHMMSS, with a number after it when that name is taken.
QString nomDeCote(const QString &chemin)
{
    const QString base = chemin + QStringLiteral(".endommage-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString nom = base;
    for (int i = 2; QFileInfo::exists(nom); ++i) {
        nom = base + QStringLiteral("-%1").arg(i);
    }
    return nom;
}

} // namespace

QString raison(const QSqlError &erreur)
{
    switch (codePrimaire(erreur)) {
    case 5:
    case 6:
        return QStringLiteral("le fichier est occupé par un autre programme");
    case 8:
        return QStringLiteral("le fichier est en lecture seule");
    case 10:
        return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
    case 11:
        return QStringLiteral("le fichier est endommagé");
    case 13:
        return QStringLiteral("le disque est plein");
    case 14:
        return QStringLiteral("le fichier ne peut pas être ouvert ni créé (dossier en lecture "
                              "seule ou inaccessible)");
    case 26:
        return QStringLiteral("ce fichier n'est pas un carnet de Tivarel");
    default:
        break;
    }
    const QString texte = erreur.text().trimmed();
    if (texte.isEmpty()) {
        return erreur.nativeErrorCode().isEmpty()
                   ? QStringLiteral("erreur inconnue de la base de données")
                   : QStringLiteral("erreur de la base de données (code %1)")
                         .arg(erreur.nativeErrorCode());
    }
    return QStringLiteral("erreur de la base de données (%1)").arg(texte);
}

bool estPassagere(const QSqlError &erreur)
{
    switch (codePrimaire(erreur)) {
    case -1: // no code: nothing says the row itself is at fault
    case 3:  // SQLITE_PERM
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
    case 8:  // SQLITE_READONLY
    case 10: // SQLITE_IOERR
    case 13: // SQLITE_FULL
    case 14: // SQLITE_CANTOPEN
    case 15: // SQLITE_PROTOCOL
        return true;
    default:
        return false;
    }
}

QString emplacement()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + reglages::Organisation + QLatin1Char('/') + reglages::Application +
           QStringLiteral("/carnet.sqlite");
}

int versionDe(QSqlDatabase &base)
{
    QSqlQuery requete(base);
    if (!requete.exec(QStringLiteral("PRAGMA user_version")) || !requete.next()) {
        return -1;
    }
    return requete.value(0).toInt();
}

bool commencerEcriture(QSqlDatabase &base, QSqlError *erreur)
{
    if (base.driverName() != QLatin1String("QSQLITE")) {
        const bool ok = base.transaction();
        if (!ok && erreur) {
            *erreur = base.lastError();
        }
        return ok;
    }
    QSqlQuery debut(base);
    // The query's error, not the connection's: the connection keeps none of it.
    const bool ok = debut.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!ok && erreur) {
        *erreur = debut.lastError();
    }
    return ok;
}

bool etapesDepuis(QSqlDatabase &base, int depuis, QString &erreur)
{
    for (int v = std::max(depuis, 0); v < VersionSchema; ++v) {
        if (!Migrations[static_cast<std::size_t>(v)](base, erreur)) {
            return false;
        }
    }
    return true;
}

bool migrer(QSqlDatabase &base, QString &erreur)
{
    if (versionDe(base) == VersionSchema) {
        return true;
    }
    QSqlError refus;
    if (!commencerEcriture(base, &refus)) {
        erreur = raison(refus);
        return false;
    }
    const int depuis = versionDe(base);
    if (depuis < 0 || depuis > VersionSchema) {
        base.rollback();
        erreur = QStringLiteral("la version du schéma ne peut pas être lue");
        return false;
    }
    if (!etapesDepuis(base, depuis, erreur)) {
        base.rollback();
        return false;
    }
    // The version is a constant of the program, never outside input.
    if (!executer(base, QStringLiteral("PRAGMA user_version = %1").arg(VersionSchema), erreur) ||
        !base.commit()) {
        base.rollback();
        return false;
    }
    return true;
}

void fermerBase(const QString &connexion)
{
    {
        QSqlDatabase base = QSqlDatabase::database(connexion, false);
        base.close();
    }
    QSqlDatabase::removeDatabase(connexion);
}

QString nomDeConnexion(const char *role)
{
    static QAtomicInteger<int> compteur;
    return QStringLiteral("tivarel-%1-%2")
        .arg(QLatin1String(role))
        .arg(compteur.fetchAndAddRelaxed(1));
}

Ouverture ouvrirBase(const QString &chemin, const QString &connexion,
                     std::chrono::milliseconds attente)
{
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!QDir().mkpath(dossier)) {
        return {false,
                QStringLiteral("Le carnet de la classe %1 ne peut pas être créé : le dossier %2 "
                               "ne peut pas être créé.")
                    .arg(QDir::toNativeSeparators(chemin), QDir::toNativeSeparators(dossier)),
                {}};
    }
    Essai essai = essayerEnAttendant(chemin, connexion, attente);
    QString misDeCote;
    if (essai.resultat == Resultat::Endommagee) {
        fermerBase(connexion);
        misDeCote = nomDeCote(chemin);
        if (!QFile::rename(chemin, misDeCote)) {
            return {false,
                    QStringLiteral("Le carnet de la classe %1 est endommagé (%2) et ne peut pas "
                                   "être mis de côté.")
                        .arg(QDir::toNativeSeparators(chemin), essai.raison),
                    {}};
        }
        // Its journal belongs with it.
        for (const char *suffixe : {"-wal", "-shm"}) {
            const QString compagnon = chemin + QLatin1String(suffixe);
            if (QFileInfo::exists(compagnon)) {
                QFile::rename(compagnon, misDeCote + QLatin1String(suffixe));
            }
        }
        essai = essayerEnAttendant(chemin, connexion, attente);
    }
    if (essai.resultat != Resultat::Ouverte) {
        fermerBase(connexion);
        return {false,
                QStringLiteral("Le carnet de la classe %1 ne peut pas être utilisé : %2.")
                    .arg(QDir::toNativeSeparators(chemin), essai.raison),
                misDeCote};
    }
    if (!misDeCote.isEmpty()) {
        return {true,
                QStringLiteral("Le carnet de la classe %1 était endommagé : il a été mis de côté "
                               "sous le nom %2, et un nouveau carnet a été commencé.")
                    .arg(QDir::toNativeSeparators(chemin), QDir::toNativeSeparators(misDeCote)),
                misDeCote};
    }
    return {true, {}, {}};
}

Ouverture ouvrirEnLecture(const QString &chemin, const QString &connexion)
{
    const QFileInfo fichier(chemin);
    if (!fichier.isFile() ||
        (fichier.isWritable() && QFileInfo(fichier.absolutePath()).isWritable())) {
        return {false, {}, {}};
    }
    // Read-only first, which also reads what the journal beside the file holds; a folder that
    // cannot be written leaves no room for the journal's index: then the file alone, as it stands
    // (a record book closed by Tivarel holds everything in the file itself).
    for (const char *mode : {"mode=ro", "immutable=1"}) {
        QUrl adresse = QUrl::fromLocalFile(fichier.absoluteFilePath());
        adresse.setQuery(QString::fromLatin1(mode));
        {
            QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
            base.setDatabaseName(adresse.toString(QUrl::FullyEncoded));
            base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
            const int version = base.open() ? versionDe(base) : -1;
            if (version >= 1 && version <= VersionSchema) {
                return {
                    true,
                    QStringLiteral("Le carnet de la classe %1 est en lecture seule : ses séries "
                                   "peuvent être lues, mais aucune nouvelle série ne peut y "
                                   "être écrite.")
                        .arg(QDir::toNativeSeparators(chemin)),
                    {}};
            }
        }
        fermerBase(connexion);
    }
    return {false, {}, {}};
}

} // namespace tivarel::carnet
