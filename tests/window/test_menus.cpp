// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands: the name shown on the window, the help and About boxes, quitting, and the
// Ctrl shortcuts and mnemonics that reach them from anywhere, a running series left as it was.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "runtime/widgets/boites.h"
#include "tests/support/banc.h"
#include "window/presentation/ajustement.h"

using namespace tivarel;

namespace {

// Stands for the Cancel button in a list of answers.
const QString Annuler = QStringLiteral("<Annuler>");

// Character 13 alone separates the lines of the help and About texts: aide joins its expected
// lines with it, aPropos splits on it.
const QChar RetourChariot(13);

// What a menu command must leave alone in a series.
struct Serie
{
    // Whether Timer1 is running, which tells a series waiting for an answer from the other states.
    bool actif;
    int tirage;
    int numero;
    QString text1;
    QString text2;
    QString text3;
    QString text4;
    // Text2 read-only or not, so that a command cannot lock or unlock the answer box unnoticed.
    bool lectureSeule;
    // Compared as an address and not dereferenced: the same widget must have the focus afterwards,
    // not one that looks like it.
    QWidget *focus;
};

} // namespace

// Qt Test runs the slots in the order they are declared and, where a slot has a _data twin, once
// per row. init and cleanup surround each of these runs, so a row starts from a freshly opened
// window with empty lists of questions and messages.
class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Destroys the bench, and the window with it, before the next row builds its own.
    void cleanup() { m_banc.reset(); }

    void nom_data();
    void nom();
    void nomAjuste_data();
    void nomAjuste();
    void aide();
    void aPropos();
    void raccourcis_data();
    void raccourcis();
    void mnemoniques_data();
    void mnemoniques();
    void captureDuNom();
    // Last: the real end closes every window and asks the event loop to stop.
    void quitterFermeLaFenetre();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    Serie serie() const;
    // Drives the freshly opened window to one of four named states by key presses alone. It
    // expects to be called once, right after init.
    void amener(const QString &etat);

    // Owns the window under test and the scripted services. Null outside a run, so the helpers may
    // be called from a test slot but not from a _data one.
    std::unique_ptr<test::Banc> m_banc;
};

void TestMenus::init()
{
    m_banc = std::make_unique<test::Banc>();
    // A failure here makes Qt Test skip the test function, which would otherwise send keys to a
    // window that is not shown.
    QVERIFY(test::afficher(*m_banc->form));
}

// Takes the snapshot that the shortcut and mnemonic tests compare before and after a command. The
// values are listed in the order of the fields of Serie, so both lists must change together; Text1
// is read as a label, the other three as line edits.
Serie TestMenus::serie() const
{
    return {controle<QTimer>("Timer1")->isActive(),
            m_banc->form->tirage(),
            m_banc->form->numeroExercice(),
            controle<QLabel>("Text1")->text(),
            controle<QLineEdit>("Text2")->text(),
            controle<QLineEdit>("Text3")->text(),
            controle<QLineEdit>("Text4")->text(),
            controle<QLineEdit>("Text2")->isReadOnly(),
            QApplication::focusWidget()};
}

// "repos": just opened; "attente": a wrong answer typed in the series' first exercise, sept;
// "reponse": that exercise answered; "traduction": waiting, the focus moved by Tab to the words
// written back (the one multi-line box).
void TestMenus::amener(const QString &etat)
{
    if (etat == QLatin1String("repos")) {
        return;
    }
    // Set before the series starts, because the draw reads it then: 0.75 gives 7, so the 4 typed
    // below is wrong and the 7 is right.
    m_banc->hasard.valeurs = {0.75};
    // The focused widget is asked for again at each key, since the focus moves: here Return starts
    // the series, and the next key must land in Text2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    // A failed check in this helper marks the test as failed but, by default, returns from the
    // helper alone.
    QCOMPARE(QApplication::focusWidget(), controle<QWidget>("Text2"));
    if (etat == QLatin1String("reponse")) {
        // The wrong 4 has to go first, otherwise the box would read 47. The 7 then counts as the
        // answer without Return, and the focus jumps to Command1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), controle<QWidget>("Command1"));
    }
    if (etat == QLatin1String("traduction")) {
        // Follows the Tab order from Text2 one step at a time, so a change in that order fails at
        // the step concerned and not later in the test.
        for (const char *suivant : {"Command2", "Text3", "Text1"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), controle<QWidget>(suivant));
        }
    }
}

