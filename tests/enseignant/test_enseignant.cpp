// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's code on real settings files in a temporary folder, the user's and the school's
// each in its own: which actions ask for it, the session and its end on a set clock, the wait
// after wrong codes, the Argon2id string that is kept, the school's file that wins, and the
// values that are not a code. Each Argon2id computation or check costs about 80 ms: the stored
// strings of the codes most tests use are computed once.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "enseignant/empreinte.h"
#include "enseignant/enseignant.h"
#include "runtime/qt/reglages.h"

using namespace tivarel;
using namespace tivarel::enseignant;

Q_DECLARE_METATYPE(tivarel::enseignant::Action)

namespace {

class HorlogeReglee final : public runtime::Horloge
{
public:
    std::int64_t secondes() const override { return maintenant; }
    std::int64_t maintenant = 1'000'000;
};

const QString CodeMaitre = QStringLiteral("4812");
const QString CodeEcole = QStringLiteral("2468");
const QString Faux = QStringLiteral("0000");

QString remplacer(QString texte, const char *de, const char *par)
{
    return texte.replace(QLatin1String(de), QLatin1String(par));
}

} // namespace

class TestEnseignant : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void formeDuCode_data();
    void formeDuCode();
    void empreinteArgon2id();
    void actionGardee_data();
    void actionGardee();
    void sansCodeRienNeDemande();
    void valeurDuVerrou_data();
    void valeurDuVerrou();
    void attentesApresCodesFaux();
    void attenteApresCinqCodesFaux();
    void finDeSession();
    void codeDeLEcoleImpose();
    void valeurIllisible_data();
    void valeurIllisible();
    void definirChangerRetirer();
    void fichierQuiNeSEcritPas();
    void codeFixeParLaCommande();

private:
    std::unique_ptr<QSettings> utilisateur() const
    {
        return std::make_unique<QSettings>(reglages::Organisation, reglages::Application);
    }
    // The school's file, named here as Qt names it, so that the program's own reading is checked.
    std::unique_ptr<QSettings> ecole() const
    {
        return std::make_unique<QSettings>(QSettings::SystemScope, reglages::Organisation,
                                           reglages::Application);
    }
    QString fichierUtilisateur() const { return utilisateur()->fileName(); }
    QString fichierEcole() const { return ecole()->fileName(); }
    static void ecrire(std::unique_ptr<QSettings> reglages, const QString &cle,
                       const QString &valeur)
    {
        reglages->setValue(cle, valeur);
        reglages->sync();
    }
    static QByteArray contenu(const QString &fichier)
    {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString m_empreinteMaitre;
    QString m_empreinteEcole;
    std::unique_ptr<QTemporaryDir> m_dossier;
    HorlogeReglee m_horloge;
};

void TestEnseignant::initTestCase()
{
    m_empreinteMaitre = calculerEmpreinte(CodeMaitre).value_or(QString());
    m_empreinteEcole = calculerEmpreinte(CodeEcole).value_or(QString());
    QVERIFY(empreinteLisible(m_empreinteMaitre));
    QVERIFY(empreinteLisible(m_empreinteEcole));
}

// Each test on files of its own: the user's in utilisateur/, the school's in ecole/.
void TestEnseignant::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_dossier->filePath(QStringLiteral("utilisateur")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                       m_dossier->filePath(QStringLiteral("ecole")));
    m_horloge.maintenant = 1'000'000;
    QVERIFY2(fichierUtilisateur().startsWith(m_dossier->filePath(QStringLiteral("utilisateur"))),
             qPrintable(fichierUtilisateur()));
    QVERIFY2(fichierEcole().startsWith(m_dossier->filePath(QStringLiteral("ecole"))),
             qPrintable(fichierEcole()));
}

void TestEnseignant::formeDuCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepte");

    QTest::newRow("4 digits, the fewest") << "0000" << true;
    QTest::newRow("6 digits, as suggested") << "123456" << true;
    QTest::newRow("8 digits, the most") << "98765432" << true;
    QTest::newRow("3 digits") << "123" << false;
    QTest::newRow("9 digits") << "123456789" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a letter among digits") << "12a4" << false;
    QTest::newRow("a leading space") << " 1234" << false;
    QTest::newRow("a sign") << "-1234" << false;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662\u0663\u0664") << false;
    QTest::newRow("full-width digits") << QStringLiteral("\uff11\uff12\uff13\uff14") << false;
    QTest::newRow("a NUL inside") << QString::fromUtf16(u"12\u00003456", 7) << false;
}

