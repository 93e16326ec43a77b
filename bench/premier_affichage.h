// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the two start-up programs: the offscreen platform unless another one is asked for, and the
// end of the event loop as soon as the window gets its first paint.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace tivarel::bench {

// Before the QApplication.
inline void plateformeSansEcran()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Ends the event loop with code 0 at the window's first paint event. The paint itself goes on,
// the children's included, and reaches the screen before the loop returns. Without a paint within
// ten seconds, ends it with code 2.
class QuitterAuPremierAffichage final : public QObject
{
public:
    explicit QuitterAuPremierAffichage(QWidget &fenetre) : QObject(&fenetre)
    {
        fenetre.installEventFilter(this);
        QTimer::singleShot(10'000, this, [] { QCoreApplication::exit(2); });
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::exit(0);
        }
        return QObject::eventFilter(objet, event);
    }
};

} // namespace tivarel::bench
