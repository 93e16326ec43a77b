// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/presentation/accessibilite.h"

#include <QAccessibleWidget>

#include "window/presentation/widgets.h"

namespace tivarel::window {

namespace {

// A notification's name is its text, as a label's is.
class AccessibleAnnonce final : public QAccessibleWidget
{
public:
    explicit AccessibleAnnonce(Annonce *annonce)
        : QAccessibleWidget(annonce, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text quoi) const override
    {
        if (quoi == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const Annonce *>(widget())->text();
        }
        return QAccessibleWidget::text(quoi);
    }
};

QAccessibleInterface *fabrique(const QString & /*classe*/, QObject *objet)
{
    // Only the exact classes: Qt asks again for each base class, down to QWidget.
    if (auto *annonce = qobject_cast<Annonce *>(objet)) {
        return new AccessibleAnnonce(annonce);
    }
    if (auto *image = qobject_cast<Image *>(objet)) {
        return new QAccessibleWidget(image, QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

QString nomAvecTexte(const QString &nom, const QString &texte)
{
    // French puts a no-break space before the colon.
    return texte.isEmpty() ? nom : nom + QStringLiteral("\u00a0: ") + texte;
}

void installerInterfacesAccessibles()
{
    static const bool installees = [] {
        QAccessible::installFactory(fabrique);
        return true;
    }();
    (void)installees;
}

Annonce::Annonce(const QString &texte, QWidget *parent) : QLabel(texte, parent)
{
    installerInterfacesAccessibles();
}

} // namespace tivarel::window
