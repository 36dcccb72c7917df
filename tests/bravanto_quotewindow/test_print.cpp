// The quote window's print, export and e-mail commands and the Reports menu, through the report
// library with builders of the test's own that record what reaches them.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "report/ReportBuilders.h"
#include "report/ReportState.h"
#include "report/frmEmail.h"
#include "report/frmReport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using bvreport::frmEmail;
using bvreport::frmReport;

namespace {

class PrintTest : public bvtest::WindowTest {
protected:
    void SetUp() override {
        m_registered = bvreport::modPrint::builders(); // TearDown puts them back, even after a skip
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The report library makes its files below the program folder.
        m_oldProgram = qgetenv("BRAVANTO_PROGRAM_DIR");
        QDir().mkpath(programDir.path() + "/Reports");
        qputenv("BRAVANTO_PROGRAM_DIR", programDir.path().toUtf8());
        bvreport::modPrint::builders().Print_Quote = [this](long q, const QString& at, short show,
                                                            bool preview, bool exportIt) {
            calls << QString("%1 %2 %3 p=%4 e=%5")
                         .arg(q)
                         .arg(at)
                         .arg(show)
                         .arg(preview)
                         .arg(exportIt);
            return output;
        };
    }
    void TearDown() override {
        delete frmReport::openInstance();
        delete frmEmail::openInstance();
        // The program's own builders again, for the tests that run after in this process.
        bvreport::modPrint::builders() = m_registered;
        qputenv("BRAVANTO_PROGRAM_DIR", m_oldProgram);
        WindowTest::TearDown();
    }
    void setReport(const QString& key, const QString& value) {
        settings::saveSetting(modGeneral::kAppName, demoCompanyId().trimmed() + "_Report", key,
                              value);
    }
    // A stored quote open in the window.
    int openQuote() {
        const int id = addQuote("Q-PRINT");
        w->Get_QuoteInfo(true, id, QString());
        EXPECT_EQ(g_udtQuote.QuoteID, id);
        return id;
    }

    QStringList calls;
    bool output = true;
    bvreport::modPrint::Builders m_registered;
    QTemporaryDir programDir;
    QByteArray m_oldProgram;
};

} // namespace

TEST_P(PrintTest, PrintAndExportPassTheChosenReportFileAndPreview) {
    const int id = openQuote();
    setDefaults({{"mdShowCustItem", 1}});
    const QString at = QString("%1 /r/%2.rpt 1 p=%3 e=%4").arg(id);
    struct Case {
        const char *quote1, *datapipe, *quote2, *custom, *preview;
        bool exportIt;
        QString expected; // empty: the Reports window instead
    };
    const Case cases[] = {
        {"False", "/r/d.rpt", "False", "/r/c.rpt", "1", false, ""},
        {"True", "", "False", "/r/c.rpt", "1", false, ""},
        {"True", " /r/d.rpt ", "True", "/r/c.rpt", "1", false, at.arg("d").arg(1).arg(0)},
        {"False", "/r/d.rpt", "True", "/r/c.rpt", "0", false, at.arg("c").arg(0).arg(0)},
        {"false", "", "TRUE", "/r/c.rpt", "2", false, at.arg("c").arg(0).arg(0)},
        {"True", "/r/d.rpt", "False", "", "1", true, at.arg("d").arg(0).arg(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4 preview %5 export %6")
                         .arg(c.quote1, c.datapipe, c.quote2, c.custom, c.preview)
                         .arg(c.exportIt)
                         .toStdString());
        setReport("Quote1", c.quote1);
        setReport("Datapipe", c.datapipe);
        setReport("Quote2", c.quote2);
        setReport("Custom", c.custom);
        setReport("Preview", c.preview);
        calls.clear();
        delete frmReport::openInstance();
        const bool printed = c.exportIt ? w->mnuFileExport_Click() : w->mnuFilePrint_Click();
        EXPECT_EQ(printed, !c.expected.isEmpty());
        EXPECT_EQ(calls, c.expected.isEmpty() ? QStringList() : QStringList(c.expected));
        if (c.expected.isEmpty()) {
            ASSERT_NE(frmReport::openInstance(), nullptr);
            EXPECT_EQ(frmReport::openInstance()->kind(), bvreport::eRptQuote);
            EXPECT_EQ(frmReport::openInstance()->quoteId(), id);
        } else {
            EXPECT_EQ(frmReport::openInstance(), nullptr);
        }
    }
}

TEST_P(PrintTest, BadSettingsEndInTheErrorBoxWithoutPrinting) {
    openQuote();
    setReport("Quote1", "True");
    setReport("Datapipe", "/r/d.rpt");
    setReport("Preview", "yes");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(w->mnuFilePrint_Click());
        EXPECT_TRUE(boxes.prompts().join(' ').contains("frmMain.mnuFilePrint_Click"))
            << boxes.prompts().join('|').toStdString();
    }
    EXPECT_TRUE(calls.isEmpty());
    // An unreadable choice falls back to the Reports window after its own box.
    setReport("Quote1", "maybe");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(w->mnuFileExport_Click());
        EXPECT_TRUE(boxes.prompts().join(' ').contains("frmMain.Retrieve_ReportName"));
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_NE(frmReport::openInstance(), nullptr);
}

