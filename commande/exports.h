// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// `tivarel --carnet-csv FICHIER`, `tivarel --carnet-exercices-csv FICHIER`,
// `tivarel --classe-csv FICHIER` and `tivarel --bilan FICHIER --eleve NOM`: the record book's CSV
// exports (its series, its exercises, the overview of the class with every series counted and the
// thresholds of the settings) and a child's account as PDF, without a display, any of them in a
// run (the book read once), each to a file or, for «-», to the standard output. The account is
// painted by the program's own writer (PdfDeBilan), on Qt Widgets and Qt Charts, which this
// folder does not link.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <ostream>

#include "carnet/base.h"
#include "commande/commande.h"

namespace tivarel::commande {

enum class ExportCarnet { Series, Exercices, Classe, Bilan };

struct Export
{
    ExportCarnet quoi;
    QString fichier; // «-» for the standard output
};

// The file name that stands for the standard output.
inline const QString SortieStandard = QStringLiteral("-");

// Writes the bytes to `fichier` as the exports write theirs (carnet::ecrireFichier), or to
// `sortie` for «-»: nothing when they are written, else why not in French, naming the file.
std::optional<QString> ecrireVers(const QString &fichier, const QByteArray &octets,
                                  std::ostream &sortie);

// Writes the exports from the record book at `carnet` and returns the exit status: 0, or 2 with a
// French message on `erreurs` when the record book cannot be read, does not know the child of the
// account (nothing written then) or a file cannot be written (each export is still tried). With a
// school's server named, the computer's waiting series are sent first (10 s at most) and the whole
// class is written; when the server is out of reach, this computer's series are written and the
// status is 3, with the reason on `erreurs`.
int exporterCarnet(const QList<Export> &exports, std::ostream &sortie, std::ostream &erreurs,
                   const DemandeBilan &bilan = {}, const QString &carnet = carnet::emplacement());

} // namespace tivarel::commande
