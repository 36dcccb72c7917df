#include "FrontEndFixture.h"

#include "report/ReportBuilders.h"
#include "report/ReportLists.h"
#include "report/frmAdd.h"
#include "report/frmReport.h"
#include "report/modGeneral_quote.h"

#include "editbox/TeskEditbox.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>

using namespace bvreport;

namespace {

class ReportsWindow : public bvtest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addDefaults({{"mdUseDLRange", 1},
                     {"mdPickingSlip", 1},
                     {"mdConfirmation", 0},
                     {"mdPSReprint", 0},
                     {"Configure", 2}});
        modGeneral::Get_QuoteStatus(0);
        modGeneral::Get_Reasons(0);
        g_strSessUser = "ADMIN";
        m_registered = modPrint::builders();
        modPrint::builders() = recordingBuilders();
    }
    void TearDown() override {
        delete frmReport::openInstance();
        modPrint::builders() = m_registered;
        FrontEndTest::TearDown();
    }
    // Every builder records its name and arguments and reports output.
    modPrint::Builders recordingBuilders() {
        modPrint::Builders b;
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
        b.Print_Quote = [=, this](long q, const QString& at, short show, bool p, bool e) {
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
        b.Print_PickingSlip = [=, this](long q, const QString& at, bool p, bool e, bool whole) {
            return calls << QString("PickingSlip %1 %2 whole=%3").arg(q).arg(at).arg(whole) +
                                flags(p, e),
                   true;
        };
        return b;
    }
    void writeList(int kind, const std::vector<bvReportInformation>& list) {
        ASSERT_TRUE(modGeneral::Write_ReportList(kind, list));
    }
    frmReport& open(int kind, long quoteId = 0) {
        g_intWhichReport = kind;
        g_lngQuoteID = quoteId;
        return frmReport::instance();
    }
    static QStringList shown(const frmReport& w) {
        QStringList out;
        for (int i = 0; i < w.lstReports->count(); ++i)
            out << w.lstReports->item(i)->text();
        return out;
    }
    static bool outputOn(const frmReport& w) { return w.mnuFileSub[0]->isEnabled(); }
    QStringList calls;
    modPrint::Builders m_registered;
};
BV_INSTANTIATE_ENGINES(ReportsWindow);

} // namespace

TEST_P(ReportsWindow, DispatchesEachTypeToItsBuilderWithItsArguments) {
    writeList(eRptCustom, {{"Quote doc", "/r/q.rpt", 1},
                           {"Overview", "/r/o.rpt", 2},
                           {"Customers", "/r/c.rpt", 3},
                           {"Win loss", "/r/w.rpt", 5},
                           {"Slip", "/r/s.rpt", 8},
                           {"Unknown", "/r/u.rpt", 12},
                           {"Item list (no builder yet)", "/r/i.rpt", 4}});
    g_intShowCust = 1;
    frmReport& w = open(eRptCustom, 77);
    EXPECT_EQ(w.windowTitle(), "Bravanto - Custom Report Selection");
    EXPECT_FALSE(outputOn(w)) << "nothing selected yet";
    w.m_lngCustomerID = 12;
    w.m_strAPCustomer = "1100";
    w.m_intQuoteStatus = 3;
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
    cnn().execute("UPDATE Quote SET QuoteID = 77");
    for (const auto& c : cases) {
        calls.clear();
        w.lstReports->setCurrentRow(c.row);
        EXPECT_EQ(w.Print_Report(c.preview, c.exportIt), c.output) << c.row;
        EXPECT_EQ(calls, c.call ? QStringList(c.call) : QStringList()) << c.row;
    }
}

TEST_P(ReportsWindow, OutputCommandsFollowTheSelectionAndTheReprintRule) {
    const int quote = addQuote("Q-1", {{"quPrPickSlip", 1}});
    writeList(eRptAllOrder,
              {{"Checklist", "/r/c.rpt", 7}, {"Slip", "/r/s.rpt", 8}, {"Confirm", "/r/o.rpt", 9}});
    frmReport& w = open(eRptAllOrder, 0);
    EXPECT_EQ(w.windowTitle(), "Bravanto - Order Report Selection");
    EXPECT_EQ(shown(w), QStringList({"Checklist", "Slip"})) << "confirmations are switched off";
    w.lstReports->setCurrentRow(0);
    EXPECT_FALSE(outputOn(w)) << "no quote chosen";
    EXPECT_TRUE(w.fraQuote->isVisible() || !w.isVisible());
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
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(r.boxes().value(0).title, "Reprint Not Allowed");
}

