// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling and the country of the number words on the real window: the two submenus of
// Options and their mnemonics, the choice kept for the next start, a series won in the chosen
// words, the items out of reach during a series, and each table built once, when first chosen.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "numbers/integrees.h"
#include "runtime/qt/reglages.h"
#include "tests/support/banc.h"

using namespace tivarel;
using numbers::Orthographe;
using numbers::Pays;

class TestOrthographe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parDefaut();
    void sousMenus();
    void auClavier();
    void choixGardes_data();
    void choixGardes();
    void reglagesIllisibles();
    void serieRectifieeEnSuisse();
    void inaccessiblesPendantUneSerie();
    void chaqueTableUneFois();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    window::Form1 &form() const { return *m_banc->form; }
    void redemarrer();

    std::unique_ptr<test::Banc> m_banc;
};

void TestOrthographe::init()
{
    m_banc = std::make_unique<test::Banc>();
    QVERIFY(test::afficher(form()));
}

void TestOrthographe::cleanup()
{
    m_banc.reset();
    reglages::ouvrir()->clear();
}

// A new window on the same settings, as at the next start.
void TestOrthographe::redemarrer()
{
    m_banc->relancer();
}

void TestOrthographe::parDefaut()
{
    QVERIFY(controle<QAction>("traditionnelle")->isChecked());
    QVERIFY(controle<QAction>("deFrance")->isChecked());
    QCOMPARE(form().orthographe(), Orthographe::Traditionnelle);
    QCOMPARE(form().pays(), Pays::France);
    QCOMPARE(form().tablesConstruites(), 1);
    const numbers::TableNombres attendu = numbers::ConstruireNombres();
    QCOMPARE(form().nombres().octets(), attendu.octets());
    for (int n = 0; n <= numbers::DerniereEntree; ++n) {
        if (form().nombres()[n] != attendu[n]) {
            QFAIL(qPrintable(QStringLiteral("entry %1").arg(n)));
        }
    }
}

// Between Menu and ?, each a submenu of exclusive items, one checked.
void TestOrthographe::sousMenus()
{
    auto *options = controle<QMenu>("Options");
    QVERIFY(options);
    const QList<QAction *> barre = form().menuBar()->actions();
    QCOMPARE(barre.indexOf(options->menuAction()),
             barre.indexOf(controle<QMenu>("Menu")->menuAction()) + 1);
    QCOMPARE(barre.indexOf(controle<QMenu>("Help")->menuAction()),
             barre.indexOf(options->menuAction()) + 1);

    const struct
    {
        const char *menu;
        const char *titre;
        QStringList articles;
    } sousMenus[] = {
        {"MenuOrthographe", "&Orthographe", {"&traditionnelle", "&rectifiée (1990)"}},
        {"MenuNombres", "&Nombres", {"de &France", "de &Belgique", "de &Suisse"}},
    };
    for (const auto &s : sousMenus) {
        auto *menu = controle<QMenu>(s.menu);
        QVERIFY(menu);
        QVERIFY(options->actions().contains(menu->menuAction()));
        QCOMPARE(menu->title(), QString::fromUtf8(s.titre));
        QStringList textes;
        int cochees = 0;
        for (const QAction *action : menu->actions()) {
            textes << action->text();
            QVERIFY(action->isCheckable());
            QVERIFY(action->actionGroup() && action->actionGroup()->isExclusive());
            cochees += action->isChecked() ? 1 : 0;
        }
        QCOMPARE(textes, s.articles);
        QCOMPARE(cochees, 1);
    }
}

// Alt+O, O, R: the rectified spelling, from the keyboard alone.
void TestOrthographe::auClavier()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    auto *options = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(options);
    QCOMPARE(options->objectName(), QStringLiteral("Options"));
    QTest::keyClick(options, Qt::Key_O);
    QTRY_VERIFY(QApplication::activePopupWidget() != options);
    auto *orthographe = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(orthographe);
    QCOMPARE(orthographe->objectName(), QStringLiteral("MenuOrthographe"));
    QTest::keyClick(orthographe, Qt::Key_R);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(controle<QAction>("rectifiee")->isChecked());
    QCOMPARE(form().orthographe(), Orthographe::Rectifiee);
    QCOMPARE(test::mots(form(), 21), QStringLiteral("vingt-et-un"));
}

void TestOrthographe::choixGardes_data()
{
    QTest::addColumn<QString>("orthographe");
    QTest::addColumn<QString>("pays");
    QTest::addColumn<QString>("mots71"); // the words of 71 in the chosen table
    QTest::addColumn<QString>("ecrit");  // the two settings as written, "orthographe pays"

    QTest::newRow("rectifiée de France") << "rectifiee"
                                         << "deFrance"
                                         << "soixante-et-onze"
                                         << "rectifiee france";
    QTest::newRow("traditionnelle de Belgique") << "traditionnelle"
                                                << "deBelgique"
                                                << "septante et un"
                                                << "traditionnelle belgique";
    QTest::newRow("rectifiée de Suisse") << "rectifiee"
                                         << "deSuisse"
                                         << "septante-et-un"
                                         << "rectifiee suisse";
}

