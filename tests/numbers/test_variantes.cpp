// SPDX-License-Identifier: GPL-3.0-or-later
// The six tables, one per spelling and country: entries at the numbers where they part, each whole
// table against a speller written here from the rules (not from the table's steps), and the cache
// that builds each table once, when it is first asked for; for each table, the short list of the
// entries that may be its widest, which the build writes into the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include "numbers/integrees.h"
#include "numbers/largeurs.h"
#include "numbers/tables.h"

using namespace tivarel::numbers;

namespace {

// Every table built once for the whole file.
const TableNombres &table(Orthographe orthographe, Pays pays)
{
    static TablesNombres tables;
    return tables.table(orthographe, pays);
}

// The words of n in the three countries, in one spelling.
struct Ligne
{
    int n;
    std::array<const char *, 3> mots; // France, Belgium, Switzerland
};

void comparer(Orthographe orthographe, const Ligne &ligne)
{
    for (const Pays pays : LesPays) {
        EXPECT_EQ(table(orthographe, pays)[ligne.n],
                  std::string_view(ligne.mots[static_cast<std::size_t>(pays)]))
            << ligne.n << " in " << nomDe(orthographe) << ", " << nomDe(pays);
    }
}

// Hyphens only between the tens and the units below 100, never next to "et".
TEST(Tables, orthographeTraditionnelle)
{
    const Ligne lignes[] = {
        {21, {"vingt et un", "vingt et un", "vingt et un"}},
        {70, {"soixante-dix", "septante", "septante"}},
        {71, {"soixante et onze", "septante et un", "septante et un"}},
        {77, {"soixante-dix-sept", "septante-sept", "septante-sept"}},
        {80, {"quatre-vingts", "quatre-vingts", "huitante"}},
        {81, {"quatre-vingt-un", "quatre-vingt-un", "huitante et un"}},
        {90, {"quatre-vingt-dix", "nonante", "nonante"}},
        {91, {"quatre-vingt-onze", "nonante et un", "nonante et un"}},
        {99, {"quatre-vingt-dix-neuf", "nonante-neuf", "nonante-neuf"}},
        {100, {"cent", "cent", "cent"}},
        {180, {"cent quatre-vingts", "cent quatre-vingts", "cent huitante"}},
        {200, {"deux cents", "deux cents", "deux cents"}},
        {201, {"deux cent un", "deux cent un", "deux cent un"}},
        {1000, {"mille", "mille", "mille"}},
        {2000, {"deux mille", "deux mille", "deux mille"}},
        {21000, {"vingt et un mille", "vingt et un mille", "vingt et un mille"}},
        {71071,
         {"soixante et onze mille soixante et onze", "septante et un mille septante et un",
          "septante et un mille septante et un"}},
        {80080,
         {"quatre-vingt mille quatre-vingts", "quatre-vingt mille quatre-vingts",
          "huitante mille huitante"}},
        {94494,
         {"quatre-vingt-quatorze mille quatre cent quatre-vingt-quatorze",
          "nonante-quatre mille quatre cent nonante-quatre",
          "nonante-quatre mille quatre cent nonante-quatre"}},
        {99999,
         {"quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf",
          "nonante-neuf mille neuf cent nonante-neuf",
          "nonante-neuf mille neuf cent nonante-neuf"}},
        {100000, {"cent mille", "cent mille", "cent mille"}},
    };
    for (const Ligne &ligne : lignes) {
        comparer(Orthographe::Traditionnelle, ligne);
    }
}

// Every word joined by hyphens, "et" included.
TEST(Tables, orthographeRectifiee)
{
    const Ligne lignes[] = {
        {21, {"vingt-et-un", "vingt-et-un", "vingt-et-un"}},
        {70, {"soixante-dix", "septante", "septante"}},
        {71, {"soixante-et-onze", "septante-et-un", "septante-et-un"}},
        {77, {"soixante-dix-sept", "septante-sept", "septante-sept"}},
        {80, {"quatre-vingts", "quatre-vingts", "huitante"}},
        {81, {"quatre-vingt-un", "quatre-vingt-un", "huitante-et-un"}},
        {90, {"quatre-vingt-dix", "nonante", "nonante"}},
        {91, {"quatre-vingt-onze", "nonante-et-un", "nonante-et-un"}},
        {99, {"quatre-vingt-dix-neuf", "nonante-neuf", "nonante-neuf"}},
        {100, {"cent", "cent", "cent"}},
        {180, {"cent-quatre-vingts", "cent-quatre-vingts", "cent-huitante"}},
        {200, {"deux-cents", "deux-cents", "deux-cents"}},
        {201, {"deux-cent-un", "deux-cent-un", "deux-cent-un"}},
        {1000, {"mille", "mille", "mille"}},
        {2000, {"deux-mille", "deux-mille", "deux-mille"}},
        {21000, {"vingt-et-un-mille", "vingt-et-un-mille", "vingt-et-un-mille"}},
        {71071,
         {"soixante-et-onze-mille-soixante-et-onze", "septante-et-un-mille-septante-et-un",
          "septante-et-un-mille-septante-et-un"}},
        {80080,
         {"quatre-vingt-mille-quatre-vingts", "quatre-vingt-mille-quatre-vingts",
          "huitante-mille-huitante"}},
        {94494,
         {"quatre-vingt-quatorze-mille-quatre-cent-quatre-vingt-quatorze",
          "nonante-quatre-mille-quatre-cent-nonante-quatre",
          "nonante-quatre-mille-quatre-cent-nonante-quatre"}},
        {99999,
         {"quatre-vingt-dix-neuf-mille-neuf-cent-quatre-vingt-dix-neuf",
          "nonante-neuf-mille-neuf-cent-nonante-neuf",
          "nonante-neuf-mille-neuf-cent-nonante-neuf"}},
        {100000, {"cent-mille", "cent-mille", "cent-mille"}},
    };
    for (const Ligne &ligne : lignes) {
        comparer(Orthographe::Rectifiee, ligne);
    }
}

// A speller written from the rules, by splitting the number into its thousands, hundreds, tens
// and units. `espace` joins the words (and "et"); a hyphen always joins tens and units.
class Epeleur
{
public:
    Epeleur(Orthographe orthographe, Pays pays)
        : m_espace(orthographe == Orthographe::Rectifiee ? "-" : " "), m_pays(pays)
    {
    }

