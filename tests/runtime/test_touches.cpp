// SPDX-License-Identifier: GPL-3.0-or-later
// The AZERTY digit row: each unshifted character gives the digit printed on its key, every other
// character nothing.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/touches.h"

using tivarel::runtime::chiffreDeLaTouche;

TEST(ChiffreDeLaTouche, RangeeFrancaise)
{
    const char32_t rangee[] = U"&é\"'(-è_çà";
    const char chiffres[] = "1234567890";
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(chiffreDeLaTouche(rangee[i]), std::optional<char>(chiffres[i])) << i;
    }
}

TEST(ChiffreDeLaTouche, ToucheBelgesQuiDifferent)
{
    EXPECT_EQ(chiffreDeLaTouche(U'§'), std::optional<char>('6'));
    EXPECT_EQ(chiffreDeLaTouche(U'!'), std::optional<char>('8'));
}

TEST(ChiffreDeLaTouche, AutresCaracteresSansChiffre)
{
    for (const char32_t c : {U'0', U'9', U'a', U'E', U'É', U'È', U'À', U'Ç', U'ù', U' ', U'+', U'.',
                             U',', U')', U'=', U'\0', U'\U0001F600'}) {
        EXPECT_EQ(chiffreDeLaTouche(c), std::nullopt) << static_cast<unsigned>(c);
    }
}
