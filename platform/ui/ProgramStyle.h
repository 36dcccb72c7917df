#pragma once

namespace ui {

// The program's look: the platform's style, with the frames of the edit boxes drawn once per
// size and state and then copied. A window shows dozens of boxes and each new record repaints
// them; the style draws a box's rounded, smoothed frame afresh each time, which cost more than
// reading the record. Tab page frames, scroll bars and tool bar backgrounds are copied the same
// way. The texts of labels, headers and buttons are laid out once and then
// drawn from their layouts (ui::TextLineCache). Call once, after the application object exists.
void installProgramStyle();

} // namespace ui
