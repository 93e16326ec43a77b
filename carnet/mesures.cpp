// SPDX-License-Identifier: GPL-3.0-or-later
// What the overview of the class reads: every series' child, start and rate, and the measures of
// the exercises. On a school's server, the measures come by the database's own aggregates, one
// child at a time: the counts by a GROUP BY, the medians from each group's times in order (the
// middle one, or the mean of the two middle ones); only a line per child and kind, and per child
// and number, comes back to the program. On the local file, whose engine is in the program,
// the series and then the period's exercises are read in one pass each on the indexes that cover
// them, through SQLite's own calls, SQLite calling into the program for each exercise, the
// medians computed here: sorting in windows costs SQLite far more than handing the few columns
// over. One connection reads it all: reading the index in two halves at once on two connections
// gained on a computer with idle cores, but lost on two busy ones, every pass then costing a
// sixth more.
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "carnet/apercu.h"
#include "carnet/base.h"
#include "carnet/consultation.h"
#include "carnet/lignes.h"
#include "numbers/genres.h"

namespace tivarel::carnet {

namespace {

// The kind of the exercise's number, as numbers::genreDe tells it.
QString genreSql()
{
    QString sql = QStringLiteral("CASE");
    for (std::size_t g = 0; g + 1 < numbers::Genres.size(); ++g) {
        sql += QStringLiteral(" WHEN exercices.nombre <= %1 THEN %2")
                   .arg(numbers::Genres[g].jusqua)
                   .arg(g);
    }
    return sql + QStringLiteral(" ELSE %1 END").arg(numbers::Genres.size() - 1);
}

// The children of the period on a school's server (of the class `classe` of the class list only,
// when it is not empty), each with their series of the period, from the index series_eleve.
std::vector<std::pair<QString, qint64>> enfantsDuServeur(const QSqlDatabase &base,
                                                         std::int64_t debut, const QString &classe)
{
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    requete.prepare(QStringLiteral("SELECT eleve, COUNT(*) FROM series WHERE debut_utc >= :debut") +
                    (classe.isEmpty() ? QString() : QStringLiteral(" AND ") + dansLaClasse()) +
                    QStringLiteral(" GROUP BY eleve"));
    requete.bindValue(QStringLiteral(":debut"), static_cast<qlonglong>(debut));
    if (!classe.isEmpty()) {
        requete.bindValue(QStringLiteral(":classe"), classe);
    }
    std::vector<std::pair<QString, qint64>> enfants;
    if (requete.exec()) {
        while (requete.next()) {
            enfants.emplace_back(requete.value(0).toString(), requete.value(1).toLongLong());
        }
    }
    return enfants;
}

// The children dealt into at most `parts` shares of about as many series each, the children with
// the most series first, each to the share that has the fewest so far.
std::vector<QStringList> repartir(std::vector<std::pair<QString, qint64>> enfants,
                                  std::size_t parts)
{
    std::sort(enfants.begin(), enfants.end(),
              [](const auto &a, const auto &b) { return a.second > b.second; });
    std::vector<QStringList> partage(std::min(parts, enfants.size()));
    std::vector<qint64> charge(partage.size(), 0);
    for (const auto &[eleve, series] : enfants) {
        const auto i = static_cast<std::size_t>(
            std::distance(charge.begin(), std::min_element(charge.begin(), charge.end())));
        partage[i].push_back(eleve);
        charge[i] += series;
    }
    return partage;
}

// The measures of the children `enfants` on a school's server, in one query. For each child,
// their series of the period on the index series_eleve and each one's exercises from the index
// exercices_mesures alone (the wins no key was typed for, gagneDOffice, left out); then grouped
// once by kind and number, and once by kind, each group's won times gathered in order: its median
// is the middle one, or the mean of the two middle ones. Rows: the child, the kind, the number
// (NULL on a kind's row), the exercises, those left unwon, the median (NULL without a win). One
// pass per child keeps each sort to a child's exercises, in memory, where grouping the whole
// school at once sorts every exercise of every child on disk, once per measure. Nothing when the
// query fails.
std::optional<Mesures> mesuresDuServeur(const QSqlDatabase &base, std::int64_t debut,
                                        const QStringList &enfants)
{
    QStringList valeurs;
    for (qsizetype i = 0; i < enfants.size(); ++i) {
        valeurs.push_back(QStringLiteral("(:e%1)").arg(i));
    }
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    requete.prepare(
        QStringLiteral(
            "SELECT enfants.eleve, groupes.cle, groupes.nombre, groupes.exercices, "
            "groupes.non_reussis, (groupes.temps[(cardinality(groupes.temps) + 1) / 2] + "
            "groupes.temps[(cardinality(groupes.temps) + 2) / 2]) / 2 FROM (VALUES %2) AS "
            "enfants (eleve) CROSS JOIN LATERAL (SELECT "
            "%1 AS cle, exercices.nombre AS nombre, COUNT(*) AS exercices, SUM(CASE WHEN "
            "exercices.reussi = 0 THEN 1 ELSE 0 END) AS non_reussis, array_agg(exercices.secondes "
            "ORDER BY exercices.secondes) FILTER (WHERE exercices.reussi <> 0) AS temps FROM "
            "series JOIN exercices ON exercices.serie = series.id WHERE series.eleve = "
            "enfants.eleve AND series.debut_utc >= :debut AND NOT (exercices.reussi <> 0 AND "
            "exercices.frappes = 0) GROUP BY GROUPING SETS ((1, 2), (1))) AS groupes")
            .arg(genreSql(), valeurs.join(QStringLiteral(", "))));
    requete.bindValue(QStringLiteral(":debut"), static_cast<qlonglong>(debut));
    for (qsizetype i = 0; i < enfants.size(); ++i) {
        requete.bindValue(QStringLiteral(":e%1").arg(i), enfants[i]);
    }
    if (!requete.exec()) {
        return std::nullopt;
    }
    Mesures m;
    while (requete.next()) {
        const QString eleve = requete.value(0).toString();
        const QVariant mediane = requete.value(5);
        if (requete.value(2).isNull()) {
            MesureGroupe &g = m.parEleve[eleve][requete.value(1).toUInt()];
            g.exercices = requete.value(3).toInt();
            g.nonReussis = requete.value(4).toInt();
            if (!mediane.isNull()) {
                g.mediane = mediane.toDouble();
            }
        } else if (!mediane.isNull()) {
            m.parNombre[requete.value(2).toInt()][eleve] = mediane.toDouble();
        }
    }
    return m;
}

// The same on a connection of its own to the server of `connexion`, opened and closed on the
// calling thread (a Qt connection serves only the thread that opened it). Nothing when it cannot
// be opened or the query fails.
std::optional<Mesures> mesuresAPart(const QString &connexion, std::int64_t debut,
                                    const QStringList &enfants)
{
    const QString nom = nomDeConnexion("mesures");
    std::optional<Mesures> m;
    {
        QSqlDatabase base = QSqlDatabase::cloneDatabase(connexion, nom);
        if (base.open()) {
            m = mesuresDuServeur(base, debut, enfants);
            base.close();
        }
    }
    QSqlDatabase::removeDatabase(nom);
    return m;
}

// How many connections read a school's server's measures side by side: each child's sorts use one
// of the server's cores, and a school's server has a few. Measured on 30 computers × 200 days:
// about 600 ms on one connection, 310 on 4, 265 on 6, 210 on 8; 6 keeps the server's connections
// for the other computers.
constexpr std::size_t PartsDuServeur = 6;

// The measures of every child of the period on a school's server (of the class `classe` only,
// when it is not empty): the children dealt into shares, each read by its own connection on its
// own thread, the first on `connexion` here. A share whose connection cannot be opened is read
// here after the others, unless the first share failed as well (the server is out of reach).
Mesures mesuresDuServeur(const QString &connexion, std::int64_t debut, const QString &classe)
{
    const QSqlDatabase base = QSqlDatabase::database(connexion);
    const std::vector<QStringList> parts =
        repartir(enfantsDuServeur(base, debut, classe), PartsDuServeur);
    if (parts.empty()) {
        return {};
    }
    std::vector<std::optional<Mesures>> lues(parts.size());
    {
        std::vector<std::jthread> fils;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            fils.emplace_back([&, i] { lues[i] = mesuresAPart(connexion, debut, parts[i]); });
        }
        lues[0] = mesuresDuServeur(base, debut, parts[0]);
    }
    Mesures m;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!lues[i] && lues[0]) {
            lues[i] = mesuresDuServeur(base, debut, parts[i]);
        }
        if (lues[i]) {
            m.parEleve.merge(lues[i]->parEleve);
            for (auto &[nombre, enfants] : lues[i]->parNombre) {
                m.parNombre[nombre].merge(enfants);
            }
        }
    }
    return m;
}

