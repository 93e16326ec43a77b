// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables of every spelling and country, each built the first time it is asked for and kept
// from then on: a teacher who switches back and forth builds each table once, and a child never
// waits for a table nobody chose. A table the build wrote into the program (integrees.h) is taken
// as it stands, without a copy. The tables never move once built, so a reference to one stays good
// as long as this object lives.

#include <array>

#include "numbers/integrees.h"
#include "numbers/nombres.h"

namespace tivarel::numbers {

class TablesNombres
{
public:
    const TableNombres &table(Orthographe orthographe, Pays pays)
    {
        TableNombres &t = m_tables[indice(orthographe, pays)];
        if (!t.estConstruite()) {
            const std::optional<DonneesTable> integree = tableIntegree(orthographe, pays);
            t = integree ? TableNombres::vue(integree->texte, integree->debuts)
                         : ConstruireNombres(orthographe, pays);
        }
        return t;
    }

    // The table when it is ready without building it (written by the build, or built already);
    // nothing otherwise.
    const TableNombres *prete(Orthographe orthographe, Pays pays)
    {
        const TableNombres &t = m_tables[indice(orthographe, pays)];
        if (t.estConstruite() || tableIntegree(orthographe, pays)) {
            return &table(orthographe, pays);
        }
        return nullptr;
    }

    // How many tables have been built (or taken from the program) so far.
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
