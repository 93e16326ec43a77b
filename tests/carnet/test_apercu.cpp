// SPDX-License-Identifier: GPL-3.0-or-later
// The overview of the class on a real record book holding the scripted class of five: each
// child's cells, colours and marks, the class's line, «À aider» with its reasons and order, the
// thresholds from the settings, the period, «Les nombres difficiles de la classe» and the CSV.
#include <QElapsedTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <random>

#include "carnet/apercu.h"
#include "carnet/consultation.h"
#include "carnet/csv.h"
#include "carnet/enregistreur.h"
#include "carnet/lignes.h"
#include "runtime/qt/reglages.h"
#include "tests/carnet/classe_scriptee.h"

using namespace tivarel;
using carnet::Teinte;

namespace {

// The measures read from the record book against those computed from every exercise: the same
// children, each group's figures, the numbers' medians, and equal to the last bit.
void comparerMesures(const carnet::Mesures &base, const carnet::Mesures &attendues)
{
    QCOMPARE(base.parEleve.size(), attendues.parEleve.size());
    for (const auto &[eleve, groupes] : attendues.parEleve) {
        QVERIFY2(base.parEleve.count(eleve), qPrintable(eleve));
        for (std::size_t g = 0; g < groupes.size(); ++g) {
            const carnet::MesureGroupe &b = base.parEleve.at(eleve)[g];
            QCOMPARE(b.exercices, groupes[g].exercices);
            QCOMPARE(b.nonReussis, groupes[g].nonReussis);
            QCOMPARE(b.mediane, groupes[g].mediane);
        }
    }
    QVERIFY(base.parNombre == attendues.parNombre);
    QVERIFY(base == attendues);
}

QStringList textes(const carnet::LigneEleve &l)
{
    QStringList t;
    for (const carnet::Case &c : l.cases) {
        t << carnet::texteCase(c);
    }
    return t;
}

QList<Teinte> teintes(const carnet::LigneEleve &l)
{
    QList<Teinte> t;
    for (const carnet::Case &c : l.cases) {
        t << c.teinte;
    }
    return t;
}

QStringList aAider(const carnet::Apercu &a)
{
    QStringList lignes;
    for (const carnet::LigneEleve *l : a.aAider()) {
        for (const carnet::Alerte &alerte : l->alertes) {
            lignes << carnet::ligneAAider(*l, alerte);
        }
    }
    return lignes;
}

} // namespace

class TestApercu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        test::ecrireClasseScriptee(chemin());
        m_consultation.emplace(chemin());
        QVERIFY(m_consultation->ouvrir().ok);
        m_series = m_consultation->series();
        m_exercices = m_consultation->exercices();
    }

    void lesCasesDeChaqueEnfant_data();
    void lesCasesDeChaqueEnfant();
    void laLigneDeLaClasse();
    void aAiderLesPlusEnDangerDAbord();
    void lesSeuilsDesReglages_data();
    void lesSeuilsDesReglages();
    void debutDeLaPeriode_data();
    void debutDeLaPeriode();
    void laPeriodeFiltreLesCases();
    void lesNombresDifficilesDeLaClasse();
    void laCourbeDeLaClasse();
    void lesMesuresDeLaBase_data();
    void lesMesuresDeLaBase();
    void lesMedianesDeLaBase();
    void lesMesuresDUnCarnetDAvant();
    void lesMesuresDUnGrandCarnet_data();
    void lesMesuresDUnGrandCarnet();
    void lesSeriesLuesPourLaClasse();
    void laClasseLueDuCarnet_data();
    void laClasseLueDuCarnet();
    void enCsv();
    void laClasseLuePendantUneSerie();

private:
    QString chemin() const { return m_dossier.filePath(QStringLiteral("carnet.sqlite")); }
    carnet::Apercu calculer(carnet::Periode periode = carnet::Periode::Tout,
                            const carnet::Seuils &seuils = {}) const
    {
        const std::int64_t debut =
            carnet::debutPeriode(periode, test::MaintenantClasse, test::DecalageClasse);
        return carnet::apercu(m_series, carnet::mesurer(m_exercices, debut), test::MaintenantClasse,
                              test::DecalageClasse, periode, seuils);
    }
    const carnet::LigneEleve &ligne(const carnet::Apercu &a, const QString &eleve) const
    {
        const auto i = std::find_if(a.eleves.begin(), a.eleves.end(),
                                    [&](const carnet::LigneEleve &l) { return l.eleve == eleve; });
        if (i == a.eleves.end()) {
            qFatal("pas de ligne pour %s", qPrintable(eleve));
        }
        return *i;
    }

    QTemporaryDir m_dossier;
    std::optional<carnet::Consultation> m_consultation;
    QList<carnet::Serie> m_series;
    std::vector<carnet::LigneExercice> m_exercices;
};

