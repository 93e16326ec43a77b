// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The class's record book: every series a child does, kept in one SQLite file of the user's data
// folder, so that the teacher can look back at each child's progress. The drill never waits for
// it: the window hands each event (a series starts, an exercise is won, the series ends) to an
// Enregistreur, which passes it to a worker on a thread of its own; that worker owns the
// database connection and writes every event in a transaction of its own, so that a crash loses
// at most the exercise in progress. Everything read back (the carnet window, the CSV exports)
// goes through one class, Consultation.
//
// This folder knows no widget and nothing of the window: it takes and gives plain records. The
// SQL keeps to what SQLite and PostgreSQL both run unchanged (prepared queries with bound values,
// standard types, text UUIDs as keys, dates as UTC seconds and the local offset), so that a
// school's server can later hold the same tables. Only the connection's settings (the PRAGMAs)
// and the schema's version number are SQLite's own; they live in base.cpp.

#include <QString>
#include <QStringList>
#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>

#include "numbers/genres.h"

namespace tivarel::carnet {

// The record book's name: the title of its window, of its messages and of its menu item.
inline const QString Titre = QStringLiteral("Carnet de la classe");

// The title of the record book's window reading a school's server: «Carnet de la classe — toute
// l'école (serveur ecole.lan/tivarel)», or the class read in place of the whole school.
inline QString titreDuServeur(const QString &classe, const QString &serveur)
{
    return QStringLiteral("%1 — %2 (serveur %3)")
        .arg(Titre, classe.isEmpty() ? QStringLiteral("toute l'école") : classe, serveur);
}

// The name recorded when the child entered none.
inline const QString SansNom = QStringLiteral("Sans nom");

// The spelling and the country of the number words a series was done with.
inline const QString OrthographeTraditionnelle = QStringLiteral("traditionnelle");
inline const QString OrthographeRectifiee = QStringLiteral("rectifiee");
inline const QString PaysFrance = QStringLiteral("france");

// The longest name kept, in characters as Qt counts a text's length (an emoji counts twice): the
// name box takes no more, the record book cuts a longer one, and a school's server, which counts
// each character once, never refuses a name for its length.
inline constexpr qsizetype LongueurNom = 100;

// The child's name as it is kept, from the name as typed: white space of any kind as a space and
// control characters (NUL, ESC, DEL...) dropped, trimmed, inner runs of white space as one space,
// cut at LongueurNom (never inside a character), «Sans nom» when nothing is left. Written here,
// as the records are, so that the window and the record book use the one rule without Qt SQL.
inline QString nomEleve(const QString &nomTape);

// The same rule without «Sans nom»: empty when nothing is left of the name typed.
inline QString nomNettoye(const QString &nomTape)
{
    QString propre;
    propre.reserve(nomTape.size());
    for (qsizetype i = 0; i < nomTape.size(); ++i) {
        const QChar c = nomTape.at(i);
        if (c.isHighSurrogate() && i + 1 < nomTape.size() && nomTape.at(i + 1).isLowSurrogate()) {
            propre.append(c).append(nomTape.at(++i));
        } else if (c.isSpace()) {
            propre.append(QLatin1Char(' '));
        } else if (c.category() != QChar::Other_Control && !c.isSurrogate()) {
            propre.append(c);
        }
    }
    QString nom = propre.simplified();
    if (nom.size() > LongueurNom) {
        nom.truncate(nom.at(LongueurNom).isLowSurrogate() ? LongueurNom - 1 : LongueurNom);
        nom = nom.trimmed();
    }
    return nom;
}

inline QString nomEleve(const QString &nomTape)
{
    const QString nom = nomNettoye(nomTape);
    return nom.isEmpty() ? SansNom : nom;
}

// Whether two names are the one child's: kept as nomEleve keeps them, then compared without
// regard to case («léa» is Léa); accents count («Lea» is another child).
inline bool memeEleve(const QString &a, const QString &b)
{
    return nomEleve(a).compare(nomEleve(b), Qt::CaseInsensitive) == 0;
}

// A new key, that no other computer can produce.
inline QString nouvelIdentifiant()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The record of a series. Its final figures (won, seconds, rate) are those the window last showed.
struct Serie
{
    QString id;
    QString eleve;
    std::int64_t debutUtc = 0; // seconds since 1970, UTC
    std::int32_t decalage = 0; // the local offset from UTC at the start, in seconds
    double minimum = 0;
    double maximum = 0;
    int reussis = 0;           // exercises won
    std::int64_t secondes = 0; // elapsed, as the chronometer showed it
    double rendement = 0;      // exercises won per minute, as shown
    QString poste;             // the computer that recorded it
    QString orthographe = OrthographeTraditionnelle;
    QString pays = PaysFrance;
    bool dictee = false; // a dictation of numbers: each number said, not shown
};

struct Exercice
{
    QString id;
    QString serie;
    int numero = 0;      // 1 for the first exercise of the series
    int nombre = 0;      // the number drawn
    bool reussi = false; // false only for the exercise in progress when the series stopped
    double secondes = 0; // from its display to its win (or to the stop)
    int frappes = 0;     // keystrokes typed for it
};

// A win no key was typed for: «zéro» drawn when «Suite» empties the answer box, which then already
// reads 0. It is kept with 0 s and 0 keystrokes, and left out of what tells the slow numbers.
inline bool gagneDOffice(const Exercice &exercice)
{
    return exercice.reussi && exercice.frappes == 0;
}

// The final figures of a series, and the exercise left unfinished when it stopped.
struct FinSerie
{
    QString serie;
    int reussis = 0;
    std::int64_t secondes = 0;
    double rendement = 0;
    std::optional<Exercice> enCours;
};

// What the window asks of the record book when a series starts: the child's series like this one
// (the same range, and as long: the same wins, or the same time give or take a few seconds), and
// the child's recent times by kind of number.
struct Recherche
{
    QString eleve;
    double minimum = 0;
    double maximum = 0;
    int reussis = 0;           // the wins of a series of a set number of them; 0 for any
    std::int64_t secondes = 0; // the seconds of a series of a set time; 0 for any
    QString sauf;              // the series to leave out (the one just started)
};

// The seconds a series of a set time may run past it: its end comes at the first tick after.
inline constexpr std::int64_t DepassementTolere = 5;
// The child's last exercises that tell their times by kind.
inline constexpr int ExercicesRecents = 1000;

// What the record book knows of the child when a series starts.
struct Antecedents
{
    std::optional<Serie> precedente; // the last series like the one asked for
    int exercices = 0;               // the recent exercises read, those won untyped left out
    // the median seconds to a win by kind (numbers/genres.h), none for a kind with no win
    std::array<std::optional<double>, numbers::Genres.size()> medianes;
};

} // namespace tivarel::carnet
