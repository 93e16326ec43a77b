// SPDX-License-Identifier: GPL-3.0-or-later
// The voice without an engine: what the scripted voice is asked to say in each spelling and
// country, the respelling for the ear over every entry of every table, the locale and the rate,
// and the real voice when its engine is missing.
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <set>

#include "numbers/tables.h"
#include "runtime/qt/reglages.h"
#include "tests/voix/voix_scriptee.h"
#include "voix/prononciation.h"
#include "voix/voix_speechd.h"

using tivarel::numbers::Orthographe;
using tivarel::numbers::Pays;
using namespace tivarel::voix;

// Qt Test runs the private slots in the order they are declared, and runs a slot once for each row
// filled in by the slot of the same name ending in _data. Each test builds its own voice, so no
// state or recorded text passes from one to the next; only the number tables are shared. The tests
// go from the words handed to a scripted voice, through its states and the respelling of whole
// tables, to the locale, the rate read from the settings and, last, the real voice on a missing
// engine.
class TestVoix : public QObject
{
    Q_OBJECT

private slots:
    void direNombre_data();
    void direNombre();
    void rienAvantDemarrer();
    void rienHorsDeLaTable();
    void indisponible();
    void respellingSurToutesLesEntrees_data();
    void respellingSurToutesLesEntrees();
    void locale_data();
    void locale();
    void debit_data();
    void debit();
    void moteurAbsent();

private:
    tivarel::numbers::TablesNombres m_tables;
};

void TestVoix::direNombre_data()
{
    // Column names and types must match the QFETCH lines of direNombre(): a mismatch shows only
    // when the test runs, not when it is compiled.
    QTest::addColumn<Orthographe>("orthographe");
    QTest::addColumn<Pays>("pays");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("dit");

    const auto T = Orthographe::Traditionnelle;
    const auto R = Orthographe::Rectifiee;
    QTest::newRow("0 zéro") << T << Pays::France << 0 << "zéro";
    QTest::newRow("71 Belgique septante et un") << T << Pays::Belgique << 71 << "septante et un";
    QTest::newRow("71 Belgique rectifiée") << R << Pays::Belgique << 71 << "septante-et-un";
    QTest::newRow("80080 Suisse huitante mille huitante")
        << T << Pays::Suisse << 80080 << "huitante mille huitante";
    QTest::newRow("82 Suisse huitante-deux") << R << Pays::Suisse << 82 << "huitante-deux";
    // These rows stand on both sides of the respelling: 80, 81, 90 and 97 keep «vingt» whole,
    // while 82, 89 and 91 are said with «vin».
    QTest::newRow("80 quatre-vingts") << T << Pays::France << 80 << "quatre-vingts";
    QTest::newRow("81 quatre-vingt-un") << T << Pays::France << 81 << "quatre-vingt-un";
    QTest::newRow("82 France quatre-vin-deux") << T << Pays::France << 82 << "quatre-vin-deux";
    QTest::newRow("89 France rectifiée") << R << Pays::France << 89 << "quatre-vin-neuf";
    QTest::newRow("90 quatre-vingt-dix") << T << Pays::France << 90 << "quatre-vingt-dix";
    QTest::newRow("91 France quatre-vin-onze") << T << Pays::France << 91 << "quatre-vin-onze";
    QTest::newRow("97 quatre-vingt-dix-sept") << T << Pays::France << 97 << "quatre-vingt-dix-sept";
    QTest::newRow("80000 quatre-vingt mille") << T << Pays::France << 80000 << "quatre-vingt mille";
    // 82082 is respelled twice, in its thousands and in its units, as is 91283 below (91, then
    // 83): changing only the first «quatre-vingt-» would fail here.
    QTest::newRow("82082 France") << T << Pays::France << 82082
                                  << "quatre-vin-deux mille quatre-vin-deux";
    QTest::newRow("82000 France rectifiée")
        << R << Pays::France << 82000 << "quatre-vin-deux-mille";
    QTest::newRow("91283 France rectifiée")
        << R << Pays::France << 91283 << "quatre-vin-onze-mille-deux-cent-quatre-vin-trois";
    QTest::newRow("88 Belgique quatre-vin-huit") << T << Pays::Belgique << 88 << "quatre-vin-huit";
    QTest::newRow("91 Belgique nonante et un") << T << Pays::Belgique << 91 << "nonante et un";
    QTest::newRow("84091 Belgique rectifiée")
        << R << Pays::Belgique << 84091 << "quatre-vin-quatre-mille-nonante-et-un";
    QTest::newRow("100000 cent mille") << T << Pays::France << 100000 << "cent mille";
}

void TestVoix::direNombre()
{
    QFETCH(Orthographe, orthographe);
    QFETCH(Pays, pays);
    QFETCH(int, n);
    QFETCH(QString, dit);

    VoixScriptee voix;
    voix.demarrer();
    voix.direNombre(m_tables.table(orthographe, pays), n);
    // Comparing with a list of one text also checks that the number is said once and in one piece.
    QCOMPARE(voix.dits(), QStringList{dit});
}

