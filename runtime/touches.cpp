// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/touches.h"

#include <array>
#include <utility>

namespace tivarel::runtime {

std::optional<char> chiffreDeLaTouche(char32_t caractere)
{
    // The French row, then the two keys where the Belgian one differs (§ on 6, ! on 8).
    static constexpr std::array<std::pair<char32_t, char>, 12> Rangee{{
        {U'&', '1'},
        {U'é', '2'},
        {U'"', '3'},
        {U'\'', '4'},
        {U'(', '5'},
        {U'-', '6'},
        {U'è', '7'},
        {U'_', '8'},
        {U'ç', '9'},
        {U'à', '0'},
        {U'§', '6'},
        {U'!', '8'},
    }};
    for (const auto &[touche, chiffre] : Rangee) {
        if (touche == caractere) {
            return chiffre;
        }
    }
    return std::nullopt;
}

} // namespace tivarel::runtime
