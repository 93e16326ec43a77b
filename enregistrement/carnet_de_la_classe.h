// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The record book as the window sees it (window::Carnet): it makes the records of what the window
// tells (a series' key, its date and computer, each exercise's key and number, counted here
// alone), hands them to the record book's writer thread and loads the carnet window on first use.
// When a school's server is named, it also forwards what was written to it in the background
// (ecole/), from shortly after its creation and after each event written.

#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "carnet/carnet.h"
#include "ecole/ecole.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"
#include "window/interface_carnet.h"

class QWidget;

namespace tivarel::carnet {
class Enregistreur;
}
namespace tivarel::ecole {
class Envoi;
class Montre;
} // namespace tivarel::ecole

namespace tivarel::enregistrement {

class CarnetDeLaClasse final : public window::Carnet
{
public:
    // `montre`: the clock of the sending's retry policy.
    CarnetDeLaClasse(runtime::Calendrier &calendrier, runtime::Boites &boites, QString chemin,
                     const ecole::Montre *montre = nullptr);
    ~CarnetDeLaClasse() override;

    void commencer(const window::Debut &debut) override;
    void reussir(const window::Victoire &victoire) override;
    void terminer(const window::Fin &fin) override;
    void consulter(carnet::Recherche recherche,
                   std::function<void(carnet::Antecedents)> recu) override;
    void eleves(std::function<void(QStringList)> recu) override;
    void montrer(QWidget *parent) override;
    QStringList eleves() override;

    // The writer, created with its thread at the first series.
    carnet::Enregistreur &enregistreur();
    // Returns once every event so far is in the file (or has failed).
    void attendre();
    // The sending to the school's server, created on first use; none when no server is named.
    ecole::Envoi *envoi();

private:
    // The records of the series in progress: the next exercise, numbered, and the figures.
    carnet::Exercice exercice(const window::Essai &essai, bool reussi);
    carnet::FinSerie chiffres(const window::Chiffres &chiffres) const;
    // Hands the wins held back to the writer.
    void envoyer();
    // Tells the teacher, at the end of a series, that the file takes nothing more for now.
    void direBlocage();
    // The school's server of this session, read from the settings at its first use, for the
    // sending and the carnet's reading alike.
    const ecole::Configuration &configurationEcole();

    runtime::Calendrier &m_calendrier;
    runtime::Boites &m_boites;
    QString m_chemin;
    std::unique_ptr<carnet::Enregistreur> m_enregistreur;
    QString m_serie;        // the series in progress, empty when none
    int m_numero = 0;       // the number of its last exercise
    int m_blocagesDits = 0; // the writer's troubles told so far
    // A win goes to the writer once the window has painted it: the event loop hands it over
    // after the repaint that the win asked for.
    std::vector<std::pair<carnet::Exercice, carnet::FinSerie>> m_reussites;
    QTimer m_envoi;
    QObject m_reponses; // on this thread: what the writer's thread read comes back through it
    const ecole::Montre *m_montre;
    std::optional<ecole::Configuration> m_configurationEcole;
    bool m_ecoleLue = false;
    std::unique_ptr<ecole::Envoi> m_ecole;
    // Shortly after the creation, what an earlier session left waiting goes to the server.
    QTimer m_reveil;
};

} // namespace tivarel::enregistrement
