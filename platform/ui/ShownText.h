#pragma once

class QLineEdit;
class QString;

namespace ui {

// Writes a text the program shows in a line box, as setText does. A box that shows that text
// already and holds nothing setText would reset (nothing typed or selected, nothing to undo,
// the caret at the end, no mask, no focus) is left as it is: laying the same text out again is
// most of what showing a record's many unchanged or blank fields costs.
void showText(QLineEdit& box, const QString& text);

} // namespace ui
