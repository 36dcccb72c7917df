// The typed-input filter: every character key is decided here, never by the line edit.
#include "TeskEditbox.h"

#include "platform/runtime/Numbers.h"

#include <QApplication>
#include <QClipboard>

namespace {

constexpr int kCtrlC = 3;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;
constexpr int kCtrlZ = 26;
constexpr int kEscape = 27;

const QChar kPoint = QLatin1Char('.');

bool hasSign(const QString& t) {
    return t.contains(QLatin1Char('+')) || t.contains(QLatin1Char('-'));
}

int valueOf(const QString& t) {
    return int(runtime::val(t));
}

} // namespace

void TeskEditbox::handleKeyAscii(int keyAscii) {
    int key = keyAscii;
    if (isReadOnly()) {
        emit KeyPress(key);
        return;
    }
    const QString current = text();
    const int selLength = SelLength();
    const int selStart = qBound(0, m_intSelStart, int(current.size()));
    const QString before = current.left(selStart);
    const QString after = current.mid(selStart + selLength);
    // A hidden password never goes to the clipboard.
    const bool mayCopy = m_bolClipKeys && m_passwordChar.isEmpty();

    switch (keyAscii) {
    case kCtrlC:
        if (mayCopy) QApplication::clipboard()->setText(selectedText());
        break;
    case kCtrlX:
        if (mayCopy) QApplication::clipboard()->setText(selectedText());
        writeText(before + after);
        setCaret(int(before.size()));
        break;
    case kCtrlV:
        if (m_bolClipKeys) {
            const QString pasted = QApplication::clipboard()->text();
            writeText(before + pasted + after);
            // Also behind a text the paste test rewrote or put back (bounded by its length).
            setCaret(selStart + int(pasted.size()));
        }
        break;
    case kBackspace:
        if (!current.trimmed().isEmpty()) {
            // The character in front of the selection goes with it.
            if (selLength == current.size())
                writeText(QString());
            else
                writeText(before.left(before.size() - 1) + after);
        }
        setCaret(qMax(0, selStart - 1));
        break;
    case kTab:
    case kEnter:
    case kCtrlZ:
        break;
    case kEscape:
        writeText(m_strRestoreText);
        HighlightText();
        if (m_useDefaultText) m_strRestoreText = m_defaultText;
        break;
    default:
        // Other control keys (Ctrl+letter, Ctrl+Backspace) go to the rules of the kinds that
        // refuse them; the kinds that take any key would write them into the text, so there
        // they type nothing.
        if ((keyAscii < 32 || keyAscii == 127) && !refusesControlKeys()) break;
        key = filterByEditType(QChar(keyAscii), before, after);
        if (key == 0) beep();
        m_bolChanged = true;
        break;
    }
    int reported = key;
    emit KeyPress(reported);
}

bool TeskEditbox::refusesControlKeys() const {
    switch (m_editType) {
    case Numeric:
    case NumericSigned:
    case DateMMDDYY:
    case TimeHHMM:
    case CurrencySys:
    case CurrenyWithSymbol:
    case Percent:
    case CurrencyDec:
        return true;
    default:
        return false;
    }
}

bool TeskEditbox::putText(const QString& value, int caret) {
    // Only a "Normal" box holds to its length limit while typing.
    const bool normal = m_editType < Numeric || m_editType > CurrencyDec;
    if (normal && m_maxLength > 0 && value.size() > m_maxLength) return false;
    writeText(value);
    setCaret(caret);
    return true;
}

