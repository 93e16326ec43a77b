// SPDX-License-Identifier: GPL-3.0-or-later
// The measures of the overview of the class. On a school's server, by the database's own
// aggregates: the counts by a GROUP BY, the medians by ROW_NUMBER and COUNT over a window ordered
// by the seconds (the middle row, or the mean of the two middle rows); only a line per child and
// kind, and per child and number, comes back to the program. On the local file, whose engine is
// in the program, one pass over the period's exercises on the index that covers them, the medians
// computed here: sorting in windows costs SQLite far more than handing the few columns over.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <optional>

#include "carnet/apercu.h"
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

// The exercises the measures count: those of the series from :debut on, the wins no key was
// typed for (gagneDOffice) left out; of the children of the class :classe only, when there is one.
QString exercicesComptes(const QString &classe)
{
    return QStringLiteral("FROM exercices JOIN series ON series.id = exercices.serie WHERE "
                          "series.debut_utc >= :debut AND NOT (exercices.reussi <> 0 AND "
                          "exercices.frappes = 0)") +
           (classe.isEmpty() ? QString() : QStringLiteral(" AND ") + dansLaClasse());
}

void lierPeriode(QSqlQuery &requete, std::int64_t debut, const QString &classe)
{
    requete.bindValue(QStringLiteral(":debut"), static_cast<qlonglong>(debut));
    if (!classe.isEmpty()) {
        requete.bindValue(QStringLiteral(":classe"), classe);
    }
}

// Each child's median seconds to a win for each value of `cle`: (child, value, median) rows.
QSqlQuery medianes(const QSqlDatabase &base, const QString &cle, std::int64_t debut,
                   const QString &classe)
{
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    requete.prepare(
        QStringLiteral(
            "SELECT eleve, cle, AVG(secondes) FROM (SELECT eleve, cle, secondes, ROW_NUMBER() "
            "OVER (PARTITION BY eleve, cle ORDER BY secondes) AS rang, COUNT(*) OVER (PARTITION "
            "BY eleve, cle) AS n FROM (SELECT series.eleve AS eleve, %1 AS cle, "
            "exercices.secondes AS secondes ")
            .arg(cle) +
        exercicesComptes(classe) +
        QStringLiteral(" AND exercices.reussi <> 0) AS gagnes) AS ranges WHERE rang = (n + 1) / 2 "
                       "OR rang = (n + 2) / 2 GROUP BY eleve, cle"));
    lierPeriode(requete, debut, classe);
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
    // One class of the list is read on a school's server, by the aggregates below.
    if (sqlite3 *moteur = m_classe.isEmpty() ? moteurSqlite(base) : nullptr) {
        if (std::optional<Mesures> lues = mesuresParLecture(moteur, debutUtc)) {
            return std::move(*lues);
        }
    }
    const QString genre = genreSql();
    QSqlQuery comptes(base);
    comptes.setForwardOnly(true);
    comptes.prepare(QStringLiteral("SELECT series.eleve, %1, COUNT(*), SUM(CASE WHEN "
                                   "exercices.reussi = 0 THEN 1 ELSE 0 END) ")
                        .arg(genre) +
                    exercicesComptes(m_classe) + QStringLiteral(" GROUP BY series.eleve, 2"));
    lierPeriode(comptes, debutUtc, m_classe);
    comptes.exec();
    while (comptes.next()) {
        MesureGroupe &g = m.parEleve[comptes.value(0).toString()][comptes.value(1).toUInt()];
        g.exercices = comptes.value(2).toInt();
        g.nonReussis = comptes.value(3).toInt();
    }
    for (QSqlQuery r = medianes(base, genre, debutUtc, m_classe); r.next();) {
        m.parEleve[r.value(0).toString()][r.value(1).toUInt()].mediane = r.value(2).toDouble();
    }
    for (QSqlQuery r = medianes(base, QStringLiteral("exercices.nombre"), debutUtc, m_classe);
         r.next();) {
        m.parNombre[r.value(1).toInt()][r.value(0).toString()] = r.value(2).toDouble();
    }
    return m;
}

} // namespace tivarel::carnet
