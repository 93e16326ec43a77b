// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form1, the program's only window. It owns the number-word table and the state of the series,
// and has one procedure per handled event, named after the control and the event. Each procedure
// is a straight sequence of changes to the state and the controls; the order of its lines is part
// of the behaviour. The procedures are spread over one file per concern: start-up and wiring in
// form1.cpp, the menus in menus.cpp, the spelling and the country of the words in orthographe.cpp,
// the size and the keyboard in affichage.cpp (the zoom, full screen and the place on the screen
// being the Cadrage's, cadrage.h), the record book's side of a series in carnet_serie.cpp, and the
// series in commandes.cpp, reponse.cpp, intervalle.cpp and chronometre.cpp (start, stop and next;
// the answer check; the working range; the chronometer), which leave the arithmetic to the plain
// functions of series/calculs.h. The controls are built in controles.cpp.
//
// Setting Text2's text runs Text2_Change inside that call (textChanged is synchronous and fires
// for the program's setText as for typing): the stop and next commands rely on it.
//
// The clock, the random source, the boxes and the end of the program come in through Services,
// so that tests can set the time, the draws and the answers of the boxes. So does the class's
// record book (window/interface_carnet.h): the window tells it when a series starts, each win and
// the end, and never waits for it; the program hands it over (application.h). The voice comes in
// the same way (voix/voix.h): the program passes the real one, started on its first use.
//
// The teacher's code (enseignant/) guards the record book, the options and, when the school's
// file says so, the range: each of these procedures asks autoriser() first (code.cpp).

#include <QMainWindow>

#include <optional>

#include "enseignant/enseignant.h"
#include "numbers/nombres.h"
#include "numbers/tables.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"
#include "runtime/widgets/saisie_chiffres.h"
#include "series/pratique.h"
#include "voix/voix.h"
#include "window/cadrage.h"
#include "window/controles.h"
#include "window/interface_carnet.h"

namespace tivarel::window {

struct Services
{
    runtime::Horloge &horloge;
    runtime::SourceAleatoire &hasard;
    runtime::Boites &boites;
    runtime::Fin &fin;
    Carnet &carnet;
    voix::Voix &voix;
};

// The entry of the table for what the answer box holds: the number its text starts with, rounded
// as the program rounds; none below 0 or above 100000.
std::optional<int> indiceTape(const QString &saisie);

// The instruction shown in the reading box while no series runs.
inline const QString Consigne =
    QStringLiteral("Réglez l'intervalle de travail puis cliquer sur le bouton Commencer.");

// What the reading box shows in a dictation of numbers until the number is won: the number is
// heard, not read.
inline const QString Ecoute = QStringLiteral("Écoute… (F5 pour réécouter)");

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
    series::Longueur longueurSerie() const { return LongueurSerie; }
    // Whether the draw follows the child's times in this series (the record book has answered).
    bool tiragePondere() const { return m_pondere.has_value(); }
    // Whether the series in progress (or the last one) is a dictation of numbers.
    bool dicteeEnCours() const { return DicteeEnCours; }
    qreal zoom() const { return m_cadrage.zoom(); }

    // Before a guarded action: true when it may go on, at once (no code, an open session, an
    // action the school leaves free) or once the teacher's code is given in the box; false when
    // the box is cancelled or the stored code is unreadable or cannot be checked here (said in a
    // box). The worksheet's dialog asks it with Action::Fiche before it offers a child's hard
    // numbers.
    bool autoriser(enseignant::Action action);

    // After the first paint: the voice is started when the settings turn one of its options on;
    // otherwise it waits for its first use (ecoute.cpp).
    void preparerLaVoix();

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
    void ficheAImprimer_Click();
    // Whether the teacher may put a child's difficult numbers on a worksheet.
    bool autoriserNombresDifficiles();
    // The teacher's code (code.cpp).
    void Verrouiller_Click();
    void montrerLaSession();
    void decrireLeCode();
    void codeEnseignant_Click();
    void definirLeCode();
    void changerLeCode();
    // The spelling and the country of the words (orthographe.cpp).
    void restaurerLesChoix();
    void Orthographe_Click();
    void Pays_Click();
    void changerDeTable();
    // Practice that follows the child: the length of a series, its account, the draw of the hard
    // numbers (pratique.cpp).
    void restaurerLaPratique();
    void Longueur_Click();
    void DifficilesDabord_Click();
    void consulterLeCarnet();
    void recevoirAntecedents(int consultation, const carnet::Antecedents &antecedents);
    int prochainTirage();
    void suivreLaReussite();
    void finirSiComplete();
    void finirLaSerie();
    void montrerBilan();
    // The voice (ecoute.cpp).
    void restaurerLaVoix();
    void DireApresReussite_Click();
    void Dictee_Click();
    void Ecouter_Click();
    void activerLaVoix();
    void presenterLeNombre();
    QString motsATrouver() const;
    void direLaReussite();
    // The size and the keyboard (affichage.cpp).
    void PleinEcran_Click();
    void SortirPleinEcran_Click();
    void Agrandir_Click();
    void Reduire_Click();
    void TailleNormale_Click();
    void ChiffresSansMaj_Click();
    // The record book's side of a series (carnet_serie.cpp).
    void noterDebutDeSerie();
    void noterNouvelExercice();
    void noterReussite();
    // The exercise on screen, timed until now.
    Essai exerciceAffiche() const;
    void noterFinDeSerie();
    void compterFrappe(const QString &texte);

    Services m_services;
    // the teacher's session on the window's clock, and the code's settings
    enseignant::Enseignant m_enseignant;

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
    qsizetype LongueurSaisie = 0;   // the answer's length after the last keystroke
    bool Efface = false;            // a keystroke of the current exercise erased a digit

    // Practice that follows the child.
    series::Longueur LongueurSerie = series::Longueur::Libre; // the length of a series
    bool DifficilesDabord = false; // the option of the draw that weighs the kinds of number
    int m_consultations = 0;       // the questions asked of the record book, the last answered
    std::optional<double> m_rendementPrecedent;     // of the last series like this one
    std::optional<series::TiragePondere> m_pondere; // the draw, once the record book answered

    // The voice.
    bool DireApresReussite = false; // the option: the number said at «Bravo !»
    bool DireChoisiIci = false;     // that option chosen in this account, not the school's default
    bool Dictee = false;            // the option: each number said, not shown
    bool DicteeEnCours = false;     // the series in progress is a dictation (the voice was ready)

    mutable numbers::TablesNombres m_tables; // the tables chosen so far, each built the first time
    numbers::Orthographe m_orthographe = numbers::Orthographe::Traditionnelle;
    numbers::Pays m_pays = numbers::Pays::France;

    // the zoom, full screen and the place on the screen, the fonts fitted again at each zoom
    Cadrage m_cadrage{this, [this] { ajusterPolices(); }};
    runtime::ChiffresSansMajuscule *m_chiffres = nullptr; // the digit row in the answer box
    QuandVisible *m_ajusterText1 = nullptr;    // the written-back words' size, once they show
    QuandVisible *m_ajusterFrame1 = nullptr;   // the frame title's size, once it shows
    QuandVisible *m_ajusterLegendes = nullptr; // the captions hidden until a series starts
    QuandVisible *m_ajusterNom = nullptr;      // the name's size, once it shows
};

} // namespace tivarel::window
