// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/fiche_a_imprimer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "runtime/qt/reglages.h"
#include "series/pratique.h"

namespace tivarel::window {

using fiches::DescriptionFiche;
using numbers::Orthographe;
using numbers::Pays;

namespace {

// The first item of `eleve`, so index 0 stands for no child; `eleve_Change` tests the index and
// not this text.
const QString Personne = QStringLiteral("(personne)");

// The range is set here, before `choisir` gives a value, because a `QSpinBox` starts at 0 to 99
// and clamps `setValue`: a maximum of 1000 set first would be stored as 99. The object name lets
// the control be found by name; the parent owns it.
QSpinBox *champNombre(QWidget *parent, const char *nom, int de, int a)
{
    auto *champ = new QSpinBox(parent);
    champ->setObjectName(QString::fromLatin1(nom));
    champ->setRange(de, a);
    return champ;
}

// Each item carries its enum value as an int in the item data, so the order and the wording of the
// items can change freely. `choisirDonnee` searches for that int and `description` casts it back,
// so all three must agree on the type.
template <class Valeur>
QComboBox *liste(QWidget *parent, const char *nom,
                 std::initializer_list<std::pair<QString, Valeur>> choix)
{
    auto *l = new QComboBox(parent);
    l->setObjectName(QString::fromLatin1(nom));
    for (const auto &[texte, valeur] : choix) {
        l->addItem(texte, static_cast<int>(valeur));
    }
    return l;
}

QPushButton *bouton(QWidget *parent, const QString &texte, const char *nom)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    // Push buttons in a `QDialog` are auto-default unless told otherwise, and Enter typed in a
    // field could then press one of them, for instance drawing a new seed while the old one is
    // being edited.
    b->setAutoDefault(false);
    return b;
}

// `findData` returns -1 for a value the list doesn't hold; `max(0, -1)` then falls back on the
// first item, so that the list never ends up without a selection and `currentData` stays valid.
void choisirDonnee(QComboBox *l, int valeur)
{
    l->setCurrentIndex(std::max(0, l->findData(valeur)));
}

} // namespace

// The order matters: `creerControles` gives the control pointers their values, which all the later
// steps use. The record book is asked last, so that even an answer given at once finds the list
// ready. `m_services` holds references, so what they refer to must outlive the dialog.
FicheAImprimer::FicheAImprimer(QWidget *parent, const DescriptionFiche &depart, Services services)
    : QDialog(parent), m_services(std::move(services)), m_date(depart.date)
{
    setObjectName(QStringLiteral("FicheAImprimer"));
    setWindowTitle(TitreFiche);
    creerControles();
    choisir(depart);
    connecterEvenements();
    // The answer may come after the dialog is destroyed; the `QPointer` is null by then and the
    // names are dropped.
    m_services.carnet.eleves([fenetre = QPointer<FicheAImprimer>(this)](const QStringList &noms) {
        if (fenetre) {
            fenetre->recevoirEleves(noms);
        }
    });
}

