// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <cstdint>
#include <initializer_list>

class QAbstractButton;

namespace tivarel::window {

// Buttons that take turns in one rectangle ("Commencer" and "Arrêter"): the click on one shows
// the other under the mouse, where the second click of a double click would undo the first. So a
// button of the group ignores the mouse for the desktop's double-click interval after another one
// of the group was clicked with it. The time is the events' own, the one Qt tells double clicks
// by; the keyboard is never held back.
class GardeDoubleClic final : public QObject
{
    Q_OBJECT
public:
    GardeDoubleClic(std::initializer_list<QAbstractButton *> boutons, QObject *parent);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    const QObject *m_dernier = nullptr; // the button last clicked with the mouse
    std::uint64_t m_instant = 0;        // the release of that click, in milliseconds
};

} // namespace tivarel::window
