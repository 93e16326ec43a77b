// SPDX-License-Identifier: GPL-3.0-or-later
// The record book's costs. A win on the real window, from the winning keystroke to the painted
// window, with the real record book (its writer thread committing each win to a file) against the
// same window with a record book that keeps nothing; the same win with the number said at
// «Bravo !», and the time from the winning keystroke to the voice's dire() on the GUI thread (the
// real voice only posts the words to its own thread from there: bench/couts_de_la_voix.cpp).
// Then the opening of the carnet window on a record book of 10,000 series against an empty one,
// with the file's size per 1,000 series. Then, on the same 10,000 series, what the window asks of
// the record book at «Commencer» (the child's last series like the one started and their times by
// kind of number, read on the writer's thread and handed back to this one) against the reading of
// that child's page of the carnet window. Then
// the overview of a class of 25 children on 10,000 series (read, computed: «La classe», its
// slowest numbers and its chart) against one child's page on the same book. Then a child's
// account of 333 series written as PDF, as `tivarel --bilan` writes it, against an empty A4 page.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <memory>

#include "bench/mesures.h"
#include "bench/pages_du_carnet.h"
#include "carnet/analyse.h"
#include "carnet/apercu.h"
#include "carnet/base.h"
#include "carnet/consultation.h"
#include "carnet/lignes.h"
#include "classe/classe.h"
#include "enregistrement/carnet_de_la_classe.h"
#include "enregistrement/enregistrement.h"
#include "enregistrement/fenetre_classe.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"
#include "tests/support/services.h"
#include "voix/voix.h"
#include "window/form1.h"
#include "window/interface_carnet.h"

namespace tivarel::bench {

namespace {

// A ready voice that notes when it is asked to say something, and says nothing.
class VoixChronometree final : public voix::Voix
{
public:
    void demarrer() override
    {
        m_etat = Etat::Prete;
        emit disponibiliteChangee();
    }
    Etat etat() const override { return m_etat; }
    void dire(const QString & /*texte*/) override { demande = std::chrono::steady_clock::now(); }
    void taire() override {}
    void choisirPays(numbers::Pays /*pays*/) override {}
    void choisirDebit(double /*debit*/) override {}

    std::chrono::steady_clock::time_point demande;

private:
    Etat m_etat = Etat::Arretee;
};

struct Victoires
{
    test::ServicesReels reels;
    runtime::GenerateurAleatoire hasard{7};
    runtime::CalendrierSysteme calendrier;
    QTemporaryDir dossier;
    enregistrement::CarnetDeLaClasse carnet{calendrier, reels.boites,
                                            dossier.filePath(QStringLiteral("carnet.sqlite"))};
    window::Form1 sans{reels.services({.hasard = &hasard})};
    window::Form1 avec{reels.services({.hasard = &hasard, .carnet = &carnet})};
    VoixChronometree voix;
    window::Form1 parle{reels.services({.hasard = &hasard, .voix = &voix})};

