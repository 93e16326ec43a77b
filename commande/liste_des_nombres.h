// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// tivarel --nombres [--orthographe traditionnelle|rectifiee] [--pays france|belgique|suisse]:
// the whole table of number words in the chosen spelling and country, one entry per line (the
// words of n on line n + 1), in UTF-8, for worksheets and for checking the words without a
// display.

#include <QString>

#include <ostream>

namespace tivarel::commande {

// Writes the table. The values are read whatever their capitals and accents (« Suisse »,
// « rectifiée »); a value that names no spelling or country gets a French message on
// `erreurs` and the status of a wrong use, and nothing on `sortie`.
int ecrireNombres(const QString &orthographe, const QString &pays, std::ostream &sortie,
                  std::ostream &erreurs);

} // namespace tivarel::commande
