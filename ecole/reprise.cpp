// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecole/reprise.h"

#include <algorithm>

namespace tivarel::ecole {

// Works out when a retry is due from a failure count and a due time, moved by echec() and
// reussite() and only read by permise() and attente(); nothing here sleeps or starts a timer.
std::chrono::milliseconds MontreSysteme::maintenant() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

PolitiqueReprise::PolitiqueReprise(const Montre &montre, std::chrono::milliseconds premier,
                                   std::chrono::milliseconds plafond)
    : m_montre(montre), m_premier(premier), m_plafond(std::max(plafond, premier)), m_delai(premier)
{
}

void PolitiqueReprise::echec()
{
    ++m_echecs;
    // Uses the delay before it doubles: with the default bounds the waits are 1, 2, 4 and so on to
    // 128 s, then 240 s instead of 256.
    m_prochain = m_montre.maintenant() + m_delai;
    m_delai = std::min(m_delai * 2, m_plafond);
}

void PolitiqueReprise::reussite()
{
    m_echecs = 0;
    m_delai = m_premier;
    m_prochain = std::chrono::milliseconds(0);
}

bool PolitiqueReprise::permise() const
{
    return m_echecs == 0 || m_montre.maintenant() >= m_prochain;
}

std::chrono::milliseconds PolitiqueReprise::attente() const
{
    return permise() ? std::chrono::milliseconds(0) : m_prochain - m_montre.maintenant();
}

} // namespace tivarel::ecole
