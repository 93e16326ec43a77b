// SPDX-License-Identifier: GPL-3.0-or-later
// The «Carnet de la classe» window, loaded from its plug-in as the program loads it, on a record
// book with two children and known series: the list, the chart, the table of the series, the
// groups and the slowest numbers, the exports and «Effacer»; and a screenshot.
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "carnet/consultation.h"
#include "carnet/enregistreur.h"
#include "classe/classe.h"
#include "enregistrement/fenetre_classe.h"
#include "tests/support/banc.h"

using namespace tivarel;

namespace {

// Léa: three series on three days, rates 2, 3.5 and 5, numbers from each group. Tom: one series.
void remplir(const QString &chemin)
{
    carnet::Enregistreur enregistreur(chemin);
    const auto serie = [&](const QString &eleve, int jour, double rendement,
                           const std::vector<std::pair<int, double>> &exercices) {
        carnet::Serie s;
        s.id = carnet::nouvelIdentifiant();
        s.eleve = eleve;
        s.debutUtc = 1'766'394'000 + jour * 86400;
        s.maximum = 1000;
        s.poste = QStringLiteral("salle-b");
        enregistreur.commencer(s);
        int numero = 0;
        for (const auto &[nombre, secondes] : exercices) {
            enregistreur.noter(
                {carnet::nouvelIdentifiant(), s.id, ++numero, nombre, true, secondes, 2},
                {s.id, numero, 60, rendement, {}});
        }
        enregistreur.terminer({s.id, numero, 60, rendement, {}});
    };
    serie(QStringLiteral("Léa"), 0, 2, {{5, 2}, {71, 9}, {97, 14}});
    serie(QStringLiteral("Léa"), 1, 3.5, {{12, 3}, {75, 7}, {80, 11}, {350, 8}});
    serie(QStringLiteral("Léa"), 2, 5, {{71, 5}, {1000, 6}});
    serie(QStringLiteral("Tom"), 1, 1.5, {{3, 4}});
}

// Every exercise in the file, with or without its series.
int exercicesDansLeFichier(const QString &chemin)
{
    int n = -1;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "compte");
        base.setDatabaseName(chemin);
        QSqlQuery requete(base);
        if (base.open() && requete.exec(QStringLiteral("SELECT COUNT(*) FROM exercices")) &&
            requete.next()) {
            n = requete.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("compte"));
    return n;
}

QStringList colonne(const QTableWidget *t, int c)
{
    QStringList textes;
    for (int l = 0; l < t->rowCount(); ++l) {
        textes << t->item(l, c)->text();
    }
    return textes;
}

} // namespace

class TestFenetreCarnet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dossier.emplace().isValid());
        // The exports are proposed in the home folder: the test's own.
        qputenv("HOME", QFile::encodeName(m_dossier->path()));
        remplir(chemin());
        m_consultation.emplace(chemin());
        QVERIFY(m_consultation->ouvrir().ok);
        QString erreur;
        classe::FenetreClasse *extension = classe::charger(erreur);
        QVERIFY2(extension, qPrintable(erreur));
        m_fenetre.reset(extension->creer(nullptr, *m_consultation, m_banc.boites, m_hote));
    }
    void cleanup()
    {
        m_fenetre.reset();
        m_consultation.reset();
    }

    void montreLesEnfantsEtLeursSeries();
    void effacerUnEnfant();
    void exporter();

private:
    QString chemin() const { return m_dossier->filePath(QStringLiteral("carnet.sqlite")); }
    template <class W> W *controle(const char *nom) const
    {
        return m_fenetre->findChild<W *>(QString::fromLatin1(nom));
    }

    test::Banc m_banc;
    enregistrement::HoteDeLaClasse m_hote;
    std::optional<QTemporaryDir> m_dossier;
    std::optional<carnet::Consultation> m_consultation;
    std::unique_ptr<QDialog> m_fenetre;
};

