// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecole/serveur.h"

#include <QLibrary>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sys/socket.h>

#include "carnet/base.h"

namespace tivarel::ecole {

namespace {

// Opens a named PostgreSQL connection and leaves it ready for use only if its schema matches this
// program's. contacter() opens it, arms the optional Coupure, then has preparerSchema() compare
// versions and migrate when needed; a failed opening is turned into a French sentence by
// raisonServeur(). On success the connection stays open and registered under its name, and the
// Coupure stays armed, so whoever closes it must call desarmer() first. The Coupure's state is
// shared between the connection's thread and the one that cuts it, under one mutex.
const QString Pilote = QStringLiteral("QPSQL");

// SQLSTATE of a role without the right it needs.
const QString Interdit = QStringLiteral("42501");

// Keeps only the server's own text in erreur, and leaves erreur untouched on success, so a chain
// of calls joined by && ends with the text of the step that stopped it.
bool executer(QSqlQuery &requete, const QString &sql, QString &erreur)
{
    if (requete.exec(sql)) {
        return true;
    }
    erreur = requete.lastError().databaseText();
    return false;
}

// Version 0 means that no tables exist yet, so the sentence names no schema numbers; any other
// version is quoted beside the one this program needs.
QString aMettreAJour(int version)
{
    const QString quoi =
        version == 0
            ? QStringLiteral("les tables du carnet n'existent pas encore sur le serveur")
            : QStringLiteral("le carnet du serveur est au schéma %1 et cette version de Tivarel a "
                             "besoin du schéma %2")
                  .arg(version)
                  .arg(carnet::VersionSchema);
    return quoi + QStringLiteral(" ; ce rôle n'a pas le droit de les créer : le premier contact "
                                 "doit se faire avec le rôle propriétaire de la base (par exemple "
                                 "« tivarel --carnet-csv » lancé avec ce rôle)");
}

} // namespace

int versionServeur(QSqlDatabase &base)
{
    QSqlQuery requete(base);
    // The catalog read through a snapshot of its own: a table another computer has just created
    // and committed is seen (a name lookup could still answer from this session's cache).
    if (!requete.exec(QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN "
                                     "pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
                                     "c.relname = '%1' AND n.nspname = current_schema()")
                          .arg(TableVersion)) ||
        !requete.next()) {
        return -1;
    }
    // Stops before the table is named in a query: selecting from a missing table is an error, and
    // inside preparerSchema()'s transaction PostgreSQL would then refuse every later statement.
    if (requete.value(0).toInt() == 0) {
        return 0;
    }
    if (!requete.exec(QStringLiteral("SELECT MAX(version) FROM %1").arg(TableVersion)) ||
        !requete.next()) {
        return -1;
    }
    return requete.value(0).toInt();
}

