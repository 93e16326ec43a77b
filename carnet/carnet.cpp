// SPDX-License-Identifier: GPL-3.0-or-later
#include "carnet/carnet.h"

#include <QUuid>

namespace tivarel::carnet {

QString nomEleve(const QString &nomAffiche)
{
    // « Léa   B » becomes «Léa B»; white space alone becomes empty.
    const QString nom = nomAffiche.simplified();
    return nom.isEmpty() ? SansNom : nom;
}

QString nouvelIdentifiant()
{
    // The key is 36 characters long, hyphens included.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace tivarel::carnet
