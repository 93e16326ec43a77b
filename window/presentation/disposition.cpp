// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/presentation/disposition.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "window/presentation/widgets.h"

namespace tivarel::window {

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int arrondi(qreal valeur)
{
    return static_cast<int>(std::lround(valeur));
}

int enPixels(int twips, qreal zoom)
{
    // The product is floating point, so nothing is cut before the single rounding: 100 twips at
    // 1.25 make 8.33, so 8 pixels.
    return arrondi(twips * zoom / TwipsParPixel);
}

// The given outline of the shape, in pixels at 100 %.
constexpr qreal TraitDeLaForme = 1.5;

// Far above what any screen holds: 16 times 607 pixels.
constexpr qreal ZoomLePlusGrand = 16;

bool tient(QSize taille, QSize place)
{
    return taille.width() <= place.width() && taille.height() <= place.height();
}

// The letters never smaller than on a plain screen: the window's given size in the screen's own
// pixels, 1 / device pixel ratio, and 100 % on a plain screen.
qreal zoomLePlusPetit(qreal ratio)
{
    // The inner bound keeps a ratio of zero from dividing, the outer one keeps a ratio under 1
    // from raising the floor above 100 %. A ratio of 1.25 gives 0.8.
    return std::min<qreal>(1.0, 1.0 / std::max<qreal>(ratio, 1e-3));
}

} // namespace

QRect enPixels(const QRect &twips, qreal zoom)
{
    // Width and height are rounded apart from the position, so controls of equal twips sizes get
    // equal pixel sizes wherever they stand.
    return {enPixels(twips.x(), zoom), enPixels(twips.y(), zoom), enPixels(twips.width(), zoom),
            enPixels(twips.height(), zoom)};
}

// Must run before the other methods, and while the fonts still have their given sizes: read after
// a zoom, the enlarged sizes would be taken for the given ones. The controls are not owned and
// must outlive their use here.
void Disposition::relever(QWidget *surface)
{
    m_surface = surface;
    m_twipsSurface = surface->property(ProprieteTwips).toRect().size();
    m_police = surface->font();
    m_places.clear();
    for (QWidget *controle : surface->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QVariant twips = controle->property(ProprieteTwips);
        // A child without the property stays out of the list, so no zoom moves it or changes its
        // font.
        if (!twips.isValid()) {
            continue;
        }
        const auto *bouton = qobject_cast<QAbstractButton *>(controle);
        m_places.push_back(
            {controle, twips.toRect(),
             controle->testAttribute(Qt::WA_SetFont) ? controle->font().pointSizeF() : 0,
             bouton ? bouton->iconSize().width() : 0});
    }
}

QSize Disposition::taille(qreal zoom) const
{
    return {enPixels(m_twipsSurface.width(), zoom), enPixels(m_twipsSurface.height(), zoom)};
}

// Sizes are computed from the recorded ones, never from the current ones, so repeated zooms do not
// add up.
void Disposition::appliquer(qreal zoom, QPoint origine) const
{
    QFont police = m_police;
    police.setPointSizeF(m_police.pointSizeF() * zoom);
    m_surface->setFont(police);
    for (const Place &place : m_places) {
        if (place.points > 0) {
            QFont propre = place.controle->font();
            propre.setPointSizeF(place.points * zoom);
            place.controle->setFont(propre);
        } else {
            // Back to the surface's font, a fitting may have given it one of its own.
            place.controle->setFont(QFont());
        }
        if (place.icone > 0) {
            const int cote = arrondi(place.icone * zoom);
            // The cast holds because relever() records a picture size for buttons only.
            static_cast<QAbstractButton *>(place.controle)->setIconSize(QSize(cote, cote));
        }
        if (auto *forme = qobject_cast<Forme *>(place.controle)) {
            forme->setTrait(TraitDeLaForme * zoom);
        }
    }
    deplacer(zoom, origine);
}

QFont Disposition::police(const QWidget *controle, qreal zoom) const
{
    QFont police = m_police;
    police.setPointSizeF(m_police.pointSizeF() * zoom);
    for (const Place &place : m_places) {
        if (place.controle == controle && place.points > 0) {
            // Family and style come from the control as it is now; only the size comes from the
            // record, since a fitting may have shrunk the current one.
            police = controle->font();
            police.setPointSizeF(place.points * zoom);
        }
    }
    return police;
}

