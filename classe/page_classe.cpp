// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/page_classe.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "carnet/csv.h"
#include "classe/classe.h"
#include "classe/elements.h"

namespace tivarel::classe {

namespace {

// The grid's columns before the kinds.
enum Colonne { Nom, Derniere, SeptJours, Rendement, Tendance, PremierGroupe };

// The value a cell sorts by.
constexpr int Cle = Qt::UserRole;

// A cell of the grid. It sorts by its key (the name by French order), and the class's line stays
// last whichever way a column sorts.
class Cellule final : public QTableWidgetItem
{
public:
    // The key is stored apart from the text, so a cell can show a formatted value and sort by the
    // raw one. The cells of the class's line pass an empty key, which works because operator<
    // decides for them from `m_classe` before it reads a key.
    Cellule(const QString &texte, QVariant cle, bool classe = false)
        : QTableWidgetItem(texte), m_classe(classe)
    {
        setData(Cle, std::move(cle));
    }

    // Qt calls this to compare two cells of one column. The order is read from the header's
    // indicator, so the class's line stays last as long as the grid is sorted through its header
    // and not by a sort in another order.
    bool operator<(const QTableWidgetItem &autre) const override
    {
        const auto *a = dynamic_cast<const Cellule *>(&autre);
        const bool descendant =
            tableWidget() &&
            tableWidget()->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
        // Ascending, the class's cell must be greater than the others: it answers false when it is
        // on the left and true when it is on the right. Descending, Qt swaps the operands, so the
        // answers are reversed to leave the line at the bottom.
        if (m_classe || (a && a->m_classe)) {
            // Descending, Qt asks whether the other is below this one.
            return m_classe ? descendant : !descendant;
        }
        // The type of this cell's key chooses the comparison, so a column must hold keys of one
        // kind: strings for the names, numbers elsewhere. The dates sort as seconds: as text,
        // 02/01/2025 would come before 15/12/2024.
        const QVariant ici = data(Cle);
        const QVariant la = autre.data(Cle);
        if (ici.typeId() == QMetaType::QString) {
            return QString::localeAwareCompare(ici.toString(), la.toString()) < 0;
        }
        // int, qint64 and double keys all pass through double here. A missing value has the key -1
        // and so sorts below a real 0.
        return ici.toDouble() < la.toDouble();
    }

private:
    bool m_classe;
};

// The colours of the cells, light enough for black text: amber and red for the slow, grey for
// «pas assez»; the text marks say the same without colour.
const QColor Ambre(255, 214, 150);
const QColor Rouge(255, 160, 160);
const QColor Gris(228, 228, 228);

// Rounds to one decimal place before formatting: 12.34 becomes 123.4, then 123, then 12.3. A
// missing value gives a dash, so callers can pass an optional without testing it.
QString optionnel(const std::optional<double> &valeur)
{
    return valeur ? carnet::decimal(std::round(*valeur * 10) / 10) : QStringLiteral("—");
}

// What the pointer on a kind's cell tells.
QString bulleDeCase(const QString &eleve, std::size_t groupe, const carnet::Case &c,
                    const std::optional<double> &classe, const carnet::Seuils &seuils)
{
    // Both values go in with one call to arg, so a percent sign in a child's name is not taken for
    // a placeholder. Below, the calls to arg apply to the literal that is added and not to this
    // prefix, for the same reason.
    const QString quoi = QStringLiteral("%1, %2 : ").arg(eleve, carnet::nomDuGroupe(groupe));
    if (c.exercices == 0) {
        return quoi + QStringLiteral("aucun exercice");
    }
    // The cases go from the least known to the most: no exercise, too few to compare, then a
    // median. The median is read below without a test, so a case that gets past these two returns
    // must have one.
    if (c.teinte == carnet::Teinte::PasAssez) {
        return quoi + QStringLiteral("%1 exercice(s), moins de %2 : pas encore comparé")
                          .arg(c.exercices)
                          .arg(seuils.exercicesMinimum);
    }
    QString texte = quoi + QStringLiteral("%1 en médiane sur %2 exercices")
                               .arg(carnet::secondesCourtes(*c.mediane))
                               .arg(c.exercices);
    // The comparison needs both the ratio and the class's median; without either, the child's own
    // time stands alone.
    if (c.rapport && classe) {
        texte += QStringLiteral(" (la classe %1 : %2 fois)")
                     .arg(carnet::secondesCourtes(*classe), optionnel(c.rapport));
    }
    if (c.nonReussis > 0) {
        texte += QStringLiteral(", %1 non réussi(s)").arg(c.nonReussis);
    }
    return texte;
}

} // namespace

// The widgets must exist before the signals are connected: connecterEvenements reads the pointers
// that construire sets.
PageClasse::PageClasse(Hote &hote) : m_hote(hote)
{
    construire();
    connecterEvenements();
}

void PageClasse::construire()
{
    setObjectName(QStringLiteral("pageClasse"));
    // These five titles must follow the order of Colonne. The kinds come after them, so kind g is
    // in column PremierGroupe + g: kind 0 in column 5, kind 2 in column 7.
    QStringList colonnes{QStringLiteral("Élève"), QStringLiteral("Dernière\nsérie"),
                         QStringLiteral("Séries\n7 jours"), QStringLiteral("Dernier\nrendement"),
                         QStringLiteral("Tendance")};
    for (std::size_t g = 0; g < carnet::NombreDeGroupes; ++g) {
        colonnes << carnet::nomDuGroupe(g);
    }
    m_grille = tableau(colonnes, QStringLiteral("La classe, un enfant par ligne"));
    m_grille->setObjectName(QStringLiteral("grille"));
    m_grille->horizontalHeader()->setStretchLastSection(false);
    m_grille->setWordWrap(false);
    // This sets the indicator without sorting anything yet. remplirGrille turns sorting on once
    // the rows are filled, and Qt then sorts by this indicator: by name at first, and later by the
    // column the teacher last chose.
    m_grille->horizontalHeader()->setSortIndicator(Nom, Qt::AscendingOrder);
    // Interactive, because remplirGrille sets this width itself; a stretched or content-sized
    // column would not keep it.
    m_grille->horizontalHeader()->setSectionResizeMode(Nom, QHeaderView::Interactive);
    m_grille->setTextElideMode(Qt::ElideRight);
    m_legende = new QLabel;
    m_legende->setObjectName(QStringLiteral("legende"));
    m_legende->setWordWrap(true);
    m_aAider = new QListWidget;
    m_aAider->setObjectName(QStringLiteral("aAider"));
    m_aAider->setAccessibleName(QStringLiteral("À aider"));
    m_nombres = tableau({QStringLiteral("Nombre"), QStringLiteral("En lettres"),
                         QStringLiteral("Temps médian"), QStringLiteral("Lents")},
                        QStringLiteral("Les nombres difficiles de la classe"));
    m_nombres->setObjectName(QStringLiteral("nombresClasse"));
    m_nombres->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto *bas = new QHBoxLayout;
    auto *aider = new QVBoxLayout;
    aider->addWidget(titre(QStringLiteral("À &aider"), m_aAider));
    aider->addWidget(m_aAider);
    auto *nombres = new QVBoxLayout;
    nombres->addWidget(titre(QStringLiteral("Les &nombres difficiles de la classe"), m_nombres));
    nombres->addWidget(m_nombres);
    bas->addLayout(aider, 1);
    bas->addLayout(nombres, 1);
    // Built on the page, this layout makes the widgets created above its children, and the page
    // deletes them with itself. The grid and the lower half share the free height 3 to 2.
    auto *tout = new QVBoxLayout(this);
    tout->addWidget(m_grille, 3);
    tout->addWidget(m_legende);
    tout->addLayout(bas, 2);
}

void PageClasse::connecterEvenements()
{
    connect(m_grille, &QTableWidget::cellDoubleClicked, this,
            [this](int ligne, int /*colonne*/) { demanderEleve(ligne); });
    // The name comes from the item's key, since its text also holds the reason for the alert.
    connect(m_aAider, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { emit eleveDemande(item->data(Cle).toString()); });
}

// `ligne` is the row as displayed, which after a sort is no longer the child's place in the
// overview, so the name is read from the cell itself. The class's line is refused by its empty key
// and by being the last row.
void PageClasse::demanderEleve(int ligne)
{
    const QTableWidgetItem *nom = m_grille->item(ligne, Nom);
    if (nom && !nom->data(Cle).isNull() && ligne < m_grille->rowCount() - 1) {
        emit eleveDemande(nom->text());
    }
}

void PageClasse::montrer(const carnet::Apercu &apercu,
                         const std::vector<carnet::NombreDeLaClasse> &nombres,
                         const carnet::Serie &derniere, const carnet::Seuils &seuils)
{
    // The grid's tooltips and the legend must get the same thresholds, or the marks would be
    // explained with other limits than those applied.
    remplirGrille(apercu, seuils);
    remplirAAider(apercu);
    remplirNombres(nombres, derniere);
    m_legende->setText(
        QStringLiteral("Temps médian pour réussir un nombre (nombre d'exercices) ; ▲ : plus de %1 "
                       "fois le temps de la classe ; ▲▲ : %2 fois ou plus ; « pas assez » : moins "
                       "de %3 exercices.")
            .arg(carnet::decimal(seuils.attention), carnet::decimal(seuils.lent))
            .arg(seuils.exercicesMinimum));
}

void PageClasse::remplirGrille(const carnet::Apercu &apercu, const carnet::Seuils &seuils)
{
    // Sorting stays off while the rows are filled. Otherwise setting a cell in the sorted column
    // could move its row at once, and the next cells set at row i would land on another child's
    // line.
    m_grille->setSortingEnabled(false);
    m_grille->clearContents();
    const int n = static_cast<int>(apercu.eleves.size());
    // One row more than the children: rows 0 to n - 1 are theirs and row n is the class's. With no
    // child, the class's line is row 0.
    m_grille->setRowCount(n + 1);
    for (int i = 0; i < n; ++i) {
        const carnet::LigneEleve &l = apercu.eleves[static_cast<std::size_t>(i)];
        const QString date = QDateTime::fromSecsSinceEpoch(l.derniereUtc)
                                 .toLocalTime()
                                 .toString(QStringLiteral("dd/MM/yyyy"));
        const carnet::Tendance &t = l.tendance;
        m_grille->setItem(i, Nom, new Cellule(l.eleve, l.eleve));
        m_grille->item(i, Nom)->setToolTip(l.eleve);
        m_grille->setItem(i, Derniere, new Cellule(date, qint64(l.derniereUtc)));
        m_grille->setItem(i, SeptJours,
                          new Cellule(QString::number(l.seriesSeptJours), l.seriesSeptJours));
        m_grille->setItem(
            i, Rendement,
            new Cellule(optionnel(l.dernierRendement), l.dernierRendement.value_or(-1)));
        // The trend sorts by the ratio of the recent rate to the earlier one: 12 after 10 gives
        // 1.2, above 9 after 10, which gives 0.9. Without a recent rate, or when the earlier one
        // is 0, the key is -1, which also avoids the division by zero. `avant` is read as soon as
        // `recente` is set, so the two must come together.
        auto *tendance = new Cellule(carnet::fleche(t.sens),
                                     t.recente && *t.avant > 0 ? *t.recente / *t.avant : -1.0);
        tendance->setToolTip(
            t.recente ? QStringLiteral("3 dernières séries : %1 par minute ; les 3 d'avant : %2")
                            .arg(optionnel(t.recente), optionnel(t.avant))
                      : QStringLiteral("Moins de 6 séries dans la période"));
        tendance->setTextAlignment(Qt::AlignCenter);
        m_grille->setItem(i, Tendance, tendance);
        for (std::size_t g = 0; g < carnet::NombreDeGroupes; ++g) {
            const carnet::Case &c = l.cases[g];
            // «pas assez» sorts with the empty cells, below every time compared.
            auto *cellule =
                new Cellule(carnet::texteCase(c),
                            c.teinte == carnet::Teinte::PasAssez ? -1.0 : c.mediane.value_or(-1));
            cellule->setToolTip(bulleDeCase(l.eleve, g, c, apercu.classe.mediane[g], seuils));
            // A kind without exercises keeps the plain background even when its shade is PasAssez;
            // grey means that there were some, but too few.
            if (c.teinte != carnet::Teinte::Neutre && c.exercices > 0) {
                cellule->setBackground(c.teinte == carnet::Teinte::Rouge   ? Rouge
                                       : c.teinte == carnet::Teinte::Ambre ? Ambre
                                                                           : Gris);
                // The text colour is set along with the background because these backgrounds are
                // fixed and light: the light text of a dark palette would be hard to read on them.
                cellule->setForeground(c.teinte == carnet::Teinte::PasAssez ? QColor(90, 90, 90)
                                                                            : QColor(Qt::black));
            }
            m_grille->setItem(i, PremierGroupe + static_cast<int>(g), cellule);
        }
        // The name stays on the left and the trend keeps the centring set above. The items are
        // used without a test because the code above has just filled each column of row i.
        for (int c = Derniere; c < m_grille->columnCount(); ++c) {
            if (c != Tendance) {
                m_grille->item(i, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
    }
    // The class's line: the median of each kind and how many children are red there.
    m_grille->setItem(n, Nom, new Cellule(QStringLiteral("La classe"), QVariant(), true));
    QFont gras = m_grille->font();
    gras.setBold(true);
    m_grille->item(n, Nom)->setFont(gras);
    // Blank cells marked as the class's, so that operator< can place the line when one of these
    // columns is the sorted one.
    for (int c = Derniere; c < PremierGroupe; ++c) {
        m_grille->setItem(n, c, new Cellule(QString(), QVariant(), true));
    }
    for (std::size_t g = 0; g < carnet::NombreDeGroupes; ++g) {
        const std::optional<double> &m = apercu.classe.mediane[g];
        const int rouges = apercu.classe.rouges[g];
        QString texte = m ? carnet::secondesCourtes(*m) : QStringLiteral("—");
        // The count is added only when a child is red there: with two, the median is followed by «
        // · 2 ▲▲ ».
        if (rouges > 0) {
            texte += QStringLiteral(" · %1 ▲▲").arg(rouges);
        }
        auto *cellule = new Cellule(texte, QVariant(), true);
        cellule->setFont(gras);
        cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cellule->setToolTip(QStringLiteral("%1 : la médiane de la classe, %2 enfant(s) en rouge")
                                .arg(carnet::nomDuGroupe(g))
                                .arg(rouges));
        m_grille->setItem(n, PremierGroupe + static_cast<int>(g), cellule);
    }
    // Turning sorting back on sorts the grid at once. From here on, row i may no longer be child i
    // of the overview.
    m_grille->setSortingEnabled(true);
    // The names whole up to a long first name and more, cut at the end beyond (whole in their
    // tooltips); the grid scrolls sideways on a narrow screen rather than hiding them.
    m_grille->resizeColumnToContents(Nom);
    // The sample name plus 12 pixels is a ceiling and not a fixed width: if that makes 122, a
    // column of 90 stays at 90 and one of 200 comes down to 122.
    m_grille->setColumnWidth(
        Nom, std::min(m_grille->columnWidth(Nom), m_grille->fontMetrics().horizontalAdvance(
                                                      QStringLiteral("Marie-Chantal L.")) +
                                                      12));
}

void PageClasse::remplirAAider(const carnet::Apercu &apercu)
{
    m_aAider->clear();
    // One line per alert and not per child: a child with two alerts appears twice, and both lines
    // open the same page. An item given the list as its parent adds itself to it, which is what
    // the count below relies on.
    for (const carnet::LigneEleve *l : apercu.aAider()) {
        for (const carnet::Alerte &a : l->alertes) {
            auto *item = new QListWidgetItem(carnet::ligneAAider(*l, a), m_aAider);
            item->setData(Cle, l->eleve);
            item->setToolTip(item->text());
        }
    }
    if (m_aAider->count() == 0) {
        auto *item = new QListWidgetItem(QStringLiteral("Personne pour l'instant."), m_aAider);
        // Without flags the line is disabled, so a double click on it does not ask for a child
        // with an empty name.
        item->setFlags(Qt::NoItemFlags);
    }
}

void PageClasse::remplirNombres(const std::vector<carnet::NombreDeLaClasse> &nombres,
                                const carnet::Serie &derniere)
{
    // Fewer numbers than last time drop the extra rows; in the others, setItem replaces the old
    // cells and deletes them.
    m_nombres->setRowCount(static_cast<int>(nombres.size()));
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        const carnet::NombreDeLaClasse &n = nombres[i];
        const int l = static_cast<int>(i);
        // The order of this list is the order of the columns. The plural starts at two, as in
        // French: «1 enfant sur 12», «3 enfants sur 12».
        const QStringList cellules{
            QString::number(n.nombre), m_hote.mots(derniere.orthographe, derniere.pays, n.nombre),
            carnet::secondesCourtes(n.mediane),
            QStringLiteral("%1 %2 sur %3")
                .arg(n.lents)
                .arg(n.lents > 1 ? QStringLiteral("enfants") : QStringLiteral("enfant"))
                .arg(n.enfants)};
        for (int c = 0; c < cellules.size(); ++c) {
            auto *cellule = new QTableWidgetItem(cellules[c]);
            cellule->setTextAlignment((c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            m_nombres->setItem(l, c, cellule);
        }
    }
}

} // namespace tivarel::classe
