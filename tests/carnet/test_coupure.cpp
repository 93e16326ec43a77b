// SPDX-License-Identifier: GPL-3.0-or-later
// A real process doing a series is killed with SIGKILL right after its third win was written:
// the file opens and holds the series and its three exercises. And the CSV exports of the real
// program, read back with Python's csv module.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "carnet/consultation.h"
#include "carnet/enregistreur.h"

using namespace tivarel;

// Checks that the record book survives abrupt ends and is exported faithfully, by running real
// processes against an SQLite file in a temporary directory. The interruption tests start a child
// that plays a series, wait until it has announced its writes, send it a signal, then reopen the
// file through Consultation and compare what it holds. The export tests prepare a file first, then
// run the program with its data directory redirected to that file and check the exit status and
// the output. Each test has its own directory and shares no state with the others, so their order
// does not matter.
class TestCoupure : public QObject
{
    Q_OBJECT

private slots:
    void tueApresLaTroisiemeReussite();
    void tueEnCoursDeSerie_data();
    void tueEnCoursDeSerie();
    void arreteParSigterm();
    void exportsCsv();
    void exportSansCarnetLisible();
};

namespace {

// Starts the child on the file and returns once the start and its wins are written.
bool reussites(QProcess &enfant, const QString &chemin, int victoires = 3)
{
    enfant.start(QStringLiteral(TIVAREL_SERIE_ENFANT), {chemin, QString::number(victoires)});
    if (!enfant.waitForStarted()) {
        return false;
    }
    int ecrits = 0;
    // The 30 seconds apply to each wait, not to the whole loop. The wait also fails when the child
    // exits early, which leaves the count short and makes the function return false.
    while (ecrits < victoires + 1 && enfant.waitForReadyRead(30'000)) {
        // One wake-up may bring several lines or only part of one, so only complete lines are
        // consumed and the rest waits for the next round.
        while (enfant.canReadLine()) {
            ecrits += enfant.readLine().startsWith("écrit") ? 1 : 0;
        }
    }
    return ecrits == victoires + 1;
}

} // namespace

// The end of the session: the series gets its final figures and the exercise on screen.
void TestCoupure::arreteParSigterm()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    QProcess enfant;
    QVERIFY(reussites(enfant, chemin));
    enfant.terminate(); // SIGTERM
    QVERIFY(enfant.waitForFinished());
    // NormalExit shows that the child handled the signal and ended by itself; the default action
    // of SIGTERM would be reported as CrashExit.
    QCOMPARE(enfant.exitStatus(), QProcess::NormalExit);
    QCOMPARE(enfant.exitCode(), 0);

    carnet::Consultation consultation(chemin);
    QVERIFY(consultation.ouvrir().ok);
    QCOMPARE(consultation.series().size(), 1);
    QCOMPARE(consultation.series()[0].reussis, 3);
    const std::vector<carnet::LigneExercice> exercices = consultation.exercices();
    // Three wins plus the exercise that was on screen, stored as number 4 and not won. After
    // SIGKILL the same series holds only 3.
    QCOMPARE(exercices.size(), 4U);
    QVERIFY(!exercices[3].exercice.reussi);
    QCOMPARE(exercices[3].exercice.numero, 4);
}

void TestCoupure::tueApresLaTroisiemeReussite()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    QProcess enfant;
    QVERIFY(reussites(enfant, chemin));
    // SIGKILL cannot be caught, so the child has no chance to save anything more: what is read
    // below was already in the file when the last line was announced.
    enfant.kill(); // SIGKILL
    QVERIFY(enfant.waitForFinished());
    QCOMPARE(enfant.exitStatus(), QProcess::CrashExit);

    carnet::Consultation consultation(chemin);
    QVERIFY(consultation.ouvrir().ok);
    // Opening must also have nothing to report: a file left by a killed process is read without
    // any message.
    QVERIFY(consultation.ouvrir().message.isEmpty());
    const QList<carnet::Serie> series = consultation.series();
    QCOMPARE(series.size(), 1);
    QCOMPARE(series[0].reussis, 3);
    const std::vector<carnet::LigneExercice> exercices = consultation.exercices();
    QCOMPARE(exercices.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(exercices[static_cast<std::size_t>(i)].exercice.numero, i + 1);
        QVERIFY(exercices[static_cast<std::size_t>(i)].exercice.reussi);
        QCOMPARE(exercices[static_cast<std::size_t>(i)].exercice.secondes, 2.0);
    }
}

