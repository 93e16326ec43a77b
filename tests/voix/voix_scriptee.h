// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scripted voice the tests pass where the program passes the real one: it records every text
// it is asked to say, and becomes ready (or unavailable, as the test sets) as soon as it is
// started, without an engine and without a thread. The library tivarel_test_voix, which the
// window's tests may link too.

#include <QStringList>

#include "voix/voix.h"

namespace tivarel::voix {

class VoixScriptee final : public Voix
{
    Q_OBJECT

public:
    // `disponible`: whether demarrer() makes it ready (true) or unavailable (false).
    explicit VoixScriptee(bool disponible = true, QObject *parent = nullptr)
        : Voix(parent), m_disponible(disponible)
    {
    }

    void demarrer() override;
    Etat etat() const override { return m_etat; }
    // Recorded only when a voice would speak: once the voice is ready.
    void dire(const QString &texte) override;
    void taire() override { ++m_silences; }
    void choisirPays(numbers::Pays pays) override { m_pays = pays; }
    void choisirDebit(double debit) override { m_debit = debitBorne(debit); }

    // Everything said so far, in order.
    const QStringList &dits() const { return m_dits; }
    void oublier() { m_dits.clear(); }
    // As the engine does when the last text has been said to its end.
    void finirDeParler() { emit finDeParole(); }
    int silences() const { return m_silences; }
    numbers::Pays pays() const { return m_pays; }
    double debit() const { return m_debit; }

private:
    bool m_disponible;
    Etat m_etat = Etat::Arretee;
    QStringList m_dits;
    int m_silences = 0;
    numbers::Pays m_pays = numbers::Pays::France;
    double m_debit = DebitEnfants;
};

} // namespace tivarel::voix
