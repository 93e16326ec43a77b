// SPDX-License-Identifier: GPL-3.0-or-later
#include "voix/voix.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

#include "runtime/qt/reglages.h"
#include "voix/prononciation.h"

namespace tivarel::voix {

// Turns a country, a stored rate and a table entry into what the voice takes: a French locale, a
// bounded rate and respelled words. direNombre goes through motsADire, whose empty result for an
// entry outside the table keeps dire() from being called.
QLocale localeDe(numbers::Pays pays)
{
    switch (pays) {
    case numbers::Pays::Belgique:
        return QLocale(QLocale::French, QLocale::Belgium);
    case numbers::Pays::Suisse:
        return QLocale(QLocale::French, QLocale::Switzerland);
    case numbers::Pays::France:
        break;
    }
    return QLocale(QLocale::French, QLocale::France);
}

double debitBorne(double debit)
{
    // NaN is tested first: every comparison with it is false, so std::clamp would hand it back
    // unchanged. 1.7 gives 1, −4 gives −1.
    return std::isnan(debit) ? DebitEnfants : std::clamp(debit, -1.0, 1.0);
}

double debitDesReglages(const QSettings &reglages)
{
    bool nombre = false;
    const double debit = reglages.value(reglages::cle::DebitVoix).toDouble(&nombre);
    return nombre ? debitBorne(debit) : DebitEnfants;
}

QString motsADire(const numbers::TableNombres &table, int n)
{
    if (n < 0 || n > numbers::DerniereEntree) {
        return {};
    }
    return QString::fromStdString(pourLaVoix(table[n]));
}

void Voix::direNombre(const numbers::TableNombres &table, int n)
{
    const QString mots = motsADire(table, n);
    if (!mots.isEmpty()) {
        dire(mots);
    }
}

} // namespace tivarel::voix
