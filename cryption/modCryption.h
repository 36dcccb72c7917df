#pragma once
#include <QString>
#include <functional>

// The reversible scrambling of stored passwords. Every deliverable uses this one code, so a value
// scrambled by one is read by any other, character for character.
namespace modCryption {

// The installation's key word: the value kKeyWordValue of the machine-wide product key, six
// lower-case letters; when absent, kDefaultKeyWord, so values scrambled before stay readable.
inline const QString kKeyWordValue = QStringLiteral("PasswordKeyWord");
inline const QString kDefaultKeyWord = QStringLiteral("malvin");
QString keyWord();

// Takes a failure: run-time error number, description and the procedure it happened in
// ("modCryption.EncryptPWD").
using ErrorReporter =
    std::function<void(long number, const QString& description, const QString& procedure)>;

// Scrambles a clear text: each character of the text and one appended space becomes half the
// sum of its code (Windows-1252) and the code of the key letter in turn, written in decimal
// with ".5" for odd sums, each number after a space; the characters of that number text, last
// to first, become two upper-case hexadecimal digits each. A failure (a character the code
// page lacks, a scrambled text of 32,767 characters or more, a bad key word) is reported and gives
// "".
QString EncryptPWD(const QString& clearText, const ErrorReporter& report);
// Unscrambles; the clear text comes back without leading and trailing spaces. A failure (a pair
// that is not hexadecimal, a code outside 0-255, a text of 32,767 characters or more, a bad key
// word) is reported and gives "".
QString DecryptPWD(const QString& scrambledText, const ErrorReporter& report);

// The same, reporting in the password library's own error box.
QString EncryptPWD(const QString& clearText);
QString DecryptPWD(const QString& scrambledText);

// The rule every password check of the system follows: a typed password matches a stored one
// when both, without leading and trailing blanks and in capitals, are the same.
bool passwordsMatch(const QString& typed, const QString& stored);

} // namespace modCryption
