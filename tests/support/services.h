// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The services a window is built on (window::Services) everywhere but in the program: two sets,
// each owning one of every service, and a window's Services made from either, with a stand-in
// for the services a caller wants otherwise.
//   - The scripted set, for the tests: a set clock, a random source that gives queued values and
//     then a seeded generator's, boxes that answer from a queue, an end and a record book that
//     only take note, and the scripted voice (tests/voix/voix_scriptee.h), which records what it
//     is asked to say and is ready once started.
//   - The real set, for the benchmarks and the screen-reader host: the program's own clock,
//     random source, boxes and end, with a record book that keeps nothing and a voice that says
//     nothing (as on a computer without a speech engine).
// A new service of the window is added here, to both sets, and in the program's own composition
// root (window/application.cpp).
//
// The library tivarel_test_services, header only: the tests' bench (banc.h) and the benchmarks
// link it.

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "carnet/carnet.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"
#include "tests/voix/voix_scriptee.h"
#include "window/form1.h"
#include "window/interface_carnet.h"

class QWidget;

namespace tivarel::test {

class HorlogeReglee final : public runtime::Horloge
{
public:
    std::int64_t secondes() const override { return maintenant; }
    std::int64_t maintenant = 1'000'000;
};

// Gives the queued values first, then those of a seeded generator; counts the reseeds.
class HasardScripte final : public runtime::SourceAleatoire
{
public:
    void reinitialiser() override
    {
        ++reinitialisations;
        m_generateur.reinitialiser();
    }
    double tirer() override
    {
        if (valeurs.empty()) {
            return m_generateur.tirer();
        }
        const double r = valeurs.front();
        valeurs.pop_front();
        return r;
    }
    void graine(std::uint64_t g) { m_generateur = runtime::GenerateurAleatoire(g); }

    std::deque<double> valeurs;
    int reinitialisations = 0;

private:
    runtime::GenerateurAleatoire m_generateur{12345};
};

// Answers the input boxes from a queue (nothing queued, or nullopt: Cancel) and records every box.
class BoitesScriptees final : public runtime::Boites
{
public:
    struct Message
    {
        QString texte;
        QString titre;
    };
    struct Question
    {
        QString invite;
        QString titre;
        QString defaut;
    };

    void message(const QString &texte, const QString &titre) override
    {
        messages.push_back({texte, titre});
    }
    QString saisie(const QString &invite, const QString &titre, const QString &defaut) override
    {
        questions.push_back({invite, titre, defaut});
        std::optional<QString> reponse;
        if (!reponses.empty()) {
            reponse = reponses.front();
            reponses.pop_front();
        }
        return reponse.value_or(QStringLiteral(""));
    }

    // Answers from `secrets` (nothing queued, or nullopt: Cancel).
    std::optional<QString> saisieSecrete(const QString &invite, const QString &titre) override
    {
        questionsSecretes.push_back({invite, titre, {}});
        if (secrets.empty()) {
            return std::nullopt;
        }
        const std::optional<QString> reponse = secrets.front();
        secrets.pop_front();
        return reponse;
    }
    QString saisieNom(const QString &invite, const QString &titre, const QString &defaut,
                      qsizetype /*longueur*/, const QStringList &noms) override
    {
        propositions.push_back(noms);
        return saisie(invite, titre, defaut);
    }
    bool confirmer(const QString &texte, const QString &titre) override
    {
        confirmations.push_back({texte, titre});
        return confirmationAcceptee;
    }
    QString fichierAEcrire(const QString &titre, const QString &proposition) override
    {
        fichiers.push_back({titre, proposition, {}});
        return fichier;
    }
    // The preview and the print dialog: their titles recorded, the pages painted on the device
    // the test gives (a printer writing a PDF, say), if any.
    void apercu(const QString &titre, const Pages &pages) override
    {
        apercus.push_back(titre);
        peindre(pages);
    }
    bool imprimer(const QString &titre, const Pages &pages) override
    {
        impressions.push_back(titre);
        return impressionAcceptee && peindre(pages) > 0;
    }
    int peindre(const Pages &pages) { return peripherique ? pages(*peripherique) : 0; }

