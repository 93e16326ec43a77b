// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's code: children practise alone at the computer, and only the teacher opens the
// record book, erases a child, changes the options or the school's server. With no code set
// nothing is asked, as without this folder.
//
// How the pieces fit. The code (4 to 8 digits) is kept as an Argon2id string (empreinte.h), never
// itself, under reglages::cle::CodeEnseignant: in the school's file (/etc/xdg, written by
// `tivarel --code-enseignant` as root through fixerCodeDeLEcole), where it is imposed and the
// program can neither change nor remove it, or else in the user's own file, where «Options > Code
// de l'enseignant…» sets, changes and removes it (after the old code). The school's file also says
// which actions the code guards (actions.h). An Enseignant is the teacher's session of one run of
// the program: before a guarded action the window asks acceder(); «Code» means it shows the box
// and hands what is typed to essayer() until it answers Fait or the child gives up. The session
// then stays open until verrouiller() («Verrouiller») or 15 minutes without a guarded action. Five
// wrong codes in a row and the box refuses for a while (essais.h); nothing else slows down.
//
// essayer(), definir(), changer(), retirer() and fixerCodeDeLEcole() compute or check an Argon2id
// string: about 80 ms each (changer() two), synchronously on the calling thread. The window calls
// them from the code's box, with a busy cursor, never during a series; acceder() and everything
// else costs nothing.
//
// This folder is the library tivarel_enseignant, Qt Core only: no widget, no Qt SQL; libsodium
// is in the plug-in argon2id/, which empreinte.cpp loads the first time a code is read, checked
// or set (a guarded action with a code stored, the code's box, the command line). It links the
// settings' keys (tivarel_runtime_qt) and the plain run-time services' clock (tivarel_runtime); the
// window, the command line and the tests link it.

#include <QSettings>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>

#include "enseignant/actions.h"
#include "enseignant/essais.h"
#include "runtime/runtime.h"

namespace tivarel::enseignant {

// The menu item's mention when the school's file sets the code: «Code de l'enseignant… (fixé par
// l'école)».
inline const QString MentionEcole = QStringLiteral("fixé par l'école");

// The time the session stays open after the last guarded action.
inline constexpr std::int64_t DureeSession = 15 * 60; // seconds

enum class EtatCode {
    Aucun,         // no code: nothing is asked
    Enregistre,    // a code in the user's own file: set, changed and removed from «Options»
    FixeParLEcole, // a code in the school's file: imposed
    Illisible,     // a stored value that is not a readable Argon2id string: it lets no one in
    SansModule,    // a stored value this computer cannot check (no Argon2id plug-in): the same
};

// Whether a guarded action may go on at once, or the code must be asked first.
enum class Acces { Libre, Code };

enum class Reponse {
    Fait,          // the right code: the session is open (and the change, if any, is saved)
    Faux,          // a wrong code (it counts towards the wait)
    Attente,       // too many wrong codes: nothing is checked before the wait ends
    Illisible,     // the stored code is unreadable: nothing can open, nothing can change it
    SansModule,    // no code can be computed or checked here: nothing opens, nothing changes
    CodeRefuse,    // not 4 to 8 digits: nothing is checked, nothing is counted
    Differents,    // the new code and its confirmation differ
    FixeParLEcole, // the school sets the code: it is not changed from the program
    DejaUnCode,    // a code is set: it is changed after the old one, not set again
    AucunCode,     // no code to change or remove
    NonEnregistre, // the settings file could not be written, or the hash not computed
};

struct Resultat
{
    Reponse reponse;
    QString message; // what the box says, in French; empty when done
    bool fait() const { return reponse == Reponse::Fait; }
};

class Enseignant
{
public:
    // On the user's own settings (reglages::ouvrir) and the school's (reglages::ouvrirEcole),
    // whose policy is read here, once.
    explicit Enseignant(const runtime::Horloge &horloge);
    Enseignant(const runtime::Horloge &horloge, std::unique_ptr<QSettings> utilisateur,
               std::unique_ptr<QSettings> ecole);

    const Politique &politique() const { return m_politique; }
    EtatCode etat() const;
    // Whether no code typed can open anything (an unreadable code, or none can be checked here):
    // the window says why at once, without a box to type into.
    bool inouvrable() const;
    // Whether the school's file sets the code (readable or not): definir, changer and retirer
    // refuse, and the menu item says MentionEcole.
    bool impose() const;

    // Before the action: Libre when the action is not guarded, when no code is set, or in an open
    // session (which this action keeps open 15 more minutes); Code otherwise, an unreadable code
    // included.
    Acces acceder(Action action);
    // The code typed in the box: Fait opens the session.
    Resultat essayer(QStringView code);
    bool sessionOuverte() const;
    // «Verrouiller»: the next guarded action asks again.
    void verrouiller();
    // The seconds before the box takes a code again (0 when it takes one now).
    std::int64_t attente() const { return m_essais.attente(); }

    // From «Options», into the user's own file. Each leaves the session open when done.
    Resultat definir(QStringView code, QStringView confirmation);
    Resultat changer(QStringView ancien, QStringView code, QStringView confirmation);
    Resultat retirer(QStringView ancien);

private:
    struct Stocke
    {
        EtatCode etat = EtatCode::Aucun;
        QString empreinte;
        QString fichier;
        QString sansModule; // why it cannot be checked here (SansModule)
    };
    Stocke stocke() const;
    static std::optional<Resultat> refusDuStocke(const Stocke &s);
    std::optional<Resultat> refusAvantVerification(const Stocke &s) const;
    Resultat verifier(const Stocke &s, QStringView code);
    void ouvrirSession();

    const runtime::Horloge &m_horloge;
    std::unique_ptr<QSettings> m_utilisateur;
    std::unique_ptr<QSettings> m_ecole;
    Politique m_politique;
    PolitiqueEssais m_essais;
    std::optional<std::int64_t> m_derniereAction; // of the open session; none when locked
};

// `tivarel --code-enseignant`: the code typed twice, written into the school's file (the given
// settings, reglages::ouvrirEcole() for the program), readable by every account (mode 644). The
// file is the caller's to own: root's, when run as root.
Resultat fixerCodeDeLEcole(QSettings &ecole, QStringView code, QStringView confirmation);

} // namespace tivarel::enseignant
