// SPDX-License-Identifier: GPL-3.0-or-later
// A zoom step of the real window, in a series so that the words written back are fitted too,
// against its baseline: a bare window with as many labels, each given a new geometry and a new
// font, the least any re-layout does. Both alternate between 100 % and 125 %, and the time covers
// the step and the events it leaves pending (the repaint among them): what the user waits for.
// The target is one frame, 16 ms, for the step itself.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRectF>
#include <QWindow>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/mesures.h"
#include "tests/support/services.h"
#include "window/form1.h"

namespace tivarel::bench {

namespace {

constexpr int Controles = 27;

struct Zoom
{
    test::ServicesReels reels;
    window::Form1 form1{reels.services()};
    QAction *agrandir = form1.findChild<QAction *>(QStringLiteral("Agrandir"));
    QAction *normale = form1.findChild<QAction *>(QStringLiteral("TailleNormale"));

    QWidget simple;
    std::vector<QLabel *> etiquettes;

    Zoom()
    {
        for (int i = 0; i < Controles; ++i) {
            etiquettes.push_back(new QLabel(QStringLiteral("Étiquette %1").arg(i), &simple));
        }
        simple.resize(607, 390);
        montrer(simple);
        montrer(form1);
        form1.findChild<QAbstractButton *>(QStringLiteral("Command6"))->click();
        QCoreApplication::processEvents();
    }

    void disposerSimple(qreal zoom)
    {
        QFont police = simple.font();
        police.setPointSizeF(8.25 * zoom);
        for (int i = 0; i < Controles; ++i) {
            etiquettes[static_cast<std::size_t>(i)]->setGeometry(
                QRectF(i * 20, i * 12, 100, 20 * zoom).toRect());
            etiquettes[static_cast<std::size_t>(i)]->setFont(police);
        }
        simple.resize(QSize(607, 390) * zoom);
    }
};

Zoom &zoom()
{
    return surDemande<Zoom>();
}

template <class Pas> void chronometrer(benchmark::State &state, Pas pas)
{
    pas(zoom(), 0);
    pas(zoom(), 1);
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        pas(zoom(), i++ & 1);
        QCoreApplication::processEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    zoom().normale->trigger();
}

} // namespace

std::vector<Comparaison> enregistrerZoom()
{
    const auto enregistrer = [](const char *nom, auto pas) {
        repeter(benchmark::RegisterBenchmark(
                    nom, [pas](benchmark::State &state) { chronometrer(state, pas); }))
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    };
    enregistrer("Zoom/QLabel x27 setGeometry+setFont",
                [](Zoom &z, int i) { z.disposerSimple(i ? 1.25 : 1.0); });
    enregistrer("Zoom/Form1 un palier",
                [](Zoom &z, int i) { (i ? z.agrandir : z.normale)->trigger(); });
    return {{"Zoom/Form1 un palier", "Zoom/QLabel x27 setGeometry+setFont"}};
}

} // namespace tivarel::bench