    Victoires()
    {
        voix.demarrer();
        parle.findChild<QAction *>(QStringLiteral("direApresReussite"))->trigger();
        for (window::Form1 *f : {&sans, &avec, &parle}) {
            montrer(*f);
            f->findChild<QAbstractButton *>(QStringLiteral("Command6"))->click();
        }
        QCoreApplication::processEvents();
    }
};

Victoires &victoires()
{
    return surDemande<Victoires>();
}

enum class Cote { SansCarnet, AvecCarnet, AvecLaVoix, JusquALaVoix };

// From the keystroke that wins to the window painted (or to the voice asked to speak), then
// (untimed) on to the next number.
void gagner(benchmark::State &state, Cote cote)
{
    Victoires &v = victoires();
    window::Form1 &form = cote == Cote::SansCarnet   ? v.sans
                          : cote == Cote::AvecCarnet ? v.avec
                                                     : v.parle;
    auto *suivant = form.findChild<QAbstractButton *>(QStringLiteral("Command1"));
    auto *reponse = form.findChild<QLineEdit *>(QStringLiteral("Text2"));
    // Both windows are shown, and only one is active: its answer box has the focus and paints its
    // cursor. Each side is measured as the active window, the child's.
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // The emptied box wins when «zéro» is drawn: move on until a number is to be read.
        while (suivant->isVisible()) {
            suivant->click();
            QCoreApplication::processEvents();
        }
        const QString chiffres = QString::number(form.tirage());
        const auto debut = std::chrono::steady_clock::now();
        reponse->setText(chiffres);
        QCoreApplication::processEvents();
        const auto fin =
            cote == Cote::JusquALaVoix ? v.voix.demande : std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
    }
}

// A record book of `series` series of 20 exercises each, for `enfants` children, written in one
// transaction.
QString remplir(QTemporaryDir &dossier, int series, int enfants = 30)
{
    const QString chemin =
        dossier.filePath(QStringLiteral("carnet-%1-%2.sqlite").arg(series).arg(enfants));
    const QString connexion = QStringLiteral("remplissage");
    carnet::ouvrirBase(chemin, connexion);
    {
        QSqlDatabase base = QSqlDatabase::database(connexion);
        base.transaction();
        QSqlQuery serie(base);
        serie.prepare(carnet::insertion(QStringLiteral("series"), carnet::colonnesSerie()));
        QSqlQuery exercice(base);
        exercice.prepare(
            carnet::insertion(QStringLiteral("exercices"), carnet::colonnesExercice()));
        runtime::GenerateurAleatoire hasard(11);
        for (int s = 0; s < series; ++s) {
            const QString id = carnet::nouvelIdentifiant();
            carnet::lier(serie,
                         carnet::Serie{id, QStringLiteral("Élève %1").arg(s % enfants),
                                       1'700'000'000 + static_cast<qint64>(s) * 3600, 3600, 0, 100,
                                       20, 300, 1 + 6 * hasard.tirer(), QStringLiteral("salle-b")});
            serie.exec();
            for (int e = 1; e <= 20; ++e) {
                carnet::lier(exercice, carnet::Exercice{carnet::nouvelIdentifiant(), id, e,
                                                        static_cast<int>(100 * hasard.tirer()),
                                                        true, 1 + 20 * hasard.tirer(), 3});
                exercice.exec();
            }
        }
        base.commit();
    }
    carnet::fermerBase(connexion);
    return chemin;
}

struct Carnets
{
    QTemporaryDir dossier;
    QString vide = remplir(dossier, 0);
    QString plein = remplir(dossier, 10'000);
    QString classe = remplir(dossier, 10'000, 25);
    runtime::BoitesQt boites;
};

Carnets &carnets()
{
    return surDemande<Carnets>();
}

// From the menu command to the carnet window painted: the file opened, the children listed, the
// first child's series, chart and groups.
void ouvrir(benchmark::State &state, bool plein)
{
    Carnets &c = carnets();
    const QString &chemin = plein ? c.plein : c.vide;
    QString erreur;
    classe::FenetreClasse *extension = classe::charger(erreur);
    if (!extension) {
        state.SkipWithError(qPrintable(erreur));
        return;
    }
    const runtime::CalendrierSysteme calendrier;
    enregistrement::HoteDeLaClasse hote(calendrier);
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        carnet::Consultation consultation(chemin);
        consultation.ouvrir();
        const std::unique_ptr<QDialog> fenetre(
            extension->creer(nullptr, consultation, c.boites, hote));
        fenetre->show();
        QCoreApplication::processEvents();
        const auto fin = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
    }
    if (plein) {
        state.counters["octets par 1000 series"] =
            static_cast<double>(QFileInfo(chemin).size()) / 10;
    }
}

// What the carnet window reads and computes for «La classe», or for one child's page of today
// (bench/pages_du_carnet.h), on the 10,000 series of a class of 25.
void calculer(benchmark::State &state, bool classe)
{
    carnet::Consultation consultation(carnets().classe);
    consultation.ouvrir();
    const std::int64_t maintenant = 1'700'000'000 + 10'000LL * 3600;
    for (auto _ : state) {
        if (classe) {
            benchmark::DoNotOptimize(lireLaClasse(consultation, maintenant, 3600));
        } else {
            benchmark::DoNotOptimize(lireLaPageDeLEnfant(consultation, QStringLiteral("Élève 7")));
        }
    }
}

// The child asked about: one of the 30 of remplir(), with about 333 series of 20 exercises.
carnet::Recherche rechercheDeLEleve()
{
    carnet::Recherche recherche;
    recherche.eleve = QStringLiteral("Élève 7");
    recherche.minimum = 0;
    recherche.maximum = 100;
    recherche.reussis = 20; // a series of «20 nombres»
    return recherche;
}

// From the window's question at «Commencer» to the answer handed back on this thread, through the
// record book's writer thread, its reader already open (as after the start of the series).
void lireAntecedents(benchmark::State &state)
{
    runtime::CalendrierSysteme calendrier;
    enregistrement::CarnetDeLaClasse carnet{calendrier, carnets().boites, carnets().plein};
    const carnet::Recherche recherche = rechercheDeLEleve();
    int exercices = 0;
    const auto demander = [&] {
        QEventLoop boucle;
        bool recu = false;
        carnet.consulter(recherche, [&](const carnet::Antecedents &a) {
            exercices = a.exercices;
            recu = true;
            boucle.quit();
        });
        QTimer::singleShot(std::chrono::seconds(10), &boucle, &QEventLoop::quit);
        boucle.exec();
        return recu;
    };
    if (!demander()) {
        state.SkipWithError("the record book did not answer");
        return;
    }
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        const bool recu = demander();
        const auto fin = std::chrono::steady_clock::now();
        if (!recu) {
            state.SkipWithError("the record book did not answer");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
    }
    state.counters["exercices lus"] = exercices;
}

// The same reading on this thread, without the trip to the writer's thread and back.
void lireAntecedentsIci(benchmark::State &state)
{
    carnet::Consultation consultation(carnets().plein);
    consultation.ouvrir();
    const carnet::Recherche recherche = rechercheDeLEleve();
    for (auto _ : state) {
        benchmark::DoNotOptimize(consultation.antecedents(recherche).exercices);
    }
}

// What the carnet window reads of the record book when a child is chosen: their series, their
// exercises, and the kinds of number that slow them down.
void lirePageDeLEleve(benchmark::State &state)
{
    carnet::Consultation consultation(carnets().plein);
    consultation.ouvrir();
    const QString eleve = rechercheDeLEleve().eleve;
    for (auto _ : state) {
        const QList<carnet::Serie> series = consultation.series(eleve);
        std::vector<carnet::Exercice> exercices;
        for (carnet::LigneExercice &l : consultation.exercices(eleve)) {
            exercices.push_back(std::move(l.exercice));
        }
        benchmark::DoNotOptimize(series.size());
        benchmark::DoNotOptimize(carnet::nombresDifficiles(exercices).size());
    }
}

// A child's account to PDF, as `tivarel --bilan` writes it: the child's 333 series of 20
// exercises read, the chart rendered through its scene, the tables laid out in pages, the fonts
// embedded; the carnet window's plug-in loaded before.
void ecrireBilan(benchmark::State &state)
{
    carnet::Consultation consultation(carnets().plein);
    consultation.ouvrir();
    const QString eleve = QStringLiteral("Élève 7");
    QString erreur;
    if (!classe::charger(erreur)) {
        state.SkipWithError(qPrintable(erreur));
        return;
    }
    double octets = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        if (const std::optional<QString> raison =
                enregistrement::ecrireBilanDeLEleve(consultation, eleve, pdf)) {
            state.SkipWithError(qPrintable(*raison));
            return;
        }
        octets = static_cast<double>(pdf.size());
    }
    state.counters["octets"] = octets;
    state.counters["series"] = static_cast<double>(consultation.series(eleve).size());
}

} // namespace

