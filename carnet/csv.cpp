// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/csv.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cmath>

#include "carnet/analyse.h"
#include "numbers/tables.h"
#include "runtime/qt/conversions.h"
#include "runtime/runtime.h"

namespace tivarel::carnet {

namespace {

// Builds CSV text in memory from the record book or the class overview, then writes such bytes to
// a file, a pipe or a device. Each of the three builders starts from the byte-order mark, adds a
// header row, then one row per record through ligne(). As ligne() joins fields untouched, names
// and other free text go through texte() first. ecrireCsv() picks a builder and hands its bytes to
// ecrireFichier(), which answers nothing on success and a French reason drawn from errno on
// failure.
const QByteArray MarqueUtf8 = QByteArrayLiteral("\xEF\xBB\xBF");

// A text field: quoted when it holds a separator, a quote or a line break. A leading = + - or @
// would make a spreadsheet run the name as a formula: an apostrophe keeps it text.
QString texte(QString champ)
{
    // The apostrophe goes in before the test for quoting, so it ends up inside the quotes: =a;b
    // becomes "'=a;b". The test for an empty field comes first because front() needs a character.
    if (!champ.isEmpty() && QStringLiteral("=+-@").contains(champ.front())) {
        champ.prepend(QLatin1Char('\''));
    }
    if (champ.contains(QLatin1Char(';')) || champ.contains(QLatin1Char('"')) ||
        champ.contains(QLatin1Char('\n')) || champ.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, or that pair would be doubled
        // too: a"b gives "a""b".
        champ.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + champ + QLatin1Char('"');
    }
    return champ;
}

QString date(std::int64_t utc)
{
    return QDateTime::fromSecsSinceEpoch(utc).toLocalTime().toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void ligne(QByteArray &csv, const QStringList &champs)
{
    // Nothing is escaped here: a raw «;» in a field would shift the columns after it.
    csv += champs.join(QLatin1Char(';')).toUtf8();
    csv += "\r\n";
}

// Why a file could not be written, in French, from the system's error number: the system's own
// texts are English wherever no French locale is installed.
QString raisonSysteme(int erreur)
{
    switch (erreur) {
    case ENOENT:
        return QStringLiteral("son dossier n'existe pas");
    case ENOTDIR:
        return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENOSPC:
        return QStringLiteral("le disque est plein");
    case EDQUOT:
        return QStringLiteral("le compte a rempli sa part du disque");
    case ENAMETOOLONG:
        return QStringLiteral("le nom est trop long");
    case ELOOP:
        return QStringLiteral("le chemin tourne en rond entre des liens symboliques");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("le fichier est occupé par un autre programme");
    case ENXIO:
        return QStringLiteral("rien ne lit à l'autre bout");
    // Zero means that a step failed without the system giving an error number; it shares the
    // general disk message at the end.
    case 0:
    case EIO:
        break;
    default:
        return QStringLiteral("erreur d'écriture n° %1 du système").arg(erreur);
    }
    return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
}

} // namespace

QString dureeCsv(std::int64_t secondes)
{
    // A negative duration counts as zero, so that no minus sign reaches the three parts.
    secondes = std::max<std::int64_t>(secondes, 0);
    // Only minutes and seconds wrap at 60: 3725 gives 01:02:05 and 90000 gives 25:00:00. Two
    // digits is a minimum width, so 100 hours keep their three digits.
    return QStringLiteral("%1:%2:%3")
        .arg(secondes / 3600, 2, 10, QLatin1Char('0'))
        .arg((secondes / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(secondes % 60, 2, 10, QLatin1Char('0'));
}

QByteArray seriesCsv(const Consultation &consultation)
{
    QByteArray csv = MarqueUtf8;
    // The ten names here match, in order, the ten fields of the rows below; a column added to one
    // must be added to the other.
    ligne(csv, QString::fromUtf8("élève;début;durée;minimum;maximum;exercices réussis;"
                                 "rendement par minute;poste;orthographe;pays")
                   .split(QLatin1Char(';')));
    for (const Serie &s : consultation.series()) {
        ligne(csv, {texte(s.eleve), date(s.debutUtc), dureeCsv(s.secondes), decimal(s.minimum),
                    decimal(s.maximum), QString::number(s.reussis), decimal(s.rendement),
                    texte(s.poste), texte(s.orthographe), texte(s.pays)});
    }
    return csv;
}

QByteArray exercicesCsv(const Consultation &consultation)
{
    // Built once for the whole export, then used again for each exercise's words.
    numbers::TablesNombres tables;
    QByteArray csv = MarqueUtf8;
    ligne(csv, QString::fromUtf8("élève;début de la série;poste;exercice;nombre;mots;réussi;"
                                 "secondes;frappes;orthographe;pays")
                   .split(QLatin1Char(';')));
    for (const LigneExercice &l : consultation.exercices()) {
        const Exercice &e = l.exercice;
        // The words are worked out again from the number, with the spelling and country of the
        // series it belongs to.
        ligne(csv, {texte(l.serie.eleve), date(l.serie.debutUtc), texte(l.serie.poste),
                    QString::number(e.numero), QString::number(e.nombre),
                    texte(motsDuNombre(tables, l.serie.orthographe, l.serie.pays, e.nombre)),
                    e.reussi ? QStringLiteral("oui") : QStringLiteral("non"), decimal(e.secondes),
                    QString::number(e.frappes), texte(l.serie.orthographe), texte(l.serie.pays)});
    }
    return csv;
}

QByteArray classeCsv(const Apercu &apercu)
{
    QByteArray csv = MarqueUtf8;
    QStringList entete = QString::fromUtf8("élève;dernière série;séries sur 7 jours;dernier "
                                           "rendement;tendance;rendement des 3 dernières;"
                                           "rendement des 3 d'avant")
                             .split(QLatin1Char(';'));
    // One column per group, while the rows add one field per entry of l.cases: both must have the
    // same length and order, or the reasons would not fall under «à aider».
    for (std::size_t g = 0; g < NombreDeGroupes; ++g) {
        entete << nomDuGroupe(g);
    }
    entete << QString::fromUtf8("à aider");
    ligne(csv, entete);
    // Rounds to one decimal, 2.46 becoming 2,5; a missing value gives an empty field, which a
    // spreadsheet does not take for a zero.
    const auto optionnel = [](const std::optional<double> &v) {
        return v ? decimal(std::round(*v * 10) / 10) : QString();
    };
    for (const LigneEleve &l : apercu.eleves) {
        QStringList champs{texte(l.eleve),
                           date(l.derniereUtc),
                           QString::number(l.seriesSeptJours),
                           optionnel(l.dernierRendement),
                           fleche(l.tendance.sens),
                           optionnel(l.tendance.recente),
                           optionnel(l.tendance.avant)};
        for (const Case &c : l.cases) {
            // «pas assez» needs at least one exercise; a child with none of this kind gets the
            // median's field, empty when there is no median.
            champs << (c.teinte == Teinte::PasAssez && c.exercices > 0 ? QStringLiteral("pas assez")
                                                                       : optionnel(c.mediane));
        }
        QStringList raisons;
        for (const Alerte &a : l.alertes) {
            raisons << raison(a);
        }
        // Two reasons or more are joined with a «;», which makes texte() quote the field, so they
        // stay in one column.
        champs << texte(raisons.join(QStringLiteral(" ; ")));
        ligne(csv, champs);
    }
    return csv;
}

QString decimal(double valeur)
{
    return runtime::texteQt(runtime::ecrireNombreVirgule(valeur));
}

std::optional<QString> ecrireCsv(const QString &fichier, const Consultation &consultation,
                                 bool exercices)
{
    return ecrireFichier(fichier, exercices ? exercicesCsv(consultation) : seriesCsv(consultation));
}

std::optional<QString> ecrireFichier(const QString &fichier, const QByteArray &csv)
{
    const QFileInfo cible(fichier);
    // Answered first, because a folder exists without being a regular file and would otherwise
    // take the in-place branch below.
    if (cible.isDir()) {
        return raisonSysteme(EISDIR);
    }
    // Each step says its own failure in errno, which Qt's English texts only paraphrase.
    errno = 0;
    // A pipe, a terminal, a device, or a file reached through one of the process's descriptors
    // (/dev/stdout, /proc/self/fd/…): written in place, as no copy can be renamed onto it (nor
    // should be: the shell holds that file open, perhaps to append to it).
    const QString chemin = QDir::cleanPath(cible.absoluteFilePath());
    // cleanPath() works on the text alone: /dev/./stdout is recognised, and symbolic links are not
    // followed. The test by name is needed because /dev/stdout redirected to a file looks like a
    // regular file.
    const bool descripteur =
        chemin == QLatin1String("/dev/stdout") || chemin == QLatin1String("/dev/stderr") ||
        chemin.startsWith(QLatin1String("/dev/fd/")) || chemin.startsWith(QLatin1String("/proc/"));
    if ((cible.exists() && !cible.isFile()) || descripteur) {
        QFile sortie(fichier);
        // In Qt, WriteOnly alone empties the file; Append keeps what the shell's file already
        // holds. NotOpen is zero and adds no flag for pipes and devices.
        const QIODevice::OpenMode mode = cible.isFile() ? QIODevice::Append : QIODevice::NotOpen;
        // Unbuffered, so that write() meets the system's error here; with a buffer it could come
        // only at closing, when no one reads it.
        if (!sortie.open(QIODevice::WriteOnly | QIODevice::Unbuffered | mode) ||
            sortie.write(csv) != csv.size()) {
            return raisonSysteme(errno);
        }
        return std::nullopt;
    }
    // Else whole, or the file left as it was.
    QSaveFile sortie(fichier);
    // The bytes go to a temporary file that commit() renames onto the target. Leaving before
    // commit() drops that file and keeps the old one.
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(csv) != csv.size() || !sortie.commit()) {
        return raisonSysteme(errno);
    }
    return std::nullopt;
}

} // namespace tivarel::carnet
