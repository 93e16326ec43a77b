// SPDX-License-Identifier: GPL-3.0-or-later
#include "enregistrement/fenetre_classe.h"

#include "enregistrement/enregistrement.h"

#include "carnet/analyse.h"
#include "carnet/csv.h"

namespace tivarel::enregistrement {

// Answers the requests of the class window's plug-in by passing them on to the carnet and fiches
// functions, and calls that same plug-in to write one pupil's report. mots() and fiche() both draw
// on m_tables, while exporter() only forwards its arguments.
QString HoteDeLaClasse::mots(const QString &orthographe, const QString &pays, int nombre)
{
    return carnet::motsDuNombre(m_tables, orthographe, pays, nombre);
}

fiches::Fiche HoteDeLaClasse::fiche(const fiches::DescriptionFiche &description)
{
    return fiches::composerFiche(description, m_tables);
}

std::optional<QString> HoteDeLaClasse::exporter(const QString &fichier,
                                                const carnet::Consultation &consultation,
                                                bool exercices)
{
    return carnet::ecrireCsv(fichier, consultation, exercices);
}

std::optional<QString> ecrireBilanDeLEleve(const carnet::Consultation &consultation,
                                           const QString &eleve, QIODevice &sortie)
{
    QString erreur;
    classe::FenetreClasse *extension = classe::charger(erreur);
    if (!extension) {
        return QStringLiteral("le bilan ne peut pas être écrit : %1").arg(erreur);
    }
    const runtime::CalendrierSysteme calendrier;
    // hote keeps a reference to calendrier, so calendrier must be declared first: locals are
    // destroyed in reverse order, and the clock then outlives its user.
    HoteDeLaClasse hote(calendrier);
    return extension->ecrireBilan(consultation, hote, eleve, sortie);
}

} // namespace tivarel::enregistrement
