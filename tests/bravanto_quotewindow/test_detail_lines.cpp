// The open quote's lines: loading, paging, in-cell entry per column, inserting, deleting and
// saving, on both engines.
#include "DetailFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <functional>

TEST_P(DetailLinesTest, LoadingRenumbersAndCompletesTheLines) {
    const int empty = addQuote("EMPTY");
    EXPECT_FALSE(w->Get_DetailRecordset(empty, "CAD"));
    EXPECT_FALSE(g_rsDetails.isOpen());

    const int id = quoteWith(
        "LOAD-1",
        {{1,
          20,
          "FA0001",
          2,
          20,
          {{"deDiscount", 5}, {"deDiscPer", 0}, {"deTaxClass2", "1"}, {"deTaxIncl2", ""}}},
         {2, 20, "FA0001", 1, 10, {{"deShipDate", QVariant()}}},
         {5, 21, "", 0, 0, {{"deComment", "Deliver to the back door"}, {"deTaxClass1", ""}}}});
    cnn().execute("UPDATE Quote SET quDateShip = ?, quTaxGroup = 'BC' WHERE QuoteID = ?",
                  {QDate(2031, 2, 1), id});
    open(id);
    ASSERT_EQ(g_rsDetails.recordCount(), 3);
    EXPECT_EQ(lineValue(3, "Line").toInt(), 3);
    EXPECT_EQ(count("Details", "QuoteID = ? AND Line = 3 AND deDType = 21", {id}), 1);
    EXPECT_DOUBLE_EQ(lineValue(1, "deDiscPer").toDouble(), 12.5);
    EXPECT_EQ(lineValue(1, "deTaxIncl2").toString(), "0");
    EXPECT_EQ(lineValue(1, "deTaxIncl3").toString().trimmed(), "");
    EXPECT_EQ(lineValue(2, "deShipDate").toDate(), QDate(2031, 2, 1));
    // Any line without a first tax class takes its classes from the ERP, its item or none.
    EXPECT_EQ(lineValue(3, "deTaxClass1").toString().trimmed(), "1");
    EXPECT_FALSE(w->m_bolDetailChanged);
    // The corrections are stored as they are made.
    const auto stored = [&](int line, const char* column) {
        return scalar(QString("SELECT %1 FROM Details WHERE QuoteID = ? AND Line = ?")
                          .arg(QLatin1String(column)),
                      {id, line});
    };
    EXPECT_DOUBLE_EQ(stored(1, "deDiscPer").toDouble(), 12.5);
    EXPECT_EQ(stored(1, "deTaxIncl2").toString(), "0");
    EXPECT_EQ(stored(2, "deShipDate").toDate(), QDate(2031, 2, 1));
    EXPECT_EQ(stored(3, "deTaxClass1").toString().trimmed(), "1");

    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().TextMatrix(1, 1), "Item");
    EXPECT_EQ(grid().TextMatrix(1, 2), "Sage Accpac");
    EXPECT_EQ(grid().TextMatrix(1, 5), "Wood screw M");
    EXPECT_EQ(grid().TextMatrix(1, 13), "40.00");
    EXPECT_EQ(grid().TextMatrix(1, 14), "12.50000");
    EXPECT_EQ(grid().TextMatrix(1, 17), ""); // no cost: no cost, profit or margin
    EXPECT_EQ(grid().TextMatrix(3, 0), "3");
    EXPECT_EQ(grid().TextMatrix(3, 1), "Comment");
    ASSERT_FALSE(w->txtComment.isEmpty());
    EXPECT_EQ(w->txtComment.at(0)->text(), " Deliver to the back door");
    EXPECT_EQ(lineValue(3, "deSelected").toInt(), 0);

    // A pasted comment goes into its line at once.
    w->txtComment.at(0)->setText(" Ring first");
    EXPECT_EQ(lineValue(3, "deComment").toString(), "Ring first");
    EXPECT_TRUE(w->m_bolDetailChanged);
}

TEST_P(DetailLinesTest, LoadingGivesAnItemLineAUnitOfTheItemAndTaxes) {
    const struct {
        QString item, unit;
        double factor;
        QString expectedUnit;
        double expectedFactor;
    } cases[] = {
        {"FA0001", "BOX", 1, "EA", 1}, // not a unit of the item: its pricing unit
        {"FA0001", "CASE", 24, "CASE", 24},
        {"NOSUCH", "BOX", 1, "BOX", 1}, // an unknown item keeps what the line had
    };
    int n = 0;
    for (const auto& c : cases) {
        // A line without price list is completed from its item as it loads.
        const QVariantMap more{{"dePriceList", ""},        {"deUofM", c.unit},
                               {"deConvFactor", c.factor}, {"deManualPrice", 1},
                               {"deTaxClass1", ""},        {"deTaxIncl1", ""}};
        const int id = quoteWith(QString("FETCH-%1").arg(++n), {{1, 20, c.item, 2, 10, more}});
        cnn().execute("UPDATE Quote SET quTaxGroup = 'BC' WHERE QuoteID = ?", {id});
        open(id);
        EXPECT_EQ(lineValue(1, "deUofM").toString().trimmed(), c.expectedUnit) << n;
        EXPECT_DOUBLE_EQ(lineValue(1, "deConvFactor").toDouble(), c.expectedFactor) << n;
        EXPECT_EQ(lineValue(1, "deTaxClass1").toString().trimmed(), "1") << n;
    }
    EXPECT_EQ(lineValue(1, "deDesc").toString().trimmed(), "");
}

TEST_P(DetailLinesTest, PagesFollowTheLineCount) {
    const struct {
        int lines, pages, max;
        bool shown;
    } cases[] = {{10, 0, 0, false}, {11, 2, 2, true}, {25, 3, 16, true}, {20, 2, 11, true}};
    for (const auto& c : cases) {
        QList<Line> lines;
        for (int n = 1; n <= c.lines; ++n)
            lines << Line{n, 21, "", 0, 0, {{"deComment", QString("c%1").arg(n)}}};
        const int id = quoteWith(QString("PAGE-%1").arg(c.lines), lines);
        w->m_lngPageRows = 10;
        ASSERT_TRUE(w->Get_DetailRecordset(id, "CAD")) << c.lines;
        EXPECT_EQ(w->m_lngPageCount, c.pages) << c.lines;
        EXPECT_EQ(!w->vsbMain->isHidden(), c.shown) << c.lines;
        if (c.shown) {
            EXPECT_EQ(w->vsbMain->maximum(), c.max) << c.lines;
        }
        EXPECT_EQ(grid().Rows() - 1, std::min(c.lines, 11)) << c.lines; // a page and a row
    }
    // Scrolling to line 11 of 20 adds the rows of that page and puts line 11 on top.
    w->vsbMain->setValue(11);
    EXPECT_EQ(w->m_lngTopRecord, 11);
    EXPECT_EQ(grid().Rows() - 1, 20);
    EXPECT_EQ(grid().TopRow(), 11);
    EXPECT_EQ(grid().TextMatrix(20, 0), "20");
    // The status bar keeps the text of the last line the page brought in.
    EXPECT_EQ(w->pdsMain->panelText(1), "Loading Detail record 20 of 20.");
}

