// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worker behind VoixSpeechd, on the voice's own thread: it builds the QTextToSpeech there,
// speaks when asked and reports whether the engine can speak. Only voix_speechd.cpp uses it.

#include <QLocale>
#include <QObject>
#include <QString>

class QTextToSpeech;

namespace tivarel::voix {

class Moteur final : public QObject
{
    Q_OBJECT

public:
    explicit Moteur(const QString &nom) : m_nom(nom) {}

    // Builds the engine; answers construit() once, true when it can speak.
    void construire(const QLocale &locale, double debit);
    void dire(const QString &texte);
    void taire();
    void choisirLocale(const QLocale &locale);
    void choisirDebit(double debit);

signals:
    void construit(bool pret);
    // The engine failed after it was built (speech-dispatcher stopped, its module crashed).
    void enErreur();
    // An utterance was said to its end.
    void finDeParole();

private:
    QString m_nom;
    QTextToSpeech *m_tts = nullptr; // a child of this object, none when it could not be built
    bool m_parle = false;           // the engine is speaking
};

} // namespace tivarel::voix
