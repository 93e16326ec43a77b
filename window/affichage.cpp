// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size and the keyboard: full screen, the zoom steps, the place on the screen, and
// the digits without Shift. The zoom asked for is kept in the settings; the zoom in effect is the
// nearest one that the screen holds. Full screen opens at the largest zoom the whole screen holds
// and its steps last as long as it does: leaving it gives the window back its zoom and its place.
// The menu bar and its menus scale with the layout, so that they stay readable from afar.
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

#include "runtime/qt/reglages.h"
#include "window/form1.h"

namespace tivarel::window {

namespace {

// Room for the window's frame where the window manager has not given it yet (before the first
// show): a title bar and thin borders.
const QMargins CadreEstime(4, 32, 4, 4);

} // namespace

// The window's frame, as the window manager draws it, or as estimated where it is thinner or not
// known yet: the zoom chosen before the first show stays the one chosen after.
QMargins Form1::margesDuCadre() const
{
    const QRect dehors = frameGeometry();
    const QRect dedans = geometry();
    const QMargins reelles(dedans.left() - dehors.left(), dedans.top() - dehors.top(),
                           dehors.right() - dedans.right(), dehors.bottom() - dedans.bottom());
    return {std::max(reelles.left(), CadreEstime.left()),
            std::max(reelles.top(), CadreEstime.top()),
            std::max(reelles.right(), CadreEstime.right()),
            std::max(reelles.bottom(), CadreEstime.bottom())};
}

void Controles::ajouterAffichage(QMainWindow *Form1)
{
    PleinEcran = Options->addAction(QStringLiteral("&Plein écran"));
    PleinEcran->setObjectName(QStringLiteral("PleinEcran"));
    PleinEcran->setShortcut(QKeySequence(Qt::Key_F11));
    PleinEcran->setCheckable(true);
    SortirPleinEcran = new QAction(QStringLiteral("Quitter le plein écran"), Form1);
    SortirPleinEcran->setObjectName(QStringLiteral("SortirPleinEcran"));
    SortirPleinEcran->setShortcut(QKeySequence(Qt::Key_Escape));
    SortirPleinEcran->setEnabled(false); // Escape stays free outside the whole screen
    Form1->addAction(SortirPleinEcran);
    Agrandir = Options->addAction(QStringLiteral("&Agrandir"));
    Agrandir->setObjectName(QStringLiteral("Agrandir"));
    // "+" is a shifted key on most keyboards: Ctrl+= and the keypad's plus too.
    Agrandir->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    Reduire = Options->addAction(QStringLiteral("&Réduire"));
    Reduire->setObjectName(QStringLiteral("Reduire"));
    Reduire->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    TailleNormale = Options->addAction(QStringLiteral("&Taille normale"));
    TailleNormale->setObjectName(QStringLiteral("TailleNormale"));
    TailleNormale->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    Options->addSeparator();
    ChiffresSansMaj = Options->addAction(QStringLiteral("&Chiffres sans la touche Maj"));
    ChiffresSansMaj->setObjectName(QStringLiteral("ChiffresSansMaj"));
    ChiffresSansMaj->setCheckable(true);
}

void Form1::PleinEcran_Click()
{
    if (m_pleinEcran) {
        SortirPleinEcran_Click();
        return;
    }
    m_geometrieNormale = geometry();
    m_pleinEcran = true;
    PleinEcran->setChecked(true);
    SortirPleinEcran->setEnabled(true);
    zoomer(zoomPleinEcran());
    showFullScreen();
}

void Form1::SortirPleinEcran_Click()
{
    if (!m_pleinEcran) {
        return;
    }
    m_pleinEcran = false;
    PleinEcran->setChecked(false);
    SortirPleinEcran->setEnabled(false);
    showNormal();
    zoomer(m_zoomVoulu);
    // Full screen had centred the layout in the whole screen: back to the surface's corner.
    m_disposition.deplacer(m_zoom, origineDeLaSurface());
    setGeometry(QRect(m_geometrieNormale.topLeft(), size()));
    // The place it had holds the window at the same size; at another (the screen changed), the
    // window comes inside the screen. The frame is not back yet to measure it here.
    if (size() != m_geometrieNormale.size()) {
        placerSurLEcran(false);
    }
}

void Form1::Agrandir_Click()
{
    choisirZoom(palierVoisin(m_zoom, 1, plafondDuZoom()));
}

void Form1::Reduire_Click()
{
    choisirZoom(palierVoisin(m_zoom, -1, plafondDuZoom()));
}

void Form1::TailleNormale_Click()
{
    choisirZoom(Paliers[0]);
}

void Form1::ChiffresSansMaj_Click()
{
    m_chiffres->setActif(ChiffresSansMaj->isChecked());
    reglages::ouvrir()->setValue(reglages::cle::ChiffresSansMajuscule, m_chiffres->actif());
}

// The zoom the screen holds, nearest to the one asked for; kept for the next start, never below
// the given size (the smaller ones belong to the screen, not to the user). Full screen's zooms
// last as long as it does.
void Form1::choisirZoom(qreal voulu)
{
    zoomer(voulu);
    if (m_pleinEcran) {
        return;
    }
    m_zoomVoulu = std::max(m_zoom, std::min(voulu, Paliers[0]));
    reglages::ouvrir()->setValue(reglages::cle::Zoom, m_zoomVoulu);
    placerSurLEcran(false);
}

// The largest zoom at which the layout and the menu bar fill the whole screen.
qreal Form1::zoomPleinEcran() const
{
    const QScreen *ecran = screen();
    if (!ecran) {
        return m_zoomVoulu;
    }
    return zoomQuiRemplit(ecran->geometry().size(), ecran->devicePixelRatio(),
                          [this](qreal z) { return tailleAvecLeMenu(z); });
}

// The largest step: 300 %, or in full screen the zoom that fills it.
qreal Form1::plafondDuZoom() const
{
    return m_pleinEcran ? std::max(zoomPleinEcran(), m_zoom) : PlusGrandPalier;
}

// The menu bar's font at the zoom: the one it had when built, scaled.
QFont Form1::policeDuMenu(qreal zoom) const
{
    QFont police = m_policeDuMenu;
    police.setPointSizeF(m_policeDuMenu.pointSizeF() * zoom);
    return police;
}

// The layout with the menu bar above it, at the zoom. The bar's height grows with its letters
// alone: its margins are the style's, in pixels.
QSize Form1::tailleAvecLeMenu(qreal zoom) const
{
    const int menu = menuBar()->sizeHint().height() - QFontMetrics(menuBar()->font()).height() +
                     QFontMetrics(policeDuMenu(zoom)).height();
    return m_disposition.taille(zoom) + QSize(0, menu);
}

// Lays the window out again at the nearest zoom to `voulu` that the screen holds, its fonts
// fitted again; outside the whole screen the window takes the layout's size, fixed.
void Form1::zoomer(qreal voulu)
{
    const QScreen *ecran = screen();
    const qreal ratio = ecran ? ecran->devicePixelRatio() : 1;
    m_zoom = zoomQuiTient(voulu, placeDuContenu(), ratio,
                          [this](qreal z) { return tailleAvecLeMenu(z); });
    const QFont menu = policeDuMenu(m_zoom);
    menuBar()->setFont(menu);
    // The menus are windows of their own: the bar's font does not reach them.
    for (QMenu *liste : menuBar()->findChildren<QMenu *>()) {
        liste->setFont(menu);
    }
    const QSize taille = m_disposition.taille(m_zoom);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_pleinEcran) {
        surface->setMinimumSize(taille);
        surface->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        surface->setFixedSize(taille);
    }
    // The controls are laid out at 100 % when built: nothing to do at the start.
    if (m_zoom != m_zoomApplique) {
        m_disposition.appliquer(m_zoom, origineDeLaSurface());
        m_zoomApplique = m_zoom;
    }
    ajusterPolices();
    if (!m_pleinEcran) {
        setFixedSize(sizeHint());
    }
}

