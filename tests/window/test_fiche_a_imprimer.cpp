// SPDX-License-Identifier: GPL-3.0-or-later
// «Menu > Fiche à imprimer…»: the dialog starts from the window's choices, the same seed draws the
// same numbers, «Enregistrer en PDF…» writes a sheet that poppler reads back with the rows of the
// words, the preview is the printer's plug-in's, a child's difficult numbers come from the record
// book, and the menu item waits for the end of a series.
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "fiches/fiche.h"
#include "runtime/qt/reglages.h"
#include "tests/fiches/lecture_pdf.h"
#include "tests/support/banc.h"
#include "window/fiche_a_imprimer.h"

using namespace tivarel;
using window::FicheAImprimer;

namespace {

// Opens the dialog from the menu and runs `pendant` on it once it shows, then closes it.
void avecLaFiche(test::Banc &banc, const std::function<void(FicheAImprimer &)> &pendant)
{
    // Set only by the timer's callback, so a dialog that never showed fails the test instead of
    // passing with no check run.
    bool vue = false;
    // Queued before the trigger because `trigger()` returns only once the dialog is closed: the
    // callback runs inside the dialog's own event loop. The captures by reference hold for the
    // same reason.
    QTimer::singleShot(0, banc.form.get(), [&] {
        auto *fiche = banc.form->findChild<FicheAImprimer *>();
        QVERIFY(fiche);
        vue = true;
        // A failed check in `pendant` returns from `pendant` alone, so `reject()` still runs and
        // the test can't hang on an open dialog.
        pendant(*fiche);
        fiche->reject();
    });
    banc.controle<QAction>("ficheAImprimer")->trigger();
    QVERIFY(vue);
}

// Finds a control of the dialog by object name and type. It gives null when either doesn't match,
// and the callers use the result unchecked, so a renamed control must be renamed here too.
template <class W> W *dans(FicheAImprimer &fiche, const char *nom)
{
    return fiche.findChild<W *>(QString::fromLatin1(nom));
}

} // namespace

class TestFicheAImprimer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls `init` and `cleanup` around each test function and each data row, so answers,
    // recorded boxes and record book entries never pass from one case to the next.
    void init() { m_banc = std::make_unique<test::Banc>(); }
    void cleanup() { m_banc.reset(); }

    void choixDeLaFenetre();
    void memeGraineMemesNombres();
    void enregistrerEnPdf();
    void versLImprimante_data();
    void versLImprimante();
    void nombresDifficiles_data();
    void nombresDifficiles();
    void menuPendantUneSerie();

private:
    std::unique_ptr<test::Banc> m_banc;
};

void TestFicheAImprimer::choixDeLaFenetre()
{
    // Written before the dialog opens, as the class's name is expected to come from the settings
    // and not from the window.
    reglages::ouvrir()->setValue(reglages::cle::ClasseDeLaFiche, QStringLiteral("CE1 B"));
    // The scripted answers are taken in order: 345 for the maximum (Command8), then 12 for the
    // minimum (Command7). The maximum goes first because 12 is above the starting maximum of 10.
    m_banc->boites.reponses = {QStringLiteral("345"), QStringLiteral("12")};
    m_banc->controle<QAbstractButton>("Command8")->click();
    m_banc->controle<QAbstractButton>("Command7")->click();
    m_banc->controle<QAction>("rectifiee")->trigger();
    m_banc->controle<QAction>("deSuisse")->trigger();
    avecLaFiche(*m_banc, [](FicheAImprimer &fiche) {
        QCOMPARE(dans<QSpinBox>(fiche, "de")->value(), 12);
        QCOMPARE(dans<QSpinBox>(fiche, "a")->value(), 345);
        const fiches::DescriptionFiche d = fiche.description();
        QCOMPARE(d.orthographe, numbers::Orthographe::Rectifiee);
        QCOMPARE(d.pays, numbers::Pays::Suisse);
        QCOMPARE(d.classe, QStringLiteral("CE1 B"));
        QCOMPARE(dans<QLineEdit>(fiche, "graine")->text().size(), 6);
        QCOMPARE(dans<QSpinBox>(fiche, "combien")->minimum(), 10);
        QCOMPARE(dans<QSpinBox>(fiche, "combien")->maximum(), 40);
        fiche.adjustSize();
        test::capturer(fiche, QStringLiteral("fiche_a_imprimer"), 1);
    });
}

