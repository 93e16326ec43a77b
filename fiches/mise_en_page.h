// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The measures of a sheet's page, in millimetres from its top left corner, and its fonts in
// points. A4 portrait with a wide left margin for the binder's holes; the header (class, date,
// the child's first name, the exercise) on every page, the seed and the page number at its foot.

#include <QLatin1StringView>

namespace tivarel::fiches::mise_en_page {

inline constexpr double MmParPouce = 25.4;
inline constexpr int Resolution = 1200; // of the PDF, in dots per inch

inline constexpr double LargeurDeLaPage = 210;
inline constexpr double HauteurDeLaPage = 297;
inline constexpr double GaucheDeLaPage = 25; // room for the holes of a school binder
inline constexpr double DroiteDeLaPage = LargeurDeLaPage - 15;
inline constexpr double HautDeLaPage = 15;
inline constexpr double BasDeLaPage = HauteurDeLaPage - 15;

// The header's baselines and the rule under it.
inline constexpr double LigneDeLaClasse = 22;
inline constexpr double LigneDuPrenom = 31;
inline constexpr double LigneDuTitre = 42;
inline constexpr double LigneDeLaConsigne = 48;
inline constexpr double TraitDeLEntete = 52;

// The rows between the header and the foot.
inline constexpr double HautDesLignes = 56;
inline constexpr double BasDesLignes = 272;
inline constexpr double LigneDuPied = 279;
inline constexpr double EntreLesLignes = 3;
inline constexpr double XMots = GaucheDeLaPage + 12; // after the row's number
inline constexpr double Intervalle = 5;

// The writing cells: five digits, each about as wide as a CP child's written digit.
inline constexpr int ChiffresDesCases = 5;
inline constexpr double LargeurCases = 45;
inline constexpr double HauteurCases = 12;

// The answer key: one short row per number.
inline constexpr double PasDuCorrige = 5.2;
inline constexpr double XChiffresDuCorrige = GaucheDeLaPage + 24; // the digits end there
inline constexpr double XMotsDuCorrige = GaucheDeLaPage + 30;

// The school cursive drawn on its Seyès ruling (its x-height about 2.4 mm at 28 points), and a
// plain print font for the rest.
inline constexpr QLatin1StringView PoliceReglee("Ecolier_lignes_court");
inline constexpr QLatin1StringView PoliceImprimee("DejaVu Sans");
inline constexpr double TailleCursive = 28;
inline constexpr double TailleChiffres = 20;
inline constexpr double TailleNumero = 14;
inline constexpr double TailleEntete = 13;
inline constexpr double TailleTitre = 16;
inline constexpr double TailleConsigne = 11;
inline constexpr double TaillePied = 9;
inline constexpr double TailleCorrige = 11;

} // namespace tivarel::fiches::mise_en_page
