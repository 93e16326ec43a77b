// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "carnet/apercu.h"
#include "carnet/carnet.h"
#include "classe/bilan.h"

class QChartView;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QTabWidget;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTableWidget;

namespace tivarel::carnet {
class Consultation;
}
namespace tivarel::runtime {
class Boites;
}

namespace tivarel::classe {

class Hote;
class PageClasse;

// Three pages: «La classe», the overview of every child (PageClasse), which opens first; the
// child's page, with the children on the left and, for the child selected, the chart of the rate
// over time, the table of the series and «les nombres difficiles». The period chosen beside the
// pages applies to both. The exports and «Effacer» below.
class FenetreCarnet final : public QDialog
{
    Q_OBJECT
public:
    FenetreCarnet(QWidget *parent, carnet::Consultation &consultation, runtime::Boites &boites,
                  Hote &hote);

private:
    void construire();
    QWidget *construirePageEleve();
    QHBoxLayout *construireBoutons();
    QWidget *construirePageClasse();
    QWidget *construirePeriode();
    QWidget *construirePageCourbe();
    void ajusterALEcran();
    void connecterEvenements();
    void remplirEleves();
    void montrerClasse();
    void montrerEleve();
    void ouvrirEleve(const QString &eleve);
    void montrerRegles();
    std::int64_t debutDeLaPeriode() const;
    void tracer(const QList<carnet::Serie> &series);
    void tracerClasse();
    enum class Export { Series, Exercices, Classe };
    void exporter(Export quoi);
    // Where an account goes: the print preview, the print dialog, or a PDF file where the teacher
    // says (the order of the buttons' menus).
    enum class Vers { Apercu, Imprimante, Pdf };
    // The child's account, or the class's, as the page shows it; none without a child chosen.
    std::optional<Bilan> bilanAImprimer(bool classe) const;
    void imprimerBilan(bool classe, Vers vers);
    void imprimerFicheDeLaClasse(Vers vers);
    void versLePapier(Vers vers, const QString &titre,
                      const std::function<int(QPagedPaintDevice &)> &pages, const QString &question,
                      const QString &propose,
                      const std::function<std::optional<QString>(const QString &)> &enregistrer);
    // Below the pages, where the file went; a message when it could not be written.
    void annoncer(const QString &fichier, const std::optional<QString> &raison);
    void effacer();
    void renommer();
    void deplacerSerie();
    void effacerSerie();
    QString serieChoisie() const;
    // After a correction: that the school's server, out of reach, will have it later.
    void direDiffere();
    // Everything read again after a change, on the child's page of `eleve`.
    void rafraichir(const QString &eleve);
    // The name typed for a child, as the record book keeps it, the class's own spelling when the
    // class has the child already; nothing, with a message, when nothing is left of it.
    std::optional<QString> nomTape(const QString &invite, const QString &defaut);
    QString eleveChoisi() const;

    carnet::Consultation &m_consultation;
    runtime::Boites &m_boites;
    Hote &m_hote; // the words of the slowest numbers and the exports, from the program's tables
    carnet::Seuils m_seuils; // of the colours and of «À aider», from the settings
    carnet::Apercu m_apercu; // as «La classe» shows it, for its export

    QTabWidget *m_pages = nullptr;  // «La classe», then the child's page
    PageClasse *m_classe = nullptr; // the overview
    QComboBox *m_periode = nullptr; // cette semaine, ce mois, tout
    QComboBox *m_ecole = nullptr;   // reading a server: «toute l'école» or one class
    QPushButton *m_exporterClasse = nullptr;
    QPushButton *m_imprimerClasse =
        nullptr;                          // the overview on paper: its menu, as m_imprimerBilan's
    QPushButton *m_ficheClasse = nullptr; // «les nombres difficiles de la classe» on a worksheet
    std::vector<int> m_difficiles;        // those numbers, the slowest first
    carnet::Serie m_derniere;             // the last series, whose spelling and country they take
    QPushButton *m_regles = nullptr;      // the rules of the colours and of «À aider»
    QChartView *m_graphiqueClasse = nullptr; // the class's median rate by week
    QCheckBox *m_chaqueEnfant = nullptr;     // with each child's line too
    carnet::CourbeClasse m_courbe;           // what it draws

    QTableWidget *m_eleves = nullptr;  // name, series, last date, best rate
    QChartView *m_graphique = nullptr; // the rate of each series over time
    QTableWidget *m_series = nullptr;  // the child's series
    QTableWidget *m_groupes = nullptr; // the kinds of numbers: exercises and median time
    QTableWidget *m_lents = nullptr;   // the ten slowest numbers with their words
    QPushButton *m_exporterSeries = nullptr;
    QPushButton *m_exporterExercices = nullptr;
    QPushButton *m_effacer = nullptr;
    QPushButton *m_renommer = nullptr;     // the child selected
    QPushButton *m_deplacer = nullptr;     // the series selected, to another child
    QPushButton *m_effacerSerie = nullptr; // the series selected
    // The child's account on paper: a menu of «Aperçu», «Imprimer…», «Enregistrer en PDF…».
    QPushButton *m_imprimerBilan = nullptr;
    QPushButton *m_fermer = nullptr;
    QLabel *m_etat = nullptr; // where the last export went
};

} // namespace tivarel::classe
