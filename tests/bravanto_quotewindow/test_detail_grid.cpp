// The detail grid around its cells: Tab order, double-click switches, colours of the Item
// Number cell, location quantities, customer item mapping, ship dates and the finder button.
#include "DetailFixture.h"

#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/erpsim/Store.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"
#include "vevovado/frmVEVovado.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

class DetailGridTest : public DetailLinesTest {
protected:
    QString status() { return w->pdsMain->panelText(1); }
};

TEST_P(DetailGridTest, TabFollowsTheCompanysColumnSettings) {
    const int id = quoteWith("TAB-1", {{1}, {2}, {3, 21, "", 0, 0, {{"deComment", "Note"}}}});
    const struct {
        QVariantMap defaults;
        int row, from;
        bool back;
        int toRow, to;
    } cases[] = {
        {{{"mdShowCustItem", 0}}, 1, 3, false, 1, 5},
        {{{"mdShowCustItem", 0}}, 1, 5, true, 1, 3},
        {{{"mdShowCustItem", 1}, {"mdHideDiscount", 1}}, 1, 13, false, 1, 17},
        {{{"mdHideDiscount", 1}}, 1, 17, true, 1, 13},
        {{{"mdHideDiscount", 0}, {"mdQtyVerify", 1}, {"mdBackOrder", 0}}, 1, 6, false, 1, 9},
        {{{"mdBackOrder", 0}}, 1, 9, true, 1, 6},
        {{{"mdBackOrder", 0}}, 1, 7, false, 1, 8}, // from a stock column: one column on
        {{{"mdBackOrder", 0}}, 1, 8, false, 1, 9},
        {{{"mdBackOrder", 0}}, 1, 8, true, 1, 7},
        {{{"mdBackOrder", 0}}, 1, 7, true, 1, 6},
        {{{"mdBackOrder", 1}}, 1, 6, false, 1, 7},
        {{{"mdQtyVerify", 0}}, 1, 6, false, 1, 9}, // hidden columns are passed over
        {{}, 1, 13, false, 1, 14},
        {{}, 1, 26, false, 2, 0},
        {{}, 2, 0, true, 1, 26},
        {{}, 3, 0, false, 3, 1}, // a comment line: its type, then its text box
        {{}, 3, 1, false, 3, 2},
        {{}, 3, 1, true, 3, 0},
        {{}, 3, 0, true, 2, 26},
    };
    for (const auto& c : cases) {
        setDefaults(c.defaults);
        open(id);
        int row = c.row, col = c.from;
        ASSERT_TRUE(w->detailTabStop(row, col, c.back)) << c.from;
        EXPECT_EQ(row, c.toRow) << c.from << (c.back ? " back" : "");
        EXPECT_EQ(col, c.to) << c.from << (c.back ? " back" : "");
    }
    // Before the first cell the grid is left.
    int row = 1, col = 0;
    EXPECT_FALSE(w->detailTabStop(row, col, true));

    // Tab on a stock column the user clicked moves one column.
    setDefaults({{"mdQtyVerify", 1}, {"mdBackOrder", 0}});
    open(id);
    ASSERT_GT(grid().ColWidth(7), 0);
    QApplication::setActiveWindow(w.get());
    grid().setFocus();
    grid().setCurrentCell(1, 7);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid().Col(), 8);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid().Col(), 7);

    // Tab from a typed item number goes on to the quantity.
    ASSERT_TRUE(w->m_detailEditor->editCell(2, 3));
    QTest::keyClick(w->m_detailEditor->editor(), Qt::Key_Tab);
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 6);

    // Shift+Tab on the first cell goes to the reference box and the heading row.
    w->sstMain->setCurrentIndex(0);
    grid().setCurrentCell(1, 0);
    grid().setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid().Row(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->txtReference);
}

// The line buttons under the grid take the grid off its line; Tab from "Item Details" goes to the
// transfer-comments box and Shift+Tab back to the first line's first cell; from "History" Tab
// goes round to the quote number and Shift+Tab to the transfer-comments box.
// Tab and Enter move in the grid only while the quote has lines: without, the grid keeps the
// focus and no line is made.
TEST_P(DetailGridTest, TabOnAGridWithoutLinesDoesNothing) {
    open(quoteWith("TAB-NONE", {}));
    grid().setCurrentCell(0, 3); // the heading row, as after a click on a heading
    grid().setFocus();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Backtab}) {
        press(key);
        EXPECT_TRUE(grid().isAncestorOf(QApplication::focusWidget())) << key;
        EXPECT_EQ(grid().Row(), 0) << key;
    }
    EXPECT_FALSE(modGeneral::Records_Exist(g_rsDetails));
}

TEST_P(DetailGridTest, TheLineButtonsTabOnAndTakeTheGridOffItsLine) {
    const int id = quoteWith("BTN-1", {{1}, {2}});
    open(id);
    QApplication::setActiveWindow(w.get());
    grid().setCurrentCell(2, 5);
    w->gkbItemTax->setFocus();
    EXPECT_EQ(grid().Row(), 0);
    EXPECT_FALSE(w->mnuDetailSub[4]->isEnabled());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->chkTranComm);
    w->gkbItemTax->setFocus();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 0);
    EXPECT_EQ(grid().LeftCol(), 0);
    EXPECT_TRUE(grid().hasFocus());
    w->gkbHistory->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->txtQuote);
    w->gkbHistory->setFocus();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->chkTranComm);
}