void TestMenus::nom_data()
{
    // The answers given one after the other, one run of the command for each; the other two
    // columns describe the label after the last one.
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("texte");

    QTest::newRow("un nom") << QStringList{"Léa"} << true << "Léa";
    QTest::newRow("un second nom le remplace") << QStringList{"Léa", "Tom"} << true << "Tom";
    QTest::newRow("vide garde le nom") << QStringList{"Léa", ""} << true << "Léa";
    QTest::newRow("annuler garde le nom") << QStringList{"Léa", Annuler} << true << "Léa";
    QTest::newRow("vide sans nom") << QStringList{""} << false << "";
    QTest::newRow("annuler sans nom") << QStringList{Annuler} << false << "";
    QTest::newRow("annuler puis un nom") << QStringList{Annuler, "Tom"} << true << "Tom";
    // The typed text is not trimmed before it is judged: a single space makes the label visible
    // and is shown as it is.
    QTest::newRow("un espace est un nom") << QStringList{" "} << true << " ";
}

void TestMenus::nom()
{
    QFETCH(QStringList, reponses);
    QFETCH(bool, visible);
    QFETCH(QString, texte);
    // Found by its object name, which does not depend on the text shown in the menu.
    auto *action = m_banc->form->findChild<QAction *>(QStringLiteral("nom"));
    for (const QString &reponse : reponses) {
        // Queued before the trigger, because the input box is answered while the command runs.
        // Cancel travels as an empty optional; the explicit type gives both branches of the
        // conditional a common one.
        m_banc->boites.reponses.push_back(reponse == Annuler ? std::nullopt
                                                             : std::optional<QString>(reponse));
        action->trigger();
    }
    auto *label9 = controle<QLabel>("Label9");
    QCOMPARE(label9->isVisible(), visible);
    QCOMPARE(label9->text(), texte);

    // The same question every time, with nothing filled in, not even the last name.
    const auto &questions = m_banc->boites.questions;
    // One question for each answer, cancelled ones included: Léa then Tom makes two.
    QCOMPARE(questions.size(), std::size_t(reponses.size()));
    for (const auto &question : questions) {
        QCOMPARE(question.invite, QStringLiteral("Nom de l'utilisateur:"));
        QCOMPARE(question.titre, QStringLiteral("Utilisateur"));
        QCOMPARE(question.defaut, QString());
    }
    QVERIFY(m_banc->boites.messages.empty());
}

void TestMenus::nomAjuste_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("debut"); // the whole text shown, or its start when cut
    QTest::addColumn<bool>("coupe");
    // Whether the font must end up smaller than its starting size. A cut name is also a reduced
    // one, as cutting comes after shrinking.
    QTest::addColumn<bool>("reduit");

    QTest::newRow("balises telles que tapees") << "<b>Zoé</b>"
                                               << "<b>Zoé</b>" << false << false;
    QTest::newRow("esperluette telle que tapee") << "Léa & Tom"
                                                 << "Léa & Tom" << false << false;
    QTest::newRow("nom long, plus petit") << "Jean-Baptiste Dupont-Moretti"
                                          << "Jean-Baptiste Dupont-Moretti" << false << true;
    QTest::newRow("plus long encore, coupe a la fin")
        << "Marie-Charlotte-Eugénie de La Tour d'Auvergne-Lauraguais"
        << "Marie-Charlotte" << true << true;
    // The pair \r\n becomes one space, not two, and the line break at the end leaves a space that
    // the expected text keeps.
    QTest::newRow("retours a la ligne") << "Zoé\nMartin\r\nDurand\n"
                                        << "Zoé Martin Durand " << false << false;
    // A run of mixed blanks shrinks to one space: here a space, a tab, two line breaks and another
    // space.
    QTest::newRow("tabulations et lignes vides") << "Zoé \t\n\n Martin"
                                                 << "Zoé Martin" << false << false;
}

