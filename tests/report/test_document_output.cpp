// The order documents through their builders: each shipped definition rendered from the demo
// quote to PDF (kept with PNG pages in the build's test output for review), the printers they
// go to, and when a quote counts as printed.
#include "DocumentFixture.h"
#include "PdfOutput.h"

#include "report/Report.h"
#include "report/frmViewer.h"
#include "report/modGeneral_quote.h"
#include "report/modPrint_documents.h"

#include "platform/reporting/Document.h"
#include "platform/reporting/Printers.h"
#include "platform/runtime/Dates.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <functional>

using namespace bvreport;
using namespace bvreport::modPrint;
using bvtest::pdfText;

namespace {

// The folder macro must expand to a string literal: it is joined with the slash at compile time.
QString shipped(const QString& name) {
    return QStringLiteral(BV_SAMPLE_REPORTS_DIR "/") + name;
}

// Gives each test its own demo quote, an export folder under the temporary root and a clean set of
// preview windows. The tests run once per database engine.
class DocumentOutput : public bvtest::DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(QDir().mkpath(tempRoot() + "/out"));
        // Exports land in this folder, which the tests list to see what was written and what was
        // not. With Format 0 they come out as the PDF files that pdfText reads.
        Save_ReportSetting("Export", tempRoot() + "/out");
        Save_ReportSetting("Format", "0");
        quote = demoQuote();
    }
    void TearDown() override {
        // A preview leaves its window open after the builder returns. The windows go before the
        // base clears the state under them, and a leftover one would be counted by the next test's
        // viewers(). The list is a copy, so deleting does not disturb the loop.
        for (frmViewer* v : viewers())
            delete v;
        DocumentTest::TearDown();
    }
    // The builders return just a bool, so the preview windows are found among the application's
    // top-level widgets.
    static QList<frmViewer*> viewers() {
        QList<frmViewer*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmViewer*>(w)) out << v;
        return out;
    }
    // Reads a mark from the database and not from the library's state. The column name is put into
    // the text because a name can't be bound as a parameter. It reads the row of the member quote,
    // so a test that assigns another quote to it asks about that one.
    bool flag(const char* column) {
        return cnn()
            .query(QString("SELECT %1 FROM Quote WHERE QuoteID = ?").arg(column), {quote})
            .field(0)
            .toBool();
    }
    int quote = 0;
};
BV_INSTANTIATE_ENGINES(DocumentOutput);

} // namespace

