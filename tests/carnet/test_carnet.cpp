// SPDX-License-Identifier: GPL-3.0-or-later
// The class's record book on a real SQLite file in a temporary folder: what a series driven on
// the window writes, what a second reader sees meanwhile, the faulty files, what the window
// tells the record book, and the groups of «les nombres difficiles».
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "carnet/analyse.h"
#include "carnet/base.h"
#include "carnet/consultation.h"
#include "ecole/ecole.h"
#include "runtime/qt/reglages.h"
#include "tests/carnet/serie.h"

using namespace tivarel;

namespace {

using test::lignes;

// Closes the carnet window (or any modal box) as soon as it is shown.
void fermerLaFenetreModale()
{
    QTimer::singleShot(0, [] {
        if (QWidget *modale = QApplication::activeModalWidget()) {
            modale->close();
        }
    });
}

} // namespace

class TestCarnet : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dossier.emplace().isValid()); }

    void uneSerieDonneSesLignes();
    void unSecondLecteurVoitDesDonneesCoherentes();
    void deuxProgrammesEcriventEnMemeTemps();
    void fichiersFautifs_data();
    void fichiersFautifs();
    void laFenetreNoteLaSerie();
    void laSerieGardeSonOrthographe();
    void laSerieGardeSonMode();
    void nombresDifficiles();
    void laMediane_data();
    void laMediane();
    void antecedentsDeLaSerie();
    void nomGarde_data();
    void nomGarde();
    void leNomEstCeluiTape();
    void leNomTapeDansLaBoite();
    void leNomDeLaClasse();
    void inscrireSonNomProposeLaClasse();
    void laListeDeLaClasse();
    void lesRetouchesEnAttente();
    void zeroGagneDOffice();
    void serveurLuUneFois();

private:
    QString chemin() const { return m_dossier->filePath(QStringLiteral("carnet.sqlite")); }
    std::optional<QTemporaryDir> m_dossier;
};

// A series with a set clock and set draws: three wins, then «Arrêter» during the fourth.
void TestCarnet::uneSerieDonneSesLignes()
{
    test::BancCarnet b(chemin());
    QVERIFY(test::afficher(*b.banc.form));
    b.banc.boites.reponses = {QStringLiteral("  Léa   Dupont ")};
    b.banc.form->findChild<QAction *>(QStringLiteral("nom"))->trigger();
    b.banc.hasard.valeurs = {0.35, 0.75, 0.15, 0.55}; // 3, then 8, 1, 6 (the next ones count 11)
    b.cliquer("Command6");
    b.banc.horloge.maintenant += 4;
    b.gagner();
    b.cliquer("Command1");
    b.banc.horloge.maintenant += 7;
    b.gagner(2);
    b.cliquer("Command1");
    b.banc.horloge.maintenant += 2;
    test::tic(*b.banc.form);
    b.gagner();
    b.cliquer("Command1");
    b.banc.horloge.maintenant += 5;
    QTest::keyClick(b.controle<QLineEdit>("Text2"), Qt::Key_4);
    test::tic(*b.banc.form);
    b.cliquer("Command2");
    b.attendre();

    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT eleve, debut_utc, decalage, minimum, maximum, "
                                             "reussis, secondes, rendement, orthographe, pays, "
                                             "poste = '' FROM series")),
             QStringList{QStringLiteral("Léa Dupont|1766390400|3600|0|10|3|18|10|traditionnelle|"
                                        "france|0")});
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT numero, nombre, reussi, secondes, frappes "
                                             "FROM exercices ORDER BY numero")),
             (QStringList{QStringLiteral("1|3|1|4|1"), QStringLiteral("2|8|1|7|5"),
                          QStringLiteral("3|1|1|2|1"), QStringLiteral("4|6|0|5|1")}));
    // Keys that two computers cannot both produce: UUIDs, the same for the exercises' series.
    const QStringList cles = lignes(chemin(), QStringLiteral("SELECT s.id, e.id FROM series s JOIN "
                                                             "exercices e ON e.serie = s.id"));
    QCOMPARE(cles.size(), 4);
    for (const QString &c : cles) {
        QCOMPARE(c.size(), 36 + 1 + 36);
        QVERIFY(QUuid::fromString(c.left(36)).version() == QUuid::Random);
    }
    QCOMPARE(lignes(chemin(), QStringLiteral("PRAGMA user_version")),
             QStringList{QString::number(carnet::VersionSchema)});
    QCOMPARE(lignes(chemin(), QStringLiteral("PRAGMA journal_mode")), QStringList{"wal"});

    // The reader gives the same records back, each column where it belongs.
    carnet::Consultation consultation(chemin());
    QVERIFY(consultation.ouvrir().ok);
    const QList<carnet::Serie> series = consultation.series();
    QCOMPARE(series.size(), 1);
    const carnet::Serie &s = series.front();
    QCOMPARE(QStringList({s.eleve, QString::number(s.debutUtc), QString::number(s.decalage),
                          QString::number(s.minimum), QString::number(s.maximum),
                          QString::number(s.reussis), QString::number(s.secondes),
                          QString::number(s.rendement), s.orthographe, s.pays,
                          QString::number(s.poste.isEmpty())})
                 .join(QLatin1Char('|')),
             QStringLiteral("Léa Dupont|1766390400|3600|0|10|3|18|10|traditionnelle|france|0"));
    QStringList exercices;
    for (const carnet::LigneExercice &l : consultation.exercices()) {
        const carnet::Exercice &e = l.exercice;
        QCOMPARE(l.serie.id, s.id);
        QCOMPARE(e.serie, s.id);
        QVERIFY(e.id != s.id && QUuid::fromString(e.id).version() == QUuid::Random);
        exercices << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(e.numero)
                         .arg(e.nombre)
                         .arg(e.reussi)
                         .arg(e.secondes)
                         .arg(e.frappes);
    }
    QCOMPARE(exercices, (QStringList{QStringLiteral("1|3|1|4|1"), QStringLiteral("2|8|1|7|5"),
                                     QStringLiteral("3|1|1|2|1"), QStringLiteral("4|6|0|5|1")}));
}

