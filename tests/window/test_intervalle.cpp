// SPDX-License-Identifier: GPL-3.0-or-later
// The working range: the two Changer buttons answered by scripted input boxes, the corrections
// and their messages, and the draws over the new range.
#include <QApplication>
#include <QtTest>

#include "tests/support/banc.h"
#include "window/presentation/ajustement.h"

using namespace tivarel;

namespace {

// Stands for the Cancel button in the tables' typed texts.
const QString Annuler = QStringLiteral("<Annuler>");

const QString Attention = QStringLiteral("Attention !");
const QString MinimumTropGrand =
    QStringLiteral("Nombre trop grand, changer d'abord le nombre maximum.");
const QString CinqChiffres = QStringLiteral("Nombre trop grand, 5 chiffres maximum");
const QString MaximumTropPetit =
    QStringLiteral("Nombre trop petit, changez d'abord le nombre minimum.");

// The largest value the random source can give.
using runtime::PresqueUn;

std::optional<QString> reponse(const QString &saisie)
{
    if (saisie == Annuler) {
        return std::nullopt;
    }
    return saisie;
}

} // namespace

class TestIntervalle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_banc.reset(); }

    void minimum_data();
    void minimum();
    void maximum_data();
    void maximum();
    void invitesToujoursLesMemes();
    void tiragesSuiventIntervalle_data();
    void tiragesSuiventIntervalle();
    void changerCacheEnSerie();
    void bornesLongues_data();
    void bornesLongues();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    window::Form1 &form() const { return *m_banc->form; }
    void changer(const char *bouton, const QString &saisie);
    // One question asked, and the one message expected, or none when `message` is empty.
    void verifierMessage(const QString &message, const QString &titre) const;
    void preparer(const QString &maximum, const QString &minimum);
    void colonnes();

    std::unique_ptr<test::Banc> m_banc;
};

void TestIntervalle::init()
{
    m_banc = std::make_unique<test::Banc>();
    QVERIFY(test::afficher(*m_banc->form));
}

