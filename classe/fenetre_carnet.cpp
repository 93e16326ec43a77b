// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/fenetre_carnet.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

#include "carnet/analyse.h"
#include "carnet/consultation.h"
#include "carnet/csv.h"
#include "classe/classe.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"

namespace tivarel::classe {

namespace {

using carnet::Titre;

QString dateLocale(std::int64_t utc)
{
    return QDateTime::fromSecsSinceEpoch(utc).toLocalTime().toString(
        QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString secondes(std::optional<double> valeur)
{
    return valeur ? QStringLiteral("%1 s").arg(carnet::decimal(std::round(*valeur * 10) / 10))
                  : QStringLiteral("—");
}

QString intervalle(const carnet::Serie &s)
{
    return QStringLiteral("%1 à %2").arg(carnet::decimal(s.minimum), carnet::decimal(s.maximum));
}

QTableWidget *tableau(const QStringList &colonnes, const QString &nomAccessible)
{
    auto *t = new QTableWidget(0, static_cast<int>(colonnes.size()));
    t->setHorizontalHeaderLabels(colonnes);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setAccessibleName(nomAccessible);
    t->setTabKeyNavigation(false);
    return t;
}

void remplir(QTableWidget *t, int ligne, const QStringList &cellules)
{
    for (int c = 0; c < cellules.size(); ++c) {
        auto *cellule = new QTableWidgetItem(cellules[c]);
        if (c > 0) {
            cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        t->setItem(ligne, c, cellule);
    }
}

QLabel *titre(const QString &texte, QWidget *pour)
{
    auto *l = new QLabel(texte);
    l->setBuddy(pour);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

FenetreCarnet::FenetreCarnet(QWidget *parent, carnet::Consultation &consultation,
                             runtime::Boites &boites, Hote &hote)
    : QDialog(parent), m_consultation(consultation), m_boites(boites), m_hote(hote)
{
    construire();
    connecterEvenements();
    remplirEleves();
}

void FenetreCarnet::construire()
{
    setWindowTitle(Titre);
    setObjectName(QStringLiteral("carnet"));
    setAccessibleName(Titre);

    m_eleves = tableau({QStringLiteral("Élève"), QStringLiteral("Séries"),
                        QStringLiteral("Dernière"), QStringLiteral("Meilleur rendement")},
                       QStringLiteral("Les élèves"));
    m_eleves->setObjectName(QStringLiteral("eleves"));
    m_eleves->setMinimumWidth(380);

    m_graphique = new QChartView;
    m_graphique->setObjectName(QStringLiteral("graphique"));
    m_graphique->setAccessibleName(QStringLiteral("Rendement de chaque série au fil du temps"));
    m_graphique->setRenderHint(QPainter::Antialiasing);
    m_graphique->setMinimumSize(520, 230);
    m_graphique->chart()->legend()->hide();

    m_series =
        tableau({QStringLiteral("Début"), QStringLiteral("Intervalle"), QStringLiteral("Réussis"),
                 QStringLiteral("Durée"), QStringLiteral("Rendement/mn")},
                QStringLiteral("Les séries de l'élève"));
    m_series->setObjectName(QStringLiteral("series"));
    m_groupes = tableau(
        {QStringLiteral("Nombres"), QStringLiteral("Exercices"), QStringLiteral("Temps médian")},
        QStringLiteral("Les nombres difficiles, par groupe"));
    m_groupes->setObjectName(QStringLiteral("groupes"));
    m_groupes->setMinimumWidth(320);
    m_lents = tableau(
        {QStringLiteral("Nombre"), QStringLiteral("Temps médian"), QStringLiteral("En lettres")},
        QStringLiteral("Les dix nombres les plus lents"));
    m_lents->setObjectName(QStringLiteral("lents"));

    m_exporterSeries = new QPushButton(QStringLiteral("Exporter les &séries…"));
    m_exporterExercices = new QPushButton(QStringLiteral("Exporter les e&xercices…"));
    m_effacer = new QPushButton(QStringLiteral("&Effacer l'élève…"));
    m_fermer = new QPushButton(QStringLiteral("&Fermer"));
    m_exporterSeries->setObjectName(QStringLiteral("exporterSeries"));
    m_exporterExercices->setObjectName(QStringLiteral("exporterExercices"));
    m_effacer->setObjectName(QStringLiteral("effacer"));
    m_fermer->setObjectName(QStringLiteral("fermer"));
    m_fermer->setDefault(true);

    auto *gauche = new QVBoxLayout;
    gauche->addWidget(titre(QStringLiteral("&Élèves"), m_eleves));
    gauche->addWidget(m_eleves);
    auto *difficiles = new QHBoxLayout;
    auto *groupes = new QVBoxLayout;
    groupes->addWidget(titre(QStringLiteral("Les nombres &difficiles"), m_groupes));
    groupes->addWidget(m_groupes);
    auto *lents = new QVBoxLayout;
    lents->addWidget(titre(QStringLiteral("Les plus &lents"), m_lents));
    lents->addWidget(m_lents);
    difficiles->addLayout(groupes, 2);
    difficiles->addLayout(lents, 3);
    auto *droite = new QVBoxLayout;
    droite->addWidget(m_graphique, 2);
    droite->addWidget(titre(QStringLiteral("Ses sé&ries"), m_series));
    droite->addWidget(m_series, 2);
    droite->addLayout(difficiles, 3);
    auto *haut = new QHBoxLayout;
    haut->addLayout(gauche);
    haut->addLayout(droite, 1);
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(m_exporterSeries);
    boutons->addWidget(m_exporterExercices);
    boutons->addStretch();
    boutons->addWidget(m_effacer);
    boutons->addWidget(m_fermer);
    auto *tout = new QVBoxLayout(this);
    tout->addLayout(haut, 1);
    tout->addLayout(boutons);
    resize(1100, 720);
}

void FenetreCarnet::connecterEvenements()
{
    connect(m_eleves, &QTableWidget::itemSelectionChanged, this, &FenetreCarnet::montrerEleve);
    connect(m_exporterSeries, &QPushButton::clicked, this, [this] { exporter(false); });
    connect(m_exporterExercices, &QPushButton::clicked, this, [this] { exporter(true); });
    connect(m_effacer, &QPushButton::clicked, this, &FenetreCarnet::effacer);
    connect(m_fermer, &QPushButton::clicked, this, &QDialog::accept);
}

QString FenetreCarnet::eleveChoisi() const
{
    const QList<QTableWidgetItem *> choix = m_eleves->selectedItems();
    return choix.isEmpty() ? QString() : m_eleves->item(choix.front()->row(), 0)->text();
}

void FenetreCarnet::remplirEleves()
{
    const QList<carnet::Eleve> eleves = m_consultation.eleves();
    m_eleves->setRowCount(static_cast<int>(eleves.size()));
    for (int i = 0; i < eleves.size(); ++i) {
        const carnet::Eleve &e = eleves[i];
        remplir(m_eleves, i,
                {e.nom, QString::number(e.series), dateLocale(e.derniereUtc),
                 carnet::decimal(e.meilleurRendement)});
    }
    m_effacer->setEnabled(!eleves.isEmpty());
    if (!eleves.isEmpty()) {
        m_eleves->selectRow(0);
    } else {
        montrerEleve();
    }
}

void FenetreCarnet::montrerEleve()
{
    const QString eleve = eleveChoisi();
    const QList<carnet::Serie> series =
        eleve.isEmpty() ? QList<carnet::Serie>() : m_consultation.series(eleve);
    m_series->setRowCount(static_cast<int>(series.size()));
    // The most recent first, as the teacher looks for today's series.
    for (int i = 0; i < series.size(); ++i) {
        const carnet::Serie &s = series[series.size() - 1 - i];
        remplir(m_series, i,
                {dateLocale(s.debutUtc), intervalle(s), QString::number(s.reussis),
                 QString::fromStdString(runtime::ecrireDuree(s.secondes)),
                 carnet::decimal(s.rendement)});
    }
    tracer(series);

    // The words of the slowest numbers in the spelling of the child's last series.
    std::vector<carnet::Exercice> exercices;
    carnet::Serie derniere;
    if (!eleve.isEmpty()) {
        for (carnet::LigneExercice &l : m_consultation.exercices(eleve)) {
            exercices.push_back(std::move(l.exercice));
        }
    }
    if (!series.isEmpty()) {
        derniere = series.constLast();
    }
    const std::vector<carnet::Groupe> groupes = carnet::nombresDifficiles(exercices);
    m_groupes->setRowCount(static_cast<int>(groupes.size()));
    for (std::size_t i = 0; i < groupes.size(); ++i) {
        remplir(
            m_groupes, static_cast<int>(i),
            {groupes[i].nom, QString::number(groupes[i].exercices), secondes(groupes[i].mediane)});
    }
    const std::vector<carnet::NombreLent> lents = carnet::plusLents(exercices, 10);
    m_lents->setRowCount(static_cast<int>(lents.size()));
    for (std::size_t i = 0; i < lents.size(); ++i) {
        remplir(m_lents, static_cast<int>(i),
                {QString::number(lents[i].nombre), secondes(lents[i].mediane),
                 m_hote.mots(derniere.orthographe, derniere.pays, lents[i].nombre)});
        m_lents->item(static_cast<int>(i), 2)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void FenetreCarnet::tracer(const QList<carnet::Serie> &series)
{
    auto *graphique = new QChart;
    graphique->legend()->hide();
    graphique->setTitle(eleveChoisi().isEmpty()
                            ? QStringLiteral("Aucune série")
                            : QStringLiteral("Rendement par minute de %1").arg(eleveChoisi()));
    auto *ligne = new QLineSeries;
    auto *points = new QScatterSeries;
    points->setMarkerSize(9);
    double plusHaut = 1;
    for (const carnet::Serie &s : series) {
        const auto x = static_cast<qreal>(s.debutUtc) * 1000;
        ligne->append(x, s.rendement);
        points->append(x, s.rendement);
        plusHaut = std::max(plusHaut, s.rendement);
    }
    graphique->addSeries(ligne);
    graphique->addSeries(points);
    auto *temps = new QDateTimeAxis;
    temps->setFormat(QStringLiteral("dd/MM"));
    temps->setTitleText(QStringLiteral("Date"));
    auto *rendement = new QValueAxis;
    rendement->setRange(0, std::ceil(plusHaut * 1.1));
    rendement->setTitleText(QStringLiteral("Rendement/mn"));
    if (!series.isEmpty()) {
        const qint64 premier = series.front().debutUtc;
        const qint64 dernier = series.back().debutUtc;
        // A day on either side, so that a single point is not on the edge.
        temps->setRange(QDateTime::fromSecsSinceEpoch(premier - 86400),
                        QDateTime::fromSecsSinceEpoch(dernier + 86400));
    }
    graphique->addAxis(temps, Qt::AlignBottom);
    graphique->addAxis(rendement, Qt::AlignLeft);
    for (QAbstractSeries *s :
         {static_cast<QAbstractSeries *>(ligne), static_cast<QAbstractSeries *>(points)}) {
        s->attachAxis(temps);
        s->attachAxis(rendement);
    }
    // The point under the pointer: its date, range, exercises won and time.
    connect(points, &QScatterSeries::hovered, this, [series](const QPointF &point, bool dessus) {
        if (!dessus) {
            QToolTip::hideText();
            return;
        }
        for (const carnet::Serie &s : series) {
            if (static_cast<qreal>(s.debutUtc) * 1000 == point.x()) {
                QToolTip::showText(
                    QCursor::pos(),
                    QStringLiteral("%1\nNombres de %2\n%3 exercices réussis en %4\n%5 par minute")
                        .arg(dateLocale(s.debutUtc), intervalle(s), QString::number(s.reussis),
                             QString::fromStdString(runtime::ecrireDuree(s.secondes)),
                             carnet::decimal(s.rendement)));
                return;
            }
        }
    });
    QChart *ancien = m_graphique->chart();
    m_graphique->setChart(graphique);
    delete ancien;
}

void FenetreCarnet::exporter(bool exercices)
{
    const QString fichier = m_boites.fichierAEcrire(
        exercices ? QStringLiteral("Exporter les exercices")
                  : QStringLiteral("Exporter les séries"),
        QDir::home().filePath(exercices ? QStringLiteral("carnet-exercices.csv")
                                        : QStringLiteral("carnet-series.csv")));
    if (fichier.isEmpty()) {
        return;
    }
    if (const std::optional<QString> raison = m_hote.exporter(fichier, m_consultation, exercices)) {
        m_boites.message(QStringLiteral("Le fichier %1 ne peut pas être écrit : %2")
                             .arg(QDir::toNativeSeparators(fichier), *raison),
                         Titre);
    }
}

void FenetreCarnet::effacer()
{
    const QString eleve = eleveChoisi();
    if (eleve.isEmpty()) {
        return;
    }
    const int combien = m_eleves->item(m_eleves->selectedItems().front()->row(), 1)->text().toInt();
    const QString question =
        combien == 1 ? QStringLiteral("Effacer la série de %1 ? Elle sera perdue.").arg(eleve)
                     : QStringLiteral("Effacer les %1 séries de %2 ? Elles seront perdues.")
                           .arg(combien)
                           .arg(eleve);
    if (!m_boites.confirmer(question, Titre)) {
        return;
    }
    if (m_consultation.effacer(eleve) < 0) {
        m_boites.message(QStringLiteral("Les séries de %1 n'ont pas pu être effacées.").arg(eleve),
                         Titre);
    }
    remplirEleves();
}

} // namespace tivarel::classe
