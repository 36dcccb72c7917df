#pragma once

// Habits of Qt's controls that the program's windows do not share, changed once for every
// window (the libraries' and the program's alike):
// - The right button only opens a pop-up: its press or double click on a list or a tree
//   selects no entry and makes none current; the left button and the keys still do. (A grid
//   handles its buttons itself.)

namespace ui {

// Call once, after the application object exists.
void installControlHabits();

} // namespace ui
