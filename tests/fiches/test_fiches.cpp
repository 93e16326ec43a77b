// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheets: their corrections and their draw as values, then the PDF read back with
// poppler's own tools (pdftotext, pdfinfo, pdffonts, pdftoppm) and checked with qpdf, as a
// reader of the file would see it.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

#include "fiches/fiche.h"
#include "fiches/mise_en_page.h"
#include "numbers/tables.h"
#include "runtime/runtime.h"
#include "tests/fiches/lecture_pdf.h"

using namespace tivarel;
using namespace tivarel::test;
using fiches::DescriptionFiche;
using fiches::Exercice;
using numbers::Orthographe;
using numbers::Pays;

// Qt Test carries a column's value through Qt's metatype system, so a type used with addColumn and
// QFETCH is declared here, at global scope, before its first use. The type named in QFETCH has to
// be exactly the column's.
Q_DECLARE_METATYPE(Exercice)
Q_DECLARE_METATYPE(Orthographe)
Q_DECLARE_METATYPE(Pays)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

double points(double mm)
{
    return mm * 72.0 / fiches::mise_en_page::MmParPouce;
}

// The sheet written to a file of the folder.
QString ecrire(const DescriptionFiche &description, const QTemporaryDir &dossier,
               const QString &nom)
{
    // The file belongs to the caller's temporary folder and goes when that object is destroyed, so
    // the caller keeps the folder alive until the PDF has been read.
    numbers::TablesNombres tables;
    const QString chemin = dossier.filePath(nom);
    const std::optional<QString> erreur =
        fiches::enregistrerPdf(fiches::composerFiche(description, tables), chemin);
    // The optional holds a message on failure and nothing on success. The message goes to the test
    // log, and the caller sees the failure as an empty path.
    if (erreur) {
        qWarning() << *erreur;
        return {};
    }
    return chemin;
}

// The class, date and seed come back as literals in pdf(), which looks for them on the child's
// pages, so a change here needs the same change there. Spelling, country, exercise and imposed
// numbers stay at the type's defaults.
DescriptionFiche exemple()
{
    DescriptionFiche d;
    d.minimum = 0;
    d.maximum = 99999;
    d.combien = 40;
    d.classe = QStringLiteral("CE1 de Mme Lefèvre");
    d.date = QDate(2027, 1, 4);
    d.graine = 314159;
    return d;
}

// The description of the current data row's columns "minimum", "maximum", "combien" and
// "imposes", on the example's class, date and seed.
DescriptionFiche descriptionDuRang()
{
    // QFETCH reads the current row by column name, so it works in a helper too, provided that the
    // calling test's _data slot declares these four columns with these types.
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, combien);
    QFETCH(std::vector<int>, imposes);
    DescriptionFiche d = exemple();
    d.minimum = minimum;
    d.maximum = maximum;
    d.combien = combien;
    d.imposes = imposes;
    return d;
}

// Reseeding does nothing; every draw is the value given, however wrong.
class SourceFixe final : public runtime::SourceAleatoire
{
public:
    explicit SourceFixe(double valeur) : m_valeur(valeur) {}
    void reinitialiser() override {}
    double tirer() override { return m_valeur; }

private:
    // Handed on unchecked, so NaN, infinity or 1.0 reach the code under test as they are.
    double m_valeur;
};

} // namespace

// Qt Test runs these private slots as tests, taking the rows of a test from the slot of the same
// name ending in _data. The first group compares corrections, draws, seeds and dates as values.
// The second produces PDFs: pdf() and memeGraineMemeFiche() read them back through executer and
// lirePages, sortieImpossible() covers failing outputs, and captures() leaves pictures behind. The
// tests share no fields; the default locale is the one global state changed, and cleanup()
// restores it.
class TestFiches : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void corrections_data();
    void corrections();
    void tirageSansDoublon_data();
    void tirageSansDoublon();
    void tirageAvecUneSourceFausse_data();
    void tirageAvecUneSourceFausse();
    void memeGraineMemesNombres();
    void graineDeSixChiffres();
    void dateEnFrancais_data();
    void dateEnFrancais();

    void pdf_data();
    void pdf();
    void memeGraineMemeFiche();
    void sortieImpossible();
    void captures();
};

