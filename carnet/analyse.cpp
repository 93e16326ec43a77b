// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/analyse.h"
#include "runtime/qt/conversions.h"

#include <algorithm>
#include <array>
#include <map>

#include "numbers/genres.h"

namespace tivarel::carnet {

// Reduces exercises read from the record book to median times to a win, by group of numbers or by
// single number. nombresDifficiles and plusLents each file the times into lists in one pass, then
// move each list into mediane, which takes its values by copy or move because it reorders them.
// motsDuNombre stands apart: it only looks words up in the tables it is given.
QString motsDuNombre(numbers::TablesNombres &tables, const QString &orthographe,
                     const QString &pays, int nombre)
{
    const std::optional<int> indice = numbers::indiceDe(nombre);
    if (!indice) {
        return {};
    }
    const numbers::TableNombres &table = tables.table(
        numbers::orthographeDe(orthographe.toStdString()).value_or(numbers::Orthographe{}),
        numbers::paysDe(pays.toStdString()).value_or(numbers::Pays{}));
    return runtime::texteQt(table[*indice]);
}

std::optional<double> mediane(std::vector<double> valeurs)
{
    if (valeurs.empty()) {
        return std::nullopt;
    }
    // Only the middle is placed, not the whole list sorted: the overview of a class takes
    // thousands of medians.
    const std::size_t milieu = valeurs.size() / 2;
    const auto centre = valeurs.begin() + static_cast<std::ptrdiff_t>(milieu);
    // After this call nothing before the centre exceeds it, which is all the even case needs: 4,
    // 1, 3, 2 puts 3 at the centre, the largest before it is 2, and the median is 2.5.
    std::nth_element(valeurs.begin(), centre, valeurs.end());
    if (valeurs.size() % 2) {
        return *centre;
    }
    // The one below the middle is the largest of the lower half.
    return (*std::max_element(valeurs.begin(), centre) + *centre) / 2;
}

QString nomDuGroupe(std::size_t groupe)
{
    return groupe < numbers::Genres.size() ? QString::fromUtf8(numbers::Genres[groupe].nom)
                                           : QString();
}

std::vector<Groupe> nombresDifficiles(const std::vector<Exercice> &exercices)
{
    using numbers::Genres;
    std::array<std::vector<double>, Genres.size()> temps;
    std::vector<Groupe> groupes;
    groupes.reserve(Genres.size());
    for (std::size_t g = 0; g < Genres.size(); ++g) {
        groupes.push_back({nomDuGroupe(g), 0, std::nullopt});
    }
    for (const Exercice &e : exercices) {
        if (gagneDOffice(e)) {
            continue;
        }
        // The index is used unchecked on both lists, so genreDe must answer below Genres.size().
        const std::size_t g = numbers::genreDe(e.nombre);
        ++groupes[g].exercices;
        // A failed exercise is counted but gives no time: a group can have 4 exercises and no
        // median.
        if (e.reussi) {
            temps[g].push_back(e.secondes);
        }
    }
    for (std::size_t g = 0; g < Genres.size(); ++g) {
        groupes[g].mediane = mediane(std::move(temps[g]));
    }
    return groupes;
}

std::vector<NombreLent> plusLents(const std::vector<Exercice> &exercices, std::size_t combien)
{
    std::map<int, std::vector<double>> parNombre;
    for (const Exercice &e : exercices) {
        if (e.reussi && !gagneDOffice(e)) {
            parNombre[e.nombre].push_back(e.secondes);
        }
    }
    std::vector<NombreLent> lents;
    for (auto &[nombre, temps] : parNombre) {
        // Counted before the move below empties the list. Each list was created by a push_back, so
        // its median exists.
        const int fois = static_cast<int>(temps.size());
        lents.push_back({nombre, *mediane(std::move(temps)), fois});
    }
    // The map gives the numbers in ascending order and a stable sort keeps that order between
    // equal medians.
    std::stable_sort(lents.begin(), lents.end(), [](const NombreLent &a, const NombreLent &b) {
        return a.mediane > b.mediane;
    });
    // Without the minimum, asking for 10 numbers when 4 exist would pad the list with six empty
    // entries.
    lents.resize(std::min(combien, lents.size()));
    return lents;
}

} // namespace tivarel::carnet
