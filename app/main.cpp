// SPDX-License-Identifier: GPL-3.0-or-later
// Tivarel: reading numbers written in French words. A command on the line runs without a
// display; otherwise the window starts, on the class's record book.
#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <iostream>
#include <memory>

#include "commande/commande.h"
#include "enregistrement/enregistrement.h"
#include "fiches/fiche.h"
#include "window/application.h"

namespace {

using tivarel::commande::Peinture;

// The worksheets of the line, painted with Qt Gui, which the command line itself does not link.
std::optional<QString> pdfDeFiche(const tivarel::fiches::DescriptionFiche &description,
                                  QIODevice &sortie)
{
    tivarel::numbers::TablesNombres tables;
    return tivarel::fiches::ecrirePdf(tivarel::fiches::composerFiche(description, tables), sortie);
}

// The application the command needs: a worksheet needs Qt Gui's fonts, a child's account the
// scene of its chart (Qt Widgets); both are painted on the offscreen platform, which needs no
// display, whatever the session has. The command says what goes wrong in French; Qt's own English
// notes (no XDG_RUNTIME_DIR in a school's cron job) are left out. The other commands load no
// library of a display.
std::unique_ptr<QCoreApplication> applicationDeLaLigne(int &argc, char **argv)
{
    const Peinture peinture = tivarel::commande::peintureDemandee(argc, argv);
    if (peinture == Peinture::Aucune) {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    if (peinture == Peinture::Scene) {
        return std::make_unique<QApplication>(argc, argv);
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1) {
        const std::unique_ptr<QCoreApplication> ligne = applicationDeLaLigne(argc, argv);
        if (const std::optional<int> statut = tivarel::commande::executer(
                QCoreApplication::arguments(), std::cout, std::cerr,
                {pdfDeFiche, tivarel::enregistrement::ecrireBilanDeLEleve})) {
            return *statut;
        }
    }
    QApplication application(argc, argv);
    return tivarel::window::lancer(application, tivarel::enregistrement::carnetDuProgramme);
}
