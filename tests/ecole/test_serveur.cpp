// SPDX-License-Identifier: GPL-3.0-or-later
// The record book on a real PostgreSQL server, the throwaway cluster that serveur.sh starts: the
// roles as the manual creates them, three programs sending at once, the server stopped in the
// middle of a series and started again, a series the server refuses, a network that dies in the
// middle of a sending, and what the carnet says when the server cannot be used; the overview of
// a class read from the server, and the teacher's corrections made there.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

#include "carnet/apercu.h"
#include "carnet/base.h"
#include "carnet/consultation.h"
#include "carnet/enregistreur.h"
#include "ecole/envoi.h"
#include "ecole/lecture.h"
#include "ecole/serveur.h"
#include "runtime/qt/reglages.h"
#include "tests/carnet/classe_scriptee.h"
#include "tests/carnet/serie.h"
#include "tests/ecole/montre.h"
#include "tests/ecole/relais.h"

using namespace tivarel;
using namespace std::chrono_literals;

namespace {

const QString Proprietaire = QStringLiteral("tivarel_proprietaire");
const QString Quotidien = QStringLiteral("tivarel");

QString port()
{
    return qEnvironmentVariable("PGPORT", QStringLiteral("5432"));
}

QString uri(const QString &role, const QString &base,
            const QString &hote = QStringLiteral("localhost"))
{
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(role, hote, port(), base);
}

ecole::Adresse adresse(const QString &role, const QString &base)
{
    return *ecole::lireAdresse(uri(role, base)).adresse;
}

// A statement as the cluster's superuser (or `role`), on the database `base`.
QSqlQuery sql(const QString &requete, const QString &base = QStringLiteral("postgres"),
              const QString &role = qEnvironmentVariable("PGUSER"))
{
    const QString nom = QStringLiteral("admin-%1-%2").arg(role, base);
    QSqlDatabase db = QSqlDatabase::database(nom, false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nom);
        db.setHostName(QStringLiteral("localhost"));
        db.setPort(port().toInt());
        db.setDatabaseName(base);
        db.setUserName(role);
    }
    if (!db.isOpen() && !db.open()) {
        qWarning() << db.lastError().text();
    }
    QSqlQuery q(db);
    if (!q.exec(requete)) {
        qWarning() << requete << q.lastError().text();
    }
    return q;
}

int nombre(const QString &requete, const QString &base)
{
    QSqlQuery q = sql(requete, base);
    return q.next() ? q.value(0).toInt() : -1;
}

void fermerAdmin()
{
    for (const QString &nom : QSqlDatabase::connectionNames()) {
        if (nom.startsWith(QLatin1String("admin-"))) {
            QSqlDatabase::database(nom, false).close();
            QSqlDatabase::removeDatabase(nom);
        }
    }
}

// A new database that the owner role owns, where the everyday role has the manual's rights.
void nouvelleBase(const QString &base)
{
    sql(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(base, Proprietaire));
    sql(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(base, Quotidien));
    sql(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(Quotidien), base);
    sql(QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA public GRANT SELECT, "
                       "INSERT, UPDATE, DELETE ON TABLES TO %2")
            .arg(Proprietaire, Quotidien),
        base);
}

// The rows of a table, on the server or in a local file: the id, and for a series its figures.
QSet<QString> ids(QSqlDatabase base, const QString &table)
{
    QSet<QString> liste;
    QSqlQuery q(base);
    q.exec(table == QLatin1String("series")
               ? QStringLiteral("SELECT id || ' ' || reussis || ' ' || secondes FROM series")
               : QStringLiteral("SELECT id FROM %1").arg(table));
    while (q.next()) {
        liste.insert(q.value(0).toString());
    }
    return liste;
}

QSet<QString> idsLocaux(const QString &chemin, const QString &table)
{
    QSet<QString> liste;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "ids");
        base.setDatabaseName(chemin);
        base.open();
        liste = ids(base, table);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ids"));
    return liste;
}

QSet<QString> idsServeur(const QString &base, const QString &table)
{
    sql(QStringLiteral("SELECT 1"), base);
    return ids(QSqlDatabase::database(
                   QStringLiteral("admin-%1-%2").arg(qEnvironmentVariable("PGUSER"), base)),
               table);
}

bool cluster(const char *action)
{
    QProcess pg;
    pg.start(QStringLiteral("pg_ctlcluster"),
             {qEnvironmentVariable("PGVERSION"), QStringLiteral("regress"), QLatin1String(action),
              QStringLiteral("-m"), QStringLiteral("fast")});
    return pg.waitForFinished(60'000) && pg.exitCode() == 0;
}

// A series of `victoires` wins and its stop, written to the local file at `chemin`.
void uneSerie(const QString &chemin, const QString &eleve, int victoires, std::int64_t debut = 0)
{
    carnet::Enregistreur enregistreur(chemin);
    carnet::Serie s;
    s.id = carnet::nouvelIdentifiant();
    s.eleve = eleve;
    s.debutUtc = 1'766'394'000 + debut;
    s.maximum = 99;
    s.poste = QStringLiteral("salle-b");
    enregistreur.commencer(s);
    for (int i = 1; i <= victoires; ++i) {
        enregistreur.noter({carnet::nouvelIdentifiant(), s.id, i, 70 + i, true, 3, 2},
                           {s.id, i, 3 * i, 20, {}});
    }
    enregistreur.terminer({s.id, victoires, 3 * victoires + 1, 19, {}});
}

} // namespace

class TestServeur : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { fermerAdmin(); }
    void rolesDuManuel();
    void deuxPremiersContactsALaFois();
    void troisProgrammes();
    void coupureAuMilieuDUneSerie();
    void nomsDuServeur();
    void carnetSansLeServeur_data();
    void carnetSansLeServeur();
    void delaisDeLaConnexion();
    void seriesRefusees_data();
    void seriesRefusees();
    void quitterSurUnReseauMort();
    void carnetAvecUnServeurMuet();
    void laClasseSurLeServeur();
    void lesMesuresDuServeur();
    void lesMesuresDeTouteUneEcole();
    void laListeEntreDeuxOrdinateurs();
    void uneClasseDeLEcole();

private:
    QTemporaryDir m_dossier;
};