void TestEnseignant::formeDuCode()
{
    QFETCH(QString, code);
    QFETCH(bool, accepte);
    const std::optional<QString> refus = refusDuCode(code);
    QCOMPARE(!refus, accepte);
    if (refus) {
        QCOMPARE(*refus, QStringLiteral("Le code de l'enseignant a de 4 à 8 chiffres, sans espace "
                                        "ni lettre."));
        QVERIFY(!calculerEmpreinte(code));
    }
}

// Two accounts set the same code: each keeps an Argon2id string of its own, with the INTERACTIVE
// parameters, and the code is nowhere in either file.
void TestEnseignant::empreinteArgon2id()
{
    const QString code = QStringLiteral("730519");
    QStringList empreintes;
    for (const QString &compte : {QStringLiteral("alice"), QStringLiteral("bruno")}) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dossier->filePath(compte));
        Enseignant enseignant(m_horloge);
        QVERIFY(enseignant.definir(code, code).fait());
        const QString fichier = fichierUtilisateur();
        QVERIFY2(fichier.startsWith(m_dossier->filePath(compte)), qPrintable(fichier));
        const QByteArray texte = contenu(fichier);
        QVERIFY2(!texte.contains(code.toLatin1()), texte.constData());
        empreintes << utilisateur()->value(reglages::cle::CodeEnseignant).toString();
        QVERIFY2(empreintes.last().startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")),
                 qPrintable(empreintes.last()));
        QVERIFY(verifierEmpreinte(empreintes.last(), code));
    }
    QVERIFY(empreintes[0] != empreintes[1]);
}

void TestEnseignant::actionGardee_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("verrouEcole");       // a lock in the school's file
    QTest::addColumn<QString>("verrouUtilisateur"); // a lock in the user's file: never read
    QTest::addColumn<bool>("gardee");

    QTest::newRow("carnet") << Action::Carnet << ""
                            << "" << true;
    QTest::newRow("fiche") << Action::Fiche << ""
                           << "" << true;
    QTest::newRow("options") << Action::Options << ""
                             << "" << true;
    QTest::newRow("serveur") << Action::Serveur << ""
                             << "" << true;
    QTest::newRow("intervalle") << Action::Intervalle << ""
                                << "" << false;
    QTest::newRow("intervalle locked by the school")
        << Action::Intervalle << "verrou/intervalle=true"
        << "" << true;
    QTest::newRow("carnet opened by the school") << Action::Carnet << "verrou/carnet=false"
                                                 << "" << false;
    QTest::newRow("intervalle unlocked in the user's file, locked by the school")
        << Action::Intervalle << "verrou/intervalle=true"
        << "verrou/intervalle=false" << true;
    QTest::newRow("carnet unlocked in the user's file") << Action::Carnet << ""
                                                        << "verrou/carnet=false" << true;
    QTest::newRow("intervalle locked in the user's file alone")
        << Action::Intervalle << ""
        << "verrou/intervalle=true" << false;
}

// A guarded action asks for the code, refuses a wrong one and opens on the right one; an
// unguarded one never asks.
void TestEnseignant::actionGardee()
{
    QFETCH(Action, action);
    QFETCH(QString, verrouEcole);
    QFETCH(QString, verrouUtilisateur);
    QFETCH(bool, gardee);
    ecrire(utilisateur(), reglages::cle::CodeEnseignant, m_empreinteMaitre);
    if (!verrouEcole.isEmpty()) {
        ecrire(ecole(), verrouEcole.section('=', 0, 0), verrouEcole.section('=', 1));
    }
    if (!verrouUtilisateur.isEmpty()) {
        ecrire(utilisateur(), verrouUtilisateur.section('=', 0, 0),
               verrouUtilisateur.section('=', 1));
    }

    Enseignant enseignant(m_horloge);
    QCOMPARE(enseignant.etat(), EtatCode::Enregistre);
    QCOMPARE(enseignant.politique().gardee(action), gardee);
    if (!gardee) {
        QCOMPARE(enseignant.acceder(action), Acces::Libre);
        QCOMPARE(enseignant.acceder(action), Acces::Libre);
        QVERIFY(!enseignant.sessionOuverte());
        return;
    }
    QCOMPARE(enseignant.acceder(action), Acces::Code);
    const Resultat faux = enseignant.essayer(Faux);
    QCOMPARE(faux.reponse, Reponse::Faux);
    QCOMPARE(faux.message, QStringLiteral("Ce n'est pas le bon code."));
    QCOMPARE(enseignant.acceder(action), Acces::Code);
    QVERIFY(!enseignant.sessionOuverte());
    const Resultat bon = enseignant.essayer(CodeMaitre);
    QCOMPARE(bon.reponse, Reponse::Fait);
    QVERIFY(bon.message.isEmpty());
    QCOMPARE(enseignant.acceder(action), Acces::Libre);
    QVERIFY(enseignant.sessionOuverte());
}