// Qt Test calls this after each run of a test, even a failed one. The default locale set by
// dateEnFrancais() is therefore undone here, since a failing check returns from the test before
// any line at its end.
void TestFiches::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

// The first four columns feed descriptionDuRang() and the other five hold the expected result.
// Values are streamed in the order in which the columns are added.
void TestFiches::corrections_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("combien");
    QTest::addColumn<std::vector<int>>("imposes");
    QTest::addColumn<int>("minimumCorrige");
    QTest::addColumn<int>("maximumCorrige");
    QTest::addColumn<int>("combienCorrige");
    QTest::addColumn<std::vector<int>>("imposesCorriges");
    QTest::addColumn<int>("avertissements");

    const std::vector<int> aucun;
    QTest::newRow("all within bounds")
        << 0 << 99999 << 10 << std::vector{7, 8} << 0 << 99999 << 10 << std::vector{7, 8} << 0;
    // The row count is clamped to 10 to 40, with one warning: 9 and -5 both become 10, and 41
    // becomes 40.
    QTest::newRow("9 rows become 10") << 0 << 10 << 9 << aucun << 0 << 10 << 10 << aucun << 1;
    QTest::newRow("41 rows become 40") << 0 << 10 << 41 << aucun << 0 << 10 << 40 << aucun << 1;
    QTest::newRow("negative rows") << 0 << 10 << -5 << aucun << 0 << 10 << 10 << aucun << 1;
    QTest::newRow("a negative minimum") << -3 << 10 << 20 << aucun << 0 << 10 << 20 << aucun << 1;
    QTest::newRow("six digits") << 5 << 100000 << 20 << aucun << 5 << 99999 << 20 << aucun << 1;
    QTest::newRow("the ends swapped") << 50 << 20 << 20 << aucun << 20 << 50 << 20 << aucun << 1;
    // Each end is corrected by itself, hence two warnings. The results, 0 and 99999, are already
    // in order, so no warning for swapped ends is added.
    QTest::newRow("the extreme ints")
        << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << 20 << aucun << 0
        << 99999 << 20 << aucun << 2;
    // -1, 100000 and the second 4 are dropped under a single warning. 99999 stays although the
    // maximum is 10: imposed numbers are held to 0 to 99999, not to the description's own range.
    QTest::newRow("imposed out of bounds and repeated")
        << 0 << 10 << 10 << std::vector{-1, 4, 100000, 4, 99999} << 0 << 10 << 10
        << std::vector{4, 99999} << 1;
    // The numbers 0 to 41, two more than the 40 rows allow. The first 40 are kept in their order,
    // including 11 to 39, which lie beyond the maximum of 10.
    std::vector<int> quarante_deux(42);
    std::iota(quarante_deux.begin(), quarante_deux.end(), 0);
    // The expected vector is built with parentheses because braces around two iterators would
    // deduce a vector of iterators instead of copying the numbers between them.
    QTest::newRow("more imposed than rows")
        << 0 << 10 << 40 << quarante_deux << 0 << 10 << 40
        << std::vector(quarante_deux.begin(), quarante_deux.begin() + 40) << 1;
}

void TestFiches::corrections()
{
    const fiches::DescriptionCorrigee corrigee = fiches::corriger(descriptionDuRang());
    QTEST(corrigee.description.minimum, "minimumCorrige");
    QTEST(corrigee.description.maximum, "maximumCorrige");
    QTEST(corrigee.description.combien, "combienCorrige");
    QFETCH(std::vector<int>, imposesCorriges);
    QVERIFY(corrigee.description.imposes == imposesCorriges);
    QTEST(static_cast<int>(corrigee.avertissements.size()), "avertissements");
    for (const QString &avertissement : corrigee.avertissements) {
        // A warning is a French sentence: a no-break space before its colon and a full stop at its
        // end. A plain space before the colon fails here.
        QVERIFY2(avertissement.endsWith(QLatin1Char('.')) && avertissement.contains(u"\u00a0:"),
                 qPrintable(avertissement));
    }
    // A corrected description is left as it is.
    const fiches::DescriptionCorrigee deuxieme = fiches::corriger(corrigee.description);
    // Takes the corrected values through a second time: the 10 that replaced 9, for example, has
    // to pass without a warning and without a further change.
    QCOMPARE(deuxieme.avertissements, QStringList());
    QVERIFY(deuxieme.description == corrigee.description);
}

