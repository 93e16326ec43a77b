// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The six kinds of number that French makes hard to read in different ways: 0 to 16 have words
// of their own; 17 to 69 are tens and units; 70 to 79 count on from soixante; 80 to 99 from
// quatre-vingt; then the hundreds and the thousands. The record book groups a child's times by
// these kinds («les nombres difficiles»), and the draw that follows the child weighs them.

#include <array>
#include <cstddef>

namespace tivarel::numbers {

struct Genre
{
    int de;          // the kind's first number
    int jusqua;      // its last number
    const char *nom; // in UTF-8, as the carnet shows it
};

inline constexpr std::array<Genre, 6> Genres = {{{0, 16, "0 à 16"},
                                                 {17, 69, "17 à 69"},
                                                 {70, 79, "70 à 79"},
                                                 {80, 99, "80 à 99"},
                                                 {100, 999, "les centaines"},
                                                 {1000, 100000, "les milliers"}}};

// The kind of a number of the table; below 0 the first, above 100000 the last.
constexpr std::size_t genreDe(int nombre)
{
    std::size_t i = 0;
    while (i + 1 < Genres.size() && nombre > Genres[i].jusqua) {
        ++i;
    }
    return i;
}

} // namespace tivarel::numbers
