// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's code in the window, on real settings files (the user's, and the school's in a
// folder of its own) and the scripted boxes and clock: each guarded action asks for the code, is
// refused with a wrong one (and does not happen: the checked item goes back) and done with the
// right one; the others never ask; once per session, its end after 15 minutes and «Verrouiller»;
// the wait after five wrong codes, told in the box; the school's code and locks that win; a
// stored value that is no code; setting, changing and removing the code from «Options». Each
// code checked or computed costs about 80 ms: the stored strings are computed once.
#include <QFile>
#include <QMenu>
#include <QtTest>

#include <functional>
#include <map>

#include "enseignant/empreinte.h"
#include "enseignant/enseignant.h"
#include "runtime/qt/reglages.h"
#include "tests/support/banc.h"

using namespace tivarel;
using enseignant::Action;

namespace {

const QString CodeMaitre = QStringLiteral("4812");
const QString CodeEcole = QStringLiteral("2468");
const QString Faux = QStringLiteral("0000");
const QString TitreCode = QStringLiteral("Code de l'enseignant");

// A guarded action of the window: how to do it, and what it shows of the state it changes (the
// value and the checked item alike), so that a refused action is seen to change nothing.
struct Gardee
{
    Action action;
    std::function<void(test::Banc &)> faire;
    std::function<QString(test::Banc &)> etat;
};

QString coche(test::Banc &banc, const char *nom)
{
    return banc.controle<QAction>(nom)->isChecked() ? QStringLiteral("coché")
                                                    : QStringLiteral("décoché");
}

void declencher(test::Banc &banc, const char *nom)
{
    banc.controle<QAction>(nom)->trigger();
}

// The bound typed after «Changer», queued afresh at each try.
void changerBorne(test::Banc &banc, const char *bouton, const QString &borne)
{
    banc.boites.reponses = {borne};
    banc.controle<QAbstractButton>(bouton)->click();
}

const std::map<QString, Gardee> &gardees()
{
    static const std::map<QString, Gardee> table{
        {QStringLiteral("carnet de la classe"),
         {Action::Carnet, [](test::Banc &b) { declencher(b, "carnetClasse"); },
          [](test::Banc &b) { return QString::number(b.carnet.ouvertures); }}},
        {QStringLiteral("orthographe rectifiée"),
         {Action::Options, [](test::Banc &b) { declencher(b, "rectifiee"); },
          [](test::Banc &b) {
              return QString::number(static_cast<int>(b.form->orthographe())) +
                     coche(b, "traditionnelle") + coche(b, "rectifiee");
          }}},
        {QStringLiteral("nombres de Suisse"),
         {Action::Options, [](test::Banc &b) { declencher(b, "deSuisse"); },
          [](test::Banc &b) {
              return QString::number(static_cast<int>(b.form->pays())) + coche(b, "deFrance") +
                     coche(b, "deSuisse");
          }}},
        {QStringLiteral("série de 10 nombres"),
         {Action::Options, [](test::Banc &b) { declencher(b, "dixNombres"); },
          [](test::Banc &b) {
              return QString::number(static_cast<int>(b.form->longueurSerie())) +
                     coche(b, "serieLibre") + coche(b, "dixNombres");
          }}},
        {QStringLiteral("nombres difficiles d'abord"),
         {Action::Options, [](test::Banc &b) { declencher(b, "difficilesDabord"); },
          [](test::Banc &b) {
              return coche(b, "difficilesDabord") +
                     reglages::ouvrir()->value(reglages::cle::DifficilesDabord).toString();
          }}},
        {QStringLiteral("dire le nombre après la réussite"),
         {Action::Options, [](test::Banc &b) { declencher(b, "direApresReussite"); },
          [](test::Banc &b) {
              return coche(b, "direApresReussite") +
                     reglages::ouvrir()->value(reglages::cle::DireApresReussite).toString();
          }}},
        {QStringLiteral("dictée de nombres"),
         {Action::Options, [](test::Banc &b) { declencher(b, "dictee"); },
          [](test::Banc &b) {
              return coche(b, "dictee") +
                     reglages::ouvrir()->value(reglages::cle::Dictee).toString();
          }}},
        {QStringLiteral("chiffres sans la touche Maj"),
         {Action::Options, [](test::Banc &b) { declencher(b, "ChiffresSansMaj"); },
          [](test::Banc &b) {
              return coche(b, "ChiffresSansMaj") +
                     reglages::ouvrir()->value(reglages::cle::ChiffresSansMajuscule).toString();
          }}},
        {QStringLiteral("changer le minimum"),
         {Action::Intervalle,
          [](test::Banc &b) { changerBorne(b, "Command7", QStringLiteral("5")); },
          [](test::Banc &b) { return QString::number(b.form->minimum()); }}},
        {QStringLiteral("changer le maximum"),
         {Action::Intervalle,
          [](test::Banc &b) { changerBorne(b, "Command8", QStringLiteral("20")); },
          [](test::Banc &b) { return QString::number(b.form->maximum()); }}},
    };
    return table;
}

} // namespace

