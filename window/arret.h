// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SIGTERM (the end of the session, a shutdown) turned into an orderly end of the event loop, so
// that the window ends its series in the record book before the program stops. The signal
// handler only writes a byte to a pipe; a socket notifier reads it on the GUI thread.

#include <QObject>

class QSocketNotifier;

namespace tivarel::window {

class ArretDemande final : public QObject
{
    Q_OBJECT
public:
    explicit ArretDemande(QObject *parent = nullptr);
    ~ArretDemande() override;

signals:
    void demande();

private:
    QSocketNotifier *m_notificateur = nullptr;
};

} // namespace tivarel::window