// With no code, as the program has always been: nothing asks, whatever the school locks.
void TestEnseignant::sansCodeRienNeDemande()
{
    ecrire(ecole(), reglages::cle::VerrouIntervalle, QStringLiteral("true"));
    Enseignant enseignant(m_horloge);
    QCOMPARE(enseignant.etat(), EtatCode::Aucun);
    QVERIFY(!enseignant.impose());
    for (const Action action : Actions) {
        QVERIFY(enseignant.politique().gardee(action));
        QCOMPARE(enseignant.acceder(action), Acces::Libre);
    }
}

void TestEnseignant::valeurDuVerrou_data()
{
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<bool>("gardee");

    QTest::newRow("true") << QByteArray("intervalle=true") << true;
    QTest::newRow("oui") << QByteArray("intervalle=oui") << true;
    QTest::newRow("1") << QByteArray("intervalle=1") << true;
    QTest::newRow("false") << QByteArray("intervalle=false") << false;
    QTest::newRow("Non, capital") << QByteArray("intervalle=Non") << false;
    QTest::newRow("0, spaces around") << QByteArray("intervalle =  0 ") << false;
    QTest::newRow("off") << QByteArray("intervalle=off") << false;
    QTest::newRow("in doubt") << QByteArray("intervalle=peut-etre") << true;
    QTest::newRow("empty") << QByteArray("intervalle=") << true;
    QTest::newRow("a list") << QByteArray("intervalle=false, 0") << true;
    QTest::newRow("absent") << QByteArray("carnet=true") << false;
}

// The school's file as its IT person writes it by hand.
void TestEnseignant::valeurDuVerrou()
{
    QFETCH(QByteArray, ligne);
    QFETCH(bool, gardee);
    QVERIFY(QDir().mkpath(QFileInfo(fichierEcole()).path()));
    QFile fichier(fichierEcole());
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write("[verrou]\n" + ligne + "\n");
    fichier.close();
    QCOMPARE(Politique::lire(*ecole()).gardee(Action::Intervalle), gardee);
}

// Five wrong codes, 30 s; each further five, twice as long, up to an hour; nothing counts during
// a wait; a right code starts again from nothing.
void TestEnseignant::attentesApresCodesFaux()
{
    PolitiqueEssais essais(m_horloge);
    const std::int64_t attendues[] = {30, 60, 120, 240, 480, 960, 1920, 3600, 3600};
    for (const std::int64_t attendue : attendues) {
        for (int i = 0; i < PolitiqueEssais::ParSerie - 1; ++i) {
            essais.echec();
            QVERIFY(essais.permis());
            QCOMPARE(essais.attente(), 0);
        }
        essais.echec();
        QVERIFY(!essais.permis());
        QCOMPARE(essais.attente(), attendue);
        essais.echec(); // refused without being checked: not counted
        m_horloge.maintenant += attendue - 1;
        QCOMPARE(essais.attente(), 1);
        m_horloge.maintenant += 1;
        QVERIFY(essais.permis());
    }
    // A child at it all year: every wait stays at the cap, none wraps round.
    for (int attente = 0; attente < 10'000; ++attente) {
        for (int i = 0; i < PolitiqueEssais::ParSerie; ++i) {
            essais.echec();
        }
        QCOMPARE(essais.attente(), PolitiqueEssais::PlafondAttente);
        m_horloge.maintenant += PolitiqueEssais::PlafondAttente;
    }

    essais.reussite();
    QVERIFY(essais.permis());
    for (int i = 0; i < PolitiqueEssais::ParSerie; ++i) {
        essais.echec();
    }
    QCOMPARE(essais.attente(), PolitiqueEssais::PremiereAttente);
}

