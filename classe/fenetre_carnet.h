// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "carnet/carnet.h"

class QChartView;
class QLabel;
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

// The children on the left; for the child selected, the chart of the rate over time, the table
// of the series and «les nombres difficiles»; the exports and «Effacer» below.
class FenetreCarnet final : public QDialog
{
    Q_OBJECT
public:
    FenetreCarnet(QWidget *parent, carnet::Consultation &consultation, runtime::Boites &boites,
                  Hote &hote);

private:
    void construire();
    void ajusterALEcran();
    void connecterEvenements();
    void remplirEleves();
    void montrerEleve();
    void tracer(const QList<carnet::Serie> &series);
    void exporter(bool exercices);
    void effacer();
    QString eleveChoisi() const;

    carnet::Consultation &m_consultation;
    runtime::Boites &m_boites;
    Hote &m_hote; // the words of the slowest numbers and the exports, from the program's tables

    QTableWidget *m_eleves = nullptr;  // name, series, last date, best rate
    QChartView *m_graphique = nullptr; // the rate of each series over time
    QTableWidget *m_series = nullptr;  // the child's series
    QTableWidget *m_groupes = nullptr; // the kinds of numbers: exercises and median time
    QTableWidget *m_lents = nullptr;   // the ten slowest numbers with their words
    QPushButton *m_exporterSeries = nullptr;
    QPushButton *m_exporterExercices = nullptr;
    QPushButton *m_effacer = nullptr;
    QPushButton *m_fermer = nullptr;
    QLabel *m_etat = nullptr; // where the last export went
};

} // namespace tivarel::classe
