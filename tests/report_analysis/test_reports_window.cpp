/*
 * Drives the reports window as a user would and checks that the criteria set in it reach the
 * exported PDF. Each case writes a one-entry report list, sets the global report kind, opens the
 * window, fills in its fields and calls Print_Report. The text is then searched for quotes that
 * belong in the report and for others the criteria should keep out.
 */
#include "AnalysisFixture.h"

#include "report/ReportLists.h"
#include "report/frmReport.h"
#include "report/modGeneral_quote.h"

#include "editbox/TeskEditbox.h"

#include <QComboBox>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>

using namespace bvreport;

namespace {

class AnalysisFromReportsWindow : public bvtest::AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        // The base SetUp returns here even after a skip or a fatal failure, so that has to be
        // tested before more is set up.
        if (IsSkipped() || HasFatalFailure()) return;
        exportAsPdf();
        modGeneral::Get_QuoteStatus(0);
        modGeneral::Get_Reasons(0);
        g_strSessUser = "ADMIN";
    }
    void TearDown() override {
        // A failed ASSERT leaves the test body early with the window still open. After a full run
        // it is already gone, and openInstance() then has to give null for this to do nothing.
        delete frmReport::openInstance();
        AnalysisTest::TearDown();
    }
};
BV_INSTANTIATE_ENGINES(AnalysisFromReportsWindow);

TEST_P(AnalysisFromReportsWindow, EachKindExportsWithTheWindowsCriteria) {
    const QString reports = QStringLiteral(BV_SAMPLE_REPORTS_DIR "/");
    const struct {
        int kind;
        const char* file;
        short type;
        bool range;
        int from; // "Customer from": 0 all, 1 ERP, 2 own
        short status;
        bool lostReason;
        QStringList texts;
        QStringList absent;
    } cases[] = {
        {eRptOverviewQuotes,
         "Overview Quotes.rpt",
         2,
         false,
         0,
         3,
         true,
         {"Q-4", "TIME-TOO-L"},
         {"Q-3"}},
        {eRptOverviewQuotes,
         "Overview Quotes, One Customer.rpt",
         2,
         true,
         1,
         0,
         false,
         {"Q-2", "03/05/2025 to 03/31/2025"},
         {"Q-1", "Q-6"}},
        {eRptWinLossGraph, "Win-Loss Graph.rpt", 5, true, 0, 0, false, {"Q-2", "Q-5"}, {"Q-6"}},
        {eRptWinLossGraph,
         "Win-Loss Graph, One Customer.rpt",
         5,
         false,
         2,
         0,
         false,
         {"Own Customer Ltd", "Q-4"},
         {"Q-2"}},
        {eRptLostReasonGraph, "Lost Reason Graph.rpt", 6, false, 1, 0, false, {"Q-3"}, {"Q-4"}},
        {eRptCustomerList, "Customer List.rpt", 3, false, 0, 0, false, {"OWN-1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The list and the kind are both set before instance() is called, and the single entry is
        // what makes row 0 the right one to select.
        ASSERT_TRUE(modGeneral::Write_ReportList(c.kind, {{"Entry", reports + c.file, c.type}}));
        g_intWhichReport = c.kind;
        frmReport& w = frmReport::instance();
        w.lstReports->setCurrentRow(0);
        // The window keeps its criteria controls in arrays: index 0 serves the overview, index 1
        // the two graphs. The customer list takes no criteria and skips the block below.
        const int frame = c.kind == eRptOverviewQuotes ? 0 : 1;
        if (c.kind != eRptCustomerList) {
            (c.range ? w.optDates : w.optAll)[frame]->setChecked(true);
            // The dates are filled in whichever option is checked, so the option alone separates a
            // dated case from an undated one.
            w.lmeFrom[frame]->setText("03/05/2025");
            w.lmeTo[frame]->setText("03/31/2025");
            w.cboFrom[frame]->setCurrentIndex(c.from);
        }
        // Set after the combo box index, so a slot that runs directly on that change cannot
        // overwrite these values. The source chosen in the combo and the field filled here have to
        // agree.
        w.m_strAPCustomer = c.from == 1 ? (c.kind == eRptLostReasonGraph ? "1110" : "1100") : "";
        w.m_lngCustomerID = c.from == 2 ? own : 0;
        w.m_intQuoteStatus = c.status;
        w.m_intLostReason = c.lostReason ? short(time) : 0;
        ui::ScriptedResponder responder;
        ASSERT_TRUE(w.Print_Report(false, true));
        EXPECT_TRUE(responder.boxes().isEmpty());
        const QString text = pdfText(g_strExportFile);
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        // The added space stops a longer number from matching: "Q-1 " is not found in "Q-10",
        // while "Q-1" would be.
        for (const QString& t : c.absent)
            EXPECT_FALSE(text.contains(t + " ")) << t.toStdString();
        // The next case needs a new window, created after its own list and kind are in place.
        delete frmReport::openInstance();
    }
}

} // namespace
