// SPDX-License-Identifier: GPL-3.0-or-later
// The real window under random use. For each seed, thousands of the things a user can do: clicks
// on the visible buttons, up to five characters typed into the widget that has the focus (digits,
// signs, points, commas, spaces, letters and non-ASCII), now and then the right answer, Backspace,
// Enter, Tab, the menu commands and their shortcuts with random answers in the boxes (the nasty
// ones included), clock steps from 0 s to past a day followed by a tick while the timer runs, and
// draws forced to the ends of [0, 1). After every event the rules of the three states (idle,
// waiting for the answer, answered) are checked.
//
// Everything is scripted and seeded: the clock, the draws, the answers of the boxes and the
// events, so that a seed always plays the same events. A failure prints the seed and every event
// up to it. Environment:
//   TIVAREL_GRAINE=<n>      plays the seed n alone (the replay of a failure);
//   TIVAREL_EVENEMENTS=<n>  events per seed (fewer by default under the sanitizers);
//   TIVAREL_JOURNAL=1       prints each event before it runs, for a replay that crashes.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "numbers/nombres.h"
#include "runtime/qt/conversions.h"
#include "runtime/runtime.h"
#include "series/calculs.h"
#include "tests/support/banc.h"
#include "window/presentation/ajustement.h"

using namespace tivarel;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SousSanitiseurs = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SousSanitiseurs = true;
#else
constexpr bool SousSanitiseurs = false;
#endif
#else
constexpr bool SousSanitiseurs = false;
#endif

constexpr int Graines = 8;
constexpr int EvenementsParGraine = SousSanitiseurs ? 4000 : 10000;

// The largest value the random source gives: 1 - 2^-53.
using runtime::PresqueUn;

int entierDeLEnvironnement(const char *nom, int defaut)
{
    bool ok = false;
    const int valeur = qEnvironmentVariableIntValue(nom, &ok);
    return ok ? valeur : defaut;
}

QString utf8(std::string_view texte)
{
    return runtime::texteQt(texte);
}

double lire(const QString &texte)
{
    return runtime::lireNombre(runtime::vueDe(runtime::octetsDe(texte)));
}

// The characters typed: mostly digits, so that answers and wins come often.
const QStringList Touches = [] {
    QStringList touches;
    for (const QChar c : QStringLiteral("01234567890123456789-+., aezE")) {
        touches << QString(c);
    }
    // é, ç, NBSP, ½, €, Arabic-Indic three, full-width three, and a character beyond the BMP.
    for (const char32_t c : {U'\u00e9', U'\u00e7', U'\u00a0', U'\u00bd', U'\u20ac', U'\u0663',
                             U'\uff13', U'\U0001F600'}) {
        touches << QString::fromUcs4(&c, 1);
    }
    return touches;
}();

// The answers given to the input boxes: Cancel, the texts that hurt, small and large numbers.
const std::vector<std::optional<QString>> Reponses = {
    std::nullopt,
    QString(),
    QStringLiteral("1") + QString(400, QLatin1Char('0')),
    QStringLiteral("-0"),
    QStringLiteral("1e400"),
    QStringLiteral("nan"),
    QStringLiteral("99999.999"),
    QStringLiteral("12,5"),
    QStringLiteral("100000"),
    QStringLiteral("-5"),
    QStringLiteral("7.5"),
    QStringLiteral("  3"),
    QStringLiteral("L\u00e9a"),
};

struct Touche
{
    Qt::Key code;
    Qt::KeyboardModifiers modificateurs;
    const char *nom;
};

const Touche TouchesSpeciales[] = {
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
};

// The state before an event, for the rules that compare the state after it.
struct Avant
{
    std::size_t questions;
    std::size_t messages;
    int fins;
    int reinitialisations;
    bool enSerie;
    bool repondu;
    int numero;
    int tirage;
    double minimum;
    double maximum;
    QString reponse;
    QString aLire;
};

