// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// tivarel --nombres [--orthographe traditionnelle|rectifiee] [--pays france|belgique|suisse]:
// the whole table of number words in the chosen spelling and country, one entry per line (the
// words of n on line n + 1), in UTF-8, for worksheets and for checking the words without a
// display.

#include <QString>

#include <optional>
#include <ostream>

#include "numbers/variantes.h"

namespace tivarel::commande {

// The spelling and the country a value of --orthographe or --pays names, whatever its capitals
// and accents; none, with the French message of a wrong use on `erreurs`, for a value that names
// none.
std::optional<numbers::Orthographe> orthographeDeLaLigne(const QString &valeur,
                                                         std::ostream &erreurs);
std::optional<numbers::Pays> paysDeLaLigne(const QString &valeur, std::ostream &erreurs);

// Writes the table. The values are read whatever their capitals and accents (« Suisse »,
// « rectifiée »); a value that names no spelling or country gets a French message on
// `erreurs` and the status of a wrong use, and nothing on `sortie`.
int ecrireNombres(const QString &orthographe, const QString &pays, std::ostream &sortie,
                  std::ostream &erreurs);

} // namespace tivarel::commande