// Each kind against the class's median for it: up to 1.25 × neutral (Chloé's 2,5 s against 2 s),
// amber to 2 × (Dan's 4,5 s against 3 s), red at 2 × and beyond (Bea's 70 to 99), «pas assez»
// under 5 exercises (Emma's 30 s says nothing yet).
void TestApercu::lesCasesDeChaqueEnfant_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QStringList>("cases");
    QTest::addColumn<QList<Teinte>>("couleurs");
    QTest::addColumn<QString>("tendance");
    QTest::addColumn<int>("septJours");
    QTest::addColumn<double>("dernierRendement");
    const Teinte N = Teinte::Neutre;
    const Teinte A = Teinte::Ambre;
    const Teinte R = Teinte::Rouge;
    const Teinte P = Teinte::PasAssez;
    QTest::newRow("Ali, régulier")
        << "Ali" << QStringList{"2 s (6)", "3 s (6)", "4 s (6)", "5 s (6)", "—", "—"}
        << QList<Teinte>{N, N, N, N, P, P} << "→" << 6 << 5.0;
    QTest::newRow("Bea, lente de 70 à 99")
        << "Bea" << QStringList{"2 s (6)", "3 s (6)", "10 s (6) ▲▲", "12 s (6) ▲▲", "—", "—"}
        << QList<Teinte>{N, N, R, R, P, P} << "→" << 6 << 4.0;
    QTest::newRow("Chloé, en baisse, 1,25 fois la classe")
        << "Chloé" << QStringList{"2,5 s (6)", "3 s (6)", "4 s (6)", "5 s (6)", "—", "—"}
        << QList<Teinte>{N, N, N, N, P, P} << "↘" << 6 << 3.0;
    QTest::newRow("Dan, absent depuis 12 jours")
        << "Dan" << QStringList{"2 s (6)", "4,5 s (6) ▲", "4 s (6)", "5 s (6)", "—", "—"}
        << QList<Teinte>{N, A, N, N, P, P} << "→" << 0 << 5.0;
    QTest::newRow("Emma, trop peu d'exercices")
        << "Emma" << QStringList{"pas assez (1)", "—", "pas assez (1)", "pas assez (1)", "—", "—"}
        << QList<Teinte>{P, P, P, P, P, P} << "—" << 1 << 2.0;
}

void TestApercu::lesCasesDeChaqueEnfant()
{
    QFETCH(QString, eleve);
    QFETCH(QStringList, cases);
    QFETCH(QList<Teinte>, couleurs);
    QFETCH(QString, tendance);
    QFETCH(int, septJours);
    QFETCH(double, dernierRendement);
    const carnet::Apercu a = calculer();
    const carnet::LigneEleve &l = ligne(a, eleve);
    QCOMPARE(textes(l), cases);
    QCOMPARE(teintes(l), couleurs);
    QCOMPARE(carnet::fleche(l.tendance.sens), tendance);
    QCOMPARE(l.seriesSeptJours, septJours);
    QCOMPARE(l.dernierRendement.value_or(-1), dernierRendement);
}

void TestApercu::laLigneDeLaClasse()
{
    const carnet::Apercu a = calculer();
    QStringList noms;
    for (const carnet::LigneEleve &l : a.eleves) {
        noms << l.eleve;
    }
    QCOMPARE(noms, QStringList({"Ali", "Bea", "Chloé", "Dan", "Emma"}));
    // The median of the medians of the four children with enough exercises; Emma's 30 s on 75
    // plays no part.
    const std::array<std::optional<double>, 6> medianes{2, 3, 4, 5, std::nullopt, std::nullopt};
    QCOMPARE(a.classe.mediane, medianes);
    QCOMPARE(a.classe.rouges, (std::array<int, 6>{0, 0, 1, 1, 0, 0}));
    const carnet::Tendance &chloe = ligne(a, QStringLiteral("Chloé")).tendance;
    QCOMPARE(chloe.recente, 3.0);
    QCOMPARE(chloe.avant, 6.0);
}

// Two reasons each for Chloé and Bea, Chloé's fall being the worst; Dan's 12 days are under the
// 14 of the rule; Emma's slow 75 is not yet a reason.
void TestApercu::aAiderLesPlusEnDangerDAbord()
{
    QCOMPARE(aAider(calculer()), QStringList({
                                     "Chloé — rendement en baisse : 3 par minute (avant 6)",
                                     "Chloé — 80 à 99 : 2 exercices sur 6 non réussis",
                                     "Bea — 70 à 79 : 10 s (la classe 4 s)",
                                     "Bea — 80 à 99 : 12 s (la classe 5 s)",
                                 }));
}

