// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings the program keeps from one start to the next, all through QSettings, under the
// keys named here and nowhere else. They are read from the user's file
// (~/.config/Tivarel/Tivarel.conf), which falls back on the computer's
// (/etc/xdg/Tivarel/Tivarel.conf, where a school's IT person sets what every account shares).
// Every setting has a default that reproduces the program's behaviour without it. The school's
// policy (the teacher's code it imposes and what the code guards) is read from the computer's file
// alone (ouvrirEcole).

#include <QSettings>
#include <QString>

#include <memory>

namespace tivarel::reglages {

inline const QString Organisation = QStringLiteral("Tivarel");
inline const QString Application = QStringLiteral("Tivarel");

// The program's settings, in the user's scope with the computer's as the fallback.
inline std::unique_ptr<QSettings> ouvrir()
{
    return std::make_unique<QSettings>(Organisation, Application);
}

// The school's policy alone, from the computer's file (/etc/xdg/Tivarel/Tivarel.conf), which no
// account can write: what must hold whatever the user's file says is read here, never through
// ouvrir(), where the user's own values win over the computer's.
inline std::unique_ptr<QSettings> ouvrirEcole()
{
    return std::make_unique<QSettings>(QSettings::SystemScope, Organisation, Application);
}

// The keys, one per setting.
namespace cle {
// The spelling of the number words: "traditionnelle" (the default) or "rectifiee".
inline const QString Orthographe = QStringLiteral("nombres/orthographe");
// Whose tens the number words use: "france" (the default), "belgique" or "suisse".
inline const QString Pays = QStringLiteral("nombres/pays");
// The window's zoom, as a factor (1 for the given size, up to 3); 1 by default.
inline const QString Zoom = QStringLiteral("fenetre/zoom");
// The length of a series: "libre" (the default: until «Arrêter»), "10" or "20" numbers won,
// "2min" or "5min".
inline const QString LongueurSerie = QStringLiteral("serie/longueur");
// Whether the kinds of number that slow the child are drawn more often; off by default.
inline const QString DifficilesDabord = QStringLiteral("serie/difficilesDabord");
// Whether the AZERTY digit row types digits without Shift in the boxes that take digits; on by
// default.
inline const QString ChiffresSansMajuscule = QStringLiteral("clavier/chiffresSansMajuscule");
// The class's name in the header of a worksheet, as last typed in its dialog; none by default: a
// line to fill in by hand.
inline const QString ClasseDeLaFiche = QStringLiteral("fiche/classe");
// The school's PostgreSQL server that every series is also sent to, as a connection URI
// (postgresql://tivarel@ecole.lan/tivarel, no password); none by default: the record book stays
// on the computer.
inline const QString Serveur = QStringLiteral("carnet/serveur");
// The voice's rate, from -1 (the slowest) to 1, 0 being the engine's own; -0.3 by default, slower
// for children (voix::debitDesReglages reads it).
inline const QString DebitVoix = QStringLiteral("voix/debit");
// Whether the number's words are said once at «Bravo !»; off by default.
inline const QString DireApresReussite = QStringLiteral("voix/direApresReussite");
// Whether each new number is said rather than shown, for the child to write in digits (la dictée
// de nombres); off by default: the number is shown in words.
inline const QString Dictee = QStringLiteral("voix/dictee");
// The rules of «À aider» in the carnet's overview of the class: a kind flagged at this multiple
// of the class's median time or more (2 by default); fewer exercises than this in a kind and it
// is «pas assez», neither compared nor flagged (5); this percentage of a kind's exercises left
// unwon or more (30); the median rate of the last 3 series more than this percentage below the 3
// before (20); no series for this many days or more (14).
inline const QString SeuilLent = QStringLiteral("classe/seuilLent");
// The class this computer belongs to by default («CP 2»), whose list «Inscrire son nom» offers;
// none by default. A school sets it per machine in /etc/xdg/Tivarel/Tivarel.conf.
inline const QString Classe = QStringLiteral("classe/nom");
inline const QString SeuilExercices = QStringLiteral("classe/exercicesMinimum");
inline const QString SeuilNonReussis = QStringLiteral("classe/nonReussisPourcent");
inline const QString SeuilBaisse = QStringLiteral("classe/baissePourcent");
inline const QString SeuilAbsence = QStringLiteral("classe/joursAbsence");
// The teacher's code, as an Argon2id string (libsodium's crypto_pwhash_str: the parameters, the
// salt and the hash), never the code itself; none by default: nothing asks for a code. Read from
// the school's file first, where it is imposed, then from the user's own file.
inline const QString CodeEnseignant = QStringLiteral("enseignant/code");
// What the teacher's code guards, read from the school's file only, one key per action, "true" or
// "false": the carnet, a worksheet's hard numbers of a child, the options and the school server's
// setting are guarded by default; "Changer" the range is not.
inline const QString VerrouCarnet = QStringLiteral("verrou/carnet");
inline const QString VerrouFiche = QStringLiteral("verrou/fiche");
inline const QString VerrouOptions = QStringLiteral("verrou/options");
inline const QString VerrouServeur = QStringLiteral("verrou/serveur");
inline const QString VerrouIntervalle = QStringLiteral("verrou/intervalle");
} // namespace cle

} // namespace tivarel::reglages
