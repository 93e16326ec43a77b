// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few control kinds Qt does not have as such: a button with its picture above its caption
// that the Enter key clicks when it has the focus, a picture box that draws its SVG picture sharp
// at any scale, the rounded-rectangle shape behind the title, and a length limit on what is typed
// into a box that leaves the texts the program sets alone.

#include "runtime/runtime.h"
#include <QColor>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QToolButton>
#include <QValidator>
#include <QWidget>
#include <functional>
#include <memory>

namespace tivarel::window {

// A palette colour of the plain library as Qt draws it.
inline QColor couleurQt(runtime::Palette p)
{
    const runtime::Rgb c = runtime::couleur(p);
    return {c.rouge, c.vert, c.bleu};
}

class BoutonImage final : public QToolButton
{
    Q_OBJECT
public:
    explicit BoutonImage(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class Image final : public QWidget
{
    Q_OBJECT
public:
    Image(const QString &fichier, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_image; // read at the first paint: the picture shows only then
};

class Forme final : public QWidget
{
    Q_OBJECT
public:
    Forme(QColor fond, QColor bord, QWidget *parent);
    // The outline's width in pixels, 1.5 at the window's given size.
    void setTrait(qreal trait);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fond;
    QColor m_bord;
    qreal m_trait = 1.5;
};

// Lets the menu's Ctrl shortcuts through a text box that would otherwise claim them (Ctrl+A is
// "select all" in a line edit): installed on every box of the window.
class RaccourcisDuMenu final : public QObject
{
    Q_OBJECT
public:
    explicit RaccourcisDuMenu(QObject *parent) : QObject(parent) {}
    void ajouter(const QKeySequence &raccourci) { m_raccourcis.append(raccourci); }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QList<QKeySequence> m_raccourcis;
};

// Runs `action` once, when the widget is about to be shown for the first time: work that only a
// hidden control needs stays out of the start-up.
void auPremierAffichage(QWidget *controle, std::function<void()> action);

// A hidden box lays its text out again, and so loads its font, at every change of its font: the
// changes wait until the box first shows, and the box then lays its text out once in the font it
// has. Install before the box is given its font.
void policeAuPremierAffichage(QWidget *boite);

// Runs `action` when asked, at once for a control that is not hidden, else when it is next
// shown, once however many times it was asked meanwhile: a fitting that a zoom step asks for a
// hidden control waits until the control shows.
class QuandVisible final : public QObject
{
    Q_OBJECT
public:
    QuandVisible(QWidget *controle, std::function<void()> action);
    void demander();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QWidget *m_controle;
    std::function<void()> m_action;
    bool m_enAttente = false;
};
// Runs `action` once, from the event loop, after the widget's first paint: work that nothing on
// the first window needs comes after the window shows.
void apresPremierePeinture(QWidget *controle, std::function<void()> action);

// An SVG picture, read at its first paint and drawn sharp at any size: at the sizes of the first
// window as the build drew it, at any other by Qt's SVG icons (which read the file when the icon
// is made, and again when it is first drawn).
QIcon iconeSvg(const QString &fichier);

// Refuses a typed text of more than `caracteres` characters (code points, not UTF-16 units).
class LongueurTapee final : public QValidator
{
    Q_OBJECT
public:
    LongueurTapee(int caracteres, QObject *parent);
    State validate(QString &texte, int &position) const override;

private:
    int m_caracteres;
};

} // namespace tivarel::window
