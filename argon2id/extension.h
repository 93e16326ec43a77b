// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plug-in's one object, which Qt creates when the teacher's code loads it.

#include <QObject>

#include "argon2id/argon2id.h"

namespace tivarel::argon2id {

class Extension final : public QObject, public Argon2id
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TIVAREL_ARGON2ID_IID)
    Q_INTERFACES(tivarel::argon2id::Argon2id)
public:
    std::optional<QString> calculer(QStringView code) override;
    bool lisible(const QString &empreinte) override;
    bool verifier(const QString &empreinte, QStringView code) override;
};

} // namespace tivarel::argon2id
