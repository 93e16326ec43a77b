// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// «Les nombres difficiles»: a child's exercises grouped by the kind of number that French makes
// hard to read, with the median time to a win of each group, and the slowest numbers. Plain
// functions of the exercises read from the record book.

#include <QString>

#include <optional>
#include <vector>

#include "carnet/carnet.h"
#include "numbers/tables.h"

namespace tivarel::carnet {

struct Groupe
{
    QString nom;                   // «0 à 16», …, «les milliers»
    int exercices = 0;             // done, won or not
    std::optional<double> mediane; // seconds to a win; nothing before the first win
};

// The six groups, always in this order: 0–16, 17–69, 70–79, 80–99, the hundreds, the thousands.
// Here and in plusLents, a win no key was typed for (gagneDOffice) is left out: it says nothing
// of the child's reading.
std::vector<Groupe> nombresDifficiles(const std::vector<Exercice> &exercices);

// The name of a group, by its index (numbers::genreDe); "" past the last.
QString nomDuGroupe(std::size_t groupe);

struct NombreLent
{
    int nombre = 0;
    double mediane = 0; // seconds to a win
    int fois = 0;       // wins counted
};

// The `combien` numbers with the longest median time to a win, slowest first (ties by number).
std::vector<NombreLent> plusLents(const std::vector<Exercice> &exercices, std::size_t combien);

// The words of the number as the series showed them, in its spelling and country (the default
// tables for names the program does not know); "" outside the tables.
QString motsDuNombre(numbers::TablesNombres &tables, const QString &orthographe,
                     const QString &pays, int nombre);

// The median of the values (the mean of the two middle ones for an even count).
std::optional<double> mediane(std::vector<double> valeurs);

} // namespace tivarel::carnet