// The password file as the manual has it, in place of the variable that pg_virtualenv sets; the
// roles from the manual's SQL, then their passwords.
void TestServeur::initTestCase()
{
    if (!qEnvironmentVariableIsSet("PGVERSION")) {
        QSKIP("no cluster: run through serveur.sh");
    }
    const QString superutilisateur = qEnvironmentVariable("PGPASSWORD");
    const QString motProprietaire = carnet::nouvelIdentifiant();
    const QString motQuotidien = carnet::nouvelIdentifiant();
    QFile pgpass(m_dossier.filePath(QStringLiteral("pgpass")));
    QVERIFY(pgpass.open(QIODevice::WriteOnly));
    pgpass.write(QStringLiteral("*:*:*:%1:%2\n*:*:*:%3:%4\n*:*:*:%5:%6\n*:*:*:mauvais:faux\n")
                     .arg(qEnvironmentVariable("PGUSER"), superutilisateur, Proprietaire,
                          motProprietaire, Quotidien, motQuotidien)
                     .toUtf8());
    pgpass.close();
    pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("PGPASSFILE", pgpass.fileName().toLocal8Bit());
    qunsetenv("PGPASSWORD");

    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-f"), QStringLiteral(TIVAREL_SQL_ECOLE)});
    QVERIFY(psql.waitForFinished(60'000));
    QVERIFY2(psql.exitCode() == 0, psql.readAllStandardError().constData());
    sql(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(Proprietaire, motProprietaire));
    sql(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(Quotidien, motQuotidien));
    sql(QStringLiteral("CREATE ROLE mauvais LOGIN PASSWORD 'vrai'"));
}

// The everyday role cannot make the first contact; once the owner has, it does all the drill and
// the carnet need: send, read, erase.
void TestServeur::rolesDuManuel()
{
    const QString chemin = m_dossier.filePath(QStringLiteral("roles.sqlite"));
    ecole::Contact contact =
        ecole::contacter(adresse(Quotidien, QStringLiteral("tivarel")), "q", 3);
    QVERIFY(!contact.ok);
    QVERIFY2(contact.message.contains(QStringLiteral("rôle propriétaire")),
             qPrintable(contact.message));

    contact = ecole::contacter(adresse(Proprietaire, QStringLiteral("tivarel")), "p", 3);
    QVERIFY2(contact.ok, qPrintable(contact.message));
    {
        QSqlDatabase p = QSqlDatabase::database(QStringLiteral("p"));
        QCOMPARE(ecole::versionServeur(p), carnet::VersionSchema);
    }
    carnet::fermerBase(QStringLiteral("p"));

    uneSerie(chemin, QStringLiteral("Léa"), 3);
    uneSerie(chemin, QStringLiteral("Tom"), 1);
    {
        ecole::Envoi envoi(chemin, adresse(Quotidien, QStringLiteral("tivarel")),
                           ecole::montreSysteme());
        const ecole::Bilan bilan = envoi.vider(10s);
        QVERIFY2(bilan.joint, qPrintable(bilan.message));
        QCOMPARE(bilan.enAttente, 0);
    }
    const ecole::Lecture lecture = ecole::ouvrirLecture(
        chemin, ecole::lireAdresse(uri(Quotidien, QStringLiteral("tivarel"))), 3);
    QVERIFY2(lecture.serveur, qPrintable(lecture.message));
    QVERIFY(lecture.titre.contains(QStringLiteral("toute l'école")));
    QCOMPARE(lecture.consultation->eleves().size(), 2);
    QCOMPARE(lecture.consultation->series(QStringLiteral("Léa")).front().reussis, 3);
    QCOMPARE(lecture.consultation->exercices(QStringLiteral("Léa")).size(), 3U);
    QCOMPARE(lecture.consultation->effacer(QStringLiteral("Léa")), 1);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series"), QStringLiteral("tivarel")), 1);
    // Erased here too, so that this computer never sends it back.
    QCOMPARE(idsLocaux(chemin, QStringLiteral("series")).size(), 1);
}

void TestServeur::deuxPremiersContactsALaFois()
{
    nouvelleBase(QStringLiteral("deux"));
    ecole::Contact premier;
    ecole::Contact second;
    std::thread a([&] {
        premier = ecole::contacter(adresse(Proprietaire, QStringLiteral("deux")), "a", 5);
        carnet::fermerBase(QStringLiteral("a"));
    });
    std::thread b([&] {
        second = ecole::contacter(adresse(Proprietaire, QStringLiteral("deux")), "b", 5);
        carnet::fermerBase(QStringLiteral("b"));
    });
    a.join();
    b.join();
    QVERIFY2(premier.ok, qPrintable(premier.message));
    QVERIFY2(second.ok, qPrintable(second.message));
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM tivarel_version"), QStringLiteral("deux")),
             1);
    QCOMPARE(nombre(QStringLiteral("SELECT version FROM tivarel_version"), QStringLiteral("deux")),
             carnet::VersionSchema);
}

// Three computers, each with its own file, on a new database: they make the first contact
// together, then each sends its series; the server holds every row of the three, once.
void TestServeur::troisProgrammes()
{
    nouvelleBase(QStringLiteral("trois"));
    constexpr int Victoires = 6;
    std::vector<std::unique_ptr<QProcess>> postes;
    std::vector<std::unique_ptr<QTemporaryDir>> donnees;
    for (int i = 0; i < 3; ++i) {
        donnees.push_back(std::make_unique<QTemporaryDir>());
        auto poste = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), donnees.back()->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QLatin1String(ecole::VariableServeur),
                   uri(Proprietaire, QStringLiteral("trois")));
        poste->setProcessEnvironment(env);
        poste->start(QStringLiteral(TIVAREL_SERIE_ECOLE), {QString::number(Victoires)});
        postes.push_back(std::move(poste));
    }
    QSet<QString> series;
    QSet<QString> exercices;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(postes[i]->waitForFinished(60'000));
        QVERIFY2(postes[i]->exitCode() == 0, postes[i]->readAllStandardError().constData());
        QVERIFY(postes[i]->readAllStandardOutput().startsWith("envoyé 0"));
        const QString chemin =
            donnees[i]->filePath(QStringLiteral("Tivarel/Tivarel/carnet.sqlite"));
        series += idsLocaux(chemin, QStringLiteral("series"));
        exercices += idsLocaux(chemin, QStringLiteral("exercices"));
    }
    QCOMPARE(series.size(), 3);
    // At least the wins and, for each, the exercise on screen at the stop.
    QVERIFY(exercices.size() >= 3 * (Victoires + 1));
    QCOMPARE(idsServeur(QStringLiteral("trois"), QStringLiteral("series")), series);
    QCOMPARE(idsServeur(QStringLiteral("trois"), QStringLiteral("exercices")), exercices);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM exercices"), QStringLiteral("trois")),
             exercices.size());
    QCOMPARE(
        nombre(QStringLiteral("SELECT COUNT(*) FROM series WHERE reussis >= %1").arg(Victoires),
               QStringLiteral("trois")),
        3);
}

