// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/widgets/boites.h"

#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "impression/impression.h"
#include "runtime/widgets/saisie_chiffres.h"

namespace tivarel::runtime {

// Asks the user questions in modal Qt boxes and returns the answers, then hands pages to the print
// plug-in and ends the program. Message, question and input boxes live on the stack, are set up
// completely, run with exec() and are read before they go, so no state passes from one call to the
// next. Plain text input goes through demander, whose arguments switch on digits, a limit or
// names; the secret box is separate because its caller must tell a cancel from an empty answer.
// Printing reports a failed load through message.
QString lignesDuMessage(const QString &texte)
{
    QString lignes = texte;
    lignes.replace(QChar(13), QChar('\n'));
    return lignes;
}

void BoitesQt::message(const QString &texte, const QString &titre)
{
    QMessageBox boite(QApplication::activeWindow());
    boite.setWindowTitle(titre.isEmpty() ? TitreApplication : titre);
    // Left to itself, Qt would render a text that looks like HTML as rich text, where line breaks
    // collapse; plain text shows file names and error reasons as they are.
    boite.setTextFormat(Qt::PlainText);
    boite.setText(lignesDuMessage(texte));
    boite.setStandardButtons(QMessageBox::Ok);
    boite.exec();
}

QString BoitesQt::saisie(const QString &invite, const QString &titre, const QString &defaut)
{
    return demander(invite, titre, defaut, false);
}

QString BoitesQt::saisieNombre(const QString &invite, const QString &titre, const QString &defaut)
{
    return demander(invite, titre, defaut, true);
}

QString avisLongueur(qsizetype longueur)
{
    return QStringLiteral("Au plus %1 caractères : la suite n'est pas prise.").arg(longueur);
}

// A `longueur` of 0 or less sets no limit here, because demander acts only on a positive one.
QString BoitesQt::saisieLimitee(const QString &invite, const QString &titre, const QString &defaut,
                                qsizetype longueur)
{
    return demander(invite, titre, defaut, false, longueur);
}

QString BoitesQt::saisieNom(const QString &invite, const QString &titre, const QString &defaut,
                            qsizetype longueur, const QStringList &noms)
{
    return demander(invite, titre, defaut, false, longueur, noms);
}

QString BoitesQt::demander(const QString &invite, const QString &titre, const QString &defaut,
                           bool chiffres, qsizetype longueur, const QStringList &noms)
{
    QInputDialog boite(QApplication::activeWindow());
    boite.setWindowTitle(titre.isEmpty() ? TitreApplication : titre);
    boite.setLabelText(invite);
    // Cut before the field has its maximum and before `dire` is connected: with a limit of 3,
    // «Martine» starts as «Mar».
    boite.setTextValue(longueur > 0 ? defaut.left(longueur) : defaut);
    boite.setOkButtonText(QStringLiteral("OK"));
    boite.setCancelButtonText(QStringLiteral("Annuler"));
    // The box creates its own line edit and has no accessor for it, so it is looked up among the
    // children once the value is set. Without one, the box still opens, but with no digit filter,
    // limit or names.
    auto *ligne = boite.findChild<QLineEdit *>();
    if (ligne && chiffres && chiffresSansMajusculeReglees()) {
        ligne->installEventFilter(new ChiffresSansMajuscule(&boite, Moins::SigneEnTete));
    }
    if (ligne && longueur > 0) {
        // The line edit refuses a key past the limit and keeps the start of a longer paste.
        ligne->setMaxLength(static_cast<int>(std::min<qsizetype>(longueur, 32767)));
        const auto dire = [&boite, invite, longueur](const QString &texte) {
            // Rebuilt from `invite` each time, so the notice never piles up. With a limit of 5,
            // «Paul» shows the prompt alone and «Paule» adds the second line.
            boite.setLabelText(texte.size() < longueur
                                   ? invite
                                   : invite + QLatin1Char('\n') + avisLongueur(longueur));
            // An open box grows to show the second line, and keeps its size when it goes.
            if (boite.isVisible() && boite.layout()) {
                // The new label must be laid out first, or sizeHint() could still give the size
                // for the old text.
                boite.layout()->activate();
                boite.resize(boite.size().expandedTo(boite.sizeHint()));
            }
        };
        QObject::connect(ligne, &QLineEdit::textChanged, &boite, dire);
        // The default was set before the connection, so a default that already fills the limit
        // gets its notice only through this call.
        dire(ligne->text());
    }
    if (ligne && !noms.isEmpty()) {
        // The box owns the completer and frees it on return. The names are only suggestions: the
        // answer is not checked against the list.
        auto *completion = new QCompleter(noms, &boite);
        completion->setObjectName(QStringLiteral("noms"));
        completion->setCaseSensitivity(Qt::CaseInsensitive);
        completion->setCompletionMode(QCompleter::PopupCompletion);
        ligne->setCompleter(completion);
    }
    return boite.exec() == QDialog::Accepted ? boite.textValue() : QString(QLatin1String(""));
}

std::optional<QString> BoitesQt::saisieSecrete(const QString &invite, const QString &titre)
{
    QInputDialog boite(QApplication::activeWindow());
    boite.setWindowTitle(titre.isEmpty() ? TitreApplication : titre);
    boite.setLabelText(invite);
    boite.setTextEchoMode(QLineEdit::Password);
    boite.setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                              Qt::ImhNoAutoUppercase);
    boite.setOkButtonText(QStringLiteral("OK"));
    boite.setCancelButtonText(QStringLiteral("Annuler"));
    if (auto *ligne = boite.findChild<QLineEdit *>()) {
        // The prompt is a label of the box, not the field's: the field says what it takes.
        ligne->setAccessibleName(titre.isEmpty() ? TitreApplication : titre);
        ligne->setAccessibleDescription(lignesDuMessage(invite));
        // A code is digits: on AZERTY, the digit row types them without Shift.
        if (chiffresSansMajusculeReglees()) {
            ligne->installEventFilter(new ChiffresSansMajuscule(&boite));
        }
    }
    // OK on an empty field still returns a value, so callers must test the optional itself and not
    // only whether the text is empty.
    if (boite.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return boite.textValue();
}

bool BoitesQt::confirmer(const QString &texte, const QString &titre)
{
    QMessageBox boite(QApplication::activeWindow());
    boite.setWindowTitle(titre.isEmpty() ? TitreApplication : titre);
    boite.setTextFormat(Qt::PlainText);
    boite.setText(lignesDuMessage(texte));
    boite.setIcon(QMessageBox::Question);
    QPushButton *oui = boite.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton *non = boite.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    // Enter pressed straight away answers Non, and so do Escape and closing the box: only a
    // deliberate Oui confirms.
    boite.setDefaultButton(non);
    boite.setEscapeButton(non);
    boite.exec();
    // With buttons added by hand, the value exec() returns is not a standard button code, so the
    // clicked button is compared instead.
    return boite.clickedButton() == oui;
}

QString BoitesQt::fichierAEcrire(const QString &titre, const QString &proposition)
{
    // The kind of file the proposition's suffix names: a PDF, or a CSV export.
    const QString filtre = proposition.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                               ? QStringLiteral("Documents PDF (*.pdf)")
                               : QStringLiteral("Fichiers CSV (*.csv)");
    // The filter only selects what is listed; Qt itself asks before an existing file is chosen for
    // replacement.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titre, proposition, filtre);
}

namespace {

// The printer's plug-in, loaded on first use; nothing, with a message saying why, when it cannot.
impression::Impression *imprimante(BoitesQt &boites, const QString &titre)
{
    QString erreur;
    impression::Impression *extension = impression::charger(erreur);
    if (!extension) {
        boites.message(
            QStringLiteral("L'impression ne peut pas être chargée\u00a0: %1").arg(erreur), titre);
    }
    return extension;
}

} // namespace

void BoitesQt::apercu(const QString &titre, const Pages &pages)
{
    // On a failed load imprimante has already told the user, so nothing more is shown.
    if (impression::Impression *extension = imprimante(*this, titre)) {
        extension->apercu(QApplication::activeWindow(), titre, pages);
    }
}

bool BoitesQt::imprimer(const QString &titre, const Pages &pages)
{
    impression::Impression *extension = imprimante(*this, titre);
    // The null test comes first: a failed load gives false without opening a print dialog.
    return extension && extension->imprimer(QApplication::activeWindow(), titre, pages);
}

void FinQt::terminer()
{
    // Windows get their close events before the loop is told to stop. The result is ignored, so a
    // window that refuses to close does not prevent the exit. Both calls return, and the caller's
    // remaining code still runs before the event loop ends.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace tivarel::runtime
