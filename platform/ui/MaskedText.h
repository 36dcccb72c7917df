#pragma once

class QLineEdit;
class QString;

namespace ui {

// What the user typed into a box with an input mask: the characters of its places, in order,
// without the mask's literal characters and without the blanks of places left free; nothing is
// trimmed. A box without a mask gives its text.
QString typedText(const QLineEdit& box);

} // namespace ui
