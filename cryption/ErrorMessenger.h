#pragma once
#include <QString>
#include <functional>

// The error box of the password library.
namespace cryption {

inline const QString kErrorTitle = QStringLiteral("Password Error");

// The box text: number, ": ", description; an empty line; "In Procedure: BV Cryption.",
// the procedure, "."; an empty line; the contact line. The parts stand as given, untrimmed.
QString errorMessageText(long number, const QString& description, const QString& procedure);

// Shows the box (exclamation icon, OK button, titled kErrorTitle); number 0 shows nothing.
void ErrorMessenger(long number, const QString& description, const QString& procedure);

// Replaces the message box (tests of this library watch the boxes through it). Without a hook
// the box is a ui::MsgBox. Returns the hook it replaces.
using MessageBoxHook = std::function<void(const QString& prompt, const QString& title)>;
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

} // namespace cryption