TEST_P(DetailGridTest, TabOnToAnotherLineMarksTheCellItLandsOn) {
    const int id = quoteWith("MARK-1", {{1},
                                        {2, 21, "", 0, 0, {{"deComment", "Call first"}}},
                                        {3},
                                        {4, 21, "", 0, 0, {{"deComment", "Last"}}}});
    open(id);
    const auto press = [](QWidget* on, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(on, key, modifiers);
    };
    const auto expectMarked = [&](int row, int col, const char* step) {
        EXPECT_EQ(grid().Row(), row) << step;
        EXPECT_EQ(grid().Col(), col) << step;
        EXPECT_EQ(grid().LeftCol(), 0) << step;
        EXPECT_EQ(grid().CellBackColor(), ui::highlightColour()) << step;
        EXPECT_TRUE(grid().hasFocus()) << step;
    };

    // From the last column of a line scrolled far right: the next line's first cell, with the
    // comment boxes laid again for the grid's left edge.
    grid().setLeftCol(20);
    grid().setCurrentCell(1, 26);
    grid().setFocus();
    press(QApplication::focusWidget(), Qt::Key_Tab);
    expectMarked(2, 0, "tab from the last column");
    QLineEdit* first = w->txtComment.at(0);
    const QRect box(first->mapTo(&grid(), QPoint(0, 0)), first->size());
    EXPECT_EQ(box.left(), grid().cellRect(2, 2).left());
    EXPECT_NEAR(box.right(), grid().width() - 2, 2);

    // A comment box given the focus takes the editor's colour and the grid cell loses its mark;
    // Shift+Tab goes back to the line's type cell, marked even when it was current already.
    grid().setCurrentCell(2, 1);
    first->setFocus();
    EXPECT_EQ(first->palette().color(QPalette::Base), ui::highlightColour());
    EXPECT_NE(grid().CellBackColor(), ui::highlightColour());
    press(first, Qt::Key_Backtab, Qt::ShiftModifier);
    expectMarked(2, 1, "shift+tab in a comment box");
    EXPECT_EQ(first->text(), " Call first");
    EXPECT_NE(first->palette().color(QPalette::Base), ui::highlightColour());

    // A first character typed into an emptied box keeps the leading blank; Enter goes on to the
    // next line; on the last line Tab leaves for "Item Details".
    first->setFocus();
    first->clear();
    QTest::keyClicks(first, "A");
    EXPECT_EQ(first->text(), " A");
    EXPECT_EQ(lineValue(2, "deComment").toString(), "A");
    press(first, Qt::Key_Return);
    expectMarked(3, 0, "enter in a comment box");
    QLineEdit* last = w->txtComment.at(1);
    last->setFocus();
    press(last, Qt::Key_Tab);
    EXPECT_EQ(grid().Row(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->gkbItemTax);
}

TEST_P(DetailGridTest, DoubleClickSwitchesLineTypeItemTypeAndComments) {
    const int id = quoteWith(
        "DBL-1", {{1, 20, "FA0001", 2, 10, {{"deHasItemCom", 1}}}, {2, 20, "FA0001", 1, 10}});
    addRow("CommIns",
           {{"QuoteID", id}, {"Line", 1}, {"CoInType", 1}, {"Number", 1}, {"CommIns", "Fragile"}});
    open(id);

    { // Answered No, the comments stay; Yes deletes them and unmarks the line.
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo).answer(ui::vbYes);
        doubleClickCell(1, 26);
        EXPECT_TRUE(lineValue(1, "deHasItemCom").toBool());
        EXPECT_EQ(count("CommIns", "QuoteID = ?", {id}), 1);
        doubleClickCell(1, 26);
        EXPECT_FALSE(lineValue(1, "deHasItemCom").toBool());
        EXPECT_EQ(count("CommIns", "QuoteID = ?", {id}), 0);
        ASSERT_EQ(boxes.boxes().size(), 2);
        EXPECT_EQ(boxes.boxes().first().title, "Remove Comments/Instructions");
    }

    // The item type switch empties the item.
    doubleClickCell(2, 2);
    EXPECT_EQ(lineValue(2, "deIType").toInt(), 31);
    EXPECT_EQ(lineValue(2, "APItem").toString(), "");
    EXPECT_EQ(lineValue(2, "deQuantity").toDouble(), 0);
    EXPECT_EQ(grid().TextMatrix(2, 2), "Bravanto");
    EXPECT_EQ(grid().TextMatrix(2, 3), "");
    EXPECT_EQ(grid().TextMatrix(2, 6), "");

    // The line type switch makes an empty comment line with its text box; back again an item.
    doubleClickCell(1, 1);
    EXPECT_EQ(lineValue(1, "deDType").toInt(), 21);
    EXPECT_EQ(lineValue(1, "APItem").toString(), "");
    EXPECT_EQ(grid().TextMatrix(1, 1), "Comment");
    EXPECT_EQ(grid().TextMatrix(1, 5), "");
    EXPECT_GE(w->txtComment.size(), 1);
    EXPECT_TRUE(w->m_bolDetailChanged);
    doubleClickCell(1, 1);
    EXPECT_EQ(lineValue(1, "deDType").toInt(), 20);
    EXPECT_EQ(lineValue(1, "deIType").toInt(), 30);
    EXPECT_EQ(grid().TextMatrix(1, 2), "Sage Accpac");
    EXPECT_EQ(grid().Col(), 3);
}

// The base price opens only for the administrator or a user with the price right, in the
// quote currency's decimals; so do the profit and the margin, which set it. The cost is anyone's.
TEST_P(DetailGridTest, PriceCellsOpenOnlyWithThePriceRight) {
    const int id = quoteWith("RIGHT-1", {{1, 20, "FA0001", 2, 10, {{"deCost", 4}}}});
    const struct {
        const char* user;
        bool right; // given the price right in the program's users
        bool mayPrice;
    } users[] = {{"ADMIN", false, true}, {"SALES1", false, false}, {"SALES1", true, true}};
    for (const auto& u : users) {
        SCOPED_TRACE(std::string(u.user) + (u.right ? " with the right" : ""));
        if (u.right) addRow("Users", {{"UserName", u.user}, {"PriceOveride", 1}, {"IsActive", 1}});
        signOnAs(u.user, u.user);
        open(id);
        for (int col : {12, 18, 19, 17}) {
            clickCell(1, col);
            const bool opens = col == 17 || u.mayPrice;
            EXPECT_EQ(w->m_detailEditor->isEditing(), opens) << col;
            EXPECT_EQ(grid().CellBackColorAt(1, col) == ui::highlightColour(), !opens) << col;
        }
        if (!u.mayPrice) continue;
        clickCell(1, 12);
        EXPECT_EQ(w->m_detailEditor->finderButton()->toolTip(), "Unit Price Finder");
        EXPECT_TRUE(w->m_detailEditor->finderButton()->isVisible());
    }
    signOnAs("ADMIN", "ADMIN");
}

// The pop-up's Calculate Totals is the File command: it also checks the credit where the
// company checks it only on demand.
TEST_P(DetailGridTest, ThePopupsCalculateTotalsChecksTheCreditAsTheFileCommandDoes) {
    setDefaults({{"ccDoCredit", 1}, {"ccCreditAuto", 0}});
    open(quoteWith("CALC-1", {{1}}));
    for (QAction* command : {w->mnuFileCalculate, w->mnuPopDetSub[9]}) {
        SCOPED_TRACE(command->text().toStdString());
        g_udtQuote.CreditAvailable = 1000;
        w->lblCredit->setText("untouched");
        if (command == w->mnuFileCalculate)
            command->trigger();
        else
            chooseFromPopup(1, 5, command);
        EXPECT_NE(w->lblCredit->text(), "untouched");
    }
}

