// The evaluation of an item price record, apart from the ERP.
#include "common/PriceRecord.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
const QDate kToday(2025, 6, 15);

// Base price 100 and markup cost 40 serve all cases. Type 1 takes the level off the base price,
// types 0 and 2 add it to the cost; fmt 1 reads Percent, fmt 2 Amount. Level n sits at index n -
// 1, so customer type 2 with type 1, fmt 1 gets 15% off: 85.
PriceRecord byCustomerType(short type, short fmt) {
    PriceRecord r;
    r.PriceType = type;
    r.PriceBase = 1;
    r.PriceFmt = fmt;
    r.BasePrice = 100;
    r.MarkupCost = 40;
    r.Percent = {10, 15, 20, 25, 30};
    r.Amount = {10, 20, 30, 40, 50};
    return r;
}

// Discounts by percent, with the level chosen by quantity: for breaks 10 and 50, 60 units reach
// level 2 and cost 85. A break of 0 or less is unset.
PriceRecord byQuantity(std::array<double, 5> breaks) {
    PriceRecord r = byCustomerType(1, 1);
    r.PriceBase = 2;
    r.Quantity = breaks;
    return r;
}

struct Case {
    const char* name;
    PriceRecord record;
    short customerType;
    // The quantity held against the breaks; basePriceOnly takes none, so its rows leave this at 0.
    double counted;
    double expected;
};
} // namespace