void TestVoix::rienAvantDemarrer()
{
    VoixScriptee voix;
    QCOMPARE(voix.etat(), Voix::Etat::Arretee);
    QCOMPARE(voix.indisponible(), QString()); // nothing is known to be missing yet
    // The voice is still Arretee, so the text is dropped rather than kept for when it is ready.
    voix.direNombre(m_tables.table(Orthographe::Traditionnelle, Pays::France), 97);
    QCOMPARE(voix.dits(), QStringList{});

    // The spy must be in place before the start, because the scripted voice emits inside
    // demarrer() itself. The second start finds the state already changed and emits nothing, hence
    // a count of 1.
    QSignalSpy disponibilite(&voix, &Voix::disponibiliteChangee);
    voix.demarrer();
    voix.demarrer();
    QCOMPARE(disponibilite.count(), 1);
    QVERIFY(voix.prete());
    QCOMPARE(voix.indisponible(), QString());
}

void TestVoix::rienHorsDeLaTable()
{
    VoixScriptee voix;
    voix.demarrer();
    const auto &table = m_tables.table(Orthographe::Traditionnelle, Pays::France);
    // The values just outside each end of the table, then the two extremes of int. The lowest is
    // written as a subtraction because 2147483648 does not fit in an int, and the values of a
    // braced list in a for must share one type.
    for (const int n : {-1, tivarel::numbers::DerniereEntree + 1, -2147483647 - 1, 2147483647}) {
        voix.direNombre(table, n);
        QCOMPARE(motsADire(table, n), QString());
    }
    QCOMPARE(voix.dits(), QStringList{});
}

void TestVoix::indisponible()
{
    VoixScriptee voix(false);
    QSignalSpy disponibilite(&voix, &Voix::disponibiliteChangee);
    voix.demarrer();
    QCOMPARE(disponibilite.count(), 1);
    QCOMPARE(voix.etat(), Voix::Etat::Indisponible);
    QCOMPARE(voix.indisponible(), AInstaller);
    voix.direNombre(m_tables.table(Orthographe::Traditionnelle, Pays::France), 82);
    QCOMPARE(voix.dits(), QStringList{});
}

void TestVoix::respellingSurToutesLesEntrees_data()
{
    // The two digits of a group whose words espeak-ng sounds with a wrong /t/ in each country:
    // France's quatre-vingt-deux … -neuf and quatre-vingt-onze, Belgium's quatre-vingt-deux …
    // -neuf (its 91 is nonante et un), none in Switzerland (huitante).
    QTest::addColumn<Orthographe>("orthographe");
    QTest::addColumn<Pays>("pays");
    QTest::addColumn<QList<int>>("groupes");
    QTest::addColumn<int>("touchees");

    const QList<int> france{82, 83, 84, 85, 86, 87, 88, 89, 91};
    const QList<int> belgique{82, 83, 84, 85, 86, 87, 88, 89};
    for (const Orthographe o : tivarel::numbers::LesOrthographes) {
        const char *nom = o == Orthographe::Rectifiee ? "rectifiée" : "traditionnelle";
        // 17190 counted over 0 to 99999: the 9 groups as thousands give 9 × 1000 = 9000 numbers,
        // and in each of the other 91 thousands the 9 groups come up once per hundred, 91 × 90 =
        // 8190. Belgium, with 8 groups: 8000 + 92 × 80 = 15360.
        QTest::addRow("%s France", nom) << o << Pays::France << france << 17190;
        QTest::addRow("%s Belgique", nom) << o << Pays::Belgique << belgique << 15360;
        QTest::addRow("%s Suisse", nom) << o << Pays::Suisse << QList<int>{} << 0;
    }
}

// Over every entry: the respelling touches exactly the numbers whose units or thousands end in
// one of those groups, and there it changes nothing but «quatre-vingt-» into «quatre-vin-».
void TestVoix::respellingSurToutesLesEntrees()
{
    QFETCH(Orthographe, orthographe);
    QFETCH(Pays, pays);
    QFETCH(QList<int>, groupes);
    QFETCH(int, touchees);

    // Empty for Switzerland, so there every entry must come back from pourLaVoix() unchanged.
    const std::set<int> touches(groupes.begin(), groupes.end());
    const auto &table = m_tables.table(orthographe, pays);
    int changees = 0;
    for (int n = 0; n <= tivarel::numbers::DerniereEntree; ++n) {
        const std::string_view mots = table[n];
        const std::string dits = pourLaVoix(mots);
        // For 91283 the units give 83 and the thousands 91; for 82000 only the thousands match.
        // The second % 100 brings the 100 thousands of 100000 down to 0, which is in no group.
        const bool attendu = touches.contains(n % 100) || touches.contains(n / 1000 % 100);
        // Fails both ways: on a number respelled without need and on one that should have been
        // respelled and was not.
        if ((dits != mots) != attendu) {
            QFAIL(qPrintable(
                QStringLiteral("%1 «%2» dit «%3»")
                    .arg(n)
                    .arg(QString::fromStdString(std::string(mots)), QString::fromStdString(dits))));
        }
        if (attendu) {
            ++changees;
            QString rendu = QString::fromStdString(dits);
            // Undoing the replacement must give back the table's own words. A «quatre-vingt-» left
            // whole, as in the 97 of 82097, is not matched, since «vin» is followed there by a g
            // and not by a hyphen.
            rendu.replace(QStringLiteral("quatre-vin-"), QStringLiteral("quatre-vingt-"));
            QCOMPARE(rendu, QString::fromStdString(std::string(mots)));
        }
    }
    // The loop compares the respelling with the rule above; this total checks the rule itself, and
    // the span of the loop, against a figure worked out apart.
    QCOMPARE(changees, touchees);
}

