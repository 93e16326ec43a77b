// SPDX-License-Identifier: GPL-3.0-or-later
// The voice on the window, through the scripted voice: what is said at «Bravo !» with the option
// on, in every spelling and country; nothing said while it is off, before the win or outside a
// series; «Écouter» during a series; the dictation of numbers, which hides the words until the
// win and says each new number once; the items greyed while the voice cannot speak; and the
// screen reader's rule.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "runtime/qt/reglages.h"
#include "tests/support/banc.h"

using namespace tivarel;

class TestEcoute : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ditALaReussite_data();
    void ditALaReussite();
    void rienDit_data();
    void rienDit();
    void ecouterDitLeNombre_data();
    void ecouterDitLeNombre();
    void dicteeCacheLesMotsJusquALaReussite();
    void dicteeSansVoixEstUneLecture();
    void grisesTantQueLaVoixNeParlePas_data();
    void grisesTantQueLaVoixNeParlePas();
    void demarreeApresLaPremierePeinture();
    void choixGardesEtFigesEnSerie();
    void lecteurDEcranSeulementSiChoisiDansLeCompte();
    void captureDeLaDictee();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    window::Form1 &form() const { return *m_banc->form; }
    const QStringList &dits() const { return m_banc->voix.dits(); }
    void choisir(const char *action) const { controle<QAction>(action)->trigger(); }
    // The range from n to n: the series draws n alone.
    void seulement(int n) const
    {
        m_banc->boites.reponses.push_back(QString::number(n));
        controle<QAbstractButton>("Command8")->click();
        m_banc->boites.reponses.push_back(QString::number(n));
        controle<QAbstractButton>("Command7")->click();
    }
    void commencer() const { controle<QAbstractButton>("Command6")->click(); }
    void taper(const QString &chiffres) const
    {
        QTest::keyClicks(controle<QLineEdit>("Text2"), chiffres);
    }
    void gagner() const { taper(QString::number(form().tirage())); }

    std::unique_ptr<test::Banc> m_banc;
};

void TestEcoute::init()
{
    m_banc = std::make_unique<test::Banc>();
    m_banc->voix.demarrer();
    QVERIFY(test::afficher(form()));
}

void TestEcoute::cleanup()
{
    m_banc.reset();
}

void TestEcoute::ditALaReussite_data()
{
    QTest::addColumn<QString>("orthographe");
    QTest::addColumn<QString>("pays");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("attendu");
    const QString trad = QStringLiteral("traditionnelle");
    const QString rect = QStringLiteral("rectifiee");
    QTest::newRow("71 Belgique") << trad << "deBelgique" << 71 << "septante et un";
    QTest::newRow("71 Belgique, rectifiee") << rect << "deBelgique" << 71 << "septante-et-un";
    QTest::newRow("80080 Suisse") << trad << "deSuisse" << 80080 << "huitante mille huitante";
    QTest::newRow("80080 Suisse, rectifiee")
        << rect << "deSuisse" << 80080 << "huitante-mille-huitante";
    QTest::newRow("82 France, respelled") << trad << "deFrance" << 82 << "quatre-vin-deux";
    QTest::newRow("91 France, respelled") << trad << "deFrance" << 91 << "quatre-vin-onze";
    QTest::newRow("82 Belgique, respelled") << trad << "deBelgique" << 82 << "quatre-vin-deux";
    QTest::newRow("97 France, unchanged") << trad << "deFrance" << 97 << "quatre-vingt-dix-sept";
    QTest::newRow("80 France, unchanged") << rect << "deFrance" << 80 << "quatre-vingts";
    QTest::newRow("82 Suisse") << rect << "deSuisse" << 82 << "huitante-deux";
}