using Faire = std::function<void(test::Banc &)>;
Q_DECLARE_METATYPE(Faire)

class TestCode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionGardee_data();
    void actionGardee();
    void sansCodeRienNeDemande_data();
    void sansCodeRienNeDemande();
    void jamaisGardee_data();
    void jamaisGardee();
    void uneFoisParSession();
    void finDeSession();
    void verrouiller();
    void attenteApresCinqCodesFaux();
    void codeDeLEcole();
    void verrousDeLEcole();
    void valeurIllisible_data();
    void valeurIllisible();
    void definirChangerRetirer();
    void codesRefuses_data();
    void codesRefuses();
    void rienPendantUneSerie();

private:
    test::Banc &banc() const { return *m_banc; }
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    // The code's string in the user's file, or the school's, then the window started again.
    void enregistrer(const QString &empreinte, bool ecole = false);
    void relancer() { m_banc->relancer(); }
    // The boxes that asked for a code so far.
    std::size_t demandes() const { return m_banc->boites.questionsSecretes.size(); }
    QString derniereInvite() const { return m_banc->boites.questionsSecretes.back().invite; }

    QString m_empreinteMaitre;
    QString m_empreinteEcole;
    std::unique_ptr<test::Banc> m_banc;
};

void TestCode::initTestCase()
{
    m_empreinteMaitre = enseignant::calculerEmpreinte(CodeMaitre).value_or(QString());
    m_empreinteEcole = enseignant::calculerEmpreinte(CodeEcole).value_or(QString());
    QVERIFY(enseignant::empreinteLisible(m_empreinteMaitre));
    QVERIFY(enseignant::empreinteLisible(m_empreinteEcole));
}

void TestCode::init()
{
    m_banc = std::make_unique<test::Banc>();
    m_banc->voix.demarrer(); // the voice's items wait for it
    // The two files apart, as the home and /etc/xdg are.
    QVERIFY(reglages::ouvrir()->fileName() != reglages::ouvrirEcole()->fileName());
}

void TestCode::cleanup()
{
    m_banc.reset();
    reglages::ouvrir()->clear();
    reglages::ouvrirEcole()->clear();
}

void TestCode::enregistrer(const QString &empreinte, bool ecole)
{
    const auto reglages = ecole ? reglages::ouvrirEcole() : reglages::ouvrir();
    reglages->setValue(reglages::cle::CodeEnseignant, empreinte);
    reglages->sync();
    relancer();
}

void TestCode::actionGardee_data()
{
    QTest::addColumn<QString>("nom");
    for (const auto &[nom, gardee] : gardees()) {
        QTest::newRow(qPrintable(nom)) << nom;
    }
}

