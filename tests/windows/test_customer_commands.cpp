// The own-customer window's table of commands: every menu entry, tool bar button, pop-up entry
// and short-cut key, each doing what its Part gives it (or nothing, where it gives none).
#include "CommandTable.h"
#include "WindowsFixture.h"

#include "ErpSetup.h"

#include "bravanto/Globals.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/frmAbout.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "report/ReportState.h"
#include "report/frmReport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

using bvtest::Command;

// Prepares defaults and an optional field that the table's entries rely on, and reads customers
// back from the database by their number.
class CustomerCommandsTest : public bvtest::WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only. Without
        // this test the statements below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        // The group code RTL comes back later: File > New is expected to show it in the new
        // customer's group box.
        cnn().execute("UPDATE Defaults SET mdOptFieldsAR = 1, cuGroupCode = 'RTL', "
                      "cuTaxGroup = 'BC', cuTaxClass1 = '1', cuTaxClass2 = '2'");
        // Queried after the update, so that code reading the defaults through this global gets the
        // values just written.
        g_rsDefaults = cnn().query("SELECT * FROM Defaults");
        // A field the ERP adds to every customer, for Add All.
        bvtest::insertErpRecord("AR0500", "AR",
                                {{"OPTFIELD", "LOYALTY"},
                                 {"LOCATION", 0},
                                 {"FDESC", "Loyalty level"},
                                 {"TYPE", 1},
                                 {"LENGTH", 20},
                                 {"INITFLAG", 1}});
        // The same field name is entered in both ERP tables and given to optionalFieldCommands
        // further down; change LOYALTY in all three places or in none.
        bvtest::insertErpRecord("CS0011", "CS",
                                {{"OPTFIELD", "LOYALTY"}, {"FDESC", "Loyalty level"}, {"TYPE", 1}});
    }
    // Only the customer number is bound as a value. The column name goes into the SQL text itself,
    // so it must be a literal from this file.
    QString stored(const char* column, const QString& number) {
        return scalar(QString("SELECT %1 FROM Customer WHERE CustomerNumber = ?").arg(column),
                      {number})
            .toString()
            .trimmed();
    }
};