// The server stops after the second win and starts again a minute later on the retry policy's
// clock: the drill goes on meanwhile, and the server ends with the whole series, once, with its
// final figures. Sent again from scratch, nothing doubles.
void TestServeur::coupureAuMilieuDUneSerie()
{
    nouvelleBase(QStringLiteral("coupure"));
    qputenv(ecole::VariableServeur, uri(Proprietaire, QStringLiteral("coupure")).toUtf8());
    const QString chemin = m_dossier.filePath(QStringLiteral("coupure.sqlite"));
    test::MontreReglee montre;
    test::BancCarnet b(chemin, &montre);
    QVERIFY(test::afficher(*b.banc.form));
    ecole::Envoi *envoi = b.carnet.envoi();
    QVERIFY(envoi);
    b.cliquer("Command6");
    for (int i = 0; i < 2; ++i) {
        b.banc.horloge.maintenant += 2;
        b.gagner();
        b.cliquer("Command1");
    }
    b.attendre();
    QVERIFY(envoi->vider(10s).joint);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM exercices"), QStringLiteral("coupure")),
             2);
    fermerAdmin();

    QVERIFY(cluster("stop"));
    // Three more wins while the server is away, each keystroke timed.
    QLineEdit *reponse = b.controle<QLineEdit>("Text2");
    QElapsedTimer chrono;
    chrono.start();
    qint64 precedente = chrono.nsecsElapsed();
    qint64 plusLongue = 0;
    for (int i = 0; i < 3; ++i) {
        b.banc.horloge.maintenant += 2;
        for (const QChar chiffre : QString::number(b.banc.form->tirage())) {
            QTest::keyClicks(reponse, QString(chiffre));
            QCoreApplication::processEvents();
            const qint64 maintenant = chrono.nsecsElapsed();
            plusLongue = std::max(plusLongue, maintenant - precedente);
            precedente = maintenant;
        }
        b.cliquer("Command1");
        QCoreApplication::processEvents();
        precedente = chrono.nsecsElapsed();
    }
    b.cliquer("Command2");
    b.attendre();
    qInfo("longest gap between two keystrokes during the outage: %.2f ms",
          static_cast<double>(plusLongue) / 1e6);
    const ecole::Bilan pendant = envoi->vider(10s);
    QVERIFY(!pendant.joint);
    QCOMPARE(pendant.enAttente, 1);
    QVERIFY2(pendant.message.contains(QStringLiteral("refuse")), qPrintable(pendant.message));

    QVERIFY(cluster("start"));
    montre.avancer(61s);
    QSignalSpy termine(envoi, &ecole::Envoi::termine);
    envoi->relancer();
    bool joint = false;
    for (int i = 0; i < 10 && !joint; ++i) {
        QVERIFY(termine.wait(20'000));
        joint = termine.takeLast().at(0).value<ecole::Bilan>().joint;
    }
    QVERIFY(joint);

    const QSet<QString> exercices = idsLocaux(chemin, QStringLiteral("exercices"));
    QCOMPARE(exercices.size(), 6); // five wins and the exercise on screen at the stop
    QCOMPARE(idsServeur(QStringLiteral("coupure"), QStringLiteral("exercices")), exercices);
    QCOMPARE(nombre(QStringLiteral("SELECT reussis FROM series"), QStringLiteral("coupure")), 5);

    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "oubli");
        base.setDatabaseName(chemin);
        QVERIFY(base.open());
        QSqlQuery(base).exec(QStringLiteral("UPDATE series SET envoyee = 0"));
        QSqlQuery(base).exec(QStringLiteral("UPDATE exercices SET envoye = 0"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("oubli"));
    QVERIFY(envoi->vider(10s).joint);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM exercices"), QStringLiteral("coupure")),
             6);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series"), QStringLiteral("coupure")), 1);
    qunsetenv(ecole::VariableServeur);
}

// A server of version 2 whose column took 200 characters, holding names the program now cuts:
// the owner's first contact brings them and the column to the limit without failing; then a
// name of «Léa» and 250 zero-width spaces goes through, as the local file keeps it.
void TestServeur::nomsDuServeur()
{
    nouvelleBase(QStringLiteral("noms"));
    QVERIFY(ecole::contacter(adresse(Proprietaire, QStringLiteral("noms")), "n", 5).ok);
    carnet::fermerBase(QStringLiteral("n"));
    const QString longue = QStringLiteral("Marie-Charlotte-Anne-Sophie de La Tour ").repeated(4);
    sql(QStringLiteral("ALTER TABLE series ALTER COLUMN eleve TYPE VARCHAR(200)"),
        QStringLiteral("noms"));
    sql(QStringLiteral("ALTER TABLE series DROP COLUMN refusee, DROP COLUMN refus, DROP COLUMN "
                       "dictee"),
        QStringLiteral("noms"));
    sql(QStringLiteral("DROP INDEX exercices_mesures"), QStringLiteral("noms"));
    sql(QStringLiteral("DROP TABLE eleves"), QStringLiteral("noms"));
    sql(QStringLiteral("DROP TABLE retouches"), QStringLiteral("noms"));
    sql(QStringLiteral("UPDATE tivarel_version SET version = 2"), QStringLiteral("noms"));
    {
        QSqlQuery q(QSqlDatabase::database(
            QStringLiteral("admin-%1-noms").arg(qEnvironmentVariable("PGUSER"))));
        q.prepare(QStringLiteral("INSERT INTO series (id, eleve, debut_utc, decalage, minimum, "
                                 "maximum, reussis, secondes, rendement, poste, orthographe, pays) "
                                 "VALUES (?, ?, 0, 0, 0, 10, 1, 30, 2, 'b', 'traditionnelle', "
                                 "'france')"));
        for (const QString &nom : {longue + QStringLiteral("d'Auvergne"),
                                   longue + QStringLiteral("du Pin"), QStringLiteral("Tom\t\a")}) {
            q.addBindValue(carnet::nouvelIdentifiant());
            q.addBindValue(nom);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }
    const ecole::Contact contact =
        ecole::contacter(adresse(Proprietaire, QStringLiteral("noms")), "n", 5);
    QVERIFY2(contact.ok, qPrintable(contact.message));
    carnet::fermerBase(QStringLiteral("n"));
    QCOMPARE(nombre(QStringLiteral("SELECT character_maximum_length FROM "
                                   "information_schema.columns WHERE table_name = 'series' AND "
                                   "column_name = 'eleve'"),
                    QStringLiteral("noms")),
             carnet::LongueurNom);
    QCOMPARE(nombre(QStringLiteral("SELECT version FROM tivarel_version"), QStringLiteral("noms")),
             carnet::VersionSchema);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series WHERE eleve = 'Tom'"),
                    QStringLiteral("noms")),
             1);
    {
        QSqlQuery q = sql(QStringLiteral("SELECT eleve, COUNT(*) FROM series WHERE eleve <> 'Tom' "
                                         "GROUP BY eleve"),
                          QStringLiteral("noms"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), longue.left(carnet::LongueurNom));
        QCOMPARE(q.value(1).toInt(), 2);
        QVERIFY(!q.next());
    }

    const QString chemin = m_dossier.filePath(QStringLiteral("noms.sqlite"));
    uneSerie(chemin, QStringLiteral("Léa") + QString(250, QChar(0x200B)), 2);
    {
        ecole::Envoi envoi(chemin, adresse(Quotidien, QStringLiteral("noms")),
                           ecole::montreSysteme());
        const ecole::Bilan bilan = envoi.vider(10s);
        QVERIFY2(bilan.joint, qPrintable(bilan.message));
        QCOMPARE(bilan.enAttente, 0);
    }
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series WHERE eleve = 'Léa' || "
                                   "REPEAT(U&'\\200B', 97)"),
                    QStringLiteral("noms")),
             1);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM exercices"), QStringLiteral("noms")), 2);
}