// Each threshold from the settings moves its rule; a value out of range keeps the default.
void TestApercu::lesSeuilsDesReglages_data()
{
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QVariant>("valeur");
    QTest::addColumn<QStringList>("lignes");
    const QString chuteChloe = "Chloé — rendement en baisse : 3 par minute (avant 6)";
    const QString rateChloe = "Chloé — 80 à 99 : 2 exercices sur 6 non réussis";
    const QString bea70 = "Bea — 70 à 79 : 10 s (la classe 4 s)";
    const QString bea80 = "Bea — 80 à 99 : 12 s (la classe 5 s)";
    namespace cle = reglages::cle;
    QTest::newRow("absence de 12 jours")
        << cle::SeuilAbsence << QVariant(12)
        << QStringList{chuteChloe, rateChloe, bea70, bea80, "Dan — aucune série depuis 12 jours"};
    QTest::newRow("absence de 13 jours")
        << cle::SeuilAbsence << QVariant(13) << QStringList{chuteChloe, rateChloe, bea70, bea80};
    QTest::newRow("lent à 2,5 fois")
        << cle::SeuilLent << QVariant(2.5) << QStringList{chuteChloe, rateChloe, bea70};
    QTest::newRow("lent hors limites") << cle::SeuilLent << QVariant("beaucoup")
                                       << QStringList{chuteChloe, rateChloe, bea70, bea80};
    QTest::newRow("non réussis à 34 %")
        << cle::SeuilNonReussis << QVariant(34) << QStringList{bea70, bea80, chuteChloe};
    QTest::newRow("baisse de 50 %: pas plus de 50 % en dessous")
        << cle::SeuilBaisse << QVariant(50) << QStringList{bea70, bea80, rateChloe};
    QTest::newRow("7 exercices au moins: la baisse seule")
        << cle::SeuilExercices << QVariant(7) << QStringList{chuteChloe};
}

void TestApercu::lesSeuilsDesReglages()
{
    QFETCH(QString, cle);
    QFETCH(QVariant, valeur);
    QFETCH(QStringList, lignes);
    QSettings reglages(m_dossier.filePath(QStringLiteral("reglages.ini")), QSettings::IniFormat);
    reglages.clear();
    reglages.setValue(cle, valeur);
    QCOMPARE(aAider(calculer(carnet::Periode::Tout, carnet::seuilsDesReglages(reglages))), lignes);
}

void TestApercu::debutDeLaPeriode_data()
{
    QTest::addColumn<int>("periode");
    QTest::addColumn<qint64>("maintenant");
    QTest::addColumn<QString>("debut"); // local time in Paris, winter
    const qint64 lundi = test::MaintenantClasse;
    QTest::newRow("lundi, la semaine")
        << int(carnet::Periode::Semaine) << lundi << "2025-12-22 00:00";
    QTest::newRow("dimanche soir, la semaine")
        << int(carnet::Periode::Semaine) << lundi - 9 * 3600 - 60 << "2025-12-15 00:00";
    QTest::newRow("le mois") << int(carnet::Periode::Mois) << lundi << "2025-12-01 00:00";
    QTest::newRow("le 1er juste après minuit")
        << int(carnet::Periode::Mois) << lundi + 9 * 86400 + 15 * 3600 + 60 << "2026-01-01 00:00";
    QTest::newRow("tout") << int(carnet::Periode::Tout) << lundi << "1970-01-01 01:00";
}

void TestApercu::debutDeLaPeriode()
{
    QFETCH(int, periode);
    QFETCH(qint64, maintenant);
    QFETCH(QString, debut);
    const std::int64_t utc =
        carnet::debutPeriode(static_cast<carnet::Periode>(periode), maintenant, 3600);
    QCOMPARE(QDateTime::fromSecsSinceEpoch(utc, Qt::OffsetFromUTC, 3600)
                 .toString(QStringLiteral("yyyy-MM-dd HH:mm")),
             debut);
}

