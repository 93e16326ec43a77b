// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmark files of tivarel_bench share: the comparisons to report at the end, and the
// repetitions every benchmark runs with. The windows they measure are built on the real services
// of tests/support/services.h.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tivarel::bench {

// A measurement and its baseline, two benchmarks of this executable, compared by their medians.
struct Comparaison
{
    std::string mesure;
    std::string base;
    double cible = 0;   // the largest acceptable ratio; 0 when the ratio is for information only
    double plafond = 0; // the longest acceptable median of `mesure`, in seconds; 0 for none
};

// Medians over repetitions of a tenth of a second, the repetitions of all the benchmarks
// interleaved at random (set in main) so that a drift of the machine reaches both sides alike.
inline benchmark::internal::Benchmark *repeter(benchmark::internal::Benchmark *b)
{
    return b->Repetitions(15)->MinTime(0.02)->ReportAggregatesOnly(true);
}

// Shows the window and handles its events for a fifth of a second at least, until it is exposed
// and painted.
void montrer(QWidget &fenetre);

// The benchmarks' windows and files: made on first use, once the QApplication exists, and deleted
// just before it.
template <class T> T &surDemande()
{
    static std::unique_ptr<T> objet;
    if (!objet) {
        objet = std::make_unique<T>();
        qAddPostRoutine([] { objet.reset(); });
    }
    return *objet;
}

// Each registers its benchmarks and returns its comparisons. Needs the QApplication.
std::vector<Comparaison> enregistrerTable();
std::vector<Comparaison> enregistrerFrappe();
std::vector<Comparaison> enregistrerZoom();
std::vector<Comparaison> enregistrerCarnet();
std::vector<Comparaison> enregistrerTirage();

} // namespace tivarel::bench
