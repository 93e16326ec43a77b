// SPDX-License-Identifier: GPL-3.0-or-later
#include "enseignant/empreinte.h"

#include <algorithm>

#include "argon2id/argon2id.h"

namespace tivarel::enseignant {

namespace {

// The plug-in that computes and checks the strings, loaded the first time one is needed, on
// whichever thread first needs it; with the reason when it cannot be.
struct Module
{
    // Null when loading failed; erreur then holds the reason.
    argon2id::Argon2id *extension = nullptr;
    QString erreur;
};

const Module &module()
{
    // The static is initialised once, even if several threads arrive together. A failed load is
    // kept as well, so it is not tried again before the program restarts.
    static const Module charge = [] {
        Module m;
        m.extension = argon2id::charger(m.erreur);
        return m;
    }();
    return charge;
}

} // namespace

std::optional<QString> refusDuCode(QStringView code)
{
    // all_of is true for an empty code, so the length test below is what refuses it. Comparing
    // with '0' and '9' keeps out the other Unicode digits, which QChar::isDigit would accept.
    const bool chiffres = std::all_of(code.begin(), code.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (chiffres && code.size() >= ChiffresMinimum && code.size() <= ChiffresMaximum) {
        return std::nullopt;
    }
    return QStringLiteral("Le code de l'enseignant a de %1 à %2 chiffres, sans espace ni "
                          "lettre.")
        .arg(ChiffresMinimum)
        .arg(ChiffresMaximum);
}

std::optional<QString> empreintesIndisponibles()
{
    if (module().extension) {
        return std::nullopt;
    }
    return QStringLiteral("Le code de l'enseignant ne peut pas être vérifié\u00a0: %1")
        .arg(module().erreur);
}

std::optional<QString> calculerEmpreinte(QStringView code)
{
    // The form is tested first, so a refused code never loads the plug-in.
    if (refusDuCode(code) || !module().extension) {
        return std::nullopt;
    }
    return module().extension->calculer(code);
}

bool empreinteLisible(const QString &empreinte)
{
    return module().extension && module().extension->lisible(empreinte);
}

bool verifierEmpreinte(const QString &empreinte, QStringView code)
{
    // The order matters: the short-circuit keeps a malformed code from reaching the costly check,
    // and a null extension from being dereferenced.
    return !refusDuCode(code) && module().extension &&
           module().extension->verifier(empreinte, code);
}

} // namespace tivarel::enseignant
