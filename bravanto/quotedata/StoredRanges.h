#pragma once
// The numbers the quote database's quantity and amount columns hold, as their tables declare
// them. A value beyond them is refused where it is typed or read, before anything is computed or
// stored with it: the database would refuse or cut it, and the totals would overflow.

#include <QString>
#include <span>

namespace quotedb {

// The columns that entries write.
enum class StoredColumn {
    DetailQuantity,
    DetailPrice,
    DetailDiscount,
    DetailCost,
    CreditQuantity,
    CreditPrice,
    CreditCost,
    ItemPrice,
    ItemCost,
    ChargeAmount,
    // A line's total (quantity times unit price) is an amount like the money columns: its
    // discount amount and the quote's totals hold it.
    LineTotal,
    // The quote's totals (subtotals, taxes, cost, the total itself) are amounts too: the
    // documents and the order made from the quote hold them.
    QuoteTotal,
};

struct StoredRange {
    StoredColumn column;
    const char* table; // as the creation scripts name it; null for a line's total
    const char* name;
    const char* what; // how messages name the value
    int precision;    // the declared digits, decimals included
    int scale;        // the declared decimals
    bool money;       // an 8-byte amount: its whole part ends at 922,337,203,685,477
};

// Every range, in the order of StoredColumn.
std::span<const StoredRange> storedRanges();
const StoredRange& storedRange(StoredColumn column);

// Whether the column holds the value: finite and within the range on either side of 0.
bool holds(StoredColumn column, double value);
// The largest value the column holds, in the user's form ("99,999.9999").
QString largestText(StoredColumn column);

// True when the column holds the value; otherwise the "Invalid Entry" box says what the column
// holds and asks for another entry, and the result is false. what names the entry that was typed
// when it is not the column itself (a price that makes a line's total too large).
bool acceptStored(StoredColumn column, double value, const QString& what = QString());

} // namespace quotedb
