// SPDX-License-Identifier: GPL-3.0-or-later
#include "fiches/fiche.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "numbers/nombres.h"
#include "runtime/qt/conversions.h"
#include "runtime/runtime.h"
#include "series/calculs.h"
#include "series/pratique.h"

namespace tivarel::fiches {

namespace {

// Turns a teacher's choices into the rows of a sheet: choices are corrected first, then numbers
// are picked, then each gets its words. The functions that pick numbers or compose a sheet pass
// their description through corriger() themselves and drop its warnings, so a caller who wants to
// show them calls it directly. Nothing is kept between calls; the seed in the description starts
// each generator made here. The difficult numbers are a separate step, run before composing: the
// caller puts them in `imposes`, where they count towards the rows.
constexpr qsizetype PlusLongueClasse = 60;

// QString::number ignores the locale, so 12000 is written "12000", without a group separator.
QString nombre(int n)
{
    return QString::number(n);
}

} // namespace

QString titreDe(Exercice exercice)
{
    return exercice == Exercice::EcrireEnLettres ? QStringLiteral("Écrire en lettres")
                                                 : QStringLiteral("Lire et écrire en chiffres");
}

DescriptionCorrigee corriger(DescriptionFiche d)
{
    QStringList avertissements;
    // Edits the field of d in place through the reference; the sentence is built before the
    // assignment because it quotes the old value. 120000 becomes 99999 with one warning.
    const auto borner = [&](int &valeur, const QString &quoi) {
        const int bornee = std::clamp(valeur, PlusPetitNombre, PlusGrandNombre);
        if (bornee != valeur) {
            avertissements << QStringLiteral("%1 va de 0 à 99999\u00a0: %2 devient %3.")
                                  .arg(quoi, nombre(valeur), nombre(bornee));
            valeur = bornee;
        }
    };
    borner(d.minimum, QStringLiteral("Le plus petit nombre"));
    borner(d.maximum, QStringLiteral("Le plus grand nombre"));
    // Comes after the clamping, so the swapped ends are already in bounds: 500 and 20 give a draw
    // from 20 to 500.
    if (d.minimum > d.maximum) {
        std::swap(d.minimum, d.maximum);
        avertissements << QStringLiteral("Le plus petit nombre dépassait le plus grand\u00a0: "
                                         "les nombres sont tirés de %1 à %2.")
                              .arg(nombre(d.minimum), nombre(d.maximum));
    }
    const int combien = std::clamp(d.combien, MoinsDeNombres, PlusDeNombres);
    if (combien != d.combien) {
        avertissements << QStringLiteral("Une fiche a de 10 à 40 nombres\u00a0: %1 devient %2.")
                              .arg(nombre(d.combien), nombre(combien));
        d.combien = combien;
    }

    // The first occurrence keeps its place and later repeats go without a warning; only numbers
    // out of bounds are reported. From 7, 120000, 7, 3 the sheet keeps 7, 3 and the warning names
    // 120000.
    std::vector<int> imposes;
    std::unordered_set<int> vus;
    QStringList horsDesBornes;
    for (const int n : d.imposes) {
        if (n < PlusPetitNombre || n > PlusGrandNombre) {
            horsDesBornes << nombre(n);
        } else if (vus.insert(n).second) {
            imposes.push_back(n);
        }
    }
    if (!horsDesBornes.isEmpty()) {
        avertissements << QStringLiteral("Hors de 0 à 99999, pas sur la fiche\u00a0: %1.")
                              .arg(horsDesBornes.join(QStringLiteral(", ")));
    }
    // Needs d.combien already clamped, since it is the limit here. std::cmp_greater compares the
    // unsigned size with the int without a sign conversion.
    if (std::cmp_greater(imposes.size(), d.combien)) {
        avertissements << QStringLiteral("La fiche n'a que %1 lignes\u00a0: les %2 premiers "
                                         "nombres donnés y sont, pas les autres.")
                              .arg(nombre(d.combien), nombre(d.combien));
        imposes.resize(static_cast<std::size_t>(d.combien));
    }
    d.imposes = std::move(imposes);

    // One line of text: the header has room for nothing else.
    QString classe = d.classe.simplified();
    if (classe.size() > PlusLongueClasse) {
        classe.truncate(PlusLongueClasse);
        // The cut can fall just after a space; trimming it keeps a second correction from changing
        // the name again.
        classe = classe.trimmed();
    }
    d.classe = classe;
    return {std::move(d), avertissements};
}

std::vector<int> nombresDeLaFiche(const DescriptionFiche &description)
{
    runtime::GenerateurAleatoire generateur(description.graine);
    return nombresDeLaFiche(description, generateur);
}

std::vector<int> nombresDeLaFiche(const DescriptionFiche &brute, runtime::SourceAleatoire &source)
{
    const DescriptionFiche d = corriger(brute).description;
    std::vector<int> nombres = d.imposes;
    const auto combien = static_cast<std::size_t>(d.combien);
    source.reinitialiser();

    // A partial shuffle of the range without the imposed numbers, as many rounds as the sheet
    // needs: every number of the range before any one twice, and an end in a fixed number of
    // draws whatever the source gives.
    std::vector<int> imposesTries = d.imposes;
    // binary_search needs sorted values; the sort is on a copy because d.imposes gives the order
    // of the rows.
    std::sort(imposesTries.begin(), imposesTries.end());
    std::vector<int> reste;
    const auto remplir = [&](bool sansLesImposes) {
        reste.clear();
        for (int n = d.minimum; n <= d.maximum; ++n) {
            if (!sansLesImposes ||
                !std::binary_search(imposesTries.begin(), imposesTries.end(), n)) {
                reste.push_back(n);
            }
        }
    };
    remplir(true);
    if (reste.empty()) {
        remplir(false); // the range holds only imposed numbers
    }
    // Entries before tires are already drawn in this round, those from tires on are still to draw.
    std::size_t tires = 0;
    while (nombres.size() < combien) {
        // The round is used up, so the next takes the whole range, imposed numbers included. With
        // range 1 to 3 and 2 imposed, the first round holds 1 and 3, the following ones 1, 2 and
        // 3.
        if (tires == reste.size()) {
            remplir(false);
            tires = 0;
        }
        // Never negative, since a used-up round was just refilled and the corrected range holds at
        // least one number.
        const int dernier = static_cast<int>(reste.size() - tires) - 1;
        const int i = std::clamp(
            series::calculerTirage(series::FormeTirage::Suivant, 0, dernier, source.tirer()), 0,
            dernier);
        // With 4, 5, 6, 7, tires at 1 and i at 2, 7 changes places with 5: 7 is drawn, and 6 and 5
        // remain.
        std::swap(reste[tires + static_cast<std::size_t>(i)], reste[tires]);
        nombres.push_back(reste[tires]);
        ++tires;
    }
    return nombres;
}

std::vector<int> nombresDifficiles(const MedianesParGenre &medianes, int exercices,
                                   const DescriptionFiche &brute)
{
    const DescriptionFiche d = corriger(brute).description;
    std::vector<int> nombres;
    if (exercices < series::ExercicesSuffisants) {
        return nombres;
    }
    // Half the rows, but no more than the range has distinct numbers: 20 rows ask for 10, or for 3
    // when the range is 3 to 5.
    const auto voulus =
        static_cast<std::size_t>(std::min(d.combien / 2, d.maximum - d.minimum + 1));
    series::TiragePondere tirage(medianes, d.minimum, d.maximum);
    runtime::GenerateurAleatoire generateur(d.graine);
    std::unordered_set<int> vus;
    // A bounded number of draws: a range of few numbers may give fewer than wanted.
    for (std::size_t essais = 0; nombres.size() < voulus && essais < 20 * voulus; ++essais) {
        const int n = tirage.suivant(generateur);
        if (vus.insert(n).second) {
            nombres.push_back(n);
        }
    }
    return nombres;
}

QString dateEnFrancais(QDate date)
{
    // The header prints dots to fill in when it gets this empty text.
    if (!date.isValid()) {
        return {};
    }
    // Qt carries its own French names (CLDR), whatever locales the computer has installed.
    const QLocale francais(QLocale::French, QLocale::France);
    const QString jour = date.day() == 1 ? QStringLiteral("1er") : nombre(date.day());
    return QStringLiteral("%1 %2 %3 %4")
        .arg(francais.dayName(date.dayOfWeek()), jour, francais.monthName(date.month()),
             nombre(date.year()));
}

Fiche composerFiche(const DescriptionFiche &description, numbers::TablesNombres &tables)
{
    Fiche fiche;
    // The corrected copy is stored because the pages read the class, date, seed and exercise from
    // it.
    fiche.description = corriger(description).description;
    const numbers::TableNombres &table =
        tables.table(fiche.description.orthographe, fiche.description.pays);
    // Imposed and drawn numbers all lie within 0 to 99999 after correction, which bounds the index
    // into the table.
    for (const int n : nombresDeLaFiche(fiche.description)) {
        fiche.lignes.push_back({n, runtime::texteQt(table[n])});
    }
    return fiche;
}

} // namespace tivarel::fiches
