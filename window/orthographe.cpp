// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling and the country of the number words: two submenus of Options, chosen while no
// series runs and kept for the next start. A change only points Nombres at another table (built
// the first time it is chosen) and fits the boxes of words to it; in the idle state no words are
// on screen, so nothing else changes. A choice the teacher's code refuses is checked back.
#include <string_view>

#include "runtime/qt/conversions.h"
#include "runtime/qt/reglages.h"
#include "window/form1.h"

namespace tivarel::window {

// The choices of the last run; a setting that is missing or names no choice gives the default.
void Form1::restaurerLesChoix()
{
    const auto parametres = reglages::ouvrir();
    m_orthographe = numbers::orthographeDe(
                        parametres->value(reglages::cle::Orthographe).toString().toStdString())
                        .value_or(numbers::Orthographe::Traditionnelle);
    m_pays = numbers::paysDe(parametres->value(reglages::cle::Pays).toString().toStdString())
                 .value_or(numbers::Pays::France);
    cocher(groupeOrthographe, static_cast<int>(m_orthographe));
    cocher(groupePays, static_cast<int>(m_pays));
}

void Form1::Orthographe_Click()
{
    if (!autoriser(enseignant::Action::Options)) {
        cocher(groupeOrthographe, static_cast<int>(m_orthographe));
        return;
    }
    m_orthographe = static_cast<numbers::Orthographe>(valeurCochee(groupeOrthographe));
    reglages::ouvrir()->setValue(reglages::cle::Orthographe,
                                 runtime::texteQt(numbers::nomDe(m_orthographe)));
    changerDeTable();
}

void Form1::Pays_Click()
{
    if (!autoriser(enseignant::Action::Options)) {
        cocher(groupePays, static_cast<int>(m_pays));
        return;
    }
    m_pays = static_cast<numbers::Pays>(valeurCochee(groupePays));
    reglages::ouvrir()->setValue(reglages::cle::Pays, runtime::texteQt(numbers::nomDe(m_pays)));
    m_services.voix.choisirPays(m_pays);
    changerDeTable();
}

void Form1::changerDeTable()
{
    Nombres = m_tables.prete(m_orthographe, m_pays);
    ajusterText3();
    m_ajusterText1->demander();
}

} // namespace tivarel::window
