// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A class of five children whose patterns are known, written to a real record book through its
// writer, for the overview's tests: Ali steady; Bea slow on 70 to 99; Chloé falling, with 80 to 99
// left unwon a third of the time; Dan absent for 12 days, a little slow on 17 to 69; Emma with too
// few exercises. The moment «now» is the bench calendar's: Monday 22 December 2025, 09:00 in Paris.

#include <QString>

#include <cstdint>
#include <vector>

#include "carnet/enregistreur.h"

namespace tivarel::test {

inline constexpr std::int64_t MaintenantClasse = 1'766'390'400;
inline constexpr std::int32_t DecalageClasse = 3600;
inline constexpr std::int64_t JourClasse = 86400;

struct ExerciceScripte
{
    int nombre;
    double secondes;
    bool reussi = true;
};

// A whole series at the given rate; an unwon exercise is the one in progress at the stop, and
// so the last.
inline void noterSerieScriptee(carnet::Enregistreur &enregistreur, const QString &eleve,
                               std::int64_t debutUtc, double rendement,
                               const std::vector<ExerciceScripte> &exercices)
{
    carnet::Serie s;
    s.id = carnet::nouvelIdentifiant();
    s.eleve = eleve;
    s.debutUtc = debutUtc;
    s.decalage = DecalageClasse;
    s.maximum = 100;
    s.poste = QStringLiteral("salle-b");
    enregistreur.commencer(s);
    int numero = 0;
    int reussis = 0;
    std::optional<carnet::Exercice> enCours;
    for (const ExerciceScripte &e : exercices) {
        const carnet::Exercice exercice{
            carnet::nouvelIdentifiant(), s.id, ++numero, e.nombre, e.reussi, e.secondes, 2};
        if (!e.reussi) {
            enCours = exercice;
            break;
        }
        enregistreur.noter(exercice, {s.id, ++reussis, 60, rendement, {}});
    }
    enregistreur.terminer({s.id, reussis, 60, rendement, enCours});
}

// The five children, each series a day apart.
inline void ecrireClasseScriptee(const QString &chemin)
{
    carnet::Enregistreur enregistreur(chemin);
    const auto jour = [](int j) { return MaintenantClasse - j * JourClasse; };
    for (int i = 0; i < 6; ++i) {
        noterSerieScriptee(enregistreur, QStringLiteral("Ali"), jour(6 - i), 5,
                           {{5, 2}, {30, 3}, {75, 4}, {85, 5}});
        noterSerieScriptee(enregistreur, QStringLiteral("Bea"), jour(6 - i) + 600, 4,
                           {{5, 2}, {30, 3}, {75, 10}, {85, 12}});
        noterSerieScriptee(enregistreur, QStringLiteral("Chloé"), jour(6 - i) + 1200, i < 3 ? 6 : 3,
                           {{5, 2.5}, {30, 3}, {75, 4}, {85, 5, i % 3 != 1}});
        noterSerieScriptee(enregistreur, QStringLiteral("Dan"), jour(17 - i), 5,
                           {{5, 2}, {30, 4.5}, {75, 4}, {85, 5}});
    }
    noterSerieScriptee(enregistreur, QStringLiteral("Emma"), MaintenantClasse - 3600, 2,
                       {{5, 2}, {75, 30}, {85, 9, false}});
}

} // namespace tivarel::test
