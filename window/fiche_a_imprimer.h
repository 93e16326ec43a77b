// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// «Fiche à imprimer…», the dialog of a worksheet (fiches/): the range, how many numbers, the
// spelling and the country (the window's by default), the exercise, the seed (shown, and typed
// again to print the same sheet once more), the class's name (kept in the settings) and, when the
// teacher's code allows it, «les nombres difficiles de» a child of the record book. Its buttons
// show the sheet in a print preview, print it, or write it as PDF.
//
// The preview and the print dialog are modal boxes of the Boites, Qt PrintSupport's in the real
// ones, in a plug-in of their own (impression/impression.h) loaded the first time either is asked
// for: nothing of Qt PrintSupport is loaded before. The PDF is Qt Gui's (fiches::enregistrerPdf),
// through the save box of the Boites. The record book is asked, without waiting, for its children's
// names when the dialog opens and for a child's times by kind when one is chosen.

#include <QDialog>

#include <functional>
#include <optional>

#include "carnet/carnet.h"
#include "fiches/fiche.h"
#include "numbers/tables.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"
#include "window/interface_carnet.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tivarel::window {

// The dialog's title, and its menu item's.
inline const QString TitreFiche = QStringLiteral("Fiche à imprimer");

class FicheAImprimer final : public QDialog
{
    Q_OBJECT
public:
    struct Services
    {
        runtime::Boites &boites;
        runtime::SourceAleatoire &hasard; // the new seeds
        Carnet &carnet;
        numbers::TablesNombres &tables; // the window's, whose tables are built already
        // Whether the teacher may print a child's difficult numbers (the teacher's code).
        std::function<bool()> autoriserNombresDifficiles;
    };

    // The controls start from `depart` (the window's range, spelling and country; the date); the
    // seed is a new one, the class's name the one kept.
    FicheAImprimer(QWidget *parent, const fiches::DescriptionFiche &depart, Services services);

    // The sheet the controls describe, with the chosen child's difficult numbers.
    fiches::DescriptionFiche description() const;

private:
    void creerControles();
    void connecterEvenements();
    void choisir(const fiches::DescriptionFiche &depart);

    void nouvelleGraine_Click();
    void eleve_Change();
    void recevoirEleves(const QStringList &noms);
    void recevoirAntecedents(const QString &eleve, const carnet::Antecedents &antecedents);
    void apercu_Click();
    void imprimer_Click();
    void enregistrer_Click();

    // The sheet of the controls, the class's name kept for the next one.
    fiches::Fiche composer();

    Services m_services;
    QDate m_date;
    QString m_eleve; // the child whose times are known, or ""
    std::optional<fiches::MedianesParGenre>
        m_medianes;      // that child's, once the record book answered
    int m_exercices = 0; // that child's exercises the medians count

    QSpinBox *de;                // the smallest number of the draw
    QSpinBox *a;                 // the largest
    QSpinBox *combien;           // the rows on the sheet, 10 to 40
    QComboBox *orthographe;      // the spelling of the words
    QComboBox *pays;             // whose tens they use
    QComboBox *exercice;         // to read and write in digits, or to write in words
    QLineEdit *graine;           // the seed of the draw, digits only
    QPushButton *nouvelleGraine; // draws another seed
    QLineEdit *classe;           // the class's name in the header
    QComboBox *eleve;         // «les nombres difficiles de» a child, or nobody (the first item)
    QLabel *difficiles;       // what the child's choice puts on the sheet
    QPushButton *apercu;      // the print preview
    QPushButton *imprimer;    // the print dialog
    QPushButton *enregistrer; // the PDF, through a save box
    QLabel *etat;             // «Fichier écrit : …»
};

} // namespace tivarel::window