void TestFiches::tirageSansDoublon_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("combien");
    QTest::addColumn<std::vector<int>>("imposes");

    QTest::newRow("the whole range") << 0 << 99999 << 40 << std::vector<int>();
    QTest::newRow("exactly as many numbers as rows") << 60 << 99 << 40 << std::vector<int>();
    // 11 lies outside 0 to 9, so only 3 and 4 are taken out of the range. Eight numbers are left
    // for the seven rows that follow the three imposed ones.
    QTest::newRow("imposed numbers first, drawn from the rest")
        << 0 << 9 << 10 << std::vector{3, 4, 11};
    // Ten rows from 5, 6 and 7 make rounds of three, three, three and one.
    QTest::newRow("three numbers for ten rows") << 5 << 7 << 10 << std::vector<int>();
    // With 4 and 5 imposed nothing of the range is left, so the ten remaining rows are five rounds
    // of the whole range.
    QTest::newRow("the range is the imposed numbers") << 4 << 5 << 12 << std::vector{4, 5};
    QTest::newRow("one number") << 99999 << 99999 << 10 << std::vector<int>();
}

void TestFiches::tirageSansDoublon()
{
    const DescriptionFiche d = descriptionDuRang();
    const auto [minimum, maximum, combien] = std::tuple{d.minimum, d.maximum, d.combien};
    const std::vector<int> &imposes = d.imposes;
    const std::vector<int> nombres = fiches::nombresDeLaFiche(d);
    QCOMPARE(static_cast<int>(nombres.size()), combien);
    // Imposed numbers open the sheet in the order given. std::equal takes its length from the
    // first range, so there must be at least as many rows as imposed numbers, as in the rows
    // above.
    QVERIFY(std::equal(imposes.begin(), imposes.end(), nombres.begin()));
    // The drawn ones: first the range without the imposed numbers, in some order, as far as it
    // goes; then, if rows remain, rounds of the whole range, each without a repeat.
    int reste = 0;
    for (int n = minimum; n <= maximum; ++n) {
        // Counts the numbers of the range that were not imposed. An imposed number outside the
        // range changes nothing: 0 to 9 with 3, 4 and 11 imposed gives 8.
        reste += std::find(imposes.begin(), imposes.end(), n) == imposes.end() ? 1 : 0;
    }
    // Both ends belong to the range, so 60 to 99 is 40 numbers.
    const int etendue = maximum - minimum + 1;
    std::size_t debut = imposes.size();
    // The first round is as long as what the imposed numbers leave. If they leave nothing, it is
    // already a round of the whole range. Its length is at least 1, so the loop below moves
    // forward.
    std::size_t tour = static_cast<std::size_t>(reste > 0 ? reste : etendue);
    while (debut < nombres.size()) {
        // The last round may be cut short by the end of the sheet.
        const std::size_t fin = std::min(nombres.size(), debut + tour);
        const std::set<int> distincts(nombres.begin() + std::ptrdiff_t(debut),
                                      nombres.begin() + std::ptrdiff_t(fin));
        // The set drops repeats, so equal sizes mean that the round has none.
        QCOMPARE(distincts.size(), fin - debut);
        for (const int n : distincts) {
            QVERIFY2(n >= minimum && n <= maximum, qPrintable(QString::number(n)));
            // The first round alone must avoid the imposed numbers; later rounds draw on the whole
            // range and may bring them back.
            if (debut == imposes.size() && reste > 0) {
                QVERIFY(std::find(imposes.begin(), imposes.end(), n) == imposes.end());
            }
        }
        debut = fin;
        tour = static_cast<std::size_t>(etendue);
    }
}

// A draw becomes an index by floor(draw × count), as memeGraineMemesNombres() spells out. With 50
// numbers left, 1.0 would give 50, one past the last, -7 would give -350, and NaN or infinity has
// no integer to convert to.
void TestFiches::tirageAvecUneSourceFausse_data()
{
    QTest::addColumn<double>("tirage");
    QTest::newRow("0") << 0.0;
    QTest::newRow("PresqueUn") << runtime::PresqueUn;
    QTest::newRow("1") << 1.0;
    QTest::newRow("-7") << -7.0;
    QTest::newRow("NaN") << std::nan("");
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity();
}

