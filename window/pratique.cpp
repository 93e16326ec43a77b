// SPDX-License-Identifier: GPL-3.0-or-later
// Practice that follows the child, two options of Options chosen between two series and kept
// for the next start: the length of a series, which ends by itself as «Arrêter» ends it and then
// shows its account, and «Les nombres difficiles d'abord», the draw that weighs the kinds of
// number by the child's times (series/pratique.h). Both need what the record book knows of the
// child, asked for at «Commencer» and read on the record book's thread: until it answers, and
// for ever when it knows too little, the draw is the plain one; no keystroke waits for it.
#include <QAccessible>
#include <QPointer>

#include "runtime/qt/conversions.h"
#include "runtime/qt/reglages.h"
#include "series/calculs.h"
#include "window/form1.h"

namespace tivarel::window {

using series::Longueur;

// The choices of the last run, or of the school (/etc/xdg); a missing or unknown one gives the
// default.
void Form1::restaurerLaPratique()
{
    const auto parametres = reglages::ouvrir();
    LongueurSerie =
        series::longueurDe(parametres->value(reglages::cle::LongueurSerie).toString().toStdString())
            .value_or(Longueur::Libre);
    DifficilesDabord = parametres->value(reglages::cle::DifficilesDabord, false).toBool();
    cocher(groupeLongueur, static_cast<int>(LongueurSerie));
    difficilesDabord->setChecked(DifficilesDabord);
}

void Form1::Longueur_Click()
{
    if (!autoriser(enseignant::Action::Options)) {
        cocher(groupeLongueur, static_cast<int>(LongueurSerie));
        return;
    }
    LongueurSerie = static_cast<Longueur>(valeurCochee(groupeLongueur));
    reglages::ouvrir()->setValue(reglages::cle::LongueurSerie,
                                 runtime::texteQt(std::string(series::nomDe(LongueurSerie))));
}

void Form1::DifficilesDabord_Click()
{
    if (!autoriser(enseignant::Action::Options)) {
        difficilesDabord->setChecked(DifficilesDabord);
        return;
    }
    DifficilesDabord = difficilesDabord->isChecked();
    reglages::ouvrir()->setValue(reglages::cle::DifficilesDabord, DifficilesDabord);
}

// At «Commencer», after the record book was told of the series: only for a named child, and only
// when an option needs it. An answer to an earlier series is not taken.
void Form1::consulterLeCarnet()
{
    ++m_consultations;
    m_rendementPrecedent.reset();
    m_pondere.reset();
    if (NomAffiche.isEmpty() || (LongueurSerie == Longueur::Libre && !DifficilesDabord)) {
        return;
    }
    carnet::Recherche recherche;
    recherche.eleve = carnet::nomEleve(NomAffiche);
    recherche.minimum = Minimum;
    recherche.maximum = Maximum;
    recherche.reussis = series::nombresVoulus(LongueurSerie).value_or(0);
    recherche.secondes = series::secondesVoulues(LongueurSerie).value_or(0);
    m_services.carnet.consulter(recherche,
                                [fenetre = QPointer<Form1>(this), consultation = m_consultations](
                                    const carnet::Antecedents &antecedents) {
                                    if (fenetre) {
                                        fenetre->recevoirAntecedents(consultation, antecedents);
                                    }
                                });
}

void Form1::recevoirAntecedents(int consultation, const carnet::Antecedents &antecedents)
{
    if (consultation != m_consultations || !Timer1->isActive()) {
        return;
    }
    if (antecedents.precedente) {
        m_rendementPrecedent = antecedents.precedente->rendement;
    }
    if (DifficilesDabord && antecedents.exercices >= series::ExercicesSuffisants) {
        m_pondere.emplace(antecedents.medianes, Minimum, Maximum);
    }
}

// The number of the next exercise: the child's draw once the record book has answered, the plain
// one otherwise.
int Form1::prochainTirage()
{
    if (m_pondere) {
        return m_pondere->suivant(m_services.hasard);
    }
    return series::calculerTirage(series::FormeTirage::Suivant, Minimum, Maximum,
                                  m_services.hasard.tirer());
}

// After a win: the child's draw learns how it went; the last number of a series of a set number
// ends it once the win has run its course (the answer check may run inside «Suite»), at a last
// reading of the chronometer, so that the time and the rate count that win.
void Form1::suivreLaReussite()
{
    if (m_pondere) {
        m_pondere->gagne(static_cast<double>(m_services.horloge.secondes() - DebutExercice), Efface,
                         m_services.hasard);
    }
    if (series::serieFinie(LongueurSerie, NumeroExercice - 1, 0)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (Timer1->isActive()) {
                    Timer1_Timer();
                }
            },
            Qt::QueuedConnection);
    }
}

// At a tick: a series whose wins are reached or whose time is up ends; an exercise on screen and
// not yet won is recorded as unfinished, as «Arrêter» records it.
void Form1::finirSiComplete()
{
    if (series::serieFinie(LongueurSerie, NumeroExercice - 1, TempsEcoule)) {
        finirLaSerie();
    }
}

void Form1::finirLaSerie()
{
    Command2_Click();
    montrerBilan();
}

// In the window, never a box to dismiss: shown, the label is a notification that a screen reader
// speaks at once; the alert says so to those that listen for alerts.
void Form1::montrerBilan()
{
    const series::Bilan bilan =
        series::faireBilan(NumeroExercice - 1, TempsEcoule, Rendement, m_rendementPrecedent);
    QString texte = QString::fromStdString(bilan.resultat);
    if (!bilan.comparaison.empty()) {
        texte += QLatin1Char('\n') + QString::fromStdString(bilan.comparaison);
    }
    Label10->setText(texte);
    Label10->show();
    QAccessibleEvent alerte(Label10, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerte);
}

} // namespace tivarel::window