void FicheAImprimer::creerControles()
{
    de = champNombre(this, "de", fiches::PlusPetitNombre, fiches::PlusGrandNombre);
    a = champNombre(this, "a", fiches::PlusPetitNombre, fiches::PlusGrandNombre);
    combien = champNombre(this, "combien", fiches::MoinsDeNombres, fiches::PlusDeNombres);
    orthographe =
        liste<Orthographe>(this, "orthographe",
                           {{QStringLiteral("traditionnelle"), Orthographe::Traditionnelle},
                            {QStringLiteral("rectifiée (1990)"), Orthographe::Rectifiee}});
    pays = liste<Pays>(this, "pays",
                       {{QStringLiteral("de France"), Pays::France},
                        {QStringLiteral("de Belgique"), Pays::Belgique},
                        {QStringLiteral("de Suisse"), Pays::Suisse}});
    exercice = liste<fiches::Exercice>(
        this, "exercice",
        {{fiches::titreDe(fiches::Exercice::LireEtEcrireEnChiffres),
          fiches::Exercice::LireEtEcrireEnChiffres},
         {fiches::titreDe(fiches::Exercice::EcrireEnLettres), fiches::Exercice::EcrireEnLettres}});
    graine = new QLineEdit(this);
    graine->setObjectName(QStringLiteral("graine"));
    // Eighteen digits at most keep a typed seed below 10^18, well within the 64 unsigned bits
    // `description` reads it into. The field may still be left empty, which the validator treats
    // as unfinished input.
    graine->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), graine));
    nouvelleGraine = bouton(this, QStringLiteral("&Nouvelle graine"), "nouvelleGraine");
    classe = new QLineEdit(this);
    classe->setObjectName(QStringLiteral("classe"));
    // The limit also cuts text set by the program, so a longer name kept in the settings is shown,
    // and later kept again, with its first 60 characters.
    classe->setMaxLength(60);
    classe->setPlaceholderText(QStringLiteral("une ligne à remplir à la main"));
    eleve = new QComboBox(this);
    eleve->setObjectName(QStringLiteral("eleve"));
    eleve->addItem(Personne);
    difficiles = new QLabel(this);
    difficiles->setObjectName(QStringLiteral("difficiles"));
    difficiles->setWordWrap(true);
    apercu = bouton(this, QStringLiteral("&Aperçu"), "apercu");
    imprimer = bouton(this, QStringLiteral("&Imprimer…"), "imprimer");
    enregistrer = bouton(this, QStringLiteral("&Enregistrer en PDF…"), "enregistrer");
    etat = new QLabel(this);
    etat->setObjectName(QStringLiteral("etat"));
    // Lets the path of the written file be selected and copied.
    etat->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *intervalle = new QHBoxLayout;
    intervalle->addWidget(de);
    intervalle->addWidget(new QLabel(QStringLiteral("à"), this));
    intervalle->addWidget(a);
    auto *tirage = new QHBoxLayout;
    tirage->addWidget(graine);
    tirage->addWidget(nouvelleGraine);
    auto *formulaire = new QFormLayout;
    // A row of two controls names the first one, whose mnemonic it carries.
    const auto libelle = [this](const QString &texte, QWidget *controle) {
        auto *l = new QLabel(texte, this);
        l->setBuddy(controle);
        return l;
    };
    // `QFormLayout` makes a label the buddy of a field that is a widget, but not of one that is a
    // layout. The two rows with two controls therefore build their label by hand, or their
    // mnemonics would lead nowhere.
    formulaire->addRow(libelle(QStringLiteral("&Intervalle de"), de), intervalle);
    formulaire->addRow(QStringLiteral("&Combien"), combien);
    formulaire->addRow(QStringLiteral("&Orthographe"), orthographe);
    formulaire->addRow(QStringLiteral("&Nombres"), pays);
    formulaire->addRow(QStringLiteral("E&xercice"), exercice);
    formulaire->addRow(libelle(QStringLiteral("&Graine"), graine), tirage);
    formulaire->addRow(QStringLiteral("C&lasse"), classe);
    formulaire->addRow(QStringLiteral("Les nombres di&fficiles de"), eleve);
    formulaire->addRow(QString(), difficiles);
    // The labels name the controls for a screen reader too.
    de->setAccessibleName(QStringLiteral("Le plus petit nombre"));
    a->setAccessibleName(QStringLiteral("Le plus grand nombre"));

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    boutons->setObjectName(QStringLiteral("boutons"));
    boutons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
    // Close has the reject role, so the button box reports it as `rejected` and not as `accepted`.
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *actions = new QHBoxLayout;
    actions->addWidget(apercu);
    actions->addWidget(imprimer);
    actions->addWidget(enregistrer);
    actions->addStretch();
    actions->addWidget(boutons);
    auto *page = new QVBoxLayout(this);
    page->addLayout(formulaire);
    page->addLayout(actions);
    page->addWidget(etat);
}