// While a series is written exercise after exercise, another connection reading in its own
// thread always finds each series' count of won exercises equal to its exercises won.
void TestCarnet::unSecondLecteurVoitDesDonneesCoherentes()
{
    test::BancCarnet b(chemin());
    QVERIFY(test::afficher(*b.banc.form));
    b.cliquer("Command6");
    b.attendre();

    std::atomic<bool> fini{false};
    std::atomic<int> lectures{0};
    std::atomic<int> incoherences{0};
    std::thread lecteur([&] {
        {
            QSqlDatabase base =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lecteur"));
            base.setDatabaseName(chemin());
            base.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            base.open();
            while (!fini) {
                QSqlQuery requete(base);
                requete.exec(QStringLiteral(
                    "SELECT s.reussis, (SELECT COUNT(*) FROM exercices e WHERE e.serie = s.id "
                    "AND e.reussi = 1) FROM series s"));
                while (requete.next()) {
                    if (requete.value(0).toInt() != requete.value(1).toInt()) {
                        ++incoherences;
                    }
                    ++lectures;
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("lecteur"));
    });
    for (int i = 0; i < 60; ++i) {
        b.gagner();
        b.cliquer("Command1");
    }
    b.attendre();
    fini = true;
    lecteur.join();
    QVERIFY(lectures > 0);
    QCOMPARE(incoherences.load(), 0);
    // Some wins came with the emptied box («zéro» drawn): the window's own count.
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT reussis FROM series")),
             QStringList{QString::number(b.banc.form->numeroExercice() - 1)});
}

// Two writers on one file, as two Tivarel on one account: every series of both is kept.
void TestCarnet::deuxProgrammesEcriventEnMemeTemps()
{
    {
        carnet::Enregistreur premier(chemin());
        carnet::Enregistreur second(chemin());
        for (int i = 0; i < 40; ++i) {
            for (carnet::Enregistreur *e : {&premier, &second}) {
                carnet::Serie s;
                s.id = carnet::nouvelIdentifiant();
                s.eleve = e == &premier ? QStringLiteral("Léa") : QStringLiteral("Tom");
                e->commencer(s);
                e->noter({carnet::nouvelIdentifiant(), s.id, 1, 7, true, 2, 1},
                         {s.id, 1, 2, 30, {}});
            }
        }
        premier.attendre();
        second.attendre();
        QCoreApplication::processEvents();
        QCOMPARE(premier.probleme(), QString());
        QCOMPARE(second.probleme(), QString());
    }
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT eleve, COUNT(*), SUM(reussis) FROM series "
                                             "GROUP BY eleve ORDER BY eleve")),
             (QStringList{QStringLiteral("Léa|40|40"), QStringLiteral("Tom|40|40")}));
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT COUNT(*) FROM exercices")), QStringList{"80"});
}

enum class Faute {
    DossierImpossible,
    DossierEnLectureSeule,
    DisquePlein,
    FichierTronque,
    FichierEtranger,
    SchemaPlusRecent
};

void TestCarnet::fichiersFautifs_data()
{
    QTest::addColumn<Faute>("faute");
    QTest::addColumn<bool>("misDeCote");
    QTest::addColumn<QString>("raison");
    QTest::newRow("dossier impossible à créer")
        << Faute::DossierImpossible << false << QStringLiteral("ne peut pas être créé");
    QTest::newRow("dossier en lecture seule")
        << Faute::DossierEnLectureSeule << false << QStringLiteral("ne peut pas être ouvert");
    QTest::newRow("disque plein") << Faute::DisquePlein << false << QStringLiteral("disque");
    QTest::newRow("fichier tronqué")
        << Faute::FichierTronque << true << QStringLiteral("était endommagé");
    QTest::newRow("fichier étranger")
        << Faute::FichierEtranger << true << QStringLiteral("était endommagé");
    QTest::newRow("schéma plus récent")
        << Faute::SchemaPlusRecent << false << QStringLiteral("version plus récente de Tivarel");
}

