// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/presentation/polices.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

namespace tivarel::window {

namespace {

// The desktop's own font; where it is only Qt's name for the generic family ("Sans Serif", when
// no desktop sets one), the family fontconfig draws for it. Qt, given the generic name, would
// find that family by a search of fontconfig's fallbacks, a costly one at the start.
QString familleDuSysteme()
{
    const QString famille = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return famille == QLatin1String("Sans Serif") ? familleSansEmpattement() : famille;
}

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
        return {demandee, familleDuSysteme()};
    }
    return {demandee};
}

} // namespace

QString familleInstallee(const QString &demandee)
{
    static QHash<QString, QString> trouvees;
    if (const auto it = trouvees.constFind(demandee); it != trouvees.cend()) {
        return *it;
    }
    const QStringList installees = QFontDatabase::families();
    QString famille;
    for (const QString &candidate : candidates(demandee)) {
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
    // The families that fontconfig's rules put in place of "sans-serif", in their order: the
    // first one installed is the one it draws. (Its full match, which scores every font on the
    // computer, costs as much again.)
    const QStringList installees = QFontDatabase::families();
    QString famille;
    if (FcPattern *motif = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"))) {
        FcConfigSubstitute(nullptr, motif, FcMatchPattern);
        FcChar8 *nom = nullptr;
        for (int i = 0;
             famille.isEmpty() && FcPatternGetString(motif, FC_FAMILY, i, &nom) == FcResultMatch;
             ++i) {
            const QString candidate = QString::fromUtf8(reinterpret_cast<const char *>(nom));
            if (installees.contains(candidate, Qt::CaseInsensitive)) {
                famille = candidate;
            }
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
