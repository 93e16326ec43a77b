// SPDX-License-Identifier: GPL-3.0-or-later
// The record book as the program holds it: its module loaded when asked (after the first paint)
// or at the first series, the calls going through to it; and without its module, the series that
// go on, with one message.
#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include "carnet/consultation.h"
#include "tests/support/banc.h"
#include "window/carnet.h"

using namespace tivarel;

namespace {

constexpr char ModuleAbsent[] = "tivarel-absent";

} // namespace

class TestCarnetDiffere : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dossier.emplace().isValid()); }
    void cleanup()
    {
        m_banc.form.reset();
        m_carnet.reset();
        m_banc.boites.messages.clear();
    }

    void lesSeriesVontAuModule_data();
    void lesSeriesVontAuModule();
    void sansModuleLesSeriesContinuent();

private:
    QString chemin() const { return m_dossier->filePath(QStringLiteral("carnet.sqlite")); }
    // The bench's window on a CarnetDiffere of the module `module`.
    void construire(const char *module)
    {
        m_carnet.emplace(m_calendrier, m_banc.boites, chemin(), module);
        m_banc.form = std::make_unique<window::Form1>(
            window::Services{m_banc.horloge, m_banc.hasard, m_banc.boites, m_banc.fin, *m_carnet});
    }
    void cliquer(const char *bouton) const { m_banc.controle<QAbstractButton>(bouton)->click(); }
    void gagner() const
    {
        QTest::keyClicks(m_banc.controle<QLineEdit>("Text2"),
                         QString::number(m_banc.form->tirage()));
    }
    // A series of two wins, stopped during the third exercise.
    void serie()
    {
        cliquer("Command6");
        gagner();
        cliquer("Command1");
        gagner();
        cliquer("Command1");
        cliquer("Command2");
    }

    test::Banc m_banc;
    test::CalendrierRegle m_calendrier;
    std::optional<QTemporaryDir> m_dossier;
    std::optional<window::CarnetDiffere> m_carnet;
};

void TestCarnetDiffere::lesSeriesVontAuModule_data()
{
    QTest::addColumn<bool>("chargeAvant");
    QTest::newRow("chargé après la première peinture") << true;
    QTest::newRow("chargé à la première série") << false;
}

// Two series reach the file, each with its wins and its exercise left unfinished; the module's
// record book writes what it still holds when the program ends.
void TestCarnetDiffere::lesSeriesVontAuModule()
{
    QFETCH(bool, chargeAvant);
    construire(window::NomModuleEnregistrement);
    if (chargeAvant) {
        m_carnet->charger();
    }
    serie();
    serie();
    m_banc.form.reset();
    m_carnet.reset();

    QCOMPARE(m_banc.boites.messages.size(), 0U);
    carnet::Consultation consultation(chemin());
    QVERIFY(consultation.ouvrir().ok);
    const QList<carnet::Serie> series = consultation.series();
    QCOMPARE(series.size(), 2);
    for (const carnet::Serie &s : series) {
        QCOMPARE(s.eleve, carnet::SansNom);
        QCOMPARE(s.reussis, 2);
    }
    QCOMPARE(consultation.exercices().size(), 6U);
}

// Told once, at the first series; the series go on as without a record book; opening the carnet,
// which the teacher asks for, tells it again.
void TestCarnetDiffere::sansModuleLesSeriesContinuent()
{
    construire(ModuleAbsent);
    serie();
    QCOMPARE(m_banc.form->numeroExercice(), 3);
    serie();
    QCOMPARE(m_banc.form->numeroExercice(), 3);
    QCOMPARE(m_banc.boites.messages.size(), 1U);
    const test::BoitesScriptees::Message message = m_banc.boites.messages.front();
    QVERIFY2(message.texte.startsWith(
                 QStringLiteral("Le carnet de la classe ne peut pas être chargé : ")),
             qPrintable(message.texte));
    QVERIFY2(message.texte.contains(QLatin1String(ModuleAbsent)), qPrintable(message.texte));
    QCOMPARE(message.titre, QStringLiteral("Carnet de la classe"));

    m_banc.form->findChild<QAction *>(QStringLiteral("carnetClasse"))->trigger();
    QCOMPARE(m_banc.boites.messages.size(), 2U);
    QCOMPARE(m_banc.boites.messages.back().texte, message.texte);
    QVERIFY(!QFile::exists(chemin()));
}

QTEST_MAIN(TestCarnetDiffere)
#include "test_carnet_differe.moc"
