// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fittings of the fonts to their boxes, at any zoom: whether texts fit a place, measured by
// their ink (a cursive font keeps a deep descent for loops these words never use), the largest
// size that fits, and the placing of the written-back words so that their ink stands in the
// middle of their box.
//
// Some texts have no bound (a name, a bound with decimals, the exercise number): rather than cut
// such a text at both ends, the control shows it in a smaller font, down to a readable size, and
// past that on one line it shows the start, with the whole text as the tooltip. A control fitted
// by ajusterTexte() keeps its nominal font, the one it had at the first fitting, and each fitting
// starts again from it: a short text after a long one is back at full size, and a new nominal
// font (the window zoomed) fits the text again from there.

#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QStringList>

#include "numbers/integrees.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace tivarel::window {

// The smallest size a fitted text is shown in, in points.
inline constexpr qreal PointsLisibles = 7.0;
// The largest size a text is fitted to, in points.
inline constexpr qreal PointsMaximum = 200.0;
// The smallest size a box of words or a caption comes down to, in points at the given size (the
// zoom scales it).
inline constexpr qreal PointsPlancher = 6.0;
// A line edit's frame and inner margins, with a pixel to spare: what its text cannot use.
inline const QSize CadreDUneBoite(10, 4);
// A frame's title stands on its top edge between the two corners: the width they take.
inline constexpr int CoinsDuCadre = 20;
// How many of the estimated widest entries are measured exactly.
inline constexpr std::size_t MotsMesures = 6;

// Whether every text fits in `place` in the font: one line, or wrapped at word boundaries when
// `lignes` allows it; its height measured from the top of the first line to the ink of the last,
// or, `boitesEntieres`, to the bottom of the last line's box (a label that centres its lines).
bool tientDans(const QFont &police, QSizeF place, const QStringList &textes, bool lignes,
               bool boitesEntieres = false);

// The largest point size, `plancher` at least, at which every text fits in `place` by
// tientDans, to a tenth of a point; `plancher` when even that does not fit.
qreal plusGrandeTaille(QFont police, QSizeF place, const QStringList &textes, bool lignes,
                       qreal plancher, bool boitesEntieres = false);

// plusGrandeTaille, kept from one start to the next under `nom` in the user's cache folder
// (~/.cache/tivarel/<nom>.taille), with all that it depends on: measuring it means loading the
// font at a size that the window never shows. What is kept serves only where all of that is the
// same and the texts still fit at that size; else the size is measured again, and kept in its
// place.
qreal plusGrandeTailleRetenue(const QString &nom, const QFont &police, QSizeF place,
                              const QStringList &textes, bool lignes, qreal plancher,
                              bool boitesEntieres = false);
// The file of the size kept under `nom`.
QString fichierDeTailleRetenue(const QString &nom);

// The written-back words: the size at which their small letters are as tall as those of
// `lecture` (the words to read) at least, in whole pixels, and as large as the box allows for
// `textes`, the widest entries; then the label's margins set so that the ink of those entries
// stands in the middle of the box, none of it cut.
void remplirDeMots(QLabel *boite, const QFont &lecture, const QStringList &textes);

// Shrinks the box's font in small steps until every text fits in `place` (wrapped at word
// boundaries when `lignes` allows it), so that no number word is ever cut; never below `plancher`.
void reduireJusquaTenir(QWidget *boite, QSizeF place, const QStringList &textes, bool lignes,
                        qreal plancher);

// The few entries that are the widest in the font. Measuring every entry's layout would slow the
// start-up down: the widths are first estimated from the advance of each letter over the entries
// that may be the widest in some font (a short list the build wrote, which leaves the table itself
// unread), then only the MotsMesures widest of those are kept, for an exact measure.
QStringList plusLarges(const QFont &police, const numbers::PlusLarges &candidates);

// The font, in small steps from `police` down to `pointsMinimum`, in which every text fits;
// `tient`, when given, says whether they fit in it (at `pointsMinimum` they may not).
QFont policeQuiTient(QFont police, QSizeF place, const QStringList &textes, bool lignes,
                     qreal pointsMinimum, bool *tient = nullptr);

// The text on one line: each run of line breaks and tabs, with the blanks around it, one space.
QString surUneLigne(const QString &texte);

// Shows the text on one line in the label: in the nominal font or smaller, else at the smallest
// size elided at its end, with the whole text as the tooltip.
void ajusterTexte(QLabel *etiquette, const QString &texte);
// The same in a box, which keeps the whole text (to select and copy) and shows its start.
void ajusterTexte(QLineEdit *boite, const QString &texte);

// Makes `police` the font the control's text is fitted from, and fits its text again.
void changerPoliceNominale(QWidget *controle, const QFont &police);

} // namespace tivarel::window
