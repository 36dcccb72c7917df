// The one tax rule of a quote's lines and charges: included rates, alternate amounts, and each
// authority rounded once over every line.
#include "common/TaxRule.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace common::tax;

namespace {

// The rate is a percentage. Base 1 taxes the line's amount, base 4 the quantity times the
// alternate amount.
struct Authority {
    double rate;
    bool included = false;
    short base = 1;
};

struct Line {
    double amount;
    bool charge = false;
    double quantity = 1;
    // A value above 0 also makes run() give the line an item; at 0 the item stays empty, as for an
    // own item.
    double alternate = 0; // per unit
};

struct Figures {
    double totalTax, includedTax;
    QList<double> byAuthority;
};

// Authorities count from 1 in Source and the look-ups but from 0 in the list, hence the j - 1. The
// taxes are read only after the last line is added, because rounding applies to the sum.
Figures run(const QList<Authority>& authorities, const QList<Line>& lines, int decimals = 2) {
    Totals totals(int(authorities.size()), decimals);
    LookUps lookUps;
    lookUps.rate = [&](int j, const QString&) { return authorities[j - 1].rate; };
    lookUps.base = [&](int j) { return authorities[j - 1].base; };
    for (const Line& l : lines) {
        Source source;
        for (int j = 1; j <= authorities.size(); ++j) {
            source.itemClass[j] = "1";
            source.included[j] = authorities[j - 1].included;
        }
        source.amount = l.amount;
        source.charge = l.charge;
        source.quantity = l.quantity;
        source.item = l.alternate > 0 ? "ITEM" : "";
        lookUps.alternate = [&](const QString&, short) { return l.alternate; };
        totals.add(source, lookUps);
    }
    Figures f{totals.totalTax(), totals.includedTax(), {}};
    for (int j = 1; j <= authorities.size(); ++j)
        f.byAuthority << totals.authorityTax(j);
    return f;
}

} // namespace

TEST(TaxRule, Cases) {
    // Rounding is decimal whatever the user's number form.
    QLocale::setDefault(QLocale(QLocale::German));
    // The destructor puts the locale back even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { QLocale::setDefault(QLocale::c()); }
    } restore;
    // Included tax is taken out of the gross: 112.00 with 5% and 7% is 112 / 1.12 = 100 net. For
    // the rate on the sum, 27.21 gives 1.3605 and 1.9047, rounded to 1.36 and 1.90. Base 4 ignores
    // the amount of 99: 8 units at 2.50 make 20, and 10% of that is 2.
    const struct {
        const char* name;
        QList<Authority> authorities;
        QList<Line> lines;
        double totalTax, includedTax;
        QList<double> byAuthority;
    } cases[] = {
        {"5% included in 105.00", {{5, true}}, {{105}}, 5, 5, {5}},
        {"5% included, 7% on top", {{5, true}, {7}}, {{105}}, 12, 5, {5, 7}},
        {"5% and 7% both included in 112.00", {{5, true}, {7, true}}, {{112}}, 12, 12, {5, 7}},
        {"a charge at 13%", {{13}}, {{50, true}}, 6.5, 0, {6.5}},
        {"two taxes of 0.0049 round once", {{7}}, {{0.07}, {0.07}}, 0.01, 0, {0.01}},
        // Per line the taxes would be 0.50 + 0.37 + 0.50 and 0.70 + 0.51 + 0.69: 3.27.
        {"the rate on the sum", {{5}, {7}}, {{10.01}, {7.30}, {9.90}}, 3.26, 0, {1.36, 1.90}},
        {"an alternate amount per unit", {{10, false, 4}}, {{99, false, 8, 2.5}}, 2, 0, {2}},
        {"an own item has no alternate amount", {{10, false, 5}}, {{99}}, 0, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Figures f = run(c.authorities, c.lines);
        EXPECT_DOUBLE_EQ(f.totalTax, c.totalTax);
        EXPECT_DOUBLE_EQ(f.includedTax, c.includedTax);
        // The loop below indexes both lists, so unequal sizes must stop the test here.
        ASSERT_EQ(f.byAuthority.size(), c.byAuthority.size());
        for (qsizetype j = 0; j < f.byAuthority.size(); ++j)
            EXPECT_DOUBLE_EQ(f.byAuthority[j], c.byAuthority[j]) << j;
    }
    // An included rate of -100% makes the divisor 1 + rate zero, so no net amount exists.
    EXPECT_THROW(run({{-100, true}}, {{10}}), NoNetAmount);
}

// A run asks each question once and gets the same answers; a missing look-up stays missing.
TEST(TaxRule, LookUpsAskedOnceAnswerAsAskedEachTime) {
    int asked = 0;
    LookUps lookUps;
    lookUps.rate = [&](int j, const QString& itemClass) {
        ++asked;
        // The answer carries both arguments, 12 for authority 1 and class 2, so remembering it
        // under only one of them would fail.
        return j * 10.0 + itemClass.toInt();
    };
    lookUps.base = [&](int j) {
        ++asked;
        return short(j == 2 ? 4 : 1);
    };
    const LookUps once = askedOnce(lookUps);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(once.rate(1, "1"), 11);
        EXPECT_EQ(once.rate(1, "2"), 12);
        EXPECT_EQ(once.rate(2, "1"), 21);
        EXPECT_EQ(once.base(2), 4);
        EXPECT_EQ(once.base(1), 1);
    }
    // Five different questions over three rounds. This is checked before the totals below, whose
    // plain look-ups raise the count again.
    EXPECT_EQ(asked, 5);
    EXPECT_FALSE(once.alternate);

    // Over a run of lines, the figures are those of the look-ups asked every time.
    Source line;
    line.itemClass[1] = line.itemClass[2] = "1";
    line.amount = 100.05;
    Totals every(2, 2), onceEach(2, 2);
    for (int i = 0; i < 7; ++i) {
        every.add(line, lookUps);
        onceEach.add(line, once);
    }
    EXPECT_EQ(onceEach.totalTax(), every.totalTax());
    EXPECT_EQ(onceEach.authorityTax(1), every.authorityTax(1));
}
