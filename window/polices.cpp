// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/polices.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

namespace tivarel::window {

namespace {

// Each name with its look-alikes, in the order they are preferred.
QStringList candidates(const QString &demandee)
{
    if (demandee == QLatin1String("Comic Sans MS")) {
        return {demandee, QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans")};
    }
    if (demandee == QLatin1String("PlumNAE")) {
        return {demandee, QStringLiteral("Ecolier_court")};
    }
    if (demandee == QLatin1String("MS Sans Serif")) {
        return {demandee, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
    }
    return {demandee};
}

} // namespace

// The first installed candidate wins: without Comic Sans MS but with Comic Neue, the answer is
// Comic Neue. When none is installed, the sans-serif family stands in.
QString familleInstallee(const QString &demandee)
{
    // Kept for the life of the process, fallback answers included: the families are searched once
    // per name, and a font installed later does not change an answer already given.
    static QHash<QString, QString> trouvees;
    if (const auto it = trouvees.constFind(demandee); it != trouvees.cend()) {
        return *it;
    }
    const QStringList installees = QFontDatabase::families();
    QString famille;
    for (const QString &candidate : candidates(demandee)) {
        // Case is ignored, but the candidate's own spelling is returned, not the installed one.
        if (installees.contains(candidate, Qt::CaseInsensitive)) {
            famille = candidate;
            break;
        }
    }
    if (famille.isEmpty()) {
        famille = familleSansEmpattement();
    }
    trouvees.insert(demandee, famille);
    return famille;
}

QFont policeDeLaFenetre()
{
    QFont police(familleInstallee(QStringLiteral("MS Sans Serif")));
    police.setPointSizeF(8.25);
    return police;
}

QString familleSansEmpattement()
{
    QString famille;
    if (FcPattern *motif = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"))) {
        // fontconfig needs both substitutions made on the pattern before the match; a null
        // configuration means the current one.
        FcConfigSubstitute(nullptr, motif, FcMatchPattern);
        FcDefaultSubstitute(motif);
        FcResult resultat = FcResultNoMatch;
        if (FcPattern *police = FcFontMatch(nullptr, motif, &resultat)) {
            FcChar8 *nom = nullptr;
            if (FcPatternGetString(police, FC_FAMILY, 0, &nom) == FcResultMatch) {
                // The string belongs to the matched pattern: it must be copied before that pattern
                // is destroyed.
                famille = QString::fromUtf8(reinterpret_cast<const char *>(nom));
            }
            FcPatternDestroy(police);
        }
        FcPatternDestroy(motif);
    }
    if (famille.isEmpty()) {
        QFont simple(QStringLiteral("sans-serif"));
        simple.setStyleHint(QFont::SansSerif);
        // QFontInfo names the family Qt resolves to; the QFont itself would only give back
        // "sans-serif".
        famille = QFontInfo(simple).family();
    }
    return famille;
}

} // namespace tivarel::window
