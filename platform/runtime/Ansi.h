#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>

// The single-byte code page of stored texts that came from the Windows system (Windows-1252):
// scrambled passwords and old settings files hold character codes of this page.
namespace runtime {

// The code 0-255 of a character, or -1 when the page has no such character.
int ansiCode(QChar c);
// The character of a code 0-255.
QChar ansiChar(int code);

// Whole texts; toAnsi sets *ok to false (and writes "?") for characters the page lacks.
QByteArray toAnsi(const QString& text, bool* ok = nullptr);
QString fromAnsi(const QByteArray& bytes);

} // namespace runtime
