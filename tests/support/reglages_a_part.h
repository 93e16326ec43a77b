// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For every test that reads or writes the settings: a folder of their own for the whole run, so
// that the user's and the computer's files are never read or written, even when a test program
// is run by hand; the cache folder (the sizes the window keeps from one start to the next) in it.
// The computer's file (the school's, reglages::ouvrirEcole) is in a folder of its own there,
// systeme/, as /etc/xdg is apart from the home: a code the program saves in the user's file
// must not read as one the school imposes.
// Qt Core only.

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace tivarel::test {

inline void reglagesAPart()
{
    static QTemporaryDir reglages;
    static const bool fait = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           reglages.filePath(QStringLiteral("systeme")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(reglages.filePath(QStringLiteral("cache"))));
        return true;
    }();
    (void)fait;
}

} // namespace tivarel::test
