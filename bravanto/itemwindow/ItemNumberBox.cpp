// The item number box's keys and content.
#include "ItemNumberBox.h"

#include <QKeyEvent>

namespace itemwindow {

namespace {

// Adds up one bit for each modifier held: Shift is 1, Control 2, Alt 4. Ctrl+Shift gives 3, and no
// modifier gives 0.
int shiftState(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

// Both Tab keys share one code, as do Return and Enter. Keys not listed keep Qt's own value, so a
// KeyDown handler must compare those with Qt::Key constants.
int keyCode(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_F5:
        return 116;
    default:
        return e.key();
    }
}

} // namespace

ItemNumberBox::ItemNumberBox(QWidget* parent) : QLineEdit(parent) {}

void ItemNumberBox::setMask(const QString& mask, const QString& typed) {
    m_content.setMask(mask);
    m_content.setClipText(typed);
    show();
}

void ItemNumberBox::setNumber(const QString& number) {
    m_content.clear();
    m_content.setClipText(number);
    show();
}

void ItemNumberBox::clearAll() {
    m_content.clear();
    show();
}

// Hides QWidget::show within this class: a call here copies m_content into the line edit and
// places the cursor, and leaves the widget's visibility alone.
void ItemNumberBox::show() {
    setText(m_content.text());
    setCursorPosition(m_content.hasMask() ? int(m_content.number().size()) : int(text().size()));
}

bool ItemNumberBox::event(QEvent* event) {
    // Tab reaches the window's key handler before it moves the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            int code = 9;
            // Shift+Tab comes as Backtab, with or without Shift among the modifiers.
            const int shift =
                shiftState(key->modifiers()) | (key->key() == Qt::Key_Backtab ? 1 : 0);
            emit KeyDown(code, shift);
            // Returning true ends the key here, so the focus stays in the box.
            if (code == 0) return true;
        }
    }
    return QLineEdit::event(event);
}

void ItemNumberBox::keyPressEvent(QKeyEvent* event) {
    int code = keyCode(*event);
    emit KeyDown(code, shiftState(event->modifiers()));
    // A swallowed key raises no KeyPress and changes nothing.
    if (code == 0) return;
    const QString typed = event->text();
    if (event->key() == Qt::Key_Backspace) {
        // Backspace is a character of its own to KeyPress.
        int ascii = 8;
        emit KeyPress(ascii);
        if (ascii == 0) return;
    }
    // Without a mask QLineEdit does the edit and m_content is read back from the text. With a mask
    // Backspace alone acts; arrows and Delete do nothing.
    if (typed.isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        if (!m_content.hasMask()) {
            QLineEdit::keyPressEvent(event);
            m_content.setClipText(text());
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            if (hasSelectedText() && selectedText() == text())
                m_content.setClipText(QString());
            else
                m_content.backspace();
            show();
        }
        return;
    }
    int ascii = typed.at(0).unicode();
    emit KeyPress(ascii);
    // Enter and Tab raise KeyPress but are never put into the text.
    if (ascii == 0 || ascii == 13 || ascii == 9) return;
    const QChar c(ascii);
    if (!m_content.hasMask()) {
        // The handler may have changed the character, so QLineEdit gets a new event that carries
        // it: "a" (97) set to 65 is inserted as "A".
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(c));
        QLineEdit::keyPressEvent(&changed);
        m_content.setClipText(text());
        return;
    }
    // With the whole text selected, the typed character replaces it.
    if (hasSelectedText() && selectedText() == text()) m_content.setClipText(QString());
    m_content.type(c);
    show();
}

} // namespace itemwindow
