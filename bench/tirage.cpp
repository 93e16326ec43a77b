// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the next number: «les nombres difficiles d'abord» (series::TiragePondere) against
// the plain draw of every series (series::calculerTirage), on the whole range, with the same
// seeded source. Each weighted choice is followed by the win that teaches the draw, every third
// one slow, so that numbers keep coming back as in a real series; the win's cost is counted in.
#include "bench/mesures.h"
#include "runtime/runtime.h"
#include "series/calculs.h"
#include "series/pratique.h"

namespace tivarel::bench {

namespace {

constexpr double Minimum = 0;
constexpr double Maximum = 99999;

void tirerCommeAvant(benchmark::State &state)
{
    runtime::GenerateurAleatoire hasard(7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            series::calculerTirage(series::FormeTirage::Suivant, Minimum, Maximum, hasard.tirer()));
    }
}

void tirerPondere(benchmark::State &state)
{
    runtime::GenerateurAleatoire hasard(7);
    // A child slow on 70 to 99 and on the thousands, with no time yet on the hundreds.
    series::TiragePondere tirage({2.0, 2.5, 6.0, 7.5, std::nullopt, 9.0}, Minimum, Maximum);
    int rang = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tirage.suivant(hasard));
        tirage.gagne(++rang % 3 == 0 ? 20.0 : 1.0, false, hasard);
    }
}

} // namespace

std::vector<Comparaison> enregistrerTirage()
{
    repeter(benchmark::RegisterBenchmark("Tirage/calculerTirage", tirerCommeAvant))
        ->Unit(benchmark::kNanosecond);
    repeter(benchmark::RegisterBenchmark("Tirage/pondere", tirerPondere))
        ->Unit(benchmark::kNanosecond);
    return {{"Tirage/pondere", "Tirage/calculerTirage", 0, 10e-6}};
}

} // namespace tivarel::bench