class Usage
{
public:
    Usage(test::Banc &banc, std::uint64_t graine)
        : m_banc(banc), m_graine(graine), m_alea(graine),
          m_journalImmediat(qEnvironmentVariableIsSet("TIVAREL_JOURNAL"))
    {
        m_banc.hasard.graine(graine);
        Command1 = controle<QToolButton>("Command1");
        Command2 = controle<QToolButton>("Command2");
        Command6 = controle<QToolButton>("Command6");
        Command7 = controle<QToolButton>("Command7");
        Command8 = controle<QToolButton>("Command8");
        Text1 = controle<QLabel>("Text1");
        Text2 = controle<QLineEdit>("Text2");
        Text3 = controle<QLineEdit>("Text3");
        Text5 = controle<QLineEdit>("Text5");
        Text6 = controle<QLineEdit>("Text6");
        Text8 = controle<QLineEdit>("Text8");
        Text9 = controle<QLineEdit>("Text9");
        Label9 = controle<QLabel>("Label9");
        Timer1 = controle<QTimer>("Timer1");
        zoneDeReponse = {Text2, Text1, controle<QWidget>("Frame1"), controle<QWidget>("Label1"),
                         controle<QWidget>("Label2")};
        bravo = {controle<QWidget>("Label3"), controle<QWidget>("Picture1")};
        for (const char *nom : {"nom", "Quitter", "Aide", "about"}) {
            menus.push_back(controle<QAction>(nom));
        }
    }

    // Plays the events; the report of the first broken rule, or nothing.
    QString jouer(int evenements)
    {
        if (!test::afficher(*m_banc.form)) {
            return QStringLiteral("the window never became active");
        }
        if (const QString regle = regleRompue(); !regle.isEmpty()) {
            return rapport(QStringLiteral("at start-up: ") + regle);
        }
        // The kinds of event, with their weights.
        const std::vector<std::pair<void (Usage::*)(), int>> genres = {
            {&Usage::cliquer, 20},        {&Usage::cliquerDansUneBoite, 5},
            {&Usage::taperAuHasard, 22},  {&Usage::taperLaReponse, 14},
            {&Usage::toucheSpeciale, 14}, {&Usage::commandeDuMenu, 5},
            {&Usage::raccourciDuMenu, 3}, {&Usage::avancerLHorloge, 12},
            {&Usage::forcerLeTirage, 3},
        };
        std::vector<int> poids;
        for (const auto &g : genres) {
            poids.push_back(g.second);
        }
        std::discrete_distribution<std::size_t> genre(poids.begin(), poids.end());
        while (m_evenements < evenements && m_echec.isEmpty()) {
            (this->*genres[genre(m_alea)].first)();
        }
        return m_echec;
    }

    int gains() const { return m_gains; }
    int evenements() const { return m_evenements; }

private:
    template <class W> W *controle(const char *nom) const
    {
        W *w = m_banc.controle<W>(nom);
        if (!w) {
            qFatal("The window has no %s", nom);
        }
        return w;
    }

    template <class T> const T &auHasard(const std::vector<T> &choix)
    {
        return choix[std::uniform_int_distribution<std::size_t>(0, choix.size() - 1)(m_alea)];
    }

    // The words the answer box's text gives: its reading, rounded, looked up when in the table.
    QString transcription(const QString &reponse) const
    {
        const std::optional<int> n = numbers::indiceDe(runtime::arrondir(lire(reponse)));
        return n ? test::mots(*m_banc.form, *n) : QString();
    }

    QColor fond(QWidget *boite) const { return boite->palette().color(QPalette::Base); }
    static QColor couleur(runtime::Palette p) { return window::couleurQt(p); }

    Avant avant() const
    {
        const window::Form1 &f = *m_banc.form;
        return {m_banc.boites.questions.size(),
                m_banc.boites.messages.size(),
                m_banc.fin.appels,
                m_banc.hasard.reinitialisations,
                Command2->isVisible(),
                Command1->isVisible(),
                f.numeroExercice(),
                f.tirage(),
                f.minimum(),
                f.maximum(),
                Text2->text(),
                Text3->text()};
    }

