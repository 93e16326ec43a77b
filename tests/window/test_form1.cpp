// SPDX-License-Identifier: GPL-3.0-or-later
// The window right after start-up: the idle state, the boxes the user cannot type into, the menu.
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

#include "tests/support/banc.h"
#include "window/presentation/ajustement.h"

using namespace tivarel;

class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_banc = std::make_unique<test::Banc>(); }
    void cleanup() { m_banc.reset(); }

    void etatAuRepos_data();
    void etatAuRepos();
    void texteDeDepart();
    void polices_data();
    void polices();
    void titreRetenu_data();
    void titreRetenu();
    void boitesSansSaisie_data();
    void boitesSansSaisie();
    void menus_data();
    void menus();
    void infobulles_data();
    void infobulles();
    void captures_data();
    void captures();

private:
    std::unique_ptr<test::Banc> m_banc;
};

void TestForm1::polices_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<qreal>("points");
    // Where the given fonts are missing, their free look-alikes, which the package depends on.
    QTest::newRow("Comic Sans MS") << "Text3"
                                   << "Comic Neue" << 13.8;
    QTest::newRow("PlumNAE") << "Text1"
                             << "Ecolier_court" << 16.2;
    // The desktop's font, as Qt itself draws it.
    QTest::newRow("MS Sans Serif")
        << "Text2" << QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family()
        << 18.0;
}

void TestForm1::polices()
{
    QFETCH(QString, nom);
    QFETCH(QString, famille);
    QFETCH(qreal, points);
    const QStringList installees = QFontDatabase::families();
    for (const char *donnee : {"Comic Sans MS", "PlumNAE", "MS Sans Serif"}) {
        if (installees.contains(QLatin1String(donnee))) {
            QSKIP("a given font is installed");
        }
    }
    const QFont police = m_banc->controle<QWidget>(qPrintable(nom))->font();
    QCOMPARE(QFontInfo(police).family(), famille);
    QCOMPARE(police.pointSizeF(), points);
}

void TestForm1::titreRetenu_data()
{
    // What the next start finds in the cache folder in place of what the window wrote: the size
    // (as text, or the fitted size plus `decalage`), and whether its conditions are those of the
    // window. `attendu`: the title's size then, from the fitted one.
    QTest::addColumn<QString>("ecrite");
    QTest::addColumn<qreal>("decalage");
    QTest::addColumn<bool>("memesConditions");
    QTest::addColumn<qreal>("attendu");
    QTest::newRow("telle qu'écrite") << QString() << 0.0 << true << 0.0;
    // A size that is read serves as it is: nothing is measured at another size.
    QTest::newRow("plus petite, qui tient") << QString() << -2.0 << true << -2.0;
    QTest::newRow("trop grande") << QString() << 20.0 << true << 0.0;
    QTest::newRow("d'autres conditions") << QString() << -2.0 << false << 0.0;
    QTest::newRow("illisible") << "vingt" << 0.0 << true << 0.0;
    QTest::newRow("négative") << "-5" << 0.0 << true << 0.0;
    QTest::newRow("infinie") << "inf" << 0.0 << true << 0.0;
    QTest::newRow("démesurée") << "1e300" << 0.0 << true << 0.0;
}

void TestForm1::titreRetenu()
{
    QFETCH(QString, ecrite);
    QFETCH(qreal, decalage);
    QFETCH(bool, memesConditions);
    QFETCH(qreal, attendu);
    const auto taille = [this] { return m_banc->controle<QLabel>("Label8")->font().pointSizeF(); };
    // The kept size, on the file's first line, and its conditions, the rest.
    QFile fichier(window::fichierDeTailleRetenue(QStringLiteral("titre")));
    const auto lire = [&fichier] {
        fichier.open(QIODevice::ReadOnly);
        const QList<QByteArray> lignes = fichier.readAll().split('\n');
        fichier.close();
        return std::pair{lignes.value(0).toDouble(), lignes.mid(1).join('\n')};
    };
    fichier.remove();
    m_banc->relancer();
    const qreal ajustee = taille();
    const auto [retenue, conditions] = lire();
    QCOMPARE(retenue, ajustee);
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write((ecrite.isEmpty() ? QByteArray::number(ajustee + decalage) : ecrite.toUtf8()) +
                  '\n' + (memesConditions ? conditions : QByteArray("autrefois")));
    fichier.close();
    m_banc->relancer();
    QCOMPARE(taille(), ajustee + attendu);
    // A size measured again is kept in place of the other.
    QCOMPARE(lire().first, ajustee + attendu);
}

