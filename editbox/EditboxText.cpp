#include "EditboxText.h"

namespace editbox {

bool toNumber(const QString& text, double* value, const QLocale& locale) {
    QString s = text.trimmed();
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol).trimmed();
    if (!symbol.isEmpty()) s.remove(symbol);
    s = s.trimmed();
    if (s.isEmpty()) return false;
    // An amount in brackets is negative, as the locale writes it: "(5.00)".
    bool negative = false;
    if (s.size() > 2 && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
        if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) return false;
    }
    // A minus behind the digits makes the amount negative, as the run time reads it: "12-".
    if (s.size() > 1 && s.endsWith(QLatin1Char('-')) && !s.startsWith(QLatin1Char('-')) &&
        !s.startsWith(QLatin1Char('+')) && !negative) {
        negative = true;
        s.chop(1);
        s = s.trimmed();
    }
    // "12." and ".5" are numbers to a user.
    if (s.endsWith(QLatin1Char('.')) || s.endsWith(locale.decimalPoint())) s += QLatin1Char('0');
    bool ok = false;
    double v = QLocale::c().toDouble(s, &ok);
    if (!ok) v = locale.toDouble(s, &ok);
    if (!ok) return false;
    if (value) *value = negative ? -v : v;
    return true;
}

int currencyDigits(const QLocale& locale) {
    const QString s = locale.toCurrencyString(1.0, QStringLiteral("X"));
    const int point = s.indexOf(locale.decimalPoint());
    if (s.isEmpty()) return 2;
    if (point < 0) return 0;
    int digits = 0;
    for (int i = point + 1; i < s.size() && s.at(i).isDigit(); ++i)
        ++digits;
    return digits;
}

QString dateSeparator(const QString& pattern) {
    for (QChar c : pattern)
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\'')) return QString(c);
    return QStringLiteral("/");
}

} // namespace editbox
