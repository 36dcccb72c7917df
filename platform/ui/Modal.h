#pragma once
#include <QPointer>

class QDialog;
class QWidget;

// Showing the program's own windows. Every modal window goes through showModal, so a test
// drives any of them the same way: ScriptedResponder::answerModal queues a function that runs
// once the window is shown, fills its boxes and presses its buttons.
namespace ui {

// Shows the window modally and returns its result (QDialog::Accepted / Rejected or the value
// given to done()). The window must outlive the call (do not set delete-on-close on it).
int showModal(QDialog& window);

// Shows a window modeless, owned by the owner window (it stays in front of it and goes with
// it), deleted when the user closes it. With no owner it is a free top-level window.
void showModeless(QWidget& window, QWidget* owner = nullptr);

// The one window of its kind that showModeless shows, held to be shown again, while it is open.
// One closed waits for its deletion until the event loop runs again: it is let go here, so that
// asking again at once makes a new one instead of handing out one that shows nothing.
template <class W> W* openWindow(QPointer<W>& held) {
    if (held && held->isHidden()) held.clear();
    return held.data();
}

} // namespace ui
