// SPDX-License-Identifier: GPL-3.0-or-later
#include "argon2id/extension.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

#include <array>

namespace tivarel::argon2id {

namespace {

// libsodium's set-up, once for the whole program, on whichever thread first needs it.
bool sodiumPret()
{
    // sodium_init() returns 1 when the library is already set up, so only -1 counts as failure;
    // the static keeps either result for later calls.
    static const bool pret = sodium_init() >= 0;
    return pret;
}

// The code's bytes, wiped from memory when done with.
class Octets
{
public:
    explicit Octets(QStringView code) : m_octets(code.toUtf8()) {}
    ~Octets() { sodium_memzero(m_octets.data(), static_cast<std::size_t>(m_octets.size())); }
    // Copies of a QByteArray share their bytes, and data() in the destructor would detach first,
    // wiping a fresh copy instead of the code.
    Octets(const Octets &) = delete;
    Octets &operator=(const Octets &) = delete;

    const char *donnees() const { return m_octets.constData(); }
    unsigned long long taille() const { return static_cast<unsigned long long>(m_octets.size()); }

private:
    QByteArray m_octets;
};

} // namespace

std::optional<QString> Extension::calculer(QStringView code)
{
    if (!sodiumPret()) {
        return std::nullopt;
    }
    const Octets octets(code);
    std::array<char, crypto_pwhash_STRBYTES> empreinte{};
    if (crypto_pwhash_str(empreinte.data(), octets.donnees(), octets.taille(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return std::nullopt;
    }
    // The string is ASCII and ends at its NUL, so the rest of the array is not read.
    return QString::fromLatin1(empreinte.data());
}

bool Extension::lisible(const QString &empreinte)
{
    static const QRegularExpression forme(QStringLiteral(
        R"(\A\$argon2id\$v=19\$m=(\d{1,10}),t=(\d{1,10}),p=1\$[A-Za-z0-9+/]+\$[A-Za-z0-9+/]+\z)"));
    const QRegularExpressionMatch m = forme.match(empreinte);
    // STRBYTES counts the final NUL, so the text itself must be shorter.
    if (!m.hasMatch() || empreinte.size() >= crypto_pwhash_STRBYTES || !sodiumPret()) {
        return false;
    }
    const qulonglong kibioctets = m.captured(1).toULongLong();
    const qulonglong passes = m.captured(2).toULongLong();
    // m is in KiB and the limit in bytes: 268435456 / 1024 gives 262144, so m=262144 passes and
    // m=262145 is refused.
    if (kibioctets > crypto_pwhash_MEMLIMIT_MODERATE / 1024 ||
        passes > crypto_pwhash_OPSLIMIT_MODERATE) {
        return false;
    }
    // libsodium's own reading of the string: -1 when it is not one it can check.
    const QByteArray octets = empreinte.toLatin1();
    // 1 means readable with costs other than INTERACTIVE, which is still accepted.
    return crypto_pwhash_str_needs_rehash(octets.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

bool Extension::verifier(const QString &empreinte, QStringView code)
{
    // Checking spends the memory and passes the string asks for, so they are bounded first; this
    // also sets libsodium up.
    if (!lisible(empreinte)) {
        return false;
    }
    const QByteArray chaine = empreinte.toLatin1();
    const Octets octets(code);
    // A failure for lack of memory is also nonzero, and reads as a wrong code.
    return crypto_pwhash_str_verify(chaine.constData(), octets.donnees(), octets.taille()) == 0;
}

} // namespace tivarel::argon2id
