#include "platform/ui/ShownText.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QString>
#include <QSet>
#include <QWidget>

#include <utility>

namespace ui {

namespace {

// The boxes some HeldTexts holds; showing a text in one ends its hold.
QSet<const QLineEdit*>& heldBoxes() {
    static QSet<const QLineEdit*> boxes;
    return boxes;
}

// The HeldTexts that hold a box.
QList<HeldTexts*>& holders() {
    static QList<HeldTexts*> all;
    return all;
}

bool showsAlready(const QLineEdit& box, const QString& text) {
    if (box.text() != text) return false;
    if (box.isModified() || box.isUndoAvailable() || box.isRedoAvailable()) return false;
    if (box.hasSelectedText() || box.cursorPosition() != text.size()) return false;
    return box.inputMask().isEmpty() && !box.hasFocus();
}

} // namespace

void showText(QLineEdit& box, const QString& text) {
    if (QSet<const QLineEdit*>& held = heldBoxes(); !held.isEmpty()) held.remove(&box);
    if (showsAlready(box, text)) return;
    box.setText(text);
}

HeldTexts::~HeldTexts() {
    for (const Held& held : m_boxes)
        heldBoxes().remove(held.key);
    holders().removeAll(this);
}

void HeldTexts::hold(QLineEdit& box, const QString& resetText) {
    if (showsAlready(box, resetText)) return;
    if (heldBoxes().contains(&box)) return; // held already, with its first reset text
    heldBoxes().insert(&box);
    if (m_boxes.isEmpty()) holders().append(this);
    m_boxes.append({&box, &box, box.text(), resetText});
}

void HeldTexts::release() {
    if (m_boxes.isEmpty()) return;
    // Taken first: a text shown below may reach code that holds or releases again.
    const QList<Held> boxes = std::exchange(m_boxes, {});
    holders().removeAll(this);
    const auto show = [&] {
        for (const Held& held : boxes)
            if (heldBoxes().remove(held.key) && held.box && held.box->text() == held.heldText)
                showText(*held.box, held.resetText);
    };
    if (m_scope)
        m_scope(show);
    else
        show();
}

void HeldTexts::releaseAll() {
    const QList<HeldTexts*> all = holders(); // each release leaves the list
    for (HeldTexts* texts : all)
        texts->release();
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
