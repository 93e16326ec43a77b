// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's size and place: the zoom asked for, kept in the settings; the zoom in effect, the
// nearest one that the screen holds; full screen, which opens at the largest zoom the whole screen
// holds, whose steps last as long as it does, and which gives the window back its zoom and its
// place when left. The menu bar and its menus scale with the layout, so that they stay readable
// from afar. Form1 holds one Cadrage; its menu procedures (affichage.cpp) call it and set the
// menu items.

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

#include "window/presentation/disposition.h"

class QMainWindow;
class QWidget;

namespace tivarel::window {

class Cadrage
{
public:
    // `ajuster` fits the fonts again after each layout at a new zoom.
    Cadrage(QMainWindow *fenetre, std::function<void()> ajuster);

    // Reads the layout of `surface`, the client area as setupUi built it, and the menu bar's font.
    void relever(QWidget *surface);
    // The zoom kept from the last run, or the given size; then `centrer()` once the window is
    // ready to show.
    void zoomerCommeAvant();
    // The window in the middle of the screen's available area.
    void centrer() { placerSurLEcran(true); }

    // The zoom in effect.
    qreal zoom() const { return m_zoom; }
    // Whether the window is over the whole screen.
    bool pleinEcran() const { return m_pleinEcran; }
    // Every control's given geometry and font size.
    const Disposition &disposition() const { return m_disposition; }

    // Keeps the window's place, lays it out at the largest zoom that fills the screen and shows it
    // over the whole screen.
    void entrerEnPleinEcran();
    // The window back at the zoom the user chose and at the place it had.
    void sortirDuPleinEcran();
    // The step after (`sens` = 1) or before (`sens` = -1) the zoom in effect, up to 300 % or, in
    // full screen, up to the zoom that fills it.
    qreal palierVoisin(int sens) const;
    // The zoom the screen holds, nearest to `voulu`; kept for the next start, never below the given
    // size (the smaller ones belong to the screen, not to the user). Full screen's zooms last as
    // long as it does.
    void choisirZoom(qreal voulu);
    // The window changed size: in full screen, the layout stays in its middle.
    void redimensionnee();

private:
    qreal zoomPleinEcran() const;
    qreal plafondDuZoom() const;
    QFont policeDuMenu(qreal zoom) const;
    QSize tailleAvecLeMenu(qreal zoom) const;
    void zoomer(qreal voulu);
    QSize placeDuContenu() const;
    QMargins margesDuCadre() const;
    QPoint origineDeLaSurface() const;
    void placerSurLEcran(bool centrer);

    QMainWindow *m_fenetre;
    std::function<void()> m_ajuster;
    QWidget *m_surface = nullptr;
    Disposition m_disposition; // every control's given geometry and font size
    qreal m_zoom = 1;          // the zoom in effect
    qreal m_zoomVoulu = 1;     // the zoom the user chose, kept in the settings
    qreal m_zoomApplique = 1;  // the zoom the controls are laid out at
    QFont m_policeDuMenu;      // the menu bar's font at 100 %
    bool m_pleinEcran = false; // over the whole screen, the layout centred on black
    QRect m_geometrieNormale;  // the window's geometry before the whole screen
};

} // namespace tivarel::window
