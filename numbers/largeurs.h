// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entries of a table that may be its widest in some font, for the fitting of the boxes that
// show number words: measuring all 100001 entries, or even reading them all, would cost the
// start-up dearly. The widest entries are among the longest: those at most a few characters
// shorter than the longest one. And the width of a text is about the sum of its letters' advances,
// none negative: an entry whose letters are all found in another entry, each at least as many
// times, is never the wider of the two, whatever the font. The entries left are a few hundred, and
// the build writes them for every table into the program (integrees.h), so that the fitting never
// touches a table.

#include <cstddef>
#include <vector>

#include "numbers/nombres.h"

namespace tivarel::numbers {

// The entries of at least longueurAEstimer() bytes that no other one holds all the letters of, by
// increasing number; of entries made of the same letters, only the smallest number.
std::vector<int> chercherLesPlusLarges(const TableNombres &table);

// The shortest entry worth estimating: 8 characters less than the longest, or more where a table
// has many entries of nearly the same length (the widest of Switzerland's are all within 2
// characters of its longest), so that no table leaves more than a few thousand to compare.
std::size_t longueurAEstimer(const TableNombres &table);

} // namespace tivarel::numbers
