// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/nombres.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace tivarel::numbers {

namespace {

// The pieces an entry is made of: a stored word, a single character (the space or hyphen between
// two words, the s of a plural), or an earlier entry (whole, or its first `coupe` characters). The
// cut entries are all plain ASCII, so a character count is a byte count. Each kind is its own
// type, so that every call below compiles to straight copies.
struct Mot
{
    std::string_view mot;
};

struct Signe
{
    char signe;
};

struct Entree
{
    int k;
    int coupe = -1; // -1: the whole entry
};

// The whole entry for k.
constexpr Entree entree(int k)
{
    return {k};
}
// The first `caracteres` characters of the entry for k: a fixed cut, not a search for an s.
constexpr Entree debutDe(int k, int caracteres)
{
    return {k, caracteres};
}
// A word stored as it stands.
constexpr Mot motTel(std::string_view mot)
{
    return {mot};
}

// The words stored as they stand, in every spelling and country. The tens of 70, 80 and 90 and
// the words with "et" depend on the country and the spelling: the first step adds them.
// clang-format off
constexpr std::pair<int, std::string_view> MotsDeBase[] = {
    {0, "zéro"},      {11, "onze"},     {30, "trente"},
    {1, "un"},        {12, "douze"},    {40, "quarante"},
    {2, "deux"},      {13, "treize"},   {50, "cinquante"},
    {3, "trois"},     {14, "quatorze"}, {60, "soixante"},
    {4, "quatre"},    {15, "quinze"},
    {5, "cinq"},      {16, "seize"},
    {6, "six"},       {17, "dix-sept"},
    {7, "sept"},      {18, "dix-huit"},
    {8, "huit"},      {19, "dix-neuf"},
    {9, "neuf"},      {20, "vingt"},
    {10, "dix"},      {100, "cent"},
                      {1000, "mille"},
};
// clang-format on

// "deux cents" less its s, and so on for 200 to 900: the length of each entry less one.
constexpr int CoupeCentaines[] = {9, 10, 11, 9, 8, 9, 9, 9};

// "quatre-vingts" less its s.
constexpr int CoupeQuatreVingts = 12;

// What the spelling and the country change in the construction.
struct Regles
{
    char espace;   // between two words: a space, or a hyphen in the rectified spelling
    bool septante; // 70 and 90 are words of their own: septante, nonante
    bool huitante; // and so is 80: huitante

    // The tens written as one word: their units follow after a hyphen, and "un" after "et".
    constexpr bool simple(int dizaine) const
    {
        return dizaine <= 60 || (dizaine == 80 ? huitante : septante);
    }

    // The thousands before "mille": quatre-vingts loses its s there.
    constexpr Entree milliers(int k) const
    {
        return k == 80 && !huitante ? debutDe(80, CoupeQuatreVingts) : entree(k);
    }
};

constexpr Regles reglesDe(Orthographe orthographe, Pays pays)
{
    return {orthographe == Orthographe::Rectifiee ? '-' : ' ', pays != Pays::France,
            pays == Pays::Suisse};
}

// The construction, written once. Later steps read entries made by earlier ones; `definir` is
// called as definir(n, pieces...) in this order, first to measure, then to write.
template <class Definir> void etapes(const Regles &regles, Definir &&definir)
{
    const Signe espace{regles.espace};
    const Signe trait{'-'};
    // 1. The base words, the country's tens, then "et" joining "un" to the tens of one word, and
    // "onze" to soixante.
    for (const auto &[n, mot] : MotsDeBase) {
        definir(n, motTel(mot));
    }
    definir(70, motTel(regles.septante ? "septante" : "soixante-dix"));
    definir(80, motTel(regles.huitante ? "huitante" : "quatre-vingts"));
    if (regles.septante) {
        definir(90, motTel("nonante"));
    }
    for (int t = 20; t <= 90; t += 10) {
        if (regles.simple(t)) {
            definir(t + 1, entree(t), espace, motTel("et"), espace, entree(1));
        }
    }
    if (!regles.septante) {
        definir(71, entree(60), espace, motTel("et"), espace, entree(11));
    }
    // 2. Multiples of a hundred.
    for (int c = 2; c <= 9; ++c) {
        definir(100 * c, entree(c), espace, entree(100), Signe{'s'});
    }
    // 3. Compound tens, then 72 to 79 where 70 is soixante-dix.
    for (int t = 20; t <= 90; t += 10) {
        if (regles.simple(t)) {
            for (int u = 2; u <= 9; ++u) {
                definir(t + u, entree(t), trait, entree(u));
            }
        }
    }
    if (!regles.septante) {
        for (int n = 72; n <= 79; ++n) {
            definir(n, entree(60), trait, entree(n - 60));
        }
    }
    // 4. 81 to 99 where 80 is quatre-vingts (to 89 only where 90 is nonante).
    if (!regles.huitante) {
        for (int n = 81; n <= (regles.septante ? 89 : 99); ++n) {
            definir(n, debutDe(80, CoupeQuatreVingts), trait, entree(n - 80));
        }
    }
    // 5. 101 to 199.
    for (int n = 101; n <= 199; ++n) {
        definir(n, entree(100), espace, entree(n - 100));
    }
    // 6. 201 to 999 other than the multiples of a hundred.
    for (int c = 2; c <= 9; ++c) {
        for (int r = 1; r <= 99; ++r) {
            definir(100 * c + r, debutDe(100 * c, CoupeCentaines[c - 2]), espace, entree(r));
        }
    }
    // 7. 1001 to 1999.
    for (int r = 1; r <= 999; ++r) {
        definir(1000 + r, entree(1000), espace, entree(r));
    }
    // 8. Multiples of a thousand from 2000 to 100000.
    for (int k = 2; k <= 100; ++k) {
        definir(1000 * k, regles.milliers(k), espace, entree(1000));
    }
    // 9. Thousands with a remainder: the thousands, a space, "mille", a space and the remainder
    // (hyphens in place of the spaces in the rectified spelling). The last three pieces are entry
    // 1000 + r, copied in one piece.
    for (int k = 2; k <= 99; ++k) {
        for (int r = 1; r <= 999; ++r) {
            definir(1000 * k + r, regles.milliers(k), espace, entree(1000 + r));
        }
    }
}

} // namespace

