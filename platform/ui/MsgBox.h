#pragma once
#include <QString>

// The message box and the input box every window uses. All boxes go through these two
// functions so that a test can read their texts and answer them (ScriptedResponder.h).
namespace ui {

// Buttons.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
// Icons.
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
// Default button.
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
// Modality: every box is modal to the whole program, so this changes nothing here.
constexpr int vbApplicationModal = 0;
constexpr int vbSystemModal = 4096;

// Results.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// Shows a modal message box: buttons, icon and default button from the flags, title defaulting
// to the program's name. The prompt is plain text; CR LF and CR break lines. Returns the
// result of the button pressed (Escape gives Cancel or the only button).
int MsgBox(const QString& prompt, int flags = vbOKOnly, const QString& title = QString());

// Asks for one line of text; "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// The result a box with these flags gives when its default button is pressed.
int msgBoxDefaultResult(int flags);

} // namespace ui
