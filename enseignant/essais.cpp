// SPDX-License-Identifier: GPL-3.0-or-later
#include "enseignant/essais.h"

#include <algorithm>

namespace tivarel::enseignant {

namespace {

// 30 s doubled once per earlier wait, capped; 30 × 2^7 passes the cap, so no shift goes further.
constexpr int AttentesAvantLePlafond = 7;

std::int64_t duree(int attentesAvant)
{
    return std::min(PolitiqueEssais::PremiereAttente << attentesAvant,
                    PolitiqueEssais::PlafondAttente);
}

} // namespace

void PolitiqueEssais::echec()
{
    if (!permis()) {
        return;
    }
    if (++m_dansLaSerie < ParSerie) {
        return;
    }
    m_dansLaSerie = 0;
    m_fin = m_horloge.secondes() + duree(m_attentes);
    m_attentes = std::min(m_attentes + 1, AttentesAvantLePlafond);
}

void PolitiqueEssais::reussite()
{
    m_dansLaSerie = 0;
    m_attentes = 0;
    m_fin.reset();
}

bool PolitiqueEssais::permis() const
{
    return attente() == 0;
}

std::int64_t PolitiqueEssais::attente() const
{
    return m_fin ? std::max<std::int64_t>(*m_fin - m_horloge.secondes(), 0) : 0;
}

} // namespace tivarel::enseignant
