// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program serves the carnet window's plug-in (classe/): the words of the numbers from
// the program's own tables (the default one written into it, the others built when first asked
// for), the CSV exports that write them, and the moment the overview counts from (the program's
// calendar).

#include "classe/classe.h"
#include "numbers/tables.h"

namespace tivarel::enregistrement {

class HoteDeLaClasse final : public classe::Hote
{
public:
    explicit HoteDeLaClasse(const runtime::Calendrier &calendrier) : m_calendrier(calendrier) {}
    QString mots(const QString &orthographe, const QString &pays, int nombre) override;
    fiches::Fiche fiche(const fiches::DescriptionFiche &description) override;
    std::optional<QString> exporter(const QString &fichier,
                                    const carnet::Consultation &consultation,
                                    bool exercices) override;
    runtime::DateLocale maintenant() const override { return m_calendrier.maintenant(); }

private:
    const runtime::Calendrier &m_calendrier;
    numbers::TablesNombres m_tables;
};

} // namespace tivarel::enregistrement
