// SPDX-License-Identifier: GPL-3.0-or-later
// Without a server: the address of the school's server as the settings give it, the retry
// policy stepped through an outage on a set clock, and the local file's step to the version that
// records what the server acknowledged.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "carnet/base.h"
#include "carnet/consultation.h"
#include "carnet/enregistreur.h"
#include "carnet/lignes.h"
#include "ecole/ecole.h"
#include "ecole/envoi.h"
#include "ecole/lecture.h"
#include "ecole/reprise.h"
#include "ecole/serveur.h"
#include "runtime/qt/reglages.h"
#include "tests/ecole/montre.h"
#include "tests/support/reglages_a_part.h"

using namespace tivarel;
using namespace std::chrono_literals;

class TestEcole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::reglagesAPart(); }
    void adresse_data();
    void adresse();
    void adresseRefusee_data();
    void adresseRefusee();
    void variableAvantReglage();
    void reprise();
    void migrationDepuisLaVersion1();
    void migrationDepuisLaVersion2();
    void migrationDepuisLaVersion4();
    void sansServeurRienNeChange();
    void journal();
};

void TestEcole::adresse_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("hote");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("utilisateur");
    QTest::addColumn<QString>("options");
    // Once connected, each wait on the network and each statement bounded by the same 5 s.
    const QString Delais =
        QStringLiteral("keepalives=1;keepalives_idle=5;keepalives_interval=1;keepalives_count=5;"
                       "tcp_user_timeout=5000;options='-c statement_timeout=5000 -c jit=off'");

    QTest::newRow("the documented form")
        << "postgresql://tivarel@ecole.lan/tivarel"
        << "ecole.lan" << -1 << "tivarel"
        << "tivarel" << QStringLiteral("connect_timeout=5;application_name='tivarel';") + Delais;
    QTest::newRow("port, ssl and a timeout")
        << "postgres://salle@10.0.0.2:5433/carnet?sslmode=verify-full&connect_timeout=2"
        << "10.0.0.2" << 5433 << "carnet"
        << "salle"
        << QStringLiteral("connect_timeout=2;application_name='tivarel';") + Delais +
               QStringLiteral(";sslmode='verify-full'");
    QTest::newRow("a socket folder, a quote in a path")
        << "postgresql:///tivarel?host=/run/postgresql&sslrootcert=/etc/l'ecole\\ca.pem"
        << "/run/postgresql" << -1 << "tivarel"
        << ""
        << QStringLiteral("connect_timeout=5;application_name='tivarel';") + Delais +
               QStringLiteral(";sslrootcert='/etc/l\\'ecole\\\\ca.pem'");
    QTest::newRow("percent-encoded user and base")
        << "postgresql://%C3%A9cole@[::1]:5432/carnet%20CP"
        << "::1" << 5432 << "carnet CP"
        << "école" << QStringLiteral("connect_timeout=5;application_name='tivarel';") + Delais;
}

void TestEcole::adresse()
{
    QFETCH(QString, uri);
    const ecole::Configuration c = ecole::lireAdresse(uri);
    QVERIFY2(c.adresse, qPrintable(c.erreur));
    QTEST(c.adresse->hote, "hote");
    QTEST(c.adresse->port, "port");
    QTEST(c.adresse->base, "base");
    QTEST(c.adresse->utilisateur, "utilisateur");
    QTEST(c.adresse->options(5), "options");
}

void TestEcole::adresseRefusee_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("raison");
    QTest::newRow("a password in the address") << "postgresql://tivarel:secret@ecole.lan/tivarel"
                                               << "mot de passe";
    QTest::newRow("a password as a parameter")
        << "postgresql://tivarel@ecole.lan/tivarel?password=secret"
        << "mot de passe";
    QTest::newRow("another scheme") << "mysql://ecole.lan/tivarel"
                                    << "postgresql://";
    QTest::newRow("no database") << "postgresql://ecole.lan"
                                 << "nommer la base";
    QTest::newRow("an unknown parameter") << "postgresql://ecole.lan/tivarel?options=-c%20x"
                                          << "« options »";
    QTest::newRow("a wrong sslmode") << "postgresql://ecole.lan/tivarel?sslmode=oui"
                                     << "sslmode";
    QTest::newRow("a semicolon in a value") << "postgresql://ecole.lan/tivarel?sslrootcert=a;host=b"
                                            << "« ; »";
    QTest::newRow("a timeout of nothing") << "postgresql://ecole.lan/tivarel?connect_timeout=0"
                                          << "connect_timeout";
}

