// SPDX-License-Identifier: GPL-3.0-or-later
// What the build wrote into the program: the default table byte for byte as ConstruireNombres
// builds it, taken as it stands. The lists of the widest entries are tested with each whole table
// (test_variantes.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "numbers/integrees.h"
#include "numbers/tables.h"

using namespace tivarel::numbers;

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