// The drill runs its series all the same; «Carnet de la classe» says what is wrong and names the
// file; a damaged file is set aside whole, with the date in its name, and a new one started.
void TestCarnet::fichiersFautifs()
{
    QFETCH(Faute, faute);
    QFETCH(bool, misDeCote);
    QFETCH(QString, raison);

    // Folders nobody may create files in, root included.
    const QString fichier =
        faute == Faute::DossierImpossible       ? QStringLiteral("/proc/self/tivarel/carnet.sqlite")
        : faute == Faute::DossierEnLectureSeule ? QStringLiteral("/proc/self/carnet.sqlite")
                                                : chemin();
    QByteArray contenu;
    if (faute == Faute::FichierTronque || faute == Faute::SchemaPlusRecent) {
        {
            test::BancCarnet ancien(fichier);
            QVERIFY(test::afficher(*ancien.banc.form));
            for (int s = 0; s < 30; ++s) {
                ancien.cliquer("Command6");
                ancien.gagner();
                ancien.cliquer("Command2");
            }
            ancien.attendre();
        }
        if (faute == Faute::SchemaPlusRecent) {
            lignes(fichier, QStringLiteral("PRAGMA user_version = 99"));
        } else {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() / 2));
        }
    } else if (faute == Faute::FichierEtranger) {
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("élève;début\nLéa;2025-12-22\n");
    }
    QFile f(fichier);
    if (f.open(QIODevice::ReadOnly)) {
        contenu = f.readAll();
    }
    f.close();

    // A full disk: no file of this process may grow while the series is written.
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    const rlimit sansPlace{0, limite.rlim_max};
    if (faute == Faute::DisquePlein) {
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &sansPlace);
    }
    test::BancCarnet b(fichier);
    QVERIFY(test::afficher(*b.banc.form));
    b.cliquer("Command6");
    b.gagner();
    QVERIFY(b.controle<QAbstractButton>("Command1")->isVisible());
    b.attendre(); // the writer's report reaches this thread before the series ends
    QVERIFY(b.banc.boites.messages.empty());
    b.cliquer("Command2");
    b.attendre();
    setrlimit(RLIMIT_FSIZE, &limite);
    QCoreApplication::processEvents();
    // A series that could not be written is told at its end; a file set aside was written.
    QCOMPARE(b.banc.boites.messages.size(), misDeCote ? 0U : 1U);

    fermerLaFenetreModale();
    b.banc.form->findChild<QAction *>(QStringLiteral("carnetClasse"))->trigger();
    QCOMPARE(b.banc.boites.messages.size(), misDeCote ? 1U : 2U);
    for (const test::BoitesScriptees::Message &m : b.banc.boites.messages) {
        QVERIFY2(m.texte.contains(fichier), qPrintable(m.texte));
        QVERIFY2(m.texte.contains(raison), qPrintable(m.texte));
    }

    const QStringList cote =
        QDir(QFileInfo(fichier).absolutePath())
            .entryList({QStringLiteral("carnet.sqlite.endommage-*")}, QDir::Files);
    if (!misDeCote) {
        QVERIFY(cote.isEmpty());
        if (!contenu.isEmpty()) {
            QFile garde(fichier);
            QVERIFY(garde.open(QIODevice::ReadOnly));
            QCOMPARE(garde.readAll(), contenu);
        }
        return;
    }
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY2(cote.size() == 1 && cote.front().contains(date), qPrintable(cote.join(' ')));
    QFile garde(QFileInfo(fichier).absoluteDir().filePath(cote.front()));
    QVERIFY(garde.open(QIODevice::ReadOnly));
    QCOMPARE(garde.readAll(), contenu);
    QCOMPARE(lignes(fichier, QStringLiteral("SELECT reussis FROM series")), QStringList{"1"});
}

// The name as Label9 shows it, the figures as the window shows them, the exercise in progress at
// every way a series ends, and the carnet's menu item only while no series runs.
void TestCarnet::laFenetreNoteLaSerie()
{
    test::Banc b;
    QVERIFY(test::afficher(*b.form));
    QAction *carnet = b.form->findChild<QAction *>(QStringLiteral("carnetClasse"));
    QVERIFY(carnet->isEnabled());
    QCOMPARE(carnet->text(), QStringLiteral("&Carnet de la classe"));
    carnet->trigger();
    QCOMPARE(b.carnet.ouvertures, 1);

    b.hasard.valeurs = {0.35};
    b.controle<QAbstractButton>("Command6")->click();
    QVERIFY(!carnet->isEnabled());
    QCOMPARE(b.carnet.debuts.size(), 1U);
    QCOMPARE(b.carnet.debuts[0].nom, QString());
    QCOMPARE(b.carnet.debuts[0].maximum, 10.0);
    b.horloge.maintenant += 9;
    test::tic(*b.form);
    QTest::keyClicks(b.controle<QLineEdit>("Text2"), QStringLiteral("45"));
    QTest::keyClick(b.controle<QLineEdit>("Text2"), Qt::Key_Backspace);
    QTest::keyClick(b.controle<QLineEdit>("Text2"), Qt::Key_Backspace);
    QCOMPARE(b.carnet.victoires.size(), 0U);
    QTest::keyClick(b.controle<QLineEdit>("Text2"), Qt::Key_3);
    QCOMPARE(b.carnet.victoires.size(), 1U);
    QCOMPARE(b.carnet.victoires[0].exercice.nombre, 3);
    QCOMPARE(b.carnet.victoires[0].exercice.frappes, 5);
    QCOMPARE(b.carnet.victoires[0].exercice.secondes, 9.0);
    QCOMPARE(b.carnet.victoires[0].chiffres.reussis, 1);
    QCOMPARE(b.carnet.victoires[0].chiffres.secondes, 9);

    // Won and not yet moved on: nothing is in progress.
    b.form->close();
    QCOMPARE(b.carnet.fins.size(), 1U);
    QVERIFY(!b.carnet.fins[0].enCours);
    QCOMPARE(b.carnet.fins[0].chiffres.reussis, 1);

    b.controle<QAbstractButton>("Command1")->click();
    b.horloge.maintenant += 3;
    QTest::keyClick(b.controle<QLineEdit>("Text2"), Qt::Key_5);
    b.form->findChild<QAction *>(QStringLiteral("Quitter"))->trigger();
    QCOMPARE(b.carnet.fins.size(), 2U);
    QVERIFY(b.carnet.fins[1].enCours);
    QCOMPARE(b.carnet.fins[1].enCours->frappes, 1);
    QCOMPARE(b.carnet.fins[1].enCours->secondes, 3.0);

    // The end of the session.
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    QCOMPARE(b.carnet.fins.size(), 3U);
    b.controle<QAbstractButton>("Command2")->click();
    QCOMPARE(b.carnet.fins.size(), 4U);
    QVERIFY(carnet->isEnabled());
    // Stopped: the end of the session has nothing more to note.
    QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    QCOMPARE(b.carnet.fins.size(), 4U);
}

