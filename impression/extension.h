// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plug-in's one object, which Qt creates when the window loads it.

#include <QObject>

#include "impression/impression.h"

namespace tivarel::impression {

class Extension final : public QObject, public Impression
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TIVAREL_IMPRESSION_IID)
    Q_INTERFACES(tivarel::impression::Impression)
public:
    void apercu(QWidget *parent, const QString &titre, const Dessin &dessin) override;
    bool imprimer(QWidget *parent, const QString &titre, const Dessin &dessin) override;
};

} // namespace tivarel::impression
