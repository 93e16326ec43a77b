// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/apercu.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

#include "carnet/csv.h"
#include "numbers/genres.h"
#include "runtime/qt/reglages.h"

namespace tivarel::carnet {

namespace {

// Turns a class's series and exercises into its overview: a line per child with a cell per group
// of numbers, a trend and alerts, then the class's medians, slowest numbers and weekly chart.
// Releve gathers the exercises' times and reduces them to a Mesures, which apercu joins with the
// series. It goes over the children twice, since a cell can be compared only once the class
// medians are known, and alerts are drawn from the finished cells and trend. The functions at the
// end put these results into words. Instants are UTC seconds, shifted by decalage to find local
// days.
constexpr std::int64_t Jour = 86400;

// A setting read as a number within [bas, haut], its default otherwise.
double reglage(const QSettings &reglages, const QString &cle, double defaut, double bas,
               double haut)
{
    bool ok = false;
    const double valeur = reglages.value(cle).toDouble(&ok);
    // A value out of bounds is not brought back to the nearest one: 150 for a setting limited to
    // 100 gives the default.
    return ok && std::isfinite(valeur) && valeur >= bas && valeur <= haut ? valeur : defaut;
}

// The median of the rates of series [debut, fin).
std::optional<double> medianeDesRendements(const std::vector<const SerieDeLaClasse *> &series,
                                           std::size_t debut, std::size_t fin)
{
    std::vector<double> rendements;
    for (std::size_t i = debut; i < fin; ++i) {
        rendements.push_back(series[i]->rendement);
    }
    return mediane(std::move(rendements));
}

// The series must come oldest first, as apercu sorts them: the last three are compared with the
// three before. With rates 10, 12, 11, 8, 9, 7 and a threshold of 0.2, the medians are 11 then 8,
// and 8 is under 11 × 0.8 = 8.8, so the trend is a fall. Under six series the default Tendance is
// returned.
Tendance tendanceDe(const std::vector<const SerieDeLaClasse *> &series, const Seuils &seuils)
{
    Tendance t;
    const std::size_t n = series.size();
    if (n < 6) {
        return t;
    }
    t.recente = medianeDesRendements(series, n - 3, n);
    t.avant = medianeDesRendements(series, n - 6, n - 3);
    // Both windows hold three rates, so both medians exist. The comparisons are strict: a change
    // of exactly the threshold stays stable.
    if (*t.recente < *t.avant * (1 - seuils.baisse)) {
        t.sens = Sens::Baisse;
    } else if (*t.recente > *t.avant * (1 + seuils.baisse) || (*t.avant <= 0 && *t.recente > 0)) {
        t.sens = Sens::Hausse;
    } else {
        t.sens = Sens::Stable;
    }
    return t;
}

// Red includes its threshold, amber excludes its own. Red is tested first, so when the two
// thresholds are equal there is no amber left.
Teinte teinteDe(double rapport, const Seuils &seuils)
{
    return rapport >= seuils.lent       ? Teinte::Rouge
           : rapport > seuils.attention ? Teinte::Ambre
                                        : Teinte::Neutre;
}

// The reasons to help the child, the most serious first.
std::vector<Alerte> alertesDe(const LigneEleve &l, const LigneClasse &classe,
                              std::int64_t maintenantUtc, const Seuils &seuils)
{
    std::vector<Alerte> alertes;
    for (std::size_t g = 0; g < NombreDeGroupes; ++g) {
        const Case &c = l.cases[g];
        // Too few exercises rule out both alerts of the group, the slow one and the failed one.
        if (c.exercices < seuils.exercicesMinimum) {
            continue;
        }
        // apercu sets rapport only when the child's and the class's medians both exist, which
        // makes the two dereferences below valid. Severity is the measure divided by its
        // threshold, so that different motives can be ranked together: a ratio of 3 for a
        // threshold of 2 gives 1.5.
        if (c.rapport && *c.rapport >= seuils.lent) {
            alertes.push_back(
                {Motif::Lent, g, *c.mediane, *classe.mediane[g], *c.rapport / seuils.lent});
        }
        // The cast keeps the division from being truncated to 0: 3 failures out of 8 give 0.375,
        // and a severity of 1.25 for a threshold of 0.3.
        const double part = static_cast<double>(c.nonReussis) / c.exercices;
        if (part >= seuils.nonReussis) {
            alertes.push_back({Motif::NonReussis, g, static_cast<double>(c.nonReussis),
                               static_cast<double>(c.exercices),
                               seuils.nonReussis > 0 ? part / seuils.nonReussis : 1});
        }
    }
    // A fall is only found between two existing medians. The former one must also be positive, as
    // it divides: from 11 to 8 the drop is about 0.27.
    if (l.tendance.sens == Sens::Baisse && *l.tendance.avant > 0) {
        const double chute = 1 - *l.tendance.recente / *l.tendance.avant;
        alertes.push_back({Motif::Baisse, 0, *l.tendance.recente, *l.tendance.avant,
                           seuils.baisse > 0 ? chute / seuils.baisse : 1});
    }
    // Full spans of 24 hours, not calendar days: 6 days and 23 hours count as 6. derniereUtc
    // covers all the child's series, whatever the period chosen.
    const std::int64_t jours = (maintenantUtc - l.derniereUtc) / Jour;
    if (jours >= seuils.joursAbsence) {
        alertes.push_back({Motif::Absent, 0, static_cast<double>(jours), 0,
                           static_cast<double>(jours) / std::max(seuils.joursAbsence, 1)});
    }
    // Equal severities keep the order of insertion: groups first, then the fall, then the absence.
    // aAider relies on the most severe being in front.
    std::stable_sort(alertes.begin(), alertes.end(),
                     [](const Alerte &a, const Alerte &b) { return a.gravite > b.gravite; });
    return alertes;
}

QString nombreDecimal(double valeur)
{
    // Rounds to one decimal before formatting: 12.34 becomes 123.4, then 123, then 12.3.
    return decimal(std::round(valeur * 10) / 10);
}

} // namespace

std::int64_t debutPeriode(Periode periode, std::int64_t maintenantUtc, std::int32_t decalage)
{
    if (periode == Periode::Tout) {
        return 0;
    }
    const std::int64_t local = maintenantUtc + decalage;
    // Integer division truncates towards zero, so negative times are shifted to round down: -1
    // gives -86400 / 86400 = -1, the last day of 1969, and not day 0.
    const std::int64_t jours = local >= 0 ? local / Jour : (local - Jour + 1) / Jour;
    const QDate aujourdhui = QDate(1970, 1, 1).addDays(jours);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: on a Wednesday, 1 - 3 goes back two days
    // to Monday.
    const QDate debut = periode == Periode::Semaine
                            ? aujourdhui.addDays(1 - aujourdhui.dayOfWeek())
                            : QDate(aujourdhui.year(), aujourdhui.month(), 1);
    // Local midnight is brought back to UTC: with an offset of 3600, the period starts at 23:00
    // UTC the evening before.
    return QDate(1970, 1, 1).daysTo(debut) * Jour - decalage;
}

Seuils seuilsDesReglages(const QSettings &reglages)
{
    namespace cle = reglages::cle;
    const Seuils d;
    Seuils s;
    s.lent = reglage(reglages, cle::SeuilLent, d.lent, 1.01, 100);
    // attention has no setting of its own; it is capped so that a lower lent never leaves the
    // amber threshold above the red one.
    s.attention = std::min(d.attention, s.lent);
    // The cast drops decimals: 5.7 is read as 5.
    s.exercicesMinimum =
        static_cast<int>(reglage(reglages, cle::SeuilExercices, d.exercicesMinimum, 1, 1000));
    // Kept as a percentage in the settings and as a fraction here. The default is multiplied by
    // 100 so that it goes through the same bounds and division.
    s.nonReussis = reglage(reglages, cle::SeuilNonReussis, d.nonReussis * 100, 1, 100) / 100;
    s.baisse = reglage(reglages, cle::SeuilBaisse, d.baisse * 100, 1, 99) / 100;
    s.joursAbsence =
        static_cast<int>(reglage(reglages, cle::SeuilAbsence, d.joursAbsence, 1, 3650));
    return s;
}

// m_derniere keeps the address of the result, so m_places must be a container that does not move
// its elements when others are inserted.
Releve::Place &Releve::place(const QString &eleve)
{
    const auto trouvee = m_places.find(eleve);
    return trouvee != m_places.end() ? trouvee->second
                                     : m_places.emplace_hint(trouvee, eleve, Place(eleve))->second;
}

void Releve::ajouter(Place &place, int nombre, bool reussi, double secondes)
{
    // The entry in the measures is made at the first exercise only; a child whose place was merely
    // asked for stays out of parEleve. The pointer is kept for the next calls, so later insertions
    // must not move the entry.
    if (!place.m_groupes) {
        place.m_groupes = &m_mesures.parEleve[place.m_eleve];
    }
    const std::size_t g = numbers::genreDe(nombre);
    MesureGroupe &mg = (*place.m_groupes)[g];
    ++mg.exercices;
    if (reussi) {
        place.m_parGroupe[g].push_back(secondes);
        place.m_parNombre[nombre].push_back(secondes);
    } else {
        ++mg.nonReussis;
    }
}

void Releve::ajouter(const QString &eleve, int nombre, bool reussi, double secondes)
{
    // A run of exercises of the same child costs a single search; a change of child only costs
    // another one and alters no result.
    if (!m_derniere || m_derniere->m_eleve != eleve) {
        m_derniere = &place(eleve);
    }
    ajouter(*m_derniere, nombre, reussi, secondes);
}

Mesures Releve::mesures() &&
{
    for (auto &[eleve, p] : m_places) {
        if (!p.m_groupes) {
            continue; // no exercise of theirs
        }
        // A group without a win hands over an empty list and gets no median.
        for (std::size_t g = 0; g < NombreDeGroupes; ++g) {
            (*p.m_groupes)[g].mediane = mediane(std::move(p.m_parGroupe[g]));
        }
        // A number enters this map with its first winning time, so each list has a median.
        for (auto &[nombre, t] : p.m_parNombre) {
            m_mesures.parNombre[nombre][eleve] = *mediane(std::move(t));
        }
    }
    // The places point into m_mesures and m_derniere points into the places, so both are dropped
    // before the measures are moved out.
    m_places.clear();
    m_derniere = nullptr;
    return std::move(m_mesures);
}

Mesures mesurer(const std::vector<LigneExercice> &exercices, std::int64_t debutUtc)
{
    Releve releve;
    for (const LigneExercice &le : exercices) {
        const Exercice &e = le.exercice;
        // An exercise belongs to the period by the start of its series, not by its own time.
        if (le.serie.debutUtc >= debutUtc && !gagneDOffice(e)) {
            releve.ajouter(le.serie.eleve, e.nombre, e.reussi, e.secondes);
        }
    }
    // mesures() can only be called on an rvalue, because it empties the Releve.
    return std::move(releve).mesures();
}

std::vector<SerieDeLaClasse> seriesDeLaClasse(const QList<Serie> &series)
{
    std::vector<SerieDeLaClasse> enBref;
    enBref.reserve(static_cast<std::size_t>(series.size()));
    for (const Serie &s : series) {
        enBref.push_back({s.eleve, s.debutUtc, s.rendement});
    }
    return enBref;
}

Apercu apercu(const std::vector<SerieDeLaClasse> &series, const Mesures &mesures,
              std::int64_t maintenantUtc, std::int32_t decalage, Periode periode,
              const Seuils &seuils)
{
    const std::int64_t debut = debutPeriode(periode, maintenantUtc, decalage);
    std::map<QString, LigneEleve> lignes;
    std::map<QString, std::vector<const SerieDeLaClasse *>> recentes;
    for (const SerieDeLaClasse &s : series) {
        // The line is made before any test of the period, so a child with no series this week
        // still appears, and can be reported absent.
        LigneEleve &l = lignes[s.eleve];
        l.eleve = s.eleve;
        l.derniereUtc = std::max(l.derniereUtc, s.debutUtc);
        // A sliding window of seven times 24 hours: a series exactly seven days old is out, and so
        // is one dated after now.
        if (s.debutUtc > maintenantUtc - 7 * Jour && s.debutUtc <= maintenantUtc) {
            ++l.seriesSeptJours;
        }
        if (s.debutUtc >= debut) {
            // Points into the caller's list, which must stay in place until the function returns.
            recentes[s.eleve].push_back(&s);
        }
    }

    Apercu a;
    // The children's medians, then the class's: the median of the medians of the children with
    // enough exercises, so that a child who does many does not outweigh the others.
    std::array<std::vector<double>, NombreDeGroupes> medianes;
    for (auto &[nom, l] : lignes) {
        // Lines come from the series alone: measures of a child without any series are not shown,
        // and a child without measures keeps empty cells.
        if (const auto m = mesures.parEleve.find(nom); m != mesures.parEleve.end()) {
            for (std::size_t g = 0; g < NombreDeGroupes; ++g) {
                Case &c = l.cases[g];
                c.exercices = m->second[g].exercices;
                c.nonReussis = m->second[g].nonReussis;
                c.mediane = m->second[g].mediane;
                // Medians of 2, 3 and 10 seconds give a class median of 3, however many exercises
                // each child did.
                if (c.mediane && c.exercices >= seuils.exercicesMinimum) {
                    medianes[g].push_back(*c.mediane);
                }
            }
        }
        // Creates an empty list for a child with no series in the period, who then keeps the
        // default last rate and trend.
        std::vector<const SerieDeLaClasse *> &siennes = recentes[nom];
        // The last rate and tendanceDe both read this list by position, so it must be in order of
        // time.
        std::stable_sort(siennes.begin(), siennes.end(),
                         [](const SerieDeLaClasse *x, const SerieDeLaClasse *y) {
                             return x->debutUtc < y->debutUtc;
                         });
        if (!siennes.empty()) {
            l.dernierRendement = siennes.back()->rendement;
        }
        l.tendance = tendanceDe(siennes, seuils);
    }
    for (std::size_t g = 0; g < NombreDeGroupes; ++g) {
        a.classe.mediane[g] = mediane(std::move(medianes[g]));
    }
    for (auto &[nom, l] : lignes) {
        for (std::size_t g = 0; g < NombreDeGroupes; ++g) {
            Case &c = l.cases[g];
            const std::optional<double> classe = a.classe.mediane[g];
            // A child who passes this test also counted in the class median, which therefore
            // exists. The last branch is for a median of zero, by which nothing can be divided.
            if (c.exercices < seuils.exercicesMinimum || !c.mediane) {
                c.teinte = Teinte::PasAssez;
            } else if (classe && *classe > 0) {
                // A child's 4.5 seconds against the class's 3 give a ratio of 1.5.
                c.rapport = *c.mediane / *classe;
                c.teinte = teinteDe(*c.rapport, seuils);
            } else {
                c.teinte = Teinte::Neutre;
            }
            a.classe.rouges[g] += c.teinte == Teinte::Rouge;
        }
        // Needs all the cells of the line finished, and must precede the move of the line into the
        // result.
        l.alertes = alertesDe(l, a.classe, maintenantUtc, seuils);
        a.eleves.push_back(std::move(l));
    }
    // Compares names by French rules, so that Émile sorts among the E's and not after Z as by
    // character code.
    QCollator francais{QLocale(QLocale::French)};
    std::sort(a.eleves.begin(), a.eleves.end(), [&](const LigneEleve &x, const LigneEleve &y) {
        return francais.compare(x.eleve, y.eleve) < 0;
    });
    return a;
}

Apercu apercu(const QList<Serie> &series, const Mesures &mesures, std::int64_t maintenantUtc,
              std::int32_t decalage, Periode periode, const Seuils &seuils)
{
    return apercu(seriesDeLaClasse(series), mesures, maintenantUtc, decalage, periode, seuils);
}

Apercu apercu(const Consultation &consultation, std::int64_t maintenantUtc, std::int32_t decalage,
              Periode periode, const Seuils &seuils)
{
    // All the series are read, since absence and the last seven days ignore the period. The
    // measures are cut at the same start as apercu computes for the trend, so both cover the same
    // time.
    return apercu(consultation.seriesDeLaClasse(),
                  consultation.mesures(debutPeriode(periode, maintenantUtc, decalage)),
                  maintenantUtc, decalage, periode, seuils);
}

QString reglesDeLaClasse(const Seuils &seuils)
{
    // Each arg replaces every occurrence of the lowest marker left, so the order of the calls must
    // follow the numbering; %1 and %3 serve several times. lround recovers the whole percentage:
    // 0.29 × 100 falls just under 29 and would be cut to 28. The 3 series are written in the text
    // and have to match the windows in tendanceDe.
    return QStringLiteral(
               "La classe : pour chaque enfant et chaque sorte de nombres, le temps médian pour "
               "réussir un nombre, avec entre parenthèses le nombre d'exercices, comparé au temps "
               "médian de la classe pour la même sorte (la médiane des enfants qui en ont fait "
               "%1 au moins) : sans marque jusqu'à %2 fois, orange avec ▲ jusqu'à %3 fois, rouge "
               "avec ▲▲ à %3 fois ou plus ; gris, « pas assez », sous %1 exercices. La tendance "
               "compare le rendement médian des 3 dernières séries à celui des 3 d'avant.\n\n"
               "À aider, les plus en difficulté d'abord : une sorte de nombres à %3 fois la "
               "médiane de la classe ou plus ; %4 % ou plus des exercices d'une sorte non "
               "réussis ; le rendement médian des 3 dernières séries plus de %5 % sous celui des "
               "3 d'avant ; aucune série depuis %6 jours ou plus.\n\n"
               "La période choisie (cette semaine, ce mois, tout) vaut pour la classe et pour "
               "la page de l'élève.")
        .arg(seuils.exercicesMinimum)
        .arg(decimal(seuils.attention), decimal(seuils.lent))
        .arg(std::lround(seuils.nonReussis * 100))
        .arg(std::lround(seuils.baisse * 100))
        .arg(seuils.joursAbsence);
}

// The pointers lead into eleves and are valid only while this Apercu lives and its list is
// unchanged.
std::vector<const LigneEleve *> Apercu::aAider() const
{
    std::vector<const LigneEleve *> liste;
    for (const LigneEleve &l : eleves) {
        if (!l.alertes.empty()) {
            liste.push_back(&l);
        }
    }
    std::stable_sort(liste.begin(), liste.end(), [](const LigneEleve *x, const LigneEleve *y) {
        // The number of alerts outranks their severity: two alerts at 1.1 come before a single one
        // at 3. front() exists because children without alerts were left out.
        if (x->alertes.size() != y->alertes.size()) {
            return x->alertes.size() > y->alertes.size();
        }
        return x->alertes.front().gravite > y->alertes.front().gravite;
    });
    return liste;
}

std::vector<NombreDeLaClasse> nombresDifficilesDeLaClasse(const Apercu &apercu,
                                                          const Mesures &mesures,
                                                          const Seuils &seuils, std::size_t combien)
{
    std::vector<NombreDeLaClasse> nombres;
    for (const auto &[nombre, parEnfant] : mesures.parNombre) {
        const std::optional<double> classe = apercu.classe.mediane[numbers::genreDe(nombre)];
        NombreDeLaClasse n{nombre, 0, 0, static_cast<int>(parEnfant.size())};
        std::vector<double> medianes;
        for (const auto &[eleve, m] : parEnfant) {
            medianes.push_back(m);
            // Adds 1 for a child whose median on this number reaches the slow threshold against
            // the class median of the number's whole group. No minimum of exercises is asked for
            // here.
            n.lents += classe && *classe > 0 && m >= seuils.lent * *classe;
        }
        // Each child weighs the same, whatever the number of wins behind their median.
        n.mediane = *mediane(std::move(medianes));
        nombres.push_back(n);
    }
    std::stable_sort(
        nombres.begin(), nombres.end(),
        [](const NombreDeLaClasse &a, const NombreDeLaClasse &b) { return a.mediane > b.mediane; });
    nombres.resize(std::min(combien, nombres.size()));
    return nombres;
}

CourbeClasse courbeDeLaClasse(const std::vector<SerieDeLaClasse> &series, std::int32_t decalage,
                              std::int64_t debutUtc)
{
    std::map<std::int64_t, std::map<QString, std::vector<double>>> parSemaine;
    for (const SerieDeLaClasse &s : series) {
        if (s.debutUtc >= debutUtc) {
            // The key is the UTC start of the local week, so the map keeps the weeks in order of
            // time. A week in which nobody did a series has no entry and leaves no gap in the
            // chart.
            parSemaine[debutPeriode(Periode::Semaine, s.debutUtc, decalage)][s.eleve].push_back(
                s.rendement);
        }
    }
    CourbeClasse courbe;
    courbe.decalage = decalage;
    // A second pass, because the length of each child's row, one slot per week, is known only once
    // all the weeks are found. try_emplace leaves an existing row as it is.
    for (const SerieDeLaClasse &s : series) {
        if (s.debutUtc >= debutUtc) {
            courbe.enfants.try_emplace(s.eleve, parSemaine.size());
        }
    }
    std::size_t i = 0;
    for (auto &[semaine, enfants] : parSemaine) {
        courbe.semaines.push_back(semaine);
        std::vector<double> medianes;
        for (auto &[eleve, rendements] : enfants) {
            const double m = *mediane(std::move(rendements));
            // i advances with the weeks, so the same index designates a week in semaines, in
            // classe and in each child's row.
            courbe.enfants[eleve][i] = m;
            medianes.push_back(m);
        }
        // The median of the children's medians: rates 10, 12, 14 for one child and 20 for another
        // give 12 and 20, hence 16.
        courbe.classe.push_back(*mediane(std::move(medianes)));
        ++i;
    }
    return courbe;
}

CourbeClasse courbeDeLaClasse(const QList<Serie> &series, std::int32_t decalage,
                              std::int64_t debutUtc)
{
    return courbeDeLaClasse(seriesDeLaClasse(series), decalage, debutUtc);
}

QString fleche(Sens sens)
{
    switch (sens) {
    case Sens::Hausse:
        return QStringLiteral("↗");
    case Sens::Stable:
        return QStringLiteral("→");
    case Sens::Baisse:
        return QStringLiteral("↘");
    case Sens::Inconnu:
        break;
    }
    return QStringLiteral("—");
}

QString secondesCourtes(double secondes)
{
    return QStringLiteral("%1 s").arg(nombreDecimal(secondes));
}

QString texteCase(const Case &c)
{
    // Tested before the tint, since a group never tried also has too few exercises and would read
    // «pas assez (0)».
    if (c.exercices == 0) {
        return QStringLiteral("—");
    }
    if (c.teinte == Teinte::PasAssez) {
        return QStringLiteral("pas assez (%1)").arg(c.exercices);
    }
    const QString marque = c.teinte == Teinte::Rouge   ? QStringLiteral(" ▲▲")
                           : c.teinte == Teinte::Ambre ? QStringLiteral(" ▲")
                                                       : QString();
    // Any tint but PasAssez is given by apercu only to a cell with a median, so the dereference is
    // valid.
    return QStringLiteral("%1 (%2)%3")
        .arg(secondesCourtes(*c.mediane))
        .arg(c.exercices)
        .arg(marque);
}

QString raison(const Alerte &a)
{
    // valeur and reference change meaning with the motive: seconds, counts stored as doubles and
    // turned back into integers here, rates, or days without a reference.
    switch (a.motif) {
    case Motif::Lent:
        return QStringLiteral("%1 : %2 (la classe %3)")
            .arg(nomDuGroupe(a.groupe), secondesCourtes(a.valeur), secondesCourtes(a.reference));
    case Motif::NonReussis:
        return QStringLiteral("%1 : %2 exercices sur %3 non réussis")
            .arg(nomDuGroupe(a.groupe))
            .arg(static_cast<int>(a.valeur))
            .arg(static_cast<int>(a.reference));
    case Motif::Baisse:
        return QStringLiteral("rendement en baisse : %1 par minute (avant %2)")
            .arg(nombreDecimal(a.valeur), nombreDecimal(a.reference));
    case Motif::Absent:
        return QStringLiteral("aucune série depuis %1 jours").arg(static_cast<int>(a.valeur));
    }
    return {};
}

QString ligneAAider(const LigneEleve &eleve, const Alerte &alerte)
{
    // Both texts are replaced in a single call, so a «%2» inside a child's name is not taken for
    // the second marker.
    return QStringLiteral("%1 — %2").arg(eleve.eleve, raison(alerte));
}

} // namespace tivarel::carnet