// The box after five wrong codes: refused, the right code included, until the wait ends; then
// after five more.
void TestEnseignant::attenteApresCinqCodesFaux()
{
    ecrire(utilisateur(), reglages::cle::CodeEnseignant, m_empreinteMaitre);
    Enseignant enseignant(m_horloge);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(enseignant.essayer(Faux).reponse, Reponse::Faux);
    }
    const Resultat cinquieme = enseignant.essayer(Faux);
    QCOMPARE(cinquieme.reponse, Reponse::Attente);
    QCOMPARE(cinquieme.message, QStringLiteral("Trop de codes faux\u00a0: réessayez dans "
                                               "30\u00a0s."));
    m_horloge.maintenant += 29;
    const Resultat pendant = enseignant.essayer(CodeMaitre);
    QCOMPARE(pendant.reponse, Reponse::Attente);
    QCOMPARE(pendant.message, QStringLiteral("Trop de codes faux\u00a0: réessayez dans 1\u00a0s."));
    QCOMPARE(enseignant.acceder(Action::Carnet), Acces::Code);
    QCOMPARE(enseignant.attente(), 1);
    m_horloge.maintenant += 1;
    QCOMPARE(enseignant.attente(), 0);
    // Five more, and twice as long, written in minutes.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(enseignant.essayer(Faux).reponse, Reponse::Faux);
    }
    QCOMPARE(enseignant.essayer(Faux).message,
             QStringLiteral("Trop de codes faux\u00a0: réessayez dans 1\u00a0min."));
    m_horloge.maintenant += 15;
    QCOMPARE(enseignant.essayer(CodeMaitre).message,
             QStringLiteral("Trop de codes faux\u00a0: réessayez dans 45\u00a0s."));
    m_horloge.maintenant += 45;
    QCOMPARE(enseignant.essayer(CodeMaitre).reponse, Reponse::Fait);
    QCOMPARE(enseignant.acceder(Action::Carnet), Acces::Libre);
}

// The session stays open 15 minutes after the last guarded action, an unguarded one does not keep
// it open, and «Verrouiller» ends it at once.
void TestEnseignant::finDeSession()
{
    ecrire(utilisateur(), reglages::cle::CodeEnseignant, m_empreinteMaitre);
    Enseignant enseignant(m_horloge);
    QCOMPARE(enseignant.acceder(Action::Options), Acces::Code);
    QVERIFY(enseignant.essayer(CodeMaitre).fait());
    m_horloge.maintenant += 10 * 60;
    QCOMPARE(enseignant.acceder(Action::Carnet), Acces::Libre);
    m_horloge.maintenant += DureeSession - 1;
    QCOMPARE(enseignant.acceder(Action::Intervalle), Acces::Libre);
    QCOMPARE(enseignant.acceder(Action::Serveur), Acces::Libre);
    m_horloge.maintenant += DureeSession - 1;
    QCOMPARE(enseignant.acceder(Action::Intervalle), Acces::Libre);
    QVERIFY(enseignant.sessionOuverte());
    m_horloge.maintenant += 1;
    QVERIFY(!enseignant.sessionOuverte());
    QCOMPARE(enseignant.acceder(Action::Fiche), Acces::Code);

    QVERIFY(enseignant.essayer(CodeMaitre).fait());
    QCOMPARE(enseignant.acceder(Action::Fiche), Acces::Libre);
    enseignant.verrouiller();
    QVERIFY(!enseignant.sessionOuverte());
    QCOMPARE(enseignant.acceder(Action::Fiche), Acces::Code);
}

// The school's code, copied by hand into its file (unquoted, as an IT person pastes it), wins
// over the user's and cannot be set, changed or removed from the program.
void TestEnseignant::codeDeLEcoleImpose()
{
    ecrire(utilisateur(), reglages::cle::CodeEnseignant, m_empreinteMaitre);
    QVERIFY(QDir().mkpath(QFileInfo(fichierEcole()).path()));
    QFile fichier(fichierEcole());
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write("[enseignant]\ncode=" + m_empreinteEcole.toLatin1() + "\n");
    fichier.close();
    const QByteArray avantUtilisateur = contenu(fichierUtilisateur());
    const QByteArray avantEcole = contenu(fichierEcole());

    Enseignant enseignant(m_horloge);
    QCOMPARE(enseignant.etat(), EtatCode::FixeParLEcole);
    QVERIFY(enseignant.impose());
    QCOMPARE(enseignant.acceder(Action::Carnet), Acces::Code);
    QCOMPARE(enseignant.essayer(CodeMaitre).reponse, Reponse::Faux);
    QCOMPARE(enseignant.essayer(CodeEcole).reponse, Reponse::Fait);
    QCOMPARE(enseignant.acceder(Action::Carnet), Acces::Libre);

    const QString message = QStringLiteral("Le code de l'enseignant est fixé par l'école\u00a0: il "
                                           "ne se change pas ici.");
    for (const Resultat &r :
         {enseignant.definir(u"1111", u"1111"), enseignant.changer(CodeEcole, u"1111", u"1111"),
          enseignant.retirer(CodeEcole)}) {
        QCOMPARE(r.reponse, Reponse::FixeParLEcole);
        QCOMPARE(r.message, message);
    }
    QCOMPARE(contenu(fichierUtilisateur()), avantUtilisateur);
    QCOMPARE(contenu(fichierEcole()), avantEcole);
    QCOMPARE(enseignant.etat(), EtatCode::FixeParLEcole);
}

