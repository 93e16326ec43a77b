// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/runtime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

namespace tivarel::runtime {

namespace {

constexpr bool estChiffre(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double lireNombre(std::string_view texte, Decimales decimales)
{
    std::size_t i = 0;
    const std::size_t fin = texte.size();
    while (i < fin && texte[i] == ' ') {
        ++i;
    }
    bool negatif = false;
    if (i < fin && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    const std::size_t debut = i;
    while (i < fin && estChiffre(texte[i])) {
        ++i;
    }
    const std::size_t chiffresEntiers = i - debut;
    std::size_t chiffresDecimaux = 0;
    const bool virgule = i < fin && texte[i] == ',' && decimales == Decimales::PointOuVirgule;
    if (i < fin && (texte[i] == '.' || virgule)) {
        std::size_t j = i + 1;
        while (j < fin && estChiffre(texte[j])) {
            ++j;
        }
        chiffresDecimaux = j - i - 1;
        if (chiffresDecimaux > 0) {
            i = j;
        }
    }
    if (chiffresEntiers + chiffresDecimaux == 0) {
        return 0.0;
    }

    // from_chars reads "22", "2.5" and ".5" alike; it leaves the value alone when it does not fit
    // in a double: a number with a non-zero whole part is then too large, any other too small.
    // from_chars knows only the point: a comma is read from a copy with a point in its place.
    std::string copie;
    const char *premier = texte.data() + debut;
    const char *dernier = texte.data() + i;
    if (virgule && chiffresDecimaux > 0) {
        copie.assign(premier, dernier);
        copie[chiffresEntiers] = '.';
        premier = copie.data();
        dernier = copie.data() + copie.size();
    }
    double valeur = 0.0;
    const auto lu = std::from_chars(premier, dernier, valeur, std::chars_format::fixed);
    if (lu.ec == std::errc::result_out_of_range) {
        const bool grand =
            std::any_of(premier, premier + chiffresEntiers, [](char c) { return c != '0'; });
        valeur = grand ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negatif ? -valeur : valeur;
}

double arrondir(double valeur)
{
    // The default floating-point rounding mode is to nearest, halves to even.
    return std::nearbyint(valeur);
}

double partieEntiere(double valeur)
{
    return std::floor(valeur);
}

std::string ecrireNombre(double valeur)
{
    if (valeur == 0.0) {
        return "0";
    }
    // Fixed notation of the largest double, or of the smallest with all its decimals, fits here.
    std::array<char, 800> tampon{};
    const auto resultat = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur,
                                        std::chars_format::fixed);
    return {tampon.data(), resultat.ptr};
}

std::string ecrireNombreVirgule(double valeur)
{
    std::string ecrit = ecrireNombre(valeur);
    std::replace(ecrit.begin(), ecrit.end(), '.', ',');
    return ecrit;
}

std::string ecrireNombreSigne(double valeur)
{
    return std::signbit(valeur) && valeur != 0.0 ? ecrireNombre(valeur)
                                                 : " " + ecrireNombre(valeur);
}

std::string ecrireDuree(std::int64_t secondes)
{
    if (secondes < 0) {
        secondes = 0;
    }
    const auto heures = static_cast<int>((secondes / 3600) % 24);
    const auto minutes = static_cast<int>((secondes / 60) % 60);
    const auto reste = static_cast<int>(secondes % 60);
    std::array<char, 16> tampon{};
    std::snprintf(tampon.data(), tampon.size(), "%02d:%02d:%02d", heures, minutes, reste);
    return tampon.data();
}

std::int64_t HorlogeStable::secondes() const
{
    using namespace std::chrono;
    return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

DateLocale CalendrierSysteme::maintenant() const
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {static_cast<std::int64_t>(t), static_cast<std::int32_t>(local.tm_gmtoff)};
}

void GenerateurAleatoire::reinitialiser()
{
    if (m_graineFixe) {
        m_generateur.seed(*m_graineFixe);
        return;
    }
    const auto maintenant = std::chrono::system_clock::now().time_since_epoch();
    m_generateur.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(maintenant).count()));
}

} // namespace tivarel::runtime
