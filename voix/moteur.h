// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worker behind VoixSpeechd, on the voice's own thread: it loads the engine's plug-in
// (speechd/speechd.h) and builds the engine there, speaks when asked and reports whether the
// engine can speak. Only voix_speechd.cpp uses it.

#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>

#include "speechd/speechd.h"

namespace tivarel::voix {

class Moteur final : public QObject
{
    Q_OBJECT

public:
    explicit Moteur(const QString &nom) : m_nom(nom) {}

    // Loads the plug-in and builds the engine; answers construit() once, true when it can speak,
    // after sansModule() when the plug-in cannot be loaded.
    void construire(const QLocale &locale, double debit);
    void dire(const QString &texte);
    void taire();
    void choisirLocale(const QLocale &locale);
    void choisirDebit(double debit);

signals:
    void construit(bool pret);
    // The engine's plug-in cannot be loaded, for that reason (QPluginLoader's).
    void sansModule(const QString &erreur);
    // The engine failed after it was built (speech-dispatcher stopped, its module crashed).
    void enErreur();
    // An utterance was said to its end.
    void finDeParole();

private:
    QString m_nom;
    std::unique_ptr<speechd::Synthese> m_synthese; // none when it could not be built
};

} // namespace tivarel::voix
