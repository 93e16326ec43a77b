// SPDX-License-Identifier: GPL-3.0-or-later
// The digits without Shift in the answer box: the AZERTY digit row typed as its digits during a
// series, the keypad's minus and the program's or the clipboard's texts left alone, the option
// that switches it off and kept from one start to the next.
#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "runtime/qt/reglages.h"
#include "tests/support/banc.h"

using namespace tivarel;

// Sends key events, a paste and a direct setText to the answer box of a real window, to see which
// characters become digits and which stay as they come. Each test starts a series on a number
// fixed in advance, then judges the outcome by the box, and mostly by the words in Text1 or the
// exercise number too. The bench is rebuilt for each test and data row, so no series carries over.
// The last test also goes through the stored settings and two restarts.
class TestClavier : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_banc.reset(); }

    void rangeeDesChiffres_data();
    void rangeeDesChiffres();
    void moinsDuPaveNumerique();
    void textesNonTapes();
    void optionCoupee();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    void commencerSur(int cible);
    void taper(const QString &texte);

    std::unique_ptr<test::Banc> m_banc;
};

// The window has to be shown, since commencerSur checks which widget holds the focus.
void TestClavier::init()
{
    m_banc = std::make_unique<test::Banc>();
    QVERIFY(test::afficher(*m_banc->form));
}

// A series over 0 to 30 whose first number is `cible`.
void TestClavier::commencerSur(int cible)
{
    // Queued before the click, because the box that Command8 opens takes its answer during it.
    m_banc->boites.reponses.push_back(QStringLiteral("30"));
    controle<QAbstractButton>("Command8")->click();
    // The half aims at the middle of the number's slot: for 25, 25.5 / 30 = 0.85, and 0.85 of 30
    // is 25.5, which truncates to 25 despite any rounding error. The target must stay below 30 to
    // keep the value under 1.
    m_banc->hasard.valeurs = {(cible + 0.5) / 30};
    controle<QAbstractButton>("Command6")->click();
    QCOMPARE(m_banc->form->tirage(), cible);
    QCOMPARE(QApplication::focusWidget(), controle<QWidget>("Text2"));
}

// Each character as the key press that types it, without a modifier.
void TestClavier::taper(const QString &texte)
{
    for (const QChar caractere : texte) {
        // Key_unknown gives no hint of the key, so the rewriting has to work from the event's
        // text.
        QTest::sendKeyEvent(QTest::Click, controle<QLineEdit>("Text2"), Qt::Key_unknown,
                            QString(caractere), Qt::NoModifier);
    }
}

void TestClavier::rangeeDesChiffres_data()
{
    QTest::addColumn<int>("cible");
    QTest::addColumn<QString>("frappes");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<bool>("gagne");
    QTest::newRow("25 par e accent aigu et parenthese") << 25 << "é("
                                                        << "25" << true;
    QTest::newRow("10 par et commercial et a accent grave") << 10 << "&à"
                                                            << "10" << true;
    QTest::newRow("tiret et paragraphe pour 6") << 6 << "-"
                                                << "6" << true;
    QTest::newRow("paragraphe belge") << 6 << "§"
                                      << "6" << true;
    QTest::newRow("souligne et point d'exclamation pour 8") << 8 << "_"
                                                            << "8" << true;
    QTest::newRow("point d'exclamation belge") << 8 << "!"
                                               << "8" << true;
    // 34 and 79 lie above the maximum of 30, so this row and the next check the digits without a
    // win.
    QTest::newRow("guillemet apostrophe") << 5 << "\"'"
                                          << "34" << false;
    QTest::newRow("cedille et e grave") << 29 << "èç"
                                        << "79" << false;
    QTest::newRow("chiffres avec Maj inchanges") << 19 << "19"
                                                 << "19" << true;
    QTest::newRow("lettres inchangees") << 1 << "a"
                                        << "a" << false;
}

void TestClavier::rangeeDesChiffres()
{
    QFETCH(int, cible);
    QFETCH(QString, frappes);
    QFETCH(QString, text2);
    QFETCH(bool, gagne);
    commencerSur(cible);
    taper(frappes);
    QCOMPARE(controle<QLineEdit>("Text2")->text(), text2);
    // A win moves on to exercise 2 with no further click.
    if (gagne) {
        QCOMPARE(controle<QLabel>("Text1")->text(), test::mots(*m_banc->form, cible));
        QCOMPARE(m_banc->form->numeroExercice(), 2);
    } else {
        QCOMPARE(m_banc->form->numeroExercice(), 1);
    }
}

void TestClavier::moinsDuPaveNumerique()
{
    commencerSur(25);
    auto *text2 = controle<QLineEdit>("Text2");
    // The digit row's 6 sends this same character; rewritten here, the box would end up with 61.
    QTest::keyClick(text2, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(text2, Qt::Key_1, Qt::KeypadModifier);
    QCOMPARE(text2->text(), QStringLiteral("-1"));
    QCOMPARE(controle<QLabel>("Text1")->text(), QString());
}

void TestClavier::textesNonTapes()
{
    commencerSur(25);
    auto *text2 = controle<QLineEdit>("Text2");
    // Rewritten, this would read 25, the number drawn, and win; left alone, it counts as zero.
    QGuiApplication::clipboard()->setText(QStringLiteral("é("));
    text2->paste();
    QCOMPARE(text2->text(), QStringLiteral("é("));
    QCOMPARE(controle<QLabel>("Text1")->text(), QStringLiteral("zéro"));
    text2->setText(QStringLiteral("&"));
    QCOMPARE(text2->text(), QStringLiteral("&"));
}

void TestClavier::optionCoupee()
{
    auto *option = controle<QAction>("ChiffresSansMaj");
    QVERIFY(option->isCheckable());
    QVERIFY(option->isChecked());
    option->trigger();
    QVERIFY(!option->isChecked());
    commencerSur(2);
    // With the option on, this key would give 2 and win.
    taper(QStringLiteral("é"));
    QCOMPARE(controle<QLineEdit>("Text2")->text(), QStringLiteral("é"));
    QCOMPARE(controle<QLabel>("Text1")->text(), QStringLiteral("zéro"));
    QCOMPARE(m_banc->form->numeroExercice(), 1);
    // Kept for the next start.
    QCOMPARE(reglages::ouvrir()->value(reglages::cle::ChiffresSansMajuscule).toBool(), false);
    m_banc->relancer();
    QVERIFY(!controle<QAction>("ChiffresSansMaj")->isChecked());
    // Switching back on must survive a restart as well; the item is looked up afresh after each
    // one.
    controle<QAction>("ChiffresSansMaj")->trigger();
    m_banc->relancer();
    QVERIFY(controle<QAction>("ChiffresSansMaj")->isChecked());
}

QTEST_MAIN(TestClavier)
#include "test_clavier.moc"