// Once, at the win, never before it; in the chosen words and in the country's voice.
void TestEcoute::ditALaReussite()
{
    QFETCH(QString, orthographe);
    QFETCH(QString, pays);
    QFETCH(int, nombre);
    QFETCH(QString, attendu);
    choisir(orthographe.toLatin1().constData());
    choisir(pays.toLatin1().constData());
    choisir("direApresReussite");
    seulement(nombre);
    commencer();
    taper(QString::number(nombre).chopped(1));
    QVERIFY(dits().isEmpty());
    QVERIFY(controle<QLabel>("Label3")->isHidden());
    taper(QString::number(nombre).right(1));
    QVERIFY(controle<QLabel>("Label3")->isVisible());
    QCOMPARE(dits(), QStringList{attendu});
    QCOMPARE(m_banc->voix.pays(), form().pays());
    // An Enter on «Suite», another number: nothing more until it is won.
    controle<QAbstractButton>("Command1")->click();
    QCOMPARE(dits().size(), 1);
}

void TestEcoute::rienDit_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("quand");
    QTest::newRow("option off, at the win") << false << "win";
    QTest::newRow("option on, a wrong answer") << true << "wrong";
    QTest::newRow("option on, Écouter before a series") << true << "before";
    QTest::newRow("option on, Écouter after Arrêter") << true << "after";
}

void TestEcoute::rienDit()
{
    QFETCH(bool, option);
    QFETCH(QString, quand);
    if (option) {
        choisir("direApresReussite");
    }
    seulement(7);
    auto *ecouter = controle<QAction>("Ecouter");
    if (quand == QLatin1String("before")) {
        QVERIFY(!ecouter->isEnabled());
        QTest::keyClick(&form(), Qt::Key_F5);
        ecouter->trigger();
    } else {
        commencer();
        taper(quand == QLatin1String("wrong") ? QStringLiteral("8") : QStringLiteral("7"));
        if (quand == QLatin1String("after")) {
            m_banc->voix.oublier();
            controle<QAbstractButton>("Command2")->click();
            QVERIFY(!ecouter->isEnabled());
            QTest::keyClick(&form(), Qt::Key_F5);
            ecouter->trigger();
        }
    }
    QCOMPARE(dits(), QStringList{});
}

void TestEcoute::ecouterDitLeNombre_data()
{
    QTest::addColumn<QKeyCombination>("touche");
    QTest::newRow("F5") << QKeyCombination(Qt::Key_F5);
    QTest::newRow("Ctrl+E in the answer box") << QKeyCombination(Qt::CTRL | Qt::Key_E);
}

// The number to read, from the answer box, before the win and after it; the option off.
void TestEcoute::ecouterDitLeNombre()
{
    QFETCH(QKeyCombination, touche);
    choisir("deBelgique");
    seulement(71);
    commencer();
    auto *reponse = controle<QLineEdit>("Text2");
    QVERIFY(reponse->hasFocus());
    QVERIFY(controle<QAction>("Ecouter")->isEnabled());
    QTest::keyClick(reponse, touche.key(), touche.keyboardModifiers());
    QCOMPARE(dits(), QStringList{QStringLiteral("septante et un")});
    QCOMPARE(reponse->text(), QString()); // the key typed nothing
    gagner();
    QTest::keyClick(controle<QAbstractButton>("Command1"), touche.key(),
                    touche.keyboardModifiers());
    QCOMPARE(dits().size(), 2);
}

