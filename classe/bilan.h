// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The accounts on paper, for the parents' meeting or the school's file: the child's (its name,
// the period, the chart of its rate as the window draws it, its series, «les nombres difficiles»
// and the slowest numbers with their words) on A4 portrait, and the class's (the overview's grid)
// on A4 landscape. The window fills a Bilan with what its pages show, so that the paper says what
// the screen says; dessinerBilan() paints it on any paged device (a PDF, a printer): the texts and
// the tables through a QTextDocument laid out in pages, the chart rendered through its scene, in
// vectors, so that it is sharp in print and its text can be read back.

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QChart;
class QIODevice;
class QPagedPaintDevice;
class QTableWidget;

namespace tivarel::classe {

struct Tableau
{
    QString titre;
    QStringList colonnes;
    QList<QStringList> lignes;
    QString note; // a line under the table, such as what it leaves out; none when empty
};

// A table as a QTableWidget shows it: its headers and its cells' texts, in its order.
Tableau tableauDe(const QString &titre, const QTableWidget &table);

struct Bilan
{
    QString titre;   // «Bilan de Léa», «La classe»
    QString periode; // «Période : tout»
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The chart under the title, a new one each time it is painted (the page's scene owns it);
    // none for no chart.
    std::function<QChart *()> graphique;
    QList<Tableau> tableaux; // after the chart, each under its title, cut across pages as needed
    double points = 10;      // the text's size: smaller for a grid of many columns
};

// Paints the account on the device, A4 whatever its resolution, and returns the number of pages;
// 0 when the device could not be painted on.
int dessinerBilan(const Bilan &bilan, QPagedPaintDevice &peripherique);

// The account as PDF, fonts embedded, written on the device: nothing, or a French sentence saying
// why it could not be.
std::optional<QString> ecrirePdf(const Bilan &bilan, QIODevice &sortie);

// The account as PDF, fonts embedded, into the file, replaced whole only once the PDF is
// complete; nothing, or a French sentence saying why it could not be written.
std::optional<QString> enregistrerBilan(const Bilan &bilan, const QString &chemin);

} // namespace tivarel::classe