void TestVoix::locale_data()
{
    QTest::addColumn<Pays>("pays");
    QTest::addColumn<QString>("nom");
    QTest::newRow("France") << Pays::France << "fr_FR";
    QTest::newRow("Belgique") << Pays::Belgique << "fr_BE";
    QTest::newRow("Suisse") << Pays::Suisse << "fr_CH";
}

void TestVoix::locale()
{
    QFETCH(Pays, pays);
    QFETCH(QString, nom);
    QCOMPARE(localeDe(pays).name(), nom);
}

void TestVoix::debit_data()
{
    QTest::addColumn<QVariant>("garde"); // what the settings hold, nothing for an invalid QVariant
    QTest::addColumn<double>("debit");
    QTest::newRow("nothing kept") << QVariant() << DebitEnfants;
    QTest::newRow("-0.5") << QVariant("-0.5") << -0.5;
    QTest::newRow("0 the engine's") << QVariant("0") << 0.0;
    QTest::newRow("1 the fastest") << QVariant("1") << 1.0;
    // Numbers out of range are brought to the nearer bound, infinity included, while what is not a
    // number gives the children's rate.
    QTest::newRow("5 above") << QVariant("5") << 1.0;
    QTest::newRow("-7 below") << QVariant("-7") << -1.0;
    QTest::newRow("inf") << QVariant("inf") << 1.0;
    QTest::newRow("nan") << QVariant("nan") << DebitEnfants;
    QTest::newRow("a word") << QVariant("lent") << DebitEnfants;
    QTest::newRow("empty") << QVariant("") << DebitEnfants;
    QTest::newRow("a decimal comma") << QVariant("-0,3") << DebitEnfants;
}

void TestVoix::debit()
{
    QFETCH(QVariant, garde);
    QFETCH(double, debit);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // An ini file in a temporary folder keeps the test away from the user's own settings. An
    // invalid QVariant is not written at all, so that the key is truly absent.
    QSettings reglages(dossier.filePath("Tivarel.conf"), QSettings::IniFormat);
    if (garde.isValid()) {
        reglages.setValue(tivarel::reglages::cle::DebitVoix, garde);
    }
    QCOMPARE(debitDesReglages(reglages), debit);

    VoixScriptee voix;
    // The setter must hold the bound as well as the settings reader: a NaN let through would not
    // compare equal to DebitEnfants.
    voix.choisirDebit(std::nan(""));
    QCOMPARE(voix.debit(), DebitEnfants);
}

// The real voice on an engine that is not installed: it is known to be unavailable from its own
// thread, says so once, and what it is asked to say goes nowhere.
void TestVoix::moteurAbsent()
{
    VoixSpeechd voix(Pays::Suisse, DebitEnfants, QStringLiteral("absent"));
    QCOMPARE(voix.etat(), Voix::Etat::Arretee);
    voix.dire(QStringLiteral("avant"));
    QSignalSpy disponibilite(&voix, &Voix::disponibiliteChangee);
    voix.demarrer();
    // The outcome is not expected yet: it is awaited below, where wait() runs the event loop until
    // the signal comes, or fails after 10 s.
    QCOMPARE(voix.etat(), Voix::Etat::EnPreparation);
    QCOMPARE(voix.indisponible(), AInstaller);
    voix.dire(QStringLiteral("pendant"));
    voix.choisirPays(Pays::Belgique);
    QVERIFY(disponibilite.wait(10000));
    QCOMPARE(disponibilite.count(), 1);
    QCOMPARE(voix.etat(), Voix::Etat::Indisponible);
    QCOMPARE(voix.indisponible(), AInstaller);
    // A failed start is final: starting again must neither emit a second time nor leave
    // Indisponible.
    voix.demarrer();
    voix.dire(QStringLiteral("après"));
    voix.taire();
    QCOMPARE(disponibilite.count(), 1);
    QCOMPARE(voix.etat(), Voix::Etat::Indisponible);
}

// A QCoreApplication without a GUI is enough: the tests need no display, only the event loop that
// wait() runs.
QTEST_GUILESS_MAIN(TestVoix)
#include "test_voix.moc"