// A discount amount whose percentage has many decimals follows a new quantity as an amount of
// the currency's four decimals, so the line is stored.
TEST_P(DetailLinesTest, ADiscountFollowingANewQuantityIsStoredAsAnAmount) {
    const int id = quoteWith("DISC-4", {{1, 20, "FA0001", 1, 34.08, {{"deManualPrice", 1}}}});
    open(id);
    ui::ScriptedResponder boxes;
    ASSERT_TRUE(type(1, 15, "10"));
    ASSERT_TRUE(type(1, 6, "3"));
    w->m_detailEditor->editCell(1, 5); // the line left is stored
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join("\n").toStdString();
    const QVariantList key{id};
    EXPECT_DOUBLE_EQ(
        scalar("SELECT deQuantity FROM Details WHERE QuoteID = ? AND Line = 1", key).toDouble(), 3);
    const double stored =
        scalar("SELECT deDiscount FROM Details WHERE QuoteID = ? AND Line = 1", key).toDouble();
    EXPECT_NEAR(stored, 30, 0.0001);
    EXPECT_DOUBLE_EQ(stored * 10000, std::round(stored * 10000));
}

TEST_P(DetailLinesTest, EachColumnTakesItsEntry) {
    QString list = "RETAIL", currency = "CAD";
    modGeneral::bvPriceLine priceLine;
    const double forThree = modGeneral::Return_BasePrice("FA0001", list, currency, 0, 3, priceLine);
    ASSERT_GT(forThree, 0);
    setDefaults({{"mdLeadTime", 1}});
    const int id = quoteWith("CELLS-1", {{1, 20, "FA0001", 1, 50, {{"deCost", 20}}}});
    open(id);

    const struct {
        int col;
        QString typed;
        const char* column;
        QVariant stored;
        QString shown;
    } cases[] = {
        {5, " Long screws ", "deDesc", "Long screws", "Long screws"},
        {6, "3", "deQuantity", 3, "3"},
        {12, "12.50", "deQuotedPrice", 12.5, "12.50"},
        {14, "10", "deDiscount", 3.75, "10.00000"},
        {15, "7.5", "deDiscPer", 20, "7.50"},
        {17, "10", "deCost", 10, "10.00"},
        {18, "5", "deQuotedPrice", 15, "5.00"},
        {19, "50", "deQuotedPrice", 20, "50.00%"},
        // A margin with "%" counts its first five characters, one without its whole text;
        // letters end the number rather than refuse it.
        {19, "90.555%", "deQuotedPrice", 105.82, "90.55%"},
        {19, "90.555", "deQuotedPrice", 105.88, "90.56%"},
        {19, "12abc", "deQuotedPrice", 11.36, "11.97%"},
        {17, "", "deCost", -1, ""},
        {25, "2 weeks", "deLeadTime", "2 weeks", "2 weeks"},
        {22, "2", "deLocation", "2", "2"},
    };
    for (const auto& c : cases) {
        ui::ScriptedResponder boxes;
        EXPECT_TRUE(type(1, c.col, c.typed)) << c.col << " " << c.typed.toStdString();
        EXPECT_EQ(lineValue(1, c.column).toString(), c.stored.toString())
            << c.col << " " << c.typed.toStdString();
        EXPECT_EQ(grid().TextMatrix(1, c.col), c.shown) << c.col << " " << c.typed.toStdString();
        EXPECT_TRUE(boxes.boxes().isEmpty()) << c.col;
    }
    EXPECT_TRUE(lineValue(1, "deManualPrice").toBool());

    // What makes the line's total negative is taken as typed, as any other entry.
    const struct {
        int col;
        QString typed;
        const char* column;
        double stored;
        QString shown;
    } negative[] = {{15, "100000", "deDiscount", 100000, "100,000.00"},
                    {14, "150", "deDiscPer", 150, "150.00000"},
                    {12, "-10", "deQuotedPrice", -10, "-10.00"}};
    for (const auto& c : negative) {
        ui::ScriptedResponder boxes;
        EXPECT_TRUE(type(1, c.col, c.typed)) << c.col;
        EXPECT_DOUBLE_EQ(lineValue(1, c.column).toDouble(), c.stored) << c.col;
        EXPECT_EQ(grid().TextMatrix(1, c.col), c.shown) << c.col;
        EXPECT_TRUE(boxes.boxes().isEmpty()) << c.col;
    }
    EXPECT_TRUE(lineValue(1, "deManualPrice").toBool());

    // A price typed by hand stays when the quantity changes; the quantity re-prices otherwise.
    g_rsDetails.setAbsolutePosition(1);
    g_rsDetails.setValue("deManualPrice", false);
    g_rsDetails.update();
    ASSERT_TRUE(type(1, 6, "1"));
    ASSERT_TRUE(type(1, 6, "3"));
    EXPECT_DOUBLE_EQ(lineValue(1, "deQuotedPrice").toDouble(), forThree);

    // An unknown item is refused: the line and the grid both show no item.
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(type(1, 3, "NOSUCH"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().title, "Invalid Input");
    EXPECT_EQ(lineValue(1, "APItem").toString().trimmed(), "");
    EXPECT_EQ(grid().TextMatrix(1, 5), "");
    EXPECT_EQ(grid().TextMatrix(1, 12), "");
    EXPECT_EQ(grid().TextMatrix(1, 24), "0.000");
    EXPECT_EQ(grid().Col(), 3); // the user stays in the refused cell, emptied
    EXPECT_EQ(w->m_detailEditor->editor()->text(), "");

    // A known item replaces description, unit, price and taxes of the line.
    EXPECT_TRUE(type(1, 3, "FA0001"));
    EXPECT_EQ(lineValue(1, "APItem").toString(), "FA0001");
    EXPECT_EQ(grid().TextMatrix(1, 3), "FA-0001");
    EXPECT_EQ(grid().TextMatrix(1, 5), "Wood screw M");
    EXPECT_GT(lineValue(1, "deQuotedPrice").toDouble(), 0);
    EXPECT_EQ(lineValue(1, "deUofM").toString().trimmed(), "EA");
}

// An own item is found by its number as stored, separators and all; typed without them it is no
// own item's number, and the line keeps what it held.
TEST_P(DetailLinesTest, AnOwnItemIsFoundByItsNumberAsStored) {
    const int item = ownItem("JI-0001");
    addRow("IPricing", {{"ItemID", item},
                        {"ipCurrency", "CAD"},
                        {"ipPriceList", "RETAIL"},
                        {"ipBasePrice", 30},
                        {"ipCost", 10}});
    const int id = quoteWith("OWN-1", {{1, 20, "", 1, 0, {{"deIType", 31}}}});
    open(id);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(type(1, 3, "JI0001"));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().title, "Invalid Input");
        EXPECT_TRUE(boxes.prompts().first().startsWith("The Bravanto Item number that you"));
        EXPECT_EQ(lineValue(1, "ItemID").toInt(), 0);
        EXPECT_EQ(w->m_detailEditor->editor()->text(), "");
    }
    w->m_detailEditor->editor()->clear();
    EXPECT_TRUE(type(1, 3, "JI-0001"));
    EXPECT_EQ(lineValue(1, "ItemID").toInt(), item);
    EXPECT_EQ(lineValue(1, "APItem").toString().trimmed(), "JI-0001");
    EXPECT_EQ(grid().TextMatrix(1, 5), "Journey lamp");
}

