// SPDX-License-Identifier: GPL-3.0-or-later
// Tivarel: reading numbers written in French words. A command on the line runs without a
// display; otherwise the window starts. The command line lies in the record book's module, loaded
// only when there are arguments.
#include <QApplication>

#include <cstdlib>
#include <iostream>

#include "commande/commande.h"
#include "runtime/qt/modules.h"
#include "window/application.h"
#include "window/carnet.h"

int main(int argc, char *argv[])
{
    if (argc > 1) {
        const QCoreApplication ligne(argc, argv);
        QString erreur;
        const auto executer = tivarel::runtime::entreeDeModule<tivarel::commande::Executer>(
            tivarel::window::NomModuleEnregistrement, tivarel::commande::NomExecuter, erreur);
        if (!executer) {
            std::cerr << QStringLiteral("tivarel : le module du carnet de la classe, qui lit la "
                                        "ligne de commande, ne peut pas être chargé : %1\n")
                             .arg(erreur)
                             .toUtf8()
                             .constData();
            return EXIT_FAILURE;
        }
        int statut = 0;
        if (executer(QCoreApplication::arguments(), std::cout, std::cerr, statut)) {
            return statut;
        }
    }
    QApplication application(argc, argv);
    return tivarel::window::lancer(application);
}
