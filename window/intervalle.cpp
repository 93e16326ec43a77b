// SPDX-License-Identifier: GPL-3.0-or-later
// The working range: the two "Changer" buttons, shown only while no series runs.
#include "runtime/qt/conversions.h"
#include "series/calculs.h"
#include "window/ajustement.h"
#include "window/form1.h"

namespace tivarel::window {

using runtime::ecrireNombre;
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

} // namespace

void Form1::Command7_Click()
{
    const QString saisie =
        m_services.boites.saisieNombre(QStringLiteral("Tapez le plus petit nombre à utiliser:"),
                                       QStringLiteral("Nombre minimum"), QStringLiteral("0"));
    const QByteArray octets = runtime::octetsDe(saisie);
    const series::Correction correction = series::corrigerMinimum(runtime::vueDe(octets), Maximum);
    avertir(m_services.boites, correction.avertissement);
    Minimum = correction.valeur;
    ajusterTexte(Text8, runtime::texteQt(ecrireNombre(Minimum)));
}

void Form1::Command8_Click()
{
    const QString saisie =
        m_services.boites.saisieNombre(QStringLiteral("Tapez le plus grand nombre à utiliser:"),
                                       QStringLiteral("Nombre maximum"), QStringLiteral("10"));
    const QByteArray octets = runtime::octetsDe(saisie);
    const series::Correction correction = series::corrigerMaximum(runtime::vueDe(octets), Minimum);
    avertir(m_services.boites, correction.avertissement);
    Maximum = correction.valeur;
    ajusterTexte(Text9, runtime::texteQt(ecrireNombre(Maximum)));
}

} // namespace tivarel::window