// The item type switch empties the line's item; the line keeps its own terms: its price set by
// hand, ship date, lead time, weight, taxes and discount percent. The discount amount goes with
// the item total it was taken from.
TEST_P(DetailGridTest, TheItemTypeSwitchKeepsTheLinesOwnTerms) {
    open(quoteWith("ITYPE-1", {{1,
                                20,
                                "FA0001",
                                2,
                                10,
                                {{"deManualPrice", 1},
                                 {"deLeadTime", "2 weeks"},
                                 {"deWeight", 4},
                                 {"deDiscPer", 10},
                                 {"deDiscount", 2},
                                 {"deCost", 5},
                                 {"deConvFactor", 12}}}}));
    doubleClickCell(1, 2);
    ASSERT_EQ(lineValue(1, "deIType").toInt(), 31);
    const struct {
        const char* column;
        QVariant value;
    } expected[] = {
        {"APItem", ""},          {"deQuantity", 0},         {"deQuotedPrice", 0},
        {"deCost", 0},           {"deConvFactor", 1},       {"deDiscount", 0},
        {"deManualPrice", true}, {"deLeadTime", "2 weeks"}, {"deWeight", 4},
        {"deDiscPer", 10},       {"deTaxClass1", "1"},      {"deShipDate", QDate(2031, 1, 15)}};
    for (const auto& e : expected) {
        QVariant value = lineValue(1, e.column);
        if (e.value.typeId() == QMetaType::QDate) value = value.toDateTime().date();
        if (e.value.typeId() == QMetaType::Bool) value = runtime::toBool(value);
        if (e.value.typeId() == QMetaType::Int) value = runtime::toNumber(value);
        EXPECT_EQ(value.toString().trimmed(), e.value.toString()) << e.column;
    }
}

// A line given comments by a double-click on its comments cell shows the comments button below
// the grid, which opens them; the next cell entered puts the button away.
TEST_P(DetailGridTest, TheCommentsButtonOfALineJustGivenComments) {
    open(quoteWith("PIC-1", {{1}, {2}}));
    QToolButton& button = *w->picDetail;
    EXPECT_EQ(button.toolTip(), "View and edit Comments/Instructions");
    doubleClickCell(1, 26);
    ASSERT_TRUE(lineValue(1, "deHasItemCom").toBool());
    ASSERT_TRUE(button.isVisible());
    EXPECT_GT(button.mapTo(w.get(), QPoint(0, 0)).y(),
              grid().mapTo(w.get(), QPoint(0, 0)).y() + grid().height() - 1);
    ui::ScriptedResponder boxes;
    QString shown;
    boxes.answerModal([&](QDialog& d) {
        shown = d.objectName();
        d.reject();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(shown, "frmDetComIn");
    clickCell(2, 5);
    EXPECT_FALSE(button.isVisible());
    // Taken off again, the line shows no button.
    boxes.answer(ui::vbYes);
    doubleClickCell(1, 26);
    EXPECT_FALSE(lineValue(1, "deHasItemCom").toBool());
    EXPECT_FALSE(button.isVisible());
}

// Saving with the editor left on a new line's empty item number points it out, as leaving the
// cell for another line does.
TEST_P(DetailGridTest, ASaveFromAnEmptyItemNumberPointsItOut) {
    open(quoteWith("MISS-1", {{1}}));
    w->Add_OneItem(20, true);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    ASSERT_EQ(grid().Col(), 3);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    w->tlbButton[3]->trigger(); // Save
    ASSERT_FALSE(boxes.boxes().isEmpty());
    EXPECT_EQ(boxes.boxes().at(0).title, "Missing Item Number");
    EXPECT_EQ(boxes.boxes().at(0).prompt, "A missing item number has been detected.\r\n\n Please "
                                          "enter an item number of use the finder.");
}

// An item number typed and deleted again before the cell is left is an entry of nothing: the
// line keeps what it had and nothing is pointed out.
TEST_P(DetailGridTest, AnItemNumberTypedAndDeletedAgainIsNotPointedOut) {
    open(quoteWith("MISS-2", {{1}}));
    w->Add_OneItem(20, true);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    ui::ScriptedResponder boxes;
    QTest::keyClicks(w->m_detailEditor->editor(), "FA");
    QTest::keyClick(w->m_detailEditor->editor(), Qt::Key_Backspace);
    QTest::keyClick(w->m_detailEditor->editor(), Qt::Key_Backspace);
    clickCell(1, 5);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(lineValue(2, "APItem").toString().trimmed(), "");
}

TEST_P(DetailGridTest, ItemNumberCellColours) {
    const QColor white(255, 255, 255), yellow = ui::oleColor(65535);
    const QColor blue = ui::oleColor(0xFF0000), red = ui::oleColor(0xFF),
                 green = ui::oleColor(0xFF00);
    const struct {
        int configure;
        QVariant inactiveColour;
        QString item;
        double cost, price;
        QString category;
        bool onSale;
        QColor expected;
    } cases[] = {
        {0, "16777215", "FA0001", -1, 10, "FAST", true, yellow},
        {0, "16777215", "FA0001", -1, 10, "FAST", false, QColor()},
        {0, QVariant(), "FA0111", -1, 10, "FAST", true, yellow}, // no inactive colour: sale test
        {0, "16777215", "FA0111", -1, 10, "FAST", true, white},
        {2, "16777215", "FA0001", 10, 11, "FAST", false, QColor()},
        {2, "16777215", "FA0001", 10, 10.99, "FAST", false, red},
        {2, "16777215", "FA0001", 10, 10.99, "FAST", true, green},
        {2, "16777215", "FA0001", 10, 10.99, "TCI", false, QColor()},
        {2, "16777215", "FA0111", 10, 10.99, "FAST", false, blue},
        {2, "16777215", "FA0001", -1, 10, "FAST", false, red}, // the ERP's cost check fails
    };
    int n = 0;
    for (const auto& c : cases) {
        // The quota variant's customer checks of an opened quote are not this test's.
        setDefaults({{"Configure", 0},
                     {"idInactiveItemColour", c.inactiveColour},
                     {"idSaleItemColour", "65535"}});
        w->checkSalePrice = [&](const QString&, const QString&, const QString&) {
            return c.onSale;
        };
        w->checkCost = [](const QString&, const QString&, double) { return false; };
        const int id = quoteWith(
            QString("COL-%1").arg(++n),
            {{1, 20, c.item, 1, c.price, {{"deCost", c.cost}, {"deCategory", c.category}}}});
        open(id);
        if (c.configure == 2) {
            setDefaults({{"Configure", 2}});
            g_rsDetails.setAbsolutePosition(1);
            w->Check_DetailColours(1);
        }
        grid().setCurrentCell(1, 3);
        EXPECT_EQ(grid().CellBackColor(), c.expected) << n;
    }

    // An inactive colour that is no number is told; the cell keeps no colour, not even a sale's.
    setDefaults(
        {{"Configure", 0}, {"idInactiveItemColour", "teal"}, {"idSaleItemColour", "65535"}});
    w->checkSalePrice = [](const QString&, const QString&, const QString&) { return true; };
    const int id = quoteWith("COL-BAD", {{1, 20, "FA0111", 1, 10}});
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        open(id);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().at(0).title, "Bravanto Error");
    }
    grid().setCurrentCell(1, 3);
    EXPECT_EQ(grid().CellBackColor(), QColor());
}

