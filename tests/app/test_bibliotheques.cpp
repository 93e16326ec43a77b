// SPDX-License-Identifier: GPL-3.0-or-later
// The libraries the real program loads: started on the offscreen platform with the dynamic
// loader's log (LD_DEBUG=libs), on settings of its own, it is ended with SIGTERM once it has
// reached the point the row names (a file it maps then: the voice's plug-in, loaded after the
// first paint), and every library it loaded is read from the log. The program's own start (what
// the loader maps before handing it control) holds none of the voice's engine, libsodium, the
// printer, the charts or a plug-in; the rest of the run, none of what the settings do not ask for.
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

// The libraries the loader's log says it initialised, each as its path: all of them, or only those
// of the program's start, before the loader hands it control.
QStringList initialisees(const QByteArray &journal, bool seulementLeDemarrage = false)
{
    QStringList chemins;
    for (const QByteArray &ligne : journal.split('\n')) {
        if (seulementLeDemarrage && ligne.contains("transferring control: ")) {
            break;
        }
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

    // The voice is loaded after the first paint whatever the settings; nothing else is.
    const QString voix = QStringLiteral("tivarel-speechd.so");
    const QStringList horsDeLaVoix = {
        QStringLiteral("libsodium"),      QStringLiteral("libQt6PrintSupport"),
        QStringLiteral("libQt6Charts"),   QStringLiteral("tivarel-argon2id"),
        QStringLiteral("tivarel-classe"), QStringLiteral("tivarel-impression")};
    const QStringList laVoix = {QStringLiteral("libQt6TextToSpeech"), voix};
    QTest::newRow("réglages par défaut") << Reglages{} << voix << horsDeLaVoix << laVoix;
    // A stored code is read when a guarded action is asked, not before.
    QTest::newRow("un code enregistré")
        << Reglages{{tivarel::reglages::cle::CodeEnseignant,
                     QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2VsZGVzZWxzZWw$"
                                    "ZW1wcmVpbnRlZW1wcmVpbnRl")}}
        << voix << horsDeLaVoix << laVoix;
    QTest::newRow("la dictée choisie")
        << Reglages{{tivarel::reglages::cle::Dictee, true}} << voix << horsDeLaVoix << laVoix;
}

void TestBibliotheques::auDemarrage()
{
    QFETCH(Reglages, reglages);
    QFETCH(QString, signe);
    QFETCH(QStringList, absentes);
    QFETCH(QStringList, chargees);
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

    const QByteArray journal = programme.readAllStandardError();
    const QStringList demarrage = initialisees(journal, true);
    QVERIFY2(nommes(demarrage, QStringLiteral("libQt6Widgets")).size() == 1,
             "the loader's log names the libraries of the start");
    for (const QString &nom : absentes + chargees) {
        const QStringList trouvees = nommes(demarrage, nom);
        QVERIFY2(trouvees.isEmpty(), qPrintable(trouvees.join(QLatin1String(", "))));
    }
    const QStringList chemins = initialisees(journal);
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
