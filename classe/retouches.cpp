// SPDX-License-Identifier: GPL-3.0-or-later
// The carnet window's corrections of the record book: a child renamed, or merged into a child of
// the same name; one series given to another child, or erased. Each asks its question through the
// Boites and changes the record book through the Consultation in one transaction.
#include "classe/fenetre_carnet.h"

#include <QDateTime>
#include <QPushButton>
#include <QTableWidget>

#include "carnet/consultation.h"
#include "runtime/widgets/boites.h"

namespace tivarel::classe {

namespace {

const QString Titre = QStringLiteral("Carnet de la classe");

// «la série de Léa», «les 3 séries de Léa».
QString lesSeriesDe(int combien, const QString &eleve)
{
    // The number is put in before the name, so a percent sign in the name cannot receive it.
    return combien == 1 ? QStringLiteral("la série de %1").arg(eleve)
                        : QStringLiteral("les %1 séries de %2").arg(combien).arg(eleve);
}

} // namespace

// Called after a change that succeeded; when the change did not have to be deferred, it shows
// nothing.
void FenetreCarnet::direDiffere()
{
    if (m_consultation.differe()) {
        m_boites.message(QStringLiteral("Le serveur de l'école est hors d'atteinte : ce changement "
                                        "est fait dans le carnet de cet ordinateur, et il sera "
                                        "fait sur le serveur dès qu'il sera joignable."),
                         Titre);
    }
}

void FenetreCarnet::rafraichir(const QString &eleve)
{
    // The list is read again first, so that a name the change has just created is there when
    // ouvrirEleve looks for it.
    remplirEleves();
    ouvrirEleve(eleve);
    montrerEleve(); // the same row selected again says nothing
}

// The series' key is kept in the first column, so it is read there whichever cell of the row is
// selected. Without a selection the result is empty, which the callers take as nothing to do.
QString FenetreCarnet::serieChoisie() const
{
    const QList<QTableWidgetItem *> choix = m_series->selectedItems();
    return choix.isEmpty() ? QString()
                           : m_series->item(choix.front()->row(), 0)->data(Qt::UserRole).toString();
}

std::optional<QString> FenetreCarnet::nomTape(const QString &invite, const QString &defaut)
{
    const QString tape = m_boites.saisieLimitee(invite, Titre, defaut, carnet::LongueurNom);
    if (tape.isEmpty()) {
        return std::nullopt; // cancelled
    }
    // What was typed can be non-empty and still have nothing left once cleaned. Unlike a cancelled
    // box, this gets a message, but the caller receives the same empty result.
    const QString nom = carnet::nomNettoye(tape);
    if (nom.isEmpty()) {
        m_boites.message(QStringLiteral("Le nom est vide : tapez au moins une lettre."), Titre);
        return std::nullopt;
    }
    for (const carnet::Eleve &e : m_consultation.elevesDeLEcole()) {
        // The child being renamed, given as `defaut`, is passed over: otherwise a new spelling
        // that memeEleve takes for the same name would be turned back into the old one.
        // deplacerSerie gives an empty default, so there the child shown can be found too.
        if (carnet::memeEleve(e.nom, nom) && e.nom != defaut) {
            return e.nom;
        }
    }
    return nom;
}

void FenetreCarnet::renommer()
{
    const QString eleve = eleveChoisi();
    if (eleve.isEmpty()) {
        return;
    }
    const std::optional<QString> nom =
        nomTape(QStringLiteral("Le nouveau nom de %1 :").arg(eleve), eleve);
    if (!nom || *nom == eleve) {
        return;
    }
    // A name the class has already: the two children are one, if the teacher says so.
    int siens = 0;
    // Exact comparison is enough in this count, because nomTape has already returned the class's
    // own spelling of a name it knows.
    int autres = 0;
    for (const carnet::Eleve &e : m_consultation.elevesDeLEcole()) {
        siens += e.nom == eleve ? e.series : 0;
        autres += e.nom == *nom ? e.series : 0;
    }
    // The question is asked only when the other name has series. With 1 and 3, it offers to unite
    // «la série de» the first and «les 3 séries de» the second. A refusal leaves before the record
    // book is touched.
    if (autres > 0 &&
        !m_boites.confirmer(QStringLiteral("La classe a déjà %1. Réunir %2 et %3 sous le nom %1 ?")
                                .arg(*nom, lesSeriesDe(siens, eleve), lesSeriesDe(autres, *nom)),
                            Titre)) {
        return;
    }
    // A negative result is the failure; zero counts as success.
    if (m_consultation.renommer(eleve, *nom) < 0) {
        m_boites.message(QStringLiteral("%1 n'a pas pu être renommé : rien n'a changé.").arg(eleve),
                         Titre);
    } else {
        direDiffere();
    }
    rafraichir(*nom);
}

void FenetreCarnet::deplacerSerie()
{
    const QString eleve = eleveChoisi();
    const QString serie = serieChoisie();
    if (serie.isEmpty()) {
        return;
    }
    // The date comes from the current row and the key from the selection, so both must be the same
    // row for the question to name the series that will move.
    const QString quand = m_series->item(m_series->currentRow(), 0)->text();
    const std::optional<QString> nom =
        nomTape(QStringLiteral("À qui est la série de %1 du %2 ?").arg(eleve, quand), QString());
    // Typing the same child in another spelling also ends here, since nomTape gives back the name
    // the class uses.
    if (!nom || *nom == eleve) {
        return;
    }
    if (!m_consultation.deplacerSerie(serie, *nom)) {
        m_boites.message(QStringLiteral("La série n'a pas pu être déplacée : rien n'a changé."),
                         Titre);
    } else {
        direDiffere();
    }
    // The page stays on the child who had the series rather than following it to the other one.
    rafraichir(eleve);
}

void FenetreCarnet::effacerSerie()
{
    const QString eleve = eleveChoisi();
    const QString serie = serieChoisie();
    if (serie.isEmpty()) {
        return;
    }
    const QString quand = m_series->item(m_series->currentRow(), 0)->text();
    // The key was read before this box opened, and nothing is erased until the answer is yes.
    if (!m_boites.confirmer(
            QStringLiteral("Effacer la série de %1 du %2 ? Elle sera perdue.").arg(eleve, quand),
            Titre)) {
        return;
    }
    if (!m_consultation.effacerSerie(serie)) {
        m_boites.message(QStringLiteral("La série n'a pas pu être effacée : rien n'a changé."),
                         Titre);
    } else {
        direDiffere();
    }
    // Read again after a failure too, so the page shows what the record book really holds.
    rafraichir(eleve);
}

} // namespace tivarel::classe