// Where the layout and the menu bar can spread: the screen's available area less the window's
// frame; the whole screen in full screen.
QSize Form1::placeDuContenu() const
{
    const QScreen *ecran = screen();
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
QPoint Form1::origineDeLaSurface() const
{
    if (!m_pleinEcran) {
        return {};
    }
    const QSize taille = m_disposition.taille(m_zoom);
    return {std::max(0, (surface->width() - taille.width()) / 2),
            std::max(0, (surface->height() - taille.height()) / 2)};
}

// The window inside the screen's available area: centred when `centrer`, else moved only as far
// as it must. Where it is too large even so, its top left corner, and so its menu bar, stays on
// the screen.
void Form1::placerSurLEcran(bool centrer)
{
    const QScreen *ecran = screen();
    if (!ecran) {
        return;
    }
    const QRect zone = ecran->availableGeometry();
    const QMargins marges = margesDuCadre();
    QRect cadre(isVisible() ? frameGeometry().topLeft() : pos(), size().grownBy(marges));
    if (centrer) {
        cadre.moveCenter(zone.center());
    }
    cadre.moveRight(std::min(cadre.right(), zone.right()));
    cadre.moveBottom(std::min(cadre.bottom(), zone.bottom()));
    cadre.moveLeft(std::max(cadre.left(), zone.left()));
    cadre.moveTop(std::max(cadre.top(), zone.top()));
    move(cadre.topLeft());
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_pleinEcran) {
        m_disposition.deplacer(m_zoom, origineDeLaSurface());
    }
}

} // namespace tivarel::window