    // Runs one event: notes it, gives the boxes one scripted answer, acts, then checks the rules
    // of every state and the event's own rule.
    void etape(const QString &quoi, const std::function<void()> &action,
               const std::function<QString(const Avant &)> &regle = {})
    {
        ++m_evenements;
        const std::optional<QString> reponse = reponseAuHasard();
        if (m_journalImmediat) {
            qInfo("%d: %s", m_evenements, qPrintable(quoi));
        }
        m_journal << quoi;
        m_banc.boites.reponses = {reponse};
        const Avant a = avant();
        action();
        m_banc.boites.reponses.clear();
        compterLesExercices(a);
        if (m_banc.boites.questions.size() > a.questions) {
            m_journal.last() += reponse ? QStringLiteral(", box answered \"%1\"").arg(*reponse)
                                        : QStringLiteral(", box cancelled");
        }

        QString rompue = regleRompue();
        if (rompue.isEmpty()) {
            rompue = regleDesBoites(a);
        }
        if (rompue.isEmpty() && a.repondu && Command1->isVisible() && Text2->text() != a.reponse) {
            rompue = QStringLiteral("once answered, the answer box refuses typing");
        }
        if (rompue.isEmpty() && regle) {
            rompue = regle(a);
        }
        if (!rompue.isEmpty()) {
            m_echec = rapport(rompue);
        }
    }

    // An answer for the input boxes: one of the nasty ones, or a number, whole or not, small (so
    // that ranges are narrow and the same number comes back) or of up to five digits.
    std::optional<QString> reponseAuHasard()
    {
        switch (std::uniform_int_distribution<int>(0, 5)(m_alea)) {
        case 0:
            return QString::number(std::uniform_int_distribution<int>(0, 20)(m_alea));
        case 1:
            return QString::number(std::uniform_int_distribution<int>(0, 99999)(m_alea));
        case 2:
            return QStringLiteral("%1.%2")
                .arg(std::uniform_int_distribution<int>(0, 30)(m_alea))
                .arg(std::uniform_int_distribution<int>(0, 99)(m_alea));
        default:
            return auHasard(Reponses);
        }
    }

    // The exercise counter as it must be: 1 at each start, one more at each win. A win shows
    // Suite; the next command that draws 0 wins at once on the answer it clears (an empty box
    // reads 0) and hides Suite again in the same click.
    void compterLesExercices(const Avant &a)
    {
        const bool enSerie = Command2->isVisible();
        const bool debut = !a.enSerie && enSerie;
        if (debut) {
            m_numeroAttendu = 1;
            m_debut = m_banc.horloge.maintenant;
        }
        m_reinitialisationsAttendues = a.reinitialisations + (debut ? 1 : 0);
        const bool gagne = !a.repondu && Command1->isVisible();
        const bool suivantGagne =
            a.repondu && enSerie && !Command1->isVisible() && m_banc.form->tirage() == 0;
        if (gagne || suivantGagne) {
            ++m_numeroAttendu;
            ++m_gains;
        }
    }

    QString rapport(const QString &regle) const
    {
        QString texte =
            QStringLiteral("seed %1, event %2: %3\nReplay with TIVAREL_GRAINE=%1. Events:")
                .arg(m_graine)
                .arg(m_evenements)
                .arg(regle);
        for (qsizetype i = 0; i < m_journal.size(); ++i) {
            texte += QStringLiteral("\n  %1: %2").arg(i + 1).arg(m_journal[i]);
        }
        return texte;
    }

