// SPDX-License-Identifier: GPL-3.0-or-later
// The build of the number-word table, against its floor: copying as many bytes of text into a
// newly allocated buffer. Both allocate, touch fresh pages and free on every iteration.
#include <cstring>
#include <memory>
#include <string>

#include "bench/banc.h"
#include "numbers/nombres.h"

namespace tivarel::bench {

namespace {

using numbers::TableNombres;

// The text of all the entries, one after the other.
std::string texteDe(const TableNombres &table)
{
    std::string texte;
    for (int n = 0; n <= numbers::Plus; ++n) {
        texte += table[n];
    }
    return texte;
}

void construire(benchmark::State &state)
{
    double octets = 0;
    for (auto _ : state) {
        TableNombres table = numbers::ConstruireNombres();
        benchmark::DoNotOptimize(table);
        octets = static_cast<double>(table.octets());
    }
    state.counters["octets"] = octets;
}

void copierLeTexte(benchmark::State &state)
{
    const std::string texte = texteDe(numbers::ConstruireNombres());
    for (auto _ : state) {
        auto copie = std::make_unique_for_overwrite<char[]>(texte.size());
        std::memcpy(copie.get(), texte.data(), texte.size());
        benchmark::DoNotOptimize(copie.get());
        benchmark::ClobberMemory();
    }
    state.counters["octets"] = static_cast<double>(texte.size());
}

} // namespace

std::vector<Comparaison> enregistrerTable()
{
    repeter(benchmark::RegisterBenchmark("Table/ConstruireNombres", construire))
        ->Unit(benchmark::kMicrosecond);
    repeter(benchmark::RegisterBenchmark("Table/memcpy", copierLeTexte))
        ->Unit(benchmark::kMicrosecond);
    return {{"Table/ConstruireNombres", "Table/memcpy", 2.0}};
}

} // namespace tivarel::bench
