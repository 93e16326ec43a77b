// SPDX-License-Identifier: GPL-3.0-or-later
// The window at any size, on whatever screen CTest gives this run (a 1920 × 1080, a 3840 × 2160,
// a 1024 × 600 screen at a desktop scale of 150 %): the zoom steps, full screen at the largest
// zoom the screen holds and back, the place on the screen at start and the zoom kept from one
// start to the next. For each size, the
// controls inside the window and the screen, apart where the layout keeps them apart, and every
// text inside its control; a picture of each under captures/.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include "runtime/qt/reglages.h"
#include "tests/support/banc.h"
#include "window/presentation/disposition.h"
#include "window/presentation/widgets.h"

using namespace tivarel;

namespace {

// What a control's text needs against what it has, in pixels; the name of the first that does
// not fit, or "".
QString debordement(QWidget *w)
{
    const QFontMetricsF m(w->font());
    if (auto *l = qobject_cast<QLabel *>(w);
        l && !l->text().isEmpty() && w->objectName() != "Text1") {
        const int drapeaux = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRectF r = m.boundingRect(QRectF(l->contentsRect()), drapeaux, l->text());
        if (r.width() > l->contentsRect().width() + 0.5 || r.height() > l->height() + 0.5) {
            return QStringLiteral("%1 (%2x%3 dans %4x%5)")
                .arg(w->objectName())
                .arg(r.width())
                .arg(r.height())
                .arg(l->contentsRect().width())
                .arg(l->height());
        }
    } else if (auto *t = qobject_cast<QLineEdit *>(w)) {
        // The line edit's frame and inner margins, two pixels each side.
        if (m.horizontalAdvance(t->text()) > t->width() - 8 || m.height() > t->height()) {
            return w->objectName();
        }
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (m.horizontalAdvance(b->text()) > b->width() - 4 ||
            b->iconSize().height() + m.height() > b->height()) {
            return w->objectName();
        }
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        if (m.horizontalAdvance(g->title()) > g->width() - 16) {
            return w->objectName();
        }
    }
    return {};
}

// Whether the title would still fit in its box, drawn `pixels` larger: inside four pixels
// clear each side and two above and below, on as many lines as it takes.
bool titreTiendraitPlusGrand(const QLabel *titre, int pixels)
{
    QFont f = titre->font();
    f.setPixelSize(QFontInfo(titre->font()).pixelSize() + pixels);
    const QSizeF place(titre->size() - QSize(8, 4));
    const QRectF r =
        QFontMetricsF(f).boundingRect(QRectF(QPointF(), QSizeF(place.width(), 1e6)),
                                      Qt::AlignHCenter | Qt::TextWordWrap, titre->text());
    return r.width() <= place.width() && r.height() <= place.height();
}

// The rectangle of the ink that differs from the background in a picture of the control.
QRect encre(QWidget *w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    w->render(&image);
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                r |= QRect(x, y, 1, 1);
            }
        }
    }
    return r;
}

// The height of the ink of a text drawn in the font with nothing to cut it.
int hauteurEntiere(const QFont &police, const QString &texte)
{
    const QFontMetrics m(police);
    QImage image(m.horizontalAdvance(texte) + 20, 4 * m.height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter peintre(&image);
        peintre.setFont(police);
        peintre.setPen(Qt::black);
        peintre.drawText(10, 2 * m.height(), texte);
    }
    int haut = image.height();
    int bas = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
        }
    }
    return bas - haut + 1;
}

} // namespace

class TestAffichage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_banc.reset(); }

    void disposition_data();
    void disposition();
    void motsEcritsEnGrand();
    void raccourcisDuZoom();
    void pleinEcranEtRetour();
    void pleinEcranAgrandit();
    void zoomApresRelance();
    void placeAuDemarrage();
    void paliers_data();
    void paliers();
    void remplir_data();
    void remplir();
    void images_data();
    void images();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    void zoomer(qreal zoom);
    void repondre();
    QString nomEcran() const;

    std::unique_ptr<test::Banc> m_banc;
};

