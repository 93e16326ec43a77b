// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of a sheet: the layout is planned first (which rows on which page, at what height),
// then painted, so that every page's foot can say how many pages there are.
#include <QFileDevice>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

#include "fiches/fiche.h"
#include "fiches/mise_en_page.h"

namespace tivarel::fiches {

namespace {

using namespace mise_en_page;

// What a row of the child's pages takes: one band of ruling, or two when its words (to read or
// to write) leave no room for the rest on the first.
struct Rang
{
    std::size_t ligne = 0; // index in Fiche::lignes
    double haut = 0;       // top of its first band, in mm
    bool deuxBandes = false;
    double tailleCursive = TailleCursive; // smaller only where the words would pass the margin
};

struct Plan
{
    std::vector<std::vector<Rang>> pagesEnfant;
    std::vector<std::vector<std::size_t>> pagesCorrige;
    int pages() const { return static_cast<int>(pagesEnfant.size() + pagesCorrige.size()); }
};

// The painter and the page's scale: lengths in millimetres, fonts in points, on a device of any
// resolution.
class Page
{
public:
    Page(QPainter &peintre, QPaintDevice &peripherique)
        : m_peintre(peintre), m_peripherique(peripherique),
          m_parMm(peripherique.logicalDpiY() / MmParPouce)
    {
    }

    double u(double mm) const { return mm * m_parMm; }
    double mm(double unites) const { return unites / m_parMm; }

    QFont police(const QString &famille, double points, bool gras = false) const
    {
        QFont f(famille);
        f.setPointSizeF(points);
        f.setBold(gras);
        f.setKerning(true);
        return f;
    }

    QFontMetricsF mesures(const QFont &f) const { return QFontMetricsF(f, &m_peripherique); }

    double largeur(const QFont &f, const QString &texte) const
    {
        return mm(mesures(f).horizontalAdvance(texte));
    }

    // The text with its baseline at (x, ligneDeBase), in mm.
    void ecrire(const QFont &f, double x, double ligneDeBase, const QString &texte)
    {
        m_peintre.setFont(f);
        m_peintre.drawText(QPointF(u(x), u(ligneDeBase)), texte);
    }

    // The same, its end at x.
    void ecrireADroite(const QFont &f, double x, double ligneDeBase, const QString &texte)
    {
        ecrire(f, x - largeur(f, texte), ligneDeBase, texte);
    }

    void trait(double x1, double y1, double x2, double y2, double epaisseur)
    {
        m_peintre.setPen(QPen(Qt::black, u(epaisseur)));
        m_peintre.drawLine(QPointF(u(x1), u(y1)), QPointF(u(x2), u(y2)));
    }