// A wrong code: asked again with the reason, and the action does not happen; the right one: done.
void TestCode::actionGardee()
{
    QFETCH(QString, nom);
    const Gardee &gardee = gardees().at(nom);
    if (gardee.action == Action::Intervalle) {
        reglages::ouvrirEcole()->setValue(reglages::cle::VerrouIntervalle, QStringLiteral("true"));
    }
    enregistrer(m_empreinteMaitre);
    const QString avant = gardee.etat(banc());

    banc().boites.secrets = {Faux}; // then nothing: the box cancelled
    gardee.faire(banc());
    QCOMPARE(demandes(), std::size_t(2));
    QCOMPARE(banc().boites.questionsSecretes.front().titre, TitreCode);
    QVERIFY2(derniereInvite().startsWith(QStringLiteral("Ce n'est pas le bon code.\n")),
             qPrintable(derniereInvite()));
    QVERIFY2(derniereInvite().contains(enseignant::descriptionDe(gardee.action)),
             qPrintable(derniereInvite()));
    QCOMPARE(gardee.etat(banc()), avant);
    QVERIFY(banc().boites.questions.empty()); // «Changer» asked no bound

    banc().boites.secrets = {CodeMaitre};
    gardee.faire(banc());
    QCOMPARE(demandes(), std::size_t(3));
    QVERIFY2(gardee.etat(banc()) != avant, qPrintable(gardee.etat(banc())));
    QVERIFY(banc().boites.secrets.empty());
}

void TestCode::sansCodeRienNeDemande_data()
{
    actionGardee_data();
}

// With no code set, nothing asks, whatever the school locks.
void TestCode::sansCodeRienNeDemande()
{
    QFETCH(QString, nom);
    const Gardee &gardee = gardees().at(nom);
    reglages::ouvrirEcole()->setValue(reglages::cle::VerrouIntervalle, QStringLiteral("true"));
    relancer();
    const QString avant = gardee.etat(banc());
    gardee.faire(banc());
    QCOMPARE(demandes(), std::size_t(0));
    QVERIFY(gardee.etat(banc()) != avant);
}

void TestCode::jamaisGardee_data()
{
    QTest::addColumn<Faire>("faire");
    const auto menu = [](const char *nom) {
        return Faire([nom](test::Banc &b) { b.controle<QAction>(nom)->trigger(); });
    };
    QTest::newRow("Inscrire son nom") << menu("nom");
    QTest::newRow("Aide") << menu("Aide");
    QTest::newRow("A propos") << menu("about");
    QTest::newRow("Quitter") << menu("Quitter");
    QTest::newRow("Agrandir") << menu("Agrandir");
    QTest::newRow("Réduire") << menu("Reduire");
    QTest::newRow("Taille normale") << menu("TailleNormale");
    QTest::newRow("Plein écran") << menu("PleinEcran");
    QTest::newRow("Changer le minimum, non verrouillé")
        << Faire([](test::Banc &b) { changerBorne(b, "Command7", QStringLiteral("5")); });
    QTest::newRow("une série gagnée") << Faire([](test::Banc &b) {
        b.hasard.valeurs = {0.0, 0.0};
        b.controle<QAbstractButton>("Command6")->click();
        QTest::keyClicks(b.controle<QLineEdit>("Text2"), QString::number(b.form->tirage()));
        b.controle<QAbstractButton>("Command1")->click();
        b.controle<QAbstractButton>("Command2")->click();
    });
}

void TestCode::jamaisGardee()
{
    QFETCH(Faire, faire);
    enregistrer(m_empreinteMaitre);
    QVERIFY(test::afficher(*banc().form));
    faire(banc());
    QCOMPARE(demandes(), std::size_t(0));
}

// The first guarded action asks; the others of the session do not.
void TestCode::uneFoisParSession()
{
    enregistrer(m_empreinteMaitre);
    QVERIFY(!controle<QAction>("Verrouiller")->isEnabled());
    banc().boites.secrets = {CodeMaitre};
    gardees().at(QStringLiteral("carnet de la classe")).faire(banc());
    QCOMPARE(banc().carnet.ouvertures, 1);
    QVERIFY(controle<QAction>("Verrouiller")->isEnabled());
    for (const auto &[nom, gardee] : gardees()) {
        if (gardee.action != Action::Intervalle) {
            gardee.faire(banc());
        }
    }
    QCOMPARE(demandes(), std::size_t(1));
    QCOMPARE(banc().form->pays(), numbers::Pays::Suisse);
    QCOMPARE(banc().carnet.ouvertures, 2);
}

