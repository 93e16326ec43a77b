// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/presentation/widgets.h"

#include "window/presentation/accessibilite.h"

#include <QApplication>
#include <QIconEngine>
#include <QKeyEvent>
#include <QPainter>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace tivarel::window {

// Provides the window's small controls, its SVG pictures, and helpers that put work off until a
// widget shows or paints. Those helpers are event filters that install themselves on the widget
// and become its child, so they go when it does. The one-shot ones delete themselves after their
// event, while QuandVisible stays and can be asked again. A picture goes from iconeSvg to an
// IconeSvg engine, which looks in the resources for ready pixels of the wanted size and otherwise
// has Qt draw the SVG.
BoutonImage::BoutonImage(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
}

void BoutonImage::keyPressEvent(QKeyEvent *event)
{
    // Enter on the keypad carries KeypadModifier, so that bit is masked off; with Shift or Ctrl
    // held, the key goes on to QToolButton.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

Image::Image(const QString &fichier, QWidget *parent) : QWidget(parent), m_image(iconeSvg(fichier))
{
    installerInterfacesAccessibles(); // a screen reader sees an image, not an empty area
}

void Image::paintEvent(QPaintEvent * /*event*/)
{
    QPainter peintre(this);
    m_image.paint(&peintre, rect());
}

Forme::Forme(QColor fond, QColor bord, QWidget *parent)
    : QWidget(parent), m_fond(fond), m_bord(bord)
{
}

void Forme::setTrait(qreal trait)
{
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
    const qreal rayon = height() / 4.0;
    // The outline inside the shape's rectangle, a pixel in at the given size as before.
    const qreal retrait = std::max<qreal>(1, m_trait / 1.5);
    // The pen is centred on this path, so half its width falls outside it. An inset of two thirds
    // of the width keeps the outline within the widget: a width of 3 gives an inset of 2, against
    // 1.5 outside.
    peintre.drawRoundedRect(QRectF(rect()).adjusted(retrait, retrait, -retrait, -retrait), rayon,
                            rayon);
}

bool RaccourcisDuMenu::eventFilter(QObject *objet, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *touche = static_cast<QKeyEvent *>(event);
        if (m_raccourcis.contains(QKeySequence(touche->keyCombination()))) {
            // Not overridden: the shortcut map triggers the menu item.
            event->ignore();
            // Stops the box from seeing the event: were it to accept it, the key would arrive as
            // ordinary typing.
            return true;
        }
    }
    return QObject::eventFilter(objet, event);
}

namespace {

// Runs its action at the first event of one type: in the event's own handling (Show, before the
// widget shows), or from the event loop once the event has been handled (Paint).
class PremierEvenement final : public QObject
{
public:
    PremierEvenement(QWidget *controle, QEvent::Type type, std::function<void()> action)
        : QObject(controle), m_type(type), m_action(std::move(action))
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() == m_type) {
            // Removed before the action runs, so that a second such event raised by the action
            // cannot run it again.
            objet->removeEventFilter(this);
            if (m_type == QEvent::Paint) {
                // With the widget as context, the call is dropped if the widget is destroyed
                // first; this object need not outlive the event.
                QTimer::singleShot(0, objet, std::move(m_action));
            } else {
                m_action();
            }
            deleteLater();
        }
        return QObject::eventFilter(objet, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

// The bare pixels the build drew, `taille` square (window/rendre_images.cpp); none when the
// resource is missing or not of that size.
QImage pixelsDessines(const QString &ressource, int taille)
{
    const QResource pixels(ressource);
    QImage image(taille, taille, QImage::Format_RGBA8888_Premultiplied);
    // The copy needs exactly four bytes a pixel, 4096 for a size of 32. A compressed resource
    // would hand over its packed bytes, so it is refused too.
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != image.sizeInBytes()) {
        return {};
    }
    std::memcpy(image.bits(), pixels.data(), static_cast<std::size_t>(image.sizeInBytes()));
    return image;
}

// Keeps one pixmap, for the last size and mode asked: two sizes used in turn are redrawn each
// time. The QIcon that receives the engine owns it.
class IconeSvg final : public QIconEngine
{
public:
    explicit IconeSvg(QString fichier) : m_fichier(std::move(fichier)) {}

