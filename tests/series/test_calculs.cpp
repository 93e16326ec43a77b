// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of a series: the draw of the number to read, the rate, and the corrections of
// the working range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>

#include "runtime/runtime.h"
#include "series/calculs.h"

namespace tivarel::series {

// Checks the arithmetic of a series against fixed tables and seeded random cases: the draw of a
// number, the wins per minute, and the correction of typed bounds. Draw tests feed chosen reals
// straight into calculerTirage, so the edges of [0, 1) are reached on purpose and not by luck. The
// two correction tables share one checker, which takes the correction and the expected side of the
// other bound as parameters. This printer makes failures readable; it sits in the enum's namespace
// because GoogleTest finds it by argument-dependent lookup.
void PrintTo(Avertissement a, std::ostream *os)
{
    // There is no default case: a value outside the four names leaves the switch and is printed as
    // its number.
    switch (a) {
    case Avertissement::Aucun:
        *os << "Aucun";
        return;
    case Avertissement::MinimumTropGrand:
        *os << "MinimumTropGrand";
        return;
    case Avertissement::CinqChiffres:
        *os << "CinqChiffres";
        return;
    case Avertissement::MaximumTropPetit:
        *os << "MaximumTropPetit";
        return;
    }
    *os << static_cast<int>(a);
}

} // namespace tivarel::series

using namespace tivarel::series;
using tivarel::runtime::ecrireNombreVirgule;