    void cadre(const QRectF &mm, double epaisseur)
    {
        m_peintre.setPen(QPen(Qt::black, u(epaisseur)));
        m_peintre.setBrush(Qt::NoBrush);
        m_peintre.drawRect(QRectF(u(mm.x()), u(mm.y()), u(mm.width()), u(mm.height())));
    }

private:
    QPainter &m_peintre;
    QPaintDevice &m_peripherique;
    double m_parMm;
};

QString pointilles(int combien)
{
    return QString(combien, QChar(0x2026)); // «…»
}

// The ruling's extent above and below the baseline: the ruled font's glyphs draw it, from its
// ascent to its descent.
struct Reglure
{
    double dessus;
    double dessous;
    double hauteur() const { return dessus + dessous; }
};

Reglure reglure(const Page &page, double taille)
{
    const QFontMetricsF m = page.mesures(page.police(PoliceReglee, taille));
    return {page.mm(m.ascent()), page.mm(m.descent())};
}

// Where the ruling of an «Écrire en lettres» row begins: after the widest number of five digits.
double debutReglure(const Page &page)
{
    return XMots +
           page.largeur(page.police(PoliceImprimee, TailleChiffres, true),
                        QStringLiteral("88888")) +
           Intervalle;
}

Rang placer(const Page &page, const Fiche &fiche, std::size_t ligne)
{
    Rang rang;
    rang.ligne = ligne;
    const QString &mots = fiche.lignes[ligne].mots;
    const double mots28 = page.largeur(page.police(PoliceReglee, TailleCursive), mots);
    const double place = DroiteDeLaPage - XMots;
    if (mots28 > place) {
        rang.tailleCursive = TailleCursive * place / mots28;
    }
    const double mots_ = mots28 * rang.tailleCursive / TailleCursive;
    if (fiche.description.exercice == Exercice::LireEtEcrireEnChiffres) {
        rang.deuxBandes = XMots + mots_ + Intervalle > DroiteDeLaPage - LargeurCases;
    } else {
        // The child's words take about the width of the cursive's.
        rang.deuxBandes = debutReglure(page) + mots_ > DroiteDeLaPage;
    }
    return rang;
}

double hauteurDe(const Page &page, const Rang &rang, Exercice exercice)
{
    const Reglure r = reglure(page, rang.tailleCursive);
    if (!rang.deuxBandes) {
        return r.hauteur();
    }
    return exercice == Exercice::LireEtEcrireEnChiffres
               ? r.hauteur() + Intervalle + HauteurCases
               : r.hauteur() + reglure(page, TailleCursive).hauteur();
}

Plan planifier(const Page &page, const Fiche &fiche)
{
    Plan plan;
    const Exercice exercice = fiche.description.exercice;
    double y = HautDesLignes;
    for (std::size_t i = 0; i < fiche.lignes.size(); ++i) {
        Rang rang = placer(page, fiche, i);
        const double hauteur = hauteurDe(page, rang, exercice);
        if (plan.pagesEnfant.empty() || y + hauteur > BasDesLignes) {
            plan.pagesEnfant.emplace_back();
            y = HautDesLignes;
        }
        rang.haut = y;
        plan.pagesEnfant.back().push_back(rang);
        y += hauteur + EntreLesLignes;
    }
    const std::size_t parPage =
        static_cast<std::size_t>((BasDesLignes - HautDesLignes) / PasDuCorrige);
    for (std::size_t i = 0; i < fiche.lignes.size(); ++i) {
        if (i % parPage == 0) {
            plan.pagesCorrige.emplace_back();
        }
        plan.pagesCorrige.back().push_back(i);
    }
    return plan;
}

// The header; the child's first name on the child's pages only.
void entete(Page &page, const Fiche &fiche, const QString &titre, const QString &consigne,
            bool prenom)
{
    const QFont texte = page.police(PoliceImprimee, TailleEntete);
    const QFont gras = page.police(PoliceImprimee, TailleEntete, true);
    const QString classe = fiche.description.classe.isEmpty()
                               ? QStringLiteral("Classe\u00a0: ") + pointilles(12)
                               : fiche.description.classe;
    page.ecrire(gras, GaucheDeLaPage, LigneDeLaClasse, classe);
    const QString date = dateEnFrancais(fiche.description.date);
    page.ecrireADroite(texte, DroiteDeLaPage, LigneDeLaClasse,
                       date.isEmpty() ? QStringLiteral("Date\u00a0: ") + pointilles(12) : date);
    if (prenom) {
        page.ecrire(texte, GaucheDeLaPage, LigneDuPrenom,
                    QStringLiteral("Prénom\u00a0: ") + pointilles(30));
    }
    page.ecrire(page.police(PoliceImprimee, TailleTitre, true), GaucheDeLaPage, LigneDuTitre,
                titre);
    page.ecrire(page.police(PoliceImprimee, TailleConsigne), GaucheDeLaPage, LigneDeLaConsigne,
                consigne);
    page.trait(GaucheDeLaPage, TraitDeLEntete, DroiteDeLaPage, TraitDeLEntete, 0.3);
}

void pied(Page &page, const Fiche &fiche, int numero, int pages)
{
    page.ecrireADroite(page.police(PoliceImprimee, TaillePied), DroiteDeLaPage, LigneDuPied,
                       QStringLiteral("Graine\u00a0: %1 \u2014 page %2 sur %3")
                           .arg(fiche.description.graine)
                           .arg(numero)
                           .arg(pages));
}

// The ruled font's spaces: ruling without letters, from x to the right margin.
void reglureVide(Page &page, double x, double ligneDeBase)
{
    const QFont reglee = page.police(PoliceReglee, TailleCursive);
    const double espace = page.largeur(reglee, QStringLiteral(" "));
    const int espaces = espace > 0 ? static_cast<int>((DroiteDeLaPage - x) / espace) : 0;
    page.ecrire(reglee, x, ligneDeBase, QString(espaces, QLatin1Char(' ')));
}

// Five cells for the digits, their top at y.
void cases(Page &page, double gauche, double haut)
{
    page.cadre(QRectF(gauche, haut, LargeurCases, HauteurCases), 0.4);
    for (int i = 1; i < ChiffresDesCases; ++i) {
        const double x = gauche + i * LargeurCases / ChiffresDesCases;
        page.trait(x, haut, x, haut + HauteurCases, 0.15);
    }
}

void rangEnfant(Page &page, const Fiche &fiche, const Rang &rang)
{
    const LigneFiche &ligne = fiche.lignes[rang.ligne];
    const Reglure r = reglure(page, rang.tailleCursive);
    const double base = rang.haut + r.dessus;
    page.ecrire(page.police(PoliceImprimee, TailleNumero), GaucheDeLaPage, base,
                QStringLiteral("%1.").arg(rang.ligne + 1));
    if (fiche.description.exercice == Exercice::LireEtEcrireEnChiffres) {
        page.ecrire(page.police(PoliceReglee, rang.tailleCursive), XMots, base, ligne.mots);
        // The cells stand on the baseline's band, or under the ruling when the words are long.
        const double haut =
            rang.deuxBandes ? rang.haut + r.hauteur() + Intervalle : base - HauteurCases + 3.0;
        cases(page, DroiteDeLaPage - LargeurCases, haut);
        return;
    }
    page.ecrire(page.police(PoliceImprimee, TailleChiffres, true), XMots, base,
                QString::number(ligne.nombre));
    reglureVide(page, debutReglure(page), base);
    if (rang.deuxBandes) {
        const Reglure pleine = reglure(page, TailleCursive);
        reglureVide(page, XMots, rang.haut + r.hauteur() + pleine.dessus);
    }
}

void pageCorrige(Page &page, const Fiche &fiche, const std::vector<std::size_t> &lignes)
{
    const QFont texte = page.police(PoliceImprimee, TailleCorrige);
    const QFont gras = page.police(PoliceImprimee, TailleCorrige, true);
    double base = HautDesLignes + PasDuCorrige;
    for (const std::size_t i : lignes) {
        const LigneFiche &ligne = fiche.lignes[i];
        page.ecrire(texte, GaucheDeLaPage, base, QStringLiteral("%1.").arg(i + 1));
        page.ecrireADroite(gras, XChiffresDuCorrige, base, QString::number(ligne.nombre));
        page.ecrire(texte, XMotsDuCorrige, base, ligne.mots);
        base += PasDuCorrige;
    }
}

// The page as the device's own: A4 portrait, its origin at the corner of the sheet even where a
// printer keeps margins it cannot print on.
void preparer(QPagedPaintDevice &peripherique)
{
    peripherique.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(), QPageLayout::Millimeter));
}

} // namespace

