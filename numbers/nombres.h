// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The French words for every whole number from 0 to 100000: the single source of number words.
// The number to read is shown from this table and the digits the child types are written back
// through it, so an answer is right exactly when both entries are the same text.
//
// The table is built once at start-up by ConstruireNombres and read-only afterwards. All the text
// lives in one buffer of the exact total size, one offset per entry; a lookup is a view into it.
// Entries are UTF-8 ("zéro" is the only one with a non-ASCII letter).
//
// There is one such table for each spelling and country (variantes.h), all built by the same
// steps; TablesNombres (tables.h) builds each one the first time it is asked for, and only then.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "numbers/variantes.h"

namespace tivarel::numbers {

// Indices run from 0 to Plus inclusive.
inline constexpr int Plus = 100000;
inline constexpr int Taille = Plus + 1;

class TableNombres
{
public:
    // The entry for n. Like an array it does no range check: callers keep 0 <= n <= Plus.
    std::string_view operator[](int n) const
    {
        const auto i = static_cast<std::size_t>(n);
        return {m_texte.get() + m_debuts[i], m_debuts[i + 1] - m_debuts[i]};
    }

    bool estConstruite() const { return !m_debuts.empty(); }

    // Bytes held: the text buffer and the offsets.
    std::size_t octets() const
    {
        return m_debuts.empty() ? 0 : m_debuts.back() + m_debuts.size() * sizeof(std::uint32_t);
    }

private:
    friend TableNombres ConstruireNombres(Orthographe orthographe, Pays pays);

    std::unique_ptr<char[]> m_texte;
    std::vector<std::uint32_t>
        m_debuts; // Taille + 1 offsets; entry n is [m_debuts[n], m_debuts[n+1])
};

// The index of a value in the table: the value itself when it is a whole number from 0 to Plus,
// nothing otherwise (negative, too large, infinite or NaN). The only way from a double to an index.
constexpr std::optional<int> indiceDe(double valeur)
{
    if (!(valeur >= 0.0 && valeur <= Plus) ||
        static_cast<double>(static_cast<int>(valeur)) != valeur) {
        return std::nullopt;
    }
    return static_cast<int>(valeur);
}

// Builds the whole table in the given spelling and with the given country's tens. Cannot fail.
TableNombres ConstruireNombres(Orthographe orthographe, Pays pays);

// The traditional spelling of France.
TableNombres ConstruireNombres();

} // namespace tivarel::numbers
