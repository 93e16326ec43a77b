// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reading side of the record book, and the one way to erase: the carnet window, the CSV
// exports and the tests all go through this class. It opens its own named connection on the
// thread that creates it.

#include <QList>
#include <QSqlError>
#include <QString>

#include <memory>
#include <utility>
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

// A correction of the record book, as it is kept until a school's server can take it.
struct Retouche
{
    enum class Sorte { Renommer, DeplacerSerie, EffacerSerie, EffacerEleve };
    Sorte sorte = Sorte::Renommer;
    QString sujet; // the child renamed or erased, or the series' key
    QString cible; // the new name, or the child given the series; empty for an erasure
};

// Makes the correction on the connection `connexion` in one transaction: the series it changed
// (for a series moved or erased, 1 when it was there), -1 when it failed (nothing changed), the
// engine's error then in `erreur` when given. With `enFile`, the correction also joins the queue
// of those for the school's server, in the same transaction.
int retoucher(const QString &connexion, const Retouche &retouche, bool enFile = false,
              QSqlError *erreur = nullptr);

// The corrections waiting for the school's server in this computer's record book, in their
// order, each with its place in the queue.
QList<std::pair<qint64, Retouche>> retouchesEnFile(const QString &connexion);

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

    // Reading a school's server: everything read after is of the children of the class `classe`
    // in the server's class list; empty for the whole school.
    void choisirClasse(const QString &classe) { m_classe = classe; }
    const QString &classeChoisie() const { return m_classe; }
    // The classes the class list knows, as French sorts them, the class without a name left out.
    QStringList classes() const;
    // Whether this reads a school's server (and makes each correction again in this computer's
    // book).
    bool serveur() const { return m_aussi != nullptr; }
    // The school's server is out of reach: each correction made here joins the queue of those
    // that the sending makes on the server as soon as it can be reached.
    void differerPourLeServeur() { m_differe = true; }
    bool differe() const { return m_differe; }

    // In the order of the names, as French sorts them: of the class chosen, or of every class
    // (whom a new name for a child must not meet unawares).
    QList<Eleve> eleves() const;
    QList<Eleve> elevesDeLEcole() const;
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
    // Makes the correction here, then in the record book `aussi`: as retoucher() counts.
    int retoucher(const Retouche &retouche);
    QList<Eleve> eleves(const QString &classe) const;

    QString m_chemin;
    QString m_connexion;
    Ouverture m_ouverture;
    std::unique_ptr<Consultation> m_aussi;
    QString m_classe;
    bool m_differe = false;
};

} // namespace tivarel::carnet
