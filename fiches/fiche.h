// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worksheets on paper: a numbered list of numbers to read in words and write in digits
// («Lire et écrire en chiffres»), or to write in words from their digits («Écrire en lettres»),
// with its answer key, on A4 pages.
//
// The pieces run in one direction, each a function of values: a DescriptionFiche says what the
// teacher chose (the range, how many numbers, the spelling and the country, the exercise, the
// class, the date, the seed, and numbers the caller wants on the sheet); corriger() brings each
// choice within its bounds and says in French what it changed; nombresDeLaFiche() draws the
// numbers from the seed with the program's own generator, so that the same seed prints the same
// sheet again; composerFiche() puts the words of the chosen table beside them; dessinerFiche()
// paints the pages on any paged device (a PDF, a printer) and ecrirePdf() writes them as PDF.
// Whoever builds a sheet (the window's dialog, the command line) fills a DescriptionFiche, shows
// the warnings of corriger(), composes and paints; nothing here opens a window or asks anything.
//
// The child's pages come first, the answer key last on a page of its own. Every length is in
// millimetres from the page's corner; the texts sit on baselines placed explicitly, since the
// school cursive's ascent and descent are far from its letters.
//
// This folder is the library tivarel_fiches: Qt Core and Qt Gui (QPdfWriter, QPainter, fonts),
// no widget, no Qt PrintSupport, no Qt SQL. It links the number-word tables, the run-time
// services (the random source) and the series' draw. The window's dialog, the command line, the
// tests and the benchmarks link it.

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "numbers/genres.h"
#include "numbers/tables.h"
#include "numbers/variantes.h"
#include "runtime/runtime.h"

class QIODevice;
class QPagedPaintDevice;

namespace tivarel::fiches {

enum class Exercice {
    LireEtEcrireEnChiffres, // the words in cursive on Seyès ruling, a box for the digits
    EcrireEnLettres,        // the digits, Seyès ruling for the words (the CE years)
};

inline constexpr Exercice LesExercices[] = {Exercice::LireEtEcrireEnChiffres,
                                            Exercice::EcrireEnLettres};

// The title on the sheet: «Lire et écrire en chiffres», «Écrire en lettres».
QString titreDe(Exercice exercice);

// The short name the command line reads: "lire", "ecrire"; and back.
constexpr std::string_view nomDe(Exercice exercice)
{
    return exercice == Exercice::EcrireEnLettres ? "ecrire" : "lire";
}

constexpr std::optional<Exercice> exerciceDe(std::string_view nom)
{
    for (const Exercice e : LesExercices) {
        if (nomDe(e) == nom) {
            return e;
        }
    }
    return std::nullopt;
}

inline constexpr int PlusPetitNombre = 0;
inline constexpr int PlusGrandNombre = 99999;
inline constexpr int MoinsDeNombres = 10; // the fewest rows on a sheet
inline constexpr int PlusDeNombres = 40;  // the most

struct DescriptionFiche
{
    int minimum = 0; // the range of the draw, both included
    int maximum = 100;
    int combien = 20; // rows on the sheet
    numbers::Orthographe orthographe = numbers::Orthographe::Traditionnelle;
    numbers::Pays pays = numbers::Pays::France;
    Exercice exercice = Exercice::LireEtEcrireEnChiffres;
    // Numbers the caller wants on the sheet (a child's difficult numbers), in their order, before
    // the drawn ones; the draw completes them up to `combien`. They may lie outside the range.
    std::vector<int> imposes;
    QString classe;           // the class's name in the header; a line to fill in when empty
    QDate date;               // written in French; a line to fill in when not valid
    std::uint64_t graine = 1; // shown on the sheet: the same seed draws the same numbers

    friend bool operator==(const DescriptionFiche &, const DescriptionFiche &) = default;
};

struct DescriptionCorrigee
{
    DescriptionFiche description;
    QStringList avertissements; // one French sentence per change, empty when nothing changed
};

// Every choice within its bounds: the range within 0..99999 with its ends in order, 10 to 40
// rows, the imposed numbers within 0..99999, without repeats, no more than the rows. The class's
// name is cut to one line of at most 60 characters. Correcting twice changes nothing more.
DescriptionCorrigee corriger(DescriptionFiche description);

// A seed of six digits from the random source, for a new sheet. In this header, so that the
// command line, which does not link Qt Gui, draws its seeds as the dialog does.
inline std::uint64_t tirerGraine(runtime::SourceAleatoire &source)
{
    source.reinitialiser();
    const double tire = source.tirer();
    const double r = tire >= 0.0 ? std::min(tire, runtime::PresqueUn) : 0.0; // NaN too
    return 100000 + static_cast<std::uint64_t>(std::floor(r * 900000.0));
}

// The numbers of the sheet, in their order: the imposed ones, then numbers drawn in the range by
// series::calculerTirage from a generator seeded with the description's seed (the same on every
// computer). A number appears twice only when the range has fewer numbers than the sheet rows;
// then each one comes back once before any comes back twice. The description is corrected first.
std::vector<int> nombresDeLaFiche(const DescriptionFiche &description);

// The same draw from any source (tests script it): reseeded once, then drawn from.
std::vector<int> nombresDeLaFiche(const DescriptionFiche &description,
                                  runtime::SourceAleatoire &source);

// A child's difficult numbers for a sheet, to put in its `imposes`: half its rows, drawn in its
// range as the practice option draws them (series::TiragePondere, each kind of number as often as
// the child's median time on it says), from the sheet's seed, without repeats. None when the
// record book knows fewer than series::ExercicesSuffisants of the child's exercises: then the
// sheet is the plain draw. The same seed and the same medians give the same numbers.
using MedianesParGenre = std::array<std::optional<double>, numbers::Genres.size()>;
std::vector<int> nombresDifficiles(const MedianesParGenre &medianes, int exercices,
                                   const DescriptionFiche &description);

// The date as a French sheet writes it: «lundi 4 janvier 2027», «vendredi 1er janvier 2027»;
// empty for a date that is not valid. Independent of the computer's locale.
QString dateEnFrancais(QDate date);

struct LigneFiche
{
    int nombre = 0;
    QString mots; // the words in the chosen spelling and country
};

// What the pages show, with every text ready.
struct Fiche
{
    DescriptionFiche description; // corrected
    std::vector<LigneFiche> lignes;
};

// The sheet of a description (corrected first, so any description gives a sheet), with the words
// from the given tables (the caller's: the window's are built already).
Fiche composerFiche(const DescriptionFiche &description, numbers::TablesNombres &tables);

// Paints the sheet on the device: A4 portrait, whatever its resolution. Returns the number of
// pages, the last one the answer key; 0 when the device could not be painted on.
int dessinerFiche(const Fiche &fiche, QPagedPaintDevice &peripherique);

// Writes the sheet as PDF, fonts embedded, to an open device (a file, the standard output);
// nothing, or a French sentence saying why it could not.
std::optional<QString> ecrirePdf(const Fiche &fiche, QIODevice &sortie);

// The same into a file, replaced whole only once the PDF is complete.
std::optional<QString> enregistrerPdf(const Fiche &fiche, const QString &chemin);

} // namespace tivarel::fiches
