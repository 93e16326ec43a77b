// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size and the keyboard: full screen, the zoom steps, the place on the screen, and
// the digits without Shift. The zoom asked for is kept in the settings; the zoom in effect is the
// nearest one that the screen holds.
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
    zoomer(m_zoomVoulu);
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
    placerSurLEcran(false);
}

void Form1::Agrandir_Click()
{
    choisirZoom(palierVoisin(m_zoom, 1));
}

void Form1::Reduire_Click()
{
    choisirZoom(palierVoisin(m_zoom, -1));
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
// the given size (the smaller ones belong to the screen, not to the user).
void Form1::choisirZoom(qreal voulu)
{
    zoomer(voulu);
    m_zoomVoulu = std::max(m_zoom, std::min(voulu, Paliers[0]));
    reglages::ouvrir()->setValue(reglages::cle::Zoom, m_zoomVoulu);
    if (!m_pleinEcran) {
        placerSurLEcran(false);
    }
}

// Lays the window out again at the nearest zoom to `voulu` that the screen holds, its fonts
// fitted again; outside the whole screen the window takes the layout's size, fixed.
void Form1::zoomer(qreal voulu)
{
    const QScreen *ecran = screen();
    const qreal ratio = ecran ? ecran->devicePixelRatio() : 1;
    m_zoom = zoomQuiTient(voulu, placeDeLaSurface(), ratio,
                          [this](qreal z) { return m_disposition.taille(z); });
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

// Where the layout can spread: the screen's available area less the window's frame and the menu
// bar; the whole screen less the menu bar in full screen.
QSize Form1::placeDeLaSurface() const
{
    const QScreen *ecran = screen();
    if (!ecran) {
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    }
    const int menu = menuBar()->sizeHint().height();
    if (m_pleinEcran) {
        return ecran->geometry().size() - QSize(0, menu);
    }
    const QMargins cadre = margesDuCadre();
    return ecran->availableGeometry().size() -
           QSize(cadre.left() + cadre.right(), cadre.top() + cadre.bottom() + menu);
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
