// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: the rule check that stops the process on the first broken rule,
// and the working range as the window holds it, changed only through the two range commands.
//
// A broken rule prints the rule and the input, then aborts: libFuzzer keeps the input as a crash,
// the corpus replay fails its CTest test.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/runtime.h"
#include "series/calculs.h"

namespace tivarel::fuzz {

// The input, printable: bytes outside ASCII and controls as \xNN, long inputs cut.
inline std::string lisible(std::string_view entree)
{
    std::string texte;
    for (const char c : entree.substr(0, 200)) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet >= 0x20 && octet < 0x7f && c != '\\') {
            texte += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", octet);
            texte += code;
        }
    }
    if (entree.size() > 200) {
        texte += "... (" + std::to_string(entree.size()) + " bytes)";
    }
    return texte;
}

inline void exiger(bool respectee, const char *regle, std::string_view entree)
{
    if (respectee) {
        return;
    }
    std::fprintf(stderr, "Broken rule: %s\nInput: \"%s\"\n", regle, lisible(entree).c_str());
    std::abort();
}

// The largest value the random source gives: 1 - 2^-53.
using runtime::PresqueUn;

// How the range boxes read what is typed: the decimal comma and the point alike.
inline double lireBorne(std::string_view texte)
{
    return runtime::lireNombre(texte, runtime::Decimales::PointOuVirgule);
}

// The range of the window: 0 to 10 at start-up, then set by the two "Changer" commands, each
// correcting the typed text against the other bound. Every change checks the rules a range keeps
// and the rules of the correction that made it.
struct Intervalle
{
    double minimum = 0;
    double maximum = 10;

    // The rules of any range reached by the commands: both bounds in 0..99999, the maximum never
    // below the minimum less one, and every draw of both forms a number of the table.
    void verifier(std::string_view entree) const
    {
        exiger(minimum >= 0 && minimum <= series::PlusGrandACinqChiffres, "minimum in 0..99999",
               entree);
        exiger(maximum >= 0 && maximum <= series::PlusGrandACinqChiffres, "maximum in 0..99999",
               entree);
        exiger(maximum >= minimum - 1, "maximum >= minimum - 1", entree);
        for (const auto forme : {series::FormeTirage::Debut, series::FormeTirage::Suivant}) {
            for (const double r : {0.0, 0.5, PresqueUn}) {
                const int tirage = series::calculerTirage(forme, minimum, maximum, r);
                exiger(tirage >= 0 && tirage <= series::PlusGrandACinqChiffres, "draw in 0..99999",
                       entree);
            }
        }
    }

    // Command7: the text typed in the minimum's input box.
    void changerMinimum(std::string_view texte, std::string_view entree)
    {
        using series::Avertissement;
        const double lu = lireBorne(texte);
        const series::Correction c = series::corrigerMinimum(texte, maximum);
        exiger(!std::isnan(c.valeur), "corrected minimum is a number", entree);
        if (lu > maximum) {
            // The maximum goes through its written form, with the decimal comma, and must read
            // back unchanged.
            exiger(c.valeur == maximum, "minimum too large becomes the maximum", entree);
            exiger(c.avertissement == Avertissement::MinimumTropGrand,
                   "minimum too large is reported", entree);
        } else {
            exiger(c.valeur == (lu < 0 ? 0.0 : lu), "minimum below 0 becomes 0, else as read",
                   entree);
            exiger(c.avertissement == Avertissement::Aucun, "minimum in range is not reported",
                   entree);
        }
        minimum = c.valeur;
        verifier(entree);
    }

    // Command8: the text typed in the maximum's input box.
    void changerMaximum(std::string_view texte, std::string_view entree)
    {
        using series::Avertissement;
        const double lu = lireBorne(texte);
        const series::Correction c = series::corrigerMaximum(texte, minimum);
        // The minimum goes through its written form too; so does 99999.
        exiger(!std::isnan(c.valeur), "corrected maximum is a number", entree);
        if (lu < minimum) {
            exiger(c.valeur == minimum, "maximum too small becomes the minimum", entree);
            exiger(c.avertissement == Avertissement::MaximumTropPetit,
                   "maximum too small is reported", entree);
        } else if (lu > series::PlusGrandACinqChiffres) {
            exiger(c.valeur == series::PlusGrandACinqChiffres, "maximum above 99999 becomes 99999",
                   entree);
            exiger(c.avertissement == Avertissement::CinqChiffres,
                   "maximum above 99999 is reported", entree);
        } else {
            exiger(c.valeur == lu, "maximum in range is kept as read", entree);
            exiger(c.avertissement == Avertissement::Aucun, "maximum in range is not reported",
                   entree);
        }
        maximum = c.valeur;
        verifier(entree);
    }
};

enum class Commande { Minimum, Maximum };

// Plays the input as a run of range commands from start-up: one line per command, the last one
// for `derniere`. An earlier line starting with '<' changes the minimum and one starting with '>'
// the maximum (the sign is not part of the text); any other earlier line changes the bound that
// the last command does not, so that the last correction meets a bound set by an earlier one.
inline void jouerCommandes(std::string_view entree, Commande derniere)
{
    constexpr int PlusDeLignes = 16;
    Intervalle intervalle;
    intervalle.verifier(entree);
    std::string_view reste = entree;
    for (int ligne = 0;; ++ligne) {
        const std::size_t fin = reste.find('\n');
        if (fin == std::string_view::npos || ligne == PlusDeLignes) {
            break;
        }
        std::string_view texte = reste.substr(0, fin);
        reste.remove_prefix(fin + 1);
        Commande commande = derniere == Commande::Minimum ? Commande::Maximum : Commande::Minimum;
        if (!texte.empty() && (texte.front() == '<' || texte.front() == '>')) {
            commande = texte.front() == '<' ? Commande::Minimum : Commande::Maximum;
            texte.remove_prefix(1);
        }
        if (commande == Commande::Minimum) {
            intervalle.changerMinimum(texte, entree);
        } else {
            intervalle.changerMaximum(texte, entree);
        }
    }
    if (derniere == Commande::Minimum) {
        intervalle.changerMinimum(reste, entree);
    } else {
        intervalle.changerMaximum(reste, entree);
    }
}

} // namespace tivarel::fuzz
