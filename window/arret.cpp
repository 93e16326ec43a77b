// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/arret.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tivarel::window {

namespace {

// Turns SIGTERM into the Qt signal demande(): the handler writes a byte into one end of a socket
// pair, and a notifier on the other end wakes the event loop, which emits the signal as ordinary
// code. The pair is global because a signal handler is given no object.
int tuyau[2] = {-1, -1};

extern "C" void surSignal(int /*signal*/)
{
    const char octet = 1;
    // Only async-signal-safe calls here; a full pipe means a stop is already pending.
    [[maybe_unused]] const ssize_t ecrits = ::write(tuyau[0], &octet, 1);
}

} // namespace

ArretDemande::ArretDemande(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, tuyau) != 0) {
        return;
    }
    m_notificateur = new QSocketNotifier(tuyau[1], QSocketNotifier::Read, this);
    connect(m_notificateur, &QSocketNotifier::activated, this, [this] {
        char octet = 0;
        // Empties the socket, so several signals received before the loop runs give one demande();
        // non-blocking, the read fails once nothing is left.
        while (::read(tuyau[1], &octet, 1) > 0) {
        }
        emit demande();
    });
    struct sigaction action
    {
    };
    action.sa_handler = surSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

ArretDemande::~ArretDemande()
{
    if (m_notificateur) {
        ::signal(SIGTERM, SIG_DFL);
        delete m_notificateur;
        ::close(tuyau[0]);
        ::close(tuyau[1]);
        tuyau[0] = tuyau[1] = -1;
    }
}

} // namespace tivarel::window
