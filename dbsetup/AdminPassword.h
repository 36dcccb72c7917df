#pragma once
#include <QString>

// The administrator password of the company setup area (machine-wide security setting "004").
// It is kept as a salted hash, never in a form that gives the password back:
// "pbkdf2$<iterations>$<salt, base64>$<hash, base64>" (PBKDF2-HMAC-SHA256).
namespace dbsetup {

inline const QString kAdminPasswordSetting = QStringLiteral("004");
constexpr int kAdminPasswordIterations = 120000;

// The iterations of new hashes: kAdminPasswordIterations unless lowered (tests do, to run
// fast); a stored hash always carries its own count.
int adminPasswordIterations();
void setAdminPasswordIterations(int iterations);

// A fresh salted hash of the password (blanks around it are not part of it); iterations 0
// means adminPasswordIterations().
QString hashAdminPassword(const QString& password, int iterations = 0);
// True when the stored value is a hash of the password. A value in any other form matches
// nothing.
bool adminPasswordMatches(const QString& password, const QString& stored);

// Reads setting 004 and compares.
bool checkAdminPassword(const QString& password);
// Writes setting 004 as a new hash of the password; false when it could not be written.
bool storeAdminPassword(const QString& password);

} // namespace dbsetup