// 15 minutes after the last guarded action, the session is over: «Verrouiller» goes with it.
void TestCode::finDeSession()
{
    enregistrer(m_empreinteMaitre);
    banc().boites.secrets = {CodeMaitre};
    declencher(banc(), "carnetClasse");
    // Each guarded action keeps it open 15 more minutes.
    banc().horloge.maintenant += 14 * 60;
    declencher(banc(), "carnetClasse");
    banc().horloge.maintenant += 14 * 60;
    declencher(banc(), "carnetClasse");
    QCOMPARE(banc().carnet.ouvertures, 3);
    QCOMPARE(demandes(), std::size_t(1));

    banc().horloge.maintenant += enseignant::DureeSession;
    emit controle<QMenu>("Menu")->aboutToShow();
    QVERIFY(!controle<QAction>("Verrouiller")->isEnabled());
    declencher(banc(), "carnetClasse"); // asked, then cancelled
    QCOMPARE(demandes(), std::size_t(2));
    QCOMPARE(banc().carnet.ouvertures, 3);
}

void TestCode::verrouiller()
{
    enregistrer(m_empreinteMaitre);
    banc().boites.secrets = {CodeMaitre};
    declencher(banc(), "rectifiee");
    QCOMPARE(banc().form->orthographe(), numbers::Orthographe::Rectifiee);
    declencher(banc(), "Verrouiller");
    QVERIFY(!controle<QAction>("Verrouiller")->isEnabled());
    declencher(banc(), "traditionnelle"); // asked, then cancelled
    QCOMPARE(demandes(), std::size_t(2));
    QCOMPARE(banc().form->orthographe(), numbers::Orthographe::Rectifiee);
    QVERIFY(controle<QAction>("rectifiee")->isChecked());
}

// Five wrong codes, and the box says how long it waits; a code typed meanwhile is not checked,
// the right one included. After the wait, the right code opens.
void TestCode::attenteApresCinqCodesFaux()
{
    enregistrer(m_empreinteMaitre);
    banc().boites.secrets = {Faux, Faux, Faux, Faux, Faux, CodeMaitre};
    declencher(banc(), "carnetClasse");
    QCOMPARE(demandes(), std::size_t(7));
    const auto &questions = banc().boites.questionsSecretes;
    QVERIFY2(questions[4].invite.startsWith(QStringLiteral("Ce n'est pas le bon code.")),
             qPrintable(questions[4].invite));
    for (const std::size_t i : {std::size_t(5), std::size_t(6)}) {
        QVERIFY2(questions[i].invite.startsWith(
                     QStringLiteral("Trop de codes faux\u00a0: réessayez dans 30\u00a0s.\n")),
                 qPrintable(questions[i].invite));
    }
    QCOMPARE(banc().carnet.ouvertures, 0);

    banc().horloge.maintenant += 30;
    banc().boites.secrets = {CodeMaitre};
    declencher(banc(), "carnetClasse");
    QCOMPARE(banc().carnet.ouvertures, 1);
    QCOMPARE(demandes(), std::size_t(8));
}

// The school's code wins over the user's, and its item is not the program's to use.
void TestCode::codeDeLEcole()
{
    reglages::ouvrir()->setValue(reglages::cle::CodeEnseignant, m_empreinteMaitre);
    enregistrer(m_empreinteEcole, true);
    auto *item = controle<QAction>("codeEnseignant");
    QCOMPARE(item->text(), QStringLiteral("Code de l'&enseignant… (fixé par l'école)"));
    QVERIFY(!item->isEnabled());
    // A series does not give it back.
    banc().controle<QAbstractButton>("Command6")->click();
    banc().controle<QAbstractButton>("Command2")->click();
    QVERIFY(!item->isEnabled());
    QVERIFY(controle<QAction>("ChiffresSansMaj")->isEnabled());

    banc().boites.secrets = {CodeMaitre};
    declencher(banc(), "carnetClasse");
    QCOMPARE(banc().carnet.ouvertures, 0);
    banc().boites.secrets = {CodeEcole};
    declencher(banc(), "carnetClasse");
    QCOMPARE(banc().carnet.ouvertures, 1);
}

