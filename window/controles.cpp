// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controles.h"

#include "carnet/carnet.h"
#include "numbers/variantes.h"
#include "series/pratique.h"

#include "window/presentation/disposition.h"
#include "window/presentation/doubleclic.h"
#include "window/presentation/polices.h"

#include <QMenuBar>

namespace tivarel::window {

namespace {

const QColor Noir(0, 0, 0);
const QColor Blanc(255, 255, 255);
const QColor Rouge(255, 0, 0);
const QColor Orange(255, 128, 0);
const QColor Jaune(255, 255, 0);
const QColor Marine(0, 0, 128);
const QColor Vert(0, 255, 0);
const QColor VertClair(128, 255, 128);

// The font asked for by its name, in the family that stands for it here.
QFont police(const char *famille, qreal points)
{
    QFont f(familleInstallee(QString::fromLatin1(famille)));
    f.setPointSizeF(points);
    return f;
}

template <class W> W *placer(W *w, const char *nom, int gauche, int haut, int largeur, int hauteur)
{
    w->setObjectName(QString::fromLatin1(nom));
    w->setProperty(ProprieteTwips, QRect(gauche, haut, largeur, hauteur));
    w->setGeometry(twips(gauche), twips(haut), twips(largeur), twips(hauteur));
    return w;
}

// Back and text colours; the roles are those of a label or of a text box.
void colorier(QWidget *w, QColor fond, QColor texte)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::Base, fond);
    p.setColor(QPalette::WindowText, texte);
    p.setColor(QPalette::Text, texte);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// What a screen reader says of the control: its name, and its tooltip as the description. A
// label, given no name, is named by the text it shows, as it changes.
void decrire(QWidget *w, const QString &nomAccessible, const QString &infobulle = {})
{
    w->setAccessibleName(nomAccessible);
    if (!infobulle.isEmpty()) {
        w->setToolTip(infobulle);
        w->setAccessibleDescription(infobulle);
    }
}

QLabel *etiquette(QWidget *parent, const QString &texte, QColor fond, QColor couleurTexte)
{
    auto *l = new QLabel(texte, parent);
    colorier(l, fond, couleurTexte);
    return l;
}

QLineEdit *boiteTexte(QWidget *parent, QColor fond, QColor texte)
{
    auto *t = new QLineEdit(parent);
    t->setAlignment(Qt::AlignCenter);
    t->setReadOnly(true);
    colorier(t, fond, texte);
    return t;
}

QIcon image(const char *nom)
{
    return iconeSvg(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(nom)));
}

BoutonImage *bouton(QWidget *parent, const QString &texte, const QIcon &image, int icone)
{
    auto *b = new BoutonImage(parent);
    b->setText(texte);
    b->setIcon(image);
    b->setIconSize(QSize(icone, icone));
    return b;
}

// A button hidden at the start: its picture is read when it first shows.
BoutonImage *boutonCache(QWidget *parent, const QString &texte, const char *nom, int icone)
{
    BoutonImage *b = bouton(parent, texte, QIcon(), icone);
    auPremierAffichage(b, [b, nom] { b->setIcon(image(nom)); });
    return b;
}

QMenu *menu(QMenuBar *barre, const QString &titre, const char *nom)
{
    QMenu *m = barre->addMenu(titre);
    m->setObjectName(QString::fromLatin1(nom));
    return m;
}

// A menu item under its name, with its shortcuts (the first one shown in the menu).
QAction *action(QMenu *menu, const QString &texte, const char *nom,
                std::initializer_list<QKeyCombination> raccourcis = {})
{
    QAction *a = menu->addAction(texte);
    a->setObjectName(QString::fromLatin1(nom));
    QList<QKeySequence> sequences;
    for (const QKeyCombination touche : raccourcis) {
        sequences << QKeySequence(touche);
    }
    a->setShortcuts(sequences);
    return a;
}

