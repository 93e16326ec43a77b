// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/banc.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include "window/application.h"

namespace tivarel::test {

Banc::Banc()
{
    static const bool prete = [] {
        window::preparerApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
        return true;
    }();
    (void)prete;
    form = std::make_unique<window::Form1>(window::Services{horloge, hasard, boites, fin, carnet});
}

bool afficher(QWidget &fenetre)
{
    fenetre.show();
    fenetre.activateWindow();
    return QTest::qWaitForWindowActive(&fenetre);
}

QString mots(const window::Form1 &form, int n)
{
    const std::string_view v = form.nombres()[n];
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

QImage capturer(QWidget &fenetre, const QString &nom, qreal ratio)
{
    QImage image(fenetre.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter peintre(&image);
        fenetre.render(&peintre);
    }
    const QString dossier = QStringLiteral(TIVAREL_CAPTURES);
    QDir().mkpath(dossier);
    image.save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png"));
    return image;
}

} // namespace tivarel::test
