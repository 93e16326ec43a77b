// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the window: the names and roles of the controls, as the texts
// change; the focus going straight to where each command puts it; the focus frame from the start.
// The offscreen platform has no screen-reader bridge, so the events themselves are checked by the
// AT-SPI test (tests/atspi/), on a real accessibility bus.
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include "tests/support/banc.h"

using namespace tivarel;

namespace {

QString nomDe(QObject *objet)
{
    return QAccessible::queryAccessibleInterface(objet)->text(QAccessible::Name);
}

const QString Deux = QStringLiteral("\u00a0: ");

} // namespace

class TestAccessibilite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nomsEtRoles_data();
    void nomsEtRoles();
    void nomsQuiSuiventLeTexte();
    void focusDirect_data();
    void focusDirect();
    void cadreDuFocusDesLeDebut();

private:
    template <class W> W *controle(const char *nom) const { return m_banc->controle<W>(nom); }
    static QWidget *focus() { return QApplication::focusWidget(); }

    std::unique_ptr<test::Banc> m_banc;
};

void TestAccessibilite::init()
{
    m_banc = std::make_unique<test::Banc>();
    QVERIFY(test::afficher(*m_banc->form));
}

void TestAccessibilite::cleanup()
{
    m_banc.reset();
}

void TestAccessibilite::nomsEtRoles_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("nom");
    const auto ligne = [](const char *controle, QAccessible::Role role, const QString &nom) {
        QTest::newRow(controle) << QString::fromLatin1(controle) << int(role) << nom;
    };
    // A label is named by its text; so is the notification.
    ligne("Label8", QAccessible::StaticText, QStringLiteral("Tivarel CP CE"));
    ligne("Label9", QAccessible::StaticText, QString());
    ligne("Text1", QAccessible::StaticText, QString());
    ligne("Label3", QAccessible::Notification, QStringLiteral("Bravo !"));
    ligne("Label1", QAccessible::StaticText,
          QStringLiteral("Lire ce nombre puis l'écrire en chiffres:"));
    // The picture has a name of its own.
    ligne("Picture1", QAccessible::Graphic, QStringLiteral("Visage souriant"));
    // The boxes that show: what they are for, then what they show.
    ligne("Text3", QAccessible::EditableText,
          QStringLiteral("Nombre à lire") + Deux + window::Consigne);
    ligne("Text8", QAccessible::EditableText, QStringLiteral("Nombre minimum") + Deux + "0");
    ligne("Text9", QAccessible::EditableText, QStringLiteral("Nombre maximum") + Deux + "10");
    ligne("Text4", QAccessible::EditableText, QStringLiteral("Numéro de l'exercice"));
    ligne("Text5", QAccessible::EditableText, QStringLiteral("Temps écoulé"));
    ligne("Text6", QAccessible::EditableText, QStringLiteral("Rendement par minute"));
    // The answer box keeps its name: what it holds is typed there.
    ligne("Text2", QAccessible::EditableText, QStringLiteral("Réponse en chiffres"));
    ligne("Command6", QAccessible::Button, QStringLiteral("Commencer"));
    ligne("Command7", QAccessible::Button, QStringLiteral("Changer le minimum"));
    ligne("Command8", QAccessible::Button, QStringLiteral("Changer le maximum"));
    ligne("Command1", QAccessible::Button, QStringLiteral("Suite"));
    ligne("Command2", QAccessible::Button, QStringLiteral("Arrêter"));
}

void TestAccessibilite::nomsEtRoles()
{
    QFETCH(QString, controle);
    QFETCH(int, role);
    QFETCH(QString, nom);
    QObject *objet = m_banc->form->findChild<QObject *>(controle);
    QVERIFY(objet);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(objet);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), nom);
}

