// Completing and formatting the text when the focus leaves the box.
#include "TeskEditbox.h"

#include "EditboxText.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

#include <QDate>
#include <QLocale>
#include <QScopedValueRollback>

namespace {

QString numberPattern(int decimals) {
    QString pattern = QStringLiteral("####0");
    if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return pattern;
}

// A full "MM/DD/YYYY" text that names a day of the calendar.
bool isCalendarDate(const QString& t) {
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() != 3) return false;
    bool okM = false, okD = false, okY = false;
    const int m = parts[0].toInt(&okM);
    const int d = parts[1].toInt(&okD);
    const int y = parts[2].toInt(&okY);
    return okM && okD && okY && parts[2].size() == 4 && QDate(y, m, d).isValid();
}

} // namespace

bool TeskEditbox::leaveCheck() {
    const QScopedValueRollback completing(m_bolCompleting, true);
    if (!m_bolChanged) {
        // An untouched "Date Sys" box keeps no hint and no text that is not a date.
        if (m_editType == DateSys) {
            const QString t = text();
            if (t == m_strShortDate || !runtime::isDate(t)) writeText(QString());
        }
        return true;
    }
    const bool accepted = formatOnLeave();
    // A refused date stays refused until it is mended: left again unchanged, it is refused again,
    // not emptied into "no date".
    m_bolChanged = !accepted && (m_editType == DateMMDDYY || m_editType == DateSys);
    return accepted;
}

bool TeskEditbox::formatOnLeave() {
    const QLocale locale;
    const QString t = text();
    const QString trimmed = t.trimmed();
    auto refuse = [this](bool select) {
        beep();
        if (select) HighlightText();
        return false;
    };

    switch (m_editType) {
    case Numeric:
    case NumericWithSymbols:
    case NumericSigned: {
        double v = 0;
        if (trimmed.isEmpty() || m_decimals < 0 || m_decimals > 6 ||
            !editbox::toNumber(trimmed, &v))
            return true; // no number: left as typed
        const QString sign = (m_editType == NumericSigned && t.startsWith(QLatin1Char('+')))
                                 ? QStringLiteral("+")
                                 : QString();
        writeText(sign + runtime::format(v, numberPattern(m_decimals), locale));
        return true;
    }
    case DateMMDDYY: {
        const QString year = QString::number(QDate::currentDate().year());
        const int l = int(t.size());
        QString done = t;
        if (l < 7) {
            writeText(QString()); // an unfinished date is dropped
            return true;
        }
        if (l == 7) {
            done = t.left(6) + QStringLiteral("200") + t.right(1);
        } else if (l == 8) {
            if (t[1] != QLatin1Char('/') && t[3] != QLatin1Char('/')) {
                const int yy = int(runtime::val(t.mid(6, 2)));
                const QString century =
                    yy <= m_centuryYear ? year.left(2) : QString::number(year.left(2).toInt() - 1);
                done = t.left(6) + century + t.right(2);
            }
        } else if (l == 9) {
            if (t[2] == QLatin1Char('/') && t[5] == QLatin1Char('/')) {
                if (t.right(3) != year.left(3)) return refuse(false);
                done = t + year.right(1);
            }
        }
        // A day the calendar does not have (02/30/2025) is no date.
        if (!isCalendarDate(done)) return refuse(true);
        writeText(done);
        return true;
    }
    case TimeHHMM:
        if (trimmed.isEmpty()) return true;
        if (t.size() < 7)
            writeText(t + QStringLiteral("AM"));
        else if (t.size() == 7)
            writeText(t + QLatin1Char('M'));
        return true;
    case CurrencySys:
    case CurrenyWithSymbol:
    case CurrencyDec: {
        QString value = t;
        if (m_editType != CurrenyWithSymbol && trimmed == QLatin1String("-")) {
            writeText(QString());
            return true;
        }
        if (value.trimmed().isEmpty()) return true;
        double v = 0;
        if (!editbox::toNumber(value, &v))
            return refuse(true); // not an amount: the user must mend it
        const int digits = currencyDecimals();
        QString s = locale.toCurrencyString(runtime::roundAway(v, digits), m_strCurrSymbol, digits);
        const QString symbol = m_strCurrSymbol.trimmed();
        if (m_editType != CurrenyWithSymbol && !s.trimmed().isEmpty() && !symbol.isEmpty())
            s.remove(symbol); // a space that stood by the symbol stays
        writeText(s);
        return true;
    }
    case Percent: {
        if (t.isEmpty() || trimmed.isEmpty()) return true;
        QString number = t;
        number.remove(QLatin1Char('%')).remove(locale.percent());
        double v = 0;
        if (!editbox::toNumber(number, &v)) return refuse(true);
        writeText(runtime::format(v, QStringLiteral("#,##0.00"), locale) + locale.percent());
        return true;
    }
    case DateSys: {
        if (t.isEmpty()) return true;
        const QStringList parts = t.split(m_strDateSep);
        const auto date = runtime::toDateTime(t);
        if (parts.size() < 3 || (parts[2].size() != 4 && parts[2].size() != 2) || !date)
            return refuse(true);
        writeText(runtime::shortDate(date->date()));
        return true;
    }
    default:
        return true; // "Normal", "Uppercase", "Lowercase"
    }
}
