// SPDX-License-Identifier: GPL-3.0-or-later
// What the first use of a plug-in costs: the loading of the voice's engine (tivarel-speechd.so,
// with Qt TextToSpeech), of the teacher's code's Argon2id strings (tivarel-argon2id.so, with
// libsodium) and of the printer (tivarel-impression.so, with Qt PrintSupport), each once in a
// fresh process, as the program does it, from the request to the plug-in's object (the voice's
// engine itself is built after, on its own thread, and not counted). Each process is a Qt
// Widgets application, as the program is when the teacher first asks to print, so that the
// printer's figure is what Qt PrintSupport adds. The baseline, in the same run, is the same request
// for a plug-in that is not there: what the loader costs before any library is read. Beside them,
// in turn, the whole start of the bare Qt program of the start-up benchmark (tivarel_demarrage_nu,
// from its spawn to its end after its window's first paint), the figure the printer's cost is
// weighed against. Prints the medians with the smallest and the largest.
//
//   tivarel_bench_modules [N]     N loadings of each and N bare starts, 30 by default
#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "argon2id/argon2id.h"
#include "impression/impression.h"
#include "speechd/speechd.h"

namespace {

// Not a plug-in of the program: the loader looks in both folders and finds nothing.
class Absent
{
public:
    virtual ~Absent() = default;
};

} // namespace

Q_DECLARE_INTERFACE(Absent, "org.tivarel.Tivarel.Absent/1.0")

namespace {

// One loading in this process, in microseconds; negative when the plug-in did not load.
double charger(const QString &quoi)
{
    QString erreur;
    const auto debut = std::chrono::steady_clock::now();
    const bool charge =
        quoi == QLatin1String("speechd")    ? tivarel::speechd::charger(erreur) != nullptr
        : quoi == QLatin1String("argon2id") ? tivarel::argon2id::charger(erreur) != nullptr
        : quoi == QLatin1String("impression")
            ? tivarel::impression::charger(erreur) != nullptr
            : tivarel::runtime::chargerExtension<Absent>("tivarel-absent", erreur) == nullptr;
    const auto fin = std::chrono::steady_clock::now();
    return charge ? std::chrono::duration<double, std::micro>(fin - debut).count() : -1;
}

// One whole start of the bare Qt program, in microseconds; negative when it failed.
double demarrerNu()
{
    QProcess nu;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    nu.setProcessEnvironment(environnement);
    nu.setStandardOutputFile(QProcess::nullDevice());
    nu.setStandardErrorFile(QProcess::nullDevice());
    const auto debut = std::chrono::steady_clock::now();
    nu.start(QStringLiteral(TIVAREL_DEMARRAGE_NU), {});
    const bool fini = nu.waitForFinished(30000);
    const auto fin = std::chrono::steady_clock::now();
    return fini && nu.exitStatus() == QProcess::NormalExit && nu.exitCode() == 0
               ? std::chrono::duration<double, std::micro>(fin - debut).count()
               : -1;
}

struct Mesure
{
    double mediane, moins, plus; // in milliseconds
};

Mesure resumer(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2] / 1000, v.front() / 1000, v.back() / 1000};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--un") == 0) {
        // A loading in a Qt Widgets application, as the program's: Qt Gui and Qt Widgets are
        // mapped and started before, and not counted.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        std::printf("%.1f\n", charger(QString::fromLocal8Bit(argv[2])));
        return 0;
    }
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int fois = arguments.size() > 1 ? arguments[1].toInt() : 30;
    if (fois < 1) {
        std::fprintf(stderr, "usage: %s [number of loadings of each plug-in]\n", argv[0]);
        return 2;
    }
    const QStringList modules = {QStringLiteral("absent"), QStringLiteral("speechd"),
                                 QStringLiteral("argon2id"), QStringLiteral("impression")};
    std::vector<std::vector<double>> mesures(modules.size());
    std::vector<double> nus;
    for (int i = 0; i < fois; ++i) {
        for (int m = 0; m < modules.size(); ++m) {
            QProcess enfant;
            enfant.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--un"), modules[m]});
            if (!enfant.waitForFinished(30000)) {
                std::fprintf(stderr, "the loading of %s did not end\n", qPrintable(modules[m]));
                return 1;
            }
            const double us = enfant.readAllStandardOutput().trimmed().toDouble();
            if (us < 0) {
                std::fprintf(stderr, "%s did not load\n", qPrintable(modules[m]));
                return 1;
            }
            mesures[m].push_back(us);
        }
        const double us = demarrerNu();
        if (us < 0) {
            std::fprintf(stderr, "the bare Qt program did not start and end\n");
            return 1;
        }
        nus.push_back(us);
    }
    std::printf("First loading of each plug-in, %d fresh processes each, medians:\n", fois);
    std::vector<Mesure> resumes;
    for (const std::vector<double> &v : mesures) {
        resumes.push_back(resumer(v));
    }
    for (int m = 0; m < modules.size(); ++m) {
        std::printf("  %-10s %8.2f ms (%.2f to %.2f)\n", qPrintable(modules[m]), resumes[m].mediane,
                    resumes[m].moins, resumes[m].plus);
    }
    const Mesure nu = resumer(nus);
    std::printf("Start of the bare Qt program to its first paint, %d runs in turn with the above:\n"
                "  %-10s %8.2f ms (%.2f to %.2f)\n",
                fois, "bare start", nu.mediane, nu.moins, nu.plus);
    const Mesure &imprimante = resumes.back();
    std::printf("Loading the printer: %.2f ms (%.2f above the loader alone) against a bare start "
                "of %.2f ms: %.0f %%\n",
                imprimante.mediane, imprimante.mediane - resumes.front().mediane, nu.mediane,
                100 * imprimante.mediane / nu.mediane);
    return 0;
}
