#pragma once

#include <QByteArray>

// Passwords are kept only as "pbkdf2-sha256$<iterations>$<salt>$<key>" (salt and key in base64):
// a random salt per password and enough rounds that a stolen hash is slow to guess.
namespace PasswordHash {

QByteArray make(const QByteArray& password, int iterations = 200000);
// False for a wrong password and for a hash that is not of the form above.
bool verify(const QByteArray& password, const QByteArray& hash);
// Whether `hash` has the form above (for a configuration check).
bool wellFormed(const QByteArray& hash);

} // namespace PasswordHash
