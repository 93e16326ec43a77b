// SPDX-License-Identifier: GPL-3.0-or-later
// The record book's writer when the file does not take what it is given, on real SQLite files: a
// lock that another connection holds, a full disk (the writer's own connection held to a number of
// pages), a folder that does not exist yet, a folder made read-only; what the teacher is told and
// what the log says; the rate read back for a series cut short.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

#include "carnet/base.h"
#include "carnet/consultation.h"
#include "carnet/enregistreur.h"
#include "tests/carnet/serie.h"

using namespace tivarel;
using namespace std::chrono_literals;

namespace {

// Short enough for a test, and no attempt but the ones the test asks for.
constexpr carnet::Attentes Attentes{50ms, 24h};

using test::lignes;

carnet::Serie serie(const QString &eleve = QStringLiteral("Léa"))
{
    carnet::Serie s;
    s.id = carnet::nouvelIdentifiant();
    s.eleve = eleve;
    return s;
}

// The win number `n` of the series, `n` won in 2 × n seconds.
std::pair<carnet::Exercice, carnet::FinSerie> victoire(const carnet::Serie &s, int n)
{
    return {{carnet::nouvelIdentifiant(), s.id, n, 7, true, 2, 1}, {s.id, n, 2 * n, 30, {}}};
}

// Closes the carnet window (or any modal box) as soon as it is shown.
void fermerLaFenetreModale()
{
    QTimer::singleShot(0, [] {
        if (QWidget *modale = QApplication::activeModalWidget()) {
            modale->close();
        }
    });
}

// A folder that can be made read-only for this process: by its rights for a user, by a file
// system of its own mounted read-only for root, whom rights do not stop.
class DossierVerrouillable
{
public:
    DossierVerrouillable()
    {
        m_root = geteuid() == 0;
        m_pret = m_dossier.isValid() &&
                 (!m_root || mount("tivarel", chemin(), "tmpfs", 0, "size=4m") == 0);
        m_monte = m_root && m_pret;
    }
    ~DossierVerrouillable()
    {
        deverrouiller();
        if (m_monte) {
            umount(chemin());
        }
    }
    DossierVerrouillable(const DossierVerrouillable &) = delete;
    DossierVerrouillable &operator=(const DossierVerrouillable &) = delete;

    bool pret() const { return m_pret; }
    QString fichier() const { return m_dossier.filePath(QStringLiteral("carnet.sqlite")); }
    bool verrouiller()
    {
        m_verrouille =
            m_root ? mount(nullptr, chemin(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                   : QFile::setPermissions(m_dossier.path(), QFile::ReadOwner | QFile::ExeOwner);
        return m_verrouille;
    }
    void deverrouiller()
    {
        if (!m_verrouille) {
            return;
        }
        m_verrouille = false;
        if (m_root) {
            mount(nullptr, chemin(), nullptr, MS_REMOUNT, nullptr);
        } else {
            QFile::setPermissions(m_dossier.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

private:
    const char *chemin() const
    {
        m_chemin = QFile::encodeName(m_dossier.path());
        return m_chemin.constData();
    }

    QTemporaryDir m_dossier;
    mutable QByteArray m_chemin;
    bool m_root = false;
    bool m_pret = false;
    bool m_monte = false;
    bool m_verrouille = false;
};

} // namespace

class TestEcriture : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dossier.emplace().isValid()); }
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void unVerrouRetientLesEvenements();
    void unDisquePleinLesGarde();
    void laFileGardeLesPlusAnciens();
    void leMaitreEstPrevenuEtLeCarnetSeLit();
    void leRendementSeLitDuStocke_data();
    void leRendementSeLitDuStocke();

private:
    QString chemin() const { return m_dossier->filePath(QStringLiteral("carnet.sqlite")); }
    std::optional<QTemporaryDir> m_dossier;
};

// Another program holds a write transaction while a series starts and two exercises are won:
// they wait, in order, with the reason; once the lock is released they are all written. The log
// says each failure and each new attempt, when it is turned on.
void TestEcriture::unVerrouRetientLesEvenements()
{
    QVERIFY(!carnet::lcCarnet().isWarningEnabled());
    QVERIFY(!carnet::lcCarnet().isInfoEnabled());
    QLoggingCategory::setFilterRules(QStringLiteral("tivarel.*=true"));
    {
        carnet::Consultation creation(chemin());
        QVERIFY(creation.ouvrir().ok);
    }
    QSqlDatabase autre = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "autre");
    autre.setDatabaseName(chemin());
    QVERIFY(autre.open());
    QVERIFY(QSqlQuery(autre).exec(QStringLiteral("BEGIN IMMEDIATE")));