void TestAffichage::init()
{
    m_banc = std::make_unique<test::Banc>();
    QVERIFY(test::afficher(*m_banc->form));
}

QString TestAffichage::nomEcran() const
{
    const QScreen *e = m_banc->form->screen();
    return QStringLiteral("%1x%2-x%3")
        .arg(e->geometry().width())
        .arg(e->geometry().height())
        .arg(e->devicePixelRatio());
}

// Steps up from the given size until the zoom is reached or the screen holds no more.
void TestAffichage::zoomer(qreal zoom)
{
    controle<QAction>("TailleNormale")->trigger();
    for (int i = 0; i < 20 && m_banc->form->zoom() < zoom - 1e-6; ++i) {
        controle<QAction>("Agrandir")->trigger();
    }
}

// A series started and its first number answered: every control of the answer area shows.
void TestAffichage::repondre()
{
    m_banc->hasard.valeurs = {0.5};
    controle<QAbstractButton>("Command6")->click();
    QTest::keyClicks(controle<QLineEdit>("Text2"), QString::number(m_banc->form->tirage()));
    QVERIFY(controle<QAbstractButton>("Command1")->isVisible());
}

void TestAffichage::disposition_data()
{
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<bool>("pleinEcran");
    QTest::addColumn<bool>("reponse");
    QTest::newRow("100 %") << 1.0 << false << false;
    QTest::newRow("100 % en serie") << 1.0 << false << true;
    QTest::newRow("200 %") << 2.0 << false << false;
    QTest::newRow("200 % en serie") << 2.0 << false << true;
    QTest::newRow("plein ecran") << 1.0 << true << true;
    QTest::newRow("plein ecran 300 %") << 3.0 << true << true;
    QTest::newRow("plein ecran au plus grand") << 99.0 << true << true;
}

void TestAffichage::disposition()
{
    QFETCH(qreal, zoom);
    QFETCH(bool, pleinEcran);
    QFETCH(bool, reponse);
    window::Form1 &form = *m_banc->form;
    if (pleinEcran) {
        controle<QAction>("PleinEcran")->trigger();
        QTRY_VERIFY(form.isFullScreen());
    }
    zoomer(zoom);
    if (reponse) {
        repondre();
    }
    QCoreApplication::processEvents();
    const QScreen *ecran = form.screen();
    const QRect zone = pleinEcran ? ecran->geometry() : ecran->availableGeometry();
    QVERIFY2(zone.contains(form.frameGeometry()), qPrintable(nomEcran()));
    QVERIFY(zone.contains(form.geometry().topLeft() + form.menuBar()->geometry().topLeft()));
    if (pleinEcran) {
        QCOMPARE(form.geometry(), ecran->geometry());
    }
    // The menu bar and its menus at the zoom, the bar whole above the layout.
    const qreal points = QApplication::font().pointSizeF() * form.zoom();
    QCOMPARE(form.menuBar()->font().pointSizeF(), points);
    QCOMPARE(controle<QMenu>("Options")->font().pointSizeF(), points);
    QVERIFY(form.centralWidget()->height() >= qRound(390.4 * form.zoom()));

    const QList<QWidget *> controles =
        form.centralWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QList<QWidget *> visibles;
    for (QWidget *w : controles) {
        if (w->isVisible() && w->property(window::ProprieteTwips).isValid()) {
            visibles << w;
        }
    }
    QVERIFY(visibles.size() >= 15);
    for (QWidget *w : visibles) {
        const QRect dansLaFenetre(w->mapTo(&form, QPoint()), w->size());
        QVERIFY2(form.rect().contains(dansLaFenetre), qPrintable(w->objectName()));
        QVERIFY2(zone.contains(QRect(w->mapToGlobal(QPoint()), w->size())),
                 qPrintable(w->objectName()));
        QCOMPARE(debordement(w), QString());
    }
    // The title fills its box: two pixels larger, it would not fit.
    QVERIFY(!titreTiendraitPlusGrand(controle<QLabel>("Label8"), 2));
    // Apart in the given layout, apart on the screen.
    for (QWidget *a : visibles) {
        for (QWidget *b : visibles) {
            const QRect ta = a->property(window::ProprieteTwips).toRect();
            const QRect tb = b->property(window::ProprieteTwips).toRect();
            if (a < b && !ta.intersects(tb)) {
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
            }
        }
    }
    // The layout as one picture: the answer box keeps its place in the proportions.
    const QRect surface = form.centralWidget()->rect();
    const QRect text2 = controle<QLineEdit>("Text2")->geometry();
    const QSize taille = text2.size();
    QVERIFY(std::abs(taille.width() - 137 * form.zoom()) <= 1.5);
    if (pleinEcran) {
        // Centred on the black.
        const QRect forme = controle<QWidget>("Shape1")->geometry();
        const QPoint origine =
            forme.topLeft() - QPoint(qRound(8 * form.zoom()), qRound(8 * form.zoom()));
        const QSize layout(qRound(607.2 * form.zoom()), qRound(390.4 * form.zoom()));
        QVERIFY(std::abs(origine.x() - (surface.width() - layout.width()) / 2) <= 1);
        QVERIFY(std::abs(origine.y() - (surface.height() - layout.height()) / 2) <= 1);
        QVERIFY(origine.y() >= 0);
    }
    test::capturer(form,
                   QStringLiteral("affichage-%1-%2")
                       .arg(nomEcran(), QTest::currentDataTag())
                       .replace(QLatin1Char(' '), QLatin1Char('_'))
                       .remove(QLatin1Char('%')),
                   ecran->devicePixelRatio());
}