// At the start of a series of ten, the record book finds the child's last series of ten on the
// same range (not a longer one, not another child's, not the one just started), and the medians
// of the child's exercises by kind.
void TestCarnet::antecedentsDeLaSerie()
{
    test::BancCarnet b(chemin());
    QVERIFY(test::afficher(*b.banc.form));
    b.banc.boites.reponses = {QStringLiteral("1"), QStringLiteral("Léa")};
    b.cliquer("Command7");
    b.banc.form->findChild<QAction *>(QStringLiteral("nom"))->trigger();
    b.banc.form->findChild<QAction *>(QStringLiteral("dixNombres"))->trigger();
    std::vector<carnet::Antecedents> recus;
    const auto serie = [&](std::int64_t secondes) {
        b.cliquer("Command6");
        for (int i = 0; i < 10; ++i) {
            if (i > 0) {
                b.cliquer("Command1");
            }
            b.banc.horloge.maintenant += secondes;
            b.gagner();
            test::tic(*b.banc.form);
        }
        QVERIFY(!b.controle<QTimer>("Timer1")->isActive());
    };
    serie(6);                      // 10 in 60 s: 10 a minute
    b.calendrier.date.utc += 3600; // the next one an hour later
    serie(3);                      // 20 a minute
    b.attendre();
    // Asked as the window asks, for a series of ten on 1 to 10.
    carnet::Recherche recherche;
    recherche.eleve = QStringLiteral("Léa");
    recherche.minimum = 1;
    recherche.maximum = 10;
    recherche.reussis = 10;
    b.carnet.consulter(recherche, [&](const carnet::Antecedents &a) { recus.push_back(a); });
    recherche.eleve = QStringLiteral("Paul");
    b.carnet.consulter(recherche, [&](const carnet::Antecedents &a) { recus.push_back(a); });
    recherche.eleve = QStringLiteral("Léa");
    recherche.reussis = 20;
    b.carnet.consulter(recherche, [&](const carnet::Antecedents &a) { recus.push_back(a); });
    QVERIFY(recus.empty()); // never within the call
    b.attendre();
    QTRY_COMPARE(recus.size(), 3U);
    QVERIFY(recus[0].precedente);
    QCOMPARE(recus[0].precedente->rendement, 20.0);
    QCOMPARE(recus[0].exercices, 20);
    QCOMPARE(recus[0].medianes[0], std::optional<double>(4.5)); // 1 to 10: half at 6, half at 3
    QCOMPARE(recus[0].medianes[2], std::optional<double>());
    QVERIFY(!recus[1].precedente);
    QCOMPARE(recus[1].exercices, 0);
    QVERIFY(!recus[2].precedente);
}

// A series in the rectified spelling of Switzerland keeps both names, and its numbers are read back
// in those words.
void TestCarnet::laSerieGardeSonOrthographe()
{
    test::BancCarnet b(chemin());
    QVERIFY(test::afficher(*b.banc.form));
    b.banc.form->findChild<QAction *>(QStringLiteral("rectifiee"))->trigger();
    b.banc.form->findChild<QAction *>(QStringLiteral("deSuisse"))->trigger();
    b.cliquer("Command6");
    b.gagner();
    b.cliquer("Command2");
    b.attendre();
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT orthographe, pays FROM series")),
             QStringList{QStringLiteral("rectifiee|suisse")});

    numbers::TablesNombres tables;
    QCOMPARE(
        carnet::motsDuNombre(tables, QStringLiteral("rectifiee"), QStringLiteral("suisse"), 81),
        QStringLiteral("huitante-et-un"));
    QCOMPARE(carnet::motsDuNombre(tables, QStringLiteral("traditionnelle"),
                                  QStringLiteral("france"), 81),
             QStringLiteral("quatre-vingt-un"));
    // Names no program wrote: the default table; numbers outside the table: no words.
    QCOMPARE(carnet::motsDuNombre(tables, QStringLiteral("?"), QString(), 71),
             QStringLiteral("soixante et onze"));
    QCOMPARE(
        carnet::motsDuNombre(tables, QStringLiteral("rectifiee"), QStringLiteral("suisse"), -1),
        QString());
}

