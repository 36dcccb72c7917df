#pragma once
#include <functional>

class QObject;
class QWidget;

// Validate-on-leave: a widget may refuse to give up the keyboard focus.
//
// addValidator() gives a widget a check that runs when the focus is about to move from it to
// another widget of the same window: by Tab or Shift+Tab, a click, a mnemonic or code
// (setFocus, focusNextChild, e.g. Enter used as Tab). Checks run in the order they were added
// (an edit box adds its own formatting first, the host's check follows); the first that returns
// false refuses the move. A refused move leaves the focus where it was without either widget
// seeing a focus-out or focus-in, and the click that tried to move it is swallowed, so a button
// is not pressed. A button's access key (Alt+letter) takes the focus to the button before it
// presses it, so a refused move presses nothing there either. A check may show a message box;
// checks never run inside one another.
//
// No check runs when the focus goes to a widget marked setCausesValidation(w, false) (a Cancel or
// Close button), to another window, when the window is deactivated or a menu opens, or when the
// widget is hidden or disabled. validate() runs the checks on demand, e.g. before a menu or
// toolbar command, which take no focus.
namespace ui {

class LeaveGuard {
public:
    using Validator = std::function<bool()>;

    // The check lives as long as both the widget and the context object.
    static void addValidator(QWidget* widget, QObject* context, Validator validator);

    // Whether moving the focus to this widget checks the widget left (true unless set false).
    static void setCausesValidation(QWidget* widget, bool causes);
    static bool causesValidation(const QWidget* widget);

    // The focus goes from widget to target (or a widget inside it) without widget's checks, as
    // to a widget that causes no validation, while every other widget's checks still run.
    static void setPassesTo(QWidget* widget, QWidget* target);

    // Runs the checks of the widget now; true when all accept (or it has none, or checks are
    // already running).
    static bool validate(QWidget* widget);

    // True while checks are running.
    static bool isValidating();
};

} // namespace ui
