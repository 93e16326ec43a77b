// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The connection to the school's server, opened on the thread that uses it, and the server's
// schema: the record book's own tables and migration steps (carnet/base.h), with the version
// number in a table of its own since PostgreSQL has no user_version. The first computer that
// reaches a new or older server with the role that owns the database creates or migrates the
// schema, in one transaction under an advisory lock, so that two computers doing it at once
// migrate it once; the everyday role of the computers only reads the version.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <mutex>

#include "ecole/ecole.h"

namespace tivarel::ecole {

// The table that holds the server's schema version, and the advisory lock's key.
inline const QString TableVersion = QStringLiteral("tivarel_version");
inline constexpr qint64 VerrouSchema = 0x7469766172656c; // "tivarel"

// How long a connection may take, in seconds, when the address names no connect_timeout: the
// background sending, and the carnet window or the export that a person waits for (libpq waits
// at least 2 s). The same figure bounds each statement and each wait on the network once
// connected (Adresse::options).
inline constexpr int DelaiEnvoi = 5;
inline constexpr int DelaiLecture = 2;

struct Contact
{
    bool ok = false;
    QString message; // in French: what is wrong, never a password
};

// The socket of a connection to the server, so that another thread can cut it: a statement
// waiting on a network that went silent then fails at once, as if the server had closed the
// connection, instead of waiting for the network to come back. Armed on the connection's own
// thread once it is open, disarmed there before it is closed; once cut, a connection armed later
// is cut as it is armed.
class Coupure
{
public:
    void armer(const QSqlDatabase &base);
    void desarmer();
    // From any thread.
    void couper();

private:
    std::mutex m_garde;
    int m_socket = -1;
    bool m_coupee = false;
};

// Opens the connection `connexion` to the server and brings its schema up to date. On failure the
// connection is closed and its name forgotten. `coupure`, when given, is armed as soon as the
// connection is open, before the schema is read.
Contact contacter(const Adresse &adresse, const QString &connexion, int delai,
                  Coupure *coupure = nullptr);

// Creates the schema on an empty server, or migrates an older one; false with `erreur` set (in
// French) when the server's version is newer or the role may not change the schema.
bool preparerSchema(QSqlDatabase &base, QString &erreur);

// What went wrong with the server, in French.
QString raisonServeur(const QSqlError &erreur, const Adresse &adresse);

// The server's schema version (0 when it has none yet), -1 when it cannot be read.
int versionServeur(QSqlDatabase &base);

} // namespace tivarel::ecole
