// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechd/extension.h"

#include <QLoggingCategory>
#include <QTextToSpeech>

namespace tivarel::speechd {

namespace {

// The voice's category, as the program names it: off by default, QT_LOGGING_RULES turns it on.
Q_LOGGING_CATEGORY(lcVoix, "tivarel.voix", QtCriticalMsg)

class SyntheseSpeechd final : public Synthese
{
public:
    SyntheseSpeechd(std::unique_ptr<QTextToSpeech> tts, const QString &nom, Rappels rappels)
        : m_rappels(std::move(rappels)), m_tts(std::move(tts))
    {
        QObject::connect(m_tts.get(), &QTextToSpeech::stateChanged, m_tts.get(),
                         [this, nom](QTextToSpeech::State etat) {
                             if (etat == QTextToSpeech::Error) {
                                 qCWarning(lcVoix)
                                     << "The text-to-speech engine" << nom << "failed";
                                 m_rappels.enErreur();
                             } else if (etat == QTextToSpeech::Ready && m_parle) {
                                 m_rappels.finDeParole();
                             }
                             m_parle = etat == QTextToSpeech::Speaking;
                         });
    }

    void dire(const QString &texte) override
    {
        m_parle = false; // what was being said is cut, not finished
        m_tts->say(texte);
    }
    void taire() override
    {
        m_parle = false;
        m_tts->stop();
    }
    void choisirLocale(const QLocale &locale) override { m_tts->setLocale(locale); }
    void choisirDebit(double debit) override { m_tts->setRate(debit); }

private:
    Rappels m_rappels;
    bool m_parle = false; // the engine is speaking
    // Last: destroyed first, before what its signals reach.
    std::unique_ptr<QTextToSpeech> m_tts;
};

} // namespace

std::unique_ptr<Synthese> Extension::construire(const QString &nom, const QLocale &locale,
                                                double debit, Rappels rappels)
{
    const QStringList moteurs = QTextToSpeech::availableEngines();
    if (!moteurs.contains(nom)) {
        qCWarning(lcVoix) << "No text-to-speech engine" << nom << "among" << moteurs;
        return nullptr;
    }
    auto tts = std::make_unique<QTextToSpeech>(nom);
    if (tts->state() == QTextToSpeech::Error) {
        qCWarning(lcVoix) << "The text-to-speech engine" << nom << "failed to start";
        return nullptr;
    }
    tts->setLocale(locale);
    tts->setRate(debit);
    qCDebug(lcVoix) << "Engine" << nom << "ready, voice" << tts->voice().name() << "for"
                    << tts->locale();
    return std::make_unique<SyntheseSpeechd>(std::move(tts), nom, std::move(rappels));
}

} // namespace tivarel::speechd
