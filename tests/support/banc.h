// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A test bench for the window: a set clock, a scripted random source, scripted boxes and an end
// that only takes note, and a Form1 built on them.

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"
#include "window/form1.h"

namespace tivarel::test {

class HorlogeReglee final : public runtime::Horloge
{
public:
    std::int64_t secondes() const override { return maintenant; }
    std::int64_t maintenant = 1'000'000;
};

class CalendrierRegle final : public runtime::Calendrier
{
public:
    runtime::DateLocale maintenant() const override { return date; }
    runtime::DateLocale date{1'766'390'400, 3600}; // 22 December 2025, 09:00 in Paris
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

    std::deque<std::optional<QString>> reponses;
    std::vector<Message> messages;
    std::vector<Message> confirmations;
    std::vector<Question> fichiers;
    bool confirmationAcceptee = false; // the answer to every confirmation
    QString fichier;                   // the answer to every save box
    std::vector<Question> questions;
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
    void commencer(carnet::Serie serie) override { series.push_back(std::move(serie)); }
    void reussir(carnet::Exercice exercice, carnet::FinSerie chiffres) override
    {
        reussites.push_back({std::move(exercice), std::move(chiffres)});
    }
    void terminer(carnet::FinSerie fin) override { fins.push_back(std::move(fin)); }
    void montrer(QWidget * /*parent*/) override { ++ouvertures; }

    struct Reussite
    {
        carnet::Exercice exercice;
        carnet::FinSerie chiffres;
    };
    std::vector<carnet::Serie> series;
    std::vector<Reussite> reussites;
    std::vector<carnet::FinSerie> fins;
    int ouvertures = 0;
};

// The settings live in a temporary folder for the whole run; each bench starts from the defaults.
struct Banc
{
    Banc();
    // A new window in place of the old one, as at the program's next start, the settings kept.
    void relancer();

    template <class W> W *controle(const char *nom) const
    {
        return form->findChild<W *>(QString::fromLatin1(nom));
    }

    HorlogeReglee horloge;
    HasardScripte hasard;
    BoitesScriptees boites;
    FinNotee fin;
    CarnetNote carnet;
    std::unique_ptr<window::Form1> form;
};

// Shows the window and waits until it is active, so that keys reach its focus widget.
[[nodiscard]] bool afficher(QWidget &fenetre);

// The words of n, as the window shows them.
QString mots(const window::Form1 &form, int n);

// Whether the control shows its whole text in its own font: the width the style leaves for the
// text holds it.
bool texteEntier(const QLineEdit &boite);
bool texteEntier(const QLabel &etiquette);

// Writes the window, painted at the given device pixel ratio, to <captures>/<nom>.png.
QImage capturer(QWidget &fenetre, const QString &nom, qreal ratio);

// The colour that most of a control's place shows in a capture of the window that holds it: its
// background, where the text covers less than the rest; the window's own where the control is
// hidden. The place is scaled by the capture's device pixel ratio.
QColor couleurDominante(const QImage &capture, const QWidget &fenetre, const QWidget &controle);

// The colour the capture shows at a point given in the control's own coordinates.
QColor couleurAu(const QImage &capture, const QWidget &fenetre, const QWidget &controle,
                 QPoint point);

// How many pixels of about that colour the control shows inside its frame, in the same capture:
// the ink of its text in its own colour.
int pixelsDe(const QImage &capture, const QWidget &fenetre, const QWidget &controle,
             QColor couleur);

} // namespace tivarel::test
