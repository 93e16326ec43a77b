// SPDX-License-Identifier: GPL-3.0-or-later
// The respelling for the ear, read by the engine that speaks it: every entry of the six tables,
// respelled, is turned into phonemes by espeak-ng (the library speech-dispatcher's module uses),
// in the voice of its country. Where the respelling changed the words, the phonemes are those of
// the table's own words without the /t/ espeak-ng wrongly sounds after «vingt»; nowhere does a
// /t/ follow «quatre-vingt» but the one that starts «trois» or «treize». Skipped when espeak-ng
// or its data is missing.
#include <gtest/gtest.h>

#include <espeak-ng/speak_lib.h>

#include <string>
#include <string_view>

#include "numbers/tables.h"
#include "voix/prononciation.h"

namespace tivarel::voix {
namespace {

using numbers::Orthographe;
using numbers::Pays;

// «quatre-vingt» as espeak-ng's phonemes, one space between two of them.
constexpr std::string_view QuatreVingtPhonemes = "k 'a t r v 'E~ ";

class Phonemes : public ::testing::TestWithParam<std::tuple<Orthographe, Pays>>
{
protected:
    static void SetUpTestSuite()
    {
        s_pret = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0) > 0;
    }
    static void TearDownTestSuite()
    {
        if (s_pret) {
            espeak_Terminate();
        }
    }

    // The phonemes of the words, each clause's after the other's, phonemes separated by spaces.
    static std::string phonemes(const std::string &mots)
    {
        std::string resultat;
        const void *texte = mots.c_str();
        while (texte != nullptr) {
            const char *clause = espeak_TextToPhonemes(&texte, espeakCHARS_UTF8, ' ' << 8);
            resultat += clause ? clause : "";
            resultat += '|';
        }
        return resultat;
    }

    static bool s_pret;
    static numbers::TablesNombres s_tables;
};

bool Phonemes::s_pret = false;
numbers::TablesNombres Phonemes::s_tables;

// Whether the phonemes from `debut` are a /t/ sounded for «vingt»: a /t/ that does not start the
// «tr» of «trois» or «treize».
bool tDeVingt(std::string_view phonemes, std::size_t debut)
{
    const std::string_view suite = phonemes.substr(debut);
    return suite.starts_with("t ") && !suite.starts_with("t r ");
}

// The phonemes with the /t/ of «vingt» taken out after each «quatre-vingt».
std::string sansTApresVingt(std::string phonemes)
{
    for (std::size_t i = phonemes.find(QuatreVingtPhonemes); i != std::string::npos;
         i = phonemes.find(QuatreVingtPhonemes, i + 1)) {
        if (tDeVingt(phonemes, i + QuatreVingtPhonemes.size())) {
            phonemes.erase(i + QuatreVingtPhonemes.size(), 2);
        }
    }
    return phonemes;
}

// Whether some «quatre-vingt» is followed by the /t/ of «vingt».
bool tApresVingt(std::string_view phonemes)
{
    for (std::size_t i = phonemes.find(QuatreVingtPhonemes); i != std::string_view::npos;
         i = phonemes.find(QuatreVingtPhonemes, i + 1)) {
        if (tDeVingt(phonemes, i + QuatreVingtPhonemes.size())) {
            return true;
        }
    }
    return false;
}

TEST_P(Phonemes, LaRecritureOteLeTDeVingtEtRienDAutre)
{
    if (!s_pret) {
        GTEST_SKIP() << "espeak-ng or its data is missing";
    }
    const auto [orthographe, pays] = GetParam();
    const char *voix = pays == Pays::Belgique ? "fr-be" : pays == Pays::Suisse ? "fr-ch" : "fr";
    ASSERT_EQ(espeak_SetVoiceByName(voix), EE_OK) << voix;

    const numbers::TableNombres &table = s_tables.table(orthographe, pays);
    int recrites = 0;
    for (int n = 0; n <= numbers::DerniereEntree; ++n) {
        const std::string mots(table[n]);
        const std::string dits = pourLaVoix(mots);
        const std::string lus = phonemes(dits);
        ASSERT_FALSE(tApresVingt(lus)) << n << " «" << dits << "» lu " << lus;
        if (dits != mots) {
            ++recrites;
            const std::string avant = phonemes(mots);
            ASSERT_NE(lus, avant) << n << " «" << mots << "»: the respelling changes nothing";
            ASSERT_EQ(lus, sansTApresVingt(avant)) << n << " «" << mots << "» / «" << dits << "»";
        }
    }
    // Only the tables that say «quatre-vingt-» have entries to respell.
    EXPECT_EQ(recrites > 0, pays != Pays::Suisse);
}

std::string nomDuCas(const ::testing::TestParamInfo<Phonemes::ParamType> &cas)
{
    return std::string(numbers::nomDe(std::get<0>(cas.param))) + "_" +
           std::string(numbers::nomDe(std::get<1>(cas.param)));
}

INSTANTIATE_TEST_SUITE_P(SixTables, Phonemes,
                         ::testing::Combine(::testing::ValuesIn(numbers::LesOrthographes),
                                            ::testing::ValuesIn(numbers::LesPays)),
                         nomDuCas);

} // namespace
} // namespace tivarel::voix
