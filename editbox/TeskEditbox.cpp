#include "TeskEditbox.h"

#include "EditboxText.h"

#include "platform/runtime/Dates.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScopedValueRollback>

TeskEditbox::TeskEditbox(QWidget* parent) : QLineEdit(parent) {
    m_centuryYear = defaultCenturyYear();
    // Every character must arrive as a key, so an input method cannot slip text past the filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Dropping text is off, as for a new box of old.
    setAcceptDrops(false);
    m_intCurrDigits = editbox::currencyDigits();
    m_strCurrSymbol = QLocale().currencySymbol(QLocale::CurrencySymbol);
    m_strShortDate = runtime::shortDatePattern();
    m_strDateSep = editbox::dateSeparator(m_strShortDate);
    connect(this, &QLineEdit::textChanged, this, &TeskEditbox::onTextChanged);
    // The box's own completion runs before any check its host adds.
    ui::LeaveGuard::addValidator(this, this, [this] { return leaveCheck(); });
}

TeskEditbox::~TeskEditbox() = default;

int TeskEditbox::defaultCenturyYear() {
    return (QDate::currentDate().year() + 50) % 100;
}

void TeskEditbox::setCenturyYear(int value) {
    if (value < 0 || value > 99) {
        ui::MsgBox(QStringLiteral("Invalid Property Value. Must be from 0 to 99."),
                   ui::vbExclamation | ui::vbOKOnly, QStringLiteral("LumoEditbox"));
        return;
    }
    m_centuryYear = value;
}

QColor TeskEditbox::BackColor() const {
    return palette().color(QPalette::Base);
}

void TeskEditbox::setBackColor(const QColor& value) {
    QPalette p = palette();
    p.setColor(QPalette::Base, value);
    setPalette(p);
}

int TeskEditbox::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TeskEditbox::setSelStart(int value) {
    setCursorPosition(qBound(0, value, int(text().size())));
}

int TeskEditbox::SelLength() const {
    return hasSelectedText() ? selectionLength() : 0;
}

void TeskEditbox::setSelLength(int value) {
    const int start = SelStart();
    const int length = qBound(0, value, int(text().size()) - start);
    if (length == 0)
        setCursorPosition(start);
    else
        setSelection(start, length);
}

void TeskEditbox::setPasswordChar(const QString& value) {
    m_passwordChar = value;
    setEchoMode(value.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TeskEditbox::HighlightText() {
    setSelection(0, int(text().size()));
}

void TeskEditbox::writeText(const QString& value) {
    if (value != text()) setText(value);
}

void TeskEditbox::setCaret(int position) {
    setCursorPosition(qBound(0, position, int(text().size())));
}

void TeskEditbox::beep() {
    QApplication::beep();
    emit beeped();
}

void TeskEditbox::readLocale() {
    const QLocale locale;
    switch (m_editType) {
    case CurrencySys:
    case CurrenyWithSymbol:
    case CurrencyDec:
        m_intCurrDigits = editbox::currencyDigits(locale);
        m_strCurrSymbol = locale.currencySymbol(QLocale::CurrencySymbol);
        break;
    case DateSys:
        m_strShortDate = runtime::shortDatePattern(locale);
        m_strDateSep = editbox::dateSeparator(m_strShortDate);
        break;
    default:
        break;
    }
}

// Focus ---------------------------------------------------------------------------------------

void TeskEditbox::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // A window coming back or a closed menu is no entry into the box.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // The line edit would select all on Tab by itself; selecting on entry is AutoSelect's.
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);

    bool highlight = false;
    if (m_autoSelect) {
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            highlight = true;
            m_bolClickSelect = false;
        } else if (reason == Qt::MouseFocusReason || m_bolMouseDown) {
            m_bolClickSelect = true; // the selection waits for the click
        } else {
            highlight = true;
            m_bolClickSelect = false;
        }
    }
    if (highlight) HighlightText();

    readLocale();
    if (m_editType == DateSys && text().trimmed().isEmpty()) {
        const QScopedValueRollback completing(m_bolCompleting, true);
        writeText(m_strShortDate); // the pattern as a hint
        if (highlight)
            HighlightText();
        else
            setCaret(0);
    }
    beginVisit();
    if (m_autoFocus) setBackColor(m_backColorGotFocus);
}