// The name on one line as typed, never read as markup: smaller where it is long, down to a
// readable size, then cut at its end with the whole name as the tooltip.
void TestMenus::nomAjuste()
{
    QFETCH(QString, nom);
    QFETCH(QString, debut);
    QFETCH(bool, coupe);
    QFETCH(bool, reduit);
    auto *label9 = controle<QLabel>("Label9");
    // Font and tooltip are noted before the first name, as the reference for the checks here and
    // for the return to normal at the end.
    const QFont nominale = label9->font();
    const QString infobulle = label9->toolTip();
    const auto inscrire = [this](const QString &texte) {
        m_banc->boites.reponses.push_back(texte);
        m_banc->form->findChild<QAction *>(QStringLiteral("nom"))->trigger();
    };
    inscrire(nom);

    // Without plain text, the label could take the <b> of the first row for markup and hide it.
    QCOMPARE(label9->textFormat(), Qt::PlainText);
    // Asked of the cut name as well: what remains, ellipsis included, must fit in the label.
    QVERIFY2(test::texteEntier(*label9), qPrintable(label9->text()));
    // Both ways: a long name must shrink, and a short one must keep its size.
    QCOMPARE(label9->font().pointSizeF() < nominale.pointSizeF(), reduit);
    QVERIFY(label9->font().pointSizeF() >= window::PointsLisibles);
    if (coupe) {
        QVERIFY2(label9->text().startsWith(debut), qPrintable(label9->text()));
        // The cut is marked by the single ellipsis character, not by three dots.
        QVERIFY(label9->text().endsWith(QChar(0x2026)));
        QCOMPARE(label9->toolTip(), nom);
    } else {
        QCOMPARE(label9->text(), debut);
        QCOMPARE(label9->toolTip(), infobulle);
    }
    test::capturer(*m_banc->form, QStringLiteral("nom-%1").arg(QTest::currentDataTag()), 1.0);

    // A short name after it is back at full size, with the usual tooltip.
    inscrire(QStringLiteral("Léa"));
    QCOMPARE(label9->text(), QStringLiteral("Léa"));
    QCOMPARE(label9->font(), nominale);
    QCOMPARE(label9->toolTip(), infobulle);
}

void TestMenus::aide()
{
    m_banc->form->findChild<QAction *>(QStringLiteral("Aide"))->trigger();
    const auto &messages = m_banc->boites.messages;
    QCOMPARE(messages.size(), std::size_t(1));
    // The comparison is exact, so the spaces that end the first two lines count.
    const QString attendu =
        QStringList{
            QStringLiteral("Ce programme est un exercice de lecture des nombres en lettres. "),
            QStringLiteral("Il faut taper la réponse en chiffres. "),
            QStringLiteral("L'intervalle de travail est paramétrable."),
            QStringLiteral("Pour plus de détails, consultez le fichier Manuel.txt dans le "
                           "répertoire du logiciel.")}
            .join(RetourChariot);
    QCOMPARE(messages.front().texte, attendu);
    QCOMPARE(messages.front().titre, QStringLiteral("Aide"));
}

void TestMenus::aPropos()
{
    m_banc->form->findChild<QAction *>(QStringLiteral("about"))->trigger();
    const auto &messages = m_banc->boites.messages;
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(messages.front().titre, QStringLiteral("A propos de ce logiciel..."));
    const QString &texte = messages.front().texte;
    // With no line feed in the text, the split below finds every line break there is.
    QVERIFY(!texte.contains(QLatin1Char('\n')));
    const QStringList lignes = texte.split(RetourChariot);
    QCOMPARE(lignes.size(), 5);
    QCOMPARE(lignes.front(), QStringLiteral("Tivarel CP CE "));
    // The first line is pinned word for word; the four others must merely not be blank, so their
    // wording can change without touching this test.
    for (const QString &ligne : lignes.mid(1)) {
        QVERIFY2(!ligne.trimmed().isEmpty(), qPrintable(texte));
    }
}