// The names change with the texts: the child's name, the range, a running series.
void TestAccessibilite::nomsQuiSuiventLeTexte()
{
    m_banc->boites.reponses = {QStringLiteral("Léa"), QStringLiteral("99")};
    m_banc->form->findChild<QAction *>(QStringLiteral("nom"))->trigger();
    QCOMPARE(nomDe(controle<QObject>("Label9")), QStringLiteral("Léa"));
    controle<QAbstractButton>("Command8")->click();
    QCOMPARE(nomDe(controle<QObject>("Text9")), QStringLiteral("Nombre maximum") + Deux + "99");

    m_banc->hasard.valeurs = {42.5 / 99};
    QTest::keyClick(focus(), Qt::Key_Return);
    QCOMPARE(nomDe(controle<QObject>("Text3")),
             QStringLiteral("Nombre à lire") + Deux + "quarante-deux");
    QCOMPARE(nomDe(controle<QObject>("Text4")),
             QStringLiteral("Numéro de l'exercice") + Deux + "Exercice  1");
    m_banc->horloge.maintenant += 65;
    QVERIFY(QMetaObject::invokeMethod(controle<QTimer>("Timer1"), "timeout", Qt::DirectConnection));
    QCOMPARE(nomDe(controle<QObject>("Text5")), QStringLiteral("Temps écoulé") + Deux + "00:01:05");
    QCOMPARE(nomDe(controle<QObject>("Text6")),
             QStringLiteral("Rendement par minute") + Deux + "0");
    QTest::keyClicks(focus(), QStringLiteral("42"));
    QCOMPARE(nomDe(controle<QObject>("Text1")), QStringLiteral("quarante-deux"));
}

void TestAccessibilite::focusDirect_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QStringList>("focus"); // each control the focus enters, in order
    QTest::newRow("Commencer") << "Commencer" << QStringList{"Text2"};
    QTest::newRow("Suite") << "Suite" << QStringList{"Text2"};
    QTest::newRow("Suite sur un zéro") << "Suite sur un zéro" << QStringList{"Text2"};
    QTest::newRow("Arrêter") << "Arrêter" << QStringList{"Command6"};
    QTest::newRow("la bonne réponse") << "la bonne réponse" << QStringList{"Command1"};
}

// The focus goes straight where the command puts it, through no other control.
void TestAccessibilite::focusDirect()
{
    QFETCH(QString, commande);
    QFETCH(QStringList, focus);
    const bool suite = commande.startsWith(QStringLiteral("Suite"));
    m_banc->hasard.valeurs = {0.75, commande == QStringLiteral("Suite sur un zéro") ? 0.0 : 0.3};
    if (commande != QStringLiteral("Commencer")) {
        QTest::keyClick(this->focus(), Qt::Key_Return); // sept to read
    }
    if (suite) {
        QTest::keyClicks(this->focus(), QStringLiteral("7"));
    }
    if (commande == QStringLiteral("Arrêter")) {
        QTest::keyClick(this->focus(), Qt::Key_Tab);
        QCOMPARE(this->focus(), controle<QWidget>("Command2"));
    }

    QSignalSpy changements(qApp, &QApplication::focusChanged);
    QStringList entres;
    connect(qApp, &QApplication::focusChanged, this, [&](QWidget *, QWidget *nouveau) {
        if (nouveau) {
            entres << nouveau->objectName();
        }
    });
    if (commande == QStringLiteral("la bonne réponse")) {
        QTest::keyClicks(this->focus(), QStringLiteral("7"));
    } else {
        QTest::keyClick(this->focus(), Qt::Key_Return);
    }
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    QCOMPARE(entres, focus);
    QVERIFY(changements.count() <= 2);
}

// The button with the focus draws its focus frame before any Tab was pressed.
void TestAccessibilite::cadreDuFocusDesLeDebut()
{
    auto *commencer = controle<QWidget>("Command6");
    QCOMPARE(focus(), commencer);
    const QImage avecFocus = commencer->grab().toImage();
    controle<QWidget>("Text3")->setFocus(Qt::MouseFocusReason);
    QVERIFY(!commencer->hasFocus());
    const QImage sansFocus = commencer->grab().toImage();
    QVERIFY(avecFocus != sansFocus);
}

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