// This week holds only Emma's series: the others keep their last series and their 7 days, but
// their cells are empty and nothing is compared.
void TestApercu::laPeriodeFiltreLesCases()
{
    const carnet::Apercu a = calculer(carnet::Periode::Semaine);
    QCOMPARE(a.eleves.size(), 5U);
    const carnet::LigneEleve &ali = ligne(a, QStringLiteral("Ali"));
    QCOMPARE(textes(ali), QStringList({"—", "—", "—", "—", "—", "—"}));
    QCOMPARE(ali.seriesSeptJours, 6);
    QVERIFY(!ali.dernierRendement);
    QCOMPARE(ali.derniereUtc, test::MaintenantClasse - test::JourClasse);
    QCOMPARE(textes(ligne(a, QStringLiteral("Emma")))[2], QStringLiteral("pas assez (1)"));
    QVERIFY(!a.classe.mediane[2]);
    QVERIFY(a.aAider().empty());
    // This month holds every series.
    QCOMPARE(aAider(calculer(carnet::Periode::Mois)), aAider(calculer()));
}

// The median across the children of each child's median for the number; slow, a child at twice
// the class's median for the kind or more.
void TestApercu::lesNombresDifficilesDeLaClasse()
{
    const carnet::Apercu a = calculer();
    const std::vector<carnet::NombreDeLaClasse> nombres =
        carnet::nombresDifficilesDeLaClasse(a, carnet::mesurer(m_exercices, 0), {}, 3);
    QCOMPARE(nombres.size(), 3U);
    QCOMPARE(nombres[0].nombre, 85);
    QCOMPARE(nombres[0].mediane, 5.0);
    QCOMPARE(nombres[0].lents, 1);   // Bea
    QCOMPARE(nombres[0].enfants, 4); // Emma left it unwon
    QCOMPARE(nombres[1].nombre, 75);
    QCOMPARE(nombres[1].mediane, 4.0);
    QCOMPARE(nombres[1].lents, 2); // Bea and Emma
    QCOMPARE(nombres[1].enfants, 5);
    QCOMPARE(nombres[2].nombre, 30);
    QCOMPARE(nombres[2].lents, 0);
}

// Week by week, the median of the children's medians; a child's line is empty in a week without
// a series of its own.
void TestApercu::laCourbeDeLaClasse()
{
    const auto semaine = [](const char *lundi) {
        return QDateTime(QDate::fromString(QString::fromLatin1(lundi), Qt::ISODate), QTime(0, 0),
                         Qt::OffsetFromUTC, test::DecalageClasse)
            .toSecsSinceEpoch();
    };
    const carnet::CourbeClasse courbe = carnet::courbeDeLaClasse(m_series, test::DecalageClasse, 0);
    QCOMPARE(courbe.semaines,
             (std::vector<std::int64_t>{semaine("2025-12-01"), semaine("2025-12-08"),
                                        semaine("2025-12-15"), semaine("2025-12-22")}));
    // Dan alone, then Ali 5, Bea 4 and Chloé 4,5, then Emma alone.
    QCOMPARE(courbe.classe, (std::vector<double>{5, 5, 4.5, 2}));
    QCOMPARE(courbe.enfants.size(), 5U);
    using Points = std::vector<std::optional<double>>;
    QCOMPARE(courbe.enfants.at(QStringLiteral("Chloé")),
             (Points{std::nullopt, std::nullopt, 4.5, std::nullopt}));
    QCOMPARE(courbe.enfants.at(QStringLiteral("Dan")), (Points{5, 5, std::nullopt, std::nullopt}));
    // The period's start leaves the earlier weeks out.
    const carnet::CourbeClasse semaineSeule =
        carnet::courbeDeLaClasse(m_series, test::DecalageClasse, semaine("2025-12-22"));
    QCOMPARE(semaineSeule.classe, std::vector<double>{2});
    QCOMPARE(semaineSeule.enfants.size(), 1U);
}

// The database's aggregates give the measures computed from every exercise, over each period.
void TestApercu::lesMesuresDeLaBase_data()
{
    QTest::addColumn<qint64>("debut");
    QTest::newRow("tout") << qint64(0);
    QTest::newRow("depuis le 8 décembre") << qint64(test::MaintenantClasse - 14 * test::JourClasse);
    QTest::newRow("cette semaine") << qint64(test::MaintenantClasse - 9 * 3600);
    QTest::newRow("rien") << qint64(test::MaintenantClasse + 1);
}

void TestApercu::lesMesuresDeLaBase()
{
    QFETCH(qint64, debut);
    const carnet::Mesures attendues = carnet::mesurer(m_exercices, debut);
    const carnet::Mesures base = m_consultation->mesures(debut);
    comparerMesures(base, attendues);
}

