// SPDX-License-Identifier: GPL-3.0-or-later
// The record book's side of a series: what the window hands to the class's record book at the
// start, at each win and at the end. Each call only posts an event; the writing happens elsewhere.
#include "runtime/qt/conversions.h"
#include "series/calculs.h"
#include "window/form1.h"

namespace tivarel::window {

void Form1::noterDebutDeSerie()
{
    carnetClasse->setEnabled(false);
    DebutExercice = HeureDebut;
    Frappes = 0;
    LongueurSaisie = 0;
    Efface = false;
    carnet::Serie serie;
    serie.eleve = carnet::nomEleve(NomAffiche);
    serie.minimum = Minimum;
    serie.maximum = Maximum;
    serie.orthographe = runtime::texteQt(numbers::nomDe(m_orthographe));
    serie.pays = runtime::texteQt(numbers::nomDe(m_pays));
    m_services.carnet.commencer(serie);
}

void Form1::noterNouvelExercice()
{
    DebutExercice = m_services.horloge.secondes();
    Frappes = 0;
    LongueurSaisie = 0;
    Efface = false;
}

void Form1::noterReussite()
{
    carnet::Exercice exercice;
    exercice.nombre = Tirage;
    exercice.secondes = static_cast<double>(m_services.horloge.secondes() - DebutExercice);
    exercice.frappes = Frappes;
    // The rate with this win counted, which Text6 shows only at the next tick: a series cut short
    // after it keeps that rate. The end records the figures the window shows.
    m_services.carnet.reussir(exercice, {{},
                                         NumeroExercice - 1,
                                         TempsEcoule,
                                         series::calculerRendement(NumeroExercice, TempsEcoule),
                                         {}});
}

// Only while a series runs; the exercise on screen goes with it unless it was just won.
void Form1::noterFinDeSerie()
{
    if (!Timer1->isActive()) {
        return;
    }
    carnet::FinSerie fin{{}, NumeroExercice - 1, TempsEcoule, Rendement, {}};
    if (!Text2->isReadOnly()) {
        carnet::Exercice enCours;
        enCours.nombre = Tirage;
        enCours.secondes = static_cast<double>(m_services.horloge.secondes() - DebutExercice);
        enCours.frappes = Frappes;
        fin.enCours = enCours;
    }
    m_services.carnet.terminer(fin);
    carnetClasse->setEnabled(true);
}

// A keystroke that leaves the answer shorter erased a digit.
void Form1::compterFrappe(const QString &texte)
{
    ++Frappes;
    Efface = Efface || texte.size() < LongueurSaisie;
    LongueurSaisie = texte.size();
}

void Form1::closeEvent(QCloseEvent *event)
{
    noterFinDeSerie();
    QMainWindow::closeEvent(event);
}

} // namespace tivarel::window
