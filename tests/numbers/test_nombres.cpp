// SPDX-License-Identifier: GPL-3.0-or-later
// The number-word table: entries at the points where French spelling changes, the properties of
// the whole table that the answer check relies on (all entries distinct, a small alphabet), and
// the checked conversion from a double to an index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "numbers/nombres.h"

using tivarel::numbers::ConstruireNombres;
using tivarel::numbers::DerniereEntree;
using tivarel::numbers::indiceDe;
using tivarel::numbers::TableNombres;
using tivarel::numbers::Taille;

namespace {

// The construction is the same every time: build it once for the whole file.
const TableNombres &nombres()
{
    static const TableNombres table = ConstruireNombres();
    return table;
}

// Characters, not bytes: continuation bytes of UTF-8 do not count.
std::size_t caracteres(std::string_view texte)
{
    return static_cast<std::size_t>(std::count_if(texte.begin(), texte.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// "é" in UTF-8.
constexpr std::string_view EAigu = "\xC3\xA9";

struct Exemple
{
    int n;
    const char *mots;
};

void PrintTo(const Exemple &e, std::ostream *os)
{
    *os << e.n << " \"" << e.mots << "\"";
}

class EntreesDeLaTable : public testing::TestWithParam<Exemple>
{
};

TEST_P(EntreesDeLaTable, motsEnFrancais)
{
    const Exemple &e = GetParam();
    EXPECT_EQ(nombres()[e.n], std::string_view(e.mots));
}

// Tags like "n71_soixante_et_onze" or "n0_zero": the number, then its words.
std::string etiquette(const testing::TestParamInfo<Exemple> &info)
{
    std::string nom = "n" + std::to_string(info.param.n) + "_";
    for (const char c : std::string_view(info.param.mots)) {
        const auto octet = static_cast<unsigned char>(c);
        if (c >= 'a' && c <= 'z') {
            nom += c;
        } else if (octet == 0xA9) {
            nom += 'e'; // second byte of "é"; the first is dropped
        } else if (octet != 0xC3) {
            nom += '_';
        }
    }
    return nom;
}

INSTANTIATE_TEST_SUITE_P(
    Orthographe, EntreesDeLaTable,
    testing::Values(
        // The words stored as they stand, and the tens with "et" or a hyphen.
        Exemple{0, "zéro"}, Exemple{1, "un"}, Exemple{16, "seize"}, Exemple{17, "dix-sept"},
        Exemple{19, "dix-neuf"}, Exemple{20, "vingt"}, Exemple{21, "vingt et un"},
        Exemple{22, "vingt-deux"}, Exemple{31, "trente et un"}, Exemple{41, "quarante et un"},
        Exemple{51, "cinquante et un"}, Exemple{61, "soixante et un"}, Exemple{69, "soixante-neuf"},
        Exemple{70, "soixante-dix"}, Exemple{71, "soixante et onze"}, Exemple{72, "soixante-douze"},
        Exemple{77, "soixante-dix-sept"}, Exemple{79, "soixante-dix-neuf"},
        // 80 keeps its s only at the end of the number.
        Exemple{80, "quatre-vingts"}, Exemple{81, "quatre-vingt-un"},
        Exemple{89, "quatre-vingt-neuf"}, Exemple{90, "quatre-vingt-dix"},
        Exemple{91, "quatre-vingt-onze"}, Exemple{97, "quatre-vingt-dix-sept"},
        Exemple{99, "quatre-vingt-dix-neuf"},
        // Hundreds: "cents" only at the end; every hundred has its own cut, so each one is
        // checked with the remainder 80, whose own s must stay.
        Exemple{100, "cent"}, Exemple{101, "cent un"}, Exemple{121, "cent vingt et un"},
        Exemple{171, "cent soixante et onze"}, Exemple{180, "cent quatre-vingts"},
        Exemple{181, "cent quatre-vingt-un"}, Exemple{200, "deux cents"},
        Exemple{201, "deux cent un"}, Exemple{280, "deux cent quatre-vingts"},
        Exemple{300, "trois cents"}, Exemple{380, "trois cent quatre-vingts"},
        Exemple{400, "quatre cents"}, Exemple{480, "quatre cent quatre-vingts"},
        Exemple{500, "cinq cents"}, Exemple{580, "cinq cent quatre-vingts"},
        Exemple{600, "six cents"}, Exemple{601, "six cent un"},
        Exemple{680, "six cent quatre-vingts"}, Exemple{700, "sept cents"},
        Exemple{780, "sept cent quatre-vingts"}, Exemple{800, "huit cents"},
        Exemple{880, "huit cent quatre-vingts"}, Exemple{900, "neuf cents"},
        Exemple{980, "neuf cent quatre-vingts"}, Exemple{999, "neuf cent quatre-vingt-dix-neuf"},
        // Thousands: "mille" never changes and has no "un" before it.
        Exemple{1000, "mille"}, Exemple{1001, "mille un"}, Exemple{1080, "mille quatre-vingts"},
        Exemple{1100, "mille cent"}, Exemple{1200, "mille deux cents"},
        Exemple{1999, "mille neuf cent quatre-vingt-dix-neuf"}, Exemple{2000, "deux mille"},
        Exemple{2001, "deux mille un"}, Exemple{2080, "deux mille quatre-vingts"},
        Exemple{2200, "deux mille deux cents"}, Exemple{21000, "vingt et un mille"},
        Exemple{21001, "vingt et un mille un"}, Exemple{71000, "soixante et onze mille"},
        // 80 before "mille" loses its s.
        Exemple{80000, "quatre-vingt mille"}, Exemple{80001, "quatre-vingt mille un"},
        Exemple{80080, "quatre-vingt mille quatre-vingts"},
        Exemple{80180, "quatre-vingt mille cent quatre-vingts"},
        Exemple{80200, "quatre-vingt mille deux cents"}, Exemple{81000, "quatre-vingt-un mille"},
        Exemple{94494, "quatre-vingt-quatorze mille quatre cent quatre-vingt-quatorze"},
        Exemple{99000, "quatre-vingt-dix-neuf mille"},
        Exemple{99999, "quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"},
        Exemple{100000, "cent mille"}),
    etiquette);

// What is wrong with an entry's characters and spaces, or "" when nothing is.
std::string defautDeForme(int n, std::string_view mots)
{
    if (mots.empty()) {
        return "empty";
    }
    for (std::size_t i = 0; i < mots.size(); ++i) {
        const char c = mots[i];
        if ((c >= 'a' && c <= 'z') || c == '-' || c == ' ') {
            continue;
        }
        if (mots.substr(i, 2) == EAigu && n == 0) {
            ++i;
            continue;
        }
        return "character " + std::to_string(static_cast<unsigned char>(c)) + " at byte " +
               std::to_string(i);
    }
    if (mots.front() == ' ' || mots.back() == ' ' || mots.front() == '-' || mots.back() == '-') {
        return "space or hyphen at an end";
    }
    for (const std::string_view paire : {"  ", "--", " -", "- "}) {
        if (mots.find(paire) != std::string_view::npos) {
            return "\"" + std::string(paire) + "\" inside";
        }
    }
    return {};
}

// What breaks the traditional spelling, or "" when nothing does: "cents" and "vingts" end the
// number, "mille" takes no s and no "un" before it, "et" stands between spaces before "un" or
// "onze".
std::string defautDOrthographe(std::string_view mots)
{
    for (const std::string_view pluriel : {"cents", "vingts"}) {
        const auto position = mots.find(pluriel);
        if (position != std::string_view::npos && position + pluriel.size() != mots.size()) {
            return std::string(pluriel) + " before the end";
        }
    }
    if (mots.find("milles") != std::string_view::npos) {
        return "milles";
    }
    if (mots.starts_with("un mille")) {
        return "un mille";
    }
    if (mots.find("-et") != std::string_view::npos || mots.find("et-") != std::string_view::npos) {
        return "et with a hyphen";
    }
    for (auto position = mots.find(" et "); position != std::string_view::npos;
         position = mots.find(" et ", position + 1)) {
        const std::string_view suite = mots.substr(position + 4);
        const bool un = suite == "un" || suite.starts_with("un ");
        const bool onze = suite == "onze" || suite.starts_with("onze ");
        if (!un && !onze) {
            return "et before another word than un or onze";
        }
    }
    return {};
}

TEST(TableNombres, chaqueEntreeEstBienFormee)
{
    int fautes = 0;
    for (int n = 0; n <= DerniereEntree && fautes < 10; ++n) {
        const std::string defaut = defautDeForme(n, nombres()[n]);
        if (!defaut.empty()) {
            ADD_FAILURE() << n << " \"" << nombres()[n] << "\": " << defaut;
            ++fautes;
        }
    }
    // The one accented letter, checked byte by byte so that the source's encoding plays no part.
    EXPECT_EQ(nombres()[0], std::string("z") + std::string(EAigu) + "ro");
}

TEST(TableNombres, orthographeTraditionnelle)
{
    int fautes = 0;
    for (int n = 0; n <= DerniereEntree && fautes < 10; ++n) {
        const std::string defaut = defautDOrthographe(nombres()[n]);
        if (!defaut.empty()) {
            ADD_FAILURE() << n << " \"" << nombres()[n] << "\": " << defaut;
            ++fautes;
        }
    }
}

// Equal texts must mean equal numbers: the answer check compares words, not numbers.
TEST(TableNombres, toutesLesEntreesDifferent)
{
    std::unordered_set<std::string_view> vues;
    for (int n = 0; n <= DerniereEntree; ++n) {
        EXPECT_TRUE(vues.insert(nombres()[n]).second) << n << " \"" << nombres()[n] << "\"";
    }
    EXPECT_EQ(vues.size(), static_cast<std::size_t>(Taille));
}

TEST(TableNombres, plusLongueEntree)
{
    std::size_t plusLongue = 0;
    for (int n = 0; n <= DerniereEntree; ++n) {
        plusLongue = std::max(plusLongue, caracteres(nombres()[n]));
    }
    EXPECT_EQ(plusLongue, 61u);
    EXPECT_EQ(caracteres(nombres()[94494]), 61u);
    EXPECT_EQ(caracteres(nombres()[0]), 4u); // "zéro": four characters in five bytes
}

TEST(TableNombres, tailleEnMemoire)
{
    EXPECT_TRUE(nombres().estConstruite());
    EXPECT_GT(nombres().octets(), 0u);
    EXPECT_LE(nombres().octets(), 4'600'000u);

    const TableNombres vide;
    EXPECT_FALSE(vide.estConstruite());
    EXPECT_EQ(vide.octets(), 0u);
}

TEST(TableNombres, indiceDUneValeur)
{
    constexpr double Infini = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *nom;
        double valeur;
        std::optional<int> indice;
    } cas[] = {
        {"0", 0.0, 0},
        {"-0", -0.0, 0},
        {"7", 7.0, 7},
        {"99999", 99999.0, 99999},
        {"100000", 100000.0, 100000},
        {"-1", -1.0, std::nullopt},
        {"100001", 100001.0, std::nullopt},
        {"2.5", 2.5, std::nullopt},
        {"juste sous 100000", std::nextafter(100000.0, 0.0), std::nullopt},
        {"juste au-dessus de 100000", std::nextafter(100000.0, Infini), std::nullopt},
        {"le plus petit positif", std::numeric_limits<double>::denorm_min(), std::nullopt},
        {"1e300", 1e300, std::nullopt},
        {"-1e300", -1e300, std::nullopt},
        {"inf", Infini, std::nullopt},
        {"-inf", -Infini, std::nullopt},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(indiceDe(c.valeur), c.indice);
    }
    static_assert(indiceDe(80080.0) == 80080);
    static_assert(!indiceDe(-0.5));
}

} // namespace