// Times that differ: the middle one of an odd count, the mean of the two middle ones of an even
// count, whatever the order they came in; a win no key was typed for and an unwon exercise apart.
void TestApercu::lesMedianesDeLaBase()
{
    const QString fichier = m_dossier.filePath(QStringLiteral("medianes.sqlite"));
    {
        carnet::Enregistreur enregistreur(fichier);
        test::noterSerieScriptee(enregistreur, QStringLiteral("Zoé"), test::MaintenantClasse, 3,
                                 {{3, 4}, {5, 1}, {3, 8}, {5, 2}, {75, 9}, {75, 1}, {75, 5}});
        test::noterSerieScriptee(enregistreur, QStringLiteral("Zoé"), test::MaintenantClasse + 60,
                                 3, {{3, 3.5}, {75, 7, false}});
        carnet::Serie s;
        s.id = carnet::nouvelIdentifiant();
        s.eleve = QStringLiteral("Zoé");
        s.debutUtc = test::MaintenantClasse + 120;
        enregistreur.commencer(s);
        // «zéro» won with the emptied box: no key typed.
        enregistreur.noter({carnet::nouvelIdentifiant(), s.id, 1, 0, true, 0, 0},
                           {s.id, 1, 1, 60, {}});
        enregistreur.terminer({s.id, 1, 1, 60, {}});
    }
    carnet::Consultation consultation(fichier);
    QVERIFY(consultation.ouvrir().ok);
    const carnet::Mesures base = consultation.mesures(0);
    const auto &zoe = base.parEleve.at(QStringLiteral("Zoé"));
    QCOMPARE(zoe[0].exercices, 5);
    QCOMPARE(zoe[0].mediane, 3.5); // 1 2 3,5 4 8
    QCOMPARE(zoe[2].exercices, 4);
    QCOMPARE(zoe[2].nonReussis, 1);
    QCOMPARE(zoe[2].mediane, 5.0);                                 // 1 5 9
    QCOMPARE(base.parNombre.at(3).at(QStringLiteral("Zoé")), 4.0); // 3,5 4 8
    QCOMPARE(base.parNombre.at(5).at(QStringLiteral("Zoé")), 1.5); // 1 2
    QVERIFY(!base.parNombre.count(0));
    QVERIFY(base == carnet::mesurer(consultation.exercices(), 0));
}

// A book of 2,600 series of seven children, of 0 to 6 exercises each on every kind of number,
// unwon ones and wins no key was typed for among them, each child's series spread over the whole
// index: the measures of the whole book and of nine tenths of it (the index read whole), and of
// half of it (each series looked up), are those computed from every exercise.
void TestApercu::lesMesuresDUnGrandCarnet_data()
{
    QTest::addColumn<int>("premiereSerie");
    QTest::newRow("tout") << 0;
    QTest::newRow("neuf dixièmes") << 260;
    QTest::newRow("la moitié") << 1300;
}

void TestApercu::lesMesuresDUnGrandCarnet()
{
    QFETCH(int, premiereSerie);
    constexpr std::int64_t Debut = 1'750'000'000;
    const QString fichier = m_dossier.filePath(QStringLiteral("grand.sqlite"));
    if (!QFile::exists(fichier)) {
        const QString connexion = QStringLiteral("grand");
        QVERIFY(carnet::ouvrirBase(fichier, connexion).ok);
        {
            QSqlDatabase base = QSqlDatabase::database(connexion);
            QVERIFY(base.transaction());
            QSqlQuery serie(base);
            QVERIFY(serie.prepare(
                carnet::insertion(QStringLiteral("series"), carnet::colonnesSerie())));
            QSqlQuery exercice(base);
            QVERIFY(exercice.prepare(
                carnet::insertion(QStringLiteral("exercices"), carnet::colonnesExercice())));
            const QStringList enfants = {QStringLiteral("Zoé"),   QStringLiteral("Léo"),
                                         QStringLiteral("Anaïs"), QStringLiteral("Bruno"),
                                         QStringLiteral("Chloé"), QStringLiteral("Élodie"),
                                         QStringLiteral("Yann")};
            const std::vector<int> nombres = {0,   7,    16,   17,    42,    69,    70,
                                              75,  79,   80,   91,    99,    100,   555,
                                              999, 1000, 1001, 80080, 99999, 100000};
            std::mt19937 hasard(5);
            for (int s = 0; s < 2600; ++s) {
                const QString id = carnet::nouvelIdentifiant();
                carnet::lier(serie, carnet::Serie{id, enfants[static_cast<int>(hasard() % 7)],
                                                  Debut + s * 60, 3600, 0, 100000, 5, 300, 2,
                                                  QStringLiteral("salle-b")});
                QVERIFY(serie.exec());
                const int combien = static_cast<int>(hasard() % 7);
                for (int e = 1; e <= combien; ++e) {
                    const bool reussi = hasard() % 5 != 0;
                    carnet::lier(exercice,
                                 carnet::Exercice{carnet::nouvelIdentifiant(), id, e,
                                                  nombres[hasard() % nombres.size()], reussi,
                                                  0.5 + static_cast<double>(hasard() % 4000) / 97,
                                                  static_cast<int>(hasard() % 4)});
                    QVERIFY(exercice.exec());
                }
            }
            QVERIFY(base.commit());
        }
        carnet::fermerBase(connexion);
    }
    carnet::Consultation consultation(fichier);
    QVERIFY(consultation.ouvrir().ok);
    const std::int64_t debut = premiereSerie ? Debut + premiereSerie * 60 : 0;
    const carnet::Mesures attendues = carnet::mesurer(consultation.exercices(), debut);
    QCOMPARE(attendues.parEleve.size(), 7U);
    const carnet::Mesures base = consultation.mesures(debut);
    comparerMesures(base, attendues);
}

