/*
 * Runs the report builders against the fixture's database and checks what comes out: PDF text,
 * print jobs, viewer windows and message boxes. Several tests walk a table of cases that call a
 * modPrint builder with a shipped definition and two flags, preview then export; with both false
 * the report prints. Results come back through the globals g_strExportFile and g_bolExported, so
 * they are read before another run can replace them. A ui::ScriptedResponder in scope supplies the
 * answers to message boxes and records the boxes for the checks.
 */
#include "AnalysisFixture.h"
#include "PdfOutput.h"

#include "report/Report.h"
#include "report/frmViewer.h"
#include "report/modPrint.h"

#include "platform/reporting/Printers.h"
#include "platform/runtime/Null.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

using namespace bvreport;
using namespace bvreport::modPrint;

namespace {

// The directory macro has to be a string literal, because it is joined to the slash at compile
// time inside QStringLiteral. The name is given without a leading slash.
QString shipped(const QString& name) {
    return QStringLiteral(BV_SAMPLE_REPORTS_DIR "/") + name;
}

class AnalysisOutput : public bvtest::AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so control
        // still arrives here. Without this test the export setup would run on a fixture that is
        // not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        exportAsPdf();
    }
    void TearDown() override {
        // A viewer takes its own top-level children (tool bar menus) with it.
        QList<QPointer<QWidget>> viewers;
        // The viewers are collected first and deleted afterwards. Guarded pointers are needed
        // because deleting one viewer can destroy other widgets of this list; a QPointer to such a
        // widget turns null, and deleting null does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmViewer*>(w)) viewers << w;
        // The viewers go before the base TearDown, so none of them outlives what the base class
        // takes down.
        qDeleteAll(viewers);
        AnalysisTest::TearDown();
    }
    // What the list reports need beyond the analyses' quotes.
    void addListData() {
        // The price of 12.5 is what the item list prints as "12.50".
        itemPrice(ownItem("OWN-W"), "CAD", "RETAIL", 12.5);
        // Two days ahead falls inside the three days that the expiration report covers. The date
        // is taken from today, so the quote stays inside that span whenever the test runs.
        addQuote("Q-EXP", {{"QuoteStatusID", 1},
                           {"quDateExpire", QDate::currentDate().addDays(2)},
                           {"quDesc", "Expiring soon"}});
        // The values bind to the question marks in order: the date first, then the quote id. A
        // transferred but incomplete quote with a partly transferred line is what the back order
        // report is given to find.
        cnn().execute("UPDATE Quote SET quDateTransfer = ?, quComplete = 0 WHERE QuoteID = ?",
                      {QDate(2025, 3, 6), q2});
        // Of 5 ordered, 2 are transferred, which leaves 3 on back order; the report's "Item totals
        // 5 2 3" is these figures. Changing a quantity here means changing the expected texts too.
        addRow("Details", {{"QuoteID", q2},
                           {"Line", 1},
                           {"deDType", 20},
                           {"deIType", 30},
                           {"APItem", "FA0001"},
                           {"deDesc", "Fastener"},
                           {"deQuantity", 5},
                           {"deQtyTransfer", 2},
                           {"deQuotedPrice", 3},
                           {"deConvFactor", 1},
                           {"deUofM", "EA"},
                           {"dePriceList", "RETAIL"},
                           {"deDiscount", 0},
                           {"deCost", 1},
                           {"deWeight", 0}});
    }
};
// TEST_P bodies run only for a suite that is instantiated, so this line has to name the fixture
// the tests below use.
BV_INSTANTIATE_ENGINES(AnalysisOutput);

