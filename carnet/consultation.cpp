// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/consultation.h"

#include <QCollator>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

#include "carnet/analyse.h"
#include "carnet/lignes.h"

namespace tivarel::carnet {

namespace {

// The names of the query's first column, in the order of a French list (case and accents as
// French sorts them).
QStringList nomsEnOrdre(QSqlQuery &requete)
{
    QStringList noms;
    while (requete.next()) {
        noms.push_back(requete.value(0).toString());
    }
    QCollator francais{QLocale(QLocale::French)};
    std::sort(noms.begin(), noms.end(),
              [&](const QString &a, const QString &b) { return francais.compare(a, b) < 0; });
    return noms;
}

// The columns of a series, its rate as rendementLu() has it.
QString colonnesLues()
{
    return selection(colonnesSerie(), QStringLiteral("series"), {},
                     {{QStringLiteral("rendement"), rendementLu()}});
}

// The most SQLite keeps of the file in memory for this connection, in KiB.
constexpr int CacheDeLecture = 32 * 1024;

// Where an exercise's columns share their names with its series'.
const QString Exercice_ = QStringLiteral("exercice_");

// A query on the child's rows, or on everyone's of the class `classe` (the whole record book's
// when it is empty) when the name is empty.
QSqlQuery preparer(const QSqlDatabase &base, const QString &debut, const QString &fin,
                   const QString &eleve, const QString &classe)
{
    QSqlQuery requete(base);
    requete.setForwardOnly(true);
    if (!eleve.isEmpty()) {
        requete.prepare(debut + QStringLiteral(" WHERE series.eleve = :eleve ") + fin);
        requete.bindValue(QStringLiteral(":eleve"), eleve);
    } else if (!classe.isEmpty()) {
        requete.prepare(debut + QStringLiteral(" WHERE ") + dansLaClasse() + QLatin1Char(' ') +
                        fin);
        requete.bindValue(QStringLiteral(":classe"), classe);
    } else {
        requete.prepare(debut + QLatin1Char(' ') + fin);
    }
    return requete;
}

} // namespace

Consultation::Consultation(QString chemin)
    : m_chemin(std::move(chemin)), m_connexion(nomDeConnexion("lecture"))
{
}

Consultation::Consultation(const QString &connexion, QString description,
                           std::unique_ptr<Consultation> aussi)
    : m_chemin(std::move(description)), m_connexion(connexion), m_ouverture{true, {}, {}},
      m_aussi(std::move(aussi))
{
}

Consultation::~Consultation()
{
    if (m_ouverture.ok && QSqlDatabase::database(m_connexion).driverName() == u"QSQLITE") {
        fermerBase(m_connexion);
    }
}

const Ouverture &Consultation::ouvrir()
{
    if (!m_ouverture.ok) {
        m_ouverture = ouvrirBase(m_chemin, m_connexion);
    }
    // A record book that cannot be written is still read.
    if (!m_ouverture.ok && m_ouverture.misDeCote.isEmpty()) {
        if (Ouverture lecture = ouvrirEnLecture(m_chemin, m_connexion); lecture.ok) {
            m_ouverture = std::move(lecture);
        }
    }
    if (m_ouverture.ok && QSqlDatabase::database(m_connexion).driverName() == u"QSQLITE") {
        // The overview of the class reads every series and the index of the exercises' measures
        // (about 12 MiB for 10,000 series) each time it is shown: kept in SQLite's own cache,
        // they are not read from the file again while the book does not change. SQLite takes the
        // pages as it reads them, so a small book costs no more.
        QSqlQuery(QSqlDatabase::database(m_connexion))
            .exec(QStringLiteral("PRAGMA cache_size = -%1").arg(CacheDeLecture));
    }
    return m_ouverture;
}

QList<Eleve> Consultation::eleves() const
{
    return eleves(m_classe);
}

QList<Eleve> Consultation::elevesDeLEcole() const
{
    return eleves(QString());
}

QList<Eleve> Consultation::eleves(const QString &classe) const
{
    QList<Eleve> liste;
    if (!m_ouverture.ok) {
        return liste;
    }
    QSqlQuery requete =
        preparer(QSqlDatabase::database(m_connexion),
                 QStringLiteral("SELECT series.eleve, COUNT(*), MAX(series.debut_utc), MAX(") +
                     rendementLu() + QStringLiteral(") FROM series"),
                 QStringLiteral("GROUP BY series.eleve"), {}, classe);
    requete.exec();
    while (requete.next()) {
        liste.push_back({requete.value(0).toString(), requete.value(1).toInt(),
                         requete.value(2).toLongLong(), requete.value(3).toDouble()});
    }
    QCollator francais{QLocale(QLocale::French)};
    std::sort(liste.begin(), liste.end(),
              [&](const Eleve &a, const Eleve &b) { return francais.compare(a.nom, b.nom) < 0; });
    return liste;
}

QStringList Consultation::classe(const QString &classe) const
{
    QStringList noms;
    if (!m_ouverture.ok) {
        return noms;
    }
    QSqlQuery requete(QSqlDatabase::database(m_connexion));
    requete.setForwardOnly(true);
    requete.prepare(
        QStringLiteral("SELECT DISTINCT nom FROM eleves WHERE classe IN (:classe, '')"));
    requete.bindValue(QStringLiteral(":classe"), nomEleve(classe));
    if (!requete.exec()) {
        // A record book from before the lists that cannot be written, so not brought up to date:
        // the children of its series.
        for (const Eleve &e : eleves()) {
            noms.push_back(e.nom);
        }
        return noms;
    }
    return nomsEnOrdre(requete);
}

QStringList Consultation::classes() const
{
    QStringList noms;
    if (!m_ouverture.ok) {
        return noms;
    }
    QSqlQuery requete(QSqlDatabase::database(m_connexion));
    requete.setForwardOnly(true);
    requete.exec(QStringLiteral("SELECT DISTINCT classe FROM eleves WHERE classe <> ''"));
    return nomsEnOrdre(requete);
}

QList<Serie> Consultation::series(const QString &eleve) const
{
    QList<Serie> liste;
    if (!m_ouverture.ok) {
        return liste;
    }
    QSqlQuery requete =
        preparer(QSqlDatabase::database(m_connexion),
                 QStringLiteral("SELECT ") + colonnesLues() + QStringLiteral(" FROM series"),
                 QStringLiteral("ORDER BY series.debut_utc, series.id"), eleve, m_classe);
    requete.exec();
    while (requete.next()) {
        liste.push_back(serieDe(requete));
    }
    return liste;
}

Serie Consultation::derniereSerie() const
{
    if (!m_ouverture.ok) {
        return {};
    }
    QSqlQuery requete(QSqlDatabase::database(m_connexion));
    requete.setForwardOnly(true);
    // Only the series of the latest start are ordered: ordering the whole table would compute
    // every series' columns to keep one.
    requete.exec(QStringLiteral("SELECT ") + colonnesLues() +
                 QStringLiteral(" FROM series WHERE series.debut_utc = (SELECT MAX(debut_utc) FROM "
                                "series) ORDER BY series.debut_utc DESC, series.id DESC LIMIT 1"));
    return requete.next() ? serieDe(requete) : Serie();
}

std::vector<LigneExercice> Consultation::exercices(const QString &eleve) const
{
    std::vector<LigneExercice> lignes;
    if (!m_ouverture.ok) {
        return lignes;
    }
    QSqlQuery requete = preparer(
        QSqlDatabase::database(m_connexion),
        QStringLiteral("SELECT %1, %2 FROM exercices JOIN series ON series.id = exercices.serie")
            .arg(colonnesLues(),
                 selection(colonnesExercice(), QStringLiteral("exercices"), Exercice_)),
        QStringLiteral("ORDER BY series.debut_utc, series.id, exercices.numero"), eleve, m_classe);
    requete.exec();
    while (requete.next()) {
        LigneExercice ligne{serieDe(requete), exerciceDe(requete, Exercice_)};
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

Antecedents Consultation::antecedents(const Recherche &recherche) const
{
    Antecedents antecedents;
    if (!m_ouverture.ok) {
        return antecedents;
    }
    const QSqlDatabase base = QSqlDatabase::database(m_connexion);
    // A null text would bind as NULL, which no key differs from.
    const QString sauf = recherche.sauf.isNull() ? QStringLiteral("") : recherche.sauf;
    // Both on the index of the child's series by date, newest first.
    QSqlQuery precedente(base);
    precedente.setForwardOnly(true);
    QString semblable =
        QStringLiteral(
            "SELECT %1 FROM series WHERE series.eleve = :eleve AND series.id <> :sauf AND "
            "series.minimum = :minimum AND series.maximum = :maximum")
            .arg(colonnesLues());
    if (recherche.reussis > 0) {
        semblable += QStringLiteral(" AND series.reussis = :reussis");
    }
    if (recherche.secondes > 0) {
        semblable += QStringLiteral(" AND series.secondes >= :de AND series.secondes < :jusqua");
    }
    precedente.prepare(semblable +
                       QStringLiteral(" ORDER BY series.debut_utc DESC, series.id DESC LIMIT 1"));
    precedente.bindValue(QStringLiteral(":eleve"), recherche.eleve);
    precedente.bindValue(QStringLiteral(":sauf"), sauf);
    precedente.bindValue(QStringLiteral(":minimum"), recherche.minimum);
    precedente.bindValue(QStringLiteral(":maximum"), recherche.maximum);
    if (recherche.reussis > 0) {
        precedente.bindValue(QStringLiteral(":reussis"), recherche.reussis);
    }
    if (recherche.secondes > 0) {
        precedente.bindValue(QStringLiteral(":de"), qint64(recherche.secondes));
        precedente.bindValue(QStringLiteral(":jusqua"),
                             qint64(recherche.secondes + DepassementTolere));
    }
    if (precedente.exec() && precedente.next()) {
        antecedents.precedente = serieDe(precedente);
    }

    QSqlQuery recents(base);
    recents.setForwardOnly(true);
    recents.prepare(
        QStringLiteral(
            "SELECT %1 FROM exercices JOIN series ON series.id = exercices.serie WHERE "
            "series.eleve = :eleve AND series.id <> :sauf ORDER BY series.debut_utc DESC, "
            "series.id DESC, exercices.numero DESC LIMIT :combien")
            .arg(selection(colonnesExercice(), QStringLiteral("exercices"))));
    recents.bindValue(QStringLiteral(":eleve"), recherche.eleve);
    recents.bindValue(QStringLiteral(":sauf"), sauf);
    recents.bindValue(QStringLiteral(":combien"), ExercicesRecents);
    std::vector<Exercice> exercices;
    if (recents.exec()) {
        while (recents.next()) {
            exercices.push_back(exerciceDe(recents));
        }
    }
    const std::vector<Groupe> groupes = nombresDifficiles(exercices);
    for (std::size_t g = 0; g < groupes.size() && g < antecedents.medianes.size(); ++g) {
        antecedents.exercices += groupes[g].exercices;
        antecedents.medianes[g] = groupes[g].mediane;
    }
    return antecedents;
}

QString phraseNonEnvoyees(const QList<NonEnvoyee> &series)
{
    if (series.isEmpty()) {
        return {};
    }
    QStringList lesquelles;
    for (const NonEnvoyee &s : series) {
        // A name of any length stays a line's worth.
        const QString nom =
            s.eleve.size() > 40 ? s.eleve.left(39).trimmed() + QStringLiteral("…") : s.eleve;
        lesquelles << QStringLiteral("celle de %1 du %2, car %3")
                          .arg(nom,
                               QDateTime::fromSecsSinceEpoch(s.debutUtc)
                                   .toLocalTime()
                                   .toString(QStringLiteral("dd/MM/yyyy à HH:mm")),
                               s.raison);
    }
    const bool une = series.size() == 1;
    return (une ? QStringLiteral("1 série ne peut pas être envoyée : ")
                : QStringLiteral("%1 séries ne peuvent pas être envoyées : ").arg(series.size())) +
           lesquelles.join(QStringLiteral(" ; ")) +
           (une ? QStringLiteral(". Elle reste dans le carnet de cet ordinateur.")
                : QStringLiteral(". Elles restent dans le carnet de cet ordinateur."));
}

QList<NonEnvoyee> Consultation::nonEnvoyees() const
{
    if (m_aussi) {
        return m_aussi->ouvrir().ok ? m_aussi->nonEnvoyees() : QList<NonEnvoyee>();
    }
    QList<NonEnvoyee> liste;
    if (!m_ouverture.ok) {
        return liste;
    }
    QSqlQuery requete(QSqlDatabase::database(m_connexion));
    requete.setForwardOnly(true);
    requete.exec(QStringLiteral("SELECT eleve, debut_utc, refus FROM series WHERE refus IS NOT "
                                "NULL ORDER BY debut_utc, id"));
    while (requete.next()) {
        liste.push_back({requete.value(0).toString(), requete.value(1).toLongLong(),
                         requete.value(2).toString()});
    }
    return liste;
}

} // namespace tivarel::carnet
