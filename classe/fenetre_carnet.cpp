// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/fenetre_carnet.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>

#include "carnet/analyse.h"
#include "carnet/consultation.h"
#include "carnet/csv.h"
#include "classe/bilan.h"
#include "classe/bilan_eleve.h"
#include "classe/classe.h"
#include "classe/elements.h"
#include "classe/graphique.h"
#include "classe/page_classe.h"
#include "fiches/fiche.h"
#include "numbers/variantes.h"
#include "runtime/qt/reglages.h"
#include "runtime/runtime.h"
#include "runtime/widgets/boites.h"

namespace tivarel::classe {

namespace {

using carnet::Titre;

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

// The table's rows as the page's reading wrote them.
void remplir(QTableWidget *t, const Tableau &tableau)
{
    t->setRowCount(static_cast<int>(tableau.lignes.size()));
    for (int l = 0; l < tableau.lignes.size(); ++l) {
        remplir(t, l, tableau.lignes[l]);
    }
}

// Under the button, the three ways of an account to paper, as «Fiche à imprimer…» offers them.
void menuDImpression(QPushButton *bouton)
{
    auto *menu = new QMenu(bouton);
    menu->setObjectName(QStringLiteral("papier"));
    for (const auto &[texte, nom] : {std::pair{QStringLiteral("&Aperçu"), "apercu"},
                                     {QStringLiteral("&Imprimer…"), "imprimer"},
                                     {QStringLiteral("&Enregistrer en PDF…"), "enregistrer"}}) {
        menu->addAction(texte)->setObjectName(QString::fromLatin1(nom));
    }
    bouton->setMenu(menu);
}

// Above everything, what the school's server refused of this computer's series; hidden when
// it took them all.
QLabel *avisEnvoi(const carnet::Consultation &consultation)
{
    auto *avis = new QLabel(carnet::phraseNonEnvoyees(consultation.nonEnvoyees()));
    avis->setObjectName(QStringLiteral("nonEnvoyees"));
    avis->setWordWrap(true);
    avis->setTextFormat(Qt::PlainText);
    avis->setFrameShape(QFrame::StyledPanel);
    avis->setMargin(6);
    avis->setVisible(!avis->text().isEmpty());
    return avis;
}

// The size the window opens at, where the screen holds it.
constexpr QSize TailleVoulue(1100, 720);
// The window manager's frame around the window, until the window is shown and its own is known.
constexpr QMargins CadreEstime(4, 32, 4, 4);
// The chart's smallest size, still readable.
constexpr QSize GraphiqueMinimum(300, 150);

// The rate axis: about four steps of 1, 2 or 5 times a power of ten, from 0 to a step above the
// highest rate, so that the highest point is never on the chart's edge.
struct Graduation
{
    double pas;
    double haut;
};

Graduation graduer(double plusHaut)
{
    const double brut = std::max(plusHaut, 1.0) / 4;
    const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
    double pas = 10 * puissance;
    for (const double facteur : {1.0, 2.0, 5.0}) {
        if (facteur * puissance >= brut * (1 - 1e-9)) {
            pas = facteur * puissance;
            break;
        }
    }
    return {pas, (std::floor(plusHaut / pas + 1e-9) + 1) * pas};
}

// The width of a series' label under the chart.
qreal largeurDUneEtiquette(const QCategoryAxis *axe)
{
    return QFontMetricsF(axe->labelsFont()).horizontalAdvance(QStringLiteral("00/00"));
}

} // namespace

// Under the chart, the day and the hour of as many series as the plot's width holds side by
// side, evenly spread, the latest always among them; two series in the same minute are named once.
// The axis gives each of its k labels 1 / (k + 1) of its width, less its padding, and cuts what
// is longer: the hour goes under the day.
void etiqueter(QCategoryAxis *axe, const QList<carnet::Serie> &series, qreal largeur)
{
    const qreal place = largeurDUneEtiquette(axe) + 12;
    const auto auPlus = std::max<qsizetype>(1, static_cast<qsizetype>(largeur / place) - 1);
    const qsizetype saut = std::max<qsizetype>(1, (series.size() + auPlus - 1) / auPlus);
    QStringList textes;
    QList<qreal> positions;
    for (qsizetype i = series.size() - 1; i >= 0; i -= saut) {
        const QString texte = QDateTime::fromSecsSinceEpoch(series[i].debutUtc)
                                  .toLocalTime()
                                  .toString(QStringLiteral("dd/MM'<br>'HH:mm"));
        if (!textes.contains(texte)) {
            textes.prepend(texte);
            positions.prepend(static_cast<qreal>(i));
        }
    }
    if (textes == axe->categoriesLabels()) {
        return; // as they are: the plot keeps its size
    }
    for (const QString &ancienne : axe->categoriesLabels()) {
        axe->remove(ancienne);
    }
    for (qsizetype i = 0; i < textes.size(); ++i) {
        axe->append(textes[i], positions[i]);
    }
}

namespace {

// The rate axis of a chart whose highest rate is `plusHaut`, on round steps from 0.
QValueAxis *axeDuRendement(double plusHaut)
{
    const Graduation graduation = graduer(plusHaut);
    auto *rendement = new QValueAxis;
    rendement->setTitleText(QStringLiteral("Rendement/mn"));
    rendement->setRange(0, graduation.haut);
    rendement->setTickType(QValueAxis::TicksDynamic);
    rendement->setTickAnchor(0);
    rendement->setTickInterval(graduation.pas);
    rendement->setLabelFormat(QStringLiteral("%.6g")); // 0,5 1 1,5: as the tables write them
    return rendement;
}

// What the bubble of a point says.
QString bulle(const carnet::Serie &s)
{
    return QStringLiteral("%1\nNombres de %2\n%3 exercices réussis en %4\n%5 par minute")
        .arg(dateLocale(s.debutUtc), intervalle(s), QString::number(s.reussis),
             QString::fromStdString(runtime::ecrireDuree(s.secondes)),
             carnet::decimal(s.rendement));
}

// A line of text that gives way to the buttons beside it: cut in the middle when it does not
// fit (its tooltip holds it whole).
class Etat final : public QLabel
{
public:
    Etat() { setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        QPainter peintre(this);
        peintre.setPen(palette().color(foregroundRole()));
        peintre.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
    }
};

} // namespace

QChart *graphiqueDuRendement(const QString &eleve, const QList<carnet::Serie> &series)
{
    auto *graphique = new QChart;
    graphique->legend()->hide();
    graphique->setLocale(QLocale(QLocale::French));
    graphique->setLocalizeNumbers(true);
    // The plot takes the room: no rounded corners nor margins.
    graphique->setBackgroundRoundness(0);
    graphique->layout()->setContentsMargins(0, 0, 0, 0);
    graphique->setTitle(eleve.isEmpty() ? QStringLiteral("Aucune série")
                                        : QStringLiteral("Rendement par minute de %1").arg(eleve));
    auto *ligne = new QLineSeries;
    auto *points = new QScatterSeries;
    points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points->setMarkerSize(12);
    double plusHaut = 0;
    for (int i = 0; i < series.size(); ++i) {
        const double rendement = std::isfinite(series[i].rendement) ? series[i].rendement : 0;
        ligne->append(i, rendement);
        points->append(i, rendement);
        plusHaut = std::max(plusHaut, rendement);
    }
    graphique->addSeries(ligne);
    graphique->addSeries(points);

    auto *quand = new QCategoryAxis;
    quand->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    quand->setTitleText(QStringLiteral("Séries, de la plus ancienne à la plus récente"));
    quand->setRange(-0.5, std::max<qsizetype>(series.size(), 1) - 0.5);
    // On the right, room for the half of the latest series' label that passes the plot's edge.
    graphique->setMargins(QMargins(4, 0, qRound(largeurDUneEtiquette(quand) / 2) + 4, 0));
    QValueAxis *rendement = axeDuRendement(plusHaut);
    graphique->addAxis(quand, Qt::AlignBottom);
    graphique->addAxis(rendement, Qt::AlignLeft);
    for (QAbstractSeries *s :
         {static_cast<QAbstractSeries *>(ligne), static_cast<QAbstractSeries *>(points)}) {
        s->attachAxis(quand);
        s->attachAxis(rendement);
    }
    // The labels under the chart, again when its width changes.
    QObject::connect(
        graphique, &QChart::plotAreaChanged, graphique,
        [quand, series](const QRectF &trace) { etiqueter(quand, series, trace.width()); });
    return graphique;
}

FenetreCarnet::FenetreCarnet(QWidget *parent, carnet::Consultation &consultation,
                             runtime::Boites &boites, Hote &hote)
    : QDialog(parent), m_consultation(consultation), m_boites(boites), m_hote(hote),
      m_seuils(carnet::seuilsDesReglages(*reglages::ouvrir()))
{
    construire();
    connecterEvenements();
    remplirEleves();
}

// The window is built as it shows: the child's page, the buttons below the pages, «La classe»,
// the period in the pages' corner, the class's curve, then the pages with the buttons under them.
void FenetreCarnet::construire()
{
    setWindowTitle(Titre);
    setObjectName(QStringLiteral("carnet"));
    setAccessibleName(Titre);

    QWidget *eleve = construirePageEleve();
    QHBoxLayout *boutons = construireBoutons();
    QWidget *classe = construirePageClasse();
    QWidget *coin = construirePeriode();
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addTab(classe, QStringLiteral("La &classe"));
    m_pages->addTab(eleve, QStringLiteral("L'élè&ve"));
    m_pages->addTab(construirePageCourbe(), QStringLiteral("La co&urbe de la classe"));
    m_pages->setCornerWidget(coin, Qt::TopRightCorner);
    auto *tout = new QVBoxLayout(this);
    tout->addWidget(avisEnvoi(m_consultation));
    tout->addWidget(m_pages, 1);
    tout->addLayout(boutons);
    ajusterALEcran();
}

// The child's page: the children on the left; on the right the chart, the series and what may
// be done with the one selected, the kinds of numbers and the slowest numbers side by side. On a
// screen too small for all of it, the page scrolls; the buttons below the pages stay.
QWidget *FenetreCarnet::construirePageEleve()
{
    m_eleves = tableau({QStringLiteral("Élève"), QStringLiteral("Séries"),
                        QStringLiteral("Dernière"), QStringLiteral("Meilleur\nrendement")},
                       QStringLiteral("Les élèves"));
    m_eleves->setObjectName(QStringLiteral("eleves"));
    // The names take what the figures leave, cut at the end when they are long.
    m_eleves->horizontalHeader()->setStretchLastSection(false);
    m_eleves->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_eleves->setTextElideMode(Qt::ElideRight);
    m_eleves->setWordWrap(false); // else cut at its first hyphen or blank: «Anne-…»

    m_graphique = new QChartView;
    m_graphique->setObjectName(QStringLiteral("graphique"));
    m_graphique->setAccessibleName(QStringLiteral("Rendement de chaque série au fil du temps"));
    m_graphique->setRenderHint(QPainter::Antialiasing);
    m_graphique->setMinimumSize(GraphiqueMinimum);
    m_graphique->chart()->legend()->hide();

    // The columns of the child's tables, as its account prints them.
    const PageEleve vide = lirePageEleve(m_consultation, m_hote, {}, 0);
    m_series = tableau(vide.tableauSeries.colonnes, QStringLiteral("Les séries de l'élève"));
    m_series->setObjectName(QStringLiteral("series"));
    m_groupes =
        tableau(vide.groupes.colonnes, QStringLiteral("Les nombres difficiles, par groupe"));
    m_groupes->setObjectName(QStringLiteral("groupes"));
    m_lents = tableau(vide.lents.colonnes, QStringLiteral("Les dix nombres les plus lents"));
    m_lents->setObjectName(QStringLiteral("lents"));

    m_renommer = new QPushButton(QStringLiteral("Reno&mmer l'élève…"));
    m_renommer->setObjectName(QStringLiteral("renommer"));
    m_deplacer = new QPushButton(QStringLiteral("Déplacer la sér&ie…"));
    m_deplacer->setObjectName(QStringLiteral("deplacerSerie"));
    m_effacerSerie = new QPushButton(QStringLiteral("Effacer l&a série…"));
    m_effacerSerie->setObjectName(QStringLiteral("effacerSerie"));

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
    difficiles->addLayout(groupes, 1);
    difficiles->addLayout(lents, 1);
    auto *droite = new QVBoxLayout;
    droite->addWidget(m_graphique, 3);
    droite->addWidget(titre(QStringLiteral("Ses sé&ries"), m_series));
    droite->addWidget(m_series, 2);
    auto *retouches = new QHBoxLayout;
    retouches->addWidget(m_renommer);
    retouches->addStretch(1);
    retouches->addWidget(m_deplacer);
    retouches->addWidget(m_effacerSerie);
    droite->addLayout(retouches);
    droite->addLayout(difficiles, 2);
    auto *haut = new QHBoxLayout;
    haut->addLayout(gauche);
    haut->addLayout(droite, 1);
    auto *contenu = new QWidget;
    contenu->setLayout(haut);
    haut->setContentsMargins(0, 0, 0, 0);
    auto *defilement = new QScrollArea;
    defilement->setObjectName(QStringLiteral("defilement"));
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setWidget(contenu);
    return defilement;
}

// Below the pages, for the child selected: its exports, its account on paper, where the last
// file went, «Effacer» and «Fermer».
QHBoxLayout *FenetreCarnet::construireBoutons()
{
    m_exporterSeries = new QPushButton(QStringLiteral("Exporter les &séries…"));
    m_exporterExercices = new QPushButton(QStringLiteral("Exporter les e&xercices…"));
    m_effacer = new QPushButton(QStringLiteral("&Effacer l'élève…"));
    m_fermer = new QPushButton(QStringLiteral("&Fermer"));
    m_exporterSeries->setObjectName(QStringLiteral("exporterSeries"));
    m_exporterExercices->setObjectName(QStringLiteral("exporterExercices"));
    m_effacer->setObjectName(QStringLiteral("effacer"));
    m_fermer->setObjectName(QStringLiteral("fermer"));
    m_fermer->setDefault(true);
    m_etat = new Etat;
    m_etat->setObjectName(QStringLiteral("etat"));
    m_imprimerBilan = new QPushButton(QStringLiteral("Imprimer le &bilan…"));
    m_imprimerBilan->setObjectName(QStringLiteral("imprimerBilan"));
    menuDImpression(m_imprimerBilan);

    auto *boutons = new QHBoxLayout;
    boutons->addWidget(m_exporterSeries);
    boutons->addWidget(m_exporterExercices);
    boutons->addWidget(m_imprimerBilan);
    boutons->addWidget(m_etat, 1);
    boutons->addWidget(m_effacer);
    boutons->addWidget(m_fermer);
    return boutons;
}

// «La classe»: the overview, with its export, its account on paper and its rules under it.
QWidget *FenetreCarnet::construirePageClasse()
{
    m_classe = new PageClasse(m_hote);
    m_exporterClasse = new QPushButton(QStringLiteral("Exp&orter la classe…"));
    m_exporterClasse->setObjectName(QStringLiteral("exporterClasse"));
    m_regles = new QPushButton(QStringLiteral("A&ide…"));
    m_regles->setObjectName(QStringLiteral("regles"));
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->addWidget(m_classe, 1);
    auto *boutons = new QHBoxLayout;
    m_imprimerClasse = new QPushButton(QStringLiteral("I&mprimer la classe…"));
    m_imprimerClasse->setObjectName(QStringLiteral("imprimerClasse"));
    menuDImpression(m_imprimerClasse);
    m_ficheClasse = new QPushButton(QStringLiteral("Fic&he de ces nombres…"));
    m_ficheClasse->setObjectName(QStringLiteral("ficheClasse"));
    m_ficheClasse->setToolTip(
        QStringLiteral("Une fiche à lire et écrire en chiffres : les nombres difficiles de la "
                       "classe, puis des nombres tirés s'il en manque pour dix lignes."));
    menuDImpression(m_ficheClasse);
    boutons->addWidget(m_exporterClasse);
    boutons->addWidget(m_imprimerClasse);
    boutons->addWidget(m_ficheClasse);
    boutons->addStretch(1);
    boutons->addWidget(m_regles);
    colonne->addLayout(boutons);
    return page;
}

// In the pages' corner, the period, the same for every page; reading a school's server, the
// whole school or one class of its list before it.
QWidget *FenetreCarnet::construirePeriode()
{
    m_periode = new QComboBox;
    m_periode->setObjectName(QStringLiteral("periode"));
    m_periode->addItem(QStringLiteral("cette semaine"), int(carnet::Periode::Semaine));
    m_periode->addItem(QStringLiteral("ce mois"), int(carnet::Periode::Mois));
    m_periode->addItem(QStringLiteral("tout"), int(carnet::Periode::Tout));
    m_periode->setCurrentIndex(2);
    auto *coin = new QWidget;
    auto *periode = new QHBoxLayout(coin);
    periode->setContentsMargins(0, 0, 0, 2);
    m_ecole = new QComboBox;
    m_ecole->setObjectName(QStringLiteral("ecole"));
    m_ecole->addItem(QStringLiteral("toute l'école"), QString());
    for (const QString &classe : m_consultation.classes()) {
        m_ecole->addItem(classe, classe);
    }
    m_ecole->setCurrentIndex(std::max(0, m_ecole->findData(m_consultation.classeChoisie())));
    if (m_consultation.serveur()) {
        auto *etiquetteEcole = new QLabel(QStringLiteral("C&lasse :"));
        etiquetteEcole->setBuddy(m_ecole);
        periode->addWidget(etiquetteEcole);
        periode->addWidget(m_ecole);
    } else {
        m_ecole->hide();
        m_ecole->setParent(coin);
    }
    auto *etiquette = new QLabel(QStringLiteral("&Période :"));
    etiquette->setBuddy(m_periode);
    periode->addWidget(etiquette);
    periode->addWidget(m_periode);
    return coin;
}

// The class's curve, with each child's line on request.
QWidget *FenetreCarnet::construirePageCourbe()
{
    m_graphiqueClasse = new QChartView;
    m_graphiqueClasse->setObjectName(QStringLiteral("graphiqueClasse"));
    m_graphiqueClasse->setAccessibleName(
        QStringLiteral("Rendement médian de la classe, semaine par semaine"));
    m_graphiqueClasse->setRenderHint(QPainter::Antialiasing);
    m_graphiqueClasse->setMinimumSize(GraphiqueMinimum);
    m_chaqueEnfant = new QCheckBox(QStringLiteral("Une courbe par enfan&t"));
    m_chaqueEnfant->setObjectName(QStringLiteral("chaqueEnfant"));
    auto *page = new QWidget;
    auto *colonne = new QVBoxLayout(page);
    colonne->addWidget(m_graphiqueClasse, 1);
    colonne->addWidget(m_chaqueEnfant);
    return page;
}

// The size it opens at, within the screen's available area less the frame; showing the dialog
// then moves it inside that area.
void FenetreCarnet::ajusterALEcran()
{
    const QScreen *ecran = screen();
    QSize taille = TailleVoulue;
    if (ecran) {
        const QSize place =
            ecran->availableGeometry().size() - QSize(CadreEstime.left() + CadreEstime.right(),
                                                      CadreEstime.top() + CadreEstime.bottom());
        taille = taille.boundedTo(place).expandedTo(minimumSizeHint());
    }
    resize(taille);
}

void FenetreCarnet::connecterEvenements()
{
    connect(m_eleves, &QTableWidget::itemSelectionChanged, this, &FenetreCarnet::montrerEleve);
    connect(m_exporterSeries, &QPushButton::clicked, this, [this] { exporter(Export::Series); });
    connect(m_exporterExercices, &QPushButton::clicked, this,
            [this] { exporter(Export::Exercices); });
    connect(m_exporterClasse, &QPushButton::clicked, this, [this] { exporter(Export::Classe); });
    connect(m_regles, &QPushButton::clicked, this, &FenetreCarnet::montrerRegles);
    for (const auto &[bouton, classe] :
         {std::pair{m_imprimerBilan, false}, std::pair{m_imprimerClasse, true}}) {
        const QList<QAction *> vers = bouton->menu()->actions();
        for (int i = 0; i < vers.size(); ++i) {
            connect(vers[i], &QAction::triggered, this,
                    [this, classe = classe, i] { imprimerBilan(classe, static_cast<Vers>(i)); });
        }
    }
    const QList<QAction *> versLaFiche = m_ficheClasse->menu()->actions();
    for (int i = 0; i < versLaFiche.size(); ++i) {
        connect(versLaFiche[i], &QAction::triggered, this,
                [this, i] { imprimerFicheDeLaClasse(static_cast<Vers>(i)); });
    }
    connect(m_classe, &PageClasse::eleveDemande, this, &FenetreCarnet::ouvrirEleve);
    connect(m_chaqueEnfant, &QCheckBox::toggled, this, &FenetreCarnet::tracerClasse);
    connect(m_periode, &QComboBox::currentIndexChanged, this, [this] {
        montrerClasse();
        montrerEleve();
    });
    connect(m_ecole, &QComboBox::currentIndexChanged, this, [this] {
        m_consultation.choisirClasse(m_ecole->currentData().toString());
        setWindowTitle(
            carnet::titreDuServeur(m_consultation.classeChoisie(), m_consultation.chemin()));
        remplirEleves();
    });
    connect(m_effacer, &QPushButton::clicked, this, &FenetreCarnet::effacer);
    connect(m_renommer, &QPushButton::clicked, this, &FenetreCarnet::renommer);
    connect(m_deplacer, &QPushButton::clicked, this, &FenetreCarnet::deplacerSerie);
    connect(m_effacerSerie, &QPushButton::clicked, this, &FenetreCarnet::effacerSerie);
    connect(m_series, &QTableWidget::itemSelectionChanged, this, [this] {
        m_deplacer->setEnabled(!serieChoisie().isEmpty());
        m_effacerSerie->setEnabled(!serieChoisie().isEmpty());
    });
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
        m_eleves->item(i, 0)->setToolTip(e.nom);
    }
    // Room for the figures whole and for the start of a name.
    int largeur = 2 * m_eleves->frameWidth() + m_eleves->verticalScrollBar()->sizeHint().width() +
                  m_eleves->fontMetrics().horizontalAdvance(QStringLiteral("Marie-Chantal"));
    for (int c = 1; c < m_eleves->columnCount(); ++c) {
        m_eleves->resizeColumnToContents(c);
        largeur += m_eleves->columnWidth(c);
    }
    m_eleves->setMinimumWidth(largeur);
    m_effacer->setEnabled(!eleves.isEmpty());
    m_renommer->setEnabled(!eleves.isEmpty());
    montrerClasse();
    if (!eleves.isEmpty()) {
        m_eleves->selectRow(0);
    } else {
        montrerEleve();
    }
}

