#include "FrontEndFixture.h"
#include "PdfOutput.h"

#include "report/ReportBuilders.h"
#include "report/frmViewer.h"
#include "report/modPrint.h"

#include "platform/reporting/Printers.h"
#include "platform/reporting/ReportView.h"
#include "platform/runtime/Dates.h"
#include "platform/settings/Paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

using namespace bvreport;

namespace {

class ReportOutput : public bvtest::FrontEndTest {
protected:
    // A custom report of the quotes, as a user adds one.
    QString quoteReport() {
        return writeReport("Quotes.rpt", R"(<report title="Quotes">
  <query>SELECT QuoteNumber, AccPacID FROM Quote ORDER BY QuoteNumber</query>
  <pageHeader height="16"><text>Quote numbers</text></pageHeader>
  <detail height="14"><field name="QuoteNumber"/><field x="150" name="AccPacID"/></detail>
  <reportFooter height="14"><text>Count</text><count x="150"/></reportFooter>
</report>)");
    }
    static QString pdfText(const QString& file) { return bvtest::pdfText(file); }
    static QList<frmViewer*> viewers() {
        QList<frmViewer*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmViewer*>(w); v && v->isVisible()) out.append(v);
        return out;
    }
    void TearDown() override {
        for (frmViewer* v : viewers())
            delete v;
        FrontEndTest::TearDown();
    }
};
BV_INSTANTIATE_ENGINES(ReportOutput);

} // namespace

TEST(ReportFileNames, ReplaceSlashes) {
    const struct {
        const char* title;
        const char* file;
    } cases[] = {
        {"Back/Order\\Items", "Back_Order_Items"},
        {"  20260301 - Customer List  ", "20260301 - Customer List"},
        {"   ", ""},
        {"", ""},
        {"Sales: \"East\" <1>|2?*", "Sales: \"East\" <1>|2?*"}, // only slashes are replaced
    };
    for (const auto& c : cases)
        EXPECT_EQ(modPrint::Replace_Slashes(c.title), c.file) << c.title;
}

TEST_P(ReportOutput, ErrorReportBoxes) {
    ui::ScriptedResponder r;
    r.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    modPrint::ErrorReport("Print_ItemList", modPrint::errCancelled, "cancelled");
    modPrint::ErrorReport("Print_ItemList", 429, "ActiveX");
    modPrint::ErrorReport("Print_ItemList", 91, "Object");
    modPrint::ErrorReport("Print_ItemList", modPrint::errReportNotFound, "gone.rpt");
    modPrint::ErrorReport("Print_ItemList", 5, "Invalid procedure call");
    ASSERT_EQ(r.boxes().size(), 4);
    EXPECT_TRUE(r.boxes()[0].prompt.startsWith("A Reporting error has occured.\r\n"));
    EXPECT_EQ(r.boxes()[0].flags, ui::vbCritical);
    EXPECT_EQ(r.boxes()[0].title, "Reporting Error");
    EXPECT_EQ(r.boxes()[1].prompt, r.boxes()[0].prompt);
    EXPECT_TRUE(r.boxes()[2].prompt.startsWith("The specified report could not be found."));
    EXPECT_TRUE(r.boxes()[3].prompt.contains("Invalid procedure call"));
    EXPECT_TRUE(r.boxes()[3].prompt.contains("modPrint.Print_ItemList"));
}