int dessinerFiche(const Fiche &fiche, QPagedPaintDevice &peripherique)
{
    preparer(peripherique);
    QPainter peintre;
    if (!peintre.begin(&peripherique)) {
        return 0;
    }
    const QPageLayout disposition = peripherique.pageLayout();
    const QRect imprimable = disposition.paintRectPixels(peripherique.logicalDpiY());
    peintre.translate(-imprimable.topLeft());
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing);

    Page page(peintre, peripherique);
    const Plan plan = planifier(page, fiche);
    const QString titre = titreDe(fiche.description.exercice);
    const QString consigne = fiche.description.exercice == Exercice::LireEtEcrireEnChiffres
                                 ? QStringLiteral("Lis chaque nombre et écris-le en chiffres, "
                                                  "un chiffre par case.")
                                 : QStringLiteral("Écris chaque nombre en lettres sur sa ligne.");
    int numero = 0;
    const auto nouvellePage = [&] {
        if (numero > 0) {
            peripherique.newPage();
        }
        ++numero;
    };
    for (const std::vector<Rang> &rangs : plan.pagesEnfant) {
        nouvellePage();
        entete(page, fiche, titre, consigne, true);
        for (const Rang &rang : rangs) {
            rangEnfant(page, fiche, rang);
        }
        pied(page, fiche, numero, plan.pages());
    }
    for (const std::vector<std::size_t> &lignes : plan.pagesCorrige) {
        nouvellePage();
        entete(page, fiche, QStringLiteral("Corrigé \u2014 ") + titre,
               QStringLiteral("Pour l'enseignant\u00a0: les nombres de la fiche et leurs mots."),
               false);
        pageCorrige(page, fiche, lignes);
        pied(page, fiche, numero, plan.pages());
    }
    peintre.end();
    return numero;
}

std::optional<QString> ecrirePdf(const Fiche &fiche, QIODevice &sortie)
{
    if (!sortie.isOpen() || !sortie.isWritable()) {
        return QStringLiteral("La fiche ne peut pas être écrite\u00a0: la sortie n'est pas "
                              "ouverte en écriture.");
    }
    bool reussie = false;
    {
        QPdfWriter pdf(&sortie);
        pdf.setResolution(Resolution);
        pdf.setCreator(QStringLiteral("Tivarel"));
        pdf.setTitle(titreDe(fiche.description.exercice));
        reussie = dessinerFiche(fiche, pdf) > 0;
    } // the PDF's end is written when the writer goes
    if (!reussie) {
        return QStringLiteral("La fiche ne peut pas être écrite en PDF.");
    }
    return std::nullopt;
}

std::optional<QString> enregistrerPdf(const Fiche &fiche, const QString &chemin)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Le fichier «\u00a0%1\u00a0» ne peut pas être écrit\u00a0: %2")
            .arg(chemin, fichier.errorString());
    }
    if (std::optional<QString> erreur = ecrirePdf(fiche, fichier)) {
        fichier.cancelWriting();
        return erreur;
    }
    if (!fichier.commit()) {
        return QStringLiteral("Le fichier «\u00a0%1\u00a0» ne peut pas être écrit\u00a0: %2")
            .arg(chemin, fichier.errorString());
    }
    return std::nullopt;
}

} // namespace tivarel::fiches
