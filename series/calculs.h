// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of a series, as free functions of values: the draw of the number to read, the
// rate of exercises won per minute, and the corrections of the working range. The window's event
// procedures (window/commandes.cpp, reponse.cpp, intervalle.cpp, chronometre.cpp) call these and
// set the controls.
//
// Bounds are reals from 0 to 99999, not necessarily whole, and the maximum is never below the
// minimum less one; the draw always gives a whole number from 0 to 99999.

#include <cstdint>
#include <string_view>

namespace tivarel::series {

inline constexpr double PlusGrandACinqChiffres = 99999; // the largest number of five digits

// At the start of a series the draw cannot give the maximum (unless both bounds are equal); the
// following exercises can.
enum class FormeTirage { Debut, Suivant };

// The integer part of Minimum + (Maximum - Minimum) * r, or of Minimum + (Maximum - Minimum + 1)
// * r for the following exercises; r is in [0, 1). Rounding of the product never takes it to the
// exclusive end, nor outside 0..99999.
int calculerTirage(FormeTirage forme, double minimum, double maximum, double r);

// Exercises won per minute, cut (not rounded) to one decimal; 0 while no second has elapsed.
double calculerRendement(int numeroExercice, std::int64_t secondesEcoulees);

enum class Avertissement {
    Aucun,
    MinimumTropGrand, // "Nombre trop grand, changer d'abord le nombre maximum."
    CinqChiffres,     // "Nombre trop grand, 5 chiffres maximum"
    MaximumTropPetit, // "Nombre trop petit, changez d'abord le nombre minimum."
};

struct Correction
{
    double valeur;
    Avertissement avertissement;
};

// The reading of the range boxes: a "," separates the decimals as a "." does («12,5» and «12.5»
// are both 12.5); a bound put in place of the text is written with the decimal comma, as the
// window shows it, and reads back unchanged.

// The new minimum from the text typed in the input box, against the current maximum.
Correction corrigerMinimum(std::string_view saisie, double maximum);

// The new maximum from the text typed in the input box, against the current minimum.
Correction corrigerMaximum(std::string_view saisie, double minimum);

} // namespace tivarel::series