// A dictation and a reading series, one after the other: each row keeps its mode, the
// dictation's exercises as the reading's.
void TestCarnet::laSerieGardeSonMode()
{
    test::BancCarnet b(chemin());
    b.banc.voix.demarrer();
    QVERIFY(test::afficher(*b.banc.form));
    auto *dictee = b.banc.form->findChild<QAction *>(QStringLiteral("dictee"));
    for (int serie = 0; serie < 2; ++serie) {
        b.calendrier.date.utc += 3600;
        dictee->trigger();
        b.cliquer("Command6");
        b.gagner();
        b.cliquer("Command2");
    }
    b.attendre();
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT s.dictee, COUNT(e.id) FROM series s JOIN "
                                             "exercices e ON e.serie = s.id GROUP BY s.id "
                                             "ORDER BY s.debut_utc")),
             (QStringList{QStringLiteral("1|1"), QStringLiteral("0|1")}));
}

void TestCarnet::nombresDifficiles()
{
    std::vector<carnet::Exercice> exercices;
    const auto ajouter = [&](int nombre, double secondes, bool reussi = true, int frappes = 2) {
        carnet::Exercice e;
        e.nombre = nombre;
        e.secondes = secondes;
        e.reussi = reussi;
        e.frappes = frappes;
        exercices.push_back(e);
    };
    for (const auto &[n, s] : std::initializer_list<std::pair<int, double>>{{0, 1},
                                                                            {16, 3},
                                                                            {17, 2},
                                                                            {69, 4},
                                                                            {70, 9},
                                                                            {79, 5},
                                                                            {71, 6},
                                                                            {80, 8},
                                                                            {99, 12},
                                                                            {100, 7},
                                                                            {999, 3},
                                                                            {1000, 20},
                                                                            {99999, 30}}) {
        ajouter(n, s);
    }
    ajouter(97, 50, false);  // not won: counted, not timed
    ajouter(0, 0, false, 0); // stopped before a key: counted, not timed
    ajouter(0, 0, true, 0);  // won with no key typed: neither counted nor timed
    const std::vector<carnet::Groupe> g = carnet::nombresDifficiles(exercices);
    QCOMPARE(g.size(), 6U);
    const QStringList noms = {"0 à 16",  "17 à 69",       "70 à 79",
                              "80 à 99", "les centaines", "les milliers"};
    const std::vector<int> faits = {3, 2, 3, 3, 2, 2};
    const std::vector<double> medianes = {2, 3, 6, 10, 5, 25};
    for (std::size_t i = 0; i < g.size(); ++i) {
        QCOMPARE(g[i].nom, noms[static_cast<qsizetype>(i)]);
        QCOMPARE(g[i].exercices, faits[i]);
        QCOMPARE(g[i].mediane.value_or(-1), medianes[i]);
    }
    QVERIFY(!carnet::nombresDifficiles({})[0].mediane);

    ajouter(80, 2);
    const std::vector<carnet::NombreLent> lents = carnet::plusLents(exercices, 3);
    QCOMPARE(lents.size(), 3U);
    QCOMPARE(lents[0].nombre, 99999);
    QCOMPARE(lents[1].nombre, 1000);
    QCOMPARE(lents[2].nombre, 99);
    QCOMPARE(carnet::plusLents(exercices, 100).size(), 13U);
    ajouter(5, 40, true, 0); // no key typed, however long the time: not among the slow numbers
    QCOMPARE(carnet::plusLents(exercices, 100).size(), 13U);
    QCOMPARE(carnet::mediane({4, 1, 3}).value_or(0), 3.0);
}

// The middle value of an odd count, the mean of the two middle ones of an even count, whatever
// the order the values come in; nothing for no value.
void TestCarnet::laMediane_data()
{
    QTest::addColumn<QList<double>>("valeurs");
    QTest::addColumn<double>("mediane");
    QTest::newRow("une") << QList<double>{7} << 7.0;
    QTest::newRow("deux") << QList<double>{8, 2} << 5.0;
    QTest::newRow("6 mêlées") << QList<double>{9, 1, 8, 2, 7, 3} << 5.0;
    QTest::newRow("égales au milieu") << QList<double>{2, 3, 2, 1, 3, 2} << 2.0;
    QList<double> decroissantes;
    for (int v = 20; v >= 1; --v) {
        decroissantes << v;
    }
    QTest::newRow("20 décroissantes") << decroissantes << 10.5;
    QTest::newRow("21 décroissantes") << (QList<double>{21} + decroissantes) << 11.0;
    QTest::newRow("22 mêlées, deux égales")
        << QList<double>{5,  17, 3,  3, 12, 8, 20, 1,  9,  14,  6,
                         11, 2,  18, 7, 16, 4, 13, 19, 10, 0.5, 15}
        << 9.5;
}

