/*
 * Drives the Reports window and its dialogs through slots, widgets and simulated input, and checks
 * what they show, which commands are enabled and which builder runs with which arguments.
 * Typically a test writes a report list, opens the window through open(), changes the selection or
 * criteria and reads the state back. Printing ends in recording builders that add one text to a
 * shared list for each call. Boxes and modal dialogs are answered by a ScriptedResponder, whose
 * answers must be queued before the action that raises them. Window, builders, user and defaults
 * are shared state, so the order of set-up matters.
 */
#include "FrontEndFixture.h"

#include "report/ReportBuilders.h"
#include "report/ReportLists.h"
#include "report/ReportSettings.h"
#include "report/frmAdd.h"
#include "report/frmConfigure.h"
#include "report/frmEmail.h"
#include "report/frmReport.h"
#include "report/frmViewer.h"
#include "report/modGeneral_quote.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "roravado/frmRORavado.h"
#include "tests/common/Clicks.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>

using namespace bvreport;

namespace {

// The recording builders hold a pointer to this fixture, so they must leave the shared table
// before the fixture object is destroyed.
class ReportsWindow : public bvtest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that method only, so without
        // this check the lines below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Later tests rest on these switches: confirmations are off, so they are hidden from the
        // order list, and a picking slip already printed may not be printed again.
        addDefaults({{"mdUseDLRange", 1},
                     {"mdPickingSlip", 1},
                     {"mdConfirmation", 0},
                     {"mdPSReprint", 0},
                     {"Configure", 2}});
        // The statuses and reasons are loaded before a window opens. A test that adds rows to
        // either table has to load them again first, as the lost reason test does.
        modGeneral::Get_QuoteStatus(0);
        modGeneral::Get_Reasons(0);
        // Adding and removing reports depends on this exact id. Tests about other users overwrite
        // the global after this point.
        g_strSessUser = "ADMIN";
        m_registered = modPrint::builders();
        modPrint::builders() = recordingBuilders();
    }
    void TearDown() override {
        // The window has to go, since instance() would hand it to the next test with its old kind
        // and quote.
        delete frmReport::openInstance();
        modPrint::builders() = m_registered;
        FrontEndTest::TearDown();
    }
    // Every builder records its name and arguments and reports output.
    modPrint::Builders recordingBuilders() {
        // Five builders are filled in below; the others stay as a new table has them, so a test
        // that needs one must set it itself.
        modPrint::Builders b;
        // Writes the criteria in a fixed order so that a whole call compares as one string.
        // Booleans come out as 1 or 0, as in "all=1 from=0 cust=12/1100 status=3 lost=0".
        auto crit = [](const modPrint::RunCriteria& c) {
            return QString("all=%1 from=%2 cust=%3/%4 status=%5 lost=%6")
                .arg(c.allDates)
                .arg(c.customerFrom)
                .arg(c.customerId)
                .arg(c.apCustomer)
                .arg(c.quoteStatus)
                .arg(c.lostReason);
        };
        auto flags = [](bool p, bool e) { return QString(" p=%1 e=%2").arg(p).arg(e); };
        // Capturing by value copies crit and flags into the builder, which outlives this function;
        // references to them would dangle. The list of calls is reached through the captured this
        // pointer.
        b.Print_Quote = [=, this](long q, const QString& at, short show, bool p, bool e) {
            // Plus binds tighter than the shift, so the flags join the text before it is appended.
            // The comma then drops the list and returns true, which reports output to the window.
            return calls << QString("Quote %1 %2 %3").arg(q).arg(at).arg(show) + flags(p, e), true;
        };
        b.Print_Overview = [=, this](const QString& at, const modPrint::RunCriteria& c, bool p,
                                     bool e) {
            return calls << "Overview " + at + " " + crit(c) + flags(p, e), true;
        };
        b.Print_WinLoss = [=, this](const QString& at, const modPrint::RunCriteria& c, bool p,
                                    bool e) {
            return calls << "WinLoss " + at + " " + crit(c) + flags(p, e), true;
        };
        b.Print_CustomerList = [=, this](const QString& at, bool p, bool e) {
            return calls << "CustomerList " + at + flags(p, e), true;
        };
        // The whole flag is the last parameter but is written ahead of the preview and export
        // flags, so all texts end alike.
        b.Print_PickingSlip = [=, this](long q, const QString& at, bool p, bool e, bool whole) {
            return calls << QString("PickingSlip %1 %2 whole=%3").arg(q).arg(at).arg(whole) +
                                flags(p, e),
                   true;
        };
        return b;
    }
    // A failed ASSERT leaves this helper only; the calling test runs on with whatever list was
    // there before.
    void writeList(int kind, const std::vector<bvReportInformation>& list) {
        ASSERT_TRUE(modGeneral::Write_ReportList(kind, list));
    }
    // Kind and quote travel in globals that the window takes over when it is created. If one is
    // already open, instance() returns it and both arguments have no effect on it, so a test that
    // wants another kind deletes the window first. A quote id of 0 stands for no quote.
    frmReport& open(int kind, long quoteId = 0) {
        g_intWhichReport = kind;
        g_lngQuoteID = quoteId;
        return frmReport::instance();
    }
    // Gives the entries as displayed. Entries the window hides are missing here though the file
    // still holds them, so a row here need not be the entry's position in the file.
    static QStringList shown(const frmReport& w) {
        QStringList out;
        for (int i = 0; i < w.lstReports->count(); ++i)
            out << w.lstReports->item(i)->text();
        return out;
    }
    // Returns the new CustomerID. The name is stored exactly as given, which lets tests pass
    // padded names and check that the display trims them.
    int addCustomer(const QString& number, const QString& name) {
        return addRow("Customer",
                      {{"CustomerNumber", number},
                       {"cuFullName", name},
                       {"cuPhone", ""},
                       {"cuCustType", 0},
                       {"Exported", 0}},
                      "CustomerID");
    }
    // Reads the first File command alone. The tool bar can differ from it after a finder choice,
    // so tests of the buttons look at the actions themselves.
    static bool outputOn(const frmReport& w) { return w.mnuFileSub[0]->isEnabled(); }
    QStringList calls;
    modPrint::Builders m_registered;
};
BV_INSTANTIATE_ENGINES(ReportsWindow);

} // namespace

