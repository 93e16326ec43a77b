// SPDX-License-Identifier: GPL-3.0-or-later
// The module's entry points, looked up by name by the window and by app/main.cpp.
#include <type_traits>

#include "carnet/base.h"
#include "commande/commande.h"
#include "enregistrement/enregistrement.h"

// Exposes two C-named entry points: one builds the class's carnet, at the default place when
// chemin is empty, the other runs a command line. The carnet is returned as a raw pointer that
// nothing here deletes.
extern "C" Q_DECL_EXPORT tivarel::window::Carnet *
tivarel_carnet_de_la_classe(tivarel::runtime::Calendrier &calendrier,
                            tivarel::runtime::Boites &boites, const QString &chemin)
{
    return new tivarel::enregistrement::CarnetDeLaClasse(
        calendrier, boites, chemin.isEmpty() ? tivarel::carnet::emplacement() : chemin);
}

extern "C" Q_DECL_EXPORT bool tivarel_executer(const QStringList &arguments, std::ostream &sortie,
                                               std::ostream &erreurs, int &statut)
{
    const std::optional<int> resultat = tivarel::commande::executer(arguments, sortie, erreurs);
    // statut is also 0 when executer gives no value; only the returned bool tells the two cases
    // apart.
    statut = resultat.value_or(0);
    return resultat.has_value();
}

// A lookup by name checks no types, so a signature that drifts must stop the build here.
static_assert(
    std::is_same_v<decltype(&tivarel_carnet_de_la_classe), tivarel::window::FabriqueCarnet>);
static_assert(std::is_same_v<decltype(&tivarel_executer), tivarel::commande::Executer>);