// A source that breaks its promise still gives a full sheet of distinct numbers of the range.
void TestFiches::tirageAvecUneSourceFausse()
{
    QFETCH(double, tirage);
    SourceFixe source(tirage);
    DescriptionFiche d;
    // 10 to 59 holds 50 numbers for 40 rows, so no second round is needed and the whole sheet has
    // to be distinct.
    d.minimum = 10;
    d.maximum = 59;
    d.combien = 40;
    const std::vector<int> nombres = fiches::nombresDeLaFiche(d, source);
    // The size is checked first because the minimum and maximum below are dereferenced, which
    // needs a sheet that is not empty.
    QCOMPARE(nombres.size(), std::size_t{40});
    QCOMPARE(std::set<int>(nombres.begin(), nombres.end()).size(), std::size_t{40});
    QVERIFY(*std::min_element(nombres.begin(), nombres.end()) >= 10);
    QVERIFY(*std::max_element(nombres.begin(), nombres.end()) <= 59);
    const std::uint64_t graine = fiches::tirerGraine(source);
    QVERIFY(graine >= 100000 && graine <= 999999);
}

void TestFiches::memeGraineMemesNombres()
{
    DescriptionFiche d = exemple();
    const std::vector<int> premiers = fiches::nombresDeLaFiche(d);
    // Asking twice gives the same numbers, so a call must leave nothing behind that alters the
    // next one.
    QVERIFY(fiches::nombresDeLaFiche(d) == premiers);
    d.graine = 271828;
    QVERIFY(fiches::nombresDeLaFiche(d) != premiers);
    // The generator's sequence is the standard's: these are the numbers of this seed on every
    // computer, so a sheet printed again next year is the same sheet.
    d.graine = 1;
    d.combien = 10;
    const std::vector<int> attendus = fiches::nombresDeLaFiche(d);
    runtime::GenerateurAleatoire generateur(1);
    // The example's whole range, 0 to 99999, from which the loop below repeats the draw by hand
    // with a generator given the same seed.
    std::vector<int> reste(100000);
    std::iota(reste.begin(), reste.end(), 0);
    for (std::size_t i = 0; i < 10; ++i) {
        // A shuffle stopped after ten places: one draw per row picks an offset among the numbers
        // not yet placed. For i = 3, a draw of 0.5 gives floor(0.5 × 99997) = 49998, so places 3
        // and 50001 are swapped. Another order or number of draws in the code under test would
        // change the sheet of a known seed.
        const auto j = static_cast<std::size_t>(
            std::floor(generateur.tirer() * static_cast<double>(reste.size() - i)));
        std::swap(reste[i], reste[i + j]);
        QCOMPARE(attendus[i], reste[i]);
    }
}

void TestFiches::graineDeSixChiffres()
{
    runtime::GenerateurAleatoire generateur(99);
    std::set<std::uint64_t> graines;
    for (int i = 0; i < 20; ++i) {
        // A new generator for each i, so the 20 six-digit seeds come from 20 different starting
        // points and not from one running sequence.
        runtime::GenerateurAleatoire source(static_cast<std::uint64_t>(i));
        const std::uint64_t graine = fiches::tirerGraine(source);
        QCOMPARE(QString::number(graine).size(), 6);
        graines.insert(graine);
    }
    // Leaves room for a few coincidences among the 20 but fails if the starting point hardly
    // matters.
    QVERIFY(graines.size() > 15);
}

void TestFiches::dateEnFrancais_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("attendue");
    QTest::newRow("a Monday") << QDate(2027, 1, 4) << QStringLiteral("lundi 4 janvier 2027");
    // Only the first day of the month takes the ordinal, "1er"; the other days are plain numbers.
    QTest::newRow("the first of the month")
        << QDate(2027, 1, 1) << QStringLiteral("vendredi 1er janvier 2027");
    QTest::newRow("accents") << QDate(2026, 8, 15) << QStringLiteral("samedi 15 août 2026");
    QTest::newRow("December") << QDate(2026, 12, 31) << QStringLiteral("jeudi 31 décembre 2026");
    // QDate makes 30 February an invalid date, which gives an empty text just as a date never set
    // does.
    QTest::newRow("not a date") << QDate(2027, 2, 30) << QString();
    QTest::newRow("no date") << QDate() << QString();
}