namespace {

// The largest value the random source can give: 1 - 2^-53.
using tivarel::runtime::PresqueUn;

// A 1 followed by 400 sevens, about 1.8e400. The largest double is about 1.8e308, so this input
// checks that a number too big to represent still counts as too large and is not rejected or read
// as 0.
std::string unSuiviDe400Chiffres()
{
    return "1" + std::string(400, '7');
}

// With equal bounds both forms must give that bound for every r. The hard case is the following
// draw at the top: doubles near 12345 are 2^-39 apart, so 12345 + (1 - 2^-53) rounds up to 12346,
// yet 12345 is expected.
TEST(Tirage, bornesEgales)
{
    // 0 and 99999 are the two ends of the table; 99998 checks that a value just under the end is
    // not pushed up to it.
    for (const double m : {0.0, 1.0, 7.0, 12345.0, 99998.0, 99999.0}) {
        for (const FormeTirage forme : {FormeTirage::Debut, FormeTirage::Suivant}) {
            for (const double r : {0.0, 0.25, 0.5, 0.999, PresqueUn}) {
                SCOPED_TRACE(testing::Message()
                             << "m " << m << ", r " << r << ", "
                             << (forme == FormeTirage::Debut ? "début" : "suite"));
                EXPECT_EQ(calculerTirage(forme, m, m, r), static_cast<int>(m));
            }
        }
    }
}

// The start-up range: the first exercise never shows 10, the following ones can.
TEST(Tirage, intervalleDeDepart)
{
    std::set<int> debut;
    std::set<int> suivant;
    // A grid of 1000 evenly spaced reals is fine enough to reach each value. Over 0 to 10 the
    // following draw has eleven equal slots, so 10 appears from r = 10/11, that is from k = 910.
    for (int k = 0; k < 1000; ++k) {
        debut.insert(calculerTirage(FormeTirage::Debut, 0, 10, k / 1000.0));
        suivant.insert(calculerTirage(FormeTirage::Suivant, 0, 10, k / 1000.0));
    }
    // The grid stops at 0.999; this adds the largest possible real, where the start draw must
    // still give 9.
    debut.insert(calculerTirage(FormeTirage::Debut, 0, 10, PresqueUn));
    // Comparing whole sets catches a missing value as well as one outside the range.
    EXPECT_EQ(debut, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(suivant, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(calculerTirage(FormeTirage::Suivant, 0, 10, PresqueUn), 10);
}

// At the top of the random source, the start draw gives the maximum less one and the following
// draw the maximum, whatever the whole bounds: the product must not round up past them.
TEST(Tirage, hautDeLIntervalle)
{
    // Bounds must be whole and minimum < maximum here: the expectation "maximum less one" for the
    // start draw has no meaning for equal bounds, which bornesEgales covers.
    const struct
    {
        double minimum;
        double maximum;
    } cas[] = {{0, 1},  {0, 10},        {1, 2},         {3, 10},
               {5, 10}, {12345, 54321}, {99998, 99999}, {0, 99999}};
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message() << c.minimum << " à " << c.maximum);
        EXPECT_EQ(calculerTirage(FormeTirage::Debut, c.minimum, c.maximum, PresqueUn),
                  static_cast<int>(c.maximum) - 1);
        EXPECT_EQ(calculerTirage(FormeTirage::Suivant, c.minimum, c.maximum, PresqueUn),
                  static_cast<int>(c.maximum));
        // At r = 0 both forms meet at the minimum; they differ only in how far up they reach.
        EXPECT_EQ(calculerTirage(FormeTirage::Debut, c.minimum, c.maximum, 0),
                  static_cast<int>(c.minimum));
        EXPECT_EQ(calculerTirage(FormeTirage::Suivant, c.minimum, c.maximum, 0),
                  static_cast<int>(c.minimum));
    }
}

// Whole bounds drawn at random, with random draws and the two ends of [0, 1): the start draw
// stays in minimum..maximum-1 (or is the minimum when both are equal), the following one in
// minimum..maximum.
TEST(Tirage, resteDansLesBornes)
{
    // The fixed seed makes each run test the same bounds and draws, so a failure can be
    // reproduced.
    tivarel::runtime::GenerateurAleatoire hasard(7);
    int fautes = 0;
    // Stops after about ten faults so that a broken draw doesn't flood the log. The limit is
    // tested once per pair of bounds, so the last pair can take the count up to 12.
    for (int i = 0; i < 20000 && fautes < 10; ++i) {
        // Scaling by 100000 and flooring gives whole numbers from 0 to 99999; the two are then put
        // in order, since the draw takes its minimum first.
        const double a = std::floor(hasard.tirer() * 100000);
        const double b = std::floor(hasard.tirer() * 100000);
        const double minimum = std::min(a, b);
        const double maximum = std::max(a, b);
        // Equal bounds leave no room for "less one": 5 to 5 must give 5, while 5 to 8 lets the
        // start draw go up to 7.
        const double haut = maximum > minimum ? maximum - 1 : maximum;
        // The middle value is a new draw for each pair of bounds; the other two are the fixed ends
        // of the source.
        for (const double r : {0.0, hasard.tirer(), PresqueUn}) {
            const int debut = calculerTirage(FormeTirage::Debut, minimum, maximum, r);
            const int suivant = calculerTirage(FormeTirage::Suivant, minimum, maximum, r);
            // A plain test replaces EXPECT macros so that one message carries the bounds, r and
            // both results, and so that faults can be counted.
            if (debut < minimum || debut > haut || suivant < minimum || suivant > maximum) {
                ADD_FAILURE() << minimum << " à " << maximum << ", r " << r << " : début " << debut
                              << ", suite " << suivant;
                ++fautes;
            }
        }
    }
}

// The expected values fit cutting minimum + r × width to a whole number, the width being maximum -
// minimum for the start draw and one more for the following draw. From 2.5 to 7.5 at the top, the
// start gives 7.49…, so 7, and the following draw 8.49…, so 8. A decimal bound can thus be passed:
// 12.5 to 12.5 with r 0.6 is 13.1, so 13.
TEST(Tirage, bornesDecimales)
{
    const struct
    {
        const char *nom;
        FormeTirage forme;
        double minimum;
        double maximum;
        double r;
        int attendu;
    } cas[] = {
        {"début 2.5 à 7.5, r 0", FormeTirage::Debut, 2.5, 7.5, 0, 2},
        {"début 2.5 à 7.5, r 0.5", FormeTirage::Debut, 2.5, 7.5, 0.5, 5},
        {"début 2.5 à 7.5, en haut", FormeTirage::Debut, 2.5, 7.5, PresqueUn, 7},
        {"suite 2.5 à 7.5, en haut", FormeTirage::Suivant, 2.5, 7.5, PresqueUn, 8},
        {"début 12.5 à 12.5", FormeTirage::Debut, 12.5, 12.5, 0.9, 12},
        {"suite 12.5 à 12.5, r 0.6", FormeTirage::Suivant, 12.5, 12.5, 0.6, 13},
        {"début 0 à 0.5, en haut", FormeTirage::Debut, 0, 0.5, PresqueUn, 0},
        {"suite 0 à 0.5, r 0.7", FormeTirage::Suivant, 0, 0.5, 0.7, 1},
        {"suite 0.1 à 99999, en haut", FormeTirage::Suivant, 0.1, 99999, PresqueUn, 99999},
        {"suite 99998.5 à 99999, en haut", FormeTirage::Suivant, 99998.5, 99999, PresqueUn, 99999},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(calculerTirage(c.forme, c.minimum, c.maximum, c.r), c.attendu);
    }
}

// Bounds the range rules never let through still give an index of the table.
TEST(Tirage, toujoursUnIndiceDeLaTable)
{
    // Converting NaN, an infinity or 1e300 to int is undefined in C++, so the draw has to bring
    // its value into range before the conversion, not after.
    constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double Infini = std::numeric_limits<double>::infinity();
    // The pairs cover NaN on either side, negative bounds, infinities, equal huge bounds, a range
    // that starts at the last index, and one wholly above the table.
    const double bornes[][2] = {{Nan, 10},   {0, Nan},       {-5, -1},     {-Infini, 10},
                                {0, Infini}, {1e300, 1e300}, {99999, 1e9}, {200000, 300000}};
    for (const auto &b : bornes) {
        for (const FormeTirage forme : {FormeTirage::Debut, FormeTirage::Suivant}) {
            for (const double r : {0.0, 0.5, PresqueUn}) {
                SCOPED_TRACE(testing::Message() << b[0] << " à " << b[1] << ", r " << r);
                const int tirage = calculerTirage(forme, b[0], b[1], r);
                // Only the limits 0 and 99999 are required; which index comes out for such bounds
                // is left open.
                EXPECT_GE(tirage, 0);
                EXPECT_LE(tirage, 99999);
            }
        }
    }
}

// The number of the exercise is one more than the wins, so exercise 3 means two won. The quotients
// in the row comments are in tenths: 2 × 600 / 45 = 26.67 is cut, not rounded, to 26, which gives
// 2.6. Zero or negative seconds must give 0 instead of a division by zero or a negative rate.
TEST(Rendement, gagnesParMinuteCoupeAUneDecimale)
{
    const struct
    {
        int numeroExercice;
        std::int64_t secondes;
        double attendu;
        const char *ecrit;
    } cas[] = {
        {2, 30, 2, "2"},      // 600 / 30 = 20
        {3, 45, 2.6, "2,6"},  // 1200 / 45 = 26.67, cut to 26
        {4, 7, 25.7, "25,7"}, // 1800 / 7 = 257.14
        {11, 60, 10, "10"},   // ten won in a minute
        {2, 1, 60, "60"},     // one won in the first second
        {1, 1, 0, "0"},       // first tick: nothing won yet
        {1, 3600, 0, "0"},    // an hour without a win
        {2, 3600, 0, "0"},    // 600 / 3600 = 0.17, cut to 0
        {61, 3600, 1, "1"},   // 36000 / 3600
        {1, 0, 0, "0"},       // a tick within the start's second
        {5, 0, 0, "0"},       // the same, with exercises won
        {3, -5, 0, "0"},      // the clock set back
        {1'000'001, 1, 60'000'000, "60000000"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "exercice " << c.numeroExercice << ", " << c.secondes << " s");
        const double rendement = calculerRendement(c.numeroExercice, c.secondes);
        // Exact equality is intended: a whole number of tenths divided by 10 is the same double as
        // the literal, whereas a result with accumulated rounding would differ.
        EXPECT_EQ(rendement, c.attendu);
        // The written form drops a zero decimal, takes a comma, and shows 60000000 in full,
        // without an exponent.
        EXPECT_EQ(ecrireNombreVirgule(rendement), c.ecrit);
    }
}

// One row of either correction table: what is typed and the bound already stored on the other
// side, then what must come out.
struct CasDeCorrection
{
    const char *nom;
    // A std::string, since some rows build 400-digit texts at run time.
    std::string saisie;
    // The maximum when the minimum is being corrected, and the minimum when the maximum is.
    double autreBorne;
    // Compared exactly, so a bound copied from the other side must be the same double, not one
    // rebuilt from its text.
    double valeur;
    const char *ecrit; // what the range line shows, with the decimal comma
    Avertissement avertissement;
};

// Whatever is typed, the stored bound is a number from 0 to 99999.
void verifierInvariant(double valeur)
{
    // NaN would fail the two comparisons below as well; testing it first names the cause.
    EXPECT_FALSE(std::isnan(valeur));
    EXPECT_GE(valeur, 0.0);
    EXPECT_LE(valeur, 99999.0);
}

// Each row through the correction: the stored value, its written form, the message, the range
// rule, and the side of the other bound it lands on (`cote(new bound, other bound)`).
template <std::size_t N, class Corriger, class Cote>
void verifierCorrections(const CasDeCorrection (&cas)[N], Corriger corriger, Cote cote)
{
    // The array is taken by reference with its size deduced, so a row added to a table is run
    // without a count to update.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const Correction correction = corriger(c.saisie, c.autreBorne);
        EXPECT_EQ(correction.valeur, c.valeur);
        // Needed beside the numeric check because -0.0 equals 0.0: for the input "-0" only the
        // text can show a stray sign.
        EXPECT_EQ(ecrireNombreVirgule(correction.valeur), c.ecrit);
        EXPECT_EQ(correction.avertissement, c.avertissement);
        verifierInvariant(correction.valeur);
        // Checks the order of the bounds apart from the expected value, so a row with a wrong
        // expectation can't hide minimum > maximum.
        EXPECT_TRUE(cote(correction.valeur, c.autreBorne));
    }
}

