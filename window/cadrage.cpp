// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/cadrage.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

#include "runtime/qt/reglages.h"

namespace tivarel::window {

namespace {

// Room for the window's frame where the window manager has not given it yet (before the first
// show): a title bar and thin borders.
const QMargins CadreEstime(4, 32, 4, 4);

} // namespace

Cadrage::Cadrage(QMainWindow *fenetre, std::function<void()> ajuster)
    : m_fenetre(fenetre), m_ajuster(std::move(ajuster))
{
}

void Cadrage::relever(QWidget *surface)
{
    m_surface = surface;
    m_disposition.relever(surface);
    m_policeDuMenu = m_fenetre->menuBar()->font();
}

void Cadrage::zoomerCommeAvant()
{
    m_zoomVoulu =
        palierLePlusProche(reglages::ouvrir()->value(reglages::cle::Zoom, Paliers[0]).toDouble());
    zoomer(m_zoomVoulu);
}

void Cadrage::entrerEnPleinEcran()
{
    m_geometrieNormale = m_fenetre->geometry();
    m_pleinEcran = true;
    zoomer(zoomPleinEcran());
    m_fenetre->showFullScreen();
}

void Cadrage::sortirDuPleinEcran()
{
    m_pleinEcran = false;
    m_fenetre->showNormal();
    zoomer(m_zoomVoulu);
    // Full screen had centred the layout in the whole screen: back to the surface's corner.
    m_disposition.deplacer(m_zoom, origineDeLaSurface());
    m_fenetre->setGeometry(QRect(m_geometrieNormale.topLeft(), m_fenetre->size()));
    // The place it had holds the window at the same size; at another (the screen changed), the
    // window comes inside the screen. The frame is not back yet to measure it here.
    if (m_fenetre->size() != m_geometrieNormale.size()) {
        placerSurLEcran(false);
    }
}

qreal Cadrage::palierVoisin(int sens) const
{
    return window::palierVoisin(m_zoom, sens, plafondDuZoom());
}

void Cadrage::choisirZoom(qreal voulu)
{
    zoomer(voulu);
    if (m_pleinEcran) {
        return;
    }
    m_zoomVoulu = std::max(m_zoom, std::min(voulu, Paliers[0]));
    reglages::ouvrir()->setValue(reglages::cle::Zoom, m_zoomVoulu);
    placerSurLEcran(false);
}

void Cadrage::redimensionnee()
{
    if (m_pleinEcran) {
        m_disposition.deplacer(m_zoom, origineDeLaSurface());
    }
}

// The window's frame, as the window manager draws it, or as estimated where it is thinner or not
// known yet: the zoom chosen before the first show stays the one chosen after.
QMargins Cadrage::margesDuCadre() const
{
    const QRect dehors = m_fenetre->frameGeometry();
    const QRect dedans = m_fenetre->geometry();
    const QMargins reelles(dedans.left() - dehors.left(), dedans.top() - dehors.top(),
                           dehors.right() - dedans.right(), dehors.bottom() - dedans.bottom());
    return {std::max(reelles.left(), CadreEstime.left()),
            std::max(reelles.top(), CadreEstime.top()),
            std::max(reelles.right(), CadreEstime.right()),
            std::max(reelles.bottom(), CadreEstime.bottom())};
}

// The largest zoom at which the layout and the menu bar fill the whole screen.
qreal Cadrage::zoomPleinEcran() const
{
    const QScreen *ecran = m_fenetre->screen();
    if (!ecran) {
        return m_zoomVoulu;
    }
    return zoomQuiRemplit(ecran->geometry().size(), ecran->devicePixelRatio(),
                          [this](qreal z) { return tailleAvecLeMenu(z); });
}

// The largest step: 300 %, or in full screen the zoom that fills it.
qreal Cadrage::plafondDuZoom() const
{
    return m_pleinEcran ? std::max(zoomPleinEcran(), m_zoom) : PlusGrandPalier;
}

// The menu bar's font at the zoom: the one it had when built, scaled.
QFont Cadrage::policeDuMenu(qreal zoom) const
{
    QFont police = m_policeDuMenu;
    police.setPointSizeF(m_policeDuMenu.pointSizeF() * zoom);
    return police;
}

// The layout with the menu bar above it, at the zoom. The bar's height grows with its letters
// alone: its margins are the style's, in pixels.
QSize Cadrage::tailleAvecLeMenu(qreal zoom) const
{
    const QMenuBar *barre = m_fenetre->menuBar();
    const int menu = barre->sizeHint().height() - QFontMetrics(barre->font()).height() +
                     QFontMetrics(policeDuMenu(zoom)).height();
    return m_disposition.taille(zoom) + QSize(0, menu);
}

// Lays the window out again at the nearest zoom to `voulu` that the screen holds, its fonts
// fitted again; outside the whole screen the window takes the layout's size, fixed.
void Cadrage::zoomer(qreal voulu)
{
    const QScreen *ecran = m_fenetre->screen();
    const qreal ratio = ecran ? ecran->devicePixelRatio() : 1;
    m_zoom = zoomQuiTient(voulu, placeDuContenu(), ratio,
                          [this](qreal z) { return tailleAvecLeMenu(z); });
    const QFont menu = policeDuMenu(m_zoom);
    m_fenetre->menuBar()->setFont(menu);
    // The menus are windows of their own: the bar's font does not reach them.
    for (QMenu *liste : m_fenetre->menuBar()->findChildren<QMenu *>()) {
        liste->setFont(menu);
    }
    const QSize taille = m_disposition.taille(m_zoom);
    m_fenetre->setMinimumSize(0, 0);
    m_fenetre->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_pleinEcran) {
        m_surface->setMinimumSize(taille);
        m_surface->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        m_surface->setFixedSize(taille);
    }
    // The controls are laid out at 100 % when built: nothing to do at the start.
    if (m_zoom != m_zoomApplique) {
        m_disposition.appliquer(m_zoom, origineDeLaSurface());
        m_zoomApplique = m_zoom;
    }
    m_ajuster();
    if (!m_pleinEcran) {
        m_fenetre->setFixedSize(m_fenetre->sizeHint());
    }
}