// A click on a Changer button, its input box answered with `saisie` (or Cancel).
void TestIntervalle::verifierMessage(const QString &message, const QString &titre) const
{
    const auto &messages = m_banc->boites.messages;
    QCOMPARE(messages.size(), std::size_t(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(messages.front().texte, message);
        QCOMPARE(messages.front().titre, titre);
    }
    QCOMPARE(m_banc->boites.questions.size(), std::size_t(1));
}

void TestIntervalle::changer(const char *bouton, const QString &saisie)
{
    m_banc->boites.reponses.push_back(reponse(saisie));
    QTest::mouseClick(controle<QWidget>(bouton), Qt::LeftButton);
}

// The bounds before the command under test, maximum first (an empty text leaves a bound as it
// is); the boxes they opened are forgotten.
void TestIntervalle::preparer(const QString &maximum, const QString &minimum)
{
    if (!maximum.isEmpty()) {
        changer("Command8", maximum);
    }
    if (!minimum.isEmpty()) {
        changer("Command7", minimum);
    }
    m_banc->boites.messages.clear();
    m_banc->boites.questions.clear();
}

void TestIntervalle::colonnes()
{
    QTest::addColumn<QString>("autre");  // the other bound, set first
    QTest::addColumn<QString>("avant");  // this bound, set first
    QTest::addColumn<QString>("saisie"); // typed in the box, or Annuler
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("message"); // empty: no message
    QTest::addColumn<QString>("titre");
}

// What the window adds to the corrections (their cases are in the plain tests): the bound shown
// in its box, the other bound untouched, Cancel, the message and its title.
void TestIntervalle::minimum_data()
{
    colonnes();
    const QString rien;
    // Against the start-up maximum 10 unless the row sets another.
    QTest::newRow("50 au-dessus du maximum 10")
        << rien << rien << "50" << 10.0 << "10" << MinimumTropGrand << Attention;
    QTest::newRow("12.5 garde ses decimales, ecrit a la virgule")
        << "20" << rien << "12.5" << 12.5 << "12,5" << rien << rien;
    QTest::newRow("12,5 lu comme 12.5") << "20" << rien << "12,5" << 12.5 << "12,5" << rien << rien;
    QTest::newRow("annuler remet 0") << "20"
                                     << "5" << Annuler << 0.0 << "0" << rien << rien;
    QTest::newRow("maximum decimal recopie")
        << "7.5" << rien << "8" << 7.5 << "7,5" << MinimumTropGrand << Attention;
    QTest::newRow("maximum a la virgule recopie")
        << "7,5" << rien << "8" << 7.5 << "7,5" << MinimumTropGrand << Attention;
}

void TestIntervalle::minimum()
{
    QFETCH(QString, autre);
    QFETCH(QString, avant);
    QFETCH(QString, saisie);
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QFETCH(QString, message);
    QFETCH(QString, titre);

    preparer(autre, avant);
    const double maximum = form().maximum();
    const QString text9 = controle<QLineEdit>("Text9")->text();
    changer("Command7", saisie);

    QCOMPARE(form().minimum(), valeur);
    QCOMPARE(controle<QLineEdit>("Text8")->text(), texte);
    QCOMPARE(form().maximum(), maximum);
    QCOMPARE(controle<QLineEdit>("Text9")->text(), text9);
    verifierMessage(message, titre);
}

void TestIntervalle::maximum_data()
{
    colonnes();
    const QString rien;
    // Against the start-up minimum 0 unless the row sets another. The five-digit message has no
    // title of its own: the box shows the application's.
    QTest::newRow("100000 au-dela de 5 chiffres")
        << rien << rien << "100000" << 99999.0 << "99999" << CinqChiffres << "";
    QTest::newRow("100000 avec le minimum 99999, un seul message")
        << "99999"
        << "99999"
        << "100000" << 99999.0 << "99999" << CinqChiffres << "";
    QTest::newRow("3 sous le minimum 5")
        << "5" << rien << "3" << 5.0 << "5" << MaximumTropPetit << Attention;
    QTest::newRow("annuler avec le minimum 0")
        << rien << "50" << Annuler << 0.0 << "0" << rien << rien;
    QTest::newRow("annuler avec le minimum 5")
        << "5"
        << "50" << Annuler << 5.0 << "5" << MaximumTropPetit << Attention;
    QTest::newRow("12.5 garde ses decimales, ecrit a la virgule")
        << rien << rien << "12.5" << 12.5 << "12,5" << rien << rien;
    QTest::newRow("12,5 lu comme 12.5") << rien << rien << "12,5" << 12.5 << "12,5" << rien << rien;
    QTest::newRow("minimum decimal recopie")
        << "7.5" << rien << "3" << 7.5 << "7,5" << MaximumTropPetit << Attention;
    QTest::newRow("minimum a la virgule recopie")
        << "7,5" << rien << "3" << 7.5 << "7,5" << MaximumTropPetit << Attention;
}

// The same table, seen from the other button: `autre` is the minimum, `avant` the maximum.
void TestIntervalle::maximum()
{
    QFETCH(QString, autre);
    QFETCH(QString, avant);
    QFETCH(QString, saisie);
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QFETCH(QString, message);
    QFETCH(QString, titre);

    // The maximum that comes first leaves room for the minimum.
    if (!avant.isEmpty()) {
        preparer(avant, autre);
    } else {
        preparer(autre.isEmpty() ? QString() : QStringLiteral("99999"), autre);
    }
    const double minimum = form().minimum();
    const QString text8 = controle<QLineEdit>("Text8")->text();
    changer("Command8", saisie);

    QCOMPARE(form().maximum(), valeur);
    QCOMPARE(controle<QLineEdit>("Text9")->text(), texte);
    QCOMPARE(form().minimum(), minimum);
    QCOMPARE(controle<QLineEdit>("Text8")->text(), text8);
    verifierMessage(message, titre);
}

// The boxes offer 0 and 10, whatever the current bounds.
void TestIntervalle::invitesToujoursLesMemes()
{
    for (int tour = 0; tour < 2; ++tour) {
        changer("Command8", QStringLiteral("50"));
        changer("Command7", QStringLiteral("25"));
    }
    QCOMPARE(form().minimum(), 25.0);
    QCOMPARE(form().maximum(), 50.0);
    const auto &questions = m_banc->boites.questions;
    QCOMPARE(questions.size(), std::size_t(4));
    for (std::size_t i = 0; i < questions.size(); i += 2) {
        QCOMPARE(questions[i].invite, QStringLiteral("Tapez le plus grand nombre à utiliser:"));
        QCOMPARE(questions[i].titre, QStringLiteral("Nombre maximum"));
        QCOMPARE(questions[i].defaut, QStringLiteral("10"));
        QCOMPARE(questions[i + 1].invite, QStringLiteral("Tapez le plus petit nombre à utiliser:"));
        QCOMPARE(questions[i + 1].titre, QStringLiteral("Nombre minimum"));
        QCOMPARE(questions[i + 1].defaut, QStringLiteral("0"));
    }
    QVERIFY(m_banc->boites.messages.empty());
}

void TestIntervalle::tiragesSuiventIntervalle_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<double>("rDebut");
    QTest::addColumn<double>("rSuivant");
    QTest::addColumn<int>("premier");
    QTest::addColumn<int>("second");

    QTest::newRow("5 a 5 montre cinq") << "5"
                                       << "5" << 0.5 << PresqueUn << 5 << 5;
    QTest::newRow("maximum annule avec le minimum 0")
        << "0" << Annuler << 0.5 << PresqueUn << 0 << 0;
    QTest::newRow("20 a 30, le bas") << "20"
                                     << "30" << 0.0 << 0.0 << 20 << 20;
    QTest::newRow("20 a 30, le haut") << "20"
                                      << "30" << PresqueUn << PresqueUn << 29 << 30;
    // Cut to the whole number below: from the decimal bounds the draw leaves the range a little.
    QTest::newRow("2.5 a 7.5, le bas") << "2.5"
                                       << "7.5" << 0.0 << 0.0 << 2 << 2;
    QTest::newRow("2.5 a 7.5, le haut") << "2.5"
                                        << "7.5" << PresqueUn << PresqueUn << 7 << 8;
    QTest::newRow("le haut de la table") << "99990"
                                         << "99999" << PresqueUn << PresqueUn << 99998 << 99999;
}