// Qt Test pairs this with the slot of the same name without _data, and runs that slot once for
// each row.
void TestCoupure::tueEnCoursDeSerie_data()
{
    QTest::addColumn<int>("victoires");
    QTest::newRow("après la première victoire") << 1;
    QTest::newRow("après la troisième") << 3;
}

// Killed mid-series, two seconds a win: the series read back has the rate of what it holds, 30 a
// minute, though the window had not shown it yet.
void TestCoupure::tueEnCoursDeSerie()
{
    QFETCH(int, victoires);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    QProcess enfant;
    QVERIFY(reussites(enfant, chemin, victoires));
    enfant.kill();
    QVERIFY(enfant.waitForFinished());

    carnet::Consultation consultation(chemin);
    QVERIFY(consultation.ouvrir().ok);
    const QList<carnet::Serie> series = consultation.series();
    QCOMPARE(series.size(), 1);
    QCOMPARE(series[0].reussis, victoires);
    // Traced by hand: 1 win gives 2 seconds and 1 × 60 / 2 = 30; 3 wins give 6 seconds and 3 × 60
    // / 6 = 30. With a single series, the pupil's best rate is that same figure.
    QCOMPARE(series[0].secondes, 2 * victoires);
    QCOMPARE(series[0].rendement, 30.0);
    QCOMPARE(consultation.eleves().front().meilleurRendement, 30.0);
}

namespace {

// The file read by Python's csv module, as JSON: a list of rows, each a list of fields.
QJsonArray lireAvecPython(const QString &fichier)
{
    QProcess python;
    // The utf-8-sig codec drops the byte order mark, which would otherwise stick to the first
    // header, and newline='' leaves line endings to the csv module. json.dumps escapes non-ASCII
    // letters, so the output does not depend on the locale. If Python fails, the array comes back
    // empty and the caller's row count check fails.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                  fichier});
    python.waitForFinished();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

QStringList champs(const QJsonValue &ligne)
{
    QStringList liste;
    for (const QJsonValue &v : ligne.toArray()) {
        liste << v.toString();
    }
    return liste;
}

} // namespace

// Two children, one of them with a separator in the name, written through the record book; the
// real program exports them in the local time of Paris.
void TestCoupure::exportsCsv()
{
    QTemporaryDir donnees;
    const QString chemin = donnees.filePath(QStringLiteral("Tivarel/Tivarel/carnet.sqlite"));
    {
        // The inner block destroys the recorder before another process opens the same file.
        carnet::Enregistreur enregistreur(chemin);
        carnet::Serie s;
        s.id = carnet::nouvelIdentifiant();
        s.eleve = QStringLiteral("Zoé Lefèvre");
        s.debutUtc = 1'766'394'000; // 2025-12-22 09:00 UTC, 10:00 in Paris
        s.decalage = 3600;
        s.minimum = 0;
        s.maximum = 99.5;
        s.poste = QStringLiteral("salle-b");
        enregistreur.commencer(s);
        carnet::Exercice e{carnet::nouvelIdentifiant(), s.id, 1, 97, true, 12.5, 3};
        enregistreur.noter(e, {s.id, 1, 13, 4.6, {}});
        carnet::Exercice perdu{carnet::nouvelIdentifiant(), s.id, 2, 80, false, 40, 7};
        // These totals replace the 13 seconds noted above: 3725 = 3600 + 2 × 60 + 5, exported as
        // 01:02:05. The rate is exported as given here, 4,6, not recomputed from the duration.
        enregistreur.terminer({s.id, 1, 3725, 4.6, perdu});
        // The copy needs its own identifier to be a separate series. It starts 86400 seconds
        // later, hence 10:00 the next day in the export, and it gets no exercises.
        carnet::Serie t = s;
        t.id = carnet::nouvelIdentifiant();
        t.eleve = QStringLiteral("Noé; le \"grand\"");
        t.debutUtc += 86400;
        enregistreur.commencer(t);
    }
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("XDG_DATA_HOME"), donnees.path());
    // Fixes the zone so that the expected times hold on any machine.
    environnement.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Paris"));
    programme.setProcessEnvironment(environnement);
    const QString series = donnees.filePath(QStringLiteral("séries.csv"));
    const QString exercices = donnees.filePath(QStringLiteral("exercices.csv"));
    for (const auto &[option, fichier] :
         {std::pair{QStringLiteral("--carnet-csv"), series},
          std::pair{QStringLiteral("--carnet-exercices-csv"), exercices}}) {
        programme.start(QStringLiteral(TIVAREL_PROGRAMME), {option, fichier});
        QVERIFY(programme.waitForFinished());
        QCOMPARE(programme.exitCode(), 0);
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The mark is checked on the raw bytes because the Python reading removes it.
        QVERIFY(f.read(3) == "\xEF\xBB\xBF");
    }