// A record book of the version before the index of the measures: the step adds it, keeps every
// series, and the measures then read each series' exercises from the index alone.
void TestApercu::lesMesuresDUnCarnetDAvant()
{
    const QString fichier = m_dossier.filePath(QStringLiteral("avant.sqlite"));
    test::ecrireClasseScriptee(fichier);
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "avant");
        base.setDatabaseName(fichier);
        QVERIFY(base.open());
        QSqlQuery q(base);
        QVERIFY(q.exec(QStringLiteral("DROP INDEX exercices_mesures")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE eleves")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE retouches")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 5")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("avant"));

    carnet::Consultation consultation(fichier);
    QVERIFY(consultation.ouvrir().ok);
    QCOMPARE(consultation.series().size(), m_series.size());
    QVERIFY(consultation.mesures(0) == carnet::mesurer(m_exercices, 0));
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "apres");
        base.setDatabaseName(fichier);
        QVERIFY(base.open());
        QCOMPARE(carnet::versionDe(base), carnet::VersionSchema);
        QSqlQuery q(base);
        QVERIFY(q.exec(QStringLiteral(
            "EXPLAIN QUERY PLAN SELECT series.eleve, exercices.nombre, exercices.reussi, "
            "exercices.secondes FROM series CROSS JOIN exercices ON exercices.serie = series.id "
            "WHERE series.debut_utc >= 0 AND NOT (exercices.reussi <> 0 AND exercices.frappes = "
            "0) ORDER BY series.eleve")));
        QStringList plan;
        while (q.next()) {
            plan << q.value(3).toString();
        }
        QVERIFY2(plan.join(QLatin1Char('\n'))
                     .contains(QStringLiteral("USING COVERING INDEX exercices_mesures")),
                 qPrintable(plan.join(QLatin1Char('\n'))));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("apres"));
}

// What the overview reads of each series: its child, its start and its rate, in the order of the
// starts then of the keys whatever the order they were written in, a series cut short given the
// rate of what it holds; and the last of them whole. An empty book has no last series.
void TestApercu::lesSeriesLuesPourLaClasse()
{
    const QString fichier = m_dossier.filePath(QStringLiteral("lues.sqlite"));
    const std::int64_t t = test::MaintenantClasse;
    const auto serie = [](const char *id, const char *eleve, std::int64_t debut, int reussis,
                          std::int64_t secondes, double rendement) {
        return carnet::Serie{QString::fromLatin1(id),
                             QString::fromUtf8(eleve),
                             debut,
                             3600,
                             0,
                             99,
                             reussis,
                             secondes,
                             rendement,
                             QStringLiteral("poste")};
    };
    QVERIFY(carnet::ouvrirBase(fichier, QStringLiteral("lues")).ok);
    {
        QSqlQuery insertion(QSqlDatabase::database(QStringLiteral("lues")));
        QVERIFY(insertion.prepare(
            carnet::insertion(QStringLiteral("series"), carnet::colonnesSerie())));
        for (const carnet::Serie &s :
             {serie("c", "Zoé", t + 600, 12, 120, 6), serie("b", "Zoé", t + 300, 8, 120, 4),
              // Cut short before its first win had counted: 5 × 60 ÷ 30.
              serie("d", "Léo", t, 5, 30, 0), serie("a", "Zoé", t + 300, 6, 120, 3),
              serie("ba", "Léo", t + 600, 3, 60, 3)}) {
            carnet::lier(insertion, s);
            QVERIFY(insertion.exec());
        }
    }
    carnet::fermerBase(QStringLiteral("lues"));

    carnet::Consultation consultation(fichier);
    QVERIFY(consultation.ouvrir().ok);
    using Lue = carnet::SerieDeLaClasse;
    QCOMPARE(consultation.seriesDeLaClasse(),
             (std::vector<Lue>{
                 Lue{QStringLiteral("Léo"), t, 10}, Lue{QStringLiteral("Zoé"), t + 300, 3},
                 Lue{QStringLiteral("Zoé"), t + 300, 4}, Lue{QStringLiteral("Léo"), t + 600, 3},
                 Lue{QStringLiteral("Zoé"), t + 600, 6}}));
    QVERIFY(consultation.seriesDeLaClasse() == carnet::seriesDeLaClasse(consultation.series()));
    QCOMPARE(consultation.derniereSerie().id, QStringLiteral("c"));
    QCOMPARE(consultation.derniereSerie().poste, QStringLiteral("poste"));

    carnet::Consultation vide(m_dossier.filePath(QStringLiteral("vide.sqlite")));
    QVERIFY(vide.ouvrir().ok);
    QVERIFY(vide.seriesDeLaClasse().empty());
    QVERIFY(vide.derniereSerie().id.isEmpty());
}

