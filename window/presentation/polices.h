// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts of the window are asked for by the names they have on the school computers the program
// was first written for ("Comic Sans MS", "PlumNAE", "MS Sans Serif"). Where a name is missing, a
// free look-alike stands in, and last the family this computer gives for a plain sans-serif.

#include <QFont>
#include <QString>

namespace tivarel::window {

// The family that shows for `demandee`: itself where it is installed, else the first of its
// look-alikes that is, else the plain sans-serif. Resolved once per name: Qt, given a missing
// family, would search fontconfig's fallbacks again at every size, and for "Comic Sans MS" pick
// a decorative face (a calligraphic italic, where the URW fonts are installed).
QString familleInstallee(const QString &demandee);

// The window's own font, "MS Sans Serif" at 8.25 points: its captions, buttons and menus.
QFont policeDeLaFenetre();

// Asked of fontconfig itself: Qt would load a font of it to answer.
// Qt's own answer (a QFontInfo of "sans-serif") where fontconfig gives none.
QString familleSansEmpattement();

} // namespace tivarel::window
