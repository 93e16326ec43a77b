// SPDX-License-Identifier: GPL-3.0-or-later
#include "impression/extension.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace tivarel::impression {

namespace {

// At the printer's own resolution: the pages are measured in millimetres, whatever it is.
void nommer(QPrinter &imprimante, const QString &titre)
{
    imprimante.setDocName(titre);
    imprimante.setCreator(QStringLiteral("Tivarel"));
}

} // namespace

// Qt emits paintRequested when the preview opens and again when its page settings change, so
// dessin may run several times and must repaint every page each time.
void Extension::apercu(QWidget *parent, const QString &titre, const Dessin &dessin)
{
    // Declared before the dialog, which keeps a pointer to it, and so destroyed after it.
    QPrinter imprimante(QPrinter::HighResolution);
    nommer(imprimante, titre);
    QPrintPreviewDialog boite(&imprimante, parent);
    boite.setObjectName(QStringLiteral("apercu"));
    boite.setWindowTitle(QStringLiteral("Aperçu — %1").arg(titre));
    // dessin is captured by reference: this relies on exec() blocking until the preview closes.
    QObject::connect(&boite, &QPrintPreviewDialog::paintRequested, &boite,
                     [&dessin](QPrinter *page) { dessin(*page); });
    boite.exec();
}

bool Extension::imprimer(QWidget *parent, const QString &titre, const Dessin &dessin)
{
    QPrinter imprimante(QPrinter::HighResolution);
    nommer(imprimante, titre);
    QPrintDialog boite(&imprimante, parent);
    boite.setObjectName(QStringLiteral("imprimer"));
    boite.setWindowTitle(QStringLiteral("Imprimer — %1").arg(titre));
    if (boite.exec() != QDialog::Accepted) {
        return false;
    }
    // Painted only now, with the settings chosen in the dialog: 3 pages give true, 0 gives false.
    return dessin(imprimante) > 0;
}

} // namespace tivarel::impression
