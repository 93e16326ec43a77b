// SPDX-License-Identifier: GPL-3.0-or-later
// Tivarel: reading numbers written in French words. Creates the window and runs the event loop.
#include <QApplication>

#include "window/application.h"
#include "window/form1.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    tivarel::window::preparerApplication(application);

    tivarel::runtime::HorlogeStable horloge;
    tivarel::runtime::GenerateurAleatoire hasard;
    tivarel::runtime::BoitesQt boites;
    tivarel::runtime::FinQt fin;
    tivarel::window::Form1 fenetre({horloge, hasard, boites, fin});
    fenetre.show();
    return QApplication::exec();
}