// The written-back words: their small letters as tall as those of the words to read at least,
// the widest entry of the table inside its box without a cut, and larger than the given 16.2 pt
// where the box allows it.
void TestAffichage::motsEcritsEnGrand()
{
    auto *text1 = controle<QLabel>("Text1");
    auto *text3 = controle<QLineEdit>("Text3");
    for (const qreal zoom : {1.0, 2.0}) {
        zoomer(zoom);
        repondre();
        QString plusLarge;
        qreal largeur = 0;
        const QFontMetricsF m(text1->font());
        for (int n = 0; n <= 100000; n += 1) {
            const QString mots = test::mots(*m_banc->form, n);
            if (mots.size() > 50) {
                const qreal l = m.horizontalAdvance(mots);
                if (l > largeur) {
                    largeur = l;
                    plusLarge = mots;
                }
            }
        }
        // As many pixel rows for the small letters.
        QVERIFY(QFontMetricsF(text1->font()).xHeight() >=
                std::round(QFontMetricsF(text3->font()).xHeight()) - 0.5);
        QVERIFY(text1->font().pointSizeF() > 16.2 * m_banc->form->zoom());
        text1->setText(plusLarge);
        const QRect e = encre(text1);
        const int cadre = text1->frameWidth();
        const QRect dedans = text1->rect().adjusted(cadre, cadre, -cadre, -cadre);
        QVERIFY2(dedans.contains(e), qPrintable(QStringLiteral("%1 : encre %2,%3 %4x%5 dans %6x%7")
                                                    .arg(plusLarge)
                                                    .arg(e.x())
                                                    .arg(e.y())
                                                    .arg(e.width())
                                                    .arg(e.height())
                                                    .arg(text1->width())
                                                    .arg(text1->height())));
        // Nothing cut: all the ink that the words have when nothing stops them, give or take the
        // row that a baseline between two pixels spreads the edges over.
        const int entiere = hauteurEntiere(text1->font(), plusLarge);
        QVERIFY2(std::abs(e.height() - entiere) <= 1,
                 qPrintable(QStringLiteral("%1 pour %2").arg(e.height()).arg(entiere)));
        // The ink in the middle, and filling a good part of the height.
        QVERIFY(std::abs(e.center().y() - dedans.center().y()) <= 2 * zoom + 1);
        QVERIFY(e.height() >= dedans.height() * 0.75);
        test::capturer(*text1, QStringLiteral("mots-%1-%2").arg(nomEcran()).arg(zoom * 100), 2);
        controle<QAbstractButton>("Command1")->click();
        controle<QAbstractButton>("Command2")->click();
    }
}

