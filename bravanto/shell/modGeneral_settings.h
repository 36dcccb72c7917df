#pragma once
#include "cryption/modCryption.h"

#include <QString>

// The program's side of the settings stores and of the stored-password scrambling.
namespace modGeneral {

// The per-user settings application of the whole system.
inline const QString kAppName = QStringLiteral("Corvanel\\Bravanto");

// The per-user section of company slot n ("Database<n>": SavedUser, SavedPWD).
QString Slot_UserSection(int n);

// A machine-wide security setting ("007", "008", ...), the default when absent.
QString Get_SecurityValue(const QString& name, const QString& defaultValue);
// A machine-wide security switch ("007", ...) taken as a truth value each time it is needed:
// "1", "True" or any non-zero number is on; absent, it reads "0"; other text is a type mismatch.
bool Security_Switch(const QString& name);

// Scrambles and unscrambles a stored value through the password library (one Register object
// per call). Encrypt passes the text on as it is; Decrypt gives "" at once for a blank text.
QString Encrypt(const QString& text);
QString Decrypt(const QString& text);

// Reports a failure of the program's own scrambling calls (modCryption::EncryptPWD and
// DecryptPWD with it) in the program's general box.
const modCryption::ErrorReporter& cryptionReporter();

} // namespace modGeneral
