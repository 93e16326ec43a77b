// SPDX-License-Identifier: GPL-3.0-or-later
#include "voix/voix_speechd.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QTextToSpeech>

#include <chrono>
#include <vector>

#include "voix/moteur.h"

namespace tivarel::voix {

namespace {
// Off by default, as the record book's and the school server's: QT_LOGGING_RULES turns it on.
Q_LOGGING_CATEGORY(lcVoix, "tivarel.voix", QtCriticalMsg)
// How long the end of the program waits for a voice still being prepared.
constexpr std::chrono::milliseconds DelaiFin(1500);
} // namespace

void Moteur::construire(const QLocale &locale, double debit)
{
    const QStringList moteurs = QTextToSpeech::availableEngines();
    if (!moteurs.contains(m_nom)) {
        qCWarning(lcVoix) << "No text-to-speech engine" << m_nom << "among" << moteurs;
        emit construit(false);
        return;
    }
    m_tts = new QTextToSpeech(m_nom, this);
    if (m_tts->state() == QTextToSpeech::Error) {
        qCWarning(lcVoix) << "The text-to-speech engine" << m_nom << "failed to start";
        emit construit(false);
        return;
    }
    m_tts->setLocale(locale);
    m_tts->setRate(debit);
    qCDebug(lcVoix) << "Engine" << m_nom << "ready, voice" << m_tts->voice().name() << "for"
                    << m_tts->locale();
    connect(m_tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State etat) {
        if (etat == QTextToSpeech::Error) {
            qCWarning(lcVoix) << "The text-to-speech engine" << m_nom << "failed";
            emit enErreur();
        } else if (etat == QTextToSpeech::Ready && m_parle) {
            emit finDeParole();
        }
        m_parle = etat == QTextToSpeech::Speaking;
    });
    emit construit(true);
}

void Moteur::dire(const QString &texte)
{
    if (m_tts) {
        m_parle = false; // what was being said is cut, not finished
        m_tts->say(texte);
    }
}

void Moteur::taire()
{
    if (m_tts) {
        m_parle = false;
        m_tts->stop();
    }
}

void Moteur::choisirLocale(const QLocale &locale)
{
    if (m_tts) {
        m_tts->setLocale(locale);
    }
}

void Moteur::choisirDebit(double debit)
{
    if (m_tts) {
        m_tts->setRate(debit);
    }
}

VoixSpeechd::VoixSpeechd(numbers::Pays pays, double debit, const QString &moteur, QObject *parent)
    : Voix(parent), m_moteur(new Moteur(moteur)), m_locale(localeDe(pays)),
      m_debit(debitBorne(debit))
{
    m_fil->setObjectName(QStringLiteral("voix"));
    m_moteur->moveToThread(m_fil);
    connect(m_fil, &QThread::finished, m_moteur, &QObject::deleteLater);
    connect(this, &VoixSpeechd::construire, m_moteur, &Moteur::construire);
    connect(this, &VoixSpeechd::aDire, m_moteur, &Moteur::dire);
    connect(this, &VoixSpeechd::aTaire, m_moteur, &Moteur::taire);
    connect(this, &VoixSpeechd::localeChoisie, m_moteur, &Moteur::choisirLocale);
    connect(this, &VoixSpeechd::debitChoisi, m_moteur, &Moteur::choisirDebit);
    connect(m_moteur, &Moteur::construit, this,
            [this](bool pret) { changerEtat(pret ? Etat::Prete : Etat::Indisponible); });
    connect(m_moteur, &Moteur::enErreur, this, [this] { changerEtat(Etat::Indisponible); });
    connect(m_moteur, &Moteur::finDeParole, this, &Voix::finDeParole);
}

VoixSpeechd::~VoixSpeechd()
{
    m_fil->quit();
    // The engine's construction cannot be interrupted: quitting within its first seconds does not
    // wait for it past this bound, and the thread ends with the program.
    if (m_fil->wait(QDeadlineTimer(DelaiFin))) {
        delete m_fil;
        return;
    }
    qCWarning(lcVoix) << "the voice is still being prepared after" << DelaiFin.count()
                      << "ms: left to end with the program";
    static auto *laisses = new std::vector<QThread *>; // reachable, never destroyed
    laisses->push_back(m_fil);
}

void VoixSpeechd::demarrer()
{
    if (m_etat != Etat::Arretee) {
        return;
    }
    m_etat = Etat::EnPreparation;
    m_fil->start();
    emit construire(m_locale, m_debit, QPrivateSignal());
}

void VoixSpeechd::dire(const QString &texte)
{
    if (m_etat == Etat::EnPreparation || m_etat == Etat::Prete) {
        emit aDire(texte, QPrivateSignal());
    }
}

void VoixSpeechd::taire()
{
    if (m_etat == Etat::EnPreparation || m_etat == Etat::Prete) {
        emit aTaire(QPrivateSignal());
    }
}

void VoixSpeechd::choisirPays(numbers::Pays pays)
{
    m_locale = localeDe(pays);
    emit localeChoisie(m_locale, QPrivateSignal());
}

void VoixSpeechd::choisirDebit(double debit)
{
    m_debit = debitBorne(debit);
    emit debitChoisi(m_debit, QPrivateSignal());
}

void VoixSpeechd::changerEtat(Etat etat)
{
    if (m_etat != etat) {
        m_etat = etat;
        emit disponibiliteChangee();
    }
}

} // namespace tivarel::voix
