// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up, as app/main.cpp does it, up to the first paint of its window.
#include <QApplication>

#include "bench/premier_affichage.h"
#include "window/application.h"
#include "window/form1.h"

int main(int argc, char *argv[])
{
    tivarel::bench::plateformeSansEcran();
    QApplication application(argc, argv);
    tivarel::window::preparerApplication(application);

    tivarel::runtime::HorlogeStable horloge;
    tivarel::runtime::GenerateurAleatoire hasard;
    tivarel::runtime::BoitesQt boites;
    tivarel::runtime::FinQt fin;
    tivarel::window::Form1 fenetre({horloge, hasard, boites, fin});
    const tivarel::bench::QuitterAuPremierAffichage quitter(fenetre);
    fenetre.show();
    return QApplication::exec();
}