// Each new number said once, the reading box saying to listen; the words written back as ever;
// at the win the reading box shows the words too. The rest of the series is unchanged.
void TestEcoute::dicteeCacheLesMotsJusquALaReussite()
{
    choisir("dictee");
    m_banc->boites.reponses.push_back(QStringLiteral("80"));
    controle<QAbstractButton>("Command8")->click();
    m_banc->boites.reponses.push_back(QStringLiteral("80"));
    controle<QAbstractButton>("Command7")->click();
    m_banc->boites.reponses.push_back(QStringLiteral("99"));
    controle<QAbstractButton>("Command8")->click();
    commencer();
    QVERIFY(form().dicteeEnCours());
    auto *lecture = controle<QLineEdit>("Text3");
    auto *ecrits = controle<QLabel>("Text1");
    for (int exercice = 1; exercice <= 3; ++exercice) {
        const int n = form().tirage();
        const QString mots = test::mots(form(), n);
        QCOMPARE(lecture->text(), window::Ecoute);
        QCOMPARE(dits(), QStringList{voix::motsADire(form().nombres(), n)});
        taper(QString::number(n).left(1));
        QCOMPARE(ecrits->text(), test::mots(form(), n / 10));
        QCOMPARE(lecture->text(), window::Ecoute);
        taper(QString::number(n).mid(1));
        QVERIFY(controle<QLabel>("Label3")->isVisible());
        QCOMPARE(lecture->text(), mots);
        QCOMPARE(ecrits->text(), mots);
        QCOMPARE(dits().size(), 1); // the option «Dire le nombre» is off
        QCOMPARE(form().numeroExercice(), exercice + 1);
        m_banc->voix.oublier();
        controle<QAbstractButton>("Command1")->click();
    }
    QCOMPARE(m_banc->carnet.victoires.size(), 3U);
    QVERIFY(m_banc->carnet.debuts.back().dictee);
    controle<QAbstractButton>("Command2")->click();
    QCOMPARE(lecture->text(), window::Consigne);
}

// The option kept, but no voice: the series is one of reading, the words shown.
void TestEcoute::dicteeSansVoixEstUneLecture()
{
    choisir("dictee");
    voix::VoixScriptee muette(false);
    muette.demarrer();
    m_banc->form.reset();
    m_banc->form = std::make_unique<window::Form1>(m_banc->services({.voix = &muette}));
    QVERIFY(test::afficher(form()));
    QVERIFY(controle<QAction>("dictee")->isChecked());
    seulement(5);
    commencer();
    QVERIFY(!form().dicteeEnCours());
    QCOMPARE(controle<QLineEdit>("Text3")->text(), test::mots(form(), 5));
    gagner();
    QVERIFY(controle<QLabel>("Label3")->isVisible());
}

void TestEcoute::grisesTantQueLaVoixNeParlePas_data()
{
    QTest::addColumn<bool>("disponible");
    QTest::newRow("no engine") << false;
    QTest::newRow("the engine ready after the window") << true;
}

// Before the voice is started (the instant up to the first paint) the options are there; once
// started, greyed with the sentence until it is ready, then the options between two series and «Écouter» during one.
void TestEcoute::grisesTantQueLaVoixNeParlePas()
{
    QFETCH(bool, disponible);
    voix::VoixScriptee voix(disponible);
    m_banc->form.reset();
    m_banc->form = std::make_unique<window::Form1>(m_banc->services({.voix = &voix}));
    QVERIFY(test::afficher(form()));
    auto *dire = controle<QAction>("direApresReussite");
    auto *dictee = controle<QAction>("dictee");
    auto *ecouter = controle<QAction>("Ecouter");
    const auto etats = [&] {
        return QList<bool>{dire->isEnabled(), dictee->isEnabled(), ecouter->isEnabled()};
    };
    QCOMPARE(etats(), (QList<bool>{true, true, false}));
    for (const QAction *item : {dire, dictee, ecouter}) {
        QCOMPARE(item->statusTip(), QString());
    }
    QSignalSpy change(&voix, &voix::Voix::disponibiliteChangee);
    form().preparerLaVoix(); // as the program does after the first paint
    QCOMPARE(change.count(), 1);
    QCOMPARE(etats(), (QList<bool>{disponible, disponible, false}));
    for (const QAction *item : {dire, dictee, ecouter}) {
        QCOMPARE(item->statusTip(), disponible ? QString() : voix::AInstaller);
        QCOMPARE(item->toolTip() == voix::AInstaller, !disponible);
    }
    QVERIFY(voix::AInstaller.contains(QStringLiteral("speech-dispatcher-espeak-ng")));
    commencer();
    QCOMPARE(etats(), (QList<bool>{false, false, disponible}));
    controle<QAbstractButton>("Command2")->click();
    QCOMPARE(etats(), (QList<bool>{disponible, disponible, false}));
}