void TestServeur::carnetSansLeServeur_data()
{
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("raison");
    nouvelleBase(QStringLiteral("ancien"));
    QVERIFY(ecole::contacter(adresse(Proprietaire, QStringLiteral("ancien")), "ancien", 3).ok);
    carnet::fermerBase(QStringLiteral("ancien"));
    // As an earlier Tivarel left it.
    sql(QStringLiteral("ALTER TABLE series DROP COLUMN revision, DROP COLUMN envoyee"),
        QStringLiteral("ancien"), Proprietaire);
    sql(QStringLiteral("ALTER TABLE exercices DROP COLUMN envoye"), QStringLiteral("ancien"),
        Proprietaire);
    sql(QStringLiteral("DROP INDEX series_classe"), QStringLiteral("ancien"), Proprietaire);
    sql(QStringLiteral("UPDATE tivarel_version SET version = 1"), QStringLiteral("ancien"),
        Proprietaire);
    nouvelleBase(QStringLiteral("nouveau"));
    QVERIFY(ecole::contacter(adresse(Proprietaire, QStringLiteral("nouveau")), "nouveau", 3).ok);
    carnet::fermerBase(QStringLiteral("nouveau"));
    sql(QStringLiteral("UPDATE tivarel_version SET version = 99"), QStringLiteral("nouveau"),
        Proprietaire);
    fermerAdmin();

    QTest::newRow("a wrong password") << uri(QStringLiteral("mauvais"), QStringLiteral("tivarel"))
                                      << "refuse le mot de passe du rôle « mauvais »";
    QTest::newRow("an unknown host")
        << uri(Quotidien, QStringLiteral("tivarel"), QStringLiteral("salle-b.invalid"))
        << "« salle-b.invalid » est inconnu";
    QTest::newRow("a port that refuses")
        << QStringLiteral("postgresql://tivarel@127.0.0.1:1/tivarel")
        << "« 127.0.0.1 » refuse la connexion";
    QTest::newRow("an older schema, the everyday role")
        << uri(Quotidien, QStringLiteral("ancien")) << "schéma 1 et cette version de Tivarel";
    QTest::newRow("a newer schema") << uri(Proprietaire, QStringLiteral("nouveau"))
                                    << "version plus récente de Tivarel (schéma 99";
    QTest::newRow("a password in the setting")
        << QStringLiteral("postgresql://tivarel:secret@localhost/tivarel") << "~/.pgpass";
}

// A series done, then the carnet opened: a French message with the reason and the series
// waiting, the title saying it shows this computer only, the series kept in the local file.
void TestServeur::carnetSansLeServeur()
{
    QFETCH(QString, adresse);
    QFETCH(QString, raison);
    qputenv(ecole::VariableServeur, adresse.toUtf8());
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    test::BancCarnet b(chemin);
    QVERIFY(test::afficher(*b.banc.form));
    b.cliquer("Command6");
    b.gagner();
    b.cliquer("Command1");
    b.cliquer("Command2");
    b.attendre();
    QString titre;
    QTimer::singleShot(0, [&titre] {
        if (QWidget *fenetre = QApplication::activeModalWidget()) {
            titre = fenetre->windowTitle();
            qobject_cast<QDialog *>(fenetre)->reject();
        }
    });
    b.carnet.montrer(b.banc.form.get());
    qunsetenv(ecole::VariableServeur);

    QVERIFY(!b.banc.boites.messages.empty());
    const QString message = b.banc.boites.messages.back().texte;
    QVERIFY2(message.contains(raison), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("cet ordinateur seulement. 1 série attend d'être "
                                             "envoyée.")),
             qPrintable(message));
    QVERIFY(!message.contains(QLatin1String("secret")));
    QCOMPARE(titre, QStringLiteral("Carnet de la classe — cet ordinateur seulement (serveur hors "
                                   "d'atteinte)"));
    carnet::Consultation locale(chemin);
    QVERIFY(locale.ouvrir().ok);
    QCOMPARE(locale.series().size(), 1);
    QCOMPARE(locale.exercices().size(), 2U);
}

// Each statement is bounded by the server as well: one that runs longer than the delay given is
// cancelled. The server compiles none of the program's queries.
void TestServeur::delaisDeLaConnexion()
{
    const ecole::Contact contact =
        ecole::contacter(adresse(Proprietaire, QStringLiteral("tivarel")), "delais", 2);
    QVERIFY2(contact.ok, qPrintable(contact.message));
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("delais")));
        QVERIFY(q.exec(QStringLiteral("SHOW statement_timeout")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("2s"));
        QVERIFY(q.exec(QStringLiteral("SHOW jit")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("off"));
        QVERIFY(!q.exec(QStringLiteral("SELECT pg_sleep(30)")));
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("57014")); // query_canceled
    }
    carnet::fermerBase(QStringLiteral("delais"));
}

void TestServeur::seriesRefusees_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("mauvaises");
    QTest::addColumn<QString>("regle");      // what the server is given, as its owner
    QTest::addColumn<QString>("reparation"); // what mends it
    QTest::addColumn<QString>("raison");
    QTest::addColumn<QString>("debut");

    // Written straight into the local file, so that no limit of the program's own cuts it.
    QTest::newRow("a name longer than the server's column")
        << "refus_long" << QStringLiteral("Léa") + QString(300, QChar(0x200B)) << 1 << QString()
        << "ALTER TABLE series ALTER COLUMN eleve TYPE VARCHAR(1000)"
        << "un de ses textes est plus long que ce que le serveur accepte"
        << "1 série ne peut pas être envoyée : celle de Léa";
    QTest::newRow("two series against a rule of the server")
        << "refus_regle"
        << "Zorro" << 2 << "ALTER TABLE series ADD CONSTRAINT sans_zorro CHECK (eleve <> 'Zorro')"
        << "ALTER TABLE series DROP CONSTRAINT sans_zorro"
        << "elle ne respecte pas une règle des tables du serveur"
        << "2 séries ne peuvent pas être envoyées : celle de Zorro";
}