void TestOrthographe::choixGardes()
{
    QFETCH(QString, orthographe);
    QFETCH(QString, pays);
    QFETCH(QString, mots71);
    QFETCH(QString, ecrit);

    controle<QAction>(qPrintable(orthographe))->trigger();
    controle<QAction>(qPrintable(pays))->trigger();
    QCOMPARE(test::mots(form(), 71), mots71);
    {
        const auto parametres = reglages::ouvrir();
        QCOMPARE(parametres->value(reglages::cle::Orthographe).toString() + QLatin1Char(' ') +
                     parametres->value(reglages::cle::Pays).toString(),
                 ecrit);
    }

    redemarrer();
    QVERIFY(controle<QAction>(qPrintable(orthographe))->isChecked());
    QVERIFY(controle<QAction>(qPrintable(pays))->isChecked());
    // No table is built at the start: the default one is in the program, another one waits for
    // its first word to be read; then only the chosen table is built.
    const bool integree = numbers::tableIntegree(form().orthographe(), form().pays()).has_value();
    QCOMPARE(form().tablesConstruites(), integree ? 1 : 0);
    QCOMPARE(test::mots(form(), 71), mots71);
    QCOMPARE(form().tablesConstruites(), 1);
    QCOMPARE(QString::fromLatin1(numbers::nomDe(form().orthographe()).data()) + QLatin1Char(' ') +
                 QString::fromLatin1(numbers::nomDe(form().pays()).data()),
             ecrit);
}

// A value the program does not know, written by hand in the file, gives the default.
void TestOrthographe::reglagesIllisibles()
{
    m_banc->form.reset();
    {
        const auto parametres = reglages::ouvrir();
        parametres->setValue(reglages::cle::Orthographe, QStringLiteral("Rectifiée"));
        parametres->setValue(reglages::cle::Pays, 3);
    }
    redemarrer();
    QCOMPARE(form().orthographe(), Orthographe::Traditionnelle);
    QCOMPARE(form().pays(), Pays::France);
    QVERIFY(controle<QAction>("traditionnelle")->isChecked());
    QVERIFY(controle<QAction>("deFrance")->isChecked());
    QCOMPARE(test::mots(form(), 71), QStringLiteral("soixante et onze"));
}

// The child reads «huitante-et-un», types 81 and wins.
void TestOrthographe::serieRectifieeEnSuisse()
{
    controle<QAction>("rectifiee")->trigger();
    controle<QAction>("deSuisse")->trigger();
    m_banc->boites.reponses = {QStringLiteral("81"), QStringLiteral("81")};
    controle<QAbstractButton>("Command8")->click();
    controle<QAbstractButton>("Command7")->click();
    QCOMPARE(form().minimum(), 81.0);
    QCOMPARE(form().maximum(), 81.0);

    controle<QAbstractButton>("Command6")->click();
    QCOMPARE(controle<QLineEdit>("Text3")->text(), QStringLiteral("huitante-et-un"));
    QTest::keyClicks(controle<QLineEdit>("Text2"), QStringLiteral("8"));
    QCOMPARE(controle<QLabel>("Text1")->text(), QStringLiteral("huit"));
    QVERIFY(!controle<QWidget>("Command1")->isVisible());
    QTest::keyClicks(controle<QLineEdit>("Text2"), QStringLiteral("1"));
    QCOMPARE(controle<QLabel>("Text1")->text(), QStringLiteral("huitante-et-un"));
    QVERIFY(controle<QWidget>("Command1")->isVisible());
    QCOMPARE(form().numeroExercice(), 2);
    test::capturer(form(), QStringLiteral("rectifiee-suisse-81"), 1.0);
}

// During a series the table must not change under the child's eyes: every item is disabled from
// the start to the stop, and a trigger then does nothing.
void TestOrthographe::inaccessiblesPendantUneSerie()
{
    const char *articles[] = {"traditionnelle", "rectifiee", "deFrance", "deBelgique", "deSuisse"};
    const auto actifs = [&] {
        int n = 0;
        for (const char *nom : articles) {
            n += controle<QAction>(nom)->isEnabled() ? 1 : 0;
        }
        return n;
    };
    QCOMPARE(actifs(), 5);
    controle<QAbstractButton>("Command6")->click();
    QCOMPARE(actifs(), 0);
    controle<QAction>("deBelgique")->trigger();
    QCOMPARE(form().pays(), Pays::France);
    QVERIFY(controle<QAction>("deFrance")->isChecked());
    controle<QAbstractButton>("Command2")->click();
    QCOMPARE(actifs(), 5);
    QCOMPARE(controle<QLineEdit>("Text3")->text(), window::Consigne);
}

// Switching back and forth builds each table once, when its first word is read; the idle window
// keeps its instruction.
void TestOrthographe::chaqueTableUneFois()
{
    const numbers::TableNombres *france = &form().nombres();
    controle<QAction>("deSuisse")->trigger();
    QCOMPARE(form().tablesConstruites(), 1);
    QCOMPARE(test::mots(form(), 80080), QStringLiteral("huitante mille huitante"));
    QCOMPARE(form().tablesConstruites(), 2);
    const numbers::TableNombres *suisse = &form().nombres();
    controle<QAction>("deFrance")->trigger();
    QCOMPARE(&form().nombres(), france);
    controle<QAction>("deSuisse")->trigger();
    QCOMPARE(&form().nombres(), suisse);
    QCOMPARE(form().tablesConstruites(), 2);
    QCOMPARE(controle<QLineEdit>("Text3")->text(), window::Consigne);
}

// The settings go to a folder of their own, made before the application reads any.
int main(int argc, char *argv[])
{
    const QTemporaryDir dossier;
    qputenv("XDG_CONFIG_HOME", dossier.path().toUtf8());
    qputenv("XDG_CONFIG_DIRS", (dossier.path() + QStringLiteral("/systeme")).toUtf8());
    QApplication application(argc, argv);
    TestOrthographe test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_orthographe.moc"
