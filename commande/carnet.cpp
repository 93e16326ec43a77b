// SPDX-License-Identifier: GPL-3.0-or-later
#include "commande/carnet.h"

#include <QDir>
#include <QSaveFile>

#include "carnet/consultation.h"
#include "carnet/csv.h"
#include "commande/commande.h"

namespace tivarel::commande {

namespace {

void dire(std::ostream &erreurs, const QString &message)
{
    ecrire(erreurs, QStringLiteral("tivarel : ") + message + QLatin1Char('\n'));
}

// Returns the exit code so that a caller can report and leave in one statement.
int echec(std::ostream &erreurs, const QString &message)
{
    dire(erreurs, message);
    return MauvaiseUtilisation;
}

} // namespace

int exporterCarnet(ExportCarnet quoi, const QString &fichier, std::ostream &erreurs,
                   const QString &carnet)
{
    carnet::Consultation consultation(carnet);
    const carnet::Ouverture &ouverture = consultation.ouvrir();
    // A failed opening ends the command here, before the output file is touched. A message with
    // `ok` true is a warning, and the export continues.
    if (!ouverture.ok) {
        return echec(erreurs, ouverture.message);
    }
    if (!ouverture.message.isEmpty()) {
        // A damaged file was set aside: the export goes on from the new, empty record book.
        dire(erreurs, ouverture.message);
    }
    // The whole export is built in memory first, so its size can be checked against what was
    // written.
    const QByteArray csv = quoi == ExportCarnet::Series ? carnet::seriesCsv(consultation)
                                                        : carnet::exercicesCsv(consultation);
    QSaveFile sortie(fichier);
    // QSaveFile writes to a temporary file and replaces the target at commit. If opening fails or
    // the write is short, commit is not reached and an earlier export stays as it was.
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(csv) != csv.size() || !sortie.commit()) {
        return echec(erreurs, QStringLiteral("le fichier %1 ne peut pas être écrit : %2.")
                                  .arg(QDir::toNativeSeparators(fichier), sortie.errorString()));
    }
    return Reussite;
}

} // namespace tivarel::commande
