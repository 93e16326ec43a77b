// SPDX-License-Identifier: GPL-3.0-or-later
#include "enregistrement/fenetre_classe.h"

#include "carnet/analyse.h"
#include "carnet/csv.h"

namespace tivarel::enregistrement {

QString HoteDeLaClasse::mots(const QString &orthographe, const QString &pays, int nombre)
{
    return carnet::motsDuNombre(m_tables, orthographe, pays, nombre);
}

std::optional<QString> HoteDeLaClasse::exporter(const QString &fichier,
                                                const carnet::Consultation &consultation,
                                                bool exercices)
{
    return carnet::ecrireCsv(fichier, consultation, exercices);
}

} // namespace tivarel::enregistrement