TEST_P(DetailLinesTest, ANewQuantityPointsOutAPriceListWithoutPricingUnit) {
    const struct {
        QString priceList;
        bool customer;
        QVariantMap defaults;
        bool warned;
        QString kept;
    } cases[] = {
        {"WHSL", true, {}, false, "WHSL"},
        {"USRET", true, {}, true, "USRET"}, // no CAD prices on that list
        {"USRET", false, {}, false, "USRET"},
        {"USRET", true, {{"mdUsePLDef", 1}, {"mdDefaultPL", "RETAIL"}}, false, "RETAIL"},
    };
    int n = 0;
    for (const auto& c : cases) {
        QVariantMap defaults{{"mdUsePLDef", 0}};
        defaults.insert(c.defaults);
        setDefaults(defaults);
        // Priced by hand, so the new quantity asks for no price.
        const int id = quoteWith(
            QString("UNIT-%1").arg(++n),
            {{1, 20, "FA0001", 1, 10, {{"dePriceList", c.priceList}, {"deManualPrice", 1}}}});
        {
            ui::ScriptedResponder opening;
            open(id);
        }
        if (!c.customer) g_udtQuote.AccPacID.clear();
        ui::ScriptedResponder boxes;
        if (c.warned) boxes.answer(ui::vbOK);
        EXPECT_TRUE(type(1, 6, "4")) << n;
        QStringList titles;
        for (const ui::RecordedBox& box : boxes.boxes())
            titles << box.title;
        EXPECT_EQ(titles, c.warned ? QStringList{"Base Pricing Unit Unavailable"} : QStringList{})
            << n;
        EXPECT_EQ(lineValue(1, "deQuantity").toDouble(), 4) << n;
        EXPECT_EQ(lineValue(1, "dePriceList").toString(), c.kept) << n;
    }
}

// A unit below half a stocking unit rounds to none: no whole unit can ship, as in the detail
// editor's stock check.
TEST_P(DetailLinesTest, AUnitBelowHalfAStockingUnitHasNothingToShip) {
    setDefaults({{"mdQtyVerify", 1}});
    const QVariantMap more{{"deConvFactor", 0.25},
                           {"deLocation", "9"}, // no stock record there
                           {"deManualPrice", 1},
                           {"deQtyTransfer", 1}};
    const int id = quoteWith("QOH-1", {{1, 20, "FA0001", 1, 10, more}});
    open(id);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_TRUE(type(1, 6, "3"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().title, "Insufficient Quantities on Hand");
    EXPECT_EQ(lineValue(1, "deQuantity").toDouble(), 3);
    EXPECT_EQ(lineValue(1, "deQtyTransfer").toDouble(), 0);
    w->m_bolQuoteChanged = true;
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(scalar("SELECT deQtyTransfer FROM Details WHERE QuoteID = ?", {id}).toDouble(), 0);
}

// A typed quantity is read by its leading number and shown as read; only a changed quantity
// is priced and stored, at once in a stored quote.
TEST_P(DetailLinesTest, AQuantityIsReadByItsLeadingNumberAndOnlyAChangeIsStored) {
    const int id = quoteWith("QTY-1", {{1, 20, "FA0001", 5, 10, {{"deManualPrice", 1}}}});
    open(id);
    const struct {
        QString typed;
        double stored;
        QString shown;
        bool written;
    } cases[] = {
        {"5", 5, "5", false}, // 5 over a stored 5.0: nothing happens
        {"12abc", 12, "12", true}, {"1,250", 1, "1", true}, {"1 250", 1250, "1250", true},
        {"-2", -2, "-2", true},    {"none", 0, "0", true},
    };
    for (const auto& c : cases) {
        // A write of the line would overwrite the marker.
        cnn().execute("UPDATE Details SET deQuantity = 99 WHERE QuoteID = ?", {id});
        ui::ScriptedResponder boxes;
        EXPECT_TRUE(type(1, 6, c.typed)) << c.typed.toStdString();
        EXPECT_TRUE(boxes.boxes().isEmpty()) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(lineValue(1, "deQuantity").toDouble(), c.stored) << c.typed.toStdString();
        EXPECT_EQ(grid().TextMatrix(1, 6), c.shown) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(
            scalar("SELECT deQuantity FROM Details WHERE QuoteID = ?", {id}).toDouble(),
            c.written ? c.stored : 99)
            << c.typed.toStdString();
        // Left after its own save, the cell still marks the lines changed.
        if (c.written) EXPECT_TRUE(w->m_bolDetailChanged) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(lineValue(1, "deQuotedPrice").toDouble(), 10) << c.typed.toStdString();
    }

    // With fractional quantities the quantity and its split show four decimals.
    setDefaults({{"mdQtyVerify", 1}});
    g_bolFractQty = true;
    const int fract = quoteWith("QTY-2", {{1, 20, "FA0001", 1, 10, {{"deLocation", "2"}}}});
    open(fract);
    EXPECT_TRUE(type(1, 6, "3"));
    g_bolFractQty = false;
    EXPECT_EQ(
        QStringList({grid().TextMatrix(1, 6), grid().TextMatrix(1, 7), grid().TextMatrix(1, 8)}),
        QStringList({"3.0000", "3.0000", "0.0000"}));
}

// A unit the item has comes with its factor and keeps the discount amount; one it has not is
// told and emptied. Either way the pending line of a stored quote is stored.
TEST_P(DetailLinesTest, EveryUnitEntryStoresTheLineOfAStoredQuote) {
    const int id =
        quoteWith("UOM-1", {{1, 20, "FA0001", 2, 10, {{"deManualPrice", 1}, {"deDiscount", 4}}}});
    open(id);
    ASSERT_TRUE(type(1, 5, "Changed"));
    EXPECT_NE(scalar("SELECT deDesc FROM Details WHERE QuoteID = ?", {id}).toString(), "Changed");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(type(1, 9, "BOX"));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Invalid Entry");
    }
    EXPECT_EQ(w->m_detailEditor->editor()->text(), "");
    EXPECT_EQ(grid().TextMatrix(1, 9), "");
    EXPECT_EQ(grid().Col(), 9);
    EXPECT_EQ(lineValue(1, "deUofM").toString().trimmed(), "EA");
    EXPECT_EQ(scalar("SELECT deDesc FROM Details WHERE QuoteID = ?", {id}).toString(), "Changed");

    // A manually priced line keeps its price; the shown percent follows the new total.
    EXPECT_TRUE(type(1, 9, "CASE"));
    EXPECT_DOUBLE_EQ(lineValue(1, "deConvFactor").toDouble(), 24);
    EXPECT_DOUBLE_EQ(lineValue(1, "deQuotedPrice").toDouble(), 10);
    EXPECT_DOUBLE_EQ(lineValue(1, "deDiscount").toDouble(), 4);
    EXPECT_EQ(grid().TextMatrix(1, 13), "480.00");
    EXPECT_EQ(grid().TextMatrix(1, 14), "0.83333");
    EXPECT_EQ(scalar("SELECT deUofM FROM Details WHERE QuoteID = ?", {id}).toString().trimmed(),
              "CASE");
    EXPECT_TRUE(w->m_bolDetailChanged);
}

// A typed price marks the line priced by hand when it changes the price, or is 0.
TEST_P(DetailLinesTest, ATypedPriceMarksTheLinePricedByHandWhenItChangesItOrIsNothing) {
    const int id = quoteWith("PRICE-1", {{1, 20, "FA0001", 1, 0}, {2, 20, "FA0001", 1, 10}});
    open(id);
    const struct {
        int line;
        QString typed;
        bool manual;
    } cases[] = {{1, "0", true}, {2, "10", false}, {2, "11", true}};
    for (const auto& c : cases) {
        EXPECT_TRUE(type(c.line, 12, c.typed)) << c.line;
        EXPECT_EQ(lineValue(c.line, "deManualPrice").toBool(), c.manual) << c.typed.toStdString();
    }
}