void TestAffichage::raccourcisDuZoom()
{
    window::Form1 &form = *m_banc->form;
    const qreal depart = form.zoom();
    QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    // Up, unless the screen cannot hold the next step.
    const QSize place = form.screen()->availableGeometry().size();
    if (place.width() > 900 && place.height() > 600) {
        QVERIFY(form.zoom() > depart);
    } else {
        QVERIFY(form.zoom() >= depart);
    }
    QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form.zoom(), depart);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    }
    QVERIFY(form.zoom() <= 3.0);
    QVERIFY(form.screen()->availableGeometry().contains(form.frameGeometry()));
    QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form.zoom(), depart);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    }
    QCOMPARE(form.zoom(), depart);
}

void TestAffichage::pleinEcranEtRetour()
{
    window::Form1 &form = *m_banc->form;
    repondre();
    const QRect avant = form.geometry();
    const QSize surface = form.centralWidget()->size();
    const QPoint titre = controle<QWidget>("Label8")->pos();
    QTest::keyClick(&form, Qt::Key_F11);
    QTRY_VERIFY(form.isFullScreen());
    QVERIFY(controle<QAction>("PleinEcran")->isChecked());
    QTRY_COMPARE(form.geometry(), form.screen()->geometry());
    QTest::keyClick(&form, Qt::Key_Escape);
    QTRY_VERIFY(!form.isFullScreen());
    QTRY_COMPARE(form.geometry(), avant);
    QCOMPARE(form.centralWidget()->size(), surface);
    // The layout back in the surface's corner, where full screen had centred it.
    QCOMPARE(controle<QWidget>("Label8")->pos(), titre);
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // And by the menu item, twice.
    controle<QAction>("PleinEcran")->trigger();
    QTRY_VERIFY(form.isFullScreen());
    controle<QAction>("PleinEcran")->trigger();
    QTRY_VERIFY(!form.isFullScreen());
    QTRY_COMPARE(form.geometry(), avant);
    QCOMPARE(controle<QWidget>("Label8")->pos(), titre);
    // Escape outside full screen is left to the controls.
    QVERIFY(!controle<QAction>("SortirPleinEcran")->isEnabled());
}

// Full screen fills the screen: the largest zoom, in hundredths, at which the layout and the menu
// bar hold in it, past 300 % on a large screen. Ctrl+- and Ctrl++ go on from there, never past
// it; leaving gives the window back its zoom, its place and the zoom kept for the next start.
void TestAffichage::pleinEcranAgrandit()
{
    window::Form1 &form = *m_banc->form;
    zoomer(1.5);
    const qreal avant = form.zoom();
    const QRect geometrie = form.geometry();
    QTest::keyClick(&form, Qt::Key_F11);
    QTRY_VERIFY(form.isFullScreen());
    QTRY_COMPARE(form.geometry(), form.screen()->geometry());
    const QSize ecran = form.screen()->geometry().size();
    const qreal plein = form.zoom();
    const QSize mise(qRound(607.2 * plein), qRound(390.4 * plein));
    QVERIFY2(form.centralWidget()->height() >= mise.height(), qPrintable(nomEcran()));
    const qreal couverture =
        std::max(qreal(mise.width()) / ecran.width(),
                 qreal(mise.height() + form.menuBar()->height()) / ecran.height());
    QVERIFY2(couverture >= 0.99, qPrintable(QStringLiteral("%1 : %2 % couverts a %3")
                                                .arg(nomEcran())
                                                .arg(couverture * 100)
                                                .arg(plein)));
    if (ecran.width() >= 2100 && ecran.height() >= 1400) {
        QVERIFY(plein > 3.0);
    }
    QCOMPARE(form.menuBar()->font().pointSizeF(), QApplication::font().pointSizeF() * plein);
    test::capturer(form, QStringLiteral("plein-ecran-%1").arg(nomEcran()),
                   form.screen()->devicePixelRatio());

    QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(form.zoom(), plein);
    QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    const qreal dessous = form.zoom();
    QVERIFY(dessous < plein || plein <= 1.0);
    QCOMPARE(window::palierVoisin(plein, -1, plein), dessous);
    QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(form.zoom(), plein);
    QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);

    QTest::keyClick(&form, Qt::Key_Escape);
    QTRY_VERIFY(!form.isFullScreen());
    QTRY_COMPARE(form.geometry(), geometrie);
    QCOMPARE(form.zoom(), avant);
    QCOMPARE(reglages::ouvrir()->value(reglages::cle::Zoom).toDouble(), std::max(avant, 1.0));
    QCOMPARE(form.menuBar()->font().pointSizeF(), QApplication::font().pointSizeF() * avant);
    // Once more: full screen again at its largest.
    controle<QAction>("PleinEcran")->trigger();
    QTRY_VERIFY(form.isFullScreen());
    QCOMPARE(form.zoom(), plein);
}

