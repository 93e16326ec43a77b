// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A clock for the sending's retry policy that moves only when the test says so; read from the
// sending's thread, set from the test's.
#include <atomic>

#include "ecole/reprise.h"

namespace tivarel::test {

class MontreReglee final : public ecole::Montre
{
public:
    std::chrono::milliseconds maintenant() const override
    {
        return std::chrono::milliseconds(m_ms.load());
    }
    void avancer(std::chrono::milliseconds duree) { m_ms += duree.count(); }

private:
    std::atomic<std::int64_t> m_ms{1'000'000};
};

} // namespace tivarel::test