void TestEcole::adresseRefusee()
{
    QFETCH(QString, uri);
    QFETCH(QString, raison);
    const ecole::Configuration c = ecole::lireAdresse(uri);
    QVERIFY(c.definie);
    QVERIFY(!c.adresse);
    QVERIFY2(c.erreur.contains(raison), qPrintable(c.erreur));
    // Nothing secret is repeated in the message.
    QVERIFY(!c.erreur.contains(QLatin1String("secret")));
}

void TestEcole::variableAvantReglage()
{
    reglages::ouvrir()->setValue(reglages::cle::Serveur,
                                 QStringLiteral("postgresql://reglage@a.lan/tivarel"));
    qputenv(ecole::VariableServeur, "postgresql://variable@b.lan/tivarel");
    QCOMPARE(ecole::configuration().adresse->utilisateur, QStringLiteral("variable"));
    qputenv(ecole::VariableServeur, "");
    QVERIFY(!ecole::configuration().definie);
    qunsetenv(ecole::VariableServeur);
    QCOMPARE(ecole::configuration().adresse->utilisateur, QStringLiteral("reglage"));
    reglages::ouvrir()->remove(reglages::cle::Serveur);
    QVERIFY(!ecole::configuration().definie);
}

// An outage of ten minutes: 1, 2, 4… seconds between attempts, never more than the ceiling, and
// the first delay again after a success.
void TestEcole::reprise()
{
    test::MontreReglee montre;
    ecole::PolitiqueReprise politique(montre, 1s, 240s);
    QVERIFY(politique.permise());
    std::vector<std::int64_t> attentes;
    for (int i = 0; i < 10; ++i) {
        politique.echec();
        QVERIFY(!politique.permise());
        attentes.push_back(
            std::chrono::duration_cast<std::chrono::seconds>(politique.attente()).count());
        montre.avancer(politique.attente() - 1ms);
        QVERIFY(!politique.permise());
        montre.avancer(1ms);
        QVERIFY(politique.permise());
    }
    QCOMPARE(attentes, (std::vector<std::int64_t>{1, 2, 4, 8, 16, 32, 64, 128, 240, 240}));
    politique.reussite();
    QVERIFY(politique.permise());
    politique.echec();
    QCOMPARE(politique.attente(), 1000ms);
}

// A record book of version 1 with a series: brought to the current version, its series waits to
// be sent, and a later change of its figures raises its revision.
void TestEcole::migrationDepuisLaVersion1()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v1");
        base.setDatabaseName(chemin);
        QVERIFY(base.open());
        QSqlQuery q(base);
        for (const char *sql :
             {"CREATE TABLE series (id VARCHAR(36) PRIMARY KEY, eleve VARCHAR(200) NOT NULL, "
              "debut_utc BIGINT NOT NULL, decalage INTEGER NOT NULL, minimum DOUBLE PRECISION "
              "NOT NULL, maximum DOUBLE PRECISION NOT NULL, reussis INTEGER NOT NULL, secondes "
              "BIGINT NOT NULL, rendement DOUBLE PRECISION NOT NULL, poste VARCHAR(255) NOT "
              "NULL, orthographe VARCHAR(20) NOT NULL, pays VARCHAR(20) NOT NULL)",
              "CREATE TABLE exercices (id VARCHAR(36) PRIMARY KEY, serie VARCHAR(36) NOT NULL "
              "REFERENCES series (id), numero INTEGER NOT NULL, nombre INTEGER NOT NULL, reussi "
              "SMALLINT NOT NULL, secondes DOUBLE PRECISION NOT NULL, frappes INTEGER NOT NULL)",
              "CREATE INDEX series_eleve ON series (eleve, debut_utc)",
              "CREATE INDEX exercices_serie ON exercices (serie)",
              "INSERT INTO series VALUES ('s1', 'Léa', 1766394000, 3600, 0, 99, 1, 30, 2, 'b', "
              "'traditionnelle', 'france')",
              "INSERT INTO exercices VALUES ('e1', 's1', 1, 71, 1, 9, 2)",
              "PRAGMA user_version = 1"}) {
            QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));

    QVERIFY(carnet::ouvrirBase(chemin, QStringLiteral("v2")).ok);
    {
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("v2"));
        QCOMPARE(carnet::versionDe(base), carnet::VersionSchema);
        QCOMPARE(ecole::seriesEnAttente(base), 1);
        QSqlQuery q(base);
        QVERIFY(q.exec(QStringLiteral("SELECT revision, envoyee FROM series")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 0);
        // As if the server had taken it: nothing waits, until the figures change.
        QVERIFY(q.exec(QStringLiteral("UPDATE series SET envoyee = 1")));
        QVERIFY(q.exec(QStringLiteral("UPDATE exercices SET envoye = 1")));
        QCOMPARE(ecole::seriesEnAttente(base), 0);
    }
    carnet::fermerBase(QStringLiteral("v2"));
    {
        carnet::Enregistreur enregistreur(chemin);
        enregistreur.terminer({QStringLiteral("s1"), 2, 60, 2, {}});
    }
    QVERIFY(carnet::ouvrirBase(chemin, QStringLiteral("v2")).ok);
    {
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("v2"));
        QCOMPARE(ecole::seriesEnAttente(base), 1);
    }
    carnet::fermerBase(QStringLiteral("v2"));
}