// During an automatic transfer an inactive item fails the quote's transfer instead of being
// coloured, and no sale colour takes the place of the inactive one.
TEST_P(DetailGridTest, AnInactiveItemOfAnAutomaticTransferGetsNoColour) {
    setDefaults(
        {{"Configure", 0}, {"idInactiveItemColour", QVariant()}, {"idSaleItemColour", "65535"}});
    w->checkSalePrice = [](const QString&, const QString&, const QString&) { return true; };
    const int id = quoteWith("COL-AUTO", {{1, 20, "FA0111", 1, 10}});
    g_bolAutoTransfer = true;
    g_bolAutoTransferError = false;
    open(id);
    const bool failed = g_bolAutoTransferError;
    g_bolAutoTransfer = g_bolAutoTransferError = false;
    EXPECT_TRUE(failed);
    grid().setCurrentCell(1, 3);
    EXPECT_EQ(grid().CellBackColor(), QColor());
}

TEST_P(DetailGridTest, LocationQuantitiesOfTheCurrentLine) {
    const struct {
        int locDetail;
        bool fract;
        QString location;
        double factor;
        QStringList row1, row2;
    } cases[] = {
        {0,
         false,
         "1",
         1,
         {"1 - Vancouver Warehouse", "136", "24", "100", "112", "EA"},
         {"All Locations", "533", "30", "190", "503", "EA"}},
        {0,
         true,
         "2",
         1,
         {"2 - Calgary Depot", "397.0000", "6.0000", "90.0000", "391.0000", "EA"},
         {"All Locations", "533.0000", "30.0000", "190.0000", "503.0000", "EA"}},
        {1,
         true,
         "1",
         12,
         {"1 - Vancouver Warehouse", "11.3333", "2.0000", "8.3333", "9.3333", "CASE"},
         {"All Locations", "44.4166", "2.5000", "15.8333", "41.9166", "CASE"}},
        {0,
         false,
         "9",
         1,
         {"9 - ", "0", "0", "0", "0", "EA"},
         {"All Locations", "533", "30", "190", "503", "EA"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        setDefaults({{"mdLocDetail", c.locDetail}});
        g_bolFractQty = c.fract;
        const int id =
            quoteWith(QString("LOC-%1").arg(++n), {{1,
                                                    20,
                                                    "FA0001",
                                                    1,
                                                    10,
                                                    {{"deLocation", c.location},
                                                     {"deConvFactor", c.factor},
                                                     {"deUofM", c.factor == 1 ? "EA" : "CASE"}}}});
        open(id);
        grid().setCurrentCell(1, 5);
        w->Show_LocationDetails(true);
        const ui::FlexGrid& loc = *w->msfgLocation;
        EXPECT_EQ(loc.TextMatrix(0, 0), grid().TextMatrix(1, 3)) << n;
        QStringList row1, row2;
        for (int c2 = 0; c2 < 6; ++c2)
            row1 << loc.TextMatrix(1, c2), row2 << loc.TextMatrix(2, c2);
        EXPECT_EQ(row1, c.row1) << n;
        EXPECT_EQ(row2, c.row2) << n;
    }
    g_bolFractQty = false;
    // No line to show: the empty state.
    w->Show_LocationDetails(false);
    EXPECT_EQ(w->msfgLocation->TextMatrix(1, 0), "Location");
    EXPECT_EQ(w->msfgLocation->TextMatrix(2, 4), "0");
    EXPECT_EQ(w->msfgLocation->TextMatrix(0, 4), "Available");
}

// The location quantities read as part of the window's surface: cells, the area past them and
// the grid lines in the button face, the figures in the button text.
TEST_P(DetailGridTest, LocationQuantitiesLieOnTheButtonFace) {
    auto* table = w->msfgLocation->findChild<QTableView*>();
    ASSERT_TRUE(table);
    const QPalette system = QApplication::palette();
    const QColor face = system.color(QPalette::Active, QPalette::Button);
    // As the grid shows while enabled; greyed, its texts are the window's matter.
    const QPalette shown = table->palette();
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Base), face);
    EXPECT_EQ(
        table->viewport()->palette().color(QPalette::Active, table->viewport()->backgroundRole()),
        face);
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Text),
              system.color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(w->msfgLocation->GridColor(), face);
}

