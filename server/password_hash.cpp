/*
 * Creates and checks salted PBKDF2 password hashes stored as one line of text. make draws a salt,
 * derives a key and joins the fields; verify parses them, derives again with the stored salt and
 * iteration count, and compares. Both share derive, which returns an empty array on failure.
 */
#include "server/password_hash.h"

#include <QByteArrayList>

#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr int kKeyBytes = 32;
constexpr int kSaltBytes = 16;
// Above this a hash from a configuration file would let one login burn minutes of CPU.
constexpr int kMaximumIterations = 5'000'000;

QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations)
{
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), kKeyBytes, reinterpret_cast<unsigned char*>(key.data()))
        != 1)
        return {};
    return key;
}

struct Parts {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<Parts> parse(const QByteArray& hash)
{
    const QByteArrayList fields = hash.trimmed().split('$');
    if (fields.size() != 4 || fields[0] != "pbkdf2-sha256")
        return std::nullopt;
    bool ok = false;
    const int iterations = fields[1].toInt(&ok);
    // Checked before any derivation, so an out-of-range count costs no work.
    if (!ok || iterations < 1000 || iterations > kMaximumIterations)
        return std::nullopt;
    // Without the abort option Qt skips invalid characters, and a damaged field could still
    // decode.
    const auto salt = QByteArray::fromBase64Encoding(fields[2], QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(fields[3], QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !key || salt.decoded.size() < 8 || key.decoded.size() != kKeyBytes)
        return std::nullopt;
    return Parts{iterations, salt.decoded, key.decoded};
}

} // namespace

namespace PasswordHash {

// Returns an empty array if randomness or derivation fails, so callers must check before storing.
// The count must lie within 1000 to kMaximumIterations, or parse refuses the result.
QByteArray make(const QByteArray& password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        return {};
    const QByteArray key = derive(password, salt, iterations);
    if (key.isEmpty())
        return {};
    return "pbkdf2-sha256$" + QByteArray::number(iterations) + '$' + salt.toBase64() + '$' + key.toBase64();
}

bool verify(const QByteArray& password, const QByteArray& hash)
{
    const std::optional<Parts> parts = parse(hash);
    if (!parts)
        return false;
    const QByteArray key = derive(password, parts->salt, parts->iterations);
    // The size test must come first: a failed derivation is empty, and the comparison reads
    // kKeyBytes from both sides. CRYPTO_memcmp takes the same time wherever the keys differ.
    return key.size() == kKeyBytes && CRYPTO_memcmp(key.constData(), parts->key.constData(), kKeyBytes) == 0;
}

bool wellFormed(const QByteArray& hash)
{
    return parse(hash).has_value();
}

} // namespace PasswordHash
