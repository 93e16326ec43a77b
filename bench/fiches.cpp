// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet of 40 five-digit numbers, from its description to the bytes of its PDF (the draw,
// the words, the layout, the painting and the fonts embedded), as the dialog or the command line
// would write it; against the floor of the PDF writer, one empty A4 page.
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "bench/fiches.h"
#include "fiches/fiche.h"
#include "fiches/mise_en_page.h"

namespace tivarel::bench {

namespace {

void ecrireFiche(benchmark::State &state, fiches::Exercice exercice)
{
    numbers::TablesNombres tables; // the window's, built before any sheet
    tables.table(numbers::Orthographe::Traditionnelle, numbers::Pays::France);
    fiches::DescriptionFiche description;
    description.minimum = 0;
    description.maximum = 99999;
    description.combien = 40;
    description.exercice = exercice;
    description.classe = QStringLiteral("CE1 de Mme Lefèvre");
    description.date = QDate(2027, 1, 4);
    double octets = 0;
    for (auto _ : state) {
        ++description.graine; // a new sheet each time
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        const fiches::Fiche fiche = fiches::composerFiche(description, tables);
        if (fiches::ecrirePdf(fiche, pdf)) {
            state.SkipWithError("the sheet was not written");
            return;
        }
        octets = static_cast<double>(pdf.size());
    }
    state.counters["octets"] = octets;
}

void pageVide(benchmark::State &state)
{
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setResolution(fiches::mise_en_page::Resolution);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter peintre(&writer);
        }
        benchmark::DoNotOptimize(pdf.data().size());
    }
}

} // namespace

std::vector<Comparaison> enregistrerFiches()
{
    std::vector<Comparaison> comparaisons;
    repeter(benchmark::RegisterBenchmark("Fiche/page vide en PDF", pageVide))
        ->Unit(benchmark::kMillisecond);
    for (const fiches::Exercice exercice : fiches::LesExercices) {
        const std::string mesure =
            "Fiche/40 nombres en PDF, " + std::string(fiches::nomDe(exercice));
        repeter(benchmark::RegisterBenchmark(mesure.c_str(), ecrireFiche, exercice))
            ->Unit(benchmark::kMillisecond);
        comparaisons.push_back({mesure, "Fiche/page vide en PDF"});
    }
    return comparaisons;
}

} // namespace tivarel::bench
