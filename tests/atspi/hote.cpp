// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window for the screen-reader test: the same application set-up, window and
// real clock, boxes aside, with the first draws scripted so that the test knows what to type.
// The shipped program keeps no test hook; this host is what the test starts instead.
//
// The script: «Changer le maximum» answered 99; the start draws quarante-deux, the next
// exercise dix-sept; after that the draws are seeded.
#include <QApplication>

#include "tests/support/services.h"
#include "window/application.h"

using namespace tivarel;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    window::preparerApplication(application);
    test::HasardScripte hasard;
    hasard.valeurs = {42.5 / 99, 17.5 / 100};
    test::BoitesScriptees boites;
    boites.reponses = {QStringLiteral("99")};
    test::ServicesReels reels;
    window::Form1 fenetre(reels.services({.hasard = &hasard, .boites = &boites}));
    fenetre.show();
    return QApplication::exec();
}