void Disposition::deplacer(qreal zoom, QPoint origine) const
{
    for (const Place &place : m_places) {
        place.controle->setGeometry(enPixels(place.twips, zoom).translated(origine));
    }
}

qreal zoomQuiTient(qreal voulu, QSize place, qreal ratio, const std::function<QSize(qreal)> &taille)
{
    // `voulu` first, a step or not (full screen's own zoom), then the steps below it.
    std::vector<qreal> essais{voulu};
    for (const qreal palier : Paliers) {
        if (palier < voulu - 1e-6) {
            // Inserting just after the first entry turns the rising steps into falling ones: 2.0
            // gives 2.0, 1.75, 1.5, 1.25, 1.0.
            essais.insert(essais.begin() + 1, palier);
        }
    }
    const qreal plancher = zoomLePlusPetit(ratio);
    for (const qreal palier : PaliersReduits) {
        // A step equal to the floor is left out here, as the floor is added below: a ratio of 1.25
        // gives 0.9, then 0.8.
        if (palier > plancher + 1e-6 && palier < voulu - 1e-6) {
            essais.push_back(palier);
        }
    }
    if (plancher < std::min<qreal>(voulu, 1.0) - 1e-6) {
        essais.push_back(plancher);
    }
    for (const qreal zoom : essais) {
        if (tient(taille(zoom), place)) {
            return zoom;
        }
    }
    return essais.back();
}

qreal zoomQuiRemplit(QSize place, qreal ratio, const std::function<QSize(qreal)> &taille)
{
    // The sizes grow with the zoom: the last hundredth that fits, by halves.
    const qreal plancher = zoomLePlusPetit(ratio);
    // Rounded up so as not to pass under the floor: 66.67 becomes 67. The small margin keeps an
    // exact 80 from becoming 81 through floating-point error.
    int bas = static_cast<int>(std::ceil(plancher * 100 - 1e-6));
    int haut = static_cast<int>(ZoomLePlusGrand * 100);
    if (!tient(taille(bas / 100.0), place)) {
        return plancher;
    }
    while (bas < haut) {
        // `bas` always fits and everything above `haut` is ruled out. The midpoint rounds up,
        // otherwise with `haut` = `bas` + 1 it would stay on `bas` and the loop would never end.
        const int milieu = (bas + haut + 1) / 2;
        if (tient(taille(milieu / 100.0), place)) {
            bas = milieu;
        } else {
            haut = milieu - 1;
        }
    }
    return bas / 100.0;
}

qreal palierVoisin(qreal zoom, int sens, qreal plafond)
{
    std::vector<qreal> paliers;
    for (const qreal palier : Paliers) {
        if (palier < plafond - 1e-6) {
            paliers.push_back(palier);
        }
    }
    for (const qreal palier : PaliersPleinEcran) {
        if (palier < plafond - 1e-6) {
            paliers.push_back(palier);
        }
    }
    // The list must rise for both searches below: the cap comes last, and steps that reach it were
    // left out. A cap of 3.37 ends the list with 3.0, 3.37.
    paliers.push_back(plafond);
    if (sens > 0) {
        const auto suivant =
            std::find_if(paliers.begin(), paliers.end(), [&](qreal p) { return p > zoom + 1e-6; });
        return suivant == paliers.end() ? zoom : *suivant;
    }
    const auto precedent =
        std::find_if(paliers.rbegin(), paliers.rend(), [&](qreal p) { return p < zoom - 1e-6; });
    // With no step before it, a reduced zoom such as 0.8 stays as it is instead of jumping up to
    // 1.0.
    return precedent == paliers.rend() ? std::min(zoom, Paliers[0]) : *precedent;
}

qreal palierLePlusProche(qreal zoom)
{
    if (!std::isfinite(zoom)) {
        return Paliers[0];
    }
    // On a tie the smaller step wins, being met first: 2.25 gives 2.0. Values out of range go to
    // the nearest end.
    return *std::min_element(std::begin(Paliers), std::end(Paliers), [&](qreal a, qreal b) {
        return std::abs(a - zoom) < std::abs(b - zoom);
    });
}

} // namespace tivarel::window