// Takes the range, the count and the three lists from `depart`. Its seed and class are ignored:
// the seed is drawn afresh and the class comes from the settings. The spin boxes clamp values
// outside their ranges.
void FicheAImprimer::choisir(const DescriptionFiche &depart)
{
    de->setValue(depart.minimum);
    a->setValue(depart.maximum);
    combien->setValue(depart.combien);
    choisirDonnee(orthographe, static_cast<int>(depart.orthographe));
    choisirDonnee(pays, static_cast<int>(depart.pays));
    choisirDonnee(exercice, static_cast<int>(depart.exercice));
    graine->setText(QString::number(fiches::tirerGraine(m_services.hasard)));
    classe->setText(reglages::ouvrir()->value(reglages::cle::ClasseDeLaFiche).toString());
}

// One connect per handled event.
void FicheAImprimer::connecterEvenements()
{
    connect(nouvelleGraine, &QPushButton::clicked, this, &FicheAImprimer::nouvelleGraine_Click);
    // `activated` is emitted for a choice by the user only. Adding the names or going back to
    // index 0 from code doesn't run `eleve_Change` again.
    connect(eleve, &QComboBox::activated, this, &FicheAImprimer::eleve_Change);
    connect(apercu, &QPushButton::clicked, this, &FicheAImprimer::apercu_Click);
    connect(imprimer, &QPushButton::clicked, this, &FicheAImprimer::imprimer_Click);
    connect(enregistrer, &QPushButton::clicked, this, &FicheAImprimer::enregistrer_Click);
}

// Reads the controls anew at each call, so a sheet follows the latest edits; only the date stays
// the one given at the opening.
DescriptionFiche FicheAImprimer::description() const
{
    DescriptionFiche d;
    d.minimum = de->value();
    d.maximum = a->value();
    d.combien = combien->value();
    d.orthographe = static_cast<Orthographe>(orthographe->currentData().toInt());
    d.pays = static_cast<Pays>(pays->currentData().toInt());
    d.exercice = static_cast<fiches::Exercice>(exercice->currentData().toInt());
    // An empty seed (all erased) is the seed 0, shown as such on the sheet.
    d.graine = graine->text().toULongLong();
    d.classe = classe->text();
    d.date = m_date;
    // Both tests are needed: there are no medians until the record book has answered, and a
    // selection changed by code doesn't clear them, so the name is compared too. This comes last
    // because `nombresDifficiles` is handed `d` with its range, count and seed already filled.
    if (m_medianes && eleve->currentText() == m_eleve) {
        d.imposes = fiches::nombresDifficiles(*m_medianes, m_exercices, d);
    }
    return d;
}

void FicheAImprimer::nouvelleGraine_Click()
{
    graine->setText(QString::number(fiches::tirerGraine(m_services.hasard)));
}

void FicheAImprimer::recevoirEleves(const QStringList &noms)
{
    // Appended after the first item, so index 0 still means nobody and the current selection
    // doesn't move.
    eleve->addItems(noms);
}

// A child chosen: the teacher's code first, then the child's times by kind, asked for without
// waiting; until they come, the sheet is the plain draw.
void FicheAImprimer::eleve_Change()
{
    // The former child's data goes first, whatever happens next: choosing nobody, a refused code
    // or an answer still awaited all leave `description` without imposed numbers.
    m_eleve.clear();
    m_medianes.reset();
    difficiles->clear();
    // Covers the first item and also -1, which a combo box gives when nothing is selected.
    if (eleve->currentIndex() <= 0) {
        return;
    }
    if (!m_services.autoriserNombresDifficiles()) {
        // Puts the list back on nobody, so that it doesn't show a child whose numbers won't be
        // used.
        eleve->setCurrentIndex(0);
        return;
    }
    carnet::Recherche recherche;
    recherche.eleve = eleve->currentText();
    recherche.minimum = de->value();
    recherche.maximum = a->value();
    m_services.carnet.consulter(recherche,
                                [fenetre = QPointer<FicheAImprimer>(this),
                                 nom = recherche.eleve](const carnet::Antecedents &antecedents) {
                                    if (fenetre) {
                                        fenetre->recevoirAntecedents(nom, antecedents);
                                    }
                                });
}