// Runs the definitions through the builder of their kind. pdfText collapses blanks, so an expected
// text may span neighbouring columns, as "FRT Freight 45.00" does.
TEST_P(DocumentOutput, EachShippedDefinitionRendersTheDemoQuote) {
    // Stands in for the user at message boxes and keeps those that came up, so the check at the
    // end can tell that the runs needed none.
    ui::ScriptedResponder responder;
    Save_ReportSetting("CommIns", "0");
    enum Kind { Quote, Confirmation, Checklist, Slip };
    const struct {
        const char* file;
        Kind kind;
        // Texts that must be in the PDF and texts that must not. The hidden ones tell layouts
        // apart: one with taxes included must not name GST or PST, and one with back orders must
        // not show the 4.17% discount.
        QStringList shows, hides;
    } cases[] = {
        {"Quote, Show Taxes.rpt", Quote, {"Unit Price", "GST", "PST", "10.62", "120.00"}, {}},
        {"Quote, Item Tax Included.rpt", Quote, {"TOTAL (taxes included)"}, {"GST"}},
        {"Quote, Show Taxes, Discounts.rpt", Quote, {"Disc. %", "4.17%", "115.00", "GST"}, {}},
        {"Quote, Item Tax Included, Discounts.rpt", Quote, {"4.17%", "(taxes included)"}, {"PST"}},
        {"Quote, Show Taxes, Back Orders.rpt", Quote, {"Backorder", "Shipped", "GST"}, {"4.17%"}},
        {"Quote, Item Tax Included, Back Orders.rpt", Quote, {"Backorder"}, {"PST"}},
        {"Confirmation, Taxes.rpt", Confirmation, {"GST", "10.62"}, {"Assemble"}},
        {"Confirmation, Taxes, Discounts.rpt", Confirmation, {"4.17%"}, {"Assemble"}},
        {"Confirmation, Taxes, Back Orders.rpt", Confirmation, {"Backorder"}, {"Assemble"}},
        {"Confirmation, Item Tax included.rpt", Confirmation, {"(taxes included)"}, {"GST"}},
        {"Confirmation, Item Tax included, Discounts.rpt", Confirmation, {"4.17%"}, {"GST"}},
        {"Confirmation, Item Tax included, Back Orders.rpt", Confirmation, {"Shipped"}, {"GST"}},
        {"Order Checklist.rpt", Checklist, {"ORDER CHECKLIST", "Q-1001 - 1", "Q-1001 - 2"}, {}},
        {"Picking Slip.rpt", Slip, {"PICKING SLIP", "Assemble before shipping", "112.00"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString at = shipped(c.file);
        // Each case starts without the exported state of the one before.
        g_bolExported = false;
        bool done = false;
        switch (c.kind) {
        case Quote:
            // The last two arguments are preview and export, in that order, for the quote,
            // confirmation and checklist builders; the picking slip's has one more after them.
            done = Print_Quote(quote, at, 0, false, true);
            break;
        case Confirmation:
            done = Print_Confirmation(quote, at, false, true);
            break;
        case Checklist:
            done = Print_Checklist(quote, at, false, true);
            break;
        case Slip:
            done = Print_PickingSlip(quote, at, false, true, true);
            break;
        }
        // Fatal, because after a failed run g_strExportFile may still name the previous case's
        // PDF, and the checks below would read the wrong document.
        ASSERT_TRUE(done);
        ASSERT_TRUE(QFileInfo(g_strExportFile).isFile());
        const QString text = pdfText(g_strExportFile);
        // Copied before the texts are checked, so a case that fails them leaves its pages to look
        // at. "Quote, Show Taxes.rpt" is kept as "Quote-Show Taxes.pdf".
        bvtest::keepForReview(g_strExportFile, c.file, BV_REPORT_OUTPUT_DIR);
        QStringList shows = c.shows;
        if (c.kind == Quote || c.kind == Confirmation)
            shows << "Garry Distributors"
                  << "Q-1001"
                  << "FA-0001"
                  << "Wood screw M"
                  << "KIT-01"
                  << "Deliver to the rear entrance."
                  << "Freight"
                  << "234.82"
                  << "Page 1 of 1";
        if (c.kind == Quote)
            shows << "QUOTE"
                  << "Assemble before shipping"
                  << "Pack with the screws";
        // The confirmation's definitions format its charge amounts, which come as numbers.
        if (c.kind == Confirmation)
            shows << "ORDER CONFIRMATION"
                  << "FRT Freight 45.00";
        for (const QString& s : shows)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << " in " << text.toStdString();
        for (const QString& s : c.hides)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
        // A line with several comments prints once.
        if (c.kind == Quote || c.kind == Confirmation) {
            EXPECT_EQ(text.count("Installation kit"), 1);
        }
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A terms description as wide as its box goes on in the box's second line where the preview's
// scale lays it out wider, on each quote: the field's box is as tall as the text needs at its
// width on a page shown at 96 dpi and zoomed.
TEST_P(DocumentOutput, ALongTermsDescriptionPrintsWhole) {
    // The description behind N60 is the long text expected below; the demo quote's own terms would
    // not test the wrap.
    cnn().execute("UPDATE Quote SET quTermsCode = 'N60' WHERE QuoteID = ?", {quote});
    const QDir reports(QStringLiteral(BV_SAMPLE_REPORTS_DIR));
    for (const QString& file : reports.entryList({"Quote, *.rpt"}, QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        // This test lays the document out itself and does not go through a builder, so it loads
        // the quote's record first.
        ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
        adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
        // The layout gives the placed boxes in points, which a PDF's text could not tell.
        const reporting::Document document =
            reporting::layout(reporting::loadDefinition(reports.filePath(file)), rows);
        // Fatal, since first() on an empty list is not allowed.
        ASSERT_FALSE(document.pages.isEmpty());
        // Counts the matches so that a definition without the field fails, where the loop alone
        // would pass with nothing checked.
        int found = 0;
        for (const reporting::PlacedBand& band : document.pages.first().bands)
            for (const reporting::Placed& item : band.items) {
                if (item.column != "Customer Terms Code Desc") continue;
                ++found;
                EXPECT_EQ(item.text, "Half in 30, half in 60");
                // Device pixels per point: 96 / 72 is a page at 96 dpi, the others are zoomed
                // pages. Font widths are rounded for the device, so a text that fits on one line
                // at one scale may need two at another.
                for (const double scale : {96.0 / 72, 1.5, 2.0}) {
                    QImage device(1, 1, QImage::Format_RGB32);
                    // 2835 dots per metre is 72 dpi, one pixel to the point; times 96 / 72 it
                    // gives 3780, which is 96 dpi.
                    device.setDotsPerMeterX(int(2835 * scale));
                    device.setDotsPerMeterY(int(2835 * scale));
                    const QFontMetricsF metrics(item.font, &device);
                    // The width is the box's own and the height practically unlimited, so the
                    // result is the height the wrapped text really takes.
                    const QRectF needed = metrics.boundingRect(
                        QRectF(0, 0, item.rect.width() * scale, 1e6), Qt::TextWordWrap, item.text);
                    // Both sides are in device pixels; the box is in points and has to be scaled
                    // first.
                    EXPECT_LE(needed.height(), item.rect.height() * scale) << scale;
                }
            }
        EXPECT_EQ(found, 1);
    }
}

// The days that stand for "no date" (30 and 31 December 1899) print as no date on every
// document, in the header and on the lines.
TEST_P(DocumentOutput, NoDatePrintsAsNoDate) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Quote SET quDateShip = ?, quDateExpire = ?, quRateDate = ? WHERE "
                  "QuoteID = ?",
                  {QDate(1899, 12, 31), QDate(1899, 12, 30), QDate(1899, 12, 31), quote});
    // Covers the comment line as well, as the update goes by quote and not by line.
    cnn().execute("UPDATE Details SET deShipDate = ? WHERE QuoteID = ?",
                  {QDate(1899, 12, 31), quote});
    // Kept as functions so that the last one changes the settings when its turn comes; it stays
    // last because the change would hold for runs after it.
    const std::function<bool()> runs[] = {
        [&] { return Print_Quote(quote, shipped("Quote, Show Taxes.rpt"), 0, false, true); },
        [&] { return Print_Confirmation(quote, shipped("Confirmation, Taxes.rpt"), false, true); },
        [&] { return Print_Checklist(quote, shipped("Order Checklist.rpt"), false, true); },
        [&] { return Print_PickingSlip(quote, shipped("Picking Slip.rpt"), false, true, true); },
        [&] {
            // Split by ship date, the split's name is the date.
            defaults({{"mdUseDLRange", 1}, {"mdEachLoc", 3}});
            return Print_Checklist(quote, shipped("Order Checklist.rpt"), false, true);
        },
    };
    for (const auto& run : runs) {
        ASSERT_TRUE(run());
        const QString text = pdfText(g_strExportFile);
        SCOPED_TRACE(g_strExportFile.toStdString());
        // Shows that the PDF was really read: an empty text would pass the next check as well.
        EXPECT_TRUE(text.contains("Q-1001"));
        EXPECT_FALSE(text.contains("1899")) << text.toStdString();
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Checks how export files are named: a quote by its number and bill-to name, the confirmation and
// checklist by number and document, and split slips by number, document and a suffix for each
// slip.
TEST_P(DocumentOutput, ExportTitlesAndSlipsInTheirOwnFiles) {
    ui::ScriptedResponder responder;
    // Asks for preview and export together; the missing viewer below shows which one is taken.
    ASSERT_TRUE(Print_Quote(quote, shipped("Quote, Show Taxes.rpt"), 0, true, true));
    EXPECT_EQ(QFileInfo(g_strExportFile).fileName(), "Q-1001 - Garry Distributors.pdf");
    EXPECT_TRUE(viewers().isEmpty()); // export wins over preview

    // A quote with neither lines nor charges is still named by its bill-to.
    const int bare = addQuote("Q-1002", {{"AccPacID", "1160"}, {"quCurCode", "USD"}});
    ASSERT_TRUE(Print_Quote(bare, shipped("Quote, Show Taxes.rpt"), 0, false, true));
    EXPECT_EQ(QFileInfo(g_strExportFile).fileName(), "Q-1002 - Garry Distributors.pdf");

    ASSERT_TRUE(Print_Confirmation(quote, shipped("Confirmation, Taxes.rpt"), false, true));
    EXPECT_EQ(QFileInfo(g_strExportFile).fileName(), "Q-1001 - Order Confirmation.pdf");
    ASSERT_TRUE(Print_Checklist(quote, shipped("Order Checklist.rpt"), false, true));
    EXPECT_EQ(QFileInfo(g_strExportFile).fileName(), "Q-1001 - Order Checklist.pdf");

    defaults({{"mdUseDLRange", 1}});
    ASSERT_TRUE(Print_PickingSlip(quote, shipped("Picking Slip.rpt"), false, true, false));
    const QDir out(tempRoot() + "/out");
    EXPECT_TRUE(out.exists("Q-1001 - Picking Slip - 1.pdf"));
    EXPECT_TRUE(out.exists("Q-1001 - Picking Slip - 2.pdf"));
    // FA-0001 is picked at location 1 and must not turn up on the other location's slip.
    EXPECT_FALSE(pdfText(out.filePath("Q-1001 - Picking Slip - 2.pdf")).contains("FA-0001"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Goes through preview, print, reprint and a failed run on one quote. The marks are cleared
// between the steps, so each check sees what its own step wrote.
TEST_P(DocumentOutput, PrintedMarksAfterAPrintAPreviewOrAnExport) {
    ui::ScriptedResponder responder;
    const QString confirmation = shipped("Confirmation, Taxes.rpt");
    const QString slip = shipped("Picking Slip.rpt");
    // A preview marks the quote as a print does: the viewer can print it.
    ASSERT_TRUE(Print_Confirmation(quote, confirmation, true, false));
    ASSERT_TRUE(Print_PickingSlip(quote, slip, true, false, true));
    // One window for the confirmation and one for the slip, which is not split under the demo
    // settings.
    EXPECT_EQ(viewers().size(), 2);
    EXPECT_TRUE(flag("quPrConfirm"));
    EXPECT_TRUE(flag("quPrPickSlip"));
    // Without this the marks checked after printing could be the preview's, and the first print
    // would already count as a reprint.
    cnn().execute("UPDATE Quote SET quPrConfirm = 0, quPrPickSlip = 0 WHERE QuoteID = ?", {quote});

    // Printed on the printer the settings name, by part of its name.
    QDir().mkpath(tempRoot() + "/jobs");
    // Replaces the installed printers while it is in scope. The second argument is the default
    // printer, and jobs() lists a printer's output as PDF files.
    reporting::TestPrinters printers({"Office Laser", "Warehouse Zebra"}, "Office Laser",
                                     tempRoot() + "/jobs");
    // "Laser" is found in "Office Laser" and "Zebra" in "Warehouse Zebra"; confirmation and slip
    // have a setting each.
    defaults({{"mdOCPrintName", "Laser"}, {"mdPSPrintName", "Zebra"}});
    ASSERT_TRUE(Print_Confirmation(quote, confirmation, false, false));
    ASSERT_TRUE(Print_PickingSlip(quote, slip, false, false, true));
    EXPECT_EQ(printers.jobs("Office Laser").size(), 1);
    EXPECT_EQ(printers.jobs("Warehouse Zebra").size(), 1);
    EXPECT_TRUE(flag("quPrConfirm"));
    EXPECT_TRUE(flag("quPrPickSlip"));
    EXPECT_TRUE(pdfText(printers.jobs("Office Laser").first()).contains("REPRINT") == false);

    // The next ones are reprints.
    ASSERT_TRUE(Print_Confirmation(quote, confirmation, false, false));
    // The quote was marked by the print before, so this job, the last in the list, carries the
    // word.
    EXPECT_TRUE(pdfText(printers.jobs("Office Laser").last()).contains("REPRINT"));

    // A range printer that matches nothing ends the run after the slips before it, and the
    // quote is not marked; nor is a quote without lines.
    cnn().execute("UPDATE Quote SET quPrPickSlip = 0 WHERE QuoteID = ?", {quote});
    addRow(
        "DLocRange",
        {{"RName", "A"}, {"RStart", "A1"}, {"REnd", "A99"}, {"RType", 1}, {"RPrinter", "Zebra"}});
    addRow(
        "DLocRange",
        {{"RName", "B"}, {"RStart", "B1"}, {"REnd", "B99"}, {"RType", 1}, {"RPrinter", "Plotter"}});
    // Splits the slips by the ranges above. The call also drops the printer names set earlier, so
    // the ranges' own printers decide.
    defaults({{"mdPSSplit", 2}});
    // The answer is queued before the call, because the box comes up while the builder runs.
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Print_PickingSlip(quote, slip, false, false, true));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes().last().prompt.startsWith("A Reporting error has occured."));
    // One job from the first print and one for range A, which went out before range B failed.
    EXPECT_EQ(printers.jobs("Warehouse Zebra").size(), 2);
    EXPECT_FALSE(flag("quPrPickSlip"));
    // A quote row alone, with no detail lines to pick.
    const int empty = addQuote("Q-EMPTY");
    EXPECT_FALSE(Print_PickingSlip(empty, slip, false, true, true));
    // Queried directly, since flag() reads the demo quote's row.
    EXPECT_FALSE(
        cnn().query("SELECT quPrPickSlip FROM Quote WHERE QuoteID = ?", {empty}).field(0).toBool());
}

// A slip whose lines are all deleted items still goes to the warehouse, empty; an export has
// no quote number to name its file by and ends the run in the error box, after the slips before
// it, without marking the quote.
TEST_P(DocumentOutput, ASlipOfDeletedItemsOnlyPrintsEmpty) {
    cnn().execute("UPDATE Details SET APItem = 'ZDEL1111' WHERE QuoteID = ? AND deLocation = '2'",
                  {quote});
    defaults({{"mdUseDLRange", 1}});
    const QString slip = shipped("Picking Slip.rpt");
    ui::ScriptedResponder responder;
    QDir().mkpath(tempRoot() + "/jobs");
    reporting::TestPrinters printers({"Office"}, "Office", tempRoot() + "/jobs");
    ASSERT_TRUE(Print_PickingSlip(quote, slip, false, false, true));
    // Both locations get a job, also the one with nothing to list.
    ASSERT_EQ(printers.jobs("Office").size(), 2);
    EXPECT_TRUE(pdfText(printers.jobs("Office")[0]).contains("FA-0001"));
    EXPECT_FALSE(pdfText(printers.jobs("Office")[1]).contains("TO-0002"));
    ASSERT_TRUE(Print_PickingSlip(quote, slip, true, false, true));
    // A preview opens one window per slip.
    EXPECT_EQ(viewers().size(), 2);
    EXPECT_TRUE(responder.boxes().isEmpty());
    // The print and the preview have marked the quote; the last check is about the export alone.
    cnn().execute("UPDATE Quote SET quPrPickSlip = 0 WHERE QuoteID = ?", {quote});
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Print_PickingSlip(quote, slip, false, true, false));
    const QDir out(tempRoot() + "/out");
    // The first slip's file was written before the second failed and stays in the folder.
    EXPECT_TRUE(out.exists("Q-1001 - Picking Slip - 1.pdf"));
    EXPECT_FALSE(out.exists("Q-1001 - Picking Slip - 2.pdf"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().last().title, "Reporting Error");
    EXPECT_TRUE(responder.boxes().last().prompt.contains("modPrint.Print_PickingSlip"));
    EXPECT_FALSE(flag("quPrPickSlip"));
}

// The checklist's printer is chosen before any output: a name no installed printer matches
// stops a print, a preview and an export alike. The picking slips choose theirs unless they
// are previewed.
TEST_P(DocumentOutput, AnOrderDocumentsPrinterThatIsNotThereStopsItsOutput) {
    ui::ScriptedResponder responder;
    QDir().mkpath(tempRoot() + "/jobs");
    reporting::TestPrinters printers({"Office"}, "Office", tempRoot() + "/jobs");
    // The checklist goes by mdPrintName and the slips by mdPSPrintName; neither name matches the
    // one printer there is.
    defaults({{"mdPrintName", "Plotter"}, {"mdPSPrintName", "Plotter"}});
    const QString checklist = shipped("Order Checklist.rpt");
    const QString slip = shipped("Picking Slip.rpt");
    // The two flags after the file are preview and export: the checklist is tried as a print, a
    // preview and an export, the slip as an export and a preview.
    const struct {
        std::function<bool()> run;
        bool stops;
    } cases[] = {
        {[&] { return Print_Checklist(quote, checklist, false, false); }, true},
        {[&] { return Print_Checklist(quote, checklist, true, false); }, true},
        {[&] { return Print_Checklist(quote, checklist, false, true); }, true},
        {[&] { return Print_PickingSlip(quote, slip, false, true, true); }, true},
        {[&] { return Print_PickingSlip(quote, slip, true, false, true); }, false},
    };
    for (const auto& c : cases) {
        // The responder keeps the boxes of earlier cases, so a new one shows as a growth of the
        // count.
        const int boxes = int(responder.boxes().size());
        if (c.stops) responder.answer(ui::vbOK);
        EXPECT_EQ(c.run(), !c.stops);
        EXPECT_EQ(int(responder.boxes().size()), boxes + (c.stops ? 1 : 0));
        if (c.stops)
            EXPECT_TRUE(
                responder.boxes().last().prompt.startsWith("A Reporting error has occured."));
    }
    // Nothing fell back to the default printer.
    EXPECT_TRUE(printers.jobs("Office").isEmpty());
    // The slip's preview is the one window; the checklist's preview stopped before opening its
    // own.
    EXPECT_EQ(viewers().size(), 1);
    EXPECT_TRUE(QDir(tempRoot() + "/out").entryList(QDir::Files).isEmpty());
}

// The runs share one database and change it as they go, so their order matters: settings and
// BillToID set by one case hold for those after it.
TEST_P(DocumentOutput, CancelledRuns) {
    ui::ScriptedResponder responder;
    // With quote and definition both missing, Print_Quote tells of the definition and
    // Print_PickingSlip of the quote.
    const struct {
        std::function<bool()> run;
        const char *title, *prompt;
    } cases[] = {
        {[&] { return Print_Quote(9999, shipped("Quote, Show Taxes.rpt"), 0, false, false); },
         "Quote Report Cancelled", "The selected Quote information could not be found."},
        {[&] { return Print_Confirmation(9999, shipped("Confirmation, Taxes.rpt"), false, false); },
         "Quote Report Cancelled", "The selected Quote Information Could not be found."},
        {[&] { return Print_Quote(9999, tempRoot() + "/none.rpt", 0, false, false); },
         "Reporting Error", "The specified report could not be found."},
        {[&] {
             // With this pair of settings and no range rows the slips have nothing to split by.
             // The settings stay in force for the next cases, and the one with the unknown bill-to
             // relies on them.
             defaults({{"mdUseDLRange", 1}, {"mdEachLoc", 1}});
             return Print_PickingSlip(quote, shipped("Picking Slip.rpt"), false, false, true);
         },
         "Picking Slip Report Cancelled",
         "The required Location or Picking Slip ranges could not be found."},
        {[&] { return Print_PickingSlip(9999, shipped("Picking Slip.rpt"), false, false, true); },
         "Picking Slip Report Cancelled", "The selected Quote information could not be found."},
        // Without ranges the run ends before the quote's addresses are read.
        {[&] {
             // With an address that does not exist, a box about the ranges proves that they are
             // looked at first.
             cnn().execute("UPDATE Quote SET BillToID = 9999 WHERE QuoteID = ?", {quote});
             return Print_PickingSlip(quote, shipped("Picking Slip.rpt"), false, false, true);
         },
         "Picking Slip Report Cancelled",
         "The required Location or Picking Slip ranges could not be found."},
        // The picking slips' own boxes come before a missing report file is told.
        {[&] { return Print_PickingSlip(9999, tempRoot() + "/none.rpt", false, false, true); },
         "Picking Slip Report Cancelled", "The selected Quote information could not be found."},
        {[&] {
             // The ranges are told before the missing definition, as the quote was in the case
             // before.
             defaults({{"mdUseDLRange", 1}, {"mdEachLoc", 1}});
             return Print_PickingSlip(quote, tempRoot() + "/none.rpt", false, false, true);
         },
         "Picking Slip Report Cancelled",
         "The required Location or Picking Slip ranges could not be found."},
        {[&] {
             // Takes back the bill-to and the range settings, so the run passes the earlier checks
             // and gets as far as the missing definition.
             cnn().execute("UPDATE Quote SET BillToID = 0 WHERE QuoteID = ?", {quote});
             defaults();
             return Print_PickingSlip(quote, tempRoot() + "/none.rpt", false, false, true);
         },
         "Reporting Error", "The specified report could not be found."},
    };
    for (const auto& c : cases) {
        responder.answer(ui::vbOK);
        EXPECT_FALSE(c.run());
        // Fatal, because last() needs at least one box.
        ASSERT_FALSE(responder.boxes().isEmpty());
        EXPECT_EQ(responder.boxes().last().title, c.title);
        // Only the start is compared, as a box may go on after it. Capitals count: the
        // confirmation's text has "Information Could" where the quote's has "information could".
        EXPECT_TRUE(responder.boxes().last().prompt.startsWith(c.prompt))
            << responder.boxes().last().prompt.toStdString();
    }
    EXPECT_FALSE(flag("quPrPickSlip"));

    // A checklist of a quote that is gone prints empty; an empty one has no quote number to
    // name its file by, and its export ends in the error box.
    QDir().mkpath(tempRoot() + "/jobs");
    reporting::TestPrinters printers({"Office"}, "Office", tempRoot() + "/jobs");
    // Later counts are taken from here, as the cases above have left their boxes in the responder.
    const int boxes = int(responder.boxes().size());
    // Unlike the other builders, the checklist does not refuse an unknown quote and reports
    // success.
    EXPECT_TRUE(Print_Checklist(9999, shipped("Order Checklist.rpt"), false, false));
    EXPECT_EQ(printers.jobs("Office").size(), 1);
    EXPECT_EQ(int(responder.boxes().size()), boxes);
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Print_Checklist(9999, shipped("Order Checklist.rpt"), false, true));
    // A failed export must not leave the library saying that a file was written.
    EXPECT_FALSE(g_bolExported);
    ASSERT_EQ(int(responder.boxes().size()), boxes + 1);
    EXPECT_EQ(responder.boxes().last().title, "Reporting Error");
    EXPECT_TRUE(responder.boxes().last().prompt.contains("modPrint.Print_Checklist"))
        << responder.boxes().last().prompt.toStdString();
    // Holds for the whole test: none of its runs may leave a file behind.
    EXPECT_TRUE(QDir(tempRoot() + "/out").entryList(QDir::Files).isEmpty());
}

// The confirmation of a quote with charges only is marked printed like any other.
TEST_P(DocumentOutput, AConfirmationWithoutItemLinesIsMarked) {
    ui::ScriptedResponder responder;
    // Assigned to the member and not to a local, so that flag() below asks about this quote.
    quote = addQuote("Q-CH", {{"AccPacID", "1160"}, {"quCurCode", "USD"}});
    addRow("DMiscCharge", {{"QuoteID", quote}, {"Line", 1}, {"ChargeCode", "HDL"}, {"Amount", 15}});
    ASSERT_TRUE(Print_Confirmation(quote, shipped("Confirmation, Taxes.rpt"), false, true));
    EXPECT_TRUE(flag("quPrConfirm"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A printed mark the database refuses is told under the builder's name; the document is out.
TEST_P(DocumentOutput, AFailedPrintedMarkNamesTheBuilder) {
    // Makes the update of the mark fail in the database itself. SQLite gets a trigger that aborts
    // it; the other engines get a constraint that allows just 0, added while the demo quote is
    // still unmarked.
    if (engine() == bvtest::Engine::SQLite)
        cnn().execute("CREATE TRIGGER NoMark BEFORE UPDATE OF quPrConfirm ON Quote "
                      "BEGIN SELECT RAISE(ABORT, 'marks refused'); END");
    else
        cnn().execute("ALTER TABLE Quote ADD CONSTRAINT NoMark CHECK (quPrConfirm = 0)");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    // The run still counts as a success, because the mark is written after the document is out.
    EXPECT_TRUE(Print_Confirmation(quote, shipped("Confirmation, Taxes.rpt"), false, true));
    EXPECT_FALSE(flag("quPrConfirm"));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("In Procedure: modPrint.Print_Confirmation."))
        << responder.boxes()[0].prompt.toStdString();
}

// A document's printer name that matches nothing prints where the last name that matched chose,
// else on the default printer.
TEST_P(DocumentOutput, ANameThatMatchesNothingPrintsOnTheCurrentPrinter) {
    ui::ScriptedResponder responder;
    QDir().mkpath(tempRoot() + "/jobs");
    // The default comes first and the names share no part used below, so a job's printer tells
    // which rule chose it.
    reporting::TestPrinters printers({"Office Laser", "Warehouse Zebra", "Front Desk"},
                                     "Office Laser", tempRoot() + "/jobs");
    const QString confirmation = shipped("Confirmation, Taxes.rpt");
    defaults({{"mdOCPrintName", "Desk"}});
    ASSERT_TRUE(Print_Confirmation(quote, confirmation, false, false));
    defaults({{"mdOCPrintName", "desk"}}); // case counts: no match
    ASSERT_TRUE(Print_Confirmation(quote, confirmation, false, false));
    // The first job went there by name. The second stayed there because "desk" matched nothing and
    // left the choice as it was.
    EXPECT_EQ(printers.jobs("Front Desk").size(), 2);
    EXPECT_TRUE(printers.jobs("Office Laser").isEmpty());

    // A preview or an export chooses its printer too, for the next name that matches nothing.
    defaults({{"mdOCPrintName", "Zebra"}});
    ASSERT_TRUE(Print_Confirmation(quote, confirmation, true, false));
    defaults({{"mdOCPrintName", "desk"}});
    ASSERT_TRUE(Print_Confirmation(quote, confirmation, false, false));
    // The preview chose Warehouse Zebra without printing; the one job is the confirmation printed
    // after it.
    EXPECT_EQ(printers.jobs("Warehouse Zebra").size(), 1);
    // The quote's printer name is kept as a report setting and not in the Defaults row. Its export
    // moves the choice to Office Laser, where the next confirmation then goes.
    Save_ReportSetting("Name", "Laser");
    ASSERT_TRUE(Print_Quote(quote, shipped("Quote, Show Taxes.rpt"), 0, false, true));
    ASSERT_TRUE(Print_Confirmation(quote, confirmation, false, false));
    EXPECT_EQ(printers.jobs("Office Laser").size(), 1);
    // Still the two from the start, so neither later print went back there.
    EXPECT_EQ(printers.jobs("Front Desk").size(), 2);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A definition of the user's own: each line's and charge's number, description, GL account and
// list price.
const char* const kLinePrices = R"(<report title="Line prices">
  <detail height="11"><field name="Detail Item Number" width="80"/>
    <field name="Detail Desc" x="90" width="120"/><field name="Detail GL Account" x="220" width="80"/>
    <field name="Detail Original Base Price" x="310" width="80"/></detail>
</report>)";

// A line's list price counts a sale that runs on the day the document is printed, whatever day
// the quote was entered on; a contract counts when it was in force on the day the quote was
// entered, whatever day it is.
TEST_P(DocumentOutput, ListPricesTakeSalesOnTodayAndContractsOnTheEntryDate) {
    ui::ScriptedResponder responder;
    const QString definition = writeReport("Line prices.rpt", kLinePrices);
    QVariantMap sale{{"CURRENCY", "USD"}, {"ITEMNO", "FA0001"}, {"PRICELIST", "SALE"},
                     {"PRICETYPE", 1},    {"PRICEBASE", 1},     {"PRICEFMT", 1},
                     {"BASEPRICE", 100},  {"DBASEPRICE", 100},  {"SALEPRICE", 70},
                     {"DSALEPRICE", 70}};
    // Each end of the sale is stored in two date columns, and both get the same day.
    for (const char* start : {"SALESTART", "DSALESTART"})
        sale.insert(start, QDate(2025, 2, 1));
    for (const char* end : {"SALEEND", "DSALEEND"})
        sale.insert(end, QDate(2025, 3, 31));
    addErpRecord("IC0480", sale);
    addErpRecord("IC0480", {{"CURRENCY", "USD"},
                            {"ITEMNO", "TO0002"},
                            {"PRICELIST", "CTR"},
                            {"PRICETYPE", 1},
                            {"PRICEBASE", 1},
                            {"PRICEFMT", 1},
                            {"BASEPRICE", 40},
                            {"DBASEPRICE", 40}});
    // A fixed price of 90 for the demo customer, in force from 20 February to 5 March.
    addErpRecord("IC0274", {{"CUSTNO", "1160"},
                            {"PRICEBY", 2},
                            {"ITEMNO", "TO0002"},
                            {"PRICELIST", "CTR"},
                            {"STARTDATE", QDate(2025, 2, 20)},
                            {"EXPIRE", QDate(2025, 3, 5)},
                            {"PRICETYPE", 6},
                            {"FIXPRICE", 90}});
    cnn().execute("UPDATE Details SET dePriceList = 'SALE' WHERE QuoteID = ? AND Line = 1",
                  {quote});
    cnn().execute("UPDATE Details SET dePriceList = 'CTR' WHERE QuoteID = ? AND Line = 4", {quote});
    // The two dates are set against each other. Entered on 1 March and printed on 1 June, the
    // contract counts (90) and the sale is over (100). Entered on 15 January and printed on 31
    // March, the contract had not begun (40) and the sale has its last day (70). The other days
    // are the sale's first day and the days just outside it, so both ends are shown to belong to
    // the sale.
    const struct {
        QDate entered, today;
        const char *sale, *contract;
    } cases[] = {
        {QDate(2025, 3, 1), QDate(2025, 6, 1), "FA-0001 Wood screw M 100.00",
         "TO-0002 Claw hammer L 90.00"},
        {QDate(2025, 1, 15), QDate(2025, 3, 31), "FA-0001 Wood screw M 70.00",
         "TO-0002 Claw hammer L 40.00"},
        {QDate(2025, 1, 15), QDate(2025, 2, 1), "FA-0001 Wood screw M 70.00",
         "TO-0002 Claw hammer L 40.00"},
        {QDate(2025, 3, 1), QDate(2025, 4, 1), "FA-0001 Wood screw M 100.00",
         "TO-0002 Claw hammer L 90.00"},
        {QDate(2025, 3, 1), QDate(2025, 1, 31), "FA-0001 Wood screw M 100.00",
         "TO-0002 Claw hammer L 90.00"},
    };
    Report report;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        // Holds the library's current day for this pass of the loop and ends with it.
        const runtime::TodayFixed today(c.today);
        cnn().execute("UPDATE Quote SET quDateEnter = ? WHERE QuoteID = ?", {c.entered, quote});
        // The Report methods take export before preview, the other way round from the modPrint
        // builders.
        ASSERT_TRUE(report.Print_CurrentQuote(session(), cnn(), cnn().engine(), true, quote, "BC",
                                              0, definition, true, false));
        const QString text = pdfText(g_strExportFile);
        // The GL account field lies between description and price, so this match also needs it to
        // be blank for an item line.
        EXPECT_TRUE(text.contains(c.sale)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.contract)) << text.toStdString();
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A company whose ERP keeps one currency reads a charge in its home currency whatever currency
// the quote names, on every document, also when an earlier call of the library was for a
// company that keeps several; one that keeps several reads it in the quote's currency.
TEST_P(DocumentOutput, ChargesAreReadInTheHomeCurrencyOfASingleCurrencyCompany) {
    ui::ScriptedResponder responder;
    const QString definition = writeReport("Line prices.rpt", kLinePrices);
    // The charge exists in CAD alone, while the quote is in USD; whether it is found tells which
    // currency was read.
    addErpRecord("OE0440", {{"CURRENCY", "CAD"},
                            {"MISCCHARGE", "PAL"},
                            {"DESC", "Pallet"},
                            {"AMOUNT", 12},
                            {"MISCACCT", "4900-PAL"},
                            {"MISCACDESC", "Pallet revenue"}});
    addRow("DMiscCharge", {{"QuoteID", quote}, {"Line", 2}, {"ChargeCode", "PAL"}, {"Amount", 12}});
    const int engine = cnn().engine();
    Report report;
    // Uses EXPECT because an ASSERT returns without a value and can't stand in a lambda that
    // returns one.
    const auto quoteText = [&](bool multiCurr) {
        EXPECT_TRUE(report.Print_CurrentQuote(session(), cnn(), engine, multiCurr, quote, "BC", 0,
                                              definition, true, false));
        return pdfText(g_strExportFile);
    };
    // The ERP keeps several currencies: the US-dollar quote has no such charge.
    EXPECT_FALSE(quoteText(true).contains("Pallet"));
    // The same quote, now as a single-currency company: the charge is found, with its description
    // and account.
    EXPECT_TRUE(quoteText(false).contains("PAL Pallet 4900-PAL"));

    // Back to several currencies right after the single-currency call, to show that the earlier
    // answer does not stick.
    EXPECT_TRUE(quoteText(true).contains("FRT Freight 4900-FRT"));
    // Print_OrderConfirmation has no multi-currency argument, so the test changes the ERP
    // company's own setting. The call before it was for several currencies, which must not carry
    // over.
    store().setMulticurrency(false);
    ASSERT_TRUE(report.Print_OrderConfirmation(session(), cnn(), engine, quote,
                                               shipped("Confirmation, Taxes.rpt"), true, false));
    EXPECT_TRUE(pdfText(g_strExportFile).contains("PAL Pallet"))
        << pdfText(g_strExportFile).toStdString();
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Takes each document through the public class once, with the connection and engine handed over on
// each call as a program would do.
TEST_P(DocumentOutput, ThroughTheReportClass) {
    ui::ScriptedResponder responder;
    Report report;
    const int engine = cnn().engine();
    EXPECT_TRUE(report.Print_CurrentQuote(session(), cnn(), engine, true, quote, "BC", 0,
                                          shipped("Quote, Show Taxes.rpt"), false, true));
    // Fatal, because first() below needs a window.
    ASSERT_EQ(viewers().size(), 1);
    // Titled by the report's file as the caller gave it.
    EXPECT_EQ(viewers().first()->windowTitle(), "Bravanto - " + shipped("Quote, Show Taxes.rpt"));
    EXPECT_TRUE(report.Print_CurrentQuote(session(), cnn(), engine, true, quote, "BC", 0,
                                          shipped("Quote, Show Taxes.rpt"), true, false));
    EXPECT_TRUE(pdfText(g_strExportFile).contains("234.82"));
    // The remaining documents are exported one after another; the confirmation comes last, so
    // g_strExportFile names its PDF when it is read.
    EXPECT_TRUE(report.Print_OrderChecklist(session(), cnn(), engine, quote,
                                            shipped("Order Checklist.rpt"), true, false));
    EXPECT_TRUE(report.Print_OrderPickingSlip(session(), cnn(), engine, quote,
                                              shipped("Picking Slip.rpt"), true, false, true));
    EXPECT_TRUE(report.Print_OrderConfirmation(session(), cnn(), engine, quote,
                                               shipped("Confirmation, Taxes.rpt"), true, false));
    EXPECT_TRUE(pdfText(g_strExportFile).contains("ORDER CONFIRMATION"));
    // An export marks the quote too; nothing was printed or previewed for these two documents
    // here.
    EXPECT_TRUE(flag("quPrConfirm"));
    EXPECT_TRUE(flag("quPrPickSlip"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}
