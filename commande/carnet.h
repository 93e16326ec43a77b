// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// `tivarel --carnet-csv FICHIER` and `tivarel --carnet-exercices-csv FICHIER`: the record book's
// CSV exports, without a display.

#include <QString>

#include <ostream>

#include "carnet/base.h"

namespace tivarel::commande {

enum class ExportCarnet { Series, Exercices };

// Writes the file from the record book at `carnet` and returns the exit status: 0, or 2 with a
// French message on `erreurs` when the record book cannot be read or the file cannot be written.
// With a school's server named, the computer's waiting series are sent first (10 s at most) and
// the whole class is written; when the server is out of reach, this computer's series are written
// and the status is 3, with the reason on `erreurs`.
int exporterCarnet(ExportCarnet quoi, const QString &fichier, std::ostream &erreurs,
                   const QString &carnet = carnet::emplacement());

} // namespace tivarel::commande