TEST_P(ReportsWindow, DispatchesEachTypeToItsBuilderWithItsArguments) {
    // The number in each entry is its type, which picks the builder. Types 12 and 4 have none, so
    // those rows must print nothing and return false.
    writeList(eRptCustom, {{"Quote doc", "/r/q.rpt", 1},
                           {"Overview", "/r/o.rpt", 2},
                           {"Customers", "/r/c.rpt", 3},
                           {"Win loss", "/r/w.rpt", 5},
                           {"Slip", "/r/s.rpt", 8},
                           {"Unknown", "/r/u.rpt", 12},
                           {"Item list (no builder yet)", "/r/i.rpt", 4}});
    // Reaches the quote builder as its show argument, the 1 after the path in the expected text.
    g_intShowCust = 1;
    frmReport& w = open(eRptCustom, 77);
    EXPECT_EQ(w.windowTitle(), "Bravanto - Custom Report Selection");
    EXPECT_FALSE(outputOn(w)) << "nothing selected yet";
    // Setting the fields directly passes by the boxes and their checks. The origin list stays
    // untouched, so the overview and win/loss calls carry from=0 beside cust=12/1100.
    w.m_lngCustomerID = 12;
    w.m_strAPCustomer = "1100";
    w.m_intQuoteStatus = 3;
    // Each case selects a row, prints with the two flags and compares the outcome and the recorded
    // call. Row 0 is type 1, so quote 77 with preview gives "Quote 77 /r/q.rpt 1 p=1 e=0". A null
    // call means that no builder may run.
    const struct {
        int row;
        bool preview, exportIt, output;
        const char* call;
    } cases[] = {
        {0, true, false, true, "Quote 77 /r/q.rpt 1 p=1 e=0"},
        {1, false, false, true,
         "Overview /r/o.rpt all=1 from=0 cust=12/1100 status=3 lost=0 p=0 e=0"},
        {2, false, true, true, "CustomerList /r/c.rpt p=0 e=1"},
        {3, true, true, true, "WinLoss /r/w.rpt all=1 from=0 cust=12/1100 status=3 lost=0 p=1 e=1"},
        {4, false, false, true, "PickingSlip 77 /r/s.rpt whole=1 p=0 e=0"},
        {5, false, false, false, nullptr},
        {6, false, false, false, nullptr},
    };
    addQuote("Q-77");
    // The picking slip checks the quote's stored mark, so a row must exist under the id the window
    // was opened with. The update has no condition and relies on this being the only quote.
    cnn().execute("UPDATE Quote SET QuoteID = 77");
    for (const auto& c : cases) {
        // Emptied each round, so that a call left from the row before cannot satisfy the
        // comparison.
        calls.clear();
        w.lstReports->setCurrentRow(c.row);
        EXPECT_EQ(w.Print_Report(c.preview, c.exportIt), c.output) << c.row;
        EXPECT_EQ(calls, c.call ? QStringList(c.call) : QStringList()) << c.row;
    }
}

TEST_P(ReportsWindow, OutputCommandsFollowTheSelectionAndTheReprintRule) {
    // The quote is stored as having its picking slip printed, which the rest of the test plays
    // against what the window displays.
    const int quote = addQuote("Q-1", {{"quPrPickSlip", 1}});
    writeList(eRptAllOrder,
              {{"Checklist", "/r/c.rpt", 7}, {"Slip", "/r/s.rpt", 8}, {"Confirm", "/r/o.rpt", 9}});
    frmReport& w = open(eRptAllOrder, 0);
    EXPECT_EQ(w.windowTitle(), "Bravanto - Order Report Selection");
    EXPECT_EQ(shown(w), QStringList({"Checklist", "Slip"})) << "confirmations are switched off";
    w.lstReports->setCurrentRow(0);
    EXPECT_FALSE(outputOn(w)) << "no quote chosen";
    EXPECT_TRUE(w.fraQuote->isVisible() || !w.isVisible());
    // This changes the id but does not tick the picking slip box. Update_Output goes by the box,
    // so the slip stays enabled below although the quote is stored as printed.
    w.setQuoteId(quote);
    w.Update_Output();
    EXPECT_TRUE(outputOn(w));
    w.lstReports->setCurrentRow(1);
    EXPECT_TRUE(outputOn(w)) << "the window has not shown the mark";
    w.chkPickSlip->setChecked(true);
    w.Update_Output();
    EXPECT_FALSE(outputOn(w));
    // Run anyway: the stored mark refuses it.
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    EXPECT_FALSE(w.Print_Report(false, false));
    // The refusal comes before the builder is reached, so nothing is recorded.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(r.boxes().value(0).title, "Reprint Not Allowed");
}

TEST_P(ReportsWindow, KeepsItsOwnContextAndSwitchesKinds) {
    writeList(eRptQuote, {{"Quote doc", "/r/q.rpt", 1}});
    frmReport& w = open(eRptQuote, 5);
    EXPECT_EQ(w.lstReports->currentRow(), 0) << "a single entry is selected";
    // The globals change after opening to show that the window works from its own copies: kind and
    // quote stay as they were.
    g_intWhichReport = eRptItemList;
    g_lngQuoteID = 9;
    EXPECT_EQ(&frmReport::instance(), &w);
    EXPECT_EQ(w.kind(), eRptQuote);
    EXPECT_EQ(w.quoteId(), 5);
    w.mnuReportSub_Click(0); // Quote again keeps the quote
    EXPECT_EQ(w.quoteId(), 5);
    // The argument is the position in the report menu: 0 is Quote, 7 Order and 9 Back Order Items.
    w.mnuReportSub_Click(9);
    EXPECT_EQ(w.windowTitle(), "Bravanto - Back Order Items Report Selection");
    EXPECT_FALSE(w.fraOther->isHidden());
    EXPECT_EQ(w.fraOther->title(), "Back Order Items Criteria");
    w.mnuReportSub_Click(7); // Order from another kind clears the quote
    EXPECT_EQ(w.quoteId(), 0);
}

