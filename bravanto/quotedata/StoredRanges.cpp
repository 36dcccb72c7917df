#include "StoredRanges.h"

#include "platform/ui/MsgBox.h"

#include <QLocale>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quotedb {
namespace {

using C = StoredColumn;

// The creation scripts' declarations: decimal(p,s) and the money columns (decimal(19,4) on
// both engines, held by the program as its 8-byte currency amount).
const StoredRange kRanges[] = {
    {C::DetailQuantity, "Details", "deQuantity", "Quantity", 9, 4, false},
    {C::DetailPrice, "Details", "deQuotedPrice", "Price", 19, 4, true},
    {C::DetailDiscount, "Details", "deDiscount", "Discount Amount", 19, 4, true},
    {C::DetailCost, "Details", "deCost", "Cost", 19, 4, true},
    {C::CreditQuantity, "CNDetail", "QtyReturn", "Quantity", 18, 4, false},
    {C::CreditPrice, "CNDetail", "CNPrice", "Price", 19, 4, true},
    {C::CreditCost, "CNDetail", "ItemCost", "Cost", 19, 4, true},
    {C::ItemPrice, "IPricing", "ipBasePrice", "Base Price", 19, 4, true},
    {C::ItemCost, "IPricing", "ipCost", "Cost", 19, 4, true},
    {C::ChargeAmount, "DMiscCharge", "Amount", "Misc. Charge Amount", 19, 4, true},
    {C::LineTotal, nullptr, nullptr, "line's total", 19, 4, true},
    {C::QuoteTotal, nullptr, nullptr, "quote's total", 19, 4, true},
};

// The whole part of the largest value: the declared digits, or the currency amount's.
std::int64_t largestWhole(const StoredRange& r) {
    if (r.money) return std::numeric_limits<std::int64_t>::max() / 10000;
    std::int64_t whole = 1;
    for (int i = 0; i < r.precision - r.scale; ++i)
        whole *= 10;
    return whole - 1;
}

// Its decimals: all nines, or the currency amount's last four digits.
QString largestFraction(const StoredRange& r) {
    if (r.money) return QString::number(std::numeric_limits<std::int64_t>::max() % 10000);
    return QString(r.scale, QLatin1Char('9'));
}

} // namespace

std::span<const StoredRange> storedRanges() {
    return kRanges;
}

const StoredRange& storedRange(StoredColumn column) {
    const StoredRange& r = kRanges[static_cast<int>(column)];
    assert(r.column == column);
    return r;
}

bool holds(StoredColumn column, double value) {
    if (!std::isfinite(value)) return false;
    // In units of the last decimal, as the column keeps the value: whole numbers below 2^64,
    // which a long double holds exactly.
    const StoredRange& r = storedRange(column);
    const long double scale = std::pow(10.0L, r.scale);
    const long double largest =
        static_cast<long double>(largestWhole(r)) * scale + largestFraction(r).toLongLong();
    return std::round(std::fabs(static_cast<long double>(value)) * scale) <= largest;
}

QString largestText(StoredColumn column) {
    const StoredRange& r = storedRange(column);
    const QLocale locale;
    return locale.toString(static_cast<qlonglong>(largestWhole(r))) + locale.decimalPoint() +
           largestFraction(r);
}

bool acceptStored(StoredColumn column, double value, const QString& what) {
    if (holds(column, value)) return true;
    const QString name = QLatin1String(storedRange(column).what);
    const QString entry = what.isEmpty() ? name : what;
    const QString first =
        what.isEmpty() ? "The " + entry + " that was entered is too large."
                       : "The " + entry + " that was entered makes the " + name + " too large.";
    const QString largest = largestText(column);
    ui::MsgBox(first + "\r\nA " + name + " lies between -" + largest + " and " + largest +
                   ".\r\nPlease re-enter the " + entry + ".",
               ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Invalid Entry"));
    return false;
}

} // namespace quotedb
