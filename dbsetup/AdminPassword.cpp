#include "AdminPassword.h"

#include "platform/erp/Password.h"
#include "platform/settings/KeyStore.h"

#include <QRandomGenerator>
#include <QStringList>

namespace dbsetup {
namespace {

const QString kScheme = QStringLiteral("pbkdf2");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int length) {
    return erp::password::pbkdf2Sha256(password.trimmed().toUtf8(), salt, iterations, length);
}

int g_iterations = kAdminPasswordIterations;

} // namespace

int adminPasswordIterations() {
    return g_iterations;
}

void setAdminPasswordIterations(int iterations) {
    g_iterations = iterations > 0 ? iterations : kAdminPasswordIterations;
}

QString hashAdminPassword(const QString& password, int iterations) {
    if (iterations < 1) iterations = g_iterations;
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt.data()),
                                         reinterpret_cast<quint32*>(salt.data() + kSaltBytes));
    const QByteArray hash = derive(password, salt, iterations, kHashBytes);
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join('$');
}

bool adminPasswordMatches(const QString& password, const QString& stored) {
    const QStringList parts = stored.trimmed().split('$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
    if (!ok || iterations < 1 || salt.isEmpty() || hash.isEmpty()) return false;
    const QByteArray given = derive(password, salt, iterations, int(hash.size()));
    unsigned char diff = 0;
    for (int i = 0; i < hash.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ hash[i]);
    return diff == 0;
}

bool checkAdminPassword(const QString& password) {
    return adminPasswordMatches(password,
                                settings::securityStore().value("", kAdminPasswordSetting, ""));
}

bool storeAdminPassword(const QString& password) {
    return settings::securityStore().setValue("", kAdminPasswordSetting,
                                              hashAdminPassword(password));
}

} // namespace dbsetup
