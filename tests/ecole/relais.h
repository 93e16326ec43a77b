// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A network between the program and a server, that the test can kill: a TCP relay on 127.0.0.1
// that forwards both ways until couper(), then takes whatever either side sends and drops it,
// answering nothing, as a link that went down mid-session does. Given no target, it accepts and
// never answers from the start. As a safety for the test itself, it closes every connection
// `secours` after the cut, so that a program waiting on it for ever still ends (late, and fails).
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

namespace tivarel::test {

class Relais
{
public:
    explicit Relais(int cible = 0, std::chrono::milliseconds secours = std::chrono::seconds(20))
        : m_cible(cible), m_secours(secours), m_coupe(cible == 0)
    {
        m_ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adresse = local(0);
        ::bind(m_ecoute, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse);
        ::listen(m_ecoute, 16);
        socklen_t taille = sizeof adresse;
        ::getsockname(m_ecoute, reinterpret_cast<sockaddr *>(&adresse), &taille);
        m_port = ntohs(adresse.sin_port);
        m_depuis = std::chrono::steady_clock::now();
        m_fil = std::thread([this] { tourner(); });
    }
    ~Relais()
    {
        m_fin = true;
        m_fil.join();
        for (const Paire &p : m_paires) {
            fermer(p);
        }
        ::close(m_ecoute);
    }
    Relais(const Relais &) = delete;
    Relais &operator=(const Relais &) = delete;

    int port() const { return m_port; }
    // From now on nothing goes through.
    void couper()
    {
        m_depuis = std::chrono::steady_clock::now();
        m_coupe = true;
    }
    // The bytes the program sent since the cut, all dropped.
    long perdus() const { return m_perdus; }

private:
    struct Paire
    {
        int client;
        int serveur; // -1 when there is no target
    };

    static sockaddr_in local(int port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static void fermer(const Paire &p)
    {
        ::close(p.client);
        if (p.serveur >= 0) {
            ::close(p.serveur);
        }
    }

    void accepter()
    {
        const int client = ::accept(m_ecoute, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        int serveur = -1;
        if (m_cible > 0) {
            serveur = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in adresse = local(m_cible);
            ::connect(serveur, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse);
        }
        m_paires.push_back({client, serveur});
    }

    // False when the connection is over.
    bool transmettre(int de, int vers, bool duClient)
    {
        std::array<char, 16384> tampon{};
        const ssize_t lus = ::read(de, tampon.data(), tampon.size());
        if (lus <= 0) {
            return false;
        }
        if (m_coupe || vers < 0) {
            if (duClient) {
                m_perdus += lus;
            }
            return true;
        }
        return ::send(vers, tampon.data(), static_cast<std::size_t>(lus), MSG_NOSIGNAL) == lus;
    }

    void tourner()
    {
        while (!m_fin) {
            if (m_coupe && std::chrono::steady_clock::now() - m_depuis.load() > m_secours) {
                for (const Paire &p : m_paires) {
                    fermer(p);
                }
                m_paires.clear();
            }
            std::vector<pollfd> attente{{m_ecoute, POLLIN, 0}};
            for (const Paire &p : m_paires) {
                attente.push_back({p.client, POLLIN, 0});
                attente.push_back({p.serveur, POLLIN, 0}); // a negative fd is left out by poll
            }
            if (::poll(attente.data(), attente.size(), 20) <= 0) {
                continue;
            }
            // Only the pairs this poll watched: one accepted now has no entry in `attente` yet.
            const std::size_t suivies = m_paires.size();
            if (attente[0].revents & POLLIN) {
                accepter();
            }
            std::vector<Paire> restent(m_paires.begin() + static_cast<std::ptrdiff_t>(suivies),
                                       m_paires.end());
            for (std::size_t i = 0; i < suivies; ++i) {
                const Paire &p = m_paires[i];
                bool vivante = true;
                if (attente[1 + 2 * i].revents & (POLLIN | POLLHUP)) {
                    vivante = transmettre(p.client, p.serveur, true);
                }
                if (vivante && attente[2 + 2 * i].revents & (POLLIN | POLLHUP)) {
                    vivante = transmettre(p.serveur, p.client, false);
                }
                if (vivante) {
                    restent.push_back(p);
                } else {
                    fermer(p);
                }
            }
            m_paires = std::move(restent);
        }
    }

    int m_cible;
    std::chrono::milliseconds m_secours;
    int m_ecoute = -1;
    int m_port = 0;
    std::atomic<bool> m_coupe;
    std::atomic<bool> m_fin{false};
    std::atomic<long> m_perdus{0};
    std::atomic<std::chrono::steady_clock::time_point> m_depuis;
    std::vector<Paire> m_paires; // the relay's thread only
    std::thread m_fil;
};

} // namespace tivarel::test
