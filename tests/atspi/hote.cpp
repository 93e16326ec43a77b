// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window for the screen-reader test: the same application set-up, window and
// real clock, boxes aside, with the first draws scripted so that the test knows what to type.
// The shipped program keeps no test hook; this host is what the test starts instead.
//
// The script: «Changer le maximum» answered 99; the start draws quarante-deux, the next nine
// exercises dix-sept, 23, 58, 71, 80, 96, 35, 64 and 19 (a series of «10 nombres» ends at the
// tenth); after that the draws are seeded.
#include <QApplication>

#include "tests/support/services.h"
#include "window/application.h"

using namespace tivarel;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    window::preparerApplication(application);
    test::HasardScripte hasard;
    hasard.valeurs = {42.5 / 99};
    for (const int nombre : {17, 23, 58, 71, 80, 96, 35, 64, 19}) {
        hasard.valeurs.push_back((nombre + 0.5) / 100);
    }
    test::BoitesScriptees boites;
    boites.reponses = {QStringLiteral("99")};
    test::ServicesReels reels;
    window::Form1 fenetre(reels.services({.hasard = &hasard, .boites = &boites}));
    fenetre.show();
    return QApplication::exec();
}
