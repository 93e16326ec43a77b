// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/widgets/saisie_chiffres.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "runtime/qt/reglages.h"
#include "runtime/touches.h"

namespace tivarel::runtime {

namespace {

// Whether a character typed in the box now would come first in its text: nothing but spaces
// (which number reading skips) before the cursor, or before the selection it replaces.
bool enTete(const QObject *objet)
{
    const auto *ligne = qobject_cast<const QLineEdit *>(objet);
    if (!ligne) {
        return false;
    }
    const int position =
        ligne->hasSelectedText() ? ligne->selectionStart() : ligne->cursorPosition();
    return ligne->text().left(position).count(QLatin1Char(' ')) == position;
}

} // namespace

bool ChiffresSansMajuscule::eventFilter(QObject *objet, QEvent *event)
{
    if (!m_actif || event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(objet, event);
    }
    const auto *touche = static_cast<QKeyEvent *>(event);
    const QString texte = touche->text();
    constexpr Qt::KeyboardModifiers Commandes =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;
    if (texte.size() != 1 || (touche->modifiers() & Commandes)) {
        return QObject::eventFilter(objet, event);
    }
    const std::optional<char> chiffre = chiffreDeLaTouche(texte.front().unicode());
    if (!chiffre ||
        (m_moins == Moins::SigneEnTete && texte == QLatin1String("-") && enTete(objet))) {
        return QObject::eventFilter(objet, event);
    }
    // The same key press, as if the digit itself had been typed.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_0 + (*chiffre - '0'),
                    touche->modifiers() & ~Qt::ShiftModifier, QString(QLatin1Char(*chiffre)),
                    touche->isAutoRepeat(), touche->count());
    QCoreApplication::sendEvent(objet, &digit);
    return true;
}

bool chiffresSansMajusculeReglees()
{
    return reglages::ouvrir()->value(reglages::cle::ChiffresSansMajuscule, true).toBool();
}

} // namespace tivarel::runtime