// Between two good series, the server refuses one (or two) for what they hold: the good ones are
// sent, the others set aside with the reason, which the carnet shows; the same session does not
// send them again, the next one does once the server takes them.
void TestServeur::seriesRefusees()
{
    QFETCH(QString, base);
    QFETCH(QString, nom);
    QFETCH(int, mauvaises);
    QFETCH(QString, regle);
    QFETCH(QString, reparation);
    QFETCH(QString, raison);
    QFETCH(QString, debut);
    nouvelleBase(base);
    QVERIFY(ecole::contacter(adresse(Proprietaire, base), "regle", 3).ok);
    carnet::fermerBase(QStringLiteral("regle"));
    if (!regle.isEmpty()) {
        sql(regle, base, Proprietaire);
    }
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    uneSerie(chemin, QStringLiteral("Ana"), 2, 0);
    for (int i = 0; i < mauvaises; ++i) {
        uneSerie(chemin, QStringLiteral("Mauvais"), 1, 10 + i);
    }
    uneSerie(chemin, QStringLiteral("Tom"), 3, 20);
    {
        QSqlDatabase local = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "nom");
        local.setDatabaseName(chemin);
        QVERIFY(local.open());
        QSqlQuery q(local);
        q.prepare(QStringLiteral("UPDATE series SET eleve = :nom WHERE eleve = 'Mauvais'"));
        q.bindValue(QStringLiteral(":nom"), nom);
        QVERIFY(q.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("nom"));

    auto session =
        std::make_unique<ecole::Envoi>(chemin, adresse(Proprietaire, base), ecole::montreSysteme());
    ecole::Bilan bilan = session->vider(10s);
    QVERIFY2(bilan.joint, qPrintable(bilan.message));
    QCOMPARE(bilan.refusees, mauvaises);
    QCOMPARE(bilan.enAttente, 0);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series"), base), 2);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM exercices"), base), 5);
    const QList<carnet::NonEnvoyee> aPart = [&] {
        carnet::Consultation locale(chemin);
        locale.ouvrir();
        return locale.nonEnvoyees();
    }();
    QCOMPARE(aPart.size(), mauvaises);
    QCOMPARE(aPart.front().eleve, nom);
    QVERIFY2(aPart.front().raison.contains(raison), qPrintable(aPart.front().raison));

    // The carnet, reading the whole class from the server, says it above everything.
    qputenv(ecole::VariableServeur, uri(Proprietaire, base).toUtf8());
    QString avis;
    bool visible = false;
    {
        test::BancCarnet b(chemin);
        QVERIFY(test::afficher(*b.banc.form));
        QTimer::singleShot(0, [&] {
            if (QWidget *fenetre = QApplication::activeModalWidget()) {
                const auto *label = fenetre->findChild<QLabel *>(QStringLiteral("nonEnvoyees"));
                avis = label ? label->text() : QString();
                visible = label && label->isVisible();
                test::capturer(*fenetre, QStringLiteral("carnet-series-refusees-") + base, 1);
                qobject_cast<QDialog *>(fenetre)->reject();
            }
        });
        b.carnet.montrer(b.banc.form.get());
    }
    qunsetenv(ecole::VariableServeur);
    QVERIFY2(avis.startsWith(debut), qPrintable(avis));
    QVERIFY2(avis.contains(raison), qPrintable(avis));
    QVERIFY(visible);

    // Mended on the server: this session leaves them aside, the next one sends them.
    sql(reparation, base, Proprietaire);
    fermerAdmin();
    bilan = session->vider(10s);
    QVERIFY(bilan.joint);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series"), base), 2);
    session =
        std::make_unique<ecole::Envoi>(chemin, adresse(Proprietaire, base), ecole::montreSysteme());
    bilan = session->vider(10s);
    QVERIFY2(bilan.joint, qPrintable(bilan.message));
    QCOMPARE(bilan.refusees, 0);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series"), base), 2 + mauvaises);
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM exercices"), base), 5 + mauvaises);
    carnet::Consultation locale(chemin);
    locale.ouvrir();
    QVERIFY(locale.nonEnvoyees().isEmpty());
}

