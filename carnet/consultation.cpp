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

// The rate of a series. One cut short (the program killed mid-series) may hold the rate the
// window showed before its first win had counted: a series with a win then gets the rate of what
// is stored, won × 60 ÷ seconds, cut to one decimal as the window cuts it, over one second at
// least. Both engines divide whole numbers as whole numbers.
const QString Rendement = QStringLiteral(
    "CASE WHEN series.rendement = 0 AND series.reussis > 0 THEN (series.reussis * 600 / "
    "CASE WHEN series.secondes > 0 THEN series.secondes ELSE 1 END) / 10.0 "
    "ELSE series.rendement END");

// The columns of a series, its rate as Rendement has it.
QString colonnesLues()
{
    return selection(colonnesSerie(), QStringLiteral("series"), {},
                     {{QStringLiteral("rendement"), Rendement}});
}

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
    if (m_ouverture.ok) {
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
                     Rendement + QStringLiteral(") FROM series"),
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
    while (requete.next()) {
        noms.push_back(requete.value(0).toString());
    }
    QCollator francais{QLocale(QLocale::French)};
    std::sort(noms.begin(), noms.end(),
              [&](const QString &a, const QString &b) { return francais.compare(a, b) < 0; });
    return noms;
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
    while (requete.next()) {
        noms.push_back(requete.value(0).toString());
    }
    QCollator francais{QLocale(QLocale::French)};
    std::sort(noms.begin(), noms.end(),
              [&](const QString &a, const QString &b) { return francais.compare(a, b) < 0; });
    return noms;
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
