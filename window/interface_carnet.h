// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tells the class's record book, and how it opens the «Carnet de la classe»
// window: one interface, so that the window tests pass one that only takes note. The record book
// itself (its file through Qt SQL, the school's server, the carnet window) is
// enregistrement::CarnetDeLaClasse, which implements this interface; the program builds it and
// hands it to the window, which includes no Qt SQL header.

#include <QString>
#include <QStringList>

#include <functional>

#include "carnet/carnet.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"

class QWidget;

namespace tivarel::window {

class Carnet
{
public:
    virtual ~Carnet() = default;
    // A series starts: the name, the range, the spelling and the country are filled in.
    virtual void commencer(carnet::Serie serie) = 0;
    // An exercise is won: its number, seconds and keystrokes, and the series' figures so far.
    virtual void reussir(carnet::Exercice exercice, carnet::FinSerie chiffres) = 0;
    // The series ends with these final figures. Nothing happens when no series was started.
    virtual void terminer(carnet::FinSerie fin) = 0;
    // What the record book knows of the child, for the series just started (after commencer):
    // read away from the window's thread, handed to `recu` later on the window's thread, never
    // within this call; never when the file cannot be read.
    virtual void consulter(carnet::Recherche recherche,
                           std::function<void(carnet::Antecedents)> recu) = 0;
    // The names of the children the record book knows, as French sorts them (a worksheet of a
    // child's difficult numbers): read and handed over as consulter() does; an empty list when
    // the file cannot be read.
    virtual void eleves(std::function<void(QStringList)> recu) = 0;
    // The «Carnet de la classe» window, modal over `parent`.
    virtual void montrer(QWidget *parent) = 0;
};

} // namespace tivarel::window