// The network dies while the sending waits for the server's answer (the relay takes the query and
// drops it): destroying the sending, as quitting does, is over within two seconds, and the series
// still waits in the local file, for the next session.
void TestServeur::quitterSurUnReseauMort()
{
    nouvelleBase(QStringLiteral("mort"));
    test::Relais relais(port().toInt());
    ecole::Adresse parRelais = adresse(Proprietaire, QStringLiteral("mort"));
    parRelais.hote = QStringLiteral("127.0.0.1");
    parRelais.port = relais.port();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    uneSerie(chemin, QStringLiteral("Léa"), 2);
    auto envoi = std::make_unique<ecole::Envoi>(chemin, parRelais, ecole::montreSysteme());
    QVERIFY(envoi->vider(10s).joint);

    relais.couper();
    uneSerie(chemin, QStringLiteral("Tom"), 1, 60);
    envoi->relancer();
    QTRY_VERIFY_WITH_TIMEOUT(relais.perdus() > 0, 10'000);
    QElapsedTimer chrono;
    chrono.start();
    envoi.reset();
    const qint64 duree = chrono.elapsed();
    qInfo("the sending ended %lld ms after it was asked to, on a dead network", duree);
    QVERIFY2(duree < 3000, qPrintable(QStringLiteral("%1 ms").arg(duree)));

    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series"), QStringLiteral("mort")), 1);
    ecole::Envoi ensuite(chemin, adresse(Proprietaire, QStringLiteral("mort")),
                         ecole::montreSysteme());
    const ecole::Bilan bilan = ensuite.vider(10s);
    QVERIFY2(bilan.joint, qPrintable(bilan.message));
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series"), QStringLiteral("mort")), 2);
}

// A server that takes the connection and never answers: the carnet opens on this computer's
// series within three seconds, saying the server does not answer; the program then quits within
// two.
void TestServeur::carnetAvecUnServeurMuet()
{
    test::Relais muet;
    qputenv(ecole::VariableServeur,
            QStringLiteral("postgresql://tivarel@127.0.0.1:%1/tivarel").arg(muet.port()).toUtf8());
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carnet.sqlite"));
    auto b = std::make_unique<test::BancCarnet>(chemin);
    QVERIFY(test::afficher(*b->banc.form));
    b->cliquer("Command6");
    b->gagner();
    b->cliquer("Command1");
    b->cliquer("Command2");
    b->attendre();
    QString titre;
    QTimer::singleShot(0, [&titre] {
        if (QWidget *fenetre = QApplication::activeModalWidget()) {
            titre = fenetre->windowTitle();
            qobject_cast<QDialog *>(fenetre)->reject();
        }
    });
    QElapsedTimer chrono;
    chrono.start();
    b->carnet.montrer(b->banc.form.get());
    const qint64 ouverture = chrono.elapsed();
    qunsetenv(ecole::VariableServeur);
    qInfo("the carnet opened in %lld ms with a server that never answers", ouverture);
    QVERIFY2(ouverture < 4000, qPrintable(QStringLiteral("%1 ms").arg(ouverture)));
    QVERIFY(titre.contains(QStringLiteral("cet ordinateur seulement")));
    QVERIFY(!b->banc.boites.messages.empty());
    const QString message = b->banc.boites.messages.back().texte;
    QVERIFY2(message.contains(QStringLiteral("ne répond pas")), qPrintable(message));

    chrono.restart();
    b.reset();
    const qint64 fin = chrono.elapsed();
    qInfo("the program's record book ended in %lld ms after that", fin);
    QVERIFY2(fin < 3000, qPrintable(QStringLiteral("%1 ms").arg(fin)));
}

namespace {

// What the overview shows of each child, and «À aider».
QStringList enTexte(const carnet::Apercu &a)
{
    QStringList lignes;
    for (const carnet::LigneEleve &l : a.eleves) {
        QStringList cases{l.eleve, QString::number(l.derniereUtc),
                          QString::number(l.seriesSeptJours), carnet::fleche(l.tendance.sens)};
        for (const carnet::Case &c : l.cases) {
            cases << carnet::texteCase(c);
        }
        lignes << cases.join(QLatin1Char('|'));
    }
    for (const carnet::LigneEleve *l : a.aAider()) {
        for (const carnet::Alerte &alerte : l->alertes) {
            lignes << carnet::ligneAAider(*l, alerte);
        }
    }
    return lignes;
}

} // namespace

// The record book at `chemin`, sent whole to the new database `base`, then read there as the
// carnet window reads it; null (with the test failed) when either fails.
std::unique_ptr<ecole::Lecture> surLeServeur(const QString &chemin, const QString &base)
{
    nouvelleBase(base);
    const QString connexion = base + QStringLiteral("-p");
    const ecole::Contact contact = ecole::contacter(adresse(Proprietaire, base), connexion, 5);
    carnet::fermerBase(connexion);
    if (!contact.ok) {
        QTest::qFail(qPrintable(contact.message), __FILE__, __LINE__);
        return nullptr;
    }
    ecole::Envoi envoi(chemin, adresse(Quotidien, base), ecole::montreSysteme());
    if (const ecole::Bilan bilan = envoi.vider(20s); !bilan.joint || bilan.enAttente != 0) {
        QTest::qFail(qPrintable(bilan.message), __FILE__, __LINE__);
        return nullptr;
    }
    auto lecture = std::make_unique<ecole::Lecture>(
        ecole::ouvrirLecture(chemin, ecole::lireAdresse(uri(Quotidien, base)), 5));
    if (!lecture->serveur) {
        QTest::qFail(qPrintable(lecture->message), __FILE__, __LINE__);
        return nullptr;
    }
    return lecture;
}

// The scripted class, sent to a new database: the overview read from the server is the one of the
// local file, cell for cell. Then a rename, a merge, a series given to another child and one
// erased, on the server, each made again in this computer's file.
void TestServeur::laClasseSurLeServeur()
{
    const QString chemin = m_dossier.filePath(QStringLiteral("classe.sqlite"));
    test::ecrireClasseScriptee(chemin);
    const std::unique_ptr<ecole::Lecture> lecture = surLeServeur(chemin, QStringLiteral("classe"));
    QVERIFY(lecture);
    carnet::Consultation locale(chemin);
    QVERIFY(locale.ouvrir().ok);
    const auto calculer = [](const carnet::Consultation &c) {
        return carnet::apercu(c, test::MaintenantClasse, test::DecalageClasse,
                              carnet::Periode::Tout, {});
    };
    carnet::Consultation &serveur = *lecture->consultation;
    const QStringList attendu = enTexte(calculer(locale));
    QCOMPARE(attendu.size(), 9); // five children, four reasons
    QCOMPARE(enTexte(calculer(serveur)), attendu);

    const auto seriesDe = [](const carnet::Consultation &c, const QString &eleve) {
        return c.series(eleve).size();
    };
    QCOMPARE(serveur.renommer(QStringLiteral("Emma"), QStringLiteral("Emma L.")), 1);
    QCOMPARE(serveur.renommer(QStringLiteral("Dan"), QStringLiteral("Ali")), 6); // a merge
    QCOMPARE(seriesDe(serveur, QStringLiteral("Ali")), 12);
    QCOMPARE(seriesDe(serveur, QStringLiteral("Dan")), 0);
    const QString deBea = serveur.series(QStringLiteral("Bea")).front().id;
    QVERIFY(serveur.deplacerSerie(deBea, QStringLiteral("Chloé")));
    const QString deChloe = serveur.series(QStringLiteral("Chloé")).back().id;
    QVERIFY(serveur.effacerSerie(deChloe));
    QVERIFY(!serveur.effacerSerie(deChloe)); // gone already
    QCOMPARE(
        nombre(QStringLiteral("SELECT COUNT(*) FROM exercices WHERE serie = '%1'").arg(deChloe),
               QStringLiteral("classe")),
        0);
    for (const carnet::Consultation *c : {static_cast<const carnet::Consultation *>(&serveur),
                                          static_cast<const carnet::Consultation *>(&locale)}) {
        QCOMPARE(seriesDe(*c, QStringLiteral("Emma L.")), 1);
        QCOMPARE(seriesDe(*c, QStringLiteral("Ali")), 12);
        QCOMPARE(seriesDe(*c, QStringLiteral("Bea")), 5);
        QCOMPARE(seriesDe(*c, QStringLiteral("Chloé")), 6);
        QCOMPARE(c->series().size(), 24);
    }
}

// Times that differ within every group, odd and even counts, unwon exercises, and series before
// the period: the server's measures are, to the last bit, those the program computes from every
// exercise of the file, over every series and from the second day on.
void TestServeur::lesMesuresDuServeur()
{
    const QString chemin = m_dossier.filePath(QStringLiteral("mesures.sqlite"));
    const std::int64_t jour = test::MaintenantClasse - 3 * test::JourClasse;
    {
        carnet::Enregistreur enregistreur(chemin);
        const auto serie = [&](const QString &eleve, int j,
                               const std::vector<test::ExerciceScripte> &exercices) {
            test::noterSerieScriptee(enregistreur, eleve, jour + j * test::JourClasse, 4,
                                     exercices);
        };
        serie(QStringLiteral("Ali"), 0, {{5, 9.7}, {75, 0.1}, {75, 0.2}, {5, 1.3}});
        serie(QStringLiteral("Ali"), 1, {{5, 2.9}, {75, 0.7}, {5, 0.3}, {75, 4.1, false}});
        serie(QStringLiteral("Ali"), 2, {{5, 7.1}, {12, 3.3}, {75, 0.4}});
        serie(QStringLiteral("Bea"), 1, {{75, 11.3}, {78, 2.6}, {75, 5.9}, {5, 1.7}});
        serie(QStringLiteral("Bea"), 2, {{78, 8.2}, {75, 6.1}, {30, 1.1, false}});
    }
    const std::unique_ptr<ecole::Lecture> lecture = surLeServeur(chemin, QStringLiteral("mesures"));
    QVERIFY(lecture);
    carnet::Consultation locale(chemin);
    QVERIFY(locale.ouvrir().ok);
    const std::vector<carnet::LigneExercice> exercices = locale.exercices();
    for (const std::int64_t debut : {std::int64_t{0}, jour + test::JourClasse}) {
        const carnet::Mesures attendues = carnet::mesurer(exercices, debut);
        const carnet::Mesures lues = lecture->consultation->mesures(debut);
        QCOMPARE(lues.parEleve.size(), attendues.parEleve.size());
        for (const auto &[eleve, groupes] : attendues.parEleve) {
            QVERIFY2(lues.parEleve.count(eleve), qPrintable(eleve));
            for (std::size_t g = 0; g < groupes.size(); ++g) {
                const carnet::MesureGroupe &lu = lues.parEleve.at(eleve)[g];
                QCOMPARE(lu.exercices, groupes[g].exercices);
                QCOMPARE(lu.nonReussis, groupes[g].nonReussis);
                QCOMPARE(lu.mediane.has_value(), groupes[g].mediane.has_value());
                QCOMPARE(lu.mediane.value_or(-1), groupes[g].mediane.value_or(-1));
            }
        }
        QCOMPARE(lues.parNombre, attendues.parNombre);
        QVERIFY(lues == attendues); // and not merely equal as QCOMPARE compares doubles
    }
    // Ali's 0 to 16 over every series: 9.7, 1.3, 2.9, 0.3, 7.1, 3.3: the mean of 2.9 and 3.3.
    QCOMPARE(*lecture->consultation->mesures(0).parEleve.at(QStringLiteral("Ali"))[0].mediane,
             (2.9 + 3.3) / 2);
}

// More children than the server's measures are read in shares, and every share then read on the
// one connection when the server takes no other: the measures are still, to the last bit, those
// the program computes from every exercise of the file.
void TestServeur::lesMesuresDeTouteUneEcole()
{
    const QString chemin = m_dossier.filePath(QStringLiteral("ecole-entiere.sqlite"));
    {
        carnet::Enregistreur enregistreur(chemin);
        for (int e = 0; e < 17; ++e) {
            // From one series to four, with times that differ for every child and number.
            for (int s = 0; s <= e % 4; ++s) {
                std::vector<test::ExerciceScripte> exercices;
                for (int n = 0; n < 5 + e % 3; ++n) {
                    exercices.push_back({(e * 13 + n * 29) % 100, 0.5 + (e * 7 + s * 3 + n) % 11,
                                         (e + n) % 5 != 0});
                }
                test::noterSerieScriptee(enregistreur, QStringLiteral("Élève %1").arg(e),
                                         test::MaintenantClasse - (e + s) * 3600, 4, exercices);
            }
        }
    }
    const std::unique_ptr<ecole::Lecture> lecture =
        surLeServeur(chemin, QStringLiteral("ecole_entiere"));
    QVERIFY(lecture);
    carnet::Consultation locale(chemin);
    QVERIFY(locale.ouvrir().ok);
    const carnet::Mesures attendues = carnet::mesurer(locale.exercices(), 0);
    QCOMPARE(attendues.parEleve.size(), 17U);
    QVERIFY(lecture->consultation->mesures(0) == attendues);
    // The reading's own connection stays; no other is let in.
    sql(QStringLiteral("ALTER DATABASE ecole_entiere CONNECTION LIMIT 1"));
    const carnet::Mesures seules = lecture->consultation->mesures(0);
    sql(QStringLiteral("ALTER DATABASE ecole_entiere CONNECTION LIMIT -1"));
    QCOMPARE(seules.parEleve.size(), 17U);
    QVERIFY(seules == attendues);
}

namespace {

// This computer's class, as a school sets it, for what follows.
void classeDuPoste(const QString &classe)
{
    if (classe.isEmpty()) {
        reglages::ouvrir()->remove(reglages::cle::Classe);
    } else {
        reglages::ouvrir()->setValue(reglages::cle::Classe, classe);
    }
}

// Everything this computer's book holds, sent at once to the database `base`; the class list
// read back.
void envoyerTout(const QString &chemin, const QString &base)
{
    ecole::Envoi envoi(chemin, adresse(Quotidien, base), ecole::montreSysteme());
    const ecole::Bilan bilan = envoi.vider(20s);
    QVERIFY2(bilan.joint && bilan.enAttente == 0, qPrintable(bilan.message));
}

QStringList listeLocale(const QString &chemin, const QString &classe)
{
    carnet::Consultation c(chemin);
    return c.ouvrir().ok ? c.classe(classe) : QStringList{QStringLiteral("illisible")};
}

// The corrections waiting in a computer's book for the server.
qsizetype enFile(const QString &chemin)
{
    qsizetype n = -1;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "file");
        base.setDatabaseName(chemin);
        if (base.open()) {
            n = carnet::retouchesEnFile(QStringLiteral("file")).size();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("file"));
    return n;
}

QStringList lignesServeur(const QString &requete, const QString &base)
{
    QStringList lignes;
    for (QSqlQuery q = sql(requete, base); q.next();) {
        lignes << q.value(0).toString();
    }
    return lignes;
}

} // namespace

