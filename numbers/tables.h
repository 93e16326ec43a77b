// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables of every spelling and country, each built the first time it is asked for and kept
// from then on: a teacher who switches back and forth builds each table once, and a child never
// waits for a table nobody chose. The tables never move once built, so a reference to one stays
// good as long as this object lives.

#include <array>

#include "numbers/nombres.h"

namespace tivarel::numbers {

class TablesNombres
{
public:
    const TableNombres &table(Orthographe orthographe, Pays pays)
    {
        TableNombres &t = m_tables[indice(orthographe, pays)];
        if (!t.estConstruite()) {
            t = ConstruireNombres(orthographe, pays);
        }
        return t;
    }

    // How many tables have been built so far.
    int construites() const
    {
        int n = 0;
        for (const TableNombres &t : m_tables) {
            n += t.estConstruite() ? 1 : 0;
        }
        return n;
    }

private:
    static constexpr std::size_t indice(Orthographe orthographe, Pays pays)
    {
        return static_cast<std::size_t>(orthographe) * NombreDePays +
               static_cast<std::size_t>(pays);
    }

    std::array<TableNombres, NombreDOrthographes * NombreDePays> m_tables;
};

} // namespace tivarel::numbers
