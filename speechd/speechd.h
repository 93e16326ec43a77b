// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine of the real voice: Qt TextToSpeech with its speechd engine (speech-dispatcher). It
// is a Qt plug-in of its own (tivarel-speechd.so) that the voice (voix/voix_speechd.h) loads on
// its own thread when it is first started: when the teacher turns one of its options on, when
// the settings say one is on (after the window's first paint), or at «Écouter». Qt TextToSpeech,
// which a start without the voice never needs, is then not even mapped before.
//
// The plug-in implements Fabrique, which charger() loads; the Synthese it builds lives and is
// used on the voice's thread, and calls its Rappels there.

#include <QLocale>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

#include "runtime/qt/modules.h"

namespace tivarel::speechd {

// What the engine tells the voice, on the voice's thread.
struct Rappels
{
    std::function<void()> enErreur;    // it failed after it was built (speech-dispatcher stopped)
    std::function<void()> finDeParole; // an utterance was said to its end
};

// One built engine.
class Synthese
{
public:
    virtual ~Synthese() = default;
    // Says the text, cutting what was being said.
    virtual void dire(const QString &texte) = 0;
    virtual void taire() = 0;
    virtual void choisirLocale(const QLocale &locale) = 0;
    virtual void choisirDebit(double debit) = 0;
};

// The plug-in's interface.
class Fabrique
{
public:
    virtual ~Fabrique() = default;
    // Builds Qt TextToSpeech's engine `nom` in the locale, at the rate; blocks while the engine
    // lists its voices (about two seconds). Nothing when there is no such engine or it cannot
    // speak.
    virtual std::unique_ptr<Synthese> construire(const QString &nom, const QLocale &locale,
                                                 double debit, Rappels rappels) = 0;
};

// The plug-in's file name, in the folder modules/ beside the program once installed.
inline constexpr char NomExtension[] = "tivarel-speechd";

} // namespace tivarel::speechd

#define TIVAREL_SPEECHD_IID "org.tivarel.Tivarel.Speechd/1.0"
Q_DECLARE_INTERFACE(tivarel::speechd::Fabrique, TIVAREL_SPEECHD_IID)

namespace tivarel::speechd {

// Loads the plug-in on first use; nothing, with the reason, when it cannot.
inline Fabrique *charger(QString &erreur)
{
    return runtime::chargerExtension<Fabrique>(NomExtension, erreur);
}

} // namespace tivarel::speechd