void TeskEditbox::beginVisit() {
    m_strRestoreText = text();
    m_bolChanged = false;
}

void TeskEditbox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    // The focus has gone already: a refusal can only beep and mark the text.
    leaveCheck();
    if (m_autoFocus) setBackColor(m_backColorNormal);
    m_bolClickSelect = true;
}

// Change --------------------------------------------------------------------------------------

void TeskEditbox::onTextChanged() {
    if (m_bolBusy) return;
    if (m_bolClipKeys) testPastedText();
    if (m_bolMouseDown) m_bolClipKeys = false;
    m_prevText = text();
    emit Change();
}

void TeskEditbox::restoreText() {
    writeText(m_strRestoreText);
    setCaret(int(text().size()));
    beep();
}

// A text that came from the clipboard (keys or the context menu) is tested by kind.
void TeskEditbox::testPastedText() {
    const QString current = text();
    const QString trimmed = current.trimmed();
    if (m_maxLength > 0 && current.size() > m_maxLength && current.size() > m_prevText.size()) {
        // Too long for the box: the paste is undone.
        writeText(m_prevText);
        setCaret(int(text().size()));
        beep();
        m_bolChanged = true;
        return;
    }
    auto startsWithSign = [](const QString& t) {
        return t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'));
    };
    auto addPlus = [this] {
        if (m_maxLength > 0 && text().size() >= m_maxLength) {
            restoreText();
            return;
        }
        m_bolBusy = true;
        setText(QLatin1Char('+') + text());
        m_bolBusy = false;
    };
    switch (m_editType) {
    case Numeric:
        if (!trimmed.isEmpty() && !editbox::toNumber(trimmed, nullptr)) {
            restoreText();
        } else {
            QString unsignedText = current;
            unsignedText.remove(QLatin1Char('-')).remove(QLatin1Char('+'));
            writeText(unsignedText);
            m_strRestoreText = text();
        }
        break;
    case NumericSigned:
        if (!trimmed.isEmpty() && trimmed != QLatin1String("+") && trimmed != QLatin1String("-") &&
            !editbox::toNumber(trimmed, nullptr)) {
            restoreText();
        } else {
            if (!startsWithSign(current) && !trimmed.isEmpty()) addPlus();
            m_strRestoreText = text();
            setCaret(int(text().size()));
        }
        break;
    case DateMMDDYY:
    case TimeHHMM:
    case DateSys:
        if (!trimmed.isEmpty() && !runtime::isDate(trimmed)) restoreText();
        break;
    case CurrencySys:
    case CurrenyWithSymbol:
    case CurrencyDec:
        if (!trimmed.isEmpty() && trimmed != QLatin1String("-") &&
            !editbox::toNumber(trimmed, nullptr)) {
            restoreText();
        } else {
            // A "+" already there is a sign too, or a second paste would double it.
            if (!startsWithSign(current) && !trimmed.isEmpty()) addPlus();
            m_strRestoreText = text();
            setCaret(int(text().size()));
        }
        break;
    case Uppercase:
        writeText(text().toUpper());
        setCaret(int(text().size()));
        break;
    case Lowercase:
        writeText(text().toLower());
        setCaret(int(text().size()));
        break;
    default:
        break;
    }
    m_bolChanged = true;
}

// Keys ----------------------------------------------------------------------------------------

namespace {

bool isArrow(int keyCode) {
    return keyCode >= ui::vbKeyLeft && keyCode <= ui::vbKeyDown;
}

} // namespace

