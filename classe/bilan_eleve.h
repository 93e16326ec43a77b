// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the child's page of the carnet window shows for a period, read from the record book once,
// so that the page, the account it prints and the account of the command line say the same: the
// series, their table (the most recent first), «les nombres difficiles» and the ten slowest numbers
// with their words in the spelling of the child's last series.

#include <QIODevice>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "carnet/carnet.h"
#include "classe/bilan.h"

namespace tivarel::carnet {
class Consultation;
}

namespace tivarel::classe {

class Hote;

struct PageEleve
{
    QList<carnet::Serie> series; // of the period, the oldest first, as the chart draws them
    Tableau tableauSeries;       // the same, the most recent first
    Tableau groupes;             // the kinds of numbers: exercises and median time
    Tableau lents;               // the ten slowest numbers, with their words
};

// The page of `eleve` for the series from `debutUtc` on; empty tables for no child.
PageEleve lirePageEleve(const carnet::Consultation &consultation, Hote &hote, const QString &eleve,
                        std::int64_t debutUtc);

// The child's account on paper, on one or two pages: its name, the period («Période : tout»),
// the chart of its rate over every series of the period, the SeriesSurLePapier most recent
// series with a line telling how many older ones the chart holds besides, and the page's two
// tables of numbers whole.
inline constexpr qsizetype SeriesSurLePapier = 24;
Bilan bilanDeLEleve(const QString &eleve, const PageEleve &page, const QString &periode);

// The child's account for every series, written as PDF on `sortie`: nothing, or why not in
// French.
std::optional<QString> ecrireBilanDeLEleve(const carnet::Consultation &consultation, Hote &hote,
                                           const QString &eleve, QIODevice &sortie);

// How the page writes a moment, a time in seconds (one decimal, «—» for none) and a range.
QString dateLocale(std::int64_t utc);
QString secondes(std::optional<double> valeur);
QString intervalle(const carnet::Serie &s);

} // namespace tivarel::classe