TEST_P(ReportOutput, ExportFollowsTheSettings) {
    addQuote("Q-1");
    const QString report = quoteReport();
    const QString folder = tempRoot() + "/exports/new";
    Save_ReportSetting("Export", folder);
    for (const char* format : {"", "-1", "7", "x", " 0", "1 "}) { // no export, no box
        Save_ReportSetting("Format", format);
        EXPECT_FALSE(modPrint::Custom_Reports(report, "Quotes", false, true)) << format;
        EXPECT_FALSE(g_bolExported);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));

    // A folder that is not there is pointed out, not made.
    Save_ReportSetting("Format", "0");
    {
        ui::ScriptedResponder r;
        r.answer(ui::vbOK);
        EXPECT_FALSE(modPrint::Custom_Reports(report, "Quotes", false, true));
        EXPECT_FALSE(g_bolExported);
        ASSERT_EQ(r.boxes().size(), 1);
        EXPECT_TRUE(r.boxes()[0].prompt.contains("Path not found: " + folder));
        EXPECT_TRUE(r.boxes()[0].prompt.contains("modPrint.Export_Report"));
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    const runtime::TodayFixed day(QDate(2025, 7, 4));
    EXPECT_TRUE(modPrint::Custom_Reports(report, " Sales/Region ", false,
                                         true)); // export wins over preview
    const QString expected = folder + "/20250704 - Sales_Region.pdf";
    EXPECT_TRUE(g_bolExported);
    EXPECT_EQ(g_strExportFile, expected);
    EXPECT_EQ(pdfText(expected), "Quote numbers Q-1 1100 Count 1");
    EXPECT_TRUE(viewers().isEmpty());

    // A failed export forgets the earlier one, so nothing mails a stale file.
    ui::ScriptedResponder r;
    r.answer(ui::vbOK);
    Save_ReportSetting("Export", "  ");
    EXPECT_FALSE(modPrint::Custom_Reports(report, "Quotes", false, true));
    EXPECT_FALSE(g_bolExported);
    EXPECT_EQ(g_strExportFile, "");
    ASSERT_EQ(r.boxes().size(), 1);
    EXPECT_TRUE(r.boxes()[0].prompt.contains("modPrint.Export_Report"));
}

// A user who is not the company's creator has no export folder yet: the default one is made,
// also when the options window stored it as shown.
TEST_P(ReportOutput, ExportMakesTheDefaultFolder) {
    addQuote("Q-1");
    const QString report = quoteReport();
    const QString folder = settings::dataDir() + "/Export";
    ASSERT_FALSE(QFileInfo::exists(folder));
    Save_ReportSetting("Format", "0");
    const runtime::TodayFixed day(QDate(2025, 7, 4));
    for (const QString& stored : {QString(), folder, folder + "/"}) {
        QDir(folder).removeRecursively();
        if (!stored.isNull()) Save_ReportSetting("Export", stored);
        ui::ScriptedResponder r;
        EXPECT_TRUE(modPrint::Custom_Reports(report, "Quotes", false, true)) << qPrintable(stored);
        EXPECT_TRUE(r.boxes().isEmpty()) << qPrintable(stored);
        EXPECT_TRUE(g_bolExported) << qPrintable(stored);
        EXPECT_EQ(QFileInfo(g_strExportFile).absoluteFilePath(),
                  QFileInfo(folder + "/20250704 - Quotes.pdf").absoluteFilePath());
        EXPECT_EQ(pdfText(g_strExportFile), "Quote numbers Q-1 1100 Count 1");
    }
}

TEST_P(ReportOutput, EachExportFormatGetsItsExtension) {
    addQuote("Q-1");
    const QString report = quoteReport();
    ASSERT_TRUE(QDir().mkpath(tempRoot() + "/out"));
    Save_ReportSetting("Export", tempRoot() + "/out");
    const char* extensions[] = {".pdf", ".htm", ".xlsx", ".docx", ".rtf", ".txt", ".xml"};
    for (int format = 0; format < 7; ++format) {
        Save_ReportSetting("Format", QString::number(format));
        ASSERT_TRUE(modPrint::Custom_Reports(report, "Quotes", false, true)) << format;
        EXPECT_TRUE(g_strExportFile.endsWith(QString(" - Quotes") + extensions[format]));
        EXPECT_GT(QFileInfo(g_strExportFile).size(), 40) << format;
    }
}

TEST_P(ReportOutput, PreviewOpensAViewerOfItsOwn) {
    addQuote("Q-1");
    const QString report = quoteReport();
    EXPECT_TRUE(modPrint::Custom_Reports(report, "Quotes", true, false));
    EXPECT_TRUE(modPrint::Custom_Reports(report, "Quotes", true, false));
    const QList<frmViewer*> open = viewers();
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0]->windowTitle(), "Bravanto - Custom Report");
    EXPECT_TRUE(open[0]->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(open[0]->caxrViewer->zoom(), 100);
    EXPECT_EQ(open[0]->caxrViewer->document().pages.size(), 1);
    EXPECT_NE(open[0], open[1]);
}

