// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/nombres.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace tivarel::numbers {

namespace {

// The pieces an entry is made of: a stored word, or an earlier entry (whole, or its first
// `coupe` characters). The cut entries are all plain ASCII, so a character count is a byte count.
// Each kind is its own type, so that every call below compiles to straight copies.
struct Mot
{
    std::string_view mot;
};

struct Entree
{
    int k;
    int coupe = -1; // -1: the whole entry
};

constexpr Entree E(int k)
{
    return {k};
}
constexpr Entree Debut(int k, int caracteres)
{
    return {k, caracteres};
}
constexpr Mot M(std::string_view mot)
{
    return {mot};
}

// clang-format off
constexpr std::pair<int, std::string_view> MotsDeBase[] = {
    {0, "zéro"},      {11, "onze"},     {30, "trente"},
    {1, "un"},        {12, "douze"},    {40, "quarante"},
    {2, "deux"},      {13, "treize"},   {50, "cinquante"},
    {3, "trois"},     {14, "quatorze"}, {60, "soixante"},
    {4, "quatre"},    {15, "quinze"},   {70, "soixante-dix"},
    {5, "cinq"},      {16, "seize"},    {80, "quatre-vingts"},
    {6, "six"},       {17, "dix-sept"}, {21, "vingt et un"},
    {7, "sept"},      {18, "dix-huit"}, {31, "trente et un"},
    {8, "huit"},      {19, "dix-neuf"}, {41, "quarante et un"},
    {9, "neuf"},      {20, "vingt"},    {51, "cinquante et un"},
    {10, "dix"},      {100, "cent"},    {61, "soixante et un"},
                      {1000, "mille"},  {71, "soixante et onze"},
};
// clang-format on

// "deux cents" less its s, and so on for 200 to 900: the length of each entry less one.
constexpr int CoupeCentaines[] = {9, 10, 11, 9, 8, 9, 9, 9};

// The thousands word before "mille": 80 loses the s of "quatre-vingts".
constexpr Entree Milliers(int k)
{
    return k == 80 ? Debut(80, 12) : E(k);
}

// The construction, written once. Later steps read entries made by earlier ones; `definir` is
// called as definir(n, pieces...) in this order, first to measure, then to write.
template <class Definir> void etapes(Definir &&definir)
{
    // 1. The base words.
    for (const auto &[n, mot] : MotsDeBase) {
        definir(n, M(mot));
    }
    // 2. Multiples of a hundred.
    for (int c = 2; c <= 9; ++c) {
        definir(100 * c, E(c), M(" "), E(100), M("s"));
    }
    // 3. Compound tens, then 72 to 79.
    for (int t : {20, 30, 40, 50, 60}) {
        for (int u = 2; u <= 9; ++u) {
            definir(t + u, E(t), M("-"), E(u));
        }
    }
    for (int n = 72; n <= 79; ++n) {
        definir(n, E(60), M("-"), E(n - 60));
    }
    // 4. 81 to 99.
    for (int n = 81; n <= 99; ++n) {
        definir(n, Debut(80, 12), M("-"), E(n - 80));
    }
    // 5. 101 to 199.
    for (int n = 101; n <= 199; ++n) {
        definir(n, E(100), M(" "), E(n - 100));
    }
    // 6. 201 to 999 other than the multiples of a hundred.
    for (int c = 2; c <= 9; ++c) {
        for (int r = 1; r <= 99; ++r) {
            definir(100 * c + r, Debut(100 * c, CoupeCentaines[c - 2]), M(" "), E(r));
        }
    }
    // 7. 1001 to 1999.
    for (int r = 1; r <= 999; ++r) {
        definir(1000 + r, E(1000), M(" "), E(r));
    }
    // 8. Multiples of a thousand from 2000 to 100000.
    for (int k = 2; k <= 100; ++k) {
        definir(1000 * k, Milliers(k), M(" "), E(1000));
    }
    // 9. Thousands with a remainder: the thousands, a space, "mille", a space and the remainder.
    // The last three pieces are entry 1000 + r, copied in one piece.
    for (int k = 2; k <= 99; ++k) {
        for (int r = 1; r <= 999; ++r) {
            definir(1000 * k + r, Milliers(k), M(" "), E(1000 + r));
        }
    }
}

} // namespace

TableNombres ConstruireNombres()
{
    TableNombres table;
    auto &debuts = table.m_debuts;
    debuts.assign(Taille + 1, 0);

    // First pass: the length of entry n goes to debuts[n + 1].
    const auto longueur = [&](const auto &piece) -> std::uint32_t {
        if constexpr (std::is_same_v<std::decay_t<decltype(piece)>, Mot>) {
            return static_cast<std::uint32_t>(piece.mot.size());
        } else {
            return piece.coupe >= 0 ? static_cast<std::uint32_t>(piece.coupe) : debuts[piece.k + 1];
        }
    };
    etapes([&](int n, const auto &...pieces) { debuts[n + 1] = (longueur(pieces) + ...); });

    // The lengths become offsets, and the buffer is allocated once at its exact size.
    for (int n = 0; n < Taille; ++n) {
        debuts[n + 1] += debuts[n];
    }
    table.m_texte = std::make_unique_for_overwrite<char[]>(debuts[Taille]);
    char *const texte = table.m_texte.get();

    // Second pass: each entry is written in its place, from the words and the earlier entries.
    const auto ecrire = [&](char *sortie, const auto &piece) -> char * {
        if constexpr (std::is_same_v<std::decay_t<decltype(piece)>, Mot>) {
            std::memcpy(sortie, piece.mot.data(), piece.mot.size());
            return sortie + piece.mot.size();
        } else {
            const std::uint32_t taille = piece.coupe >= 0 ? static_cast<std::uint32_t>(piece.coupe)
                                                          : debuts[piece.k + 1] - debuts[piece.k];
            std::memcpy(sortie, texte + debuts[piece.k], taille);
            return sortie + taille;
        }
    };
    etapes([&](int n, const auto &...pieces) {
        char *sortie = texte + debuts[n];
        ((sortie = ecrire(sortie, pieces)), ...);
    });
    return table;
}

} // namespace tivarel::numbers
