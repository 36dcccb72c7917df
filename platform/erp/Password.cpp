/*
 * Derives and checks salted password hashes. A new hash carries its random salt and iteration
 * count with it, and matching repeats the derivation from those stored values. Both ways put the
 * password through the same capitalising step, so a change to it would stop existing hashes from
 * matching.
 */
#include "Password.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace erp::password {
namespace {
QByteArray normalised(const QString& password) {
    return password.toUpper().toUtf8();
}
} // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    QByteArray out;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Blocks count from 1 and give 32 bytes each: a length of 40 takes two, and the surplus 24
    // bytes are cut off at the end.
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

Hash make(const QString& password, int iterations) {
    Hash h;
    h.salt.resize(16);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(h.salt.data()),
                                         reinterpret_cast<quint32*>(h.salt.data() + 16));
    h.iterations = iterations;
    h.hash = pbkdf2Sha256(normalised(password), h.salt, iterations);
    return h;
}

bool matches(const QString& password, const Hash& stored) {
    // An empty hash has to be refused here: zero bytes would be derived, the loop would compare
    // nothing, and every password would match.
    if (stored.hash.isEmpty() || stored.iterations < 1) return false;
    const QByteArray h =
        pbkdf2Sha256(normalised(password), stored.salt, stored.iterations, int(stored.hash.size()));
    unsigned char diff = 0;
    for (int i = 0; i < h.size(); ++i)
        diff |= static_cast<unsigned char>(h[i] ^ stored.hash[i]);
    return diff == 0;
}

} // namespace erp::password