void TestAffichage::zoomApresRelance()
{
    zoomer(1.5);
    const qreal zoom = m_banc->form->zoom();
    QCOMPARE(reglages::ouvrir()->value(reglages::cle::Zoom).toDouble(), std::max(zoom, 1.0));
    m_banc->relancer();
    QVERIFY(test::afficher(*m_banc->form));
    QCOMPARE(m_banc->form->zoom(), zoom);
    QCOMPARE(m_banc->form->centralWidget()->size(),
             QSize(qRound(607.2 * zoom), qRound(390.4 * zoom)));
    // A value that is not a step, or not a number, comes back as the nearest step.
    reglages::ouvrir()->setValue(reglages::cle::Zoom, QStringLiteral("n'importe quoi"));
    m_banc->relancer();
    QVERIFY(m_banc->form->zoom() <= 1.0);
}

// Inside the available area, centred when it fits; on a screen too small for the given size, the
// zoom below 100 %, but never below the screen's own pixels' size.
void TestAffichage::placeAuDemarrage()
{
    window::Form1 &form = *m_banc->form;
    const QScreen *ecran = form.screen();
    const QRect zone = ecran->availableGeometry();
    QVERIFY(zone.contains(form.frameGeometry()));
    QVERIFY(form.zoom() >= 1.0 / ecran->devicePixelRatio() - 1e-6);
    if (form.zoom() == 1.0) {
        // Centred, give or take the frame that the window manager had not given yet.
        QVERIFY(std::abs(form.frameGeometry().center().x() - zone.center().x()) <= 4);
        QVERIFY(std::abs(form.frameGeometry().center().y() - zone.center().y()) <= 16);
    }
    if (zone.height() < 420) {
        QVERIFY(form.zoom() < 1.0);
    } else {
        QCOMPARE(form.zoom(), 1.0);
        QCOMPARE(form.centralWidget()->size(), QSize(607, 390));
    }
}

void TestAffichage::paliers_data()
{
    QTest::addColumn<qreal>("voulu");
    QTest::addColumn<QSize>("place");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("tient") << 2.0 << QSize(4000, 4000) << 1.0 << 2.0;
    QTest::newRow("le palier en dessous") << 2.0 << QSize(1100, 700) << 1.0 << 1.75;
    QTest::newRow("au plus petit des paliers") << 1.0 << QSize(600, 380) << 1.0 << 1.0;
    QTest::newRow("reduit a 150 %") << 1.0 << QSize(600, 380) << 1.5 << 0.9;
    QTest::newRow("reduit plus") << 1.0 << QSize(470, 300) << 1.5 << 0.75;
    QTest::newRow("jamais sous le pixel de l'ecran") << 1.0 << QSize(100, 100) << 1.5 << 1 / 1.5;
    QTest::newRow("a 200 % jusqu'a la moitie") << 1.0 << QSize(310, 200) << 2.0 << 0.5;
}

