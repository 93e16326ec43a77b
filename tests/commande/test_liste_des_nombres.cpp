// SPDX-License-Identifier: GPL-3.0-or-later
// tivarel --nombres: the whole table on the standard output, in the spelling and country asked
// for, and a French message with the status of a wrong use for a value it does not know.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commande/commande.h"
#include "numbers/nombres.h"

using tivarel::commande::executer;
using tivarel::commande::MauvaiseUtilisation;
using tivarel::commande::Reussite;

namespace {

struct Sortie
{
    std::optional<int> statut;
    std::string sortie;
    std::string erreurs;
};

Sortie lancer(const QStringList &options)
{
    std::ostringstream sortie;
    std::ostringstream erreurs;
    const std::optional<int> statut =
        executer(QStringList{QStringLiteral("tivarel")} + options, sortie, erreurs);
    return {statut, sortie.str(), erreurs.str()};
}

std::vector<std::string> lignes(const std::string &texte)
{
    std::vector<std::string> resultat;
    std::istringstream flux(texte);
    for (std::string ligne; std::getline(flux, ligne);) {
        resultat.push_back(ligne);
    }
    return resultat;
}

TEST(CommandeNombres, ecritLaTableUneEntreeParLigne)
{
    const struct
    {
        QStringList options;
        int n;
        const char *mots;
    } cas[] = {
        {{"--nombres"}, 0, "z\xC3\xA9ro"},
        {{"--nombres"}, 71, "soixante et onze"},
        {{"--nombres"}, 100000, "cent mille"},
        {{"--nombres", "--orthographe", "rectifiee"}, 80080, "quatre-vingt-mille-quatre-vingts"},
        {{"--nombres", "--pays", "belgique"}, 91, "nonante et un"},
        {{"--nombres", "--pays=suisse", "--orthographe=rectifiee"}, 81, "huitante-et-un"},
        {{"--pays", "suisse", "--nombres"}, 99999, "nonante-neuf mille neuf cent nonante-neuf"},
        // Capitals and accents, as a French user writes the names.
        {{"--nombres", "--pays", "Suisse"}, 80, "huitante"},
        {{"--nombres", "--pays", "SUISSE"}, 80, "huitante"},
        {{"--nombres", "--pays", "Belgique"}, 71, "septante et un"},
        {{"--nombres", "--pays", "France"}, 71, "soixante et onze"},
        {{"--nombres", "--orthographe", "rectifi\u00E9e"}, 21, "vingt-et-un"},
        {{"--nombres", "--orthographe", "Rectifi\u00E9e", "--pays", "Belgique"},
         71,
         "septante-et-un"},
        {{"--nombres", "--orthographe", "RECTIFI\u00C9E"}, 21, "vingt-et-un"},
        {{"--nombres", "--orthographe", "rectifie\u0301e"}, 200, "deux-cents"},
        {{"--nombres", "--orthographe", "Traditionnelle"}, 21, "vingt et un"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const Sortie s = lancer(c.options);
        EXPECT_EQ(s.statut, Reussite);
        EXPECT_EQ(s.erreurs, "");
        ASSERT_TRUE(s.sortie.ends_with('\n'));
        const std::vector<std::string> l = lignes(s.sortie);
        ASSERT_EQ(l.size(), 100001u);
        EXPECT_EQ(l[static_cast<std::size_t>(c.n)], c.mots);
    }
}

// Without a choice: the table the window shows by default, byte for byte.
TEST(CommandeNombres, parDefautLaTableTraditionnelleDeFrance)
{
    const tivarel::numbers::TableNombres table = tivarel::numbers::ConstruireNombres();
    std::string attendu;
    for (int n = 0; n <= tivarel::numbers::DerniereEntree; ++n) {
        attendu += table[n];
        attendu += '\n';
    }
    EXPECT_EQ(lancer({"--nombres"}).sortie, attendu);
}

TEST(CommandeNombres, mauvaiseUtilisation)
{
    const struct
    {
        QStringList options;
        const char *message;
    } cas[] = {
        {{"--nombres", "--pays", "Suise"}, "valeur inconnue \xC2\xAB Suise \xC2\xBB pour --pays"},
        {{"--nombres", "--orthographe", "rectifi\u00E9"}, "pour --orthographe"},
        {{"--nombres", "--pays", "fr"}, "pour --pays"},
        {{"--nombres", "--orthographe", ""}, "valeur inconnue \xC2\xAB  \xC2\xBB"},
        {{"--nombres", "--pays"}, "il manque la valeur"},
        {{"--pays", "belgique"}, "vont avec --nombres"},
        {{"--orthographe", "rectifiee"}, "vont avec --nombres"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const Sortie s = lancer(c.options);
        EXPECT_EQ(s.statut, MauvaiseUtilisation);
        EXPECT_EQ(s.sortie, "");
        EXPECT_NE(s.erreurs.find(c.message), std::string::npos) << s.erreurs;
        EXPECT_NE(s.erreurs.find("tivarel --help"), std::string::npos);
    }
}

TEST(CommandeNombres, aide)
{
    const Sortie s = lancer({"--help"});
    EXPECT_EQ(s.statut, Reussite);
    for (const char *option :
         {"--nombres", "--orthographe traditionnelle|rectifiee", "--pays france|belgique|suisse"}) {
        EXPECT_NE(s.sortie.find(option), std::string::npos) << option;
    }
}

} // namespace
