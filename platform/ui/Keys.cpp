/*
 * Translates Qt key and mouse values into the numeric codes declared in the header. The functions
 * share no state: each works from its argument alone, so they may be called in any order. Key
 * events can be read as a key code, a character code, a Tab direction or a yes/no for a button
 * click, and the same event may give different numbers, as a typed "a" is key code 65 but
 * character 97. Input without a counterpart gives 0, or None for the Tab direction.
 */
#include "Keys.h"

#include <QKeyEvent>

namespace ui {

int vbKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (keypad) {
        // The keypad must be tested first, since Qt uses the same key value for both digit rows:
        // keypad 5 gives 96 + 5 = 101, the main row's 5 gives 53. Keypad keys not handled here,
        // such as Enter or the arrows, go on to the general tables.
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // the same codes in both worlds
    // Relies on both ranges being contiguous: F5 is 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    case Qt::Key_Help:
        return 47;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    // Qt reports the character, not the physical key, so the plain and shifted characters of a
    // US-layout key share one code. Plus and minus reach this point only from the main keyboard.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

int vbShiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    // The bits add up, so Ctrl+Shift gives 3; Meta and the keypad flag are dropped.
    if (modifiers & Qt::ShiftModifier) shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= vbAltMask;
    return shift;
}

int vbKeyAscii(const QKeyEvent& event) {
    // These keys are settled by key value, so their codes don't depend on the text the event
    // carries.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    // A UTF-16 unit, so "é" gives 233; further characters in the text are ignored.
    const char16_t c = text.at(0).unicode();
    return c == 127 ? 0 : c; // Delete types nothing
}

TabKey tabKey(const QKeyEvent& event) {
    // The comparisons below are exact, so a leftover keypad flag would turn Shift+Tab into a
    // forward move.
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Tab:
        return held == Qt::ShiftModifier ? TabKey::Backward : TabKey::Forward;
    // Backtab already implies Shift, so no modifiers also means backward; Ctrl+Shift fails both
    // comparisons.
    case Qt::Key_Backtab:
        return held == Qt::ShiftModifier || held == Qt::NoModifier ? TabKey::Backward
                                                                   : TabKey::Forward;
    default:
        return TabKey::None;
    }
}

int vbMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

// Combines bits where vbMouseButton gives a single code: left and right held together give 3.
int vbMouseButtons(Qt::MouseButtons buttons) {
    int state = 0;
    if (buttons & Qt::LeftButton) state |= vbLeftButton;
    if (buttons & Qt::RightButton) state |= vbRightButton;
    if (buttons & Qt::MiddleButton) state |= vbMiddleButton;
    return state;
}

bool clicksButton(const QKeyEvent& event) {
    // A held key repeats its press event, which would otherwise click again and again.
    if (event.isAutoRepeat()) return false;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    // Qt gives these two values when no known key caused the event, as with composed input.
    case Qt::Key_unknown:
    case 0:
        return false;
    default:
        return true;
    }
}

} // namespace ui
