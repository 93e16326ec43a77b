// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For every test that reads or writes the settings: a folder of their own for the whole run, so
// that the user's and the computer's files are never read or written, even when a test program
// is run by hand. Qt Core only.

#include <QSettings>
#include <QTemporaryDir>

namespace tivarel::test {

inline void reglagesAPart()
{
    static QTemporaryDir reglages;
    static const bool fait = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, reglages.path());
        return true;
    }();
    (void)fait;
}

} // namespace tivarel::test
