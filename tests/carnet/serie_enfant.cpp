// SPDX-License-Identifier: GPL-3.0-or-later
// A child doing a series on the real window and the real record book at the path given, for the
// test that kills it: prints «écrit» each time the record book has committed an event (the start,
// then each win), stops after three wins and waits to be killed.
//
//   tivarel_serie_enfant CARNET
#include <QApplication>

#include <cstdio>

#include "tests/carnet/serie.h"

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
    b.cliquer("Command6");
    for (int i = 0; i < 3; ++i) {
        b.banc.horloge.maintenant += 2;
        b.gagner();
        b.cliquer("Command1");
    }
    return QApplication::exec();
}
