/*
 * Works out the amounts of a quote line or charge from plain input values and keeps no state
 * between calls. lineFigures prices the line first, because its net total is the amount its taxes
 * normally rest on; chargeTaxes starts from an amount it is given. Both take the included rates
 * out of that amount to get a base and let figure turn base and rate into a tax.
 */
#include "DetailFigures.h"

#include "common/NumberDisplay.h"

#include <algorithm>
#include <cmath>

namespace detailfigures {

// Under the default rounding mode 0.03125 becomes 312.5, then 312, and comes back as 0.0312.
double roundTax(double value) {
    return std::nearbyint(value * 10000.0) / 10000.0;
}

namespace {

// With included rates of 7 and 5 the sum is 12, so an amount of 112 has a base of 100.
double includedRate(const std::vector<TaxInput>& taxes) {
    float sum = 0;
    for (const TaxInput& t : taxes)
        if (t.included) sum += float(t.rate);
    return sum;
}

TaxFigure figure(const TaxInput& t, double base) {
    TaxFigure f;
    f.shown = t.hasClass;
    f.base = base;
    f.tax = t.rate > 0 ? roundTax(t.rate / 100.0 * base) : 0;
    return f;
}

} // namespace

LineFigures lineFigures(const LineInput& in) {
    LineFigures out;
    // A factor of 0 counts as 1, which keeps the division below defined.
    const double factor = in.priceFactor == 0 ? 1 : in.priceFactor;
    if (in.hasItem) {
        // A price of 12 with convFactor 10 and factor 5 gives 24 for one quote unit.
        const double quoteUnit = in.price * (in.convFactor / factor);
        // Uses the unrounded unit price, so quantity times the shown unitPrice can differ from the
        // total.
        out.extended = in.quantity * quoteUnit;
        out.net = common::roundDecimals(out.extended - in.discount, in.decimals);
        out.unitPrice = common::roundDecimals(quoteUnit, in.decimals);
    }
    const double included = includedRate(in.taxes);
    for (const TaxInput& t : in.taxes) {
        // The alternate amounts are per unit, so the line's base takes the quantity.
        const double amount =
            (t.baseKind == 4 || t.baseKind == 5) ? t.altAmount * in.quantity : out.net;
        const double base =
            common::roundDecimals(amount * 100.0 / (100.0 + included), in.quoteDecimals);
        out.taxes.push_back(figure(t, base));
    }
    return out;
}

std::vector<TaxFigure> chargeTaxes(double amount, int quoteDecimals,
                                   const std::vector<TaxInput>& taxes) {
    const double included = includedRate(taxes);
    const float share = float(amount * 100.0 / (100.0 + included));
    const double base = common::roundDecimals(share, quoteDecimals);
    std::vector<TaxFigure> out;
    for (const TaxInput& t : taxes)
        out.push_back(figure(t, base));
    return out;
}

bool priceFromMargin(double cost, double margin, int decimals, double& price) {
    // On false the caller's price is left untouched.
    if (cost < 0 || margin >= 100) return false;
    price = common::roundDecimals(cost * 100.0 / (100.0 - margin), decimals);
    return true;
}

double transferQuantity(double onHand, double convFactor, double quantity, StockEntry entry,
                        bool& shortage) {
    const double stock = std::nearbyint(onHand);
    const double unit = std::nearbyint(convFactor);
    // 25 on hand at 12 to the unit gives 2. For a quantity of 3, Quantity reports a shortage and
    // returns 2, while Location returns 3.
    const double available = unit > 0 ? std::trunc(stock / unit) : 0;
    shortage = available < quantity && (entry == StockEntry::Quantity || available < 0);
    return shortage ? std::max(available, 0.0) : quantity;
}

} // namespace detailfigures
