// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The voice that says the numbers aloud, offline, in the class's own words: the words of the
// table in the chosen spelling and country, never the digits, with one respelling for the ear
// (prononciation.h). It sits behind a small interface, as the clock and the boxes do: the program
// passes the real voice (voix_speechd.h: Qt TextToSpeech on speech-dispatcher, whose settings,
// the user's and the school's, apply and whose queue a screen reader shares), tests pass the
// scripted one (tests/voix/voix_scriptee.h), which records what it is asked to say.
//
// Nothing waits for the voice. The window calls demarrer() on its first use: after the window's
// first paint when the settings turn one of its options on, when the teacher turns one on, at
// «Écouter»; the real voice then loads its engine's plug-in and builds the engine on a thread of
// its own (the engine's construction takes about two seconds) and tells disponibiliteChangee()
// when it is ready or known to be missing.
// Once started and until it is ready, indisponible() says in French what to install. dire() returns
// at once, on any voice.

#include <QLocale>
#include <QObject>
#include <QString>

#include "numbers/nombres.h"
#include "numbers/variantes.h"

class QSettings;

namespace tivarel::voix {

// The rate for children: slower than the engine's own (−1 is the slowest, 0 the engine's, 1 the
// fastest); −0.3 lengthens what is said by about a fifth.
inline constexpr double DebitEnfants = -0.3;

// What the options say while the voice cannot speak.
inline const QString AInstaller = QStringLiteral(
    "Pour entendre les nombres, installez les paquets speech-dispatcher-espeak-ng et "
    "qt6-speech-speechd-plugin.");

// The voice's language and region for the country's numbers: fr_FR, fr_BE or fr_CH.
QLocale localeDe(numbers::Pays pays);

// A rate as the engine takes it: the value itself within [−1, 1], the nearest end beyond,
// DebitEnfants for NaN.
double debitBorne(double debit);

// The rate kept in the settings (reglages::cle::DebitVoix), DebitEnfants when none is kept or
// what is kept is not a number; bounded as debitBorne does.
double debitDesReglages(const QSettings &reglages);

// The words entry n of the table is said with: the table's own, respelled for the ear; empty
// for n outside the table (negative or above numbers::DerniereEntree).
QString motsADire(const numbers::TableNombres &table, int n);

class Voix : public QObject
{
    Q_OBJECT

public:
    enum class Etat {
        Arretee,       // demarrer() not called yet
        EnPreparation, // the engine is being built
        Prete,         // it speaks
        Indisponible,  // no engine, or the engine failed
    };

    using QObject::QObject;

    // Builds the engine without waiting for it (the real voice on its own thread). Once only;
    // later calls do nothing.
    virtual void demarrer() = 0;
    virtual Etat etat() const = 0;
    bool prete() const { return etat() == Etat::Prete; }
    // Whether it may be started or speaks: not yet started, or ready.
    bool utilisable() const { return etat() == Etat::Arretee || prete(); }
    // Why nothing can be said, one French sentence (AInstaller) for the greyed options; empty
    // before it is started and once it is ready.
    virtual QString indisponible() const { return utilisable() ? QString() : AInstaller; }

    // Says the text as it stands, interrupting what was being said; returns at once. Asked while
    // the engine is being built, it is said once the engine is ready; before demarrer() or when
    // the voice is unavailable, nothing is said.
    virtual void dire(const QString &texte) = 0;
    // Stops what is being said.
    virtual void taire() = 0;
    // The voice of the country's French (localeDe), and the rate (debitBorne applies).
    virtual void choisirPays(numbers::Pays pays) = 0;
    virtual void choisirDebit(double debit) = 0;

    // Says entry n of the table (motsADire); nothing for n outside the table.
    void direNombre(const numbers::TableNombres &table, int n);

signals:
    // The voice became ready, or is known to be unavailable: etat() and indisponible() changed.
    void disponibiliteChangee();
    // What was said has been said to its end (not when taire() or the next dire() cut it).
    void finDeParole();
};

} // namespace tivarel::voix
