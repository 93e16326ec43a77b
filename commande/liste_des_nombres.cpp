// SPDX-License-Identifier: GPL-3.0-or-later
#include "commande/liste_des_nombres.h"

#include <string>

#include "commande/commande.h"
#include "numbers/nombres.h"
#include "numbers/tables.h"

namespace tivarel::commande {

namespace {

int valeurInconnue(std::ostream &erreurs, const QString &option, const QString &valeur,
                   const QString &valeurs)
{
    return mauvaiseUtilisation(
        erreurs,
        QStringLiteral("valeur inconnue « %1 » pour --%2 (%3).").arg(valeur, option, valeurs));
}

// The short name that a value stands for: capitals and accents as French writes the names
// (« Suisse », « rectifiée ») read as the short names, which have neither.
std::string nomCourt(const QString &valeur)
{
    QString nom = valeur.normalized(QString::NormalizationForm_D);
    nom.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return nom.toCaseFolded().toStdString();
}

} // namespace

std::optional<numbers::Orthographe> orthographeDeLaLigne(const QString &valeur,
                                                         std::ostream &erreurs)
{
    const std::optional<numbers::Orthographe> o = numbers::orthographeDe(nomCourt(valeur));
    if (!o) {
        valeurInconnue(erreurs, QStringLiteral("orthographe"), valeur,
                       QStringLiteral("traditionnelle ou rectifiée"));
    }
    return o;
}

std::optional<numbers::Pays> paysDeLaLigne(const QString &valeur, std::ostream &erreurs)
{
    const std::optional<numbers::Pays> p = numbers::paysDe(nomCourt(valeur));
    if (!p) {
        valeurInconnue(erreurs, QStringLiteral("pays"), valeur,
                       QStringLiteral("france, belgique ou suisse"));
    }
    return p;
}

int ecrireNombres(const QString &orthographe, const QString &pays, std::ostream &sortie,
                  std::ostream &erreurs)
{
    const std::optional<numbers::Orthographe> o = orthographeDeLaLigne(orthographe, erreurs);
    const std::optional<numbers::Pays> p = o ? paysDeLaLigne(pays, erreurs) : std::nullopt;
    if (!o || !p) {
        return MauvaiseUtilisation;
    }
    // The default table is the one written into the program; the others are built now.
    numbers::TablesNombres tables;
    const numbers::TableNombres &table = tables.table(*o, *p);
    // One write of the whole text: the table is about 4 MB.
    std::string texte;
    texte.reserve(table.octets());
    for (int n = 0; n <= numbers::DerniereEntree; ++n) {
        texte += table[n];
        texte += '\n';
    }
    sortie.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    sortie.flush();
    return sortie ? Reussite : 1;
}

} // namespace tivarel::commande
