// SPDX-License-Identifier: GPL-3.0-or-later
// Practice that follows the child, on the window: the options off keep the plain draw; a series
// of a set length ends by itself as «Arrêter» ends it and shows its account, which a screen
// reader is told of; the draw of the hard numbers starts once the record book has answered.
#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include "series/calculs.h"
#include "tests/support/banc.h"

using namespace tivarel;

namespace {

void tic(window::Form1 &form)
{
    QMetaObject::invokeMethod(form.findChild<QTimer *>(QStringLiteral("Timer1")), "timeout",
                              Qt::DirectConnection);
}

} // namespace

class TestPratique : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sansLesOptionsLeTirageDAujourdhui_data();
    void sansLesOptionsLeTirageDAujourdhui();
    void dixNombresFinitCommeArreter();
    void deuxMinutesFinitAuTic();
    void lecteurDEcranEntendLeBilan();
    void tirageDuCarnet();
    void choixGardesEtFigesEnSerie();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    window::Form1 &form() const { return *m_banc->form; }
    void choisir(const char *action) const { controle<QAction>(action)->trigger(); }
    void inscrire(const QString &nom) const
    {
        m_banc->boites.reponses.push_back(nom);
        choisir("nom");
    }
    // Types the number drawn after `secondes`, with a wrong digit erased first when asked.
    void gagner(std::int64_t secondes, bool efface = false) const
    {
        m_banc->horloge.maintenant += secondes;
        QLineEdit *reponse = controle<QLineEdit>("Text2");
        if (efface) {
            QTest::keyClick(reponse, Qt::Key_9);
            QTest::keyClick(reponse, Qt::Key_Backspace);
        }
        QTest::keyClicks(reponse, QString::number(form().tirage()));
    }
    // From 1 up: no «zéro» won at «Suite» without a key.
    void sansZero() const
    {
        m_banc->boites.reponses.push_back(QStringLiteral("1"));
        controle<QAbstractButton>("Command7")->click();
    }
    // `n` exercises won at `secondes` each, with a tick after each win.
    void serieDe(int n, std::int64_t secondes)
    {
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                controle<QAbstractButton>("Command1")->click();
            }
            gagner(secondes);
            tic(form());
        }
    }

    std::unique_ptr<test::Banc> m_banc;
};

void TestPratique::init()
{
    m_banc = std::make_unique<test::Banc>();
    QVERIFY(test::afficher(form()));
}

void TestPratique::cleanup()
{
    m_banc.reset();
}

void TestPratique::sansLesOptionsLeTirageDAujourdhui_data()
{
    QTest::addColumn<bool>("difficiles");
    QTest::addColumn<int>("exercicesConnus");
    QTest::newRow("options off") << false << 500;
    QTest::newRow("difficiles, too little known") << true << 29;
    QTest::newRow("difficiles, answer not taken") << true << 500;
}

// The same seed gives the same numbers as the plain draw, the first one included.
void TestPratique::sansLesOptionsLeTirageDAujourdhui()
{
    QFETCH(bool, difficiles);
    QFETCH(int, exercicesConnus);
    if (difficiles) {
        choisir("difficilesDabord");
    }
    inscrire(QStringLiteral("Léa"));
    m_banc->carnet.antecedents.exercices = exercicesConnus;
    m_banc->carnet.antecedents.medianes = {1, 1, 30, 30, 1, 1};
    m_banc->hasard.graine(777);
    controle<QAbstractButton>("Command6")->click();
    QCOMPARE(m_banc->carnet.recherches.size(), difficiles ? 1U : 0U);
    if (exercicesConnus < series::ExercicesSuffisants) {
        m_banc->carnet.repondre();
    }
    runtime::GenerateurAleatoire attendu(777);
    QCOMPARE(form().tirage(),
             series::calculerTirage(series::FormeTirage::Debut, 0, 10, attendu.tirer()));
    for (int i = 0; i < 50; ++i) {
        gagner(2);
        controle<QAbstractButton>("Command1")->click();
        QCOMPARE(form().tirage(),
                 series::calculerTirage(series::FormeTirage::Suivant, 0, 10, attendu.tirer()));
    }
    QVERIFY(!form().tiragePondere());
    QVERIFY(controle<QTimer>("Timer1")->isActive());
    QVERIFY(!controle<QLabel>("Label10")->isVisible());
}

