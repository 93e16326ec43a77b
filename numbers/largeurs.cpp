// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/largeurs.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tivarel::numbers {

namespace {

// How many times each byte value of the table appears in an entry; the tables use fewer than 32.
constexpr std::size_t Dimensions = 32;
using Lettres = std::array<std::uint8_t, Dimensions>;

bool contient(const Lettres &a, const Lettres &b)
{
    for (std::size_t i = 0; i < Dimensions; ++i) {
        if (a[i] < b[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::size_t longueurAEstimer(const TableNombres &table)
{
    constexpr int Estimees = 4000;
    std::array<int, 128> parLongueur{};
    for (int n = 0; n <= DerniereEntree; ++n) {
        ++parLongueur[std::min<std::size_t>(table[n].size(), parLongueur.size() - 1)];
    }
    std::size_t plusLongue = parLongueur.size() - 1;
    while (plusLongue > 0 && parLongueur[plusLongue] == 0) {
        --plusLongue;
    }
    std::size_t seuil = plusLongue > 8 ? plusLongue - 8 : 0;
    int nombre = 0;
    for (std::size_t l = seuil; l <= plusLongue; ++l) {
        nombre += parLongueur[l];
    }
    while (nombre > Estimees && seuil < plusLongue) {
        nombre -= parLongueur[seuil++];
    }
    return seuil;
}

std::vector<int> chercherLesPlusLarges(const TableNombres &table)
{
    std::array<std::size_t, 256> dimension{};
    std::size_t dimensions = 0;
    for (const char c : table.texte()) {
        std::size_t &d = dimension[static_cast<unsigned char>(c)];
        if (d == 0) {
            // 0 stands for "not seen yet". The tables use fewer letters than Dimensions; the
            // test of every table's list would show a table that used more.
            d = std::min(++dimensions, Dimensions);
        }
    }
    const std::size_t seuil = longueurAEstimer(table);
    std::vector<Lettres> lettres(Taille);
    for (int n = 0; n < Taille; ++n) {
        for (const char c : table[n]) {
            ++lettres[static_cast<std::size_t>(n)][dimension[static_cast<unsigned char>(c)] - 1];
        }
    }

    // Longest first: an entry can only be held by one at least as long, already seen.
    std::vector<int> ordre;
    for (int n = 0; n < Taille; ++n) {
        if (table[n].size() >= seuil) {
            ordre.push_back(n);
        }
    }
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](int a, int b) { return table[a].size() > table[b].size(); });
    std::vector<int> retenues;
    std::size_t derniere = 0; // the entry that held the last one: often it holds the next one too
    for (const int n : ordre) {
        const Lettres &l = lettres[static_cast<std::size_t>(n)];
        if (derniere < retenues.size() &&
            contient(lettres[static_cast<std::size_t>(retenues[derniere])], l)) {
            continue;
        }
        const auto tenue = std::find_if(retenues.begin(), retenues.end(), [&](int r) {
            return contient(lettres[static_cast<std::size_t>(r)], l);
        });
        if (tenue != retenues.end()) {
            derniere = static_cast<std::size_t>(tenue - retenues.begin());
        } else {
            retenues.push_back(n);
        }
    }
    std::sort(retenues.begin(), retenues.end());
    return retenues;
}

} // namespace tivarel::numbers
