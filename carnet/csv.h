// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record book as CSV files for the teacher's spreadsheet, as French spreadsheets read them:
// UTF-8 with a byte-order mark, «;» between fields, the decimal comma, one header line. Dates in
// the local time of the computer that exports.

#include <QByteArray>
#include <QString>

#include <optional>

#include "carnet/apercu.h"
#include "carnet/consultation.h"

namespace tivarel::carnet {

// One line per series, oldest first.
QByteArray seriesCsv(const Consultation &consultation);

// One line per exercise, with its number's words.
QByteArray exercicesCsv(const Consultation &consultation);

// Writes the series, or the exercises, to `fichier`: a file whole, or left as it was; a pipe, a
// device or the standard output (/dev/stdout) written to in place. Nothing when it is written;
// else why not, in French words.
std::optional<QString> ecrireCsv(const QString &fichier, const Consultation &consultation,
                                 bool exercices);

// The overview of the class, one line per child in the order of the names: the last series, the
// series of the last 7 days, the last rate, the trend with the two medians it compares, one column
// per kind (the child's median seconds; «pas assez» below the minimum of exercises) and «À aider»
// with its reasons.
QByteArray classeCsv(const Apercu &apercu);

// The bytes written to the file as ecrireCsv writes (a whole file replaced only once written; a
// pipe, a device or the process's own descriptors in place), for every export of the command
// line; nothing, or the reason in French.
std::optional<QString> ecrireFichier(const QString &fichier, const QByteArray &octets);

// «hh:mm:ss», the hours not wrapped after a day.
QString dureeCsv(std::int64_t secondes);

// The number as the program writes it, with the decimal comma: «2,5».
QString decimal(double valeur);

} // namespace tivarel::carnet
