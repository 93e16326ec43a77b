// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
// Runs one empty test slot, which passes once the program starts.
class T : public QObject { Q_OBJECT private slots: void vide() {} };
QTEST_MAIN(T)
#include "test_serie.moc"
