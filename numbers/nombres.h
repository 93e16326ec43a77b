// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The French words for every whole number from 0 to 100000: the single source of number words.
// The number to read is shown from this table and the digits the child types are written back
// through it, so an answer is right exactly when both entries are the same text.
//
// ConstruireNombres builds a table; the build runs it for the default table and writes the result
// into the program's read-only data (integrees.h), which every copy of the program running on the
// computer shares and which costs the start-up nothing. All the text lives in one buffer of the
// exact total size, one offset per entry; a lookup is a view into it. Entries are UTF-8 ("zéro" is
// the only one with a non-ASCII letter).
//
// There is one such table for each spelling and country (variantes.h), all built by the same
// steps; TablesNombres (tables.h) builds each one the first time it is asked for, and only then.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "numbers/variantes.h"

namespace tivarel::numbers {

// The last entry of the table (100000, one more than the largest number a series draws): the
// indices run from 0 to DerniereEntree inclusive.
inline constexpr int DerniereEntree = 100000;
inline constexpr int Taille = DerniereEntree + 1;

class TableNombres
{
public:
    TableNombres() = default;
    TableNombres(TableNombres &&autre) noexcept { *this = std::move(autre); }
    TableNombres &operator=(TableNombres &&autre) noexcept
    {
        m_texteAlloue = std::move(autre.m_texteAlloue);
        m_debutsAlloues = std::move(autre.m_debutsAlloues);
        m_texte = std::exchange(autre.m_texte, nullptr);
        m_debuts = std::exchange(autre.m_debuts, nullptr);
        return *this;
    }

    // A table over text and offsets that outlive it (the ones the build wrote into the program).
    static TableNombres vue(const char *texte, const std::uint32_t *debuts)
    {
        TableNombres table;
        table.m_texte = texte;
        table.m_debuts = debuts;
        return table;
    }

    // The entry for n. Like an array it does no range check: callers keep 0 <= n <= DerniereEntree.
    std::string_view operator[](int n) const
    {
        const auto i = static_cast<std::size_t>(n);
        return {m_texte + m_debuts[i], m_debuts[i + 1] - m_debuts[i]};
    }

    bool estConstruite() const { return m_debuts != nullptr; }

    // Bytes held: the text buffer and the offsets.
    std::size_t octets() const
    {
        return m_debuts ? m_debuts[Taille] + (Taille + 1) * sizeof(std::uint32_t) : 0;
    }

    // The whole text, entry after entry, and the Taille + 1 offsets: entry n is
    // [debuts()[n], debuts()[n + 1]).
    std::string_view texte() const { return {m_texte, m_debuts ? m_debuts[Taille] : 0}; }
    const std::uint32_t *debuts() const { return m_debuts; }

private:
    friend TableNombres ConstruireNombres(Orthographe orthographe, Pays pays);

    std::unique_ptr<char[]> m_texteAlloue; // empty for a view
    std::unique_ptr<std::uint32_t[]> m_debutsAlloues;
    const char *m_texte = nullptr;
    const std::uint32_t *m_debuts = nullptr;
};

// The index of a value in the table: the value itself when it is a whole number from 0 to
// DerniereEntree, nothing otherwise (negative, too large, infinite or NaN). The only way from a
// double to an index.
constexpr std::optional<int> indiceDe(double valeur)
{
    if (!(valeur >= 0.0 && valeur <= DerniereEntree) ||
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
