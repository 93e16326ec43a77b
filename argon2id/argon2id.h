// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Argon2id strings of the teacher's code, computed and checked with libsodium. It is a Qt
// plug-in of its own (tivarel-argon2id.so) that the teacher's code (enseignant/empreinte.cpp)
// loads the first time a code is read, checked or set: a guarded action, «Code de
// l'enseignant…», `tivarel --code-enseignant`. libsodium, which most starts never need, is then
// not even mapped before: a library the program linked would be loaded with it.
//
// The plug-in implements Argon2id, which charger() loads. The form of a code (4 to 8 digits) is
// checked before, on the program's side.

#include <QString>
#include <QStringView>
#include <QtPlugin>

#include <optional>

#include "runtime/qt/modules.h"

namespace tivarel::argon2id {

// The plug-in's interface: what empreinte.h promises, once the code's form is known good.
class Argon2id
{
public:
    virtual ~Argon2id() = default;
    // The code's Argon2id string (the INTERACTIVE limits); nothing when the memory is not there.
    virtual std::optional<QString> calculer(QStringView code) = 0;
    // Whether the string is one libsodium can check, with costs within its MODERATE limits.
    virtual bool lisible(const QString &empreinte) = 0;
    // Whether the code is the string's, in constant time; false for an unreadable string.
    virtual bool verifier(const QString &empreinte, QStringView code) = 0;
};

// The plug-in's file name, in the folder modules/ beside the program once installed.
inline constexpr char NomExtension[] = "tivarel-argon2id";

} // namespace tivarel::argon2id

#define TIVAREL_ARGON2ID_IID "org.tivarel.Tivarel.Argon2id/1.0"
Q_DECLARE_INTERFACE(tivarel::argon2id::Argon2id, TIVAREL_ARGON2ID_IID)

namespace tivarel::argon2id {

// Loads the plug-in on first use; nothing, with the reason, when it cannot.
inline Argon2id *charger(QString &erreur)
{
    return runtime::chargerExtension<Argon2id>(NomExtension, erreur);
}

} // namespace tivarel::argon2id