std::vector<Comparaison> enregistrerCarnet()
{
    for (const auto &[nom, cote] :
         {std::pair{"Victoire+affichage/sans carnet", Cote::SansCarnet},
          std::pair{"Victoire+affichage/avec le carnet", Cote::AvecCarnet},
          std::pair{"Victoire+affichage/avec la voix", Cote::AvecLaVoix},
          std::pair{"Victoire/jusqu'a dire()", Cote::JusquALaVoix}}) {
        // More repetitions than the others: a win and its paint take half a millisecond, and a
        // busy machine moves that by a tenth.
        repeter(benchmark::RegisterBenchmark(nom, [cote](benchmark::State &s) { gagner(s, cote); }))
            ->Repetitions(45)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    for (const bool plein : {false, true}) {
        benchmark::RegisterBenchmark(plein ? "Carnet/ouverture, 10000 series"
                                           : "Carnet/ouverture, vide",
                                     [plein](benchmark::State &s) { ouvrir(s, plein); })
            ->Repetitions(5)
            ->Iterations(3)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const bool classe : {false, true}) {
        benchmark::RegisterBenchmark(classe ? "Carnet/la classe, 10000 series de 25 enfants"
                                            : "Carnet/page d'un enfant, 10000 series de 25 enfants",
                                     [classe](benchmark::State &s) { calculer(s, classe); })
            ->Repetitions(15)
            ->Iterations(3)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    repeter(benchmark::RegisterBenchmark("Antecedents/a Commencer, 10000 series", lireAntecedents))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    repeter(
        benchmark::RegisterBenchmark("Antecedents/sur ce thread, 10000 series", lireAntecedentsIci))
        ->Unit(benchmark::kMillisecond);
    repeter(
        benchmark::RegisterBenchmark("Antecedents/page d'un eleve, 10000 series", lirePageDeLEleve))
        ->Unit(benchmark::kMillisecond);
    repeter(benchmark::RegisterBenchmark("Bilan/un enfant de 333 series en PDF", ecrireBilan))
        ->Unit(benchmark::kMillisecond);
    return {{"Victoire+affichage/avec le carnet", "Victoire+affichage/sans carnet", 1.1},
            // Against an empty A4 page of the same PDF writer (fiches.cpp), 600 ms at most.
            {"Bilan/un enfant de 333 series en PDF", "Fiche/page vide en PDF", 0, 0.6},
            {"Victoire+affichage/avec la voix", "Victoire+affichage/sans carnet", 1.1},
            {"Victoire/jusqu'a dire()", "Victoire+affichage/sans carnet", 0},
            {"Carnet/ouverture, 10000 series", "Carnet/ouverture, vide", 0},
            {"Antecedents/a Commencer, 10000 series", "Antecedents/page d'un eleve, 10000 series",
             0, 20e-3},
            {"Antecedents/sur ce thread, 10000 series", "Antecedents/page d'un eleve, 10000 series",
             0, 20e-3},
            {"Carnet/la classe, 10000 series de 25 enfants",
             "Carnet/page d'un enfant, 10000 series de 25 enfants", 0, 100e-3}};
}

} // namespace tivarel::bench