TEST_P(DetailGridTest, CustomerItemsAreMappedFromTheLines) {
    addRow("CustItemMap", {{"AccpacID", "1100"},
                           {"APItem", "FA0001"},
                           {"CustItem", "O'Brien"},
                           {"Description", "Screws"}});
    const struct {
        QString custItem, item, customer;
        bool notMapped;
    } cases[] = {{"O'Brien", "FA0001", "1100", false},
                 {"OBRIEN", "FA0001", "1100", true},
                 {"", "FA0001", "1100", false},
                 {"X", "", "1100", false},
                 {"X", "FA0001", " ", false}};
    for (const auto& c : cases)
        EXPECT_EQ(w->Not_Mapped(c.custItem, c.item, c.customer), c.notMapped)
            << c.custItem.toStdString();

    const int id = quoteWith(
        "MAP-1", {{1, 20, "FA0001", 1, 10, {{"deCustItem", "CUST-1"}}},
                  {2, 20, "FA0001", 1, 10},
                  {3, 21, "", 0, 0, {{"deCustItem", "COMMENT"}}},
                  {4, 20, "TO0002", 1, 10, {{"deCustItem", "CUST-2"}, {"deDesc", "Nails"}}}});
    open(id);
    w->Map_CurrentDetailItem();
    EXPECT_EQ(status(), "2Sage Accpac ERP Items mapped.");
    EXPECT_EQ(count("CustItemMap", "AccpacID = '1100'"), 3);
    EXPECT_EQ(count("CustItemMap", "CustItem = 'CUST-1' AND APItem = 'FA0001'"), 1);
    EXPECT_EQ(scalar("SELECT Description FROM CustItemMap WHERE CustItem = 'CUST-2'").toString(),
              "Nails");

    // Typing an unmapped customer number on a line with an item offers the mapping.
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    setDefaults({{"mdShowCustItem", 1}});
    open(id);
    ASSERT_TRUE(type(2, 4, "MINE-2"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().title, "Item Not Mapped");
    EXPECT_EQ(count("CustItemMap", "CustItem = 'MINE-2' AND APItem = 'FA0001'"), 1);

    g_udtQuote.CustFrom = 1;
    w->Map_CurrentDetailItem();
    EXPECT_EQ(status(), "No Item numbers to map.");

    // An insert the database refuses is told and the command ends without a count.
    g_udtQuote.CustFrom = 0;
    cnn().execute("ALTER TABLE CustItemMap RENAME TO CustItemMapGone");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        w->Map_CurrentDetailItem();
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    cnn().execute("ALTER TABLE CustItemMapGone RENAME TO CustItemMap");
    EXPECT_EQ(status(), "Preparing to Map Sage Accpac ERP and Customer Item numbers...");
}

// A customer number typed on a line without item brings the mapped item; one that maps to
// none is told and emptied. An unmapped number kept on a line stays shown through its later
// entries.
TEST_P(DetailGridTest, ACustomerItemNumberBringsItsMappedItem) {
    addRow("CustItemMap", {{"AccpacID", "1100"},
                           {"APItem", "TO0002"},
                           {"CustItem", "NAILS"},
                           {"Description", "Nails"}});
    setDefaults({{"mdShowCustItem", 1}});
    const int id = quoteWith("CMAP-1", {{1, 20, "FA0001", 1, 10}, {2, 20, "", 1, 0}});
    open(id);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(type(2, 4, "BOLTS"));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.prompts()[0], "The mapped Customer Item number that you entered does "
                                      "not exist.\r\nPlease re-enter the Customer Item number "
                                      "or use the finder.");
        EXPECT_EQ(w->m_detailEditor->editor()->text(), "");
        EXPECT_EQ(lineValue(2, "deCustItem").toString(), "BOLTS");
    }
    EXPECT_TRUE(type(2, 4, "NAILS"));
    EXPECT_EQ(lineValue(2, "APItem").toString(), "TO0002");
    EXPECT_EQ(grid().TextMatrix(2, 4), "NAILS");
    EXPECT_GT(lineValue(2, "deQuotedPrice").toDouble(), 0);

    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbNo);
    EXPECT_TRUE(type(1, 4, "MINE-1"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Item Not Mapped");
    EXPECT_EQ(count("CustItemMap", "CustItem = 'MINE-1'"), 0);
    EXPECT_EQ(lineValue(1, "APItem").toString(), "FA0001");
    EXPECT_TRUE(type(1, 6, "2"));
    EXPECT_EQ(grid().TextMatrix(1, 4), "MINE-1");
    EXPECT_EQ(lineValue(1, "deCustItem").toString(), "MINE-1");
}

// A customer item picked from the list whose item the ERP no longer has stays in the line, its
// cell and the editor, which leaving the cell then checks as typed; nothing else changes.
TEST_P(DetailGridTest, APickedCustomerItemWithoutItsItemStaysInTheEditor) {
    addRow("CustItemMap", {{"AccpacID", "1100"},
                           {"APItem", "GONE01"},
                           {"CustItem", "GONE"},
                           {"Description", "Gone"}});
    setDefaults({{"mdShowCustItem", 1}});
    open(quoteWith("CPICK-1", {{1, 20, "FA0001", 1, 10}}));
    const QString description = grid().TextMatrix(1, 5);
    ASSERT_TRUE(w->m_detailEditor->editCell(1, 4));
    ui::ScriptedResponder boxes;
    boxes.answerModal([](QDialog& d) {
        auto& finder = static_cast<frmVEVovado&>(d);
        for (int r = 1; r < finder.flgFinder->Rows(); ++r)
            if (finder.flgFinder->TextMatrix(r, 0).trimmed() == "GONE") {
                finder.flgFinder->setCurrentCell(r, 0);
                finder.gkbSelect->setEnabled(true);
                finder.gkbSelect->click();
                return;
            }
        ADD_FAILURE() << "the list has no GONE";
        finder.gkbCancel->click();
    });
    w->m_detailEditor->finderButton()->click();
    EXPECT_EQ(lineValue(1, "deCustItem").toString(), "GONE");
    EXPECT_EQ(grid().TextMatrix(1, 4), "GONE");
    EXPECT_EQ(grid().TextMatrix(1, 5), description);
    EXPECT_TRUE(w->m_detailEditor->isEditing());
    EXPECT_EQ(grid().Col(), 4);
    EXPECT_EQ(w->m_detailEditor->editor()->text(), "GONE");
    EXPECT_TRUE(w->m_bolDetailChanged);
}

TEST_P(DetailGridTest, LinesShipNoEarlierThanTheQuote) {
    const int id =
        quoteWith("SHIP-1", {{1, 20, "FA0001", 1, 10, {{"deShipDate", QDate(2031, 3, 1)}}},
                             {2, 20, "FA0001", 1, 10, {{"deShipDate", QDate(2031, 3, 14)}}},
                             {3, 20, "FA0001", 1, 10, {{"deShipDate", QDate(2031, 3, 20)}}},
                             {4, 21, "", 0, 0, {{"deShipDate", QDate(2031, 3, 1)}}}});
    open(id);
    g_rsDetails.setAbsolutePosition(3);
    g_udtQuote.quDateShip = QDate(2031, 3, 15).startOfDay();
    w->checkDetailShipDate();
    const QDate expected[] = {{2031, 3, 15}, {2031, 3, 15}, {2031, 3, 20}, {2031, 3, 1}};
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(lineValue(line, "deShipDate").toDate(), expected[line - 1]) << line;
    EXPECT_EQ(grid().TextMatrix(1, 20), grid().TextMatrix(2, 20));
    EXPECT_NE(grid().TextMatrix(1, 20), grid().TextMatrix(3, 20));
    // The moved dates are stored with the next save.
    EXPECT_TRUE(w->m_bolDetailChanged);
    w->m_bolQuoteChanged = true;
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(count("Details", "QuoteID = ? AND deShipDate < ? AND deDType = 20",
                    {id, QDate(2031, 3, 15)}),
              0);
}

// The ship date's calendar opens on the line's stored date, whatever has been typed since, and
// on today for a line without one; a clicked day goes into the line at once.
TEST_P(DetailGridTest, TheShipDateCalendarOpensOnTheLinesDate) {
    const QDate stored(2031, 1, 20);
    open(quoteWith("CAL-1", {{1, 20, "FA0001", 1, 10, {{"deShipDate", stored}}},
                             {2, 20, "FA0001", 1, 10, {{"deShipDate", QDate(1899, 12, 31)}}}}));
    ui::ScriptedResponder boxes;
    clickCell(1, 20);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    QLineEdit* editor = w->m_detailEditor->editor();
    editor->setText(runtime::shortDate(QDate(2031, 2, 20)));
    press(Qt::Key_F5);
    QCalendarWidget* calendar = w->m_detailEditor->calendar();
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), stored);
    emit calendar->clicked(QDate(2031, 4, 2));
    EXPECT_EQ(lineValue(1, "deShipDate").toDate(), QDate(2031, 4, 2));
    EXPECT_EQ(grid().TextMatrix(1, 20), runtime::shortDate(QDate(2031, 4, 2)));

    clickCell(2, 20);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    press(Qt::Key_F5);
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    calendar->hide();
}