void TestCarnet::laMediane()
{
    QFETCH(QList<double>, valeurs);
    QFETCH(double, mediane);
    QCOMPARE(carnet::mediane({valeurs.begin(), valeurs.end()}), mediane);
    QVERIFY(!carnet::mediane({}));
}

void TestCarnet::nomGarde_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("garde");

    const QString longue = QStringLiteral("Marie-Charlotte-Anne-Sophie de La Tour ").repeated(7);
    const QString cent = longue.left(carnet::LongueurNom).trimmed();
    QTest::newRow("blancs autour et dedans")
        << QStringLiteral(" \t Léa \n  Dupont  ") << QStringLiteral("Léa Dupont");
    QTest::newRow("rien") << QString() << carnet::SansNom;
    QTest::newRow("des blancs seuls") << QStringLiteral(" \t  ") << carnet::SansNom;
    QTest::newRow("NUL ESC BEL DEL ôtés")
        << QString::fromUtf8("L\0é\x1b[31ma\a\x7f", 12) << QStringLiteral("Lé[31ma");
    QTest::newRow("caractères de contrôle C1 ôtés")
        << QStringLiteral("Zo") + QChar(0x9B) + QChar(0x80) + QStringLiteral("é") + QChar(0x85) +
               QStringLiteral("Martin")
        << QStringLiteral("Zoé Martin");
    QTest::newRow("seulement des caractères de contrôle")
        << QStringLiteral("\x1b\a\x01") << carnet::SansNom;
    QTest::newRow("280 caractères coupés à 100") << longue << cent;
    QTest::newRow("100 caractères gardés") << cent << cent;
    QTest::newRow("différents après 100 : un même nom")
        << longue.left(120) + QStringLiteral("d'Auvergne") << cent;
    QTest::newRow("espaces sans largeur comptés")
        << QStringLiteral("Léa") + QString(250, QChar(0x200B))
        << QStringLiteral("Léa") + QString(carnet::LongueurNom - 3, QChar(0x200B));
    QTest::newRow("jamais coupé dans un caractère")
        << QString(carnet::LongueurNom - 1, QLatin1Char('a')) + QStringLiteral("\U0001F600b")
        << QString(carnet::LongueurNom - 1, QLatin1Char('a'));
    QTest::newRow("moitié de caractère ôtée") << QStringLiteral("Léa") + QChar(0xD83D) << "Léa";
}

// The one rule by which a name is kept, whoever hands it to the record book.
void TestCarnet::nomGarde()
{
    QFETCH(QString, tape);
    QFETCH(QString, garde);
    QCOMPARE(carnet::nomEleve(tape), garde);
    QVERIFY(carnet::nomEleve(tape).size() <= carnet::LongueurNom);
    QCOMPARE(carnet::nomEleve(garde), garde);
}

// The name as typed in «Inscrire son nom», not as Label9 fits it: two long names that the label
// shows alike are two children; the record book cuts at the limit and drops control characters,
// also for a name handed to it directly.
void TestCarnet::leNomEstCeluiTape()
{
    const QString debut = QStringLiteral("Marie-Charlotte-Anne-Sophie de La Tour ");
    const QString auvergne = debut + QStringLiteral("d'Auvergne");
    const QString pin = debut + QStringLiteral("du Pin");
    const QString longue = debut.repeated(7);
    {
        test::BancCarnet b(chemin());
        QVERIFY(test::afficher(*b.banc.form));
        auto *label9 = b.controle<QLabel>("Label9");
        QAction *nom = b.banc.form->findChild<QAction *>(QStringLiteral("nom"));
        b.banc.boites.reponses = {auvergne, pin, longue + QStringLiteral("\x1b[0m")};
        for (int i = 0; i < 3; ++i) {
            nom->trigger();
            if (i == 0) {
                QVERIFY2(label9->text().endsWith(QChar(0x2026)), qPrintable(label9->text()));
            }
            b.cliquer("Command6");
            b.gagner();
            b.cliquer("Command2");
        }
        b.attendre();
        carnet::Serie directe;
        directe.id = carnet::nouvelIdentifiant();
        directe.eleve = QStringLiteral("\aTom\x7f");
        carnet::Enregistreur enregistreur(chemin());
        enregistreur.commencer(directe);
    }
    const QString cent = longue.left(carnet::LongueurNom).trimmed();
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT eleve FROM series ORDER BY eleve")),
             (QStringList{cent, auvergne, pin, QStringLiteral("Tom")}));
}

