// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window at any size. The layout is given in twips and point sizes for the window at its
// given size; the zoom scales it as one picture: every position and size (twips × zoom), every
// font, the pictures' sizes (SVG, drawn sharp at any size) and the shape's outline. Disposition is
// the one place that knows each control's given geometry and point size: it reads them once from
// the controls as setupUi builds them, then lays them out again at any zoom, in full screen with
// an offset that centres the layout. The fittings of the fonts run after it (Form1).
//
// The zoom goes by steps, from 100 % to 300 % for the user. Below 100 % only when the screen
// cannot hold the window, and never below the size the window had in the screen's own pixels
// before the desktop scaled it (1 / device pixel ratio): smaller, the letters would be smaller
// than on a plain screen. Full screen has no 300 % cap: it opens at the largest zoom the whole
// screen holds, in hundredths, and its steps go on past 300 % up to that zoom.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <iterator>
#include <vector>

class QWidget;

namespace tivarel::window {

// The steps the user moves along, the given size first.
inline constexpr qreal Paliers[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
// The steps below the given size, for the screens that cannot hold it, the largest first.
inline constexpr qreal PaliersReduits[] = {0.9, 0.8, 0.75};
// The steps above the user's, for full screen only, below the largest zoom the screen holds.
inline constexpr qreal PaliersPleinEcran[] = {3.5, 4.0, 5.0, 6.0, 8.0};
// The largest of the user's steps, the cap outside full screen.
inline constexpr qreal PlusGrandPalier = Paliers[std::size(Paliers) - 1];

// The layout's unit: 15 twips to a logical pixel at 100 %.
inline constexpr int TwipsParPixel = 15;
inline constexpr int twips(int t)
{
    return (t + TwipsParPixel / 2) / TwipsParPixel;
}

// The name of the dynamic property where setupUi leaves a control's given geometry in twips.
inline constexpr char ProprieteTwips[] = "tivarelTwips";

class Disposition
{
public:
    // Reads the given geometry (the twips property), the point size of the controls that have a
    // font of their own, and the buttons' picture sizes, from every child of `surface`.
    void relever(QWidget *surface);

    // The layout's size at the zoom, in logical pixels.
    QSize taille(qreal zoom) const;

    // Lays every control out at the zoom, shifted by `origine`; the fonts back at their given
    // size times the zoom, the fittings to be run again after.
    void appliquer(qreal zoom, QPoint origine = {}) const;

    // The control's given font at the zoom: its own point size, or the surface's.
    QFont police(const QWidget *controle, qreal zoom) const;

    // Only moves the controls, the zoom unchanged: the full-screen window changed size.
    void deplacer(qreal zoom, QPoint origine) const;

private:
    struct Place
    {
        QWidget *controle;
        QRect twips;
        qreal points; // 0: the font of the surface
        int icone;    // the picture's side in pixels; 0: none
    };

    QWidget *m_surface = nullptr;
    QSize m_twipsSurface;
    QFont m_police;
    std::vector<Place> m_places;
};

// A rectangle in twips, in logical pixels at the zoom: each coordinate rounded, as setupUi
// places the controls at 100 %.
QRect enPixels(const QRect &twips, qreal zoom);

// The zoom that gets nearest to `voulu` while `taille(zoom)` fits in `place`: `voulu` when it fits
// (zoomed-in steps above the largest that fits are refused), else the next smaller step, down to
// the user's steps' smallest, then the reduced steps and 1 / `ratio` at the end, never below it.
// When nothing fits, the smallest.
qreal zoomQuiTient(qreal voulu, QSize place, qreal ratio,
                   const std::function<QSize(qreal)> &taille);

// The largest zoom, in hundredths, at which `taille(zoom)` fits in `place`, with no cap: the zoom
// of full screen. Never below the smallest zoom allowed (1 / `ratio` on a scaled screen), which is
// the answer when nothing fits.
qreal zoomQuiRemplit(QSize place, qreal ratio, const std::function<QSize(qreal)> &taille);

// The step after (`sens` = 1) or before (`sens` = -1) `zoom` among the user's steps, with those of
// full screen, below `plafond`, and `plafond` itself; `zoom` itself at the ends.
qreal palierVoisin(qreal zoom, int sens, qreal plafond = PlusGrandPalier);

// A zoom read from the settings, made one of the user's steps (the nearest).
qreal palierLePlusProche(qreal zoom);

} // namespace tivarel::window