bool preparerSchema(QSqlDatabase &base, QString &erreur)
{
    // The everyday path: a matching version costs two reads, with no transaction, lock or write.
    // An unreadable version (-1) does not end here; it is read again and judged under the lock.
    if (versionServeur(base) == carnet::VersionSchema) {
        return true;
    }
    if (!base.transaction()) {
        erreur = base.lastError().databaseText();
        return false;
    }
    QSqlQuery requete(base);
    // Held to the end of the transaction: a second computer waits here, then finds the version
    // the first one wrote.
    if (!executer(requete, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(VerrouSchema),
                  erreur)) {
        // The advisory lock lasts as long as the transaction, so each failure from here on rolls
        // back before returning; otherwise other computers would keep waiting for it.
        base.rollback();
        return false;
    }
    // The version read before the lock may be out of date. A computer that saw 0 and then waited
    // can find the current version here; fait is then true with no step run, and the commit just
    // releases the lock.
    const int version = versionServeur(base);
    if (version < 0 || version > carnet::VersionSchema) {
        base.rollback();
        erreur = version < 0
                     ? QStringLiteral("la version du schéma du serveur ne peut pas être lue")
                     : QStringLiteral("le carnet du serveur a été préparé par une version "
                                      "plus récente de Tivarel (schéma %1, cette version "
                                      "connaît le schéma %2) : mettez Tivarel à jour sur "
                                      "cet ordinateur")
                           .arg(version)
                           .arg(carnet::VersionSchema);
        return false;
    }
    QString etape;
    // The && chain stops at the first failure. From version 0 it creates the table and inserts a
    // row holding 0, because the final UPDATE needs a row to change; from an older version above 0
    // it goes straight to the migration steps. The new number is written last, in the same
    // transaction, so it is never committed without the steps it stands for.
    const bool fait =
        version == carnet::VersionSchema ||
        ((version > 0 ||
          (executer(requete,
                    QStringLiteral("CREATE TABLE %1 (version INTEGER NOT NULL)").arg(TableVersion),
                    etape) &&
           executer(requete, QStringLiteral("INSERT INTO %1 VALUES (0)").arg(TableVersion),
                    etape))) &&
         carnet::etapesDepuis(base, version, etape) &&
         executer(requete,
                  QStringLiteral("UPDATE %1 SET version = %2")
                      .arg(TableVersion)
                      .arg(carnet::VersionSchema),
                  etape));
    if (!fait) {
        // Worked out before the rollback, which can replace the connection's last error. The
        // refusal may be recorded on the connection, on requete or only as text in etape, so all
        // three are looked at.
        const bool interdit = base.lastError().nativeErrorCode() == Interdit ||
                              requete.lastError().nativeErrorCode() == Interdit ||
                              etape.contains(QLatin1String("permission denied")) ||
                              etape.contains(QLatin1String("must be owner"));
        base.rollback();
        erreur = interdit ? aMettreAJour(version)
                          : QStringLiteral("le schéma du serveur ne peut pas être mis à jour (%1)")
                                .arg(etape);
        return false;
    }
    if (!base.commit()) {
        erreur = base.lastError().databaseText();
        base.rollback();
        return false;
    }
    return true;
}

QString raisonServeur(const QSqlError &erreur, const Adresse &adresse)
{
    // Both texts are joined so that one search covers what the server said and what the driver
    // said. The first matching test below decides the sentence, so their order matters.
    const QString texte = erreur.databaseText() + QLatin1Char(' ') + erreur.driverText();
    const QString hote = adresse.hote.isEmpty() ? QStringLiteral("localhost") : adresse.hote;
    const QString role =
        adresse.utilisateur.isEmpty() ? QStringLiteral("par défaut") : adresse.utilisateur;
    const auto contient = [&texte](const char *morceau) {
        return texte.contains(QLatin1String(morceau), Qt::CaseInsensitive);
    };
    // The client library's messages may be translated to the computer's language, which is why
    // French fragments are tested beside the English ones.
    if (contient("password authentication failed") || contient("no password supplied") ||
        contient("par mot de passe") || contient("aucun mot de passe")) {
        return QStringLiteral("le serveur refuse le mot de passe du rôle « %1 » : vérifiez la "
                              "ligne de ce serveur dans le fichier ~/.pgpass de ce compte (ou "
                              "dans celui que nomme PGPASSFILE)")
            .arg(role);
    }
    if (contient("could not translate host name") || contient("Name or service not known") ||
        contient("n'a pas pu traduire le nom d'hôte")) {
        return QStringLiteral("l'ordinateur « %1 » est inconnu sur le réseau").arg(hote);
    }
    if (contient("timeout expired") || contient("expiration")) {
        return QStringLiteral("le serveur « %1 » ne répond pas").arg(hote);
    }
    if (contient("Connection refused") || contient("No such file or directory") ||
        contient("connexion refusée")) {
        return QStringLiteral("le serveur « %1 » refuse la connexion (PostgreSQL n'y tourne pas, "
                              "ou pas sur ce port)")
            .arg(hote);
    }
    if (contient("no pg_hba.conf entry") || contient("pg_hba.conf")) {
        return QStringLiteral("le serveur « %1 » n'accepte pas cet ordinateur ou ce rôle "
                              "(pg_hba.conf)")
            .arg(hote);
    }
    if (contient("database") && contient("does not exist")) {
        return QStringLiteral("la base « %1 » n'existe pas sur le serveur").arg(adresse.base);
    }
    if (contient("role") && contient("does not exist")) {
        return QStringLiteral("le rôle « %1 » n'existe pas sur le serveur").arg(role);
    }
    // The SQLSTATE is the same in any language, so it recognises a refused right even when the
    // text is translated.
    if (erreur.nativeErrorCode() == Interdit || contient("permission denied")) {
        return QStringLiteral("le rôle « %1 » n'a pas les droits qu'il faut sur les tables du "
                              "carnet (%2)")
            .arg(role, erreur.databaseText().trimmed());
    }
    // Anything unrecognised is quoted, but only its first line, so that a several-line server
    // error still fits in one sentence.
    const QString premiere = texte.trimmed().section(QLatin1Char('\n'), 0, 0);
    return QStringLiteral("le serveur « %1 » a répondu : %2").arg(hote, premiere);
}

