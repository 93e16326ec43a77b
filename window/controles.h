// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of the main window under their given names, built in one place from the layout
// table, the way Qt's form compiler builds a Ui:: struct. Positions are in twips (15 to a logical
// pixel); Qt's high-DPI scaling then fits the window to the screen, and the zoom
// (presentation/disposition.h, cadrage.h) scales it further. Each control keeps its twips in a
// property for the zoom.

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

#include "window/presentation/accessibilite.h"
#include "window/presentation/disposition.h"
#include "window/presentation/widgets.h"

namespace tivarel::window {

struct Controles
{
    QWidget *surface;        // the client area, black, under the menu bar
    Forme *Shape1;           // the yellow rounded box behind the title
    QLabel *Label8;          // the program's title
    QLabel *Label7;          // "à", between the two bounds
    QLabel *Label4;          // "Nombres de ", before the two bounds
    QLabel *Label6;          // "Temps", over the elapsed time
    QLabel *Label5;          // "Rendement/mn", over the rate
    Annonce *Label3;         // "Bravo !" for a right answer, a notification for screen readers
    QLabel *Label2;          // the caption over the answer written in words
    QLabel *Label1;          // the caption over the number to read
    QLabel *Label9;          // the child's name
    Annonce *Label10;        // the account of a series of a set length, a notification
    QGroupBox *Frame1;       // the frame around the answer box
    QLineEdit *Text9;        // the largest number of the range
    QLineEdit *Text8;        // the smallest number of the range
    QLineEdit *Text6;        // exercises won per minute
    QLineEdit *Text5;        // the time since the series started
    QLineEdit *Text4;        // the exercise number
    QLineEdit *Text3;        // the number to read, in words
    QLineEdit *Text2;        // the answer box, where the child types digits
    QLabel *Text1;           // the typed number written back in words
    BoutonImage *Command2;   // stops the series
    BoutonImage *Command8;   // changes the largest number
    BoutonImage *Command7;   // changes the smallest number
    BoutonImage *Command6;   // starts a series
    BoutonImage *Command1;   // moves on to the next number
    Image *Picture1;         // the smiling face of a right answer
    QTimer *Timer1;          // ticks every second during a series
    QMenu *Menu;             // "Menu"
    QAction *nom;            // shows the child's name
    QAction *carnetClasse;   // the class's record book, while no series runs
    QAction *ficheAImprimer; // a worksheet to print or write as PDF, while no series runs
    QAction *Verrouiller;    // ends the teacher's session, while one is open
    QAction *Ecouter;        // says the number to read again, during a series (F5, Ctrl+E)
    QAction *Quitter;        // ends the program
    QMenu *Options;          // "Options": the teacher's settings
    QMenu *Help;             // "?"
    QAction *Aide;           // the help box
    QAction *about;          // the About box

    // In Options: the spelling of the words, and whose tens they use; one item checked in each.
    QMenu *MenuOrthographe;
    QActionGroup *groupeOrthographe;
    QAction *traditionnelle; // the traditional spelling, the default
    QAction *rectifiee;      // the rectified spelling of 1990, every word joined by hyphens
    QMenu *MenuNombres;
    QActionGroup *groupePays;
    QAction *deFrance;   // soixante-dix, quatre-vingts, quatre-vingt-dix: the default
    QAction *deBelgique; // septante, quatre-vingts, nonante
    QAction *deSuisse;   // septante, huitante, nonante

    // In Options: the length of a series (one item checked), and the draw of the hard numbers.
    QMenu *MenuLongueur;
    QActionGroup *groupeLongueur;
    QAction *serieLibre; // until «Arrêter», the default
    QAction *dixNombres; // ends after ten numbers won
    QAction *vingtNombres;
    QAction *deuxMinutes; // ends when two minutes are up
    QAction *cinqMinutes;
    QActionGroup *groupeTirage;
    QAction *difficilesDabord; // the kinds of number that slow the child drawn more often

    // In Options: the voice, greyed while it cannot speak. A group of its own, so that it is
    // disabled during a series with the others.
    QActionGroup *groupeVoix;
    QAction *direApresReussite; // the number's words said at «Bravo !»
    QAction *dictee;            // la dictée de nombres: each number said, not shown

    // In "Options": the window's size, and the keyboard.
    QAction *PleinEcran;       // the window over the whole screen, and back (F11)
    QAction *SortirPleinEcran; // Escape, back from the whole screen; not in the menu
    QAction *Agrandir;         // zooms the window in by a step (Ctrl++)
    QAction *Reduire;          // zooms it out by a step (Ctrl+-)
    QAction *TailleNormale;    // the window at its given size (Ctrl+0)
    QAction *ChiffresSansMaj;  // the AZERTY digit row types digits without Shift

    // In "Options": the teacher's code, set, changed or removed; disabled when the school sets it.
    QAction *codeEnseignant;
    // The keyboard and the code: disabled during a series with the other choices, so that no
    // code is asked nor checked while the child works.
    QActionGroup *groupeReglages;

    void setupUi(QMainWindow *Form1);

    // The steps of setupUi, in their order.
    void creerFenetre(QMainWindow *Form1);
    void creerEtiquettes();
    void creerBoites();
    void creerBoutons(QMainWindow *Form1);
    void creerMenus(QMainWindow *Form1);
    void creerMenusDesNombres(QMainWindow *Form1);   // the two submenus of Options
    void creerMenusDeLaPratique(QMainWindow *Form1); // the length and the draw, in Options
    void creerMenusDeLaVoix(QMainWindow *Form1);     // the voice's two options, in Options
    void ajouterAffichage(QMainWindow *Form1);       // the size and keyboard items of Options
    void ajouterCode(QMainWindow *Form1);            // the teacher's code, last in Options
    void ordreDesTabulations();
};

// The checkable items of the Options submenus, one checked in each group, each stand for a value
// kept in their data: the item of the group that stands for `valeur` becomes the checked one.
void cocher(QActionGroup *groupe, int valeur);
int valeurCochee(const QActionGroup *groupe);

} // namespace tivarel::window