// Two computers of one class: a name typed on one reaches the server with the sending and is
// offered on the other, even before its first series, whose «léa» is then the class's Léa. A
// rename made while the server is out of reach waits in the first computer's book, is made on
// the server before that computer's later series are sent (they land under the new name, with
// the other computer's), and the other computer's list follows.
void TestServeur::laListeEntreDeuxOrdinateurs()
{
    nouvelleBase(QStringLiteral("liste"));
    QVERIFY(ecole::contacter(adresse(Proprietaire, QStringLiteral("liste")), "l", 5).ok);
    carnet::fermerBase(QStringLiteral("l"));
    const QString a = m_dossier.filePath(QStringLiteral("liste-a.sqlite"));
    const QString b = m_dossier.filePath(QStringLiteral("liste-b.sqlite"));
    const auto base = QStringLiteral("liste");
    classeDuPoste(QStringLiteral("CP 2"));
    uneSerie(a, QStringLiteral("Léa"), 2);
    envoyerTout(a, base);
    envoyerTout(b, base); // a computer with no series yet
    QCOMPARE(listeLocale(b, QStringLiteral("CP 2")), QStringList{"Léa"});
    uneSerie(b, QStringLiteral("Tom"), 1);
    envoyerTout(b, base);
    QCOMPARE(listeLocale(b, QStringLiteral("CP 2")), QStringList({"Léa", "Tom"}));
    uneSerie(b, QStringLiteral("  léa "), 1, 60);
    envoyerTout(b, base);
    envoyerTout(a, base);
    QCOMPARE(listeLocale(a, QStringLiteral("CP 2")), QStringList({"Léa", "Tom"}));
    QCOMPARE(
        lignesServeur(QStringLiteral("SELECT classe || '/' || nom FROM eleves ORDER BY nom"), base),
        QStringList({"CP 2/Léa", "CP 2/Tom"}));
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series WHERE eleve = 'Léa'"), base), 2);
    // Typed on a computer that had not read the list yet: the class's Léa all the same.
    const QString c = m_dossier.filePath(QStringLiteral("liste-c.sqlite"));
    uneSerie(c, QStringLiteral("LÉA"), 1, 30);
    envoyerTout(c, base);
    QCOMPARE(listeLocale(c, QStringLiteral("CP 2")), QStringList({"Léa", "Tom"}));
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series WHERE eleve = 'Léa'"), base), 3);

    {
        test::Relais muet;
        const ecole::Lecture horsDAtteinte = ecole::ouvrirLecture(
            a,
            ecole::lireAdresse(
                QStringLiteral("postgresql://tivarel@127.0.0.1:%1/liste").arg(muet.port())),
            1);
        QVERIFY(!horsDAtteinte.serveur);
        carnet::Consultation &ici = *horsDAtteinte.consultation;
        QVERIFY(ici.differe());
        QCOMPARE(ici.renommer(QStringLiteral("Léa"), QStringLiteral("Léna")), 1);
    }
    QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) FROM series WHERE eleve = 'Léa'"), base), 3);
    QCOMPARE(enFile(a), 1);
    uneSerie(a, QStringLiteral("Léna"), 3, 120);
    envoyerTout(a, base);
    QCOMPARE(
        lignesServeur(QStringLiteral("SELECT eleve FROM series ORDER BY debut_utc, eleve"), base),
        QStringList({"Léna", "Tom", "Léna", "Léna", "Léna"}));
    QCOMPARE(lignesServeur(QStringLiteral("SELECT nom FROM eleves ORDER BY nom"), base),
             QStringList({"Léna", "Tom"}));
    QCOMPARE(enFile(a), 0);
    envoyerTout(b, base);
    QCOMPARE(listeLocale(b, QStringLiteral("CP 2")), QStringList({"Léna", "Tom"}));
    envoyerTout(a, base); // nothing is made twice
    QCOMPARE(
        lignesServeur(QStringLiteral("SELECT eleve FROM series ORDER BY debut_utc, eleve"), base),
        QStringList({"Léna", "Tom", "Léna", "Léna", "Léna"}));
    classeDuPoste({});
}

