// The copied-price check: the copied item lines of the page shown compared with today's price.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

// Writes a source quote straight into the tables, lets the window's quoteFinder return its id,
// copies it and then looks at the colours in grid column 12 and the boxes shown. Quoted prices are
// set relative to what the pricing routine returns at run time, or to a price row the test adds.
// Answers are queued before the copy, since the check runs inside it when mdCurrentPrice is 1; the
// last test calls the check directly.
class CopyPricesTest : public bvtest::WindowTest {};

TEST_P(CopyPricesTest, MarksPricesThatWentUpOrDownAndShowsAMissingPriceAsMissing) {
    setDefaults({{"mdCurrentPrice", 1}});
    QString list = "RETAIL", currency = "CAD";
    modGeneral::bvPriceLine priceLine;
    const double today = modGeneral::Return_BasePrice("FA0001", list, currency, 0, 1, priceLine);
    ASSERT_GT(today, 1);
    const int source = addQuote("PRICE-1", {{"quCurCode", "CAD"}});
    const auto line = [&](int n, int dType, int iType, const QString& item, double price) {
        addRow("Details", {{"QuoteID", source},
                           {"Line", n},
                           {"deDType", dType},
                           {"deIType", iType},
                           {"APItem", item},
                           {"ItemID", 999},
                           {"dePriceList", "RETAIL"},
                           {"deQuantity", 1},
                           {"deQuotedPrice", price}});
    };
    line(1, 20, 30, "FA0001", today + 1); // went down since: green
    line(2, 20, 30, "FA0001", today - 1); // went up: red
    line(3, 20, 30, "FA0001", today);     // unchanged
    line(4, 21, 30, "", 0);               // a comment line
    line(5, 20, 31, "OWN", 5);            // an own item without a price: no mark
    line(6, 20, 30, "NOSUCH", 5);         // nothing prices it today: missing, not lower
    w->quoteFinder = [&](int) { return source; };
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK).answer(ui::vbOK); // Base Price Unavailable; the summary
    w->mnuFileCopyQuote_Click();
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().last().title, "Copied Item Prices have Changed");
    EXPECT_TRUE(boxes.boxes().last().prompt.contains("no current price"));
    const QColor expected[] = {
        QColor(101, 198, 43), QColor(243, 83, 78), QColor(), QColor(), QColor(),
        QColor(255, 214, 0)};
    for (int row = 1; row <= 6; ++row) {
        // CellBackColor reads the current cell, so the cell has to be selected first.
        w->msfgMain->setCurrentCell(row, 12);
        EXPECT_EQ(w->msfgMain->CellBackColor(), expected[row - 1]) << "line " << row;
    }
}

// An own item's price row that holds 0 is today's price, not a missing one: a quoted price
// above it went down, a quoted 0 is unchanged.
TEST_P(CopyPricesTest, AnOwnItemPricedAtNothingTodayIsComparedAsAPrice) {
    setDefaults({{"mdCurrentPrice", 1}});
    const int source = addQuote("PRICE-5", {{"quCurCode", "CAD"}});
    addRow("Items", {{"ItemNumber", "OWN"},
                     {"itStructureCode", "STD"},
                     {"itCategory", "ELEC"},
                     {"itAccountSet", "NSTK"},
                     {"itPriceList", "RETAIL"},
                     {"itStockUnit", "EA"}});
    const int item = scalar("SELECT ItemID FROM Items WHERE ItemNumber = ?", {"OWN"}).toInt();
    addRow("IUnits", {{"ItemID", item}, {"umUnit", "EA"}, {"umConversion", 1}, {"umStocking", 1}});
    // The row itself is what counts: it exists and says 0, unlike the OWN line of the test above,
    // which has no price to compare with.
    addRow("IPricing", {{"ItemID", item},
                        {"ipCurrency", "CAD"},
                        {"ipPriceList", "RETAIL"},
                        {"ipBasePrice", 0},
                        {"ipCost", 0}});
    for (int n = 1; n <= 2; ++n)
        addRow("Details", {{"QuoteID", source},
                           {"Line", n},
                           {"deDType", 20},
                           {"deIType", 31},
                           {"APItem", "OWN"},
                           {"ItemID", item},
                           {"dePriceList", "RETAIL"},
                           {"deQuantity", 1},
                           {"deQuotedPrice", n == 1 ? 5 : 0}});
    w->quoteFinder = [&](int) { return source; };
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK); // the summary
    w->mnuFileCopyQuote_Click();
    ASSERT_EQ(bvtest::boxTitles(boxes), QStringList{"Copied Item Prices have Changed"});
    EXPECT_FALSE(boxes.boxes().last().prompt.contains("no current price"));
    EXPECT_EQ(w->msfgMain->CellBackColorAt(1, 12), QColor(101, 198, 43));
    EXPECT_EQ(w->msfgMain->CellBackColorAt(2, 12), QColor());
}

