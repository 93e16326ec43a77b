// SPDX-License-Identifier: GPL-3.0-or-later
#include "voix/voix_speechd.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>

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
    QString erreur;
    speechd::Fabrique *fabrique = speechd::charger(erreur);
    if (!fabrique) {
        qCWarning(lcVoix) << "The voice's plug-in cannot be loaded:" << erreur;
        // Sent before construit(false): queued signals arrive in the order they were emitted, so
        // the reason is already stored when the change of state is announced.
        emit sansModule(erreur);
        emit construit(false);
        return;
    }
    m_synthese = fabrique->construire(
        m_nom, locale, debit, {[this] { emit enErreur(); }, [this] { emit finDeParole(); }});
    // A plug-in that loads but gives no engine ends here with false and no sansModule(), so
    // indisponible() falls back on AInstaller.
    emit construit(m_synthese != nullptr);
}

void Moteur::dire(const QString &texte)
{
    // Null until construire() has run and after it has failed: the request is then dropped.
    if (m_synthese) {
        m_synthese->dire(texte);
    }
}

void Moteur::taire()
{
    if (m_synthese) {
        m_synthese->taire();
    }
}

void Moteur::choisirLocale(const QLocale &locale)
{
    if (m_synthese) {
        m_synthese->choisirLocale(locale);
    }
}

void Moteur::choisirDebit(double debit)
{
    if (m_synthese) {
        m_synthese->choisirDebit(debit);
    }
}

VoixSpeechd::VoixSpeechd(numbers::Pays pays, double debit, const QString &moteur, QObject *parent)
    : Voix(parent), m_moteur(new Moteur(moteur)), m_locale(localeDe(pays)),
      m_debit(debitBorne(debit))
{
    m_fil->setObjectName(QStringLiteral("voix"));
    // The worker has no parent, since moveToThread refuses an object that has one. From here the
    // connections between the two objects are queued, because the receiver's thread differs from
    // the emitting one.
    m_moteur->moveToThread(m_fil);
    connect(m_fil, &QThread::finished, m_moteur, &QObject::deleteLater);
    connect(this, &VoixSpeechd::construire, m_moteur, &Moteur::construire);
    connect(this, &VoixSpeechd::aDire, m_moteur, &Moteur::dire);
    connect(this, &VoixSpeechd::aTaire, m_moteur, &Moteur::taire);
    connect(this, &VoixSpeechd::localeChoisie, m_moteur, &Moteur::choisirLocale);
    connect(this, &VoixSpeechd::debitChoisi, m_moteur, &Moteur::choisirDebit);
    // With this object as context, the lambdas run on its own thread, so m_etat and m_sansModule
    // need no lock.
    connect(m_moteur, &Moteur::construit, this,
            [this](bool pret) { changerEtat(pret ? Etat::Prete : Etat::Indisponible); });
    // Only keeps the reason; the construit(false) that follows tells the listeners.
    connect(m_moteur, &Moteur::sansModule, this, [this](const QString &erreur) {
        m_sansModule = QStringLiteral("La voix ne peut pas être chargée\u00a0: %1").arg(erreur);
    });
    connect(m_moteur, &Moteur::enErreur, this, [this] { changerEtat(Etat::Indisponible); });
    connect(m_moteur, &Moteur::finDeParole, this, &Voix::finDeParole);
}

VoixSpeechd::~VoixSpeechd()
{
    // Ends the thread's event loop, but only once the slot it is running returns: a construction
    // in progress holds it up.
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
    // Set before the request goes out, so that a dire() straight after demarrer() is accepted. Its
    // event is queued behind construire and is handled once the engine is built.
    m_etat = Etat::EnPreparation;
    m_fil->start();
    emit construire(m_locale, m_debit, QPrivateSignal());
}

QString VoixSpeechd::indisponible() const
{
    return m_etat == Etat::Indisponible && !m_sansModule.isEmpty() ? m_sansModule
                                                                   : Voix::indisponible();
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
    // Emitted in every state. Before demarrer() the event waits for the thread to start and finds
    // no engine, which loses nothing: construire carries the m_locale stored above.
    emit localeChoisie(m_locale, QPrivateSignal());
}

void VoixSpeechd::choisirDebit(double debit)
{
    m_debit = debitBorne(debit);
    // The bounded value is sent, not the one received: 3 reaches the engine as 1.
    emit debitChoisi(m_debit, QPrivateSignal());
}

void VoixSpeechd::changerEtat(Etat etat)
{
    // A failure reported when the voice is already unavailable is not announced twice. The state
    // is stored before the signal, so listeners that call etat() read the new one.
    if (m_etat != etat) {
        m_etat = etat;
        emit disponibiliteChangee();
    }
}

} // namespace tivarel::voix
