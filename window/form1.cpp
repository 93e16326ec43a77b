// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include <QFontMetricsF>

#include <QApplication>
#include <QCloseEvent>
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
    connect(carnetClasse, &QAction::triggered, this, &Form1::carnetClasse_Click);
    connect(Text2, &QLineEdit::textEdited, this, &Form1::compterFrappe);
    // The end of the session (log-out, SIGTERM through the application) ends the series too.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Form1::noterFinDeSerie);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Form1::noterFinDeSerie);
}

void Form1::Form_Load()
{
    Command1->hide();
    Command2->hide();
    Text8->setReadOnly(true);
    Text9->setReadOnly(true);
    NumeroExercice = 1;
    Nombres = numbers::ConstruireNombres();
    Minimum = 0;
    Maximum = 10;
    Text8->setText(QString::fromStdString(ecrireNombre(Minimum)));
    Text9->setText(QString::fromStdString(ecrireNombre(Maximum)));
    Text3->setText(Consigne);
}

namespace {

// Shrinks the box's font in small steps until every text fits in `place` (wrapped at word
// boundaries when `lignes` allows it), so that no number word is ever cut.
void reduireJusquaTenir(QWidget *boite, QSizeF place, const QStringList &textes, bool lignes)
{
    QFont f = boite->font();
    const int drapeaux = Qt::AlignHCenter | (lignes ? Qt::TextWordWrap : Qt::TextSingleLine);
    const auto tient = [&](const QFont &essai) {
        const QFontMetricsF mesure(essai);
        return std::all_of(textes.begin(), textes.end(), [&](const QString &t) {
            const QRectF r =
                mesure.boundingRect(QRectF(QPointF(), QSizeF(place.width(), 1e6)), drapeaux, t);
            // The ink of the last line, not the font's whole descent: a cursive font keeps a
            // deep descent for its loops that these words never use.
            const qreal encre = r.height() - mesure.descent() +
                                std::max<qreal>(0, mesure.tightBoundingRect(t).bottom());
            return r.width() <= place.width() && encre <= place.height();
        });
    };
    while (f.pointSizeF() > 6 && !tient(f)) {
        f.setPointSizeF(f.pointSizeF() - 0.2);
    }
    boite->setFont(f);
}

} // namespace

// The few entries that are the widest in the box's font. Measuring every entry's layout would
// slow the start-up down: the widths are first estimated from the advance of each letter over the
// longest entries, then only the widest of those are measured exactly.
QStringList Form1::plusLarges(const QFont &police) const
{
    const QFontMetricsF mesure(police);
    std::array<qreal, 128> avance{};
    for (char c = 'a'; c <= 'z'; ++c) {
        avance[static_cast<unsigned char>(c)] = mesure.horizontalAdvance(QLatin1Char(c));
    }
    avance['-'] = mesure.horizontalAdvance(QLatin1Char('-'));
    avance[' '] = mesure.horizontalAdvance(QLatin1Char(' '));

    std::size_t plusLongue = 0;
    for (int n = 0; n <= numbers::Plus; ++n) {
        plusLongue = std::max(plusLongue, Nombres[n].size());
    }
    std::vector<std::pair<qreal, int>> largeurs;
    for (int n = 0; n <= numbers::Plus; ++n) {
        const std::string_view mots = Nombres[n];
        if (mots.size() + 8 >= plusLongue) {
            qreal largeur = 0;
            for (const char c : mots) {
                largeur += avance[static_cast<unsigned char>(c) & 0x7F];
            }
            largeurs.emplace_back(largeur, n);
        }
    }
    constexpr std::size_t Mesurees = 6;
    const auto fin =
        largeurs.begin() + static_cast<std::ptrdiff_t>(std::min(Mesurees, largeurs.size()));
    std::partial_sort(largeurs.begin(), fin, largeurs.end(), std::greater<>());
    QStringList textes;
    for (auto it = largeurs.begin(); it != fin; ++it) {
        textes << motsDe(it->second);
    }
    return textes;
}

// The reading box holds the instruction and the widest number words on one line; the words
// written back fit their box in at most its lines; the frame's title fits its frame. Where the
// fonts standing in for the given ones are wider, the point size comes down until they fit.
void Form1::ajusterPolices()
{
    // Frames and inner margins of the two kinds of box, with a pixel to spare.
    reduireJusquaTenir(Text3, QSizeF(Text3->width() - 10, Text3->height() - 4),
                       plusLarges(Text3->font()) << Consigne, false);
    // The answer area is hidden until a series starts.
    auPremierAffichage(Text1, [this] {
        const qreal marge = 2 * (Text1->frameWidth() + Text1->margin()) + 2;
        reduireJusquaTenir(Text1, QSizeF(Text1->width() - marge, Text1->height() - marge),
                           plusLarges(Text1->font()), true);
    });
    // The frame's title stands on its top edge, between the corner and the other end.
    auPremierAffichage(Frame1, [this] {
        reduireJusquaTenir(Frame1, QSizeF(Frame1->width() - 20, Frame1->height()),
                           {Frame1->title()}, false);
    });
}

void Form1::montrer(std::initializer_list<QWidget *> controles, bool visible)
{
    for (QWidget *c : controles) {
        c->setVisible(visible);
    }
}

QString Form1::motsDe(int n) const
{
    const std::string_view mots = Nombres[n];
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
