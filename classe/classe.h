// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The «Carnet de la classe» window: the children, the chart of each one's rate, the table of the
// series and «les nombres difficiles», with the CSV exports and «Effacer». It is a Qt plug-in of
// its own (tivarel-classe.so) that the program loads the first time the teacher opens the carnet,
// so that neither it nor the chart library it needs (Qt Charts, with OpenGL) costs the drill's
// start-up anything. It reads and erases through carnet::Consultation only, asks its questions
// through the Boites, and asks the program for what needs the tables of words (Hote): the program
// holds them, the plug-in carries no copy.
//
// The plug-in implements FenetreClasse, which charger() loads.

#include <QString>
#include <QtPlugin>

#include <optional>

#include "fiches/fiche.h"
#include "runtime/qt/modules.h"
#include "runtime/runtime.h"

class QDialog;
class QIODevice;
class QWidget;

namespace tivarel::carnet {
class Consultation;
}
namespace tivarel::runtime {
class Boites;
}

namespace tivarel::classe {

// What the window asks of the program that loads it.
class Hote
{
public:
    virtual ~Hote() = default;
    // The words of the number in the series' spelling and country, as carnet::motsDuNombre.
    virtual QString mots(const QString &orthographe, const QString &pays, int nombre) = 0;
    // The series, or the exercises with their words, written to `fichier` as carnet::ecrireCsv.
    virtual std::optional<QString>
    exporter(const QString &fichier, const carnet::Consultation &consultation, bool exercices) = 0;
    // The moment the overview of the class counts from: the last 7 days, the days without a
    // series, the week and the month.
    virtual runtime::DateLocale maintenant() const = 0;
    // The worksheet of the description, its words from the program's tables, as «Fiche à
    // imprimer…» composes it.
    virtual fiches::Fiche fiche(const fiches::DescriptionFiche &description) = 0;
};

// The plug-in's interface.
class FenetreClasse
{
public:
    virtual ~FenetreClasse() = default;
    // The window, modal over `parent` once shown, on the record book open in `consultation`; the
    // caller owns it.
    virtual QDialog *creer(QWidget *parent, carnet::Consultation &consultation,
                           runtime::Boites &boites, Hote &hote) = 0;
    // The child's account for every series, as «Imprimer le bilan…» prints it, written as PDF on
    // `sortie`, without a window (a QApplication must exist, on any platform): nothing, or why
    // not in French.
    virtual std::optional<QString> ecrireBilan(const carnet::Consultation &consultation, Hote &hote,
                                               const QString &eleve, QIODevice &sortie) = 0;
};

// The plug-in's file name, in the folder modules/ beside the program once installed.
inline constexpr char NomExtension[] = "tivarel-classe";

} // namespace tivarel::classe

#define TIVAREL_FENETRE_CLASSE_IID "org.tivarel.Tivarel.FenetreClasse/1.2"
Q_DECLARE_INTERFACE(tivarel::classe::FenetreClasse, TIVAREL_FENETRE_CLASSE_IID)

namespace tivarel::classe {

// Loads the plug-in on first use; nothing, with the reason, when it cannot.
inline FenetreClasse *charger(QString &erreur)
{
    return runtime::chargerExtension<FenetreClasse>(NomExtension, erreur);
}

} // namespace tivarel::classe
