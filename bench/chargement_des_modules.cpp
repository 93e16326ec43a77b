// SPDX-License-Identifier: GPL-3.0-or-later
// What the first use of a plug-in costs: the loading of the voice's engine (tivarel-speechd.so,
// with Qt TextToSpeech) and of the teacher's code's Argon2id strings (tivarel-argon2id.so, with
// libsodium), each once in a fresh process, as the program does it, from the request to the
// plug-in's object (the voice's engine itself is built after, on its own thread, and not counted).
// The baseline, in the same run, is the same request for a plug-in that is not there: what the
// loader costs before any library is read. Prints the medians with the smallest and the largest.
//
//   tivarel_bench_modules [N]     N loadings of each, 30 by default
#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "argon2id/argon2id.h"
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
        quoi == QLatin1String("speechd") ? tivarel::speechd::charger(erreur) != nullptr
        : quoi == QLatin1String("argon2id")
            ? tivarel::argon2id::charger(erreur) != nullptr
            : tivarel::runtime::chargerExtension<Absent>("tivarel-absent", erreur) == nullptr;
    const auto fin = std::chrono::steady_clock::now();
    return charge ? std::chrono::duration<double, std::micro>(fin - debut).count() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--un")) {
        std::printf("%.1f\n", charger(arguments[2]));
        return 0;
    }
    const int fois = arguments.size() > 1 ? arguments[1].toInt() : 30;
    if (fois < 1) {
        std::fprintf(stderr, "usage: %s [number of loadings of each plug-in]\n", argv[0]);
        return 2;
    }
    const QStringList modules = {QStringLiteral("absent"), QStringLiteral("speechd"),
                                 QStringLiteral("argon2id")};
    std::vector<std::vector<double>> mesures(modules.size());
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
    }
    std::printf("First loading of each plug-in, %d fresh processes each, medians:\n", fois);
    for (int m = 0; m < modules.size(); ++m) {
        std::vector<double> &v = mesures[m];
        std::sort(v.begin(), v.end());
        std::printf("  %-9s %8.2f ms (%.2f to %.2f)\n", qPrintable(modules[m]),
                    v[v.size() / 2] / 1000, v.front() / 1000, v.back() / 1000);
    }
    return 0;
}
