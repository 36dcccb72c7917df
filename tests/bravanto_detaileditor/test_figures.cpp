// The money figures of a line and of a charge, the price from a margin and the stock check,
// each as a table of cases.
#include "bravanto/detaileditor/DetailFigures.h"

#include <gtest/gtest.h>

using namespace detailfigures;

namespace {

TaxInput tax(double rate, bool included, bool hasClass = true, short kind = 1, double alt = 0) {
    return TaxInput{rate, included, hasClass, kind, alt};
}

struct LineCase {
    const char* name;
    LineInput in;
    double unitPrice;
    double net;
    std::vector<TaxFigure> taxes;
};

} // namespace

TEST(DetailFigures, LineTotalsAndTaxes) {
    const LineCase cases[] = {
        {"pricing unit of 2, quote unit of 12", {true, 3, 5, 12, 2, 0, 2, 2, {}}, 30, 90, {}},
        {"a half rounds away from zero", {true, 1, 0.125, 1, 1, 0, 2, 2, {}}, 0.13, 0.13, {}},
        {"3 at 0.333", {true, 3, 0.333, 1, 1, 0, 2, 2, {}}, 0.33, 1.0, {}},
        {"discount above the amount",
         {true, 1, 10, 1, 1, 15, 2, 2, {tax(5, false)}},
         10,
         -5,
         {{true, -5, -0.25}}},
        {"quantity 0", {true, 0, 10, 1, 1, 4, 2, 2, {}}, 10, -4, {}},
        {"two included, one added",
         {true, 1, 113, 1, 1, 0, 2, 2, {tax(5, true), tax(8, true), tax(7, false)}},
         113,
         113,
         {{true, 100, 5}, {true, 100, 8}, {true, 100, 7}}},
        {"no class: nothing shown, rate 0: no tax",
         {true, 2, 50, 1, 1, 0, 2, 2, {tax(5, false, false), tax(0, false)}},
         50,
         100,
         {{false, 100, 0.0}, {true, 100, 0}}},
        {"alternate amount follows the quantity",
         {true, 100, 2, 1, 1, 0, 2, 2, {tax(5, false, true, 4, 1.5), tax(5, false)}},
         2,
         200,
         {{true, 150, 7.5}, {true, 200, 10}}},
        {"no item: only the discount",
         {false, 2, 10, 1, 1, 3, 2, 2, {tax(5, false)}},
         0,
         0,
         {{true, 0, 0}}},
        {"tax bases take the quote currency's decimals",
         {true, 1, 100, 1, 1, 0, 2, 0, {tax(5, true)}},
         100,
         100,
         {{true, 95, 4.75}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LineFigures out = lineFigures(c.in);
        EXPECT_DOUBLE_EQ(out.unitPrice, c.unitPrice);
        EXPECT_DOUBLE_EQ(out.net, c.net);
        ASSERT_EQ(out.taxes.size(), c.taxes.size());
        for (size_t i = 0; i < c.taxes.size(); ++i) {
            EXPECT_EQ(out.taxes[i].shown, c.taxes[i].shown) << i;
            EXPECT_NEAR(out.taxes[i].base, c.taxes[i].base, 1e-9) << i;
            if (c.taxes[i].shown) {
                EXPECT_NEAR(out.taxes[i].tax, c.taxes[i].tax, 1e-9) << i;
            }
        }
    }
}

TEST(DetailFigures, ChargeTaxes) {
    struct Case {
        const char* name;
        double amount;
        std::vector<TaxInput> taxes;
        std::vector<TaxFigure> expected;
    } cases[] = {
        {"both included", 113, {tax(5, true), tax(8, true)}, {{true, 100, 5}, {true, 100, 8}}},
        {"both added", 113, {tax(5, false), tax(8, false)}, {{true, 113, 5.65}, {true, 113, 9.04}}},
        {"one of each", 105, {tax(5, true), tax(8, false)}, {{true, 100, 5}, {true, 100, 8}}},
        {"no class, rate 0",
         40,
         {tax(5, false, false), tax(0, false)},
         {{false, 40, 2}, {true, 40, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = chargeTaxes(c.amount, 2, c.taxes);
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].shown, c.expected[i].shown) << i;
            EXPECT_NEAR(out[i].base, c.expected[i].base, 1e-9) << i;
            if (out[i].shown) {
                EXPECT_NEAR(out[i].tax, c.expected[i].tax, 1e-9) << i;
            }
        }
    }
}

TEST(DetailFigures, PriceFromMargin) {
    struct Case {
        double cost, margin;
        bool priced;
        double price;
    } cases[] = {
        {60, 25, true, 80},  {10, 33.333, true, 15}, {100, -10, true, 90.91}, {10, 100, false, 0},
        {10, 150, false, 0}, {-1, 25, false, 0},     {0, 50, true, 0},
    };
    for (const Case& c : cases) {
        double price = -99;
        EXPECT_EQ(priceFromMargin(c.cost, c.margin, 2, price), c.priced)
            << c.cost << " " << c.margin;
        if (c.priced) {
            EXPECT_DOUBLE_EQ(price, c.price) << c.cost << " " << c.margin;
        }
    }
}

TEST(DetailFigures, TransferQuantityNeverBelowZero) {
    using enum StockEntry;
    struct Case {
        double onHand, conv, quantity;
        StockEntry entry;
        double transfer;
        bool shortage;
    } cases[] = {
        {30, 12, 5, Quantity, 2, true},   // whole quote units only
        {-1, 12, 5, Quantity, 0, true},   // no record at the location
        {-40, 1, 5, Quantity, 0, true},   // negative stock gives nothing, not a negative part
        {100, 1, 5, Quantity, 5, false},  // enough
        {24.5, 12, 3, Quantity, 2, true}, // halves go to the even neighbour before dividing
        {0, 1, 0, Quantity, 0, false},    // nothing asked, nothing short
        // A location entered counts only a stock below nothing as short.
        {5, 1, 10, Location, 10, false},
        {30, 12, 5, Location, 5, false},
        {-1, 12, 5, Location, 5, false}, // below one quote unit, not below nothing
        {-1, 1, 10, Location, 0, true},
    };
    for (const Case& c : cases) {
        bool shortage = false;
        EXPECT_DOUBLE_EQ(transferQuantity(c.onHand, c.conv, c.quantity, c.entry, shortage),
                         c.transfer)
            << c.onHand << "/" << c.conv << "/" << int(c.entry);
        EXPECT_EQ(shortage, c.shortage) << c.onHand << "/" << c.conv << "/" << int(c.entry);
    }
}