TEST(PriceRecordEvaluation, LevelsByTypeFormatBaseAndQuantity) {
    // Start and end are the same day, so this one record shows that both ends of the period count.
    PriceRecord saleToday = byCustomerType(1, 1);
    saleToday.SalePrice = 90;
    saleToday.SaleStart = kToday;
    saleToday.SaleEnd = kToday;
    PriceRecord saleEqual = saleToday;
    saleEqual.SalePrice = 100;
    PriceRecord saleEnded = saleToday;
    saleEnded.SaleStart = kToday.addDays(-10);
    saleEnded.SaleEnd = kToday.addDays(-1);
    PriceRecord saleNotStarted = saleToday;
    saleNotStarted.SaleStart = kToday.addDays(1);
    saleNotStarted.SaleEnd = kToday.addDays(9);
    // Without an end date the sale does not apply, while a missing start alone leaves it running,
    // as saleNoStart shows.
    PriceRecord saleNoDates = saleToday;
    saleNoDates.SaleStart = QDate();
    saleNoDates.SaleEnd = QDate();
    PriceRecord saleNoStart = saleToday;
    saleNoStart.SaleStart = QDate();
    PriceRecord saleOnBreak = byQuantity({10, 50, 0, 0, 0});
    saleOnBreak.SalePrice = 80;
    saleOnBreak.SaleEnd = kToday;

    // Markup works on the cost of 40: 10% gives 44, an amount of 10 gives 50. Customer types
    // outside 0 to 5 give 0. Breaks need not rise: with 10 then 5, 7 units miss the first but meet
    // the second, so the search has to go on past an unmet break to reach 85.
    const Case cases[] = {
        // By customer type: discount percent, discount amount, markup percent, markup amount.
        {"discount percent, type 0", byCustomerType(1, 1), 0, 0, 100},
        {"discount percent, type 2", byCustomerType(1, 1), 2, 0, 85},
        {"discount percent, type 5", byCustomerType(1, 1), 5, 0, 70},
        {"discount percent, type 7", byCustomerType(1, 1), 7, 0, 0},
        {"discount percent, type -1", byCustomerType(1, 1), -1, 0, 0},
        {"discount amount, type 1", byCustomerType(1, 2), 1, 0, 90},
        {"discount amount, type 4", byCustomerType(1, 2), 4, 0, 60},
        {"markup percent, type 1", byCustomerType(2, 1), 1, 0, 44},
        {"markup percent, type 3", byCustomerType(0, 1), 3, 0, 48},
        {"markup amount, type 1", byCustomerType(2, 2), 1, 0, 50},
        {"markup, type 0 is the base price", byCustomerType(2, 2), 0, 0, 100},
        // By quantity: the customer type plays no part; the last break met wins.
        {"breaks 10/50, 60 units", byQuantity({10, 50, 0, 0, 0}), 3, 60, 85},
        {"breaks 10/50, 9 units", byQuantity({10, 50, 0, 0, 0}), 3, 9, 100},
        {"breaks 10/50, 10 units", byQuantity({10, 50, 0, 0, 0}), 0, 10, 90},
        {"breaks 10/50, nothing", byQuantity({10, 50, 0, 0, 0}), 0, 0, 100},
        {"falling breaks 10/5, 20 units", byQuantity({10, 5, 0, 0, 0}), 0, 20, 85},
        {"falling breaks 10/5, 7 units", byQuantity({10, 5, 0, 0, 0}), 0, 7, 85},
        {"break at level 5 only", byQuantity({0, 0, 0, 0, 100}), 0, 100, 70},
        {"negative break is none", byQuantity({-5, 0, 0, 0, 0}), 0, 100, 100},
        // Sale prices: strictly lower, inside their period (both ends inclusive).
        {"sale today", saleToday, 0, 0, 90},
        {"sale equal to the price", saleEqual, 0, 0, 100},
        {"sale above a level", saleToday, 3, 0, 80},
        {"sale ended yesterday", saleEnded, 0, 0, 100},
        {"sale starts tomorrow", saleNotStarted, 0, 0, 100},
        {"sale without dates", saleNoDates, 0, 0, 100},
        {"sale without start, ending today", saleNoStart, 0, 0, 90},
        {"no price is not replaced by a sale", saleToday, 7, 0, 0},
        {"sale below a quantity break", saleOnBreak, 0, 60, 80},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(evaluatePriceRecord(c.record, c.customerType, c.counted, kToday),
                         c.expected)
            << c.name;
}

// The base price comes first, then the levels in order. A level whose break is 0 is left out, so
// breaks 10, 0, 25 give 100, 90 and 80.
TEST(PriceRecordEvaluation, ListPricesFollowTheRecordsOwnMethod) {
    // Markup amounts: the levels are markup cost plus amount, not percentages off the base.
    EXPECT_EQ(listPrices(byCustomerType(2, 2), kToday), QList<double>({100, 50, 60, 70, 80, 90}));
    // Quantity breaks: only the levels with a break can be reached.
    EXPECT_EQ(listPrices(byQuantity({10, 0, 25, 0, 0}), kToday), QList<double>({100, 90, 80}));
    // No level comes to 77 (they are 90, 85, 80, 75 and 70), so finding it means the sale was
    // listed.
    PriceRecord sale = byCustomerType(1, 1);
    sale.SalePrice = 77;
    sale.SaleEnd = kToday;
    EXPECT_TRUE(listPrices(sale, kToday).contains(77));
    EXPECT_FALSE(listPrices(sale, kToday.addDays(1)).contains(77));
}

TEST(PriceRecordEvaluation, BasePriceOnlyHasNoBreaksAndNoSale) {
    // At 5 the sale would undercut every level, so a result of 90 for type 1 shows it was ignored.
    PriceRecord sale = byCustomerType(1, 1);
    sale.SalePrice = 5;
    sale.SaleEnd = kToday;
    // A record priced by quantity has just its base price here: no quantity is passed, so level 1
    // gives 0.
    const Case cases[] = {
        {"type 0 is the base price", byCustomerType(1, 1), 0, 0, 100},
        {"type 2, discount percent", byCustomerType(1, 1), 2, 0, 85},
        {"type 4, markup amount", byCustomerType(2, 2), 4, 0, 80},
        {"type 6 is none", byCustomerType(1, 1), 6, 0, 0},
        {"a sale plays no part", sale, 1, 0, 90},
        {"by quantity, type 0", byQuantity({10, 0, 0, 0, 0}), 0, 0, 100},
        {"by quantity, a level is none", byQuantity({10, 0, 0, 0, 0}), 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(basePriceOnly(c.record, c.customerType), c.expected) << c.name;
}

TEST(PriceRecordEvaluation, DFieldsByRelease) {
    for (const char* r : {"54A", "55A", "56A", "60A"})
        EXPECT_TRUE(usesDFields(r)) << r;
    // The match is case-sensitive and has an upper end: 55a and 61A are refused, as is an empty
    // release.
    for (const char* r : {"50A", "52A", "53A", "", "55a", "61A"})
        EXPECT_FALSE(usesDFields(r)) << r;
}