TEST_P(AnalysisOutput, EachDefinitionExportsItsRows) {
    addListData();
    const Builders& b = builders();
    // With true as first argument the criteria cover all dates; with false the report shows the
    // range 03/05/2025 to 03/31/2025. The second argument tells where the customer comes from: 1
    // goes with a customer code such as "1100", 2 with the id of an own customer.
    const RunCriteria all = criteria(true);
    const RunCriteria alder = criteria(false, 1, "1100");
    const RunCriteria ownOne = criteria(true, 2, QString(), own);
    const RunCriteria birch = criteria(true, 1, "1110");
    // Narrows the run by two fields at once: status 3, which the report heads "Rejected", and one
    // lost reason, so that Q-4 and its reason code are expected in the output.
    RunCriteria lostTime = criteria(true);
    lostTime.quoteStatus = 3;
    lostTime.lostReason = short(time);
    // The lambdas hold the criteria and builders by reference, so those locals have to be declared
    // before this table and outlive the loop. A definition may appear twice with different
    // criteria, as "Overview Quotes.rpt" does.
    const struct {
        const char* file;
        std::function<bool(const QString&)> run;
        QStringList texts;
    } cases[] = {
        {"Overview Quotes.rpt",
         [&](const QString& f) { return b.Print_Overview(f, all, false, true); },
         {"Quote Overview", "All dates", "Transferred", "Q-6", "Alder Hardware", "All quotes 7"}},
        {"Overview Quotes, One Customer.rpt",
         [&](const QString& f) { return b.Print_Overview(f, alder, false, true); },
         {"03/05/2025 to 03/31/2025", "Q-2", "Alder Hardware", "Quotes in this status 1"}},
        {"Win-Loss Graph.rpt",
         [&](const QString& f) { return b.Print_WinLoss(f, all, false, true); },
         {"Win / Loss Ratio", "Rejected", "Quotes per status", "All quotes 5"}},
        {"Win-Loss Graph, One Customer.rpt",
         [&](const QString& f) { return b.Print_WinLoss(f, ownOne, false, true); },
         {"Own Customer Ltd", "Q-4", "All quotes 1"}},
        {"Lost Reason Graph.rpt",
         [&](const QString& f) { return b.Print_LostReason(f, all, false, true); },
         {"Lost Reasons", "Price too high", "Too late", "Losses per reason", "All losses 2"}},
        {"Lost Reason Graph, One Customer.rpt",
         [&](const QString& f) { return b.Print_LostReason(f, birch, false, true); },
         {"Birch Builders", "PRICE", "All losses 1"}},
        {"Overview Quotes.rpt",
         [&](const QString& f) { return b.Print_Overview(f, lostTime, false, true); },
         {"Rejected", "Q-4", "TIME-TOO-L"}},
        {"Customer List.rpt",
         [&](const QString& f) { return b.Print_CustomerList(f, false, true); },
         {"Customer List", "OWN-1", "Own Customer Ltd", "Customers not exported 1"}},
        {"Item List.rpt",
         [&](const QString& f) { return b.Print_ItemList(f, false, true); },
         {"Item List", "OWN-W", "Own widget", "12.50", "Item prices not exported 1"}},
        {"Quote Expiration.rpt",
         [&](const QString& f) { return b.Print_Expiration(f, false, true); },
         {"Quote Expiration", "Quotes that will Expire within 3 days", "Q-EXP", "Expiring soon"}},
        {"Back Order.rpt",
         [&](const QString& f) { return b.Print_BackOrder(f, all, false, true); },
         {"Back Order Items", "FA-0001", "Fastener", "Item totals 5 2 3", "All items 3 1 lines"}},
    };
    // Names whose output has already been passed to keepForReview. The second "Overview
    // Quotes.rpt" case finds its name here, so the full overview is the one kept, not the narrowed
    // one.
    QStringList kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new responder for each case starts with no recorded boxes. It is given no answer,
        // because a successful export should ask nothing.
        ui::ScriptedResponder responder;
        ASSERT_TRUE(c.run) << "not registered";
        ASSERT_TRUE(c.run(shipped(c.file)));
        EXPECT_TRUE(responder.boxes().isEmpty());
        ASSERT_TRUE(QFileInfo(g_strExportFile).isFile());
        // For a run on 6 March 2025 the file name would have to begin with "20250306 - ".
        EXPECT_TRUE(QFileInfo(g_strExportFile)
                        .fileName()
                        .startsWith(QDate::currentDate().toString("yyyyMMdd") + " - "));
        const QString text = pdfText(g_strExportFile);
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        if (!kept.contains(c.file))
            bvtest::keepForReview(g_strExportFile, c.file, BV_REPORT_OUTPUT_DIR);
        kept << c.file;
    }
    // The overview's rows come in the order the quotes were made; the report still gathers
    // each status's quotes under one heading (open, transferred, rejected, expired).
    ASSERT_TRUE(b.Print_Overview(shipped("Overview Quotes.rpt"), all, false, true));
    // The phrase is printed once per status group, so four statuses give 4. If the report opened a
    // new group whenever the status changed from one row to the next, quotes of mixed status would
    // push the count higher.
    EXPECT_EQ(pdfText(g_strExportFile).count("Quotes in this status"), 4);
}