void TestForm1::etatAuRepos_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("visible");
    for (const char *nom :
         {"Label8", "Shape1", "Label4", "Text8", "Label7", "Text9", "Command7", "Command8",
          "Command6", "Text3", "Text4", "Text5", "Text6", "Label6", "Label5"}) {
        QTest::newRow(nom) << QString::fromLatin1(nom) << true;
    }
    for (const char *nom : {"Command1", "Command2", "Label1", "Label2", "Label3", "Label9", "Text1",
                            "Text2", "Frame1", "Picture1"}) {
        QTest::newRow(nom) << QString::fromLatin1(nom) << false;
    }
}

void TestForm1::etatAuRepos()
{
    QFETCH(QString, nom);
    QFETCH(bool, visible);
    QVERIFY(test::afficher(*m_banc->form));
    auto *w = m_banc->form->findChild<QWidget *>(nom);
    QVERIFY2(w, qPrintable(nom));
    QCOMPARE(w->isVisible(), visible);
}

void TestForm1::texteDeDepart()
{
    QCOMPARE(m_banc->controle<QLineEdit>("Text8")->text(), QStringLiteral("0"));
    QCOMPARE(m_banc->controle<QLineEdit>("Text9")->text(), QStringLiteral("10"));
    QCOMPARE(m_banc->controle<QLineEdit>("Text3")->text(), window::Consigne);
    QCOMPARE(m_banc->controle<QLineEdit>("Text4")->text(), QString());
    QVERIFY(!m_banc->controle<QTimer>("Timer1")->isActive());
    QCOMPARE(m_banc->form->windowTitle(), QStringLiteral("Tivarel"));
    QCOMPARE(m_banc->form->numeroExercice(), 1);
    QCOMPARE(m_banc->form->minimum(), 0.0);
    QCOMPARE(m_banc->form->maximum(), 10.0);
    // The client area is 9108 x 5856 twips and cannot be resized.
    QCOMPARE(m_banc->form->centralWidget()->size(), QSize(607, 390));
    QCOMPARE(m_banc->form->minimumSize(), m_banc->form->maximumSize());
}

void TestForm1::boitesSansSaisie_data()
{
    QTest::addColumn<QString>("nom");
    for (const char *nom : {"Text8", "Text9", "Text3", "Text4", "Text5", "Text6"}) {
        QTest::newRow(nom) << QString::fromLatin1(nom);
    }
}

void TestForm1::boitesSansSaisie()
{
    QFETCH(QString, nom);
    QVERIFY(test::afficher(*m_banc->form));
    auto *boite = m_banc->form->findChild<QLineEdit *>(nom);
    QVERIFY(boite);
    const QString avant = boite->text();
    boite->setFocus();
    QTest::keyClicks(boite, QStringLiteral("12a"));
    QTest::keyClick(boite, Qt::Key_Backspace);
    QTest::keyClick(boite, Qt::Key_Delete);
    QCOMPARE(boite->text(), avant);
}

void TestForm1::menus_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QKeySequence>("raccourci");
    QTest::newRow("nom") << "nom"
                         << "&Menu"
                         << "&Inscrire son nom" << QKeySequence("Ctrl+I");
    QTest::newRow("Quitter") << "Quitter"
                             << "&Menu"
                             << "&Quitter" << QKeySequence("Ctrl+Q");
    QTest::newRow("Aide") << "Aide"
                          << "&?"
                          << "&Aide" << QKeySequence("Ctrl+A");
    QTest::newRow("about") << "about"
                           << "&?"
                           << "A &propos de ce logiciel" << QKeySequence("Ctrl+P");
}

