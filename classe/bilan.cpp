// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/bilan.h"

#include <QAbstractAxis>
#include <QAbstractTextDocumentLayout>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>

namespace tivarel::classe {

namespace {

constexpr double MmParPouce = 25.4;
constexpr int Resolution = 1200; // of the PDF, in dots per inch
// The margins, in millimetres; on the left, room for the holes of a school binder.
constexpr double Gauche = 25;
constexpr double Droite = 15;
constexpr double Haut = 15;
constexpr double Bas = 20;
constexpr double HauteurDuGraphique = 85;
constexpr double PointsParMm = 72 / MmParPouce; // the chart's scene is in points
constexpr char Police[] = "DejaVu Sans";

QString tableEnHtml(const Tableau &t)
{
    // Each cell with its own thin border, side by side: the borders collapsed into one would
    // cost the layout and the painting of a long table two to three times as much. The titles'
    // row is the table's header, which the layout repeats at the top of each page it runs onto.
    QString html = QStringLiteral("<h3>%1</h3><table width=\"100%\" border=\"1\" "
                                  "cellspacing=\"0\" cellpadding=\"3\"><thead><tr>")
                       .arg(t.titre.toHtmlEscaped());
    for (const QString &c : t.colonnes) {
        html += QStringLiteral("<th bgcolor=\"#e8e8e8\">%1</th>")
                    .arg(c.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    }
    html += QStringLiteral("</tr></thead>");
    // The figures between the first column (a name, a kind of numbers) and the last (the words
    // of a number, the last kind) keep to one line: the names and the words take what is left,
    // instead of every cell cut at its blanks in columns of equal widths.
    for (const QStringList &ligne : t.lignes) {
        html += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < ligne.size(); ++c) {
            html += (c > 0 && c < ligne.size() - 1
                         ? QStringLiteral("<td style=\"white-space: nowrap\">%1</td>")
                         : QStringLiteral("<td>%1</td>"))
                        .arg(ligne[c].toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    if (t.lignes.isEmpty()) {
        html += QStringLiteral("<tr><td colspan=\"%1\">Aucune</td></tr>").arg(t.colonnes.size());
    }
    html += QStringLiteral("</table>");
    if (!t.note.isEmpty()) {
        html += QStringLiteral("<p><i>%1</i></p>").arg(t.note.toHtmlEscaped());
    }
    return html;
}

QFont policeDuGraphique(double points, bool gras = false)
{
    QFont f{QString::fromLatin1(Police)};
    f.setPixelSize(static_cast<int>(std::lround(points))); // scene units, not the device's points
    f.setBold(gras);
    return f;
}

// The chart in `cible` (device pixels), rendered through its own scene: in vectors on a PDF.
void dessinerGraphique(QPainter &peintre, QChart *graphique, const QRectF &cible,
                       double pixelsParMm)
{
    QGraphicsScene scene;
    scene.addItem(graphique); // the scene owns it
    graphique->setTitleFont(policeDuGraphique(11, true));
    for (QAbstractAxis *axe : graphique->axes()) {
        axe->setLabelsFont(policeDuGraphique(8));
        axe->setTitleFont(policeDuGraphique(9));
    }
    const QRectF rect(QPointF(), cible.size() / pixelsParMm * PointsParMm);
    graphique->setGeometry(rect);
    // Laid out now, then again once the labels under the plot know its width.
    for (int i = 0; i < 2; ++i) {
        graphique->layout()->invalidate();
        graphique->layout()->activate();
    }
    scene.setSceneRect(rect);
    scene.render(&peintre, cible, rect);
}

// A table's title kept with its first row: a title left alone at the foot of a page goes to the
// top of the next. Each move is laid out before the next title is looked at.
void garderLesTitres(QTextDocument &document, double hauteurDePage)
{
    QAbstractTextDocumentLayout *disposition = document.documentLayout();
    const auto page = [disposition, hauteurDePage](const QTextBlock &b) {
        return static_cast<int>(disposition->blockBoundingRect(b).top() / hauteurDePage);
    };
    for (QTextBlock b = document.begin(); b.isValid() && b.next().isValid(); b = b.next()) {
        if (QTextCursor(b).currentTable() || !QTextCursor(b.next()).currentTable() ||
            page(b) == page(b.next())) {
            continue;
        }
        QTextBlockFormat format = b.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(format);
    }
}

} // namespace

Tableau tableauDe(const QString &titre, const QTableWidget &table)
{
    Tableau t{titre, {}, {}, {}};
    for (int c = 0; c < table.columnCount(); ++c) {
        const QTableWidgetItem *entete = table.horizontalHeaderItem(c);
        t.colonnes << (entete ? entete->text() : QString());
    }
    for (int l = 0; l < table.rowCount(); ++l) {
        QStringList ligne;
        for (int c = 0; c < table.columnCount(); ++c) {
            const QTableWidgetItem *cellule = table.item(l, c);
            ligne << (cellule ? cellule->text() : QString());
        }
        t.lignes << ligne;
    }
    return t;
}

int dessinerBilan(const Bilan &bilan, QPagedPaintDevice &peripherique)
{
    peripherique.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), bilan.orientation, QMarginsF(),
                                           QPageLayout::Millimeter));
    QPainter peintre;
    if (!peintre.begin(&peripherique)) {
        return 0;
    }
    const QPageLayout disposition = peripherique.pageLayout();
    peintre.translate(-disposition.paintRectPixels(peripherique.logicalDpiY()).topLeft());
    peintre.setRenderHint(QPainter::Antialiasing);
    const double k = peripherique.logicalDpiY() / MmParPouce;
    const QSizeF page = disposition.fullRect(QPageLayout::Millimeter).size();
    const QRectF corps(Gauche * k, Haut * k, (page.width() - Gauche - Droite) * k,
                       (page.height() - Haut - Bas) * k);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&peripherique);
    QFont texte(QString::fromLatin1(Police));
    texte.setPointSizeF(bilan.points);
    document.setDefaultFont(texte);
    document.setDocumentMargin(0);
    document.setPageSize(corps.size());
    document.setHtml(QStringLiteral("<h2>%1</h2><p>%2</p>")
                         .arg(bilan.titre.toHtmlEscaped(), bilan.periode.toHtmlEscaped()));
    QTextCursor curseur(&document);
    curseur.movePosition(QTextCursor::End);
    QTextBlock placeDuGraphique;
    if (bilan.graphique) {
        QTextBlockFormat place;
        // In points: the layout converts them for the device, as it does the fonts.
        place.setLineHeight(HauteurDuGraphique * PointsParMm, QTextBlockFormat::FixedHeight);
        curseur.insertBlock(place);
        placeDuGraphique = curseur.block();
    }
    curseur.insertBlock(QTextBlockFormat());
    for (const Tableau &t : bilan.tableaux) {
        curseur.insertHtml(tableEnHtml(t));
        curseur.movePosition(QTextCursor::End);
        curseur.insertBlock(QTextBlockFormat());
    }

