// SPDX-License-Identifier: GPL-3.0-or-later
// Practice that follows the child: the length of a series, its account, and the draw that weighs
// the kinds of number.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "numbers/genres.h"
#include "runtime/runtime.h"
#include "series/calculs.h"
#include "series/pratique.h"

namespace tivarel::series {
namespace {

using numbers::genreDe;
using numbers::Genres;

// Checks when a series ends, the words of its account, and the weighted draw that also brings slow
// numbers back. The draw tests follow the order the class needs: suivant gives a number, then
// gagne reports how that number was won. Sources are seeded or computed, so statistical limits and
// return places give the same outcome on each run.
TEST(Longueur, NomsEtFins)
{
    for (Longueur l : {Longueur::Libre, Longueur::DixNombres, Longueur::VingtNombres,
                       Longueur::DeuxMinutes, Longueur::CinqMinutes}) {
        // Each length must survive the trip to its name and back; two lengths sharing a name would
        // fail here.
        EXPECT_EQ(longueurDe(nomDe(l)), l);
    }
    // An unknown name gives no value instead of a default length.
    EXPECT_EQ(longueurDe("dix"), std::nullopt);
    // A free series has no end, however large the wins and the time.
    EXPECT_FALSE(serieFinie(Longueur::Libre, 1000, 100000));
    // Lengths in numbers ignore the clock: 9 wins after 10000 s go on, 10 wins at 0 s end.
    EXPECT_FALSE(serieFinie(Longueur::DixNombres, 9, 10000));
    EXPECT_TRUE(serieFinie(Longueur::DixNombres, 10, 0));
    EXPECT_FALSE(serieFinie(Longueur::VingtNombres, 19, 0));
    // Lengths in minutes ignore the wins. The limit is inclusive, 120 s ending two minutes, and a
    // late check such as 301 s still ends five.
    EXPECT_FALSE(serieFinie(Longueur::DeuxMinutes, 500, 119));
    EXPECT_TRUE(serieFinie(Longueur::DeuxMinutes, 0, 120));
    EXPECT_TRUE(serieFinie(Longueur::CinqMinutes, 0, 301));
}

struct CasBilan
{
    int gagnes;
    std::int64_t secondes;
    double rendement;
    // No value means there is no earlier series, and the comparison is then empty. A value of 0.0
    // is an earlier series and is compared, as the last row shows.
    std::optional<double> precedent;
    const char *resultat;
    const char *comparaison;
};

class Bilans : public testing::TestWithParam<CasBilan>
{
};

// The rate is handed in, not worked out again from wins and seconds: 10 in 96 s is 6.25, and the
// row passes the cut value 6.2.
TEST_P(Bilans, Texte)
{
    const CasBilan &c = GetParam();
    const Bilan b = faireBilan(c.gagnes, c.secondes, c.rendement, c.precedent);
    EXPECT_EQ(b.resultat, c.resultat);
    EXPECT_EQ(b.comparaison, c.comparaison);
}

// The rows cover the wording by case: better, equal, a little lower (4.0 against 5.0) and far
// lower (1.3 against 5.0), where the old rate is not quoted. They also cover the singular for 0
// and 1, and times with no seconds or no minutes. Rates here keep their decimal even when it is 0,
// as in "5,0".
INSTANTIATE_TEST_SUITE_P(
    Pratique, Bilans,
    testing::Values(CasBilan{10, 96, 6.2, std::nullopt,
                             "10 nombres en 1 min 36 s \u2014 6,2 par minute", ""},
                    CasBilan{10, 96, 6.2, 5.0, "10 nombres en 1 min 36 s \u2014 6,2 par minute",
                             "Mieux que la dernière fois (5,0)"},
                    CasBilan{4, 120, 2.0, 2.0, "4 nombres en 2 min \u2014 2,0 par minute",
                             "Aussi bien que la dernière fois (2,0)"},
                    CasBilan{20, 300, 4.0, 5.0, "20 nombres en 5 min \u2014 4,0 par minute",
                             "Presque aussi bien que la dernière fois"},
                    CasBilan{1, 45, 1.3, 5.0, "1 nombre en 45 s \u2014 1,3 par minute",
                             "Chaque série t'entraîne : continue !"},
                    CasBilan{0, 121, 0, 0.0, "0 nombre en 2 min 1 s \u2014 0,0 par minute",
                             "Aussi bien que la dernière fois (0,0)"}));

// A source that counts what it gave: a seeded generator.
class Compteur final : public runtime::SourceAleatoire
{
public:
    // The same seed replays the same draws, which keeps the 2 % tolerance below from failing by
    // chance on some runs.
    explicit Compteur(std::uint64_t graine) : m_g(graine) {}
    void reinitialiser() override { m_g.reinitialiser(); }
    double tirer() override
    {
        ++tirages;
        return m_g.tirer();
    }
    int tirages = 0;

private:
    runtime::GenerateurAleatoire m_g;
};

Medianes medianes(std::array<double, 6> secondes)
{
    Medianes m;
    for (std::size_t g = 0; g < m.size(); ++g) {
        // A kind with 0 is left at its default, which is how the draw is told that no time is
        // known for it.
        if (secondes[g] > 0) {
            m[g] = secondes[g];
        }
    }
    return m;
}

struct CasPoids
{
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *nom;
    double minimum;
    double maximum;
    std::array<double, 6> medianes; // 0: no time for that kind
};

class Poids : public testing::TestWithParam<CasPoids>
{
};

// 10,000 draws follow the shares within 2 %, every kind present is drawn, none outside the range.
TEST_P(Poids, DixMilleTirages)
{
    const CasPoids &c = GetParam();
    TiragePondere tirage(medianes(c.medianes), c.minimum, c.maximum);
    // The draw's ends must match the unweighted following draw at r = 0 and at the top, so 12.5 to
    // 85.5 covers 12 to 86.
    EXPECT_EQ(tirage.bas(), calculerTirage(FormeTirage::Suivant, c.minimum, c.maximum, 0));
    EXPECT_EQ(tirage.haut(),
              calculerTirage(FormeTirage::Suivant, c.minimum, c.maximum, runtime::PresqueUn));
    double somme = 0;
    for (std::size_t g = 0; g < Genres.size(); ++g) {
        // Two intervals overlap when each begins no later than the other ends; a kind only partly
        // in the range counts as present.
        const bool present = Genres[g].jusqua >= tirage.bas() && Genres[g].de <= tirage.haut();
        if (present) {
            EXPECT_GE(tirage.parts()[g], PartMinimale - 1e-12) << g;
        } else {
            // Exactly 0, with no tolerance: any share at all could draw a number outside the
            // range.
            EXPECT_EQ(tirage.parts()[g], 0) << g;
        }
        somme += tirage.parts()[g];
    }
    EXPECT_NEAR(somme, 1, 1e-12);

    Compteur hasard(20251222);
    // With 10,000 draws the standard deviation of a frequency is at most 0.005, so the 0.02
    // tolerance is at least four of them.
    constexpr int N = 10'000;
    std::array<int, Genres.size()> vus{};
    for (int i = 0; i < N; ++i) {
        // gagne is not called in this loop, so no return is asked for and the counts reflect the
        // shares alone.
        const int n = tirage.suivant(hasard);
        // ASSERT stops the test before a number outside the range is used to find a kind and index
        // the counts.
        ASSERT_GE(n, tirage.bas());
        ASSERT_LE(n, tirage.haut());
        ++vus[genreDe(n)];
    }
    for (std::size_t g = 0; g < Genres.size(); ++g) {
        EXPECT_NEAR(static_cast<double>(vus[g]) / N, tirage.parts()[g], 0.02) << Genres[g].nom;
        // A share of 0.02 or less would pass the tolerance with no draw at all, hence this
        // separate check.
        if (tirage.parts()[g] > 0) {
            EXPECT_GT(vus[g], 0) << Genres[g].nom;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pratique, Poids,
    testing::Values(CasPoids{"lent_sur_70_99", 0, 99, {2, 3, 12, 15, 0, 0}},
                    CasPoids{"tout_le_tableau", 0, 99999, {1, 2, 3, 4, 5, 60}},
                    CasPoids{"une_part_plancher", 0, 99, {1, 1, 1, 40, 0, 0}},
                    CasPoids{"sans_temps_pour_deux_genres", 0, 999, {3, 0, 6, 0, 9, 0}},
                    CasPoids{"bornes_decimales", 12.5, 85.5, {4, 4, 8, 8, 0, 0}},
                    CasPoids{"un_seul_genre", 3, 7, {5, 0, 0, 0, 0, 0}},
                    CasPoids{"rien_de_connu", 0, 1500, {0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<CasPoids> &info) { return std::string(info.param.nom); });

TEST(Poids, LaPartCroitAvecLaMediane)
{
    TiragePondere tirage(medianes({4, 6, 12, 15, 0, 0}), 0, 99);
    const auto &p = tirage.parts();
    EXPECT_LT(p[0], p[1]);
    EXPECT_LT(p[1], p[2]);
    EXPECT_LT(p[2], p[3]);
    // Away from the floor, shares are proportional to the medians: 15 s against 12 s gives a ratio
    // of 1.25.
    EXPECT_NEAR(p[3] / p[2], 15.0 / 12.0, 1e-12);
    // In proportion, each 1 s kind would get 1/43, about 0.023. The floor lifts all three, and the
    // slow kind takes what is left.
    TiragePondere plancher(medianes({1, 1, 1, 40, 0, 0}), 0, 99);
    EXPECT_DOUBLE_EQ(plancher.parts()[0], PartMinimale);
    EXPECT_DOUBLE_EQ(plancher.parts()[3], 1 - 3 * PartMinimale);
}

// Reals that never fall twice among the thousands within a few dozen draws (i × the golden ratio,
// less its whole part, from a given start): a number seen twice came back.
class Weyl final : public runtime::SourceAleatoire
{
public:
    explicit Weyl(std::uint64_t depart) : m_i(depart) {}
    void reinitialiser() override {}
    double tirer() override
    {
        // The counter moves before use, so a start of 0 gives 0.618, 0.236, 0.854 and so on.
        const double r = static_cast<double>(++m_i) * 0.6180339887498949;
        return r - std::floor(r);
    }

private:
    std::uint64_t m_i;
};

// A number won slowly, or after erasing, comes back once in the 3rd to 6th draw after it.
TEST(Retour, LentOuEfface)
{
    // Each cause is tested alone: 1.0 s is well under the 4 s median but follows an erasure, while
    // 9.0 s is slow with nothing erased.
    for (const bool efface : {false, true}) {
        for (std::uint64_t graine = 1; graine <= 200; ++graine) {
            // Starting at 1000 leaves out the small numbers, which could come up twice by chance
            // and look like a return.
            TiragePondere tirage(medianes({4, 4, 4, 4, 4, 4}), 1000, 99999);
            Weyl hasard(graine * 1000);
            const int lent = tirage.suivant(hasard);
            tirage.gagne(efface ? 1.0 : 9.0, efface, hasard);
            std::vector<int> places;
            for (int i = 1; i <= 12; ++i) {
                const int n = tirage.suivant(hasard);
                if (n == lent) {
                    places.push_back(i);
                }
                // Every later win is slow too, so other returns compete for the same draws and the
                // first number must still come back on time.
                tirage.gagne(9.0, false, hasard); // slow again: once only
            }
            // Asserted before places[0] is read, which would be invalid on an empty vector.
            ASSERT_EQ(places.size(), 1u) << graine;
            EXPECT_GE(places[0], RetourAuPlusTot);
            EXPECT_LE(places[0], RetourAuPlusTard);
        }
    }
}

TEST(Retour, NiRapideNiSansEffacer)
{
    TiragePondere tirage(medianes({4, 4, 4, 4, 4, 4}), 0, 99999);
    Compteur hasard(7);
    const int rapide = tirage.suivant(hasard);
    tirage.gagne(4.0, false, hasard); // the median itself is not slow
    // Eight draws go past the latest return place, so a return wrongly planned would show up.
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(tirage.suivant(hasard), rapide);
    }
}

// Slow wins in a row each get a draw of their own, all within 3 to 6 draws.
TEST(Retour, PlusieursALaFois)
{
    TiragePondere tirage(medianes({4, 4, 4, 4, 4, 4}), 1000, 99999);
    Weyl hasard(99);
    std::map<int, int> lents; // number → draw that gave it
    std::map<int, std::vector<int>> revus;
    for (int i = 0; i < 40; ++i) {
        const int n = tirage.suivant(hasard);
        // A number already seen is a return. It is won quickly this time so that it isn't planned
        // again; a third sight would make its list too long.
        if (lents.count(n)) {
            revus[n].push_back(i);
            tirage.gagne(1.0, false, hasard);
            continue;
        }
        lents[n] = i;
        tirage.gagne(9.0, false, hasard);
    }
    for (const auto &[n, places] : revus) {
        ASSERT_EQ(places.size(), 1u) << n;
        EXPECT_GE(places[0] - lents[n], RetourAuPlusTot) << n;
        EXPECT_LE(places[0] - lents[n], RetourAuPlusTard) << n;
    }
    // Guards the loop above, which would pass without checking anything if no number came back.
    EXPECT_GT(revus.size(), 5u);
}

} // namespace
} // namespace tivarel::series