// A record book of version 2 that holds names of every length and control characters: each name
// is brought to the rule the program now writes by, none is refused, and nothing else changes.
void TestEcole::migrationDepuisLaVersion2()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    const QString longue = QStringLiteral("Marie-Charlotte-Anne-Sophie de La Tour ").repeated(7);
    const QStringList anciens = {longue + QStringLiteral("d'Auvergne"),
                                 longue + QStringLiteral("du Pin"),
                                 QStringLiteral("Léa") + QString(250, QChar(0x200B)),
                                 QStringLiteral("\aTom\x1b\x7f"), QStringLiteral("Zoé")};
    QVERIFY(carnet::ouvrirBase(chemin, QStringLiteral("v2")).ok);
    {
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("v2"));
        QSqlQuery q(base);
        q.prepare(QStringLiteral("INSERT INTO series (id, eleve, debut_utc, decalage, minimum, "
                                 "maximum, reussis, secondes, rendement, poste, orthographe, pays, "
                                 "revision, envoyee) VALUES (?, ?, 0, 0, 0, 10, 1, 30, 2, 'b', "
                                 "'traditionnelle', 'france', 3, 3)"));
        for (const QString &nom : anciens) {
            q.addBindValue(carnet::nouvelIdentifiant());
            q.addBindValue(nom);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // Back to the columns of version 2: the refused series' mark and the dictation came after.
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE series DROP COLUMN refusee")));
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE series DROP COLUMN refus")));
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE series DROP COLUMN dictee")));
        QVERIFY(q.exec(QStringLiteral("DROP INDEX exercices_mesures")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE eleves")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE retouches")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 2")));
    }
    carnet::fermerBase(QStringLiteral("v2"));

    QVERIFY(carnet::ouvrirBase(chemin, QStringLiteral("v3")).ok);
    {
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("v3"));
        QCOMPARE(carnet::versionDe(base), carnet::VersionSchema);
        QSqlQuery q(base);
        QVERIFY(q.exec(QStringLiteral("SELECT eleve, COUNT(*), SUM(revision) FROM series GROUP BY "
                                      "eleve ORDER BY eleve")));
        QStringList noms;
        while (q.next()) {
            noms << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() +
                        QLatin1Char('|') + q.value(2).toString();
        }
        QCOMPARE(noms, (QStringList{QStringLiteral("Léa") + QString(97, QChar(0x200B)) + "|1|3",
                                    longue.left(carnet::LongueurNom) + "|2|6",
                                    QStringLiteral("Tom|1|3"), QStringLiteral("Zoé|1|3")}));
    }
    carnet::fermerBase(QStringLiteral("v3"));
}

