// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Practice that follows the child, as two options of the drill, both off by default.
//   - A series of a set length (ten or twenty numbers, two or five minutes) ends by itself, and
//     the window then gives a short account of it, against the child's previous series of the
//     same length when there is one.
//   - «Les nombres difficiles d'abord»: the draw weighs the kinds of number (numbers/genres.h) by
//     the child's median time on each, and brings back soon a number won slowly or after erasing.
//     With too little known of the child, the window keeps the plain draw (calculs.h).
// Plain C++, the random source injected: the window reads the child's medians from the record
// book and hands them here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/genres.h"
#include "runtime/runtime.h"

namespace tivarel::series {

// The length of a series: free (until «Arrêter»), a number of wins, or a time.
enum class Longueur { Libre, DixNombres, VingtNombres, DeuxMinutes, CinqMinutes };

// The name kept in the settings: "libre", "10", "20", "2min", "5min".
std::string_view nomDe(Longueur longueur);
// The length a name stands for; none for a name that stands for none.
std::optional<Longueur> longueurDe(std::string_view nom);

// The wins that end the series, or its seconds; none for the other kinds.
std::optional<int> nombresVoulus(Longueur longueur);
std::optional<std::int64_t> secondesVoulues(Longueur longueur);

// Whether a series of this length is over: the wins are reached, or the time is up.
bool serieFinie(Longueur longueur, int gagnes, std::int64_t secondes);

// «1 min 36 s», «45 s», «2 min».
std::string ecrireMinutes(std::int64_t secondes);
// A rate with its one decimal always written, after a comma: «6,2», «5,0».
std::string ecrireDixiemes(double rendement);

// The account of a series of a set length: «10 nombres en 1 min 36 s — 6,2 par minute», then,
// against the previous series when there is one, a line that only ever encourages:
//   - a better rate: «Mieux que la dernière fois (5,0)»;
//   - the same rate: «Aussi bien que la dernière fois (5,0)»;
//   - four fifths of it at least: «Presque aussi bien que la dernière fois»;
//   - below that: «Chaque série t'entraîne : continue !».
struct Bilan
{
    std::string resultat;
    std::string comparaison; // empty without a previous series
};
inline constexpr double PresqueAussiBien = 0.8;
Bilan faireBilan(int gagnes, std::int64_t secondes, double rendement,
                 std::optional<double> rendementPrecedent);

// Enough of the child's exercises for the weighted draw.
inline constexpr int ExercicesSuffisants = 30;
// Every kind of the range keeps at least this share of the draws.
inline constexpr double PartMinimale = 0.1;
// A number won slowly comes back after this many draws, at the soonest and at the latest.
inline constexpr int RetourAuPlusTot = 3;
inline constexpr int RetourAuPlusTard = 6;

using Medianes = std::array<std::optional<double>, numbers::Genres.size()>;

// The draw of «les nombres difficiles d'abord», for the exercises after the first of a series,
// over the numbers that the plain draw can give for the range. Each draw picks a kind present in
// the range, with a share that grows with the child's median time on it (a kind the child has no
// time for counts with the median of the known kinds), every kind keeping a tenth at least, then
// a number of that kind, uniformly. A number won slower than the child's median for its kind, or
// after erasing, comes back once, in the 3rd to 6th draw after the one that gave it.
class TiragePondere
{
public:
    TiragePondere(const Medianes &medianes, double minimum, double maximum);

    // The next number; one or two reals from the source (none for a number coming back).
    int suivant(runtime::SourceAleatoire &hasard);
    // The number last drawn is won after `secondes`, with or without erasing.
    void gagne(double secondes, bool efface, runtime::SourceAleatoire &hasard);

    // The share of each kind in the draws, 0 for the kinds outside the range.
    const std::array<double, numbers::Genres.size()> &parts() const { return m_parts; }
    int bas() const { return m_bas; }
    int haut() const { return m_haut; }

private:
    struct Retour
    {
        int nombre;
        int dans; // draws to come before it, itself included
    };

    Medianes m_medianes;
    int m_bas;
    int m_haut;
    std::array<double, numbers::Genres.size()> m_parts{};
    std::array<double, numbers::Genres.size()> m_cumul{};
    std::vector<Retour> m_retours;
    int m_dernier = -1;
    bool m_dernierRevenu = false; // the last number was one coming back
};

} // namespace tivarel::series
