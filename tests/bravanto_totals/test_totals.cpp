// The quote totals and the taxes by authority, worked out by hand. The demo company's tax
// rates for customer class 1 and item class 1: GST 5 %, PST 7 %; amounts in Canadian dollars
// (2 decimals) unless a case says otherwise.
#include "TotalsFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/modGeneral_quote.h"

#include "bravanto/shell/modGeneral_settings.h"

#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QLabel>

#include <functional>

using bvtest::TotalsTest;

namespace {

// The text is compared exactly, blanks included: the margin label is expected as " 20.00%", with
// its leading blank.
struct Shown {
    const char* control; // an object name, or "tax<row>.<col>" for a cell of the taxes grid
    const char* text;
};

// The setup runs inside check, after the quote has been emptied, so it states only what differs
// from an empty quote in Canadian dollars without tax authorities. The setups capture the running
// test and must not outlive it.
struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<Shown> shown;
};

} // namespace

class QuoteTotalsTest : public TotalsTest {
protected:
    // All cases share one window and one quote, so the lines, charges, currency and authorities
    // are put back before each setup. Anything else a setup changes carries over into the next
    // case and would have to be reset here too.
    void check(const Case& c) {
        SCOPED_TRACE(c.name);
        modGeneral::Blank_DetailRecordset();
        g_udtMiscCharge.clear();
        g_udtQuote.quCurCode = "CAD";
        setAuthorities({}, {});
        c.setup();
        // Comes after the setup, which picks the authorities and the currency, and before the run,
        // whose amounts are then read from the grid.
        w->Show_Taxes();
        // Stands ready before the run so that any box is recorded; the check at the end fails a
        // case that shows one, even if its figures are right.
        ui::ScriptedResponder responder;
        calculate();
        for (const Shown& s : c.shown) {
            const QString control = QString::fromLatin1(s.control);
            if (control.startsWith("tax")) {
                // "tax1.4" becomes "1.4" and so row 1, column 4. No control whose object name
                // starts with "tax" can therefore be named in a case.
                const QStringList cell = control.mid(3).split('.');
                EXPECT_EQ(w->msfgTax->TextMatrix(cell[0].toInt(), cell[1].toInt()), s.text)
                    << s.control;
            } else {
                EXPECT_EQ(text(s.control), QString::fromUtf8(s.text)) << s.control;
            }
        }
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    // Quantity and price are inserted last and replace the same columns in the extra ones, so the
    // two arguments win.
    void line(double quantity, double price, const QVariantMap& more = {}) {
        QVariantMap columns = more;
        columns.insert("deQuantity", quantity);
        columns.insert("deQuotedPrice", price);
        addLine(columns);
    }
    // The suffixes 1 and 2 follow the order in which the case lists its authorities. A class left
    // empty keeps the line out of that authority's tax.
    static QVariantMap taxed(const char* class1, const char* incl1, const char* class2 = "",
                             const char* incl2 = "") {
        return {{"deTaxClass1", class1},
                {"deTaxIncl1", incl1},
                {"deTaxClass2", class2},
                {"deTaxIncl2", incl2}};
    }
};

TEST_P(QuoteTotalsTest, HandWorkedTotals) {
    addErpRecord("TX0002", {{"AUTHORITY", "ALT"}, {"DESC", "Alternate"}, {"TXBASE", 4}});
    // ALT taxes at 10 % an amount other than the price, which the two cases with this authority
    // tell apart.
    addErpRecord("TX0004",
                 {{"AUTHORITY", "ALT"}, {"TTYPE", 1}, {"BUYERCLASS", 1}, {"ITEMRATE1", 10}});
    // Buyer class 3 gets its own tiny GST rate, so the demo rate of class 1 stays as it is for the
    // other cases.
    addErpRecord("TX0004",
                 {{"AUTHORITY", "GST"}, {"TTYPE", 1}, {"BUYERCLASS", 3}, {"ITEMRATE1", 0.049}});
    g_udtQuote.quLocation = "1";
    const Case cases[] = {
        {"nothing on the quote",
         [this] {},
         {{"lblItemLines", "0"},
          {"lblCommentNum", "0"},
          {"lblMiscChargeNum", "0"},
          {"lblItemSubtotal", "0.00"},
          {"lblTotal", "0.00"},
          {"lblTotalCost", ""},
          {"lblTotalProfit", ""},
          {"lblAvgMargin", ""},
          {"lmeDiscPercent", "0.00000%"},
          {"lblTotals8", "Total Cost (0 of 0 items)"}}},
        {"29.997 rounds to 30.00",
         [this] { line(3, 9.999); },
         {{"lblItemSubtotal", "30.00"}, {"lblQuSubtotal", "30.00"}, {"lblTotal", "30.00"}}},
        {"a box of twelve priced per each",
         [this] {
             // The price is per each and the factor turns boxes into units: 2 x 12 x 1.50 = 36.00.
             line(2, 1.5, {{"deConvFactor", 12}});
         },
         {{"lblTotal", "36.00"}}},
        {"one authority, tax included in the price",
         [this] {
             // The net is 105 / 1.05 = 100, the tax 5.00. It counts in the tax and the included
             // tax but not in the total tax, which holds only what is added on top; the total
             // stays 105.00.
             setAuthoritiesFor({"GST"});
             line(1, 105, taxed("1", "1"));
         },
         {{"lblIncludedTax", "5.00"},
          {"lblTax", "5.00"},
          {"lblTotalTax", "0.00"},
          {"lblTotal", "105.00"},
          {"tax1.4", "105.00"},
          {"tax1.5", "5.00"}}},
        {"two authorities, the first included",
         [this] {
             // The second tax is worked on the net without the first: 105 / 1.05 = 100, 7 % of it
             // is 7.00, and only that is added, giving 112.00.
             setAuthoritiesFor({"GST", "PST"});
             line(1, 105, taxed("1", "1", "1", "0"));
         },
         {{"lblIncludedTax", "5.00"},
          {"lblTax", "12.00"},
          {"lblTotalTax", "7.00"},
          {"lblTotal", "112.00"},
          {"tax1.5", "5.00"},
          {"tax2.5", "7.00"}}},
        {"two authorities both included share one net base",
         [this] {
             // Both rates come out in one step: 112 / 1.12 = 100, so 5.00 and 7.00. Taking them
             // out one after the other would start from 106.67 and miss these figures.
             setAuthoritiesFor({"GST", "PST"});
             line(1, 112, taxed("1", "1", "1", "1"));
         },
         {{"lblIncludedTax", "12.00"},
          {"lblTax", "12.00"},
          {"lblTotal", "112.00"},
          {"tax1.5", "5.00"},
          {"tax2.5", "7.00"}}},
        {"a line without a class for an authority pays none of it",
         [this] {
             setAuthoritiesFor({"GST", "PST"});
             line(1, 100, taxed("1", "0", "", "0"));
         },
         {{"lblTax", "5.00"}, {"lblTotal", "105.00"}, {"tax2.5", "0.00"}}},
        {"alternate amount times the quantity",
         [this] {
             // COST1 of FA0001 at location 1 is 5.52: 8 x 5.52 = 44.16 at 10 %.
             setAuthoritiesFor({"ALT"});
             // 10 % of 44.16 is 4.416, shown as 4.42; the price only enters the total, 160.00 +
             // 4.42. A tax on the price would be 16.00.
             line(8, 20, taxed("1", "0"));
         },
         {{"lblTax", "4.42"}, {"lblTotal", "164.42"}, {"tax1.4", "44.16"}, {"tax1.5", "4.42"}}},
        {"an own item line has no alternate amount",
         [this] {
             setAuthoritiesFor({"ALT"});
             // The class stays taxable at 10 %, so the 0.00 comes from the missing alternate
             // amount, not from a missing rate. Falling back on the price would give 16.00.
             QVariantMap own = taxed("1", "0");
             own.insert({{"deIType", 31}, {"APItem", ""}, {"ItemID", 999}});
             line(8, 20, own);
         },
         {{"lblTax", "0.00"}, {"lblTotal", "160.00"}}},
        {"a charge with its tax",
         [this] {
             setAuthoritiesFor({"GST"});
             addCharge(50, "1");
         },
         {{"lblMiscChargeNum", "1"},
          {"lblMiscTotal", "50.00"},
          {"lblTax", "2.50"},
          {"lblSubtotal", "50.00"},
          {"lblTotal", "52.50"}}},
        {"half cents of two lines are rounded once",
         [this] {
             // 0.049 % of 10 is 0.0049 a line. Rounded line by line that is 0.00 twice; summed
             // first it is 0.0098, which rounds to 0.01.
             setAuthoritiesFor({"GST"}, "3");
             line(1, 10, taxed("1", "0"));
             line(1, 10, taxed("1", "0"));
         },
         {{"lblTax", "0.01"}, {"lblTotal", "20.01"}}},
        {"line discounts are added back in the subtotals",
         [this] {
             // The subtotals show 1,000.00 before the discount and only the net amount drops to
             // 900.00; the percentage is 100 of 1,000.
             line(1, 1000, {{"deDiscount", 100}});
         },
         {{"lblItemSubtotal", "1,000.00"},
          {"lblSubtotal", "1,000.00"},
          {"lblNetAmount", "900.00"},
          {"lmeDiscount", "100.00"},
          {"lmeDiscPercent", "10.00000%"},
          {"lblTotal", "900.00"}}},
        {"a costed line beside an uncosted one and a comment",
         [this] {
             // Six units: sales 60, cost 48, weight 3. Profit and margin leave out the line
             // without a cost: 12 of 60 is 20 %, whereas counting its 5 would give 17 of 65.
             line(2, 10, {{"deCost", 8}, {"deWeight", 0.5}, {"deConvFactor", 3}});
             line(1, 5);
             addComment();
         },
         {{"lblItemLines", "2"},
          {"lblCommentNum", "1"},
          {"lblTotalCost", "48.00"},
          {"lblTotals8", "Total Cost (1 of 2 items)"},
          {"lblTotalProfit", "12.00"},
          {"lblAvgMargin", " 20.00%"},
          {"lblEstWeight", "3.0000"}}},
        {"sold below cost",
         [this] {
             // A loss leaves the profit label empty while the margin still shows it: -2 of 10 is
             // -20 %.
             line(1, 10, {{"deCost", 12}});
         },
         {{"lblTotalCost", "12.00"}, {"lblTotalProfit", ""}, {"lblAvgMargin", " -20.00%"}}},
        {"a currency without decimals rounds a line in cents before units",
         [this] {
             g_udtQuote.quCurCode = "JPY";
             // The margin tells which cost is used: 27.80 less the rounded 10 gives 17.80, or
             // 64.03 %; less 9.90 it would be 64.39 %.
             line(3, 9.6, {{"deDiscount", 0.6}, {"deCost", 3.3}});
         },
         // 28.80 less the discount rounded to 1 is 27.80, summed as 28; the cost 3.30 a unit,
         // 9.90 for the line, 10 in units; the profit 17.80 of 27.80.
         {{"lblNetAmount", "28"},
          {"lblTotalCost", "10"},
          {"lblTotalProfit", "18"},
          {"lblAvgMargin", " 64.03%"},
          {"lblTotal", "28"}}},
        {"a thousand units at a cost of 3.3 in a currency without decimals",
         [this] {
             g_udtQuote.quCurCode = "JPY";
             // Rounding the unit cost to whole units before multiplying would give 3,000 instead
             // of 3,300.
             line(1000, 4, {{"deCost", 3.3}});
         },
         {{"lblTotalCost", "3,300"}, {"lblTotalProfit", "700"}, {"lblAvgMargin", " 17.50%"}}},
    };
    for (const Case& c : cases)
        check(c);
}

// Taking out an included tax divides by 1 + rate / 100, which is 0 at -100 %. The run must report
// this and leave the labels alone.
TEST_P(QuoteTotalsTest, AnIncludedRateOfMinusHundredStopsTheRun) {
    addErpRecord("TX0004",
                 {{"AUTHORITY", "GST"}, {"TTYPE", 1}, {"BUYERCLASS", 4}, {"ITEMRATE1", -100}});
    setAuthoritiesFor({"GST"}, "4");
    addLine({{"deQuotedPrice", 10}, {"deTaxClass1", "1"}, {"deTaxIncl1", "1"}});
    // A text no run could produce, so finding it afterwards proves that the label was not written
    // at all.
    w->lblTotal->setText("kept");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    calculate();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().at(0).title, "Information Missing or Invalid");
    EXPECT_EQ(w->lblTotal->text(), "kept");
}

