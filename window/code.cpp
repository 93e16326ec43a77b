// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's code in the window (enseignant/enseignant.h): every guarded action asks
// autoriser() first, which opens the code's box when the teacher's session is closed, and goes on
// only once the right code is given; «Verrouiller» closes the session; «Code de l'enseignant…»
// sets, changes and removes the code. Checking or computing a code takes about 80 ms by design:
// it runs only from these boxes, under a busy cursor, and every item that asks for it is
// disabled during a series.
#include <QGuiApplication>

#include "window/form1.h"

namespace tivarel::window {

using enseignant::Acces;
using enseignant::Action;
using enseignant::EtatCode;
using enseignant::Resultat;

namespace {

const QString TitreCode = QStringLiteral("Code de l'enseignant");

// The busy cursor while a code is checked or computed.
template <class F> Resultat sousCurseurOccupe(F calcul)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const Resultat r = calcul();
    QGuiApplication::restoreOverrideCursor();
    return r;
}

// The box's prompt, under why the last code typed did not open.
QString inviteDuCode(Action action, const QString &avis)
{
    const QString invite = QStringLiteral("Le code de l'enseignant ouvre %1. Tapez-le\u00a0:")
                               .arg(enseignant::descriptionDe(action));
    return avis.isEmpty() ? invite : avis + QLatin1Char('\n') + invite;
}

} // namespace

bool Form1::autoriser(Action action)
{
    if (m_enseignant.acceder(action) == Acces::Libre) {
        return true;
    }
    if (m_enseignant.inouvrable()) {
        // No code can open it: said at once, without a box to type into.
        m_services.boites.message(m_enseignant.essayer({}).message, TitreCode);
        return false;
    }
    QString avis;
    for (;;) {
        const std::optional<QString> code =
            m_services.boites.saisieSecrete(inviteDuCode(action, avis), TitreCode);
        if (!code) {
            return false;
        }
        const Resultat r = sousCurseurOccupe([&] { return m_enseignant.essayer(*code); });
        if (r.fait()) {
            montrerLaSession();
            return true;
        }
        avis = r.message;
    }
}

void Form1::Verrouiller_Click()
{
    m_enseignant.verrouiller();
    montrerLaSession();
}

// «Verrouiller» is there while a session is open: checked again each time the menu opens, since
// the session also ends by itself.
void Form1::montrerLaSession()
{
    Verrouiller->setEnabled(m_enseignant.sessionOuverte());
}

// A code the school's file sets is not the program's to change.
void Form1::decrireLeCode()
{
    if (m_enseignant.impose()) {
        codeEnseignant->setText(codeEnseignant->text() +
                                QStringLiteral(" (%1)").arg(enseignant::MentionEcole));
        codeEnseignant->setEnabled(false);
    }
}

void Form1::codeEnseignant_Click()
{
    if (m_enseignant.inouvrable()) {
        m_services.boites.message(m_enseignant.essayer({}).message, TitreCode);
        return;
    }
    if (m_enseignant.etat() == EtatCode::Aucun) {
        definirLeCode();
    } else {
        changerLeCode();
    }
    montrerLaSession();
}

// No code yet: the new one, twice.
void Form1::definirLeCode()
{
    const std::optional<QString> code = m_services.boites.saisieSecrete(
        QStringLiteral("Choisissez le code de l'enseignant\u00a0: de 4 à 8 chiffres, 6 de "
                       "préférence. Il sera demandé avant le carnet de la classe et les "
                       "options.\nTapez le code\u00a0:"),
        TitreCode);
    if (!code) {
        return;
    }
    const std::optional<QString> confirmation = m_services.boites.saisieSecrete(
        QStringLiteral("Tapez le même code une seconde fois\u00a0:"), TitreCode);
    if (!confirmation) {
        return;
    }
    const Resultat r =
        sousCurseurOccupe([&] { return m_enseignant.definir(*code, *confirmation); });
    m_services.boites.message(
        r.fait()
            ? QStringLiteral("Le code de l'enseignant est enregistré. «\u00a0Verrouiller\u00a0», "
                             "dans le menu, referme le carnet et les options.")
            : r.message,
        TitreCode);
}

// A code set: the old one first, then the new one twice, or nothing to remove it.
void Form1::changerLeCode()
{
    const std::optional<QString> ancien = m_services.boites.saisieSecrete(
        QStringLiteral("Tapez le code actuel de l'enseignant\u00a0:"), TitreCode);
    if (!ancien) {
        return;
    }
    const std::optional<QString> code = m_services.boites.saisieSecrete(
        QStringLiteral("Tapez le nouveau code, de 4 à 8 chiffres (6 de préférence), ou laissez "
                       "la case vide pour retirer le code\u00a0:"),
        TitreCode);
    if (!code) {
        return;
    }
    if (code->isEmpty()) {
        const Resultat r = sousCurseurOccupe([&] { return m_enseignant.retirer(*ancien); });
        m_services.boites.message(r.fait()
                                      ? QStringLiteral("Le code de l'enseignant est retiré\u00a0: "
                                                       "plus rien ne le demande.")
                                      : r.message,
                                  TitreCode);
        return;
    }
    const std::optional<QString> confirmation = m_services.boites.saisieSecrete(
        QStringLiteral("Tapez le nouveau code une seconde fois\u00a0:"), TitreCode);
    if (!confirmation) {
        return;
    }
    const Resultat r =
        sousCurseurOccupe([&] { return m_enseignant.changer(*ancien, *code, *confirmation); });
    m_services.boites.message(
        r.fait() ? QStringLiteral("Le nouveau code de l'enseignant est enregistré.") : r.message,
        TitreCode);
}

} // namespace tivarel::window