void TestFiches::dateEnFrancais()
{
    QFETCH(QDate, date);
    // Day and month names must not follow the default locale: with German set, a slip would show
    // as "Montag" in place of "lundi".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // whatever the computer's
    QTEST(fiches::dateEnFrancais(date), "attendue");
}

void TestFiches::pdf_data()
{
    QTest::addColumn<Orthographe>("orthographe");
    QTest::addColumn<Pays>("pays");
    QTest::addColumn<Exercice>("exercice");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("combien");
    QTest::addColumn<std::vector<int>>("imposes");
    QTest::addColumn<QStringList>("premiersMots"); // the words of the imposed numbers, by hand

    const auto T = Orthographe::Traditionnelle;
    const auto R = Orthographe::Rectifiee;
    const auto lire = Exercice::LireEtEcrireEnChiffres;
    // This local hides the function ecrire() for the rest of the slot, which does not call it.
    const auto ecrire = Exercice::EcrireEnLettres;
    // Imposed numbers come first on the sheet, so premiersMots[i] is the wording expected in row i
    // + 1 of the answer key: here 80, then 71.
    QTest::newRow("read, France, 0 to 100, 10 rows")
        << T << Pays::France << lire << 0 << 100 << 10 << std::vector{80, 71}
        << QStringList{"quatre-vingts", "soixante et onze"};
    QTest::newRow("read, Belgium, 40 rows of five digits")
        << T << Pays::Belgique << lire << 0 << 99999 << 40 << std::vector{91, 97997}
        << QStringList{"nonante et un", "nonante-sept mille neuf cent nonante-sept"};
    // Long wordings put the margin and row overlap checks of pdf() under the most strain.
    QTest::newRow("read, France, the longest words")
        << T << Pays::France << lire << 70000 << 99999 << 40 << std::vector{97797, 77777}
        << QStringList{"quatre-vingt-dix-sept mille sept cent quatre-vingt-dix-sept",
                       "soixante-dix-sept mille sept cent soixante-dix-sept"};
    // 80080 is imposed from outside 0 to 1000 and must still be printed.
    QTest::newRow("read, Switzerland rectified")
        << R << Pays::Suisse << lire << 0 << 1000 << 25 << std::vector{80080, 81}
        << QStringList{"huitante-mille-huitante", "huitante-et-un"};
    QTest::newRow("write, France rectified")
        << R << Pays::France << ecrire << 0 << 99999 << 40 << std::vector{21000}
        << QStringList{"vingt-et-un-mille"};
    QTest::newRow("write, Switzerland, 0 to 20")
        << T << Pays::Suisse << ecrire << 0 << 20 << 15 << std::vector{0} << QStringList{"zéro"};
    QTest::newRow("write, Belgium, 20 rows") << T << Pays::Belgique << ecrire << 100 << 9999 << 20
                                             << std::vector{71} << QStringList{"septante et un"};
}

