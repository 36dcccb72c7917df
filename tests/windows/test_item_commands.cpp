// The own-item window's table of commands: every menu entry, tool bar button, pop-up entry and
// short-cut key, each doing what its Part gives it (or nothing, where it gives none).
#include "CommandTable.h"
#include "WindowsFixture.h"

#include "ErpSetup.h"

#include "bravanto/Globals.h"
#include "bravanto/itemwindow/ItemNumberBox.h"
#include "bravanto/itemwindow/frmItem.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/frmAbout.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "report/ReportState.h"
#include "report/frmReport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

using bvtest::Command;

// Runs the own-item window through a table of commands on one stored item, FA-2020, which SetUp
// creates together with its units, the item defaults and an optional field. Each row acts on the
// window, scripts the answers to its boxes and then checks the window or the database. The rows
// share one window and one database record, so their order matters: edits and saves come first,
// then the questions answered No, then New, Cancel and Close. Rows that need the stored item after
// the window was closed or changed load it again.
class ItemCommandsTest : public bvtest::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // These codes are what a new item starts with; the File > New row expects the category
        // FAST from here.
        cnn().execute("UPDATE Defaults SET mdOptFieldsIC = 1, idStructureCode = 'STD', "
                      "idCategory = 'FAST', idAccountSet = 'NSTK', idPriceList = 'RETAIL'");
        // The global recordset is read again after the update so that it carries the codes just
        // stored.
        g_rsDefaults = cnn().query("SELECT * FROM Defaults");
        g_bolMultiCurrIC = true;
        // A field the ERP adds to every item, for Add All.
        bvtest::insertErpRecord("IC0377", "IC",
                                {{"OPTFIELD", "CIGLEVEL"},
                                 {"LOCATION", 0},
                                 {"TYPE", 1},
                                 {"LENGTH", 10},
                                 {"INITFLAG", 1},
                                 {"DEFVAL", "GOLD"}});
        cnn().execute("INSERT INTO Items (ItemNumber, itDesc, itStructureCode, itCategory, "
                      "itAccountSet, itPriceList, itStockUnit, itWeight, itTaxAdded, Exported) "
                      "VALUES ('FA-2020', 'Stored', 'STD', 'FAST', 'NSTK', 'RETAIL', 'EA', 0, 0, "
                      "0)");
        itemId = scalar("SELECT ItemID FROM Items WHERE ItemNumber = 'FA-2020'").toInt();
        // Two units, the stocking unit EA and a BOX of 12, so that Delete Detail can remove one
        // and leave the other.
        cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES "
                      "(?, 'EA', 1, 1), (?, 'BOX', 12, 0)",
                      {itemId, itemId});
    }
    void TearDown() override {
        // The flag is a global that outlives the fixture, so it is put back for the tests that
        // follow.
        g_bolMultiCurrIC = false;
        WindowsTest::TearDown();
    }
    // Reads the database and not the text box, so a description that was typed but not saved does
    // not pass. Padding is trimmed before the comparison.
    QString storedDescription() {
        return scalar("SELECT itDesc FROM Items WHERE ItemID = ?", {itemId}).toString().trimmed();
    }
    int itemId = 0;
};

