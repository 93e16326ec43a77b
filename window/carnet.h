// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tells the class's record book, and how it opens the «Carnet de la classe»
// window: one interface, so that the window tests pass one that only takes note. The record book
// itself (its file through Qt SQL, the school's server, the carnet window) is the module of
// enregistrement/, which implements this interface; the program holds it through CarnetDiffere,
// which loads the module after the window's first paint, so that Qt SQL is no part of the start.

#include <QString>

#include <memory>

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
    // The «Carnet de la classe» window, modal over `parent`.
    virtual void montrer(QWidget *parent) = 0;
};

// The title of the record book's messages and of its window.
inline const QString TitreCarnet = QStringLiteral("Carnet de la classe");

// The module of the record book's side (enregistrement/): its file name, next to the program once
// installed, and its entry point, looked up by name, which creates the record book on the file at
// `chemin` (at its usual place in the user's data folder when `chemin` is empty).
inline constexpr char NomModuleEnregistrement[] = "tivarel-enregistrement";
using FabriqueCarnet = Carnet *(*)(runtime::Calendrier &calendrier, runtime::Boites &boites,
                                   const QString &chemin);
inline constexpr char NomFabriqueCarnet[] = "tivarel_carnet_de_la_classe";

// The record book of the program: the module's, loaded by charger() or at the first call,
// whichever comes first; every call then goes to it unchanged. When the module cannot be loaded,
// the user is told once and the series go on without the record book; opening the carnet then
// tells it again.
class CarnetDiffere final : public Carnet
{
public:
    // `module`: the module's file name (tests name one that does not exist).
    CarnetDiffere(runtime::Calendrier &calendrier, runtime::Boites &boites, QString chemin = {},
                  const char *module = NomModuleEnregistrement);
    ~CarnetDiffere() override;
    CarnetDiffere(const CarnetDiffere &) = delete;
    CarnetDiffere &operator=(const CarnetDiffere &) = delete;

    // Loads the module and creates the record book, once.
    void charger();

    void commencer(carnet::Serie serie) override;
    void reussir(carnet::Exercice exercice, carnet::FinSerie chiffres) override;
    void terminer(carnet::FinSerie fin) override;
    void montrer(QWidget *parent) override;

private:
    // The module's record book, loaded if it was not; null when the module cannot be loaded.
    Carnet *carnet();
    void direIndisponible();

    runtime::Calendrier &m_calendrier;
    runtime::Boites &m_boites;
    QString m_chemin;
    const char *m_module;
    bool m_charge = false;
    std::unique_ptr<Carnet> m_carnet;
    QString m_erreur; // why the module could not be loaded
};

} // namespace tivarel::window
