// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real voice: Qt TextToSpeech with its speechd engine (speech-dispatcher, with espeak-ng in
// Debian), in the plug-in speechd/. The engine lives on a thread of its own, owned by this
// object: demarrer() starts the thread and asks it, by a queued signal, to load the plug-in and
// build the engine (QTextToSpeech's constructor blocks for about two seconds while it lists the
// voices), so that nothing of Qt TextToSpeech is loaded before and the GUI thread never waits for
// it; every later request (dire, taire, the
// country, the rate) is a queued signal too, so the GUI thread only posts an event. The engine
// answers with queued signals of its own, which set etat() here and emit disponibiliteChangee().

#include <QThread>

#include "voix/voix.h"

namespace tivarel::voix {

class Moteur;

class VoixSpeechd final : public Voix
{
    Q_OBJECT

public:
    // The engine is Qt TextToSpeech's `moteur` (speechd unless a test names another one); the
    // country and the rate apply from the start.
    explicit VoixSpeechd(numbers::Pays pays = numbers::Pays::France, double debit = DebitEnfants,
                         const QString &moteur = QStringLiteral("speechd"),
                         QObject *parent = nullptr);
    // Stops the engine's thread and waits for it, 1.5 s at most: a construction still going on
    // then (the program ends within its first seconds) is left to end with the process.
    ~VoixSpeechd() override;

    void demarrer() override;
    Etat etat() const override { return m_etat; }
    // Says so in French when the plug-in cannot be loaded.
    QString indisponible() const override;
    void dire(const QString &texte) override;
    void taire() override;
    void choisirPays(numbers::Pays pays) override;
    void choisirDebit(double debit) override;

signals:
    // To the engine's thread, queued; only this class emits them.
    void construire(const QLocale &locale, double debit, QPrivateSignal);
    void aDire(const QString &texte, QPrivateSignal);
    void aTaire(QPrivateSignal);
    void localeChoisie(const QLocale &locale, QPrivateSignal);
    void debitChoisi(double debit, QPrivateSignal);

private:
    void changerEtat(Etat etat);

    // Not a member by value: a thread still building the engine at the end is left to the process
    // (a QThread destroyed while it runs stops the program).
    QThread *m_fil = new QThread;
    Moteur *m_moteur; // lives on m_fil, deleted there when it finishes
    QLocale m_locale;
    double m_debit;
    Etat m_etat = Etat::Arretee;
    QString m_sansModule; // why the plug-in cannot be loaded, once known
};

} // namespace tivarel::voix
