/*
 * Turns numbers into display text and typed text back into numbers. Format_Decimals and
 * roundDecimals both pass their count through shownDecimals, so a shown value and a calculated one
 * keep the same decimals. The readers differ in strictness: strictNumber needs the whole text to
 * be a number, while leadingNumber takes what stands at the front. currencyAmountText builds its
 * text by hand from the currency's own separators.
 */
#include "NumberDisplay.h"

#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace common {
namespace {

// A number from a variant that holds a number or a numeric text ("." as decimal mark).
std::optional<double> numberOf(const QVariant& value) {
    if (runtime::isNull(value)) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const double v = value.toString().trimmed().toDouble(&ok);
        if (ok) return v;
        return std::nullopt;
    }
    case QMetaType::Bool:
        // True counts as -1, not 1, so with two decimals it shows as minus one.
        return value.toBool() ? -1.0 : 0.0;
    default: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (ok) return v;
        return std::nullopt;
    }
    }
}

// Made once for each count shown: every amount on a window or report asks for one.
const QString& decimalsPattern(int count) {
    static const QString patterns[] = {
        QStringLiteral("#,###,##0"),        QStringLiteral("#,###,##0.0"),
        QStringLiteral("#,###,##0.00"),     QStringLiteral("#,###,##0.000"),
        QStringLiteral("#,###,##0.0000"),   QStringLiteral("#,###,##0.00000"),
        QStringLiteral("#,###,##0.000000"), QStringLiteral("#,###,##0.0000000")};
    // The corrected count keeps the index inside the eight patterns: 7 picks the last one, while 8
    // or -1 picks the one with five decimals.
    return patterns[shownDecimals(count)];
}

QString withNegativeDisplay(const QString& text, int negativeDisplay) {
    switch (negativeDisplay) {
    case 1:
        return text + QChar('-');
    case 2:
        return QChar('-') + text;
    case 3:
        return QChar('(') + text + QChar(')');
    default:
        return text;
    }
}

QString withSymbolPosition(const QString& text, const QString& symbol, int symbolPosition) {
    switch (symbolPosition) {
    case 1:
        return symbol + QChar(' ') + text;
    case 2:
        return symbol + text;
    case 3:
        return text + QChar(' ') + symbol;
    case 4:
        return text + symbol;
    default:
        return text;
    }
}

// "0" or "0." and d zeros; the usual counts are made once.
QString roundingPattern(int d) {
    // Without group marks, unlike decimalsPattern, because currencyAmountText puts in the
    // currency's own separators afterwards.
    static const QString usual[] = {QStringLiteral("0"),       QStringLiteral("0.0"),
                                    QStringLiteral("0.00"),    QStringLiteral("0.000"),
                                    QStringLiteral("0.0000"),  QStringLiteral("0.00000"),
                                    QStringLiteral("0.000000")};
    if (d <= 0) return usual[0];
    if (d < int(std::size(usual))) return usual[d];
    return QStringLiteral("0.") + QString(d, QChar('0'));
}

} // namespace

int shownDecimals(int count) {
    return count < 0 || count > 7 ? 5 : count;
}

QString Format_Decimals(const QVariant& value, int count) {
    const std::optional<double> v = numberOf(value);
    if (!v) return QString();
    try {
        return runtime::format(*v, decimalsPattern(count), QLocale());
    } catch (const runtime::Error&) {
        // A value the formatter refuses shows as blank here; currencyAmountText lets the same
        // error through to its caller.
        return QString();
    }
}

double roundDecimals(double value, int count) {
    return runtime::roundAway(value, shownDecimals(count));
}

double Return_NumberValue(QString& text) {
    text = text.trimmed();
    // The commas go from a copy only: a caller's " 1,250 " becomes "1,250" while 1250 is returned.
    QString plain = text;
    plain.remove(QChar(','));
    return runtime::val(plain);
}

double strictNumber(const QString& text) {
    QString t = text.trimmed();
    bool ok = false;
    // The regional reading must come first: where the comma is the decimal mark, "1,5" is 1.5, but
    // the fallback would drop the comma and read 15.
    double value = QLocale().toDouble(t, &ok);
    if (!ok) value = QLocale::c().toDouble(t.remove(QChar(',')), &ok);
    if (!ok) throw runtime::Error::standard(runtime::errTypeMismatch);
    return value;
}

double leadingNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    // Only the matched part is converted, so "2A" gives 2 and nothing after the match can change
    // the result.
    return match.hasMatch() ? runtime::val(match.captured(1)) : 0;
}

QString currencyAmountText(double amount, const erp::Currency& currency, bool withSymbol) {
    const int d = currency.decimals;
    // Rounded as Format_Decimals rounds, then cut into its whole and decimal digits.
    const QString rounded = runtime::format(std::fabs(amount), roundingPattern(d));
    const qsizetype point = rounded.indexOf(QChar('.'));
    const QStringView whole = point < 0 ? QStringView(rounded) : QStringView(rounded).first(point);

    // Millions are not grouped further, as the ERP's own display does.
    const QString& sep = currency.thousandsSeparator;
    const qsizetype n = whole.size();
    QString text;
    text.reserve(rounded.size() + 2 * sep.size() + currency.decimalSeparator.size());
    // With "," as separator, "1234567" becomes "1,234,567", "12345" becomes "12,345" and
    // "12345678901" becomes "12345,678,901".
    if (n > 6)
        text.append(whole.first(n - 6)).append(sep).append(whole.sliced(n - 6, 3)).append(sep);
    else if (n > 3)
        text.append(whole.first(n - 3)).append(sep);
    text.append(whole.last(std::min<qsizetype>(n, 3)));
    if (d > 0)
        text.append(currency.decimalSeparator)
            .append(point < 0 ? QStringView() : QStringView(rounded).sliced(point + 1));

    // The negative form goes on before the symbol, so display 3 with symbol position 2 gives
    // "$(5.00)", the symbol outside the brackets.
    if (amount < 0) text = withNegativeDisplay(text, currency.negativeDisplay);
    if (withSymbol)
        text = withSymbolPosition(text, currency.symbol.trimmed(), currency.symbolPosition);
    // Positions 1 and 3 add a blank even when the symbol is empty; trimming removes it.
    return text.trimmed();
}

} // namespace common
