// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up, exactly as app/main.cpp runs it, up to the first paint of its window.
#include <QApplication>

#include "bench/premier_affichage.h"
#include "enregistrement/enregistrement.h"
#include "window/application.h"

int main(int argc, char *argv[])
{
    tivarel::bench::plateformeSansEcran();
    QApplication application(argc, argv);
    return tivarel::window::lancer(
        application, tivarel::enregistrement::carnetDuProgramme,
        [](QWidget &fenetre) { new tivarel::bench::QuitterAuPremierAffichage(fenetre); });
}