// What the school's file locks or leaves free, whatever the user's file says.
void TestCode::verrousDeLEcole()
{
    reglages::ouvrir()->setValue(reglages::cle::VerrouOptions, QStringLiteral("true"));
    reglages::ouvrirEcole()->setValue(reglages::cle::VerrouOptions, QStringLiteral("false"));
    reglages::ouvrirEcole()->setValue(reglages::cle::VerrouIntervalle, QStringLiteral("oui"));
    reglages::ouvrir()->setValue(reglages::cle::VerrouCarnet, QStringLiteral("false"));
    enregistrer(m_empreinteEcole, true);
    declencher(banc(), "rectifiee");
    QCOMPARE(banc().form->orthographe(), numbers::Orthographe::Rectifiee);
    QCOMPARE(demandes(), std::size_t(0));
    declencher(banc(), "carnetClasse");
    QCOMPARE(demandes(), std::size_t(1));
    changerBorne(banc(), "Command8", QStringLiteral("20"));
    QCOMPARE(demandes(), std::size_t(2));
    QCOMPARE(banc().form->maximum(), 10.0);
}

void TestCode::valeurIllisible_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("ecole");

    QTest::newRow("le code en clair") << CodeMaitre << false;
    QTest::newRow("une chaîne coupée") << m_empreinteMaitre.left(30) << false;
    QTest::newRow("un autre algorithme")
        << QString(m_empreinteMaitre).replace(QStringLiteral("argon2id"), QStringLiteral("argon2i"))
        << false;
    QTest::newRow("une mémoire démesurée, à l'école")
        << QString(m_empreinteMaitre)
               .replace(QStringLiteral("m=65536"), QStringLiteral("m=4194304"))
        << true;
    QTest::newRow("vide, à l'école") << QString() << true;
}

// Nobody gets in, no box is opened in vain, and the message says why and where.
void TestCode::valeurIllisible()
{
    QFETCH(QString, valeur);
    QFETCH(bool, ecole);
    enregistrer(valeur, ecole);
    banc().boites.secrets = {CodeMaitre, CodeMaitre};
    declencher(banc(), "carnetClasse");
    declencher(banc(), "rectifiee");
    declencher(banc(), "codeEnseignant");
    QCOMPARE(banc().carnet.ouvertures, 0);
    QCOMPARE(banc().form->orthographe(), numbers::Orthographe::Traditionnelle);
    QVERIFY(controle<QAction>("traditionnelle")->isChecked());
    QCOMPARE(demandes(), std::size_t(0));
    const auto &messages = banc().boites.messages;
    QCOMPARE(messages.size(), std::size_t(ecole ? 2 : 3)); // the school's item is disabled
    const QString fichier =
        ecole ? reglages::ouvrirEcole()->fileName() : reglages::ouvrir()->fileName();
    for (const auto &message : messages) {
        QVERIFY2(message.texte.startsWith(QStringLiteral("Le code enregistré est illisible")),
                 qPrintable(message.texte));
        QVERIFY2(message.texte.contains(fichier), qPrintable(message.texte));
        QCOMPARE(message.titre, TitreCode);
    }
}