// The real name box on the window: a pasted 280-character name is cut there, at the limit, and
// the series is filed under those 100 characters, not under what Label9 fits.
void TestCarnet::leNomTapeDansLaBoite()
{
    const QString longue = QStringLiteral("Marie-Charlotte-Anne-Sophie de La Tour ").repeated(7);
    runtime::BoitesQt boites;
    test::BancCarnet b(chemin());
    b.banc.form = std::make_unique<window::Form1>(
        window::Services{b.banc.horloge, b.banc.hasard, boites, b.banc.fin, b.carnet, b.banc.voix});
    QVERIFY(test::afficher(*b.banc.form));
    QString vu;
    QTimer::singleShot(0, [&] {
        auto *boite = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        auto *ligne = boite ? boite->findChild<QLineEdit *>() : nullptr;
        if (!ligne) {
            return;
        }
        QGuiApplication::clipboard()->setText(longue);
        QTest::keyClick(ligne, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(ligne, QStringLiteral("d'Auvergne"));
        vu = ligne->text();
        QTest::keyClick(ligne, Qt::Key_Return);
    });
    b.banc.form->findChild<QAction *>(QStringLiteral("nom"))->trigger();
    const QString cent = longue.left(carnet::LongueurNom);
    QCOMPARE(vu, cent);
    QVERIFY2(b.controle<QLabel>("Label9")->text() != cent,
             qPrintable(b.controle<QLabel>("Label9")->text()));
    b.cliquer("Command6");
    b.gagner();
    b.cliquer("Command2");
    b.attendre();
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT eleve FROM series")), QStringList{cent});
}

// «Suite» drawing 0 empties the answer box, which wins at once: that win is kept with 0 s and no
// keystroke, and left out of the slow numbers; the window counts it as before.
void TestCarnet::zeroGagneDOffice()
{
    {
        test::BancCarnet b(chemin());
        QVERIFY(test::afficher(*b.banc.form));
        b.banc.hasard.valeurs = {0.35, 0.0}; // 3, then 0
        b.cliquer("Command6");
        b.banc.horloge.maintenant += 9;
        b.gagner(2);
        b.banc.horloge.maintenant += 5;
        b.cliquer("Command1");
        QCOMPARE(b.banc.form->numeroExercice(), 3);
        b.banc.horloge.maintenant += 4;
        b.gagner();
        QCOMPARE(b.banc.form->numeroExercice(), 4);
        b.cliquer("Command2");
        b.attendre();
    }
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT numero, nombre, reussi, secondes, frappes "
                                             "FROM exercices ORDER BY numero")),
             (QStringList{QStringLiteral("1|3|1|9|5"), QStringLiteral("2|0|1|0|0"),
                          QStringLiteral("3|0|1|4|1")}));

    carnet::Consultation consultation(chemin());
    QVERIFY(consultation.ouvrir().ok);
    std::vector<carnet::Exercice> exercices;
    for (carnet::LigneExercice &l : consultation.exercices(carnet::SansNom)) {
        exercices.push_back(std::move(l.exercice));
    }
    QCOMPARE(exercices.size(), 3U);
    QCOMPARE(carnet::nombresDifficiles(exercices)[0].exercices, 2);
    QCOMPARE(carnet::nombresDifficiles(exercices)[0].mediane.value_or(-1), 6.5);
    const std::vector<carnet::NombreLent> lents = carnet::plusLents(exercices, 10);
    QCOMPARE(lents.size(), 2U);
    QCOMPARE(lents[0].nombre, 3);
    QCOMPARE(lents[1].nombre, 0);
    QCOMPARE(lents[1].fois, 1);
    QCOMPARE(lents[1].mediane, 4.0);
}

// The school's server is read once in a session, for the sending and the carnet's reading alike:
// the carnet opened after the setting changed still reads the server the sending started with
// (here a port that refuses, which answers at once).
void TestCarnet::serveurLuUneFois()
{
    qputenv(ecole::VariableServeur, "postgresql://tivarel@127.0.0.1:1/tivarel");
    test::BancCarnet b(chemin());
    const bool envoi = b.carnet.envoi() != nullptr;
    qunsetenv(ecole::VariableServeur);
    QVERIFY(envoi);
    QTimer::singleShot(0, [] {
        if (auto *fenetre = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            fenetre->reject();
        }
    });
    b.carnet.montrer(b.banc.form.get());
    QVERIFY(!b.banc.boites.messages.empty());
    const QString message = b.banc.boites.messages.back().texte;
    QVERIFY2(message.contains(QStringLiteral("« 127.0.0.1 » refuse la connexion")),
             qPrintable(message));
}

// A name the class has already, whatever its case and blanks, files the series under the class's
// spelling; accents count, and a new name is kept as typed.
void TestCarnet::leNomDeLaClasse()
{
    {
        carnet::Enregistreur enregistreur(chemin());
        for (const char *nom : {"Léa", "  léa ", "LÉA", "Lea", "Élodie", "élodie\t"}) {
            carnet::Serie s;
            s.id = carnet::nouvelIdentifiant();
            s.eleve = QString::fromUtf8(nom);
            enregistreur.commencer(s);
        }
    }
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT eleve FROM series ORDER BY eleve")),
             (QStringList{"Lea", "Léa", "Léa", "Léa", "Élodie", "Élodie"}));
}

// «Inscrire son nom» offers the children of the record book, in French order; «léa» typed files
// the series under Léa.
void TestCarnet::inscrireSonNomProposeLaClasse()
{
    {
        carnet::Enregistreur enregistreur(chemin());
        for (const char *nom : {"Tom", "Léa", "Élodie"}) {
            carnet::Serie s;
            s.id = carnet::nouvelIdentifiant();
            s.eleve = QString::fromUtf8(nom);
            enregistreur.commencer(s);
        }
    }
    {
        test::BancCarnet b(chemin());
        QVERIFY(test::afficher(*b.banc.form));
        b.banc.boites.reponses = {QStringLiteral("léa ")};
        b.banc.form->findChild<QAction *>(QStringLiteral("nom"))->trigger();
        QCOMPARE(b.banc.boites.propositions.size(), 1U);
        QCOMPARE(b.banc.boites.propositions.back(), QStringList({"Élodie", "Léa", "Tom"}));
        b.cliquer("Command6");
        b.gagner();
        b.cliquer("Command2");
        b.attendre();
    }
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT eleve FROM series ORDER BY eleve")),
             (QStringList{"Léa", "Léa", "Tom", "Élodie"}));
}

