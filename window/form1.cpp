// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include "window/ajustement.h"

#include "numbers/integrees.h"

#include <QFontMetricsF>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace tivarel::window {

using runtime::ecrireNombre;

Form1::Form1(Services services, QWidget *parent) : QMainWindow(parent), m_services(services)
{
    setupUi(this);
    restaurerLesChoix();
    connecterEvenements();
    Form_Load();
    ajusterPolices();
    setFixedSize(sizeHint());
    Command6->setFocus();
    if (const QScreen *ecran = QGuiApplication::primaryScreen()) {
        QRect cadre(QPoint(), size());
        cadre.moveCenter(ecran->availableGeometry().center());
        move(cadre.topLeft());
    }
}

// One connect per handled event.
void Form1::connecterEvenements()
{
    connect(Command6, &QToolButton::clicked, this, &Form1::Command6_Click);
    connect(Command1, &QToolButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &Form1::Command2_Click);
    connect(Text2, &QLineEdit::textChanged, this, &Form1::Text2_Change);
    connect(Command7, &QToolButton::clicked, this, &Form1::Command7_Click);
    connect(Command8, &QToolButton::clicked, this, &Form1::Command8_Click);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(nom, &QAction::triggered, this, &Form1::nom_Click);
    connect(Quitter, &QAction::triggered, this, &Form1::Quitter_Click);
    connect(Aide, &QAction::triggered, this, &Form1::Aide_Click);
    connect(about, &QAction::triggered, this, &Form1::about_Click);
    connect(groupeOrthographe, &QActionGroup::triggered, this, &Form1::Orthographe_Click);
    connect(groupePays, &QActionGroup::triggered, this, &Form1::Pays_Click);
}

void Form1::Form_Load()
{
    Command1->hide();
    Command2->hide();
    Text8->setReadOnly(true);
    Text9->setReadOnly(true);
    NumeroExercice = 1;
    Nombres = m_tables.prete(m_orthographe, m_pays); // ConstruireNombres: see table()
    Minimum = 0;
    Maximum = 10;
    ajusterTexte(Text8, QString::fromStdString(ecrireNombre(Minimum)));
    ajusterTexte(Text9, QString::fromStdString(ecrireNombre(Maximum)));
    Text3->setText(Consigne);
}

namespace {

// Shrinks the box's font in small steps until every text fits in `place` (wrapped at word
// boundaries when `lignes` allows it), so that no number word is ever cut.
void reduireJusquaTenir(QWidget *boite, QSizeF place, const QStringList &textes, bool lignes)
{
    boite->setFont(policeQuiTient(boite->font(), place, textes, lignes, 6));
}

} // namespace

// The few entries that are the widest in the box's font. Measuring every entry's layout would
// slow the start-up down: the widths are first estimated from the advance of each letter over the
// entries that may be the widest in some font (a short list the build wrote, which leaves the table
// itself unread), then only the widest of those are measured exactly.
QStringList Form1::plusLarges(const QFont &police) const
{
    const QFontMetricsF mesure(police);
    std::array<qreal, 128> avance{};
    for (char c = 'a'; c <= 'z'; ++c) {
        avance[static_cast<unsigned char>(c)] = mesure.horizontalAdvance(QLatin1Char(c));
    }
    avance['-'] = mesure.horizontalAdvance(QLatin1Char('-'));
    avance[' '] = mesure.horizontalAdvance(QLatin1Char(' '));

    const numbers::PlusLarges candidates = numbers::lesPlusLarges(m_orthographe, m_pays);
    std::vector<std::pair<qreal, std::size_t>> largeurs;
    for (std::size_t i = 0; i < candidates.taille; ++i) {
        qreal largeur = 0;
        for (const char c : candidates.mots(i)) {
            largeur += avance[static_cast<unsigned char>(c) & 0x7F];
        }
        largeurs.emplace_back(largeur, i);
    }
    constexpr std::size_t Mesurees = 6;
    const auto fin =
        largeurs.begin() + static_cast<std::ptrdiff_t>(std::min(Mesurees, largeurs.size()));
    std::partial_sort(largeurs.begin(), fin, largeurs.end(), std::greater<>());
    QStringList textes;
    for (auto it = largeurs.begin(); it != fin; ++it) {
        const std::string_view mots = candidates.mots(it->second);
        textes << QString::fromUtf8(mots.data(), static_cast<qsizetype>(mots.size()));
    }
    return textes;
}

// The reading box holds the instruction and the widest number words on one line; the words
// written back fit their box in at most its lines; the frame's title fits its frame. Where the
// fonts standing in for the given ones are wider, the point size comes down until they fit.
void Form1::ajusterPolices()
{
    m_policeText3 = Text3->font();
    m_policeText1 = Text1->font();
    ajusterText3();
    // The answer area is hidden until a series starts.
    auPremierAffichage(Text1, [this] { ajusterText1(); });
    // The frame's title stands on its top edge, between the corner and the other end.
    auPremierAffichage(Frame1, [this] {
        reduireJusquaTenir(Frame1, QSizeF(Frame1->width() - 20, Frame1->height()),
                           {Frame1->title()}, false);
    });
}

// The two boxes that show number words, fitted to the widest entries of the current table: each
// fitting starts from the layout's size, so that a table of shorter words gets its size back.
// Frames and inner margins of the two kinds of box, with a pixel to spare.
void Form1::ajusterText3()
{
    Text3->setFont(m_policeText3);
    reduireJusquaTenir(Text3, QSizeF(Text3->width() - 10, Text3->height() - 4),
                       plusLarges(Text3->font()) << Consigne, false);
}

void Form1::ajusterText1()
{
    const qreal marge = 2 * (Text1->frameWidth() + Text1->margin()) + 2;
    Text1->setFont(m_policeText1);
    reduireJusquaTenir(Text1, QSizeF(Text1->width() - marge, Text1->height() - marge),
                       plusLarges(Text1->font()), true);
}

void Form1::montrer(std::initializer_list<QWidget *> controles, bool visible)
{
    for (QWidget *c : controles) {
        c->setVisible(visible);
    }
}

void Form1::activer(std::initializer_list<QActionGroup *> choix, bool actif)
{
    for (QActionGroup *c : choix) {
        c->setEnabled(actif);
    }
}

// The table of the chosen words. The default one was built by the build and is only pointed at;
// another one is built here, the first time one of its words is read (when a series starts), so
// that nothing the first window does not show is built before it is painted.
const numbers::TableNombres &Form1::table() const
{
    if (!Nombres) {
        Nombres = &m_tables.table(m_orthographe, m_pays);
    }
    return *Nombres;
}

QString Form1::motsDe(int n) const
{
    const std::string_view mots = table()[n];
    return QString::fromUtf8(mots.data(), static_cast<qsizetype>(mots.size()));
}

// Through the palette, and only when the colour changes: the answer check colours both boxes on
// every keystroke.
void Form1::colorier(QWidget *boite, runtime::Palette couleur)
{
    const runtime::Rgb rgb = runtime::couleur(couleur);
    const QColor fond(rgb.rouge, rgb.vert, rgb.bleu);
    if (boite->palette().color(QPalette::Base) != fond) {
        QPalette p = boite->palette();
        p.setColor(QPalette::Base, fond);
        boite->setPalette(p);
    }
}

} // namespace tivarel::window