std::int64_t FenetreCarnet::debutDeLaPeriode() const
{
    const runtime::DateLocale maintenant = m_hote.maintenant();
    return carnet::debutPeriode(static_cast<carnet::Periode>(m_periode->currentData().toInt()),
                                maintenant.utc, maintenant.decalage);
}

void FenetreCarnet::montrerClasse()
{
    const runtime::DateLocale maintenant = m_hote.maintenant();
    const std::vector<carnet::SerieDeLaClasse> series = m_consultation.seriesDeLaClasse();
    // The measures of the exercises by the database's own aggregates: none is read here.
    const carnet::Mesures mesures = m_consultation.mesures(debutDeLaPeriode());
    m_apercu =
        carnet::apercu(series, mesures, maintenant.utc, maintenant.decalage,
                       static_cast<carnet::Periode>(m_periode->currentData().toInt()), m_seuils);
    const std::vector<carnet::NombreDeLaClasse> difficiles =
        carnet::nombresDifficilesDeLaClasse(m_apercu, mesures, m_seuils, 10);
    m_derniere = m_consultation.derniereSerie();
    m_classe->montrer(m_apercu, difficiles, m_derniere, m_seuils);
    m_difficiles.clear();
    for (const carnet::NombreDeLaClasse &n : difficiles) {
        m_difficiles.push_back(n.nombre);
    }
    m_ficheClasse->setEnabled(!m_difficiles.empty());
    m_courbe = carnet::courbeDeLaClasse(series, maintenant.decalage, debutDeLaPeriode());
    tracerClasse();
}

