// SPDX-License-Identifier: GPL-3.0-or-later
// The plain run-time services: reading and writing numbers, rounding, the duration format, the
// palette and the random source.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace tivarel::runtime {

// So that a failing colour shows its components.
void PrintTo(const Rgb &c, std::ostream *os)
{
    *os << "RGB(" << c.rouge << ", " << c.vert << ", " << c.bleu << ")";
}

} // namespace tivarel::runtime

using namespace tivarel::runtime;

namespace {

constexpr double Infini = std::numeric_limits<double>::infinity();

// The parentheses matter: they pick the constructor that repeats a character, so chiffres(3, '0')
// is "000". With braces the two values would be taken as a list of characters.
std::string chiffres(std::size_t combien, char chiffre)
{
    return std::string(combien, chiffre);
}

// The number is read from the start of the text up to the first character that cannot continue it,
// and what follows is ignored: "12 34" gives 12 and "1e5" gives 1. When no digit has been read by
// then, the result is 0, as for "-" or "--5". Too large a value gives an infinity of the same
// sign: a 1 with 308 zeros still fits a double, with 309 it does not. Too small a value gives 0.
// The 400 fives after "2." stand for 2 + 5/9, so 23/9, and must land on exactly that double.
TEST(LireNombre, debutDuTexte)
{
    const struct
    {
        const char *nom;
        std::string texte;
        double attendu;
    } cas[] = {
        {"zéros devant", "022", 22},
        {"lettre après les chiffres", "22a", 22},
        {"2.4", "2.4", 2.4},
        {"2.5", "2.5", 2.5},
        {"3.5", "3.5", 3.5},
        {"vide", "", 0},
        {"lettres seules", "abc", 0},
        {"signe moins", "-1", -1},
        {"signe plus", "+7", 7},
        {"espaces devant", "  12", 12},
        {"un espace après le signe arrête", " - 3", 0},
        {"signe seul", "-", 0},
        {"deux signes", "--5", 0},
        {"décimales sans partie entière", ".5", 0.5},
        {"décimales négatives sans partie entière", "-.5", -0.5},
        {"point seul", ".", 0},
        {"point sans décimales", "5.", 5},
        {"le second point arrête", "1.2.3", 1.2},
        {"la virgule n'est pas un séparateur", "12,5", 12},
        {"un espace dedans arrête", "12 34", 12},
        {"pas d'exposant", "1e5", 1},
        {"pas de préfixe de base", "0x10", 0},
        {"pas de mot pour l'infini", "inf", 0},
        {"pas de mot NaN", "nan", 0},
        {"espaces derrière", "42  ", 42},
        {"chiffre arabe-indien", "\xD9\xA3", 0},
        {"accent avant le chiffre",
         "\xC3\xA9"
         "5",
         0},
        {"partie entière trop grande", "1" + chiffres(400, '0'), Infini},
        {"partie entière négative trop grande", "-" + chiffres(400, '9'), -Infini},
        {"trop grand avec des décimales", chiffres(400, '9') + ".5", Infini},
        {"juste au-dessus du plus grand double", "1" + chiffres(309, '0'), Infini},
        {"sous le plus grand double", "1" + chiffres(308, '0'), 1e308},
        {"trop petit", "0." + chiffres(400, '0') + "1", 0},
        {"trop petit sans partie entière", "." + chiffres(400, '0') + "1", 0},
        {"longue suite de zéros devant", chiffres(400, '0') + "1", 1},
        {"longue suite de décimales", "2." + chiffres(400, '5'), 23.0 / 9.0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const double lu = lireNombre(c.texte);
        EXPECT_EQ(lu, c.attendu);
        // The comparison above already fails on NaN, which equals nothing, but this line names the
        // cause in the report.
        EXPECT_FALSE(std::isnan(lu));
    }
}

// The range boxes' reading: the comma separates the decimals as the point does, once, and every
// other rule stays.
TEST(LireNombre, virguleOuPoint)
{
    const struct
    {
        const char *nom;
        std::string texte;
        double attendu;
        // The result for the same text when no second argument is given: the comma then ends the
        // number, so "12,5" gives 12 and ",5" gives 0. "1.2,3" gives 1.2 both ways, since the
        // point has already served as the one separator.
        double auPointSeul;
    } cas[] = {
        {"virgule", "12,5", 12.5, 12},
        {"point", "12.5", 12.5, 12.5},
        {"virgule sans partie entière", ",5", 0.5, 0},
        {"virgule négative", "-7,25", -7.25, -7},
        {"espaces et signe devant", "  +3,5", 3.5, 3},
        {"virgule sans décimales", "5,", 5, 5},
        {"virgule seule", ",", 0, 0},
        {"la seconde virgule arrête", "1,2,3", 1.2, 1},
        {"le point après la virgule arrête", "1,2.3", 1.2, 1},
        {"la virgule après le point arrête", "1.2,3", 1.2, 1.2},
        {"séparateur des milliers non lu", "1.000,5", 1, 1},
        {"un espace après la virgule arrête", "12, 5", 12, 12},
        {"trop grand avec des décimales", chiffres(400, '9') + ",5", Infini, Infini},
        {"trop petit", "0," + chiffres(400, '0') + "1", 0, 0},
        {"longue suite de décimales", "2," + chiffres(400, '5'), 23.0 / 9.0, 2},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lireNombre(c.texte, Decimales::PointOuVirgule), c.attendu);
        EXPECT_EQ(lireNombre(c.texte), c.auPointSeul);
    }
}

// Whatever the bytes, a short text gives a number of at most two digits, never NaN.
TEST(LireNombre, jamaisNaN)
{
    // All 65,536 two-byte texts, zero bytes and broken UTF-8 included, each read in both modes.
    // The braces here do build a string of two characters. The ASSERT forms leave the test at the
    // first failure, so a broken reader does not print thousands of them.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string texte{static_cast<char>(a), static_cast<char>(b)};
            for (const Decimales d : {Decimales::Point, Decimales::PointOuVirgule}) {
                const double lu = lireNombre(texte, d);
                ASSERT_FALSE(std::isnan(lu)) << a << " " << b;
                // 99 is the most that two characters can write; a sign, a point or a comma takes
                // the place of a digit.
                ASSERT_LE(std::abs(lu), 99.0) << a << " " << b;
            }
        }
    }
}

