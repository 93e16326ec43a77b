// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's loadable modules (the carnet window, the record book's side of the program): what
// the start does not need is built as a module of its own, so that its libraries are loaded only
// when it is first used. A module lies in the folder modules/ beside the program, once installed
// as in the build tree; the tests and the benchmarks run from elsewhere, so the build tree's folder
// is the fallback. A module loaded stays loaded: what it created may live until the program ends.

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

namespace tivarel::runtime {

// The entry point `entree` of the module `module` (its file name without the suffix), of type F;
// nothing, with the reason in `erreur`, when the module cannot be loaded or has no such entry.
template <class F> F entreeDeModule(const char *module, const char *entree, QString &erreur)
{
    for (const QString &dossier :
         {QCoreApplication::applicationDirPath() + QStringLiteral("/modules"),
          QStringLiteral(TIVAREL_DOSSIER_MODULES)}) {
        // Destroying a QLibrary leaves its module loaded.
        QLibrary bibliotheque(dossier + QLatin1Char('/') + QLatin1String(module));
        if (bibliotheque.load()) {
            if (const QFunctionPointer trouvee = bibliotheque.resolve(entree)) {
                return reinterpret_cast<F>(trouvee);
            }
        }
        erreur = bibliotheque.errorString();
    }
    return nullptr;
}

} // namespace tivarel::runtime
