#include "NumberDisplay.h"

#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <QLocale>
#include <cmath>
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
        return value.toBool() ? -1.0 : 0.0;
    default: {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (ok) return v;
        return std::nullopt;
    }
    }
}

QString decimalsPattern(int count) {
    const int shown = shownDecimals(count);
    QString pattern = QStringLiteral("#,###,##0");
    if (shown > 0) pattern += QChar('.') + QString(shown, QChar('0'));
    return pattern;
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
        return QString();
    }
}

double roundDecimals(double value, int count) {
    return runtime::roundAway(value, shownDecimals(count));
}

double Return_NumberValue(QString& text) {
    text = text.trimmed();
    QString plain = text;
    plain.remove(QChar(','));
    return runtime::val(plain);
}

QString currencyAmountText(double amount, const erp::Currency& currency, bool withSymbol) {
    const int d = currency.decimals;
    // Rounded as Format_Decimals rounds, then cut into its whole and decimal digits.
    const QString rounded =
        runtime::format(std::fabs(amount), d > 0 ? QStringLiteral("0.") + QString(d, QChar('0'))
                                                 : QStringLiteral("0"));
    const qsizetype point = rounded.indexOf(QChar('.'));
    const long long whole = (point < 0 ? rounded : rounded.left(point)).toLongLong();
    const QString digits = point < 0 ? QString() : rounded.mid(point + 1);

    // Millions are not grouped further, as the ERP's own display does.
    const long long m = whole > 999999 ? whole / 1000000 : 0;
    const long long t = whole > 999 ? whole / 1000 - m * 1000 : 0;
    const long long u = whole - m * 1000000 - t * 1000;
    const QString& sep = currency.thousandsSeparator;
    const auto three = [](long long n) { return QString::number(n).rightJustified(3, '0'); };
    QString text;
    if (m > 0)
        text = QString::number(m) + sep + three(t) + sep + three(u);
    else if (t > 0)
        text = QString::number(t) + sep + three(u);
    else
        text = QString::number(u);
    if (d > 0) text += currency.decimalSeparator + digits;

    if (amount < 0) text = withNegativeDisplay(text, currency.negativeDisplay);
    if (withSymbol)
        text = withSymbolPosition(text, currency.symbol.trimmed(), currency.symbolPosition);
    return text.trimmed();
}

} // namespace common
