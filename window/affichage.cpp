// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size and the keyboard, from the Options menu: full screen, the zoom steps and the
// digits without Shift. The zoom and the place on the screen are the Cadrage's (cadrage.h); these
// procedures ask it and set the menu's items. Only the keyboard asks for the teacher's code: the
// size is the child's too (at the whiteboard).
#include <QResizeEvent>

#include "runtime/qt/reglages.h"
#include "window/form1.h"

namespace tivarel::window {

void Form1::PleinEcran_Click()
{
    if (m_cadrage.pleinEcran()) {
        SortirPleinEcran_Click();
        return;
    }
    PleinEcran->setChecked(true);
    SortirPleinEcran->setEnabled(true);
    m_cadrage.entrerEnPleinEcran();
}

void Form1::SortirPleinEcran_Click()
{
    if (!m_cadrage.pleinEcran()) {
        return;
    }
    PleinEcran->setChecked(false);
    SortirPleinEcran->setEnabled(false);
    m_cadrage.sortirDuPleinEcran();
}

void Form1::Agrandir_Click()
{
    m_cadrage.choisirZoom(m_cadrage.palierVoisin(1));
}

void Form1::Reduire_Click()
{
    m_cadrage.choisirZoom(m_cadrage.palierVoisin(-1));
}

void Form1::TailleNormale_Click()
{
    m_cadrage.choisirZoom(Paliers[0]);
}

void Form1::ChiffresSansMaj_Click()
{
    if (!autoriser(enseignant::Action::Options)) {
        ChiffresSansMaj->setChecked(m_chiffres->actif());
        return;
    }
    m_chiffres->setActif(ChiffresSansMaj->isChecked());
    reglages::ouvrir()->setValue(reglages::cle::ChiffresSansMajuscule, m_chiffres->actif());
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_cadrage.redimensionnee();
}

} // namespace tivarel::window