// A half goes to the even neighbour: 2.5 down to 2, 3.5 up to 4. 4503599627370497 is 2^52 + 1,
// where doubles are 1 apart: adding 0.5 would itself round up to the next even number, so a
// rounding done by adding 0.5 and cutting would give ...498. For -0.5 the comparison accepts 0 and
// -0 alike, as they are equal.
TEST(Arrondir, moitiesVersLePair)
{
    const struct
    {
        double valeur;
        double attendu;
    } cas[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-2.5, -2},
        {-3.5, -4},
        {2.4, 2},
        {2.6, 3},
        {0.49999999999999994, 0}, // the largest double below 0.5: adding 0.5 would give 1
        {4503599627370497.0, 4503599627370497.0},
        {Infini, Infini},
        {-Infini, -Infini},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(arrondir(c.valeur), c.attendu);
    }
    // The answer box's reading: 2.4 and 2.5 give 2, 3.5 gives 4.
    EXPECT_EQ(arrondir(lireNombre("2.4")), 2);
    // 2.5 and 3.5 are exact in binary, so the reading must hand over a true half; the slightest
    // error in it would decide the rounding instead of the even rule.
    EXPECT_EQ(arrondir(lireNombre("2.5")), 2);
    EXPECT_EQ(arrondir(lireNombre("3.5")), 4);
}

TEST(PartieEntiere, plusGrandEntierPasAuDessus)
{
    const struct
    {
        double valeur;
        double attendu;
    } cas[] = {
        {0, 0},   {2.7, 2},           {5, 5},           {-0.5, -1},         {-2.5, -3},
        {-3, -3}, {99999.999, 99999}, {Infini, Infini}, {-Infini, -Infini},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(partieEntiere(c.valeur), c.attendu);
    }
}

