// SPDX-License-Identifier: GPL-3.0-or-later
#include "commande/nombres.h"

#include <string>

#include "commande/commande.h"
#include "numbers/nombres.h"
#include "numbers/tables.h"

namespace tivarel::commande {

namespace {

// Writes the message and returns the status, so that a caller can refuse a value in one return
// statement.
int valeurInconnue(std::ostream &erreurs, const QString &option, const QString &valeur,
                   const QString &valeurs)
{
    ecrire(erreurs, QStringLiteral("tivarel : valeur inconnue « %1 » pour --%2 (%3).\nEssayez "
                                   "« tivarel --help ».\n")
                        .arg(valeur, option, valeurs));
    return MauvaiseUtilisation;
}

} // namespace

// Both values are resolved before the table is fetched, so a refusal leaves `sortie` empty. The
// spelling is checked first: when both are wrong, only the spelling is reported.
int ecrireNombres(const QString &orthographe, const QString &pays, std::ostream &sortie,
                  std::ostream &erreurs)
{
    // The value is passed on as typed, in UTF-8, without folding capitals or accents here.
    const std::optional<numbers::Orthographe> o = numbers::orthographeDe(orthographe.toStdString());
    if (!o) {
        return valeurInconnue(erreurs, QStringLiteral("orthographe"), orthographe,
                              QStringLiteral("traditionnelle ou rectifiee"));
    }
    const std::optional<numbers::Pays> p = numbers::paysDe(pays.toStdString());
    if (!p) {
        return valeurInconnue(erreurs, QStringLiteral("pays"), pays,
                              QStringLiteral("france, belgique ou suisse"));
    }
    // The default table is the one written into the program; the others are built now.
    numbers::TablesNombres tables;
    const numbers::TableNombres &table = tables.table(*o, *p);
    // One write of the whole text: the table is about 4 MB.
    std::string texte;
    texte.reserve(table.octets());
    // The bound is included: the loop writes DerniereEntree + 1 lines, the words of 0 on the first
    // one.
    for (int n = 0; n <= numbers::DerniereEntree; ++n) {
        texte += table[n];
        texte += '\n';
    }
    sortie.write(texte.data(), static_cast<std::streamsize>(texte.size()));
    sortie.flush();
    // The state is read after the flush, so that a failure on buffered bytes, such as a full disk,
    // also counts. The status 1 keeps a failed write apart from a wrong use.
    return sortie ? Reussite : 1;
}

} // namespace tivarel::commande
