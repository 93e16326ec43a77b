// SPDX-License-Identifier: GPL-3.0-or-later
// The build of each number-word table, against its floor: copying as many bytes of text into a
// newly allocated buffer. Both allocate, touch fresh pages and free on every iteration.
#include <cstring>
#include <memory>
#include <string>

#include "bench/mesures.h"
#include "numbers/nombres.h"

namespace tivarel::bench {

namespace {

using numbers::TableNombres;

void construire(benchmark::State &state, numbers::Orthographe orthographe, numbers::Pays pays)
{
    double octets = 0;
    for (auto _ : state) {
        TableNombres table = numbers::ConstruireNombres(orthographe, pays);
        benchmark::DoNotOptimize(table);
        octets = static_cast<double>(table.octets());
    }
    state.counters["octets"] = octets;
}

// The floor of each table: as many bytes as its own text.
void copierLeTexte(benchmark::State &state, numbers::Orthographe orthographe, numbers::Pays pays)
{
    // The text of all the entries, one after the other.
    const std::string texte(numbers::ConstruireNombres(orthographe, pays).texte());
    for (auto _ : state) {
        auto copie = std::make_unique_for_overwrite<char[]>(texte.size());
        std::memcpy(copie.get(), texte.data(), texte.size());
        benchmark::DoNotOptimize(copie.get());
        benchmark::ClobberMemory();
    }
    state.counters["octets"] = static_cast<double>(texte.size());
}

} // namespace

// The default table under its plain names, then the five others, each against its own floor.
std::vector<Comparaison> enregistrerTable()
{
    std::vector<Comparaison> comparaisons;
    for (const auto orthographe : numbers::LesOrthographes) {
        for (const auto pays : numbers::LesPays) {
            const bool defaut = orthographe == numbers::Orthographe::Traditionnelle &&
                                pays == numbers::Pays::France;
            const std::string suffixe = defaut ? std::string()
                                               : "/" + std::string(numbers::nomDe(orthographe)) +
                                                     "_" + std::string(numbers::nomDe(pays));
            const std::string mesure = "Table/ConstruireNombres" + suffixe;
            const std::string base = "Table/memcpy" + suffixe;
            repeter(benchmark::RegisterBenchmark(mesure.c_str(), construire, orthographe, pays))
                ->Unit(benchmark::kMicrosecond);
            repeter(benchmark::RegisterBenchmark(base.c_str(), copierLeTexte, orthographe, pays))
                ->Unit(benchmark::kMicrosecond);
            comparaisons.push_back({mesure, base, 2.0});
        }
    }
    return comparaisons;
}

} // namespace tivarel::bench
