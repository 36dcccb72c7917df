#pragma once
#include <QString>
#include <functional>

class QWidget;

// Ending the program, and the activation of its windows.
namespace modGeneral {

// Ends the program for the window pForm that asks for it: releases the signed-on state
// (signedOn::release), closes every other window of the program and ends the process. Never shows a
// message. A call while the program is already ending does nothing.
void Exit_Program(QWidget& pForm);
// True once Exit_Program has run: callers return at once, nothing more is to happen.
bool Program_Ending();

// The last step of Exit_Program. By default it leaves every running event loop, so the
// process ends without running pending events. Tests put their own in its place; setting one
// also clears Program_Ending. Returns the previous one.
using ProcessEnd = std::function<void()>;
ProcessEnd Set_ProcessEnd(ProcessEnd end);

// Raises handler as the window's Activate: when the window is first shown, and whenever it
// becomes the active window after another window of the program watched this way was. Message
// boxes and the libraries' dialogs coming and going do not count. handler may be empty for a
// window that only takes part in the tracking.
void Watch_Activation(QWidget& form, std::function<void()> handler);

} // namespace modGeneral
