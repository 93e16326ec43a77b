// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace tivarel::window {

// What the program sets on the application before it creates its window: the names, the style,
// and Qt's own texts in French. The tests and the start-up benchmark use the same.
void preparerApplication(QApplication &application);

} // namespace tivarel::window