    // The rules that hold after every event, in every state.
    QString regleRompue() const
    {
        const window::Form1 &f = *m_banc.form;
        const bool enSerie = Command2->isVisible();
        const bool repondu = Command1->isVisible();
        if (Command6->isVisible() == enSerie) {
            return QStringLiteral("exactly one of Commencer and Arrêter is visible");
        }
        if (Timer1->isActive() != enSerie || (enSerie && Timer1->interval() != 1000)) {
            return QStringLiteral("Timer1 runs every second exactly while a series runs");
        }
        for (QWidget *w : zoneDeReponse) {
            if (w->isVisible() != enSerie) {
                return w->objectName() + QStringLiteral(" is visible exactly while a series runs");
            }
        }
        for (QWidget *w : {Command7, Command8}) {
            if (w->isVisible() == enSerie) {
                return w->objectName() + QStringLiteral(" is visible exactly in the idle state");
            }
        }
        for (const double borne : {f.minimum(), f.maximum()}) {
            if (!(borne >= 0 && borne <= series::PlusGrandACinqChiffres)) {
                return QStringLiteral("bound %1 in 0..99999").arg(borne);
            }
        }
        if (!(f.maximum() >= f.minimum() - 1)) {
            return QStringLiteral("maximum %1 below minimum %2 less one")
                .arg(f.maximum())
                .arg(f.minimum());
        }
        if (f.tirage() < 0 || f.tirage() > series::PlusGrandACinqChiffres) {
            return QStringLiteral("draw %1 in 0..99999").arg(f.tirage());
        }
        if (Text8->text() != utf8(runtime::ecrireNombreVirgule(f.minimum())) ||
            Text9->text() != utf8(runtime::ecrireNombreVirgule(f.maximum()))) {
            return QStringLiteral("the range line shows the bounds");
        }
        if (m_banc.hasard.reinitialisations != m_reinitialisationsAttendues) {
            return QStringLiteral("the random source is reseeded at each start, and only then");
        }
        if (f.numeroExercice() != m_numeroAttendu) {
            return QStringLiteral("NumeroExercice %1, expected %2: one more at each win")
                .arg(f.numeroExercice())
                .arg(m_numeroAttendu);
        }
        if (Text2->text().toUcs4().size() > 5) {
            return QStringLiteral("at most 5 characters in the answer box");
        }
        // On one line, whole, or cut at its end with the whole name as the tooltip.
        const QString nom = window::surUneLigne(m_nom);
        const bool nomMontre = Label9->text() == nom ||
                               (Label9->toolTip() == nom && Label9->text().endsWith(QChar(0x2026)));
        if (Label9->isVisible() != !m_nom.isEmpty() || (!m_nom.isEmpty() && !nomMontre)) {
            return QStringLiteral("Label9 shows the last name entered");
        }
        for (QWidget *w : bravo) {
            if (w->isVisible() != repondu) {
                return w->objectName() + QStringLiteral(" is visible exactly with Suite");
            }
        }
        if (!enSerie) {
            if (repondu) {
                return QStringLiteral("Suite only during a series");
            }
            if (Text3->text() != window::Consigne ||
                fond(Text3) != couleur(runtime::Palette::Blanc)) {
                return QStringLiteral("the instruction on white in the idle state");
            }
            return {};
        }

        if (Text3->text() != test::mots(f, f.tirage())) {
            return QStringLiteral("the words of the draw to read, got \"%1\"").arg(Text3->text());
        }
        const QString ecrit = Text1->text();
        if (!(ecrit.isEmpty() && Text2->text().isEmpty()) &&
            ecrit != transcription(Text2->text())) {
            return QStringLiteral("the answer \"%1\" written back, got \"%2\"")
                .arg(Text2->text(), ecrit);
        }
        if (repondu != (ecrit == Text3->text())) {
            return QStringLiteral("Suite shown exactly when the answer's words are those to read");
        }
        if (Text2->isReadOnly() != repondu) {
            return QStringLiteral("the answer box is read-only exactly once answered");
        }
        if (!ecrit.isEmpty() &&
            repondu != (numbers::indiceDe(runtime::arrondir(lire(Text2->text()))) == f.tirage())) {
            return QStringLiteral("won exactly when the answer reads as the draw");
        }
        // Green both once answered; otherwise yellow to read and white written back, also when
        // a stop found the answer box empty already (the answer check still ran for it).
        const bool couleurs = repondu ? fond(Text3) == couleur(runtime::Palette::VertClair) &&
                                            fond(Text1) == couleur(runtime::Palette::VertClair)
                                      : fond(Text3) == couleur(runtime::Palette::Jaune) &&
                                            fond(Text1) == couleur(runtime::Palette::Blanc);
        if (!couleurs) {
            return QStringLiteral("the colours of the reading and answer boxes");
        }
        return {};
    }

    // At most one box per event, and only the boxes that the event can open.
    QString regleDesBoites(const Avant &a) const
    {
        const auto &questions = m_banc.boites.questions;
        const std::size_t nouvelles = questions.size() - a.questions;
        if (nouvelles > 1 || m_banc.boites.messages.size() - a.messages > 1) {
            return QStringLiteral("at most one input box and one message box per event");
        }
        if (nouvelles == 1) {
            const QString titre = questions.back().titre;
            if (titre != QStringLiteral("Nombre minimum") &&
                titre != QStringLiteral("Nombre maximum") &&
                titre != QStringLiteral("Utilisateur")) {
                return QStringLiteral("an unexpected input box \"%1\"").arg(titre);
            }
        }
        return {};
    }

    // Nothing of the series changes.
    static QString serieInchangee(const Avant &a, const Avant &b)
    {
        if (a.enSerie != b.enSerie || a.repondu != b.repondu || a.numero != b.numero ||
            a.tirage != b.tirage || a.minimum != b.minimum || a.maximum != b.maximum ||
            a.reponse != b.reponse || a.aLire != b.aLire) {
            return QStringLiteral("a menu command changes nothing in the series");
        }
        return {};
    }