// One point per week with a series, the class's median rate in a thick line; each child's own,
// thin, with the legend naming them, when asked for.
void FenetreCarnet::tracerClasse()
{
    auto *graphique = new QChart;
    graphique->setLocale(QLocale(QLocale::French));
    graphique->setLocalizeNumbers(true);
    graphique->setBackgroundRoundness(0);
    graphique->layout()->setContentsMargins(0, 0, 0, 0);
    graphique->setTitle(m_courbe.semaines.empty()
                            ? QStringLiteral("Aucune série")
                            : QStringLiteral("Rendement médian par minute, semaine par semaine"));
    graphique->legend()->setVisible(m_chaqueEnfant->isChecked());
    graphique->legend()->setAlignment(Qt::AlignRight);
    auto *semaines = new QCategoryAxis;
    semaines->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    semaines->setTitleText(QStringLiteral("Semaines, de la plus ancienne à la plus récente"));
    semaines->setRange(-0.5,
                       std::max<double>(static_cast<double>(m_courbe.semaines.size()), 1) - 0.5);
    for (std::size_t i = 0; i < m_courbe.semaines.size(); ++i) {
        semaines->append(QDateTime::fromSecsSinceEpoch(m_courbe.semaines[i], Qt::OffsetFromUTC,
                                                       m_courbe.decalage)
                             .toString(QStringLiteral("dd/MM")),
                         static_cast<qreal>(i));
    }
    double plusHaut = 0;
    QList<QLineSeries *> lignes;
    auto *classe = new QLineSeries;
    classe->setName(QStringLiteral("La classe"));
    classe->setPointsVisible(true);
    QPen epais = classe->pen();
    epais.setWidth(4);
    classe->setPen(epais);
    for (std::size_t i = 0; i < m_courbe.classe.size(); ++i) {
        const double r = std::isfinite(m_courbe.classe[i]) ? m_courbe.classe[i] : 0;
        classe->append(static_cast<qreal>(i), r);
        plusHaut = std::max(plusHaut, r);
    }
    lignes << classe;
    if (m_chaqueEnfant->isChecked()) {
        for (const auto &[eleve, points] : m_courbe.enfants) {
            auto *ligne = new QLineSeries;
            ligne->setName(eleve);
            ligne->setPointsVisible(true);
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (points[i] && std::isfinite(*points[i])) {
                    ligne->append(static_cast<qreal>(i), *points[i]);
                    plusHaut = std::max(plusHaut, *points[i]);
                }
            }
            lignes << ligne;
        }
    }
    QValueAxis *rendement = axeDuRendement(plusHaut);
    graphique->addAxis(semaines, Qt::AlignBottom);
    graphique->addAxis(rendement, Qt::AlignLeft);
    for (QLineSeries *ligne : lignes) {
        graphique->addSeries(ligne);
        ligne->attachAxis(semaines);
        ligne->attachAxis(rendement);
    }
    QChart *ancien = m_graphiqueClasse->chart();
    m_graphiqueClasse->setChart(graphique);
    delete ancien;
}

