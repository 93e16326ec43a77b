// SPDX-License-Identifier: GPL-3.0-or-later
// Start, stop and next: the three buttons that drive a series.
#include "runtime/qt/conversions.h"
#include "series/calculs.h"
#include "window/form1.h"
#include "window/presentation/ajustement.h"

namespace tivarel::window {

using runtime::ecrireNombreSigne;
using runtime::Palette;
using series::calculerTirage;
using series::FormeTirage;

// Hiding the control that has the focus sends the focus on along the Tab order, and on again
// through each control hidden after it: a screen reader would name them all. Start and next give
// the answer box the focus first (start shows it for that, since a hidden control cannot take
// the focus), so that the focus goes straight there; their later steps find it in place.

namespace {

// «Exercice  1»: the signed writing puts a space for the sign.
QString libelleExercice(int numero)
{
    return QStringLiteral("Exercice ") + runtime::texteQt(ecrireNombreSigne(numero));
}

} // namespace

// Clears the answer box. The answer check runs for it even when the box is already empty (the
// child may have won «zéro» by erasing every digit), as it does for every setting of the text.
void Form1::viderReponse()
{
    if (Text2->text().isEmpty()) {
        Text2_Change();
    } else {
        Text2->clear();
    }
}

void Form1::Command6_Click()
{
    m_services.hasard.reinitialiser();
    Text2->setReadOnly(false);
    Tirage = calculerTirage(FormeTirage::Debut, Minimum, Maximum, m_services.hasard.tirer());
    DicteeEnCours = Dictee && m_services.voix.prete();
    presenterLeNombre();
    colorier(Text3, Palette::Jaune);
    HeureDebut = m_services.horloge.secondes();
    NumeroExercice = 1;
    ajusterTexte(Text4, libelleExercice(NumeroExercice));
    Timer1->start(1000);
    Text2->show(); // and the focus, before the focused button hides: see above
    Text2->setFocus();
    montrer({Command6, Command7, Command8}, false);
    Command2->show();
    montrer({Label1, Label2, Text2, Text1, Frame1}, true);
    Label10->hide();
    Text2->setFocus();
    activer(
        {groupeOrthographe, groupePays, groupeLongueur, groupeTirage, groupeReglages, groupeVoix},
        false);
    activerLaVoix();
    ficheAImprimer->setEnabled(false);
    noterDebutDeSerie();
    consulterLeCarnet();
}

// The record book counts the new exercise from the moment its words show, before the answer box
// is emptied: a «zéro» that the emptied box wins at once is noted with 0 s and no keystroke, not
// with the figures of the exercise before.
void Form1::Command1_Click()
{
    Tirage = prochainTirage();
    presenterLeNombre();
    noterNouvelExercice();
    viderReponse();
    Text1->clear();
    colorier(Text1, Palette::Blanc);
    colorier(Text3, Palette::Jaune);
    Text2->setFocus(); // before the focused button hides: see above
    Command1->hide();
    Text2->setReadOnly(false);
    montrer({Picture1, Label3}, false);
    Text2->setFocus();
    ajusterTexte(Text4, libelleExercice(NumeroExercice));
}

void Form1::Command2_Click()
{
    noterFinDeSerie();
    Timer1->stop();
    m_services.voix.taire();
    Command6->show();
    Command2->hide();
    Text3->setText(Consigne);
    viderReponse();
    Text1->clear();
    montrer({Command7, Command8}, true);
    Command1->hide();
    colorier(Text3, Palette::Blanc);
    montrer({Label1, Label2, Label3}, false);
    montrer({Text2, Text1, Frame1, Picture1}, false);
    activer(
        {groupeOrthographe, groupePays, groupeLongueur, groupeTirage, groupeReglages, groupeVoix},
        true);
    activerLaVoix();
    ficheAImprimer->setEnabled(true);
}

} // namespace tivarel::window