TEST_P(CustomerCommandsTest, EveryEntryDoesWhatItsPartSays) {
    const int own = bvtest::addOwnCustomer("OWN01", {{"cuFullName", "Own One Ltd"}});
    frmCustomer f;
    // The customer to load is set before the window is shown; the assertion on OWN01 below
    // confirms that it was picked up once pending events had run.
    f.m_lngCustID = own;
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    ASSERT_EQ(f.lmeCustomerID->text(), "OWN01");
    // Tells a new customer from a stored one: the checks expect 0 after New and a number above 0
    // after Save.
    const auto customerId = [&] { return f.m_rsCustomer.value("CustomerID").toInt(); };
    const auto shownAgain = [&] {
        if (!f.isVisible()) f.show();
        QApplication::setActiveWindow(&f);
    };
    // Calling this only builds the typing step, hence the second pair of brackets in
    // newCustomer("NEW01")(). The inner lambda copies the number pointer, since the parameter is
    // gone by the time it runs. Nothing is cleared first, so the keys add to whatever the boxes
    // hold.
    const auto newCustomer = [&](const char* number) {
        return [&f, number] {
            f.lmeCustomerID->setFocus();
            QTest::keyClicks(f.lmeCustomerID, number);
            // Tab takes the focus out of the number box, as a user would, before the name is
            // typed.
            QTest::keyClick(f.lmeCustomerID, Qt::Key_Tab);
            f.txtName->setFocus();
            QTest::keyClicks(f.txtName, "Harbour Supplies Ltd");
            // The window has two phone boxes; the keys must go to the one on screen. The number is
            // typed as bare digits in either case.
            QLineEdit* phone = f.mebPhone->isVisible() ? f.mebPhone : f.txtPhone;
            phone->setFocus();
            QTest::keyClicks(phone, "6045551234");
        };
    };
    const auto optionRows = [&] { return f.m_optFields->rows().recordCount(); };
    // The customer as stored without optional fields, for Add All to add them.
    const auto withoutFields = [&] {
        // The rows are deleted before the customer is loaded again; the other way round the window
        // would still hold the old ones. The assertion makes sure that Add All starts from
        // nothing, so that a field found later was added by it.
        cnn().execute("DELETE FROM OptFieldAR WHERE CustomerID = ?", {own});
        f.Get_CustomerInfo(true, own);
        ASSERT_EQ(optionRows(), 0);
    };

    // Not const, because the table is put together in three parts: these entries, the optional
    // field commands, and the rest.
    QList<Command> commands = {
        bvtest::visitWebsite(f.mnuHelpSub[2]),
        bvtest::aboutBox(f.mnuHelpSub[3], &f),
        {"Help > Contents, F1 (hidden): no help of its own in this window",
         bvtest::pressKeys(&f, Qt::Key_F1)},
        {"Tool bar > Help: runs Contents, which has no action here",
         bvtest::clickTool(f.tlbCustomer, f.tlbCustomer->actions()[4])},
        {"Search > Customers", bvtest::chooseMenu(f.mnuSearchSub[0]), bvtest::closeWindow(),
         bvtest::opened(" - Customer finder")},
        {"F3", bvtest::pressKeys(&f, Qt::Key_F3), bvtest::closeWindow(),
         bvtest::opened(" - Customer finder")},
        {"F5 in the customer number",
         [&] {
             // Here the key goes to the number box and not to the window, unlike F3 above, though
             // the same finder is expected.
             f.lmeCustomerID->setFocus();
             QTest::keyClick(f.lmeCustomerID, Qt::Key_F5);
         },
         bvtest::closeWindow(), bvtest::opened(" - Customer finder")},
        {"Search > Group Code", bvtest::chooseMenu(f.mnuSearchSub[2]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Group Codes")},
        {"Search > Account Set", bvtest::chooseMenu(f.mnuSearchSub[3]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac AR Customer Account Sets")},
        {"Search > Price List", bvtest::chooseMenu(f.mnuSearchSub[4]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Price Lists")},
        {"Search > Terms Code", bvtest::chooseMenu(f.mnuSearchSub[5]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Terms Codes")},
        {"Search > Tax Group", bvtest::chooseMenu(f.mnuSearchSub[6]), bvtest::closeWindow(),
         bvtest::opened(" - Sage Accpac Tax Groups")},
        {"Configure > Customer Defaults", bvtest::chooseMenu(f.mnuConfigSub[0]),
         bvtest::closeWindow(), bvtest::opened("Configuration - Defaults and Options")},
        {"Configure > Select Printer", bvtest::chooseMenu(f.mnuConfigSub[1]), bvtest::closeWindow(),
         bvtest::opened("Bravanto - Reporting Options")},
        {"File > Print Customer List",
         bvtest::chooseMenu(f.mnuFileSub[4]),
         {},
         [](const ui::ScriptedResponder&) {
             // The report window stays open after the command, so the check looks it up and
             // deletes it itself; no answer is scripted to close it. The null test has to be
             // fatal, as the pointer is used right after.
             auto* reports = bvreport::frmReport::openInstance();
             ASSERT_NE(reports, nullptr);
             EXPECT_TRUE(reports->isVisible());
             EXPECT_EQ(reports->kind(), bvreport::eRptCustomerList);
             delete reports;
         }},
    };
    // These entries come from a helper that is given this window's menu entries, grid and tabs.
    // withoutFields is handed over as the step that empties the customer's optional fields.
    commands +=
        bvtest::optionalFieldCommands(f.mnuFileOptSub[0], f.mnuFileOptSub[1], *f.m_optFields,
                                      *f.sstCustomer, 2, true, "LOYALTY", withoutFields);
    // Both Export entries and Delete are answered with No: what is tested is that the question
    // comes up. OWN01 must also survive, as the Ctrl+N entry loads it again.
    commands += QList<Command>{
        {"File > Export to Sage Accpac", bvtest::chooseMenu(f.mnuFileSub[6]),
         [](ui::ScriptedResponder& r) { r.answer(ui::vbNo); }, bvtest::asked("Bravanto")},
        {"Tool bar > Export", bvtest::clickTool(f.tlbCustomer, f.tlbExport),
         [](ui::ScriptedResponder& r) { r.answer(ui::vbNo); }, bvtest::asked("Bravanto")},
        {"File > Delete", bvtest::chooseMenu(f.mnuFileSub[2]),
         [](ui::ScriptedResponder& r) { r.answer(ui::vbNo); }, bvtest::asked("Delete Customer")},
        {"File > New, Ctrl+N",
         [&] {
             f.Get_CustomerInfo(true, own); // as stored, nothing to save first
             bvtest::pressKeys(&f, QKeySequence("Ctrl+N"))();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             // An id of 0 means that no stored customer is shown any more, and RTL is the default
             // group written in SetUp.
             EXPECT_EQ(customerId(), 0);
             EXPECT_EQ(f.lmeGroupCode->text(), "RTL");
         }},
        {"File > Save, Ctrl+S",
         [&] {
             // Follows File > New in the table, so the typing begins in the boxes of a new
             // customer.
             newCustomer("NEW01")();
             bvtest::pressKeys(&f, QKeySequence("Ctrl+S"))();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             // Looks the row up by the number typed, so it proves both that the customer was saved
             // and that it went under NEW01.
             EXPECT_EQ(stored("cuFullName", "NEW01"), "Harbour Supplies Ltd");
             EXPECT_GT(customerId(), 0);
         }},
        {"Tool bar > New",
         bvtest::clickTool(f.tlbCustomer, f.tlbCustomer->actions()[0]),
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_EQ(customerId(), 0); }},
        {"Tool bar > Save",
         [&] {
             // A second number is needed: with NEW01 the row saved by Ctrl+S would satisfy the
             // check even if the button did nothing.
             newCustomer("NEW02")();
             bvtest::clickTool(f.tlbCustomer, f.tlbCustomer->actions()[1])();
         },
         {},
         [&](const ui::ScriptedResponder&) {
             EXPECT_EQ(stored("cuFullName", "NEW02"), "Harbour Supplies Ltd");
         }},
        {"Ctrl+C, the Close key of the old menu: copies in the boxes as everywhere",
         [&] {
             f.txtName->setFocus();
             // Copying needs a selection, so the key is tried in the situation where a text box
             // has a use for it.
             f.txtName->selectAll();
             QTest::keySequence(f.txtName, QKeySequence("Ctrl+C"));
         },
         {},
         [&](const ui::ScriptedResponder& r) {
             // No box came up and the window is still there, so the key did not act as Close.
             EXPECT_TRUE(r.boxes().isEmpty());
             EXPECT_TRUE(f.isVisible());
         }},
        {"File > Close",
         bvtest::chooseMenu(f.mnuFileSub[10]),
         {},
         [&](const ui::ScriptedResponder&) {
             // The window is brought back only after it was seen to be hidden, since the next
             // entry clicks its tool bar. That entry is the last and leaves it hidden.
             EXPECT_FALSE(f.isVisible());
             shownAgain();
         }},
        {"Tool bar > Bravanto",
         bvtest::clickTool(f.tlbCustomer, f.tlbCustomer->actions()[3]),
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_FALSE(f.isVisible()); }},
    };
    // Menu bar and tool bar are compared with the complete list, so this has to come after the
    // last part was added. A failure prints the names of the entries left out.
    EXPECT_EQ(bvtest::notInTable(f.menuBar(), commands).join(", ").toStdString(), "");
    EXPECT_EQ(bvtest::notInTable(f.tlbCustomer, commands).join(", ").toStdString(), "");
    bvtest::runCommands(commands);
}

BV_INSTANTIATE_ENGINES(CustomerCommandsTest);

} // namespace