// Ten wins end the series with the figures that «Arrêter» records after the same moves, and the
// account compares with the previous series the record book found.
void TestPratique::dixNombresFinitCommeArreter()
{
    // The same moves in a free series, stopped by hand.
    sansZero();
    inscrire(QStringLiteral("Léa"));
    controle<QAbstractButton>("Command6")->click();
    serieDe(10, 9);
    controle<QAbstractButton>("Command2")->click();
    QCOMPARE(m_banc->carnet.fins.size(), 1U);
    const window::Fin arret = m_banc->carnet.fins[0];
    QCOMPARE(arret.chiffres.reussis, 10);
    QCOMPARE(arret.chiffres.secondes, 90);

    choisir("dixNombres");
    m_banc->carnet.antecedents.precedente = carnet::Serie{};
    m_banc->carnet.antecedents.precedente->rendement = 5.0;
    controle<QAbstractButton>("Command6")->click();
    QCOMPARE(m_banc->carnet.recherches.size(), 1U);
    QCOMPARE(m_banc->carnet.recherches[0].eleve, QStringLiteral("Léa"));
    QCOMPARE(m_banc->carnet.recherches[0].reussis, 10);
    QCOMPARE(m_banc->carnet.recherches[0].secondes, 0);
    m_banc->carnet.repondre();
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            controle<QAbstractButton>("Command1")->click();
        }
        gagner(9);
        if (i < 9) {
            tic(form());
        }
    }
    // The tenth win ends it once the answer check is over, without waiting for a tick.
    QVERIFY(controle<QTimer>("Timer1")->isActive());
    QCoreApplication::sendPostedEvents(&form(), QEvent::MetaCall);
    QVERIFY(!controle<QTimer>("Timer1")->isActive());
    QVERIFY(controle<QWidget>("Command6")->isVisible());
    QCOMPARE(controle<QLineEdit>("Text3")->text(), window::Consigne);
    QCOMPARE(m_banc->carnet.fins.size(), 2U);
    const window::Fin fin = m_banc->carnet.fins[1];
    QCOMPARE(fin.chiffres.reussis, arret.chiffres.reussis);
    QCOMPARE(fin.chiffres.secondes, arret.chiffres.secondes);
    QCOMPARE(fin.chiffres.rendement, arret.chiffres.rendement);
    QCOMPARE(fin.enCours.has_value(), arret.enCours.has_value());
    QCOMPARE(controle<QLineEdit>("Text5")->text(), QStringLiteral("00:01:30"));
    QCOMPARE(controle<QLineEdit>("Text6")->text(), QStringLiteral("6,6"));
    auto *bilan = controle<QLabel>("Label10");
    QVERIFY(bilan->isVisible());
    QCOMPARE(bilan->text(), QStringLiteral("10 nombres en 1 min 30 s \u2014 6,6 par minute\n"
                                           "Mieux que la dernière fois (5,0)"));
    test::capturer(form(), QStringLiteral("bilan-dix-nombres"), 1.0);
    // The next start takes the account away.
    controle<QAbstractButton>("Command6")->click();
    QVERIFY(!bilan->isVisible());
}

// The time is up at the tick of the second minute: the exercise on screen is not won.
void TestPratique::deuxMinutesFinitAuTic()
{
    choisir("deuxMinutes");
    controle<QAbstractButton>("Command6")->click();
    QCOMPARE(m_banc->carnet.recherches.size(), 0U); // no name: nothing to compare with
    serieDe(3, 30);
    controle<QAbstractButton>("Command1")->click();
    QTest::keyClick(controle<QLineEdit>("Text2"), Qt::Key_1);
    m_banc->horloge.maintenant += 29;
    tic(form());
    QVERIFY(controle<QTimer>("Timer1")->isActive());
    m_banc->horloge.maintenant += 1;
    tic(form());
    QVERIFY(!controle<QTimer>("Timer1")->isActive());
    QCOMPARE(m_banc->carnet.fins.size(), 1U);
    const window::Fin &fin = m_banc->carnet.fins[0];
    QCOMPARE(fin.chiffres.reussis, 3);
    QCOMPARE(fin.chiffres.secondes, 120);
    QCOMPARE(fin.chiffres.rendement, 1.5);
    QVERIFY(fin.enCours);
    QCOMPARE(fin.enCours->frappes, 1);
    QCOMPARE(controle<QLabel>("Label10")->text(),
             QStringLiteral("3 nombres en 2 min \u2014 1,5 par minute"));
    test::capturer(form(), QStringLiteral("bilan-deux-minutes"), 1.0);
}