TEST_P(DetailGridTest, TheFinderButtonTakesAPickLikeATypedValue) {
    const int id = quoteWith("PICK-1", {{1, 20, "FA0001", 1, 10, {{"deLocation", "1"}}}});
    open(id);
    ASSERT_TRUE(w->m_detailEditor->editCell(1, 22));
    ui::ScriptedResponder boxes;
    boxes.answerModal(pickInFinder("2"));
    w->m_detailEditor->finderButton()->click();
    EXPECT_EQ(lineValue(1, "deLocation").toString(), "2");
    EXPECT_EQ(grid().TextMatrix(1, 22), "2");
    EXPECT_EQ(w->msfgLocation->TextMatrix(1, 0), "2 - Calgary Depot");
    EXPECT_TRUE(w->m_bolDetailChanged);

    // The line's own price list picked again prices the line again.
    QString list = "RETAIL", currency = "CAD";
    modGeneral::bvPriceLine priceLine;
    const double listPrice =
        modGeneral::Return_BasePrice("FA0001", list, currency, 0, 1, priceLine);
    ASSERT_NE(listPrice, 10);
    ASSERT_DOUBLE_EQ(lineValue(1, "deQuotedPrice").toDouble(), 10);
    ASSERT_TRUE(w->m_detailEditor->editCell(1, 21));
    boxes.answerModal(pickInFinder("RETAIL"));
    w->m_detailEditor->finderButton()->click();
    EXPECT_EQ(lineValue(1, "dePriceList").toString(), "RETAIL");
    EXPECT_DOUBLE_EQ(lineValue(1, "deQuotedPrice").toDouble(), listPrice);

    // Leaving a new line's empty item number is pointed out; a unit, price or cost needs the
    // line's item first.
    w->Add_OneItem(20, true);
    ui::ScriptedResponder more;
    more.answer(ui::vbOK).answer(ui::vbOK);
    ASSERT_TRUE(w->m_detailEditor->editCell(2, 9));
    w->picFloat_Click();
    ASSERT_EQ(more.prompts().size(), 2);
    EXPECT_EQ(more.boxes().at(0).title, "Missing Item Number");
    EXPECT_EQ(more.boxes().at(1).title, "Missing Information");
}

TEST_P(DetailGridTest, TheItemFinderFillsTheLine) {
    const int id = quoteWith("FIND-1", {{1, 20, "FA0001", 2, 10}});
    open(id);
    w->Add_OneItem(20, true);
    ASSERT_TRUE(w->m_detailEditor->editCell(2, 3));
    { // Closed without a choice: nothing changes; the ERP's own database is let go.
        g_cnnAccpac = std::make_unique<adodb::Connection>();
        ui::ScriptedResponder boxes;
        boxes.answerModal([](QDialog& d) { d.reject(); });
        w->m_detailEditor->finderButton()->click();
        EXPECT_EQ(lineValue(2, "APItem").toString().trimmed(), "");
        EXPECT_EQ(grid().Col(), 3);
        EXPECT_FALSE(g_cnnAccpac);
    }
    ui::ScriptedResponder boxes;
    boxes.answerModal(pickInFinder("EL0005"));
    w->m_detailEditor->finderButton()->click();
    EXPECT_EQ(lineValue(2, "APItem").toString(), "EL0005");
    EXPECT_EQ(grid().TextMatrix(2, 3), "EL-0005");
    EXPECT_EQ(grid().TextMatrix(2, 5), "Wire 14/2 12mm");
    EXPECT_FALSE(grid().TextMatrix(2, 9).isEmpty());
    EXPECT_EQ(grid().Col(), 6);
    EXPECT_EQ(w->msfgLocation->TextMatrix(0, 0), "EL-0005");
    EXPECT_EQ(status(), "Retrieved information for Item EL-0005.");
    EXPECT_TRUE(w->m_bolDetailChanged);
    EXPECT_EQ(boxes.unexpectedCount(), 0);
}

// An ERP item the finder fills the line with, without a price and so without a cost, shows a
// cost of 0.00; one with a cost shows it.
TEST_P(DetailGridTest, TheItemFinderShowsNoCostAsZero) {
    const int id = quoteWith("FIND-2", {{1, 20, "FA0001", 2, 10}});
    open(id);
    w->Add_OneItem(20, true);
    ASSERT_TRUE(w->m_detailEditor->editCell(2, 3));
    ui::ScriptedResponder boxes;
    boxes.answerModal(pickInFinder("EL0005"));
    w->m_detailEditor->finderButton()->click();
    ASSERT_EQ(lineValue(2, "APItem").toString(), "EL0005");
    ASSERT_GE(lineValue(2, "deCost").toDouble(), 0);
    QString currency = "CAD";
    EXPECT_EQ(grid().TextMatrix(2, 17),
              modGeneral::Display_AccpacCurrency(lineValue(2, "deCost"), currency, false));

    g_objSession->store().execute("DELETE FROM \"IC0480\" WHERE \"ITEMNO\" = ?", {"EL0005"});
    w->Add_OneItem(20, true);
    ASSERT_TRUE(w->m_detailEditor->editCell(3, 3));
    boxes.answerModal(pickInFinder("EL0005")).answer(ui::vbOK); // no pricing unit
    w->m_detailEditor->finderButton()->click();
    EXPECT_EQ(boxes.boxes().last().title, "Base Pricing Unit Unavailable");
    ASSERT_EQ(lineValue(3, "APItem").toString(), "EL0005");
    ASSERT_EQ(lineValue(3, "deCost").toDouble(), -1);
    EXPECT_EQ(grid().TextMatrix(3, 17), "0.00");
    EXPECT_EQ(boxes.unexpectedCount(), 0);
}

TEST_P(DetailGridTest, ColumnWidthsFromTheCompanyOrFromTheTexts) {
    const int id = quoteWith("WIDTH-1", {{1}});
    setDefaults({{"mdQtyVerify", 0}, {"mdShowCustItem", 1}});
    open(id);
    grid().setColWidth(7, 500);
    w->Default_ColumnWidths();
    EXPECT_EQ(grid().ColWidth(5), 2640);
    EXPECT_EQ(grid().ColWidth(24), engine() == bvtest::Engine::PostgreSQL ? 960 : 1710);
    EXPECT_EQ(grid().ColWidth(7), 0); // hidden by the company again
    EXPECT_EQ(grid().ColWidth(4), 1230);

    grid().setTextMatrix(1, 5, QString(60, 'W'));
    w->Autosize_DetailColumns();
    EXPECT_GT(grid().ColWidth(5), 2640);
    EXPECT_GT(grid().ColWidth(0), 150);
    EXPECT_EQ(grid().ColWidth(8), 0);

    // Only the columns the company's settings switch off stay hidden: the quota variant's
    // discount, profit and margin columns, hidden as its quotes open, get their widths from
    // either entry of the Details menu.
    setDefaults({{"Configure", 2}});
    for (QAction* widths : {w->mnuDetailSub[12], w->mnuDetailSub[11]}) {
        SCOPED_TRACE(widths->text().toStdString());
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK); // the customer's overdue invoices
        open(id);
        ASSERT_EQ(grid().ColWidth(14), 0);
        ASSERT_TRUE(widths->isEnabled());
        widths->trigger();
        for (int col : {14, 15, 16, 18, 19})
            EXPECT_GT(grid().ColWidth(col), 0) << col;
        for (int col : {7, 8})
            EXPECT_EQ(grid().ColWidth(col), 0) << col;
    }
}