// The overview read from the book (three columns of each series, the measures from the index)
// is the one computed from every series and exercise read whole, and so is the class's chart,
// over each period.
void TestApercu::laClasseLueDuCarnet_data()
{
    QTest::addColumn<int>("periode");
    QTest::newRow("cette semaine") << int(carnet::Periode::Semaine);
    QTest::newRow("ce mois") << int(carnet::Periode::Mois);
    QTest::newRow("tout") << int(carnet::Periode::Tout);
}

void TestApercu::laClasseLueDuCarnet()
{
    QFETCH(int, periode);
    QCOMPARE(carnet::classeCsv(carnet::apercu(*m_consultation, test::MaintenantClasse,
                                              test::DecalageClasse,
                                              static_cast<carnet::Periode>(periode), {})),
             carnet::classeCsv(calculer(static_cast<carnet::Periode>(periode))));
    const std::int64_t debut = carnet::debutPeriode(static_cast<carnet::Periode>(periode),
                                                    test::MaintenantClasse, test::DecalageClasse);
    const carnet::CourbeClasse lue =
        carnet::courbeDeLaClasse(m_consultation->seriesDeLaClasse(), test::DecalageClasse, debut);
    const carnet::CourbeClasse entiere =
        carnet::courbeDeLaClasse(m_series, test::DecalageClasse, debut);
    QVERIFY(!entiere.semaines.empty());
    QCOMPARE(lue.semaines, entiere.semaines);
    QCOMPARE(lue.classe, entiere.classe);
    QVERIFY(lue.enfants == entiere.enfants);
}

void TestApercu::enCsv()
{
    const QList<QByteArray> lignes = carnet::classeCsv(calculer()).split('\n');
    QCOMPARE(lignes.size(), 7); // the header, five children, the end of the last line
    QCOMPARE(lignes[0], QByteArray("\xEF\xBB\xBF"
                                   "élève;dernière série;séries sur 7 jours;dernier rendement;"
                                   "tendance;rendement des 3 dernières;rendement des 3 d'avant;"
                                   "0 à 16;17 à 69;70 à 79;80 à 99;les centaines;les milliers;"
                                   "à aider\r"));
    const QString derniere =
        QDateTime::fromSecsSinceEpoch(test::MaintenantClasse - test::JourClasse + 600)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(QString::fromUtf8(lignes[2]),
             QStringLiteral("Bea;%1;6;4;→;4;4;2;3;10;12;;;\"70 à 79 : 10 s (la classe 4 s) ; "
                            "80 à 99 : 12 s (la classe 5 s)\"\r")
                 .arg(derniere));
    QCOMPARE(QString::fromUtf8(lignes[5]).section(QLatin1Char(';'), 7),
             QStringLiteral("pas assez;;pas assez;pas assez;;;\r"));
}