void TestAffichage::paliers()
{
    QFETCH(qreal, voulu);
    QFETCH(QSize, place);
    QFETCH(qreal, ratio);
    QFETCH(qreal, zoom);
    const auto taille = [](qreal z) { return QSize(qRound(607 * z), qRound(390 * z)); };
    QCOMPARE(window::zoomQuiTient(voulu, place, ratio, taille), zoom);
    QCOMPARE(window::palierVoisin(1.0, -1), 1.0);
    QCOMPARE(window::palierVoisin(3.0, 1), 3.0);
    QCOMPARE(window::palierVoisin(0.8, 1), 1.0);
    QCOMPARE(window::palierVoisin(1.75, 1), 2.0);
    QCOMPARE(window::palierLePlusProche(7.0), 3.0);
    QCOMPARE(window::palierLePlusProche(1.3), 1.25);
}

void TestAffichage::remplir_data()
{
    QTest::addColumn<QSize>("ecran");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("zoom");
    QTest::addColumn<qreal>("dessous");
    // 1080 / 390 = 2.769: at 2.77 the height rounds to 1080.
    QTest::newRow("1920 x 1080, par la hauteur") << QSize(1920, 1080) << 1.0 << 2.77 << 2.5;
    QTest::newRow("3840 x 2160, plus de 300 %") << QSize(3840, 2160) << 1.0 << 5.53 << 5.0;
    QTest::newRow("portrait, par la largeur") << QSize(1080, 1920) << 1.0 << 1.78 << 1.75;
    QTest::newRow("netbook a 150 %") << QSize(683, 400) << 1.5 << 1.02 << 1.0;
    QTest::newRow("trop petit, jamais sous le pixel")
        << QSize(100, 100) << 1.5 << 1 / 1.5 << 1 / 1.5;
}

// Full screen's zoom and the steps below it.
void TestAffichage::remplir()
{
    QFETCH(QSize, ecran);
    QFETCH(qreal, ratio);
    QFETCH(qreal, zoom);
    QFETCH(qreal, dessous);
    const auto taille = [](qreal z) { return QSize(qRound(607 * z), qRound(390 * z)); };
    const qreal plein = window::zoomQuiRemplit(ecran, ratio, taille);
    QCOMPARE(plein, zoom);
    QCOMPARE(window::zoomQuiTient(plein, ecran, ratio, taille), plein);
    QCOMPARE(window::palierVoisin(plein, -1, plein), dessous);
    QCOMPARE(window::palierVoisin(dessous, 1, plein), plein);
    QCOMPARE(window::palierVoisin(plein, 1, plein), plein);
}

void TestAffichage::images_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("taille");
    // As the build drew them for the first window, then at other zooms and screen scales.
    QTest::newRow("feu a 100 %") << "feu" << 26;
    QTest::newRow("cle a 100 %") << "cle" << 30;
    QTest::newRow("sourire de Picture1") << "sourire" << 32;
    QTest::newRow("icone de la fenetre") << "icone" << 64;
    QTest::newRow("feu a 150 %") << "feu" << 39;
    QTest::newRow("cle a 200 %") << "cle" << 60;
    QTest::newRow("sourire a 300 %") << "sourire" << 96;
}

// Each picture at each size: drawn, whole, at the size asked for, and as Qt's SVG icons draw it
// (the build's pixels read in their own byte order).
void TestAffichage::images()
{
    QFETCH(QString, image);
    QFETCH(int, taille);
    const QString svg = QStringLiteral(":/pictures/%1.svg").arg(image);
    const QImage dessin = window::iconeSvg(svg).pixmap(QSize(taille, taille), 1.0).toImage();
    QCOMPARE(dessin.size(), QSize(taille, taille));
    const QImage modele = QIcon(svg).pixmap(QSize(taille, taille), 1.0).toImage();
    int opaques = 0;
    int ecart = 0;
    for (int y = 0; y < taille; ++y) {
        for (int x = 0; x < taille; ++x) {
            const QRgb a = dessin.pixel(x, y);
            const QRgb b = modele.pixel(x, y);
            opaques += qAlpha(a) == 255 ? 1 : 0;
            ecart = std::max({ecart, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    QVERIFY2(opaques > taille * taille / 5, qPrintable(QString::number(opaques)));
    QVERIFY2(ecart <= 2, qPrintable(QString::number(ecart)));
}

QTEST_MAIN(TestAffichage)
#include "test_affichage.moc"
