// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printer: the print preview and the print dialog (Qt PrintSupport, with CUPS behind it). It
// is a Qt plug-in of its own (tivarel-impression.so) that the window loads the first time the
// teacher asks for a preview or a print, so that Qt PrintSupport, which the window's start never
// needs, is not even mapped before: a library the program linked would be loaded with it. What it
// prints is painted by its caller on the printer it is handed (a worksheet, fiches/), so that the
// plug-in knows nothing of what is on the page.
//
// The plug-in implements Impression, which charger() loads.

#include <QString>
#include <QtPlugin>

#include <functional>

#include "runtime/qt/modules.h"

class QPagedPaintDevice;
class QWidget;

namespace tivarel::impression {

// Paints the pages on the device and returns their number, 0 when it could not.
using Dessin = std::function<int(QPagedPaintDevice &)>;

// The plug-in's interface.
class Impression
{
public:
    virtual ~Impression() = default;
    // The print preview of the pages, modal over `parent`, under the title; its own button prints.
    virtual void apercu(QWidget *parent, const QString &titre, const Dessin &dessin) = 0;
    // The print dialog, modal over `parent`; the pages printed once it is accepted. True when
    // they were sent to the printer, false when the teacher cancelled or nothing could be painted.
    virtual bool imprimer(QWidget *parent, const QString &titre, const Dessin &dessin) = 0;
};

// The plug-in's file name, in the folder modules/ beside the program once installed.
inline constexpr char NomExtension[] = "tivarel-impression";

} // namespace tivarel::impression

#define TIVAREL_IMPRESSION_IID "org.tivarel.Tivarel.Impression/1.0"
Q_DECLARE_INTERFACE(tivarel::impression::Impression, TIVAREL_IMPRESSION_IID)

namespace tivarel::impression {

// Loads the plug-in on first use; nothing, with the reason, when it cannot.
inline Impression *charger(QString &erreur)
{
    return runtime::chargerExtension<Impression>(NomExtension, erreur);
}

} // namespace tivarel::impression
