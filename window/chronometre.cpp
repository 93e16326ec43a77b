// SPDX-License-Identifier: GPL-3.0-or-later
// The chronometer and the rate, refreshed once a second while a series runs; a series of a set
// length ends at the tick that finds it complete.
#include "runtime/qt/conversions.h"
#include "series/calculs.h"
#include "window/form1.h"

namespace tivarel::window {

void Form1::Timer1_Timer()
{
    TempsEcoule = m_services.horloge.secondes() - HeureDebut;
    Rendement = series::calculerRendement(NumeroExercice, TempsEcoule);
    Text5->setText(runtime::texteQt(runtime::ecrireDuree(TempsEcoule)));
    Text6->setText(runtime::texteQt(runtime::ecrireNombreVirgule(Rendement)));
    finirSiComplete();
}

} // namespace tivarel::window
