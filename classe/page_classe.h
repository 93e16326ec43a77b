// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "carnet/apercu.h"

class QLabel;
class QListWidget;
class QTableWidget;

namespace tivarel::classe {

class Hote;

// «La classe», the carnet window's first page: the grid of the children with one coloured cell per
// kind of number and the class's line last, «À aider» with its reasons, and «Les nombres
// difficiles de la classe». It shows what carnet::apercu computes; every column sorts, and a
// double click on a child asks for the child's page.
class PageClasse final : public QWidget
{
    Q_OBJECT
public:
    explicit PageClasse(Hote &hote);

    // Shows the overview, and the class's slowest numbers with their words in the spelling of
    // `derniere`, the class's latest series.
    void montrer(const carnet::Apercu &apercu, const std::vector<carnet::NombreDeLaClasse> &nombres,
                 const carnet::Serie &derniere, const carnet::Seuils &seuils);

signals:
    void eleveDemande(const QString &eleve);

private:
    void construire();
    void connecterEvenements();
    void remplirGrille(const carnet::Apercu &apercu, const carnet::Seuils &seuils);
    void remplirAAider(const carnet::Apercu &apercu);
    void remplirNombres(const std::vector<carnet::NombreDeLaClasse> &nombres,
                        const carnet::Serie &derniere);
    void demanderEleve(int ligne);

    Hote &m_hote; // the words of the numbers

    QTableWidget *m_grille = nullptr;  // a line per child, the class's last
    QLabel *m_legende = nullptr;       // what the marks and colours say
    QListWidget *m_aAider = nullptr;   // the children to help, with why
    QTableWidget *m_nombres = nullptr; // the class's slowest numbers
};

} // namespace tivarel::classe
