// The Reports window's table of commands: every menu entry, tool bar button, pop-up entry and
// short-cut key, each doing what its Part gives it (or nothing, where it gives none).
#include "CommandTable.h"
#include "WindowsFixture.h"

#include "ErpSetup.h"

#include "bravanto/Globals.h"
#include "platform/reporting/Printers.h"
#include "platform/ui/PageStack.h"
#include "report/Report.h"
#include "report/ReportSettings.h"
#include "report/ReportState.h"
#include "report/frmConfigure.h"
#include "report/frmReport.h"
#include "report/frmViewer.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

using bvtest::Command;
using namespace bvreport;

// Fixture for a test that opens top-level windows. Those windows have no parent to delete them, so
// whatever a failed or finished run leaves open is removed in TearDown, before the next
// parameter's run begins.
class ReportCommandsTest : public bvtest::WindowsTest {
protected:
    // The window classes are cleared first and the base fixture last, so no window outlives what
    // the base class takes down.
    void TearDown() override {
        QList<QPointer<QWidget>> viewers;
        // The viewers are gathered before any is deleted. QPointer turns null when its widget
        // dies, so if deleting one viewer also destroys another, the later delete acts on null and
        // does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmViewer*>(w)) viewers << w;
        qDeleteAll(viewers);
        // openInstance gives null when no such window is open, and deleting null has no effect, so
        // a test that already closed its windows passes through here unharmed.
        delete frmConfigure::openInstance();
        delete frmReport::openInstance();
        WindowsTest::TearDown();
    }
};