TEST_P(CopyPricesTest, NoItemLinesMeanNoMarksAndNoBox) {
    setDefaults({{"mdCurrentPrice", 1}});
    const int source = addQuote("PRICE-2");
    addRow("Details", {{"QuoteID", source}, {"Line", 1}, {"deDType", 21}, {"deQuantity", 0}});
    w->quoteFinder = [&](int) { return source; };
    ui::ScriptedResponder boxes;
    w->mnuFileCopyQuote_Click();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Shows that the copy did take place; without it the empty box list would prove little.
    EXPECT_TRUE(w->m_bolCopy);
}

// Only the page the grid shows is priced: a line on the next page is neither marked nor looked
// up, so no box is shown for an item nothing prices there.
TEST_P(CopyPricesTest, OnlyTheLinesOfThePageShownArePriced) {
    setDefaults({{"mdCurrentPrice", 1}});
    QString list = "RETAIL", currency = "CAD";
    modGeneral::bvPriceLine priceLine;
    const double today = modGeneral::Return_BasePrice("FA0001", list, currency, 0, 1, priceLine);
    const int source = addQuote("PRICE-3", {{"quCurCode", "CAD"}});
    // A page of 10 rows splits the 14 lines, and NOSUCH sits on the very last one.
    w->m_lngPageRows = 10;
    const int lines = 14;
    for (int n = 1; n <= lines; ++n)
        addRow("Details", {{"QuoteID", source},
                           {"Line", n},
                           {"deDType", 20},
                           {"deIType", 30},
                           {"APItem", n == lines ? "NOSUCH" : "FA0001"},
                           {"dePriceList", "RETAIL"},
                           {"deQuantity", 1},
                           {"deQuotedPrice", today - 1}});
    w->quoteFinder = [&](int) { return source; };
    ui::ScriptedResponder boxes;
    // A lookup of NOSUCH would raise a box ahead of the summary, and the title list below would no
    // longer match.
    boxes.answer(ui::vbOK); // the summary
    w->mnuFileCopyQuote->trigger();
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Copied Item Prices have Changed"});
    const int shown = w->msfgMain->Rows() - 1;
    ASSERT_GE(shown, 10);
    ASSERT_LT(shown, lines);
    for (int row = 1; row <= shown; ++row)
        EXPECT_EQ(w->msfgMain->CellBackColorAt(row, 12), QColor(243, 83, 78)) << "line " << row;
}

// A failure on the way stops the check with its report: the marks made stay, and no summary
// is shown for the lines it never reached.
TEST_P(CopyPricesTest, AFailureStopsTheCheckKeepingItsMarksWithoutTheSummary) {
    QString list = "RETAIL", currency = "CAD";
    modGeneral::bvPriceLine priceLine;
    const double today = modGeneral::Return_BasePrice("FA0001", list, currency, 0, 1, priceLine);
    const int source = addQuote("PRICE-4", {{"quCurCode", "CAD"}});
    const auto line = [&](int n, int iType, const QString& item) {
        addRow("Details", {{"QuoteID", source},
                           {"Line", n},
                           {"deDType", 20},
                           {"deIType", iType},
                           {"APItem", item},
                           {"ItemID", 999},
                           {"dePriceList", "RETAIL"},
                           {"deQuantity", 1},
                           {"deQuotedPrice", today - 1}});
    };
    line(1, 30, "FA0001");
    line(2, 31, "OWN");
    line(3, 30, "FA0001");
    w->quoteFinder = [&](int) { return source; };
    w->mnuFileCopyQuote_Click();
    // Renamed only after the copy, so that the copy runs with the table in place and just the
    // check meets the failure.
    cnn().execute("ALTER TABLE IPricing RENAME TO IPricingAway");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK); // the failure's report
    w->Check_CopyPrices();
    // Put back before the first ASSERT, which could otherwise leave the function with the table
    // still renamed.
    cnn().execute("ALTER TABLE IPricingAway RENAME TO IPricing");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_NE(boxes.boxes().first().title, "Copied Item Prices have Changed");
    EXPECT_EQ(w->msfgMain->CellBackColorAt(1, 12), QColor(243, 83, 78));
    EXPECT_EQ(w->msfgMain->CellBackColorAt(3, 12), QColor());
    EXPECT_FALSE(w->m_bolLoading);
}

BV_INSTANTIATE_ENGINES(CopyPricesTest);
