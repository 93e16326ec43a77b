// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record book's side of the program: the record book that the window talks to
// (CarnetDeLaClasse, on the window's interface window::Carnet), which writes to the class's
// record book (carnet/), sends to a school's server (ecole/) and opens the carnet window's plug-in
// (classe/), serving it the program's tables of words (fenetre_classe.h). The program builds its
// record book with carnetDuProgramme; nothing of it is opened before the window's
// first paint (the file and its writer thread at the first series, the school's server a moment
// after the start).

#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

#include "carnet/base.h"
#include "enregistrement/carnet_de_la_classe.h"

namespace tivarel::carnet {
class Consultation;
}

namespace tivarel::enregistrement {

// The program's record book, at its usual place in the user's data folder (window::lancer's
// factory).
inline std::unique_ptr<window::Carnet> carnetDuProgramme(runtime::Calendrier &calendrier,
                                                         runtime::Boites &boites)
{
    return std::make_unique<CarnetDeLaClasse>(calendrier, boites, carnet::emplacement());
}

// The child's account for every series as PDF on `sortie`, from the record book open in
// `consultation`: the carnet window's plug-in loaded for it, the words from the program's tables,
// with the program's calendar. Nothing, or why not in French. A QApplication must exist.
std::optional<QString> ecrireBilanDeLEleve(const carnet::Consultation &consultation,
                                           const QString &eleve, QIODevice &sortie);

} // namespace tivarel::enregistrement