// One window serves nearly the whole table: the rows run in order and each leaves the state the
// next one relies on. The rows that close the window come last, because they destroy the object
// that the earlier rows refer to.
TEST_P(ReportCommandsTest, EveryEntryDoesWhatItsPartSays) {
    bvtest::addOwnCustomer("OWN01", {{"cuFullName", "Own One Ltd"}});
    // Quotes go to the ERP as several orders: the Order reports are offered.
    cnn().execute("UPDATE Defaults SET mdUseDLRange = 1");
    // Queried again after the UPDATE and before the window opens, so that the global record set
    // holds the changed setting.
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    QTemporaryDir jobs;
    reporting::TestPrinters printers({"Office"}, "Office", jobs.path());
    const auto reopen = [] {
        Report().Open_Reports(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                              eRptCustomerList, false, currentSession().userId());
        // Qt matches a window's short-cut keys only while that window is active, so the key rows
        // need this.
        QApplication::setActiveWindow(frmReport::openInstance());
    };
    // Closing deletes the window: each way of closing runs on a window opened anew.
    const auto closed = [](const ui::ScriptedResponder&) {
        // A deferred delete normally waits for the event loop. Sending those events here carries
        // it out at once, so the next line can expect null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmReport::openInstance(), nullptr);
    };
    reopen();
    // This reference holds only until the Close button row. Later rows must fetch the window
    // through openInstance.
    frmReport& w = *frmReport::openInstance();
    QTemporaryDir exports;
    Save_ReportSetting("Export", exports.path());
    Save_ReportSetting("Format", "0");
    QApplication::setActiveWindow(&w);
    // Stops the test here if the list is empty, since the selection and the first rows of the
    // table need a report in row 0.
    ASSERT_GE(w.lstReports->count(), 1);
    // Setting the current row in code emits no click signal, so the click handler is called by
    // hand afterwards.
    const auto select = [&] {
        w.lstReports->setCurrentRow(0);
        w.lstReports_Click();
    };
    select();
    const auto viewers = [] {
        int n = 0;
        for (QWidget* v : QApplication::topLevelWidgets())
            if (qobject_cast<frmViewer*>(v) && v->isVisible()) ++n;
        return n;
    };
    // Viewers visible after the last preview row. Earlier previews stay open, so the three rows
    // expect 1, 2 and 3.
    int shown = 0;
    int listed = 0;
    // Expects exactly one more viewer than before, then stores the real count, so a preview that
    // failed to open fails its own row and not the ones after it.
    const auto previewed = [&](const ui::ScriptedResponder&) {
        EXPECT_EQ(viewers(), shown + 1);
        shown = viewers();
    };
    // The job folder is removed and made again after each check, so a print row cannot pass on a
    // job left by the row before it.
    const auto printed = [&](const ui::ScriptedResponder&) {
        EXPECT_FALSE(printers.jobs("Office").isEmpty());
        QDir(jobs.path()).removeRecursively();
        QDir().mkpath(jobs.path());
    };
    // Answers are set up before the command runs, because a modal box would otherwise hold the
    // command until someone replied.
    const auto exported = [](ui::ScriptedResponder& r) { r.answer(ui::vbOK); };
    const auto emailed = [](ui::ScriptedResponder& r) {
        r.answerModal([](QDialog& d) { d.reject(); });
    };
    // Builds a check for one report kind. The caption is that of the title, which can differ from
    // the menu text: the Win-Loss Ratio Graph entry expects "Bravanto - Win/Loss Report
    // Selection".
    const auto kind = [&](int expected, const char* caption) {
        return [&w, expected, caption](const ui::ScriptedResponder&) {
            EXPECT_EQ(w.kind(), expected);
            EXPECT_EQ(w.windowTitle(), QString("Bravanto - ") + caption + " Report Selection");
        };
    };
    // Builds a check that the options window opened on the given page. The window is deleted
    // afterwards, so the next row has to open its own and cannot pass on this one. A failed ASSERT
    // leaves only this check, not the test.
    const auto optionsPage = [](int page) {
        return [page](const ui::ScriptedResponder&) {
            frmConfigure* options = frmConfigure::openInstance();
            ASSERT_NE(options, nullptr);
            EXPECT_TRUE(options->isVisible());
            EXPECT_EQ(options->fraDefault->shownKey(), page);
            delete options;
        };
    };
    QAction* reports[12];
    for (int i = 0; i < 12; ++i)
        reports[i] = w.mnuReportSub[size_t(i)];
    // Looks the button up by object name while the table is being built, so it works only for rows
    // that run on the first window.
    const auto tool = [&](const char* key) {
        return bvtest::clickTool(w.tlbReport, w.tlbReport->findChild<QAction*>(key));
    };

    // Each row holds a name, the action, the answers for any dialog, and the check made
    // afterwards. The Add Report rows expect the Customer List title, so they stand before the
    // rows that change the kind. Both groups of kind rows end on Customer List, which brings the
    // window back to where it began.
    const QList<Command> commands = {
        {"File > Preview, Ctrl+V", bvtest::pressKeys(&w, QKeySequence("Ctrl+V")), {}, previewed},
        {"Tool bar > Preview", tool("Preview"), {}, previewed},
        {"Pop-up > Preview...", bvtest::chooseMenu(w.mnuPopupSub[1]), {}, previewed},
        {"File > Print, Ctrl+P", bvtest::pressKeys(&w, QKeySequence("Ctrl+P")), {}, printed},
        {"Tool bar > Print", tool("Print"), {}, printed},
        {"Pop-up > Print", bvtest::chooseMenu(w.mnuPopupSub[0]), {}, printed},
        {"File > Export", bvtest::chooseMenu(w.mnuFileSub[2]), exported,
         bvtest::asked("Export Successful")},
        {"Tool bar > Export", tool("Export"), exported, bvtest::asked("Export Successful")},
        {"File > Email", bvtest::chooseMenu(w.mnuFileSub[3]), emailed,
         bvtest::opened("Bravanto - Email Report")},
        {"Tool bar > Email", tool("Email"), emailed, bvtest::opened("Bravanto - Email Report")},
        {"File > Add Report", bvtest::chooseMenu(w.mnuFileSub[5]), bvtest::closeWindow(),
         bvtest::opened("Add Report - Customer List")},
        {"Pop-up > Add Report", bvtest::chooseMenu(w.mnuPopupSub[3]), bvtest::closeWindow(),
         bvtest::opened("Add Report - Customer List")},
        {"Reports > Quote", bvtest::chooseMenu(reports[0]), {}, kind(eRptQuote, "Quote")},
        {"Reports > Overview Quotes",
         bvtest::chooseMenu(reports[2]),
         {},
         kind(eRptOverviewQuotes, "Quote Overview")},
        {"Reports > Item List",
         bvtest::chooseMenu(reports[4]),
         {},
         kind(eRptItemList, "Item List")},
        {"Reports > Win-Loss Ratio Graph",
         bvtest::chooseMenu(reports[5]),
         {},
         kind(eRptWinLossGraph, "Win/Loss")},
        {"Reports > Lost Reason Ratio Graph",
         bvtest::chooseMenu(reports[6]),
         {},
         kind(eRptLostReasonGraph, "Lost Reason")},
        {"Reports > Order", bvtest::chooseMenu(reports[7]), {}, kind(eRptAllOrder, "Order")},
        {"Reports > Quote Expiration",
         bvtest::chooseMenu(reports[8]),
         {},
         kind(eRptExpireQuotes, "Quote Expiration")},
        {"Reports > Back Order Items",
         bvtest::chooseMenu(reports[9]),
         {},
         kind(eRptBackOrder, "Back Order Items")},
        {"Reports > Custom Reports...",
         bvtest::chooseMenu(reports[11]),
         {},
         kind(eRptCustom, "Custom")},
        {"Reports > Customer List",
         bvtest::chooseMenu(reports[3]),
         {},
         kind(eRptCustomerList, "Customer List")},
        {"Pop-up > Quote", bvtest::chooseMenu(w.mnuPopupSub[6]), {}, kind(eRptQuote, "Quote")},
        {"Pop-up > Overview Quotes",
         bvtest::chooseMenu(w.mnuPopupSub[7]),
         {},
         kind(eRptOverviewQuotes, "Quote Overview")},
        {"Pop-up > Item List",
         bvtest::chooseMenu(w.mnuPopupSub[9]),
         {},
         kind(eRptItemList, "Item List")},
        {"Pop-up > Win-Loss Ratio Graph",
         bvtest::chooseMenu(w.mnuPopupSub[10]),
         {},
         kind(eRptWinLossGraph, "Win/Loss")},
        {"Pop-up > Lost Reason Ratio Graph",
         bvtest::chooseMenu(w.mnuPopupSub[11]),
         {},
         kind(eRptLostReasonGraph, "Lost Reason")},
        {"Pop-up > Order", bvtest::chooseMenu(w.mnuPopupSub[12]), {}, kind(eRptAllOrder, "Order")},
        {"Pop-up > Quote Expiration",
         bvtest::chooseMenu(w.mnuPopupSub[13]),
         {},
         kind(eRptExpireQuotes, "Quote Expiration")},
        {"Pop-up > Custom Reports...",
         bvtest::chooseMenu(w.mnuPopupSub[14]),
         {},
         kind(eRptCustom, "Custom")},
        {"Pop-up > Customer List",
         bvtest::chooseMenu(w.mnuPopupSub[8]),
         {},
         [&](const ui::ScriptedResponder& r) {
             // kind returns a check, which is called on the spot. Selecting row 0 again gives the
             // later Remove Report row a report to remove.
             kind(eRptCustomerList, "Customer List")(r);
             select();
         }},
        {"Right button on the report list: the pop-up",
         [&] {
             const QPoint at = w.lstReports->viewport()->rect().center();
             QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                     w.lstReports->viewport()->mapToGlobal(at));
             // The event goes to the viewport because a Qt item view receives its mouse and
             // context menu events there, in viewport coordinates.
             QApplication::sendEvent(w.lstReports->viewport(), &event);
         },
         {},
         [&](const ui::ScriptedResponder&) {
             // The menu must still be open once sendEvent has returned, so it has to be shown
             // without blocking. It is then closed, as an open pop-up would take the input of the
             // following rows.
             EXPECT_TRUE(w.mnuPopup->isVisible());
             w.mnuPopup->close();
         }},
        {"Options > Select Printer",
         bvtest::chooseMenu(w.menuBar()->actions()[2]->menu()->actions()[0]),
         {},
         optionsPage(eFPrinter)},
        {"Options > Default Reports",
         bvtest::chooseMenu(w.menuBar()->actions()[2]->menu()->actions()[1]),
         {},
         optionsPage(eFRptQuote)},
        {"Options > Export to file",
         bvtest::chooseMenu(w.menuBar()->actions()[2]->menu()->actions()[2]),
         {},
         optionsPage(eFExport)},
        {"Options > Email Options",
         bvtest::chooseMenu(w.menuBar()->actions()[2]->menu()->actions()[3]),
         {},
         optionsPage(eFEmail)},
        {"Options > Transfer Log File",
         bvtest::chooseMenu(w.menuBar()->actions()[2]->menu()->actions()[4]),
         {},
         optionsPage(eFLogFile)},
        {"Options > Miscellaneous Options",
         bvtest::chooseMenu(w.menuBar()->actions()[2]->menu()->actions()[5]),
         {},
         optionsPage(eFMiscOptions)},
        {"Help > Visit Corvanel Website", bvtest::chooseMenu(w.mnuHelpSub[2]),
         [](ui::ScriptedResponder& r) { r.answerShell(); },
         bvtest::handedToDesktop("http://www.corvanel.example")},
        {"Help > Contents, F1 (hidden): no help of its own in this window",
         bvtest::pressKeys(&w, Qt::Key_F1)},
        {"File > Remove Report",
         [&] {
             // Counted just before the command, inside the action, so the check compares with the
             // list as it is at that moment: 5 reports must become 4.
             listed = w.lstReports->count();
             bvtest::chooseMenu(w.mnuFileSub[6])();
         },
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_EQ(w.lstReports->count(), listed - 1); }},
        {"Pop-up > Remove Report",
         [&] {
             // The Customer List is only known to have held one report, and the row above removed
             // one, so this row moves to another kind and selects afresh.
             w.mnuReportSub_Click(0); // the quote reports, several of them
             select();
             listed = w.lstReports->count();
             bvtest::chooseMenu(w.mnuPopupSub[4])();
         },
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_EQ(w.lstReports->count(), listed - 1); }},
        {"Close button", [&] { QTest::mouseClick(w.gkbClose, Qt::LeftButton); }, {}, closed},
        {"File > Exit, Ctrl+X",
         [&] {
             // The row before destroyed the window, so a new one is opened when the action runs,
             // not when the table is built.
             reopen();
             bvtest::pressKeys(frmReport::openInstance(), QKeySequence("Ctrl+X"))();
         },
         {},
         closed},
        {"Tool bar > Bravanto",
         [&] {
             reopen();
             frmReport* again = frmReport::openInstance();
             // The tool helper cannot be used here: it searches the first window, which is gone by
             // now. The button captioned Bravanto has the object name Quote.
             bvtest::clickTool(again->tlbReport, again->tlbReport->findChild<QAction*>("Quote"))();
         },
         {},
         closed},
    };
    // Both checks must come before runCommands, which ends with the window deleted. Joining the
    // names makes a failure list the entries that lack a row.
    EXPECT_EQ(bvtest::notInTable(w.menuBar(), commands).join(", ").toStdString(), "");
    EXPECT_EQ(bvtest::notInTable(w.tlbReport, commands).join(", ").toStdString(), "");
    bvtest::runCommands(commands);
}

// A TEST_P body runs only for the parameters an instantiation supplies, so the test depends on
// this line to run at all.
BV_INSTANTIATE_ENGINES(ReportCommandsTest);

} // namespace
