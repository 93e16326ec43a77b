// SPDX-License-Identifier: GPL-3.0-or-later
// Start, stop and next: the three buttons that drive a series.
#include "series/calculs.h"
#include "window/form1.h"

namespace tivarel::window {

using runtime::ecrireNombreSigne;
using runtime::Palette;
using series::calculerTirage;
using series::FormeTirage;

void Form1::Command6_Click()
{
    m_services.hasard.reinitialiser();
    Text2->setReadOnly(false);
    Tirage = calculerTirage(FormeTirage::Debut, Minimum, Maximum, m_services.hasard.tirer());
    Text3->setText(motsDe(Tirage));
    colorier(Text3, Palette::Jaune);
    HeureDebut = m_services.horloge.secondes();
    NumeroExercice = 1;
    Text4->setText(QStringLiteral("Exercice ") + QString::fromStdString(ecrireNombreSigne(NumeroExercice)));
    Timer1->setInterval(1000), Timer1->start();
    Command6->hide(), Command7->hide(), Command8->hide(), Command2->show();
    Label1->show(), Label2->show(), Text2->show(), Text1->show(), Frame1->show();
    Text2->setFocus();
}

void Form1::Command1_Click()
{
    Tirage = calculerTirage(FormeTirage::Suivant, Minimum, Maximum, m_services.hasard.tirer());
    Text3->setText(motsDe(Tirage));
    Text2->setText(QString());
    Text1->clear();
    colorier(Text1, Palette::Blanc);
    colorier(Text3, Palette::Jaune);
    Command1->hide();
    Text2->setReadOnly(false);
    Picture1->hide(), Label3->hide();
    Text2->setFocus();
    Text4->setText(QStringLiteral("Exercice ") + QString::fromStdString(ecrireNombreSigne(NumeroExercice)));
}

void Form1::Command2_Click()
{
    Timer1->stop();
    Command6->show(), Command2->hide();
    Text3->setText(Consigne);
    Text2->setText(QString());
    Text1->clear();
    Command7->show(), Command8->show();
    Command1->hide();
    colorier(Text3, Palette::Blanc);
    Label1->hide(), Label2->hide(), Label3->hide();
    Text2->hide(), Text1->hide(), Frame1->hide(), Picture1->hide();
}

} // namespace tivarel::window
