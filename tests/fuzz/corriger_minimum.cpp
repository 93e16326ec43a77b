// SPDX-License-Identifier: GPL-3.0-or-later
// The minimum's correction (Command7), on any text and against a maximum set by earlier range
// commands from start-up: the input is a run of lines, one per command, the last one for the
// minimum (see jouerCommandes).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/regles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    using namespace tivarel::fuzz;
    jouerCommandes({reinterpret_cast<const char *>(donnees), taille}, Commande::Minimum);
    return 0;
}
