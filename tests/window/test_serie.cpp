// SPDX-License-Identifier: GPL-3.0-or-later
// A series on the shown window, driven by the keyboard where a child would use it: start, the
// answer check as it is typed, next and stop, the draws, the chronometer, and screenshots of the
// two states of an exercise.
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <map>

#include "tests/support/banc.h"
#include "window/presentation/ajustement.h"

using namespace tivarel;

namespace {

const QColor VertClair(0, 255, 0);
const QColor Jaune(255, 255, 0);
const QColor Blanc(255, 255, 255);

QColor fond(const QWidget *boite)
{
    return boite->palette().color(QPalette::Base);
}

// The random values that make each form of the draw give `cible` over [minimum, maximum].
double auDebut(int cible, double minimum, double maximum)
{
    return (cible - minimum + 0.5) / (maximum - minimum);
}
double ensuite(int cible, double minimum, double maximum)
{
    return (cible - minimum + 0.5) / (maximum - minimum + 1);
}

// The largest value the random source can give.
using runtime::PresqueUn;

// The controls that come and go with the state of the series.
constexpr std::array ControlesDEtat = {"Command1", "Command2", "Command6", "Command7",
                                       "Command8", "Label1",   "Label2",   "Label3",
                                       "Text1",    "Text2",    "Frame1",   "Picture1"};

QStringList triee(QStringList noms)
{
    noms.sort();
    return noms;
}

const QStringList AuRepos = triee({"Command6", "Command7", "Command8"});
const QStringList EnAttente = triee({"Command2", "Label1", "Label2", "Text1", "Text2", "Frame1"});
const QStringList Repondu = triee(
    {"Command2", "Command1", "Label1", "Label2", "Label3", "Text1", "Text2", "Frame1", "Picture1"});

} // namespace

class TestSerie : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void serieAuClavier_data();
    void serieAuClavier();
    void lecture_data();
    void lecture();
    void longueurTapee_data();
    void longueurTapee();
    void changementSynchrone();
    void bornesEgales_data();
    void bornesEgales();
    void tiragesExtremes_data();
    void tiragesExtremes();
    void premierTirageSansLeMaximum();
    void tiragesSuivantsJusquAuMaximum();
    void seulLeDepartReinitialise();
    void tirageZeroDeLaSuite();
    void chronometre_data();
    void chronometre();
    void rendementQuiBaisse();
    void arretPuisReprise();
    void repriseApresReponseVide_data();
    void repriseApresReponseVide();
    void numeroAuDelaDe9999();
    void doubleClic_data();
    void doubleClic();
    void captures();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    window::Form1 &form() const { return *m_banc->form; }
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void taper(const QString &texte) { QTest::keyClicks(focus(), texte); }
    static void touche(Qt::Key cle, Qt::KeyboardModifiers modifs = Qt::NoModifier)
    {
        QTest::keyClick(focus(), cle, modifs);
    }
    QStringList visibles() const;
    void changerIntervalle(const QString &minimum, const QString &maximum);
    void commencer(double r);
    void gagner();
    void tic(std::int64_t secondesDepuisDebut);

    std::unique_ptr<test::Banc> m_banc;
    std::int64_t m_debut = 0;
    const int m_intervalle = QApplication::doubleClickInterval();
};

void TestSerie::init()
{
    m_banc = std::make_unique<test::Banc>();
    QVERIFY(test::afficher(*m_banc->form));
    m_debut = m_banc->horloge.maintenant;
}

void TestSerie::cleanup()
{
    m_banc.reset();
    QApplication::setDoubleClickInterval(m_intervalle);
}

QStringList TestSerie::visibles() const
{
    QStringList noms;
    for (const char *nom : ControlesDEtat) {
        if (controle<QWidget>(nom)->isVisible()) {
            noms << QString::fromLatin1(nom);
        }
    }
    return triee(noms);
}

// Through the two Changer buttons, maximum first so that the minimum never passes it.
void TestSerie::changerIntervalle(const QString &minimum, const QString &maximum)
{
    m_banc->boites.reponses.push_back(maximum);
    controle<QAbstractButton>("Command8")->click();
    m_banc->boites.reponses.push_back(minimum);
    controle<QAbstractButton>("Command7")->click();
}

// Starts from the keyboard; `r`, queued first, is the start draw.
void TestSerie::commencer(double r)
{
    m_banc->hasard.valeurs.push_front(r);
    m_debut = m_banc->horloge.maintenant;
    QCOMPARE(focus(), controle<QWidget>("Command6"));
    touche(Qt::Key_Return);
    QCOMPARE(focus(), controle<QWidget>("Text2"));
}

