// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's code and the one form in which it is kept: an Argon2id string from libsodium
// (crypto_pwhash_str, the INTERACTIVE limits, in the plug-in argon2id/, loaded by the first
// function here that needs it), "$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>",
// which holds its parameters and a random salt, so that two accounts with the same code keep
// different strings and the code itself is written nowhere. Computing or checking one takes
// about 80 ms and 64 MiB by design, on the calling thread: the window does it from the code's
// box, never during a series.

#include <QString>
#include <QStringView>

#include <optional>

namespace tivarel::enseignant {

inline constexpr int ChiffresMinimum = 4;
inline constexpr int ChiffresMaximum = 8;
// What the box suggests.
inline constexpr int ChiffresSuggeres = 6;

// Why a typed code cannot be a teacher's code (4 to 8 ASCII digits), in French; nothing when it
// can.
std::optional<QString> refusDuCode(QStringView code);

// Why no Argon2id string can be computed or checked on this computer (the plug-in that does it
// cannot be loaded), in French; nothing when they can. Loads the plug-in.
std::optional<QString> empreintesIndisponibles();

// The Argon2id string of a code that refusDuCode accepts; nothing when it is refused, when the
// memory the hash needs is not there or the plug-in cannot be loaded.
std::optional<QString> calculerEmpreinte(QStringView code);

// Whether a stored value is an Argon2id string this program can check: libsodium's own form,
// with costs no greater than its MODERATE limits (a value asking for gigabytes or hours is not
// one the program wrote, and checking it would stall the window).
bool empreinteLisible(const QString &empreinte);

// Whether the code is the one of a readable string, in constant time; false for any unreadable
// string and any refused code.
bool verifierEmpreinte(const QString &empreinte, QStringView code);

} // namespace tivarel::enseignant
