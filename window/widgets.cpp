// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/widgets.h"

#include "window/accessibilite.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace tivarel::window {

// Draws a picture box and a rounded shape, adapts key handling for buttons and text boxes, ties
// actions to a control's being shown, and limits typed text. The picture is rendered from its SVG
// at each paint, at the widget's current size. The deferred actions rest on event filters owned by
// the control they watch: PremierAffichage serves one Show and deletes itself, while QuandVisible
// remains and remembers whether a request is waiting.
BoutonImage::BoutonImage(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
}

void BoutonImage::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

Image::Image(const QString &fichier, QWidget *parent) : QWidget(parent), m_rendu(fichier)
{
    installerInterfacesAccessibles(); // a screen reader sees an image, not an empty area
}

void Image::paintEvent(QPaintEvent * /*event*/)
{
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    m_rendu.render(&peintre, QRectF(rect()));
}

Forme::Forme(QColor fond, QColor bord, QWidget *parent)
    : QWidget(parent), m_fond(fond), m_bord(bord)
{
}

void Forme::setTrait(qreal trait)
{
    // An unchanged width asks for no repaint, so a caller may set it freely.
    if (trait != m_trait) {
        m_trait = trait;
        update();
    }
}

void Forme::paintEvent(QPaintEvent * /*event*/)
{
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(m_bord, m_trait));
    peintre.setBrush(m_fond);
    // The corners follow the height: a shape 40 pixels high gets a radius of 10.
    const qreal rayon = height() / 4.0;
    // The outline inside the shape's rectangle, a pixel in at the given size as before.
    const qreal retrait = std::max<qreal>(1, m_trait / 1.5);
    peintre.drawRoundedRect(QRectF(rect()).adjusted(retrait, retrait, -retrait, -retrait), rayon,
                            rayon);
}

bool RaccourcisDuMenu::eventFilter(QObject *objet, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *touche = static_cast<QKeyEvent *>(event);
        // Compares the key together with its modifiers: Ctrl+Shift+A does not match a stored
        // Ctrl+A and goes on to the box.
        if (m_raccourcis.contains(QKeySequence(touche->keyCombination()))) {
            // Not overridden: the shortcut map triggers the menu item.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(objet, event);
}

namespace {

class PremierAffichage final : public QObject
{
public:
    PremierAffichage(QWidget *controle, std::function<void()> action)
        : QObject(controle), m_action(std::move(action))
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            objet->removeEventFilter(this);
            m_action();
            // Deletion waits for the event loop because this object's own filter is still running.
            deleteLater();
        }
        return QObject::eventFilter(objet, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void auPremierAffichage(QWidget *controle, std::function<void()> action)
{
    new PremierAffichage(controle, std::move(action));
}

QuandVisible::QuandVisible(QWidget *controle, std::function<void()> action)
    : QObject(controle), m_controle(controle), m_action(std::move(action))
{
    controle->installEventFilter(this);
}

void QuandVisible::demander()
{
    if (m_controle->isHidden()) {
        // A flag, not a count: three requests while hidden lead to one run at the next Show.
        m_enAttente = true;
        return;
    }
    m_enAttente = false;
    m_action();
}

bool QuandVisible::eventFilter(QObject *objet, QEvent *event)
{
    if (event->type() == QEvent::Show && m_enAttente) {
        // Cleared first, so that another Show raised within the action does not run it again.
        m_enAttente = false;
        m_action();
    }
    return QObject::eventFilter(objet, event);
}

LongueurTapee::LongueurTapee(int caracteres, QObject *parent)
    : QValidator(parent), m_caracteres(caracteres)
{
}

QValidator::State LongueurTapee::validate(QString &texte, int & /*position*/) const
{
    qsizetype points = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (!texte.at(i).isLowSurrogate()) {
            ++points;
        }
    }
    // Exactly the limit is still accepted. Intermediate is not used, since a text over the limit
    // cannot become valid by typing more.
    return points <= m_caracteres ? Acceptable : Invalid;
}

} // namespace tivarel::window
