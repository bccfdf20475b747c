/*
 * Wraps libsodium's password functions: hash makes the text to store, verify checks a typed
 * password against it, and needsRehash tells whether a stored text should be made anew. Each first
 * calls ready, and answers with an empty text or false if the library cannot start.
 */
#include "platform/security/PasswordHash.h"

#include <QtCore/QByteArray>
#include <sodium.h>

namespace vrk::security::PasswordHash {

namespace {

bool ready()
{
    // sodium_init is safe to call repeatedly; it answers 1 once initialised.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// needsRehash compares with the same two costs that hash uses; changing them here makes it report
// hashes stored earlier.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// The UTF-8 copy of a password is wiped as soon as it has been used.
struct Utf8Secret
{
    explicit Utf8Secret(const QString& s) : bytes(s.toUtf8()) {}
    ~Utf8Secret() { if (!bytes.isEmpty()) sodium_memzero(bytes.data(), size_t(bytes.size())); }
    QByteArray bytes;
};

} // namespace

QString hash(const QString& password)
{
    if (!ready())
        return QString();
    Utf8Secret secret(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.bytes.constData(), quint64(secret.bytes.size()), kOps, kMem) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verify(const QString& storedHash, const QString& password)
{
    if (!ready() || storedHash.isEmpty())
        return false;
    const QByteArray h = storedHash.toLatin1();
    // STRBYTES counts the closing zero, so a valid text is shorter.
    if (h.size() >= crypto_pwhash_STRBYTES)
        return false;
    Utf8Secret secret(password);
    return crypto_pwhash_str_verify(h.constData(), secret.bytes.constData(),
                                    quint64(secret.bytes.size())) == 0;
}

bool needsRehash(const QString& storedHash)
{
    if (!ready())
        return false;
    const QByteArray h = storedHash.toLatin1();
    // libsodium answers -1 for a text it cannot parse, which counts as true here.
    return crypto_pwhash_str_needs_rehash(h.constData(), kOps, kMem) != 0;
}

} // namespace vrk::security::PasswordHash
