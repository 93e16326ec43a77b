// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The class at a glance, «La classe»: one line per child, with the last series, the series of the
// last 7 days, the latest rate and its trend, and one cell per kind of «les nombres difficiles»
// (the child's median seconds to a win, coloured against the class's median for that kind); the
// class's own line; «À aider», the children who need the teacher and why; and «Les nombres
// difficiles de la classe». Medians everywhere, never means: a child who leaves the keyboard makes
// one huge time, which a median shrugs off. Times are compared only within a kind.
//
// Plain functions of the records read from the record book (Consultation::seriesDeLaClasse and
// mesures) and of the moment «now»: the window and the CSV export only show what they return.

#include <QList>
#include <QSettings>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "carnet/analyse.h"
#include "carnet/carnet.h"
#include "carnet/consultation.h"
#include "numbers/genres.h"

namespace tivarel::carnet {

// The number of kinds of «les nombres difficiles» (nombresDifficiles' groups).
inline constexpr std::size_t NombreDeGroupes = numbers::Genres.size();

// What the overview counts: this week (from Monday 0:00, local time), this month (from the 1st,
// 0:00), or every series.
enum class Periode { Semaine, Mois, Tout };

// The start of the period that holds `maintenantUtc`, in UTC seconds, with the local offset
// `decalage`; 0 for Tout.
std::int64_t debutPeriode(Periode periode, std::int64_t maintenantUtc, std::int32_t decalage);

// The rules of the flags and colours, each a setting (reglages::cle::Seuil…); the defaults are
// those the teachers asked for.
struct Seuils
{
    double lent = 2;         // a kind at this multiple of the class median or more: red, flagged
    double attention = 1.25; // beyond this multiple: amber
    int exercicesMinimum =
        5; // below this count in a kind: «pas assez», neither compared nor flagged
    double nonReussis = 0.3; // this share of a kind's exercises left unwon or more: flagged
    double baisse = 0.2;     // the median rate of the last 3 series this much below the 3 before
    int joursAbsence = 14;   // no series for this many days or more: flagged
};

// What the overview and the class's chart take of a series: whose it is, when it started and its
// rate. Consultation::seriesDeLaClasse reads only these three columns: a whole Serie read through
// its binder costs many times more, on a book of thousands of series.
struct SerieDeLaClasse
{
    QString eleve;
    std::int64_t debutUtc = 0;
    double rendement = 0;
    friend bool operator==(const SerieDeLaClasse &, const SerieDeLaClasse &) = default;
};
std::vector<SerieDeLaClasse> seriesDeLaClasse(const QList<Serie> &series);

// The thresholds from the settings, each its default where it is missing or out of its range.
Seuils seuilsDesReglages(const QSettings &reglages);

enum class Teinte { Neutre, Ambre, Rouge, PasAssez };

// A child's cell for one kind.
struct Case
{
    int exercices = 0;             // done in the period, won or not (gagneDOffice left out)
    int nonReussis = 0;            // of those, left unwon
    std::optional<double> mediane; // seconds to a win
    std::optional<double> rapport; // mediane ÷ the class median for the kind
    Teinte teinte = Teinte::PasAssez;
};

enum class Sens { Inconnu, Hausse, Stable, Baisse };

// The median rate of the last 3 series against the 3 before, over the period.
struct Tendance
{
    std::optional<double> recente; // the last 3
    std::optional<double> avant;   // the 3 before
    Sens sens = Sens::Inconnu;     // Inconnu below 6 series
};

enum class Motif { Lent, NonReussis, Baisse, Absent };

// One reason to help a child, with the figures its sentence gives.
struct Alerte
{
    Motif motif = Motif::Lent;
    std::size_t groupe = 0; // the kind, for Lent and NonReussis
    double valeur = 0;      // seconds; the share unwon; the recent rate; the days without a series
    double reference = 0;   // the class's seconds; the exercises of the kind; the rate before
    double gravite = 0;     // valeur against its threshold: 1 at the threshold, more above
};

struct LigneEleve
{
    QString eleve;
    std::int64_t derniereUtc = 0;           // the start of the last series, whatever the period
    int seriesSeptJours = 0;                // started in the 7 days up to now
    std::optional<double> dernierRendement; // of the last series of the period
    Tendance tendance;
    std::array<Case, NombreDeGroupes> cases{};
    std::vector<Alerte> alertes; // the most serious first
};

struct LigneClasse
{
    std::array<std::optional<double>, NombreDeGroupes> mediane{}; // of the children's medians
    std::array<int, NombreDeGroupes> rouges{};                    // children in red for the kind
};

struct NombreDeLaClasse
{
    int nombre = 0;
    double mediane = 0; // of the children's medians for the number
    int lents = 0;   // children whose median for it is at `lent` × the kind's class median or more
    int enfants = 0; // children who read it at least once in the period
};

// What the overview needs of the exercises, over a period: for each child and kind, the
// exercises done (gagneDOffice left out), those left unwon and the median seconds to a win; for
// each number, each child's median seconds to a win. Computed from the exercises here (mesurer),
// or by the database's own aggregates (Consultation::mesures), which read no exercise into the
// program.
struct MesureGroupe
{
    int exercices = 0;
    int nonReussis = 0;
    std::optional<double> mediane;
    friend bool operator==(const MesureGroupe &, const MesureGroupe &) = default;
};
struct Mesures
{
    std::map<QString, std::array<MesureGroupe, NombreDeGroupes>> parEleve;
    std::map<int, std::map<QString, double>> parNombre;
    friend bool operator==(const Mesures &, const Mesures &) = default;
};
Mesures mesurer(const std::vector<LigneExercice> &exercices, std::int64_t debutUtc);

// The measures gathered one exercise at a time, in any order (those of one child in a row cost
// the least), then computed at once: each median from its own times. A reading that meets each
// child many times (a series at a time) takes the child's place once and adds through it, with no
// look-up of the name for each exercise.
class Releve
{
public:
    class Place;
    // The child's place, valid as long as the Releve; the child counts in the measures from
    // their first exercise on.
    Place &place(const QString &eleve);
    // An exercise the measures count (not won d'office, in the period).
    void ajouter(Place &place, int nombre, bool reussi, double secondes);
    void ajouter(const QString &eleve, int nombre, bool reussi, double secondes);
    Mesures mesures() &&;

