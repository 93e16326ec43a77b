// SPDX-License-Identifier: GPL-3.0-or-later
// The real Qt boxes: each test opens one, finds it from inside its own event loop, reads what it
// shows, answers it with the keyboard or the mouse, and checks what the call returns.
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

#include "runtime/qt/conversions.h"
#include "runtime/widgets/boites.h"
#include "series/calculs.h"
#include "tests/support/banc.h"
#include "window/application.h"

#ifdef TIVAREL_XCB
#include <xcb/xcb.h>
#endif

using tivarel::runtime::BoitesQt;

// QTest keeps column values through Qt's meta-type system; this names the type that the attendu
// column of saisieSecrete carries, where an empty optional and an empty string are different
// answers.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Runs `action` on the box of type Boite once it is the modal widget, from a zero-delay timer
// that fires inside the box's own event loop; whatever the action leaves open is rejected, so the
// box never outlives the call that opened it.
template <class Boite> void quandOuverte(std::function<void(Boite *)> action, int essais = 50)
{
    // Must be called before the blocking call that opens the box: the timer is queued first and
    // fires once that box runs its event loop. The action is copied into each retry, but locals it
    // captures by reference must outlive the call, which they do in the tests because the box
    // opens in the same function.
    QTimer::singleShot(0, qApp, [action, essais] {
        // The cast gives null both when nothing is modal yet and when the modal widget is of
        // another type, so either case leads to a retry.
        auto *boite = qobject_cast<Boite *>(QApplication::activeModalWidget());
        if (!boite) {
            // With the default of 50 there are at most 51 looks. After the last one the action
            // never runs, so the caller's flags keep their initial values and its own checks fail.
            if (essais > 0) {
                quandOuverte<Boite>(action, essais - 1);
            }
            return;
        }
        action(boite);
        // The box still exists here even if the action closed it, because its event loop can't
        // return to the opener before this callback ends. An action that only reads values can
        // leave the closing to this step.
        if (boite->isVisible()) {
            boite->reject();
        }
    });
}

// What an input box showed when it opened.
struct InputVue
{
    // These are copies, since the box may be gone when the test checks them. This flag stays false
    // if the action never ran, which tells a box that never appeared from one that showed wrong
    // values.
    bool ouverte = false;
    bool modale = false;
    QString titre;
    QString invite;
    QString texte;
    QString ok;
    QString annuler;
    // Set at the end of the action, before quandOuverte rejects a box left open, so it is true
    // only when the simulated key or click closed the box itself.
    bool fermeeParLaTouche = false;
};

// Tests call this before they type, so texte is the default the box proposed and not what the test
// enters. Without a line edit, texte stays null.
void observer(QInputDialog *boite, InputVue &vue)
{
    vue.ouverte = true;
    vue.modale = boite->isModal();
    vue.titre = boite->windowTitle();
    vue.invite = boite->labelText();
    if (auto *ligne = boite->findChild<QLineEdit *>()) {
        vue.texte = ligne->text();
    }
    vue.ok = boite->okButtonText();
    vue.annuler = boite->cancelButtonText();
}

