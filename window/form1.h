// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1, the program's only window. It owns the number-word table and the state of the series,
// and has one procedure per handled event, named after the control and the event. Each procedure
// is a straight sequence of changes to the state and the controls; the order of its lines is part
// of the behaviour. The procedures are spread over one file per concern: start-up and wiring here,
// the menus in menus.cpp, the spelling and the country of the words in orthographe.cpp, and the
// series in commandes.cpp, reponse.cpp, intervalle.cpp and chronometre.cpp (start, stop and next;
// the answer check; the working range; the chronometer), which leave the arithmetic to the plain
// functions of series/calculs.h.
//
// Setting Text2's text runs Text2_Change inside that call (textChanged is synchronous and fires
// for the program's setText as for typing): the stop and next commands rely on it.
//
// The clock, the random source, the boxes and the end of the program come in through Services,
// so that tests can set the time, the draws and the answers of the boxes. So does the class's
// record book (window/carnet.h): the window tells it when a series starts, each win and the end,
// and never waits for it.
//
// This folder is the library tivarel_window, the top of the program below app/: it links the
// series arithmetic, the run-time services and the tables, and is handed the record book by the
// program (application.h); only the program, the tests and the benchmarks link it.

#include <QMainWindow>

#include <optional>

#include "numbers/nombres.h"
#include "numbers/tables.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"
#include "runtime/widgets/saisie_chiffres.h"
#include "window/carnet.h"
#include "window/controles.h"
#include "window/disposition.h"

namespace tivarel::window {

struct Services
{
    runtime::Horloge &horloge;
    runtime::SourceAleatoire &hasard;
    runtime::Boites &boites;
    runtime::Fin &fin;
    Carnet &carnet;
};

// The entry of the table for what the answer box holds: the number its text starts with, rounded
// as the program rounds; none below 0 or above 100000.
std::optional<int> indiceTape(const QString &saisie);

// The instruction shown in the reading box while no series runs.
inline const QString Consigne =
    QStringLiteral("Réglez l'intervalle de travail puis cliquer sur le bouton Commencer.");

class Form1 final : public QMainWindow, private Controles
{
    Q_OBJECT
public:
    explicit Form1(Services services, QWidget *parent = nullptr);

    // Read-only views of the state, for tests and tools.
    const numbers::TableNombres &nombres() const { return table(); }
    numbers::Orthographe orthographe() const { return m_orthographe; }
    numbers::Pays pays() const { return m_pays; }
    int tablesConstruites() const { return m_tables.construites(); }
    double minimum() const { return Minimum; }
    double maximum() const { return Maximum; }
    int numeroExercice() const { return NumeroExercice; }
    int tirage() const { return Tirage; }
    qreal zoom() const { return m_zoom; }

protected:
    void resizeEvent(QResizeEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;

protected:
    // Closing the window ends the series in the record book.
    void closeEvent(QCloseEvent *event) override;

private:
    void connecterEvenements();
    void ajusterPolices();
    void ajusterText3();
    QStringList plusLarges(const QFont &police) const;
    void colorier(QWidget *boite, runtime::Palette couleur);
    const numbers::TableNombres &table() const;
    QString motsDe(int n) const;
    static void montrer(std::initializer_list<QWidget *> controles, bool visible);
    static void activer(std::initializer_list<QActionGroup *> choix, bool actif);

    void Form_Load();
    // Start, stop and next (commandes.cpp).
    void Command6_Click();
    void Command1_Click();
    void Command2_Click();
    void viderReponse();
    // The answer check (reponse.cpp).
    void Text2_Change();
    // The working range (intervalle.cpp).
    void Command7_Click();
    void Command8_Click();
    // The chronometer (chronometre.cpp).
    void Timer1_Timer();
    // The menus (menus.cpp).
    void nom_Click();
    void Quitter_Click();
    void Aide_Click();
    void about_Click();
    void carnetClasse_Click();
    // The spelling and the country of the words (orthographe.cpp).
    void restaurerLesChoix();
    void Orthographe_Click();
    void Pays_Click();
    void changerDeTable();
    // The size and the keyboard (affichage.cpp).
    void PleinEcran_Click();
    void SortirPleinEcran_Click();
    void Agrandir_Click();
    void Reduire_Click();
    void TailleNormale_Click();
    void ChiffresSansMaj_Click();
    void choisirZoom(qreal voulu);
    qreal zoomPleinEcran() const;
    qreal plafondDuZoom() const;
    QFont policeDuMenu(qreal zoom) const;
    QSize tailleAvecLeMenu(qreal zoom) const;
    void zoomer(qreal voulu);
    QSize placeDuContenu() const;
    QMargins margesDuCadre() const;
    QPoint origineDeLaSurface() const;
    void placerSurLEcran(bool centrer);
    // The record book's side of a series (carnet_serie.cpp).
    void noterDebutDeSerie();
    void noterNouvelExercice();
    void noterReussite();
    // The exercise on screen, timed until now.
    Essai exerciceAffiche() const;
    void noterFinDeSerie();
    void compterFrappe();

    Services m_services;

    // the French words for 0 to 100000, in the chosen spelling and country; none until a word is
    // read where the table is not written into the program (table(): a cache, hence mutable)
    mutable const numbers::TableNombres *Nombres = nullptr;
    double Minimum = 0;           // the smallest number to draw
    double Maximum = 0;           // the largest number to draw
    int NumeroExercice = 1;       // the exercise in progress; the ones won are one fewer
    std::int64_t HeureDebut = 0;  // the start of the series, in the clock's seconds
    int Tirage = 0;               // the number drawn for the current exercise
    std::int64_t TempsEcoule = 0; // seconds from the start to the last tick
    double Rendement = 0;         // exercises won per minute at the last tick
    QString NomUtilisateur;       // the name last entered
    QString NomAffiche; // the name Label9 shows, whole (the label may show it cut), "" for none

    // For the record book.
    std::int64_t DebutExercice = 0; // when the current exercise was shown, in the clock's seconds
    int Frappes = 0;                // keystrokes typed for the current exercise

    mutable numbers::TablesNombres m_tables; // the tables chosen so far, each built the first time
    numbers::Orthographe m_orthographe = numbers::Orthographe::Traditionnelle;
    numbers::Pays m_pays = numbers::Pays::France;

    Disposition m_disposition; // every control's given geometry and font size
    qreal m_zoom = 1;          // the zoom in effect
    qreal m_zoomVoulu = 1;     // the zoom the user chose, kept in the settings
    qreal m_zoomApplique = 1;  // the zoom the controls are laid out at
    QFont m_policeDuMenu;      // the menu bar's font at 100 %
    bool m_pleinEcran = false; // over the whole screen, the layout centred on black
    QRect m_geometrieNormale;  // the window's geometry before the whole screen
    runtime::ChiffresSansMajuscule *m_chiffres = nullptr; // the digit row in the answer box
    QuandVisible *m_ajusterText1 = nullptr;    // the written-back words' size, once they show
    QuandVisible *m_ajusterFrame1 = nullptr;   // the frame title's size, once it shows
    QuandVisible *m_ajusterLegendes = nullptr; // the captions hidden until a series starts
    QuandVisible *m_ajusterNom = nullptr;      // the name's size, once it shows
};

} // namespace tivarel::window