void TestMenus::raccourcis_data()
{
    QTest::addColumn<QString>("etat");
    // Key and modifiers travel through the table as plain integers; raccourcis turns them back
    // into Qt types before sending them.
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QString>("question"); // title of the input box that opens, if any
    QTest::addColumn<QString>("message");  // title of the message box that opens, if any
    // How many times the end of the program must have been asked for: 1 for Ctrl+Q, 0 for the
    // rest.
    QTest::addColumn<int>("fins");

    const struct
    {
        const char *nom;
        Qt::Key cle;
        Qt::KeyboardModifiers modificateurs;
        const char *question;
        const char *message;
        int fins;
    } commandes[] = {
        {"Ctrl+I", Qt::Key_I, Qt::ControlModifier, "Utilisateur", "", 0},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, "", "", 1},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "", "Aide", 0},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", "Aide", 0},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, "", "A propos de ce logiciel...", 0},
    };
    for (const char *etat : {"repos", "attente", "reponse", "traduction"}) {
        for (const auto &commande : commandes) {
            QTest::addRow("%s en %s", commande.nom, etat)
                << QString::fromLatin1(etat) << int(commande.cle)
                << int(commande.modificateurs.toInt()) << QString::fromUtf8(commande.question)
                << QString::fromUtf8(commande.message) << commande.fins;
        }
    }
}