// The child's page, from a double click on the overview.
void FenetreCarnet::ouvrirEleve(const QString &eleve)
{
    for (int i = 0; i < m_eleves->rowCount(); ++i) {
        if (m_eleves->item(i, 0)->text() == eleve) {
            m_eleves->selectRow(i);
            m_pages->setCurrentIndex(1);
            return;
        }
    }
}

void FenetreCarnet::montrerRegles()
{
    m_boites.message(carnet::reglesDeLaClasse(m_seuils), Titre);
}

void FenetreCarnet::montrerEleve()
{
    const PageEleve page = lirePageEleve(m_consultation, m_hote, eleveChoisi(), debutDeLaPeriode());
    // The most recent first, as the teacher looks for today's series.
    remplir(m_series, page.tableauSeries);
    for (int i = 0; i < page.series.size(); ++i) {
        m_series->item(i, 0)->setData(Qt::UserRole, page.series[page.series.size() - 1 - i].id);
    }
    m_deplacer->setEnabled(false);
    m_effacerSerie->setEnabled(false);
    tracer(page.series);
    remplir(m_groupes, page.groupes);
    remplir(m_lents, page.lents);
    for (int i = 0; i < m_lents->rowCount(); ++i) {
        m_lents->item(i, 2)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// One point per series, in their order, each named by its day and hour under the chart; the rate
// on round steps, written as French writes numbers.
void FenetreCarnet::tracer(const QList<carnet::Serie> &series)
{
    QChart *graphique = graphiqueDuRendement(eleveChoisi(), series);
    auto *points = qobject_cast<QScatterSeries *>(graphique->series().back());
    // The point under the pointer: its date, range, exercises won and time, at once beside the
    // point, and as the chart's tooltip, which the view shows again when the pointer rests (an
    // empty one would hide the bubble).
    connect(points, &QScatterSeries::hovered, this,
            [this, graphique, points, series](const QPointF &point, bool dessus) {
                const auto i = static_cast<qsizetype>(std::lround(point.x()));
                if (!dessus || i < 0 || i >= series.size()) {
                    graphique->setToolTip({});
                    QToolTip::hideText();
                    return;
                }
                const QString texte = bulle(series[i]);
                graphique->setToolTip(texte);
                const QPointF ici = graphique->mapToPosition(point, points);
                QToolTip::showText(
                    m_graphique->viewport()->mapToGlobal(m_graphique->mapFromScene(ici)), texte,
                    m_graphique->viewport());
            });
    QChart *ancien = m_graphique->chart();
    m_graphique->setChart(graphique);
    delete ancien;
}

void FenetreCarnet::exporter(Export quoi)
{
    const QString fichier = m_boites.fichierAEcrire(
        quoi == Export::Exercices ? QStringLiteral("Exporter les exercices")
        : quoi == Export::Series  ? QStringLiteral("Exporter les séries")
                                  : QStringLiteral("Exporter la classe"),
        QDir::home().filePath(quoi == Export::Exercices ? QStringLiteral("carnet-exercices.csv")
                              : quoi == Export::Series  ? QStringLiteral("carnet-series.csv")
                                                        : QStringLiteral("carnet-classe.csv")));
    if (fichier.isEmpty()) {
        return;
    }
    const std::optional<QString> raison =
        quoi == Export::Classe
            ? carnet::ecrireFichier(fichier, carnet::classeCsv(m_apercu))
            : m_hote.exporter(fichier, m_consultation, quoi == Export::Exercices);
    annoncer(fichier, raison);
}

void FenetreCarnet::annoncer(const QString &fichier, const std::optional<QString> &raison)
{
    const QString ecrit =
        raison ? QString()
               : QStringLiteral("Fichier écrit : %1")
                     .arg(QDir::toNativeSeparators(QFileInfo(fichier).absoluteFilePath()));
    m_etat->setText(ecrit);
    m_etat->setToolTip(ecrit);
    if (raison) {
        m_boites.message(QStringLiteral("Le fichier %1 ne peut pas être écrit : %2")
                             .arg(QDir::toNativeSeparators(fichier), *raison),
                         Titre);
    }
}

std::optional<Bilan> FenetreCarnet::bilanAImprimer(bool classe) const
{
    if (classe) {
        Bilan bilan;
        bilan.titre = QStringLiteral("La classe");
        bilan.periode = QStringLiteral("Période : %1").arg(m_periode->currentText());
        bilan.orientation = QPageLayout::Landscape;
        bilan.points = 8; // the twelve columns side by side, their figures on one line
        bilan.tableaux << tableauDe(QStringLiteral("Les élèves"),
                                    *m_classe->findChild<QTableWidget *>(QStringLiteral("grille")));
        return bilan;
    }
    const QString eleve = eleveChoisi();
    if (eleve.isEmpty()) {
        return std::nullopt;
    }
    return bilanDeLEleve(eleve, lirePageEleve(m_consultation, m_hote, eleve, debutDeLaPeriode()),
                         m_periode->currentText());
}

void FenetreCarnet::imprimerBilan(bool classe, Vers vers)
{
    const std::optional<Bilan> bilan = bilanAImprimer(classe);
    if (!bilan) {
        return;
    }
    QString nom = eleveChoisi();
    nom.replace(QLatin1Char('/'), QLatin1Char('-'));
    versLePapier(
        vers, bilan->titre,
        [&bilan](QPagedPaintDevice &page) { return dessinerBilan(*bilan, page); },
        classe ? QStringLiteral("Imprimer la classe") : QStringLiteral("Imprimer le bilan"),
        classe ? QStringLiteral("bilan-classe.pdf") : QStringLiteral("bilan-%1.pdf").arg(nom),
        [&bilan](const QString &fichier) { return enregistrerBilan(*bilan, fichier); });
}

// «Les nombres difficiles de la classe» on a worksheet to read and write in digits: those numbers
// first, the slowest first, then numbers drawn between the smallest and the largest of them up to
// ten rows, in the spelling and country of the last series; the seed of the day, so that the same
// sheet prints again that day.
void FenetreCarnet::imprimerFicheDeLaClasse(Vers vers)
{
    if (m_difficiles.empty()) {
        return;
    }
    const runtime::DateLocale maintenant = m_hote.maintenant();
    const QDate jour =
        QDateTime::fromSecsSinceEpoch(maintenant.utc + maintenant.decalage, Qt::UTC).date();
    fiches::DescriptionFiche description;
    description.imposes = m_difficiles;
    description.combien = std::clamp(static_cast<int>(m_difficiles.size()), 10, 40);
    const auto [plusPetit, plusGrand] = std::ranges::minmax(m_difficiles);
    description.minimum = plusPetit;
    description.maximum = plusGrand;
    description.orthographe = numbers::orthographeDe(m_derniere.orthographe.toStdString())
                                  .value_or(numbers::Orthographe::Traditionnelle);
    description.pays =
        numbers::paysDe(m_derniere.pays.toStdString()).value_or(numbers::Pays::France);
    // The class read on the server, else the name the worksheets' dialog keeps.
    description.classe = m_consultation.classeChoisie().isEmpty()
                             ? reglages::ouvrir()->value(reglages::cle::ClasseDeLaFiche).toString()
                             : m_consultation.classeChoisie();
    description.date = jour;
    description.graine = 100000 + static_cast<std::uint64_t>(jour.toJulianDay() % 900000);
    const fiches::Fiche fiche = m_hote.fiche(description);
    const QString titre = QStringLiteral("Fiche des nombres difficiles de la classe");
    versLePapier(
        vers, titre,
        [&fiche](QPagedPaintDevice &page) { return fiches::dessinerFiche(fiche, page); }, titre,
        QStringLiteral("fiche-nombres-difficiles.pdf"),
        [&fiche](const QString &fichier) { return fiches::enregistrerPdf(fiche, fichier); });
}

// The pages to the print preview, the printer, or a PDF file the teacher names (`propose` in the
// home folder by default), written by `enregistrer`; where the file went is said after.
void FenetreCarnet::versLePapier(
    Vers vers, const QString &titre, const runtime::Boites::Pages &pages, const QString &question,
    const QString &propose,
    const std::function<std::optional<QString>(const QString &)> &enregistrer)
{
    switch (vers) {
    case Vers::Apercu:
        m_boites.apercu(titre, pages);
        return;
    case Vers::Imprimante:
        m_boites.imprimer(titre, pages);
        return;
    case Vers::Pdf:
        break;
    }
    const QString fichier = m_boites.fichierAEcrire(question, QDir::home().filePath(propose));
    if (fichier.isEmpty()) {
        return;
    }
    annoncer(fichier, enregistrer(fichier));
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
    } else {
        direDiffere();
    }
    remplirEleves();
}

} // namespace tivarel::classe
