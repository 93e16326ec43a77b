// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plug-in's one object, which Qt creates when the program loads it.

#include <QObject>

#include "classe/classe.h"

namespace tivarel::classe {

class Extension final : public QObject, public FenetreClasse
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TIVAREL_FENETRE_CLASSE_IID)
    Q_INTERFACES(tivarel::classe::FenetreClasse)
public:
    QDialog *creer(QWidget *parent, carnet::Consultation &consultation, runtime::Boites &boites,
                   Hote &hote) override;
    std::optional<QString> ecrireBilan(const carnet::Consultation &consultation, Hote &hote,
                                       const QString &eleve, QIODevice &sortie) override;
};

} // namespace tivarel::classe