// Given the fields a definition reads (in any case), a data set works out only those: each has
// the value the whole set gives it, every other field stays Null.
TEST_P(AnalysisOutput, ADataSetWorksOutOnlyTheFieldsWanted) {
    addListData();
    const RunCriteria all = criteria(true);
    const struct {
        const char* name;
        std::function<adodb::Recordset(const QStringList&)> build;
    } cases[] = {
        {"win/loss", [&](const QStringList& w) { return WinLossPipeFields(all, w); }},
        {"lost reasons", [&](const QStringList& w) { return LostReasonPipeFields(all, w); }},
        {"overview", [&](const QStringList& w) { return OverviewPipeFields(all, w); }},
        {"customers", [&](const QStringList& w) { return CustomerListPipeFields(w); }},
        {"items", [&](const QStringList& w) { return ItemListPipeFields(w); }},
        {"expiration",
         [&](const QStringList& w) { return ExpirationPipeFields(QDate::currentDate(), w); }},
        {"back order", [&](const QStringList& w) { return BackOrderPipeFields(all, w); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list of wanted fields asks for the whole set, which serves as the reference for
        // the partial one.
        adodb::Recordset whole = c.build({});
        // Without rows the comparison loop would not run and the case would pass without checking
        // a field.
        ASSERT_GT(whole.recordCount(), 0);
        QStringList wanted;
        // Takes every second field and changes the case of half of them: fields 0, 4 and 8 keep
        // their spelling, while 2, 6 and 10 are asked for in capitals, since 2 % 4 is not zero.
        for (int i = 0; i < whole.fieldCount(); i += 2)
            wanted << (i % 4 ? whole.fieldInfo(i).name.toUpper() : whole.fieldInfo(i).name);
        adodb::Recordset part = c.build(wanted);
        // Unwanted fields remain as columns and lose only their values, so index i means the same
        // field in both sets. The row counts have to match as well, because the loop below tests
        // only the whole set for its end.
        ASSERT_EQ(part.fieldCount(), whole.fieldCount());
        ASSERT_EQ(part.recordCount(), whole.recordCount());
        int valued = 0;
        // Both cursors move together, so this also relies on the two builds returning their rows
        // in the same order.
        for (whole.moveFirst(), part.moveFirst(); !whole.eof(); whole.moveNext(), part.moveNext())
            for (int i = 0; i < whole.fieldCount(); ++i) {
                const QVariant expected = whole.field(i).value();
                const QVariant got = part.field(i).value();
                // Even indexes are the fields put into the wanted list above; the odd ones were
                // left out.
                if (i % 2 == 0) {
                    EXPECT_EQ(got, expected) << whole.fieldInfo(i).name.toStdString();
                    // Adds 1 for a wanted field that holds a value. Two Nulls compare equal, so
                    // equality alone would also accept a set in which nothing was worked out.
                    valued += !runtime::isNull(got);
                } else {
                    EXPECT_TRUE(runtime::isNull(got)) << whole.fieldInfo(i).name.toStdString();
                }
            }
        EXPECT_GT(valued, 0);
    }
}

// The cases mix preview and export flags, since an empty selection has to end the same way
// whichever output was asked for. addListData is not called, so its priced item, expiring quote
// and detail line are absent.
TEST_P(AnalysisOutput, EmptySelectionsShowTheirBoxAndOutputNothing) {
    cnn().execute("DELETE FROM LostDetail");
    cnn().execute("DELETE FROM Quote");
    cnn().execute("DELETE FROM Customer");
    const Builders& b = builders();
    const RunCriteria all = criteria(true);
    const QString noData = "No data could be found for the report.";
    const struct {
        const char* file;
        std::function<bool(const QString&)> run;
        // Compared as a whole string, so the line break inside the expiration message has to be
        // exactly a carriage return and a line feed.
        QString box;
    } cases[] = {
        {"Overview Quotes.rpt",
         [&](const QString& f) { return b.Print_Overview(f, all, true, true); }, noData},
        {"Win-Loss Graph.rpt",
         [&](const QString& f) { return b.Print_WinLoss(f, all, true, false); }, noData},
        {"Lost Reason Graph.rpt",
         [&](const QString& f) { return b.Print_LostReason(f, all, false, true); }, noData},
        {"Back Order.rpt", [&](const QString& f) { return b.Print_BackOrder(f, all, false, true); },
         noData},
        {"Customer List.rpt",
         [&](const QString& f) { return b.Print_CustomerList(f, false, true); },
         "There are no Customers in the database to place on the report."},
        {"Item List.rpt", [&](const QString& f) { return b.Print_ItemList(f, true, false); },
         "There are no Items in the database to place on the report."},
        {"Quote Expiration.rpt",
         [&](const QString& f) { return b.Print_Expiration(f, false, true); },
         "There are no Expired Quotes or Quotes about to Expire\r\nin the database to place on "
         "the report."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ui::ScriptedResponder responder;
        // One answer for the one box expected; the count checked below shows that the run did not
        // go on to a second message.
        responder.answer(ui::vbOK);
        EXPECT_FALSE(c.run(shipped(c.file)));
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].prompt, c.box);
        EXPECT_EQ(responder.boxes()[0].title, "No Data Found");
        EXPECT_FALSE(g_bolExported);
    }
    // Even a hidden viewer fails this check: with no data, none may have been created at all.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmViewer*>(w), nullptr);
}

// A text too long for its column wraps inside its own row: the row grows to hold every line of
// it and the next row starts below.
TEST_P(AnalysisOutput, ListRowsGrowWithTheirText) {
    const QString longText =
        "Spring restock of the warehouse shelving, the loading dock doors and the yard lights";
    // Q-LONG is added first and is expected to be listed first; the search for the next row below
    // depends on that order.
    for (const char* number : {"Q-LONG", "Q-NEXT"})
        addQuote(number, {{"QuoteStatusID", 1},
                          {"quDateExpire", QDate::currentDate().addDays(2)},
                          {"quDesc", QString(number) == "Q-LONG" ? longText : "Short"}});
    ASSERT_TRUE(Print_Expiration(shipped("Quote Expiration.rpt"), false, true));
    QFile::remove("/tmp/h60-exp.pdf");
    QProcess text;
    // The layout option keeps printed lines and column positions, which the checks below measure,
    // and the final dash sends the text to standard output.
    text.start("pdftotext", {"-layout", g_strExportFile, "-"});
    // Also false when the program could not be started, so the test stops here instead of
    // examining empty output.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split('\n');
    // Gives the index of the first line that holds the number, or -1 when there is none.
    const auto lineOf = [&](const char* number) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(number)) return i;
        return -1;
    };
    const int first = lineOf("Q-LONG"), next = lineOf("Q-NEXT");
    // Stops before a missing row would make lines[first] read at index -1.
    ASSERT_GE(first, 0);
    ASSERT_GT(next, first + 1);
    // The description's column holds the whole text, line by line, above the next row.
    QStringList shown;
    for (int i = first; i < next; ++i) {
        // Cuts the line at the column where the description starts in the first line, which drops
        // the other columns. A line shorter than that gives an empty tail and is skipped.
        const QString tail = lines[i].mid(lines[first].indexOf("Spring"));
        if (!tail.trimmed().isEmpty()) shown << tail.trimmed();
    }
    // The text wraps at spaces, so joining the pieces with single spaces has to give back the
    // original. A lost, cut or repeated piece would make the two differ.
    EXPECT_EQ(shown.join(' '), longText)
        << lines.mid(first, next - first + 1).join('\n').toStdString();
    EXPECT_TRUE(lines[next].trimmed().endsWith("Short")) << lines[next].toStdString();
}