    void cliquer()
    {
        // Stop less often than the others, so that series last.
        std::vector<QToolButton *> visibles;
        std::vector<int> poids;
        for (const auto &[b, p] :
             {std::pair{Command1, 4}, std::pair{Command6, 3}, std::pair{Command7, 2},
              std::pair{Command8, 2}, std::pair{Command2, 1}}) {
            if (b->isVisible()) {
                visibles.push_back(b);
                poids.push_back(p);
            }
        }
        QToolButton *bouton =
            visibles[std::discrete_distribution<std::size_t>(poids.begin(), poids.end())(m_alea)];
        etape(
            QStringLiteral("click %1").arg(bouton->objectName()),
            [bouton] { QTest::mouseClick(bouton, Qt::LeftButton); },
            [this, bouton](const Avant &a) -> QString {
                const std::size_t questions = m_banc.boites.questions.size() - a.questions;
                const bool changer = bouton == Command7 || bouton == Command8;
                if (questions != (changer ? 1u : 0u) ||
                    (!changer && m_banc.boites.messages.size() != a.messages)) {
                    return QStringLiteral("a Changer button asks once, the others never");
                }
                if (bouton == Command7 && m_banc.form->minimum() > a.maximum) {
                    return QStringLiteral("the minimum stays at most the maximum");
                }
                if (bouton == Command8 && m_banc.form->maximum() < a.minimum) {
                    return QStringLiteral("the maximum stays at least the minimum");
                }
                return verifierTirage(a);
            });
    }

    // A start draws from Minimum up to below Maximum (Maximum itself only when both are equal),
    // a next exercise from Minimum up to below Maximum + 1.
    QString verifierTirage(const Avant &a) const
    {
        const window::Form1 &f = *m_banc.form;
        const bool debut = !a.enSerie && Command2->isVisible();
        const bool suivant = a.repondu && !Command1->isVisible() && Command2->isVisible();
        if (!debut && !suivant) {
            return {};
        }
        const double t = f.tirage();
        const bool dansLIntervalle =
            t >= std::floor(f.minimum()) &&
            (debut ? (t < f.maximum() || t == std::floor(f.minimum())) : t < f.maximum() + 1);
        if (!dansLIntervalle) {
            return QStringLiteral("%1 draw %2 outside %3 to %4")
                .arg(debut ? QStringLiteral("start") : QStringLiteral("next"))
                .arg(f.tirage())
                .arg(f.minimum())
                .arg(f.maximum());
        }
        return {};
    }

