// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plug-in's one object, which Qt creates when the voice loads it.

#include <QObject>

#include "speechd/speechd.h"

namespace tivarel::speechd {

class Extension final : public QObject, public Fabrique
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TIVAREL_SPEECHD_IID)
    Q_INTERFACES(tivarel::speechd::Fabrique)
public:
    std::unique_ptr<Synthese> construire(const QString &nom, const QLocale &locale, double debit,
                                         Rappels rappels) override;
};

} // namespace tivarel::speechd
