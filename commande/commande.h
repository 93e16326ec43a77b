// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line. Without an option the window starts. Every other option is a
// command that runs without a display, writes to the standard output in UTF-8 and exits: the
// help, the version, the worksheets (fiche_a_ecrire.h), and the commands of the other capabilities
// (each in a file of its own here, so that commande.cpp only declares, parses and dispatches). The
// help and the version come before anything else; every other option is done or refused, never left
// aside: an option the program does not know, one given twice, or two that do not go together
// (--nombres with an export of the record book) get a French message on the standard error and the
// exit status 2.
//
// The window never parses the line: app/main.cpp asks this folder first and creates the
// QApplication only when no command ran, so that these commands need no display.

#include <QStringList>

#include <optional>
#include <ostream>

#include "commande/fiche_a_ecrire.h"

#include "commande/fiche_a_ecrire.h"

namespace tivarel::commande {

// The exit statuses: success, a wrong use of the line, the school's server out of reach (the
// command did what it could without it).
inline constexpr int Reussite = 0;
inline constexpr int MauvaiseUtilisation = 2;
inline constexpr int ServeurHorsDAtteinte = 3;

// Runs the command that the arguments ask for (arguments[0] is the program) and returns its exit
// status, or nothing when the window is to start. A command that needs Qt's event loop or its
// paths finds the QCoreApplication that main() created for the line.
// `fiche` paints the worksheets of --fiche (the program's, on Qt Gui: commande/fiche_a_ecrire.h).
std::optional<int> executer(const QStringList &arguments, std::ostream &sortie,
                            std::ostream &erreurs, const PdfDeFiche &fiche = {});

// Writes the text in UTF-8, as every command writes.
void ecrire(std::ostream &flux, const QString &texte);

// A wrong use of the line: the reason in French on `erreurs`, with the way to the help, and the
// status to exit with.
int mauvaiseUtilisation(std::ostream &erreurs, const QString &raison);

} // namespace tivarel::commande
