// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The conversions between Qt's texts and the plain library's: the plain parts read and write
// UTF-8 bytes (std::string_view, std::string), the Qt parts QString. Qt Core only, so that the
// record book, which has no display, uses them too. Beside them in this folder: the settings'
// keys (reglages.h) and the loading of the program's plug-ins (modules.h).

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace tivarel::runtime {

// The bytes of a plain text as a QString (UTF-8; ASCII names included).
inline QString texteQt(std::string_view texte)
{
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// A QString's UTF-8 bytes, kept alive by the caller while the plain library reads them.
inline QByteArray octetsDe(const QString &texte)
{
    return texte.toUtf8();
}

// A view of bytes that a plain reader takes.
inline std::string_view vueDe(const QByteArray &octets)
{
    return {octets.constData(), static_cast<std::size_t>(octets.size())};
}

} // namespace tivarel::runtime
