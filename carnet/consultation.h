// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reading side of the record book, and the one way to erase: the carnet window, the CSV
// exports and the tests all go through this class. It opens its own named connection on the
// thread that creates it.

#include <QList>
#include <QString>

#include <memory>
#include <vector>

#include "carnet/base.h"
#include "carnet/carnet.h"

namespace tivarel::carnet {

struct Mesures;
struct SerieDeLaClasse;

// A line of the children's list.
struct Eleve
{
    QString nom;
    int series = 0;
    std::int64_t derniereUtc = 0; // the start of the last series
    double meilleurRendement = 0;
};

// A series of this computer that the school's server refused for what it holds, with the reason.
struct NonEnvoyee
{
    QString eleve;
    std::int64_t debutUtc = 0;
    QString raison; // in French
};

// «1 série ne peut pas être envoyée : …», «3 séries ne peuvent pas être envoyées : …», each with
// the child, the date and the reason; empty when there is none.
QString phraseNonEnvoyees(const QList<NonEnvoyee> &series);

// An exercise with the series it belongs to, for the exports.
struct LigneExercice
{
    Serie serie;
    Exercice exercice;
};

class Consultation
{
public:
    explicit Consultation(QString chemin = emplacement());
    // Reads through the connection `connexion`, already open on this thread (a school's server),
    // which it closes when done; `description` stands for the file's path. The record book
    // `aussi`, when given, loses what effacer() erases here, so that it is not sent back, and
    // takes the same changes of names as here.
    Consultation(const QString &connexion, QString description,
                 std::unique_ptr<Consultation> aussi);
    ~Consultation();
    Consultation(const Consultation &) = delete;
    Consultation &operator=(const Consultation &) = delete;

    // Opens the file, as the writer does (a damaged one is set aside). Must be called first.
    const Ouverture &ouvrir();
    const QString &chemin() const { return m_chemin; }

    // In the order of the names, as French sorts them.
    QList<Eleve> eleves() const;
    // The list of the class `classe` with the children of the class without a name (those of a
    // record book from before the lists), in the order of the names, as French sorts them.
    QStringList classe(const QString &classe) const;
    // Oldest first; every child's when `eleve` is empty.
    QList<Serie> series(const QString &eleve = {}) const;
    // Every series' child, start and rate, in the order of series(): what the overview of the
    // class takes of them.
    std::vector<SerieDeLaClasse> seriesDeLaClasse() const;
    // The last series of series(); a Serie of its defaults when there is none.
    Serie derniereSerie() const;
    // The exercises of a child's series (everyone's when `eleve` is empty), by series then number.
    std::vector<LigneExercice> exercices(const QString &eleve = {}) const;
    // The child's last series like the one asked for, and the medians of their last
    // ExercicesRecents exercises by kind of number.
    Antecedents antecedents(const Recherche &recherche) const;
    // Removes the child's series and exercises; the number of series removed, -1 on failure.
    int effacer(const QString &eleve);
    // The measures of the exercises of the series from `debutUtc` on, by the database's own
    // aggregates on a school's server, by one pass of the file's engine on the local file: no
    // exercise is read into the program.
    Mesures mesures(std::int64_t debutUtc) const;
    // Gives every series of `ancien` to `nouveau`: a new name, or the merge of two children when
    // `nouveau` has series already. The number of series given, -1 on failure (nothing changed).
    int renommer(const QString &ancien, const QString &nouveau);
    // Gives one series to another child; false on failure (nothing changed).
    bool deplacerSerie(const QString &serie, const QString &eleve);
    // Erases one series and its exercises; false on failure (nothing changed).
    bool effacerSerie(const QString &serie);
    // This computer's series that the school's server refused, oldest first (read from the
    // record book `aussi` when reading a server).
    QList<NonEnvoyee> nonEnvoyees() const;

private:
    QString m_chemin;
    QString m_connexion;
    Ouverture m_ouverture;
    std::unique_ptr<Consultation> m_aussi;
};

} // namespace tivarel::carnet