// Lines that each fit but whose totals do not (as a quote stored by an earlier version or
// imported may hold): File > Calculate Totals reports the overflow, shows no such totals and
// never says the calculation is complete; the same when a tax beyond an amount fails the run.
TEST_P(QuoteTotalsTest, TotalsBeyondAnAmountFailTheRunWithoutSayingItIsComplete) {
    addErpRecord("TX0004",
                 {{"AUTHORITY", "GST"}, {"TTYPE", 1}, {"BUYERCLASS", 4}, {"ITEMRATE1", 200}});
    // The stored quote holds small amounts, so each case can open it and first complete a good
    // run.
    const int id = addQuote("T-BIG", {{"quCurCode", "CAD"}});
    for (int n : {1, 2})
        addRow("Details", {{"QuoteID", id},
                           {"Line", n},
                           {"deDType", 20},
                           {"deIType", 30},
                           {"APItem", "FA0001"},
                           {"deQuantity", 1},
                           {"deQuotedPrice", 10},
                           {"deManualPrice", 1},
                           {"deLocation", "1"},
                           {"deUofM", "EA"}});
    // Line n as it might have been stored: 10 at 50,000,000,000,000.
    const auto huge = [](int n) {
        // Writes straight into the loaded lines, past the window's boxes. One line comes to
        // 500,000,000,000,000, which still fits.
        g_rsDetails.setAbsolutePosition(n);
        g_rsDetails.setValue("deQuantity", 10);
        g_rsDetails.setValue("deQuotedPrice", 5e13);
        g_rsDetails.update();
    };
    const struct {
        const char* name;
        std::function<void()> setup;
    } cases[] = {
        {"two lines of 500,000,000,000,000",
         [&] {
             // Together the lines reach 1,000,000,000,000,000, which no longer fits, though each
             // does.
             huge(1);
             huge(2);
         }},
        {"a tax of 200 % on 500,000,000,000,000",
         [&] {
             // One huge line fits, but 200 % of it is again 1,000,000,000,000,000, so here the tax
             // overflows and not the item total.
             setAuthoritiesFor({"GST"}, "4");
             huge(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(id);
        // A good run comes first: it shows that reopening has dropped the previous case's huge
        // lines, and it leaves a message and a total that the failing run can be held against.
        w->mnuFileCalculate->trigger();
        ASSERT_EQ(w->pdsMain->panelText(1).trimmed().toStdString(),
                  "Calculation of the Quote financial totals complete.");
        // Must be read after the good run and before the lines are changed, as the failing run has
        // to leave this very text.
        const QString total = w->lblTotal->text();
        c.setup();
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        w->mnuFileCalculate->trigger();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().at(0).title, "Bravanto Error");
        EXPECT_TRUE(responder.prompts().at(0).startsWith("6; Overflow"))
            << responder.prompts().at(0).toStdString();
        EXPECT_TRUE(responder.prompts().at(0).contains("frmMain.Calculate_QuoteTotals"));
        EXPECT_EQ(w->pdsMain->panelText(1).trimmed().toStdString(),
                  "Calculation of the Quote financial totals not complete. An error has "
                  "occurred.");
        EXPECT_EQ(w->lblTotal->text(), total);
    }
}

TEST_P(QuoteTotalsTest, AutomaticRunsFollowTheAutoCalcSetting) {
    addLine({{"deQuotedPrice", 10}});
    // Switches off automatic runs only. The first call, marked automatic, leaves the label empty;
    // the second, not automatic, calculates in spite of the setting.
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "False");
    w->Calculate_QuoteTotals(true, false);
    EXPECT_EQ(w->lblTotal->text(), "");
    w->Calculate_QuoteTotals(false, false);
    EXPECT_EQ(w->lblTotal->text(), "10.00");
}

BV_INSTANTIATE_ENGINES(QuoteTotalsTest);

// An own item's factor that cannot be read (its units table gone) leaves the line no amount:
// the run stops with the missing-information box and shows none of its totals.
TEST_P(QuoteTotalsTest, AnOwnItemWhoseFactorCannotBeReadStopsTheRun) {
    addLine({{"deIType", 31},
             {"APItem", ""},
             {"ItemID", 999},
             {"deQuantity", 2},
             {"deQuotedPrice", 10}});
    // Renaming the table makes the look-up of the factor fail while its rows are kept for the way
    // back.
    g_cnnBV->execute("ALTER TABLE IUnits RENAME TO IUnitsAway");
    w->lblTotal->setText("kept");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    calculate();
    // Put back before the first check, because a failing ASSERT leaves the test at once and the
    // table would stay renamed.
    g_cnnBV->execute("ALTER TABLE IUnitsAway RENAME TO IUnits");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().back().title, "Information Missing or Invalid");
    EXPECT_EQ(w->lblTotal->text(), "kept");
    EXPECT_EQ(w->pdsMain->panelText(1),
              "Calculation of the Quote financial totals not complete. An error has occurred.");
}
