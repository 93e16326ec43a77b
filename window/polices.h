// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The family that stands for a plain sans-serif on this computer, the last font of every
// substitution list of the window.

#include <QString>

namespace tivarel::window {

// Asked of fontconfig itself: Qt would load a font of it to answer, before the window needs any.
// Qt's own answer (a QFontInfo of "sans-serif") where fontconfig gives none.
QString familleSansEmpattement();

} // namespace tivarel::window
