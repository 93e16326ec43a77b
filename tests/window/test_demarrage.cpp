// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up leaves for later: the pictures of the buttons hidden at the start are read when
// they first show, the SVG pictures when they are first drawn, the work queued after the first
// paint runs once the window has been painted; and no table is built before a word is read.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "tests/support/banc.h"
#include "window/presentation/widgets.h"

using namespace tivarel;

namespace {

// The colour of the picture drawn at `cote` pixels, at a point given in its 32 by 32 drawing.
QColor couleur(const QIcon &icone, int cote, QPoint point, QIcon::Mode mode = QIcon::Normal)
{
    const QImage image = icone.pixmap(QSize(cote, cote), 1.0, mode).toImage();
    return image.pixelColor(point.x() * cote / 32, point.y() * cote / 32);
}

// Below the word STOP, and between the eyes and the mouth of the smiling face.
const QPoint SousLeMot(16, 27);
const QPoint SousLesYeux(16, 16);
const QColor Rouge(0xD8, 0, 0);
const QColor Jaune(0xFF, 0xFF, 0);

} // namespace

class TestDemarrage : public QObject
{
    Q_OBJECT

private slots:
    void imagesDesBoutonsCaches();
    void imageSvg();
    void apresLaPremierePeinture();
    void aucuneTableConstruite();
    void policeDeLaReponse();
};

// Arrêter and Suite have no picture until they first show; then they have theirs.
void TestDemarrage::imagesDesBoutonsCaches()
{
    test::Banc banc;
    auto *arreter = banc.controle<QAbstractButton>("Command2");
    auto *suite = banc.controle<QAbstractButton>("Command1");
    QVERIFY(arreter->icon().isNull());
    QVERIFY(suite->icon().isNull());
    QVERIFY(!banc.controle<QAbstractButton>("Command6")->icon().isNull());

    QVERIFY(test::afficher(*banc.form));
    banc.hasard.valeurs = {0.5};
    banc.controle<QAbstractButton>("Command6")->click();
    QVERIFY(arreter->isVisible());
    QCOMPARE(couleur(arreter->icon(), 26, SousLeMot), Rouge);
    QVERIFY(suite->icon().isNull());
    QTest::keyClicks(QApplication::focusWidget(), QString::number(banc.form->tirage()));
    QVERIFY(suite->isVisible());
    QCOMPARE(couleur(suite->icon(), 28, SousLesYeux), Jaune);
}

// Drawn at the size asked for, in device pixels, sharp; greyed out when disabled.
void TestDemarrage::imageSvg()
{
    const QIcon stop = window::iconeSvg(QStringLiteral(":/pictures/stop.svg"));
    QVERIFY(!stop.isNull());
    for (const int cote : {16, 26, 64}) {
        QCOMPARE(stop.pixmap(QSize(cote, cote), 1.0).size(), QSize(cote, cote));
    }
    QCOMPARE(stop.pixmap(QSize(26, 26), 2.0).size(), QSize(52, 52));
    QCOMPARE(couleur(stop, 64, SousLeMot), Rouge);
    QVERIFY(couleur(stop, 64, SousLeMot, QIcon::Disabled) != Rouge);
}

// Not before the paint, not at the paint itself, then once, whatever is painted afterwards.
void TestDemarrage::apresLaPremierePeinture()
{
    QWidget fenetre;
    fenetre.resize(100, 100);
    int fois = 0;
    window::apresPremierePeinture(&fenetre, [&] { ++fois; });
    QCoreApplication::processEvents();
    QCOMPARE(fois, 0);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_COMPARE(fois, 1);
    fenetre.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(fois, 1);
}

// The window points at the table the build wrote; it builds no other before a word is read.
void TestDemarrage::aucuneTableConstruite()
{
    test::Banc banc;
    QCOMPARE(banc.form->tablesConstruites(), 1);
    QCOMPARE(
        banc.form->nombres()[0].data(),
        numbers::tableIntegree(numbers::Orthographe::Traditionnelle, numbers::Pays::France)->texte);
}

// The answer box, hidden at the start, takes its large font only when it first shows: then its
// text is laid out in that font, its cursor as tall as the font's lines, also after a zoom step
// made while it was hidden.
void TestDemarrage::policeDeLaReponse()
{
    test::Banc banc;
    auto *reponse = banc.controle<QLineEdit>("Text2");
    QCOMPARE(reponse->font().pointSizeF(), 18.0);
    QVERIFY(test::afficher(*banc.form));
    banc.controle<QAction>("Agrandir")->trigger();
    const qreal agrandie = reponse->font().pointSizeF();
    QVERIFY(agrandie > 18.0);
    banc.hasard.valeurs = {0.5};
    banc.controle<QAbstractButton>("Command6")->click();
    QVERIFY(reponse->isVisible());
    QTest::keyClicks(reponse, QStringLiteral("9"));
    // The cursor spans the line and a pixel more.
    const int curseur = reponse->inputMethodQuery(Qt::ImCursorRectangle).toRect().height();
    QCOMPARE(curseur, QFontMetrics(reponse->font()).height() + 1);
}

QTEST_MAIN(TestDemarrage)
#include "test_demarrage.moc"