    std::string operator()(int n) const
    {
        if (n == 0) {
            return "z\xC3\xA9ro";
        }
        const int milliers = n / 1000;
        const int reste = n % 1000;
        if (milliers == 0) {
            return moinsDeMille(reste, true);
        }
        // "mille" alone, never "un mille"; the thousands before it are never last.
        std::string mots =
            milliers == 1 ? "mille" : moinsDeMille(milliers, false) + m_espace + "mille";
        return reste == 0 ? mots : mots + m_espace + moinsDeMille(reste, true);
    }

private:
    static constexpr const char *Petits[] = {
        "",     "un",  "deux", "trois", "quatre", "cinq",     "six",    "sept", "huit",
        "neuf", "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize"};

    // The tens of one word in this country, or nothing.
    std::string dizaine(int d) const
    {
        switch (d) {
        case 2:
            return "vingt";
        case 3:
            return "trente";
        case 4:
            return "quarante";
        case 5:
            return "cinquante";
        case 6:
            return "soixante";
        case 7:
            return m_pays == Pays::France ? "" : "septante";
        case 8:
            return m_pays == Pays::Suisse ? "huitante" : "";
        case 9:
            return m_pays == Pays::France ? "" : "nonante";
        default:
            return "";
        }
    }

    std::string et(const std::string &avant, const char *apres) const
    {
        return avant + m_espace + "et" + m_espace + apres;
    }

    // 1 to 99; `dernier` when nothing follows in the number (quatre-vingts keeps its s).
    std::string moinsDeCent(int n, bool dernier) const
    {
        if (n <= 16) {
            return Petits[n];
        }
        if (n < 20) {
            return std::string("dix-") + Petits[n - 10];
        }
        const int d = n / 10;
        const int u = n % 10;
        if (const std::string mot = dizaine(d); !mot.empty()) {
            return u == 0 ? mot : u == 1 ? et(mot, "un") : mot + "-" + Petits[u];
        }
        if (d == 7) { // soixante and 10 to 19
            return u == 1 ? et("soixante", "onze") : "soixante-" + moinsDeCent(10 + u, dernier);
        }
        // quatre-vingts, and quatre-vingt- before 1 to 19
        const int suite = n - 80;
        return suite == 0 ? (dernier ? "quatre-vingts" : "quatre-vingt")
                          : "quatre-vingt-" + moinsDeCent(suite, dernier);
    }