    QWidget *cibleDuClavier() const
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w : m_banc.form.get();
    }

    void taperCaractere(const QString &c)
    {
        QWidget *cible = cibleDuClavier();
        etape(
            QStringLiteral("type \"%1\" into %2").arg(c, cible->objectName()),
            [cible, c] {
                if (c.size() == 1 && c.at(0).unicode() < 0x80) {
                    QTest::keyClick(cible, c.at(0).toLatin1());
                } else {
                    QTest::sendKeyEvent(QTest::Click, cible, Qt::Key_unknown, c, Qt::NoModifier);
                }
            },
            [this](const Avant &a) { return verifierTirage(a); });
    }

    void taperAuHasard()
    {
        const int longueur = std::uniform_int_distribution<int>(1, 5)(m_alea);
        for (int i = 0; i < longueur && m_echec.isEmpty(); ++i) {
            taperCaractere(
                Touches[std::uniform_int_distribution<qsizetype>(0, Touches.size() - 1)(m_alea)]);
        }
    }

    // Clears the answer box and types the drawn number, sometimes with a leading zero or with
    // decimals that round to it.
    // A click into one of the visible boxes, the answer box most often: it takes the focus.
    void cliquerDansUneBoite()
    {
        std::vector<QWidget *> visibles;
        for (QWidget *w : {static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text2),
                           static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text1),
                           static_cast<QWidget *>(Text3), static_cast<QWidget *>(Text8)}) {
            if (w->isVisible()) {
                visibles.push_back(w);
            }
        }
        QWidget *boite = auHasard(visibles);
        auto *defilement = qobject_cast<QAbstractScrollArea *>(boite);
        QWidget *cible = defilement ? defilement->viewport() : boite;
        etape(QStringLiteral("click into %1").arg(boite->objectName()),
              [cible] { QTest::mouseClick(cible, Qt::LeftButton); });
    }

    void taperLaReponse()
    {
        if (!Text2->isVisible() || Text2->isReadOnly()) {
            taperAuHasard();
            return;
        }
        if (QApplication::focusWidget() != Text2) {
            etape(QStringLiteral("click into Text2"),
                  [this] { QTest::mouseClick(Text2, Qt::LeftButton); });
        }
        QString reponse = QString::number(m_banc.form->tirage());
        const int variante = std::uniform_int_distribution<int>(0, 3)(m_alea);
        if (variante == 1 && reponse.size() < 5) {
            reponse.prepend(QLatin1Char('0'));
        } else if (variante == 2 && reponse.size() < 4) {
            reponse.append(QStringLiteral(".4"));
        } else if (variante == 3 && reponse.size() < 5) {
            reponse.append(QLatin1Char('a'));
        }
        // Clearing can win on the way (an empty box reads 0), which ends the typing.
        for (int i = 0;
             i < 5 && !Text2->text().isEmpty() && !Text2->isReadOnly() && m_echec.isEmpty(); ++i) {
            etape(QStringLiteral("End, Backspace into Text2"), [this] {
                QTest::keyClick(Text2, Qt::Key_End);
                QTest::keyClick(Text2, Qt::Key_Backspace);
            });
        }
        for (qsizetype i = 0; i < reponse.size() && m_echec.isEmpty(); ++i) {
            taperCaractere(reponse.mid(i, 1));
        }
    }

    void toucheSpeciale()
    {
        const Touche &t = TouchesSpeciales[std::uniform_int_distribution<std::size_t>(
            0, std::size(TouchesSpeciales) - 1)(m_alea)];
        QWidget *cible = cibleDuClavier();
        etape(
            QStringLiteral("%1 into %2").arg(QLatin1String(t.nom), cible->objectName()),
            [cible, &t] { QTest::keyClick(cible, t.code, t.modificateurs); },
            [this](const Avant &a) { return verifierTirage(a); });
    }

    // The rule of one menu command, whether from the menu or from its shortcut.
    QString regleDuMenu(QAction *action, const Avant &a) const
    {
        if (const QString r = serieInchangee(a, avant()); !r.isEmpty()) {
            return r;
        }
        const std::size_t questions = m_banc.boites.questions.size() - a.questions;
        const std::size_t messages = m_banc.boites.messages.size() - a.messages;
        const int fins = m_banc.fin.appels - a.fins;
        const QString nom = action->objectName();
        const bool attendu =
            nom == QStringLiteral("nom")       ? questions == 1 && messages == 0 && fins == 0
            : nom == QStringLiteral("Quitter") ? questions == 0 && messages == 0 && fins == 1
            : nom == QStringLiteral("Aide")
                ? questions == 0 && messages == 1 && fins == 0 &&
                      m_banc.boites.messages.back().titre == QStringLiteral("Aide")
                : questions == 0 && messages == 1 && fins == 0 &&
                      m_banc.boites.messages.back().titre ==
                          QStringLiteral("A propos de ce logiciel...");
        if (!attendu) {
            return QStringLiteral("%1 opens its own box, and only it").arg(nom);
        }
        return {};
    }

    void commandeDuMenu()
    {
        QAction *action = auHasard(menus);
        etape(
            QStringLiteral("menu %1").arg(action->objectName()),
            [this, action] { declencher(action, [action] { action->trigger(); }); },
            [this, action](const Avant &a) { return regleDuMenu(action, a); });
    }

    void raccourciDuMenu()
    {
        QAction *action = auHasard(menus);
        QWidget *cible = cibleDuClavier();
        const QKeyCombination touches = action->shortcut()[0];
        etape(
            QStringLiteral("%1 into %2")
                .arg(action->shortcut().toString(QKeySequence::PortableText), cible->objectName()),
            [this, action, cible, touches] {
                declencher(action, [cible, touches] {
                    QTest::keyClick(cible, touches.key(), touches.keyboardModifiers());
                });
            },
            [this, action](const Avant &a) { return regleDuMenu(action, a); });
    }

    // Runs a menu command and keeps the name that the name box was given.
    void declencher(QAction *action, const std::function<void()> &faire)
    {
        const std::optional<QString> reponse =
            m_banc.boites.reponses.empty() ? std::nullopt : m_banc.boites.reponses.front();
        faire();
        if (action->objectName() == QStringLiteral("nom") && reponse && !reponse->isEmpty()) {
            m_nom = *reponse;
        }
    }

    void avancerLHorloge()
    {
        static const std::vector<std::int64_t> Pas = {
            0, 1, 1, 2, 5, 30, 59, 60, 61, 3599, 3600, 86399, 86400, 86401, 90061, 200000};
        const std::int64_t pas = auHasard(Pas);
        etape(
            QStringLiteral("clock +%1 s, tick").arg(pas),
            [this, pas] {
                m_banc.horloge.maintenant += pas;
                if (Timer1->isActive()) {
                    QMetaObject::invokeMethod(Timer1, "timeout");
                }
            },
            [this](const Avant &a) -> QString {
                if (!a.enSerie) {
                    return {};
                }
                const std::int64_t ecoule = m_banc.horloge.maintenant - m_debut;
                if (Text5->text() != utf8(runtime::ecrireDuree(ecoule))) {
                    return QStringLiteral("time shown %1 after %2 s")
                        .arg(Text5->text())
                        .arg(ecoule);
                }
                const double rendement =
                    series::calculerRendement(m_banc.form->numeroExercice(), ecoule);
                if (Text6->text() != utf8(runtime::ecrireNombreVirgule(rendement)) ||
                    rendement < 0) {
                    return QStringLiteral("rate shown %1 after %2 s")
                        .arg(Text6->text())
                        .arg(ecoule);
                }
                return {};
            });
    }

    // The next draw at one end of [0, 1), or in its middle.
    void forcerLeTirage()
    {
        static const std::vector<double> Valeurs = {0.0, PresqueUn, 0.5};
        const double r = auHasard(Valeurs);
        etape(QStringLiteral("next random value %1").arg(r, 0, 'g', 17),
              [this, r] { m_banc.hasard.valeurs.push_back(r); });
    }

    test::Banc &m_banc;
    std::uint64_t m_graine;
    std::mt19937_64 m_alea;
    bool m_journalImmediat;
    QStringList m_journal;
    QString m_echec;
    int m_evenements = 0;
    int m_gains = 0;
    int m_numeroAttendu = 1;
    int m_reinitialisationsAttendues = 0;
    std::int64_t m_debut = 0;
    QString m_nom;

    QToolButton *Command1;
    QToolButton *Command2;
    QToolButton *Command6;
    QToolButton *Command7;
    QToolButton *Command8;
    QLabel *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text5;
    QLineEdit *Text6;
    QLineEdit *Text8;
    QLineEdit *Text9;
    QLabel *Label9;
    QTimer *Timer1;
    std::vector<QWidget *> zoneDeReponse;
    std::vector<QWidget *> bravo;
    std::vector<QAction *> menus;
};

} // namespace

