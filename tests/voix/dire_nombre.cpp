// SPDX-License-Identifier: GPL-3.0-or-later
// Says one number with the real voice and ends when it has been said: the program of the voice's
// end-to-end test (speechd.sh), which gives it a speech-dispatcher of its own.
//
//   tivarel_dire_nombre N [france|belgique|suisse]
//
// Status 0 once the words have been said to their end, 77 when the voice is unavailable (its
// sentence on the error output), 1 on a wrong line or when nothing has been said within 30 s.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

#include "numbers/tables.h"
#include "voix/voix_speechd.h"

int main(int argc, char **argv)
{
    using namespace tivarel;
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool nombre = false;
    const int n = arguments.value(1).toInt(&nombre);
    const std::optional<numbers::Pays> pays =
        numbers::paysDe(arguments.value(2, QStringLiteral("france")).toStdString());
    if (!nombre || !pays || n < 0 || n > numbers::DerniereEntree) {
        std::fputs("tivarel_dire_nombre N [france|belgique|suisse]\n", stderr);
        return 1;
    }
    numbers::TablesNombres tables;
    const numbers::TableNombres &table = tables.table(numbers::Orthographe::Traditionnelle, *pays);

    voix::VoixSpeechd voix(*pays);
    QObject::connect(&voix, &voix::Voix::disponibiliteChangee, &application, [&] {
        if (!voix.prete()) {
            std::fprintf(stderr, "%s\n", qPrintable(voix.indisponible()));
            QCoreApplication::exit(77);
            return;
        }
        std::printf("%s\n", qPrintable(voix::motsADire(table, n)));
        voix.direNombre(table, n);
    });
    QObject::connect(&voix, &voix::Voix::finDeParole, &application,
                     [] { QCoreApplication::exit(0); });
    // A watchdog only: the words end well before it.
    QTimer::singleShot(30000, &application, [] {
        std::fputs("Nothing said within 30 s\n", stderr);
        QCoreApplication::exit(1);
    });
    voix.demarrer();
    return QCoreApplication::exec();
}
