// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/disposition.h"

#include <QAbstractButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "window/controles.h"

namespace tivarel::window {

namespace {

// Scales a layout recorded in twips to a zoom factor, and picks the factor that suits the room
// available. relever must run first: it stores the surface, its font and its direct children's
// places, and the other Disposition methods compute from those stored values, so successive zooms
// do not accumulate rounding. The free functions at the end hold no state and choose among the
// zoom steps.
int arrondi(qreal valeur)
{
    return static_cast<int>(std::lround(valeur));
}

int enPixels(int twips, qreal zoom)
{
    return arrondi(twips * zoom / TwipsParPixel);
}

// The given outline of the shape, in pixels at 100 %.
constexpr qreal TraitDeLaForme = 1.5;

} // namespace

QRect enPixels(const QRect &twips, qreal zoom)
{
    // Each value is rounded on its own: at zoom 1.25, 100 twips give 8.33, so 8 pixels, and 200
    // give 16.67, so 17.
    return {enPixels(twips.x(), zoom), enPixels(twips.y(), zoom), enPixels(twips.width(), zoom),
            enPixels(twips.height(), zoom)};
}

// The font and icon sizes read here become the base for zoom 1, so run it before appliquer has
// scaled them.
void Disposition::relever(QWidget *surface)
{
    m_surface = surface;
    m_twipsSurface = surface->property(ProprieteTwips).toRect().size();
    m_police = surface->font();
    m_places.clear();
    for (QWidget *controle : surface->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QVariant twips = controle->property(ProprieteTwips);
        if (!twips.isValid()) {
            continue;
        }
        const auto *bouton = qobject_cast<QAbstractButton *>(controle);
        // A zero marks a control with no font of its own, or no icon, which appliquer then tests
        // for.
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
            // The cast holds because relever stores a nonzero icon width for buttons only.
            static_cast<QAbstractButton *>(place.controle)->setIconSize(QSize(cote, cote));
        }
        if (auto *forme = qobject_cast<Forme *>(place.controle)) {
            forme->setTrait(TraitDeLaForme * zoom);
        }
    }
    deplacer(zoom, origine);
}

// Computes the font a control has at this zoom without setting it, so a text can be measured
// first.
QFont Disposition::police(const QWidget *controle, qreal zoom) const
{
    QFont police = m_police;
    police.setPointSizeF(m_police.pointSizeF() * zoom);
    for (const Place &place : m_places) {
        if (place.controle == controle && place.points > 0) {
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
    std::vector<qreal> essais;
    for (const qreal palier : Paliers) {
        if (palier <= voulu + 1e-6) {
            // Inserting at the front reverses the ascending steps, so the largest one not above
            // the wanted zoom is tried first.
            essais.insert(essais.begin(), palier);
        }
    }
    // A ratio of 2 gives a floor of 0.5; a ratio of 1 or less gives 1, and the lower bound avoids
    // dividing by zero.
    const qreal plancher = std::min<qreal>(1.0, 1.0 / std::max<qreal>(ratio, 1e-3));
    for (const qreal palier : PaliersReduits) {
        if (palier > plancher + 1e-6) {
            essais.push_back(palier);
        }
    }
    if (plancher < 1.0 - 1e-6) {
        essais.push_back(plancher);
    }
    for (const qreal zoom : essais) {
        const QSize t = taille(zoom);
        if (t.width() <= place.width() && t.height() <= place.height()) {
            return zoom;
        }
    }
    // Nothing fitted: the last zoom tried is returned, even though it overflows the room.
    return essais.back();
}

qreal palierVoisin(qreal zoom, int sens)
{
    if (sens > 0) {
        const auto suivant = std::find_if(std::begin(Paliers), std::end(Paliers),
                                          [&](qreal p) { return p > zoom + 1e-6; });
        return suivant == std::end(Paliers) ? zoom : *suivant;
    }
    const auto precedent = std::find_if(std::rbegin(Paliers), std::rend(Paliers),
                                        [&](qreal p) { return p < zoom - 1e-6; });
    // Below the first step the zoom stays as it is, so that zooming out never enlarges.
    return precedent == std::rend(Paliers) ? std::min(zoom, Paliers[0]) : *precedent;
}

qreal palierLePlusProche(qreal zoom)
{
    if (!std::isfinite(zoom)) {
        return Paliers[0];
    }
    // On a tie the first, smaller step wins.
    return *std::min_element(std::begin(Paliers), std::end(Paliers), [&](qreal a, qreal b) {
        return std::abs(a - zoom) < std::abs(b - zoom);
    });
}

} // namespace tivarel::window
