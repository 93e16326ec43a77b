// SPDX-License-Identifier: GPL-3.0-or-later
// The working range: the two "Changer" buttons, shown only while no series runs; they ask for
// the teacher's code only where the school's file locks them (verrou/intervalle).
#include "runtime/qt/conversions.h"
#include "series/calculs.h"
#include "window/form1.h"
#include "window/presentation/ajustement.h"

namespace tivarel::window {

using runtime::ecrireNombreVirgule;
using series::Avertissement;

namespace {

void avertir(runtime::Boites &boites, Avertissement avertissement)
{
    const QString attention = QStringLiteral("Attention !");
    switch (avertissement) {
    case Avertissement::Aucun:
        break;
    case Avertissement::MinimumTropGrand:
        boites.message(QStringLiteral("Nombre trop grand, changer d'abord le nombre maximum."),
                       attention);
        break;
    case Avertissement::CinqChiffres:
        boites.message(QStringLiteral("Nombre trop grand, 5 chiffres maximum"), QString());
        break;
    case Avertissement::MaximumTropPetit:
        boites.message(QStringLiteral("Nombre trop petit, changez d'abord le nombre minimum."),
                       attention);
        break;
    }
}

// The bound typed in the input box, corrected against the other bound, once its warning is shown.
double borneSaisie(runtime::Boites &boites, const QString &invite, const QString &titre,
                   const QString &defaut,
                   series::Correction (*corriger)(std::string_view saisie, double autre),
                   double autre)
{
    const QString saisie = boites.saisieNombre(invite, titre, defaut);
    const QByteArray octets = runtime::octetsDe(saisie);
    const series::Correction correction = corriger(runtime::vueDe(octets), autre);
    avertir(boites, correction.avertissement);
    return correction.valeur;
}

} // namespace

void Form1::Command7_Click()
{
    if (!autoriser(enseignant::Action::Intervalle)) {
        return;
    }
    Minimum = borneSaisie(
        m_services.boites, QStringLiteral("Tapez le plus petit nombre à utiliser:"),
        QStringLiteral("Nombre minimum"), QStringLiteral("0"), series::corrigerMinimum, Maximum);
    ajusterTexte(Text8, runtime::texteQt(ecrireNombreVirgule(Minimum)));
}

void Form1::Command8_Click()
{
    if (!autoriser(enseignant::Action::Intervalle)) {
        return;
    }
    Maximum = borneSaisie(
        m_services.boites, QStringLiteral("Tapez le plus grand nombre à utiliser:"),
        QStringLiteral("Nombre maximum"), QStringLiteral("10"), series::corrigerMaximum, Minimum);
    ajusterTexte(Text9, runtime::texteQt(ecrireNombreVirgule(Maximum)));
}

} // namespace tivarel::window