    const auto echec = [&](int evenements) {
        return QRegularExpression(
            QStringLiteral("^échec d'écriture dans %1 : le fichier est occupé "
                           "par un autre programme \\(le début de la série "
                           ".*\\) — %2 événement")
                .arg(QRegularExpression::escape(chemin()))
                .arg(evenements));
    };
    QTest::ignoreMessage(QtWarningMsg, echec(1));
    carnet::Enregistreur enregistreur(chemin(), nullptr, Attentes);
    const carnet::Serie s = serie();
    enregistreur.commencer(s);
    for (int n = 1; n <= 2; ++n) {
        const auto [exercice, chiffres] = victoire(s, n);
        enregistreur.noter(exercice, chiffres);
    }
    enregistreur.attendre();
    QCOMPARE(enregistreur.enAttente(), 3U);
    QVERIFY2(enregistreur.bloque().contains(QStringLiteral(": le fichier est occupé par un autre "
                                                           "programme.")),
             qPrintable(enregistreur.bloque()));
    QVERIFY(!enregistreur.probleme().contains(QStringLiteral("()")));
    QCOMPARE(enregistreur.blocages(), 1);

    // Still held: the attempt fails again, and nothing is lost.
    QTest::ignoreMessage(QtInfoMsg,
                         "nouvel essai : 3 événement(s) en attente pour " + chemin().toUtf8());
    QTest::ignoreMessage(QtWarningMsg, echec(3));
    enregistreur.reessayer();
    QCOMPARE(enregistreur.enAttente(), 3U);

    QVERIFY(autre.commit());
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^nouvel essai : 3 ")));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^tout ce qui attendait")));
    enregistreur.reessayer();
    enregistreur.attendre();
    QCOMPARE(enregistreur.enAttente(), 0U);
    QCOMPARE(enregistreur.bloque(), QString());
    enregistreur.terminer({s.id, 2, 9, 13.3, {}});
    enregistreur.attendre();
    autre.close();
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT eleve, reussis, secondes, rendement FROM "
                                             "series")),
             QStringList{QStringLiteral("Léa|2|9|13.3")});
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT numero FROM exercices ORDER BY numero")),
             (QStringList{"1", "2"}));
}

