// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When to try the server again after a failure: one second after the first, then twice as long
// after each further one, up to a ceiling of a few minutes; a success starts again from the first
// delay. The clock comes in from outside, so that a test can step through an outage of any length
// without waiting.

#include <chrono>

namespace tivarel::ecole {

// A steady time base, in milliseconds from an arbitrary origin.
class Montre
{
public:
    virtual ~Montre() = default;
    virtual std::chrono::milliseconds maintenant() const = 0;
};

class MontreSysteme final : public Montre
{
public:
    std::chrono::milliseconds maintenant() const override;
};

class PolitiqueReprise
{
public:
    explicit PolitiqueReprise(const Montre &montre,
                              std::chrono::milliseconds premier = std::chrono::seconds(1),
                              std::chrono::milliseconds plafond = std::chrono::minutes(4));

    // An attempt failed: the next one waits for the next delay.
    void echec();
    // An attempt succeeded: the next failure waits the first delay again.
    void reussite();
    // Whether an attempt may be made now.
    bool permise() const;
    // How long until it may (zero when it may now).
    std::chrono::milliseconds attente() const;
    // The failures in a row since the last success.
    int echecs() const { return m_echecs; }

private:
    const Montre &m_montre;
    std::chrono::milliseconds m_premier;
    std::chrono::milliseconds m_plafond;
    std::chrono::milliseconds m_delai;
    std::chrono::milliseconds m_prochain{0};
    int m_echecs = 0;
};

} // namespace tivarel::ecole
