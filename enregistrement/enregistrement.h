// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record book's side of the program, built as a module that the program loads after its
// window's first paint, so that Qt SQL and the record book's code cost the start nothing: the
// record book that the window talks to (CarnetDeLaClasse, on the window's interface
// window::Carnet), which writes to the class's record book (carnet/), sends to a school's server
// (ecole/) and opens the carnet window's own module (classe/); and the command line (commande/),
// whose exports read the record book. The module's two entry points, declared where their callers
// find them (window/carnet.h for the window, commande/commande.h for app/main.cpp), are defined in
// module.cpp and checked there against those declarations.
//
// The folder is the static library tivarel_enregistrement, which the tests and the benchmarks link
// to drive CarnetDeLaClasse directly, and the module tivarel-enregistrement.so built on it in the
// folder modules/ beside the program. It includes the window's interface, never the window itself;
// nothing of the program links it.

#include "enregistrement/carnet_de_la_classe.h"