// Works from the file inwards: its validity, page size and fonts, then the answer key, the child's
// rows and the position of the words. The numbers expected are drawn again from the same
// description, which relies on a seed giving the same draw.
void TestFiches::pdf()
{
    QFETCH(Orthographe, orthographe);
    QFETCH(Pays, pays);
    QFETCH(Exercice, exercice);
    QFETCH(QStringList, premiersMots);
    DescriptionFiche d = descriptionDuRang();
    d.orthographe = orthographe;
    d.pays = pays;
    d.exercice = exercice;
    const int combien = d.combien;
    const QTemporaryDir dossier;
    const QString pdf = ecrire(d, dossier, QStringLiteral("fiche.pdf"));
    QVERIFY(!pdf.isEmpty());

    const Sortie qpdf = executer(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    // executer() gives -1 for a tool that cannot be started, hangs or crashes, so a computer
    // without qpdf fails here too.
    QVERIFY2(qpdf.statut == 0, qPrintable(qpdf.texte));

    const std::vector<Page> pages = lirePages(pdf);
    // At least one page for the child and the answer key after it. The loops below stop at p + 1 <
    // pages.size() to leave out that last page.
    QVERIFY(pages.size() >= 2);
    const Sortie info = executer(QStringLiteral("pdfinfo"), {pdf});
    // A4 within a point: Qt writes the page's box in whole points.
    static const QRegularExpression taille(
        QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts \(A4\))"));
    const QRegularExpressionMatch a4 = taille.match(info.texte);
    QVERIFY2(a4.hasMatch(), qPrintable(info.texte));
    QVERIFY(std::abs(a4.captured(1).toDouble() - points(210)) < 1);
    QVERIFY(std::abs(a4.captured(2).toDouble() - points(297)) < 1);
    // Sets pdfinfo's own count against the pages found by lirePages(). The line break in the
    // pattern keeps a count of 2 from matching 20.
    QVERIFY2(info.texte.contains(
                 QRegularExpression(QStringLiteral(R"(Pages:\s+%1\n)").arg(pages.size()))),
             qPrintable(info.texte));

    // Every font embedded: the «emb» column, fifth from the end, of every font's line.
    const QStringList polices =
        executer(QStringLiteral("pdffonts"), {pdf}).texte.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(polices.size() >= 4); // the two header lines, the cursive and the print font
    for (const QString &ligne : polices.mid(2)) {
        // Counted from the end because a font type such as "CID TrueType" holds a space and shifts
        // the columns after it. In "Nom CID TrueType Identity-H yes yes yes 12 0" there are nine
        // pieces, and index 9 - 5 = 4 is the first "yes".
        const QStringList colonnes = ligne.split(u' ', Qt::SkipEmptyParts);
        QVERIFY2(colonnes.size() >= 6 && colonnes[colonnes.size() - 5] == u"yes",
                 qPrintable(ligne));
    }

    // The answer key, on the last page alone: the numbers drawn, with the table's words.
    numbers::TablesNombres tables;
    const numbers::TableNombres &table = tables.table(orthographe, pays);
    const std::vector<int> nombres = fiches::nombresDeLaFiche(d);
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
        QVERIFY2(!pages[p].texte.contains(u"Corrigé"), qPrintable(QString::number(p + 1)));
    }
    QVERIFY(
        pages.back().texte.contains(QStringLiteral("Corrigé \u2014 ") + fiches::titreDe(exercice)));
    const std::vector<std::pair<int, QString>> corrige = rangs(pages.back().texte);
    // Checked before the loop, which indexes corrige up to combien.
    QCOMPARE(static_cast<int>(corrige.size()), combien);
    static const QRegularExpression chiffresEtMots(QStringLiteral(R"(^(\d+)\s+(\S.*)$)"));
    for (int i = 0; i < combien; ++i) {
        // rangs() has already taken off the row number, so "80   quatre-vingts" splits here into
        // the digits and the words.
        const QRegularExpressionMatch m = chiffresEtMots.match(corrige[std::size_t(i)].second);
        QVERIFY2(m.hasMatch(), qPrintable(corrige[std::size_t(i)].second));
        QCOMPARE(corrige[std::size_t(i)].first, i + 1);
        const int n = m.captured(1).toInt();
        QCOMPARE(n, nombres[std::size_t(i)]);
        // The page's text is in NFKC, so the table's accented letters have to be composed
        // characters for the two to be equal.
        QCOMPARE(m.captured(2), QString::fromUtf8(table[n].data(), qsizetype(table[n].size())));
        // Wordings written by hand catch an error in the table itself, which the comparison above,
        // made with that same table, would let through.
        if (i < premiersMots.size()) {
            QCOMPARE(m.captured(2), premiersMots[i]);
        }
    }

    // The child's rows, in order over the pages: the words alone, or the digits alone.
    std::vector<std::pair<int, QString>> enfant;
    for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
        for (auto &rang : rangs(pages[p].texte)) {
            enfant.push_back(std::move(rang));
        }
        // The header and the foot on every page (NFKC makes the no-break spaces plain ones).
        for (const char16_t *texte :
             {u"Prénom : ", u"Graine : 314159", u"lundi 4 janvier 2027", u"CE1 de Mme Lefèvre"}) {
            QVERIFY2(pages[p].texte.contains(texte), qPrintable(pages[p].texte));
        }
    }
    QCOMPARE(static_cast<int>(enfant.size()), combien);
    for (int i = 0; i < combien; ++i) {
        const int n = nombres[std::size_t(i)];
        // The numbering runs on from page to page and does not start again at 1.
        QCOMPARE(enfant[std::size_t(i)].first, i + 1);
        QCOMPARE(enfant[std::size_t(i)].second,
                 exercice == Exercice::LireEtEcrireEnChiffres
                     ? QString::fromUtf8(table[n].data(), qsizetype(table[n].size()))
                     : QString::number(n));
    }

    // Every word within the margins; on the child's pages, each row's words below the last's.
    const QRectF marges(QPointF(points(fiches::mise_en_page::GaucheDeLaPage),
                                points(fiches::mise_en_page::HautDeLaPage)),
                        QPointF(points(fiches::mise_en_page::DroiteDeLaPage),
                                points(fiches::mise_en_page::BasDeLaPage)));
    static const QRegularExpression numero(QStringLiteral(R"(^\d+\.$)"));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const Mot &mot : pages[p].mots) {
            // Half a point of slack on each side, about 0.18 mm, absorbs rounding in the boxes.
            QVERIFY2(marges.adjusted(-0.5, -0.5, 0.5, 0.5).contains(mot.boite),
                     qPrintable(QStringLiteral("page %1, «%2» at %3,%4–%5,%6")
                                    .arg(p + 1)
                                    .arg(mot.texte)
                                    .arg(mot.boite.left())
                                    .arg(mot.boite.top())
                                    .arg(mot.boite.right())
                                    .arg(mot.boite.bottom())));
        }
        // The answer key is held to the margins but not to the row check below.
        if (p + 1 == pages.size()) {
            break;
        }
        // A row: its number at the left margin and the words level with it.
        std::vector<QRectF> lignes;
        for (const Mot &mot : pages[p].mots) {
            // A word like "12." counts as a row's number only if it starts less than 30 mm from
            // the page's left edge, so a number with a full stop further along a line is not taken
            // for a new row.
            if (numero.match(mot.texte).hasMatch() && mot.boite.left() < points(30)) {
                lignes.push_back(mot.boite);
            }
        }
        for (QRectF &ligne : lignes) {
            // A copy, because the row's box grows in the loop. Measured against the growing box, a
            // tall word could draw in words of the next row.
            const QRectF numeroDuRang = ligne;
            for (const Mot &mot : pages[p].mots) {
                // Level means that the heights overlap, not merely touch. For a number from 100 to
                // 112, a word from 98 to 115 joins the row and stretches it to 98 to 115.
                if (mot.boite.top() < numeroDuRang.bottom() &&
                    mot.boite.bottom() > numeroDuRang.top()) {
                    ligne |= mot.boite;
                }
            }
        }
        for (std::size_t i = 1; i < lignes.size(); ++i) {
            // The rows keep the order in which pdftotext gave their numbers, so this also requires
            // that order to run down the page. Boxes that just touch pass.
            QVERIFY2(
                lignes[i - 1].bottom() <= lignes[i].top(),
                qPrintable(QStringLiteral("page %1, rows %2 and %3").arg(p + 1).arg(i).arg(i + 1)));
        }
    }
}

