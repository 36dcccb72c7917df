// A picker laid over a window, such as a month calendar under a date box.
#pragma once

class QWidget;

namespace ui {

// The popup hides once the focus settles outside it. Its own child (a calendar's table of days)
// holds the focus, so the popup itself hears no focus-out; and where the focus settles is known
// only after a guarded box may have sent it back, so the check waits until the events are done.
// The popup holds the connection: a window's boxes still move the focus as they are destroyed
// after it.
void hideWhenFocusLeaves(QWidget& popup);

} // namespace ui