// A record book from before the class lists: its children become the list, offered to every
// class; a new name joins the list of the computer's class only («léa» is Léa, no new name);
// renaming and erasing a child change the list in the same stroke.
void TestCarnet::laListeDeLaClasse()
{
    const auto commencer = [this](std::initializer_list<const char *> noms) {
        carnet::Enregistreur enregistreur(chemin());
        for (const char *nom : noms) {
            carnet::Serie s;
            s.id = carnet::nouvelIdentifiant();
            s.eleve = QString::fromUtf8(nom);
            enregistreur.commencer(s);
        }
    };
    commencer({"Léa", "Tom"});
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "avant");
        base.setDatabaseName(chemin());
        QVERIFY(base.open());
        QSqlQuery q(base);
        QVERIFY(q.exec(QStringLiteral("DROP TABLE eleves")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE retouches")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 6")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("avant"));

    reglages::ouvrir()->setValue(reglages::cle::Classe, QStringLiteral("CP 2"));
    commencer({"  léa ", "Zoé", "Lea"});
    reglages::ouvrir()->remove(reglages::cle::Classe);
    carnet::Consultation consultation(chemin());
    QVERIFY(consultation.ouvrir().ok);
    QCOMPARE(consultation.series().size(), 5);
    QCOMPARE(consultation.classe(QStringLiteral(" CP 2 ")),
             QStringList({"Lea", "Léa", "Tom", "Zoé"}));
    QCOMPARE(consultation.classe(QStringLiteral("CP 1")), QStringList({"Léa", "Tom"}));
    QCOMPARE(consultation.classe({}), QStringList({"Léa", "Tom"}));

    QCOMPARE(consultation.renommer(QStringLiteral("Tom"), QStringLiteral("Théo")), 1);
    QCOMPARE(consultation.renommer(QStringLiteral("Lea"), QStringLiteral("Zoé")), 1);
    QCOMPARE(consultation.effacer(QStringLiteral("Léa")), 2);
    QCOMPARE(consultation.classe(QStringLiteral("CP 2")), QStringList({"Théo", "Zoé"}));
    QCOMPARE(consultation.classe(QStringLiteral("CP 1")), QStringList({"Théo"}));
}

// A record book of the version before the queue of corrections: the step keeps every series and
// the list, whose names are all still to be sent. Then, the school's server out of reach, each
// correction joins the queue in its order with what it did, in the same transaction; one made
// before does not.
void TestCarnet::lesRetouchesEnAttente()
{
    {
        carnet::Enregistreur enregistreur(chemin());
        for (const char *nom : {"Léa", "Léa", "Tom", "Zoé"}) {
            carnet::Serie s;
            s.id = carnet::nouvelIdentifiant();
            s.eleve = QString::fromUtf8(nom);
            enregistreur.commencer(s);
        }
    }
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "avant");
        base.setDatabaseName(chemin());
        QVERIFY(base.open());
        QSqlQuery q(base);
        QVERIFY(q.exec(QStringLiteral("DROP TABLE retouches")));
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE eleves DROP COLUMN envoye")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 7")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("avant"));

    carnet::Consultation consultation(chemin());
    QVERIFY(consultation.ouvrir().ok);
    QCOMPARE(lignes(chemin(), QStringLiteral("PRAGMA user_version")),
             QStringList{QString::number(carnet::VersionSchema)});
    QCOMPARE(consultation.series().size(), 4);
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT nom, envoye FROM eleves ORDER BY nom")),
             QStringList({"Léa|0", "Tom|0", "Zoé|0"}));

    QCOMPARE(consultation.renommer(QStringLiteral("Zoé"), QStringLiteral("Zoë")), 1);
    consultation.differerPourLeServeur();
    const QList<carnet::Serie> deTom = consultation.series(QStringLiteral("Tom"));
    QCOMPARE(consultation.renommer(QStringLiteral("Léa"), QStringLiteral("Léna")), 2);
    QVERIFY(consultation.deplacerSerie(deTom.front().id, QStringLiteral("Léna")));
    const QString derniere = consultation.series(QStringLiteral("Léna")).back().id;
    QVERIFY(consultation.effacerSerie(derniere));
    QCOMPARE(consultation.effacer(QStringLiteral("Zoë")), 1);
    QCOMPARE(consultation.series().size(), 2);
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT numero, sorte, sujet, cible FROM retouches "
                                             "ORDER BY numero")),
             QStringList({QStringLiteral("1|renommer|Léa|Léna"),
                          QStringLiteral("2|deplacer-serie|%1|Léna").arg(deTom.front().id),
                          QStringLiteral("3|effacer-serie|%1|").arg(derniere),
                          QStringLiteral("4|effacer-eleve|Zoë|")}));
}

QTEST_MAIN(TestCarnet)
#include "test_carnet.moc"