void TestFiches::memeGraineMemeFiche()
{
    const QTemporaryDir dossier;
    DescriptionFiche d = exemple();
    // Text and word boxes are compared instead of the files' bytes, which can hold such things as
    // a creation time. The description is captured by reference, so the seed changed below reaches
    // the third call.
    const auto lu = [&](const QString &nom) {
        const QString pdf = ecrire(d, dossier, nom);
        QString tout;
        for (const Page &page : lirePages(pdf)) {
            tout += page.texte;
            for (const Mot &mot : page.mots) {
                tout += QStringLiteral("%1 %2 %3 %4 %5\n")
                            .arg(mot.texte)
                            .arg(mot.boite.left())
                            .arg(mot.boite.top())
                            .arg(mot.boite.right())
                            .arg(mot.boite.bottom());
            }
        }
        return tout;
    };
    const QString premiere = lu(QStringLiteral("premiere.pdf"));
    // Without this, two sheets that could not be written or read would both give an empty text and
    // pass as equal.
    QVERIFY(premiere.contains(u"Corrigé"));
    QCOMPARE(lu(QStringLiteral("deuxieme.pdf")), premiere);
    d.graine = 271828;
    // The seed is printed on the child's pages, so the texts differ by that alone;
    // memeGraineMemesNombres() covers the numbers themselves.
    QVERIFY(lu(QStringLiteral("autre.pdf")) != premiere);
}