void TestIntervalle::tiragesSuiventIntervalle()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(double, rDebut);
    QFETCH(double, rSuivant);
    QFETCH(int, premier);
    QFETCH(int, second);

    changer("Command8", maximum);
    changer("Command7", minimum);
    QVERIFY(m_banc->boites.messages.empty());

    m_banc->hasard.valeurs = {rDebut, rSuivant};
    QTest::mouseClick(controle<QWidget>("Command6"), Qt::LeftButton);
    QCOMPARE(form().tirage(), premier);
    QCOMPARE(controle<QLineEdit>("Text3")->text(), test::mots(form(), premier));
    QTest::keyClicks(controle<QWidget>("Text2"), QString::number(premier));
    QVERIFY(controle<QWidget>("Command1")->isVisible());
    QTest::mouseClick(controle<QWidget>("Command1"), Qt::LeftButton);
    QCOMPARE(form().tirage(), second);
    QCOMPARE(controle<QLineEdit>("Text3")->text(), test::mots(form(), second));
}

// The range changes only between series: the buttons are hidden and out of the Tab order
// while one runs.
void TestIntervalle::changerCacheEnSerie()
{
    auto *command7 = controle<QWidget>("Command7");
    auto *command8 = controle<QWidget>("Command8");
    QVERIFY(command7->isVisible());
    QVERIFY(command8->isVisible());

    m_banc->hasard.valeurs = {0.5};
    QTest::mouseClick(controle<QWidget>("Command6"), Qt::LeftButton);
    const auto parcourir = [&] {
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != command7);
            QVERIFY(QApplication::focusWidget() != command8);
        }
    };
    QVERIFY(!command7->isVisible());
    QVERIFY(!command8->isVisible());
    parcourir();

    QTest::keyClicks(controle<QWidget>("Text2"), QStringLiteral("5"));
    QVERIFY(controle<QWidget>("Command1")->isVisible());
    QVERIFY(!command7->isVisible());
    QVERIFY(!command8->isVisible());
    parcourir();

    QTest::mouseClick(controle<QWidget>("Command2"), Qt::LeftButton);
    QVERIFY(command7->isVisible());
    QVERIFY(command8->isVisible());
    QVERIFY(m_banc->boites.questions.empty());
}

void TestIntervalle::bornesLongues_data()
{
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("minimum"); // empty: the maximum is the bound looked at
    QTest::addColumn<QString>("texte");

    QTest::newRow("maximum 99998.75") << "99998.75"
                                      << ""
                                      << "99998,75";
    QTest::newRow("minimum 12.3456789") << "99999"
                                        << "12.3456789"
                                        << "12,3456789";
    QTest::newRow("minimum 99998,123456789") << "99999"
                                             << "99998,123456789"
                                             << "99998,123456789";
}

// A bound longer than its box: shown from its start, smaller, and where even the smallest size is
// too wide, with the whole bound as the tooltip. A short bound after it is back at full size.
void TestIntervalle::bornesLongues()
{
    QFETCH(QString, maximum);
    QFETCH(QString, minimum);
    QFETCH(QString, texte);
    const char *bouton = minimum.isEmpty() ? "Command8" : "Command7";
    auto *boite = controle<QLineEdit>(minimum.isEmpty() ? "Text9" : "Text8");
    const QFont nominale = boite->font();
    const QString infobulle = boite->toolTip();

    preparer(maximum, minimum);
    QCOMPARE(boite->text(), texte);
    QCOMPARE(boite->cursorPosition(), 0);
    QVERIFY(boite->font().pointSizeF() < nominale.pointSizeF());
    QVERIFY(boite->font().pointSizeF() >= window::PointsLisibles);
    if (test::texteEntier(*boite)) {
        QCOMPARE(boite->toolTip(), infobulle);
    } else {
        QCOMPARE(boite->font().pointSizeF(), window::PointsLisibles);
        QCOMPARE(boite->toolTip(), texte);
    }
    test::capturer(form(), QStringLiteral("borne-%1").arg(QTest::currentDataTag()), 1.0);

    changer(bouton, QStringLiteral("10"));
    QCOMPARE(boite->text(), QStringLiteral("10"));
    QCOMPARE(boite->font(), nominale);
    QCOMPARE(boite->toolTip(), infobulle);
}

QTEST_MAIN(TestIntervalle)
#include "test_intervalle.moc"