    const QJsonArray lignesSeries = lireAvecPython(series);
    QCOMPARE(lignesSeries.size(), 3);
    QCOMPARE(champs(lignesSeries[0]),
             QStringList({"élève", "début", "durée", "minimum", "maximum", "exercices réussis",
                          "rendement par minute", "poste", "orthographe", "pays"}));
    // Decimals use a comma, as in 99,5, while whole values such as 0 have no decimal part.
    QCOMPARE(champs(lignesSeries[1]),
             QStringList({"Zoé Lefèvre", "2025-12-22 10:00:00", "01:02:05", "0", "99,5", "1", "4,6",
                          "salle-b", "traditionnelle", "france"}));
    // The semicolon and the quotes come back intact only if the export quoted the field and
    // doubled its inner quotes.
    QCOMPARE(champs(lignesSeries[2])[0], QStringLiteral("Noé; le \"grand\""));
    QCOMPARE(champs(lignesSeries[2])[1], QStringLiteral("2025-12-23 10:00:00"));

    const QJsonArray lignesExercices = lireAvecPython(exercices);
    // The header and the two exercises of the first series; the second series adds no row.
    QCOMPARE(lignesExercices.size(), 3);
    QCOMPARE(champs(lignesExercices[0]),
             QStringList({"élève", "début de la série", "poste", "exercice", "nombre", "mots",
                          "réussi", "secondes", "frappes", "orthographe", "pays"}));
    QCOMPARE(
        champs(lignesExercices[1]),
        QStringList({"Zoé Lefèvre", "2025-12-22 10:00:00", "salle-b", "1", "97",
                     "quatre-vingt-dix-sept", "oui", "12,5", "3", "traditionnelle", "france"}));
    // Column 5 holds the number in words, column 6 whether it was won: 80 was the exercise left
    // unfinished.
    QCOMPARE(champs(lignesExercices[2])[5], QStringLiteral("quatre-vingts"));
    QCOMPARE(champs(lignesExercices[2])[6], QStringLiteral("non"));
}

// A record book of a newer version: exit status 2, a French message naming the file.
void TestCoupure::exportSansCarnetLisible()
{
    QTemporaryDir donnees;
    const QString chemin = donnees.filePath(QStringLiteral("Tivarel/Tivarel/carnet.sqlite"));
    {
        // Opening a path where nothing exists yet creates a valid file, which is then altered
        // below.
        carnet::Consultation creation(chemin);
        QVERIFY(creation.ouvrir().ok);
    }
    {
        // A named connection leaves the default one alone. The block makes the handle and its
        // query disappear before removeDatabase, which requires that no copy of the connection is
        // still in use.
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "vieillir");
        base.setDatabaseName(chemin);
        QVERIFY(base.open());
        QSqlQuery(base).exec(
            QStringLiteral("PRAGMA user_version = %1").arg(carnet::VersionSchema + 1));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vieillir"));
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("XDG_DATA_HOME"), donnees.path());
    programme.setProcessEnvironment(environnement);
    const QString sortie = donnees.filePath(QStringLiteral("séries.csv"));
    programme.start(QStringLiteral(TIVAREL_PROGRAMME), {QStringLiteral("--carnet-csv"), sortie});
    QVERIFY(programme.waitForFinished());
    QCOMPARE(programme.exitCode(), 2);
    const QString erreur = QString::fromUtf8(programme.readAllStandardError());
    QVERIFY2(erreur.contains(chemin) && erreur.contains(QStringLiteral("plus récente")),
             qPrintable(erreur));
    // A refused export must not leave an output file behind, not even an empty one.
    QVERIFY(!QFile::exists(sortie));
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included afterwards
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCoupure)
#include "test_coupure.moc"
