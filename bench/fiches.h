// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worksheets' benchmarks (fiches.cpp), registered beside the others of tivarel_bench.

#include <vector>

#include "bench/mesures.h"

namespace tivarel::bench {

// A 40-number worksheet written as PDF, in each exercise, against an empty A4 page written by the
// same PDF writer. Needs the QApplication.
std::vector<Comparaison> enregistrerFiches();

} // namespace tivarel::bench
