// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application.h"

#include "runtime/qt/reglages.h"
#include "voix/voix_speechd.h"
#include "window/arret.h"
#include "window/form1.h"
#include "window/presentation/polices.h"
#include "window/presentation/widgets.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tivarel::window {

namespace {

void nommer()
{
    // No display name: on X11 Qt would add it to every other window's title («Aide — Tivarel»).
    // Each window names itself; a box without a title of its own is called «Tivarel».
    QApplication::setApplicationName(QStringLiteral("tivarel"));
    QApplication::setApplicationVersion(QStringLiteral(TIVAREL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tivarel.Tivarel"));
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// The program writes in the window's font: its boxes and the carnet window as its menus and
// captions. Qt lays out each new text box in the program's font before the box takes the
// window's: in any other, the first paint would load one more size of a font that it never shows.
void policeDuProgramme()
{
    QApplication::setFont(policeDeLaFenetre());
}

void traduireQt(QApplication &application)
{
    // Qt's own texts (the context menus of the boxes) in French, where Qt's translations are
    // installed.
    auto *traductionQt = new QTranslator(&application);
    if (traductionQt->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(traductionQt);
    }
}

// The country and the rate kept in the settings; the window then keeps the country up to date.
std::unique_ptr<voix::Voix> voixDesReglages()
{
    const auto parametres = reglages::ouvrir();
    const numbers::Pays pays =
        numbers::paysDe(parametres->value(reglages::cle::Pays).toString().toStdString())
            .value_or(numbers::Pays::France);
    return std::make_unique<voix::VoixSpeechd>(pays, voix::debitDesReglages(*parametres));
}

} // namespace

void preparerApplication(QApplication &application)
{
    nommer();
    policeDuProgramme();
    traduireQt(application);
}

int lancer(QApplication &application, const FabriqueCarnet &carnet,
           const std::function<void(QWidget &)> &avantAffichage)
{
    nommer();
    policeDuProgramme();
    runtime::HorlogeStable horloge;
    runtime::GenerateurAleatoire hasard;
    runtime::BoitesQt boites;
    runtime::FinQt fin;
    runtime::CalendrierSysteme calendrier;
    // Nothing of the record book is opened before the first series or the first carnet.
    const std::unique_ptr<Carnet> livre = carnet(calendrier, boites);
    // Built now, its engine only on first use, on its own thread (about two seconds).
    const std::unique_ptr<voix::Voix> parole = voixDesReglages();
    Form1 fenetre({horloge, hasard, boites, fin, *livre, *parole});
    // SIGTERM ends the loop as a quit does: the window notes the end of its series first.
    const ArretDemande arret;
    QObject::connect(&arret, &ArretDemande::demande, &application, &QCoreApplication::quit);
    // Qt's own texts show only in the boxes' context menus, never on the first window.
    apresPremierePeinture(&fenetre, [&application, &fenetre] {
        traduireQt(application);
        fenetre.preparerLaVoix();
    });
    if (avantAffichage) {
        avantAffichage(fenetre);
    }
    fenetre.show();
    return QApplication::exec();
}

} // namespace tivarel::window
