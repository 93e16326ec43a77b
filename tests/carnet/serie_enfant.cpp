// SPDX-License-Identifier: GPL-3.0-or-later
// A child doing a series on the real window and the real record book at the path given, for the
// tests that end it from outside: prints «écrit» each time the record book has committed an event
// (the start, then each win), wins three exercises (or as many as given), two seconds each with
// the chronometer's tick before the win, shows the next one and waits. SIGTERM ends it as the
// program's own start-up has it end (window::lancer); SIGKILL just kills it.
//
//   tivarel_serie_enfant CARNET [VICTOIRES]
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "tests/carnet/serie.h"
#include "window/arret.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    tivarel::test::BancCarnet b(QString::fromLocal8Bit(argv[1]));
    if (!tivarel::test::afficher(*b.banc.form)) {
        return 3;
    }
    QObject::connect(&b.carnet.enregistreur(), &tivarel::carnet::Enregistreur::ecrit, [] {
        std::puts("écrit");
        std::fflush(stdout);
    });
    const int victoires = argc > 2 ? std::atoi(argv[2]) : 3;
    b.cliquer("Command6");
    for (int i = 0; i < victoires; ++i) {
        b.banc.horloge.maintenant += 2;
        tivarel::test::tic(*b.banc.form);
        b.gagner();
        b.cliquer("Command1");
    }
    const tivarel::window::ArretDemande arret;
    QObject::connect(&arret, &tivarel::window::ArretDemande::demande, &application,
                     &QCoreApplication::quit);
    return QApplication::exec();
}