// The engine of the connection when it is SQLite's, whose handle Qt's driver hands over; null
// otherwise.
sqlite3 *moteurSqlite(const QSqlDatabase &base)
{
    const QVariant poignee = base.driver() ? base.driver()->handle() : QVariant();
    if (!poignee.isValid() || qstrcmp(poignee.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3 *const *>(poignee.constData());
}

// A statement of SQLite's own, finalized when it goes.
struct Requete
{
    sqlite3_stmt *sql = nullptr;
    Requete(sqlite3 *moteur, const char *texte)
    {
        if (sqlite3_prepare_v2(moteur, texte, -1, &sql, nullptr) != SQLITE_OK) {
            sqlite3_finalize(sql);
            sql = nullptr;
        }
    }
    ~Requete() { sqlite3_finalize(sql); }
    Requete(const Requete &) = delete;
    Requete &operator=(const Requete &) = delete;
};

// The text of a column of the current row, as SQLite holds it (UTF-8), valid until the next step.
QByteArrayView texteDe(sqlite3_stmt *requete, int colonne)
{
    return {static_cast<const char *>(sqlite3_column_blob(requete, colonne)),
            sqlite3_column_bytes(requete, colonne)};
}

// The children's names met in a reading, each one's text made once: the rows of a child then share
// it, which spares a conversion and an allocation per row, and makes the later comparisons of
// the names short.
class Noms
{
public:
    const QString &de(QByteArrayView utf8)
    {
        const std::string_view cle(utf8.data(), static_cast<std::size_t>(utf8.size()));
        auto trouve = m_noms.find(cle);
        if (trouve == m_noms.end()) {
            trouve = m_noms.emplace(std::string(cle), QString::fromUtf8(utf8)).first;
        }
        return trouve->second;
    }

private:
    std::map<std::string, QString, std::less<>> m_noms;
};

// The name under which the reading of the exercises is handed to SQLite with its statement.
constexpr const char *Lecture_ = "tivarel_lecture";

// The pass over the exercises as SQLite runs it: each row's exercise given to its series' child
// in the Releve, the child's place found once per series (the rows of a series come together;
// the series out of the period are missing from `places`).
struct Lecture
{
    Releve &releve;
    const std::unordered_map<std::string, Releve::Place *> &places;
    std::string serie;
    Releve::Place *place = nullptr;
    bool commencee = false;
};

// A row's exercise (the reading, the series, the number, won, the seconds), given by SQLite from
// within its own loop: a call per row costs it far less than handing each row out through
// sqlite3_step and sqlite3_column_*. An aggregate, so that no row comes out.
void lireLExercice(sqlite3_context *contexte, int /*colonnes*/, sqlite3_value **valeurs)
{
    // The reading is taken from its parameter once, then kept in the aggregate's own memory.
    auto **gardee = static_cast<Lecture **>(sqlite3_aggregate_context(contexte, sizeof(Lecture *)));
    if (!gardee) {
        sqlite3_result_error_nomem(contexte);
        return;
    }
    if (!*gardee) {
        *gardee = static_cast<Lecture *>(sqlite3_value_pointer(valeurs[0], Lecture_));
    }
    Lecture *lecture = *gardee;
    if (!lecture) {
        sqlite3_result_error(contexte, "tivarel_lecture sans sa lecture", -1);
        return;
    }
    const std::string_view serie(static_cast<const char *>(sqlite3_value_blob(valeurs[1])),
                                 static_cast<std::size_t>(sqlite3_value_bytes(valeurs[1])));
    try {
        if (!lecture->commencee || serie != lecture->serie) {
            lecture->commencee = true;
            lecture->serie.assign(serie);
            const auto trouvee = lecture->places.find(lecture->serie);
            lecture->place = trouvee == lecture->places.end() ? nullptr : trouvee->second;
        }
        if (lecture->place) {
            lecture->releve.ajouter(*lecture->place, sqlite3_value_int(valeurs[2]),
                                    sqlite3_value_int(valeurs[3]) != 0,
                                    sqlite3_value_double(valeurs[4]));
        }
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(contexte);
    }
}

void finirLaLecture(sqlite3_context *contexte)
{
    sqlite3_result_null(contexte);
}

// Runs `sql`, whose one result is tivarel_lecture(?1, series, number, won, seconds) over the
// exercises to read (its other parameter, ?2, the period's start), the function made known to the
// connection the first time. False when the query fails.
bool lireLesExercices(sqlite3 *moteur, const char *sql, std::int64_t debut, Lecture &lecture)
{
    std::optional<Requete> requete(std::in_place, moteur, sql);
    if (!requete->sql) {
        if (sqlite3_create_function_v2(moteur, Lecture_, 5, SQLITE_UTF8, nullptr, nullptr,
                                       &lireLExercice, &finirLaLecture, nullptr) != SQLITE_OK) {
            return false;
        }
        requete.emplace(moteur, sql);
        if (!requete->sql) {
            return false;
        }
    }
    sqlite3_bind_pointer(requete->sql, 1, &lecture, Lecture_, nullptr);
    if (sqlite3_bind_parameter_count(requete->sql) >= 2) {
        sqlite3_bind_int64(requete->sql, 2, debut);
    }
    int etat = SQLITE_ROW;
    while ((etat = sqlite3_step(requete->sql)) == SQLITE_ROW) {
    }
    return etat == SQLITE_DONE;
}

// One pass over the exercises of the period, run by SQLite with a call into the program per row:
// a row handed out through SQLite's calls costs more than SQLite takes to find it, and one through
// Qt's more still. Nothing when a query fails.
std::optional<Mesures> mesuresParLecture(sqlite3 *moteur, std::int64_t debut)
{
    const Requete series(moteur, "SELECT id, eleve, debut_utc >= ?1 FROM series");
    if (!series.sql) {
        return std::nullopt;
    }
    sqlite3_bind_int64(series.sql, 1, debut);
    Releve releve;
    Noms noms;
    std::unordered_map<std::string, Releve::Place *> places;
    std::size_t toutes = 0;
    int etat = SQLITE_ROW;
    while ((etat = sqlite3_step(series.sql)) == SQLITE_ROW) {
        ++toutes;
        if (sqlite3_column_int(series.sql, 2) != 0) {
            const QByteArrayView id = texteDe(series.sql, 0);
            places.try_emplace(std::string(id.data(), static_cast<std::size_t>(id.size())),
                               &releve.place(noms.de(texteDe(series.sql, 1))));
        }
    }
    if (etat != SQLITE_DONE) {
        return std::nullopt;
    }
    Lecture lecture{releve, places, {}, nullptr, false};
    // Reading the whole index costs about what looking up three quarters of the series costs
    // (measured on 10,000 series of 20 exercises): past that share of them in the period, it is
    // read whole, in its own order, which saves a look-up of the series and one in the index for
    // each series, and SQLite's comparison of every row with the series looked for. Below, the
    // period's series are found in the table and each one's exercises in the index.
    const char *sql =
        4 * places.size() > 3 * toutes
            ? "SELECT tivarel_lecture(?1, exercices.serie, exercices.nombre, exercices.reussi, "
              "exercices.secondes) FROM exercices INDEXED BY exercices_mesures WHERE NOT "
              "(exercices.reussi <> 0 AND exercices.frappes = 0)"
            : "SELECT tivarel_lecture(?1, exercices.serie, exercices.nombre, exercices.reussi, "
              "exercices.secondes) FROM series CROSS JOIN exercices INDEXED BY exercices_mesures "
              "ON exercices.serie = series.id WHERE series.debut_utc >= ?2 AND NOT "
              "(exercices.reussi <> 0 AND exercices.frappes = 0)";
    if (!lireLesExercices(moteur, sql, debut, lecture)) {
        return std::nullopt;
    }
    return std::move(releve).mesures();
}

// The series' child, start and rate, by `sql`, through SQLite's own calls, which cost a row far
// less than Qt's. False when the query fails.
bool lireSeries(sqlite3 *moteur, const QByteArray &sql, std::vector<SerieDeLaClasse> &series)
{
    const Requete requete(moteur, sql.constData());
    if (!requete.sql) {
        return false;
    }
    Noms noms;
    int etat = SQLITE_ROW;
    while ((etat = sqlite3_step(requete.sql)) == SQLITE_ROW) {
        series.push_back({noms.de(texteDe(requete.sql, 0)), sqlite3_column_int64(requete.sql, 1),
                          sqlite3_column_double(requete.sql, 2)});
    }
    return etat == SQLITE_DONE;
}

// Drops from `mesures` the children not in the class `classe` of the class list.
void garderLaClasse(const QSqlDatabase &base, const QString &classe, Mesures &mesures)
{
    QSet<QString> noms;
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    requete.prepare(QStringLiteral("SELECT nom FROM eleves WHERE classe = :classe"));
    requete.bindValue(QStringLiteral(":classe"), classe);
    requete.exec();
    while (requete.next()) {
        noms.insert(requete.value(0).toString());
    }
    for (auto e = mesures.parEleve.begin(); e != mesures.parEleve.end();) {
        e = noms.contains(e->first) ? std::next(e) : mesures.parEleve.erase(e);
    }
    for (auto n = mesures.parNombre.begin(); n != mesures.parNombre.end();) {
        for (auto e = n->second.begin(); e != n->second.end();) {
            e = noms.contains(e->first) ? std::next(e) : n->second.erase(e);
        }
        n = n->second.empty() ? mesures.parNombre.erase(n) : std::next(n);
    }
}

} // namespace

std::vector<SerieDeLaClasse> Consultation::seriesDeLaClasse() const
{
    std::vector<SerieDeLaClasse> series;
    if (!m_ouverture.ok) {
        return series;
    }
    const QString sql =
        QStringLiteral("SELECT series.eleve, series.debut_utc, ") + rendementLu() +
        QStringLiteral(" FROM series") +
        (m_classe.isEmpty() ? QString() : QStringLiteral(" WHERE ") + dansLaClasse()) +
        QStringLiteral(" ORDER BY series.debut_utc, series.id");
    const QSqlDatabase base = QSqlDatabase::database(m_connexion);
    // One class's series are read by Qt's driver, its name bound.
    if (sqlite3 *moteur = m_classe.isEmpty() ? moteurSqlite(base) : nullptr) {
        if (lireSeries(moteur, sql.toUtf8(), series)) {
            return series;
        }
        series.clear();
    }
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    requete.prepare(sql);
    if (!m_classe.isEmpty()) {
        requete.bindValue(QStringLiteral(":classe"), m_classe);
    }
    requete.exec();
    while (requete.next()) {
        series.push_back({requete.value(0).toString(), requete.value(1).toLongLong(),
                          requete.value(2).toDouble()});
    }
    return series;
}

Mesures Consultation::mesures(std::int64_t debutUtc) const
{
    if (!m_ouverture.ok) {
        return {};
    }
    const QSqlDatabase base = QSqlDatabase::database(m_connexion);
    if (sqlite3 *moteur = moteurSqlite(base)) {
        std::optional<Mesures> lues = mesuresParLecture(moteur, debutUtc);
        if (!lues) {
            return {};
        }
        if (!m_classe.isEmpty()) {
            garderLaClasse(base, m_classe, *lues);
        }
        return std::move(*lues);
    }
    return mesuresDuServeur(m_connexion, debutUtc, m_classe);
}

} // namespace tivarel::carnet