// An item of a group of choices, one checked at a time, standing for `valeur`.
QAction *choix(QMenu *menu, QActionGroup *groupe, const QString &texte, const char *nom, int valeur)
{
    QAction *a = action(menu, texte, nom);
    a->setCheckable(true);
    a->setData(valeur);
    groupe->addAction(a);
    return a;
}

} // namespace

void cocher(QActionGroup *groupe, int valeur)
{
    for (QAction *action : groupe->actions()) {
        if (action->data().toInt() == valeur) {
            action->setChecked(true);
        }
    }
}

int valeurCochee(const QActionGroup *groupe)
{
    const QAction *action = groupe->checkedAction();
    return action ? action->data().toInt() : 0;
}

// The steps of the form, in the order the window declares its controls: what is created first is
// drawn beneath.
void Controles::setupUi(QMainWindow *Form1)
{
    creerFenetre(Form1);
    creerEtiquettes();
    creerBoites();
    creerBoutons(Form1);
    creerMenus(Form1);
    ordreDesTabulations();
}

void Controles::creerFenetre(QMainWindow *Form1)
{
    Form1->setObjectName(QStringLiteral("Form1"));
    Form1->setWindowTitle(QStringLiteral("Tivarel"));
    Form1->setWindowIcon(image("icone"));
    Form1->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    Form1->setFont(policeDeLaFenetre());

    surface = new QWidget(Form1);
    surface->setObjectName(QStringLiteral("surface"));
    surface->setProperty(ProprieteTwips, QRect(0, 0, 9108, 5856));
    surface->setFixedSize(twips(9108), twips(5856));
    colorier(surface, Noir, Blanc);
    Form1->setCentralWidget(surface);
}

// Drawn on the window's surface, beneath everything else: the shape, then the labels.
void Controles::creerEtiquettes()
{
    Shape1 = placer(new Forme(Jaune, Rouge, surface), "Shape1", 120, 120, 4692, 972);

    Label8 = placer(etiquette(surface, QStringLiteral("Tivarel CP CE"), Jaune, Marine), "Label8",
                    720, 240, 3492, 732);
    Label8->setFont(police("Comic Sans MS", 12));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setWordWrap(true);
    decrire(Label8, {}, QStringLiteral("Titre du programme"));

    Label7 =
        placer(etiquette(surface, QStringLiteral("à"), Noir, Jaune), "Label7", 7680, 240, 372, 252);
    Label4 = placer(etiquette(surface, QStringLiteral("Nombres de "), Noir, Jaune), "Label4", 5520,
                    240, 1092, 252);
    Label6 = placer(etiquette(surface, QStringLiteral("Temps"), Noir, Orange), "Label6", 3000, 5160,
                    852, 252);
    Label5 = placer(etiquette(surface, QStringLiteral("Rendement/mn"), Noir, Rouge), "Label5", 5640,
                    5160, 1332, 252);

    Label3 =
        placer(new Annonce(QStringLiteral("Bravo !"), surface), "Label3", 960, 2880, 1332, 372);
    colorier(Label3, Noir, VertClair);
    Label3->setFont(police("Comic Sans MS", 10.2));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->hide();

    Label2 = placer(
        etiquette(surface, QStringLiteral("Traduction automatique de la réponse:"), Noir, Orange),
        "Label2", 120, 4080, 4692, 372);
    Label2->setFont(police("Comic Sans MS", 10.2));
    Label2->hide();

    Label1 = placer(
        etiquette(surface, QStringLiteral("Lire ce nombre puis l'écrire en chiffres:"), Noir, Vert),
        "Label1", 120, 1080, 4452, 492);
    Label1->setFont(police("Comic Sans MS", 10.2));
    Label1->hide();

    Label9 = placer(etiquette(surface, QString(), Noir, Orange), "Label9", 120, 5400, 2532, 372);
    Label9->setFont(police("Comic Sans MS", 10.2));
    Label9->setTextFormat(Qt::PlainText); // a name as typed, never markup
    Label9->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label9->setAlignment(Qt::AlignCenter);
    decrire(Label9, {}, QStringLiteral("Nom de l'utilisateur"));
    Label9->hide();

    // Where the answer area shows during a series: shown once a series of a set length is over.
    Label10 = placer(new Annonce(QString(), surface), "Label10", 120, 2400, 8892, 1500);
    colorier(Label10, Noir, VertClair);
    Label10->setFont(police("Comic Sans MS", 12));
    Label10->setTextFormat(Qt::PlainText);
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setWordWrap(true);
    Label10->hide();
}