TEST_P(PrintTest, EmailOpensTheEmailWindowOnlyAfterTheQuoteWasExported) {
    const int id = openQuote();
    setReport("Quote1", "True");
    setReport("Datapipe", "/r/d.rpt");
    setReport("Preview", "1");
    setReport("Format", "0"); // an export that fails with a format set says so itself

    output = false;
    EXPECT_FALSE(w->mnuFileEmail_Click());
    EXPECT_EQ(calls, QStringList(QString("%1 /r/d.rpt 0 p=0 e=1").arg(id)));
    EXPECT_EQ(frmEmail::openInstance(), nullptr);

    output = true;
    EXPECT_TRUE(w->mnuFileEmail_Click());
    EXPECT_NE(frmEmail::openInstance(), nullptr);

    // Without a quote document the Reports window is opened and nothing is e-mailed.
    delete frmEmail::openInstance();
    setReport("Quote1", "False");
    calls.clear();
    EXPECT_FALSE(w->mnuFileEmail_Click());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(frmEmail::openInstance(), nullptr);
    EXPECT_NE(frmReport::openInstance(), nullptr);
}

// The quote document chosen, but no export format set: exporting or e-mailing the quote writes
// nothing and says so in the export failure box. With a format the same command writes the
// file without a box.
TEST_P(PrintTest, AnExportWithoutAFormatEndsInTheFailureBox) {
    openQuote();
    bvreport::modPrint::builders() = m_registered; // the real quote document
    QTemporaryDir exports;
    setReport("Quote1", "True");
    setReport("Datapipe",
              QCoreApplication::applicationDirPath() + "/Reports/Quote, Show Taxes.rpt");
    setReport("Export", exports.path());
    setReport("Format", "");
    for (QAction* command : {w->mnuFileExport, w->mnuFileEmail}) {
        SCOPED_TRACE(command->text().toStdString());
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        command->trigger();
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().at(0).title, "Report Export Failure");
        EXPECT_TRUE(boxes.prompts().at(0).startsWith(
            "Bravanto was unable to export the report to "))
            << boxes.prompts().at(0).toStdString();
        EXPECT_TRUE(QDir(exports.path()).isEmpty());
        EXPECT_EQ(frmEmail::openInstance(), nullptr);
    }
    setReport("Format", "0");
    {
        ui::ScriptedResponder boxes;
        w->mnuFileExport->trigger();
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    }
    EXPECT_EQ(QDir(exports.path()).entryList({"*.pdf"}, QDir::Files).size(), 1);
}

TEST_P(PrintTest, ReportsMenuPassesTheQuoteOnlyToTheQuoteKind) {
    const int id = openQuote();
    w->mnuReportSub_Click(0);
    ASSERT_NE(frmReport::openInstance(), nullptr);
    EXPECT_EQ(frmReport::openInstance()->kind(), bvreport::eRptQuote);
    EXPECT_EQ(frmReport::openInstance()->quoteId(), id);

    delete frmReport::openInstance();
    w->mnuReportSub_Click(4);
    ASSERT_NE(frmReport::openInstance(), nullptr);
    EXPECT_EQ(frmReport::openInstance()->kind(), bvreport::eRptItemList);
    EXPECT_EQ(frmReport::openInstance()->quoteId(), 0);
    EXPECT_FALSE(bvreport::g_bolOwnQuotes);

    // With no quote open the quote kind gets quote id 0 and nothing is saved.
    delete frmReport::openInstance();
    w->mnuFileClose_Click();
    ASSERT_EQ(g_udtQuote.QuoteID, 0);
    w->mnuReportSub_Click(0);
    ASSERT_NE(frmReport::openInstance(), nullptr);
    EXPECT_EQ(frmReport::openInstance()->quoteId(), 0);
}

// No report configured for a document: nothing to print, nothing to say, nothing failed.
TEST_P(PrintTest, OrderDocumentWithoutReportFilePrintsNothing) {
    openQuote();
    setReport("Checklist", "");
    ui::ScriptedResponder boxes;
    EXPECT_TRUE(w->Print_OrderChecklist(false));
    EXPECT_TRUE(w->Print_OrderChecklist(true));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

BV_INSTANTIATE_ENGINES(PrintTest);
