#pragma once
// The money of the open quote: line amounts, taxes by authority, charges, cost, weight and the
// quote total, worked out from g_rsDetails, g_udtMiscCharge, g_udtTaxInfo and g_udtQuote.
// Nothing is stored; the quote window shows the results.

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace modGeneral {

// Decimals of an ERP currency; a blank code is the home currency (written back into it).
short Return_CurrencyDecimals(QString& currency);
// The amount rounded to the decimals as Format_Decimals shows it (a half away from zero).
double Round_Amount(double amount, short decimals);

// The pricing-unit factor of the current line of g_rsDetails: its ERP item's for its price list
// (a line the pricing moves to another price list takes that list), its own item's otherwise.
double Return_LineFactor(QString& currency);
// deQuantity x deQuotedPrice x deConvFactor / factor of the current line, before discount.
double Return_LineTotal(QString& currency);

// While one lives, the factors of the lines are asked of the ERP once per item, price list,
// currency, unit factor and location, as in a run of the totals: for a walk over every line.
class LineFactorRun {
public:
    LineFactorRun();
    ~LineFactorRun();
    LineFactorRun(const LineFactorRun&) = delete;
    LineFactorRun& operator=(const LineFactorRun&) = delete;

private:
    struct Run;
    std::unique_ptr<Run> m_run;
};

// What a run of the totals gives.
struct bvQuoteTotals {
    short decimals = 2; // of the quote currency the run worked in
    int itemLines = 0;
    int commentLines = 0;
    int charges = 0;
    int costedLines = 0;
    double itemSubtotal = 0; // line amounts after their discounts
    double lineDiscount = 0; // the lines' discounts
    double chargesTotal = 0;
    double includedTax = 0;
    double totalTax = 0;
    double totalCost = 0;
    double costedSubtotal = 0;
    double weight = 0;
    double altTaxTotal = 0;                 // taxes of the authorities on alternate amounts
    std::array<double, 6> taxByAuthority{}; // rounded
    std::array<double, 6> taxBase{};        // net bases of the alternate-amount authorities
    std::array<bool, 6> altAuthority{};

    double quoteTotal() const { return totalTax - includedTax + itemSubtotal + chargesTotal; }
};

// A rate of -100 included in a price leaves no net amount to tax.
struct InvalidTotals {};

// Hooks of one run: a step per line and per charge (line 0 for a charge), and the completion
// of an ERP item line that has no price list yet (the current row of g_rsDetails).
struct TotalsHooks {
    std::function<void(int line, int lineCount)> step;
    std::function<void()> completeLine;
};

// The ERP's exchange rate (view CS0006) of the home currency, a rate type and a source currency
// that serves a rate date: the first row in the view's order dated that day, or later with
// DATEMATCH 2, or earlier with DATEMATCH 3. found is false when no row serves it; anyRow tells
// whether the view holds rows of that pair and type at all. ERP failures throw.
struct bvCurrencyRate {
    bool anyRow = false;
    bool found = false;
    double rate = 0;
    double spread = 0;
};
bvCurrencyRate Find_CurrencyRate(const QString& rateType, const QString& currency,
                                 const QDate& rateDate);

// Figures typed into the current line of g_rsDetails, or into a charge, before they are taken.
struct TypedFigures {
    std::optional<double> quantity{}, price{}, cost{}; // of the current line
    int charge = -1;                                   // index in g_udtMiscCharge; -1: none
    double chargeAmount = 0;
};

// Works out the totals of the open quote, with the typed figures in place of those they stand
// for. The current row of g_rsDetails is kept. Throws InvalidTotals; other failures are the
// caller's to report.
bvQuoteTotals Calculate_Totals(const TotalsHooks& hooks, const TypedFigures& typed = {});

// The largest in size of the amounts a run shows (subtotals, taxes, cost, profit, the total);
// infinity when one is no number.
double largestTotal(const bvQuoteTotals& totals);

// True when the quote's totals stay what an amount holds with the typed figures; otherwise the
// "Invalid Entry" box says that the entry named what makes the quote's total too large and the
// result is false. Figures that make their line or charge no larger are always taken, so a
// quote already beyond can be brought back.
bool acceptTypedTotals(const TypedFigures& typed, const QString& what);

} // namespace modGeneral