TEST_P(DetailGridTest, GridKeysInsertDeleteAndOpenComments) {
    const int id = quoteWith("KEYS-1", {{1}, {2, 20, "FA0001", 3, 10}});
    open(id);
    const auto press = [&](int row, int col, Qt::Key key) {
        grid().setCurrentCell(row, col);
        grid().setFocus();
        QTest::keyClick(QApplication::focusWidget(), key);
    };
    // Insert on a line puts a new item line after it and opens its item number.
    press(1, 0, Qt::Key_Insert);
    ASSERT_EQ(g_rsDetails.recordCount(), 3);
    EXPECT_EQ(lineValue(2, "APItem").toString().trimmed(), "");
    EXPECT_DOUBLE_EQ(lineValue(3, "deQuantity").toDouble(), 3);
    EXPECT_EQ(grid().TextMatrix(3, 0), "3");
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 3);
    EXPECT_TRUE(w->m_detailEditor->isEditing());

    // Delete removes a line without a question, a stored one from the database at once.
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK); // the item number left empty
        press(2, 0, Qt::Key_Delete);
        EXPECT_EQ(g_rsDetails.recordCount(), 2);
        EXPECT_EQ(boxes.prompts().size(), 1);
    }
    {
        ui::ScriptedResponder boxes;
        press(2, 0, Qt::Key_Delete);
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 1);
    }

    // F5 on the comments cell opens the line's comments and instructions.
    ui::ScriptedResponder boxes;
    QString shown;
    boxes.answerModal([&](QDialog& d) {
        shown = d.objectName();
        d.reject();
    });
    press(1, 26, Qt::Key_F5);
    EXPECT_EQ(shown, "frmDetComIn");
}

// The comments and instructions hang on a stored line: F5 on a line never stored asks to save
// it first, and opens the window only on the line then stored.
TEST_P(DetailGridTest, CommentsOfALineNeverStoredAskToSaveItFirst) {
    const int id = quoteWith("COMNEW-1", {{1}});
    open(id);
    clickCell(1, 0);
    press(Qt::Key_Insert);
    ASSERT_EQ(g_rsDetails.recordCount(), 2);
    QTest::keyClicks(QApplication::focusWidget(), "FA0001");
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        ui::ScriptedResponder boxes;
        boxes.answer(yes ? ui::vbYes : ui::vbNo);
        QString shown;
        if (yes)
            boxes.answerModal([&](QDialog& d) {
                shown = d.objectName();
                d.reject();
            });
        clickCell(2, 26);
        press(Qt::Key_F5);
        ASSERT_FALSE(boxes.boxes().isEmpty());
        EXPECT_EQ(boxes.boxes().first().title, "Quote/Detail line Not Saved");
        EXPECT_EQ(boxes.boxes().first().prompt,
                  "The Quote/Detail line has not been saved.\r\nThe Quote/Detail line must be "
                  "saved before a\r\nComment/Instruction can be added.\r\n\nDo you want "
                  "to save the Quote/Detail line?");
        EXPECT_EQ(shown, yes ? "frmDetComIn" : "");
        EXPECT_EQ(count("Details", "QuoteID = ?", {id}), yes ? 2 : 1);
        EXPECT_EQ(lineValue(2, "QuoteID").toInt(), yes ? id : 0);
    }
}

// Yes to the question before the comments of a line never stored runs the header save: a blank
// line is no line to store, so the new quote is stored without it and no comments window opens.
// A line with an item after a blank one is stored with the quote and opens its comments.
TEST_P(DetailGridTest, CommentsOfABlankLineNeverStoredAnsweredYesSaveTheHeader) {
    newQuoteFor1100("Comments first");
    clickCell(1, 5); // a quote's first line
    ASSERT_EQ(g_rsDetails.recordCount(), 1);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK).answer(ui::vbYes); // Missing Item Number; Not Saved
        clickCell(1, 26);
        press(Qt::Key_F5);
        EXPECT_EQ(bvtest::boxTitles(boxes),
                  (QStringList{"Missing Item Number", "Quote/Detail line Not Saved"}));
        ASSERT_NE(g_udtQuote.QuoteID, 0);
        EXPECT_EQ(
            count("Quote", "QuoteID = ? AND quDesc = ?", {g_udtQuote.QuoteID, "Comments first"}),
            1);
        EXPECT_EQ(count("Details", "QuoteID = ?", {g_udtQuote.QuoteID}), 0);
        EXPECT_EQ(g_rsDetails.recordCount(), 1);
    }

    newQuoteFor1100("Comments second");
    clickCell(1, 5);
    ui::ScriptedResponder boxes;
    press(Qt::Key_Insert);
    ASSERT_EQ(g_rsDetails.recordCount(), 2);
    ASSERT_TRUE(w->m_detailEditor->isEditing() && grid().Row() == 2 && grid().Col() == 3);
    QTest::keyClicks(w->m_detailEditor->editor(), "FA0001");
    clickCell(2, 26);
    boxes.answer(ui::vbYes);
    QString shown;
    boxes.answerModal([&](QDialog& d) {
        shown = d.objectName();
        d.reject();
    });
    press(Qt::Key_F5);
    EXPECT_TRUE(bvtest::boxTitles(boxes).contains("Quote/Detail line Not Saved"));
    EXPECT_EQ(shown, "frmDetComIn");
    ASSERT_NE(g_udtQuote.QuoteID, 0);
    EXPECT_EQ(
        count("Details", "QuoteID = ? AND Line = 1 AND APItem = ?", {g_udtQuote.QuoteID, "FA0001"}),
        1);
}

