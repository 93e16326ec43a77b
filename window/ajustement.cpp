// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/ajustement.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace tivarel::window {

namespace {

QRectF pave(const QFontMetricsF &mesure, qreal largeur, const QString &texte, bool lignes)
{
    const int drapeaux = Qt::AlignHCenter | (lignes ? Qt::TextWordWrap : Qt::TextSingleLine);
    return mesure.boundingRect(QRectF(QPointF(), QSizeF(largeur, 1e6)), drapeaux, texte);
}

// How far the ink of the texts reaches above and below the baseline.
struct Encre
{
    qreal haut = 0;
    qreal bas = 0;
};

Encre encreDe(const QFontMetricsF &mesure, const QStringList &textes)
{
    Encre e;
    for (const QString &t : textes) {
        const QRectF r = mesure.tightBoundingRect(t);
        e.haut = std::max(e.haut, -r.top());
        e.bas = std::max(e.bas, r.bottom());
    }
    return e;
}

QFont enPoints(QFont police, qreal points)
{
    police.setPointSizeF(points);
    return police;
}

// The ink of the written-back words, whole lines from the top of the first one's ink to the
// bottom of the last one's.
struct Mots
{
    QRectF pave;
    qreal encre;
    Encre ligne;
};

Mots mesurerMots(const QFontMetricsF &mesure, qreal largeur, const QStringList &textes)
{
    Mots m{{}, 0, encreDe(mesure, textes)};
    for (const QString &t : textes) {
        const QRectF r = pave(mesure, largeur, t, true);
        if (r.height() > m.pave.height()) {
            m.pave = r;
        }
        m.pave.setWidth(std::max(m.pave.width(), r.width()));
    }
    m.encre = m.pave.height() - mesure.ascent() - mesure.descent() + m.ligne.haut + m.ligne.bas;
    return m;
}

// The largest size in tenths of a point, from `plancher` up, at which `tient` holds: steps of a
// point up, then halving. `plancher` when even that does not hold.
template <class Tient> qreal plusGrand(qreal plancher, Tient tient)
{
    int bas = static_cast<int>(std::ceil(plancher * 10));
    if (!tient(bas / 10.0)) {
        return bas / 10.0;
    }
    int haut = bas + 10;
    while (haut < 2000 && tient(haut / 10.0)) {
        bas = haut;
        haut += 10;
    }
    while (haut - bas > 1) {
        const int milieu = (bas + haut) / 2;
        (tient(milieu / 10.0) ? bas : haut) = milieu;
    }
    return bas / 10.0;
}

} // namespace

bool tientDans(const QFont &police, QSizeF place, const QStringList &textes, bool lignes,
               bool boitesEntieres)
{
    const QFontMetricsF mesure(police);
    return std::all_of(textes.begin(), textes.end(), [&](const QString &t) {
        const QRectF r = pave(mesure, place.width(), t, lignes);
        // The ink of the last line, not the font's whole descent.
        const qreal hauteur = boitesEntieres
                                  ? r.height()
                                  : r.height() - mesure.descent() +
                                        std::max<qreal>(0, mesure.tightBoundingRect(t).bottom());
        return r.width() <= place.width() && hauteur <= place.height();
    });
}

qreal plusGrandeTaille(QFont police, QSizeF place, const QStringList &textes, bool lignes,
                       qreal plancher, bool boitesEntieres)
{
    const auto tient = [&](qreal points) {
        return tientDans(enPoints(police, points), place, textes, lignes, boitesEntieres);
    };
    // Every size tried loads the font anew: start from the size that the measure at the floor
    // gives in proportion, on one line, and come down from there.
    const QFontMetricsF mesure(enPoints(police, plancher));
    qreal proportion = 1e6;
    for (const QString &t : textes) {
        const QRectF r = mesure.boundingRect(t);
        proportion = std::min({proportion, place.width() / std::max<qreal>(1, r.width()),
                               place.height() / std::max<qreal>(1, r.height())});
    }
    qreal points = std::floor(plancher * std::max<qreal>(1, proportion) * 10) / 10;
    while (points > plancher && !tient(points)) {
        points -= 0.2;
    }
    return std::max(points, plancher);
}

void remplirDeMots(QLabel *boite, const QFont &lecture, const QStringList &textes)
{
    boite->setMargin(0);
    const int cadre = boite->frameWidth();
    // A pixel to spare on every side, inside the frame.
    const QSizeF place(boite->width() - 2 * cadre - 2, boite->height() - 2 * cadre - 2);
    const auto tient = [&](qreal points) {
        const Mots m =
            mesurerMots(QFontMetricsF(enPoints(boite->font(), points)), place.width(), textes);
        return m.pave.width() <= place.width() && m.encre <= place.height();
    };

    // The smallest size whose small letters cover as many pixel rows as those of the words to
    // read, as drawn: the hinting sets the height of the small letters on whole pixels.
    const QFont base = boite->font();
    const qreal xLecture = std::round(QFontMetricsF(lecture).xHeight()) - 0.5;
    const qreal xBase = QFontMetricsF(base).xHeight();
    qreal plancher = xBase > 0 ? base.pointSizeF() * xLecture / xBase : base.pointSizeF();
    for (int essai = 0; essai < 100 && QFontMetricsF(enPoints(base, plancher)).xHeight() < xLecture;
         ++essai) {
        plancher += 0.1;
    }
    // Then as large as the box allows.
    const QFont police = enPoints(base, plusGrand(plancher, tient));
    boite->setFont(police);

    // The lines' boxes placed so that the ink stands in the middle of the box: the contents
    // rectangle exactly as tall as the lines, the label lays them out from its top.
    const QFontMetricsF mesure(police);
    const Mots m = mesurerMots(mesure, place.width(), textes);
    const qreal interieur = boite->height() - 2 * cadre;
    const qreal hautEncre = (interieur - m.encre) / 2;
    const int dessus = static_cast<int>(std::lround(hautEncre - (mesure.ascent() - m.ligne.haut)));
    const int lignes = static_cast<int>(std::ceil(m.pave.height()));
    // The margins go beyond the frame, negative: not raised to the screen's safe area.
    boite->setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    const int haut = cadre + dessus;
    boite->setContentsMargins(cadre, haut, cadre, boite->height() - haut - lignes);
}

} // namespace tivarel::window
