// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the answer box of the real window, against the same text set into a bare
// QLineEdit; then the pieces of the answer check, each on its own, and a few ways of showing the
// words, against the same baselines.
//
// Each keystroke alternates between two texts that read as different numbers, so that every call
// runs the whole check. The calls are timed one by one. Between two of them the pending events
// (the repaints among them) are handled as the event loop would between two keystrokes: outside
// the time, or inside it for the "+affichage" variants.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/mesures.h"
#include "runtime/qt/conversions.h"
#include "tests/support/services.h"
#include "window/form1.h"

namespace tivarel::bench {

void montrer(QWidget &fenetre)
{
    fenetre.show();
    QElapsedTimer attente;
    attente.start();
    while (attente.elapsed() < 200 ||
           (!fenetre.windowHandle()->isExposed() && attente.elapsed() < 5000)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

namespace {

// Two texts typed in turn, and their number words.
struct Paire
{
    const char *nom;
    QString textes[2];
    QString mots[2];
};

// The real window as the program builds it, in a series started from the idle state: the range is
// 0 to 10, so the numbers typed here are never the one to read and the series goes on. Beside it,
// a plain window with a bare line edit, a bare text edit and a word-wrapped label, the baselines.
struct Fenetres
{
    test::ServicesReels reels;
    window::Form1 form1{reels.services()};
    QLineEdit *Text2 = form1.findChild<QLineEdit *>(QStringLiteral("Text2"));
    QLineEdit *Text3 = form1.findChild<QLineEdit *>(QStringLiteral("Text3"));
    QLabel *Text1 = form1.findChild<QLabel *>(QStringLiteral("Text1"));

    QWidget simple;
    QLineEdit *ligne = new QLineEdit(&simple);
    QTextEdit *texte = new QTextEdit(&simple);
    QLabel *etiquette = new QLabel(&simple);

    Fenetres()
    {
        ligne->move(10, 10);
        texte->setGeometry(10, 50, 585, 44);
        texte->document()->setUndoRedoEnabled(false);
        etiquette->setGeometry(10, 100, 585, 44);
        etiquette->setWordWrap(true);
        simple.resize(605, 154);
        montrer(simple);
        montrer(form1);
        form1.findChild<QAbstractButton *>(QStringLiteral("Command6"))->click();
        QCoreApplication::processEvents();
    }
};

Fenetres &fenetres()
{
    return surDemande<Fenetres>();
}

// What the time of a call covers: the call alone, or the call and the handling of the events it
// left pending, among them the repaint of what it changed.
enum class Temps { Appel, AppelEtAffichage };

// Times `appel(i)` for i = 0, 1, 0, 1...; the pending events are handled after each call.
template <class Appel> void chronometrer(benchmark::State &state, Temps temps, Appel appel)
{
    // Two calls first, untimed: what a first call does once (caches, lazy set-ups) stays out.
    appel(0);
    appel(1);
    QCoreApplication::processEvents();
    std::uint64_t i = 0;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        appel(i++ & 1);
        if (temps == Temps::AppelEtAffichage) {
            QCoreApplication::processEvents();
        }
        const auto fin = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
        QCoreApplication::processEvents();
    }
}

template <class Appel>
void enregistrer(const std::string &nom, Appel appel, Temps temps = Temps::Appel)
{
    const auto mesure = [appel, temps](benchmark::State &state) {
        chronometrer(state, temps, [&](int i) { appel(fenetres(), i); });
    };
    repeter(benchmark::RegisterBenchmark(nom.c_str(), mesure))
        ->UseManualTime()
        ->Unit(benchmark::kNanosecond);
}

} // namespace

std::vector<Comparaison> enregistrerFrappe()
{
    const numbers::TableNombres table = numbers::ConstruireNombres();
    const auto paire = [&](const char *nom, int a, int b) {
        const auto mots = [&](int n) { return runtime::texteQt(table[n]); };
        return Paire{nom, {QString::number(a), QString::number(b)}, {mots(a), mots(b)}};
    };
    const Paire paires[] = {paire("97-98", 97, 98), paire("94494-94493", 94494, 94493)};

    std::vector<Comparaison> comparaisons;
    // Registers `nom` and compares it with `base`.
    const auto comparer = [&](const std::string &nom, const std::string &base, auto appel,
                              double cible = 0, Temps temps = Temps::Appel) {
        enregistrer(nom, appel, temps);
        comparaisons.push_back({nom, base, cible});
    };
    const auto affiche = Temps::AppelEtAffichage;

    for (const Paire &p : paires) {
        const std::string x = std::string("/") + p.nom;
        const auto dansLigne = [p](Fenetres &f, int i) { f.ligne->setText(p.textes[i]); };
        const auto dansText2 = [p](Fenetres &f, int i) { f.Text2->setText(p.textes[i]); };

        // The keystroke, then the same with the repaint that follows it.
        const std::string base = "Frappe/QLineEdit" + x;
        enregistrer(base, dansLigne);
        comparer("Frappe/Form1.Text2" + x, base, dansText2, 3.0);
        enregistrer("Frappe+affichage/QLineEdit" + x, dansLigne, affiche);
        comparer("Frappe+affichage/Form1.Text2" + x, "Frappe+affichage/QLineEdit" + x, dansText2, 0,
                 affiche);

        // The pieces of Text2_Change, in its order, each against the bare keystroke.
        comparer("Morceaux/Text2.setText sans le controle" + x, base, [p](Fenetres &f, int i) {
            const QSignalBlocker sansControle(f.Text2);
            f.Text2->setText(p.textes[i]);
        });
        comparer("Morceaux/lecture du nombre" + x, base, [p](Fenetres &, int i) {
            benchmark::DoNotOptimize(window::indiceTape(p.textes[i]));
        });
        comparer("Morceaux/mots du nombre" + x, base, [p](Fenetres &f, int i) {
            benchmark::DoNotOptimize(runtime::texteQt(f.form1.nombres()[p.textes[i].toInt()]));
        });
        comparer("Morceaux/Text1.setText" + x, base,
                 [p](Fenetres &f, int i) { f.Text1->setText(p.mots[i]); });
        comparer("Morceaux/Text1.text != Text3.text" + x, base, [](Fenetres &f, int) {
            benchmark::DoNotOptimize(f.Text1->text() != f.Text3->text());
        });

        // The words into bare widgets: what a text edit costs over a line edit, and the
        // word-wrapped label that shows them in its place, measured against the text edit. A label
        // lays its text out when it paints, hence the comparison with the repaints included.
        const std::string ligne = "Mots/QLineEdit.setText" + x;
        enregistrer(ligne, [p](Fenetres &f, int i) { f.ligne->setText(p.mots[i]); });
        comparaisons.push_back({"Morceaux/Text1.setText" + x, ligne});
        comparer("Mots/QTextEdit.setPlainText" + x, ligne,
                 [p](Fenetres &f, int i) { f.texte->setPlainText(p.mots[i]); });
        comparer("Mots/QLabel.setText" + x, ligne,
                 [p](Fenetres &f, int i) { f.etiquette->setText(p.mots[i]); });
        enregistrer(
            "Mots+affichage/QTextEdit.setPlainText" + x,
            [p](Fenetres &f, int i) { f.texte->setPlainText(p.mots[i]); }, affiche);
        comparer(
            "Mots+affichage/QLabel.setText" + x, "Mots+affichage/QTextEdit.setPlainText" + x,
            [p](Fenetres &f, int i) { f.etiquette->setText(p.mots[i]); }, 0, affiche);
    }

    // The colours: the check on every keystroke, and a change, which only follows a new number or
    // a right answer.
    const std::string base = "Frappe/QLineEdit/97-98";
    comparer("Morceaux/colorier sans changement", base, [](Fenetres &f, int) {
        benchmark::DoNotOptimize(f.Text3->palette().color(QPalette::Base) != QColor(255, 255, 0));
        benchmark::DoNotOptimize(f.Text1->palette().color(QPalette::Base) != QColor(Qt::white));
    });
    comparer("Morceaux/Text3.setPalette", base, [](Fenetres &f, int i) {
        QPalette p = f.Text3->palette();
        p.setColor(QPalette::Base, i ? QColor(255, 255, 0) : QColor(Qt::white));
        f.Text3->setPalette(p);
    });
    return comparaisons;
}

} // namespace tivarel::bench
