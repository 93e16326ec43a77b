// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The «Carnet de la classe» window: the children, the chart of each one's rate, the table of the
// series and «les nombres difficiles», with the CSV exports and «Effacer». It is built as a module
// of its own that the program loads the first time the teacher opens the carnet, so that neither
// it nor the chart library it needs costs the drill's start-up anything. It reads and erases
// through carnet::Consultation only, and asks its questions through the Boites.
//
// The module links the record book and the plain run-time services; the record book's side of
// the program (enregistrement/) loads it and includes only this header.

#include <QString>

#include "runtime/qt/modules.h"

class QDialog;
class QWidget;

namespace tivarel::carnet {
class Consultation;
}
namespace tivarel::runtime {
class Boites;
}

namespace tivarel::classe {

// The module's one entry point, looked up by name.
using Fabrique = QDialog *(*)(QWidget *parent, carnet::Consultation &consultation,
                              runtime::Boites &boites);
inline constexpr char NomFabrique[] = "tivarel_fenetre_carnet";

// The module's file name, next to the program once installed.
inline constexpr char NomModule[] = "tivarel-carnet";

// Loads the module on first use; nothing, with the reason, when it cannot.
inline Fabrique chargerFabrique(QString &erreur)
{
    return runtime::entreeDeModule<Fabrique>(NomModule, NomFabrique, erreur);
}

} // namespace tivarel::classe