void TestFicheAImprimer::memeGraineMemesNombres()
{
    avecLaFiche(*m_banc, [](FicheAImprimer &fiche) {
        auto *graine = dans<QLineEdit>(fiche, "graine");
        // A wide range makes it practically impossible for two different seeds to draw the same
        // list, which the inequality below relies on.
        dans<QSpinBox>(fiche, "a")->setValue(99999);
        graine->setText(QStringLiteral("4242"));
        const std::vector<int> premiers = fiches::nombresDeLaFiche(fiche.description());
        dans<QPushButton>(fiche, "nouvelleGraine")->click();
        QVERIFY(graine->text() != QStringLiteral("4242"));
        QVERIFY(fiches::nombresDeLaFiche(fiche.description()) != premiers);
        graine->clear();
        // Typed key by key because `setText` doesn't go through a validator: the x must be refused
        // and the four digits kept.
        QTest::keyClicks(graine, QStringLiteral("42x42"));
        QCOMPARE(graine->text(), QStringLiteral("4242")); // digits only
        QCOMPARE(fiches::nombresDeLaFiche(fiche.description()), premiers);
    });
}

void TestFicheAImprimer::enregistrerEnPdf()
{
    QTemporaryDir dossier;
    m_banc->boites.fichier = dossier.filePath(QStringLiteral("fiche.pdf"));
    fiches::DescriptionFiche decrite;
    avecLaFiche(*m_banc, [&](FicheAImprimer &fiche) {
        dans<QSpinBox>(fiche, "a")->setValue(999);
        dans<QLineEdit>(fiche, "classe")->setText(QStringLiteral("CP de M. Hugo"));
        // Copied before the click, seed included, so that the same sheet can be composed again
        // once the dialog is gone.
        decrite = fiche.description();
        dans<QPushButton>(fiche, "enregistrer")->click();
        QCOMPARE(dans<QLabel>(fiche, "etat")->text(),
                 QStringLiteral("Fichier écrit : ") + m_banc->boites.fichier);
    });
    // One record means that the save box was opened once for the one click.
    QCOMPARE(m_banc->boites.fichiers.size(), 1u);
    // The save box's proposition, in the record's second field.
    QVERIFY(m_banc->boites.fichiers.front().titre.endsWith(QStringLiteral(".pdf")));
    QVERIFY(m_banc->boites.messages.empty());

    numbers::TablesNombres tables;
    const fiches::Fiche attendue = fiches::composerFiche(decrite, tables);
    const std::vector<test::Page> pages = test::lirePages(m_banc->boites.fichier);
    QVERIFY(pages.size() >= 2);
    std::vector<std::pair<int, QString>> lus;
    // The last page is left out of the rows: of three pages, the first two are read. Writing `p +
    // 1 < size` also avoids the unsigned wrap that `size - 1` would give on an empty list.
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
        for (const auto &rang : test::rangs(pages[p].texte)) {
            lus.push_back(rang);
        }
    }
    // Must come before the loop, which indexes both lists with the same `i`.
    QCOMPARE(lus.size(), attendue.lignes.size());
    for (std::size_t i = 0; i < lus.size(); ++i) {
        // The numbering starts at 1 and runs on across the pages: the first row of the second page
        // follows the last of the first.
        QCOMPARE(lus[i].first, static_cast<int>(i) + 1);
        QCOMPARE(lus[i].second, attendue.lignes[i].mots);
    }
    QVERIFY(pages.front().texte.contains(QStringLiteral("CP de M. Hugo")));
    // The class's name is kept for the next sheet.
    QCOMPARE(reglages::ouvrir()->value(reglages::cle::ClasseDeLaFiche).toString(),
             QStringLiteral("CP de M. Hugo"));
}

void TestFicheAImprimer::versLImprimante_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::newRow("previewed") << "apercu";
    QTest::newRow("printed") << "imprimer";
}

