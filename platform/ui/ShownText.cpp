#include "platform/ui/ShownText.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>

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

void showText(QPlainTextEdit& box, const QString& text) {
    if (box.toPlainText() == text) return;
    const QSignalBlocker quiet(box);
    box.setPlainText(text);
    box.moveCursor(QTextCursor::End);
}

void showPalette(QWidget& widget, const QPalette& palette) {
    const QPalette& current = widget.palette();
    // An inherited palette of the same colours is not the widget's own: setPalette makes it so,
    // as it drops the widget's own for a palette that sets no colour.
    if (widget.testAttribute(Qt::WA_SetPalette) && palette.resolveMask() != 0 &&
        palette.resolveMask() == current.resolveMask() && palette == current)
        return;
    widget.setPalette(palette);
}

} // namespace ui
