// SPDX-License-Identifier: GPL-3.0-or-later
#include "series/pratique.h"

#include <algorithm>
#include <cmath>

#include "series/calculs.h"

namespace tivarel::series {

namespace {

struct NomLongueur
{
    Longueur longueur;
    std::string_view nom;
};

constexpr std::array<NomLongueur, 5> NomsLongueurs = {{{Longueur::Libre, "libre"},
                                                       {Longueur::DixNombres, "10"},
                                                       {Longueur::VingtNombres, "20"},
                                                       {Longueur::DeuxMinutes, "2min"},
                                                       {Longueur::CinqMinutes, "5min"}}};

// The index of the real r in [0, 1) among `n` equal parts.
int parmi(int n, double r)
{
    return std::clamp(static_cast<int>(std::floor(r * n)), 0, n - 1);
}

} // namespace

std::string_view nomDe(Longueur longueur)
{
    for (const NomLongueur &n : NomsLongueurs) {
        if (n.longueur == longueur) {
            return n.nom;
        }
    }
    return NomsLongueurs[0].nom;
}

std::optional<Longueur> longueurDe(std::string_view nom)
{
    for (const NomLongueur &n : NomsLongueurs) {
        if (n.nom == nom) {
            return n.longueur;
        }
    }
    return std::nullopt;
}

std::optional<int> nombresVoulus(Longueur longueur)
{
    switch (longueur) {
    case Longueur::DixNombres:
        return 10;
    case Longueur::VingtNombres:
        return 20;
    default:
        return std::nullopt;
    }
}

std::optional<std::int64_t> secondesVoulues(Longueur longueur)
{
    switch (longueur) {
    case Longueur::DeuxMinutes:
        return 120;
    case Longueur::CinqMinutes:
        return 300;
    default:
        return std::nullopt;
    }
}

bool serieFinie(Longueur longueur, int gagnes, std::int64_t secondes)
{
    const std::optional<int> nombres = nombresVoulus(longueur);
    const std::optional<std::int64_t> duree = secondesVoulues(longueur);
    return (nombres && gagnes >= *nombres) || (duree && secondes >= *duree);
}

std::string ecrireMinutes(std::int64_t secondes)
{
    secondes = std::max<std::int64_t>(secondes, 0);
    const std::int64_t minutes = secondes / 60;
    const std::int64_t reste = secondes % 60;
    if (minutes == 0) {
        return std::to_string(reste) + " s";
    }
    std::string texte = std::to_string(minutes) + " min";
    if (reste != 0) {
        texte += ' ' + std::to_string(reste) + " s";
    }
    return texte;
}

std::string ecrireDixiemes(double rendement)
{
    const auto dixiemes = static_cast<std::int64_t>(std::llround(std::max(rendement, 0.0) * 10));
    return std::to_string(dixiemes / 10) + ',' + std::to_string(dixiemes % 10);
}

Bilan faireBilan(int gagnes, std::int64_t secondes, double rendement,
                 std::optional<double> rendementPrecedent)
{
    Bilan bilan;
    // French writes «0 nombre» and «1 nombre» in the singular.
    bilan.resultat = std::to_string(gagnes) + (gagnes > 1 ? " nombres en " : " nombre en ") +
                     ecrireMinutes(secondes) + " \u2014 " + ecrireDixiemes(rendement) +
                     " par minute";
    if (!rendementPrecedent) {
        return bilan;
    }
    // The rates are both cut to tenths: compared in tenths, so that 5,0 and 5,0 are the same.
    const auto dixiemes = [](double r) { return std::llround(r * 10); };
    const std::string avant = " (" + ecrireDixiemes(*rendementPrecedent) + ')';
    if (dixiemes(rendement) > dixiemes(*rendementPrecedent)) {
        bilan.comparaison = "Mieux que la dernière fois" + avant;
    } else if (dixiemes(rendement) == dixiemes(*rendementPrecedent)) {
        bilan.comparaison = "Aussi bien que la dernière fois" + avant;
    } else if (rendement >= PresqueAussiBien * *rendementPrecedent) {
        bilan.comparaison = "Presque aussi bien que la dernière fois";
    } else {
        bilan.comparaison = "Chaque série t'entraîne : continue !";
    }
    return bilan;
}

TiragePondere::TiragePondere(const Medianes &medianes, double minimum, double maximum)
    : m_medianes(medianes), m_bas(calculerTirage(FormeTirage::Suivant, minimum, maximum, 0.0)),
      m_haut(calculerTirage(FormeTirage::Suivant, minimum, maximum, runtime::PresqueUn))
{
    using numbers::Genres;
    // The weight of each kind present: its median, or the median of the known ones.
    std::vector<double> connues;
    for (const std::optional<double> &m : medianes) {
        if (m && *m > 0) {
            connues.push_back(*m);
        }
    }
    std::sort(connues.begin(), connues.end());
    const double parDefaut = connues.empty() ? 1.0 : connues[connues.size() / 2];
    std::array<double, Genres.size()> poids{};
    std::array<bool, Genres.size()> fixe{};
    int presents = 0;
    for (std::size_t g = 0; g < Genres.size(); ++g) {
        if (Genres[g].jusqua < m_bas || Genres[g].de > m_haut) {
            fixe[g] = true; // absent: a share of 0
            continue;
        }
        ++presents;
        poids[g] = medianes[g] && *medianes[g] > 0 ? *medianes[g] : parDefaut;
    }
    // Shares proportional to the weights; a kind below the least share gets it, and the rest is
    // shared again among the others, until none is below.
    double reste = 1.0;
    for (bool change = true; change;) {
        change = false;
        double somme = 0;
        for (std::size_t g = 0; g < Genres.size(); ++g) {
            somme += fixe[g] ? 0 : poids[g];
        }
        for (std::size_t g = 0; g < Genres.size(); ++g) {
            if (!fixe[g]) {
                m_parts[g] = reste * poids[g] / somme;
            }
        }
        for (std::size_t g = 0; g < Genres.size(); ++g) {
            if (!fixe[g] && m_parts[g] < PartMinimale && presents > 1) {
                m_parts[g] = PartMinimale;
                fixe[g] = true;
                reste -= PartMinimale;
                change = true;
            }
        }
    }
    double cumul = 0;
    for (std::size_t g = 0; g < Genres.size(); ++g) {
        cumul += m_parts[g];
        m_cumul[g] = cumul;
    }
}

int TiragePondere::suivant(runtime::SourceAleatoire &hasard)
{
    for (Retour &r : m_retours) {
        --r.dans;
    }
    const auto du = std::find_if(m_retours.begin(), m_retours.end(),
                                 [](const Retour &r) { return r.dans <= 0; });
    if (du != m_retours.end()) {
        m_dernier = du->nombre;
        m_dernierRevenu = true;
        m_retours.erase(du);
        return m_dernier;
    }
    using numbers::Genres;
    const double r = hasard.tirer();
    std::size_t g = 0;
    while (g + 1 < Genres.size() && (r >= m_cumul[g] || m_parts[g] == 0)) {
        ++g;
    }
    while (m_parts[g] == 0 && g > 0) { // the top of the last share, rounded
        --g;
    }
    const int de = std::max(m_bas, Genres[g].de);
    const int jusqua = std::min(m_haut, Genres[g].jusqua);
    m_dernier = de + parmi(jusqua - de + 1, hasard.tirer());
    m_dernierRevenu = false;
    return m_dernier;
}

void TiragePondere::gagne(double secondes, bool efface, runtime::SourceAleatoire &hasard)
{
    if (m_dernier < 0 || m_dernierRevenu) {
        return;
    }
    const std::optional<double> &mediane = m_medianes[numbers::genreDe(m_dernier)];
    const bool lent = mediane && secondes > *mediane;
    const bool attendu = std::any_of(m_retours.begin(), m_retours.end(),
                                     [this](const Retour &r) { return r.nombre == m_dernier; });
    if (!(lent || efface) || attendu) {
        return;
    }
    // One number per draw: the first free place from the one drawn, in turn.
    constexpr int places = RetourAuPlusTard - RetourAuPlusTot + 1;
    const int premier = parmi(places, hasard.tirer());
    for (int i = 0; i < places; ++i) {
        const int dans = RetourAuPlusTot + (premier + i) % places;
        if (std::none_of(m_retours.begin(), m_retours.end(),
                         [dans](const Retour &r) { return r.dans == dans; })) {
            m_retours.push_back({m_dernier, dans});
            return;
        }
    }
}

} // namespace tivarel::series