// The preview is worked from its tool bar and keys: page through, zoom, print and close.
TEST_P(ReportOutput, TheViewerPagesZoomsPrintsAndCloses) {
    for (const char* number : {"Q-1", "Q-2", "Q-3", "Q-4"})
        addQuote(number);
    const QString report = writeReport("Tall.rpt", R"(<report title="Tall">
  <query>SELECT QuoteNumber FROM Quote ORDER BY QuoteNumber</query>
  <detail height="400"><field name="QuoteNumber"/></detail>
</report>)");
    ASSERT_TRUE(modPrint::Custom_Reports(report, "Tall", true, false));
    ASSERT_EQ(viewers().size(), 1);
    QPointer<frmViewer> viewer = viewers()[0];
    viewer->resize(900, 700);
    QApplication::setActiveWindow(viewer);
    const int pages = viewer->caxrViewer->pageCount();
    ASSERT_GE(pages, 3);
    const auto page = [&] { return viewer->lblPage->text(); };
    EXPECT_EQ(page(), QString("Page 1 of %1").arg(pages));
    EXPECT_FALSE(viewer->actPrevious->isEnabled());

    QTest::keyClick(viewer, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(page(), QString("Page 2 of %1").arg(pages));
    QTest::mouseClick(viewer->tlbViewer->widgetForAction(viewer->actLast), Qt::LeftButton);
    EXPECT_EQ(page(), QString("Page %1 of %1").arg(pages));
    EXPECT_FALSE(viewer->actNext->isEnabled());
    QTest::mouseClick(viewer->tlbViewer->widgetForAction(viewer->actFirst), Qt::LeftButton);
    EXPECT_EQ(page(), QString("Page 1 of %1").arg(pages));

    QTest::keyClick(viewer, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(viewer->caxrViewer->zoom(), 75);
    EXPECT_EQ(viewer->cboZoom->currentText(), "75%");
    viewer->cboZoom->setFocus();
    QTest::keyClick(viewer->cboZoom, Qt::Key_End); // "Whole Page"
    EXPECT_EQ(viewer->caxrViewer->zoom(), viewer->caxrViewer->wholePageZoom());
    EXPECT_LT(viewer->caxrViewer->zoom(), 75);
    EXPECT_EQ(viewer->cboZoom->currentText(), "Whole Page"); // the entry chosen, not its percent
    QTest::keyClick(viewer->cboZoom, Qt::Key_Up);            // "Page Width"
    EXPECT_EQ(viewer->caxrViewer->zoom(), viewer->caxrViewer->pageWidthZoom());
    EXPECT_EQ(viewer->cboZoom->currentText(), "Page Width");
    QTest::keyClick(viewer, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(viewer->cboZoom->currentText(), QString("%1%").arg(viewer->caxrViewer->zoom()));

    QDir().mkpath(tempRoot() + "/jobs");
    reporting::TestPrinters printers({"Office"}, "Office", tempRoot() + "/jobs");
    ui::ScriptedResponder responder;
    responder.answerPrinter("Office");
    QTest::keyClick(viewer, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(printers.jobs("Office").size(), 1);
    EXPECT_TRUE(pdfText(printers.jobs("Office")[0]).contains("Q-4"));
    responder.answerPrinter("");
    QTest::mouseClick(viewer->tlbViewer->widgetForAction(viewer->actPrint), Qt::LeftButton);
    EXPECT_EQ(printers.jobs("Office").size(), 1) << "a cancelled print dialog prints nothing";

    QTest::keyClick(viewer, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
}

namespace {

// Runs `drive` on the next modal window above `below` once the action about to start shows it.
void driveNextModalOver(QWidget* below, std::function<void(QWidget&)> drive) {
    QTimer::singleShot(0, [below, drive = std::move(drive)] {
        const QDeadlineTimer deadline(60000);
        QWidget* modal = QApplication::activeModalWidget();
        while (!(modal && modal != below && modal->isVisible()) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            modal = QApplication::activeModalWidget();
        }
        if (!modal || modal == below) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        drive(*modal);
    });
}

} // namespace

// The preview's Print on "Print to File (PDF)", in the real print dialog: the file chosen is
// written; a folder that is not there is told in the dialog, which stays open.
TEST_P(ReportOutput, PrintToFileWritesTheChosenFile) {
    addQuote("Q-1");
    ASSERT_TRUE(modPrint::Custom_Reports(quoteReport(), "Quotes", true, false));
    QPointer<frmViewer> viewer = viewers()[0];
    reporting::TestPrinters printers({"Office"}, "Office", tempRoot());
    const QString pdf = tempRoot() + "/quote.pdf";
    QString refusal;
    ui::ScriptedResponder::setStrict(false);
    driveNextModalOver(viewer, [&](QWidget& print) {
        auto* printer = print.findChild<QComboBox*>("cboPrinter");
        auto* file = print.findChild<QLineEdit*>("txtFile");
        ASSERT_TRUE(printer && file);
        EXPECT_EQ(printer->currentText(), "Office");
        EXPECT_FALSE(file->isEnabled());
        QTest::keyClick(printer, Qt::Key_End);
        ASSERT_EQ(printer->currentText(), "Print to File (PDF)");
        ASSERT_TRUE(file->isEnabled());
        file->selectAll();
        QTest::keyClicks(file, tempRoot() + "/missing/quote.pdf");
        driveNextModalOver(&print, [&](QWidget& box) {
            refusal = static_cast<QMessageBox&>(box).text();
            static_cast<QMessageBox&>(box).accept();
        });
        QTest::keyClick(file, Qt::Key_Return);
        ASSERT_TRUE(print.isVisible()) << "the dialog took a file it cannot write";
        file->selectAll();
        QTest::keyClicks(file, pdf);
        QTest::keyClick(file, Qt::Key_Return);
    });
    QTest::mouseClick(viewer->tlbViewer->widgetForAction(viewer->actPrint), Qt::LeftButton);
    ui::ScriptedResponder::setStrict(true);
    EXPECT_TRUE(refusal.contains("does not exist")) << refusal.toStdString();
    EXPECT_EQ(pdfText(pdf), "Quote numbers Q-1 1100 Count 1");
    EXPECT_TRUE(printers.jobs("Office").isEmpty());
}

// Print to File proposes the report's own name in the home folder, whatever folders the
// report file lies in and whatever the preview's title.
TEST_P(ReportOutput, PrintToFileProposesTheReportsOwnName) {
    addQuote("Q-EXP", {{"QuoteStatusID", 1}, {"quDateExpire", QDate::currentDate()}});
    const QString expiration = QStringLiteral(BV_SAMPLE_REPORTS_DIR) + "/Quote Expiration.rpt";
    const struct {
        std::function<bool()> preview;
        QString title, file;
    } cases[] = {
        {[&] { return modPrint::builders().Print_Expiration(expiration, true, false); },
         "Bravanto - " + expiration, "Quote Expiration.pdf"},
        {[&] { return modPrint::Custom_Reports(quoteReport(), "Quotes", true, false); },
         "Bravanto - Custom Report", "Quotes.pdf"},
    };
    reporting::TestPrinters printers({"Office"}, "Office", tempRoot());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_TRUE(c.preview());
        ASSERT_EQ(viewers().size(), 1);
        QPointer<frmViewer> viewer = viewers()[0];
        EXPECT_EQ(viewer->windowTitle(), c.title);
        QString proposed;
        ui::ScriptedResponder::setStrict(false);
        driveNextModalOver(viewer, [&](QWidget& print) {
            auto* file = print.findChild<QLineEdit*>("txtFile");
            ASSERT_TRUE(file);
            proposed = file->text();
            static_cast<QDialog&>(print).reject();
        });
        QTest::mouseClick(viewer->tlbViewer->widgetForAction(viewer->actPrint), Qt::LeftButton);
        ui::ScriptedResponder::setStrict(true);
        EXPECT_EQ(proposed, QDir::toNativeSeparators(QDir::home().filePath(c.file)));
        delete viewer.data();
    }
    EXPECT_TRUE(printers.jobs("Office").isEmpty());
}

// Printers without a default, or none at all: Print ends in the reporting box, which says why
// (the report options can choose a printer only where there is one) and prints nothing; the
// expiration report, which chooses its printer itself, says the same. The preview's Print
// offers "Print to File (PDF)" first, and writes the file named there.
TEST_P(ReportOutput, WithoutAPrinterOnlyThePreviewPrintsToAFile) {
    addQuote("Q-1");
    addQuote("Q-EXP", {{"QuoteStatusID", 1}, {"quDateExpire", QDate::currentDate()}});
    const QString expiration = QStringLiteral(BV_SAMPLE_REPORTS_DIR) + "/Quote Expiration.rpt";
    const QString tail = "\r\n\nPlease contact Corvanel if this error occurs frequently.";
    const struct {
        QStringList printers;
        const char* why;
    } cases[] = {
        {{"Office"},
         "482: No default printer is set.\r\nPlease choose a printer in the report "
         "options.\r\n\nIn Procedure: BV Report.modPrint."},
        {{}, "482: No printer is installed.\r\n\nIn Procedure: BV Report.modPrint."},
    };
    for (const auto& c : cases) {
        const reporting::TestPrinters printers(c.printers, QString(), tempRoot());
        ui::ScriptedResponder r;
        r.answer(ui::vbOK).answer(ui::vbOK);
        EXPECT_FALSE(modPrint::Custom_Reports(quoteReport(), "Quotes", false, false));
        EXPECT_FALSE(modPrint::builders().Print_Expiration(expiration, false, false));
        ASSERT_EQ(r.boxes().size(), 2) << c.why;
        EXPECT_EQ(r.boxes()[0].title, "Reporting Error");
        EXPECT_EQ(r.boxes()[0].prompt, c.why + QString("Custom_Reports.") + tail);
        EXPECT_EQ(r.boxes()[1].prompt, c.why + QString("Print_Expiration.") + tail);
        for (const QString& name : c.printers)
            EXPECT_TRUE(printers.jobs(name).isEmpty());
    }
    reporting::TestPrinters none({}, QString(), tempRoot());
    ASSERT_TRUE(modPrint::Custom_Reports(quoteReport(), "Quotes", true, false));
    QPointer<frmViewer> viewer = viewers()[0];
    const QString pdf = tempRoot() + "/quotes.pdf";
    ui::ScriptedResponder::setStrict(false);
    driveNextModalOver(viewer, [&](QWidget& print) {
        auto* printer = print.findChild<QComboBox*>("cboPrinter");
        auto* file = print.findChild<QLineEdit*>("txtFile");
        ASSERT_TRUE(printer && file);
        EXPECT_EQ(printer->count(), 1);
        EXPECT_EQ(printer->currentText(), "Print to File (PDF)");
        file->selectAll();
        QTest::keyClicks(file, pdf);
        QTest::keyClick(file, Qt::Key_Return);
    });
    QTest::mouseClick(viewer->tlbViewer->widgetForAction(viewer->actPrint), Qt::LeftButton);
    ui::ScriptedResponder::setStrict(true);
    EXPECT_EQ(pdfText(pdf), "Quote numbers Q-1 1100 Q-EXP 1100 Count 2");
}

// A print that cannot go where it was sent says so, with where it was sent.
TEST_P(ReportOutput, APrintThatCannotGoAnywhereSaysWhy) {
    addQuote("Q-1");
    ASSERT_TRUE(modPrint::Custom_Reports(quoteReport(), "Quotes", true, false));
    QPointer<frmViewer> viewer = viewers()[0];
    reporting::TestPrinters printers({"Office"}, "Office", tempRoot());
    const struct {
        std::function<void(ui::ScriptedResponder&)> answer;
        const char* says;
    } cases[] = {
        {[](ui::ScriptedResponder& r) { r.answerPrinter("Warehouse"); }, // gone meanwhile
         "could not be printed on \"Warehouse\""},
        {[&](ui::ScriptedResponder& r) { r.answerPrintToFile(tempRoot() + "/missing/q.pdf"); },
         "could not be written to"},
    };
    for (const auto& c : cases) {
        ui::ScriptedResponder r;
        c.answer(r);
        r.answer(ui::vbOK);
        QTest::mouseClick(viewer->tlbViewer->widgetForAction(viewer->actPrint), Qt::LeftButton);
        ASSERT_EQ(r.boxes().size(), 2) << c.says;
        EXPECT_TRUE(r.boxes()[1].prompt.contains(c.says)) << r.boxes()[1].prompt.toStdString();
        EXPECT_EQ(r.boxes()[1].flags, ui::vbExclamation);
    }
    EXPECT_TRUE(printers.jobs("Warehouse").isEmpty());
    QFile::setPermissions(tempRoot() + "/locked",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_P(ReportOutput, PrintsOnTheStoredPrinter) {
    addQuote("Q-1");
    const QString report = quoteReport();
    reporting::TestPrinters printers({"Fax", "HP LaserJet 4", "HP"}, "Fax", tempRoot());
    const struct {
        const char* stored;
        const char* printer; // "" none
    } cases[] = {{"", "Fax"},
                 {"HP", "HP LaserJet 4"}, // the first in the system's order, not the exact name
                 {"LaserJet", "HP LaserJet 4"},
                 {"hp", ""},
                 {"Garage", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Save_ReportSetting("Name", c.stored);
        QMap<QString, int> before;
        for (const QString& p : reporting::printerNames())
            before[p] = printers.jobs(p).size();
        ui::ScriptedResponder r;
        if (!*c.printer) r.answer(ui::vbOK);
        EXPECT_EQ(modPrint::Custom_Reports(report, "Quotes", false, false), *c.printer != 0);
        for (const QString& p : reporting::printerNames())
            EXPECT_EQ(printers.jobs(p).size(), before[p] + (p == c.printer ? 1 : 0))
                << p.toStdString();
        if (*c.printer) {
            EXPECT_EQ(pdfText(printers.jobs(c.printer).last()), "Quote numbers Q-1 1100 Count 1");
        } else {
            ASSERT_EQ(r.boxes().size(), 1);
            EXPECT_TRUE(r.boxes()[0].prompt.startsWith("A Reporting error has occured.\r\n"));
            EXPECT_EQ(r.boxes()[0].title, "Reporting Error");
            EXPECT_EQ(r.boxes()[0].flags, ui::vbCritical);
            // Neither shown nor exported on a printer that is not there.
            r.answer(ui::vbOK).answer(ui::vbOK);
            Save_ReportSetting("Format", "0");
            EXPECT_FALSE(modPrint::Custom_Reports(report, "Quotes", true, false));
            EXPECT_FALSE(modPrint::Custom_Reports(report, "Quotes", false, true));
            EXPECT_TRUE(viewers().isEmpty());
            EXPECT_EQ(r.boxes().size(), 3);
            EXPECT_TRUE(r.boxes().last().prompt.startsWith("A Reporting error has occured."));
            Save_ReportSetting("Format", "-1");
        }
    }
}

TEST_P(ReportOutput, CustomReportsThatCannotRun) {
    ui::ScriptedResponder r;
    r.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_FALSE(modPrint::Custom_Reports(programDir + "/Reports/moved.rpt", "Moved", true, false));
    const QString writes =
        writeReport("Wipe.rpt", "<report><query>DELETE FROM Quote</query></report>");
    addQuote("Q-1");
    EXPECT_FALSE(modPrint::Custom_Reports(writes, "Wipe", true, false));
    EXPECT_EQ(cnn().query("SELECT COUNT(*) FROM Quote").field(0).toInt(), 1);
    const QString badField = writeReport(
        "Bad.rpt", "<report><query>SELECT QuoteNumber FROM Quote</query><detail height='9'><field "
                   "name='Nope'/></detail></report>");
    EXPECT_FALSE(modPrint::Custom_Reports(badField, "Bad", true, false));
    ASSERT_EQ(r.boxes().size(), 3);
    EXPECT_EQ(r.boxes()[0].title, "Report Not Found");
    EXPECT_TRUE(r.boxes()[0].prompt.startsWith("The selected Report could not be found.\r\n"));
    EXPECT_TRUE(r.boxes()[1].prompt.contains("one SELECT statement"));
    EXPECT_TRUE(r.boxes()[2].prompt.contains("no field \"Nope\""));
    EXPECT_TRUE(viewers().isEmpty());
}

// A custom report's statement reads the report tables only: the program users' and credit
// approvers' scrambled passwords stay unread on both engines, and so does the login kept for
// the reports themselves on PostgreSQL; the report says so in its error box.
TEST_P(ReportOutput, CustomReportsReadNoPasswords) {
    addRow("Users", {{"UserName", "SALES1"},
                     {"UserSAPWD", "3032302E"},
                     {"UserBVPWD", "3032302E"},
                     {"PriceOveride", 0},
                     {"IsActive", 1}});
    addQuote("Q-1", {{"quCrApprPwd", "3032302E"}});
    QStringList queries = {"SELECT UserName, UserSAPWD FROM Users", "SELECT * FROM Users",
                           "SELECT QuoteNumber, quCrApprPwd FROM Quote"};
    ASSERT_TRUE(QDir().mkpath(tempRoot() + "/out"));
    Save_ReportSetting("Export", tempRoot() + "/out");
    Save_ReportSetting("Format", "5");
    // The first report on a server database makes its reader login.
    const QString names = writeReport(
        "Names.rpt", "<report><query>SELECT UserName FROM Users</query><detail height='9'>"
                     "<field name='UserName'/></detail></report>");
    ASSERT_TRUE(modPrint::Custom_Reports(names, "Names", false, true));
    if (engine() == bvtest::Engine::PostgreSQL) {
        const QString secret =
            cnn().query("SELECT secret FROM bvprivate.readerlogin").field(0).toString();
        EXPECT_FALSE(secret.isEmpty());
        queries << "SELECT secret AS UserName FROM bvprivate.readerlogin";
    }
    for (const QString& query : queries) {
        SCOPED_TRACE(query.toStdString());
        ui::ScriptedResponder r;
        r.answer(ui::vbOK);
        const QString report = writeReport(
            "Peek.rpt", QString("<report><query>%1</query><detail height='9'>"
                                "<field name='UserName' optional='true'/></detail></report>")
                            .arg(query)
                            .toUtf8());
        EXPECT_FALSE(modPrint::Custom_Reports(report, "Peek", false, true));
        ASSERT_EQ(r.boxes().size(), 1);
        EXPECT_FALSE(r.boxes()[0].prompt.contains("3032302E")) << r.boxes()[0].prompt.toStdString();
    }
    // The same reports, a second time, through the same login.
    ASSERT_TRUE(modPrint::Custom_Reports(names, "Names", false, true));
}

TEST_P(ReportOutput, TheSampleCustomReportRuns) {
    addQuote("Q-2",
             {{"CustName", "Mr. Ronald Black"}, {"quDesc", "Chairs for the new meeting room"}});
    addQuote("Q-1", {{"CustName", "Mr. Ronald Black"}});
    addQuote("Q-3", {{"AccPacID", "1200"}, {"CustName", "Mr. John Red"}});
    Save_ReportSetting("Export", tempRoot());
    Save_ReportSetting("Format", "0");
    ASSERT_TRUE(modPrint::Custom_Reports(BV_SAMPLE_REPORTS_DIR "/Quotes by Customer.rpt",
                                         "Quotes by Customer", false, true));
    const QString text = pdfText(g_strExportFile);
    EXPECT_TRUE(text.startsWith("Quotes by Customer Printed")) << text.toStdString();
    for (const char* expected :
         {"Description User 1100 Mr. Ronald Black Q-1 03/01/2025",
          "Chairs for the new meeting room", "Quotes of the customer 2", "1200 Mr. John Red",
          "All quotes 3", "1100 2 1200 1", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}
