// SPDX-License-Identifier: GPL-3.0-or-later
// A child on one of the school's computers: the real window and record book, the local file under
// XDG_DATA_HOME and the server from TIVAREL_CARNET_SERVEUR. Wins `n` exercises, stops the series,
// then waits for the sending and prints «envoyé» when the server took everything.
//
//   tivarel_serie_ecole N
#include <QApplication>

#include <cstdio>

#include "carnet/base.h"
#include "ecole/envoi.h"
#include "tests/carnet/serie.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2) {
        return 2;
    }
    tivarel::test::BancCarnet b(tivarel::carnet::emplacement());
    if (!tivarel::test::afficher(*b.banc.form) || !b.carnet.envoi()) {
        return 3;
    }
    b.cliquer("Command6");
    for (int i = 0, n = std::atoi(argv[1]); i < n; ++i) {
        b.banc.horloge.maintenant += 2;
        b.gagner();
        b.cliquer("Command1");
        QCoreApplication::processEvents();
    }
    b.cliquer("Command2");
    b.attendre();
    const tivarel::ecole::Bilan bilan = b.carnet.envoi()->vider(std::chrono::seconds(20));
    std::printf("%s %d\n", bilan.joint ? "envoyé" : "en attente", bilan.enAttente);
    std::fputs(bilan.message.toUtf8().constData(), stderr);
    return bilan.joint ? 0 : 1;
}