    std::deque<std::optional<QString>> reponses;
    std::vector<Message> messages;
    std::vector<Message> confirmations;
    std::vector<Question> fichiers;
    bool confirmationAcceptee = false;         // the answer to every confirmation
    QString fichier;                           // the answer to every save box
    std::vector<QString> apercus;              // the titles of the previews
    std::vector<QString> impressions;          // the titles of the print dialogs
    bool impressionAcceptee = true;            // the answer to every print dialog
    QPagedPaintDevice *peripherique = nullptr; // where the previews and the prints are painted
    std::vector<Question> questions;
    std::deque<std::optional<QString>> secrets; // the answers of the secret boxes
    std::vector<Question> questionsSecretes;
    std::vector<QStringList> propositions; // the names each name box offered
};

class FinNotee final : public runtime::Fin
{
public:
    void terminer() override { ++appels; }
    int appels = 0;
};

// Takes note of what the window tells the record book; opening the carnet is counted.
class CarnetNote final : public window::Carnet
{
public:
    void commencer(const window::Debut &debut) override { debuts.push_back(debut); }
    void reussir(const window::Victoire &victoire) override { victoires.push_back(victoire); }
    void terminer(const window::Fin &fin) override { fins.push_back(fin); }
    void montrer(QWidget * /*parent*/) override { ++ouvertures; }
    // Kept until repondre() hands them what the test chose.
    void consulter(carnet::Recherche recherche,
                   std::function<void(carnet::Antecedents)> recu) override
    {
        recherches.push_back(std::move(recherche));
        attentes.push_back(std::move(recu));
    }
    void eleves(std::function<void(QStringList)> recu) override
    {
        listesDemandees.push_back(std::move(recu));
    }
    // Answers the questions asked so far with `antecedents`, and the lists of the children asked
    // for with `noms`, as the record book's thread would.
    void repondre()
    {
        auto appels = std::move(attentes);
        attentes.clear();
        for (const auto &recu : appels) {
            recu(antecedents);
        }
        auto listes = std::move(listesDemandees);
        listesDemandees.clear();
        for (const auto &recu : listes) {
            recu(noms);
        }
    }

    std::vector<window::Debut> debuts;
    std::vector<window::Victoire> victoires;
    std::vector<window::Fin> fins;
    int ouvertures = 0;
    std::vector<carnet::Recherche> recherches;
    std::vector<std::function<void(carnet::Antecedents)>> attentes;
    carnet::Antecedents antecedents; // the answer of repondre()
    std::vector<std::function<void(QStringList)>> listesDemandees;
    QStringList noms; // the children, for repondre()
};

// A record book that keeps nothing: the drill without one.
class CarnetMuet final : public window::Carnet
{
public:
    void commencer(const window::Debut & /*debut*/) override {}
    void reussir(const window::Victoire & /*victoire*/) override {}
    void terminer(const window::Fin & /*fin*/) override {}
    void consulter(carnet::Recherche /*recherche*/,
                   std::function<void(carnet::Antecedents)> /*recu*/) override
    {
    }
    void eleves(std::function<void(QStringList)> /*recu*/) override {}
    void montrer(QWidget * /*parent*/) override {}
};

// A voice that says nothing: once started, it is known to be unavailable, as where no speech
// engine is installed.
class VoixMuette final : public voix::Voix
{
public:
    void demarrer() override
    {
        if (m_etat == Etat::Arretee) {
            m_etat = Etat::Indisponible;
            emit disponibiliteChangee();
        }
    }
    Etat etat() const override { return m_etat; }
    void dire(const QString & /*texte*/) override {}
    void taire() override {}
    void choisirPays(numbers::Pays /*pays*/) override {}
    void choisirDebit(double /*debit*/) override {}

private:
    Etat m_etat = Etat::Arretee;
};

// The services a caller wants in place of a set's own, named: `services({.fin = &finQt})`.
// Those left null are the set's.
struct Remplacants
{
    runtime::Horloge *horloge = nullptr;
    runtime::SourceAleatoire *hasard = nullptr;
    runtime::Boites *boites = nullptr;
    runtime::Fin *fin = nullptr;
    window::Carnet *carnet = nullptr;
    voix::Voix *voix = nullptr;
};

// One of every service the window takes, of the given kinds, owned here.
template <class H, class S, class B, class F, class C, class V> struct JeuDeServices
{
    H horloge;
    S hasard;
    B boites;
    F fin;
    C carnet;
    V voix;

    // The set's services, but for the stand-ins given; the set outlives the window built on them.
    window::Services services(const Remplacants &r = {})
    {
        return {r.horloge ? *r.horloge : horloge, r.hasard ? *r.hasard : hasard,
                r.boites ? *r.boites : boites,    r.fin ? *r.fin : fin,
                r.carnet ? *r.carnet : carnet,    r.voix ? *r.voix : voix};
    }
};

using ServicesScriptes = JeuDeServices<HorlogeReglee, HasardScripte, BoitesScriptees, FinNotee,
                                       CarnetNote, voix::VoixScriptee>;
using ServicesReels = JeuDeServices<runtime::HorlogeStable, runtime::GenerateurAleatoire,
                                    runtime::BoitesQt, runtime::FinQt, CarnetMuet, VoixMuette>;

} // namespace tivarel::test
