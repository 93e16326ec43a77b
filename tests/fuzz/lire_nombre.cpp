// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading, on any bytes: the answer box, the range boxes and the corrections all go
// through it. The reading is compared with the C library's strtod on the part of the text the
// reading rules take (leading spaces, a sign, digits, a "." and digits), then followed through
// the answer check's path (rounding, then the table index) and written back. The range boxes'
// reading, where a "," separates the decimals too, is compared the same way, and reads back the
// numbers written with the decimal comma.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numbers/nombres.h"
#include "runtime/runtime.h"
#include "tests/fuzz/regles.h"

namespace {

using tivarel::fuzz::exiger;

bool estChiffre(char c)
{
    return c >= '0' && c <= '9';
}

// The number at the start of the text, by the reading rules, as strtod reads it; 0 when there
// is none. With `virgule`, a "," separates the decimals as a "." does.
double lireParStrtod(std::string_view texte, bool virgule = false)
{
    std::size_t i = 0;
    while (i < texte.size() && texte[i] == ' ') {
        ++i;
    }
    std::string nombre;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        nombre += texte[i++];
    }
    bool chiffres = false;
    for (; i < texte.size() && estChiffre(texte[i]); ++i) {
        nombre += texte[i];
        chiffres = true;
    }
    const bool separateur = i < texte.size() && (texte[i] == '.' || (virgule && texte[i] == ','));
    if (i + 1 < texte.size() && separateur && estChiffre(texte[i + 1])) {
        nombre += '.';
        for (++i; i < texte.size() && estChiffre(texte[i]); ++i) {
            nombre += texte[i];
        }
        chiffres = true;
    }
    return chiffres ? std::strtod(nombre.c_str(), nullptr) : 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    using namespace tivarel;
    const std::string_view texte(reinterpret_cast<const char *>(donnees), taille);

    const double lu = runtime::lireNombre(texte);
    exiger(!std::isnan(lu), "the reading is never NaN", texte);
    exiger(lu == lireParStrtod(texte), "the reading agrees with strtod", texte);
    const double borne = runtime::lireNombre(texte, runtime::Decimales::PointOuVirgule);
    exiger(!std::isnan(borne), "the range boxes' reading is never NaN", texte);
    exiger(borne == lireParStrtod(texte, true), "the range boxes' reading agrees with strtod",
           texte);
    exiger(texte.find(',') != std::string_view::npos || borne == lu,
           "without a comma, the range boxes read as every box", texte);

    // The answer check: rounded, then looked up only when it is an index of the table.
    const double arrondi = runtime::arrondir(lu);
    exiger(!std::isnan(arrondi) && (std::isinf(lu) || std::abs(arrondi - lu) <= 0.5),
           "rounding moves by at most a half", texte);
    const std::optional<int> indice = numbers::indiceDe(arrondi);
    exiger(indice.has_value() == (arrondi >= 0 && arrondi <= numbers::DerniereEntree),
           "every whole number from 0 to 100000 has an entry, no other", texte);
    exiger(!indice || *indice == arrondi, "the index is the number", texte);

    // Number writing reads back exactly; the signed form adds a space unless negative.
    if (std::isfinite(lu)) {
        const std::string ecrit = runtime::ecrireNombre(lu);
        exiger(runtime::lireNombre(ecrit) == lu, "a written number reads back unchanged", texte);
        exiger(ecrit.find_first_not_of("-.0123456789") == std::string::npos,
               "a written number has only a sign, digits and a point", texte);
        const std::string signe = runtime::ecrireNombreSigne(lu);
        exiger(signe == (lu < 0 ? ecrit : " " + ecrit), "the signed writing", texte);
        // With the comma: the same digits, read back by the range boxes.
        std::string virgule = ecrit;
        std::replace(virgule.begin(), virgule.end(), '.', ',');
        exiger(runtime::ecrireNombreVirgule(lu) == virgule,
               "the comma writing is the point writing with a comma", texte);
        exiger(runtime::lireNombre(virgule, runtime::Decimales::PointOuVirgule) == lu,
               "a number written with the comma reads back unchanged in the range boxes", texte);
    }
    return 0;
}
