// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opening the record book's file: where it lies, the connection's settings, the schema's version
// and its migrations, and what becomes of a file that is not a sound record book. Every thread
// that uses the file opens its own named connection here, on that thread.

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <chrono>

namespace tivarel::carnet {

// The record book's log, for whoever looks after the computers: each write that failed, with its
// reason, and each new attempt. Off by default; QT_LOGGING_RULES="tivarel.*=true" turns it on.
Q_DECLARE_LOGGING_CATEGORY(lcCarnet)

// How long a connection waits for another program that holds the file before its write fails.
inline constexpr std::chrono::milliseconds AttenteOccupe{5000};

// The schema's version, kept in the file (PRAGMA user_version). Each version has one migration
// step from the one before it. A school's server runs the same steps and keeps the same number in
// a table of its own (ecole/).
inline constexpr int VersionSchema = 8;

// <user data>/Tivarel/Tivarel/carnet.sqlite: the application data folder of the organisation and
// application «Tivarel», whatever names the running QCoreApplication carries.
QString emplacement();

struct Ouverture
{
    bool ok = false;
    QString message;   // in French, for the teacher: what is wrong and where the file is
    QString misDeCote; // where a damaged file was moved, when it was
};

// Opens the file under the connection name `connexion` on the calling thread, creating it or
// bringing its schema up to date. A file that is not a database, or a damaged one, is moved aside
// under a name with the date, and a new record book is started in its place; a file of a newer
// version is left as it is and not used. `attente`: how long a write waits for another program.
Ouverture ouvrirBase(const QString &chemin, const QString &connexion,
                     std::chrono::milliseconds attente = AttenteOccupe);

// Opens an existing record book that cannot be written (its folder or the file is read-only), to
// read it only, under the connection name `connexion`; its message says that nothing new can be
// kept there. Not ok when there is no readable record book of this version at `chemin`.
Ouverture ouvrirEnLecture(const QString &chemin, const QString &connexion);

// Closes the connection and forgets its name.
void fermerBase(const QString &connexion);

// A connection name of its own, «tivarel-<role>-N»: several connections to one file, or to one
// server, may be open in one process (tests do it).
QString nomDeConnexion(const char *role);

// Brings the schema up to VersionSchema, one step per version from the one the file holds, in
// one transaction; the version is read again inside it, so that two programs opening a new file
// at once create its tables once. False with `erreur` set when a step failed (nothing changed).
bool migrer(QSqlDatabase &base, QString &erreur);

// Runs the steps from version `depuis` up to VersionSchema, inside the caller's transaction; the
// version itself is the caller's to record. False with `erreur` set when a step failed.
bool etapesDepuis(QSqlDatabase &base, int depuis, QString &erreur);

// Starts a write transaction that waits (up to the busy timeout) for another program's write to
// end, rather than failing half-way when that program wrote first. On SQLite this takes the
// write lock at once (BEGIN IMMEDIATE); other engines start a plain transaction. The engine's
// error in `erreur`, when given, on failure.
bool commencerEcriture(QSqlDatabase &base, QSqlError *erreur = nullptr);

// What went wrong, in French, from the engine's error; never empty.
QString raison(const QSqlError &erreur);

// Whether a write that failed with this error may succeed later as it stands: another program
// holds the file, the disk is full, the file or its folder cannot be written or read for now.
// Any other failure comes from what was written, and writing it again would fail again.
bool estPassagere(const QSqlError &erreur);

// The version recorded in the file; nothing readable gives -1.
int versionDe(QSqlDatabase &base);

} // namespace tivarel::carnet