// Types the number drawn and moves on with Enter.
void TestSerie::gagner()
{
    // After a zero draw the box is already cleared and waiting again: the child types 0 too.
    if (focus() == controle<QWidget>("Text2")) {
        taper(QString::number(form().tirage()));
    }
    QCOMPARE(focus(), controle<QWidget>("Command1"));
    touche(Qt::Key_Return);
}

void TestSerie::tic(std::int64_t secondesDepuisDebut)
{
    m_banc->horloge.maintenant = m_debut + secondesDepuisDebut;
    QVERIFY(QMetaObject::invokeMethod(controle<QTimer>("Timer1"), "timeout", Qt::DirectConnection));
}

void TestSerie::serieAuClavier_data()
{
    QTest::addColumn<bool>("auClavier");
    QTest::newRow("arret par un clic") << false;
    QTest::newRow("arret au clavier") << true;
}

void TestSerie::serieAuClavier()
{
    QFETCH(bool, auClavier);
    auto *text1 = controle<QLabel>("Text1");
    auto *text2 = controle<QLineEdit>("Text2");
    auto *text3 = controle<QLineEdit>("Text3");
    auto *text4 = controle<QLineEdit>("Text4");
    auto *timer = controle<QTimer>("Timer1");
    QCOMPARE(visibles(), AuRepos);

    // Start: sept, then trois and cinq for the following exercises.
    m_banc->hasard.valeurs = {ensuite(3, 0, 10), ensuite(5, 0, 10)};
    commencer(auDebut(7, 0, 10));
    QCOMPARE(visibles(), EnAttente);
    QCOMPARE(text3->text(), QStringLiteral("sept"));
    QCOMPARE(fond(text3), Jaune);
    QCOMPARE(fond(text1), Blanc);
    QVERIFY(!text2->isReadOnly());
    QCOMPARE(text4->text(), QStringLiteral("Exercice  1"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(form().numeroExercice(), 1);

    // The right answer; what a wrong one does, and the keys after a win, are in lecture().
    taper(QStringLiteral("7"));
    QCOMPARE(text1->text(), QStringLiteral("sept"));
    QCOMPARE(visibles(), Repondu);
    QCOMPARE(fond(text3), VertClair);
    QCOMPARE(fond(text1), VertClair);
    QCOMPARE(focus(), controle<QWidget>("Command1"));
    QVERIFY(text2->isReadOnly());
    QCOMPARE(form().numeroExercice(), 2);

    // Enter moves on.
    touche(Qt::Key_Return);
    QCOMPARE(visibles(), EnAttente);
    QCOMPARE(text3->text(), QStringLiteral("trois"));
    QCOMPARE(fond(text3), Jaune);
    QCOMPARE(fond(text1), Blanc);
    QCOMPARE(text1->text(), QString());
    QCOMPARE(text2->text(), QString());
    QVERIFY(!text2->isReadOnly());
    QCOMPARE(focus(), text2);
    QCOMPARE(text4->text(), QStringLiteral("Exercice  2"));
    QCOMPARE(form().numeroExercice(), 2);

    // So does the keypad's Enter.
    taper(QStringLiteral("3"));
    QCOMPARE(form().numeroExercice(), 3);
    QCOMPARE(focus(), controle<QWidget>("Command1"));
    touche(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(text3->text(), QStringLiteral("cinq"));
    QCOMPARE(text4->text(), QStringLiteral("Exercice  3"));
    QCOMPARE(focus(), text2);

    tic(42);
    taper(QStringLiteral("4"));
    if (auClavier) {
        // Tab goes from the answer to the one button shown, Arrêter.
        touche(Qt::Key_Tab);
        QCOMPARE(focus(), controle<QWidget>("Command2"));
        touche(Qt::Key_Return);
    } else {
        QTest::mouseClick(controle<QWidget>("Command2"), Qt::LeftButton);
    }
    QCOMPARE(visibles(), AuRepos);
    QVERIFY(!timer->isActive());
    QCOMPARE(text3->text(), window::Consigne);
    QCOMPARE(fond(text3), Blanc);
    QCOMPARE(text1->text(), QString());
    QCOMPARE(text2->text(), QString());
    QCOMPARE(text4->text(), QStringLiteral("Exercice  3"));
    QCOMPARE(controle<QLineEdit>("Text5")->text(), QStringLiteral("00:00:42"));
    QCOMPARE(controle<QLineEdit>("Text6")->text(), QStringLiteral("2,8"));
    QCOMPARE(form().numeroExercice(), 3);
}

void TestSerie::lecture_data()
{
    QTest::addColumn<int>("cible");
    QTest::addColumn<QTestEventList>("frappes");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<bool>("gagne");
    QTest::addColumn<QString>("text2");

    const auto tape = [](const QString &texte) {
        QTestEventList e;
        e.addKeyClicks(texte);
        return e;
    };
    const auto efface = [](QTestEventList e) {
        e.addKeyClick(Qt::Key_Backspace);
        return e;
    };
    const auto puis = [](QTestEventList e, const QString &texte) {
        e.addKeyClicks(texte);
        return e;
    };
    // The minus from the keypad: the digit row's own reads as its digit, 6.
    const auto moins = [](const QString &chiffres) {
        QTestEventList e;
        e.addKeyClick('-', Qt::KeypadModifier);
        e.addKeyClicks(chiffres);
        return e;
    };

    QTest::newRow("7 sur sept gagne a la premiere touche")
        << 7 << tape("7") << "sept" << true << "7";
    QTest::newRow("8 sur sept, les mots seulement") << 7 << tape("8") << "huit" << false << "8";
    QTest::newRow("8 efface puis 7 sur sept")
        << 7 << puis(efface(tape("8")), "7") << "sept" << true << "7";
    QTest::newRow("2 sur vingt-deux, pas encore") << 22 << tape("2") << "deux" << false << "2";
    QTest::newRow("22 sur vingt-deux") << 22 << tape("22") << "vingt-deux" << true << "22";
    QTest::newRow("zeros en tete 022") << 22 << tape("022") << "vingt-deux" << true << "022";
    QTest::newRow("lettre apres le nombre 22a")
        << 5 << tape("22a") << "vingt-deux" << false << "22a";
    QTest::newRow("22 gagne, la lettre apres est refusee")
        << 22 << tape("22a") << "vingt-deux" << true << "22";
    QTest::newRow("7 gagne, 12 et l'effacement ensuite refuses")
        << 7 << efface(tape("712")) << "sept" << true << "7";
    QTest::newRow("2.4 lu 2") << 5 << tape("2.4") << "deux" << false << "2.4";
    QTest::newRow("2.5 arrondi au pair 2") << 5 << tape("2.5") << "deux" << false << "2.5";
    QTest::newRow("2.5 ne gagne pas sur trois") << 3 << tape("2.5") << "deux" << false << "2.5";
    QTest::newRow("3.5 arrondi au pair 4") << 4 << tape("3.5") << "quatre" << true << "3.5";
    QTest::newRow("7.9 arrondi a 8") << 8 << tape("7.9") << "huit" << true << "7.9";
    QTest::newRow("espace devant") << 6 << tape(" 6") << "six" << true << " 6";
    QTest::newRow("signe plus") << 6 << tape("+6") << "six" << true << "+6";
    QTest::newRow("boite videe") << 3 << efface(tape("5")) << "zéro" << false << "";
    QTest::newRow("boite videe sur zero") << 0 << efface(tape("5")) << "zéro" << true << "";
    QTest::newRow("23 efface en 2 puis 20 sur vingt")
        << 20 << puis(efface(tape("23")), "0") << "vingt" << true << "20";
    QTest::newRow("lettres seules") << 5 << tape("abc") << "zéro" << false << "abc";
    QTest::newRow("lettres sur zero gagnent a la premiere")
        << 0 << tape("abc") << "zéro" << true << "a";
    QTest::newRow("virgule non decimale") << 9 << tape("5,7") << "cinq" << false << "5,7";
    QTest::newRow("moins zero") << 5 << moins("0") << "zéro" << false << "-0";
    QTest::newRow("moins un hors de la table") << 1 << moins("1") << "" << false << "-1";
    QTest::newRow("moins 9999 hors de la table") << 9 << moins("9999") << "" << false << "-9999";
    QTest::newRow("99999 en haut de la table")
        << 5 << tape("99999") << "quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"
        << false << "99999";
}

void TestSerie::lecture()
{
    QFETCH(int, cible);
    QFETCH(QTestEventList, frappes);
    QFETCH(QString, text1);
    QFETCH(bool, gagne);
    QFETCH(QString, text2);

    changerIntervalle(QStringLiteral("0"), QStringLiteral("30"));
    commencer(auDebut(cible, 0, 30));
    QCOMPARE(form().tirage(), cible);
    // Every key to the answer box, also after a win, when it must refuse them.
    auto *boite2 = controle<QLineEdit>("Text2");
    frappes.simulate(boite2);
    auto *boite1 = controle<QLabel>("Text1");
    auto *boite3 = controle<QLineEdit>("Text3");
    QCOMPARE(boite1->text(), text1);
    QCOMPARE(boite2->text(), text2);
    QCOMPARE(boite3->text(), test::mots(form(), cible));
    QCOMPARE(form().numeroExercice(), gagne ? 2 : 1);
    QCOMPARE(visibles(), gagne ? Repondu : EnAttente);
    QCOMPARE(fond(boite3), gagne ? VertClair : Jaune);
    QCOMPARE(fond(boite1), gagne ? VertClair : Blanc);
    QCOMPARE(boite2->isReadOnly(), gagne);
    QCOMPARE(focus(), gagne ? controle<QWidget>("Command1") : boite2);
}

void TestSerie::longueurTapee_data()
{
    QTest::addColumn<QStringList>("frappes");
    QTest::addColumn<QString>("garde");

    const auto touches = [](const QString &texte) {
        QStringList liste;
        for (const QChar c : texte) {
            liste << QString(c);
        }
        return liste;
    };
    QTest::newRow("six chiffres") << touches(QStringLiteral("123456")) << "12345";
    QTest::newRow("six lettres") << touches(QStringLiteral("abcdef")) << "abcde";
    QTest::newRow("melange") << touches(QStringLiteral("1a -.9x")) << "1a -.";
    QTest::newRow("lettres accentuees") << touches(QStringLiteral("éèàçùô")) << "éèàçù";
    QTest::newRow("hors de latin-1") << touches(QStringLiteral("€€€€€€")) << "€€€€€";
    const QString visage = QStringLiteral("\U0001F600");
    QTest::newRow("hors du plan de base") << QStringList(6, visage) << QString(visage).repeated(5);
}

void TestSerie::longueurTapee()
{
    QFETCH(QStringList, frappes);
    QFETCH(QString, garde);
    // The characters as they are, not the digits of their keys.
    controle<QAction>("ChiffresSansMaj")->trigger();
    commencer(auDebut(9, 0, 10));
    for (const QString &frappe : frappes) {
        QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, frappe, Qt::NoModifier);
    }
    QCOMPARE(controle<QLineEdit>("Text2")->text(), garde);
    // The limit is on typing only: the program's own texts are not cut.
    controle<QLineEdit>("Text2")->setText(QStringLiteral("1234567"));
    QCOMPARE(controle<QLineEdit>("Text2")->text(), QStringLiteral("1234567"));
}

// Setting Text2 from the program runs the answer check before setText returns, also while the box
// is read-only: the next and stop commands rely on it.
void TestSerie::changementSynchrone()
{
    auto *text1 = controle<QLabel>("Text1");
    auto *text2 = controle<QLineEdit>("Text2");
    commencer(auDebut(7, 0, 10));
    QSignalSpy changements(text2, &QLineEdit::textChanged);
    QSignalSpy editions(text2, &QLineEdit::textEdited);

    text2->setText(QStringLiteral("4"));
    QCOMPARE(changements.count(), 1);
    QCOMPARE(editions.count(), 0);
    QCOMPARE(text1->text(), QStringLiteral("quatre"));

    text2->setText(QStringLiteral("7"));
    QCOMPARE(changements.count(), 2);
    QCOMPARE(text1->text(), QStringLiteral("sept"));
    QCOMPARE(form().numeroExercice(), 2);
    QVERIFY(text2->isReadOnly());

    text2->setText(QStringLiteral("9"));
    QCOMPARE(changements.count(), 3);
    QCOMPARE(text1->text(), QStringLiteral("neuf"));
    QCOMPARE(fond(text1), Blanc);
    QCOMPARE(editions.count(), 0);
}

void TestSerie::bornesEgales_data()
{
    QTest::addColumn<QString>("borne");
    QTest::addColumn<int>("m");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("cinq") << "5" << 5;
    QTest::newRow("quatre-vingt-dix-sept") << "97" << 97;
    QTest::newRow("le plus grand") << "99999" << 99999;
}

void TestSerie::bornesEgales()
{
    QFETCH(QString, borne);
    QFETCH(int, m);
    changerIntervalle(borne, borne);
    QCOMPARE(form().minimum(), double(m));
    QCOMPARE(form().maximum(), double(m));
    const QString attendu = test::mots(form(), m);
    auto *text3 = controle<QLineEdit>("Text3");

    // The whole range of random values, the extremes included.
    m_banc->hasard.valeurs = {0.0, 0.5, PresqueUn};
    commencer(PresqueUn);
    QCOMPARE(text3->text(), attendu);
    for (int exercice = 0; exercice < 20; ++exercice) {
        gagner();
        QCOMPARE(form().tirage(), m);
        QCOMPARE(text3->text(), attendu);
        QCOMPARE(focus(), controle<QWidget>("Text2"));
    }
}

void TestSerie::tiragesExtremes_data()
{
    QTest::addColumn<double>("rDebut");
    QTest::addColumn<double>("rSuivant");
    QTest::addColumn<int>("premier");
    QTest::addColumn<int>("second");
    QTest::newRow("r nul") << 0.0 << 0.5 << 0 << 5;
    QTest::newRow("r au plus haut") << PresqueUn << PresqueUn << 9 << 10;
    QTest::newRow("juste sous le pas") << 0.0999 << 10.9999 / 11 << 0 << 10;
    QTest::newRow("juste au pas") << 0.1 << 1.0 / 11 << 1 << 1;
}

void TestSerie::tiragesExtremes()
{
    QFETCH(double, rDebut);
    QFETCH(double, rSuivant);
    QFETCH(int, premier);
    QFETCH(int, second);
    m_banc->hasard.valeurs = {rSuivant};
    commencer(rDebut);
    QCOMPARE(form().tirage(), premier);
    gagner();
    QCOMPARE(form().tirage(), second);
    QCOMPARE(controle<QLineEdit>("Text3")->text(), test::mots(form(), second));
}

// The start form over 0..10 gives 0 to 9: over many seeds, each of them and nothing else.
void TestSerie::premierTirageSansLeMaximum()
{
    std::map<int, int> vus;
    for (std::uint64_t graine = 1; graine <= 1500; ++graine) {
        m_banc->hasard.graine(graine);
        QTest::mouseClick(controle<QWidget>("Command6"), Qt::LeftButton);
        ++vus[form().tirage()];
        QCOMPARE(controle<QLineEdit>("Text3")->text(), test::mots(form(), form().tirage()));
        QTest::mouseClick(controle<QWidget>("Command2"), Qt::LeftButton);
    }
    QCOMPARE(vus.size(), std::size_t(10));
    QCOMPARE(vus.begin()->first, 0);
    QCOMPARE(vus.rbegin()->first, 9);
}

// The following form over 0..10 gives 0 to 10, each about as often.
void TestSerie::tiragesSuivantsJusquAuMaximum()
{
    m_banc->hasard.graine(20260101);
    QTest::mouseClick(controle<QWidget>("Command6"), Qt::LeftButton);
    constexpr int Tirages = 3300;
    std::map<int, int> vus;
    for (int i = 0; i < Tirages; ++i) {
        gagner();
        ++vus[form().tirage()];
    }
    QCOMPARE(vus.size(), std::size_t(11));
    QCOMPARE(vus.begin()->first, 0);
    QCOMPARE(vus.rbegin()->first, 10);
    for (const auto &[valeur, fois] : vus) {
        // 300 expected for each; far outside this band the draw is not uniform.
        QVERIFY2(fois > 200 && fois < 400,
                 qPrintable(QStringLiteral("%1 tiré %2 fois").arg(valeur).arg(fois)));
    }
}

void TestSerie::seulLeDepartReinitialise()
{
    const int &reinitialisations = m_banc->hasard.reinitialisations;
    QCOMPARE(reinitialisations, 0);
    changerIntervalle(QStringLiteral("1"), QStringLiteral("20"));
    QCOMPARE(reinitialisations, 0);
    commencer(0.5);
    QCOMPARE(reinitialisations, 1);
    for (int i = 0; i < 5; ++i) {
        gagner();
    }
    tic(10);
    QCOMPARE(reinitialisations, 1);
    QTest::mouseClick(controle<QWidget>("Command2"), Qt::LeftButton);
    QCOMPARE(reinitialisations, 1);
    QTest::mouseClick(controle<QWidget>("Command6"), Qt::LeftButton);
    QCOMPARE(reinitialisations, 2);
}

// The empty answer set by the next command reads as 0: a zero draw is won at once, then the
// success display is cleared again and the child still has to type 0.
void TestSerie::tirageZeroDeLaSuite()
{
    auto *text1 = controle<QLabel>("Text1");
    auto *text2 = controle<QLineEdit>("Text2");
    auto *text3 = controle<QLineEdit>("Text3");
    m_banc->hasard.valeurs = {0.0};
    commencer(auDebut(7, 0, 10));
    taper(QStringLiteral("7"));
    QCOMPARE(form().numeroExercice(), 2);

    touche(Qt::Key_Return);
    QCOMPARE(form().tirage(), 0);
    QCOMPARE(form().numeroExercice(), 3);
    QCOMPARE(controle<QLineEdit>("Text4")->text(), QStringLiteral("Exercice  3"));
    QCOMPARE(visibles(), EnAttente);
    QCOMPARE(text3->text(), QStringLiteral("zéro"));
    QCOMPARE(fond(text3), Jaune);
    QCOMPARE(fond(text1), Blanc);
    QCOMPARE(text1->text(), QString());
    QCOMPARE(text2->text(), QString());
    QVERIFY(!text2->isReadOnly());
    QCOMPARE(focus(), text2);

    taper(QStringLiteral("0"));
    QCOMPARE(form().numeroExercice(), 4);
    QCOMPARE(visibles(), Repondu);
    QCOMPARE(fond(text3), VertClair);
}

void TestSerie::chronometre_data()
{
    QTest::addColumn<qint64>("secondes");
    QTest::addColumn<int>("gagnes");
    QTest::addColumn<QString>("temps");
    QTest::addColumn<QString>("rendement");

    QTest::newRow("premier tic") << qint64(1) << 0 << "00:00:01"
                                 << "0";
    QTest::newRow("une reussite en 30 s") << qint64(30) << 1 << "00:00:30"
                                          << "2";
    QTest::newRow("deux reussites en 45 s, virgule decimale") << qint64(45) << 2 << "00:00:45"
                                                              << "2,6";
    QTest::newRow("coupe, pas arrondi") << qint64(59) << 5 << "00:00:59"
                                        << "5";
    QTest::newRow("une heure") << qint64(3600) << 0 << "01:00:00"
                               << "0";
    QTest::newRow("derniere seconde du jour") << qint64(86399) << 0 << "23:59:59"
                                              << "0";
    QTest::newRow("24 h et 5 s") << qint64(86405) << 0 << "00:00:05"
                                 << "0";
    QTest::newRow("tic dans la seconde du depart") << qint64(0) << 1 << "00:00:00"
                                                   << "0";
    QTest::newRow("horloge reculee") << qint64(-5) << 1 << "00:00:00"
                                     << "0";
}

void TestSerie::chronometre()
{
    QFETCH(qint64, secondes);
    QFETCH(int, gagnes);
    QFETCH(QString, temps);
    QFETCH(QString, rendement);
    m_banc->hasard.valeurs = std::deque<double>(gagnes, 0.5);
    commencer(0.5);
    for (int i = 0; i < gagnes; ++i) {
        gagner();
    }
    QCOMPARE(form().numeroExercice(), gagnes + 1);
    tic(secondes);
    QCOMPARE(controle<QLineEdit>("Text5")->text(), temps);
    QCOMPARE(controle<QLineEdit>("Text6")->text(), rendement);
}

// With no new win the rate falls as the time grows; the exercise in progress never counts.
void TestSerie::rendementQuiBaisse()
{
    m_banc->hasard.valeurs = {0.5};
    commencer(0.5);
    gagner();
    auto *text6 = controle<QLineEdit>("Text6");
    const std::pair<int, const char *> tics[] = {
        {30, "2"}, {60, "1"}, {120, "0,5"}, {600, "0,1"}, {601, "0"}};
    for (const auto &[secondes, attendu] : tics) {
        tic(secondes);
        QCOMPARE(text6->text(), QString::fromLatin1(attendu));
    }
    // Answered but not yet moved on: the win counts, the next exercise does not.
    taper(QStringLiteral("5"));
    QCOMPARE(form().numeroExercice(), 3);
    tic(120);
    QCOMPARE(text6->text(), QStringLiteral("1"));
}

void TestSerie::arretPuisReprise()
{
    m_banc->hasard.valeurs = {0.5};
    commencer(0.5);
    gagner();
    tic(30);
    QTest::mouseClick(controle<QWidget>("Command2"), Qt::LeftButton);
    QVERIFY(!controle<QTimer>("Timer1")->isActive());
    QCOMPARE(form().numeroExercice(), 2);
    QCOMPARE(controle<QLineEdit>("Text4")->text(), QStringLiteral("Exercice  2"));

    m_banc->horloge.maintenant += 1000;
    controle<QWidget>("Command6")->setFocus();
    commencer(0.5);
    QCOMPARE(form().numeroExercice(), 1);
    QCOMPARE(controle<QLineEdit>("Text4")->text(), QStringLiteral("Exercice  1"));
    QCOMPARE(controle<QLineEdit>("Text5")->text(), QStringLiteral("00:00:30"));
    QCOMPARE(controle<QLineEdit>("Text6")->text(), QStringLiteral("2"));
    QVERIFY(controle<QTimer>("Timer1")->isActive());
    tic(1);
    QCOMPARE(controle<QLineEdit>("Text5")->text(), QStringLiteral("00:00:01"));
    QCOMPARE(controle<QLineEdit>("Text6")->text(), QStringLiteral("0"));
}

// zéro won by a box typed into then emptied: the stop's clearing of Text2 changes nothing then,
// yet the next series must wait with the neutral colours.
void TestSerie::repriseApresReponseVide_data()
{
    QTest::addColumn<QTestEventList>("frappes");
    QTestEventList chiffre;
    chiffre.addKeyClicks(QStringLiteral("5"));
    chiffre.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("un chiffre tape puis efface") << chiffre;
    QTestEventList deux;
    deux.addKeyClicks(QStringLiteral("42"));
    deux.addKeyClick(Qt::Key_Backspace);
    deux.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("deux chiffres effaces un a un") << deux;
}

void TestSerie::repriseApresReponseVide()
{
    QFETCH(QTestEventList, frappes);
    commencer(0.0);
    QCOMPARE(form().tirage(), 0);
    frappes.simulate(focus());
    QCOMPARE(controle<QLineEdit>("Text2")->text(), QString());
    QCOMPARE(visibles(), Repondu);
    QTest::mouseClick(controle<QWidget>("Command2"), Qt::LeftButton);
    QCOMPARE(visibles(), AuRepos);

    controle<QWidget>("Command6")->setFocus();
    commencer(auDebut(7, 0, 10));
    QCOMPARE(visibles(), EnAttente);
    QCOMPARE(controle<QLineEdit>("Text3")->text(), QStringLiteral("sept"));
    QCOMPARE(fond(controle<QLineEdit>("Text3")), Jaune);
    QCOMPARE(controle<QLabel>("Text1")->text(), QString());
    QCOMPARE(fond(controle<QLabel>("Text1")), Blanc);
}

// Past 9999 exercises the number still fits its box, whole.
void TestSerie::numeroAuDelaDe9999()
{
    changerIntervalle(QStringLiteral("0"), QStringLiteral("0"));
    commencer(0.0);
    auto *text4 = controle<QLineEdit>("Text4");
    const QFont nominale = text4->font();
    // With zéro alone to read, each Suite wins the next exercise at once with its empty answer.
    auto *suite = controle<QAbstractButton>("Command1");
    for (int i = 0; i < 10010; ++i) {
        suite->click();
    }
    QCOMPARE(form().numeroExercice(), 10011);
    QCOMPARE(text4->text(), QStringLiteral("Exercice  10011"));
    QCOMPARE(text4->cursorPosition(), 0);
    QVERIFY2(test::texteEntier(*text4), qPrintable(text4->font().toString()));
    QVERIFY(text4->font().pointSizeF() >= window::PointsLisibles);
    test::capturer(form(), QStringLiteral("exercice-10011"), 1.0);

    // The next series starts again from the full size.
    controle<QAbstractButton>("Command2")->click();
    controle<QWidget>("Command6")->setFocus();
    commencer(0.0);
    QCOMPARE(text4->text(), QStringLiteral("Exercice  1"));
    QCOMPARE(text4->font(), nominale);
}

// Commencer and Arrêter share one rectangle, so the second click of a double click falls on the
// button the first one showed. The events' time stamps are QTest's own, 500 ms apart from one
// click to the next: with a double-click interval of one second, two clicks are a double click.
void TestSerie::doubleClic_data()
{
    QTest::addColumn<bool>("enSerie");  // the first click stops a series rather than starts one
    QTest::addColumn<QString>("geste"); // what reaches the button the first click showed
    QTest::addColumn<bool>("agit");     // whether that second click acts

    for (const bool enSerie : {false, true}) {
        const char *bouton = enSerie ? "Arrêter" : "Commencer";
        QTest::addRow("double clic sur %s", bouton) << enSerie << "double" << false;
        QTest::addRow("deux clics sur %s dans l'intervalle", bouton)
            << enSerie << "deux clics" << false;
        QTest::addRow("clic sur %s apres l'intervalle", bouton)
            << enSerie << "apres l'intervalle" << true;
        QTest::addRow("Entree aussitot apres %s", bouton) << enSerie << "clavier" << true;
    }
}

void TestSerie::doubleClic()
{
    QFETCH(bool, enSerie);
    QFETCH(QString, geste);
    QFETCH(bool, agit);
    QApplication::setDoubleClickInterval(1000);
    if (enSerie) {
        m_banc->hasard.valeurs = {0.5};
        commencer(0.5);
        gagner();
        tic(12);
    }
    const auto *premier = controle<QWidget>(enSerie ? "Command2" : "Command6");
    const auto *second = controle<QWidget>(enSerie ? "Command6" : "Command2");

    if (geste == QLatin1String("double")) {
        // Through the window, as the platform delivers it: press, release, press, release.
        QTest::mouseDClick(form().windowHandle(), Qt::LeftButton, {},
                           premier->mapTo(&form(), premier->rect().center()));
    } else {
        QTest::mouseClick(const_cast<QWidget *>(premier), Qt::LeftButton);
        QVERIFY(second->isVisible());
        if (geste == QLatin1String("deux clics")) {
            QTest::mouseClick(const_cast<QWidget *>(second), Qt::LeftButton);
        } else if (geste == QLatin1String("apres l'intervalle")) {
            QTest::mouseClick(const_cast<QWidget *>(second), Qt::LeftButton, {}, QPoint(), 1000);
        } else {
            const_cast<QWidget *>(second)->setFocus();
            touche(Qt::Key_Return);
        }
    }

    // Only the first click acted, or both did.
    const bool enSerieApres = agit ? enSerie : !enSerie;
    QCOMPARE(controle<QTimer>("Timer1")->isActive(), enSerieApres);
    QCOMPARE(visibles(), enSerieApres ? EnAttente : AuRepos);
    if (enSerie && !agit) {
        // What the teacher stopped the series to read is still there.
        QCOMPARE(form().numeroExercice(), 2);
        QCOMPARE(controle<QLineEdit>("Text4")->text(), QStringLiteral("Exercice  2"));
        QCOMPARE(controle<QLineEdit>("Text5")->text(), QStringLiteral("00:00:12"));
    }
}

// The longest number words, read and written back, at both pixel ratios: the boxes' colours as
// the picture shows them, the yellow words to read and the white written-back words while the
// child types, both green once the answer is right, on the black window.
void TestSerie::captures()
{
    const QColor noir(0, 0, 0);
    QImage image;
    const auto couleur = [&](const char *nom) {
        return test::couleurDominante(image, form(), *controle<QWidget>(nom));
    };
    changerIntervalle(QStringLiteral("94494"), QStringLiteral("94494"));
    commencer(0.5);
    taper(QStringLiteral("9449"));
    tic(75);
    for (const qreal ratio : {1.0, 2.0}) {
        image = test::capturer(form(), QStringLiteral("attente-x%1").arg(ratio), ratio);
        QCOMPARE(image.size(), form().size() * ratio);
        QCOMPARE(test::couleurDominante(image, form(), *form().centralWidget()), noir);
        QCOMPARE(couleur("Text3"), Jaune);
        QCOMPARE(couleur("Text1"), Blanc);
        QCOMPARE(couleur("Text2"), Blanc);
        QCOMPARE(couleur("Command1"), noir); // Suite is not shown yet
    }
    taper(QStringLiteral("4"));
    QCOMPARE(visibles(), Repondu);
    for (const qreal ratio : {1.0, 2.0}) {
        image = test::capturer(form(), QStringLiteral("reponse-x%1").arg(ratio), ratio);
        QCOMPARE(image.size(), form().size() * ratio);
        QCOMPARE(test::couleurDominante(image, form(), *form().centralWidget()), noir);
        QCOMPARE(couleur("Text3"), VertClair);
        QCOMPARE(couleur("Text1"), VertClair);
        QCOMPARE(couleur("Text2"), Blanc);
        QVERIFY(couleur("Command1") != noir);
    }
}

QTEST_MAIN(TestSerie)
#include "test_serie.moc"
