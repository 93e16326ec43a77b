// SPDX-License-Identifier: GPL-3.0-or-later
// The voice: two options of Options, chosen between two series and kept for the next start, and
// «Écouter» in Menu, during a series. «Dire le nombre après la réussite» says the number's words
// once at «Bravo !»; «Dictée de nombres» says each new number instead of showing it, and shows its
// words once it is won. What is said is always the words of the chosen table, respelled for the
// ear (voix::motsADire), never the digits. The voice is started on its first use: after the first
// paint when the settings turn an option on, when the teacher turns one on, at «Écouter». Once
// started, the three items stay greyed, saying what to install, until the voice is ready; a
// series started before is a reading one.
//
// With a screen reader running, the number is already read aloud with «Bravo !»: the voice then
// says it after a win only when the option was chosen in this account, never from the school's
// settings alone.
#include <QAccessible>

#include "runtime/qt/reglages.h"
#include "window/form1.h"

namespace tivarel::window {

namespace {

// Whether the user's own settings file holds the key: chosen in this account, not inherited from
// the computer's file.
bool choisiDansLeCompte(const QString &cle)
{
    QSettings compte(QSettings::UserScope, reglages::Organisation, reglages::Application);
    compte.setFallbacksEnabled(false);
    return compte.contains(cle);
}

} // namespace

// The choices of the last run, or of the school (/etc/xdg); both off by default.
void Form1::restaurerLaVoix()
{
    const auto parametres = reglages::ouvrir();
    DireApresReussite = parametres->value(reglages::cle::DireApresReussite, false).toBool();
    DireChoisiIci = choisiDansLeCompte(reglages::cle::DireApresReussite);
    Dictee = parametres->value(reglages::cle::Dictee, false).toBool();
    direApresReussite->setChecked(DireApresReussite);
    dictee->setChecked(Dictee);
    m_services.voix.choisirPays(m_pays);
}

// Run once the window is painted: the engine is loaded and built on the voice's own thread (about
// two seconds), the options greyed until it is ready, so that a teacher who turns one on is told at
// once whether the voice can speak.
void Form1::preparerLaVoix()
{
    m_services.voix.demarrer();
}

void Form1::DireApresReussite_Click()
{
    if (!autoriser(enseignant::Action::Options)) {
        direApresReussite->setChecked(DireApresReussite);
        return;
    }
    DireApresReussite = direApresReussite->isChecked();
    DireChoisiIci = true;
    reglages::ouvrir()->setValue(reglages::cle::DireApresReussite, DireApresReussite);
}

void Form1::Dictee_Click()
{
    if (!autoriser(enseignant::Action::Options)) {
        dictee->setChecked(Dictee);
        return;
    }
    Dictee = dictee->isChecked();
    reglages::ouvrir()->setValue(reglages::cle::Dictee, Dictee);
}

// The number to read, won or not; the item is greyed outside a series and until the voice is ready.
void Form1::Ecouter_Click()
{
    m_services.voix.direNombre(table(), Tirage);
}

// The options while no series runs, «Écouter» while one does, and only once the voice is ready
// (or before it is started, the instant up to the first paint); a greyed item says why. Run when
// the voice's state changes and when a series starts or stops.
void Form1::activerLaVoix()
{
    const bool prete = m_services.voix.utilisable();
    const QString pourquoi = m_services.voix.indisponible();
    for (QAction *item : {direApresReussite, dictee, Ecouter}) {
        item->setToolTip(pourquoi);
        item->setStatusTip(pourquoi);
    }
    direApresReussite->setEnabled(prete); // and greyed during a series with its group
    dictee->setEnabled(prete);
    Ecouter->setEnabled(prete && Timer1->isActive());
}

// The new number of the exercise: in words in the reading box, or said in a dictation.
void Form1::presenterLeNombre()
{
    if (!DicteeEnCours) {
        Text3->setText(motsDe(Tirage));
        return;
    }
    Text3->setText(Ecoute);
    m_services.voix.direNombre(table(), Tirage);
}

// The words the answer must agree with: those the reading box shows, or in a dictation those of
// the number said.
QString Form1::motsATrouver() const
{
    return DicteeEnCours && Timer1->isActive() ? motsDe(Tirage) : Text3->text();
}

// At «Bravo !»: a dictation shows the words it said; the option says them.
void Form1::direLaReussite()
{
    if (DicteeEnCours) {
        Text3->setText(motsDe(Tirage));
    }
    if (DireApresReussite && (DireChoisiIci || !QAccessible::isActive())) {
        m_services.voix.direNombre(table(), Tirage);
    }
}

} // namespace tivarel::window