void TestFiches::sortieImpossible()
{
    numbers::TablesNombres tables;
    const fiches::Fiche fiche = fiches::composerFiche(exemple(), tables);
    QBuffer fermee;
    // The buffer was never opened, so the sheet must be refused with a message and not a byte
    // written.
    const std::optional<QString> erreur = fiches::ecrirePdf(fiche, fermee);
    QVERIFY(erreur && erreur->contains(u"n'est pas ouverte en écriture"));
    QCOMPARE(fermee.size(), 0);

    const QTemporaryDir dossier;
    // The folder "absent" does not exist. The error has to name the path, and no file may appear
    // there.
    const QString chemin = dossier.filePath(QStringLiteral("absent/fiche.pdf"));
    const std::optional<QString> introuvable = fiches::enregistrerPdf(fiche, chemin);
    QVERIFY(introuvable && introuvable->startsWith(QStringLiteral("Le fichier «\u00a0") + chemin));
    QVERIFY(!QFile::exists(chemin));

    // A sheet into a buffer: the bytes of a PDF.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    // An empty optional is success, hence the negation.
    QVERIFY(!fiches::ecrirePdf(fiche, tampon));
    QVERIFY(tampon.data().startsWith("%PDF-"));
}

// The first page of each exercise and the answer key, as pictures to look at (and the PDF).
void TestFiches::captures()
{
    // The build defines TIVAREL_CAPTURES, and it has to be a string literal for QStringLiteral to
    // accept it. Unlike the temporary folder, this one stays after the run.
    const QString captures = QStringLiteral(TIVAREL_CAPTURES);
    QVERIFY(QDir().mkpath(captures));
    const QTemporaryDir dossier;
    for (const Exercice exercice : fiches::LesExercices) {
        DescriptionFiche d = exemple();
        d.exercice = exercice;
        d.imposes = {97797, 80, 71, 21};
        const QString nom = QStringLiteral("fiche_") + QString::fromUtf8(fiches::nomDe(exercice));
        const QString pdf = ecrire(d, dossier, nom + QStringLiteral(".pdf"));
        // QFile::copy refuses to overwrite, so the picture folder's PDF from an earlier run goes
        // first. On a first run there is nothing to remove, and the result is ignored.
        QFile::remove(captures + u'/' + nom + QStringLiteral(".pdf"));
        QVERIFY(QFile::copy(pdf, captures + u'/' + nom + QStringLiteral(".pdf")));
        // Pages count from 1 for pdftoppm, so the number of pages is also the number of the last
        // one, the answer key.
        const int pages = static_cast<int>(lirePages(pdf).size());
        for (const auto &[page, suffixe] :
             {std::pair{1, QStringLiteral("")}, std::pair{pages, QStringLiteral("_corrige")}}) {
            // With -singlefile pdftoppm adds ".png" to the given name and no page number, so the
            // file checked below has a known name. At 60 dots per inch an A4 page is about 496 by
            // 702 pixels.
            const Sortie image =
                executer(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                          QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                          QString::number(page), QStringLiteral("-singlefile"), pdf,
                          captures + u'/' + nom + suffixe});
            QCOMPARE(image.statut, 0);
            QVERIFY(QFile::exists(captures + u'/' + nom + suffixe + QStringLiteral(".png")));
        }
    }
}

// Creates the Qt application object before the slots run; Qt needs it to load fonts and lay out
// the text of the sheets.
QTEST_MAIN(TestFiches)
#include "test_fiches.moc"
