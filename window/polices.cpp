// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/polices.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontInfo>

namespace tivarel::window {

QString familleSansEmpattement()
{
    QString famille;
    // fontconfig's configuration is the one Qt reads next: loaded once, for both.
    if (FcPattern *motif = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"))) {
        FcConfigSubstitute(nullptr, motif, FcMatchPattern);
        FcDefaultSubstitute(motif);
        FcResult resultat = FcResultNoMatch;
        if (FcPattern *police = FcFontMatch(nullptr, motif, &resultat)) {
            FcChar8 *nom = nullptr;
            if (FcPatternGetString(police, FC_FAMILY, 0, &nom) == FcResultMatch) {
                famille = QString::fromUtf8(reinterpret_cast<const char *>(nom));
            }
            FcPatternDestroy(police);
        }
        FcPatternDestroy(motif);
    }
    if (famille.isEmpty()) {
        QFont simple(QStringLiteral("sans-serif"));
        simple.setStyleHint(QFont::SansSerif);
        famille = QFontInfo(simple).family();
    }
    return famille;
}

} // namespace tivarel::window