// A "Type" that is no whole number ends the set-up in the library's box, with the entries read
// before it listed and each still running its own report.
TEST_P(ReportsWindow, ABadTypeEndsTheListAfterTheEntriesBeforeIt) {
    writeList(eRptCustomerList, {{"One", "/r/1.rpt", 3},
                                 {"Two", "/r/2.rpt", 3},
                                 {"Three", "/r/3.rpt", 3},
                                 {"Four", "/r/4.rpt", 3}});
    // Sections are numbered from 1, so this spoils the entry "Three". One and Two are already
    // listed by then, and Four is never reached.
    settings::writePrivateProfileString("Report #3", "Type", "two",
                                        modGeneral::INIFile(eRptCustomerList));
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    frmReport& w = open(eRptCustomerList);
    ASSERT_EQ(r.boxes().size(), 1);
    EXPECT_TRUE(r.boxes()[0].prompt.contains("frmReport.Setup_Form"))
        << r.boxes()[0].prompt.toStdString();
    EXPECT_EQ(shown(w), QStringList({"One", "Two"}));
    // The title for the kind is set after the list is read, so its absence shows where the set-up
    // stopped.
    EXPECT_NE(w.windowTitle(), "Bravanto - Customer List Report Selection") << "the set-up ended";
    // Row 1 must still run /r/2.rpt: the paths and types read before the failure stay in step with
    // the rows.
    w.lstReports->setCurrentRow(1);
    EXPECT_TRUE(w.Print_Report(true, false));
    EXPECT_EQ(calls, QStringList({"CustomerList /r/2.rpt p=1 e=0"}));
}

TEST_P(ReportsWindow, OnlyAdminAddsAndRemoves) {
    writeList(eRptCustom, {{"One", "/r/1.rpt", 22}, {"Two", "/r/2.rpt", 22}});
    // The comparison is case-sensitive, so lower case counts as another user.
    g_strSessUser = "admin";
    frmReport& w = open(eRptCustom);
    // Commands 5 and 6 are Add Report and Remove Report.
    EXPECT_FALSE(w.mnuFileSub[5]->isVisible());
    EXPECT_FALSE(w.mnuFileSub[6]->isVisible());
    w.lstReports->setCurrentRow(0);
    // Calling the handler directly gets round the hidden menu entry, so the check has to be in the
    // handler as well.
    w.mnuFileSub_Click(6); // the command refuses too
    EXPECT_EQ(shown(w), QStringList({"One", "Two"}));
}

TEST_P(ReportsWindow, AddAndRemoveWriteOnlyTheirKindKeepingHiddenEntries) {
    writeList(eRptAllOrder,
              {{"Checklist", "/r/c.rpt", 7}, {"Confirm", "/r/o.rpt", 9}, {"Slip", "/r/s.rpt", 8}});
    // The file has to exist on disk because the dialog refuses a path it cannot find. Its base
    // name becomes the name of the entry.
    const QString report = writeReport("Sales by Month.rpt", "<report/>");
    frmReport& w = open(eRptAllOrder);
    EXPECT_EQ(shown(w), QStringList({"Checklist", "Slip"}));
    // Remove Report is on only while a report is selected, from the first list on.
    EXPECT_FALSE(w.mnuFileSub[6]->isEnabled());
    EXPECT_FALSE(w.mnuPopupSub[4]->isEnabled());
    w.lstReports->setCurrentRow(0);
    EXPECT_TRUE(w.mnuFileSub[6]->isEnabled());
    EXPECT_TRUE(w.mnuPopupSub[4]->isEnabled());
    w.mnuReportSub_Click(7); // the list loaded again, nothing selected
    EXPECT_FALSE(w.mnuFileSub[6]->isEnabled());

    ui::ScriptedResponder r;
    // The callback runs while the dialog is open, so it can try a bad path, meet the box and go on
    // to a good one in the same dialog.
    r.answerModal([&](QDialog& d) {
        // The cast is unchecked and holds because command 5 opens this dialog.
        auto& add = static_cast<frmAdd&>(d);
        EXPECT_EQ(add.windowTitle(), "Add Report - Order Reports");
        add.txtFile->setText(programDir + "/Reports/none.rpt");
        add.gkbOK_Click(); // no such file
        add.txtFile->setText("/r/c.rpt");
        // The blanks around the path must be dropped: the entry read back from the file is
        // compared with the bare path.
        add.txtFile->setText(" " + report + " ");
        add.gkbOK_Click();
    });
    r.answer(ui::vbOK);
    w.mnuFileSub_Click(5);
    EXPECT_EQ(r.boxes().value(1).title, "Invalid File");
    EXPECT_EQ(shown(w), QStringList({"Checklist", "Slip", "Sales by Month"}));

    // Row 1 on screen is not entry 1 in the file. The file holds Checklist, Confirm, Slip and
    // Sales by Month, while the window hides Confirm, so removing row 1 must delete Slip and leave
    // Confirm alone.
    w.lstReports->setCurrentRow(1);
    w.mnuFileSub_Click(6);
    // Right after being added the entry was visible; once the list is read again, type 22 is
    // filtered out of the order documents, though the file keeps it.
    EXPECT_EQ(shown(w), QStringList({"Checklist"}))
        << "the added custom entry is no order document";
    const auto file = modGeneral::Read_ReportList(eRptAllOrder);
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[1].Name, "Confirm") << "hidden by the company switch, kept in the file";
    EXPECT_EQ(file[2], (bvReportInformation{"Sales by Month", report, 22}));
    EXPECT_EQ(modGeneral::Read_ReportList(eRptQuote).size(), 6u) << "other kinds untouched";
}

