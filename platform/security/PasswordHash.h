#pragma once
#include <QByteArray>

// Salted password hashes (PBKDF2-HMAC-SHA256), kept so that they never give the password back,
// and compared in constant time.
namespace security {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

struct SaltedHash {
    QByteArray salt; // raw bytes
    QByteArray hash; // raw bytes
    int iterations = 0;
};

QByteArray pbkdf2Sha256(const QByteArray& secret, const QByteArray& salt, int iterations,
                        int length = kHashBytes);

// A fresh hash of the secret with a random salt.
SaltedHash makeSaltedHash(const QByteArray& secret, int iterations);
// True when the secret gives the stored hash. A hash without bytes or iterations matches nothing.
bool matchesSaltedHash(const QByteArray& secret, const SaltedHash& stored);

// Compares two byte strings in a time that does not depend on where they differ.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace security