// Passing through the Line Type or Item Type cell stores nothing: the changed line of a stored
// quote is stored when the grid moves to another line. A switch of the line's item type empties
// its item, and leaving the cell then stores nothing either.
TEST_P(DetailLinesTest, LeavingTheTypeCellsStoresNothingUntilTheLineIsLeft) {
    const int id = quoteWith("TYPE-1", {{1}, {2}});
    open(id);
    const auto stored = [&](int line) {
        return scalar("SELECT deDesc FROM Details WHERE QuoteID = ? AND Line = ?", {id, line})
            .toString();
    };
    ASSERT_TRUE(type(1, 5, "Changed"));
    clickCell(1, 2);
    clickCell(1, 4);
    EXPECT_NE(stored(1), "Changed");
    EXPECT_TRUE(w->m_bolDetailChanged);
    clickCell(2, 4);
    EXPECT_EQ(stored(1), "Changed");
    EXPECT_FALSE(w->m_bolDetailChanged);

    ui::ScriptedResponder boxes;
    clickCell(2, 2);
    QTest::mouseDClick(grid().cellArea(), Qt::LeftButton, {},
                       grid().cellArea()->mapFrom(&grid(), grid().cellRect(2, 2).center()));
    ASSERT_EQ(lineValue(2, "deIType").toInt(), 31);
    clickCell(2, 5);
    EXPECT_TRUE(w->m_bolDetailChanged);
    EXPECT_EQ(scalar("SELECT APItem FROM Details WHERE QuoteID = ? AND Line = 2", {id})
                  .toString()
                  .trimmed(),
              "FA0001");
}