void Coupure::armer(const QSqlDatabase &base)
{
    // libpq's own handle, as QPSQL hands it out; PQsocket is looked up in the libpq that the
    // driver has already loaded, so that the program needs libpq only with that driver.
    const QVariant poignee = base.driver() ? base.driver()->handle() : QVariant();
    // Named after libpq's struct behind the PGconn typedef.
    if (!poignee.isValid() || (qstrcmp(poignee.typeName(), "pg_conn*") != 0 &&
                               qstrcmp(poignee.typeName(), "PGconn*") != 0)) {
        return;
    }
    using Socket = int (*)(const void *connexion);
    // Looked up once for the whole process, on the first call that gets this far; 5 is the
    // library's major version. A failed lookup is kept too, and leaves every Coupure unarmed.
    static const auto socketDe =
        reinterpret_cast<Socket>(QLibrary::resolve(QStringLiteral("pq"), 5, "PQsocket"));
    // constData() gives the address of the pointer stored in the QVariant, not the pointer itself,
    // hence the extra dereference.
    const void *connexion = *static_cast<void *const *>(poignee.constData());
    if (!socketDe || !connexion) {
        return;
    }
    const std::lock_guard garde(m_garde);
    m_socket = socketDe(connexion);
    // couper() may have come while the connection was still opening, when there was no socket to
    // shut down; its flag is honoured here.
    if (m_coupee && m_socket >= 0) {
        ::shutdown(m_socket, SHUT_RDWR);
    }
}

void Coupure::desarmer()
{
    // Waits for a couper() in progress. Once this returns, the descriptor may be closed and its
    // number reused without a late cut hitting an unrelated socket.
    const std::lock_guard garde(m_garde);
    m_socket = -1;
}

void Coupure::couper()
{
    const std::lock_guard garde(m_garde);
    m_coupee = true;
    if (m_socket >= 0) {
        // The descriptor stays open, and so stays ours until desarmer(): only its traffic ends.
        ::shutdown(m_socket, SHUT_RDWR);
    }
}

Contact contacter(const Adresse &adresse, const QString &connexion, int delai, Coupure *coupure)
{
    if (!QSqlDatabase::isDriverAvailable(Pilote)) {
        return {false, QStringLiteral("le pilote PostgreSQL de Qt n'est pas installé sur cet "
                                      "ordinateur (paquet libqt6sql6-psql)")};
    }
    Contact contact;
    {
        // The inner block destroys base before removeDatabase() below: Qt requires that no
        // QSqlDatabase object still refers to a connection when its name is removed.
        QSqlDatabase base = QSqlDatabase::addDatabase(Pilote, connexion);
        base.setHostName(adresse.hote);
        // A port of 0 or less is not passed on, which leaves the driver's default in place.
        if (adresse.port > 0) {
            base.setPort(adresse.port);
        }
        base.setDatabaseName(adresse.base);
        base.setUserName(adresse.utilisateur);
        base.setConnectOptions(adresse.options(delai));
        const bool ouverte = base.open();
        if (ouverte && coupure) {
            coupure->armer(base);
        }
        if (!ouverte) {
            contact.message = raisonServeur(base.lastError(), adresse);
        } else if (QString erreur; !preparerSchema(base, erreur)) {
            contact.message = erreur;
        } else {
            contact.ok = true;
        }
        if (!contact.ok) {
            // Disarmed before the close, which frees the descriptor. This also runs when the
            // opening failed and nothing was armed, where it changes nothing.
            if (coupure) {
                coupure->desarmer();
            }
            base.close();
        }
    }
    if (!contact.ok) {
        QSqlDatabase::removeDatabase(connexion);
    }
    return contact;
}

} // namespace tivarel::ecole