// Reading takes leading spaces, a sign, digits and one point or comma, and stops at the first
// character that doesn't fit: "1,5,7" gives 1.5 and "1e400" gives 1. Text with no number gives 0.
// A negative value becomes 0 without a message, while one above the maximum becomes the maximum
// with MinimumTropGrand. Even "100000" gets that message and not CinqChiffres, because the maximum
// is itself at most 99999.
TEST(Correction, minimum)
{
    const CasDeCorrection cas[] = {
        {"négatif", "-5", 10, 0, "0", Avertissement::Aucun},
        {"au-dessus du maximum", "50", 10, 10, "10", Avertissement::MinimumTropGrand},
        {"juste au-dessus du maximum", "10.001", 10, 10, "10", Avertissement::MinimumTropGrand},
        {"égal au maximum", "10", 10, 10, "10", Avertissement::Aucun},
        {"décimales gardées", "12.5", 20, 12.5, "12,5", Avertissement::Aucun},
        {"virgule décimale", "12,5", 20, 12.5, "12,5", Avertissement::Aucun},
        {"virgule au-dessus du maximum", "12,5", 12, 12, "12", Avertissement::MinimumTropGrand},
        {"virgule négative", "-0,5", 10, 0, "0", Avertissement::Aucun},
        {"la seconde virgule arrête", "1,5,7", 10, 1.5, "1,5", Avertissement::Aucun},
        {"demi sans zéro", ".5", 10, 0.5, "0,5", Avertissement::Aucun},
        {"demi à la virgule sans zéro", ",5", 10, 0.5, "0,5", Avertissement::Aucun},
        {"petite décimale sans exposant", "0.0000001", 10, 1e-7, "0,0000001", Avertissement::Aucun},
        {"annuler", "", 10, 0, "0", Avertissement::Aucun},
        {"lettres", "abc", 10, 0, "0", Avertissement::Aucun},
        {"espaces devant", "   7", 10, 7, "7", Avertissement::Aucun},
        {"espaces autour", "  7  ", 10, 7, "7", Avertissement::Aucun},
        {"espaces seuls", "   ", 10, 0, "0", Avertissement::Aucun},
        {"espace après le signe", " - 3", 10, 0, "0", Avertissement::Aucun},
        {"plus de cinq chiffres", "100000", 99999, 99999, "99999", Avertissement::MinimumTropGrand},
        {"décimales au-dessus du plus grand maximum", "99999.999", 99999, 99999, "99999",
         Avertissement::MinimumTropGrand},
        {"maximum décimal recopié", "50", 7.5, 7.5, "7,5", Avertissement::MinimumTropGrand},
        {"un tiers recopié exactement", "50", 1.0 / 3.0, 1.0 / 3.0, "0,3333333333333333",
         Avertissement::MinimumTropGrand},
        {"maximum à 0", "5", 0, 0, "0", Avertissement::MinimumTropGrand},
        {"quatre cents chiffres", unSuiviDe400Chiffres(), 10, 10, "10",
         Avertissement::MinimumTropGrand},
        {"quatre cents chiffres, maximum 99999", unSuiviDe400Chiffres(), 99999, 99999, "99999",
         Avertissement::MinimumTropGrand},
        {"quatre cents chiffres, négatif", "-" + std::string(400, '9'), 10, 0, "0",
         Avertissement::Aucun},
        {"moins zéro", "-0", 10, 0, "0", Avertissement::Aucun},
        {"nan", "nan", 10, 0, "0", Avertissement::Aucun},
        {"inf", "inf", 10, 0, "0", Avertissement::Aucun},
        {"pas d'exposant", "1e400", 10, 1, "1", Avertissement::Aucun},
        {"chiffre arabe-indien", "\xD9\xA3", 10, 0, "0", Avertissement::Aucun},
    };
    // less_equal states the rule new minimum <= maximum; equality is allowed.
    verifierCorrections(cas, corrigerMinimum, std::less_equal<>());
}

