// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands: available at every moment, they change nothing in a running series. Only
// the carnet asks for the teacher's code.
#include "window/form1.h"

#include <QDate>

#include <cmath>

#include "carnet/carnet.h"
#include "window/fiche_a_imprimer.h"
#include "window/presentation/ajustement.h"

namespace tivarel::window {

namespace {

const QChar RetourChariot(13);

} // namespace

void Form1::nom_Click()
{
    NomUtilisateur = m_services.boites.saisieNom(QStringLiteral("Nom de l'utilisateur:"),
                                                 QStringLiteral("Utilisateur"), QString(),
                                                 carnet::LongueurNom, m_services.carnet.eleves());
    if (!NomUtilisateur.isEmpty()) {
        Label9->show();
        ajusterTexte(Label9, NomUtilisateur);
        NomAffiche = NomUtilisateur;
    }
}

void Form1::Quitter_Click()
{
    noterFinDeSerie();
    m_services.fin.terminer();
}

void Form1::Aide_Click()
{
    m_services.boites.message(
        QStringLiteral("Ce programme est un exercice de lecture des nombres en lettres. ") +
            RetourChariot + QStringLiteral("Il faut taper la réponse en chiffres. ") +
            RetourChariot + QStringLiteral("L'intervalle de travail est paramétrable.") +
            RetourChariot +
            QStringLiteral("Pour plus de détails, consultez le fichier Manuel.txt dans le "
                           "répertoire du logiciel."),
        QStringLiteral("Aide"));
}

void Form1::carnetClasse_Click()
{
    if (!autoriser(enseignant::Action::Carnet)) {
        return;
    }
    m_services.carnet.montrer(this);
}

// Between two series: the sheet starts from the window's range, spelling and country.
void Form1::ficheAImprimer_Click()
{
    fiches::DescriptionFiche depart;
    depart.minimum = static_cast<int>(std::lround(Minimum));
    depart.maximum = static_cast<int>(std::lround(Maximum));
    depart.orthographe = m_orthographe;
    depart.pays = m_pays;
    depart.date = QDate::currentDate();
    FicheAImprimer fiche(this, depart,
                         {m_services.boites, m_services.hasard, m_services.carnet, m_tables,
                          [this] { return autoriserNombresDifficiles(); }});
    fiche.exec();
}

// A child's difficult numbers on a worksheet: guarded by the teacher's code where the school's
// policy says so (code.cpp).
bool Form1::autoriserNombresDifficiles()
{
    return autoriser(enseignant::Action::Fiche);
}

void Form1::about_Click()
{
    m_services.boites.message(
        QStringLiteral("Tivarel CP CE ") + RetourChariot +
            QStringLiteral("Logiciel libre, distribué sous la licence GNU GPL version 3 ou "
                           "ultérieure, sans aucune garantie.") +
            RetourChariot +
            QStringLiteral("Écrit par l'équipe du projet Tivarel, version %1, 2026.")
                .arg(QStringLiteral(TIVAREL_VERSION)) +
            RetourChariot +
            QStringLiteral("Pour nous écrire : ouvrez un ticket sur le dépôt du projet Tivarel.") +
            RetourChariot +
            QStringLiteral("Mises à jour : les nouvelles versions paraissent sur ce même dépôt."),
        QStringLiteral("A propos de ce logiciel..."));
}

} // namespace tivarel::window
