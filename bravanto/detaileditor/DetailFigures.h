#pragma once
// The money figures of one detail line or charge as the detail editor shows them: price of a
// quote unit, net line total, and per tax authority the base and the tax. Pure arithmetic over
// values the caller looked up, so the rules can be checked without an ERP.
#include <vector>

namespace detailfigures {

// One tax authority of the quote's tax group, as the line or charge sees it.
struct TaxInput {
    double rate = 0;       // percent
    bool included = false; // the tax is part of the price or amount
    bool hasClass = false; // the line or charge has a class for this authority
    short baseKind = 0;    // 4 and 5: the item's alternate amounts 1 and 2
    double altAmount = 0;  // the alternate amount for one stocking unit
};

struct TaxFigure {
    bool shown = false; // false for an authority without a class: its cells keep their texts
    double base = 0;
    double tax = 0;
};

struct LineInput {
    bool hasItem = false;
    double quantity = 0;
    double price = 0;       // of one pricing unit
    double convFactor = 1;  // of the quote unit
    double priceFactor = 1; // of the pricing unit
    double discount = 0;
    int decimals = 2;      // of the window's currency
    int quoteDecimals = 2; // of the quote's currency (tax bases)
    std::vector<TaxInput> taxes;
};

struct LineFigures {
    double unitPrice = 0; // one quote unit, rounded
    double net = 0;       // extended less discount, rounded
    double extended = 0;  // not rounded
    std::vector<TaxFigure> taxes;
};

// Tax amounts keep four decimals, a half going to the even digit.
double roundTax(double value);

LineFigures lineFigures(const LineInput& in);

// The taxes of a charge amount; every authority gets the same base.
std::vector<TaxFigure> chargeTaxes(double amount, int quoteDecimals,
                                   const std::vector<TaxInput>& taxes);

// The price of one pricing unit that gives a margin on a cost; none when m >= 100 or no cost.
bool priceFromMargin(double cost, double margin, int decimals, double& price);

// Where the stock check was asked for: a typed quantity is limited by any shortage, a location
// entered only by a stock below nothing.
enum class StockEntry { Quantity, Location };

// The part of a quantity that stock covers: whole quote units on hand (never below 0), at most
// the quantity. shortage is raised when the stock does not cover the quantity as the entry
// counts it.
double transferQuantity(double onHand, double convFactor, double quantity, StockEntry entry,
                        bool& shortage);

} // namespace detailfigures
