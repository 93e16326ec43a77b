// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the build writes into the program's read-only data, from ConstruireNombres and
// chercherLesPlusLarges run at build time by a small generator (generer.cpp): the default table
// whole, and for each of the six tables the short list of the entries that may be its widest. Read
// only where it is used, these pages cost the start-up nothing, and every copy of the program
// running on the computer shares them (a school's terminal server runs one per child). The other
// five tables are built the first time they are asked for (tables.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "numbers/variantes.h"

namespace tivarel::numbers {

// A table's text and its Taille + 1 offsets, as TableNombres holds them.
struct DonneesTable
{
    const char *texte;
    const std::uint32_t *debuts;
};

// The table written by the build, or nothing for a table built at run time.
std::optional<DonneesTable> tableIntegree(Orthographe orthographe, Pays pays);

// The entries of a table that may be its widest (largeurs.h): their numbers and their words.
struct PlusLarges
{
    const std::int32_t *nombres;
    const char *texte;
    const std::uint32_t *debuts; // taille + 1 offsets
    std::size_t taille;

    std::string_view mots(std::size_t i) const
    {
        return {texte + debuts[i], debuts[i + 1] - debuts[i]};
    }
};

PlusLarges lesPlusLarges(Orthographe orthographe, Pays pays);

} // namespace tivarel::numbers