TEST_P(ItemCommandsTest, EveryEntryDoesWhatItsPartSays) {
    frmItem f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.Get_ItemInfo(true, itemId, 0);
    // Only builds the action for the button at this index; a row that prepares something first
    // calls the result itself, as in tool(3)().
    const auto tool = [&](int n) { return bvtest::clickTool(f.tlbItem, f.tlbButton[size_t(n)]); };
    const auto describe = [&](const QString& text) {
        f.txtDescription->setFocus();
        // With the old text selected, the typed text replaces it instead of being added to it.
        f.txtDescription->selectAll();
        QTest::keyClicks(f.txtDescription, text);
    };
    // For rows that follow a close or may find another item state: shows the window, makes it
    // active for key presses and loads the stored item.
    const auto shownAgain = [&] {
        f.show();
        QApplication::setActiveWindow(&f);
        f.Get_ItemInfo(true, itemId, 0);
    };
    const auto optionRows = [&] { return f.m_optFields->rows().recordCount(); };
    // The item as stored without optional fields, for Add All to add them.
    const auto withoutFields = [&] {
        // The fields are deleted in the database first and the item loaded afterwards, since the
        // window would otherwise still hold the rows it had read.
        cnn().execute("DELETE FROM OptFieldIC WHERE ItemID = ?", {itemId});
        f.Get_ItemInfo(true, itemId, 0);
        ASSERT_EQ(optionRows(), 0);
    };
    // Help is the last menu of the bar, with Contents as its first entry and About as its second.
    QAction* contents = f.menuBar()->actions().last()->menu()->actions().value(0);
    QAction* about = f.menuBar()->actions().last()->menu()->actions().value(1);

    QList<Command> commands = {
        bvtest::aboutBox(about, &f),
        {"Help > Contents, F1 (hidden): no help of its own in this window",
         [&] {
             // Nothing visible comes of F1 here, so the short-cut itself is asserted before the
             // key is pressed.
             ASSERT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
             bvtest::pressKeys(&f, Qt::Key_F1)();
         }},
        {"Tool bar > Help: runs Contents, which has no action here", tool(6)},
        {"Search > Items", bvtest::chooseMenu(f.mnuSearchSub[0]), bvtest::closeWindow(),
         bvtest::opened(" - Item finder")},
        {"F5 in the item number",
         [&] {
             f.mebItem->setFocus();
             QTest::keyClick(f.mebItem, Qt::Key_F5);
         },
         bvtest::closeWindow(), bvtest::opened(" - Item finder")},
        {"Search > Structure Code", bvtest::chooseMenu(f.mnuSearchSub[2]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Item Structure Codes")},
        {"Search > Category", bvtest::chooseMenu(f.mnuSearchSub[3]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Categories")},
        {"Search > Account Set Code", bvtest::chooseMenu(f.mnuSearchSub[4]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Account Sets")},
        {"Search > Price List", bvtest::chooseMenu(f.mnuSearchSub[5]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Price Lists")},
        {"Configure > Item Defaults", bvtest::chooseMenu(f.mnuConfigSub[0]), bvtest::closeWindow(),
         bvtest::opened("Configuration - Defaults and Options")},
        {"Configure > Select Printer", bvtest::chooseMenu(f.mnuConfigSub[1]), bvtest::closeWindow(),
         bvtest::opened("Bravanto - Reporting Options")},
        {"File > Print Item List",
         bvtest::chooseMenu(f.mnuFileSub[9]),
         {},
         [](const ui::ScriptedResponder&) {
             auto* reports = bvreport::frmReport::openInstance();
             ASSERT_NE(reports, nullptr);
             EXPECT_TRUE(reports->isVisible());
             EXPECT_EQ(reports->kind(), bvreport::eRptItemList);
             delete reports;
         }},
        {"File > Refresh, F2",
         [&] {
             // The edit is left unsaved: Refresh has to store it, which the check sees in the
             // database and in the cleared change flag.
             describe("Refreshed");
             bvtest::pressKeys(&f, Qt::Key_F2)();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             EXPECT_EQ(storedDescription(), "Refreshed");
             EXPECT_FALSE(f.m_bolChanged);
         }},
        {"Tool bar > Refresh",
         [&] {
             // The record changes behind the window's back, so the new text can only appear if the
             // button reads the item again.
             cnn().execute("UPDATE Items SET itDesc = 'Changed elsewhere' WHERE ItemID = ?",
                           {itemId});
             tool(1)();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             EXPECT_EQ(f.txtDescription->text(), "Changed elsewhere");
         }},
        {"File > Delete Detail",
         [&] {
             f.sstItems->setCurrentIndex(1);
             // Row 0 holds the headings, so row 2 is the second unit. With EA and BOX listed,
             // deleting it leaves "EA" as the joined text.
             f.msfgUnits->setCurrentCell(2, 0);
             bvtest::chooseMenu(f.mnuFileSub[7])();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             QStringList units;
             for (int r = 1; r < f.msfgUnits->Rows(); ++r)
                 units << f.msfgUnits->TextMatrix(r, 0).trimmed();
             EXPECT_EQ(units.join(",").toStdString(), "EA");
             // Back to the first tab for the rows that follow.
             f.sstItems->setCurrentIndex(0);
         }},
        {"File > Save, Ctrl+S",
         [&] {
             describe("Saved by key");
             bvtest::pressKeys(&f, QKeySequence("Ctrl+S"))();
         },
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_EQ(storedDescription(), "Saved by key"); }},
        {"Tool bar > Save",
         [&] {
             describe("Saved by button");
             tool(3)();
         },
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_EQ(storedDescription(), "Saved by button"); }},
    };
    // The last argument strips the item's optional fields, so that Add All starts from zero rows
    // and has CIGLEVEL to add.
    commands += bvtest::optionalFieldCommands(f.mnuFileOFSub[0], f.mnuFileOFSub[1], *f.m_optFields,
                                              *f.sstItems, 4, false, "CIGLEVEL", withoutFields);
    // Export and Delete are both answered No, which keeps the stored item for the later row that
    // loads it again.
    commands += QList<Command>{
        {"File > Export to Sage Accpac",
         [&] {
             shownAgain();
             bvtest::chooseMenu(f.mnuFileSub[11])();
         },
         [](ui::ScriptedResponder& r) { r.answer(ui::vbNo); },
         bvtest::asked("Export Bravanto Item")},
        {"Tool bar > Export", tool(4), [](ui::ScriptedResponder& r) { r.answer(ui::vbNo); },
         bvtest::asked("Export Bravanto Item")},
        {"File > Delete Item", bvtest::chooseMenu(f.mnuFileSub[6]),
         [](ui::ScriptedResponder& r) { r.answer(ui::vbNo); }, bvtest::asked("Delete Item")},
        {"File > New, Ctrl+N",
         bvtest::pressKeys(&f, QKeySequence("Ctrl+N")),
         {},
         [&](const ui::ScriptedResponder&) {
             EXPECT_EQ(f.state(), itemwindow::ItemState::New);
             EXPECT_EQ(f.lmeCategory->text(), "FAST");
         }},
        {"File > Cancel", bvtest::chooseMenu(f.mnuFileSub[4]),
         [](ui::ScriptedResponder& r) { r.answer(ui::vbYes); },
         [&](const ui::ScriptedResponder& r) {
             // Cancelling the new item leaves the window empty, and the tool bar's New then starts
             // from that state.
             EXPECT_EQ(r.boxes().value(0).title, "Cancel Item");
             EXPECT_EQ(f.state(), itemwindow::ItemState::Empty);
         }},
        {"Tool bar > New",
         tool(2),
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_EQ(f.state(), itemwindow::ItemState::New); }},
        {"File > Close", bvtest::chooseMenu(f.mnuFileSub[15]),
         [](ui::ScriptedResponder& r) { r.answer(ui::vbNo); },
         [&](const ui::ScriptedResponder& r) {
             // The new item begun by the row before has no number, hence the question; after the
             // answer No the window is closed all the same.
             EXPECT_EQ(r.boxes().value(0).title, "Item Number Required");
             EXPECT_FALSE(f.isVisible());
         }},
        {"Tool bar > Bravanto",
         [&] {
             // Close has just hidden the window, so without showing it again the check below would
             // pass whatever the button did.
             shownAgain();
             tool(5)();
         },
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_FALSE(f.isVisible()); }},
    };
    // Both comparisons come before the run, while the window still has its menus and buttons as
    // loaded; an entry missing from the table is named in the failure.
    EXPECT_EQ(bvtest::notInTable(f.menuBar(), commands).join(", ").toStdString(), "");
    EXPECT_EQ(bvtest::notInTable(f.tlbItem, commands).join(", ").toStdString(), "");
    bvtest::runCommands(commands);
}

BV_INSTANTIATE_ENGINES(ItemCommandsTest);

} // namespace
