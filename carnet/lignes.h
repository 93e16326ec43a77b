// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of the record book's two tables as typed records: the columns of `series` that a Serie
// holds and those of `exercices` that an Exercice holds, listed once here, with one binder and one
// reader per row kind. The writer, the reader and the sending to a school's server (which holds
// the same columns) all go through them, each value bound and read under its column's name.

#include <QHash>
#include <QString>
#include <QStringList>

#include "carnet/carnet.h"

class QSqlQuery;

namespace tivarel::carnet {

// The columns of a series, and of an exercise, in the file and on a school's server.
const QStringList &colonnesSerie();
const QStringList &colonnesExercice();

// «id, eleve, …»: the columns' names, for an INSERT or a SELECT on one table.
QString liste(const QStringList &colonnes);
// «INSERT INTO series (id, eleve, …) VALUES (:id, :eleve, …)».
QString insertion(const QString &table, const QStringList &colonnes);
// «series.id AS id, series.eleve AS eleve, …»: each column of `table` under the name its reader
// looks for, `prefixe` before it (where two tables of one query share a column's name), or the
// expression `calculees` gives for it.
QString selection(const QStringList &colonnes, const QString &table, const QString &prefixe = {},
                  const QHash<QString, QString> &calculees = {});

// The rate of a series as every reader takes it, an SQL expression over its columns. One cut short
// (the program killed mid-series) may hold the rate the window showed before its first win had
// counted: a series with a win then gets the rate of what is stored, won × 60 ÷ seconds, cut to
// one decimal as the window cuts it, over one second at least. Both engines divide whole numbers
// as whole numbers.
const QString &rendementLu();

// The condition that a series is of a child in the class «:classe» of the class list.
inline QString dansLaClasse()
{
    return QStringLiteral("series.eleve IN (SELECT nom FROM eleves WHERE classe = :classe)");
}

// Binds every column of the row to the query's «:colonne» placeholders.
void lier(QSqlQuery &requete, const Serie &serie);
void lier(QSqlQuery &requete, const Exercice &exercice);

// The record on the query's current row, read under the columns' names (`prefixe` before each).
Serie serieDe(const QSqlQuery &ligne, const QString &prefixe = {});
Exercice exerciceDe(const QSqlQuery &ligne, const QString &prefixe = {});

} // namespace tivarel::carnet