// A code the ERP does not have, or none, is refused with its cell emptied and the line's code
// kept; a new price list prices a line again unless it was priced by hand; a ship date that is
// no date is stored as none.
TEST_P(DetailLinesTest, TheLinesCodesAreCheckedAndAShipDateThatIsNoneIsStoredAsNone) {
    const int id = quoteWith("CODES-1", {{1, 20, "FA0001", 3, 99, {{"deLocation", "1"}}},
                                         {2, 20, "FA0001", 3, 99, {{"deManualPrice", 1}}}});
    open(id);
    const struct {
        int col;
        QString typed;
        const char* column;
        bool told;
    } refused[] = {{21, "", "dePriceList", false},
                   {21, "NOLIST", "dePriceList", true},
                   {22, "", "deLocation", false},
                   {22, "Q9", "deLocation", true},
                   {23, "NOCAT", "deCategory", true}};
    for (const auto& c : refused) {
        const QVariant held = lineValue(1, c.column);
        ui::ScriptedResponder boxes;
        if (c.told) boxes.answer(ui::vbOK);
        EXPECT_FALSE(type(1, c.col, c.typed)) << c.col << c.typed.toStdString();
        QStringList titles;
        for (const ui::RecordedBox& box : boxes.boxes())
            titles << box.title;
        EXPECT_EQ(titles, c.told ? QStringList{"Invalid Entry"} : QStringList{}) << c.col;
        EXPECT_EQ(w->m_detailEditor->editor()->text(), "") << c.col;
        EXPECT_EQ(grid().Col(), c.col);
        EXPECT_EQ(lineValue(1, c.column), held) << c.col;
    }

    QString list = "WHSL", currency = "CAD";
    modGeneral::bvPriceLine priceLine;
    const double wholesale =
        modGeneral::Return_BasePrice("FA0001", list, currency, 0, 3, priceLine);
    ASSERT_NE(wholesale, 99);
    for (int line : {1, 2}) {
        EXPECT_TRUE(type(line, 21, "WHSL")) << line;
        EXPECT_EQ(lineValue(line, "dePriceList").toString(), "WHSL");
    }
    EXPECT_DOUBLE_EQ(lineValue(1, "deQuotedPrice").toDouble(), wholesale);
    EXPECT_DOUBLE_EQ(lineValue(2, "deQuotedPrice").toDouble(), 99);

    for (const QString& typed : {QStringLiteral("31/02/2031"), QString()}) {
        ui::ScriptedResponder boxes;
        EXPECT_TRUE(type(1, 20, typed));
        EXPECT_EQ(lineValue(1, "deShipDate").toDate(), QDate(1899, 12, 31));
        EXPECT_EQ(grid().TextMatrix(1, 20), "");
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
}

// A failure while a cell is left is told with the cell's column, and the user stays in the cell
// with what was typed.
TEST_P(DetailLinesTest, AFailureLeavingACellNamesItsColumnAndKeepsTheEditor) {
    const int id = quoteWith("FAIL-1", {{1}});
    open(id);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(type(1, 12, "12..5"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Bravanto Error");
    EXPECT_TRUE(boxes.prompts()[0].contains("Information: Colunm - 12"))
        << boxes.prompts()[0].toStdString();
    EXPECT_TRUE(boxes.prompts()[0].contains("frmMain.msfgMain_LeaveCell"));
    EXPECT_TRUE(w->m_detailEditor->editor()->isVisible());
    EXPECT_EQ(w->m_detailEditor->editor()->text(), "12..5");
    EXPECT_DOUBLE_EQ(lineValue(1, "deQuotedPrice").toDouble(), 10);
}

TEST_P(DetailLinesTest, CommentBoxesAndThePagingBarFollowTheGrid) {
    QList<Line> lines;
    for (int n = 1; n <= 25; ++n)
        lines << (n == 2 ? Line{n, 21, "", 0, 0, {{"deComment", "Call first"}}} : Line{n});
    setDefaults({{"mdShowCustItem", 1}});
    open(quoteWith("LAYOUT-1", lines));
    const auto resized = [&](int width) {
        w->resize(width, 600);
        QApplication::processEvents();
    };
    const auto boxInGrid = [&] {
        const QLineEdit& box = *w->txtComment.at(0);
        return QRect(box.mapTo(&grid(), QPoint(0, 0)), box.size());
    };
    resized(1100);
    ASSERT_FALSE(w->vsbMain->isHidden());
    ASSERT_FALSE(w->txtComment.isEmpty());

    // The bar lies inside the grid's right edge, above the grid's own horizontal bar; the
    // comment box runs from column 2 up to it.
    QRect g = grid().geometry(), bar = w->vsbMain->geometry();
    EXPECT_EQ(bar.right(), g.right() - 1);
    EXPECT_EQ(bar.top(), g.top() + 1);
    EXPECT_EQ(bar.height(), g.height() - 18);
    EXPECT_EQ(w->vsbMain->pageStep(), w->m_lngPageRows);
    QRect box = boxInGrid();
    EXPECT_EQ(box.left(), grid().cellRect(2, 2).left());
    EXPECT_NEAR(box.right(), bar.left() - g.left() - 1, 2);

    // Columns that all fit: the bar is only a border shorter, the box ends with the last column.
    for (int c = 0; c < grid().Cols(); ++c)
        grid().setColWidth(c, 300);
    resized(1101);
    g = grid().geometry(), bar = w->vsbMain->geometry();
    EXPECT_EQ(bar.height(), g.height() - 2);
    EXPECT_EQ(bar.right(), g.right() - 1);
    w->Remove_CommentTextBoxes();
    w->Reset_CommentTextboxes(false);
    box = boxInGrid();
    EXPECT_EQ(box.left(), grid().cellRect(2, 2).left());
    EXPECT_NEAR(box.right(), grid().cellRect(2, 26).right(), 1);

    // Scrolled past the lead columns, the box starts at the grid's left edge.
    for (int c = 0; c < grid().Cols(); ++c)
        grid().setColWidth(c, 1500);
    grid().setLeftCol(3);
    w->Remove_CommentTextBoxes();
    w->Reset_CommentTextboxes(false);
    box = boxInGrid();
    EXPECT_EQ(box.left(), 1);
    EXPECT_NEAR(box.right(), bar.left() - g.left() - 1, 2);

    // Entering Pricing UOM scrolls the lead columns away; back on Customer Item they return,
    // with the boxes and the editor.
    grid().setLeftCol(0);
    grid().setCurrentCell(1, 11);
    EXPECT_EQ(grid().LeftCol(), 4);
    EXPECT_EQ(boxInGrid().left(), 1);
    ASSERT_TRUE(w->m_detailEditor->editCell(1, 4));
    EXPECT_EQ(grid().LeftCol(), 0);
    EXPECT_EQ(boxInGrid().left(), grid().cellRect(2, 2).left());
    EXPECT_EQ(w->lmeFloat->mapTo(&grid(), QPoint(0, 0)).x(), grid().cellRect(1, 4).left());
}

// Right after a quote opens, the wheel over the lines pages them through the paging bar, which
// brings in the lines not shown yet.
TEST_P(DetailLinesTest, TheWheelPagesTheLinesFromTheFirstTurn) {
    QList<Line> lines;
    for (int n = 1; n <= 40; ++n)
        lines << Line{n};
    open(quoteWith("WHEEL-1", lines));
    QApplication::processEvents();
    ASSERT_FALSE(w->vsbMain->isHidden());
    QWidget& area = *grid().cellArea();
    const QPoint at = area.rect().center();
    QWheelEvent down(at, area.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&area, &down);
    const int top = 1 + QApplication::wheelScrollLines();
    EXPECT_EQ(grid().TopRow(), top);
    EXPECT_EQ(w->vsbMain->value(), top);
    EXPECT_GE(grid().Rows() - 1, top + w->m_lngPageRows - 1);
    EXPECT_EQ(grid().TextMatrix(top + w->m_lngPageRows - 1, 0),
              QString::number(top + w->m_lngPageRows - 1));
}

// A page turned with the paging bar enters the line at its top as a move onto its first cell
// does: the line left is stored, and the top line is the one the Details commands act on, also
// after a delete left no line current.
TEST_P(DetailLinesTest, APageTurnedEntersItsTopLine) {
    QList<Line> lines;
    for (int n = 1; n <= 25; ++n)
        lines << Line{n};
    const int id = quoteWith("TURN-1", lines);
    open(id);
    ui::ScriptedResponder boxes;
    clickCell(1, 5);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    w->m_detailEditor->editor()->selectAll();
    QTest::keyClicks(w->m_detailEditor->editor(), "Paged away");
    w->vsbMain->setValue(11);
    EXPECT_EQ(grid().Row(), 11);
    EXPECT_EQ(g_rsDetails.absolutePosition(), 11);
    EXPECT_EQ(scalar("SELECT deDesc FROM Details WHERE QuoteID = ? AND Line = 1", {id})
                  .toString()
                  .trimmed(),
              "Paged away");
    EXPECT_FALSE(w->m_bolDetailChanged);

    w->Delete_DetailInfo(3);
    ASSERT_FALSE(w->mnuDetailSub[4]->isEnabled());
    w->vsbMain->setValue(1);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_TRUE(w->mnuDetailSub[4]->isEnabled());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
}

// Every comment line that shows has its box with its text, one past the page that the grid's
// foot cuts too, whatever laid the boxes: the opening, a line's type switched, the wheel.
TEST_P(DetailLinesTest, EveryCommentLineInViewShowsItsText) {
    QList<Line> lines{Line{1}};
    for (int n = 2; n <= 40; ++n)
        lines << Line{n, 21, "", 0, 0, {{"deComment", QString("Note %1").arg(n)}}};
    const QWidget& area = *grid().cellArea();
    // A page a row shorter than the grid shows.
    w->m_lngPageRows = (area.height() - 1) / grid().cellRect(0, 0).height();
    open(quoteWith("CUT-1", lines));
    QApplication::processEvents();
    const auto expectTexts = [&](const char* step) {
        SCOPED_TRACE(step);
        QApplication::processEvents();
        int pastPage = 0;
        for (int l = grid().TopRow(); l < grid().Rows(); ++l) {
            if (area.mapFrom(&grid(), grid().cellRect(l, 2).topLeft()).y() >= area.height()) break;
            if (lineValue(l, "deDType").toInt() != 21) continue;
            QLineEdit* box = commentBoxOf(l);
            ASSERT_TRUE(box) << l;
            EXPECT_EQ(box->text().trimmed(), lineValue(l, "deComment").toString()) << l;
            pastPage += l >= grid().TopRow() + w->m_lngPageRows;
        }
        EXPECT_GE(pastPage, 1);
    };
    expectTexts("opened");
    doubleClickCell(1, 1);
    ASSERT_EQ(lineValue(1, "deDType").toInt(), 21);
    expectTexts("type switched");
    const QPoint at = area.rect().center();
    QWheelEvent down(at, area.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid().cellArea(), &down);
    ASSERT_GT(grid().TopRow(), 1);
    expectTexts("wheel");
}

namespace {
// The wheel over the lines until the paging bar stands on the last page.
void wheelToLastPage(ui::FlexGrid& lines, const QScrollBar& paging) {
    QWidget& area = *lines.cellArea();
    for (int turn = 0; turn < 50 && paging.value() < paging.maximum(); ++turn) {
        const QPoint at = area.rect().center();
        QWheelEvent down(at, area.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&area, &down);
    }
    QApplication::processEvents();
}
} // namespace

// Taken to its last line, the grid cuts the row at its top: a comment line there shows its text
// too, as one cut at the foot does.
TEST_P(DetailLinesTest, ACommentLineCutAtTheGridsTopShowsItsText) {
    QList<Line> lines{Line{1}};
    for (int n = 2; n <= 40; ++n)
        lines << Line{n, 21, "", 0, 0, {{"deComment", QString("Note %1").arg(n)}}};
    open(quoteWith("CUTTOP-1", lines));
    wheelToLastPage(grid(), *w->vsbMain);
    clickCell(grid().Rows() - 1, 0);
    QApplication::processEvents();
    const QWidget& area = *grid().cellArea();
    const int cut = grid().TopRow() - 1;
    const QRect row = grid().cellRect(cut, 2);
    ASSERT_GE(area.mapFrom(&grid(), row.bottomLeft()).y(), 0) << "no row is cut at the top";
    ASSERT_LT(area.mapFrom(&grid(), row.topLeft()).y(), 0);
    QLineEdit* box = commentBoxOf(cut);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text().trimmed(), QString("Note %1").arg(cut));
}

// On a locked quote every comment shows greyed, also in the boxes laid for lines the scroll
// brings into view after the quote opened; the next quote opened shows its comments as ever.
TEST_P(DetailLinesTest, ALockedQuotesCommentsStayGreyedAsTheLinesScroll) {
    QList<Line> lines;
    for (int n = 1; n <= 40; ++n)
        lines << (n <= 12 ? Line{n}
                          : Line{n, 21, "", 0, 0, {{"deComment", QString("Note %1").arg(n)}}});
    const int won = quoteWith("GREY-1", lines);
    cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?",
                  {quotestore::defaultsInt("qdStatusWon"), won});
    const auto shownBoxes = [&](bool enabled) {
        int shown = 0;
        for (const QLineEdit* box : w->txtComment) {
            if (!box->isVisible()) continue;
            ++shown;
            EXPECT_EQ(box->isEnabled(), enabled) << box->text().toStdString();
        }
        return shown;
    };
    ui::ScriptedResponder boxes;
    open(won);
    ASSERT_FALSE(w->txtDesc->isEnabled());
    wheelToLastPage(grid(), *w->vsbMain);
    EXPECT_GE(shownBoxes(false), w->m_lngPageRows);

    open(quoteWith("GREY-2", lines));
    wheelToLastPage(grid(), *w->vsbMain);
    EXPECT_GE(shownBoxes(true), w->m_lngPageRows);
}

// A comment line added from the menu goes at the end with no lead time yet, its box taking the
// typing.
TEST_P(DetailLinesTest, ACommentAddedFromTheMenuHasNoLeadTimeYet) {
    open(quoteWith("ADDC-1", {{1}, {2}}));
    clickCell(1, 5);
    w->mnuDetailSub[1]->trigger(); // Add Comment
    ASSERT_EQ(g_rsDetails.recordCount(), 3);
    EXPECT_EQ(lineValue(3, "deDType").toInt(), 21);
    EXPECT_TRUE(runtime::isNull(lineValue(3, "deLeadTime")));
    EXPECT_DOUBLE_EQ(lineValue(3, "deCost").toDouble(), 0);
    QLineEdit* box = commentBoxOf(3);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->hasFocus());
}

