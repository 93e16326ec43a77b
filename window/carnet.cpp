// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/carnet.h"

#include "runtime/qt/modules.h"

namespace tivarel::window {

CarnetDiffere::CarnetDiffere(runtime::Calendrier &calendrier, runtime::Boites &boites,
                             QString chemin, const char *module)
    : m_calendrier(calendrier), m_boites(boites), m_chemin(std::move(chemin)), m_module(module)
{
}

// The module's record book goes with its own destructor, while the module stays loaded.
CarnetDiffere::~CarnetDiffere() = default;

void CarnetDiffere::charger()
{
    if (m_charge) {
        return;
    }
    // Set before the load is tried, so a failure is final: later calls return above, with m_carnet
    // still null and m_erreur still holding the reason.
    m_charge = true;
    const auto creer =
        runtime::entreeDeModule<FabriqueCarnet>(m_module, NomFabriqueCarnet, m_erreur);
    if (!creer) {
        direIndisponible();
        return;
    }
    // m_carnet owns what the factory returns and deletes it through Carnet's virtual destructor.
    m_carnet.reset(creer(m_calendrier, m_boites, m_chemin));
}

Carnet *CarnetDiffere::carnet()
{
    charger();
    return m_carnet.get();
}

void CarnetDiffere::direIndisponible()
{
    m_boites.message(
        QStringLiteral("Le carnet de la classe ne peut pas être chargé : %1").arg(m_erreur),
        TitreCarnet);
}

void CarnetDiffere::commencer(carnet::Serie serie)
{
    // Null after a failed load: the series' call is dropped without a word, since charger() has
    // already shown the message.
    if (Carnet *c = carnet()) {
        c->commencer(std::move(serie));
    }
}

void CarnetDiffere::reussir(carnet::Exercice exercice, carnet::FinSerie chiffres)
{
    if (Carnet *c = carnet()) {
        c->reussir(std::move(exercice), std::move(chiffres));
    }
}

void CarnetDiffere::terminer(carnet::FinSerie fin)
{
    if (Carnet *c = carnet()) {
        c->terminer(std::move(fin));
    }
}

void CarnetDiffere::montrer(QWidget *parent)
{
    // Asked for by the teacher: told again when the record book is missing.
    const bool dejaDit = m_charge;
    // carnet() may set m_charge, so dejaDit has to be read before it. If this call makes the
    // first, failing load, dejaDit is false and charger()'s message is the only one; at the next
    // call it is true and the branch below shows it again.
    if (Carnet *c = carnet()) {
        c->montrer(parent);
    } else if (dejaDit) {
        direIndisponible();
    }
}

} // namespace tivarel::window
