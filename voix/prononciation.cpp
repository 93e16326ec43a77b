// SPDX-License-Identifier: GPL-3.0-or-later
#include "voix/prononciation.h"

#include <array>

namespace tivarel::voix {

namespace {

constexpr std::string_view QuatreVingt = "quatre-vingt-";
constexpr std::string_view QuatreVin = "quatre-vin-";

// The units after which espeak-ng sounds the "t" of «vingt».
constexpr std::array<std::string_view, 9> UnitesAvecT = {"deux", "trois", "quatre", "cinq", "six",
                                                         "sept", "huit",  "neuf",   "onze"};

// Whether the text from `debut` starts with one of those units as a whole word.
bool uniteAvecT(std::string_view mots, std::size_t debut)
{
    const std::string_view suite = mots.substr(debut);
    for (const std::string_view unite : UnitesAvecT) {
        if (suite.starts_with(unite) &&
            (suite.size() == unite.size() || suite[unite.size()] == ' ' ||
             suite[unite.size()] == '-')) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string pourLaVoix(std::string_view mots)
{
    std::string resultat;
    resultat.reserve(mots.size());
    std::size_t lu = 0;
    for (std::size_t trouve = mots.find(QuatreVingt); trouve != std::string_view::npos;
         trouve = mots.find(QuatreVingt, trouve + QuatreVingt.size())) {
        if (uniteAvecT(mots, trouve + QuatreVingt.size())) {
            resultat.append(mots.substr(lu, trouve - lu));
            resultat.append(QuatreVin);
            lu = trouve + QuatreVingt.size();
        }
    }
    resultat.append(mots.substr(lu));
    return resultat;
}

} // namespace tivarel::voix
