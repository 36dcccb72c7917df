#pragma once
// The money totals of a credit note, from its lines, each amount rounded to the currency's
// decimals on its own before it is summed.
#include <QList>
#include <array>
#include <optional>

namespace cnotes {

struct TotalsLine {
    double qtyReturn = 0;
    double price = 0;
    double convFactor = 1;
    std::array<bool, 5> included{};
    std::array<std::optional<double>, 5> rate{}; // Null rates stay empty
};

struct Totals {
    double subtotal = 0;    // S: the lines' extensions
    double includedTax = 0; // I: the taxes inside the prices
    double allTax = 0;      // T: every authority's tax on the net amounts
    double addedTax() const { return allTax - includedTax; }
    double total() const { return addedTax() + subtotal; }
};

// Fails (std::domain_error) when a line's included rates add up to -100.
Totals computeTotals(const QList<TotalsLine>& lines, int decimals);

// A figure as a line's exact columns (costs, factors, rates) keep it: four decimals. The ERP
// gives some to six.
double fourPlaces(double value);

// The invoice's line numbers run in steps of 32; a number between steps takes the next step's.
int creditNoteLineNumber(long long invoiceLine);

} // namespace cnotes
