/*
 * Calls the methods of Report with the fixture's session, connection and engine, and checks the
 * window, builder call or global that each one leaves behind. The builders sit in one shared table
 * of replaceable functions, so a test puts lambdas there and the fixture restores the saved table
 * afterwards. The Reports window and the emailer are reached through openInstance() and are
 * deleted at tear-down, because a window still open is brought forward with its old kind. The tax
 * authorities are globals too and carry over from call to call.
 */
#include "FrontEndFixture.h"

#include "report/Report.h"
#include "report/ReportBuilders.h"
#include "report/frmEmail.h"
#include "report/frmReport.h"
#include "report/modGeneral.h"

#include <QPlainTextEdit>

using namespace bvreport;

namespace {

class ReportClass : public bvtest::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // A copy, since the tests assign straight into the live table and TearDown needs the
        // functions as they were.
        m_registered = modPrint::builders();
    }
    void TearDown() override {
        // Both windows go before the base class tears down. Deleting null does nothing, so a test
        // that opened neither needs no check.
        delete frmReport::openInstance();
        delete frmEmail::openInstance();
        modPrint::builders() = m_registered;
        FrontEndTest::TearDown();
    }

private:
    modPrint::Builders m_registered;
};
BV_INSTANTIATE_ENGINES(ReportClass);

} // namespace

TEST_P(ReportClass, OpenReportsOpensOneWindowOnTheKind) {
    // Emptied so that the section name checked below can come only from this call.
    g_strSection.clear();
    EXPECT_TRUE(Report().Open_Reports(session(), cnn(), false, cnn().engine(), eRptCustom, false,
                                      "ADMIN", 12));
    frmReport* w = frmReport::openInstance();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->kind(), eRptCustom);
    EXPECT_EQ(w->quoteId(), 12);
    EXPECT_EQ(g_strSection, "SAMINC_Report");
    // A second call brings the same window forward and leaves its kind.
    EXPECT_TRUE(Report().Open_Reports(session(), cnn(), false, cnn().engine(), eRptItemList, false,
                                      "ADMIN"));
    EXPECT_EQ(frmReport::openInstance(), w);
    EXPECT_EQ(w->kind(), eRptCustom);
}

TEST_P(ReportClass, DocumentsGoToTheirBuildersAndSayWhetherTheyOutput) {
    QStringList calls;
    const auto registered = modPrint::builders().Print_Quote;
    // The lambda refers to the local list of calls, so it must be out of the table before this
    // test returns.
    modPrint::builders().Print_Quote = [&](long q, const QString& at, short show, bool preview,
                                           bool exportIt) {
        calls << QString("%1 %2 %3 p=%4 e=%5").arg(q).arg(at).arg(show).arg(preview).arg(exportIt);
        return true;
    };
    // The interface takes export before preview; the builder preview before export.
    EXPECT_TRUE(Report().Print_CurrentQuote(session(), cnn(), cnn().engine(), false, 7, "", 1,
                                            "/r/q.rpt", true, false));
    // The call ends in true, false, meaning export and no preview; the builder gets them swapped,
    // as p=0 e=1.
    EXPECT_EQ(calls, QStringList("7 /r/q.rpt 1 p=0 e=1"));
    modPrint::builders().Print_Quote = registered;
    ui::ScriptedResponder responder;
    // The answer is queued first because the box comes up inside the call. No lambda replaces the
    // checklist builder here, and the refusal shows both as false and as one box.
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Report().Print_OrderChecklist(session(), cnn(), cnn().engine(), 7, "/r/c.rpt",
                                               false, true));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes().first().prompt.startsWith("The specified report could not"));
}

TEST_P(ReportClass, ShowEmailerOpensTheWindowWithoutAnExport) {
    // An attachment setting is stored, yet the box must stay empty because no export has been
    // made.
    Save_ReportSetting("Attach", "1");
    EXPECT_TRUE(Report().Show_Emailer(session(), false, cnn().engine()));
    ASSERT_NE(frmEmail::openInstance(), nullptr);
    EXPECT_TRUE(frmEmail::openInstance()->isVisible());
    EXPECT_EQ(frmEmail::openInstance()->txtAttach->toPlainText(), "");
}

// The Reports window and the current quote load the authorities of the group handed over; the
// order documents leave what was loaded last.
TEST_P(ReportClass, TheTaxGroupHandedOverFillsTheAuthorities) {
    addGapTaxGroup();
    modPrint::builders().Print_Quote = [](long, const QString&, short, bool, bool) { return true; };
    modPrint::builders().Print_Checklist = [](long, const QString&, bool, bool) { return true; };
    // Reads the globals afresh at each use, so one lambda serves before and after each call.
    const auto authorities = [] {
        return QString("%1:%2,%3,%4")
            .arg(g_intTaxCount)
            .arg(g_udtTaxInfo[1].Authority, g_udtTaxInfo[2].Authority, g_udtTaxInfo[3].Authority);
    };
    EXPECT_TRUE(Report().Open_Reports(session(), cnn(), false, cnn().engine(), eRptQuote, false,
                                      "ADMIN", 0, "GAP"));
    // The count covers the gap: slot 2 is empty, yet it is 3 because PST sits in slot 3.
    EXPECT_EQ(authorities(), "3:GST,,PST");
    EXPECT_TRUE(g_udtTaxInfo[3].CascadeTax);
    // With the window still open, the next call would bring it forward and keep the quote kind.
    delete frmReport::openInstance();
    EXPECT_TRUE(
        Report().Open_Reports(session(), cnn(), false, cnn().engine(), eRptCustom, false, "ADMIN"));
    EXPECT_EQ(authorities(), "0:,,") << "no group, no authorities";
    EXPECT_TRUE(Report().Print_CurrentQuote(session(), cnn(), cnn().engine(), false, 7, "GAP", 0,
                                            "/r/q.rpt", false, false));
    EXPECT_EQ(authorities(), "3:GST,,PST");
    EXPECT_TRUE(Report().Print_OrderChecklist(session(), cnn(), cnn().engine(), 7, "/r/c.rpt",
                                              false, false));
    EXPECT_EQ(authorities(), "3:GST,,PST") << "kept from the call before";
}
