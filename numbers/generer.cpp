// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: writes the C++ source of what integrees.h declares, from ConstruireNombres and
// chercherLesPlusLarges. The texts become string literals and the offsets arrays of constants, all
// in read-only data.
//
//   tivarel_generer_tables <source to write> <tables to write whole: orthographe/pays ...>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/largeurs.h"
#include "numbers/nombres.h"

using namespace tivarel::numbers;

namespace {

std::string nomCpp(Orthographe orthographe, Pays pays)
{
    return std::string(nomDe(orthographe)) + "_" + std::string(nomDe(pays));
}

// A string literal cut into lines; every byte that is not plain printable ASCII as an octal escape.
void ecrireTexte(std::ofstream &sortie, std::string_view texte)
{
    constexpr std::size_t ParLigne = 96;
    for (std::size_t debut = 0; debut < texte.size() || debut == 0; debut += ParLigne) {
        sortie << "    \"";
        for (const char c : texte.substr(debut, ParLigne)) {
            const auto octet = static_cast<unsigned char>(c);
            if (octet < 0x20 || octet > 0x7E || c == '"' || c == '\\' || c == '?') {
                char echappe[8];
                std::snprintf(echappe, sizeof echappe, "\\%03o", octet);
                sortie << echappe;
            } else {
                sortie << c;
            }
        }
        sortie << "\"\n";
    }
}

template <class Entier>
void ecrireNombres(std::ofstream &sortie, const std::vector<Entier> &nombres)
{
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        sortie << nombres[i] << (i + 1 < nombres.size() ? (i % 16 == 15 ? ",\n" : ",") : "\n");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <source> [orthographe/pays ...]\n", argv[0]);
        return 2;
    }
    std::vector<std::string> entieres(argv + 2, argv + argc);
    std::ofstream sortie(argv[1]);
    sortie << "// Written by the build (tivarel_generer_tables): do not edit.\n"
              "#include \"numbers/integrees.h\"\n\n"
              "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n\n"
              "namespace tivarel::numbers {\n\nnamespace {\n\n";
    std::ostringstream tables;
    std::ostringstream listes;
    for (const Orthographe orthographe : LesOrthographes) {
        for (const Pays pays : LesPays) {
            const TableNombres table = ConstruireNombres(orthographe, pays);
            const std::string nom = nomCpp(orthographe, pays);
            const char *const choix[] = {"Traditionnelle", "Rectifiee", "France", "Belgique",
                                         "Suisse"};
            const auto si = [&](std::ostringstream &o) -> std::ostringstream & {
                o << "    if (orthographe == Orthographe::"
                  << choix[static_cast<std::size_t>(orthographe)]
                  << " && pays == Pays::" << choix[2 + static_cast<std::size_t>(pays)]
                  << ") {\n        return ";
                return o;
            };
            const std::string chemin =
                std::string(nomDe(orthographe)) + "/" + std::string(nomDe(pays));
            if (std::find(entieres.begin(), entieres.end(), chemin) != entieres.end()) {
                sortie << "constexpr char Texte_" << nom << "[] =\n";
                ecrireTexte(sortie, table.texte());
                sortie << ";\nconstexpr std::uint32_t Debuts_" << nom << "[] = {\n";
                ecrireNombres(sortie, std::vector<std::uint32_t>(table.debuts(),
                                                                 table.debuts() + Taille + 1));
                sortie << "};\n\n";
                si(tables) << "DonneesTable{Texte_" << nom << ", Debuts_" << nom << "};\n    }\n";
            }

            const std::vector<int> larges = chercherLesPlusLarges(table);
            std::string texte;
            std::vector<std::uint32_t> debuts{0};
            for (const int n : larges) {
                texte += table[n];
                debuts.push_back(static_cast<std::uint32_t>(texte.size()));
            }
            sortie << "constexpr std::int32_t PlusLarges_" << nom << "[] = {\n";
            ecrireNombres(sortie, larges);
            sortie << "};\nconstexpr char TextePlusLarges_" << nom << "[] =\n";
            ecrireTexte(sortie, texte);
            sortie << ";\nconstexpr std::uint32_t DebutsPlusLarges_" << nom << "[] = {\n";
            ecrireNombres(sortie, debuts);
            sortie << "};\n\n";
            si(listes) << "{PlusLarges_" << nom << ", TextePlusLarges_" << nom
                       << ", DebutsPlusLarges_" << nom << ", " << larges.size() << "};\n    }\n";
        }
    }
    sortie
        << "} // namespace\n\n"
           "std::optional<DonneesTable> tableIntegree([[maybe_unused]] Orthographe orthographe,\n"
           "                                        [[maybe_unused]] Pays pays)\n{\n"
        << tables.str()
        << "    return std::nullopt;\n}\n\n"
           "PlusLarges lesPlusLarges(Orthographe orthographe, Pays pays)\n{\n"
        << listes.str() << "    return {};\n}\n\n} // namespace tivarel::numbers\n";
    return sortie.good() ? 0 : 1;
}