// The pipe list wears the button face until "Data Pipe Report" is chosen; the file box gives
// its whole text to be typed over when it gets the focus.
TEST_P(ReportsWindow, AddReportFileBoxAndPipeList) {
    frmReport& w = open(eRptCustom);
    auto* add = new frmAdd(w); // owned by the Reports window
    add->show();
    add->activateWindow();
    // Focus events reach widgets of the active window, and the check of the file box below depends
    // on one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(add));
    EXPECT_EQ(add->minimumSize(), add->maximumSize()) << "a fixed dialog";
    const auto base = [](const QWidget* box) { return box->palette().color(QPalette::Base); };
    EXPECT_EQ(base(add->cboPipe), ui::oleColor(ui::vbButtonFace));
    add->optPipe->click();
    EXPECT_EQ(base(add->cboPipe), ui::oleColor(ui::vbWindowBackground));
    add->optCustom->click();
    EXPECT_EQ(base(add->cboPipe), ui::oleColor(ui::vbButtonFace));

    add->txtFile->setText("/r/sales.rpt");
    // The focus is moved away first, so that the click really brings it into the file box.
    add->gkbBrowse->setFocus();
    // A click normally sets the cursor and drops the selection. Finding the whole text selected
    // afterwards shows that the selection survives the click that gave the focus.
    QTest::mouseClick(add->txtFile, Qt::LeftButton, {}, QPoint(4, add->txtFile->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(add->txtFile->selectedText(), "/r/sales.rpt");
    delete add;
}

TEST_P(ReportsWindow, ExportOutcomeBoxes) {
    writeList(eRptCustomerList, {{"Customers", "/r/c.rpt", 3}});
    frmReport& w = open(eRptCustomerList);
    // Replaced after the window is open, which works because the table is consulted at each run.
    // The lambda leaves a flag and a file name in globals, and the success box quotes that name.
    modPrint::builders().Print_CustomerList = [](const QString&, bool, bool) {
        g_bolExported = true;
        g_strExportFile = "/x/20260301 - Customers.pdf";
        return true;
    };
    ui::ScriptedResponder r;
    // Three exports follow and each raises one box, so three answers are queued.
    r.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    w.mnuFileSub_Click(2);
    // Returns false without touching the globals set by the run before; the failure box must come
    // up all the same.
    modPrint::builders().Print_CustomerList = [](const QString&, bool, bool) { return false; };
    // Without an export format, or with one, a failure says the same.
    w.mnuFileSub_Click(2);
    Save_ReportSetting("Format", "0");
    w.mnuFileSub_Click(2);
    ASSERT_EQ(r.boxes().size(), 3);
    EXPECT_EQ(r.boxes()[0].title, "Export Successful");
    EXPECT_TRUE(r.boxes()[0].prompt.endsWith("\r\n\n/x/20260301 - Customers.pdf"));
    EXPECT_EQ(r.boxes()[1].title, "Report Export Failure");
    EXPECT_TRUE(r.boxes()[1].prompt.startsWith("Bravanto was unable to export the report to \r\n"
                                               "the desired format or to the specified location."));
    EXPECT_EQ(r.boxes()[1].prompt,
              "Bravanto was unable to export the report to \r\nthe desired format or to the "
              "specified location.\r\nPlease check your export options and try again.\r\n\n"
              "Contact Corvanel if the problem persists.");
    EXPECT_EQ(r.boxes()[2].prompt, r.boxes()[1].prompt);
}

TEST_P(ReportsWindow, TypedQuoteNumberIsCheckedAgainstTheOwnQuotesRule) {
    const int own = addCustomer("C-7", " Own Co ");
    // The apostrophe checks that the number survives the lookup in the database. The blanks in the
    // customer name and contact check trimming, and the name expected later is the one in the
    // Customer row added above.
    const int quote = addQuote("Q'1", {{"quUserEnter", "JOE"},
                                       {"AccPacID", "bv"},
                                       {"CustomerID", own},
                                       {"CustContact", " Mary "},
                                       {"quPrPickSlip", 1}});
    writeList(eRptQuote, {{"Quote doc", "/r/q.rpt", 1}});
    // With the rule off anybody finds the quote. With it on, the user must be JOE, who entered it,
    // or the exempt ADMIN. Blanks around JOE are ignored, so " JOE " finds it, while "admin" is
    // neither and does not.
    const struct {
        const char* user;
        bool ownQuotes, found;
    } cases[] = {{"ANN", true, false},
                 {"ANN", false, true},
                 {"ADMIN", true, true},
                 {"JOE", true, true},
                 {" JOE ", true, true},
                 {"admin", true, false},
                 // Only the id "ADMIN" itself is exempt, untrimmed, as in the quote finder.
                 {"ADMIN ", true, false}};
    for (const auto& c : cases) {
        const std::string at = QString("%1 own=%2").arg(c.user).arg(c.ownQuotes).toStdString();
        g_strSessUser = c.user;
        g_bolOwnQuotes = c.ownQuotes;
        frmReport& w = open(eRptQuote, 0);
        ui::ScriptedResponder r;
        // An answer is queued only where a box is expected; the other cases check that none
        // appeared.
        if (!c.found) r.answer(ui::vbOK);
        w.lmeQuote->setText(" Q'1 ");
        // Runs the check made on leaving the box. False means that the number was refused.
        EXPECT_EQ(ui::LeaveGuard::validate(w.lmeQuote), c.found) << at;
        EXPECT_EQ(w.quoteId(), c.found ? quote : 0) << at;
        EXPECT_EQ(outputOn(w), c.found) << at;
        if (c.found) {
            EXPECT_TRUE(r.boxes().isEmpty()) << at;
            EXPECT_EQ(w.lmeQuote->text(), "Q'1") << at;
            ASSERT_EQ(w.lvwQuote->topLevelItemCount(), 9) << at;
            // The values stand in column 1: row 0 holds the company and row 2 the contact.
            EXPECT_EQ(w.lvwQuote->topLevelItem(0)->text(1), "Own Co") << at;
            EXPECT_EQ(w.lvwQuote->topLevelItem(2)->text(1), "Mary") << at;
            EXPECT_TRUE(w.chkPickSlip->isChecked()) << at;
        } else {
            ASSERT_EQ(r.boxes().size(), 1) << at;
            EXPECT_EQ(r.boxes()[0].title, "Invalid Input") << at;
            EXPECT_TRUE(w.lmeQuote->text().isEmpty()) << at;
            EXPECT_EQ(w.lvwQuote->topLevelItemCount(), 0) << at;
        }
        // Without this the next round would get the same window back, with the quote of this one.
        delete &w;
    }
    // The fixture does not reset this global, so the test does it for those that follow.
    g_bolOwnQuotes = false;
}

TEST_P(ReportsWindow, QuoteBoxForgetsOnlyWhenLeftEmpty) {
    const int first = addQuote("Q-1");
    writeList(eRptQuote, {{"Quote doc", "/r/q.rpt", 1}});
    frmReport& w = open(eRptQuote, first);
    EXPECT_EQ(w.lmeQuote->text(), "Q-1") << "the quote handed over is shown";
    // This quote names no customer of its own table, so the company comes from the lookup of 1100.
    EXPECT_EQ(w.lvwQuote->topLevelItem(0)->text(1), modGeneral::Return_AccPacName("1100"));
    EXPECT_TRUE(outputOn(w));
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    // An unknown number switches the output off and empties the box, but the quote id survives
    // this step.
    w.lmeQuote->setText("NONE");
    EXPECT_FALSE(ui::LeaveGuard::validate(w.lmeQuote));
    EXPECT_FALSE(outputOn(w));
    EXPECT_EQ(w.quoteId(), first) << "kept until the box is left empty";
    // The box is empty now, so leaving it a second time succeeds and sets the id to 0.
    EXPECT_TRUE(ui::LeaveGuard::validate(w.lmeQuote));
    EXPECT_EQ(w.quoteId(), 0);
    // Unchanged text reads nothing again: no box although the quote is gone.
    w.lmeQuote->setText("Q-1");
    EXPECT_TRUE(ui::LeaveGuard::validate(w.lmeQuote));
    // The row disappears between two checks of the same text. The second can succeed only by not
    // reading the database, and the one box counted at the end is still that of NONE.
    cnn().execute("DELETE FROM Quote");
    EXPECT_TRUE(ui::LeaveGuard::validate(w.lmeQuote));
    EXPECT_EQ(w.quoteId(), first);
    EXPECT_EQ(r.boxes().size(), 1);
}

TEST_P(ReportsWindow, DateRangesKeepTheirOrderAndTheCalendarFillsTheBoxes) {
    writeList(eRptOverviewQuotes, {{"Overview", "/r/o.rpt", 2}});
    frmReport& w = open(eRptOverviewQuotes);
    w.show();
    w.activateWindow();
    // The calendar hides when it loses the focus, which can be tested only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The range starts from the program's one today.
    const QDate today(2025, 3, 31);
    // Today is fixed after the window opened, yet the dates below follow it, so the range is
    // worked out when the option is chosen. The object must live as long as the dates are
    // compared.
    const runtime::TodayFixed fixed(today);
    auto shown = [](const QDate& d) { return modGeneral::Display_Date(d); };
    EXPECT_FALSE(w.lmeFrom[0]->isEnabled());
    w.optDates[0]->click();
    EXPECT_TRUE(w.lmeFrom[0]->isEnabled());
    // Thirty days before 31 March 2025 is 1 March, so the first range runs from 1 to 31 March.
    EXPECT_EQ(w.lmeFrom[0]->text(), shown(today.addDays(-30)));
    EXPECT_EQ(w.lmeTo[0]->text(), shown(today));
    // Typed: the box left wins.
    w.lmeFrom[0]->setText(shown(today.addDays(5)));
    EXPECT_TRUE(ui::LeaveGuard::validate(w.lmeFrom[0]));
    // From became 5 April, later than To at 31 March, so To is pulled along to 5 April.
    EXPECT_EQ(w.lmeTo[0]->text(), shown(today.addDays(5)));
    w.lmeTo[0]->setText(shown(today.addDays(-40)));
    EXPECT_TRUE(ui::LeaveGuard::validate(w.lmeTo[0]));
    // The same the other way round: To is set to 19 February, before From at 5 April, and From
    // moves back to it.
    EXPECT_EQ(w.lmeFrom[0]->text(), shown(today.addDays(-40)));
    // Picked: a To date before From moves From; the calendar opens on today for a non-date.
    w.lmeTo[0]->setText("junk");
    w.gkbTo[0]->click();
    EXPECT_TRUE(w.mvwReport->isVisible());
    EXPECT_EQ(w.mvwReport->selectedDate(), today);
    // Delivers a picked day to the box whose button opened the calendar. 30 January lies before
    // From, which moves with it.
    w.mvwReport_DateClick(today.addDays(-60));
    EXPECT_FALSE(w.mvwReport->isVisible());
    EXPECT_EQ(w.lmeTo[0]->text(), shown(today.addDays(-60)));
    EXPECT_EQ(w.lmeFrom[0]->text(), shown(today.addDays(-60)));
    int f5 = ui::vbKeyF5, shift = 0;
    emit w.lmeFrom[0]->KeyDown(f5, shift);
    EXPECT_TRUE(w.mvwReport->isVisible());
    // F5 opens the calendar on the date already in the box rather than on today.
    EXPECT_EQ(w.mvwReport->selectedDate(), today.addDays(-60));
    // Events are run through to show that the calendar stays open while it has the focus; moving
    // the focus then hides it.
    QApplication::processEvents();
    EXPECT_TRUE(w.mvwReport->isVisible());
    w.optDates[0]->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w.mvwReport->isVisible()) << "hidden when it loses the focus";
    w.gkbFrom[0]->click();
    // From jumps from 30 January to 31 March, past To, so To is raised to the same day.
    w.mvwReport_DateClick(today);
    EXPECT_EQ(w.lmeFrom[0]->text(), shown(today));
    EXPECT_EQ(w.lmeTo[0]->text(), shown(today));
    // Going back to all dates empties the boxes and disables their buttons, so no old range stays
    // on view.
    w.optAll[0]->click();
    EXPECT_TRUE(w.lmeFrom[0]->text().isEmpty());
    EXPECT_FALSE(w.gkbTo[0]->isEnabled());
}

TEST_P(ReportsWindow, LostReasonFollowsTheLostStatus) {
    const int openId = addRow("QuoteStatus", {{"qsName", "Open"}}, "QuoteStatusID");
    const int lost = addRow("QuoteStatus", {{"qsName", "Lost"}}, "QuoteStatusID");
    addRow("Reason", {{"reCode", "PRICE"}});
    const int late = addRow("Reason", {{"reCode", "LATE"}}, "ReasonID");
    // Which status counts as lost is a company default. It is stored, then defaults, statuses and
    // reasons are loaded again, all before the window opens.
    cnn().execute("UPDATE Defaults SET qdStatusLost = ?", {lost});
    modGeneral::Get_Defaults();
    modGeneral::Get_QuoteStatus(0);
    modGeneral::Get_Reasons(0);
    writeList(eRptOverviewQuotes, {{"Overview", "/r/o.rpt", 2}});
    frmReport& w = open(eRptOverviewQuotes);
    EXPECT_TRUE(w.cboLost->isHidden());
    // Found by the id kept with the entry, because the position in the list is not the id.
    w.cboStatus->setCurrentIndex(w.cboStatus->findData(lost));
    // The handler is called by hand after each change of index, so the test does not depend on a
    // change made in code triggering it.
    w.cboStatus_Click();
    EXPECT_EQ(w.m_intQuoteStatus, lost);
    EXPECT_FALSE(w.cboLost->isHidden());
    EXPECT_FALSE(w.lblLost->isHidden());
    w.cboLost->setCurrentIndex(w.cboLost->findData(late));
    w.cboLost_Click();
    EXPECT_EQ(w.m_intLostReason, late);
    w.cboStatus_Click(); // choosing the lost status again starts at "All" reasons
    EXPECT_EQ(w.cboLost->currentIndex(), 0);
    EXPECT_EQ(w.m_intLostReason, 0);
    w.cboStatus->setCurrentIndex(w.cboStatus->findData(openId));
    w.cboStatus_Click();
    EXPECT_EQ(w.m_intQuoteStatus, openId);
    EXPECT_TRUE(w.cboLost->isHidden());
    // The first entry means all statuses and gives 0 as the criterion.
    w.cboStatus->setCurrentIndex(0);
    w.cboStatus_Click();
    EXPECT_EQ(w.m_intQuoteStatus, 0);
    EXPECT_TRUE(w.cboLost->isHidden());

    // A company without a lost status has 0 there, which "All" is: the reasons show with it.
    delete &w;
    cnn().execute("UPDATE Defaults SET qdStatusLost = 0");
    modGeneral::Get_Defaults();
    // A new window, because the one before was built while a lost status was set.
    frmReport& other = open(eRptOverviewQuotes);
    EXPECT_FALSE(other.cboLost->isHidden());
    EXPECT_FALSE(other.lblLost->isHidden());
    EXPECT_EQ(other.cboLost->currentIndex(), 0);
}

TEST_P(ReportsWindow, CustomerOriginAndTypedNumbersDriveTheOutput) {
    // The trailing blank must vanish in the label, which puts one blank of its own before the
    // name.
    const int own = addCustomer("C-7", "Own Co ");
    writeList(eRptWinLossGraph, {{"Win loss", "/r/w.rpt", 5}});
    frmReport& w = open(eRptWinLossGraph);
    ASSERT_TRUE(outputOn(w));
    // The criteria controls come in numbered sets: the overview tests use index 0, this kind uses
    // index 1.
    EXPECT_FALSE(w.lmeCustomer[1]->isEnabled());
    // Origin 1 takes a number such as 1100 from the ERP side, 2 one from the program's own
    // Customer table, and 0 needs no customer.
    w.cboFrom[1]->setCurrentIndex(1);
    w.cboFrom_Click(1);
    EXPECT_FALSE(outputOn(w)) << "until a customer is chosen";
    EXPECT_TRUE(w.lmeCustomer[1]->isEnabled());
    w.lmeCustomer[1]->setText("1100");
    EXPECT_TRUE(ui::LeaveGuard::validate(w.lmeCustomer[1]));
    EXPECT_EQ(w.m_strAPCustomer, "1100");
    EXPECT_EQ(w.lblCompany[1]->text(), " " + modGeneral::Return_AccPacName("1100"));
    EXPECT_TRUE(outputOn(w));
    w.cboFrom[1]->setCurrentIndex(2);
    w.cboFrom_Click(1);
    w.lmeCustomer[1]->setText(" C-7 ");
    EXPECT_TRUE(ui::LeaveGuard::validate(w.lmeCustomer[1]));
    EXPECT_EQ(w.lmeCustomer[1]->text(), "C-7");
    EXPECT_EQ(w.lblCompany[1]->text(), " Own Co");
    EXPECT_EQ(w.m_lngCustomerID, own);
    calls.clear();
    w.Print_Report(false, false);
    // Fields 3 and 4 of the recorded text, counted from 0, are the origin and the customer. The
    // 1100 typed under the other origin is still passed on beside the new id, with from=2.
    EXPECT_EQ(calls.value(0).section(' ', 3, 4), "from=2 cust=" + QString::number(own) + "/1100");
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    // An unknown number clears more than its own box: the label goes, and so do the customer
    // values of both origins.
    w.lmeCustomer[1]->setText("NOPE");
    EXPECT_FALSE(ui::LeaveGuard::validate(w.lmeCustomer[1]));
    EXPECT_EQ(r.boxes().value(0).title, "Invalid Input");
    EXPECT_EQ(r.boxes().value(0).prompt,
              "The Customer number that you entered cannot be found.\r\nPlease check the "
              "Customer number and try again or\r\nuse the finder.");
    EXPECT_TRUE(w.lmeCustomer[1]->text().isEmpty());
    EXPECT_TRUE(w.lblCompany[1]->text().isEmpty());
    EXPECT_EQ(w.m_lngCustomerID, 0);
    EXPECT_TRUE(w.m_strAPCustomer.isEmpty());
    EXPECT_FALSE(outputOn(w));
    // Without a restriction to one customer nothing is missing any more, so the output comes back
    // on.
    w.cboFrom[1]->setCurrentIndex(0);
    w.cboFrom_Click(1);
    EXPECT_TRUE(outputOn(w));
    EXPECT_FALSE(w.gkbCustomer[1]->isEnabled());
    // Back order items come back on only by choosing the report again.
    w.mnuReportSub_Click(9);
    writeList(eRptBackOrder, {{"Back order", "/r/b.rpt", 11}});
    // The menu click above read the list before this entry was written, so the form is set up
    // again to pick it up and select it.
    w.Setup_Form();
    ASSERT_TRUE(outputOn(w));
    w.cboFrom[1]->setCurrentIndex(1);
    w.cboFrom_Click(1);
    w.cboFrom[1]->setCurrentIndex(0);
    w.cboFrom_Click(1);
    EXPECT_FALSE(outputOn(w));
}

TEST_P(ReportsWindow, QuoteFinderOpensOnTheKindsQuotesAndKeepsACancelledChoice) {
    const int first = addQuote("Q-1");
    const int second = addQuote("Q-2", {{"CustContact", "Bob"}});
    writeList(eRptAllOrder, {{"Checklist", "/r/c.rpt", 7}});
    writeList(eRptQuote, {{"Quote doc", "/r/q.rpt", 1}});
    frmReport& w = open(eRptAllOrder, first);
    ui::ScriptedResponder r;
    QString title;
    // The title is noted inside the callback because the finder exists only while the callback
    // runs. Rejecting it must leave both the id and the box unchanged.
    r.answerModal([&](QDialog& finder) {
        title = finder.windowTitle();
        finder.reject();
    });
    int f5 = ui::vbKeyF5, shift = 0;
    emit w.lmeQuote->KeyDown(f5, shift);
    // An order document needs an accepted quote, so the finder opens on those; for the quote kind
    // further down it opens on all.
    EXPECT_TRUE(title.endsWith("Accepted Quotes")) << title.toStdString();
    EXPECT_EQ(w.quoteId(), first);
    EXPECT_EQ(w.lmeQuote->text(), "Q-1");
    w.mnuReportSub_Click(0);
    r.answerModal([&](QDialog& finder) {
        title = finder.windowTitle();
        auto& grid = *finder.findChild<ui::FlexGrid*>();
        // Row 0 holds the headings, so the search starts at 1.
        for (int row = 1; row < grid.Rows(); ++row)
            if (grid.TextMatrix(row, 1) == "Q-2") grid.setRow(row);
        // The key goes to the widget that takes the focus on behalf of the grid; Return chooses
        // the current row.
        QTest::keyClick(grid.focusProxy(), Qt::Key_Return);
    });
    w.gkbQuote->click();
    EXPECT_TRUE(title.endsWith("All Quotes")) << title.toStdString();
    EXPECT_EQ(w.quoteId(), second);
    EXPECT_EQ(w.lmeQuote->text(), "Q-2");
    EXPECT_EQ(w.lvwQuote->topLevelItem(2)->text(1), "Bob");
    EXPECT_TRUE(outputOn(w));
}

TEST_P(ReportsWindow, CustomerFinderChoiceSwitchesOnOnlyPreviewAndPrint) {
    const int own = addCustomer("C-7", "Own Co");
    writeList(eRptOverviewQuotes, {{"Overview", "/r/o.rpt", 2}});
    frmReport& w = open(eRptOverviewQuotes);
    w.cboFrom[0]->setCurrentIndex(2);
    w.cboFrom_Click(0);
    ui::ScriptedResponder r;
    r.answerModal([&](QDialog& finder) {
        auto& grid = *finder.findChild<ui::FlexGrid*>();
        // The search covers all columns, so it does not depend on where the finder puts the
        // customer number.
        for (int row = 1; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col)
                if (grid.TextMatrix(row, col).trimmed() == "C-7") grid.setRow(row);
        QTest::keyClick(grid.focusProxy(), Qt::Key_Return);
    });
    int f5 = ui::vbKeyF5, shift = 0;
    emit w.lmeCustomer[0]->KeyDown(f5, shift);
    EXPECT_EQ(w.m_lngCustomerID, own);
    EXPECT_EQ(w.lmeCustomer[0]->text(), "C-7");
    EXPECT_EQ(w.lblCompany[0]->text(), " Own Co");
    // The actions stand in the order Preview, Print, Export, Email. A finder choice turns on the
    // first two and leaves the File menu off, unlike a typed number, which turns the menu on too.
    const QList<QAction*> buttons = w.tlbReport->actions();
    EXPECT_TRUE(buttons[0]->isEnabled() && buttons[1]->isEnabled());
    EXPECT_FALSE(buttons[2]->isEnabled() || buttons[3]->isEnabled() || outputOn(w));
}

TEST_P(ReportsWindow, ErpCustomerFinderShowsTheChosenCustomer) {
    writeList(eRptWinLossGraph, {{"Win loss", "/r/w.rpt", 5}});
    frmReport& w = open(eRptWinLossGraph);
    w.cboFrom[1]->setCurrentIndex(1);
    w.cboFrom_Click(1);
    ui::ScriptedResponder r;
    r.answerModal([&](QDialog& d) { d.reject(); });
    w.gkbCustomer[1]->click();
    EXPECT_TRUE(w.m_strAPCustomer.isEmpty()) << "a closed finder changes nothing";
    r.answerModal([&](QDialog& d) {
        // The ERP finder is a different dialog from the one for the program's own customers, so
        // its grid and button are reached through its own type.
        auto& f = static_cast<roravado::frmRORavado&>(d);
        for (int row = 1; row < f.FinderGrid->Rows(); ++row) {
            if (f.FinderGrid->TextMatrix(row, 0).trimmed() != "1100") continue;
            f.FinderGrid->setCurrentCell(row, 0);
            f.FinderGrid->setRowSel(row);
            // The row was chosen in code, so the button is enabled here rather than waiting for
            // the grid to do it.
            f.gkbSelect->setEnabled(true);
            f.gkbSelect->click();
            // Leaving here keeps the failure below for the case that no row held 1100.
            return;
        }
        ADD_FAILURE() << "1100 not offered";
    });
    w.gkbCustomer[1]->click();
    EXPECT_EQ(w.m_strAPCustomer, "1100");
    EXPECT_EQ(w.lmeCustomer[1]->text(), "1100");
    EXPECT_EQ(w.lblCompany[1]->text(), " " + modGeneral::Return_AccPacName("1100"));
    EXPECT_TRUE(w.tlbReport->actions()[1]->isEnabled());
    EXPECT_FALSE(outputOn(w)) << "the menus follow only a typed number or the list";
}

TEST_P(ReportsWindow, EveryWindowRendersToAPicture) {
    const QString folder = QStringLiteral(BV_REPORT_OUTPUT_DIR) + "/windows";
    QDir().mkpath(folder);
    // Shows the window and lets pending events lay it out before taking the picture. The result is
    // false for an empty picture, one no wider than 100 pixels or a file that could not be saved.
    // The engine name in the file name keeps the runs from overwriting each other.
    const auto render = [&](QWidget& w, const QString& name) {
        w.show();
        QApplication::processEvents();
        const QImage picture = w.grab().toImage();
        return !picture.isNull() && picture.width() > 100 &&
               picture.save(folder + '/' + bvtest::engineName(engine()) + '-' + name + ".png");
    };
    ui::ScriptedResponder responder;
    for (int kind : {1, 3, 5, 11}) {
        frmReport& reports = open(kind);
        EXPECT_TRUE(render(reports, QStringLiteral("frmReport-%1").arg(kind))) << kind;
        // Deleted in each round, or open() would return the first window and every picture would
        // show the same kind.
        delete frmReport::openInstance();
    }
    for (int page = 0; page < 10; ++page) {
        bvreport::frmConfigure options(page);
        EXPECT_TRUE(render(options, QStringLiteral("frmConfigure-%1").arg(page))) << page;
    }
    bvreport::frmEmail mail;
    EXPECT_TRUE(render(mail, "frmEmail"));
    bvreport::frmViewer viewer;
    EXPECT_TRUE(render(viewer, "frmViewer"));
    {
        frmReport& reports = open(1);
        auto* add = new bvreport::frmAdd(reports); // owned by the Reports window
        EXPECT_TRUE(render(*add, "frmAdd"));
    }
    // Deletes the Add dialog along with the window that owns it.
    delete frmReport::openInstance();
}

// The window's frame and tool bar: no minimise or maximise button, a fixed size, and the five
// buttons by their keys.
TEST_P(ReportsWindow, FixedWindowWithFiveToolButtons) {
    frmReport& w = open(eRptCustom);
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    QStringList buttons;
    // The order counts as well as the texts, because other tests address these buttons by
    // position. The last one has the key Quote but shows the program's name.
    for (QAction* a : w.tlbReport->actions())
        buttons << a->objectName() + "/" + a->text() + "/" + a->toolTip();
    EXPECT_EQ(buttons,
              QStringList({"Preview/Preview/Preview the Report", "Print/Print/Print the Report",
                           "Export/Export/Export to disk", "Email/Email/Email the Report",
                           "Quote/Bravanto/Return to Bravanto"}));
}

// The right button opens the pop-up on the window, its frames, its criteria labels and the
// report list; not on a button, a box or a check box.
TEST_P(ReportsWindow, RightButtonOpensThePopupOnlyWhereTheWindowOffersIt) {
    writeList(eRptOverviewQuotes, {{"Overview", "/r/o.rpt", 2}});
    frmReport& w = open(eRptOverviewQuotes);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Two pixels inside the bottom left corner, which in the list lies below its single entry and
    // in the frame away from its controls.
    const auto corner = [](QWidget* at) { return QPoint(2, at->height() - 2); };
    const struct {
        const char* what;
        QWidget* at;
        QPoint point;
        bool popup;
    } cases[] = {
        {"frame", w.fraOverview, corner(w.fraOverview), true},
        {"From label", w.lblFrom[0], QPoint(2, 2), true},
        {"Customer label", w.lblCustomer[0], QPoint(2, 2), true},
        {"report list", w.lstReports->viewport(), corner(w.lstReports->viewport()), true},
        {"Close button", w.gkbClose, QPoint(4, 4), false},
        {"origin list", w.cboFrom[0], QPoint(4, 4), false},
        {"option button", w.optAll[0], QPoint(4, 4), false},
    };
    for (const auto& c : cases) {
        // Through the window, as the window system delivers a click.
        const QPoint at = c.at->mapTo(&w, c.point);
        QTest::mousePress(w.windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(w.windowHandle(), Qt::RightButton, {}, at);
        QApplication::processEvents();
        EXPECT_EQ(w.mnuPopup->isVisible(), c.popup) << c.what;
        // An open pop-up takes the next mouse press for itself, so it is closed before the next
        // case; closing a hidden menu does nothing.
        w.mnuPopup->close();
        QApplication::processEvents();
    }
}

// The right button on another report opens the pop-up and chooses nothing: the criteria shown
// stay those of the report chosen; the left button chooses.
TEST_P(ReportsWindow, TheRightButtonChoosesNoReport) {
    writeList(eRptCustom, {{"Customers", "/r/c.rpt", 3}, {"Overview", "/r/o.rpt", 2}});
    frmReport& w = open(eRptCustom);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The customer list shows no overview criteria and the other entry does, so the visibility of
    // that frame tells which report the window is following.
    w.lstReports->setCurrentRow(0);
    ASSERT_FALSE(w.fraOverview->isVisible());
    QListWidget& list = *w.lstReports;
    bvtest::clickEntry(list, list.model()->index(1, 0), Qt::RightButton);
    EXPECT_TRUE(w.mnuPopup->isVisible());
    w.mnuPopup->close();
    EXPECT_EQ(list.currentRow(), 0);
    // Current row and selection are separate in a list widget, so a right click could move one
    // without the other; both are checked.
    EXPECT_EQ(list.selectedItems().value(0), list.item(0));
    EXPECT_FALSE(w.fraOverview->isVisible()) << "another report's criteria";
    bvtest::clickEntry(list, list.model()->index(1, 0), Qt::LeftButton);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(w.fraOverview->isVisible());
}

// The set-up shows the quote after the list took its commands: a lone picking slip of a quote
// shown as printed keeps them until the quote is chosen again.
TEST_P(ReportsWindow, SetUpLeavesTheCommandsTheListGaveThem) {
    // The stored mark should forbid printing the slip again, and the test follows when that takes
    // effect.
    const int quote = addQuote("Q-9", {{"quPrPickSlip", 1}});
    writeList(eRptAllOrder, {{"Slip", "/r/s.rpt", 8}});
    frmReport& w = open(eRptAllOrder, quote);
    ASSERT_EQ(w.lstReports->currentRow(), 0);
    EXPECT_TRUE(w.chkPickSlip->isChecked());
    // The lone slip is selected while the picking slip box is still unticked, so the commands go
    // on. The quote then ticks the box, but nothing works the commands out again.
    EXPECT_TRUE(outputOn(w)) << "taken before the quote was shown";
    // The same number is typed over itself. What the set-up displayed does not count as already
    // checked, so leaving the box reads the quote and updates the commands with the box ticked.
    w.lmeQuote->setText("Q-9");
    EXPECT_TRUE(ui::LeaveGuard::validate(w.lmeQuote));
    EXPECT_FALSE(outputOn(w)) << "no reprints";
}