void TestEnseignant::valeurIllisible_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("deLEcole");

    const QString e = m_empreinteMaitre;
    const QString sel = e.section('$', 4, 4);
    for (const bool deLEcole : {false, true}) {
        const char *ou = deLEcole ? "school's" : "user's";
        const auto rangee = [&](const char *nom) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(nom, ou)));
        };
        *rangee("empty") << QString() << deLEcole;
        *rangee("the code itself") << CodeMaitre << deLEcole;
        *rangee("Argon2i, not Argon2id") << remplacer(e, "$argon2id$", "$argon2i$") << deLEcole;
        *rangee("cut short") << e.left(e.size() - 10) << deLEcole;
        *rangee("a salt too short") << QString(e).replace(sel, QStringLiteral("AAAA")) << deLEcole;
        *rangee("4 GiB of memory") << remplacer(e, "m=65536", "m=4194304") << deLEcole;
        *rangee("a million passes") << remplacer(e, "t=2,", "t=1000000,") << deLEcole;
        *rangee("a number past 64 bits")
            << remplacer(e, "m=65536", "m=99999999999999999999") << deLEcole;
        *rangee("two lanes") << remplacer(e, "p=1$", "p=2$") << deLEcole;
        *rangee("something after") << e + QStringLiteral("$x") << deLEcole;
        *rangee("a line break inside") << QString(e).insert(30, QLatin1Char('\n')) << deLEcole;
        *rangee("a line break after") << e + QLatin1Char('\n') << deLEcole;
    }
}

// A stored value that is not a readable Argon2id string lets no one in, not even with the code it
// was made from, says so, and cannot be replaced from the program.
void TestEnseignant::valeurIllisible()
{
    QFETCH(QString, valeur);
    QFETCH(bool, deLEcole);
    ecrire(deLEcole ? ecole() : utilisateur(), reglages::cle::CodeEnseignant, valeur);
    const QString fichier = deLEcole ? fichierEcole() : fichierUtilisateur();
    const QByteArray avant = contenu(fichier);

    Enseignant enseignant(m_horloge);
    QCOMPARE(enseignant.etat(), EtatCode::Illisible);
    QCOMPARE(enseignant.impose(), deLEcole);
    for (const QString &code : {CodeMaitre, CodeEcole, Faux}) {
        QCOMPARE(enseignant.acceder(Action::Carnet), Acces::Code);
        const Resultat r = enseignant.essayer(code);
        QCOMPARE(r.reponse, Reponse::Illisible);
        QVERIFY2(r.message.startsWith(QStringLiteral("Le code enregistré est illisible\u00a0:")),
                 qPrintable(r.message));
        QVERIFY2(r.message.contains(fichier), qPrintable(r.message));
    }
    QVERIFY(!enseignant.sessionOuverte());
    const Reponse attendue = deLEcole ? Reponse::FixeParLEcole : Reponse::Illisible;
    QCOMPARE(enseignant.definir(u"1234", u"1234").reponse, attendue);
    QCOMPARE(enseignant.changer(CodeMaitre, u"1234", u"1234").reponse, attendue);
    QCOMPARE(enseignant.retirer(CodeMaitre).reponse, attendue);
    QCOMPARE(contenu(fichier), avant);
    QCOMPARE(enseignant.attente(), 0); // nothing was checked, nothing counted
}

