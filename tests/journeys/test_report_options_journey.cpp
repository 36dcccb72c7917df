// Journey 12: the report options of the demo, as a new user finds them: the export page names
// the format and folder the set-up chose, and Browse opens at the folder its box names.
#include "Journey.h"

#include "bravanto/quotewindow/frmMain.h"
#include "report/frmConfigure.h"
#include "report/frmReport.h"

#include "platform/reporting/Printers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

namespace journey {
namespace {

class ReportOptionsJourney : public JourneyTest {
protected:
    // Options > entry of the reports window.
    bvreport::frmConfigure* openOptions(bvreport::frmReport& report, const QString& entry) {
        QMenu* options = nullptr;
        for (QAction* a : report.menuBar()->actions())
            if (a->text() == "&Options") options = a->menu();
        if (!options) return nullptr;
        for (QAction* a : options->actions())
            if (a->text().remove('&') == entry) user().menu(a);
        user().settle();
        return user().window<bvreport::frmConfigure>("bvreport::frmConfigure");
    }
    // Browse beside the folder box: where the folder dialog opens, then cancelled.
    QString browseOpensAt(QPushButton* browse) {
        QString opened;
        user().expectWindow("QFileDialog", [&](QWidget& window) {
            auto& dialog = static_cast<QFileDialog&>(window);
            opened = dialog.directory().absolutePath();
            dialog.reject();
        });
        user().click(browse);
        user().settle();
        return opened;
    }
};

TEST_P(ReportOptionsJourney, TheExportPageShowsTheDemosFormatAndBrowsesFromItsFolder) {
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    user().menu(w->mnuReportSub[0]);
    user().settle();
    auto* report = user().window<bvreport::frmReport>("bvreport::frmReport");
    ASSERT_NE(report, nullptr);
    bvreport::frmConfigure* options = openOptions(*report, "Export to file");
    ASSERT_NE(options, nullptr);
    user().picture("export options", options);
    EXPECT_EQ(options->cboExport->currentText(), "Acrobat Format (PDF)");
    const QString exportFolder = bvtest::dataDir() + "/Export";
    EXPECT_EQ(options->txtExport->text(), exportFolder);

    // Browse starts in the folder the box names.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString chosen = QDir(elsewhere.path()).filePath("Quotes sent");
    ASSERT_TRUE(QDir().mkpath(chosen));
    user().typeInto(options->txtExport, chosen);
    EXPECT_EQ(browseOpensAt(options->gkbExport), chosen);
    EXPECT_EQ(options->txtExport->text(), chosen) << "a cancelled Browse keeps the folder";
    user().click(options->gkbClose);
    user().settle();
    report->close();
    user().settle();

    // The quote window's Reports > Export to file opens the same page.
    user().expectWindow("bvreport::frmConfigure", [&](QWidget& window) {
        auto& page = static_cast<bvreport::frmConfigure&>(window);
        user().picture("export options from the quote window", &page);
        EXPECT_EQ(page.cboExport->currentText(), "Acrobat Format (PDF)");
        EXPECT_EQ(page.txtExport->text(), exportFolder);
        user().click(page.gkbClose);
    });
    user().menu(w->mnuReportSub[15]);
    user().settle();
}

// A machine without any printer: the printer page has none to choose, and Print in the reports
// window says that none is installed, without sending the user to the page that has none.
TEST_P(ReportOptionsJourney, WithoutAPrinterPrintSaysThatNoneIsInstalled) {
    QTemporaryDir jobs;
    ASSERT_TRUE(jobs.isValid());
    const reporting::TestPrinters none({}, QString(), jobs.path());
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    user().menu(w->mnuReportSub[3]); // Customer List
    user().settle();
    auto* report = user().window<bvreport::frmReport>("bvreport::frmReport");
    ASSERT_NE(report, nullptr);
    bvreport::frmConfigure* options = openOptions(*report, "Select Printer");
    ASSERT_NE(options, nullptr);
    user().picture("printer options without a printer", options);
    EXPECT_EQ(options->lstNames->count(), 0);
    user().click(options->gkbClose);
    user().settle();

    ASSERT_EQ(report->lstReports->count(), 1) << "the one customer list, chosen";
    QString said;
    user().expectBox("Reporting Error", QMessageBox::Ok, &said);
    user().toolButton(report->tlbReport, report->tlbReport->findChild<QAction*>("Print"));
    user().settle();
    user().checkpoint("Print without a printer");
    EXPECT_TRUE(said.startsWith("482: No printer is installed.")) << said.toStdString();
    EXPECT_FALSE(said.contains("report options")) << said.toStdString();
    EXPECT_TRUE(QDir(jobs.path()).isEmpty());
}

BV_INSTANTIATE_ENGINES(ReportOptionsJourney);

} // namespace
} // namespace journey
