// SPDX-License-Identifier: GPL-3.0-or-later
#include "enseignant/enseignant.h"

#include <QFile>
#include <QStringList>

#include "enseignant/empreinte.h"
#include "runtime/qt/reglages.h"

namespace tivarel::enseignant {

namespace {

// Decides whether a guarded action may go ahead, and sets, changes or removes the code that opens
// it. stocke() reads the settings afresh, the school's file before the user's; acceder() answers
// from the policy, that state and the session, while essayer(), changer() and retirer() hand the
// typed code to verifier(), which counts failures and opens the session. m_derniereAction is the
// session itself: a time when open, empty when locked. New codes for either file pass through
// refusDuNouveau(), then ecrire().
Resultat fait()
{
    return {Reponse::Fait, {}};
}

// Minutes and seconds, as a French reader writes a wait: «45 s», «2 min», «1 min 30 s».
QString ecrireAttente(std::int64_t secondes)
{
    // The no-break space holds a number to its unit; the parts are joined by an ordinary space,
    // where a line may break.
    const QString espace(QChar(0x00a0));
    const std::int64_t minutes = secondes / 60;
    const std::int64_t reste = secondes % 60;
    QStringList parties;
    if (minutes > 0) {
        parties << QString::number(minutes) + espace + QStringLiteral("min");
    }
    // Seconds are left out only after whole minutes: 120 gives «2 min», 90 gives «1 min 30 s», and
    // 0 still gives «0 s» rather than an empty text.
    if (reste > 0 || minutes == 0) {
        parties << QString::number(reste) + espace + QStringLiteral("s");
    }
    return parties.join(QLatin1Char(' '));
}

// fichier is not always a file name: for SansModule it carries the reason the plug-in could not be
// loaded. attente is read for Attente alone.
Resultat refus(Reponse reponse, const QString &fichier = {}, std::int64_t attente = 0)
{
    QString message;
    switch (reponse) {
    case Reponse::Fait:
        break;
    case Reponse::Faux:
        message = QStringLiteral("Ce n'est pas le bon code.");
        break;
    case Reponse::Attente:
        message = QStringLiteral("Trop de codes faux\u00a0: réessayez dans %1.")
                      .arg(ecrireAttente(attente));
        break;
    case Reponse::Illisible:
        message = QStringLiteral("Le code enregistré est illisible\u00a0: il n'ouvre rien et ne "
                                 "se change pas. La personne qui s'occupe des ordinateurs peut "
                                 "retirer la ligne «\u00a0code\u00a0» de la section "
                                 "[enseignant] du fichier %1.")
                      .arg(fichier);
        break;
    case Reponse::SansModule:
        message = fichier; // empreintesIndisponibles()'s
        break;
    // The message stays empty here, so callers with a CodeRefuse build the Resultat themselves
    // from refusDuCode's text.
    case Reponse::CodeRefuse:
        break; // refusDuCode's message
    case Reponse::Differents:
        message = QStringLiteral("Les deux codes tapés ne sont pas les mêmes.");
        break;
    case Reponse::FixeParLEcole:
        message = QStringLiteral("Le code de l'enseignant est fixé par l'école\u00a0: il ne se "
                                 "change pas ici.");
        break;
    case Reponse::DejaUnCode:
        message = QStringLiteral("Un code est déjà enregistré\u00a0: il se change après avoir "
                                 "donné l'ancien.");
        break;
    case Reponse::AucunCode:
        message = QStringLiteral("Aucun code n'est enregistré.");
        break;
    case Reponse::NonEnregistre:
        message =
            QStringLiteral("Le code n'a pas pu être enregistré dans le fichier %1.").arg(fichier);
        break;
    }
    return {reponse, message};
}

// A value as the settings file gives it: QSettings reads an unquoted value with commas, as the
// parameters of an Argon2id string copied by hand, as a list.
QString lireValeur(const QSettings &reglages)
{
    const QVariant valeur = reglages.value(reglages::cle::CodeEnseignant);
    // An unquoted m=65536,t=2,p=1 comes back in three pieces; joining them with commas restores
    // the string, which would otherwise be judged unreadable.
    return valeur.typeId() == QMetaType::QStringList ? valeur.toStringList().join(QLatin1Char(','))
                                                     : valeur.toString();
}

// Why the new code and its confirmation cannot be kept, before anything is computed.
std::optional<Resultat> refusDuNouveau(QStringView code, QStringView confirmation)
{
    if (const std::optional<QString> pourquoi = refusDuCode(code)) {
        return Resultat{Reponse::CodeRefuse, *pourquoi};
    }
    // The confirmation needs no check of its form: equality with an accepted code settles it.
    if (code != confirmation) {
        return refus(Reponse::Differents);
    }
    return std::nullopt;
}

// The new code's Argon2id string written into the file, and the file written to disk.
Resultat ecrire(QSettings &reglages, QStringView code)
{
    // Asked before computing, so that a missing plug-in gets its own answer; calculerEmpreinte()
    // would return nothing for that case too.
    if (const std::optional<QString> pourquoi = empreintesIndisponibles()) {
        return refus(Reponse::SansModule, *pourquoi);
    }
    const std::optional<QString> empreinte = calculerEmpreinte(code);
    if (!empreinte) {
        return refus(Reponse::NonEnregistre, reglages.fileName());
    }
    reglages.setValue(reglages::cle::CodeEnseignant, *empreinte);
    // setValue() alone may leave the change in memory; sync() writes it out, and only then does
    // status() tell whether the write worked.
    reglages.sync();
    if (reglages.status() != QSettings::NoError) {
        return refus(Reponse::NonEnregistre, reglages.fileName());
    }
    return fait();
}

} // namespace

Enseignant::Enseignant(const runtime::Horloge &horloge)
    : Enseignant(horloge, reglages::ouvrir(), reglages::ouvrirEcole())
{
}

// The clock is kept by reference, here and in m_essais, so it must outlive this object.
// m_politique is read through m_ecole, which works because the class declares m_ecole first:
// members are initialised in declaration order.
Enseignant::Enseignant(const runtime::Horloge &horloge, std::unique_ptr<QSettings> utilisateur,
                       std::unique_ptr<QSettings> ecole)
    : m_horloge(horloge), m_utilisateur(std::move(utilisateur)), m_ecole(std::move(ecole)),
      m_politique(Politique::lire(*m_ecole)), m_essais(horloge)
{
    // The user's own file alone: the school's is read on its own, first.
    m_utilisateur->setFallbacksEnabled(false);
}

Enseignant::Stocke Enseignant::stocke() const
{
    // The first file that holds the key decides. A school code that is unreadable still hides the
    // user's, so damage to the school's value does not bring another code into force.
    for (const QSettings *reglages : {m_ecole.get(), m_utilisateur.get()}) {
        if (reglages->contains(reglages::cle::CodeEnseignant)) {
            const QString empreinte = lireValeur(*reglages);
            EtatCode etat =
                reglages == m_ecole.get() ? EtatCode::FixeParLEcole : EtatCode::Enregistre;
            // Reached only when a value is stored, so a computer with no code does not load the
            // plug-in here. It must come before empreinteLisible(), which is false without the
            // plug-in and would report Illisible instead of SansModule.
            if (const std::optional<QString> pourquoi = empreintesIndisponibles()) {
                return {EtatCode::SansModule, empreinte, reglages->fileName(), *pourquoi};
            }
            if (!empreinteLisible(empreinte)) {
                etat = EtatCode::Illisible;
            }
            return {etat, empreinte, reglages->fileName(), {}};
        }
    }
    return {};
}

EtatCode Enseignant::etat() const
{
    return stocke().etat;
}

bool Enseignant::inouvrable() const
{
    const EtatCode e = etat();
    return e == EtatCode::Illisible || e == EtatCode::SansModule;
}

bool Enseignant::impose() const
{
    // Presence of the key is enough; the value is not read, so this stays true when etat() is
    // Illisible or SansModule.
    return m_ecole->contains(reglages::cle::CodeEnseignant);
}

Acces Enseignant::acceder(Action action)
{
    if (!m_politique.gardee(action)) {
        return Acces::Libre;
    }
    switch (etat()) {
    case EtatCode::Aucun:
        return Acces::Libre;
    case EtatCode::Illisible:
    case EtatCode::SansModule:
        // A session opened earlier is closed too, should the stored code become uncheckable during
        // the run.
        verrouiller();
        return Acces::Code;
    case EtatCode::Enregistre:
    case EtatCode::FixeParLEcole:
        break;
    }
    if (!sessionOuverte()) {
        verrouiller();
        return Acces::Code;
    }
    // Restarts the 15 minutes: a guarded action at minute 14 keeps the session open until minute
    // 29. Unguarded actions return above and extend nothing.
    ouvrirSession();
    return Acces::Libre;
}

Resultat Enseignant::essayer(QStringView code)
{
    const Stocke s = stocke();
    // With no code stored, whatever was typed is accepted, and neither its form nor the wait is
    // looked at.
    if (s.etat == EtatCode::Aucun) {
        ouvrirSession();
        return fait();
    }
    return verifier(s, code);
}

bool Enseignant::sessionOuverte() const
{
    // The comparison is strict: open at 899 s after the last guarded action, closed at 900 s. An
    // empty m_derniereAction gives false before the clock is read.
    return m_derniereAction && m_horloge.secondes() - *m_derniereAction < DureeSession;
}

void Enseignant::verrouiller()
{
    m_derniereAction.reset();
}

Resultat Enseignant::definir(QStringView code, QStringView confirmation)
{
    const Stocke s = stocke();
    if (const std::optional<Resultat> r = refusAvantVerification(s)) {
        return *r;
    }
    if (s.etat != EtatCode::Aucun) {
        return refus(Reponse::DejaUnCode);
    }
    if (const std::optional<Resultat> r = refusDuNouveau(code, confirmation)) {
        return *r;
    }
    const Resultat r = ecrire(*m_utilisateur, code);
    if (r.fait()) {
        // Without this, the next guarded action would ask for the code just chosen.
        ouvrirSession();
    }
    return r;
}

Resultat Enseignant::changer(QStringView ancien, QStringView code, QStringView confirmation)
{
    const Stocke s = stocke();
    if (const std::optional<Resultat> r = refusAvantVerification(s)) {
        return *r;
    }
    if (s.etat == EtatCode::Aucun) {
        return refus(Reponse::AucunCode);
    }
    // The new code is examined before the old one, so a typing slip in it costs no hash and adds
    // no wrong attempt.
    if (const std::optional<Resultat> r = refusDuNouveau(code, confirmation)) {
        return *r;
    }
    // A right old code opens the session here, before the new one is written.
    if (const Resultat r = verifier(s, ancien); !r.fait()) {
        return r;
    }
    return ecrire(*m_utilisateur, code);
}

Resultat Enseignant::retirer(QStringView ancien)
{
    const Stocke s = stocke();
    if (const std::optional<Resultat> r = refusAvantVerification(s)) {
        return *r;
    }
    if (s.etat == EtatCode::Aucun) {
        return refus(Reponse::AucunCode);
    }
    if (const Resultat r = verifier(s, ancien); !r.fait()) {
        return r;
    }
    m_utilisateur->remove(reglages::cle::CodeEnseignant);
    m_utilisateur->sync();
    if (m_utilisateur->status() != QSettings::NoError) {
        // s.fichier is the user's file here, since refusAvantVerification() has already turned
        // away a code from the school's.
        return refus(Reponse::NonEnregistre, s.fichier);
    }
    return fait();
}

// A stored code that no typed code can match: unreadable, or not checkable here.
std::optional<Resultat> Enseignant::refusDuStocke(const Stocke &s)
{
    if (s.etat == EtatCode::Illisible) {
        return refus(Reponse::Illisible, s.fichier);
    }
    if (s.etat == EtatCode::SansModule) {
        return refus(Reponse::SansModule, s.sansModule);
    }
    return std::nullopt;
}

// What the program may not change, whatever is typed: the school's code, an unreadable one.
std::optional<Resultat> Enseignant::refusAvantVerification(const Stocke &s) const
{
    // Tested before the stored value's state, so an unreadable school code is reported as fixed by
    // the school.
    if (impose()) {
        return refus(Reponse::FixeParLEcole);
    }
    if (const std::optional<Resultat> r = refusDuStocke(s)) {
        return *r;
    }
    return std::nullopt;
}

// The typed code against the stored one, after the wait and the code's form; the session opens
// on the right code.
Resultat Enseignant::verifier(const Stocke &s, QStringView code)
{
    if (const std::optional<Resultat> r = refusDuStocke(s)) {
        return *r;
    }
    // Comes before any look at the code: during a wait even the right one is answered with Attente
    // and is not hashed.
    if (!m_essais.permis()) {
        return refus(Reponse::Attente, {}, m_essais.attente());
    }
    // A malformed code returns before echec(), so it does not count towards the five.
    if (const std::optional<QString> pourquoi = refusDuCode(code)) {
        return {Reponse::CodeRefuse, *pourquoi};
    }
    if (!verifierEmpreinte(s.empreinte, code)) {
        m_essais.echec();
        // echec() may have just started a wait: wrong codes one to four answer Faux, while the
        // fifth answers Attente, with 30 s the first time.
        return m_essais.permis() ? refus(Reponse::Faux)
                                 : refus(Reponse::Attente, {}, m_essais.attente());
    }
    // Clears the count and the lengthened waits, so the next series of mistakes starts again at 30
    // s.
    m_essais.reussite();
    ouvrirSession();
    return fait();
}

void Enseignant::ouvrirSession()
{
    m_derniereAction = m_horloge.secondes();
}

Resultat fixerCodeDeLEcole(QSettings &ecole, QStringView code, QStringView confirmation)
{
    if (const std::optional<Resultat> r = refusDuNouveau(code, confirmation)) {
        return *r;
    }
    // No old code is asked for and no Enseignant is involved: a code already in the given file is
    // replaced.
    const Resultat r = ecrire(ecole, code);
    if (r.fait()) {
        // Done after the write, when the file exists. Other accounts need read access, or the
        // program running under them could not find the imposed code.
        QFile::setPermissions(ecole.fileName(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther);
    }
    return r;
}

} // namespace tivarel::enseignant
