// The price of a line: made from a profit or a margin typed into the grid, kept or priced again
// when the quote is opened.
#include "DetailFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/quotedata/QuoteStore.h"

#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class LineFiguresTest : public DetailLinesTest {
protected:
    // Clicks the cell, types the text over what it holds and leaves it with Tab.
    void typeInCell(int row, int col, const QString& text) {
        clickCell(row, col);
        ASSERT_TRUE(w->m_detailEditor->isEditing() && grid().Col() == col) << col;
        QLineEdit* editor = w->m_detailEditor->editor();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        press(Qt::Key_Tab);
    }
    // Clicks the cell, deletes what it holds and leaves it with Tab.
    void emptyCell(int row, int col) {
        clickCell(row, col);
        QLineEdit* editor = w->m_detailEditor->editor();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        press(Qt::Key_Tab);
    }
    double price() { return runtime::toNumber(lineValue(1, "deQuotedPrice")); }
};

// A profit or a margin gives the line a price but does not make it one typed by hand: the next
// quantity prices the line from its list again (FA0001 on RETAIL: 176.62), unless the line was
// priced by hand before.
TEST_P(LineFiguresTest, APriceFromProfitOrMarginIsPricedAgainByTheNextQuantity) {
    struct Case {
        const char* name;
        int col;
        const char* typed;
        double cost;
        bool manual;
        double made;
        double afterQuantity;
    };
    const Case cases[] = {
        {"profit", 18, "50", 100, false, 150, 176.62},
        {"margin", 19, "25", 75, false, 100, 176.62},
        {"margin on a line priced by hand", 19, "25", 75, true, 100, 100},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = quoteWith(
            QStringLiteral("FIGURES-%1").arg(++n),
            {{1, 20, "FA0001", 1, 10, {{"deCost", c.cost}, {"deManualPrice", c.manual}}}});
        open(id);
        ui::ScriptedResponder boxes;
        typeInCell(1, c.col, c.typed);
        EXPECT_DOUBLE_EQ(price(), c.made);
        EXPECT_EQ(runtime::toBool(lineValue(1, "deManualPrice")), c.manual);
        typeInCell(1, 6, "2");
        EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deQuantity")), 2);
        EXPECT_DOUBLE_EQ(price(), c.afterQuantity);
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
}

// An emptied profit prices the line at its cost; a margin with "%" is read from its first five
// characters, one without from its whole text.
TEST_P(LineFiguresTest, AnEmptiedProfitAndAMarginByItsFirstFiveCharacters) {
    const struct Case {
        int col;
        const char* typed;
        double price;
    } cases[] = {{18, "", 10}, {19, "33.333%", 15}, {19, "33.333", 15}, {19, "25", 13.33}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int id = quoteWith(QStringLiteral("AS-SHOWN-%1").arg(++n),
                                 {{1, 20, "FA0001", 1, 50, {{"deCost", 10}}}});
        open(id);
        if (*c.typed) {
            typeInCell(1, c.col, c.typed);
        } else {
            emptyCell(1, c.col);
        }
        EXPECT_DOUBLE_EQ(price(), c.price);
    }
}

// A quote opened by its number keeps every stored price, 0 included, unless the company asks
// for current prices; a price typed by hand stays even then. A line stored at 0 without a price
// list, as an imported order's, was never priced: it is priced from the quote's list.
TEST_P(LineFiguresTest, OpeningKeepsAStoredPriceUnlessTheCompanyAsksForCurrentPrices) {
    struct Case {
        int currentPrice;
        double stored;
        bool manual;
        double shown;
        const char* priceList = "RETAIL";
    };
    const Case cases[] = {{0, 0, false, 0},       {0, 12, false, 12}, {1, 0, false, 176.62},
                          {1, 12, false, 176.62}, {1, 12, true, 12},  {0, 0, false, 176.62, ""},
                          {0, 12, false, 12, ""}};
    int n = 0;
    for (const Case& c : cases) {
        const QString number = QStringLiteral("KEEP-%1").arg(++n);
        SCOPED_TRACE(number.toStdString());
        setDefaults({{"mdCurrentPrice", c.currentPrice}});
        quoteWith(number, {{1,
                            20,
                            "FA0001",
                            1,
                            c.stored,
                            {{"deManualPrice", c.manual}, {"dePriceList", c.priceList}}}});
        ui::ScriptedResponder boxes;
        w->txtQuote->setFocus();
        w->txtQuote->selectAll();
        QTest::keyClicks(w->txtQuote, number);
        QTest::keyClick(w->txtQuote, Qt::Key_Return);
        ASSERT_EQ(g_udtQuote.QuoteNumber.trimmed(), number);
        EXPECT_DOUBLE_EQ(price(), c.shown);
    }
}

// With current prices asked for, the grid filled again after the line details window, or after
// a save that drops a blank line, prices again each line whose price was not typed: a price made
// from a margin goes back to the list's (FA0001 on RETAIL: 176.62) and is stored by the next
// save; a price typed by hand stays.
TEST_P(LineFiguresTest, TheGridFilledAgainPricesAgainTheLinesNotPricedByHand) {
    setDefaults({{"mdCurrentPrice", 1}});
    const struct Case {
        const char* way;
        std::function<void(frmMain&)> refill;
    } cases[] = {
        {"line details window closed",
         [](frmMain& w) {
             bvtest::clickCell(*w.msfgMain, 1, 5);
             QTest::keyClick(w.m_detailEditor->editor(), Qt::Key_F9);
             auto* editor = w.findChild<frmDetails*>();
             ASSERT_TRUE(editor && editor->isVisible());
             QTest::mouseClick(editor->gkbClose, Qt::LeftButton);
         }},
        {"save dropping a blank line",
         [](frmMain& w) {
             ui::ScriptedResponder missing;
             missing.answer(ui::vbOK); // Missing Item Number
             w.mnuDetailSub[0]->trigger();
             w.tlbButton[3]->trigger();
             ASSERT_EQ(g_rsDetails.recordCount(), 2);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const int id =
            quoteWith(QStringLiteral("REFILL-%1").arg(++n),
                      {{1, 20, "FA0001", 1, 10, {{"deCost", 75}}},
                       {2, 20, "FA0001", 1, 12, {{"deCost", 75}, {"deManualPrice", 1}}}});
        open(id);
        ui::ScriptedResponder boxes;
        typeInCell(1, 19, "25");
        ASSERT_DOUBLE_EQ(price(), 100);
        c.refill(*w);
        EXPECT_DOUBLE_EQ(price(), 176.62);
        EXPECT_EQ(grid().TextMatrix(1, 12), "176.62");
        EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(2, "deQuotedPrice")), 12);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        w->tlbButton[3]->trigger();
        EXPECT_DOUBLE_EQ(
            scalar("SELECT deQuotedPrice FROM Details WHERE QuoteID = ? AND Line = 1", {id})
                .toDouble(),
            176.62);
    }
}

// A customer change prices again the lines of another price list. An ERP item's line gives a
// quote without currency the home currency, as the pricing look-ups give it, so an own item's
// line after it is priced in that currency (33 on WHSL), not at nothing; and so it is stored.
TEST_P(LineFiguresTest, ALinePricedAgainGivesAQuoteWithoutCurrencyTheHomeCurrency) {
    g_objSession->store().setMulticurrency(false);
    addRow("Customer", {{"CustomerNumber", "NOCUR"},
                        {"cuFullName", "Quince Cabinets"},
                        {"cuCurCode", ""},
                        {"cuPriceList", "WHSL"},
                        {"cuTaxGroup", "BC"},
                        {"cuPhone", ""},
                        {"cuCustType", 0},
                        {"Exported", 0}});
    const int item = ownItem("JI0001");
    const QString home = g_objSession->company().homeCurrency.trimmed();
    addRow("IPricing", {{"ItemID", item},
                        {"ipCurrency", home},
                        {"ipPriceList", "WHSL"},
                        {"ipBasePrice", 33},
                        {"ipCost", 0}});
    const int id =
        quoteWith("NOCUR-1", {{1, 20, "FA0001", 1, 10},
                              {2, 20, "JI0001", 1, 5, {{"deIType", 31}, {"ItemID", item}}}});
    open(id);
    ui::ScriptedResponder boxes;
    w->cboFrom->setCurrentIndex(1);
    w->lmeCustomer->setFocus();
    QTest::keyClicks(w->lmeCustomer, "NOCUR");
    QTest::keyClick(w->lmeCustomer, Qt::Key_Tab);
    ASSERT_EQ(g_udtQuote.CustFrom, 1);
    ASSERT_EQ(lineValue(2, "dePriceList").toString().trimmed(), "WHSL");
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(2, "deQuotedPrice")), 33);
    EXPECT_EQ(g_udtQuote.quCurCode.trimmed(), home);
    w->tlbButton[3]->trigger();
    EXPECT_EQ(scalar("SELECT quCurCode FROM Quote WHERE QuoteID = ?", {id}).toString().trimmed(),
              home);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