// From «Options»: set (typed twice), changed and removed after the old code.
void TestEnseignant::definirChangerRetirer()
{
    Enseignant enseignant(m_horloge);
    const Resultat differents = enseignant.definir(u"123456", u"654321");
    QCOMPARE(differents.reponse, Reponse::Differents);
    QCOMPARE(differents.message, QStringLiteral("Les deux codes tapés ne sont pas les mêmes."));
    QCOMPARE(enseignant.definir(u"12a456", u"12a456").reponse, Reponse::CodeRefuse);
    QCOMPARE(enseignant.changer(u"123456", u"9876", u"9876").reponse, Reponse::AucunCode);
    QCOMPARE(enseignant.retirer(u"123456").reponse, Reponse::AucunCode);
    QVERIFY(!utilisateur()->contains(reglages::cle::CodeEnseignant));

    QVERIFY(enseignant.definir(u"123456", u"123456").fait());
    QCOMPARE(enseignant.etat(), EtatCode::Enregistre);
    QVERIFY(!enseignant.impose());
    QVERIFY(enseignant.sessionOuverte()); // the one who set it is the teacher
    QCOMPARE(enseignant.definir(u"111111", u"111111").reponse, Reponse::DejaUnCode);

    enseignant.verrouiller();
    QCOMPARE(enseignant.changer(u"000000", u"9876", u"9876").reponse, Reponse::Faux);
    QCOMPARE(enseignant.changer(u"123456", u"9876", u"98765").reponse, Reponse::Differents);
    QCOMPARE(enseignant.changer(u"123456", u"987", u"987").reponse, Reponse::CodeRefuse);
    QVERIFY(!enseignant.sessionOuverte());
    QVERIFY(enseignant.changer(u"123456", u"9876", u"9876").fait());

    enseignant.verrouiller();
    QCOMPARE(enseignant.essayer(u"123456").reponse, Reponse::Faux);
    QVERIFY(enseignant.essayer(u"9876").fait());
    // A program started afterwards reads the new code.
    Enseignant suivant(m_horloge);
    QCOMPARE(suivant.acceder(Action::Options), Acces::Code);
    QVERIFY(suivant.essayer(u"9876").fait());

    QCOMPARE(enseignant.retirer(u"123456").reponse, Reponse::Faux);
    QVERIFY(enseignant.retirer(u"9876").fait());
    QCOMPARE(enseignant.etat(), EtatCode::Aucun);
    QVERIFY(!utilisateur()->contains(reglages::cle::CodeEnseignant));
    enseignant.verrouiller();
    QCOMPARE(enseignant.acceder(Action::Carnet), Acces::Libre);
}

// A user's settings file that cannot be written (here a folder stands in its place): the code is
// not set, and the box says where it could not be kept.
void TestEnseignant::fichierQuiNeSEcritPas()
{
    QVERIFY(QDir().mkpath(fichierUtilisateur()));
    Enseignant enseignant(m_horloge);
    const Resultat r = enseignant.definir(u"123456", u"123456");
    QCOMPARE(r.reponse, Reponse::NonEnregistre);
    QCOMPARE(r.message, QStringLiteral("Le code n'a pas pu être enregistré dans le fichier %1.")
                            .arg(fichierUtilisateur()));
    QVERIFY(!enseignant.sessionOuverte());
}

// `tivarel --code-enseignant`: the school's file, readable by every account, imposes the code.
void TestEnseignant::codeFixeParLaCommande()
{
    QCOMPARE(fixerCodeDeLEcole(*ecole(), u"135790", u"135791").reponse, Reponse::Differents);
    QCOMPARE(fixerCodeDeLEcole(*ecole(), u"13579", u"1357").reponse, Reponse::Differents);
    QCOMPARE(fixerCodeDeLEcole(*ecole(), u"135", u"135").reponse, Reponse::CodeRefuse);
    QVERIFY(!QFile::exists(fichierEcole()));
    QVERIFY(fixerCodeDeLEcole(*ecole(), u"135790", u"135790").fait());
    QCOMPARE(QFile::permissions(fichierEcole()), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadUser | QFile::WriteUser |
                                                     QFile::ReadGroup | QFile::ReadOther);
    QVERIFY(!contenu(fichierEcole()).contains("135790"));

    Enseignant enseignant(m_horloge);
    QCOMPARE(enseignant.etat(), EtatCode::FixeParLEcole);
    QCOMPARE(enseignant.acceder(Action::Serveur), Acces::Code);
    QVERIFY(enseignant.essayer(u"135790").fait());
}

QTEST_GUILESS_MAIN(TestEnseignant)
#include "test_enseignant.moc"
