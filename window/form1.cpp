// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/form1.h"

#include <QApplication>
#include <QGuiApplication>

#include "numbers/integrees.h"
#include "runtime/qt/conversions.h"
#include "window/presentation/ajustement.h"

namespace tivarel::window {

using runtime::ecrireNombreVirgule;

Form1::Form1(Services services, QWidget *parent)
    : QMainWindow(parent), m_services(services), m_enseignant(m_services.horloge)
{
    setupUi(this);
    decrireLeCode();
    restaurerLesChoix();
    restaurerLaPratique();
    restaurerLaVoix();
    m_cadrage.relever(surface);
    m_chiffres = new runtime::ChiffresSansMajuscule(Text2);
    m_chiffres->setActif(runtime::chiffresSansMajusculeReglees());
    ChiffresSansMaj->setChecked(m_chiffres->actif());
    Text2->installEventFilter(m_chiffres);
    m_ajusterText1 = new QuandVisible(
        Text1, [this] { remplirDeMots(Text1, Text3->font(), plusLarges(Text1->font())); });
    // The frame's title stands on its top edge, between its corners.
    m_ajusterFrame1 = new QuandVisible(Frame1, [this] {
        reduireJusquaTenir(Frame1, QSizeF(Frame1->size() - QSize(CoinsDuCadre, 0)),
                           {Frame1->title()}, false, PointsPlancher * m_cadrage.zoom());
    });
    m_ajusterLegendes = new QuandVisible(Label2, [this] {
        for (QLabel *legende : std::initializer_list<QLabel *>{Label1, Label2, Label3}) {
            reduireJusquaTenir(legende, QSizeF(legende->size()), {legende->text()}, false,
                               PointsPlancher * m_cadrage.zoom());
        }
    });
    m_ajusterNom = new QuandVisible(Label9, [this] {
        changerPoliceNominale(Label9, m_cadrage.disposition().police(Label9, m_cadrage.zoom()));
    });
    connecterEvenements();
    Form_Load();
    activerLaVoix();
    m_cadrage.zoomerCommeAvant();
    Command6->setFocus();
    m_cadrage.centrer();
}

// The focused control shows its focus frame from the start, not only after a first Tab: the
// style draws it only once the window has seen the keyboard move the focus, and showing a window
// forgets that.
void Form1::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_KeyboardFocusChange);
    QMainWindow::showEvent(event);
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
    connect(groupeLongueur, &QActionGroup::triggered, this, &Form1::Longueur_Click);
    connect(difficilesDabord, &QAction::triggered, this, &Form1::DifficilesDabord_Click);
    connect(PleinEcran, &QAction::triggered, this, &Form1::PleinEcran_Click);
    connect(SortirPleinEcran, &QAction::triggered, this, &Form1::SortirPleinEcran_Click);
    connect(Agrandir, &QAction::triggered, this, &Form1::Agrandir_Click);
    connect(Reduire, &QAction::triggered, this, &Form1::Reduire_Click);
    connect(TailleNormale, &QAction::triggered, this, &Form1::TailleNormale_Click);
    connect(ChiffresSansMaj, &QAction::triggered, this, &Form1::ChiffresSansMaj_Click);
    connect(direApresReussite, &QAction::triggered, this, &Form1::DireApresReussite_Click);
    connect(dictee, &QAction::triggered, this, &Form1::Dictee_Click);
    connect(Ecouter, &QAction::triggered, this, &Form1::Ecouter_Click);
    connect(&m_services.voix, &voix::Voix::disponibiliteChangee, this, &Form1::activerLaVoix);

    // The boxes that only show are named by what they are for and by what they show, so that a
    // screen reader reads both and hears of each change. Named before Form_Load fills them.
    for (QLineEdit *boite : {Text3, Text4, Text5, Text6, Text8, Text9}) {
        connect(boite, &QLineEdit::textChanged, boite,
                [boite, nom = boite->accessibleName()](const QString &texte) {
                    boite->setAccessibleName(nomAvecTexte(nom, texte));
                });
    }
    connect(carnetClasse, &QAction::triggered, this, &Form1::carnetClasse_Click);
    connect(ficheAImprimer, &QAction::triggered, this, &Form1::ficheAImprimer_Click);
    connect(Verrouiller, &QAction::triggered, this, &Form1::Verrouiller_Click);
    connect(Menu, &QMenu::aboutToShow, this, &Form1::montrerLaSession);
    connect(codeEnseignant, &QAction::triggered, this, &Form1::codeEnseignant_Click);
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
    Nombres = m_tables.prete(m_orthographe, m_pays); // ConstruireNombres: see table()
    Minimum = 0;
    Maximum = 10;
    // Fitted to their boxes by the zoom that follows, at its size.
    Text8->setText(runtime::texteQt(ecrireNombreVirgule(Minimum)));
    Text9->setText(runtime::texteQt(ecrireNombreVirgule(Maximum)));
    Text3->setText(Consigne);
}

// The widest entries of the chosen table in the box's font.
QStringList Form1::plusLarges(const QFont &police) const
{
    return window::plusLarges(police, numbers::lesPlusLarges(m_orthographe, m_pays));
}

// The reading box holds the instruction and the widest number words on one line; the words
// written back are as large as their box allows, their small letters never smaller than those of
// the words to read; the title fills its box; the captions and the frame's title keep their size
// unless it would cut them. Where the fonts standing in for the given ones are wider, the point
// size comes down until they fit. Run again after every zoom step, on the fonts the zoom set.
void Form1::ajusterPolices()
{
    ajusterText3();
    Label8->setFont([this] {
        QFont f = Label8->font();
        f.setPointSizeF(plusGrandeTailleRetenue(QStringLiteral("titre"), f,
                                                QSizeF(Label8->size() - QSize(8, 4)),
                                                {Label8->text()}, true, f.pointSizeF(), true));
        return f;
    }());
    for (QLabel *legende : {Label4, Label5, Label6, Label7}) {
        reduireJusquaTenir(legende, QSizeF(legende->size()), {legende->text()}, false,
                           PointsPlancher * m_cadrage.zoom());
    }
    // The texts without a bound fit again from their fonts at the zoom.
    for (QWidget *texte : std::initializer_list<QWidget *>{Text4, Text8, Text9}) {
        changerPoliceNominale(texte, m_cadrage.disposition().police(texte, m_cadrage.zoom()));
    }
    // The name shows once typed; the answer area is hidden until a series starts.
    m_ajusterNom->demander();
    m_ajusterLegendes->demander();
    m_ajusterText1->demander();
    m_ajusterFrame1->demander();
}

// The reading box holds the instruction and the widest entries of the current table on one line,
// fitted from its font at the zoom: a table of shorter words gets its size back.
void Form1::ajusterText3()
{
    Text3->setFont(m_cadrage.disposition().police(Text3, m_cadrage.zoom()));
    reduireJusquaTenir(Text3, QSizeF(Text3->size() - CadreDUneBoite),
                       plusLarges(Text3->font()) << Consigne << Ecoute, false,
                       PointsPlancher * m_cadrage.zoom());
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
    return runtime::texteQt(table()[n]);
}

// Through the palette, and only when the colour changes: the answer check colours both boxes on
// every keystroke.
void Form1::colorier(QWidget *boite, runtime::Palette couleur)
{
    const QColor fond = couleurQt(couleur);
    if (boite->palette().color(QPalette::Base) != fond) {
        QPalette p = boite->palette();
        p.setColor(QPalette::Base, fond);
        boite->setPalette(p);
    }
}

} // namespace tivarel::window