// Types like QTest::keyClicks, also the letters that have no key of their own ("é").
void taper(QWidget *champ, const QString &texte)
{
    // QTest::keyClick turns a character into a key code, which works for ASCII. For "é" (U+00E9,
    // above 0x80) the event carries the character as its text with an unknown key, and the line
    // edit inserts that text.
    for (const QChar c : texte) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(champ, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

#ifdef TIVAREL_XCB
xcb_atom_t atome(xcb_connection_t *connexion, const char *nom)
{
    // The 0 asks the server to create the atom if it doesn't exist yet. The length is passed apart
    // because the protocol doesn't rely on a terminating zero.
    const auto demande = xcb_intern_atom(connexion, 0, static_cast<uint16_t>(qstrlen(nom)), nom);
    xcb_intern_atom_reply_t *reponse = xcb_intern_atom_reply(connexion, demande, nullptr);
    // The value is copied out before the reply is released. A failed request gives a null reply
    // and so XCB_ATOM_NONE; free accepts null, so both paths share one exit.
    const xcb_atom_t a = reponse ? reponse->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reponse);
    return a;
}
#endif

// The title the platform gives the window: on X11 the _NET_WM_NAME that the window manager and
// the task bar show, elsewhere the platform window's own title.
QString titreMontre(QWindow *fenetre)
{
#ifdef TIVAREL_XCB
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The interface is null when the application runs on another platform plugin, even in a build
    // with xcb. Then the block is skipped and the title comes from the QWindow at the end.
    if (xcb_connection_t *connexion = x11 ? x11->connection() : nullptr) {
        // Reads from offset 0 without deleting the property. The 1024 counts 32-bit units, so up
        // to 4096 bytes of title come back.
        const auto demande = xcb_get_property(
            connexion, 0, static_cast<xcb_window_t>(fenetre->winId()),
            atome(connexion, "_NET_WM_NAME"), atome(connexion, "UTF8_STRING"), 0, 1024);
        xcb_get_property_reply_t *reponse = xcb_get_property_reply(connexion, demande, nullptr);
        QString titre;
        if (reponse) {
            // The value has no terminating zero, hence the explicit byte length. It points inside
            // the reply, so the QString must take its copy before the free below.
            titre = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reponse)),
                                      xcb_get_property_value_length(reponse));
        }
        free(reponse);
        return titre;
    }
#endif
    return fenetre->title();
}

// Finds a push button at any depth under the box by its exact text, so a label with a mnemonic
// such as "&Annuler" would not match. Gives null if there is none, and callers must check.
QPushButton *boutonDeTexte(QWidget *boite, const QString &texte)
{
    for (auto *bouton : boite->findChildren<QPushButton *>()) {
        if (bouton->text() == texte) {
            return bouton;
        }
    }
    return nullptr;
}

} // namespace

// QTest runs the private slots by name: initTestCase once, then init and cleanup around every data
// row. A slot ending in _data supplies the rows for the slot named without it. Each box test
// prepares its action with quandOuverte, makes the blocking call, then checks the copied values
// and the result.
class TestBoites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saisieValidee_data();
    void saisieValidee();
    void saisieAnnulee_data();
    void saisieAnnulee();
    void moinsDuMinimum_data();
    void moinsDuMinimum();
    void saisieLimitee_data();
    void saisieLimitee();
    void saisieNom_data();
    void saisieNom();
    void saisieSecrete_data();
    void saisieSecrete();
    void message_data();
    void message();
    void lignesDuMessage_data();
    void lignesDuMessage();
    void titres_data();
    void titres();

private:
    // Closes any box a failing test would leave open; never fires when the tests pass.
    QTimer m_filet;
    // Set by the timer, cleared by init and read by cleanup. Without it, a box closed by the timer
    // could look like an ordinary cancel.
    bool m_filetDeclenche = false;
};

// The program's own preparation: what it sets on the application changes the titles.
void TestBoites::initTestCase()
{
    // Done once, before the first box opens, because the tests that expect "Tivarel" for an empty
    // title depend on it.
    tivarel::window::preparerApplication(*qApp);
}

