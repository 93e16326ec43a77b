// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A test bench for the window: the scripted services (services.h) and a Form1 built on them.

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <memory>

#include "runtime/runtime.h"
#include "tests/support/services.h"
#include "window/form1.h"

namespace tivarel::test {

class CalendrierRegle final : public runtime::Calendrier
{
public:
    runtime::DateLocale maintenant() const override { return date; }
    runtime::DateLocale date{1'766'390'400, 3600}; // 22 December 2025, 09:00 in Paris
};

// The settings live in a temporary folder for the whole run; each bench starts from the defaults.
struct Banc : ServicesScriptes
{
    Banc();
    // A new window in place of the old one, as at the program's next start, the settings kept.
    void relancer();

    template <class W> W *controle(const char *nom) const
    {
        return form->findChild<W *>(QString::fromLatin1(nom));
    }

    std::unique_ptr<window::Form1> form;
};

// Shows the window and waits until it is active, so that keys reach its focus widget.
[[nodiscard]] bool afficher(QWidget &fenetre);

// The words of n, as the window shows them.
QString mots(const window::Form1 &form, int n);

// Whether the control shows its whole text in its own font: the width the style leaves for the
// text holds it.
bool texteEntier(const QLineEdit &boite);
bool texteEntier(const QLabel &etiquette);

// Writes the window, painted at the given device pixel ratio, to <captures>/<nom>.png.
QImage capturer(QWidget &fenetre, const QString &nom, qreal ratio);

// The colour that most of a control's place shows in a capture of the window that holds it: its
// background, where the text covers less than the rest; the window's own where the control is
// hidden. The place is scaled by the capture's device pixel ratio.
QColor couleurDominante(const QImage &capture, const QWidget &fenetre, const QWidget &controle);

// The colour the capture shows at a point given in the control's own coordinates.
QColor couleurAu(const QImage &capture, const QWidget &fenetre, const QWidget &controle,
                 QPoint point);

// How many pixels of about that colour the control shows inside its frame, in the same capture:
// the ink of its text in its own colour.
int pixelsDe(const QImage &capture, const QWidget &fenetre, const QWidget &controle,
             QColor couleur);

} // namespace tivarel::test
