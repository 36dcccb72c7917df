// The totals of a credit note from its lines, and the line numbers of a copied invoice.
#include "bravanto/creditnote/CNTotals.h"

#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

namespace {

// Both arrays have one slot per tax authority, paired by index. Slots left out of a braced list
// become false and nullopt, so {} means nothing included or no rates.
cnotes::TotalsLine line(double qty, double price, std::array<bool, 5> included,
                        std::array<std::optional<double>, 5> rates, double factor = 1) {
    cnotes::TotalsLine l;
    l.qtyReturn = qty;
    l.price = price;
    l.convFactor = factor;
    l.included = included;
    l.rate = rates;
    return l;
}

} // namespace

TEST(CreditNoteTotals, RoundEachAmountBeforeItIsSummed) {
    struct Case {
        const char* name;
        QList<cnotes::TotalsLine> lines;
        double subtotal, included, added, total;
    };
    // In the first case 20.00 contains the 5% tax: 20 / 1.05 rounds to 19.05, leaving 0.95
    // included, and 7% of 19.05 adds 1.33. With all included, 10 / 1.12 gives 8.93 and 1.07
    // included, but the authority taxes round to 0.45 + 0.63 = 1.08, and the odd cent lands in the
    // added tax. Two taxes of 0.005 give 0.02, where rounding their sum would give 0.01.
    const Case cases[] = {
        {"one included and one added authority",
         {line(2, 10, {true, false}, {5.0, 7.0})},
         20.00,
         0.95,
         1.33,
         21.33},
        {"all included", {line(1, 10, {true, true}, {5.0, 7.0})}, 10.00, 1.07, 0.01, 10.01},
        {"all added", {line(1, 10, {}, {5.0, 7.0})}, 10.00, 0, 1.20, 11.20},
        {"authority taxes finer than cents, rounded one by one",
         {line(1, 0.1, {}, {5.0}), line(1, 0.1, {}, {5.0})},
         0.20,
         0,
         0.02,
         0.22},
        {"the factor multiplies the price", {line(2, 10, {}, {}, 12)}, 240.00, 0, 0, 240.00},
        {"a Null or zero rate adds nothing",
         {line(1, 10, {true, true}, {std::nullopt, 0.0})},
         10.00,
         0,
         0,
         10.00},
        {"no lines", {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cnotes::Totals t = cnotes::computeTotals(c.lines, 2);
        // The tolerance absorbs binary floating-point error yet still catches a wrong cent.
        EXPECT_NEAR(t.subtotal, c.subtotal, 1e-9);
        EXPECT_NEAR(t.includedTax, c.included, 1e-9);
        EXPECT_NEAR(t.addedTax(), c.added, 1e-9);
        EXPECT_NEAR(t.total(), c.total, 1e-9);
    }
}

TEST(CreditNoteTotals, IncludedRatesOfMinusHundredAreRefused) {
    // At -100 percent the divisor 1 + rate / 100 is zero.
    EXPECT_THROW(cnotes::computeTotals({line(1, 10, {true}, {-100.0})}, 2), std::domain_error);
    // A line of nothing at those rates is no refusal of the figures but an overflow.
    try {
        cnotes::computeTotals({line(0, 10, {true}, {-100.0})}, 2);
        ADD_FAILURE() << "no failure";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::errOverflow);
    }
}

TEST(CreditNoteTotals, InvoiceLinesInStepsOf32BecomeLines1To3) {
    const std::pair<long long, int> cases[] = {{32, 1}, {64, 2}, {96, 3}, {33, 2}, {1, 1}};
    for (const auto& [invoice, note] : cases)
        EXPECT_EQ(cnotes::creditNoteLineNumber(invoice), note) << invoice;
}