void TestMenus::raccourcis()
{
    QFETCH(QString, etat);
    QFETCH(int, cle);
    QFETCH(int, modificateurs);
    QFETCH(QString, question);
    QFETCH(QString, message);
    QFETCH(int, fins);
    amener(etat);
    const Serie avant = serie();
    m_banc->boites.reponses.push_back(QStringLiteral("Zoé"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(cle),
                    Qt::KeyboardModifiers::fromInt(modificateurs));

    const auto &boites = m_banc->boites;
    QCOMPARE(boites.questions.size(), std::size_t(question.isEmpty() ? 0 : 1));
    if (!question.isEmpty()) {
        QCOMPARE(boites.questions.front().titre, question);
        QCOMPARE(controle<QLabel>("Label9")->text(), QStringLiteral("Zoé"));
        QVERIFY(controle<QLabel>("Label9")->isVisible());
    }
    QCOMPARE(boites.messages.size(), std::size_t(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(boites.messages.front().titre, message);
    }
    // The bench's end counts the calls and leaves the window up, so the series can still be
    // compared after Ctrl+Q.
    QCOMPARE(m_banc->fin.appels, fins);

    // The series goes on as it was; the key did not reach the box either (no letter typed,
    // nothing selected by Ctrl+A).
    const Serie apres = serie();
    QCOMPARE(apres.actif, avant.actif);
    QCOMPARE(apres.tirage, avant.tirage);
    QCOMPARE(apres.numero, avant.numero);
    QCOMPARE(apres.text1, avant.text1);
    QCOMPARE(apres.text2, avant.text2);
    QCOMPARE(apres.text3, avant.text3);
    QCOMPARE(apres.text4, avant.text4);
    QCOMPARE(apres.lectureSeule, avant.lectureSeule);
    QCOMPARE(apres.focus, avant.focus);
    QVERIFY(!controle<QLineEdit>("Text2")->hasSelectedText());
    QVERIFY(!controle<QLabel>("Text1")->hasSelectedText());
}

void TestMenus::mnemoniques_data()
{
    QTest::addColumn<QString>("etat");
    QTest::addColumn<int>("menu");
    // The title with its ampersand, compared with the menu that opened, so that a key opening the
    // wrong menu is caught.
    QTest::addColumn<QString>("titreMenu");
    QTest::addColumn<int>("article");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("message");

    for (const char *etat : {"repos", "attente"}) {
        const QString e = QString::fromLatin1(etat);
        QTest::addRow("Alt+M puis I en %s", etat)
            << e << int(Qt::Key_M) << "&Menu" << int(Qt::Key_I) << true << "";
        QTest::addRow("Alt+? puis A en %s", etat)
            << e << int(Qt::Key_Question) << "&?" << int(Qt::Key_A) << false << "Aide";
        QTest::addRow("Alt+? puis P en %s", etat)
            << e << int(Qt::Key_Question) << "&?" << int(Qt::Key_P) << false
            << "A propos de ce logiciel...";
    }
}

// Alt and the underlined letter open a menu, the underlined letter of an item runs it.
void TestMenus::mnemoniques()
{
    QFETCH(QString, etat);
    QFETCH(int, menu);
    QFETCH(QString, titreMenu);
    QFETCH(int, article);
    QFETCH(bool, question);
    QFETCH(QString, message);
    amener(etat);
    const Serie avant = serie();

    // The menu key goes to whatever has the focus, Text2 while a series waits, to show that the
    // box does not keep it for itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(menu), Qt::AltModifier);
    auto *ouvert = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // The cast gives null when no popup is open or when it is not a menu; stopping here protects
    // the calls on it below.
    QVERIFY(ouvert);
    QCOMPARE(ouvert->title(), titreMenu);
    // Sent to the menu itself, since the open popup is not the focus widget. The same letter P or
    // A means nothing without the menu open first.
    QTest::keyClick(ouvert, Qt::Key(article));
    QVERIFY(!ouvert->isVisible());

    QCOMPARE(m_banc->boites.questions.size(), std::size_t(question ? 1 : 0));
    QCOMPARE(m_banc->boites.messages.size(), std::size_t(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(m_banc->boites.messages.front().titre, message);
    }
    const Serie apres = serie();
    QCOMPARE(apres.actif, avant.actif);
    QCOMPARE(apres.numero, avant.numero);
    QCOMPARE(apres.text2, avant.text2);
    QCOMPARE(apres.text3, avant.text3);
}

// The name shows in the picture: in orange on the black of its box, where nothing showed before.
void TestMenus::captureDuNom()
{
    auto *label9 = controle<QLabel>("Label9");
    const QColor orange(255, 128, 0);
    const QImage avant = test::capturer(*m_banc->form, QStringLiteral("sans-nom-x1"), 1.0);
    // No orange at all before the name is entered, so the orange counted further down can come
    // from nothing but the name.
    QCOMPARE(test::pixelsDe(avant, *m_banc->form, *label9, orange), 0);

    m_banc->boites.reponses.push_back(QStringLiteral("Léa Dubois"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(label9->text(), QStringLiteral("Léa Dubois"));
    const QImage image = test::capturer(*m_banc->form, QStringLiteral("nom-x1"), 1.0);
    // At scale 1.0 the picture has one pixel for each unit of the window's size.
    QCOMPARE(image.size(), m_banc->form->size());
    // The name in orange on the black of its box.
    QCOMPARE(test::couleurDominante(image, *m_banc->form, *label9), QColor(0, 0, 0));
    const int encre = test::pixelsDe(image, *m_banc->form, *label9, orange);
    // A floor and not an exact count, because the number of pure orange pixels depends on how the
    // font is drawn. The count is printed when the check fails.
    QVERIFY2(encre > 50, qPrintable(QString::number(encre)));
}

// With the program's own end, Ctrl+Q in the middle of a series closes the window at once.
void TestMenus::quitterFermeLaFenetre()
{
    // Keys below go to the application's focus widget, so the bench's window steps aside and
    // leaves the focus to the second one.
    m_banc->form->hide();
    // Declared before the window that holds its address: locals are destroyed in reverse order, so
    // it outlives the window.
    runtime::FinQt finQt;
    // The bench's services with the end alone replaced by the Qt one.
    window::Form1 fenetre(m_banc->services({.fin = &finQt}));
    QVERIFY(test::afficher(fenetre));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    // Confirms that the series is still waiting after the 4, so that quitting does interrupt
    // something.
    QVERIFY(fenetre.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(QApplication::focusWidget(), fenetre.findChild<QWidget *>(QStringLiteral("Text2")));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!fenetre.isVisible());
    // The bench's counter stays at 0: the request went to finQt, not to the counting end used by
    // the other tests.
    QCOMPARE(m_banc->fin.appels, 0);
}

// Supplies main with a QApplication and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMenus)
#include "test_menus.moc"
