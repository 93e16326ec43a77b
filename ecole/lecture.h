// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the carnet window and the CSV exports read: the whole class from the school's server when
// one is named and answers, this computer's own record book otherwise. When the server is out of
// reach the reading falls back on the local file and says so, with the number of series waiting
// to be sent.

#include <QString>

#include <memory>

#include "carnet/consultation.h"
#include "ecole/ecole.h"

namespace tivarel::ecole {

struct Lecture
{
    std::unique_ptr<carnet::Consultation> consultation;
    carnet::Ouverture ouverture; // of the record book read (the server's is always ok)
    bool serveur = false;        // reading the whole class from the server
    QString titre;               // the carnet window's title
    QString message;             // in French: why the server is not read; empty when it is
};

// `delai`: the connection's timeout in seconds, when the address names none. Reading the server,
// the class `classe` (this computer's) is chosen when the server's class list knows it, the
// whole school otherwise. Falling back on the local file while a server is named, the
// corrections made there wait for the server (Consultation::differerPourLeServeur).
Lecture ouvrirLecture(const QString &chemin, const Configuration &configuration, int delai,
                      const QString &classe = {});

// «aucune série n'attend», «1 série attend», «3 séries attendent» d'être envoyées.
QString phraseAttente(int series);

} // namespace tivarel::ecole