void TeskEditbox::keyPressEvent(QKeyEvent* event) {
    const int originalCode = ui::vbKeyCode(*event);
    int keyCode = originalCode;
    int shift = ui::vbShiftState(event->modifiers());
    const bool dateKind = m_editType == DateMMDDYY || m_editType == DateSys;

    // Key down.
    if (keyCode == ui::vbKeyControl) m_bolClipKeys = true;
    if (!isReadOnly()) m_intSelStart = SelStart();
    if (dateKind) {
        if (isArrow(keyCode))
            setCaret(SelStart());
        else
            m_intSelStart = SelStart();
    }
    emit KeyDown(keyCode, shift);

    // The character the key types, as the old key-press codes: Ctrl+letter gives 1-26.
    int keyAscii = 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    if (ctrl && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        keyAscii = event->key() - Qt::Key_A + 1;
    } else if (ctrl && event->key() == Qt::Key_Backspace) {
        keyAscii = 127; // a character key: the line edit deletes no word for it
    } else if (event->matches(QKeySequence::Paste)) {
        m_bolClipKeys = true; // Shift+Insert: the same paste as Ctrl+V
        keyAscii = 22;
    } else if (event->matches(QKeySequence::Copy)) {
        m_bolClipKeys = true;
        keyAscii = 3;
    } else if (event->matches(QKeySequence::Cut)) {
        m_bolClipKeys = true;
        keyAscii = 24;
    } else if (!ctrl) {
        keyAscii = ui::vbKeyAscii(*event);
    }

    if (keyAscii != 0) {
        handleKeyAscii(keyAscii);
        // Enter and Tab go on to the window (default button, focus chain).
        if (keyAscii == ui::vbKeyReturn || keyAscii == ui::vbKeyTab)
            event->ignore();
        else
            event->accept();
        return;
    }
    if (originalCode != 0 && keyCode == 0) {
        event->accept(); // the host took the key in KeyDown
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TeskEditbox::keyReleaseEvent(QKeyEvent* event) {
    int keyCode = ui::vbKeyCode(*event);
    int shift = ui::vbShiftState(event->modifiers());
    if (m_editType == DateMMDDYY && isArrow(keyCode)) {
        m_intSelStart = SelStart();
        setSelection(m_intSelStart, int(text().size()) - m_intSelStart);
    }
    m_bolClipKeys = false;
    emit KeyUp(keyCode, shift);
    QLineEdit::keyReleaseEvent(event);
}

// Mouse ---------------------------------------------------------------------------------------

void TeskEditbox::mouseEventArgs(QMouseEvent* event, int& button, int& shift, float& x,
                                 float& y) const {
    if (event->type() == QEvent::MouseMove) {
        button = 0;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (event->buttons() & b) button |= ui::vbMouseButton(b);
    } else {
        button = ui::vbMouseButton(event->button());
    }
    shift = ui::vbShiftState(event->modifiers());
    x = float(event->position().x());
    y = float(event->position().y());
}

void TeskEditbox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    m_bolMouseDown = true;
    m_pressedInside = event->button() == Qt::LeftButton;
    if (event->button() == Qt::RightButton)
        m_bolClipKeys = true; // a paste from the context menu is tested
    int button, shift;
    float x, y;
    mouseEventArgs(event, button, shift, x, y);
    emit MouseDown(button, shift, x, y);
}

void TeskEditbox::mouseMoveEvent(QMouseEvent* event) {
    QLineEdit::mouseMoveEvent(event);
    int button, shift;
    float x, y;
    mouseEventArgs(event, button, shift, x, y);
    emit MouseMove(button, shift, x, y);
}

void TeskEditbox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    m_bolMouseDown = false;
    int button, shift;
    float x, y;
    mouseEventArgs(event, button, shift, x, y);
    emit MouseUp(button, shift, x, y);

    const bool click = m_pressedInside && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressedInside = false;
    if (!click) return;
    if (m_autoSelect && m_bolClickSelect) {
        HighlightText();
        m_bolClickSelect = false;
    }
    if (!isReadOnly()) m_intSelStart = SelStart();
    if (m_editType == DateMMDDYY || m_editType == DateSys) {
        const int caret = SelStart();
        setSelection(caret, int(text().size()) - caret);
    }
    emit Click();
}

void TeskEditbox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit DblClick();
}

void TeskEditbox::contextMenuEvent(QContextMenuEvent* event) {
    QLineEdit::contextMenuEvent(event);
    // The menu took the button's release.
    m_bolMouseDown = false;
}