// The frame, then the boxes above it.
void Controles::creerBoites()
{
    Frame1 = placer(new QGroupBox(QStringLiteral("Ecrire ici le nombre en chiffres:"), surface),
                    "Frame1", 3360, 2160, 2532, 1212);
    colorier(Frame1, Noir, Blanc);
    Frame1->hide();

    Text9 = placer(boiteTexte(surface, Noir, Rouge), "Text9", 8160, 120, 852, 372);
    Text9->setFont(police("MS Sans Serif", 9.6));
    Text9->setValidator(new LongueurTapee(5, Text9));
    decrire(Text9, QStringLiteral("Nombre maximum"), QStringLiteral("Nombre maximum"));

    Text8 = placer(boiteTexte(surface, Noir, Rouge), "Text8", 6600, 120, 852, 372);
    Text8->setFont(police("MS Sans Serif", 9.6));
    Text8->setValidator(new LongueurTapee(5, Text8));
    decrire(Text8, QStringLiteral("Nombre minimum"), QStringLiteral("Nombre minimum"));

    Text6 = placer(boiteTexte(surface, Noir, Orange), "Text6", 5760, 5400, 852, 288);
    decrire(Text6, QStringLiteral("Rendement par minute"),
            QStringLiteral("Nombre d'exercices réussis par minute"));

    Text5 = placer(boiteTexte(surface, Marine, Rouge), "Text5", 2880, 5400, 852, 288);
    decrire(Text5, QStringLiteral("Temps écoulé"), QStringLiteral("Temps écoulé"));

    Text4 = placer(boiteTexte(surface, Jaune, Noir), "Text4", 4080, 5400, 1332, 288);
    decrire(Text4, QStringLiteral("Numéro de l'exercice"), QStringLiteral("Numéro de l'exercice"));

    Text3 = placer(boiteTexte(surface, Blanc, Noir), "Text3", 120, 1440, 8892, 612);
    Text3->setFont(police("Comic Sans MS", 13.8));
    decrire(Text3, QStringLiteral("Nombre à lire"), QStringLiteral("C'est ici qu'il faut lire."));

    Text2 = placer(boiteTexte(surface, Blanc, Noir), "Text2", 3600, 2400, 2052, 732);
    policeAuPremierAffichage(Text2); // hidden until a series starts
    Text2->setFont(police("MS Sans Serif", 18));
    Text2->setValidator(new LongueurTapee(5, Text2));
    decrire(Text2, QStringLiteral("Réponse en chiffres"),
            QStringLiteral("Taper ici le nombre en chiffres"));
    Text2->hide();

    // Several lines, read-only: it only shows. A label lays the words out far faster than a text
    // document, and it still takes the focus and lets its text be selected and copied.
    Text1 = placer(new QLabel(surface), "Text1", 120, 4440, 8772, 660);
    Text1->setFont(police("PlumNAE", 16.2));
    Text1->setTextFormat(Qt::PlainText);
    Text1->setWordWrap(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Text1->setMargin(1);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setFocusPolicy(
        Qt::StrongFocus); // after the flags, which set a focus policy of their own
    Text1->setBackgroundRole(QPalette::Base);
    Text1->setForegroundRole(QPalette::Text);
    colorier(Text1, Blanc, Noir);
    decrire(Text1, {},
            QStringLiteral("Transcription en lettres du nombre qui a été tapé en chiffres"));
    Text1->hide();
}

// The buttons and the picture box, above the boxes; the timer.
void Controles::creerBoutons(QMainWindow *Form1)
{
    Command2 = placer(boutonCache(surface, QStringLiteral("Arrêter"), "stop", 26), "Command2", 5160,
                      600, 1092, 732);
    decrire(Command2, QStringLiteral("Arrêter"));
    Command2->hide();

    const QIcon cle = image("cle"); // one picture for both Changer buttons
    Command8 = placer(bouton(surface, QStringLiteral("Changer"), cle, 30), "Command8", 8160, 480,
                      852, 852);
    decrire(Command8, QStringLiteral("Changer le maximum"),
            QStringLiteral("Cliquer ici pour changer le maximum"));

    Command7 = placer(bouton(surface, QStringLiteral("Changer"), cle, 30), "Command7", 6600, 480,
                      852, 852);
    decrire(Command7, QStringLiteral("Changer le minimum"),
            QStringLiteral("Cliquer ici pour changer le minimum"));

    Command6 = placer(bouton(surface, QStringLiteral("Commencer"), image("feu"), 26), "Command6",
                      5160, 600, 1092, 732);
    Command6->setFont(police("Comic Sans MS", 7.8));
    decrire(Command6, QStringLiteral("Commencer"),
            QStringLiteral("Cliquer ici pour commencer ou pour finir la série d'exercices"));
    // Commencer and Arrêter share one rectangle: a double click must not start and stop at once.
    new GardeDoubleClic({Command6, Command2}, Form1);

    Command1 = placer(boutonCache(surface, QStringLiteral("Suite "), "sourire", 28), "Command1",
                      7080, 2280, 972, 852);
    Command1->setFont(police("Comic Sans MS", 10.2));
    decrire(Command1, QStringLiteral("Suite"),
            QStringLiteral("Cliquer ici ou appuyer sur Entrée pour continuer"));
    Command1->hide();

    // Sizes itself to its picture, 32 by 32 pixels.
    Picture1 = placer(new Image(QStringLiteral(":/pictures/sourire.svg"), surface), "Picture1",
                      1440, 2400, 32 * TwipsParPixel, 32 * TwipsParPixel);
    Picture1->setToolTip(QStringLiteral("Bravo !"));
    // Its own short name; «Bravo !» is already told by Label3, shown with it.
    decrire(Picture1, QStringLiteral("Visage souriant"));
    Picture1->setAccessibleDescription(QStringLiteral("Un visage jaune qui sourit"));
    Picture1->hide();

    Timer1 = new QTimer(Form1);
    Timer1->setObjectName(QStringLiteral("Timer1"));
}

// The menu bar: mnemonics after "&", and the Ctrl shortcuts, which the boxes let through.
void Controles::creerMenus(QMainWindow *Form1)
{
    QMenuBar *barre = Form1->menuBar();
    Menu = menu(barre, QStringLiteral("&Menu"), "Menu");
    nom = action(Menu, QStringLiteral("&Inscrire son nom"), "nom", {Qt::CTRL | Qt::Key_I});
    carnetClasse = action(Menu, QLatin1Char('&') + carnet::Titre, "carnetClasse");
    ficheAImprimer = action(Menu, QStringLiteral("&Fiche à imprimer…"), "ficheAImprimer");
    Verrouiller = action(Menu, QStringLiteral("&Verrouiller"), "Verrouiller");
    Verrouiller->setEnabled(false); // no session is open at the start
    Ecouter =
        action(Menu, QStringLiteral("Éc&outer"), "Ecouter", {Qt::Key_F5, Qt::CTRL | Qt::Key_E});
    Ecouter->setEnabled(false); // during a series only
    Quitter = action(Menu, QStringLiteral("&Quitter"), "Quitter", {Qt::CTRL | Qt::Key_Q});
    // The teacher's settings, between the drill's commands and the help.
    Options = menu(barre, QStringLiteral("&Options"), "Options");
    creerMenusDesNombres(Form1);
    creerMenusDeLaPratique(Form1);
    creerMenusDeLaVoix(Form1);
    Options->addSeparator();
    ajouterAffichage(Form1);
    ajouterCode(Form1);
    Help = menu(barre, QStringLiteral("&?"), "Help");
    // F1 too, the help key of every desktop program.
    Aide = action(Help, QStringLiteral("&Aide"), "Aide", {Qt::CTRL | Qt::Key_A, Qt::Key_F1});
    about =
        action(Help, QStringLiteral("A &propos de ce logiciel"), "about", {Qt::CTRL | Qt::Key_P});

    auto *raccourcis = new RaccourcisDuMenu(Form1);
    for (const QAction *action : {nom, Ecouter, Quitter, Aide, about, PleinEcran, SortirPleinEcran,
                                  Agrandir, Reduire, TailleNormale}) {
        for (const QKeySequence &raccourci : action->shortcuts()) {
            raccourcis->ajouter(raccourci);
        }
    }
    for (QWidget *boite :
         std::initializer_list<QWidget *>{Text1, Text2, Text3, Text4, Text5, Text6, Text8, Text9}) {
        boite->installEventFilter(raccourcis);
    }
}

// In Options: the spelling of the words, and whose tens they use; one item checked in each.
void Controles::creerMenusDesNombres(QMainWindow *Form1)
{
    using numbers::Orthographe;
    using numbers::Pays;

    MenuOrthographe = Options->addMenu(QStringLiteral("&Orthographe"));
    MenuOrthographe->setObjectName(QStringLiteral("MenuOrthographe"));
    groupeOrthographe = new QActionGroup(Form1);
    traditionnelle = choix(MenuOrthographe, groupeOrthographe, QStringLiteral("&traditionnelle"),
                           "traditionnelle", static_cast<int>(Orthographe::Traditionnelle));
    rectifiee = choix(MenuOrthographe, groupeOrthographe, QStringLiteral("&rectifiée (1990)"),
                      "rectifiee", static_cast<int>(Orthographe::Rectifiee));
    traditionnelle->setChecked(true);

    MenuNombres = Options->addMenu(QStringLiteral("&Nombres"));
    MenuNombres->setObjectName(QStringLiteral("MenuNombres"));
    groupePays = new QActionGroup(Form1);
    deFrance = choix(MenuNombres, groupePays, QStringLiteral("de &France"), "deFrance",
                     static_cast<int>(Pays::France));
    deBelgique = choix(MenuNombres, groupePays, QStringLiteral("de &Belgique"), "deBelgique",
                       static_cast<int>(Pays::Belgique));
    deSuisse = choix(MenuNombres, groupePays, QStringLiteral("de &Suisse"), "deSuisse",
                     static_cast<int>(Pays::Suisse));
    deFrance->setChecked(true);
}

void Controles::creerMenusDeLaPratique(QMainWindow *Form1)
{
    MenuLongueur = Options->addMenu(QStringLiteral("&Longueur de la série"));
    MenuLongueur->setObjectName(QStringLiteral("MenuLongueur"));
    groupeLongueur = new QActionGroup(Form1);
    serieLibre = choix(MenuLongueur, groupeLongueur, QStringLiteral("Série &libre"), "serieLibre",
                       static_cast<int>(series::Longueur::Libre));
    dixNombres = choix(MenuLongueur, groupeLongueur, QStringLiteral("&10 nombres"), "dixNombres",
                       static_cast<int>(series::Longueur::DixNombres));
    vingtNombres = choix(MenuLongueur, groupeLongueur, QStringLiteral("&20 nombres"),
                         "vingtNombres", static_cast<int>(series::Longueur::VingtNombres));
    deuxMinutes = choix(MenuLongueur, groupeLongueur, QStringLiteral("2 &minutes"), "deuxMinutes",
                        static_cast<int>(series::Longueur::DeuxMinutes));
    cinqMinutes = choix(MenuLongueur, groupeLongueur, QStringLiteral("5 m&inutes"), "cinqMinutes",
                        static_cast<int>(series::Longueur::CinqMinutes));
    serieLibre->setChecked(true);

    // A group of one, so that it is disabled during a series with the others.
    groupeTirage = new QActionGroup(Form1);
    groupeTirage->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    difficilesDabord = Options->addAction(QStringLiteral("Les nombres &difficiles d'abord"));
    difficilesDabord->setObjectName(QStringLiteral("difficilesDabord"));
    difficilesDabord->setCheckable(true);
    groupeTirage->addAction(difficilesDabord);
}

// Greyed until the voice is ready; a greyed item says why in its tooltip, which the menus show.
void Controles::creerMenusDeLaVoix(QMainWindow *Form1)
{
    groupeVoix = new QActionGroup(Form1);
    groupeVoix->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    Options->addSeparator();
    direApresReussite =
        action(Options, QStringLiteral("D&ire le nombre après la réussite"), "direApresReussite");
    dictee = action(Options, QStringLiteral("Dictée d&e nombres"), "dictee");
    for (QAction *a : {direApresReussite, dictee}) {
        a->setCheckable(true);
        a->setEnabled(false);
        groupeVoix->addAction(a);
    }
    Menu->setToolTipsVisible(true);
    Options->setToolTipsVisible(true);
}

// In Options: the window's size, and the keyboard.
void Controles::ajouterAffichage(QMainWindow *Form1)
{
    PleinEcran = action(Options, QStringLiteral("&Plein écran"), "PleinEcran", {Qt::Key_F11});
    PleinEcran->setCheckable(true);
    SortirPleinEcran = new QAction(QStringLiteral("Quitter le plein écran"), Form1);
    SortirPleinEcran->setObjectName(QStringLiteral("SortirPleinEcran"));
    SortirPleinEcran->setShortcut(QKeySequence(Qt::Key_Escape));
    SortirPleinEcran->setEnabled(false); // Escape stays free outside the whole screen
    Form1->addAction(SortirPleinEcran);
    // "+" is a shifted key on most keyboards: Ctrl+= and the keypad's plus too.
    Agrandir = action(Options, QStringLiteral("&Agrandir"), "Agrandir",
                      {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal});
    Reduire = action(Options, QStringLiteral("&Réduire"), "Reduire", {Qt::CTRL | Qt::Key_Minus});
    TailleNormale =
        action(Options, QStringLiteral("&Taille normale"), "TailleNormale", {Qt::CTRL | Qt::Key_0});
    Options->addSeparator();
    ChiffresSansMaj =
        action(Options, QStringLiteral("&Chiffres sans la touche Maj"), "ChiffresSansMaj");
    ChiffresSansMaj->setCheckable(true);
}

void Controles::ajouterCode(QMainWindow *Form1)
{
    Options->addSeparator();
    codeEnseignant = action(Options, QStringLiteral("Code de l'&enseignant…"), "codeEnseignant");
    groupeReglages = new QActionGroup(Form1);
    groupeReglages->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    groupeReglages->addAction(ChiffresSansMaj);
    groupeReglages->addAction(codeEnseignant);
}

void Controles::ordreDesTabulations()
{
    // The Tab key goes from the answer to the buttons, then to the boxes that only show. Arrêter
    // comes just before Commencer, so that the focus moves on to it when the series stops.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the filter belongs to the window
    const QWidget *ordre[] = {Text2, Command1, Command2, Command6, Command7, Command8, Text3,
                              Text1, Text8,    Text9,    Text4,    Text5,    Text6};
    for (std::size_t i = 1; i < std::size(ordre); ++i) {
        QWidget::setTabOrder(const_cast<QWidget *>(ordre[i - 1]), const_cast<QWidget *>(ordre[i]));
    }
}

} // namespace tivarel::window