TEST_P(ReportsWindow, KeepsItsOwnContextAndSwitchesKinds) {
    writeList(eRptQuote, {{"Quote doc", "/r/q.rpt", 1}});
    frmReport& w = open(eRptQuote, 5);
    EXPECT_EQ(w.lstReports->currentRow(), 0) << "a single entry is selected";
    g_intWhichReport = eRptItemList;
    g_lngQuoteID = 9;
    EXPECT_EQ(&frmReport::instance(), &w);
    EXPECT_EQ(w.kind(), eRptQuote);
    EXPECT_EQ(w.quoteId(), 5);
    w.mnuReportSub_Click(0); // Quote again keeps the quote
    EXPECT_EQ(w.quoteId(), 5);
    w.mnuReportSub_Click(9);
    EXPECT_EQ(w.windowTitle(), "Bravanto - Back Order Items Report Selection");
    EXPECT_FALSE(w.fraOther->isHidden());
    EXPECT_EQ(w.fraOther->title(), "Back Order Items Criteria");
    w.mnuReportSub_Click(7); // Order from another kind clears the quote
    EXPECT_EQ(w.quoteId(), 0);
}

TEST_P(ReportsWindow, OnlyAdminAddsAndRemoves) {
    writeList(eRptCustom, {{"One", "/r/1.rpt", 22}, {"Two", "/r/2.rpt", 22}});
    g_strSessUser = "admin";
    frmReport& w = open(eRptCustom);
    EXPECT_FALSE(w.mnuFileSub[5]->isVisible());
    EXPECT_FALSE(w.mnuFileSub[6]->isVisible());
    w.lstReports->setCurrentRow(0);
    w.mnuFileSub_Click(6); // the command refuses too
    EXPECT_EQ(shown(w), QStringList({"One", "Two"}));
}

TEST_P(ReportsWindow, AddAndRemoveWriteOnlyTheirKindKeepingHiddenEntries) {
    writeList(eRptAllOrder,
              {{"Checklist", "/r/c.rpt", 7}, {"Confirm", "/r/o.rpt", 9}, {"Slip", "/r/s.rpt", 8}});
    const QString report = writeReport("Sales by Month.rpt", "<report/>");
    frmReport& w = open(eRptAllOrder);
    EXPECT_EQ(shown(w), QStringList({"Checklist", "Slip"}));

    ui::ScriptedResponder r;
    r.answerModal([&](QDialog& d) {
        auto& add = static_cast<frmAdd&>(d);
        EXPECT_EQ(add.windowTitle(), "Add Report - Order Reports");
        add.txtFile->setText(programDir + "/Reports/none.rpt");
        add.gkbOK_Click(); // no such file
        add.txtFile->setText("/r/c.rpt");
        add.txtFile->setText(" " + report + " ");
        add.gkbOK_Click();
    });
    r.answer(ui::vbOK);
    w.mnuFileSub_Click(5);
    EXPECT_EQ(r.boxes().value(1).title, "Invalid File");
    EXPECT_EQ(shown(w), QStringList({"Checklist", "Slip", "Sales by Month"}));

    w.lstReports->setCurrentRow(1);
    w.mnuFileSub_Click(6);
    EXPECT_EQ(shown(w), QStringList({"Checklist"}))
        << "the added custom entry is no order document";
    const auto file = modGeneral::Read_ReportList(eRptAllOrder);
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[1].Name, "Confirm") << "hidden by the company switch, kept in the file";
    EXPECT_EQ(file[2], (bvReportInformation{"Sales by Month", report, 22}));
    EXPECT_EQ(modGeneral::Read_ReportList(eRptQuote).size(), 6u) << "other kinds untouched";
}

TEST_P(ReportsWindow, ExportOutcomeBoxes) {
    writeList(eRptCustomerList, {{"Customers", "/r/c.rpt", 3}});
    frmReport& w = open(eRptCustomerList);
    modPrint::builders().Print_CustomerList = [](const QString&, bool, bool) {
        g_bolExported = true;
        g_strExportFile = "/x/20260301 - Customers.pdf";
        return true;
    };
    ui::ScriptedResponder r;
    r.answer(ui::vbOK).answer(ui::vbOK);
    w.mnuFileSub_Click(2);
    modPrint::builders().Print_CustomerList = [](const QString&, bool, bool) { return false; };
    w.mnuFileSub_Click(2);
    ASSERT_EQ(r.boxes().size(), 2);
    EXPECT_EQ(r.boxes()[0].title, "Export Successful");
    EXPECT_TRUE(r.boxes()[0].prompt.endsWith("\r\n\n/x/20260301 - Customers.pdf"));
    EXPECT_EQ(r.boxes()[1].title, "Report Export Failure");
}