    garderLesTitres(document, corps.height());

    const int pages = std::max(1, document.pageCount());
    const QRectF ouGraphique = placeDuGraphique.isValid()
                                   ? document.documentLayout()->blockBoundingRect(placeDuGraphique)
                                   : QRectF();
    // Its room: down to the block after it (the block's own rectangle is only its text's).
    const double hauteurDuGraphique =
        placeDuGraphique.isValid()
            ? document.documentLayout()->blockBoundingRect(placeDuGraphique.next()).top() -
                  ouGraphique.top()
            : 0;
    const QFont pied(QString::fromLatin1(Police), 8);
    for (int n = 0; n < pages; ++n) {
        if (n > 0) {
            peripherique.newPage();
        }
        peintre.save();
        peintre.translate(corps.left(), corps.top() - n * corps.height());
        document.drawContents(&peintre,
                              QRectF(0, n * corps.height(), corps.width(), corps.height()));
        peintre.restore();
        if (placeDuGraphique.isValid() &&
            static_cast<int>(ouGraphique.top() / corps.height()) == n) {
            const QRectF cible(corps.left(), corps.top() + ouGraphique.top() - n * corps.height(),
                               corps.width(), hauteurDuGraphique);
            dessinerGraphique(peintre, bilan.graphique(), cible, k);
        }
        peintre.setFont(QFont(pied, &peripherique));
        peintre.drawText(
            QRectF(corps.left(), corps.bottom() + 5 * k, corps.width(), 8 * k),
            Qt::AlignRight | Qt::AlignTop,
            QStringLiteral("%1 — page %2 sur %3").arg(bilan.titre).arg(n + 1).arg(pages));
    }
    return peintre.end() ? pages : 0;
}

std::optional<QString> ecrirePdf(const Bilan &bilan, QIODevice &sortie)
{
    bool reussi = false;
    {
        QPdfWriter pdf(&sortie);
        pdf.setResolution(Resolution);
        pdf.setCreator(QStringLiteral("Tivarel"));
        pdf.setTitle(bilan.titre);
        reussi = dessinerBilan(bilan, pdf) > 0;
    } // the PDF's end is written when the writer goes
    if (!reussi) {
        return QStringLiteral("le bilan ne peut pas être écrit en PDF.");
    }
    return std::nullopt;
}

std::optional<QString> enregistrerBilan(const Bilan &bilan, const QString &chemin)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        return fichier.errorString();
    }
    if (const std::optional<QString> raison = ecrirePdf(bilan, fichier)) {
        fichier.cancelWriting();
        return raison;
    }
    if (!fichier.commit()) {
        return fichier.errorString();
    }
    return std::nullopt;
}

} // namespace tivarel::classe
