// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line. Without an option the window starts. Every other option is a
// command that runs without a display, writes to the standard output in UTF-8 and exits: the
// help, the version, the worksheets (fiche_a_ecrire.h), and the commands of the other capabilities
// (each in a file of its own here, so that commande.cpp only declares, parses and dispatches). The
// help and the version come before anything else; every other option is done or refused, never left
// aside: an option the program does not know, one given twice, or two that do not go together
// (--nombres with an export of the record book, --eleve without --bilan) get a French message on
// the standard error and the exit status 2.
//
// The window never parses the line: app/main.cpp asks this folder first and creates the
// QApplication only when no command ran, so that these commands need no display.

#include <QIODevice>
#include <QStringList>

#include <functional>
#include <optional>
#include <ostream>

#include "commande/fiche_a_ecrire.h"

namespace tivarel::carnet {
class Consultation;
}

namespace tivarel::commande {

// The exit statuses: success, a wrong use of the line, the school's server out of reach (the
// command did what it could without it).
inline constexpr int Reussite = 0;
inline constexpr int MauvaiseUtilisation = 2;
inline constexpr int ServeurHorsDAtteinte = 3;

// Paints the account of the child named as the record book spells it, for every series, as PDF on
// the device: nothing, or why it could not, in French.
using PdfDeBilan = std::function<std::optional<QString>(const carnet::Consultation &,
                                                        const QString &eleve, QIODevice &)>;

// The child's account asked for: the name as typed on the line («léa» is the class's Léa).
struct DemandeBilan
{
    QString eleve;
    PdfDeBilan pdf;
};

// What the program paints on paper, with the libraries this folder does not link: the
// worksheets of --fiche (on Qt Gui: commande/fiche_a_ecrire.h) and the child's account of --bilan
// (on Qt Widgets and Qt Charts: commande/exports.h).
struct Papier
{
    PdfDeFiche fiche;
    PdfDeBilan bilan;
};

// Runs the command that the arguments ask for (arguments[0] is the program) and returns its exit
// status, or nothing when the window is to start. A command that needs Qt's event loop or its
// paths finds the QCoreApplication that main() created for the line.
std::optional<int> executer(const QStringList &arguments, std::ostream &sortie,
                            std::ostream &erreurs, const Papier &papier = {});

// What a command of the line paints with: nothing (a QCoreApplication does), Qt Gui's fonts (a
// worksheet: a QGuiApplication) or Qt Widgets' scene (a child's account and its chart: a
// QApplication). Read from the raw arguments, before any application exists, so that main()
// creates the kind of application it needs, on the offscreen platform, which needs no display.
enum class Peinture { Aucune, Polices, Scene };
Peinture peintureDemandee(int argc, const char *const *argv);

// Writes the text in UTF-8, as every command writes.
void ecrire(std::ostream &flux, const QString &texte);

// A wrong use of the line: the reason in French on `erreurs`, with the way to the help, and the
// status to exit with.
int mauvaiseUtilisation(std::ostream &erreurs, const QString &raison);

} // namespace tivarel::commande
