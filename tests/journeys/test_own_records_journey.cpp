// Journey 5: an own customer and an own item: new, saved, found again through their finders.
#include "Journey.h"

#include "bravanto/Globals.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/itemwindow/ItemNumberBox.h"
#include "bravanto/itemwindow/frmItem.h"
#include "bravanto/quotewindow/frmMain.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace journey {
namespace {

// Drives the customer and item windows through simulated input and then checks the results both in
// the window's fields and in rows read over a separate database connection. Each test signs on for
// itself, opens its window from the main tool bar, fills in and saves a new record, then starts an
// empty one so that a later match can only come from the finder. Boxes and finders are announced
// with expectBox or expectWindow before the action that raises them. The item test also follows
// what happens to a new item that is abandoned without a number.
class OwnRecordsJourney : public JourneyTest {};

// Finds an action by its exact caption, ignoring blanks around it, and returns the first match. A
// caption that is not on the bar gives nullptr, which the callers here pass straight on to
// toolButton.
QAction* toolAction(QToolBar* bar, const QString& text) {
    for (QAction* a : bar->actions())
        if (a->text().trimmed() == text) return a;
    return nullptr;
}

TEST_P(OwnRecordsJourney, OwnCustomerSavedAndFoundAgain) {
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    user().toolButton(w->tlbMain, w->tlbButton[7]); // Customers
    user().settle();
    auto* customers = user().window<frmCustomer>("frmCustomer");
    // EXPECT rather than ASSERT: a dead tool button fails the test, yet the run goes on through
    // the menu and still exercises the rest of the window.
    EXPECT_NE(customers, nullptr) << "the tool bar's Customers opens no window";
    if (!customers) {
        user().menu(w->mnuConfigSub[7]); // Configure > Bravanto Customers
        customers = user().window<frmCustomer>("frmCustomer");
    }
    ASSERT_NE(customers, nullptr);
    user().picture("customers", customers);
    user().toolButton(customers->tlbCustomer, toolAction(customers->tlbCustomer, "New"));
    user().settle();
    user().typeInto(customers->lmeCustomerID, "JC100");
    user().key(Qt::Key_Tab);
    user().typeInto(customers->txtShortName, "JOURNEY");
    user().typeInto(customers->txtName, "Journey Hardware Ltd.");
    user().typeInto(customers->txtAddress1, "12 Test Street");
    user().typeInto(customers->txtCity, "Vancouver");
    user().typeInto(customers->txtProvState, "BC");
    user().typeInto(customers->txtCountry, "Canada");
    user().typeInto(customers->txtPCZip, "V5K 1A1");
    user().typeInto(customers->mebPhone, "6045550100");
    user().typeInto(customers->txtContact, "Jo Tester");
    user().picture("new customer", customers);
    user().clickTab(customers->sstCustomer, "Settings");
    for (const auto& [box, code] : {std::pair{customers->lmeGroupCode, "RTL"},
                                    {customers->lmePriceList, "RETAIL"},
                                    {customers->lmeTermsCode, "N30"},
                                    {customers->lmeTaxGroup, "BC"}}) {
        // Each code is left with Tab and settled before the next is typed, so whatever leaving one
        // box sets off is finished before the following box gets input.
        user().typeInto(box, code);
        user().key(Qt::Key_Tab);
        user().settle();
    }
    user().picture("settings", customers);
    user().toolButton(customers->tlbCustomer, toolAction(customers->tlbCustomer, "Save"));
    user().settle();
    user().picture("saved", customers);
    {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        adodb::Recordset row =
            db.query("SELECT cuFullName FROM Customer WHERE CustomerNumber = ?", {"JC100"});
        // Stops here when there is no row, since the next line reads a field of it.
        ASSERT_FALSE(row.eof()) << "the customer was not stored";
        EXPECT_EQ(row.value("cuFullName").toString().trimmed(), "Journey Hardware Ltd.");
    }

    // A new, empty customer; then the stored one found again through the window's finder.
    user().toolButton(customers->tlbCustomer, toolAction(customers->tlbCustomer, "New"));
    user().settle();
    // Guards the checks after the finder: were the old name still showing, they would pass without
    // anything having been loaded.
    EXPECT_EQ(customers->txtName->text(), QString());
    // Registered before the click on gkbCustomer below, because the finder opens during that click
    // and the lambda has to be waiting for it.
    user().expectWindow("frmVEVovado", [&](QWidget& finder) {
        EXPECT_TRUE(finder.windowTitle().contains("Customer"))
            << finder.windowTitle().toStdString();
        user().pick(finder, "JC100", "JC100");
    });
    user().click(customers->gkbCustomer);
    user().settle();
    user().picture("found again", customers);
    EXPECT_EQ(customers->lmeCustomerID->text().trimmed(), "JC100");
    EXPECT_EQ(customers->txtName->text(), "Journey Hardware Ltd.");
    EXPECT_EQ(customers->txtCity->text(), "Vancouver");
    EXPECT_EQ(customers->lmeTaxGroup->text().trimmed(), "BC");
}

// The stages build on each other: the item saved first is the one the finder later picks, and the
// row count taken after that save is the baseline for the dropped item at the end.
TEST_P(OwnRecordsJourney, OwnItemSavedNewLeftAndFoundAgain) {
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    user().toolButton(w->tlbMain, w->tlbButton[8]); // Items
    user().settle();
    auto* items = user().window<frmItem>("frmItem");
    ASSERT_NE(items, nullptr);
    user().picture("items", items);
    user().toolButton(items->tlbItem, items->tlbButton[2]); // New
    user().settle();
    // New starts from the demo's default structure; the user types it again all the same.
    EXPECT_EQ(items->lmeStructureCode->text().trimmed(), "STD");
    user().typeInto(items->lmeStructureCode, "STD");
    user().key(Qt::Key_Tab);
    user().settle();
    // Typed without the dash; the row is looked up below as JI-0001, so the test also covers the
    // number being formatted by its structure.
    user().typeInto(items->mebItem, "JI0001");
    user().key(Qt::Key_Tab);
    user().settle();
    user().typeInto(items->txtDescription, "Journey lamp");
    for (const auto& [box, code] : {std::pair{items->lmeCategory, "ELEC"},
                                    {items->lmeAccountSet, "NSTK"},
                                    {items->lmePriceList, "RETAIL"}}) {
        user().typeInto(box, code);
        user().key(Qt::Key_Tab);
        user().settle();
    }
    user().picture("general", items);
    // Its unit: EA, the stocking unit.
    user().clickTab(items->sstItems, "Units");
    user().clickCell(items->msfgUnits, 1, 0);
    user().type("EA");
    user().key(Qt::Key_Tab);
    user().settle();
    // The cell's rectangle is relative to the grid, while the double click goes to the inner cell
    // area, hence the mapping of its centre from one to the other. The effect is checked after
    // saving, where itStockUnit must be EA.
    const QRect stocking = items->msfgUnits->cellRect(1, 2);
    user().doubleClickAt(items->msfgUnits->cellArea(), items->msfgUnits->cellArea()->mapFrom(
                                                           items->msfgUnits, stocking.center()));
    user().settle();
    user().picture("units", items);
    user().toolButton(items->tlbItem, items->tlbButton[3]); // Save
    user().settle();
    user().picture("saved", items);
    // Counts over a fresh connection at each call, so two results can be compared across window
    // actions. COUNT returns one row even for an empty table, so no eof check is needed.
    const auto storedItems = [&] {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        return db.query("SELECT COUNT(*) AS n FROM Items").value("n").toInt();
    };
    {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        adodb::Recordset row =
            db.query("SELECT itDesc, itStockUnit FROM Items WHERE ItemNumber = ?", {"JI-0001"});
        ASSERT_FALSE(row.eof()) << "the item was not stored";
        EXPECT_EQ(row.value("itDesc").toString().trimmed(), "Journey lamp");
        EXPECT_EQ(row.value("itStockUnit").toString().trimmed(), "EA");
    }

    // New, then straight on to Search > Items: the new item cannot be saved without its number,
    // the box says so and the finder opens all the same.
    user().toolButton(items->tlbItem, items->tlbButton[2]); // New
    user().settle();
    // Taken after the first item is stored, so JI-0001 is already included and any later
    // difference comes from the abandoned items.
    const int stored = storedItems();
    EXPECT_EQ(items->txtDescription->text(), QString());
    // Both the box and the finder appear during the single menu call below, so both must be
    // registered before it.
    user().expectBox("Item Number Required", QMessageBox::Ok);
    user().expectWindow("frmVEVovado",
                        [&](QWidget& finder) { user().pick(finder, "JI-0001", "JI-0001"); });
    user().menu(items->mnuSearchSub[0]);
    user().settle();
    user().picture("found again", items);
    EXPECT_EQ(items->mebItem->text().trimmed(), "JI-0001");
    EXPECT_EQ(items->txtDescription->text(), "Journey lamp");
    user().checkpoint("new, then the finder");

    // New, then the window closed: it asks whether to complete the number; No closes it.
    user().toolButton(items->tlbItem, items->tlbButton[2]);
    user().settle();
    // Closing may delete the window, which would leave the plain pointer dangling. QPointer turns
    // null in that case, so the check below accepts a window that is either deleted or merely
    // hidden.
    QPointer<QWidget> window(items);
    user().expectBox("Item Number Required", QMessageBox::No);
    items->close(); // the title bar's close button
    user().settle();
    EXPECT_TRUE(!window || !window->isVisible()) << "the new item keeps the window open";
    user().checkpoint("new, then closed");
    // Compares the count instead of searching by number, because a wrongly stored item would have
    // no number to search for.
    EXPECT_EQ(storedItems(), stored) << "the dropped new item was stored";
}

// Parameterized tests run only once their suite is instantiated; this supplies the engines for
// both tests above.
BV_INSTANTIATE_ENGINES(OwnRecordsJourney);

} // namespace
} // namespace journey
