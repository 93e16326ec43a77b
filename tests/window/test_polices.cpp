// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a computer without the two fonts that stand in for the given ones (the test runs
// with a fontconfig file that hides them): every text is still in a plain sans-serif face.
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

#include "tests/support/banc.h"

using namespace tivarel;

class TestPolices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_banc = std::make_unique<test::Banc>(); }
    void cleanup() { m_banc.reset(); }

    void sansEmpattement_data();
    void sansEmpattement();
    void capture();

private:
    std::unique_ptr<test::Banc> m_banc;
};

void TestPolices::initTestCase()
{
    const QStringList familles = QFontDatabase::families();
    QVERIFY2(!familles.contains(QStringLiteral("Comic Neue")), "Comic Neue is not hidden");
    QVERIFY2(!familles.contains(QStringLiteral("Ecolier_court")), "Ecolier_court is not hidden");
}

void TestPolices::sansEmpattement_data()
{
    QTest::addColumn<QString>("nom");
    // One control of each font the window asks for: "Comic Sans MS" at each of its sizes,
    // "PlumNAE", "MS Sans Serif".
    for (const char *nom : {"Label8", "Text3", "Label1", "Label2", "Label3", "Label9", "Command6",
                            "Command1", "Text1", "Text2", "Text8", "Text4"}) {
        QTest::newRow(nom) << QString::fromLatin1(nom);
    }
}

void TestPolices::sansEmpattement()
{
    QFETCH(QString, nom);
    QFont simple(QStringLiteral("sans-serif"));
    simple.setStyleHint(QFont::SansSerif);
    const QString attendue = QFontInfo(simple).family();

    const auto *w = m_banc->form->findChild<QWidget *>(nom);
    QVERIFY2(w, qPrintable(nom));
    const QFontInfo info(w->font());
    QCOMPARE(info.family(), attendue);
    QCOMPARE(info.style(), QFont::StyleNormal);
}

// The answered state, with every caption and box shown.
void TestPolices::capture()
{
    QVERIFY(test::afficher(*m_banc->form));
    m_banc->boites.reponses.push_back(QStringLiteral("Léa Dubois"));
    m_banc->form->findChild<QAction *>(QStringLiteral("nom"))->trigger();
    m_banc->hasard.valeurs = {0.75};
    m_banc->form->findChild<QAbstractButton *>(QStringLiteral("Command6"))->click();
    QTest::keyClicks(QApplication::focusWidget(), QString::number(m_banc->form->tirage()));
    QCOMPARE(QApplication::focusWidget(), m_banc->controle<QWidget>("Command1"));
    const QImage image = test::capturer(*m_banc->form, QStringLiteral("sans-polices-x1"), 1.0);
    QCOMPARE(image.size(), m_banc->form->size());
    // In the plain face the words to read, the written-back words and the name still show.
    const auto couleur = [&](const char *nom) {
        return test::couleurDominante(image, *m_banc->form, *m_banc->controle<QWidget>(nom));
    };
    const QColor vert(0, 255, 0);
    QCOMPARE(couleur("Text3"), vert);
    QCOMPARE(couleur("Text1"), vert);
    QCOMPARE(couleur("Text2"), QColor(255, 255, 255));
    for (const char *nom : {"Text3", "Text1"}) {
        QVERIFY2(test::pixelsDe(image, *m_banc->form, *m_banc->controle<QWidget>(nom), Qt::black) >
                     50,
                 nom);
    }
    QVERIFY(test::pixelsDe(image, *m_banc->form, *m_banc->controle<QWidget>("Label9"),
                           QColor(255, 128, 0)) > 50);
}

QTEST_MAIN(TestPolices)
#include "test_polices.moc"