void TestForm1::menus()
{
    QFETCH(QString, nom);
    QFETCH(QString, menu);
    QFETCH(QString, texte);
    QFETCH(QKeySequence, raccourci);
    auto *action = m_banc->form->findChild<QAction *>(nom);
    QVERIFY(action);
    QCOMPARE(action->text(), texte);
    QCOMPARE(action->shortcut(), raccourci);
    const auto menus = m_banc->form->menuBar()->findChildren<QMenu *>();
    const auto contient = std::find_if(menus.begin(), menus.end(), [&](QMenu *m) {
        return m->title() == menu && m->actions().contains(action);
    });
    QVERIFY(contient != menus.end());
}

void TestForm1::infobulles_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("infobulle");
    QTest::addColumn<QString>("description");
    const struct
    {
        const char *nom;
        const char *infobulle;
        const char *description = nullptr; // the tooltip, unless given
    } lignes[] = {
        {"Command8", "Cliquer ici pour changer le maximum"},
        {"Command7", "Cliquer ici pour changer le minimum"},
        {"Command6", "Cliquer ici pour commencer ou pour finir la série d'exercices"},
        {"Text9", "Nombre maximum"},
        {"Text8", "Nombre minimum"},
        {"Text6", "Nombre d'exercices réussis par minute"},
        {"Text5", "Temps écoulé"},
        {"Text4", "Numéro de l'exercice"},
        // «Bravo !» is already told by Label3, shown with the picture.
        {"Picture1", "Bravo !", "Un visage jaune qui sourit"},
        {"Command1", "Cliquer ici ou appuyer sur Entrée pour continuer"},
        {"Text3", "C'est ici qu'il faut lire."},
        {"Text2", "Taper ici le nombre en chiffres"},
        {"Text1", "Transcription en lettres du nombre qui a été tapé en chiffres"},
        {"Label9", "Nom de l'utilisateur"},
        {"Label8", "Titre du programme"},
    };
    for (const auto &ligne : lignes) {
        QTest::newRow(ligne.nom) << QString::fromLatin1(ligne.nom)
                                 << QString::fromUtf8(ligne.infobulle)
                                 << QString::fromUtf8(ligne.description ? ligne.description
                                                                        : ligne.infobulle);
    }
}

// The tooltip, which a screen reader also says as the control's description.
void TestForm1::infobulles()
{
    QFETCH(QString, nom);
    QFETCH(QString, infobulle);
    QFETCH(QString, description);
    auto *w = m_banc->form->findChild<QWidget *>(nom);
    QVERIFY2(w, qPrintable(nom));
    QCOMPARE(w->toolTip(), infobulle);
    QCOMPARE(w->accessibleDescription(), description);
}

// What the idle window shows, at both pixel ratios: the black background, the yellow title
// shape, the instruction in its white box, the navy time and the yellow exercise number, and
// nothing of the exercise's boxes.
void TestForm1::captures_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("x1") << 1.0;
    QTest::newRow("x2") << 2.0;
}

void TestForm1::captures()
{
    QFETCH(qreal, ratio);
    QVERIFY(test::afficher(*m_banc->form));
    window::Form1 &form = *m_banc->form;
    const QImage image = test::capturer(form, QStringLiteral("repos-x%1").arg(ratio), ratio);
    QCOMPARE(image.size(), form.size() * ratio);
    const auto couleur = [&](const char *nom) {
        return test::couleurDominante(image, form, *m_banc->controle<QWidget>(nom));
    };
    const QColor noir(0, 0, 0);
    QCOMPARE(test::couleurDominante(image, form, *form.centralWidget()), noir);
    // The title on its yellow, and the yellow of the shape around it, left of the title.
    QCOMPARE(couleur("Label8"), QColor(255, 255, 0));
    const QWidget *shape1 = m_banc->controle<QWidget>("Shape1");
    QCOMPARE(
        test::couleurAu(image, form, *shape1, QPoint(shape1->width() / 20, shape1->height() / 2)),
        QColor(255, 255, 0));
    QCOMPARE(couleur("Text3"), QColor(255, 255, 255));
    QCOMPARE(couleur("Text5"), QColor(0, 0, 128));
    QCOMPARE(couleur("Text4"), QColor(255, 255, 0));
    QCOMPARE(couleur("Text1"), noir);
    QCOMPARE(couleur("Text2"), noir);
}

QTEST_MAIN(TestForm1)
#include "test_form1.moc"
