/*
 * Derives a key from a secret and salt, block by block, and builds both making and checking of
 * stored hashes on that one derivation. A check repeats it with the salt, iteration count and
 * length held in the stored hash, so hashes made with other counts still match.
 */
#include "PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace security {

QByteArray pbkdf2Sha256(const QByteArray& secret, const QByteArray& salt, int iterations,
                        int length) {
    Q_ASSERT(iterations >= 1 && length >= 1);
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, secret);
    // Blocks count from 1, and the number follows the salt as four bytes, highest first. Each
    // block gives 32 bytes: a length of 40 takes two, and the last 24 bytes are cut off.
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray counter(4, '\0');
        counter[0] = char(block >> 24);
        counter[1] = char(block >> 16);
        counter[2] = char(block >> 8);
        counter[3] = char(block);
        mac.reset();
        mac.addData(salt);
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

SaltedHash makeSaltedHash(const QByteArray& secret, int iterations) {
    SaltedHash h;
    h.salt.resize(kSaltBytes);
    // Filled as four 32-bit words, so kSaltBytes must stay a multiple of 4.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(h.salt.data()),
                                         reinterpret_cast<quint32*>(h.salt.data() + kSaltBytes));
    h.iterations = iterations;
    h.hash = pbkdf2Sha256(secret, h.salt, iterations);
    return h;
}

bool matchesSaltedHash(const QByteArray& secret, const SaltedHash& stored) {
    // Without this, an empty hash would equal zero derived bytes and match every secret.
    if (stored.hash.isEmpty() || stored.iterations < 1) return false;
    return constantTimeEquals(
        pbkdf2Sha256(secret, stored.salt, stored.iterations, int(stored.hash.size())), stored.hash);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace security
