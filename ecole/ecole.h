// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One record book for the whole school. When the computer's settings (or TIVAREL_CARNET_SERVEUR)
// name a PostgreSQL server, every series is still written to this computer's own file first, as
// the record book always does (carnet/), and an Envoi then forwards what the server has not yet
// acknowledged, in the background, from a worker on a thread of its own with its own connection:
// the drill never waits for the network, and a server out of reach only delays the sending, with
// a growing delay between attempts (PolitiqueReprise). The server's tables are the record book's
// own, created or brought up to date by the program on first contact (serveur.h). The carnet
// window and the CSV exports read through ouvrirLecture (lecture.h): the whole class from the
// server when it answers, this computer's series otherwise, with a French message that says so.
//
// Without a server named, nothing here runs and the record book stays on the computer.
//
// The password is never in the settings: libpq reads it from ~/.pgpass or the file that
// PGPASSFILE names. An address holding one is refused, so that it is neither used nor shown.

#include <QLoggingCategory>
#include <QString>

#include <optional>

namespace tivarel::ecole {

// «tivarel.ecole», for the school's IT person: each sending that failed with the server's
// reason, each retry, each series set aside. Off unless QT_LOGGING_RULES turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcEcole)

// The environment variable that overrides the setting.
inline constexpr char VariableServeur[] = "TIVAREL_CARNET_SERVEUR";

// A server's address, from a connection URI such as postgresql://tivarel@ecole.lan/tivarel.
struct Adresse
{
    QString hote;        // a name, an address, or a socket folder (starting with /); empty: libpq's
    int port = -1;       // -1: libpq's default
    QString base;        // the database
    QString utilisateur; // empty: libpq's default (PGUSER, then the account's name)
    QString sslmode;
    QString sslrootcert;
    int delaiConnexion = 0; // connect_timeout in seconds; 0: the caller's default

    // «ecole.lan/tivarel», for the messages: never anything secret.
    QString description() const;
    // The options for QPSQL's setConnectOptions, each value quoted as libpq reads it: the
    // connection timeout given when the address names none, and the same delay (in seconds) for
    // each statement and for TCP to give up on a network gone silent.
    QString options(int delaiParDefaut) const;
};

// The address read, or what is wrong with it in French.
struct Configuration
{
    bool definie = false; // a server is named (even a wrong one)
    std::optional<Adresse> adresse;
    QString erreur;
};

// Reads a connection URI (postgresql:// or postgres://) with the parameters host, port,
// sslmode, sslrootcert and connect_timeout. A password, in the address or as a parameter, is
// refused.
Configuration lireAdresse(const QString &uri);

// The server this computer sends to: TIVAREL_CARNET_SERVEUR when it is set (empty: none), the
// setting carnet/serveur otherwise.
Configuration configuration();

} // namespace tivarel::ecole
