// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/lignes.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace tivarel::carnet {

namespace {

// A null QString binds as NULL: an empty text is still a text.
QString texte(const QString &valeur)
{
    return valeur.isNull() ? QStringLiteral("") : valeur;
}

// The columns of a row, each read by its name under `prefixe`. The names are UTF-16, as in the
// column lists. The row's fields are asked of the query once: a school server's driver builds them
// anew at each request, which a read by name makes for every column.
class Colonnes
{
public:
    // The query must already stand on a row. The object keeps references to the query and the
    // prefix, so it must not outlive either; both readers below make it a local and drop it on
    // return.
    Colonnes(const QSqlQuery &ligne, const QString &prefixe)
        : m_ligne(ligne), m_champs(ligne.record()), m_prefixe(prefixe)
    {
    }
    QVariant operator()(QStringView colonne) const
    {
        // The position is looked up by name, so the order of the SELECT does not matter. A name
        // that the query lacks gives -1, for which Qt returns an invalid value: it then converts
        // to 0 or an empty text, not to an error.
        return m_ligne.value(m_champs.indexOf(QString(m_prefixe).append(colonne)));
    }

private:
    const QSqlQuery &m_ligne;
    // Serves only to turn names into positions; the values come from the query itself.
    const QSqlRecord m_champs;
    const QString &m_prefixe;
};

} // namespace

// A name added here must also be bound in lier and read in serieDe, since insertion makes a
// placeholder of each name listed.
const QStringList &colonnesSerie()
{
    static const QStringList colonnes = {
        QStringLiteral("id"),       QStringLiteral("eleve"),       QStringLiteral("debut_utc"),
        QStringLiteral("decalage"), QStringLiteral("minimum"),     QStringLiteral("maximum"),
        QStringLiteral("reussis"),  QStringLiteral("secondes"),    QStringLiteral("rendement"),
        QStringLiteral("poste"),    QStringLiteral("orthographe"), QStringLiteral("pays"),
        QStringLiteral("dictee")};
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

const QString &rendementLu()
{
    // With 7 wins in 45 seconds, 7 * 600 / 45 is 93 in whole numbers, and 93 / 10.0 gives 9.3.
    // Multiplying by 600 rather than 60 keeps the one decimal through the whole division, so the
    // last divisor must stay 10.0. The columns are qualified, so the query must have `series` in
    // its FROM.
    static const QString rendement = QStringLiteral(
        "CASE WHEN series.rendement = 0 AND series.reussis > 0 THEN (series.reussis * 600 / "
        "CASE WHEN series.secondes > 0 THEN series.secondes ELSE 1 END) / 10.0 "
        "ELSE series.rendement END");
    return rendement;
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
    // Names and placeholders come from the same list in the same order, which pairs each value
    // with its column.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, liste(colonnes), marques.join(QStringLiteral(", ")));
}

QString selection(const QStringList &colonnes, const QString &table, const QString &prefixe,
                  const QHash<QString, QString> &calculees)
{
    QStringList champs;
    for (const QString &c : colonnes) {
        // `calculees` is keyed by the bare column name, and its expression replaces only the part
        // before AS. With the prefix «s_», a computed rendement still comes out as s_rendement,
        // where the reader looks for it.
        champs << QStringLiteral("%1 AS %2%3")
                      .arg(calculees.value(c, table + QLatin1Char('.') + c), prefixe, c);
    }
    return champs.join(QStringLiteral(", "));
}

// The query must be prepared beforehand with these placeholders, as insertion writes them.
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
    // The rate is stored as it stands; rendementLu corrects it only in a query that selects it.
    q.bindValue(QStringLiteral(":rendement"), s.rendement);
    q.bindValue(QStringLiteral(":poste"), texte(s.poste));
    q.bindValue(QStringLiteral(":orthographe"), texte(s.orthographe));
    q.bindValue(QStringLiteral(":pays"), texte(s.pays));
    q.bindValue(QStringLiteral(":dictee"), s.dictee ? 1 : 0); // SMALLINT, as `reussi`
}

void lier(QSqlQuery &q, const Exercice &e)
{
    q.bindValue(QStringLiteral(":id"), texte(e.id));
    q.bindValue(QStringLiteral(":serie"), texte(e.serie));
    q.bindValue(QStringLiteral(":numero"), e.numero);
    q.bindValue(QStringLiteral(":nombre"), e.nombre);
    // SMALLINT in the file and on a server: a boolean would be written «true».
    q.bindValue(QStringLiteral(":reussi"), e.reussi ? 1 : 0);
    // Bound as the record holds it and read back as a double, whereas a series' seconds are whole.
    q.bindValue(QStringLiteral(":secondes"), e.secondes);
    q.bindValue(QStringLiteral(":frappes"), e.frappes);
}

Serie serieDe(const QSqlQuery &r, const QString &p)
{
    const Colonnes v(r, p);
    Serie s;
    s.id = v(u"id").toString();
    s.eleve = v(u"eleve").toString();
    s.debutUtc = v(u"debut_utc").toLongLong();
    s.decalage = v(u"decalage").toInt();
    s.minimum = v(u"minimum").toDouble();
    s.maximum = v(u"maximum").toDouble();
    s.reussis = v(u"reussis").toInt();
    s.secondes = v(u"secondes").toLongLong();
    s.rendement = v(u"rendement").toDouble();
    s.poste = v(u"poste").toString();
    s.orthographe = v(u"orthographe").toString();
    s.pays = v(u"pays").toString();
    s.dictee = v(u"dictee").toInt() != 0;
    return s;
}

Exercice exerciceDe(const QSqlQuery &r, const QString &p)
{
    const Colonnes v(r, p);
    // The values fill Exercice by position, so this order must follow its declaration: two
    // neighbours of one type, such as numero and nombre, would swap without a compile error.
    return {v(u"id").toString(),  v(u"serie").toString(),    v(u"numero").toInt(),
            v(u"nombre").toInt(), v(u"reussi").toInt() != 0, v(u"secondes").toDouble(),
            v(u"frappes").toInt()};
}

} // namespace tivarel::carnet