void FicheAImprimer::recevoirAntecedents(const QString &nom, const carnet::Antecedents &antecedents)
{
    // Answers can arrive late. If A is chosen, then B, A's answer finds B selected and is dropped;
    // without this test A's medians would be stored while B is shown.
    if (eleve->currentText() != nom) {
        return; // another child was chosen since
    }
    m_eleve = nom;
    m_medianes = antecedents.medianes;
    m_exercices = antecedents.exercices;
    // The medians are stored even when the exercises are too few; the count is stored beside them
    // and both go to `nombresDifficiles`. Exactly `ExercicesSuffisants` exercises are enough for
    // the first message.
    difficiles->setText(
        antecedents.exercices >= series::ExercicesSuffisants
            ? QStringLiteral("La moitié des nombres sont tirés parmi ceux qui ralentissent %1.")
                  .arg(nom)
            : QStringLiteral(
                  "Le carnet connaît trop peu d'exercices de %1 (%2, il en faut %3)\u00a0: "
                  "les nombres sont tirés comme pour tous.")
                  .arg(nom)
                  .arg(antecedents.exercices)
                  .arg(series::ExercicesSuffisants));
}

namespace {

// The sheet painted on the preview's or the printer's pages.
runtime::Boites::Pages dessinDe(const fiches::Fiche &fiche)
{
    // The function keeps a reference to the sheet, not a copy, so the sheet must live as long as
    // the function may be called. The callers hold it in a local variable for the whole modal box.
    return [&fiche](QPagedPaintDevice &page) { return fiches::dessinerFiche(fiche, page); };
}

} // namespace

// The common first step of the three output buttons. The class is kept even if the box that
// follows is cancelled. Only the kept name is simplified, "  CM1   B " becoming "CM1 B"; the sheet
// gets the text as typed.
fiches::Fiche FicheAImprimer::composer()
{
    const DescriptionFiche d = description();
    reglages::ouvrir()->setValue(reglages::cle::ClasseDeLaFiche, d.classe.simplified());
    return fiches::composerFiche(d, m_services.tables);
}

void FicheAImprimer::apercu_Click()
{
    const fiches::Fiche fiche = composer();
    m_services.boites.apercu(TitreFiche, dessinDe(fiche));
}

void FicheAImprimer::imprimer_Click()
{
    const fiches::Fiche fiche = composer();
    m_services.boites.imprimer(TitreFiche, dessinDe(fiche));
}

void FicheAImprimer::enregistrer_Click()
{
    // Composed before the file is asked for, because the proposed name carries the sheet's seed:
    // seed 42 gives fiche-42.pdf in the home directory.
    const fiches::Fiche fiche = composer();
    const QString fichier = m_services.boites.fichierAEcrire(
        QStringLiteral("Enregistrer la fiche en PDF"),
        QDir::home().filePath(QStringLiteral("fiche-%1.pdf").arg(fiche.description.graine)));
    // An empty name means no file was chosen: nothing is written and the status line keeps its
    // former text.
    if (fichier.isEmpty()) {
        return;
    }
    const std::optional<QString> erreur = fiches::enregistrerPdf(fiche, fichier);
    // Empty after a failure, so that the status line doesn't go on announcing an earlier success
    // while the error is shown in its own box.
    const QString ecrit =
        erreur ? QString()
               : QStringLiteral("Fichier écrit : %1")
                     .arg(QDir::toNativeSeparators(QFileInfo(fichier).absoluteFilePath()));
    etat->setText(ecrit);
    etat->setToolTip(ecrit);
    if (erreur) {
        m_services.boites.message(*erreur, TitreFiche);
    }
}

} // namespace tivarel::window