// Above 99999 the value becomes 99999 with CinqChiffres, and below the minimum it becomes the
// minimum with MaximumTropPetit. Unlike the minimum, a negative entry is reported: "-5" with
// minimum 0 gives 0 and a message, while "-0" gives none. Cancelling reads as 0, so it is silent
// with minimum 0 but gives 5 and a message with minimum 5.
TEST(Correction, maximum)
{
    const CasDeCorrection cas[] = {
        {"plus de cinq chiffres", "100000", 0, 99999, "99999", Avertissement::CinqChiffres},
        {"décimales au-delà de cinq chiffres", "99999.999", 0, 99999, "99999",
         Avertissement::CinqChiffres},
        {"le plus grand de cinq chiffres", "99999", 0, 99999, "99999", Avertissement::Aucun},
        {"sous le minimum", "3", 5, 5, "5", Avertissement::MaximumTropPetit},
        {"égal au minimum", "5", 5, 5, "5", Avertissement::Aucun},
        {"annuler, minimum 0", "", 0, 0, "0", Avertissement::Aucun},
        {"annuler, minimum 5", "", 5, 5, "5", Avertissement::MaximumTropPetit},
        {"négatif", "-5", 0, 0, "0", Avertissement::MaximumTropPetit},
        {"décimales gardées", "12.5", 0, 12.5, "12,5", Avertissement::Aucun},
        {"virgule décimale", "12,5", 0, 12.5, "12,5", Avertissement::Aucun},
        {"virgule au-delà de cinq chiffres", "99999,5", 0, 99999, "99999",
         Avertissement::CinqChiffres},
        {"virgule sous le minimum", "4,5", 5, 5, "5", Avertissement::MaximumTropPetit},
        {"minimum décimal recopié", "3", 7.5, 7.5, "7,5", Avertissement::MaximumTropPetit},
        {"espaces devant", "  42", 0, 42, "42", Avertissement::Aucun},
        {"espaces autour", "  70 ", 0, 70, "70", Avertissement::Aucun},
        {"espaces seuls, minimum 3", "   ", 3, 3, "3", Avertissement::MaximumTropPetit},
        {"lettres", "abc", 3, 3, "3", Avertissement::MaximumTropPetit},
        {"quatre cents chiffres", unSuiviDe400Chiffres(), 0, 99999, "99999",
         Avertissement::CinqChiffres},
        {"quatre cents chiffres, minimum 99999", unSuiviDe400Chiffres(), 99999, 99999, "99999",
         Avertissement::CinqChiffres},
        {"quatre cents chiffres, négatif", "-" + std::string(400, '9'), 0, 0, "0",
         Avertissement::MaximumTropPetit},
        {"moins zéro", "-0", 0, 0, "0", Avertissement::Aucun},
        {"nan, minimum 0", "nan", 0, 0, "0", Avertissement::Aucun},
        {"nan, minimum 5", "nan", 5, 5, "5", Avertissement::MaximumTropPetit},
        {"pas d'exposant", "1e400", 0, 1, "1", Avertissement::Aucun},
    };
    // greater_equal mirrors the minimum's check: new maximum >= minimum.
    verifierCorrections(cas, corrigerMaximum, std::greater_equal<>());
}

} // namespace
