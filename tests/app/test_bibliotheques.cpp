// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries the real program loads: started on the offscreen platform with the dynamic
// loader's log (LD_DEBUG=libs), on settings of its own, it is ended with SIGTERM once it has
// reached the point the row names (a file it maps then: Qt's French texts, read after the first
// paint, or a plug-in), and every library it loaded in its whole run is read from the log. What
// the start does not use (the voice's engine, libsodium, the printer, the charts) must not be
// among them; what the settings ask for after the first paint must.
#include <QLibraryInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "runtime/qt/reglages.h"

namespace {

using Reglages = QList<std::pair<QString, QVariant>>;

// Whether the process maps a file of that name.
bool mappe(qint64 pid, const QString &nom)
{
    QFile carte(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!carte.open(QIODevice::ReadOnly)) {
        return false;
    }
    return QString::fromLocal8Bit(carte.readAll()).contains(QLatin1Char('/') + nom);
}

// The libraries the loader's log says it initialised, each as its path.
QStringList initialisees(const QByteArray &journal)
{
    QStringList chemins;
    for (const QByteArray &ligne : journal.split('\n')) {
        const int i = ligne.indexOf("calling init: ");
        if (i >= 0) {
            chemins << QString::fromLocal8Bit(ligne.mid(i + 14)).trimmed();
        }
    }
    return chemins;
}

// The paths among `chemins` whose file name starts with `nom`.
QStringList nommes(const QStringList &chemins, const QString &nom)
{
    QStringList trouves;
    for (const QString &chemin : chemins) {
        if (chemin.section(QLatin1Char('/'), -1).startsWith(nom)) {
            trouves << chemin;
        }
    }
    return trouves;
}

} // namespace

class TestBibliotheques : public QObject
{
    Q_OBJECT

private slots:
    void auDemarrage_data();
    void auDemarrage();
};

void TestBibliotheques::auDemarrage_data()
{
    QTest::addColumn<Reglages>("reglages");
    QTest::addColumn<QString>("signe");        // mapped once the point of the row is reached
    QTest::addColumn<QStringList>("absentes"); // never loaded in the run
    QTest::addColumn<QStringList>("chargees"); // loaded by then

    const QString francais = QStringLiteral("qtbase_fr.qm");
    const QStringList horsDuDemarrage = {
        QStringLiteral("libQt6TextToSpeech"), QStringLiteral("libsodium"),
        QStringLiteral("libQt6PrintSupport"), QStringLiteral("libQt6Charts"),
        QStringLiteral("tivarel-")};
    QTest::newRow("réglages par défaut")
        << Reglages{} << francais << horsDuDemarrage << QStringList{};
    // A stored code is read when a guarded action is asked, not before.
    QTest::newRow("un code enregistré")
        << Reglages{{tivarel::reglages::cle::CodeEnseignant,
                     QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2VsZGVzZWxzZWw$"
                                    "ZW1wcmVpbnRlZW1wcmVpbnRl")}}
        << francais << horsDuDemarrage << QStringList{};
    // The voice, on in the settings, is loaded after the first paint, and it alone.
    for (const auto &[tag, cle] :
         {std::pair{"la dictée choisie", tivarel::reglages::cle::Dictee},
          std::pair{"dire après la réussite choisi", tivarel::reglages::cle::DireApresReussite}}) {
        QTest::newRow(tag) << Reglages{{cle, true}} << QStringLiteral("tivarel-speechd.so")
                           << QStringList{QStringLiteral("libsodium"),
                                          QStringLiteral("libQt6PrintSupport"),
                                          QStringLiteral("libQt6Charts"),
                                          QStringLiteral("tivarel-argon2id"),
                                          QStringLiteral("tivarel-classe"),
                                          QStringLiteral("tivarel-impression")}
                           << QStringList{QStringLiteral("libQt6TextToSpeech"),
                                          QStringLiteral("tivarel-speechd.so")};
    }
}

void TestBibliotheques::auDemarrage()
{
    QFETCH(Reglages, reglages);
    QFETCH(QString, signe);
    QFETCH(QStringList, absentes);
    QFETCH(QStringList, chargees);
    if (signe.endsWith(QLatin1String(".qm")) &&
        !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1Char('/') +
                       signe)) {
        QSKIP("Qt's French texts are not installed: no sign of the first paint");
    }

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    {
        QSettings fichier(dossier.filePath(QStringLiteral("config/%1/%2.conf")
                                               .arg(tivarel::reglages::Organisation,
                                                    tivarel::reglages::Application)),
                          QSettings::IniFormat);
        for (const auto &[cle, valeur] : reglages) {
            fichier.setValue(cle, valeur);
        }
    }
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environnement.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         dossier.filePath(QStringLiteral("config")));
    environnement.insert(QStringLiteral("XDG_CONFIG_DIRS"),
                         dossier.filePath(QStringLiteral("ecole")));
    environnement.insert(QStringLiteral("XDG_CACHE_HOME"),
                         dossier.filePath(QStringLiteral("cache")));
    environnement.insert(QStringLiteral("XDG_DATA_HOME"),
                         dossier.filePath(QStringLiteral("donnees")));
    environnement.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    QProcess programme;
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(TIVAREL_PROGRAMME), {});
    QVERIFY(programme.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        mappe(programme.processId(), signe) || programme.state() == QProcess::NotRunning, 20000);
    QCOMPARE(programme.state(), QProcess::Running);
    programme.terminate();
    QVERIFY(programme.waitForFinished(60000));
    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), 0);

    const QStringList chemins = initialisees(programme.readAllStandardError());
    QVERIFY2(nommes(chemins, QStringLiteral("libQt6Widgets")).size() == 1,
             "the loader's log names the libraries it loads");
    for (const QString &nom : absentes) {
        const QStringList trouvees = nommes(chemins, nom);
        QVERIFY2(trouvees.isEmpty(), qPrintable(trouvees.join(QLatin1String(", "))));
    }
    for (const QString &nom : chargees) {
        QVERIFY2(!nommes(chemins, nom).isEmpty(), qPrintable(nom));
    }
}

QTEST_GUILESS_MAIN(TestBibliotheques)
#include "test_bibliotheques.moc"
