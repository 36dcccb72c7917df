#pragma once
#include <Qt>

class QKeyEvent;

// Key codes and shift states as the windows' KeyDown/KeyPress handlers know them, so a handler
// can test "F5 (116)" or "Tab with Shift" the way the program always has.
namespace ui {

constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
constexpr int vbKeyMenu = 18;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
constexpr int vbKeyF1 = 112; // F2 … F12 follow on
constexpr int vbKeyF5 = 116;

// Shift-state bits of KeyDown and the mouse events.
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// Mouse buttons of MouseDown/MouseUp.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;

// The key code of a key event (0 when the key has none, e.g. a dead key).
int vbKeyCode(const QKeyEvent& event);
// The shift state of keyboard modifiers.
int vbShiftState(Qt::KeyboardModifiers modifiers);
// The character code a KeyPress handler sees: the first character the key typed, 0 when none.
int vbKeyAscii(const QKeyEvent& event);
// A key that a window whose push buttons click on any key but Tab takes as the focused button's
// click: one press of any key but Tab, Shift+Tab and the modifier and lock keys alone (Shift
// goes down before Shift+Tab).
bool clicksButton(const QKeyEvent& event);
// Tab as the windows' own key handlers tell it: backward only with Shift alone held (Qt's
// Backtab, which may also come without modifiers); with any other state, Ctrl+Shift too, forward.
enum class TabKey { None, Forward, Backward };
TabKey tabKey(const QKeyEvent& event);
// The button code of a mouse button, and the bits of the buttons held (MouseMove).
int vbMouseButton(Qt::MouseButton button);
int vbMouseButtons(Qt::MouseButtons buttons);

} // namespace ui
