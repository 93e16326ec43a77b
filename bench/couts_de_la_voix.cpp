// SPDX-License-Identifier: GPL-3.0-or-later
// What the drill pays on the GUI thread to have a number said: VoixSpeechd::dire() on a ready
// speechd engine, beside its baseline, the same text posted as a queued signal to an idle object
// on another thread (the least a call to another thread costs). Each call is timed alone; the
// benchmark then waits, untimed, for the engine to finish the words before the next one, so that
// no backlog builds on the voice's thread. Run under tests/voix/speechd.sh's kind of set-up, or
// in a desktop session: without a speech-dispatcher it reports the voice unavailable and stops.
//
//   tivarel_bench_voix [Google Benchmark options]
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "numbers/tables.h"
#include "voix/voix_speechd.h"

namespace {

using namespace tivarel;
using Horloge = std::chrono::steady_clock;

// Runs the event loop until `signal` of `objet` fires, 10 s at most.
template <class Objet, class Signal> bool attendre(Objet *objet, Signal signal)
{
    QEventLoop boucle;
    QObject::connect(objet, signal, &boucle, &QEventLoop::quit);
    QTimer::singleShot(10000, &boucle, [&boucle] { boucle.exit(1); });
    return boucle.exec() == 0;
}

voix::VoixSpeechd *g_voix = nullptr;
QString g_mots;

void direSurLeFilGraphique(benchmark::State &etat)
{
    for (auto _ : etat) {
        const auto debut = Horloge::now();
        g_voix->dire(g_mots);
        etat.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
        if (!attendre(g_voix, &voix::Voix::finDeParole)) {
            etat.SkipWithError("the words were not said within 10 s");
            break;
        }
    }
}

// The baseline: an object on an idle thread of its own, and a queued signal carrying the text.
class Recepteur final : public QObject
{
    Q_OBJECT
public:
    void recevoir(const QString &texte)
    {
        m_taille = texte.size();
        emit recu();
    }
signals:
    void recu();

private:
    qsizetype m_taille = 0;
};

class Emetteur final : public QObject
{
    Q_OBJECT
signals:
    void envoyer(const QString &texte);
};

void signalEnFile(benchmark::State &etat)
{
    QThread fil;
    Recepteur recepteur;
    recepteur.moveToThread(&fil);
    Emetteur emetteur;
    QObject::connect(&emetteur, &Emetteur::envoyer, &recepteur, &Recepteur::recevoir);
    fil.start();
    for (auto _ : etat) {
        const auto debut = Horloge::now();
        emit emetteur.envoyer(g_mots);
        etat.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
        attendre(&recepteur, &Recepteur::recu);
    }
    fil.quit();
    fil.wait();
}

} // namespace

BENCHMARK(signalEnFile)
    ->UseManualTime()
    ->Iterations(100)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(direSurLeFilGraphique)
    ->UseManualTime()
    ->Iterations(30)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    numbers::TablesNombres tables;
    g_mots = voix::motsADire(
        tables.table(numbers::Orthographe::Traditionnelle, numbers::Pays::France), 97);
    voix::VoixSpeechd voix;
    g_voix = &voix;
    voix.demarrer();
    if (voix.etat() != voix::Voix::Etat::Prete &&
        !attendre(&voix, &voix::Voix::disponibiliteChangee)) {
        std::fputs("The voice took more than 10 s to build\n", stderr);
        return 1;
    }
    if (!voix.prete()) {
        std::fprintf(stderr, "%s\n", qPrintable(voix.indisponible()));
        return 77;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "couts_de_la_voix.moc"
