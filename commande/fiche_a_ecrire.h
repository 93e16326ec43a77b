// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// tivarel --fiche FICHIER.pdf [--de N] [--a M] [--combien K] [--exercice lire|ecrire]
//         [--orthographe …] [--pays …] [--graine S]: a worksheet (fiches/) written as PDF, to a
// file or, for «-», to the standard output, for a school's scripts. The values are checked here,
// and refused with a French message and the status of a wrong use, never corrected; the sheet is
// painted by the program's own writer (PdfDeFiche), on Qt Gui, which this folder does not link.

#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>
#include <ostream>

#include "fiches/fiche.h"

namespace tivarel::commande {

// Paints the sheet as PDF on the device: nothing, or why it could not, in French.
using PdfDeFiche =
    std::function<std::optional<QString>(const fiches::DescriptionFiche &, QIODevice &)>;

// The options of the sheet as given on the line; those not given are empty.
struct OptionsFiche
{
    QString fichier; // «-» for the standard output
    QString de;
    QString a;
    QString combien;
    QString exercice;
    QString orthographe;
    QString pays;
    QString graine;
};

// Checks the options, writes the sheet and returns the exit status: 0, or 2 with a French message
// on `erreurs` for a value out of its bounds or unknown, a range upside down, or a file that
// cannot be written (nothing written then). Without --graine the seed is drawn, and shown on
// the sheet.
int ecrireFiche(const OptionsFiche &options, const PdfDeFiche &pdf, std::ostream &sortie,
                std::ostream &erreurs);

} // namespace tivarel::commande