int TeskEditbox::filterByEditType(QChar key, const QString& before, const QString& after) {
    const int code = key.unicode();
    const QString candidate = before + key + after;
    switch (m_editType) {
    case Numeric:
        return filterNumeric(key, before, after, false);
    case NumericSigned:
        return filterNumeric(key, before, after, true);
    case NumericWithSymbols:
        return filterNumericWithSymbols(key, before, after);
    case DateMMDDYY:
        return filterDate(key, before);
    case TimeHHMM:
        return filterTime(key, before, after);
    case CurrencySys:
    case CurrenyWithSymbol:
    case CurrencyDec:
        return filterCurrency(key, before, after);
    case Percent:
        return filterPercent(key, before, after);
    case Uppercase: {
        const QChar upper = (code >= 'a' && code <= 'z') ? QChar(code - 32) : key;
        const QString t = before + upper + after;
        return putText(t, int(t.size() - after.size())) ? upper.unicode() : 0;
    }
    case Lowercase: {
        const QChar lower = (code >= 'A' && code <= 'Z') ? QChar(code + 32) : key;
        const QString t = before + lower + after;
        return putText(t, int(t.size() - after.size())) ? lower.unicode() : 0;
    }
    case DateSys: {
        const QString t = before + key; // what stood behind the caret is dropped
        return putText(t, int(t.size())) ? code : 0;
    }
    default: // "Normal" and any value outside the kinds
        return putText(candidate, int(candidate.size() - after.size())) ? code : 0;
    }
}

// "Numeric" and "Numeric Signed": digits, one point, and for the signed kind one leading sign.
int TeskEditbox::filterNumeric(QChar key, const QString& before, const QString& after,
                               bool signedKind) {
    const QString whole = before + after;
    const QString candidate = before + key + after;
    auto refuseRemovingSelection = [&] {
        writeText(whole);
        setCaret(int(text().size()));
        return 0;
    };
    if (key.isDigit() && key.unicode() < 128) {
        const QString t = signedKind && !hasSign(before) ? QLatin1Char('+') + candidate : candidate;
        return putText(t, int(t.size())) ? key.unicode() : 0;
    }
    if (key == kPoint) {
        // One point in the whole text, not only in front of the caret: a number with two
        // points is left as typed on leaving, and the windows would read it as its first part.
        if (whole.contains(kPoint)) return 0;
        // A point typed first gets its leading zero; what followed the caret is dropped.
        const QString t = before.isEmpty() ? QStringLiteral("0.") : candidate;
        return putText(t, int(t.size())) ? key.unicode() : 0;
    }
    if (signedKind && (key == QLatin1Char('+') || key == QLatin1Char('-'))) {
        if (hasSign(before)) return refuseRemovingSelection();
        return putText(candidate, int(candidate.size())) ? key.unicode() : 0;
    }
    return refuseRemovingSelection();
}

int TeskEditbox::filterNumericWithSymbols(QChar key, const QString& before, const QString& after) {
    const int code = key.unicode();
    if (key == kPoint) return filterNumeric(key, before, after, false);
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
        writeText(before + after);
        setCaret(int(text().size()));
        return 0;
    }
    const QString candidate = before + key + after;
    return putText(candidate, int(candidate.size())) ? code : 0;
}

// "Date MM/DD/YY": month in places 1-2, day 4-5, year 7-10, "/" put in as the user goes.
int TeskEditbox::filterDate(QChar key, const QString& before) {
    const int code = key.unicode();
    const QString c = before + key;
    const int l = int(c.size());
    auto put = [&](const QString& t) { return putText(t, int(t.size())) ? code : 0; };
    if (key == QLatin1Char('/')) {
        if (l == 2 && c[0] != QLatin1Char('0')) return put(QLatin1Char('0') + c);
        if (l == 3 || l == 6) return put(c);
        if (l == 5 && c[3] != QLatin1Char('0')) return put(c.left(3) + QLatin1Char('0') + c.mid(3));
        return code; // ignored
    }
    if (!(key.isDigit() && code < 128)) return 0;
    switch (l) {
    case 1:
        if (key > QLatin1Char('1')) return put(QStringLiteral("0") + key + QLatin1Char('/'));
        return put(c);
    case 2:
        if (c[0] == QLatin1Char('1')) return valueOf(c) <= 12 ? put(c + QLatin1Char('/')) : code;
        if (c[0] == QLatin1Char('0'))
            return key == QLatin1Char('0') ? code : put(c + QLatin1Char('/'));
        return code;
    case 4:
        if (key > QLatin1Char('3'))
            return put(c.left(3) + QLatin1Char('0') + key + QLatin1Char('/'));
        return put(c);
    case 5:
        if (c[3] == QLatin1Char('0'))
            return key == QLatin1Char('0') ? code : put(c + QLatin1Char('/'));
        return valueOf(c.mid(3, 2)) <= 31 ? put(c + QLatin1Char('/')) : code;
    case 7:
    case 8:
    case 9:
        return put(c);
    case 10:
        return valueOf(c.mid(6, 4)) > 0 ? put(c) : code;
    default:
        return code; // places 3, 6 and beyond 10 take no digit
    }
}