// Covers two points of failure: a definition file that does not exist, and a query that fails
// although the definition is there. Neither may leave the export flag set.
TEST_P(AnalysisOutput, FailuresEndTheRunWithTheirBox) {
    ui::ScriptedResponder responder;
    // Two answers are queued because this one responder stays in place for both runs; its boxes
    // are then checked in the order of the calls.
    responder.answer(ui::vbOK).answer(ui::vbOK);
    EXPECT_FALSE(Print_WinLoss(tempRoot() + "/Gone.rpt", criteria(true), false, true));
    // Takes the table away from under the back order query. It is not renamed back here, so
    // nothing later in this test can read Details.
    cnn().execute("ALTER TABLE Details RENAME TO DetailsGone");
    EXPECT_FALSE(Print_BackOrder(shipped("Back Order.rpt"), criteria(true), false, true));
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("The specified report could not be found."));
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("modPrint.Print_BackOrder"))
        << responder.boxes()[1].prompt.toStdString();
    EXPECT_EQ(responder.boxes()[1].title, "Reporting Error");
    EXPECT_FALSE(g_bolExported);
}

// A list report prints on the first installed printer, in the system's order, whose name holds
// the setting (case counts); a name no printer holds ends the run in the reporting error box
// before any output, so nothing is printed, shown or exported.
TEST_P(AnalysisOutput, PrintsOnThePrinterItsSettingNames) {
    // The order matters: "HP LaserJet 4" comes before "HP" and contains it, so the setting "HP"
    // selects the LaserJet even though a printer with exactly that name exists.
    reporting::TestPrinters printers({"HP LaserJet 4", "HP"}, "HP LaserJet 4", tempRoot());
    const struct {
        const char* name;
        const char* printer; // "" none
    } cases[] = {
        {"HP", "HP LaserJet 4"}, {"LaserJet", "HP LaserJet 4"}, {"hp", ""}, {"Garage", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Save_ReportSetting("Name", c.name);
        // The job lists grow over the cases, so the counts are taken before each run and only the
        // difference is checked.
        const qsizetype laser = printers.jobs("HP LaserJet 4").size();
        const qsizetype hp = printers.jobs("HP").size();
        ui::ScriptedResponder responder;
        // Only a name that matches no printer leads to a box, so only then is an answer queued.
        if (!*c.printer) responder.answer(ui::vbOK);
        EXPECT_EQ(Print_Overview(shipped("Overview Quotes.rpt"), criteria(true), false, false),
                  *c.printer != 0);
        // The comparison adds 1 or 0. For "LaserJet" the LaserJet's count goes up by one while
        // that of "HP" stays as it was.
        EXPECT_EQ(printers.jobs("HP LaserJet 4").size(),
                  laser + (QString(c.printer) == "HP LaserJet 4"));
        EXPECT_EQ(printers.jobs("HP").size(), hp + (QString(c.printer) == "HP"));
        if (*c.printer) continue;
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("A Reporting error has occured."));
        EXPECT_EQ(responder.boxes()[0].title, "Reporting Error");
        EXPECT_EQ(responder.boxes()[0].flags, ui::vbCritical);
        // Cleared by hand so that a true value after the loop could only come from the two runs
        // below.
        g_bolExported = false;
        // True exports and false previews. Neither run prints, yet both have to stop at the
        // printer name.
        for (const bool exportIt : {true, false}) {
            // A separate responder for each run, so its box count starts at zero and does not mix
            // with the outer one.
            ui::ScriptedResponder refused;
            refused.answer(ui::vbOK);
            EXPECT_FALSE(Print_WinLoss(shipped("Win-Loss Graph.rpt"), criteria(true), !exportIt,
                                       exportIt));
            ASSERT_EQ(refused.boxes().size(), 1);
            EXPECT_TRUE(refused.boxes()[0].prompt.startsWith("A Reporting error has occured."));
        }
        EXPECT_FALSE(g_bolExported);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<frmViewer*>(w) && w->isVisible());
    }
}