// The disk fills up in the middle of a series: the wins wait in memory, those that come meanwhile
// behind them, and all are written, in order, once there is room again.
void TestEcriture::unDisquePleinLesGarde()
{
    carnet::Ecrivain ecrivain(chemin(), Attentes);
    QSignalSpy bloque(&ecrivain, &carnet::Ecrivain::bloque);
    QSignalSpy debloque(&ecrivain, &carnet::Ecrivain::debloque);
    const carnet::Serie s = serie();
    ecrivain.commencer(s);
    QCOMPARE(ecrivain.enAttente(), 0U);
    QSqlQuery pages(QSqlDatabase::database(ecrivain.connexion()));
    QVERIFY(pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next());
    const int taille = pages.value(0).toInt();
    QVERIFY(pages.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(taille)));

    int n = 0;
    while (ecrivain.enAttente() == 0 && n < 1000) {
        const auto [exercice, chiffres] = victoire(s, ++n);
        ecrivain.noter(exercice, chiffres);
    }
    QCOMPARE(ecrivain.enAttente(), 1U);
    QCOMPARE(bloque.count(), 1);
    const QString message = bloque.front().front().toString();
    QVERIFY2(message.contains(QStringLiteral("le disque est plein")), qPrintable(message));
    QVERIFY(message.contains(chemin()));
    for (int i = 0; i < 5; ++i) {
        const auto [exercice, chiffres] = victoire(s, ++n);
        ecrivain.noter(exercice, chiffres);
    }
    QCOMPARE(ecrivain.enAttente(), 6U);
    ecrivain.reessayer();
    QCOMPARE(ecrivain.enAttente(), 6U);

    QVERIFY(pages.exec(QStringLiteral("PRAGMA max_page_count = 1000000")));
    ecrivain.reessayer();
    QCOMPARE(ecrivain.enAttente(), 0U);
    QCOMPARE(bloque.count(), 1);
    QCOMPARE(debloque.count(), 1);
    pages.finish();
    ecrivain.fermer();
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT reussis FROM series")),
             QStringList{QString::number(n)});
    QCOMPARE(lignes(chemin(), QStringLiteral("SELECT COUNT(*), MIN(numero), MAX(numero), "
                                             "COUNT(DISTINCT numero) FROM exercices")),
             QStringList{QStringLiteral("%1|1|%1|%1").arg(n)});
}

// A file where the record book's folder should be: nothing can be written until it goes. The
// memory keeps the series' start and the first wins, up to its bound; the last win is left out.
void TestEcriture::laFileGardeLesPlusAnciens()
{
    const QString obstacle = m_dossier->filePath(QStringLiteral("Tivarel"));
    QFile fichier(obstacle);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    const QString dansLeDossier = obstacle + QStringLiteral("/carnet.sqlite");
    carnet::Ecrivain ecrivain(dansLeDossier, Attentes);
    QSignalSpy bloque(&ecrivain, &carnet::Ecrivain::bloque);
    const carnet::Serie s = serie();
    ecrivain.commencer(s);
    const int victoires = static_cast<int>(carnet::CapaciteAttente);
    for (int n = 1; n <= victoires; ++n) {
        const auto [exercice, chiffres] = victoire(s, n);
        ecrivain.noter(exercice, chiffres);
    }
    QCOMPARE(ecrivain.enAttente(), carnet::CapaciteAttente);
    QCOMPARE(bloque.count(), 1);
    QVERIFY2(bloque.front().front().toString().contains(QStringLiteral("ne peut pas être créé")),
             qPrintable(bloque.front().front().toString()));

    QVERIFY(QFile::remove(obstacle));
    ecrivain.reessayer();
    QCOMPARE(ecrivain.enAttente(), 0U);
    ecrivain.fermer();
    QCOMPARE(lignes(dansLeDossier, QStringLiteral("SELECT reussis FROM series")),
             QStringList{QString::number(victoires - 1)});
    QCOMPARE(lignes(dansLeDossier, QStringLiteral("SELECT COUNT(*), MAX(numero) FROM exercices")),
             QStringList{QStringLiteral("%1|%1").arg(victoires - 1)});
}

