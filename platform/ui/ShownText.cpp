#include "platform/ui/ShownText.h"

#include <QLineEdit>
#include <QString>

namespace ui {

namespace {

bool showsAlready(const QLineEdit& box, const QString& text) {
    if (box.text() != text) return false;
    if (box.isModified() || box.isUndoAvailable() || box.isRedoAvailable()) return false;
    if (box.hasSelectedText() || box.cursorPosition() != text.size()) return false;
    return box.inputMask().isEmpty() && !box.hasFocus();
}

} // namespace

void showText(QLineEdit& box, const QString& text) {
    if (showsAlready(box, text)) return;
    box.setText(text);
}

} // namespace ui
