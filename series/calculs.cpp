// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/calculs.h"

#include "runtime/runtime.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tivarel::series {

using runtime::partieEntiere;

namespace {

// The range boxes read the decimal comma and the point alike, and a bound written back by a
// correction in the window's writing reads back whole.
double lireSaisie(std::string_view saisie)
{
    return runtime::lireNombre(saisie, runtime::Decimales::PointOuVirgule);
}

std::string ecrireSaisie(double valeur)
{
    return runtime::ecrireNombreVirgule(valeur);
}

} // namespace

int calculerTirage(FormeTirage forme, double minimum, double maximum, double r)
{
    const double etendue = forme == FormeTirage::Debut ? maximum - minimum : maximum - minimum + 1;
    double tirage = partieEntiere(minimum + etendue * r);
    // For r < 1 the exact value stays below minimum + etendue, but the rounded sum can reach it
    // when r is within a few 2^-53 of 1: the draw stays below that end.
    const double fin = minimum + etendue;
    if (etendue > 0 && tirage >= fin) {
        tirage = std::ceil(fin) - 1;
    }
    if (!(tirage >= 0.0)) {
        return 0;
    }
    return static_cast<int>(std::min(tirage, PlusGrandACinqChiffres));
}

double calculerRendement(int numeroExercice, std::int64_t secondesEcoulees)
{
    if (secondesEcoulees <= 0) {
        return 0.0;
    }
    // (won × 60 × 10 ÷ seconds), integer part, then ÷ 10: exact in whole numbers.
    const std::int64_t gagnes = numeroExercice - 1;
    const std::int64_t dixiemes = gagnes * 600 / secondesEcoulees; // cut, not rounded
    return static_cast<double>(dixiemes) / 10.0;
}

// `saisie` holds the text of the input box, or a bound written in its place by a correction;
// each reading of it reads that text again.
Correction corrigerMinimum(std::string_view texte, double maximum)
{
    std::string saisie(texte);
    Avertissement avertissement = Avertissement::Aucun;
    if (lireSaisie(saisie) < 0) {
        saisie = ecrireSaisie(0);
    }
    if (lireSaisie(saisie) > maximum) {
        saisie = ecrireSaisie(maximum);
        avertissement = Avertissement::MinimumTropGrand;
    }
    return {lireSaisie(saisie), avertissement};
}

Correction corrigerMaximum(std::string_view texte, double minimum)
{
    std::string saisie(texte);
    Avertissement avertissement = Avertissement::Aucun;
    if (lireSaisie(saisie) > PlusGrandACinqChiffres) {
        saisie = ecrireSaisie(PlusGrandACinqChiffres);
        avertissement = Avertissement::CinqChiffres;
    }
    if (lireSaisie(saisie) < minimum) {
        avertissement = Avertissement::MaximumTropPetit;
        saisie = ecrireSaisie(minimum);
    }
    return {lireSaisie(saisie), avertissement};
}

} // namespace tivarel::series
