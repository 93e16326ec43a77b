// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two readings of the carnet window that the benchmarks of the record book time, on a file
// or on a school's server alike: everything the window reads and computes for «La classe»
// (classe/fenetre_carnet.cpp, montrerClasse), and for one child's page of today.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "carnet/analyse.h"
#include "carnet/apercu.h"
#include "carnet/consultation.h"

namespace tivarel::bench {

// Every series' child, start and rate, the measures of the period's exercises, the overview, the
// class's slowest numbers and the last series that writes their words, its chart, at `maintenant`
// over every series. The number of children of the overview.
inline std::size_t lireLaClasse(const carnet::Consultation &consultation, std::int64_t maintenant,
                                std::int32_t decalage)
{
    const std::vector<carnet::SerieDeLaClasse> series = consultation.seriesDeLaClasse();
    const carnet::Mesures mesures = consultation.mesures(0);
    const carnet::Apercu apercu =
        carnet::apercu(series, mesures, maintenant, decalage, carnet::Periode::Tout, {});
    benchmark::DoNotOptimize(carnet::nombresDifficilesDeLaClasse(apercu, mesures, {}, 10));
    benchmark::DoNotOptimize(consultation.derniereSerie());
    benchmark::DoNotOptimize(carnet::courbeDeLaClasse(series, decalage, 0));
    return apercu.eleves.size();
}

// The child's series and exercises, «les nombres difficiles» and the slowest numbers. The number
// of exercises read.
inline std::size_t lireLaPageDeLEnfant(const carnet::Consultation &consultation,
                                       const QString &eleve)
{
    benchmark::DoNotOptimize(consultation.series(eleve));
    std::vector<carnet::Exercice> exercices;
    for (carnet::LigneExercice &l : consultation.exercices(eleve)) {
        exercices.push_back(std::move(l.exercice));
    }
    benchmark::DoNotOptimize(carnet::nombresDifficiles(exercices));
    benchmark::DoNotOptimize(carnet::plusLents(exercices, 10));
    return exercices.size();
}

} // namespace tivarel::bench