// A record book of version 4: its series were all read, not dictated; a dictation written after
// the step is kept as one, and read back as one.
void TestEcole::migrationDepuisLaVersion4()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    QVERIFY(carnet::ouvrirBase(chemin, QStringLiteral("v4")).ok);
    {
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("v4"));
        QSqlQuery q(base);
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE series DROP COLUMN dictee")));
        QVERIFY(q.exec(QStringLiteral("DROP INDEX exercices_mesures")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE eleves")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE retouches")));
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO series (id, eleve, debut_utc, decalage, minimum, maximum, reussis, "
            "secondes, rendement, poste, orthographe, pays) VALUES ('s4', 'Léa', 0, 0, 0, 10, 1, "
            "30, 2, 'b', 'traditionnelle', 'france')")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 4")));
    }
    carnet::fermerBase(QStringLiteral("v4"));
    {
        carnet::Serie dictee;
        dictee.id = QStringLiteral("s5");
        dictee.eleve = QStringLiteral("Tom");
        dictee.poste = QStringLiteral("b");
        dictee.dictee = true;
        carnet::Enregistreur enregistreur(chemin);
        enregistreur.commencer(dictee);
    }
    QVERIFY(carnet::ouvrirBase(chemin, QStringLiteral("v5")).ok);
    {
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("v5"));
        QCOMPARE(carnet::versionDe(base), carnet::VersionSchema);
        QSqlQuery q(base);
        QVERIFY(q.exec(QStringLiteral("SELECT %1 FROM series ORDER BY id")
                           .arg(carnet::liste(carnet::colonnesSerie()))));
        QStringList lues;
        while (q.next()) {
            const carnet::Serie s = carnet::serieDe(q);
            lues << s.id + (s.dictee ? QStringLiteral(" dictée") : QStringLiteral(" lue"));
        }
        QCOMPARE(lues, (QStringList{QStringLiteral("s4 lue"), QStringLiteral("s5 dictée")}));
    }
    carnet::fermerBase(QStringLiteral("v5"));
}

// No server named: the carnet reads this computer's file, under its usual title, with no message.
void TestEcole::sansServeurRienNeChange()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    qunsetenv(ecole::VariableServeur);
    const ecole::Lecture lecture =
        ecole::ouvrirLecture(chemin, ecole::configuration(), ecole::DelaiLecture);
    QVERIFY(lecture.ouverture.ok);
    QVERIFY(!lecture.serveur);
    QCOMPARE(lecture.titre, QStringLiteral("Carnet de la classe"));
    QVERIFY(lecture.message.isEmpty());
}

namespace {

QStringList messagesEcole;

void noter(QtMsgType, const QMessageLogContext &contexte, const QString &message)
{
    if (qstrcmp(contexte.category, "tivarel.ecole") == 0) {
        messagesEcole << message;
    }
}

} // namespace

// The sending's log for the school's IT person: silent by default; once turned on, a failed
// sending with the server's reason, and the retry the policy plans.
void TestEcole::journal()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    {
        carnet::Enregistreur enregistreur(chemin);
        carnet::Serie s;
        s.id = carnet::nouvelIdentifiant();
        s.eleve = QStringLiteral("Léa");
        enregistreur.commencer(s);
    }
    const ecole::Adresse refus =
        *ecole::lireAdresse(QStringLiteral("postgresql://tivarel@127.0.0.1:1/tivarel")).adresse;
    const QtMessageHandler avant = qInstallMessageHandler(noter);
    {
        ecole::Envoi envoi(chemin, refus, ecole::montreSysteme());
        QVERIFY(!envoi.vider(5s).joint);
    }
    QVERIFY2(messagesEcole.isEmpty(), qPrintable(messagesEcole.join('\n')));
    QLoggingCategory::setFilterRules(QStringLiteral("tivarel.*=true"));
    {
        ecole::Envoi envoi(chemin, refus, ecole::montreSysteme());
        QVERIFY(!envoi.vider(5s).joint);
    }
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(avant);
    const QString journal = messagesEcole.join('\n');
    QVERIFY2(journal.contains(QStringLiteral("127.0.0.1:1/tivarel")), qPrintable(journal));
    QVERIFY2(journal.contains(QStringLiteral("refuse la connexion")), qPrintable(journal));
    QVERIFY2(journal.contains(QStringLiteral("next try in")), qPrintable(journal));
}

QTEST_GUILESS_MAIN(TestEcole)
#include "test_ecole.moc"
