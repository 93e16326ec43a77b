// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's plug-ins (the carnet window): what the start does not need and costs it a library
// of its own is a Qt plug-in, loaded when it is first used. A plug-in lies in the folder modules/
// beside the program, once installed as in the build tree; the tests and the benchmarks run from
// elsewhere, so the build tree's folder is the fallback. A plug-in loaded stays loaded: what it
// created may live until the program ends.

#include <QCoreApplication>
#include <QObject>
#include <QPluginLoader>
#include <QString>

namespace tivarel::runtime {

// The object of the plug-in `nom` (its file name without the suffix), as its interface
// `Interface` (declared with Q_DECLARE_INTERFACE); nothing, with the reason in `erreur`, when the
// plug-in cannot be loaded or does not implement that interface (in that version).
template <class Interface> Interface *chargerExtension(const char *nom, QString &erreur)
{
    for (const QString &dossier :
         {QCoreApplication::applicationDirPath() + QStringLiteral("/modules"),
          QStringLiteral(TIVAREL_DOSSIER_MODULES)}) {
        // Destroying the loader leaves the plug-in loaded.
        QPluginLoader chargeur(dossier + QLatin1Char('/') + QLatin1String(nom));
        if (QObject *instance = chargeur.instance()) {
            if (auto *interface = qobject_cast<Interface *>(instance)) {
                return interface;
            }
            erreur =
                QStringLiteral("%1 n'est pas le module attendu (%2)")
                    .arg(chargeur.fileName(), QLatin1String(qobject_interface_iid<Interface *>()));
            return nullptr;
        }
        erreur = chargeur.errorString();
    }
    return nullptr;
}

} // namespace tivarel::runtime
