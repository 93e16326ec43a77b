// SPDX-License-Identifier: GPL-3.0-or-later
// What the build wrote into the program: the default table byte for byte as ConstruireNombres
// builds it, and for each table the short list of the entries that may be its widest, which holds
// the letters of every long entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "numbers/integrees.h"
#include "numbers/largeurs.h"
#include "numbers/tables.h"

using namespace tivarel::numbers;

namespace {

struct Variante
{
    Orthographe orthographe;
    Pays pays;
};

std::string nomDeVariante(const testing::TestParamInfo<Variante> &info)
{
    return std::string(nomDe(info.param.orthographe)) + "_" + std::string(nomDe(info.param.pays));
}

// How many times each byte appears in a text.
std::array<int, 256> lettres(std::string_view texte)
{
    std::array<int, 256> n{};
    for (const char c : texte) {
        ++n[static_cast<unsigned char>(c)];
    }
    return n;
}

bool contient(const std::array<int, 256> &a, const std::array<int, 256> &b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i]) {
            return false;
        }
    }
    return true;
}

class Integrees : public testing::TestWithParam<Variante>
{
};

} // namespace

// Byte for byte: the same text and the same offsets, so every entry is the same.
TEST(Integrees, laTableParDefautEstCelleDeConstruireNombres)
{
    const std::optional<DonneesTable> integree =
        tableIntegree(Orthographe::Traditionnelle, Pays::France);
    ASSERT_TRUE(integree);
    const TableNombres attendue = ConstruireNombres();
    EXPECT_EQ(
        std::memcmp(integree->debuts, attendue.debuts(), (Taille + 1) * sizeof(std::uint32_t)), 0);
    const std::string_view texte(integree->texte, integree->debuts[Taille]);
    EXPECT_EQ(texte, attendue.texte());
}

// The table written by the build is taken as it stands, not copied; the others are built.
TEST(Integrees, lesTablesLaPrennentSansCopie)
{
    TablesNombres tables;
    EXPECT_EQ(tables.prete(Orthographe::Rectifiee, Pays::Suisse), nullptr);
    const TableNombres *france = tables.prete(Orthographe::Traditionnelle, Pays::France);
    ASSERT_NE(france, nullptr);
    EXPECT_EQ((*france)[0].data(), tableIntegree(Orthographe::Traditionnelle, Pays::France)->texte);
    EXPECT_EQ((*france)[94494], "quatre-vingt-quatorze mille quatre cent quatre-vingt-quatorze");
    EXPECT_EQ(&tables.table(Orthographe::Traditionnelle, Pays::France), france);
    const TableNombres &suisse = tables.table(Orthographe::Rectifiee, Pays::Suisse);
    EXPECT_EQ(tables.prete(Orthographe::Rectifiee, Pays::Suisse), &suisse);
    EXPECT_EQ(tables.construites(), 2);
}

// The list written into the program is the one computed from the table, each entry under its
// own number.
TEST_P(Integrees, laListeDesPlusLargesEstCelleDeLaTable)
{
    const auto [orthographe, pays] = GetParam();
    const TableNombres table = ConstruireNombres(orthographe, pays);
    const std::vector<int> attendus = chercherLesPlusLarges(table);
    const PlusLarges liste = lesPlusLarges(orthographe, pays);
    ASSERT_EQ(liste.taille, attendus.size());
    for (std::size_t i = 0; i < liste.taille; ++i) {
        EXPECT_EQ(liste.nombres[i], attendus[i]) << i;
        EXPECT_EQ(liste.mots(i), table[liste.nombres[i]]) << liste.nombres[i];
    }
}

// Every entry long enough to be estimated has all its letters, as many times at least, in an entry
// of the list: in no font is it the widest alone. And the list is short.
TEST_P(Integrees, laListeTientLesLettresDeChaqueLongueEntree)
{
    const auto [orthographe, pays] = GetParam();
    const TableNombres table = ConstruireNombres(orthographe, pays);
    const PlusLarges liste = lesPlusLarges(orthographe, pays);
    EXPECT_LT(liste.taille, 1000u);
    std::vector<std::array<int, 256>> retenues;
    for (std::size_t i = 0; i < liste.taille; ++i) {
        retenues.push_back(lettres(liste.mots(i)));
    }
    std::size_t plusLongue = 0;
    for (int n = 0; n <= Plus; ++n) {
        plusLongue = std::max(plusLongue, table[n].size());
    }
    const std::size_t seuil = longueurAEstimer(table);
    EXPECT_GE(seuil + 8, plusLongue); // at most 8 shorter than the longest entry
    int estimees = 0;
    for (int n = 0; n <= Plus; ++n) {
        if (table[n].size() < seuil) {
            continue;
        }
        ++estimees;
        const std::array<int, 256> l = lettres(table[n]);
        const bool tenue =
            std::any_of(retenues.begin(), retenues.end(),
                        [&](const std::array<int, 256> &r) { return contient(r, l); });
        EXPECT_TRUE(tenue) << n << " \"" << table[n] << "\"";
    }
    EXPECT_GT(estimees, static_cast<int>(liste.taille));
}

INSTANTIATE_TEST_SUITE_P(SixTables, Integrees,
                         testing::Values(Variante{Orthographe::Traditionnelle, Pays::France},
                                         Variante{Orthographe::Traditionnelle, Pays::Belgique},
                                         Variante{Orthographe::Traditionnelle, Pays::Suisse},
                                         Variante{Orthographe::Rectifiee, Pays::France},
                                         Variante{Orthographe::Rectifiee, Pays::Belgique},
                                         Variante{Orthographe::Rectifiee, Pays::Suisse}),
                         nomDeVariante);
