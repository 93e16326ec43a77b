// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/voix/voix_scriptee.h"

namespace tivarel::voix {

void VoixScriptee::demarrer()
{
    if (m_etat == Etat::Arretee) {
        // The state is set before the signal, since a directly connected slot runs inside the emit
        // and may read etat().
        m_etat = m_disponible ? Etat::Prete : Etat::Indisponible;
        emit disponibiliteChangee();
    }
}

void VoixScriptee::dire(const QString &texte)
{
    if (m_etat == Etat::Prete) {
        m_dits.append(texte);
    }
}

} // namespace tivarel::voix