// A page of lines shown for the first time completes its lines from their items; the lines then
// count as changed for what they are saved for (here a location), not for a category or a
// weight alone.
TEST_P(LineFiguresTest, ANewPageMarksTheLinesChangedForWhatTheyAreSavedFor) {
    const QVariantMap complete{{"deDesc", "Wood screw M"},
                               {"deLocation", "1"},
                               {"dePickingSeq", "A1"},
                               {"deCategory", "SCREWS"},
                               {"deWeight", 0.5}};
    struct Case {
        const char* name;
        QVariantMap missing;
        bool changed;
    };
    const Case cases[] = {{"category and weight", {{"deCategory", ""}, {"deWeight", 0}}, false},
                          {"location", {{"deLocation", ""}}, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Line> lines;
        for (int line = 1; line <= 12; ++line) {
            QVariantMap columns = complete;
            if (line > 10)
                for (auto it = c.missing.cbegin(); it != c.missing.cend(); ++it)
                    columns.insert(it.key(), it.value());
            lines << Line{line, 20, "FA0001", 1, 12, columns};
        }
        open(quoteWith(QStringLiteral("PAGE-%1").arg(++n), lines));
        ASSERT_FALSE(w->m_bolDetailChanged);
        ui::ScriptedResponder boxes;
        QTest::keyClick(w->vsbMain, Qt::Key_PageDown);
        ASSERT_FALSE(lineValue(11, "deCategory").toString().trimmed().isEmpty());
        EXPECT_NE(runtime::toNumber(lineValue(11, "deWeight")), 0);
        EXPECT_EQ(w->m_bolDetailChanged, c.changed);
        w->m_bolDetailChanged = false;
        w->m_bolQuoteChanged = false;
    }
}

// Current prices are never asked for a quote whose status is "Transferred": the status shown,
// not a transfer date, decides.
TEST_P(LineFiguresTest, AQuoteShownAsTransferredKeepsItsPrices) {
    setDefaults({{"mdCurrentPrice", 1}});
    const struct Case {
        const char* status;
        bool transferDate;
        double shown;
    } cases[] = {{"qdStatusWon", false, 12}, {"qdStatusOpen", true, 176.62}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const int id = quoteWith(QStringLiteral("SHOWN-%1").arg(++n), {{1, 20, "FA0001", 1, 12}});
        cnn().execute("UPDATE Quote SET QuoteStatusID = ?, quDateTransfer = ? WHERE QuoteID = ?",
                      {quotestore::defaultsInt(c.status),
                       c.transferDate ? QDate(2031, 1, 10) : QDate(1899, 12, 31), id});
        ui::ScriptedResponder boxes;
        open(id);
        ASSERT_EQ(w->cboStatus->currentText().trimmed() == "Transferred",
                  std::string(c.status) == "qdStatusWon");
        EXPECT_DOUBLE_EQ(price(), c.shown);
    }
}

// A line that lacks nothing still has its unit checked when the quote opens: a unit the item
// no longer knows becomes its pricing unit with that unit's factor; a known one stays.
TEST_P(LineFiguresTest, OpeningBringsAUnitTheItemDoesNotKnowBackToItsPricingUnit) {
    const struct Case {
        const char* unit;
        double factor;
        const char* shownUnit;
        double shownFactor;
    } cases[] = {{"BOX", 24, "EA", 1}, {"CASE", 24, "CASE", 24}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        open(quoteWith(QStringLiteral("UNIT-%1").arg(++n), {{1,
                                                             20,
                                                             "FA0001",
                                                             1,
                                                             12,
                                                             {{"deDesc", "Wood screw M"},
                                                              {"deLocation", "1"},
                                                              {"dePickingSeq", "A1"},
                                                              {"deCategory", "SCREWS"},
                                                              {"deWeight", 0.5},
                                                              {"deUofM", c.unit},
                                                              {"deConvFactor", c.factor}}}}));
        EXPECT_EQ(lineValue(1, "deUofM").toString().trimmed().toStdString(), c.shownUnit);
        EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deConvFactor")), c.shownFactor);
    }
}

// An own item's line is figured with its own pricing factor after an entry, as the totals figure
// it, even when the ERP prices an item of the same number by the dozen.
TEST_P(LineFiguresTest, AnOwnItemsEntryShowsItsFiguresByItsOwnFactor) {
    g_objSession->store().insertRecord(*erp::sim::Catalogue::instance().view("IC0480"),
                                       {{"CURRENCY", "CAD"},
                                        {"ITEMNO", "JI0001"},
                                        {"PRICELIST", "RETAIL"},
                                        {"PRICETYPE", 1},
                                        {"PRICEBASE", 1},
                                        {"PRICEFMT", 1},
                                        {"BASEPRICE", 100},
                                        {"DBASEPRICE", 100},
                                        {"BPRICETYPE", 1},
                                        {"BASEUNIT", "DZ"},
                                        {"DBASEUNIT", "DZ"},
                                        {"BASECONV", 12},
                                        {"DBASECONV", 12}});
    const int item = ownItem("JI0001");
    const int id = quoteWith("OWNFIG-1", {{1,
                                           20,
                                           "JI0001",
                                           1,
                                           30,
                                           {{"deIType", 31},
                                            {"ItemID", item},
                                            {"deManualPrice", 1},
                                            {"deDiscPer", 10},
                                            {"deDiscount", 3}}}});
    open(id);
    ui::ScriptedResponder boxes;
    typeInCell(1, 6, "2");
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deDiscount")), 6);
    const struct {
        int col;
        const char* shown;
    } cells[] = {{10, "30.00"}, {13, "60.00"}, {14, "10.00000"}, {15, "6.00"}, {16, "54.00"}};
    for (const auto& c : cells)
        EXPECT_EQ(grid().TextMatrix(1, c.col).toStdString(), c.shown) << c.col;
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Quantity cells show a quantity as its plain number, or with four decimals where the ERP takes
// fractional quantities; the stock check shows what it found for the location, none included.
TEST_P(LineFiguresTest, QuantityCellsShowThePlainNumberOrFourDecimals) {
    setDefaults({{"mdQtyVerify", 1}});
    const struct {
        bool fractional;
        const char *quantity, *none;
    } cases[] = {{false, "2.5", "0"}, {true, "2.5000", "0.0000"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        g_bolFractQty = c.fractional;
        open(quoteWith(QStringLiteral("QTYTEXT-%1").arg(++n),
                       {{1,
                         20,
                         "FA0001",
                         2.5,
                         10,
                         {{"deQtyTransfer", 2.5}, {"deLocation", "2"}, {"deManualPrice", 1}}}}));
        EXPECT_EQ(grid().TextMatrix(1, 6), c.quantity);
        ui::ScriptedResponder boxes;
        typeInCell(1, 22, "1");
        EXPECT_EQ(grid().TextMatrix(1, 7), c.quantity);
        EXPECT_EQ(grid().TextMatrix(1, 8), c.none);
        typeInCell(1, 6, "0");
        EXPECT_EQ(grid().TextMatrix(1, 7), c.none);
        EXPECT_EQ(grid().TextMatrix(1, 8), c.none);
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
    g_bolFractQty = false;
}

// An entry typed over a cell counts even when it ends as the text the cell had: the same item
// number typed again looks the item up again and takes its list price (FA0001 on RETAIL:
// 176.62), also over a price set by hand, whose mark stays.
TEST_P(LineFiguresTest, TheSameItemNumberTypedAgainIsLookedUpAgain) {
    open(quoteWith("RETYPE-1", {{1, 20, "FA0001", 1, 10, {{"deManualPrice", 1}}}}));
    const QString shown = grid().TextMatrix(1, 3);
    ASSERT_FALSE(shown.isEmpty());
    ui::ScriptedResponder boxes;
    typeInCell(1, 3, shown);
    EXPECT_DOUBLE_EQ(price(), 176.62);
    EXPECT_TRUE(runtime::toBool(lineValue(1, "deManualPrice")));
    // Left without a key typed, the cell is not looked at.
    const double held = 12;
    g_rsDetails.setAbsolutePosition(1);
    g_rsDetails.setValue("deQuotedPrice", held);
    g_rsDetails.update();
    clickCell(1, 3);
    press(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(price(), held);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace

BV_INSTANTIATE_ENGINES(LineFiguresTest);

// On a line without cost a profit or margin prices nothing; the cell shows what was typed, the
// profit as an amount, until the line is shown again.
TEST_P(LineFiguresTest, AProfitOrMarginWithoutCostIsShownAndPricesNothing) {
    const int id = quoteWith("NO-COST-1", {{1, 20, "FA0001", 1, 50, {{"deCost", 10}}}});
    open(id);
    ui::ScriptedResponder boxes;
    emptyCell(1, 17);
    ASSERT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deCost")), -1);
    EXPECT_TRUE(grid().TextMatrix(1, 18).trimmed().isEmpty());
    const struct Case {
        int col;
        const char* typed;
        const char* shown;
    } cases[] = {{18, "5", "5.00"}, {19, "25", "25.00%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        typeInCell(1, c.col, c.typed);
        EXPECT_EQ(grid().TextMatrix(1, c.col), c.shown);
        EXPECT_DOUBLE_EQ(price(), 50);
    }
    emptyCell(1, 18);
    EXPECT_EQ(grid().TextMatrix(1, 18), "0");
    EXPECT_DOUBLE_EQ(price(), 50);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}
