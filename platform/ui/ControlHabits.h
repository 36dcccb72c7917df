#pragma once

// Habits of Qt's controls that the program's windows do not share, changed once for every
// window (the libraries' and the program's alike):
// - The right button only opens a pop-up: its press or double click on a list or a tree
//   selects no entry and makes none current; the left button and the keys still do. (A grid
//   handles its buttons itself.)
// - Enter presses only the button a window names its default (QPushButton::setDefault). Left
//   to itself, a dialog gives Enter to the first button of its tab order, or to the last button
//   that had the focus; here its buttons take Enter only when named. The buttons of a button
//   box (the standard boxes and dialogs) keep the platform's way: the accept button is the
//   default, and a button with the focus takes Enter.
namespace ui {

// Call once, after the application object exists.
void installControlHabits();

} // namespace ui
