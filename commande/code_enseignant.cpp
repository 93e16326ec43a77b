// SPDX-License-Identifier: GPL-3.0-or-later
#include "commande/code_enseignant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "commande/commande.h"
#include "enseignant/enseignant.h"
#include "runtime/qt/reglages.h"

namespace tivarel::commande {

namespace {

// The terminal as it was before the echo was turned off, given back even when the line is
// interrupted (Ctrl+C), so that the shell does not stay blind.
termios terminalAvant{};
volatile std::sig_atomic_t echoCoupe = 0;

extern "C" void rendreLeTerminal(int signal)
{
    if (echoCoupe) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalAvant);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// One line of the standard input, without its end; on a terminal, the prompt on `erreurs` and
// the typed characters not shown. Nothing at the end of the input.
std::optional<QString> lireCode(const QString &invite, std::ostream &erreurs)
{
    const bool terminal = isatty(STDIN_FILENO) == 1;
    if (terminal) {
        ecrire(erreurs, invite);
        erreurs.flush();
    }
    if (terminal && tcgetattr(STDIN_FILENO, &terminalAvant) == 0) {
        termios sansEcho = terminalAvant;
        sansEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        std::signal(SIGINT, rendreLeTerminal);
        std::signal(SIGTERM, rendreLeTerminal);
        echoCoupe = tcsetattr(STDIN_FILENO, TCSAFLUSH, &sansEcho) == 0;
    }
    std::string ligne;
    const bool lue = static_cast<bool>(std::getline(std::cin, ligne));
    if (echoCoupe) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalAvant);
        echoCoupe = 0;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    if (terminal) {
        ecrire(erreurs, QStringLiteral("\n")); // the Enter the terminal did not show
    }
    if (!lue) {
        return std::nullopt;
    }
    if (!ligne.empty() && ligne.back() == '\r') {
        ligne.pop_back();
    }
    QString code = QString::fromUtf8(ligne);
    ligne.assign(ligne.size(), '\0');
    return code;
}

int echec(std::ostream &erreurs, const QString &raison)
{
    ecrire(erreurs, QStringLiteral("tivarel : %1\n").arg(raison));
    return MauvaiseUtilisation;
}

} // namespace

int fixerCodeEnseignant(std::ostream &sortie, std::ostream &erreurs)
{
    const std::unique_ptr<QSettings> ecole = reglages::ouvrirEcole();
    const QString fichier = QDir::toNativeSeparators(ecole->fileName());
    if (geteuid() != 0) {
        return mauvaiseUtilisation(
            erreurs, QStringLiteral("--code-enseignant écrit le fichier de l'école, %1, que seul "
                                    "root peut écrire : lancez « sudo tivarel --code-enseignant ».")
                         .arg(fichier));
    }
    std::optional<QString> code = lireCode(
        QStringLiteral("Code de l'enseignant pour tous les comptes de cet ordinateur (de 4 à 8 "
                       "chiffres, 6 de préférence) : "),
        erreurs);
    std::optional<QString> confirmation =
        code ? lireCode(QStringLiteral("Le même code une seconde fois : "), erreurs) : std::nullopt;
    if (!confirmation) {
        return echec(erreurs, QStringLiteral("--code-enseignant attend le code deux fois, sur deux "
                                             "lignes : rien n'est changé."));
    }
    const enseignant::Resultat r = enseignant::fixerCodeDeLEcole(*ecole, *code, *confirmation);
    code->fill(QChar(0));
    confirmation->fill(QChar(0));
    if (!r.fait()) {
        return echec(erreurs, r.message);
    }
    // Every account reads the school's file: its folder too, whatever root's umask made of it.
    const QString dossier = QFileInfo(ecole->fileName()).absolutePath();
    QFile::setPermissions(dossier, QFile::permissions(dossier) | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    ecrire(sortie, QStringLiteral("Le code de l'enseignant est enregistré dans %1 : il est demandé "
                                  "avant le carnet de la classe et les options, sur tous les "
                                  "comptes de cet ordinateur.\n")
                       .arg(fichier));
    return Reussite;
}

} // namespace tivarel::commande