// What whole units on hand at the line's location do not cover is short; the transfer ships
// what they cover.
TEST_P(DetailGridTest, AQuantityTheStockDoesNotCoverIsPointedOut) {
    setDefaults({{"mdQtyVerify", 1}});
    const int id = quoteWith(
        "STOCK-G", {{1, 20, "FA0001", 1, 10, {{"deLocation", "2"}, {"deManualPrice", 1}}}});
    open(id);
    ui::ScriptedResponder boxes;
    EXPECT_TRUE(type(1, 6, "397")); // 397 on hand at the Calgary depot
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_DOUBLE_EQ(lineValue(1, "deQtyTransfer").toDouble(), 397);
    boxes.answer(ui::vbOK);
    EXPECT_TRUE(type(1, 6, "400"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Insufficient Quantities on Hand");
    EXPECT_DOUBLE_EQ(lineValue(1, "deQuantity").toDouble(), 400);
    EXPECT_DOUBLE_EQ(lineValue(1, "deQtyTransfer").toDouble(), 397);
    EXPECT_EQ(grid().TextMatrix(1, 7), "397");
    EXPECT_EQ(grid().TextMatrix(1, 8), "3");
}

TEST_P(DetailGridTest, EscapePutsBackTheTextOfTheCellBeingEdited) {
    const int id =
        quoteWith("ESC-1", {{1}, {2, 20, "FA0001", 4, 50, {{"deDiscPer", 5}, {"deDiscount", 10}}}});
    open(id);
    const QString amount = grid().TextMatrix(2, 15);
    ASSERT_NE(amount.trimmed(), grid().TextMatrix(2, 14).trimmed());
    // A click on the line's "Discount %", Tab to "Discount Amount", Escape.
    grid().scrollToCell(2, 14);
    QTest::mouseClick(grid().cellArea(), Qt::LeftButton, {},
                      grid().cellArea()->mapFrom(&grid(), grid().cellRect(2, 14).center()));
    QLineEdit* box = w->m_detailEditor->editor();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(grid().Col(), 15);
    QTest::keyClicks(box, "7");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), amount);
    // Leaving the cell changes nothing.
    QTest::mouseClick(w->txtReference, Qt::LeftButton);
    EXPECT_EQ(grid().TextMatrix(2, 15), amount);
    EXPECT_DOUBLE_EQ(lineValue(2, "deDiscount").toDouble(), 10);
    EXPECT_DOUBLE_EQ(lineValue(2, "deDiscPer").toDouble(), 5);
}

// Leaving the unit cell for a comment box puts the cell editor away with its finder button, so
// neither stays over the line left.
TEST_P(DetailGridTest, TheUnitsFinderButtonGoesWhenItsCellIsLeft) {
    open(quoteWith("UOM-1", {{1}, {2, 21, "", 0, 0, {{"deComment", "Handle with care"}}}}));
    clickCell(1, 9);
    ui::GridEditor& editor = *w->m_detailEditor;
    ASSERT_TRUE(editor.isEditing());
    ASSERT_TRUE(editor.finderButton()->isVisible());
    QLineEdit* box = commentBoxOf(2);
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_FALSE(editor.finderButton()->isVisible());
    EXPECT_FALSE(editor.editor()->isVisible());
    EXPECT_FALSE(editor.isEditing());
}

// A comment box clicked makes its line the grid's current line: the Details menu's commands act
// on it, and it offers no item finder.
TEST_P(DetailGridTest, AClickedCommentBoxIsTheLineTheDetailCommandsActOn) {
    const int id =
        quoteWith("BOX-1", {{1}, {2, 21, "", 0, 0, {{"deComment", "Handle with care"}}}, {3}});
    open(id);
    clickCell(1, 5);
    QLineEdit* box = commentBoxOf(2);
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_FALSE(w->mnuDetailSub[6]->isEnabled());
    ASSERT_TRUE(w->mnuDetailSub[4]->isEnabled());
    ui::ScriptedResponder boxes;
    w->mnuDetailSub[4]->trigger();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(count("Details", "QuoteID = ? AND deDType = 21", {id}), 0);
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 2);
}

// A comment box taking the focus turns off the two item finder entries and nothing else: Remove
// Detail keeps the state it had.
TEST_P(DetailGridTest, ACommentBoxTakingTheFocusLeavesRemoveDetailAsItWas) {
    const int id =
        quoteWith("BOX-2", {{1}, {2, 21, "", 0, 0, {{"deComment", "Handle with care"}}}});
    open(id);
    // A quote just opened has no current line: nothing to remove.
    ASSERT_FALSE(w->mnuDetailSub[4]->isEnabled());
    ASSERT_FALSE(w->mnuPopDetSub[8]->isEnabled());
    QLineEdit* box = commentBoxOf(2);
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_FALSE(w->mnuDetailSub[6]->isEnabled());
    EXPECT_FALSE(w->mnuPopDetSub[3]->isEnabled());
    EXPECT_FALSE(w->mnuDetailSub[4]->isEnabled());
    EXPECT_FALSE(w->mnuPopDetSub[8]->isEnabled());
}

BV_INSTANTIATE_ENGINES(DetailGridTest);

// Leaving the lines for a header control takes the cell being typed and starts the lines again
// from the top, without a current line; after the lines' finder the first such move keeps them
// where the finder was used.
TEST_P(DetailGridTest, TheHeaderTakingTheFocusFromTheLinesStartsThemFromTheTop) {
    QList<Line> lines;
    for (int n = 1; n <= 30; ++n)
        lines << Line{n};
    open(quoteWith("TOP-1", lines));
    w->vsbMain->setValue(15);
    const int top = grid().TopRow();
    ASSERT_GT(top, 1);
    clickCell(top + 1, 5);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    w->m_detailEditor->editor()->selectAll();
    QTest::keyClicks(w->m_detailEditor->editor(), "Typed on");
    ASSERT_TRUE(w->mnuDetailSub[3]->isEnabled());
    QTest::mouseClick(w->txtDesc, Qt::LeftButton);
    ASSERT_TRUE(w->txtDesc->hasFocus());
    EXPECT_EQ(lineValue(top + 1, "deDesc").toString(), "Typed on");
    EXPECT_EQ(grid().Row(), 0);
    EXPECT_EQ(grid().TopRow(), 1);
    EXPECT_EQ(grid().LeftCol(), 0);
    EXPECT_EQ(w->m_lngTopRecord, 1);
    EXPECT_EQ(w->vsbMain->value(), 1);
    for (QAction* off :
         {w->mnuDetailSub[3], w->mnuPopDetSub[7], w->mnuDetailSub[4], w->mnuPopDetSub[8]})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    EXPECT_FALSE(w->lmeFloat->isVisible());

    // After the finder of a line the lines stay put, once.
    w->vsbMain->setValue(15);
    const int found = grid().TopRow();
    ASSERT_TRUE(w->m_detailEditor->editCell(found + 1, 22));
    ui::ScriptedResponder boxes;
    boxes.answerModal(pickInFinder("2"));
    w->m_detailEditor->finderButton()->click();
    ASSERT_EQ(lineValue(found + 1, "deLocation").toString(), "2");
    QApplication::setActiveWindow(w.get()); // the finder gone, the window is the user's again
    QTest::mouseClick(w->txtDesc, Qt::LeftButton);
    EXPECT_TRUE(w->txtDesc->hasFocus());
    EXPECT_EQ(grid().TopRow(), found);
    EXPECT_EQ(grid().Row(), found + 1);
    EXPECT_FALSE(w->m_bolRestoreGrid);
    clickCell(found + 1, 5);
    QTest::mouseClick(w->txtDesc, Qt::LeftButton);
    EXPECT_EQ(grid().TopRow(), 1);
    EXPECT_EQ(grid().Row(), 0);
}
