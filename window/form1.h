// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1, the program's only window. It owns the number-word table and the state of the series,
// and has one procedure per handled event, named after the control and the event. Each procedure
// is a straight sequence of changes to the state and the controls; the order of its lines is part
// of the behaviour. The procedures are spread over one file per concern: start-up and wiring here,
// the menus in menus.cpp, and the series in ../series/ (start, stop and next; the answer check;
// the working range; the chronometer).
//
// Setting Text2's text runs Text2_Change inside that call (textChanged is synchronous and fires
// for the program's setText as for typing): the stop and next commands rely on it.
//
// The clock, the random source, the boxes and the end of the program come in through Services,
// so that tests can set the time, the draws and the answers of the boxes. So does the class's
// record book (window/carnet.h): the window tells it when a series starts, each win and the end,
// and never waits for it.

#include <QMainWindow>

#include "numbers/nombres.h"
#include "runtime/boites.h"
#include "runtime/runtime.h"
#include "window/carnet.h"
#include "window/controles.h"

namespace tivarel::window {

struct Services
{
    runtime::Horloge &horloge;
    runtime::SourceAleatoire &hasard;
    runtime::Boites &boites;
    runtime::Fin &fin;
    Carnet &carnet;
};

// The instruction shown in the reading box while no series runs.
inline const QString Consigne =
    QStringLiteral("Réglez l'intervalle de travail puis cliquer sur le bouton Commencer.");

class Form1 final : public QMainWindow, private Controles
{
    Q_OBJECT
public:
    explicit Form1(Services services, QWidget *parent = nullptr);

    // Read-only views of the state, for tests and tools.
    const numbers::TableNombres &nombres() const { return Nombres; }
    double minimum() const { return Minimum; }
    double maximum() const { return Maximum; }
    int numeroExercice() const { return NumeroExercice; }
    int tirage() const { return Tirage; }

protected:
    // Closing the window ends the series in the record book.
    void closeEvent(QCloseEvent *event) override;

private:
    void connecterEvenements();
    void ajusterPolices();
    QStringList plusLarges(const QFont &police) const;
    void colorier(QWidget *boite, runtime::Palette couleur);
    QString motsDe(int n) const;
    static void montrer(std::initializer_list<QWidget *> controles, bool visible);

    void Form_Load();
    // Start, stop and next (series/commandes.cpp).
    void Command6_Click();
    void Command1_Click();
    void Command2_Click();
    void viderReponse();
    // The answer check (series/reponse.cpp).
    void Text2_Change();
    // The working range (series/intervalle.cpp).
    void Command7_Click();
    void Command8_Click();
    // The chronometer (series/chronometre.cpp).
    void Timer1_Timer();
    // The menus (menus.cpp).
    void nom_Click();
    void Quitter_Click();
    void Aide_Click();
    void about_Click();
    void carnetClasse_Click();
    // The record book's side of a series (carnet.cpp).
    void noterDebutDeSerie();
    void noterNouvelExercice();
    void noterReussite();
    void noterFinDeSerie();
    void compterFrappe();

    Services m_services;

    numbers::TableNombres Nombres; // the French words for 0 to 100000
    double Minimum = 0;            // the smallest number to draw
    double Maximum = 0;            // the largest number to draw
    int NumeroExercice = 1;        // the exercise in progress; the ones won are one fewer
    std::int64_t HeureDebut = 0;   // the start of the series, in the clock's seconds
    int Tirage = 0;                // the number drawn for the current exercise
    std::int64_t TempsEcoule = 0;  // seconds from the start to the last tick
    double Rendement = 0;          // exercises won per minute at the last tick
    QString NomUtilisateur;        // the name last entered

    // For the record book.
    std::int64_t DebutExercice = 0; // when the current exercise was shown, in the clock's seconds
    int Frappes = 0;                // keystrokes typed for the current exercise
};

} // namespace tivarel::window
