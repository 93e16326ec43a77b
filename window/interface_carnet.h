// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tells the class's record book, and how it opens the «Carnet de la classe»
// window: one interface, so that the window tests pass one that only takes note. The record book
// itself (its file through Qt SQL, the school's server, the carnet window) is
// enregistrement::CarnetDeLaClasse, which implements this interface; the program builds it and
// hands it to the window, which includes no Qt SQL header.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include "carnet/carnet.h"
#include "numbers/variantes.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"

class QWidget;

namespace tivarel::window {

// What the window tells the record book of a series, as the window knows it; the record book
// makes its records of them (the keys, the date, the computer, the exercises' numbers).

// The figures the window shows: the exercises won, the seconds elapsed, the rate.
struct Chiffres
{
    int reussis = 0;
    std::int64_t secondes = 0;
    double rendement = 0;
};

// A series starts.
struct Debut
{
    QString nom; // as Label9 shows it, whole; empty when none was entered
    double minimum = 0;
    double maximum = 0;
    numbers::Orthographe orthographe = numbers::Orthographe::Traditionnelle;
    numbers::Pays pays = numbers::Pays::France;
    bool dictee = false; // each number said, not shown (la dictée de nombres)
};

// An exercise as the window timed it: the number drawn, from its display on, and the keys typed.
struct Essai
{
    int nombre = 0;
    double secondes = 0;
    int frappes = 0;
};

// An exercise is won; the series' figures with it counted.
struct Victoire
{
    Essai exercice;
    Chiffres chiffres;
};

// The series ends with the figures shown, and the exercise on screen unless it was just won.
struct Fin
{
    Chiffres chiffres;
    std::optional<Essai> enCours;
};

class Carnet
{
public:
    virtual ~Carnet() = default;
    virtual void commencer(const Debut &debut) = 0;
    virtual void reussir(const Victoire &victoire) = 0;
    // Nothing happens when no series was started.
    virtual void terminer(const Fin &fin) = 0;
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
    // The children of this computer's record book, as the class spells them, for «Inscrire son
    // nom» to offer; none when it cannot be read.
    virtual QStringList eleves() { return {}; }
};

} // namespace tivarel::window
