// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/bilan_eleve.h"

#include <QDateTime>

#include <cmath>

#include "carnet/analyse.h"
#include "carnet/apercu.h"
#include "carnet/consultation.h"
#include "carnet/csv.h"
#include "classe/classe.h"
#include "classe/graphique.h"
#include "runtime/runtime.h"

namespace tivarel::classe {

// Reads one child's series and exercises from a given moment on into a PageEleve of ready-written
// text, then turns that page into a Bilan for paper. lirePageEleve() does the reading from the
// record book; bilanDeLEleve() works only from the page it is given; ecrireBilanDeLEleve() chains
// the two and passes the result to ecrirePdf(). The small formatters keep moments, times and
// ranges worded alike on screen and paper.
QString dateLocale(std::int64_t utc)
{
    return QDateTime::fromSecsSinceEpoch(utc).toLocalTime().toString(
        QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString secondes(std::optional<double> valeur)
{
    // Rounded to a tenth before it is written: 2.46 becomes 24.6, then 25, then 2.5.
    return valeur ? QStringLiteral("%1 s").arg(carnet::decimal(std::round(*valeur * 10) / 10))
                  : QStringLiteral("—");
}

QString intervalle(const carnet::Serie &s)
{
    return QStringLiteral("%1 à %2").arg(carnet::decimal(s.minimum), carnet::decimal(s.maximum));
}

PageEleve lirePageEleve(const carnet::Consultation &consultation, Hote &hote, const QString &eleve,
                        std::int64_t debutUtc)
{
    PageEleve page;
    page.tableauSeries = {QStringLiteral("Ses séries"),
                          {QStringLiteral("Début"), QStringLiteral("Intervalle"),
                           QStringLiteral("Réussis"), QStringLiteral("Durée"),
                           QStringLiteral("Rendement/mn")},
                          {},
                          {}};
    page.groupes = {
        QStringLiteral("Les nombres difficiles"),
        {QStringLiteral("Nombres"), QStringLiteral("Exercices"), QStringLiteral("Temps médian")},
        {},
        {}};
    page.lents = {
        QStringLiteral("Les plus lents"),
        {QStringLiteral("Nombre"), QStringLiteral("Temps médian"), QStringLiteral("En lettres")},
        {},
        {}};
    // The titles and columns are already set here, so an empty name still returns headers without
    // rows; the window builds its own tables from that result.
    if (eleve.isEmpty()) {
        return page;
    }
    page.series = consultation.series(eleve);
    // A series that starts exactly at `debutUtc` stays.
    page.series.removeIf([debutUtc](const carnet::Serie &s) { return s.debutUtc < debutUtc; });
    // Walked backwards, so with three series row 0 is series[2]. The window counts on this mirror
    // order when it attaches each series' id to its row.
    for (qsizetype i = page.series.size() - 1; i >= 0; --i) {
        const carnet::Serie &s = page.series[i];
        page.tableauSeries.lignes << QStringList{
            dateLocale(s.debutUtc), intervalle(s), QString::number(s.reussis),
            QString::fromStdString(runtime::ecrireDuree(s.secondes)), carnet::decimal(s.rendement)};
    }
    std::vector<carnet::Exercice> exercices;
    for (carnet::LigneExercice &l : consultation.exercices(eleve)) {
        // Judged by the start of its series, with the same bound as above, so the tables of
        // numbers cover the same period as the table of series.
        if (l.serie.debutUtc >= debutUtc) {
            exercices.push_back(std::move(l.exercice));
        }
    }
    for (const carnet::Groupe &g : carnet::nombresDifficiles(exercices)) {
        page.groupes.lignes << QStringList{g.nom, QString::number(g.exercices),
                                           secondes(g.mediane)};
    }
    // The words of the slowest numbers in the spelling of the child's last series.
    const carnet::Serie derniere =
        page.series.isEmpty() ? carnet::Serie() : page.series.constLast();
    for (const carnet::NombreLent &n : carnet::plusLents(exercices, 10)) {
        page.lents.lignes << QStringList{QString::number(n.nombre), secondes(n.mediane),
                                         hote.mots(derniere.orthographe, derniere.pays, n.nombre)};
    }
    return page;
}

Bilan bilanDeLEleve(const QString &eleve, const PageEleve &page, const QString &periode)
{
    Bilan bilan;
    bilan.titre = QStringLiteral("Bilan de %1").arg(eleve);
    bilan.periode = QStringLiteral("Période : %1").arg(periode);
    // Captured by value, since the chart is built only when the account is painted, when `page`
    // may be gone.
    bilan.graphique = [eleve, series = page.series] { return graphiqueDuRendement(eleve, series); };
    // The chart draws every series of the period; the table only the most recent, so that the
    // account keeps to two pages however many series the child has.
    Tableau series = page.tableauSeries;
    // Signed, so fewer rows than the limit give a negative count and no note: 30 series leave 6
    // older ones, 24 leave 0.
    const qsizetype plusAnciennes = series.lignes.size() - SeriesSurLePapier;
    if (plusAnciennes > 0) {
        // Newest first, so cutting the tail drops the oldest; `series` is a copy and `page` keeps
        // all its rows.
        series.lignes.resize(SeriesSurLePapier);
        series.note =
            plusAnciennes == 1
                ? QStringLiteral("… et une série plus ancienne de la période, dans la courbe "
                                 "ci-dessus.")
                : QStringLiteral("… et %1 séries plus anciennes de la période, dans la courbe "
                                 "ci-dessus.")
                      .arg(plusAnciennes);
    }
    bilan.tableaux << series << page.groupes << page.lents;
    return bilan;
}

std::optional<QString> ecrireBilanDeLEleve(const carnet::Consultation &consultation, Hote &hote,
                                           const QString &eleve, QIODevice &sortie)
{
    // The whole period is asked for with zeros where the window passes the host's time and offset.
    const PageEleve page =
        lirePageEleve(consultation, hote, eleve, carnet::debutPeriode(carnet::Periode::Tout, 0, 0));
    return ecrirePdf(bilanDeLEleve(eleve, page, QStringLiteral("tout")), sortie);
}

} // namespace tivarel::classe
