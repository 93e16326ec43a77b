// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fittings of the fonts to their boxes, at any zoom: whether texts fit a place, measured by
// their ink (a cursive font keeps a deep descent for loops these words never use), the largest
// size that fits, and the placing of the written-back words so that their ink stands in the
// middle of their box.

#include <QFont>
#include <QSizeF>
#include <QStringList>

class QLabel;

namespace tivarel::window {

// Whether every text fits in `place` in the font: one line, or wrapped at word boundaries when
// `lignes` allows it; its height measured from the top of the first line to the ink of the last,
// or, `boitesEntieres`, to the bottom of the last line's box (a label that centres its lines).
bool tientDans(const QFont &police, QSizeF place, const QStringList &textes, bool lignes,
               bool boitesEntieres = false);

// The largest point size, `plancher` at least, at which every text fits in `place` by
// tientDans, to a tenth of a point; `plancher` when even that does not fit.
qreal plusGrandeTaille(QFont police, QSizeF place, const QStringList &textes, bool lignes,
                       qreal plancher, bool boitesEntieres = false);

// The written-back words: the size at which their small letters are as tall as those of
// `lecture` (the words to read) at least, in whole pixels, and as large as the box allows for
// `textes`, the widest entries; then the label's margins set so that the ink of those entries
// stands in the middle of the box, none of it cut.
void remplirDeMots(QLabel *boite, const QFont &lecture, const QStringList &textes);

} // namespace tivarel::window