// The folder of a record book that holds a series is made read-only. The child does a series:
// nothing is shown to the child while it runs; at its end the teacher is told once why the book
// cannot be written; the carnet still shows the series kept, read-only.
void TestEcriture::leMaitreEstPrevenuEtLeCarnetSeLit()
{
    DossierVerrouillable dossier;
    if (!dossier.pret()) {
        QSKIP("root, without the right to mount a file system: no folder can be made read-only");
    }
    {
        test::BancCarnet ancien(dossier.fichier());
        QVERIFY(test::afficher(*ancien.banc.form));
        ancien.cliquer("Command6");
        ancien.gagner();
        ancien.cliquer("Command2");
        ancien.attendre();
    }
    QVERIFY(dossier.verrouiller());

    test::BancCarnet b(dossier.fichier());
    QVERIFY(test::afficher(*b.banc.form));
    for (int serie = 0; serie < 2; ++serie) {
        b.cliquer("Command6");
        b.gagner();
        b.attendre();
        QCoreApplication::processEvents();
        QCOMPARE(b.banc.boites.messages.size(), 1U * static_cast<unsigned>(serie));
        b.cliquer("Command2");
        QCoreApplication::processEvents();
        QCOMPARE(b.banc.boites.messages.size(), 1U);
    }
    const QString message = b.banc.boites.messages.front().texte;
    QVERIFY2(message.contains(dossier.fichier()) &&
                 message.contains(QStringLiteral("lecture seule")) &&
                 message.contains(QStringLiteral("gardées en mémoire")),
             qPrintable(message));
    QCOMPARE(b.banc.boites.messages.front().titre, QStringLiteral("Carnet de la classe"));
    QCOMPARE(b.carnet.enregistreur().enAttente(), 6U);

    fermerLaFenetreModale();
    b.banc.form->findChild<QAction *>(QStringLiteral("carnetClasse"))->trigger();
    QCOMPARE(b.banc.boites.messages.size(), 2U);
    QVERIFY2(b.banc.boites.messages.back().texte.contains(QStringLiteral("peuvent être lues")),
             qPrintable(b.banc.boites.messages.back().texte));
    carnet::Consultation lecture(dossier.fichier());
    QVERIFY(lecture.ouvrir().ok);
    QCOMPARE(lecture.series().size(), 1);
    QCOMPARE(lecture.series().front().reussis, 1);
    QCOMPARE(lecture.exercices().size(), 1U);
    QCOMPARE(lecture.effacer(lecture.series().front().eleve), -1);

    // Writable again: what waited reaches the file.
    dossier.deverrouiller();
    b.carnet.enregistreur().reessayer();
    QCOMPARE(b.carnet.enregistreur().enAttente(), 0U);
    QCOMPARE(lignes(dossier.fichier(), QStringLiteral("SELECT COUNT(*) FROM series")),
             QStringList{"3"});
}

void TestEcriture::leRendementSeLitDuStocke_data()
{
    QTest::addColumn<int>("reussis");
    QTest::addColumn<qint64>("secondes");
    QTest::addColumn<double>("stocke");
    QTest::addColumn<double>("lu");
    QTest::newRow("1 en 10 s, 0 écrit") << 1 << qint64(10) << 0.0 << 6.0;
    QTest::newRow("2 en 7 s, coupé à une décimale") << 2 << qint64(7) << 0.0 << 17.1;
    QTest::newRow("3 en moins d'une seconde") << 3 << qint64(0) << 0.0 << 180.0;
    QTest::newRow("aucun gagné") << 0 << qint64(40) << 0.0 << 0.0;
    QTest::newRow("rendement écrit gardé") << 2 << qint64(45) << 2.6 << 2.6;
}

// A series cut short with its rate at 0 and a win is read with the rate of what is stored, in the
// list of series and in the children's list alike.
void TestEcriture::leRendementSeLitDuStocke()
{
    QFETCH(int, reussis);
    QFETCH(qint64, secondes);
    QFETCH(double, stocke);
    QFETCH(double, lu);
    {
        carnet::Ecrivain ecrivain(chemin(), Attentes);
        const carnet::Serie s = serie();
        ecrivain.commencer(s);
        for (int n = 1; n <= reussis; ++n) {
            ecrivain.noter({carnet::nouvelIdentifiant(), s.id, n, 7, true, 2, 1},
                           {s.id, n, secondes, stocke, {}});
        }
        ecrivain.fermer();
    }
    carnet::Consultation consultation(chemin());
    QVERIFY(consultation.ouvrir().ok);
    QCOMPARE(consultation.series().front().rendement, lu);
    QCOMPARE(consultation.eleves().front().meilleurRendement, lu);
    QCOMPARE(consultation.exercices().size(), static_cast<std::size_t>(reussis));
}

QTEST_MAIN(TestEcriture)
#include "test_ecriture.moc"
