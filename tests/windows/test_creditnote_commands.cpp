// The credit-note window's table of commands: every menu entry, tool bar button and short-cut
// key, each doing what its Part gives it (or nothing, where it gives none).
#include "CommandTable.h"
#include "WindowsFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/creditnote/frmCNote.h"
#include "bravanto/shell/frmAbout.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

using bvtest::Command;

// Adds to the window fixture a reader for the CreditNote table, so the checks can compare what was
// saved and not only what the window shows.
class CreditNoteCommandsTest : public bvtest::WindowsTest {
protected:
    // Sorting by CNID descending puts the latest note first, so a check made after another note
    // was stored reads that newer one. The column name is pasted into the SQL, as a name cannot be
    // a bound value: pass literals only.
    QString stored(const char* column) {
        return scalar(QString("SELECT %1 FROM CreditNote ORDER BY CNID DESC").arg(column))
            .toString()
            .trimmed();
    }
};

TEST_P(CreditNoteCommandsTest, EveryEntryDoesWhatItsPartSays) {
    frmCNote f;
    f.show();
    QApplication::setActiveWindow(&f);
    // Leaves the window on a note for customer 1100 whose header row exists. The customer box is
    // validated by a direct call, without waiting for the focus to move. A failed ASSERT returns
    // from this lambda only; the caller carries on.
    const auto newNote = [&] {
        f.mnuFileSub[2]->trigger();
        f.lmeCustomer->setFocus();
        f.lmeCustomer->setText("1100");
        ASSERT_TRUE(ui::LeaveGuard::validate(f.lmeCustomer));
        ASSERT_TRUE(f.hasHeaderRow());
    };
    // The cell's editor must be open before it can be typed into. Selecting its text first makes
    // the keys replace the old value, and Tab then leaves the cell.
    const auto typeCell = [&](int row, int col, const QString& text) {
        ASSERT_TRUE(f.m_gridEditor->editCell(row, col));
        f.m_gridEditor->editor()->selectAll();
        QTest::keyClicks(f.m_gridEditor->editor(), text);
        QTest::keyClick(f.m_gridEditor->editor(), Qt::Key_Tab);
    };
    // A note with one line, ready to go to the ERP.
    const auto noteWithALine = [&] {
        // The header comes first, then the line, then its cells. On a fresh note the added line is
        // row 1, which is why both cells are addressed there.
        newNote();
        f.Add_DetailLine();
        typeCell(1, 3, "FA0001");
        typeCell(1, 7, "3");
    };
    // Keys are inserted at the cursor, so without selectAll a second call would give "Saved by
    // menuSaved by button" or the like.
    const auto describe = [&](const QString& text) {
        f.txtDesc->setFocus();
        f.txtDesc->selectAll();
        QTest::keyClicks(f.txtDesc, text);
    };
    // Gives back an action to run later. The table either stores it as it is, as in tool(5), or
    // runs it on the spot inside a longer step, as in tool(2)().
    const auto tool = [&](int n) { return bvtest::clickTool(f.tlbNote, f.tlbButtons[n]); };
    const auto exported = [&](const ui::ScriptedResponder&) {
        EXPECT_TRUE(f.chkExport->isChecked());
        EXPECT_TRUE(stored("CNNumber").startsWith("CN"));
    };
    // Shows and activates the window again after the check, because the entries share the one
    // window and the next needs it on screen.
    const auto hidden = [&](const ui::ScriptedResponder&) {
        EXPECT_FALSE(f.isVisible());
        f.show();
        QApplication::setActiveWindow(&f);
    };
    // The Save and Refresh entries only change a description and make no note themselves; this is
    // the note they write to.
    newNote();

    // An entry holds its name, the action, the answers for boxes and windows that come up, and the
    // check afterwards. The lambdas capture the window and the helpers by reference, so the list
    // must be run before this test body ends.
    const QList<Command> commands = {
        bvtest::visitWebsite(f.mnuHelpSub[2]),
        bvtest::aboutBox(f.mnuHelpSub[3], &f),
        {"Help > Contents, F1 (hidden): no help of its own in this window",
         bvtest::pressKeys(&f, Qt::Key_F1)},
        {"Tool bar > Help: no action", tool(5)},
        {"Search > Credit Note", bvtest::chooseMenu(f.mnuSearchSub[0]), bvtest::closeWindow(),
         bvtest::opened(" - Credit Note Finder")},
        {"Search > Customers", bvtest::chooseMenu(f.mnuSearchSub[1]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Customers")},
        // With the direct connection to the ERP's database (the server engine) the program's own
        // invoice finder, else the ERP's, after a word about its speed.
        {"Search > Invoices", bvtest::chooseMenu(f.mnuSearchSub[3]),
         [](ui::ScriptedResponder& r) {
             // Without the connection a message box comes before the finder, so its OK has to be
             // queued ahead of the closing of the window. The expected title below depends on the
             // same global.
             if (!g_cnnAccpac) r.answer(ui::vbOK);
             bvtest::closeWindow()(r);
         },
         bvtest::opened(g_cnnAccpac ? ", Valid OE Invoice Finder" : " - Sage Accpac OE Invoices")},
        {"Search > Ship To Location", bvtest::chooseMenu(f.mnuSearchSub[5]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Ship To Locations")},
        {"Search > Location", bvtest::chooseMenu(f.mnuSearchSub[6]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Locations")},
        {"File > Save",
         [&] {
             describe("Saved by menu");
             bvtest::chooseMenu(f.mnuFileSub[3])();
         },
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_EQ(stored("Description"), "Saved by menu"); }},
        {"Tool bar > Save",
         [&] {
             // The text differs from the menu entry's on purpose: if the button did nothing, the
             // column would still hold "Saved by menu" and the check would fail.
             describe("Saved by button");
             tool(2)();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             EXPECT_EQ(stored("Description"), "Saved by button");
         }},
        {"File > Refresh",
         [&] {
             describe("Refreshed by menu");
             bvtest::chooseMenu(f.mnuFileSub[0])();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             // Two separate facts: the typed text reached the database, so refreshing did not
             // discard it, and the box shows it afterwards.
             EXPECT_EQ(stored("Description"), "Refreshed by menu");
             EXPECT_EQ(f.txtDesc->text(), "Refreshed by menu");
         }},
        {"Tool bar > Refresh",
         [&] {
             describe("Refreshed by button");
             tool(0)();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             EXPECT_EQ(stored("Description"), "Refreshed by button");
             EXPECT_EQ(f.txtDesc->text(), "Refreshed by button");
         }},
        {"File > Export to Accpac",
         [&] {
             noteWithALine();
             bvtest::chooseMenu(f.mnuFileSub[5])();
         },
         {},
         exported},
        {"Tool bar > Export",
         [&] {
             // Exports a note of its own. On one exported before, chkExport would be ticked
             // already and the check would say nothing about the button.
             noteWithALine();
             tool(3)();
         },
         {},
         exported},
        {"File > New",
         bvtest::chooseMenu(f.mnuFileSub[2]),
         {},
         [&](const ui::ScriptedResponder&) {
             EXPECT_EQ(f.lmeCNNumber->text(), "** New Credit Note **");
             EXPECT_FALSE(f.chkExport->isChecked());
         }},
        {"Tool bar > New",
         [&] {
             // Starts from a note with a header row, so that finding none afterwards proves the
             // button cleared it.
             newNote();
             tool(1)();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             EXPECT_EQ(f.lmeCNNumber->text(), "** New Credit Note **");
             EXPECT_FALSE(f.hasHeaderRow());
         }},
        {"File > Bravanto", bvtest::chooseMenu(f.mnuFileSub[7]), {}, hidden},
        {"File > Exit", bvtest::chooseMenu(f.mnuFileSub[9]), {}, hidden},
        {"Tool bar > Bravanto", tool(4), {}, hidden},
    };
    // Joining the names and comparing with an empty string makes a failure print the entries that
    // lack a row in the table. EXPECT lets the commands run even then.
    EXPECT_EQ(bvtest::notInTable(f.menuBar(), commands).join(", ").toStdString(), "");
    EXPECT_EQ(bvtest::notInTable(f.tlbNote, commands).join(", ").toStdString(), "");
    bvtest::runCommands(commands);
}

// A TEST_P produces no tests until it is instantiated; this line runs the table on the fixture's
// engines.
BV_INSTANTIATE_ENGINES(CreditNoteCommandsTest);

} // namespace