    // 1 to 999; cents keeps its s only when last.
    std::string moinsDeMille(int n, bool dernier) const
    {
        const int centaines = n / 100;
        const int reste = n % 100;
        if (centaines == 0) {
            return moinsDeCent(reste, dernier);
        }
        std::string mots =
            centaines == 1 ? "cent" : std::string(Petits[centaines]) + m_espace + "cent";
        if (reste == 0) {
            return centaines > 1 && dernier ? mots + "s" : mots;
        }
        return mots + m_espace + moinsDeCent(reste, dernier);
    }

    std::string m_espace;
    Pays m_pays;
};

struct Variante
{
    Orthographe orthographe;
    Pays pays;
};

class TableEntiere : public testing::TestWithParam<Variante>
{
};

TEST_P(TableEntiere, commeLesRegles)
{
    const auto [orthographe, pays] = GetParam();
    const TableNombres &mots = table(orthographe, pays);
    const Epeleur epeler(orthographe, pays);
    int fautes = 0;
    for (int n = 0; n <= DerniereEntree && fautes < 10; ++n) {
        const std::string attendu = epeler(n);
        if (mots[n] != attendu) {
            ADD_FAILURE() << n << ": \"" << mots[n] << "\", expected \"" << attendu << "\"";
            ++fautes;
        }
    }
}

// Equal texts must mean equal numbers; no entry is empty; the letters a to z, the hyphen, the
// space in the traditional spelling only, and "é" in "zéro" only.
TEST_P(TableEntiere, distinctesEtBienFormees)
{
    const auto [orthographe, pays] = GetParam();
    const TableNombres &mots = table(orthographe, pays);
    const bool espaces = orthographe == Orthographe::Traditionnelle;
    std::unordered_set<std::string_view> vues;
    int fautes = 0;
    for (int n = 0; n <= DerniereEntree && fautes < 10; ++n) {
        const std::string_view entree = mots[n];
        const std::string_view lettres = n == 0 ? entree.substr(entree.find("ro")) : entree;
        const bool forme = !entree.empty() && vues.insert(entree).second &&
                           lettres.find_first_not_of(espaces ? "abcdefghijklmnopqrstuvwxyz -"
                                                             : "abcdefghijklmnopqrstuvwxyz-") ==
                               std::string_view::npos;
        if (!forme) {
            ADD_FAILURE() << n << ": \"" << entree << "\"";
            ++fautes;
        }
    }
    EXPECT_EQ(mots[0], "z\xC3\xA9ro");
}

// How many times each byte appears in a text.
std::array<int, 256> lettres(std::string_view texte)
{
    std::array<int, 256> n{};
    for (const char c : texte) {
        ++n[static_cast<unsigned char>(c)];
    }
    return n;
}

bool contient(const std::array<int, 256> &a, const std::array<int, 256> &b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i]) {
            return false;
        }
    }
    return true;
}

// The list written into the program is the one computed from the table, each entry under its
// own number.
TEST_P(TableEntiere, laListeDesPlusLargesEstCelleDeLaTable)
{
    const auto [orthographe, pays] = GetParam();
    const TableNombres &table = ::table(orthographe, pays);
    const std::vector<int> attendus = chercherLesPlusLarges(table);
    const PlusLarges liste = lesPlusLarges(orthographe, pays);
    ASSERT_EQ(liste.taille, attendus.size());
    for (std::size_t i = 0; i < liste.taille; ++i) {
        EXPECT_EQ(liste.nombres[i], attendus[i]) << i;
        EXPECT_EQ(liste.mots(i), table[liste.nombres[i]]) << liste.nombres[i];
    }
}

