// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/csv.h"

#include <QDateTime>
#include <QSaveFile>

#include "carnet/analyse.h"
#include "numbers/tables.h"
#include "runtime/qt/conversions.h"
#include "runtime/runtime.h"

namespace tivarel::carnet {

namespace {

const QByteArray MarqueUtf8 = QByteArrayLiteral("\xEF\xBB\xBF");

// A text field: quoted when it holds a separator, a quote or a line break. A leading = + - or @
// would make a spreadsheet run the name as a formula: an apostrophe keeps it text.
QString texte(QString champ)
{
    if (!champ.isEmpty() && QStringLiteral("=+-@").contains(champ.front())) {
        champ.prepend(QLatin1Char('\''));
    }
    if (champ.contains(QLatin1Char(';')) || champ.contains(QLatin1Char('"')) ||
        champ.contains(QLatin1Char('\n')) || champ.contains(QLatin1Char('\r'))) {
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
    csv += champs.join(QLatin1Char(';')).toUtf8();
    csv += "\r\n";
}

} // namespace

QString dureeCsv(std::int64_t secondes)
{
    secondes = std::max<std::int64_t>(secondes, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(secondes / 3600, 2, 10, QLatin1Char('0'))
        .arg((secondes / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(secondes % 60, 2, 10, QLatin1Char('0'));
}

QByteArray seriesCsv(const Consultation &consultation)
{
    QByteArray csv = MarqueUtf8;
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
    numbers::TablesNombres tables;
    QByteArray csv = MarqueUtf8;
    ligne(csv, QString::fromUtf8("élève;début de la série;poste;exercice;nombre;mots;réussi;"
                                 "secondes;frappes;orthographe;pays")
                   .split(QLatin1Char(';')));
    for (const LigneExercice &l : consultation.exercices()) {
        const Exercice &e = l.exercice;
        ligne(csv, {texte(l.serie.eleve), date(l.serie.debutUtc), texte(l.serie.poste),
                    QString::number(e.numero), QString::number(e.nombre),
                    texte(motsDuNombre(tables, l.serie.orthographe, l.serie.pays, e.nombre)),
                    e.reussi ? QStringLiteral("oui") : QStringLiteral("non"), decimal(e.secondes),
                    QString::number(e.frappes), texte(l.serie.orthographe), texte(l.serie.pays)});
    }
    return csv;
}

QString decimal(double valeur)
{
    return runtime::texteQt(runtime::ecrireNombre(valeur))
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<QString> ecrireCsv(const QString &fichier, const Consultation &consultation,
                                 bool exercices)
{
    const QByteArray csv = exercices ? exercicesCsv(consultation) : seriesCsv(consultation);
    QSaveFile sortie(fichier);
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(csv) != csv.size() || !sortie.commit()) {
        return sortie.errorString();
    }
    return std::nullopt;
}

} // namespace tivarel::carnet