TableNombres ConstruireNombres(Orthographe orthographe, Pays pays)
{
    const Regles regles = reglesDe(orthographe, pays);
    TableNombres table;
    table.m_debutsAlloues = std::make_unique<std::uint32_t[]>(Taille + 1);
    std::uint32_t *const debuts = table.m_debutsAlloues.get();

    // First pass: the length of entry n goes to debuts[n + 1].
    const auto longueur = [&](const auto &piece) -> std::uint32_t {
        using Piece = std::decay_t<decltype(piece)>;
        if constexpr (std::is_same_v<Piece, Mot>) {
            return static_cast<std::uint32_t>(piece.mot.size());
        } else if constexpr (std::is_same_v<Piece, Signe>) {
            return 1;
        } else {
            return piece.coupe >= 0 ? static_cast<std::uint32_t>(piece.coupe) : debuts[piece.k + 1];
        }
    };
    etapes(regles, [&](int n, const auto &...pieces) { debuts[n + 1] = (longueur(pieces) + ...); });

    // The lengths become offsets, and the buffer is allocated once at its exact size.
    for (int n = 0; n < Taille; ++n) {
        debuts[n + 1] += debuts[n];
    }
    table.m_texteAlloue = std::make_unique_for_overwrite<char[]>(debuts[Taille]);
    char *const texte = table.m_texteAlloue.get();

    // Second pass: each entry is written in its place, from the words and the earlier entries.
    const auto ecrire = [&](char *sortie, const auto &piece) -> char * {
        using Piece = std::decay_t<decltype(piece)>;
        if constexpr (std::is_same_v<Piece, Mot>) {
            std::memcpy(sortie, piece.mot.data(), piece.mot.size());
            return sortie + piece.mot.size();
        } else if constexpr (std::is_same_v<Piece, Signe>) {
            *sortie = piece.signe;
            return sortie + 1;
        } else {
            const std::uint32_t taille = piece.coupe >= 0 ? static_cast<std::uint32_t>(piece.coupe)
                                                          : debuts[piece.k + 1] - debuts[piece.k];
            std::memcpy(sortie, texte + debuts[piece.k], taille);
            return sortie + taille;
        }
    };
    etapes(regles, [&](int n, const auto &...pieces) {
        char *sortie = texte + debuts[n];
        ((sortie = ecrire(sortie, pieces)), ...);
    });
    table.m_texte = texte;
    table.m_debuts = debuts;
    return table;
}

TableNombres ConstruireNombres()
{
    return ConstruireNombres(Orthographe::Traditionnelle, Pays::France);
}

} // namespace tivarel::numbers