// Where the layout and the menu bar can spread: the screen's available area less the window's
// frame; the whole screen in full screen.
QSize Cadrage::placeDuContenu() const
{
    const QScreen *ecran = m_fenetre->screen();
    if (!ecran) {
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    if (m_pleinEcran) {
        return ecran->geometry().size();
    }
    const QMargins cadre = margesDuCadre();
    return ecran->availableGeometry().size() -
           QSize(cadre.left() + cadre.right(), cadre.top() + cadre.bottom());
}

// The layout in the middle of the surface, which is larger in full screen.
QPoint Cadrage::origineDeLaSurface() const
{
    if (!m_pleinEcran) {
        return {};
    }
    const QSize taille = m_disposition.taille(m_zoom);
    return {std::max(0, (m_surface->width() - taille.width()) / 2),
            std::max(0, (m_surface->height() - taille.height()) / 2)};
}

// The window inside the screen's available area: centred when `centrer`, else moved only as far
// as it must. Where it is too large even so, its top left corner, and so its menu bar, stays on
// the screen.
void Cadrage::placerSurLEcran(bool centrer)
{
    const QScreen *ecran = m_fenetre->screen();
    if (!ecran) {
        return;
    }
    const QRect zone = ecran->availableGeometry();
    const QMargins marges = margesDuCadre();
    QRect cadre(m_fenetre->isVisible() ? m_fenetre->frameGeometry().topLeft() : m_fenetre->pos(),
                m_fenetre->size().grownBy(marges));
    if (centrer) {
        cadre.moveCenter(zone.center());
    }
    cadre.moveRight(std::min(cadre.right(), zone.right()));
    cadre.moveBottom(std::min(cadre.bottom(), zone.bottom()));
    cadre.moveLeft(std::max(cadre.left(), zone.left()));
    cadre.moveTop(std::max(cadre.top(), zone.top()));
    m_fenetre->move(cadre.topLeft());
}

} // namespace tivarel::window
