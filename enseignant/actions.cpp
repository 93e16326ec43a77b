// SPDX-License-Identifier: GPL-3.0-or-later
#include "enseignant/actions.h"

#include "runtime/qt/reglages.h"

#include <QStringList>

namespace tivarel::enseignant {

namespace {

// Ties each action to its settings key and French description, and turns the school's settings
// into a table of which actions are guarded. Politique starts from its defaults, then lire()
// overrides them key by key. The table is indexed by the enum's own values, 0 to 4, so an
// enumerator needs its entry in Actions too.
std::size_t indice(Action action)
{
    return static_cast<std::size_t>(action);
}

// A lock's value as the school's file gives it; a value that says neither yes nor no locks.
bool lireVerrou(const QVariant &valeur)
{
    // An unquoted value with a comma reads as a list: it is neither yes nor no.
    if (valeur.typeId() == QMetaType::QStringList) {
        return true;
    }
    static const QStringList non{QStringLiteral("false"), QStringLiteral("0"),
                                 QStringLiteral("non"), QStringLiteral("no"),
                                 QStringLiteral("off")};
    // Only a listed word unlocks: " Non " becomes "non" and gives false, while a misspelt "flase"
    // gives true.
    return !non.contains(valeur.toString().trimmed().toLower());
}

} // namespace

QString nomDe(Action action)
{
    // Keeps what follows the first slash: verrou/carnet gives carnet.
    return cleDuVerrou(action).section(QLatin1Char('/'), 1);
}

const QString &cleDuVerrou(Action action)
{
    switch (action) {
    case Action::Carnet:
        return reglages::cle::VerrouCarnet;
    case Action::Fiche:
        return reglages::cle::VerrouFiche;
    case Action::Options:
        return reglages::cle::VerrouOptions;
    case Action::Serveur:
        return reglages::cle::VerrouServeur;
    // Intervalle leaves the switch for the final return, so every path returns a value; with no
    // default, compilers can warn about an unhandled enumerator.
    case Action::Intervalle:
        break;
    }
    return reglages::cle::VerrouIntervalle;
}

QString descriptionDe(Action action)
{
    switch (action) {
    case Action::Carnet:
        return QStringLiteral("le carnet de la classe");
    case Action::Fiche:
        return QStringLiteral("les nombres difficiles d'un élève");
    case Action::Options:
        return QStringLiteral("les options");
    case Action::Serveur:
        return QStringLiteral("le serveur de l'école");
    case Action::Intervalle:
        break;
    }
    return QStringLiteral("l'intervalle des nombres");
}

Politique::Politique()
{
    m_gardees.fill(true);
    m_gardees[indice(Action::Intervalle)] = false;
}

Politique Politique::lire(const QSettings &ecole)
{
    Politique p;
    for (const Action action : Actions) {
        const QVariant valeur = ecole.value(cleDuVerrou(action));
        // An absent key gives an invalid QVariant and leaves the constructor's default in place.
        if (valeur.isValid()) {
            p.m_gardees[indice(action)] = lireVerrou(valeur);
        }
    }
    return p;
}

bool Politique::gardee(Action action) const
{
    return m_gardees[indice(action)];
}

} // namespace tivarel::enseignant