// The carnet window opened again and again on a record book of 500 series, reading «La classe»,
// while the writer of another program writes a series of 600 wins to the same file, each in its
// own transaction: the writer, whose wait for another program is set to a millisecond and whose
// retry comes after the test, is never held; every read is whole, and nothing is lost.
void TestApercu::laClasseLuePendantUneSerie()
{
    const QString fichier = m_dossier.filePath(QStringLiteral("pendant.sqlite"));
    constexpr int Anciennes = 500;
    carnet::ouvrirBase(fichier, QStringLiteral("remplissage"));
    {
        QSqlDatabase base = QSqlDatabase::database(QStringLiteral("remplissage"));
        QVERIFY(base.transaction());
        QSqlQuery serie(base);
        serie.prepare(carnet::insertion(QStringLiteral("series"), carnet::colonnesSerie()));
        QSqlQuery exercice(base);
        exercice.prepare(
            carnet::insertion(QStringLiteral("exercices"), carnet::colonnesExercice()));
        for (int s = 0; s < Anciennes; ++s) {
            const QString id = carnet::nouvelIdentifiant();
            carnet::lier(serie, carnet::Serie{id, QStringLiteral("Élève %1").arg(s % 25),
                                              test::MaintenantClasse - (Anciennes - s) * 3600, 3600,
                                              0, 100, 20, 300, 4, QStringLiteral("salle-b")});
            QVERIFY(serie.exec());
            for (int e = 1; e <= 20; ++e) {
                carnet::lier(exercice, carnet::Exercice{carnet::nouvelIdentifiant(), id, e,
                                                        (s * 7 + e) % 100, true, 1.0 + e % 7, 3});
                QVERIFY(exercice.exec());
            }
        }
        QVERIFY(base.commit());
    }
    carnet::fermerBase(QStringLiteral("remplissage"));

    carnet::Enregistreur enregistreur(fichier, nullptr,
                                      {std::chrono::milliseconds(1), std::chrono::hours(1)});
    QSignalSpy ecrits(&enregistreur, &carnet::Enregistreur::ecrit);
    QSignalSpy bloque(&enregistreur, &carnet::Enregistreur::bloque);
    QSignalSpy problemes(&enregistreur, &carnet::Enregistreur::probleme);
    // At least this many wins, more while fewer than three reads have overlapped the writing: each
    // read that the writer outran doubles the wins handed before the next (a slow build or a loaded
    // machine may let the writer keep up with 20).
    constexpr int Victoires = 600;
    carnet::Serie s;
    s.id = carnet::nouvelIdentifiant();
    s.eleve = QStringLiteral("Zoé");
    s.debutUtc = test::MaintenantClasse - 60;
    s.maximum = 100;
    s.poste = QStringLiteral("salle-c");
    enregistreur.commencer(s);
    // The wins handed over a few at a time, each time the window has read the overview, so that
    // the writer has the file to itself at times and must take it back from the reader.
    int victoires = 0;
    int lectures = 0;
    int pendant = 0; // reads begun and ended while the writer had wins to write
    QElapsedTimer garde;
    garde.start();
    int lot = 20;
    while ((victoires < Victoires || pendant < 3) && victoires < 100 * Victoires &&
           garde.elapsed() < 60'000) {
        for (const int fin = victoires + lot; victoires < fin;) {
            ++victoires;
            enregistreur.noter(
                {carnet::nouvelIdentifiant(), s.id, victoires, victoires % 100, true, 2, 2},
                {s.id, victoires, 2 * victoires, 30, {}});
        }
        const bool avant = ecrits.count() < victoires + 1;
        carnet::Consultation consultation(fichier);
        QVERIFY(consultation.ouvrir().ok);
        const carnet::Apercu a = carnet::apercu(consultation, test::MaintenantClasse,
                                                test::DecalageClasse, carnet::Periode::Tout, {});
        QVERIFY(a.eleves.size() == 25 || a.eleves.size() == 26);
        // The list is read after the overview, in a statement of its own: the writer may have
        // begun Zoé's series in between, never taken a child away.
        const qsizetype liste = consultation.eleves().size();
        QVERIFY2(liste == qsizetype(a.eleves.size()) || (liste == 26 && a.eleves.size() == 25),
                 qPrintable(QStringLiteral("%1 et %2").arg(liste).arg(a.eleves.size())));
        ++lectures;
        QCoreApplication::processEvents();
        const bool aChevauche = avant && ecrits.count() < victoires + 1;
        pendant += aChevauche ? 1 : 0;
        lot = aChevauche ? lot : std::min(2 * lot, 5000);
    }
    enregistreur.terminer({s.id, victoires, 2 * victoires, 30, {}});
    enregistreur.attendre();
    QCOMPARE(bloque.count(), 0);
    QCOMPARE(problemes.count(), 0);
    QCOMPARE(ecrits.count(), victoires + 2);
    QVERIFY2(pendant >= 3, qPrintable(QStringLiteral("%1 lectures").arg(lectures)));
    QCOMPARE(enregistreur.enAttente(), std::size_t{0});

    carnet::Consultation consultation(fichier);
    QVERIFY(consultation.ouvrir().ok);
    QCOMPARE(consultation.series().size(), Anciennes + 1);
    QCOMPARE(consultation.series(QStringLiteral("Zoé")).front().reussis, victoires);
    QCOMPARE(consultation.exercices().size(), std::size_t(Anciennes * 20 + victoires));
}

QTEST_GUILESS_MAIN(TestApercu)
#include "test_apercu.moc"