// Every entry long enough to be estimated has all its letters, as many times at least, in an entry
// of the list: in no font is it the widest alone. And the list is short.
TEST_P(TableEntiere, laListeTientLesLettresDeChaqueLongueEntree)
{
    const auto [orthographe, pays] = GetParam();
    const TableNombres &table = ::table(orthographe, pays);
    const PlusLarges liste = lesPlusLarges(orthographe, pays);
    EXPECT_LT(liste.taille, 1000u);
    std::vector<std::array<int, 256>> retenues;
    for (std::size_t i = 0; i < liste.taille; ++i) {
        retenues.push_back(lettres(liste.mots(i)));
    }
    std::size_t plusLongue = 0;
    for (int n = 0; n <= DerniereEntree; ++n) {
        plusLongue = std::max(plusLongue, table[n].size());
    }
    const std::size_t seuil = longueurAEstimer(table);
    EXPECT_GE(seuil + 8, plusLongue); // at most 8 shorter than the longest entry
    int estimees = 0;
    for (int n = 0; n <= DerniereEntree; ++n) {
        if (table[n].size() < seuil) {
            continue;
        }
        ++estimees;
        const std::array<int, 256> l = lettres(table[n]);
        const bool tenue =
            std::any_of(retenues.begin(), retenues.end(),
                        [&](const std::array<int, 256> &r) { return contient(r, l); });
        EXPECT_TRUE(tenue) << n << " \"" << table[n] << "\"";
    }
    EXPECT_GT(estimees, static_cast<int>(liste.taille));
}

std::string nomDeVariante(const testing::TestParamInfo<Variante> &info)
{
    return std::string(nomDe(info.param.orthographe)) + "_" + std::string(nomDe(info.param.pays));
}

INSTANTIATE_TEST_SUITE_P(SixTables, TableEntiere,
                         testing::Values(Variante{Orthographe::Traditionnelle, Pays::France},
                                         Variante{Orthographe::Traditionnelle, Pays::Belgique},
                                         Variante{Orthographe::Traditionnelle, Pays::Suisse},
                                         Variante{Orthographe::Rectifiee, Pays::France},
                                         Variante{Orthographe::Rectifiee, Pays::Belgique},
                                         Variante{Orthographe::Rectifiee, Pays::Suisse}),
                         nomDeVariante);

// Nothing is built before it is asked for, and nothing twice.
TEST(TablesNombres, construitChaqueTableUneFoisAuBesoin)
{
    TablesNombres tables;
    EXPECT_EQ(tables.construites(), 0);
    const TableNombres &suisse = tables.table(Orthographe::Rectifiee, Pays::Suisse);
    EXPECT_EQ(tables.construites(), 1);
    EXPECT_EQ(suisse[81], "huitante-et-un");
    const TableNombres &france = tables.table(Orthographe::Traditionnelle, Pays::France);
    EXPECT_EQ(tables.construites(), 2);
    EXPECT_EQ(france[81], "quatre-vingt-un");
    EXPECT_EQ(&tables.table(Orthographe::Rectifiee, Pays::Suisse), &suisse);
    EXPECT_EQ(&tables.table(Orthographe::Traditionnelle, Pays::France), &france);
    EXPECT_EQ(tables.construites(), 2);
}

// The default table is the traditional one of France.
TEST(TablesNombres, parDefautLaFrance)
{
    const TableNombres defaut = ConstruireNombres();
    const TableNombres &france = table(Orthographe::Traditionnelle, Pays::France);
    for (int n = 0; n <= DerniereEntree; ++n) {
        if (defaut[n] != france[n]) {
            FAIL() << n;
        }
    }
    EXPECT_EQ(defaut.octets(), france.octets());
}

// The short names that the settings, the command line and the record book write, and back.
TEST(Variantes, nomsCourts)
{
    for (const Orthographe o : LesOrthographes) {
        EXPECT_EQ(orthographeDe(nomDe(o)), o);
    }
    for (const Pays p : LesPays) {
        EXPECT_EQ(paysDe(nomDe(p)), p);
    }
    EXPECT_EQ(nomDe(Orthographe::Traditionnelle), "traditionnelle");
    EXPECT_EQ(nomDe(Orthographe::Rectifiee), "rectifiee");
    EXPECT_EQ(nomDe(Pays::France), "france");
    EXPECT_EQ(nomDe(Pays::Belgique), "belgique");
    EXPECT_EQ(nomDe(Pays::Suisse), "suisse");
    // "rectifiée" with its accent, which the short names never have.
    const std::string accent = std::string("rectifi") + "\xC3\xA9" + "e";
    for (const std::string_view faux :
         {std::string_view(""), std::string_view("Suisse"), std::string_view(accent),
          std::string_view("france "), std::string_view("fr")}) {
        EXPECT_FALSE(orthographeDe(faux)) << faux;
        EXPECT_FALSE(paysDe(faux)) << faux;
    }
}

} // namespace