// The voice's engine is started after the window's first paint, whatever the settings, and never
// before: the window's start alone leaves it stopped.
void TestEcoute::demarreeApresLaPremierePeinture()
{
    voix::VoixScriptee voix;
    m_banc->form.reset();
    m_banc->form = std::make_unique<window::Form1>(m_banc->services({.voix = &voix}));
    QVERIFY(test::afficher(form()));
    QCOMPARE(voix.etat(), voix::Voix::Etat::Arretee);
    form().preparerLaVoix(); // as the program does after the first paint
    QCOMPARE(voix.etat(), voix::Voix::Etat::Prete);
    seulement(42);
    commencer();
    QVERIFY(controle<QAction>("Ecouter")->isEnabled());
    choisir("Ecouter");
    QCOMPARE(voix.dits(), QStringList{QStringLiteral("quarante-deux")});
}

// Both off at the first start, kept for the next one.
void TestEcoute::choixGardesEtFigesEnSerie()
{
    auto *dire = controle<QAction>("direApresReussite");
    QVERIFY(!dire->isChecked());
    QVERIFY(!controle<QAction>("dictee")->isChecked());
    choisir("direApresReussite");
    choisir("dictee");
    m_banc->relancer();
    QVERIFY(controle<QAction>("direApresReussite")->isChecked());
    QVERIFY(controle<QAction>("dictee")->isChecked());
    choisir("dictee");
    m_banc->relancer();
    QVERIFY(controle<QAction>("direApresReussite")->isChecked());
    QVERIFY(!controle<QAction>("dictee")->isChecked());
}

// The school's file turns the option on for every account. Without a screen reader it applies;
// with one running, which reads the number already, the voice stays off until the teacher chooses
// it in the account. Qt turns its accessibility on only with an AT-SPI bus: where it cannot, the
// screen reader's half is skipped.
void TestEcoute::lecteurDEcranSeulementSiChoisiDansLeCompte()
{
    // The run's settings folder, where the bench keeps the user's file and the computer's alike.
    const QString dossier =
        QSettings(QSettings::UserScope, reglages::Organisation, reglages::Application)
            .fileName()
            .section(QLatin1Char('/'), 0, -3);
    QTemporaryDir ecole;
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, ecole.path());
    const auto restaurer = qScopeGuard([&] {
        QAccessible::setActive(false);
        m_banc->form.reset();
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dossier);
    });
    QSettings(QSettings::SystemScope, reglages::Organisation, reglages::Application)
        .setValue(reglages::cle::DireApresReussite, true);
    m_banc->relancer();
    QVERIFY(controle<QAction>("direApresReussite")->isChecked());
    seulement(3);
    const auto serie = [this] {
        m_banc->voix.oublier();
        commencer();
        gagner();
        controle<QAbstractButton>("Command2")->click();
        return dits();
    };
    QCOMPARE(serie(), QStringList{QStringLiteral("trois")});

    QAccessible::setActive(true);
    if (!QAccessible::isActive()) {
        QSKIP("Qt's accessibility cannot be turned on without an AT-SPI bus");
    }
    QCOMPARE(serie(), QStringList{});
    // Chosen in the account: off then on again.
    choisir("direApresReussite");
    choisir("direApresReussite");
    QCOMPARE(serie(), QStringList{QStringLiteral("trois")});
}

// The dictation on the screen: the reading box says to listen, then the words at the win.
void TestEcoute::captureDeLaDictee()
{
    choisir("dictee");
    choisir("deSuisse");
    seulement(80080);
    commencer();
    taper(QStringLiteral("800"));
    test::capturer(form(), QStringLiteral("dictee-ecoute"), 1);
    QVERIFY(test::texteEntier(*controle<QLineEdit>("Text3")));
    taper(QStringLiteral("80"));
    test::capturer(form(), QStringLiteral("dictee-reussie"), 1);
    QVERIFY(test::texteEntier(*controle<QLineEdit>("Text3")));
}

QTEST_MAIN(TestEcoute)
#include "test_ecoute.moc"
