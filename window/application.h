// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "window/interface_carnet.h"

class QApplication;
class QWidget;

namespace tivarel::window {

// Builds the program's record book on its calendar and its boxes (the composition root's choice:
// the window knows only the interface).
using FabriqueCarnet = std::function<std::unique_ptr<Carnet>(runtime::Calendrier &calendrier,
                                                             runtime::Boites &boites)>;

// What the program sets on the application before it creates its window: the names, the style,
// and Qt's own texts in French. The tests and the start-up benchmark use the same.
void preparerApplication(QApplication &application);

// The whole program: prepares the application, creates the window on the Qt clock, random
// source, boxes and end and on the record book that `carnet` builds, shows it and runs the event
// loop until the program ends. `avantAffichage` sees the window just before it is shown (the
// start-up benchmark watches for its first paint).
int lancer(QApplication &application, const FabriqueCarnet &carnet,
           const std::function<void(QWidget &)> &avantAffichage = {});

} // namespace tivarel::window
