// SPDX-License-Identifier: GPL-3.0-or-later
// The answer check, run on every change of the answer box, typed or set by the program.
#include "runtime/qt/conversions.h"
#include "window/form1.h"

namespace tivarel::window {

using runtime::Palette;

std::optional<int> indiceTape(const QString &saisie)
{
    const QByteArray octets = runtime::octetsDe(saisie);
    return numbers::indiceDe(runtime::arrondir(runtime::lireNombre(runtime::vueDe(octets))));
}

void Form1::Text2_Change()
{
    const std::optional<int> indice = indiceTape(Text2->text());
    // Below 0 or above 100000 there are no words to show: never a win, the colours of a miss.
    Text1->setText(indice ? motsDe(*indice) : QString());
    if (!indice || Text1->text() != motsATrouver()) {
        colorier(Text3, Palette::Jaune);
        colorier(Text1, Palette::Blanc);
        return;
    }
    colorier(Text3, Palette::VertClair);
    colorier(Text1, Palette::VertClair);
    direLaReussite();
    Command1->show();
    Text2->setReadOnly(true);
    montrer({Picture1, Label3}, true);
    Command1->setFocus();
    NumeroExercice += 1;
    noterReussite();
    suivreLaReussite();
}

} // namespace tivarel::window
