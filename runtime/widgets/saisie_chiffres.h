// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The digits without Shift, in a box that takes digits: installed on the answer box and on the
// range boxes, this filter turns a typed character of the AZERTY digit row into the digit printed
// on its key (runtime/touches.h). Only key presses are changed: a text the program sets, a paste
// or an input method's text go through as they are; the numeric keypad's keys (Qt's keypad
// modifier) and the keys held with Ctrl, Alt or Meta too. The teacher can switch it off
// (setActif).
//
// The range boxes take a sign: there the main row's «-» typed first (nothing but spaces before
// it, a selection it replaces aside) stays a minus, so that «-5» reads as a negative number; the
// following «-» keys type 6 as everywhere. The answer box has no sign: its «-» is always 6.

#include <QObject>

namespace tivarel::runtime {

// What the main row's «-» types in the box.
enum class Moins {
    Chiffre,     // always the 6 of its key
    SigneEnTete, // a minus where it comes first, else 6
};

class ChiffresSansMajuscule final : public QObject
{
    Q_OBJECT
public:
    explicit ChiffresSansMajuscule(QObject *parent, Moins moins = Moins::Chiffre)
        : QObject(parent), m_moins(moins)
    {
    }
    void setActif(bool actif) { m_actif = actif; }
    bool actif() const { return m_actif; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    bool m_actif = true;
    Moins m_moins;
};

// Whether the teacher's setting has the digits without Shift on (it is, by default).
bool chiffresSansMajusculeReglees();

} // namespace tivarel::runtime