void TestBoites::init()
{
    m_filetDeclenche = false;
    m_filet.setSingleShot(true);
    // The same timer serves every row. Dropping the previous connection first keeps one handler
    // per timeout instead of one more for each row already run.
    m_filet.disconnect();
    connect(&m_filet, &QTimer::timeout, this, [this] {
        // The timeout can fire inside a stuck box's own event loop, where the test function is
        // blocked. Rejecting the visible dialogs lets that call return, and the flag makes cleanup
        // fail the row.
        for (QWidget *fenetre : QApplication::topLevelWidgets()) {
            if (auto *boite = qobject_cast<QDialog *>(fenetre); boite && boite->isVisible()) {
                m_filetDeclenche = true;
                boite->reject();
            }
        }
    });
    // Ten seconds for each row, restarted by every init.
    m_filet.start(10'000);
}

void TestBoites::cleanup()
{
    // Stopped first so that it can't fire between two rows.
    m_filet.stop();
    QVERIFY2(!m_filetDeclenche, "a box was left open and closed by the safety timer");
    // A modal widget left behind would spoil the next test, since quandOuverte takes whatever is
    // modal at that moment.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestBoites::saisieValidee_data()
{
    QTest::addColumn<QString>("defaut");
    QTest::addColumn<bool>("effacer");
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("nombre tapé sur la valeur proposée") << "10" << true << "42"
                                                        << "42";
    // With effacer false and nothing typed, Enter alone returns the proposed "10".
    QTest::newRow("valeur proposée gardée") << "10" << false << ""
                                            << "10";
    // The spaces and the comma come back untouched: this call neither trims nor reads a number.
    QTest::newRow("texte rendu tel que tapé") << "0" << true << " 12,5 "
                                              << " 12,5 ";
    QTest::newRow("nom accentué") << "" << false << QString::fromUtf8("Zoé")
                                  << QString::fromUtf8("Zoé");
    // Accepting an emptied field gives an empty string, not the default "10". saisieAnnulee
    // expects an empty string too, so a caller of saisie can't tell the two cases apart;
    // saisieSecrete can.
    QTest::newRow("valeur proposée effacée") << "10" << true << ""
                                             << "";
}

void TestBoites::saisieValidee()
{
    QFETCH(QString, defaut);
    QFETCH(bool, effacer);
    QFETCH(QString, frappe);
    QFETCH(QString, attendu);

    InputVue vue;
    // The action only records. The QTest check macros leave the function they stand in, so inside
    // this lambda they would end the lambda and let the test go on.
    quandOuverte<QInputDialog>([&](QInputDialog *boite) {
        observer(boite, vue);
        auto *ligne = boite->findChild<QLineEdit *>();
        if (!ligne) {
            return;
        }
        if (effacer) {
            // Select all, then erase, so the field is empty whatever the box had selected when it
            // opened.
            QTest::keyClick(ligne, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(ligne, Qt::Key_Backspace);
        }
        taper(ligne, frappe);
        QTest::keyClick(ligne, Qt::Key_Return);
        vue.fermeeParLaTouche = !boite->isVisible();
    });

    BoitesQt boites;
    // Blocks until the action has closed the box, so vue is filled in when the next line runs.
    const QString resultat = boites.saisie(QStringLiteral("Tapez le plus grand nombre à utiliser:"),
                                           QStringLiteral("Nombre maximum"), defaut);

    QVERIFY(vue.ouverte);
    QVERIFY(vue.modale);
    QCOMPARE(vue.titre, QStringLiteral("Nombre maximum"));
    QCOMPARE(vue.invite, QStringLiteral("Tapez le plus grand nombre à utiliser:"));
    QCOMPARE(vue.texte, defaut);
    QCOMPARE(vue.ok, QStringLiteral("OK"));
    QVERIFY2(vue.fermeeParLaTouche, "Enter did not accept the box");
    QCOMPARE(resultat, attendu);
}

void TestBoites::saisieAnnulee_data()
{
    QTest::addColumn<bool>("parLeBouton");
    QTest::newRow("bouton Annuler") << true;
    QTest::newRow("touche Échap") << false;
}

void TestBoites::saisieAnnulee()
{
    QFETCH(bool, parLeBouton);

    InputVue vue;
    quandOuverte<QInputDialog>([&](QInputDialog *boite) {
        observer(boite, vue);
        if (auto *ligne = boite->findChild<QLineEdit *>()) {
            // The typed "42" differs from both the default "0" and the expected empty result, so a
            // cancel that returned either of them would be caught.
            QTest::keyClicks(ligne, QStringLiteral("42"));
        }
        if (parLeBouton) {
            if (auto *annuler = boutonDeTexte(boite, QStringLiteral("Annuler"))) {
                QTest::mouseClick(annuler, Qt::LeftButton);
            }
        } else {
            QTest::keyClick(boite, Qt::Key_Escape);
        }
        // Also covers the click on Annuler. If that button isn't found, nothing closes the box and
        // this stays false.
        vue.fermeeParLaTouche = !boite->isVisible();
    });

    BoitesQt boites;
    const QString resultat = boites.saisie(QStringLiteral("Tapez le plus petit nombre à utiliser:"),
                                           QStringLiteral("Nombre minimum"), QStringLiteral("0"));

    QVERIFY(vue.ouverte);
    QCOMPARE(vue.annuler, QStringLiteral("Annuler"));
    QCOMPARE(vue.texte, QStringLiteral("0"));
    QVERIFY2(vue.fermeeParLaTouche, "the box was not cancelled");
    QCOMPARE(resultat, QString(""));
    QVERIFY(resultat.isEmpty());
    // QString comparison treats null and empty as equal, so the checks above would accept a null
    // string. Cancel must give one that is empty but not null.
    QVERIFY(!resultat.isNull());
}

void TestBoites::saisieLimitee_data()
{
    QTest::addColumn<QString>("defaut");
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QString>("collage");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("avis");

    // 39 characters repeated 7 times make 273, far past the limit of 10. Its first 10 are
    // "Marie-Char".
    const QString longue = QStringLiteral("Marie-Charlotte-Anne-Sophie de La Tour ").repeated(7);
    QTest::newRow("nom court") << QString() << QStringLiteral("Zoé") << QString()
                               << QStringLiteral("Zoé") << false;
    // Twelve keys for a limit of 10: the last two are refused and the first ten stay.
    QTest::newRow("touches refusées après la limite")
        << QString() << QString(12, QLatin1Char('a')) << QString() << QString(10, QLatin1Char('a'))
        << true;
    QTest::newRow("collage coupé à la limite")
        << QString() << QString() << longue << longue.left(10) << true;
    // "Léa " takes 4 of the 10 places, so the paste keeps only its first 6 characters and the
    // result is "Léa Marie-".
    QTest::newRow("collage après le début") << QString() << QStringLiteral("Léa ") << longue
                                            << QStringLiteral("Léa ") + longue.left(6) << true;
    QTest::newRow("valeur proposée coupée")
        << longue << QString() << QString() << longue.left(10) << true;
    // The notice appears on reaching the limit, not on passing it: ten characters with none
    // refused already show it.
    QTest::newRow("juste la limite") << QString() << QString(10, QLatin1Char('b')) << QString()
                                     << QString(10, QLatin1Char('b')) << true;
}

// A box that takes at most 10 characters: it refuses the keys past them, keeps the start of a
// longer paste or default, and says so under its prompt while the text is at the limit.
void TestBoites::saisieLimitee()
{
    QFETCH(QString, defaut);
    QFETCH(QString, frappe);
    QFETCH(QString, collage);
    QFETCH(QString, attendu);
    QFETCH(bool, avis);

    const QString invite = QStringLiteral("Nom de l'utilisateur:");
    InputVue vue;
    QString dit;
    bool entiere = false; // the prompt shows whole
    quandOuverte<QInputDialog>([&](QInputDialog *boite) {
        observer(boite, vue);
        auto *ligne = boite->findChild<QLineEdit *>();
        if (!ligne) {
            return;
        }
        // End drops any selection and puts the caret last, so typing and pasting add to the
        // default instead of replacing it.
        QTest::keyClick(ligne, Qt::Key_End);
        taper(ligne, frappe);
        if (!collage.isEmpty()) {
            // Goes through the real clipboard, so the paste takes the same path as a user's;
            // whatever the clipboard held before is replaced.
            QGuiApplication::clipboard()->setText(collage);
            QTest::keyClick(ligne, Qt::Key_V, Qt::ControlModifier);
        }
        // Read after the input and before Enter, because the notice depends on the text now in the
        // field. The copy in vue.invite dates from the opening.
        dit = boite->labelText();
        QApplication::processEvents(); // the layout takes the prompt's new height
        tivarel::test::capturer(*boite, QStringLiteral("boite_limitee_") + QTest::currentDataTag(),
                                1);
        if (auto *etiquette = boite->findChild<QLabel *>()) {
            // expandedTo takes the larger width and height, so the result equals the size only if
            // the label needs no more room either way. At 300x40, a hint of 280x36 passes, while
            // 280x54 gives 300x54 and fails. With no label found, entiere stays false.
            entiere = etiquette->size().expandedTo(etiquette->sizeHint()) == etiquette->size();
        }
        QTest::keyClick(ligne, Qt::Key_Return);
        vue.fermeeParLaTouche = !boite->isVisible();
    });

    BoitesQt boites;
    const QString resultat =
        boites.saisieLimitee(invite, QStringLiteral("Utilisateur"), defaut, 10);

    QVERIFY(vue.ouverte);
    QCOMPARE(vue.titre, QStringLiteral("Utilisateur"));
    QVERIFY2(vue.fermeeParLaTouche, "Enter did not accept the box");
    QCOMPARE(resultat, attendu);
    // The notice is expected on a second line under the unchanged prompt, built by the same
    // avisLongueur that the runtime exposes.
    QCOMPARE(dit, avis ? invite + QLatin1Char('\n') + tivarel::runtime::avisLongueur(10) : invite);
    QVERIFY2(entiere, "the prompt is cut");
}

// The name box offers the class's names from the first letters typed, whatever their case; Enter
// on the one offered takes it; a name the class has not is taken as typed.
void TestBoites::saisieNom_data()
{
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QStringList>("offerts");
    QTest::addColumn<QString>("attendu");
    // "lé" in lower case must match "Léa" and "Léon", in the order of the list given to the box,
    // but not "Éloïse".
    QTest::newRow("les premières lettres")
        << QStringLiteral("lé") << QStringList{"Léa", "Léon"} << QStringLiteral("Léa");
    QTest::newRow("en capitales") << QStringLiteral("TO") << QStringList{"Tom"}
                                  << QStringLiteral("Tom");
    // No name matches, so nothing is offered and the typed text itself must come back.
    QTest::newRow("un nouveau nom") << QStringLiteral("Zoé") << QStringList{} << "Zoé";
}

void TestBoites::saisieNom()
{
    QFETCH(QString, frappe);
    QFETCH(QStringList, offerts);
    QFETCH(QString, attendu);
    QStringList vus;
    quandOuverte<QInputDialog>([&](QInputDialog *boite) {
        auto *ligne = boite->findChild<QLineEdit *>();
        // Without a completer the action gives up and quandOuverte rejects the box, so the
        // comparisons at the end fail instead of a null pointer being used.
        if (!ligne || !ligne->completer()) {
            return;
        }
        taper(ligne, frappe);
        QCompleter *noms = ligne->completer();
        // setCurrentRow returns false past the last match, which ends the walk. With no match the
        // loop body never runs and vus stays empty.
        for (int i = 0; noms->setCurrentRow(i); ++i) {
            vus << noms->currentCompletion();
        }
        if (!vus.isEmpty()) {
            // The first one offered, chosen from the list as with the arrow and Enter.
            noms->setCurrentRow(0);
            // The walk ended on the last match, so row 0 had to be selected again: for "lé" this
            // puts "Léa" in the field, not "Léon".
            ligne->setText(noms->currentCompletion());
        }
        QTest::keyClick(ligne, Qt::Key_Return);
        // An open completion list can take the first Enter for itself and leave the box open; the
        // second one then accepts the box.
        if (boite->isVisible()) {
            QTest::keyClick(ligne, Qt::Key_Return);
        }
    });
    BoitesQt boites;
    const QString resultat =
        boites.saisieNom(QStringLiteral("Nom de l'utilisateur:"), QStringLiteral("Utilisateur"),
                         QString(), 100, {"Léa", "Léon", "Tom", "Éloïse"});
    QCOMPARE(vus, offerts);
    QCOMPARE(resultat, attendu);
}

void TestBoites::saisieSecrete_data()
{
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<bool>("valider");
    QTest::addColumn<std::optional<QString>>("attendu");

    QTest::newRow("code validé") << QStringLiteral("481205") << true
                                 << std::optional<QString>(QStringLiteral("481205"));
    // Enter on an empty field gives an optional that holds an empty string, while the cancelled
    // row below expects an optional with no value, although four digits were typed.
    QTest::newRow("rien de tapé") << QString() << true << std::optional<QString>(QString());
    QTest::newRow("annulé") << QStringLiteral("4812") << false << std::optional<QString>();
}

// The teacher's code: dots on screen, the field named for a screen reader, Cancel told apart
// from an empty code.
void TestBoites::saisieSecrete()
{
    QFETCH(QString, frappe);
    QFETCH(bool, valider);
    QFETCH(std::optional<QString>, attendu);

    const QString invite = QStringLiteral("Le code de l'enseignant ouvre le carnet de la classe. "
                                          "Tapez-le\u00a0:");
    InputVue vue;
    // Starts as Normal so that the Password check can pass only on a value read from the field.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString nom;
    QString description;
    quandOuverte<QInputDialog>([&](QInputDialog *boite) {
        observer(boite, vue);
        auto *ligne = boite->findChild<QLineEdit *>();
        if (!ligne) {
            return;
        }
        // The field's properties are copied now, while the box is open; the checks run after it
        // has closed.
        echo = ligne->echoMode();
        nom = ligne->accessibleName();
        description = ligne->accessibleDescription();
        taper(ligne, frappe);
        QApplication::processEvents();
        tivarel::test::capturer(*boite, QStringLiteral("boite_code_") + QTest::currentDataTag(), 1);
        // Both keys go to the field, as they would for a user typing there. The field doesn't use
        // Escape itself, so the key passes up to the box, which cancels.
        QTest::keyClick(ligne, valider ? Qt::Key_Return : Qt::Key_Escape);
        vue.fermeeParLaTouche = !boite->isVisible();
    });

    BoitesQt boites;
    const std::optional<QString> resultat =
        boites.saisieSecrete(invite, QStringLiteral("Code de l'enseignant"));

    QVERIFY(vue.ouverte);
    QVERIFY(vue.modale);
    QVERIFY2(vue.fermeeParLaTouche, "the key did not close the box");
    QCOMPARE(vue.titre, QStringLiteral("Code de l'enseignant"));
    QCOMPARE(vue.invite, invite);
    QVERIFY(vue.texte.isEmpty()); // nothing filled in
    QCOMPARE(echo, QLineEdit::Password);
    QCOMPARE(nom, QStringLiteral("Code de l'enseignant"));
    // The whole prompt serves as the field's accessible description, and its name is the box's
    // title.
    QCOMPARE(description, invite);
    QCOMPARE(resultat, attendu);
}

void TestBoites::moinsDuMinimum_data()
{
    // An event list instead of a string, so a row can mix characters with caret keys and keypad
    // keys.
    QTest::addColumn<QTestEventList>("frappes");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("minimum"); // against the maximum 10
    QTest::addColumn<bool>("message");

    const auto tape = [](const QString &touches) {
        QTestEventList frappes;
        frappes.addKeyClicks(touches);
        return frappes;
    };
    // The box opens with its default text selected: the first key replaces it.
    QTest::newRow("-5 sur la valeur proposee, 0 sans message")
        << tape("-5") << "-5" << 0.0 << false;
    QTest::newRow("moins apres des espaces") << tape("  -3") << "  -3" << 0.0 << false;
    // Only the first minus is a sign. The second is read as its key's digit, so "--5" becomes
    // "-65", still negative, and the minimum is 0 without a message.
    QTest::newRow("le second moins reste 6") << tape("--5") << "-65" << 0.0 << false;
    // "1-" becomes "16", which is above the maximum 10, so the minimum is brought down to 10 with
    // a message.
    QTest::newRow("moins apres un chiffre, 6") << tape("1-") << "16" << 10.0 << true;
    // The digit row works unshifted: "&" gives 1 and "(" gives 5, so the field holds "15",
    // corrected to 10.
    QTest::newRow("rangee sans Maj inchangee") << tape("&(") << "15" << 10.0 << true;
    // What counts is the caret's place, not the order of typing: after Home the minus goes in
    // front of the 5 and stays a sign.
    QTestEventList debut = tape("5");
    debut.addKeyClick(Qt::Key_Home);
    debut.addKeyClicks(QStringLiteral("-"));
    QTest::newRow("moins porte en tete par Debut") << debut << "-5" << 0.0 << false;
    // Left puts the caret between 1 and 2, where the minus becomes a 6: "162", corrected to 10.
    QTestEventList milieu = tape("12");
    milieu.addKeyClick(Qt::Key_Left);
    milieu.addKeyClicks(QStringLiteral("-"));
    QTest::newRow("moins entre deux chiffres, 6") << milieu << "162" << 10.0 << true;
    // The keypad modifier marks keys that have their own minus, so none is turned into a digit.
    // "--5" stays as typed and gives 0 without a message.
    QTestEventList pave;
    pave.addKeyClick(Qt::Key_Minus, Qt::KeypadModifier);
    pave.addKeyClick(Qt::Key_Minus, Qt::KeypadModifier);
    pave.addKeyClick(Qt::Key_5, Qt::KeypadModifier);
    QTest::newRow("moins du pave numerique toujours un moins") << pave << "--5" << 0.0 << false;
}

// The minimum's box as the range commands open it: a «-» typed first is the sign of the number,
// so «-5» gives 0 without a message, as a negative number does; any later «-» is the 6 of its key.
void TestBoites::moinsDuMinimum()
{
    QFETCH(QTestEventList, frappes);
    QFETCH(QString, texte);
    QFETCH(double, minimum);
    QFETCH(bool, message);

    InputVue vue;
    quandOuverte<QInputDialog>([&](QInputDialog *boite) {
        observer(boite, vue);
        if (auto *ligne = boite->findChild<QLineEdit *>()) {
            // Replays the row's events on the field, so each key passes through the box's own
            // handling before Enter accepts the text.
            frappes.simulate(ligne);
            vue.texte = ligne->text();
            QTest::keyClick(ligne, Qt::Key_Return);
        }
    });

    BoitesQt boites;
    const QString resultat =
        boites.saisieNombre(QStringLiteral("Tapez le plus petit nombre à utiliser:"),
                            QStringLiteral("Nombre minimum"), QStringLiteral("0"));
    QVERIFY(vue.ouverte);
    QCOMPARE(resultat, texte);
    const QByteArray octets = tivarel::runtime::octetsDe(resultat);
    // The returned text then goes through the series correction with 10 as the maximum, so the row
    // checks both steps together: what the box keeps, and the minimum drawn from it.
    const auto correction = tivarel::series::corrigerMinimum(tivarel::runtime::vueDe(octets), 10);
    QCOMPARE(correction.valeur, minimum);
    QCOMPARE(correction.avertissement != tivarel::series::Avertissement::Aucun, message);
}

void TestBoites::message_data()
{
    // Character 13, the carriage return, separates lines in the texts given to the box; the text
    // shown must have "\n" in its place.
    const QChar retour(13);
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("titreMontre");
    QTest::addColumn<QString>("texteMontre");
    QTest::addColumn<bool>("parEntree");

    QTest::newRow("trois lignes, titre Aide")
        << QStringLiteral("Premier.") + retour + QStringLiteral("Deuxième.") + retour +
               QStringLiteral("Troisième.")
        << "Aide"
        << "Aide" << QStringLiteral("Premier.\nDeuxième.\nTroisième.") << false;
    // An empty title is replaced by the application's name.
    QTest::newRow("sans titre, Tivarel") << "Nombre trop grand, 5 chiffres maximum"
                                         << ""
                                         << "Tivarel"
                                         << "Nombre trop grand, 5 chiffres maximum" << false;
    // Text read as rich text would lose its tags and show a bold 5; here the tags and the "&" must
    // come through as they are.
    QTest::newRow("balises montrées telles que tapées, fermé par Entrée") << "<b>5</b> & 6"
                                                                          << "Attention !"
                                                                          << "Attention !"
                                                                          << "<b>5</b> & 6" << true;
}

void TestBoites::message()
{
    QFETCH(QString, texte);
    QFETCH(QString, titre);
    // Inside this method the name means the row's expected title and hides the function
    // titreMontre.
    QFETCH(QString, titreMontre);
    QFETCH(QString, texteMontre);
    QFETCH(bool, parEntree);

    struct
    {
        bool ouverte = false;
        bool modale = false;
        QString titre;
        QString texte;
        // Starts at AutoText, so the PlainText check below can't pass unless the box really set
        // it.
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::StandardButtons boutons;
        bool fermee = false;
    } vue;
    quandOuverte<QMessageBox>([&](QMessageBox *boite) {
        vue.ouverte = true;
        vue.modale = boite->isModal();
        vue.titre = boite->windowTitle();
        vue.texte = boite->text();
        vue.format = boite->textFormat();
        vue.boutons = boite->standardButtons();
        // Enter goes to the box itself and relies on its default button, while the other path
        // clicks OK directly. Both must close it.
        if (parEntree) {
            QTest::keyClick(boite, Qt::Key_Return);
        } else if (auto *ok = boite->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        vue.fermee = !boite->isVisible();
    });

    BoitesQt boites;
    boites.message(texte, titre);

    QVERIFY(vue.ouverte);
    QVERIFY(vue.modale);
    QCOMPARE(vue.titre, titreMontre);
    QCOMPARE(vue.texte, texteMontre);
    QVERIFY(!vue.texte.contains(QChar(13)));
    QCOMPARE(vue.format, Qt::PlainText);
    QCOMPARE(vue.boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY2(vue.fermee, "OK did not close the box");
}

void TestBoites::lignesDuMessage_data()
{
    const QChar retour(13);
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("lignes");

    QTest::newRow("vide") << QString() << QString();
    QTest::newRow("une ligne") << "Bravo !"
                               << "Bravo !";
    QTest::newRow("trois morceaux") << QStringLiteral("a") + retour + "b" + retour + "c"
                                    << "a\nb\nc";
    // Separators at the ends are kept as empty lines, not trimmed.
    QTest::newRow("aux deux bouts") << retour + QStringLiteral("a") + retour << "\na\n";
    // Two separators in a row give two line breaks, so a blank line in the message survives.
    QTest::newRow("deux de suite") << QStringLiteral("a") + retour + retour + "b"
                                   << "a\n\nb";
    QTest::newRow("saut de ligne gardé") << "a\nb"
                                         << "a\nb";
}

void TestBoites::lignesDuMessage()
{
    QFETCH(QString, texte);
    QFETCH(QString, lignes);
    // Checks the conversion on its own, without opening a box.
    QCOMPARE(tivarel::runtime::lignesDuMessage(texte), lignes);
}

void TestBoites::titres_data()
{
    // Picks the branch in titres: "fenetre" shows the main window, "message" opens a message box,
    // and other values open an input box.
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("fenêtre principale") << "fenetre"
                                        << ""
                                        << "Tivarel";
    for (const char *titre : {"Aide", "A propos de ce logiciel...", "Attention !"}) {
        // addRow formats the tag, so each title gets a row name of its own in the report.
        QTest::addRow("message %s", titre) << "message" << titre << titre;
    }
    QTest::newRow("message sans titre") << "message"
                                        << ""
                                        << "Tivarel";
    for (const char *titre : {"Utilisateur", "Nombre minimum", "Nombre maximum"}) {
        QTest::addRow("saisie %s", titre) << "saisie" << titre << titre;
    }
    QTest::newRow("saisie sans titre") << "saisie"
                                       << ""
                                       << "Tivarel";
}

// The titles as the desktop shows them: nothing added to a box's own title.
void TestBoites::titres()
{
    QFETCH(QString, genre);
    QFETCH(QString, titre);
    QFETCH(QString, attendu);

    if (genre == QLatin1String("fenetre")) {
        tivarel::test::Banc banc;
        banc.form->show();
        // The title is read from the platform window, so the form must really be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(banc.form.get()));
        QCOMPARE(titreMontre(banc.form->windowHandle()), attendu);
        // The main window isn't modal and opens no box, so this case ends before quandOuverte is
        // used.
        return;
    }
    QString montre;
    // QDialog is the common base of the message and input boxes, so one action serves both. It
    // only reads the title; quandOuverte then rejects the box, and what the call returns doesn't
    // matter here.
    quandOuverte<QDialog>([&](QDialog *boite) { montre = titreMontre(boite->windowHandle()); });
    BoitesQt boites;
    if (genre == QLatin1String("message")) {
        boites.message(QStringLiteral("Nombre trop grand, 5 chiffres maximum"), titre);
    } else {
        boites.saisie(QStringLiteral("Nom de l'utilisateur:"), titre, QString());
    }
    QCOMPARE(montre, attendu);
}

// Creates the QApplication that the boxes and qApp need, then runs the slots. The .moc included
// below holds the meta-object code, needed here because a class with Q_OBJECT is defined in a
// source file.
QTEST_MAIN(TestBoites)
#include "test_boites.moc"