TEST_P(DetailLinesTest, InsertAndDeleteRenumberWithTheirComments) {
    const int id = quoteWith("INS-1", {{1, 20, "FA0001", 1, 10},
                                       {2, 21, "", 0, 0, {{"deComment", "Note"}}},
                                       {3, 20, "FA0001", 2, 10}});
    addRow(
        "CommIns",
        {{"QuoteID", id}, {"Line", 3}, {"CoInType", 1}, {"Number", 1}, {"CommIns", "Pack well"}});
    open(id);
    ASSERT_EQ(g_rsDetails.recordCount(), 3);

    clickCell(2, 0);
    press(Qt::Key_Insert); // an item line after the comment line
    ASSERT_EQ(g_rsDetails.recordCount(), 4);
    EXPECT_EQ(lineValue(3, "deDType").toInt(), 20);
    EXPECT_EQ(lineValue(2, "deComment").toString(), "Note");
    EXPECT_EQ(lineValue(4, "deQuantity").toDouble(), 2);
    EXPECT_EQ(grid().TextMatrix(4, 0), "4");
    EXPECT_EQ(count("CommIns", "QuoteID = ? AND Line = 4", {id}), 1); // moved with its line
    EXPECT_EQ(count("Details", "QuoteID = ? AND Line = 4 AND deQuantity = 2", {id}), 1);

    // A stored line goes at once, without a question.
    {
        ui::ScriptedResponder boxes;
        w->Delete_DetailInfo(2);
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(g_rsDetails.recordCount(), 3);
        EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 2);
        EXPECT_EQ(lineValue(3, "deQuantity").toDouble(), 2);
        EXPECT_EQ(count("CommIns", "QuoteID = ? AND Line = 3", {id}), 1);
        EXPECT_EQ(grid().TextMatrix(3, 0), "3");
    }
    // A line never stored goes without a question.
    {
        ui::ScriptedResponder boxes;
        w->Delete_DetailInfo(2);
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(g_rsDetails.recordCount(), 2);
    }

    // A locked quote has its line commands switched off and keeps its lines.
    cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?",
                  {quotestore::defaultsInt("qdStatusWon"), id});
    open(id);
    const int before = g_rsDetails.recordCount();
    for (QAction* add : {w->mnuDetailSub[0], w->mnuDetailSub[1], w->mnuPopDetSub[0]})
        EXPECT_FALSE(add->isEnabled()) << add->text().toStdString();
    w->Delete_DetailInfo(1);
    EXPECT_EQ(g_rsDetails.recordCount(), before);
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), before);
}

// A delete leaves the header to be saved and no current line, lines or none; a line still
// unsaved keeps the lines marked; without quotas the quota rows stay as they are.
TEST_P(DetailLinesTest, ADeleteMarksWhatIsLeftToSave) {
    const int id = quoteWith("DEL-3", {{1, 20, "FA0001", 1, 10}, {2, 20, "FA0001", 2, 10}});
    addRow("QuotaChanges", {{"QuoteID", "DEL-3"}, {"DetailLine", 1}, {"QuotaChanged", 5}});
    open(id);
    ASSERT_NE(quotestore::defaultsInt("Configure"), 2);
    w->Delete_DetailInfo(1);
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 1);
    EXPECT_EQ(count("QuotaChanges", "QuoteID = 'DEL-3'"), 1);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_EQ(grid().Row(), 0);

    w->Add_OneItem(20, true);
    w->Add_OneItem(20, true);
    ASSERT_EQ(g_rsDetails.recordCount(), 3);
    w->m_bolDetailChanged = false;
    w->Delete_DetailInfo(3);
    EXPECT_TRUE(w->m_bolDetailChanged); // line 2 is still unsaved
    w->m_bolDetailChanged = false;
    w->Delete_DetailInfo(2);
    EXPECT_FALSE(w->m_bolDetailChanged);

    // The last line gone, a further delete still leaves the header marked and no line current.
    w->Delete_DetailInfo(1);
    ASSERT_FALSE(modGeneral::Records_Exist(g_rsDetails));
    w->m_bolQuoteChanged = false;
    w->Delete_DetailInfo(1);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_EQ(g_udtQuote.quLines, 0);
    EXPECT_FALSE(w->mnuDetailSub[4]->isEnabled());
}

TEST_P(DetailLinesTest, SavingAStoredLineClearsTheMarkOnlyWhenWritten) {
    const int id = quoteWith("SAVE-1", {{1, 20, "FA0001", 1, 10}});
    open(id);
    ASSERT_TRUE(type(1, 5, "Changed"));
    g_rsDetails.setAbsolutePosition(1);
    EXPECT_TRUE(w->Save_CurrentLine());
    EXPECT_FALSE(w->m_bolDetailChanged);
    EXPECT_EQ(scalar("SELECT deDesc FROM Details WHERE QuoteID = ?", {id}).toString(), "Changed");

    // A line without an item is not written and stays marked.
    w->Add_OneItem(20, true);
    g_rsDetails.setAbsolutePosition(2);
    w->m_bolDetailChanged = true;
    EXPECT_FALSE(w->Save_CurrentLine());
    EXPECT_TRUE(w->m_bolDetailChanged);
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 1);

    // Saving the quote drops the blank line instead of storing it, after pointing out its
    // missing item number.
    w->m_bolQuoteChanged = true;
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(g_rsDetails.recordCount(), 1);
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 1);
    EXPECT_FALSE(w->m_bolDetailChanged);
}