// The preview and the print dialog, boxes of the Boites, are handed every page of the sheet as
// its PDF has them: painted on a printer writing PDF, the same text page by page.
void TestFicheAImprimer::versLImprimante()
{
    QFETCH(QString, bouton);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    std::vector<test::Page> attendues;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(dossier.filePath(QStringLiteral("imprimante.pdf")));
    // The scripted boxes paint on this local printer. The pointer is set back to null below
    // because the bench outlives the printer.
    m_banc->boites.peripherique = &imprimante;
    avecLaFiche(*m_banc, [&](FicheAImprimer &fiche) {
        numbers::TablesNombres tables;
        const QString pdf = dossier.filePath(QStringLiteral("fiche.pdf"));
        // The reference PDF is made while the dialog is open, from the description the button will
        // use, so both have the same seed. The result converts to false on success.
        QVERIFY(!fiches::enregistrerPdf(fiches::composerFiche(fiche.description(), tables), pdf));
        attendues = test::lirePages(pdf);
        dans<QPushButton>(fiche, bouton.toLatin1().constData())->click();
    });
    m_banc->boites.peripherique = nullptr;
    QVERIFY(m_banc->boites.messages.empty());
    const std::vector<QString> &titres =
        bouton == QStringLiteral("apercu") ? m_banc->boites.apercus : m_banc->boites.impressions;
    QCOMPARE(titres, std::vector<QString>{window::TitreFiche});
    // Keeps two empty lists from comparing equal, for instance when the callback stopped before
    // reading the reference PDF.
    QVERIFY(attendues.size() >= 2);
    const std::vector<test::Page> imprimees =
        test::lirePages(dossier.filePath(QStringLiteral("imprimante.pdf")));
    QCOMPARE(imprimees.size(), attendues.size());
    for (std::size_t i = 0; i < imprimees.size(); ++i) {
        QCOMPARE(imprimees[i].texte, attendues[i].texte);
    }
}

void TestFicheAImprimer::nombresDifficiles_data()
{
    QTest::addColumn<int>("exercices");
    QTest::addColumn<int>("imposes");
    // With the default number of rows, half is 10. The two cases stand on either side of the
    // number of exercises needed: 29 is too few, 40 is enough.
    QTest::newRow("known well: half the rows") << 40 << 10;
    QTest::newRow("too little known: none") << 29 << 0;
}

// The slowest kind (70 to 79) comes most often among the child's numbers.
void TestFicheAImprimer::nombresDifficiles()
{
    QFETCH(int, exercices);
    QFETCH(int, imposes);
    m_banc->carnet.noms = {QStringLiteral("Léa"), QStringLiteral("Tom")};
    m_banc->carnet.antecedents.exercices = exercices;
    // One median per kind of number; the third, 20.0 against 1.0 elsewhere, makes 70 to 79 the
    // slow kind.
    m_banc->carnet.antecedents.medianes = {1.0, 1.0, 20.0, 1.0, 1.0, 1.0};
    avecLaFiche(*m_banc, [&](FicheAImprimer &fiche) {
        auto *eleve = dans<QComboBox>(fiche, "eleve");
        // The scripted record book answers only when told to. This first answer brings the names:
        // two children and the entry at index 0 make three, so Léa is at index 1.
        m_banc->carnet.repondre();
        QCOMPARE(eleve->count(), 3);
        // The range must reach 70 to 79, which the starting maximum of 10 would leave out.
        dans<QSpinBox>(fiche, "a")->setValue(99);
        eleve->setCurrentIndex(1);
        // `setCurrentIndex` doesn't emit `activated`, which Qt keeps for a choice made by the
        // user, so the test emits it itself.
        emit eleve->activated(1);
        QVERIFY(fiche.description().imposes.empty()); // until the record book answers
        QCOMPARE(m_banc->carnet.recherches.back().eleve, QStringLiteral("Léa"));
        m_banc->carnet.repondre();
        const std::vector<int> nombres = fiche.description().imposes;
        QCOMPARE(static_cast<int>(nombres.size()), imposes);
        const auto lents =
            std::count_if(nombres.begin(), nombres.end(), [](int n) { return n >= 70 && n <= 79; });
        // At least half must be slow: 5 of 10. With none imposed this reads 0 >= 0 and holds by
        // itself.
        QVERIFY(lents * 2 >= imposes);
        // Checked in both cases: the label also has a text when no number is imposed.
        QVERIFY(!dans<QLabel>(fiche, "difficiles")->text().isEmpty());
        // The same seed gives the same difficult numbers.
        QCOMPARE(fiche.description().imposes, nombres);
    });
}

void TestFicheAImprimer::menuPendantUneSerie()
{
    QAction *fiche = m_banc->controle<QAction>("ficheAImprimer");
    QVERIFY(fiche->isEnabled());
    // Command6 starts a series and Command2 stops it; the item must follow both changes.
    m_banc->controle<QAbstractButton>("Command6")->click();
    QVERIFY(!fiche->isEnabled());
    m_banc->controle<QAbstractButton>("Command2")->click();
    QVERIFY(fiche->isEnabled());
}

QTEST_MAIN(TestFicheAImprimer)
#include "test_fiche_a_imprimer.moc"
