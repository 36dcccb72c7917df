#pragma once
#include <QByteArray>
#include <QString>

// How the ERP keeps its users' passwords: salted PBKDF2-HMAC-SHA256. The ERP's passwords ignore
// letter case (the program hands them over in capitals for every user but ADMIN), so the hash is
// taken of the password in capitals.
namespace erp::password {

constexpr int kDefaultIterations = 20000;

struct Hash {
    QByteArray salt; // raw bytes
    QByteArray hash; // raw bytes
    int iterations = kDefaultIterations;
};

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length = 32);

// A fresh salted hash of a password.
Hash make(const QString& password, int iterations = kDefaultIterations);
// True when the password gives the stored hash (compared in constant time).
bool matches(const QString& password, const Hash& stored);

} // namespace erp::password
