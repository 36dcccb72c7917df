/*
 * A test lists its lines as Line values, quoteWith stores them as a quote, and open loads that
 * quote into the window and the shared g_udtQuote and g_rsDetails. From there the helpers act as a
 * user does, with typed text, clicks, keys and menu choices sent to the real widgets, and
 * lineValue reads the outcome from the set. The window exists only after SetUp has run through,
 * and the helpers that act on it need it shown.
 */
#pragma once
// The quote window shown with ten lines a page, and quotes whose lines a case lists.
#include "WindowFixture.h"

#include "tests/program_support/UserInput.h"

#include "bravanto/Globals.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace detailtest {

struct Line {
    int line;
    int dType = 20;
    QString item = "FA0001";
    double quantity = 1;
    double price = 10;
    // Further columns by name, or other values for those that quoteWith fills in.
    QVariantMap more = {};
};

} // namespace detailtest

using detailtest::Line;

class DetailLinesTest : public bvtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from there, so it has to be asked
        // for before the window is used.
        if (IsSkipped() || HasFatalFailure()) return;
        showWindow();
        w->m_lngPageRows = 10;
    }

    int quoteWith(const QString& number, const QList<Line>& lines) {
        const int id = addQuote(number, {{"quCurCode", "CAD"}, {"quPriceList", "RETAIL"}});
        // One transaction for all lines, so that a long quote does not cost a commit for each row.
        cnn().beginTrans();
        for (const Line& l : lines) {
            // A line of type 21 is stored without an item and with item type 0, whatever the item
            // member says.
            QVariantMap row{{"QuoteID", id},
                            {"Line", l.line},
                            {"deDType", l.dType},
                            {"deIType", l.dType == 21 ? 0 : 30},
                            {"APItem", l.dType == 21 ? QStringLiteral("") : l.item},
                            {"dePriceList", "RETAIL"},
                            {"deUofM", "EA"},
                            {"deConvFactor", 1},
                            {"deQuantity", l.quantity},
                            {"deQuotedPrice", l.price},
                            {"deCost", -1},
                            {"deTaxClass1", "1"},
                            {"deTaxIncl1", "0"},
                            {"deShipDate", QDate(2031, 1, 15)}};
            // Comes last because insert replaces an existing key: {"deUofM", "BX"} in more wins
            // over the EA above.
            for (auto it = l.more.cbegin(); it != l.more.cend(); ++it)
                row.insert(it.key(), it.value());
            addRow("Details", row);
        }
        cnn().commitTrans();
        return id;
    }

    // An own item of the lamp category stocked by the each; its id.
    int ownItem(const QString& number) {
        addRow("Items", {{"ItemNumber", number},
                         {"itDesc", "Journey lamp"},
                         {"itStructureCode", "STD"},
                         {"itCategory", "ELEC"},
                         {"itAccountSet", "NSTK"},
                         {"itPriceList", "RETAIL"},
                         {"itStockUnit", "EA"}});
        // The new id is looked up by number, so each call in a test needs a number not yet in
        // Items.
        const int item = scalar("SELECT ItemID FROM Items WHERE ItemNumber = ?", {number}).toInt();
        addRow("IUnits",
               {{"ItemID", item}, {"umUnit", "EA"}, {"umConversion", 1}, {"umStocking", 1}});
        return item;
    }

    void open(int id) {
        w->Get_QuoteInfo(true, id, QString());
        // Stops open only; the calling test runs on with the failure recorded.
        ASSERT_EQ(g_udtQuote.QuoteID, id);
    }

    // Types into a cell and leaves it; whether the text was taken.
    bool type(int row, int col, const QString& text) {
        ui::GridEditor& editor = *w->m_detailEditor;
        // False here means that the cell cannot be edited, and false from commit that the text was
        // refused. The caller gets the same answer for both.
        if (!editor.editCell(row, col)) return false;
        editor.editor()->setText(text);
        return editor.commit();
    }

    QVariant lineValue(int line, const char* column) {
        // Counts rows of the set from 1, which equals the Line number only while the lines are
        // numbered without gaps. The set stays on that row afterwards.
        g_rsDetails.setAbsolutePosition(line);
        return g_rsDetails.value(QLatin1String(column));
    }

    ui::FlexGrid& grid() { return *w->msfgMain; }

    void clickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        bvtest::clickCell(grid(), row, col, button);
    }
    // The cell made current, then double-clicked.
    void doubleClickCell(int row, int col) {
        grid().setCurrentCell(row, col);
        // cellRect is in the grid's coordinates but the event goes to the cell area inside it, so
        // the point has to be converted.
        QTest::mouseDClick(grid().cellArea(), Qt::LeftButton, {},
                           grid().cellArea()->mapFrom(&grid(), grid().cellRect(row, col).center()));
    }
    // A key to whatever has the focus in the window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // focusWidget gives null while no window of the application is active. If nothing has the
        // focus even so, the key goes to the window.
        QApplication::setActiveWindow(w.get());
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : w.get(), key, modifiers);
    }
    // An entry of the lines' pop-up menu, which a right click on the cell brings up.
    void chooseFromPopup(int row, int col, QAction* entry) {
        clickCell(row, col, Qt::RightButton);
        QMenu& menu = *w->mnuPopDetail;
        ASSERT_TRUE(menu.isVisible());
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        // Clicks the entry where the menu draws it, so the choice passes through the menu as a
        // user's would.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
    }
    // The comment box laid over a line's row, or null.
    QLineEdit* commentBoxOf(int line) {
        // The middle of the row in the cell area's coordinates, matched against each box's top and
        // bottom. Hidden boxes are passed over, since they keep the place they last had.
        const int y = grid().cellArea()->mapFrom(&grid(), grid().cellRect(line, 2).center()).y();
        for (QLineEdit* box : w->txtComment)
            if (box->isVisible() && box->geometry().top() <= y && y <= box->geometry().bottom())
                return box;
        return nullptr;
    }
};
