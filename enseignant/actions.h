// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The actions the teacher's code may guard, and the school's policy that says which it guards.
// The policy is read from the school's file alone (reglages::ouvrirEcole): the program never
// writes it, and a lock in the user's own file is not read, so that nothing a child's account can
// change unlocks anything. The drill itself, «Inscrire son nom», the help, the zoom, full screen
// and «Quitter» are not actions here: they are never guarded.

#include <QSettings>
#include <QString>

#include <array>

namespace tivarel::enseignant {

enum class Action {
    Carnet,     // «Carnet de la classe» and everything in it (erase, rename, merge, export)
    Fiche,      // «Fiche à imprimer…» where it offers a child's hard numbers
    Options,    // the «Options» items: spelling, country, keyboard, series, draw, speech, code
    Serveur,    // the school server's setting
    Intervalle, // «Changer» the range: guarded only when the school's file says so
};

inline constexpr std::array<Action, 5> Actions{Action::Carnet, Action::Fiche, Action::Options,
                                               Action::Serveur, Action::Intervalle};

// The action's name in the school's file ("carnet", the key verrou/carnet) and its key.
QString nomDe(Action action);
const QString &cleDuVerrou(Action action);
// What the action opens, for the box that asks the code: «le carnet de la classe».
QString descriptionDe(Action action);

class Politique
{
public:
    // The default policy: everything guarded but «Changer» the range.
    Politique();
    // The policy of the school's file: each verrou/<name> key that is there, "true" or "false"
    // ("oui", "non", "1", "0", "on", "off" too, whatever their capitals), replaces the default;
    // any other value locks the action, since a lock in doubt stays locked.
    static Politique lire(const QSettings &ecole);

    // Whether the teacher's code guards the action (when a code is set).
    bool gardee(Action action) const;

private:
    std::array<bool, Actions.size()> m_gardees;
};

} // namespace tivarel::enseignant