// The account is a notification named by its text: shown, a screen reader speaks it. The
// offscreen platform has no screen-reader bridge to see the events themselves.
void TestPratique::lecteurDEcranEntendLeBilan()
{
    auto *bilan = controle<QLabel>("Label10");
    sansZero();
    choisir("dixNombres");
    controle<QAbstractButton>("Command6")->click();
    serieDe(10, 3);
    QVERIFY(bilan->isVisible());
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(bilan);
    QCOMPARE(interface->role(), QAccessible::Notification);
    QCOMPARE(interface->text(QAccessible::Name), bilan->text());
    QVERIFY(interface->text(QAccessible::Name).startsWith(QStringLiteral("10 nombres en 30 s")));
}

// The child's draw starts at the record book's answer, for the series it was asked for only.
void TestPratique::tirageDuCarnet()
{
    choisir("difficilesDabord");
    inscrire(QStringLiteral("Léa"));
    m_banc->boites.reponses.push_back(QStringLiteral("99"));
    controle<QAbstractButton>("Command8")->click();
    m_banc->carnet.antecedents.exercices = 30;
    m_banc->carnet.antecedents.medianes = {1, 1, 40, 40, std::nullopt, std::nullopt};
    controle<QAbstractButton>("Command6")->click();
    QVERIFY(!form().tiragePondere());
    m_banc->carnet.repondre();
    QVERIFY(form().tiragePondere());
    int de70a99 = 0;
    for (int i = 0; i < 200; ++i) {
        gagner(1, i % 7 == 0);
        controle<QAbstractButton>("Command1")->click();
        QVERIFY(form().tirage() >= 0 && form().tirage() <= 99);
        de70a99 += form().tirage() >= 70 ? 1 : 0;
    }
    QVERIFY2(de70a99 > 120, qPrintable(QString::number(de70a99))); // 80 % of the draws
    // An answer that comes after the series ended, or for an earlier one, is not taken.
    controle<QAbstractButton>("Command2")->click();
    controle<QAbstractButton>("Command6")->click();
    controle<QAbstractButton>("Command2")->click();
    controle<QAbstractButton>("Command6")->click();
    QCOMPARE(m_banc->carnet.attentes.size(), 2U);
    auto premier = m_banc->carnet.attentes[0];
    premier(m_banc->carnet.antecedents);
    QVERIFY(!form().tiragePondere());
}

void TestPratique::choixGardesEtFigesEnSerie()
{
    choisir("vingtNombres");
    choisir("difficilesDabord");
    m_banc->relancer();
    QCOMPARE(form().longueurSerie(), series::Longueur::VingtNombres);
    QVERIFY(controle<QAction>("vingtNombres")->isChecked());
    QVERIFY(controle<QAction>("difficilesDabord")->isChecked());
    controle<QAbstractButton>("Command6")->click();
    QVERIFY(!controle<QAction>("serieLibre")->isEnabled());
    QVERIFY(!controle<QAction>("difficilesDabord")->isEnabled());
    controle<QAbstractButton>("Command2")->click();
    QVERIFY(controle<QAction>("serieLibre")->isEnabled());
    QVERIFY(controle<QAction>("difficilesDabord")->isEnabled());
    // No bilan for a series stopped by hand.
    QVERIFY(!controle<QLabel>("Label10")->isVisible());
}

QTEST_MAIN(TestPratique)
#include "test_pratique.moc"
