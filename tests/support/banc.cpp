// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/banc.h"
#include "tests/support/reglages_a_part.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include "runtime/qt/conversions.h"
#include "runtime/qt/reglages.h"
#include "window/application.h"

namespace tivarel::test {

// Builds the window under test on scripted services and gives tests the means to show, measure and
// photograph it. The first bench prepares the application and sets the settings apart; each bench
// then clears both settings stores before creating its window, so nothing carries over from an
// earlier test. The capture helpers work on the image that capturer returns and convert a
// control's logical coordinates to image pixels through its device pixel ratio.
Banc::Banc()
{
    // A static local runs its initialiser once per process, however many benches are built.
    static const bool prete = [] {
        // A QApplication must already exist when the first bench is built: the pointer is
        // dereferenced without a check.
        window::preparerApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        reglagesAPart();
        return true;
    }();
    (void)prete;
    // Every bench starts from the defaults, the school's file empty too.
    reglages::ouvrir()->clear();
    reglages::ouvrirEcole()->clear();
    relancer();
}

void Banc::relancer()
{
    // The old window is destroyed first; assigning alone would build the new one while the old was
    // still alive.
    form.reset();
    form = std::make_unique<window::Form1>(services());
}

bool afficher(QWidget &fenetre)
{
    fenetre.show();
    fenetre.activateWindow();
    // Returns false if the window isn't active before Qt's timeout, and keys sent after that may
    // not reach it.
    return QTest::qWaitForWindowActive(&fenetre);
}

QString mots(const window::Form1 &form, int n)
{
    // n is used directly as an index, so it must lie within the table.
    return runtime::texteQt(form.nombres()[n]);
}

bool texteEntier(const QLineEdit &boite)
{
    QStyleOptionFrame option;
    option.initFrom(&boite);
    option.rect = boite.rect();
    option.lineWidth = boite.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &boite);
    // Asks the style for the text area, so the result follows the frame of the style in use, then
    // takes off the margins set on the box itself.
    const QRect contenu = boite.style()
                              ->subElementRect(QStyle::SE_LineEditContents, &option, &boite)
                              .marginsRemoved(boite.textMargins());
    constexpr int MargeDuTexte = 2; // a line edit's own margin on each side of its text
    // A 100-pixel area leaves 96 for the text, after 2 on each side.
    return QFontMetricsF(boite.font()).horizontalAdvance(boite.text()) <=
           contenu.width() - 2 * MargeDuTexte;
}

bool texteEntier(const QLabel &etiquette)
{
    // A label's margin lies inside its contents rectangle, so it is taken off on both sides.
    return QFontMetricsF(etiquette.font()).horizontalAdvance(etiquette.text()) <=
           etiquette.contentsRect().width() - 2 * etiquette.margin();
}

QImage capturer(QWidget &fenetre, const QString &nom, qreal ratio)
{
    // The image is sized in device pixels: a 400 × 300 window at ratio 2 gives 800 × 600. Setting
    // the ratio before painting lets the window draw in its logical coordinates.
    QImage image(fenetre.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised memory; without this, unpainted places would show random
    // colours.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved and returned.
        QPainter peintre(&image);
        fenetre.render(&peintre);
    }
    const QString dossier = QStringLiteral(TIVAREL_CAPTURES);
    QDir().mkpath(dossier);
    // Row tags make names too: one dash for each run of what a file name had better not hold.
    QString fichier = nom;
    // Accented letters are replaced as well: "début 2.5" becomes "d-but-2.5".
    fichier.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("-"));
    image.save(dossier + QLatin1Char('/') + fichier + QStringLiteral(".png"));
    return image;
}

namespace {

// How many pixels of each colour a part of a widget shows in a capture of the window.
QHash<QRgb, int> couleursDans(const QImage &capture, const QWidget &fenetre,
                              const QWidget &controle, const QRect &partie)
{
    const qreal ratio = capture.devicePixelRatio();
    // mapTo needs the window to be an ancestor of the control, or the control itself.
    const QRectF place(controle.mapTo(&fenetre, partie.topLeft()), partie.size());
    // toAlignedRect grows outward to whole pixels, so 4.5 to 12 becomes 4 to 12; the intersection
    // keeps pixel() within the image.
    const QRect pixels =
        QRectF(place.topLeft() * ratio, place.size() * ratio).toAlignedRect() & capture.rect();
    QHash<QRgb, int> comptes;
    // QRect's bottom and right are the last pixels inside, hence <=. An empty rectangle runs no
    // pass.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            ++comptes[capture.pixel(x, y)];
        }
    }
    return comptes;
}

} // namespace

QColor couleurDominante(const QImage &capture, const QWidget &fenetre, const QWidget &controle)
{
    const QHash<QRgb, int> comptes = couleursDans(capture, fenetre, controle, controle.rect());
    QRgb dominante = 0;
    int plus = 0;
    for (auto it = comptes.cbegin(); it != comptes.cend(); ++it) {
        // On a tie the colour met first stays, and QHash sets no order. With no pixels the result
        // is transparent black.
        if (it.value() > plus) {
            plus = it.value();
            dominante = it.key();
        }
    }
    return QColor::fromRgba(dominante);
}

QColor couleurAu(const QImage &capture, const QWidget &fenetre, const QWidget &controle,
                 QPoint point)
{
    // Scaled, then rounded to the nearest pixel: 3 at ratio 1.5 is 4.5, so pixel 5.
    const QPointF pixel = QPointF(controle.mapTo(&fenetre, point)) * capture.devicePixelRatio();
    return capture.pixelColor(pixel.toPoint());
}

int pixelsDe(const QImage &capture, const QWidget &fenetre, const QWidget &controle, QColor couleur)
{
    // The smoothed edges of the letters blend their colour with the background: a pixel counts
    // when each of its components is near the colour's.
    constexpr int Ecart = 48;
    const QHash<QRgb, int> comptes =
        couleursDans(capture, fenetre, controle, controle.contentsRect());
    int pixels = 0;
    for (auto it = comptes.cbegin(); it != comptes.cend(); ++it) {
        const QColor vue = QColor::fromRgba(it.key());
        // For a red of 200, values from 152 to 248 count; alpha is not compared.
        if (std::abs(vue.red() - couleur.red()) <= Ecart &&
            std::abs(vue.green() - couleur.green()) <= Ecart &&
            std::abs(vue.blue() - couleur.blue()) <= Ecart) {
            pixels += it.value();
        }
    }
    return pixels;
}

} // namespace tivarel::test
