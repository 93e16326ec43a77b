// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/presentation/doubleclic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

namespace tivarel::window {

GardeDoubleClic::GardeDoubleClic(std::initializer_list<QAbstractButton *> boutons, QObject *parent)
    : QObject(parent)
{
    for (QAbstractButton *bouton : boutons) {
        bouton->installEventFilter(this);
    }
}

bool GardeDoubleClic::eventFilter(QObject *objet, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A release on a pressed button clicks it.
        if (static_cast<QAbstractButton *>(objet)->isDown()) {
            m_dernier = objet;
            m_instant = static_cast<QMouseEvent *>(event)->timestamp();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const std::uint64_t instant = static_cast<QMouseEvent *>(event)->timestamp();
        const auto intervalle = static_cast<std::uint64_t>(QApplication::doubleClickInterval());
        // An event from before the click (a clock that went back) is not held back.
        if (m_dernier && m_dernier != objet && instant >= m_instant &&
            instant - m_instant < intervalle) {
            return true; // never pressed, so its release does nothing either
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(objet, event);
}

} // namespace tivarel::window