// A blank line a save drops goes as a deleted line goes: the quote counts the lines kept (stored
// with the header when the save writes it, else waiting for the header's own save), no line is
// current, and the record set stands on the position it stood on. A save that drops every line
// leaves the lines still to be saved.
TEST_P(DetailLinesTest, ASaveDropsABlankLineAsADeleteWould) {
    int id = 0;
    const auto storedCount = [&] {
        return scalar("SELECT quLines FROM Quote WHERE QuoteID = ?", {id}).toInt();
    };
    const auto blankAfterFirst = [&] {
        clickCell(1, 0);
        press(Qt::Key_Insert);
        ASSERT_EQ(g_rsDetails.recordCount(), 4);
        clickCell(3, 5); // the new line left without an item
        ASSERT_TRUE(w->m_detailEditor->isEditing());
        QTest::keyClicks(w->m_detailEditor->editor(), "!");
    };
    struct Road {
        const char* name;
        std::function<void()> save;
        bool header;
    };
    const Road roads[] = {{"File > Save", [&] { ASSERT_TRUE(w->mnuFileSave_Click()); }, true},
                          {"Save Detail", [&] { w->mnuDetailSub[3]->trigger(); }, false}};
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        id = quoteWith(QString("DROP-%1").arg(r.header ? 'H' : 'L'), {{1}, {2}, {3}});
        open(id);
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK); // the item number left empty
        blankAfterFirst();
        ASSERT_EQ(g_rsDetails.absolutePosition(), 3);
        r.save();
        EXPECT_EQ(g_rsDetails.recordCount(), 3);
        EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 3);
        EXPECT_EQ(g_rsDetails.absolutePosition(), 3);
        EXPECT_EQ(g_udtQuote.quLines, 3);
        EXPECT_EQ(storedCount(), r.header ? 3 : 4);
        EXPECT_EQ(w->m_bolQuoteChanged, !r.header);
        EXPECT_EQ(grid().Row(), 0);
        EXPECT_FALSE(w->mnuDetailSub[4]->isEnabled());
        EXPECT_FALSE(w->m_bolDetailChanged);
    }

    // Every line dropped: no lines, and the lines' save still pending.
    open(quoteWith("DROP-2", {{1}}));
    ui::ScriptedResponder boxes;
    w->mnuDetailSub[0]->trigger();
    w->Delete_DetailInfo(1);
    ASSERT_EQ(g_rsDetails.recordCount(), 1);
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_FALSE(modGeneral::Records_Exist(g_rsDetails));
    EXPECT_EQ(g_udtQuote.quLines, 0);
    EXPECT_TRUE(w->m_bolDetailChanged);
}

// The header changed in a stored quote is stored when the user moves on in the grid; "Save
// Detail" and the charges' "Save Misc. Charge" store their part alone, the header's change
// (made here from code, as the header taking the focus ends the line's Save Detail) waiting for
// its own save.
TEST_P(DetailLinesTest, MovingInTheGridStoresTheHeaderAndThePartSavesStoreTheirPartAlone) {
    const int id = quoteWith("PART-1", {{1}, {2}});
    addRow("DMiscCharge", {{"QuoteID", id},
                           {"Line", 1},
                           {"ChargeCode", "FRT"},
                           {"ChDesc", "Freight"},
                           {"Amount", 25}});
    open(id);
    const auto typeHeader = [&](const QString& text) {
        w->txtDesc->setFocus();
        w->txtDesc->selectAll();
        QTest::keyClicks(w->txtDesc, text);
    };
    const auto storedDescription = [&] {
        return scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {id}).toString().trimmed();
    };
    clickCell(1, 0);
    typeHeader("Moved on");
    clickCell(2, 0);
    EXPECT_EQ(storedDescription(), "Moved on");
    EXPECT_FALSE(w->m_bolQuoteChanged);

    // Save Detail: the line's text is stored, the header's is not.
    clickCell(1, 5);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    QLineEdit* editor = w->m_detailEditor->editor();
    editor->selectAll();
    QTest::keyClicks(editor, "Typed line");
    w->txtDesc->setText("Not with the line");
    ASSERT_TRUE(w->m_bolQuoteChanged);
    ASSERT_TRUE(w->mnuDetailSub[3]->isEnabled());
    w->mnuDetailSub[3]->trigger();
    EXPECT_EQ(scalar("SELECT deDesc FROM Details WHERE QuoteID = ? AND Line = 1", {id})
                  .toString()
                  .trimmed(),
              "Typed line");
    EXPECT_EQ(storedDescription(), "Moved on");
    EXPECT_TRUE(w->m_bolQuoteChanged);

    // Save Misc. Charge: the amount is stored, the header is not. (Leaving the page stores
    // what it holds, the header with it.)
    w->sstMain->setCurrentIndex(2);
    ASSERT_EQ(storedDescription(), "Not with the line");
    bvtest::clickCell(*w->msfgCharge, 1, 3);
    ASSERT_TRUE(w->m_chargeEditor->isEditing());
    QLineEdit* amount = w->m_chargeEditor->editor();
    amount->selectAll();
    QTest::keyClicks(amount, "40");
    typeHeader("Not with the charge");
    ui::ScriptedResponder boxes;
    w->mnuPopMiscSub[1]->trigger();
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM DMiscCharge WHERE QuoteID = ?", {id}).toDouble(),
                     40);
    EXPECT_EQ(storedDescription(), "Not with the line");
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
}

TEST_P(DetailLinesTest, TwoThousandLinesLoadPageAndSave) {
    QList<Line> lines;
    for (int n = 1; n <= 2000; ++n)
        lines << (n % 10 == 0 ? Line{n, 21, "", 0, 0, {{"deComment", QString("c%1").arg(n)}}}
                              : Line{n, 20, "FA0001", double(n % 7 + 1), 10});
    const int id = quoteWith("BIG-1", lines);
    QElapsedTimer timer;
    timer.start();
    open(id);
    ASSERT_EQ(g_rsDetails.recordCount(), 2000);
    EXPECT_EQ(grid().Rows() - 1, 11);
    EXPECT_EQ(w->m_lngPageCount, 200);
    EXPECT_EQ(w->vsbMain->maximum(), 1991);
    w->vsbMain->setValue(1991); // jumps continue from the rows held
    EXPECT_GT(grid().Rows() - 1, 11);
    for (int top = 11; top <= 1991; top += 10)
        w->vsbMain->setValue(top);
    EXPECT_EQ(grid().Rows() - 1, 2000);
    EXPECT_EQ(grid().TextMatrix(2000, 1), "Comment");
    EXPECT_EQ(grid().TextMatrix(1999, 0), "1999");

    ASSERT_TRUE(type(1999, 6, "9"));
    w->m_bolQuoteChanged = true;
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 2000);
    EXPECT_EQ(
        scalar("SELECT deQuantity FROM Details WHERE QuoteID = ? AND Line = 1999", {id}).toDouble(),
        9);
    RecordProperty("load_and_page_ms", int(timer.elapsed()));
}

BV_INSTANTIATE_ENGINES(DetailLinesTest);

