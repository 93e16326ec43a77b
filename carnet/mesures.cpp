// SPDX-License-Identifier: GPL-3.0-or-later
// The measures of the overview of the class. On a school's server, by the database's own
// aggregates, one child at a time: the counts by a GROUP BY, the medians from each group's times in
// order (the middle one, or the mean of the two middle ones); only a line per child and kind, and
// per child and number, comes back to the program. On the local file, whose engine is in the
// program, one pass over the period's exercises on the index that covers them, the medians
// computed here: sorting costs SQLite far more than handing the few columns over.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <optional>

#include "carnet/apercu.h"
#include "carnet/consultation.h"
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

// The measures on a school's server, in one query. For each child, their series of the period
// on the index series_eleve and each one's exercises from the index exercices_mesures alone (the
// wins no key was typed for, gagneDOffice, left out); then grouped once by kind and number, and
// once by kind, each group's won times gathered in order: its median is the middle one, or the
// mean of the two middle ones. Rows: the child, the kind, the number (NULL on a kind's row), the
// exercises, those left unwon, the median (NULL without a win). One pass per child keeps each
// sort to a child's exercises, in memory, where grouping the whole school at once sorts every
// exercise of every child on disk, once per measure.
QSqlQuery mesuresDuServeur(const QSqlDatabase &base, std::int64_t debut)
{
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    requete.prepare(
        QStringLiteral(
            "SELECT enfants.eleve, groupes.cle, groupes.nombre, groupes.exercices, "
            "groupes.non_reussis, (groupes.temps[(cardinality(groupes.temps) + 1) / 2] + "
            "groupes.temps[(cardinality(groupes.temps) + 2) / 2]) / 2 FROM (SELECT DISTINCT "
            "eleve FROM series WHERE debut_utc >= :debut) AS enfants CROSS JOIN LATERAL (SELECT "
            "%1 AS cle, exercices.nombre AS nombre, COUNT(*) AS exercices, SUM(CASE WHEN "
            "exercices.reussi = 0 THEN 1 ELSE 0 END) AS non_reussis, array_agg(exercices.secondes "
            "ORDER BY exercices.secondes) FILTER (WHERE exercices.reussi <> 0) AS temps FROM "
            "series JOIN exercices ON exercices.serie = series.id WHERE series.eleve = "
            "enfants.eleve AND series.debut_utc >= :debut AND NOT (exercices.reussi <> 0 AND "
            "exercices.frappes = 0) GROUP BY GROUPING SETS ((1, 2), (1))) AS groupes")
            .arg(genreSql()));
    requete.bindValue(QStringLiteral(":debut"), static_cast<qlonglong>(debut));
    requete.exec();
    return requete;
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

// One pass over the exercises of the period: the series by child on the index series_classe,
// each one's exercises from the index exercices_mesures alone. Read through SQLite's own calls:
// a row through Qt's costs more than SQLite takes to find it. Nothing when the query fails.
std::optional<Mesures> mesuresParLecture(sqlite3 *moteur, std::int64_t debut)
{
    static const char Sql[] =
        "SELECT series.eleve, exercices.nombre, exercices.reussi, exercices.secondes FROM series "
        "CROSS JOIN exercices ON exercices.serie = series.id WHERE series.debut_utc >= ?1 AND NOT "
        "(exercices.reussi <> 0 AND exercices.frappes = 0) ORDER BY series.eleve";
    sqlite3_stmt *requete = nullptr;
    if (sqlite3_prepare_v2(moteur, Sql, -1, &requete, nullptr) != SQLITE_OK) {
        sqlite3_finalize(requete);
        return std::nullopt;
    }
    sqlite3_bind_int64(requete, 1, debut);
    Releve releve;
    QByteArray nom;
    QString eleve;
    int etat = SQLITE_ROW;
    while ((etat = sqlite3_step(requete)) == SQLITE_ROW) {
        const auto *texte = static_cast<const char *>(sqlite3_column_blob(requete, 0));
        const int taille = sqlite3_column_bytes(requete, 0);
        if (QByteArrayView(texte, taille) != nom) {
            nom = QByteArray(texte, taille);
            eleve = QString::fromUtf8(nom);
        }
        releve.ajouter(eleve, sqlite3_column_int(requete, 1), sqlite3_column_int(requete, 2) != 0,
                       sqlite3_column_double(requete, 3));
    }
    sqlite3_finalize(requete);
    if (etat != SQLITE_DONE) {
        return std::nullopt;
    }
    return std::move(releve).mesures();
}

} // namespace

Mesures Consultation::mesures(std::int64_t debutUtc) const
{
    Mesures m;
    if (!m_ouverture.ok) {
        return m;
    }
    const QSqlDatabase base = QSqlDatabase::database(m_connexion);
    if (sqlite3 *moteur = moteurSqlite(base)) {
        if (std::optional<Mesures> lues = mesuresParLecture(moteur, debutUtc)) {
            return std::move(*lues);
        }
    }
    for (QSqlQuery r = mesuresDuServeur(base, debutUtc); r.next();) {
        const QString eleve = r.value(0).toString();
        const QVariant mediane = r.value(5);
        if (r.value(2).isNull()) {
            MesureGroupe &g = m.parEleve[eleve][r.value(1).toUInt()];
            g.exercices = r.value(3).toInt();
            g.nonReussis = r.value(4).toInt();
            if (!mediane.isNull()) {
                g.mediane = mediane.toDouble();
            }
        } else if (!mediane.isNull()) {
            m.parNombre[r.value(2).toInt()][eleve] = mediane.toDouble();
        }
    }
    return m;
}

} // namespace tivarel::carnet
