// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/lignes.h"

#include <QSqlQuery>
#include <QVariant>

namespace tivarel::carnet {

namespace {

// A null QString binds as NULL: an empty text is still a text.
QString texte(const QString &valeur)
{
    return valeur.isNull() ? QStringLiteral("") : valeur;
}

} // namespace

const QStringList &colonnesSerie()
{
    static const QStringList colonnes = {
        QStringLiteral("id"),       QStringLiteral("eleve"),       QStringLiteral("debut_utc"),
        QStringLiteral("decalage"), QStringLiteral("minimum"),     QStringLiteral("maximum"),
        QStringLiteral("reussis"),  QStringLiteral("secondes"),    QStringLiteral("rendement"),
        QStringLiteral("poste"),    QStringLiteral("orthographe"), QStringLiteral("pays")};
    return colonnes;
}

const QStringList &colonnesExercice()
{
    static const QStringList colonnes = {QStringLiteral("id"),     QStringLiteral("serie"),
                                         QStringLiteral("numero"), QStringLiteral("nombre"),
                                         QStringLiteral("reussi"), QStringLiteral("secondes"),
                                         QStringLiteral("frappes")};
    return colonnes;
}

QString liste(const QStringList &colonnes)
{
    return colonnes.join(QStringLiteral(", "));
}

QString insertion(const QString &table, const QStringList &colonnes)
{
    QStringList marques;
    for (const QString &c : colonnes) {
        marques << QLatin1Char(':') + c;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, liste(colonnes), marques.join(QStringLiteral(", ")));
}

QString selection(const QStringList &colonnes, const QString &table, const QString &prefixe,
                  const QHash<QString, QString> &calculees)
{
    QStringList champs;
    for (const QString &c : colonnes) {
        champs << QStringLiteral("%1 AS %2%3")
                      .arg(calculees.value(c, table + QLatin1Char('.') + c), prefixe, c);
    }
    return champs.join(QStringLiteral(", "));
}

void lier(QSqlQuery &q, const Serie &s)
{
    q.bindValue(QStringLiteral(":id"), texte(s.id));
    q.bindValue(QStringLiteral(":eleve"), texte(s.eleve));
    q.bindValue(QStringLiteral(":debut_utc"), QVariant::fromValue<qint64>(s.debutUtc));
    q.bindValue(QStringLiteral(":decalage"), s.decalage);
    q.bindValue(QStringLiteral(":minimum"), s.minimum);
    q.bindValue(QStringLiteral(":maximum"), s.maximum);
    q.bindValue(QStringLiteral(":reussis"), s.reussis);
    q.bindValue(QStringLiteral(":secondes"), QVariant::fromValue<qint64>(s.secondes));
    q.bindValue(QStringLiteral(":rendement"), s.rendement);
    q.bindValue(QStringLiteral(":poste"), texte(s.poste));
    q.bindValue(QStringLiteral(":orthographe"), texte(s.orthographe));
    q.bindValue(QStringLiteral(":pays"), texte(s.pays));
}

void lier(QSqlQuery &q, const Exercice &e)
{
    q.bindValue(QStringLiteral(":id"), texte(e.id));
    q.bindValue(QStringLiteral(":serie"), texte(e.serie));
    q.bindValue(QStringLiteral(":numero"), e.numero);
    q.bindValue(QStringLiteral(":nombre"), e.nombre);
    // SMALLINT in the file and on a server: a boolean would be written «true».
    q.bindValue(QStringLiteral(":reussi"), e.reussi ? 1 : 0);
    q.bindValue(QStringLiteral(":secondes"), e.secondes);
    q.bindValue(QStringLiteral(":frappes"), e.frappes);
}

Serie serieDe(const QSqlQuery &r, const QString &p)
{
    const auto v = [&](const char *colonne) { return r.value(p + QLatin1String(colonne)); };
    Serie s;
    s.id = v("id").toString();
    s.eleve = v("eleve").toString();
    s.debutUtc = v("debut_utc").toLongLong();
    s.decalage = v("decalage").toInt();
    s.minimum = v("minimum").toDouble();
    s.maximum = v("maximum").toDouble();
    s.reussis = v("reussis").toInt();
    s.secondes = v("secondes").toLongLong();
    s.rendement = v("rendement").toDouble();
    s.poste = v("poste").toString();
    s.orthographe = v("orthographe").toString();
    s.pays = v("pays").toString();
    return s;
}

Exercice exerciceDe(const QSqlQuery &r, const QString &p)
{
    const auto v = [&](const char *colonne) { return r.value(p + QLatin1String(colonne)); };
    return {v("id").toString(),  v("serie").toString(),    v("numero").toInt(),
            v("nombre").toInt(), v("reussi").toInt() != 0, v("secondes").toDouble(),
            v("frappes").toInt()};
}

} // namespace tivarel::carnet
