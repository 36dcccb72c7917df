#pragma once

class QWidget;

namespace ui {

// The look of every push button of a window: the style's own buttons with the themed look,
// plain button-face buttons without it.
void setButtonStyle(QWidget& form, bool themed);

} // namespace ui