// Set twice, then changed after the old code, then removed: the file keeps an Argon2id string
// and never the digits.
void TestCode::definirChangerRetirer()
{
    const QString fichier = reglages::ouvrir()->fileName();
    auto *item = controle<QAction>("codeEnseignant");
    QCOMPARE(item->text(), QStringLiteral("Code de l'&enseignant…"));
    banc().boites.secrets = {QStringLiteral("135790"), QStringLiteral("135790")};
    item->trigger();
    QCOMPARE(demandes(), std::size_t(2));
    QVERIFY2(banc().boites.questionsSecretes.front().invite.contains(
                 QStringLiteral("de 4 à 8 chiffres, 6 de préférence")),
             qPrintable(banc().boites.questionsSecretes.front().invite));
    QVERIFY2(banc().boites.messages.back().texte.startsWith(
                 QStringLiteral("Le code de l'enseignant est enregistré.")),
             qPrintable(banc().boites.messages.back().texte));
    reglages::ouvrir()->sync();
    QFile lu(fichier);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    const QByteArray contenu = lu.readAll();
    QVERIFY2(contenu.contains("$argon2id$v=19$"), contenu.constData());
    QVERIFY2(!contenu.contains("135790"), contenu.constData());
    // Set, the session is open: «Verrouiller» closes it.
    QVERIFY(controle<QAction>("Verrouiller")->isEnabled());
    declencher(banc(), "Verrouiller");

    // Changed: the old one first (a wrong one changes nothing).
    banc().boites.secrets = {Faux, QStringLiteral("2580"), QStringLiteral("2580")};
    item->trigger();
    QCOMPARE(banc().boites.messages.back().texte, QStringLiteral("Ce n'est pas le bon code."));
    banc().boites.secrets = {QStringLiteral("135790"), QStringLiteral("2580"),
                             QStringLiteral("2580")};
    item->trigger();
    QCOMPARE(banc().boites.messages.back().texte,
             QStringLiteral("Le nouveau code de l'enseignant est enregistré."));
    declencher(banc(), "Verrouiller");
    banc().boites.secrets = {QStringLiteral("2580")};
    declencher(banc(), "carnetClasse");
    QCOMPARE(banc().carnet.ouvertures, 1);

    // Removed: the old code, and an empty new one.
    banc().boites.secrets = {QStringLiteral("2580"), QString()};
    item->trigger();
    QVERIFY2(banc().boites.messages.back().texte.startsWith(
                 QStringLiteral("Le code de l'enseignant est retiré")),
             qPrintable(banc().boites.messages.back().texte));
    QVERIFY(!reglages::ouvrir()->contains(reglages::cle::CodeEnseignant));
    const std::size_t avant = demandes();
    declencher(banc(), "Verrouiller");
    declencher(banc(), "carnetClasse");
    QCOMPARE(demandes(), avant);
    QCOMPARE(banc().carnet.ouvertures, 2);
}

void TestCode::codesRefuses_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");

    QTest::newRow("deux codes différents") << "123456"
                                           << "123457"
                                           << "Les deux codes tapés ne sont pas les mêmes.";
    QTest::newRow("trois chiffres") << "123"
                                    << "123"
                                    << "";
    QTest::newRow("des lettres") << "12ab56"
                                 << "12ab56"
                                 << "";
    QTest::newRow("neuf chiffres") << "123456789"
                                   << "123456789"
                                   << "";
}

// Refused before anything is computed: nothing is kept, the session stays closed.
void TestCode::codesRefuses()
{
    QFETCH(QString, code);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    banc().boites.secrets = {code, confirmation};
    declencher(banc(), "codeEnseignant");
    QCOMPARE(banc().boites.messages.size(), std::size_t(1));
    const QString dit = banc().boites.messages.back().texte;
    if (message.isEmpty()) {
        QCOMPARE(dit, enseignant::refusDuCode(code).value_or(QString()));
        QVERIFY(!dit.isEmpty());
    } else {
        QCOMPARE(dit, message);
    }
    QVERIFY(!reglages::ouvrir()->contains(reglages::cle::CodeEnseignant));
    QVERIFY(!controle<QAction>("Verrouiller")->isEnabled());
}

// During a series, no item that asks for the code is at hand.
void TestCode::rienPendantUneSerie()
{
    enregistrer(m_empreinteMaitre);
    banc().controle<QAbstractButton>("Command6")->click();
    for (const char *nom : {"carnetClasse", "codeEnseignant", "ChiffresSansMaj", "rectifiee",
                            "deSuisse", "dixNombres", "difficilesDabord"}) {
        QVERIFY2(!controle<QAction>(nom)->isEnabled(), nom);
    }
    QVERIFY(controle<QAbstractButton>("Command7")->isHidden());
    banc().controle<QAbstractButton>("Command2")->click();
    for (const char *nom : {"carnetClasse", "codeEnseignant", "ChiffresSansMaj", "rectifiee"}) {
        QVERIFY2(controle<QAction>(nom)->isEnabled(), nom);
    }
}

QTEST_MAIN(TestCode)
#include "test_code.moc"
