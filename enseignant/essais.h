// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How long the code's box refuses after wrong codes: five wrong codes in a row, and it refuses
// for 30 s; each further five, for twice as long as the time before, up to an hour. A right code
// starts again from nothing. The clock comes in from outside, so that a test steps through the
// waits without waiting.

#include <cstdint>
#include <optional>

#include "runtime/runtime.h"

namespace tivarel::enseignant {

class PolitiqueEssais
{
public:
    static constexpr int ParSerie = 5;
    static constexpr std::int64_t PremiereAttente = 30; // seconds
    static constexpr std::int64_t PlafondAttente = 3600;

    explicit PolitiqueEssais(const runtime::Horloge &horloge) : m_horloge(horloge) {}

    // A code was checked and was wrong. Ignored while a code may not be tried (none is checked).
    void echec();
    // A code was checked and was right.
    void reussite();
    // Whether a code may be tried now.
    bool permis() const;
    // The seconds until one may (0 when it may now).
    std::int64_t attente() const;

private:
    const runtime::Horloge &m_horloge;
    int m_dansLaSerie = 0;             // wrong codes since the last wait (or the start)
    int m_attentes = 0;                // waits since the last right code, up to the capped one
    std::optional<std::int64_t> m_fin; // when the last wait ends
};

} // namespace tivarel::enseignant
