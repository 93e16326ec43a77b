// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader learns of the window, beyond what Qt's own widgets tell it. A label is
// named by its text, as Qt does; a box that only shows is named by what it is for followed by
// what it shows, and its name follows its text. The picture box is an image with a name of its
// own; «Bravo !» is a notification, which a screen reader speaks the moment it appears (Qt 6.4
// has no announcement event; showing a notification is what AT-SPI listeners take as one).

#include <QLabel>
#include <QString>

namespace tivarel::window {

// «Nombre à lire : quarante-deux»; the name alone while the box is empty.
QString nomAvecTexte(const QString &nom, const QString &texte);

// Makes Qt describe the window's own kinds of control (the picture box, the notification) with
// the roles a screen reader expects of them. Runs once, whatever the number of calls.
void installerInterfacesAccessibles();

// A label that tells news: shown, it is a notification that a screen reader speaks at once.
class Annonce final : public QLabel
{
    Q_OBJECT
public:
    Annonce(const QString &texte, QWidget *parent);
};

} // namespace tivarel::window
