// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up: a bare Qt program with the window's menu and its 25 controls as
// plain Qt widgets at about the same places, with their texts but no pictures, fonts or colours,
// up to the first paint of its window.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "bench/premier_affichage.h"

namespace {

// One value for each kind of plain widget that creer() can build; a new value needs its own case
// there, or it falls through to the push button at the end.
enum class Genre { Surface, Etiquette, Cadre, Ligne, Texte, Bouton };

// Positions in twips, as the real window's layout; hidden as the real window is at start-up.
struct Controle
{
    Genre genre;
    // UTF-8, since some texts carry accents; creer() decodes it once per control. Surface and
    // Texte rows leave it unused.
    const char *texte;
    // Relative to the central widget, not to the window, so the menu bar's height plays no part.
    int gauche, haut, largeur, hauteur;
    bool visible;
};

// The order of the rows is also the stacking order, as later siblings lie above earlier ones: the
// first Surface stays under the label placed within its rectangle. "Arrêter" and "Commencer" share
// one rectangle, and only the second is visible.
constexpr Controle Controles[] = {
    {Genre::Surface, "", 120, 120, 4692, 972, true},
    {Genre::Etiquette, "Tivarel CP CE", 720, 240, 3492, 732, true},
    {Genre::Etiquette, "à", 7680, 240, 372, 252, true},
    {Genre::Etiquette, "Nombres de ", 5520, 240, 1092, 252, true},
    {Genre::Etiquette, "Temps", 3000, 5160, 852, 252, true},
    {Genre::Etiquette, "Rendement/mn", 5640, 5160, 1332, 252, true},
    {Genre::Etiquette, "Bravo !", 960, 2880, 1332, 372, false},
    {Genre::Etiquette, "Traduction automatique de la réponse:", 120, 4080, 4692, 372, false},
    {Genre::Etiquette, "Lire ce nombre puis l'écrire en chiffres:", 120, 1080, 4452, 492, false},
    {Genre::Etiquette, "", 120, 5400, 2532, 372, false},
    {Genre::Cadre, "Ecrire ici le nombre en chiffres:", 3360, 2160, 2532, 1212, false},
    {Genre::Ligne, "10", 8160, 120, 852, 372, true},
    {Genre::Ligne, "0", 6600, 120, 852, 372, true},
    {Genre::Ligne, "", 5760, 5400, 852, 288, true},
    {Genre::Ligne, "", 2880, 5400, 852, 288, true},
    {Genre::Ligne, "", 4080, 5400, 1332, 288, true},
    {Genre::Ligne, "Réglez l'intervalle de travail puis cliquer sur le bouton Commencer.", 120,
     1440, 8892, 612, true},
    {Genre::Ligne, "", 3600, 2400, 2052, 732, false},
    {Genre::Texte, "", 120, 4440, 8772, 660, false},
    {Genre::Bouton, "Arrêter", 5160, 600, 1092, 732, false},
    {Genre::Bouton, "Changer", 8160, 480, 852, 852, true},
    {Genre::Bouton, "Changer", 6600, 480, 852, 852, true},
    {Genre::Bouton, "Commencer", 5160, 600, 1092, 732, true},
    {Genre::Bouton, "Suite ", 7080, 2280, 972, 852, false},
    {Genre::Surface, "", 1440, 2400, 480, 480, false},
};
static_assert(std::size(Controles) == 25);

// 15 twips make one pixel at 96 dpi. Adding 7 before the integer division rounds to the nearest
// pixel for values of zero or more: 372 gives 379 / 15 = 25, and 252 gives 259 / 15 = 17.
constexpr int pixels(int twips)
{
    return (twips + 7) / 15;
}

// The parent owns the widget returned, so the caller never deletes it.
QWidget *creer(const Controle &c, QWidget *parent)
{
    const QString texte = QString::fromUtf8(c.texte);
    switch (c.genre) {
    case Genre::Surface:
        return new QWidget(parent);
    case Genre::Etiquette:
        return new QLabel(texte, parent);
    case Genre::Cadre:
        return new QGroupBox(texte, parent);
    case Genre::Ligne:
        return new QLineEdit(texte, parent);
    case Genre::Texte:
        return new QLabel(parent);
    case Genre::Bouton:
        // Leaves the switch for the return below it, so that every path returns a widget.
        break;
    }
    return new QPushButton(texte, parent);
}

// The actions get their shortcuts but no handler: only the cost of building the menus counts here.
void ajouterMenus(QMainWindow &fenetre)
{
    QMenu *menu = fenetre.menuBar()->addMenu(QStringLiteral("&Menu"));
    menu->addAction(QStringLiteral("&Inscrire son nom"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    menu->addAction(QStringLiteral("&Quitter"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu *aide = fenetre.menuBar()->addMenu(QStringLiteral("&?"));
    aide->addAction(QStringLiteral("&Aide"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    aide->addAction(QStringLiteral("A &propos de ce logiciel"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
}

} // namespace

int main(int argc, char *argv[])
{
    // Comes before QApplication, whose constructor loads the platform plugin.
    tivarel::bench::plateformeSansEcran();
    QApplication application(argc, argv);

    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Tivarel"));
    auto *surface = new QWidget(&fenetre);
    // 607 by 390 pixels.
    surface->setFixedSize(pixels(9108), pixels(5856));
    fenetre.setCentralWidget(surface);
    for (const Controle &c : Controles) {
        QWidget *w = creer(c, surface);
        w->setGeometry(pixels(c.gauche), pixels(c.haut), pixels(c.largeur), pixels(c.hauteur));
        // Hidden controls are still built and placed, so their construction is part of the time
        // measured.
        w->setVisible(c.visible);
    }
    ajouterMenus(fenetre);
    // Must follow the central widget and the menus, because the size hint takes both into account.
    fenetre.setFixedSize(fenetre.sizeHint());

    // Set up before show() so that the first paint cannot be missed; as a local, it lives until
    // the event loop ends.
    const tivarel::bench::QuitterAuPremierAffichage quitter(fenetre);
    fenetre.show();
    // Becomes the exit code of the process, which bench/demarrage.cpp requires to be 0.
    return QApplication::exec();
}