// The fewest digits that still name the double, never with an exponent, however long that gets:
// 1e21 takes 22 digits. Negative zero loses its sign.
TEST(EcrireNombre, formeDecimaleLaPlusCourte)
{
    const struct
    {
        double valeur;
        const char *attendu;
    } cas[] = {
        {0, "0"},
        {-0.0, "0"},
        {10, "10"},
        {12.5, "12.5"},
        {7.5, "7.5"},
        {99999, "99999"},
        {100000, "100000"},
        {0.1, "0.1"},
        {1e-7, "0.0000001"},
        {2.6, "2.6"},
        {-3, "-3"},
        {-0.25, "-0.25"},
        {1234567, "1234567"},
        {1e21, "1000000000000000000000"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(ecrireNombre(c.valeur), c.attendu);
    }
}

// A bound copied into the range dialog's working value is read back from its written form.
TEST(EcrireNombre, seRelitExactement)
{
    // Values that a fixed number of decimals would spoil: neighbours of whole numbers, a third,
    // and both ends of the range. The smallest positive double needs over 300 decimals and the
    // largest 309 digits.
    const double valeurs[] = {
        0.1,
        2.6,
        7.5,
        1.0 / 3.0,
        12.345678901234567,
        99998.99999999999,
        std::nextafter(1.0, 0.0),
        std::nextafter(99999.0, 0.0),
        1e-300,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        -12.5,
    };
    for (const double v : valeurs) {
        SCOPED_TRACE(v);
        const std::string ecrit = ecrireNombre(v);
        // An exponent or a comma would end the reading early, since lireNombre stops at either:
        // "1e5" would come back as 1.
        EXPECT_EQ(ecrit.find_first_of("eE,"), std::string::npos) << ecrit;
        EXPECT_EQ(lireNombre(ecrit), v) << ecrit;
        // With the comma, read back by the range boxes' reading.
        const std::string virgule = ecrireNombreVirgule(v);
        EXPECT_EQ(virgule.find_first_of("eE."), std::string::npos) << virgule;
        EXPECT_EQ(lireNombre(virgule, Decimales::PointOuVirgule), v) << virgule;
    }
}

TEST(EcrireNombreVirgule, virguleDecimale)
{
    EXPECT_EQ(ecrireNombreVirgule(12.5), "12,5");
    EXPECT_EQ(ecrireNombreVirgule(2.6), "2,6");
    EXPECT_EQ(ecrireNombreVirgule(-0.25), "-0,25");
    EXPECT_EQ(ecrireNombreVirgule(99999), "99999");
    EXPECT_EQ(ecrireNombreVirgule(-0.0), "0");
}

// Zero and positive numbers get a space where the minus sign would stand, so " 1" and "-3" have
// the same width. Negative zero counts as zero.
TEST(EcrireNombreSigne, espacePourLeSigne)
{
    EXPECT_EQ(ecrireNombreSigne(1), " 1");
    EXPECT_EQ(ecrireNombreSigne(0), " 0");
    EXPECT_EQ(ecrireNombreSigne(-0.0), " 0");
    EXPECT_EQ(ecrireNombreSigne(12.5), " 12.5");
    EXPECT_EQ(ecrireNombreSigne(-3), "-3");
    EXPECT_EQ(ecrireNombreSigne(-0.5), "-0.5");
}

// The time within the day: 90061 is 86400 + 3600 + 60 + 1, so a day is dropped and 01:01:01 is
// left. Negative durations show as zero, down to the smallest 64-bit value, which has no positive
// counterpart to negate into.
TEST(EcrireDuree, heuresMinutesSecondes)
{
    const struct
    {
        std::int64_t secondes;
        const char *attendu;
    } cas[] = {
        {0, "00:00:00"},
        {1, "00:00:01"},
        {59, "00:00:59"},
        {60, "00:01:00"},
        {3599, "00:59:59"},
        {3600, "01:00:00"},
        {86399, "23:59:59"},
        {86400, "00:00:00"}, // whole days are not shown
        {90061, "01:01:01"},
        {-1, "00:00:00"},
        {std::numeric_limits<std::int64_t>::min(), "00:00:00"},
        {std::numeric_limits<std::int64_t>::max(), "15:30:07"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.secondes);
        EXPECT_EQ(ecrireDuree(c.secondes), c.attendu);
    }
}

TEST(Palette, couleursParNumero)
{
    // The numbers are checked as well as the colours, so that reordering the palette fails here.
    EXPECT_EQ(static_cast<int>(Palette::VertClair), 10);
    EXPECT_EQ(static_cast<int>(Palette::Jaune), 14);
    EXPECT_EQ(static_cast<int>(Palette::Blanc), 15);
    // The outer parentheses keep the commas inside Rgb{...} from splitting the macro's arguments.
    EXPECT_EQ(couleur(Palette::VertClair), (Rgb{0, 255, 0}));
    EXPECT_EQ(couleur(Palette::Jaune), (Rgb{255, 255, 0}));
    EXPECT_EQ(couleur(Palette::Blanc), (Rgb{255, 255, 255}));
}

// The clock counts the steady time base, whatever the computer's date: its reading lies between
// two readings of that base, which the date since 1970 would not (the steady base counts from
// the computer's start).
TEST(HorlogeStable, compteLeTempsStable)
{
    using namespace std::chrono;
    const HorlogeStable horloge;
    const auto stable = [] {
        // Cut to whole seconds, like the clock's own reading; the bounds below allow equality and
        // also hold when a second ticks over between two readings.
        return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
    };
    const std::int64_t avant = stable();
    const std::int64_t lue = horloge.secondes();
    const std::int64_t apres = stable();
    EXPECT_LE(avant, lue);
    EXPECT_LE(lue, apres);
    EXPECT_GE(horloge.secondes(), lue);
}

// The top 53 of the 64 bits, divided by 2^53, the precision of a double. The low 11 bits are
// dropped, so 2^11 gives the smallest step and 2^11 - 1 gives 0. Converting all 64 bits instead
// would round ~0 up to 2^64 and give 1.0, which the range excludes.
TEST(GenerateurAleatoire, reelDepuisBits)
{
    EXPECT_LT(GenerateurAleatoire::reelDepuisBits(~0ull), 1.0);
    EXPECT_EQ(GenerateurAleatoire::reelDepuisBits(~0ull), 1.0 - 0x1.0p-53);
    EXPECT_EQ(GenerateurAleatoire::reelDepuisBits(0), 0.0);
    EXPECT_EQ(GenerateurAleatoire::reelDepuisBits(1ull << 63), 0.5);
    EXPECT_EQ(GenerateurAleatoire::reelDepuisBits(1ull << 11), 0x1.0p-53);
    EXPECT_EQ(GenerateurAleatoire::reelDepuisBits((1ull << 11) - 1), 0.0);
}

// Draws advance the source, so a second call goes on from where the first stopped unless the
// source is restarted in between.
std::vector<double> tirages(SourceAleatoire &source, int combien)
{
    std::vector<double> valeurs;
    for (int i = 0; i < combien; ++i) {
        valeurs.push_back(source.tirer());
    }
    return valeurs;
}

TEST(GenerateurAleatoire, graineFixeRejoueLaSuite)
{
    GenerateurAleatoire generateur(42);
    const std::vector<double> premiere = tirages(generateur, 100);
    generateur.reinitialiser();
    EXPECT_EQ(tirages(generateur, 100), premiere);

    GenerateurAleatoire meme(42);
    EXPECT_EQ(tirages(meme, 100), premiere);
    GenerateurAleatoire autre(43);
    EXPECT_NE(tirages(autre, 100), premiere);
}

TEST(GenerateurAleatoire, graineDeLHorlogeChangeLaSuite)
{
    GenerateurAleatoire generateur;
    // Restarted before the first series too, so that both series follow a restart. The two come
    // close together and must still differ; four draws make an equal series by chance practically
    // impossible.
    generateur.reinitialiser();
    const std::vector<double> premiere = tirages(generateur, 4);
    generateur.reinitialiser();
    EXPECT_NE(tirages(generateur, 4), premiere);
}

TEST(GenerateurAleatoire, unMillionDeTiragesDansZeroUn)
{
    // The fixed seed makes the counts the same on each run, so the tolerances cannot fail by
    // chance.
    GenerateurAleatoire generateur(2024);
    constexpr int Tirages = 1'000'000;
    std::array<int, 10> parDixieme{};
    double somme = 0;
    for (int i = 0; i < Tirages; ++i) {
        const double r = generateur.tirer();
        ASSERT_GE(r, 0.0) << i;
        // Also guards the index below: with r under 1, r * 10 cut to a whole number is at most 9.
        ASSERT_LT(r, 1.0) << i;
        somme += r;
        ++parDixieme[static_cast<std::size_t>(r * 10)];
    }
    EXPECT_NEAR(somme / Tirages, 0.5, 0.005);
    for (std::size_t d = 0; d < parDixieme.size(); ++d) {
        // Chance alone spreads each count by about 300 around 100,000 (the root of 1,000,000 × 0.1
        // × 0.9), so 2000 leaves wide room and still catches a lopsided source.
        EXPECT_NEAR(parDixieme[d], Tirages / 10, 2000) << "tenth " << d;
    }
}

} // namespace
