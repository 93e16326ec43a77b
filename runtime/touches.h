// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The digit row of the French and Belgian AZERTY keyboards: without Shift, its keys type
// & é " ' ( - § è _ ! ç à, and the digits only with Shift. A child who presses the key marked «2»
// means 2, so the boxes that take digits read each of these characters as the digit printed on
// its key. Plain C++: the window's key filter (runtime/widgets/saisie_chiffres.h) asks this table.

#include <optional>

namespace tivarel::runtime {

// The digit printed on the key that types `caractere` unshifted on a French or a Belgian AZERTY
// keyboard ('&' gives '1', 'é' gives '2'…), or nothing for any other character.
std::optional<char> chiffreDeLaTouche(char32_t caractere);

} // namespace tivarel::runtime
