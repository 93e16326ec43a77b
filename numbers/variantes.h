// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ways of writing the numbers that a class may learn: the spelling (the traditional one, or
// the rectified one of 1990 that joins every word with hyphens) and the country (France's
// soixante-dix, quatre-vingts, quatre-vingt-dix; Belgium's septante and nonante; Switzerland's
// septante, huitante and nonante). Each pair of choices has its own table of words.
//
// Each choice has a short name without accents, the one the settings, the command line and the
// record book write: "traditionnelle", "rectifiee"; "france", "belgique", "suisse".

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace tivarel::numbers {

enum class Orthographe { Traditionnelle, Rectifiee };
enum class Pays { France, Belgique, Suisse };

// Every choice, in the order of its enumeration.
inline constexpr Orthographe LesOrthographes[] = {Orthographe::Traditionnelle,
                                                  Orthographe::Rectifiee};
inline constexpr Pays LesPays[] = {Pays::France, Pays::Belgique, Pays::Suisse};

inline constexpr std::size_t NombreDOrthographes = std::size(LesOrthographes);
inline constexpr std::size_t NombreDePays = std::size(LesPays);

constexpr std::string_view nomDe(Orthographe orthographe)
{
    return orthographe == Orthographe::Rectifiee ? "rectifiee" : "traditionnelle";
}

constexpr std::string_view nomDe(Pays pays)
{
    switch (pays) {
    case Pays::Belgique:
        return "belgique";
    case Pays::Suisse:
        return "suisse";
    case Pays::France:
        break;
    }
    return "france";
}

// The choice a short name stands for, or nothing when it names none.
constexpr std::optional<Orthographe> orthographeDe(std::string_view nom)
{
    for (const Orthographe o : LesOrthographes) {
        if (nomDe(o) == nom) {
            return o;
        }
    }
    return std::nullopt;
}

constexpr std::optional<Pays> paysDe(std::string_view nom)
{
    for (const Pays p : LesPays) {
        if (nomDe(p) == nom) {
            return p;
        }
    }
    return std::nullopt;
}

} // namespace tivarel::numbers
