// SPDX-License-Identifier: GPL-3.0-or-later
// Tivarel: reading numbers written in French words. A command on the line runs without a
// display; otherwise the window starts, on the class's record book.
#include <QApplication>

#include <iostream>

#include "commande/commande.h"
#include "enregistrement/enregistrement.h"
#include "window/application.h"

int main(int argc, char *argv[])
{
    if (argc > 1) {
        const QCoreApplication ligne(argc, argv);
        if (const std::optional<int> statut =
                tivarel::commande::executer(QCoreApplication::arguments(), std::cout, std::cerr)) {
            return *statut;
        }
    }
    QApplication application(argc, argv);
    return tivarel::window::lancer(application, tivarel::enregistrement::carnetDuProgramme);
}