void TestFenetreCarnet::montreLesEnfantsEtLeursSeries()
{
    QVERIFY(test::afficher(*m_fenetre));
    QCOMPARE(m_fenetre->windowTitle(), QStringLiteral("Carnet de la classe"));
    const auto *eleves = controle<QTableWidget>("eleves");
    QCOMPARE(colonne(eleves, 0), QStringList({"Léa", "Tom"}));
    QCOMPARE(colonne(eleves, 1), QStringList({"3", "1"}));
    QCOMPARE(colonne(eleves, 3), QStringList({"5", "1,5"}));

    // Léa is selected first: three points, oldest to newest, at their rates.
    const QChart *graphique = controle<QChartView>("graphique")->chart();
    const auto *points = qobject_cast<QScatterSeries *>(graphique->series().at(1));
    QVERIFY(points);
    QCOMPARE(points->count(), 3);
    QCOMPARE(points->at(0).y(), 2.0);
    QCOMPARE(points->at(2).y(), 5.0);
    QVERIFY(points->at(0).x() < points->at(1).x());
    const auto *series = controle<QTableWidget>("series");
    QCOMPARE(colonne(series, 4), QStringList({"5", "3,5", "2"})); // the most recent first
    QCOMPARE(colonne(series, 2), QStringList({"2", "4", "3"}));
    QCOMPARE(colonne(series, 1)[0], QStringLiteral("0 à 1000"));

    const auto *groupes = controle<QTableWidget>("groupes");
    QCOMPARE(colonne(groupes, 0), QStringList({"0 à 16", "17 à 69", "70 à 79", "80 à 99",
                                               "les centaines", "les milliers"}));
    QCOMPARE(colonne(groupes, 1), QStringList({"2", "0", "3", "2", "1", "1"}));
    QCOMPARE(colonne(groupes, 2), QStringList({"2,5 s", "—", "7 s", "12,5 s", "8 s", "6 s"}));
    const auto *lents = controle<QTableWidget>("lents");
    QCOMPARE(colonne(lents, 0), QStringList({"97", "80", "350", "71", "75", "1000", "12", "5"}));
    QCOMPARE(lents->item(0, 2)->text(), QStringLiteral("quatre-vingt-dix-sept"));

    test::capturer(*m_fenetre, QStringLiteral("carnet-de-la-classe"), 1);

    // Tom, from the keyboard.
    QWidget *liste = const_cast<QTableWidget *>(eleves);
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Down);
    QCOMPARE(colonne(series, 4), QStringList({"1,5"}));
    QCOMPARE(
        qobject_cast<QScatterSeries *>(controle<QChartView>("graphique")->chart()->series().at(1))
            ->count(),
        1);
    QCOMPARE(colonne(lents, 2), QStringList({"trois"}));

    // Every command has a mnemonic; every table a French accessible name.
    for (const QPushButton *b : m_fenetre->findChildren<QPushButton *>()) {
        QVERIFY2(b->text().contains(QLatin1Char('&')), qPrintable(b->text()));
    }
    for (const QTableWidget *t : m_fenetre->findChildren<QTableWidget *>()) {
        QVERIFY(!t->accessibleName().isEmpty());
    }
}

void TestFenetreCarnet::effacerUnEnfant()
{
    QVERIFY(test::afficher(*m_fenetre));
    // Refused: nothing changes.
    controle<QPushButton>("effacer")->click();
    QCOMPARE(m_banc.boites.confirmations.size(), 1U);
    QCOMPARE(m_banc.boites.confirmations[0].texte,
             QStringLiteral("Effacer les 3 séries de Léa ? Elles seront perdues."));
    QCOMPARE(m_consultation->series().size(), 4);

    m_banc.boites.confirmationAcceptee = true;
    controle<QPushButton>("effacer")->click();
    QCOMPARE(colonne(controle<QTableWidget>("eleves"), 0), QStringList{"Tom"});
    QCOMPARE(m_consultation->series().size(), 1);
    QCOMPARE(exercicesDansLeFichier(chemin()), 1);
    controle<QPushButton>("effacer")->click();
    QCOMPARE(m_banc.boites.confirmations.back().texte,
             QStringLiteral("Effacer la série de Tom ? Elle sera perdue."));
    QCOMPARE(controle<QTableWidget>("eleves")->rowCount(), 0);
    QVERIFY(!controle<QPushButton>("effacer")->isEnabled());
}

void TestFenetreCarnet::exporter()
{
    m_banc.boites.fichier = m_dossier->filePath(QStringLiteral("séries.csv"));
    controle<QPushButton>("exporterSeries")->click();
    QFile f(m_banc.boites.fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count("\r\n"), 5);
    // Cancelled: nothing written.
    m_banc.boites.fichier.clear();
    controle<QPushButton>("exporterExercices")->click();
    QCOMPARE(m_banc.boites.fichiers.size(), 2U);
    QVERIFY(!QFile::exists(m_dossier->filePath(QStringLiteral("carnet-exercices.csv"))));
    // A folder that does not exist: the teacher is told why, nothing is written.
    m_banc.boites.fichier = m_dossier->filePath(QStringLiteral("absent/exercices.csv"));
    controle<QPushButton>("exporterExercices")->click();
    QCOMPARE(m_banc.boites.messages.size(), 1U);
    QVERIFY2(m_banc.boites.messages.back().texte.startsWith(
                 QStringLiteral("Le fichier %1 ne peut pas être écrit : ")
                     .arg(QDir::toNativeSeparators(m_banc.boites.fichier))),
             qPrintable(m_banc.boites.messages.back().texte));
    QVERIFY(!QFile::exists(m_banc.boites.fichier));
}

QTEST_MAIN(TestFenetreCarnet)
#include "test_fenetre_carnet.moc"
