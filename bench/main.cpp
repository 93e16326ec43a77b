// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks of Tivarel: the table build, a keystroke in the answer box and a zoom step
// (Google Benchmark, medians over repetitions), then the start-up of the whole program
// (tivarel_bench_demarrage).
//
//   tivarel_bench [Google Benchmark options] [--lancements=N]
//
// N is the number of start-ups of each program (30 by default); 0 leaves the start-up out. The
// comparisons are printed last, each as the ratio of the two medians, with its target.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "bench/fiches.h"
#include "bench/mesures.h"
#include "bench/premier_affichage.h"
#include "fiches/fiche.h"
#include "window/application.h"

extern char **environ;

namespace tivarel::bench {

namespace {

// The console report as usual, keeping each benchmark's median.
class Rapport final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medianes.insert_or_assign(run.run_name.function_name, run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median real time of a benchmark, in seconds.
    static double secondes(const Run &run)
    {
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    std::map<std::string, Run> medianes;
};

std::string duree(double secondes)
{
    char texte[32];
    if (secondes >= 1e-3) {
        std::snprintf(texte, sizeof texte, "%.3f ms", secondes * 1e3);
    } else if (secondes >= 1e-6) {
        std::snprintf(texte, sizeof texte, "%.3f us", secondes * 1e6);
    } else {
        std::snprintf(texte, sizeof texte, "%.1f ns", secondes * 1e9);
    }
    return texte;
}

void imprimer(const Rapport &rapport, const std::vector<Comparaison> &comparaisons)
{
    std::printf("\nMedians, measurement / baseline:\n");
    for (const Comparaison &c : comparaisons) {
        const auto mesure = rapport.medianes.find(c.mesure);
        const auto base = rapport.medianes.find(c.base);
        if (mesure == rapport.medianes.end() || base == rapport.medianes.end()) {
            continue; // left out by --benchmark_filter
        }
        const double a = Rapport::secondes(mesure->second);
        const double b = Rapport::secondes(base->second);
        std::printf("  %-48s %12s  / %-30s %12s  = %6.2f", c.mesure.c_str(), duree(a).c_str(),
                    c.base.c_str(), duree(b).c_str(), a / b);
        if (c.cible > 0) {
            std::printf("  (target <= %.2f: %s)", c.cible, a / b <= c.cible ? "met" : "MISSED");
        }
        if (c.plafond > 0) {
            std::printf("  (target < %s: %s)", duree(c.plafond).c_str(),
                        a < c.plafond ? "met" : "MISSED");
        }
        std::printf("\n");
    }
    if (const auto carnet = rapport.medianes.find("Carnet/ouverture, 10000 series");
        carnet != rapport.medianes.end()) {
        const double s = Rapport::secondes(carnet->second);
        std::printf("  carnet window opened on 10000 series in %s  (target < 300 ms: %s)\n",
                    duree(s).c_str(), s < 0.3 ? "met" : "MISSED");
        std::printf("  record book file: %.0f bytes per 1000 series\n",
                    carnet->second.counters.at("octets par 1000 series").value);
    }
    for (const fiches::Exercice exercice : fiches::LesExercices) {
        const auto fiche = rapport.medianes.find("Fiche/40 nombres en PDF, " +
                                                 std::string(fiches::nomDe(exercice)));
        if (fiche != rapport.medianes.end()) {
            const double s = Rapport::secondes(fiche->second);
            std::printf("  40-number worksheet («%s») written as PDF in %s, %.0f bytes  "
                        "(target < 300 ms: %s)\n",
                        std::string(fiches::nomDe(exercice)).c_str(), duree(s).c_str(),
                        fiche->second.counters.at("octets").value, s < 0.3 ? "met" : "MISSED");
        }
    }
    if (const auto table = rapport.medianes.find("Table/ConstruireNombres");
        table != rapport.medianes.end()) {
        const double octets = table->second.counters.at("octets").value;
        std::printf("  TableNombres::octets() = %.0f bytes = %.3f MB  (target <= 4.6 MB: %s)\n",
                    octets, octets / 1e6, octets <= 4.6e6 ? "met" : "MISSED");
    }
    std::fflush(stdout);
}

// Runs the start-up measurement in its own process; its exit code, or 1 when it cannot run.
int mesurerDemarrage(const std::string &lancements)
{
    char programme[] = TIVAREL_BENCH_DEMARRAGE;
    std::string argument = lancements;
    char *arguments[] = {programme, argument.data(), nullptr};
    pid_t pid = 0;
    if (const int erreur = posix_spawn(&pid, programme, nullptr, nullptr, arguments, environ)) {
        std::fprintf(stderr, "%s: %s\n", programme, std::strerror(erreur));
        return 1;
    }
    int etat = 0;
    while (waitpid(pid, &etat, 0) < 0) {
        if (errno != EINTR) {
            return 1;
        }
    }
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : 1;
}

} // namespace

} // namespace tivarel::bench

int main(int argc, char *argv[])
{
    using namespace tivarel;

    bench::plateformeSansEcran();
    // Every large block gets new pages, so that each table build and each copy pays for its
    // allocation and first touch, as at start-up (by default, malloc keeps freed blocks of this
    // size for the next allocation once one has been freed).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    // The repetitions of all the benchmarks interleaved at random unless told otherwise.
    std::vector<char *> arguments(argv, argv + argc);
    char entrelacer[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, entrelacer);
    arguments.push_back(nullptr);
    int nombre = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&nombre, arguments.data());

    std::string lancements = "30";
    for (int i = 1; i < nombre; ++i) {
        if (std::strncmp(arguments[i], "--lancements=", 13) == 0) {
            lancements = arguments[i] + 13;
            arguments.erase(arguments.begin() + i);
            --nombre;
            break;
        }
    }

    {
        QApplication application(nombre, arguments.data());
        window::preparerApplication(application);
        // The zoom steps write the settings: in a folder of their own, not the user's.
        const QTemporaryDir reglages;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, reglages.path());
        if (benchmark::ReportUnrecognizedArguments(nombre, arguments.data())) {
            return 1;
        }

        std::vector<bench::Comparaison> comparaisons = bench::enregistrerTable();
        for (bench::Comparaison &c : bench::enregistrerFrappe()) {
            comparaisons.push_back(std::move(c));
        }
        for (bench::Comparaison &c : bench::enregistrerZoom()) {
            comparaisons.push_back(std::move(c));
        }
        for (bench::Comparaison &c : bench::enregistrerCarnet()) {
            comparaisons.push_back(std::move(c));
        }
        for (bench::Comparaison &c : bench::enregistrerTirage()) {
            comparaisons.push_back(std::move(c));
        }
        for (bench::Comparaison &c : bench::enregistrerFiches()) {
            comparaisons.push_back(std::move(c));
        }
        bench::Rapport rapport;
        benchmark::RunSpecifiedBenchmarks(&rapport);
        benchmark::Shutdown();
        bench::imprimer(rapport, comparaisons);
    }
    return lancements == "0" ? 0 : bench::mesurerDemarrage(lancements);
}