class TestUsageAleatoire : public QObject
{
    Q_OBJECT

private slots:
    void usage_data();
    void usage();
};

void TestUsageAleatoire::usage_data()
{
    QTest::addColumn<quint64>("graine");
    bool ok = false;
    const quint64 seule = qEnvironmentVariable("TIVAREL_GRAINE").toULongLong(&ok);
    if (ok) {
        QTest::addRow("graine %llu", seule) << seule;
        return;
    }
    for (quint64 graine = 1; graine <= Graines; ++graine) {
        QTest::addRow("graine %llu", graine) << graine;
    }
}

void TestUsageAleatoire::usage()
{
    QFETCH(quint64, graine);
    test::Banc banc;
    Usage usage(banc, graine);
    const QString echec =
        usage.jouer(entierDeLEnvironnement("TIVAREL_EVENEMENTS", EvenementsParGraine));
    if (!echec.isEmpty()) {
        QFAIL(qPrintable(echec));
    }
    qInfo("seed %llu: %d events, %d exercises won", graine, usage.evenements(), usage.gains());
    // Wins must happen, or the rules of the answered state were never put to the test.
    QVERIFY2(usage.gains() > 0, "no exercise was won");
}

QTEST_MAIN(TestUsageAleatoire)
#include "test_usage_aleatoire.moc"
