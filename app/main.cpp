// SPDX-License-Identifier: GPL-3.0-or-later
// Tivarel: reading numbers written in French words.
#include <QApplication>

#include "window/application.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    return tivarel::window::lancer(application);
}