// The comment boxes and the in-cell editor follow the grid whatever moves it: the paging bar's
// arrows, the wheel, the page keys, and a line put in or taken out while the grid stands at its
// end; the paging bar shows the line at the top.
TEST_P(DetailLinesTest, TheFloatingControlsFollowEveryMoveOfTheGrid) {
    QList<Line> lines;
    for (int n = 1; n <= 40; ++n)
        lines << (n == 2 || n == 4
                      ? Line{n, 21, "", 0, 0, {{"deComment", QString("Note %1").arg(n)}}}
                      : Line{n});
    const int id = quoteWith("FOLLOW-1", lines);
    open(id);
    QApplication::processEvents();
    QWidget& area = *grid().cellArea();
    const auto rowTop = [&](int row) {
        return area.mapFrom(&grid(), grid().cellRect(row, 2).topLeft()).y();
    };
    // Each comment line in view has its box over its row with its text; no other line has one.
    const auto expectFollowed = [&](const char* step) {
        SCOPED_TRACE(step);
        QApplication::processEvents();
        const int top = grid().TopRow();
        for (int l = top; l < grid().Rows() && l < top + w->m_lngPageRows; ++l) {
            QLineEdit* box = commentBoxOf(l);
            const int line = int(lineValue(l, "Line").toInt());
            if (lineValue(l, "deDType").toInt() != 21) {
                EXPECT_FALSE(box) << l;
                continue;
            }
            ASSERT_TRUE(box) << l;
            EXPECT_EQ(box->geometry().top(), rowTop(l)) << l;
            EXPECT_EQ(box->text().trimmed(), lineValue(line, "deComment").toString()) << l;
        }
        if (w->m_detailEditor->isEditing()) {
            EXPECT_EQ(w->lmeFloat->mapTo(&grid(), QPoint(0, 0)),
                      grid().cellRect(grid().Row(), grid().Col()).topLeft());
        }
        EXPECT_EQ(w->vsbMain->value(), qMin(top, w->vsbMain->maximum()));
    };
    const auto wheel = [&](int notches) {
        const QPoint at = area.rect().center();
        QWheelEvent turn(at, area.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&area, &turn);
    };
    expectFollowed("opened");

    // The paging bar's down arrow, five times: the comment lines go out of view.
    QStyleOptionSlider bar;
    bar.initFrom(w->vsbMain);
    bar.orientation = Qt::Vertical;
    bar.minimum = w->vsbMain->minimum();
    bar.maximum = w->vsbMain->maximum();
    bar.pageStep = w->vsbMain->pageStep();
    bar.sliderPosition = bar.sliderValue = w->vsbMain->value();
    const QPoint arrow =
        w->vsbMain->style()
            ->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine, w->vsbMain)
            .center();
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(w->vsbMain, Qt::LeftButton, {}, arrow);
    ASSERT_EQ(grid().TopRow(), 6);
    expectFollowed("bar arrows");

    // Back with the wheel: the comments show their texts and take typing.
    wheel(2);
    ASSERT_EQ(grid().TopRow(), 1);
    expectFollowed("wheel up");
    QLineEdit* note = commentBoxOf(2);
    ASSERT_TRUE(note);
    QTest::mouseClick(note, Qt::LeftButton, {}, note->rect().center());
    QTest::keyClick(note, Qt::Key_End);
    QTest::keyClicks(note, "!");
    EXPECT_EQ(lineValue(2, "deComment").toString(), "Note 2!");

    // The page keys, from the editor on a line's description.
    clickCell(3, 5);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    press(Qt::Key_PageDown);
    ASSERT_GT(grid().TopRow(), 1);
    expectFollowed("page down");
    press(Qt::Key_PageUp);
    expectFollowed("page up");

    // At the grid's end, a line put in between and taken out again.
    open(id);
    clickCell(grid().Rows() - 1, 5);
    ASSERT_EQ(grid().TopRow(), 3) << "the last of the rows filled is in view";
    clickCell(6, 5);
    press(Qt::Key_Insert);
    ASSERT_EQ(grid().Row(), 7);
    ASSERT_EQ(grid().Col(), 3);
    expectFollowed("insert");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK); // the new line has no item yet
    clickCell(7, 0);
    press(Qt::Key_Delete);
    ASSERT_EQ(g_rsDetails.recordCount(), 40);
    expectFollowed("delete");
}

// A delete shows the grid from its first column; the last line gone, the grid is laid out anew
// as its headings lay it, with the columns the company does not use hidden.
TEST_P(DetailLinesTest, ADeleteShowsTheFirstColumnsAndTheLastLaysTheEmptyGridAnew) {
    QList<int> laid; // as the headings lay the grid
    for (int c = 0; c < grid().Cols(); ++c)
        laid << grid().ColWidth(c);
    ASSERT_TRUE(laid.contains(0));
    open(quoteWith("DEL-LAY", {{1, 20, "FA0001", 1, 10}, {2, 20, "FA0001", 2, 10}}));
    ui::ScriptedResponder boxes;
    grid().setLeftCol(6);
    clickCell(2, 6);
    w->mnuDetailSub[4]->trigger();
    ASSERT_EQ(g_rsDetails.recordCount(), 1);
    EXPECT_EQ(grid().LeftCol(), 0);

    grid().setColWidth(5, laid.at(5) + 600);
    clickCell(1, 5);
    w->mnuDetailSub[4]->trigger();
    ASSERT_FALSE(modGeneral::Records_Exist(g_rsDetails));
    EXPECT_EQ(grid().Rows(), 2);
    for (int c = 0; c < grid().Cols(); ++c)
        EXPECT_EQ(grid().ColWidth(c), laid.at(c)) << c;
    EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
}

// A line put in leaves the header to be saved with the new number of lines: the cell entry of
// the new line does not store it already.
TEST_P(DetailLinesTest, APutInLineLeavesTheHeaderToSave) {
    struct Road {
        const char* name;
        std::function<void()> putIn;
    };
    const Road roads[] = {{"Details > Add Item", [&] { w->mnuDetailSub[0]->trigger(); }},
                          {"Insert key", [&] { press(Qt::Key_Insert); }}};
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        const int id = quoteWith(QString("PUTIN-%1").arg(r.name[0]), {{1}, {2}, {3}});
        cnn().execute("UPDATE Quote SET quLines = 3 WHERE QuoteID = ?", {id});
        open(id);
        ui::ScriptedResponder boxes;
        clickCell(2, 0);
        ASSERT_FALSE(w->m_bolQuoteChanged);
        r.putIn();
        ASSERT_EQ(g_rsDetails.recordCount(), 4);
        EXPECT_EQ(grid().Col(), 3);
        EXPECT_TRUE(w->m_detailEditor->isEditing());
        EXPECT_EQ(g_udtQuote.quLines, 4);
        EXPECT_TRUE(w->m_bolQuoteChanged);
        EXPECT_EQ(scalar("SELECT quLines FROM Quote WHERE QuoteID = ?", {id}).toInt(), 3);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
    }
}

// A click on a column heading enters no cell, and the next click on a line enters that line as
// ever: the line left is stored and the Details commands act on the line clicked.
TEST_P(DetailLinesTest, AHeadingClickedLeavesTheNextCellEntryAsEver) {
    const int id = quoteWith("HEAD-1", {{1}, {2}, {3}});
    open(id);
    ui::ScriptedResponder boxes;
    QHeaderView* headings = nullptr;
    for (QHeaderView* h : grid().findChildren<QHeaderView*>())
        if (h->orientation() == Qt::Horizontal) headings = h;
    ASSERT_TRUE(headings);
    const auto clickHeading = [&](int col) {
        QTest::mouseClick(
            headings->viewport(), Qt::LeftButton, {},
            QPoint(headings->sectionViewportPosition(col) + 5, headings->height() / 2));
    };
    w->Delete_DetailInfo(3);
    ASSERT_FALSE(w->mnuDetailSub[4]->isEnabled());
    clickHeading(5);
    clickCell(1, 5);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    EXPECT_TRUE(w->mnuDetailSub[4]->isEnabled());
    w->m_detailEditor->editor()->selectAll();
    QTest::keyClicks(w->m_detailEditor->editor(), "Headed");
    clickHeading(6);
    clickCell(2, 5);
    EXPECT_EQ(scalar("SELECT deDesc FROM Details WHERE QuoteID = ? AND Line = 1", {id})
                  .toString()
                  .trimmed(),
              "Headed");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
}
