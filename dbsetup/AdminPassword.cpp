/*
 * Turns the administrator password into the text kept in the settings and checks a typed password
 * against that text. Storing joins scheme, count, salt and hash with '$'; checking splits them
 * again and hashes with the salt and count found there, so changing the iteration count leaves
 * stored values usable. Both directions take the password's bytes through secretOf, so they agree
 * on what belongs to the password.
 */
#include "AdminPassword.h"

#include "platform/security/PasswordHash.h"
#include "platform/settings/KeyStore.h"

#include <QStringList>

namespace dbsetup {
namespace {

const QString kScheme = QStringLiteral("pbkdf2");

// Blanks around the password are not part of it.
QByteArray secretOf(const QString& password) {
    return password.trimmed().toUtf8();
}

int g_iterations = kAdminPasswordIterations;

} // namespace

int adminPasswordIterations() {
    return g_iterations;
}

void setAdminPasswordIterations(int iterations) {
    // Zero or a negative count restores the default.
    g_iterations = iterations > 0 ? iterations : kAdminPasswordIterations;
}

QString hashAdminPassword(const QString& password, int iterations) {
    if (iterations < 1) iterations = g_iterations;
    const security::SaltedHash h = security::makeSaltedHash(secretOf(password), iterations);
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(h.salt.toBase64()),
                       QString::fromLatin1(h.hash.toBase64())}
        .join('$');
}

bool adminPasswordMatches(const QString& password, const QString& stored) {
    const QStringList parts = stored.trimmed().split('$');
    // Base64 text contains no '$', so a well-formed value splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    security::SaltedHash h;
    h.iterations = parts[1].toInt(&ok);
    h.salt = QByteArray::fromBase64(parts[2].toLatin1());
    h.hash = QByteArray::fromBase64(parts[3].toLatin1());
    if (!ok || h.salt.isEmpty()) return false;
    return security::matchesSaltedHash(secretOf(password), h);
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
