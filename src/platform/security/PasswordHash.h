#pragma once
// Passwords of users are kept only as Argon2id hashes in the self-describing
// text form (algorithm, cost and salt inside), so the cost can be raised
// later and old hashes still verify.

#include <QtCore/QString>

namespace vrk::security::PasswordHash {

// Argon2id hash of the password, or an empty text when hashing failed (out
// of memory).  Every call gets a new random salt.
QString hash(const QString& password);
// True when the password matches the stored hash; false for an empty or
// malformed hash.
bool verify(const QString& storedHash, const QString& password);
// True when the stored hash was made with weaker settings than hash() uses now.
bool needsRehash(const QString& storedHash);

} // namespace vrk::security::PasswordHash