    class Place
    {
        friend class Releve;
        explicit Place(const QString &eleve) : m_eleve(eleve) {}
        QString m_eleve;
        std::array<std::vector<double>, NombreDeGroupes> m_parGroupe;
        // By number, in no order: an exercise finds its number's times in a step.
        std::unordered_map<int, std::vector<double>> m_parNombre;
        std::array<MesureGroupe, NombreDeGroupes> *m_groupes = nullptr; // in m_mesures, once met
    };

private:
    Mesures m_mesures;
    std::map<QString, Place> m_places;
    Place *m_derniere = nullptr; // the place of the last name given to ajouter
};

struct Apercu
{
    std::vector<LigneEleve> eleves; // in the order of the names, as French sorts them
    LigneClasse classe;
    // The children to help, the most at risk first (more reasons, then the most serious one).
    std::vector<const LigneEleve *> aAider() const;
};

// The overview from every series of the record book, oldest first, and the measures of the
// period's exercises, at the moment `maintenantUtc` (with its local offset).
Apercu apercu(const std::vector<SerieDeLaClasse> &series, const Mesures &mesures,
              std::int64_t maintenantUtc, std::int32_t decalage, Periode periode,
              const Seuils &seuils);
Apercu apercu(const QList<Serie> &series, const Mesures &mesures, std::int64_t maintenantUtc,
              std::int32_t decalage, Periode periode, const Seuils &seuils);

// The numbers with the longest median across the children, the slowest first (ties by number),
// `combien` at most, from the measures of the period.
std::vector<NombreDeLaClasse> nombresDifficilesDeLaClasse(const Apercu &apercu,
                                                          const Mesures &mesures,
                                                          const Seuils &seuils,
                                                          std::size_t combien);

// The class's rate week by week (weeks from Monday 0:00 at the local offset `decalage`), over
// the series from `debutUtc` on: for each week with a series, each child's median rate that
// week, and the class's, the median of the children's.
struct CourbeClasse
{
    std::vector<std::int64_t> semaines; // the weeks' starts, UTC, oldest first
    std::vector<double> classe;         // one per week
    std::map<QString, std::vector<std::optional<double>>> enfants; // one per week, by name
    std::int32_t decalage = 0; // the local offset the weeks start at
};
CourbeClasse courbeDeLaClasse(const std::vector<SerieDeLaClasse> &series, std::int32_t decalage,
                              std::int64_t debutUtc);
CourbeClasse courbeDeLaClasse(const QList<Serie> &series, std::int32_t decalage,
                              std::int64_t debutUtc);

// The arrow of a trend: ↗, → or ↘; «—» when unknown.
QString fleche(Sens sens);

// The seconds as the overview writes them: «41 s», «2,5 s».
QString secondesCourtes(double secondes);

// What a cell shows: «12 s (8)», with «▲» for amber and «▲▲» for red, so that colour is never
// the only sign; «pas assez (3)» below the minimum; «—» with no exercise.
QString texteCase(const Case &c);

// The rules of the colours and of «À aider», with these thresholds, for the window's help.
QString reglesDeLaClasse(const Seuils &seuils);

// The overview read from the record book: every series' child, start and rate, and the measures
// of the database's aggregates.
Apercu apercu(const Consultation &consultation, std::int64_t maintenantUtc, std::int32_t decalage,
              Periode periode, const Seuils &seuils);

// The reason's sentence, after the child's name: «70 à 79 : 41 s (la classe 12 s)».
QString raison(const Alerte &alerte);

// The line of «À aider»: «Léa — 70 à 79 : 41 s (la classe 12 s)».
QString ligneAAider(const LigneEleve &eleve, const Alerte &alerte);

} // namespace tivarel::carnet