// Two classes on one server: the overview of one is computed on the server from that class's
// children alone, cell for cell the overview of a book that holds only them; the whole school
// holds both. The class of the computer is chosen first.
void TestServeur::uneClasseDeLEcole()
{
    nouvelleBase(QStringLiteral("ecole"));
    QVERIFY(ecole::contacter(adresse(Proprietaire, QStringLiteral("ecole")), "e", 5).ok);
    carnet::fermerBase(QStringLiteral("e"));
    const QString ce1 = m_dossier.filePath(QStringLiteral("ce1.sqlite"));
    const QString cp2 = m_dossier.filePath(QStringLiteral("cp2.sqlite"));
    classeDuPoste(QStringLiteral("CE 1"));
    test::ecrireClasseScriptee(ce1);
    envoyerTout(ce1, QStringLiteral("ecole"));
    classeDuPoste(QStringLiteral("CP 2"));
    uneSerie(cp2, QStringLiteral("Zoé"), 4, -86400);
    uneSerie(cp2, QStringLiteral("Noé"), 4, -3600);
    envoyerTout(cp2, QStringLiteral("ecole"));
    classeDuPoste({});

    const auto calculer = [](const carnet::Consultation &c) {
        return enTexte(carnet::apercu(c, test::MaintenantClasse, test::DecalageClasse,
                                      carnet::Periode::Tout, {}));
    };
    carnet::Consultation locale(ce1);
    QVERIFY(locale.ouvrir().ok);
    const ecole::Lecture lecture =
        ecole::ouvrirLecture(cp2, ecole::lireAdresse(uri(Quotidien, QStringLiteral("ecole"))), 5,
                             QStringLiteral(" CE 1"));
    QVERIFY2(lecture.serveur, qPrintable(lecture.message));
    carnet::Consultation &serveur = *lecture.consultation;
    QCOMPARE(serveur.classes(), QStringList({"CE 1", "CP 2"}));
    QCOMPARE(serveur.classeChoisie(), QStringLiteral("CE 1"));
    QVERIFY2(lecture.titre.contains(QStringLiteral("— CE 1 (serveur")), qPrintable(lecture.titre));
    QCOMPARE(calculer(serveur), calculer(locale));
    QVERIFY(serveur.mesures(0) == locale.mesures(0)); // the slowest numbers of the class too
    serveur.choisirClasse(QStringLiteral("CP 2"));
    QCOMPARE(serveur.eleves().size(), 2);
    QCOMPARE(serveur.series().size(), 2);
    serveur.choisirClasse({});
    QCOMPARE(serveur.series().size(), 27);
    QCOMPARE(serveur.eleves().size(), 7);
}

QTEST_MAIN(TestServeur)
#include "test_serveur.moc"
