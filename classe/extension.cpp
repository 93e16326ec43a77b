// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/extension.h"

#include "classe/bilan_eleve.h"
#include "classe/fenetre_carnet.h"

namespace tivarel::classe {

// Passes the program's two requests on: a window made with new, which the caller owns, and a PDF
// account written to the given device without any window being created.
QDialog *Extension::creer(QWidget *parent, carnet::Consultation &consultation,
                          runtime::Boites &boites, Hote &hote)
{
    return new FenetreCarnet(parent, consultation, boites, hote);
}

std::optional<QString> Extension::ecrireBilan(const carnet::Consultation &consultation, Hote &hote,
                                              const QString &eleve, QIODevice &sortie)
{
    return ecrireBilanDeLEleve(consultation, hote, eleve, sortie);
}

} // namespace tivarel::classe