// "Time HH:MM": hour 1-12 in places 1-2, minutes 4-5, then AM or PM.
int TeskEditbox::filterTime(QChar key, const QString& before, const QString& after) {
    const int code = key.unicode();
    // Unlike the date, the time keeps what stood behind the caret.
    const QString c = before + key + after;
    const int l = int(c.size());
    auto put = [&](const QString& t) { return putText(t, int(t.size())) ? code : 0; };
    if (key == QLatin1Char(':')) {
        if (l == 2 && c[0] != QLatin1Char('0')) return put(QLatin1Char('0') + c);
        if (l == 3 || l == 6) return put(c);
        if (l == 5 && c[3] != QLatin1Char('0')) return put(c.left(3) + QLatin1Char('0') + c.mid(3));
        return code;
    }
    if (key.isDigit() && code < 128) {
        switch (l) {
        case 1:
            if (key > QLatin1Char('1')) return put(QStringLiteral("0") + key + QLatin1Char(':'));
            return put(c);
        case 2:
            if (c[0] == QLatin1Char('1'))
                return valueOf(c) <= 12 ? put(c + QLatin1Char(':')) : code;
            if (c[0] == QLatin1Char('0'))
                return key == QLatin1Char('0') ? code : put(c + QLatin1Char(':'));
            return code;
        case 4:
            if (key > QLatin1Char('6'))
                return put(c.left(3) + QLatin1Char('0') + key + QLatin1Char(' '));
            return put(c);
        case 5:
            return put(c + QLatin1Char(' '));
        default:
            return code;
        }
    }
    if (key == QLatin1Char('A') || key == QLatin1Char('a') || key == QLatin1Char('P') ||
        key == QLatin1Char('p'))
        return put(c.toUpper() + QLatin1Char('M'));
    return 0;
}

int TeskEditbox::currencyDecimals() const {
    if (m_editType != CurrencyDec) return m_intCurrDigits;
    if (m_decimals < 0) return m_intCurrDigits; // a count below zero set by code: the locale's
    return m_decimals;                          // "Unlimited" (7) allows seven
}

// Currency kinds: digits with at most d decimals; a point or a minus not behind another one.
int TeskEditbox::filterCurrency(QChar key, const QString& before, const QString& after) {
    const int code = key.unicode();
    const QString candidate = before + key + after;
    auto putAfterKey = [&](const QString& t) {
        return putText(t, int(t.size() - after.size())) ? code : 0;
    };
    if (key == QLatin1Char('-')) {
        if (before.contains(QLatin1Char('-'))) return 0;
        return putAfterKey(candidate);
    }
    if (key == kPoint) {
        if (before.contains(kPoint)) return 0;
        if (candidate.startsWith(kPoint))
            return putAfterKey(QStringLiteral("0.") + candidate.mid(1));
        return putAfterKey(candidate);
    }
    if (!(key.isDigit() && code < 128)) return 0;
    const QString current = text();
    const int d = currencyDecimals();
    const int p = int(current.indexOf(kPoint)) + 1; // 1-based, 0 when none
    const int n = int(candidate.size());
    const int selLength = SelLength();
    if (p > 0 && p <= n - d - 1 && selLength < n - p && m_intSelStart >= p) {
        setCaret(m_intSelStart + selLength); // the decimals are full
        return code;
    }
    return putAfterKey(candidate);
}

int TeskEditbox::filterPercent(QChar key, const QString& before, const QString& after) {
    const int code = key.unicode();
    const QString candidate = before + key + after;
    auto putAfterKey = [&](const QString& t) {
        return putText(t, int(t.size() - after.size())) ? code : 0;
    };
    if (key == kPoint) {
        if (before.contains(kPoint) || after.contains(kPoint)) return 0;
        if (candidate.startsWith(kPoint))
            return putAfterKey(QStringLiteral("0.") + candidate.mid(1));
        return putAfterKey(candidate);
    }
    if (key.isDigit() && code < 128) return putAfterKey(candidate);
    return 0;
}