    void paint(QPainter *peintre, const QRect &rect, QIcon::Mode mode, QIcon::State etat) override
    {
        const qreal ratio = peintre->device() ? peintre->device()->devicePixelRatioF() : 1;
        // A 24 by 24 rectangle at a ratio of 1.5 asks for 36 by 36 pixels; the ratio set next
        // makes them cover 24 again.
        QPixmap image = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, etat);
        image.setDevicePixelRatio(ratio);
        peintre->drawPixmap(rect, image);
    }

    // In device pixels, kept for the next paint at the same size.
    QPixmap pixmap(const QSize &taille, QIcon::Mode mode, QIcon::State /*etat*/) override
    {
        if (m_image.size() == taille && m_mode == mode) {
            return m_image;
        }
        QPixmap image = dessin(taille);
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            image = QApplication::style()->generatedIconPixmap(mode, image, &option);
        }
        m_image = image;
        m_mode = mode;
        return image;
    }

    QIconEngine *clone() const override { return new IconeSvg(m_fichier); }

private:
    // The picture as the build drew it at that size, else drawn now by Qt's SVG icons, whose
    // library is loaded then.
    QPixmap dessin(const QSize &taille)
    {
        if (taille.width() == taille.height()) {
            QString dessinee = m_fichier;
            // A size of 32 turns "x.svg" into "x-32.rgba", the form of name the build's drawing
            // tool writes.
            dessinee.replace(QLatin1String(".svg"), QStringLiteral("-%1.rgba").arg(taille.width()));
            if (const QImage image = pixelsDessines(dessinee, taille.width()); !image.isNull()) {
                return QPixmap::fromImage(image);
            }
        }
        if (m_svg.isNull()) {
            m_svg = QIcon(m_fichier);
        }
        // The size is already in device pixels, so a ratio of 1 keeps Qt from scaling it a second
        // time.
        return m_svg.pixmap(taille, 1.0);
    }

    QString m_fichier;
    QIcon m_svg;
    QPixmap m_image;
    QIcon::Mode m_mode = QIcon::Normal;
};

} // namespace

void auPremierAffichage(QWidget *controle, std::function<void()> action)
{
    new PremierEvenement(controle, QEvent::Show, std::move(action));
}

namespace {

// Withholds the notice of a font change, not the font: the widget already holds the new one when
// the event comes.
class PoliceRetenue final : public QObject
{
public:
    explicit PoliceRetenue(QWidget *boite) : QObject(boite) { boite->installEventFilter(this); }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange) {
            return true;
        }
        if (event->type() == QEvent::Show) {
            // Must come before the event sent below, which this filter would otherwise swallow.
            objet->removeEventFilter(this);
            QEvent changement(QEvent::FontChange);
            QCoreApplication::sendEvent(objet, &changement);
            deleteLater();
        }
        return QObject::eventFilter(objet, event);
    }
};

} // namespace

void policeAuPremierAffichage(QWidget *boite)
{
    new PoliceRetenue(boite);
}

void apresPremierePeinture(QWidget *controle, std::function<void()> action)
{
    new PremierEvenement(controle, QEvent::Paint, std::move(action));
}

QIcon iconeSvg(const QString &fichier)
{
    return QIcon(new IconeSvg(fichier));
}

QuandVisible::QuandVisible(QWidget *controle, std::function<void()> action)
    : QObject(controle), m_controle(controle), m_action(std::move(action))
{
    controle->installEventFilter(this);
}

void QuandVisible::demander()
{
    // Not the opposite of isVisible: a control unseen just because its parent is hidden is not
    // itself hidden, and its action runs at once.
    if (m_controle->isHidden()) {
        m_enAttente = true;
        return;
    }
    // A request may still be waiting if the control was unhidden inside a hidden parent. It is met
    // now, so the next Show must not repeat it.
    m_enAttente = false;
    m_action();
}

bool QuandVisible::eventFilter(QObject *objet, QEvent *event)
{
    if (event->type() == QEvent::Show && m_enAttente) {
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
        // A surrogate pair counts once, by its high half: a letter and one character beyond U+FFFF
        // are three units but two points. A combining accent counts as a point of its own.
        if (!texte.at(i).isLowSurrogate()) {
            ++points;
        }
    }
    return points <= m_caracteres ? Acceptable : Invalid;
}

} // namespace tivarel::window