TEST_P(AnalysisOutput, PreviewAndPrint) {
    // "Office" is the printer used when no setting names another; "Expiry Desk" is reached only
    // through the settings below.
    reporting::TestPrinters printers({"Office", "Expiry Desk"}, "Office", tempRoot());
    ui::ScriptedResponder responder;
    EXPECT_TRUE(Print_WinLoss(shipped("Win-Loss Graph.rpt"), criteria(true), true, false));
    int viewers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewer*>(w); v && v->isVisible()) {
            ++viewers;
            EXPECT_EQ(v->windowTitle(), "Bravanto - " + shipped("Win-Loss Graph.rpt"));
        }
    // Exactly one visible viewer. It stays open until TearDown, which matters to the viewer check
    // near the end of this test.
    EXPECT_EQ(viewers, 1);
    EXPECT_TRUE(Print_Overview(shipped("Overview Quotes.rpt"), criteria(true), false, false));
    EXPECT_EQ(printers.jobs("Office").size(), 1);

    // The expiration report's own printer choice: "Default" False with a name prints there.
    addQuote("Q-EXP", {{"QuoteStatusID", 1}, {"quDateExpire", QDate::currentDate()}});
    // The "Default" text is read as a truth value: case does not matter, numbers count with 0 as
    // false and others as true, and blanks around them are ignored. So " -1 " keeps the default
    // printer although a name is set, and "False" without a name falls back to it.
    const struct {
        const char* defaultSetting;
        const char* name;
        const char* printer;
    } cases[] = {{"True", "Expiry Desk", "Office"},
                 {"false", "Expiry Desk", "Expiry Desk"},
                 {"False", "", "Office"},
                 {"0", "Expiry Desk", "Expiry Desk"},
                 {" -1 ", "Expiry Desk", "Office"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.defaultSetting) + " " + c.name);
        Save_ReportSetting("Default", c.defaultSetting);
        Save_ReportSetting("Name", c.name);
        // Counted on the printer that the case expects, since earlier cases have already left jobs
        // there.
        const qsizetype before = printers.jobs(c.printer).size();
        EXPECT_TRUE(Print_Expiration(shipped("Quote Expiration.rpt"), false, false));
        EXPECT_EQ(printers.jobs(c.printer).size(), before + 1);
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
    // A "Default" that is no truth value and no number: the error, and nothing printed, shown
    // or exported.
    Save_ReportSetting("Default", "Perhaps");
    Save_ReportSetting("Name", "Expiry Desk");
    // Both printers are added together, so a job sent to either one would change the sum.
    const qsizetype jobs = printers.jobs("Office").size() + printers.jobs("Expiry Desk").size();
    g_bolExported = false;
    for (const bool exportIt : {false, true}) {
        ui::ScriptedResponder refused;
        refused.answer(ui::vbOK);
        EXPECT_FALSE(Print_Expiration(shipped("Quote Expiration.rpt"), !exportIt, exportIt));
        ASSERT_EQ(refused.boxes().size(), 1);
        EXPECT_EQ(refused.boxes()[0].title, "Reporting Error");
        EXPECT_TRUE(refused.boxes()[0].prompt.startsWith("13: Type mismatch"))
            << refused.boxes()[0].prompt.toStdString();
        EXPECT_TRUE(refused.boxes()[0].prompt.contains("modPrint.Print_Expiration"));
    }
    EXPECT_EQ(printers.jobs("Office").size() + printers.jobs("Expiry Desk").size(), jobs);
    EXPECT_FALSE(g_bolExported);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = qobject_cast<frmViewer*>(w)) {
            // The win/loss preview opened at the start is still visible, so only viewers whose
            // title names the expiration report count as a failure.
            EXPECT_FALSE(v->isVisible() && v->windowTitle().contains("Expiration"));
        }
    }
    // Has to be put right before the next run, which would otherwise stop at "Perhaps" with the
    // same type mismatch.
    Save_ReportSetting("Default", "True");

    // The main program's road to the same report.
    Report report;
    // Mind the flags: here the pair true, false is followed by reading the export file, whereas
    // the same pair opens a preview in the modPrint functions above.
    EXPECT_TRUE(report.Print_QuoteExpiration(session(), cnn(), cnn().engine(),
                                             shipped("Quote Expiration.rpt"), true, false));
    EXPECT_TRUE(pdfText(g_strExportFile).contains("Q-EXP"));
}

} // namespace
