// Runs of both partners: good files become quotes, bad files are refused whole and moved to
// Rejected, a file that fails while it is written rolls back only itself.
#include "ImportFixture.h"

#include "bravanto/Globals.h"
#include "configure/Configure.h"

#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace bvtest {
namespace {

// Runs whole imports of both partners against the test database and a temporary folder tree, and
// checks what they leave: Quote and Details rows, the place a file ends in, the progress list, the
// log and the window's counters. A test writes order files with halvorne() or quenta(), starts
// runHalvorne() or runQuenta() and compares these. A file that stays in the data folder is read
// again by the next run, so several tests run twice to show what a retry does. Prices come from
// the fixture's table unless a test opens the window on another pricer.
class ImportRun : public ImportTest {};

TEST_P(ImportRun, HalvorneFilesBecomeUnpricedQuotesAndAreArchived) {
    // The first code comes with leading zeros and the second without, and both must find their ERP
    // item through the customer's mapping.
    write("hdata", "A.xml",
          halvorne("REF-A", "2024-03-05", {{"000000000000123456", "2"}, {"234567", "1.5"}}));
    write("hdata", "B.xml", halvorne("REF-B", "2024-04-01", {{"000000000000234567", "3"}}));
    runHalvorne();

    ASSERT_EQ(count("Quote"), 2) << progress(false).join('\n').toStdString();
    const int id = scalar("SELECT QuoteID FROM Quote WHERE quReference = ?", {"REF-A"}).toInt();
    // The description joins the customer text, here the default of halvorne(), and the order text
    // with " - ". The picked-file writer cuts a quote's description at the same separator.
    EXPECT_EQ(scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {id}).toString(),
              "Halvorne Shop - Spring order");
    EXPECT_EQ(scalar("SELECT AccPacID FROM Quote WHERE QuoteID = ?", {id}).toString(), "1100");
    EXPECT_EQ(scalar("SELECT quLines FROM Quote WHERE QuoteID = ?", {id}).toInt(), 2);
    EXPECT_FALSE(
        scalar("SELECT QuoteNumber FROM Quote WHERE QuoteID = ?", {id}).toString().isEmpty());
    adodb::Recordset lines = cnn().query(
        "SELECT Line, APItem, deCustItem, deQuantity, deQuotedPrice, deCost, deShipDate FROM "
        "Details WHERE QuoteID = ? ORDER BY Line",
        {id});
    ASSERT_FALSE(lines.eof());
    EXPECT_EQ(lines.field(1).value().toString(), "FA0001");
    // Stored without its leading zeros: 000000000000123456 in the file is 123456 here.
    EXPECT_EQ(lines.field(2).value().toString(), "123456");
    EXPECT_DOUBLE_EQ(lines.field(3).value().toDouble(), 2.0);
    // An unpriced line has a quoted price of 0 but a cost of -1, so the two must not be treated
    // alike.
    EXPECT_DOUBLE_EQ(lines.field(4).value().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(lines.field(5).value().toDouble(), -1.0);
    EXPECT_EQ(lines.field(6).value().toDate(), QDate(2024, 3, 5));
    lines.moveNext();
    EXPECT_EQ(lines.field(0).value().toInt(), 2);
    EXPECT_DOUBLE_EQ(lines.field(3).value().toDouble(), 1.5);

    // Two numbers drawn, from the company's counter.
    EXPECT_EQ(count("Quote", "QuoteNumber IS NULL OR QuoteNumber = ''"), 0);
    for (const char* name : {"A.xml", "B.xml"}) {
        EXPECT_FALSE(QFile::exists(folder("hdata") + "/" + name));
        EXPECT_TRUE(QFile::exists(monthArchive("harch") + "/" + name));
    }
    EXPECT_TRUE(logText().contains("Bravanto Halvorne Import Import Log"));
    // Each line names its quote, then its number in the order file, on a line of its own.
    const QString refA = scalar("SELECT QuoteNumber FROM Quote WHERE QuoteID = ?", {id}).toString();
    const QStringList shown = progress(false);
    const qsizetype at = shown.indexOf("   Importing details for Quote '" + refA + "'.");
    // indexOf gives -1 for a missing text. Asking for more than 0 also makes the entry before it a
    // valid index, as the next check needs.
    ASSERT_GT(at, 0) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[at - 1], " ");
    EXPECT_TRUE(shown.value(at + 1).startsWith("Importing line number: "))
        << shown.value(at + 1).toStdString();
    // The line ends on both sides show that the entry stands on a line of its own. The name is
    // logged with a slash before it.
    EXPECT_TRUE(logText().contains("\r\n   File /A.xml archived successfully.\r\n"));
    // The step pictures carry their state in the property "step", so the outcome can be read
    // without comparing images.
    EXPECT_EQ(w->imgImport->property("step").toString(), "success");
    EXPECT_EQ(w->imgMove->property("step").toString(), "success");
}

// With a base price the lower of the two prices is taken, without one the file's. A line priced
// this way is marked as manually priced even when it took the base price; a file price of 0 stays
// 0 and is not marked.
TEST_P(ImportRun, QuentaOrdersArePricedByTheLowerPriceAndHandedBack) {
    pricer.prices = {{"FA0001", 10.0}, {"TO0002", 20.0}}; // none for PW0003
    // file price, base price, the line's price
    write("qdata", "q-1.xml",
          quenta({{"ORD-1", "1100", "FA0001", "2", "12.50"},  // above the base: the base, 10
                  {"ORD-1", "1100", "TO0002", "1", "9"},      // below: the file's, 9
                  {"ORD-2", "1110", "FA0001", "4", "10"},     // equal: 10
                  {"ORD-2", "1110", "PW0003", "1", "12.345"}, // no base price: the file's
                  {"ORD-2", "1110", "TO0002", "1", "0"}}));   // 0: not a manual price
    runQuenta();

    ASSERT_EQ(count("Quote"), 2) << progress(true).join('\n').toStdString();
    // Worked from the file above: the lower of 12.50 and 10 is 10, of 9 and 20 is 9, and 10
    // against 10 is 10. 12.345 has no base price and is rounded to 12.35. The last line stays at 0
    // although its base price is 20.
    const struct {
        const char* customer;
        int line;
        const char* item;
        double price;
        bool manual;
    } expected[] = {{"1100", 1, "FA0001", 10.0, true},
                    {"1100", 2, "TO0002", 9.0, true},
                    {"1110", 1, "FA0001", 10.0, true},
                    {"1110", 2, "PW0003", 12.35, true},
                    {"1110", 3, "TO0002", 0.0, false}};
    for (const auto& e : expected) {
        // The two orders go to different customers, so the customer number is enough to tell their
        // quotes apart.
        adodb::Recordset rs = cnn().query(
            "SELECT d.APItem, d.deQuotedPrice, d.deManualPrice FROM Details d JOIN Quote q ON "
            "q.QuoteID = d.QuoteID WHERE q.AccPacID = ? AND d.Line = ?",
            {e.customer, e.line});
        ASSERT_FALSE(rs.eof()) << e.customer << " " << e.line;
        EXPECT_EQ(rs.field(0).value().toString(), e.item);
        EXPECT_NEAR(rs.field(1).value().toDouble(), e.price, 1e-9) << e.item;
        EXPECT_EQ(rs.field(2).value().toBool(), e.manual) << e.item;
    }
    EXPECT_EQ(scalar("SELECT quPriceList FROM Quote WHERE AccPacID = ?", {"1100"}).toString(),
              "RETAIL");

    // The numbers come as one text with commas between them. Splitting an empty text in Qt still
    // gives one entry, so a size of 1 alone would not prove that a quote was made.
    const QStringList numbers = w->importedQuotes().split(',');
    ASSERT_EQ(numbers.size(), 2);
    // The log names the customer as the ERP does, and the quote its details go to.
    EXPECT_TRUE(logText().contains("   Importing order for customer: Alder Hardware."));
    for (const QString& number : numbers)
        EXPECT_TRUE(logText().contains("   Importing details for Quote '" + number + "'."))
            << number.toStdString();
    EXPECT_EQ(count("Quote", "QuoteNumber IN (?,?)", {numbers[0], numbers[1]}), 2);
    // Archived under its name without the ERP's separators, the day's date without leading
    // zeros and the time; the line names the file as it was.
    const QStringList files = archived("qarch");
    ASSERT_EQ(files.size(), 1);
    const QDate today = QDate::currentDate();
    // On 5 March 2024 the name would begin with "q1-202435 ": the hyphen of q-1 is gone, month and
    // day have no leading zero, and a blank stands before the time.
    EXPECT_TRUE(files[0].startsWith(
        QString("q1-%1%2%3 ").arg(today.year()).arg(today.month()).arg(today.day())))
        << files[0].toStdString();
    EXPECT_TRUE(logText().contains("\r\n   File /q-1.xml archived successfully.\r\n"));
}

// The program's pricing shows its own box while the files are read.
TEST_P(ImportRun, TheProgramsPricingShowsItsBoxesDuringTheReading) {
    cnn().execute("UPDATE Defaults SET mdUsePLDef = 0");
    // The recordset has to be read again, because the update does not change a row already
    // fetched. The window is opened after this, so that it starts on the new setting.
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    // A local object that the window goes on using, while the window itself belongs to the fixture
    // and would outlive it. Hence the reset at the end of the test.
    ImportPricer programPricing;
    openWindow(&programPricing);
    QuentaRecord unpriced{"O-P", "1100", "FA0001", "1", "5"};
    // Asks for a base price from a price list that cannot give one, which is what brings up the
    // box.
    unpriced.priceList = "NOLIST";
    write("qdata", "q.xml", quenta({unpriced}));
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        runQuenta();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Base Price Unavailable");
        EXPECT_TRUE(responder.prompts()[0].contains("\tPrice List: NOLIST\r\n"))
            << responder.prompts()[0].toStdString();
    }
    // A missing base price costs a box and not the order: the quote is made, and the message stays
    // out of the log.
    EXPECT_EQ(count("Quote"), 1) << logText().toStdString();
    EXPECT_FALSE(logText().contains("A Base Price"));
    w.reset(); // before the pricing it holds
}

TEST_P(ImportRun, OrdersWithoutAReferenceOrNumberAreImported) {
    // A Halvorne order without a reference is made like any other, run after run.
    write("hdata", "a.xml", halvorne("", "2024-03-05", {{"123456", "1"}}, "Shop A"));
    // The two files go through separate runs, so the second meets whatever the first left behind.
    // Two quotes show that an empty reference is not taken for a repeated one.
    runHalvorne();
    write("hdata", "b.xml", halvorne("", "2024-03-05", {{"234567", "2"}}, "Shop B"));
    runHalvorne();
    // With no reference to tell them apart, the quotes are found by their descriptions, which
    // begin with the two customer texts.
    EXPECT_EQ(
        count("Quote", "quDesc IN (?, ?)", {"Shop A - Spring order", "Shop B - Spring order"}), 2)
        << logText().toStdString();
    EXPECT_TRUE(entries("hdata").isEmpty());
    // Quenta lines without an order number make one order; codes of any length are the ERP's
    // to know.
    write("qdata", "q.xml",
          quenta({{"", "1100", "FA0001", "1", "5"},
                  {"", "1110", "PW0003", "2", "6"},
                  {"Q-L", "1100", "FA0001", "1", "5", "5", "3", "2024", "CAD", "RETAILPLUS"}}));
    runQuenta();
    // Three records make two quotes: the two without a number join into one although their
    // customers differ, and Q-L makes the other.
    EXPECT_EQ(w->importedQuotes().split(',').size(), 2) << logText().toStdString();
    // The inner query finds the quote that holds PW0003 and the count takes in all its lines. 2
    // means that the FA0001 line without a number went to the same quote.
    EXPECT_EQ(count("Details", "QuoteID = (SELECT MIN(QuoteID) FROM Details WHERE APItem = ?)",
                    {"PW0003"}),
              2);
    EXPECT_TRUE(entries("qdata").isEmpty());
}

TEST_P(ImportRun, AFailureWhileReadingIsToldAndEndsTheReading) {
    // An unknown currency fails its file's reading; the files after it wait for the next run.
    QuentaRecord unknown{"O-2", "1100", "FA0001", "1", "5"};
    unknown.currency = "ZZZZ";
    // The names set the order of reading: a.xml is good, b.xml fails, and c.xml must not be
    // reached.
    write("qdata", "a.xml", quenta({{"O-1", "1100", "FA0001", "1", "5"}}));
    write("qdata", "b.xml", quenta({unknown}));
    write("qdata", "c.xml", quenta({{"O-3", "1100", "FA0001", "1", "5"}}));
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    runQuenta();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains(
        "In Procedure: BV Configure.frmImport.Read_XMLOrderInformation."));
    // What was read before the failure is still imported: a.xml becomes a quote and is archived,
    // while b.xml and c.xml stay where they were.
    EXPECT_EQ(count("Quote"), 1) << logText().toStdString();
    EXPECT_EQ(archived("qarch").size(), 1);
    EXPECT_EQ(entries("qdata"), (QStringList{"b.xml", "c.xml"}));
    const QStringList shown = progress(true);
    const qsizetype at = shown.indexOf("**ERROR**");
    ASSERT_GT(at, 0) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[at - 1], "Reading file: b.xml");
    // One entry: the error's number and description, where it happened, whom to contact; the
    // log gives the entry its lines.
    const QString entry = "The currency code \"ZZZZ\" does not exist.\r\nIn Procedure: BV "
                          "Configure.frmImport.Read_XMLOrderInformation.\r\nPlease contact "
                          "Corvanel if this error occurs frequently.";
    // The error's number is left open as any whole number, with or without a minus sign. The rest
    // is escaped, so that its dots and other marks are compared as they stand and not as a
    // pattern.
    EXPECT_TRUE(QRegularExpression("^-?\\d+, " + QRegularExpression::escape(entry) + "$")
                    .match(shown[at + 1])
                    .hasMatch())
        << shown[at + 1].toStdString();
    EXPECT_EQ(shown[at + 2], " ");
    EXPECT_TRUE(logText().contains(", " + entry + "\r\n \r\n")) << logText().toStdString();
    EXPECT_FALSE(shown.contains("Reading file: c.xml"));
    // One failure, for b.xml; c.xml was not read and does not count.
    EXPECT_EQ(w->lblQuentaFailure->text(), "1");
}

// A failing item look-up reports itself and the reading goes on: every file is read, and the
// orders it could not map stay for the next run.
TEST_P(ImportRun, AFailingItemLookUpReportsItselfAndEveryFileIsRead) {
    write("hdata", "a.xml", halvorne("REF-LA", "2024-03-05", {{"123456", "1"}}));
    write("hdata", "b.xml", halvorne("REF-LB", "2024-03-05", {{"123456", "2"}}));
    // Renaming the mapping table makes the look-ups fail as database errors and keeps its rows, so
    // the second run finds them again once the name is back.
    cnn().execute("ALTER TABLE CustItemMap RENAME TO CustItemMapAway");
    {
        ui::ScriptedResponder responder;
        // Two files of one line make two look-ups, so two boxes need an answer.
        responder.answer(ui::vbOK).answer(ui::vbOK);
        runHalvorne();
        ASSERT_EQ(responder.boxes().size(), 2) << responder.prompts().join('|').toStdString();
        for (const ui::RecordedBox& box : responder.boxes()) {
            EXPECT_EQ(box.title, "ADO Database Error");
            EXPECT_TRUE(box.prompt.contains("In Procedure: BV Configure.frmImport."
                                            "Get_MappedItemInfo."))
                << box.prompt.toStdString();
        }
    }
    cnn().execute("ALTER TABLE CustItemMapAway RENAME TO CustItemMap");
    const QStringList shown = progress(false);
    EXPECT_TRUE(shown.contains("Reading file: b.xml")) << shown.join('\n').toStdString();
    // The look-up tells its failure in its own box. The error entry of the reading, which would
    // mean that the reading had ended, must not appear.
    EXPECT_FALSE(shown.contains("**ERROR**"));
    // One error for each of the two lines that could not be mapped.
    EXPECT_EQ(w->lblError->text(), "2");
    EXPECT_EQ(entries("hdata"), (QStringList{"a.xml", "b.xml"}));
    runHalvorne();
    // The same two files now go through, so the failed run kept no record that would refuse them
    // as repeats.
    EXPECT_EQ(count("Quote"), 2) << logText().toStdString();
}

TEST_P(ImportRun, TheLogShowsAPriceInTheUsersNumberForm) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The default locale holds for the whole process. The guard sets the C locale back even when a
    // failed ASSERT leaves the test early, as other tests expect prices without a thousands
    // separator.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    write("qdata", "q.xml",
          quenta({{"O-1", "NOSUCH", "FA0001", "1", "2500"},
                  {"O-2", "1100", "FA0001", "1", "5"},
                  {"O-2", "1100", "NOITEM", "2", "1234.5"}}));
    runQuenta();
    const QStringList shown = progress(true);
    // The order with the unknown customer shows 10.00 and not the file's 2500, so the price was
    // already lowered to the base. The line with the unknown item shows the file's 1234.5 with the
    // user's separator and two decimals. The two blocks indent the price differently.
    EXPECT_TRUE(shown.contains("         Price: 10.00")) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown.contains("      Price: 1,234.50")) << shown.join('\n').toStdString();
}

TEST_P(ImportRun, AQuentaFolderNamingAFileHoldsNoOrderFile) {
    write("qlog", "orders.xml", "<NewDataSet/>");
    // The box names a file where a folder is expected. Nothing can be listed in it, so the run
    // ends like one on an empty folder, and the file is not taken although it ends in .xml.
    w->txtQuentaDataFile->setText(folder("qlog") + "/orders.xml");
    w->sstImport->setCurrentIndex(1);
    runQuenta();
    const QStringList shown = progress(true);
    const qsizetype at = shown.indexOf("Reading orders from Quenta Orders import files.");
    ASSERT_GT(at, 0) << shown.join('\n').toStdString();
    EXPECT_EQ(shown.mid(at + 1, 3),
              (QStringList{"", " ", "Unable to proceed. No orders were found."}));
    // Finding no order is not a failed file, so the counter stays at 0.
    EXPECT_EQ(w->lblQuentaFailure->text(), "0");
    EXPECT_TRUE(QFile::exists(folder("qlog") + "/orders.xml"));
}

TEST_P(ImportRun, TheQuotesHoldEmptyTextsWhereTheImportGivesNone) {
    write("hdata", "h.xml", halvorne("REF-H", "2024-03-05", {{"123456", "1"}}));
    write("qdata", "q.xml", quenta({{"O-1", "1100", "FA0001", "1", "5"}}));
    runHalvorne();
    runQuenta();
    // One quote of each partner, so the columns below are checked on both kinds. In SQL a
    // comparison with Null is not true, so a quote with a Null column would drop out of a search
    // on that column.
    ASSERT_EQ(count("Quote"), 2) << logText().toStdString();
    // An empty text, never Null: a search for any reference finds the Quenta quote too.
    for (const char* column :
         {"quPONumber", "quNotes", "quShipToLoc", "quShipVia", "quShipViaDesc", "quFOBPoint",
          "quPriceList", "quTaxGroup", "quTerritory", "quRateType", "quCrApproval", "quReference",
          "quDesc", "CustName", "CustContact", "quEmail"})
        EXPECT_EQ(count("Quote", QString(column) + " IS NULL"), 0) << column;
    // Of the numbered tax columns, numbers 1 and 5 are looked at.
    for (const char* column : {"deCustItem", "dePriceList", "deComment", "deTaxClass1",
                               "deTaxClass5", "deTaxIncl1", "deTaxIncl5", "deCategory"})
        EXPECT_EQ(count("Details", QString(column) + " IS NULL"), 0) << column;
    // The lead time is no part of the row the import writes.
    EXPECT_EQ(count("Details", "deLeadTime IS NULL"), 2);
    // Each imported quote is the first of its own revisions.
    EXPECT_EQ(count("Quote", "quOriginal = QuoteID AND quRevision = 0"), 2);
}

TEST_P(ImportRun, TheNumbersOfTheLastQuoteCreationAreHandedBack) {
    write("qdata", "q.xml",
          quenta({{"O-1", "1100", "FA0001", "1", "5"}, {"O-1", "1100", "TO0002", "2", "5"}}));
    runQuenta();
    const QString numbers = w->importedQuotes();
    ASSERT_FALSE(numbers.isEmpty()) << logText().toStdString();
    // The bar's length is the number of order lines read: the two lines of O-1, although they make
    // a single quote.
    EXPECT_EQ(w->pgbQuentaImport->maximum(), 2);
    // A run that finds no order file makes no quotes: the list stands.
    runQuenta();
    EXPECT_EQ(w->importedQuotes(), numbers);
    // One that finds a file without lines starts a new list, and leaves the bar's length.
    write("qdata", "empty.xml", "<NewDataSet/>");
    runQuenta();
    EXPECT_TRUE(w->importedQuotes().isEmpty());
    EXPECT_EQ(w->lblQuentaQuote->text(), "0");
    EXPECT_EQ(w->pgbQuentaImport->maximum(), 2);
    EXPECT_EQ(w->pgbQuentaImport->value(), 0);
}

TEST_P(ImportRun, ShowImportHandsBackTheCommittedNumbers) {
    write("qdata", "q1.xml", quenta({{"ORD-1", "1100", "FA0001", "1", "5"}}));
    Configure library;
    // A value no run could give, so the check below shows that the list was replaced and not added
    // to.
    library.udtQuoteNum = "kept";
    // Takes the place of the interactive window: Show_Import calls it with a context and a pricer,
    // and the text it returns is what goes into udtQuoteNum. It works on a window of its own, not
    // on the fixture's.
    library.base.importWindow = [this](const configure::Context& context, configure::BasePricer& p,
                                       QWidget*) {
        frmImport window(context, p);
        window.Form_Load();
        // The tab in front when the menu entry is clicked decides which partner is imported; 2 is
        // Quenta's here.
        window.sstImport->setCurrentIndex(2);
        window.mnuFileSub_Click(0);
        return window.importedQuotes();
    };
    library.Show_Import(*g_objSession, *g_cnnBV, false, g_intEngine, pricer);
    EXPECT_EQ(library.udtQuoteNum, scalar("SELECT QuoteNumber FROM Quote").toString().trimmed());
    // A run that made nothing leaves the earlier list.
    library.Show_Import(*g_objSession, *g_cnnBV, false, g_intEngine, pricer);
    // The first run archived q1.xml, so the second finds no file and its new window returns an
    // empty text. That text must not replace the number kept from the first.
    EXPECT_EQ(library.udtQuoteNum, scalar("SELECT QuoteNumber FROM Quote").toString().trimmed());
}

TEST_P(ImportRun, BadFilesAreRejectedWholeWithOneLogEntry) {
    cnn().execute("UPDATE Quote SET quReference = quReference"); // nothing yet
    const QByteArray good = halvorne("REF-OK", "2024-03-05", {{"123456", "1"}});
    // One character more than the 60 a reference may have.
    const QString longRef(61, 'R');
    // A case is the partner, the file, its content and a part of the reason the log must give.
    // Several sit just past a limit: a quantity of 100000 against 99999.9999, or one byte over 10
    // MB. In total.xml the price of about 1e14 is within its limit, but 99999 times that is about
    // 1e19 and the line's total is not.
    const struct {
        bool quenta;
        const char* name;
        QByteArray content;
        const char* says;
    } cases[] = {
        {false, "malformed.xml", "<MW_ORDER><A>1</A>", "not valid XML"},
        {false, "root.xml", "<ORDER><A/></ORDER>", "root element is ORDER"},
        {false, "nolines.xml", "<MW_ORDER><R>X1</R><I/><D>2024-03-05</D><T/><C/></MW_ORDER>",
         "line list is missing"},
        {false, "date.xml", halvorne("REF-D", "2024-02-30", {{"123456", "1"}}), "not a date"},
        {false, "quantity.xml", halvorne("REF-Q", "2024-03-05", {{"123456", "1,5"}}),
         "not a number"},
        {false, "long.xml", halvorne(longRef, "2024-03-05", {{"123456", "1"}}), "longer than 60"},
        // Values refused when read, not when stored.
        {false, "negative.xml", halvorne("REF-Q1", "2024-03-05", {{"123456", "-2"}}),
         "quantity \"-2\" is negative"},
        {false, "huge.xml", halvorne("REF-Q2", "2024-03-05", {{"123456", "100000"}}),
         "larger than 99999.9999"},
        {false, "decimals.xml", halvorne("REF-Q3", "2024-03-05", {{"123456", "1.23456"}}),
         "more than 4 decimals"},
        {false, "nul.xml", halvorne("REF&#0;CUT", "2024-03-05", {{"123456", "1"}}),
         "order reference holds a NUL character (&#0;)"},
        {false, "escape.xml",
         halvorne("REF-E1", "2024-03-05", {{"123456", "1"}}, "Shop \x1b]0;owned\x07"),
         "customer holds a control character"},
        {false, "escref.xml", halvorne("REF-E2", "2024-03-05", {{"123456", "1"}}, "Shop &#x1B;[2J"),
         "customer holds a control character"},
        {false, "utf8.xml",
         halvorne("REF-U8", "2024-03-05", {{"123456", "1"}}).replace("Spring", "Spr\xffng"),
         "order text is not valid UTF-8"},
        {true, "price.xml", quenta({{"O1", "1100", "FA0001", "1", "12,50"}}), "not a number"},
        {true, "bigprice.xml", quenta({{"O1", "1100", "FA0001", "1", "999999999999999"}}),
         "price \"999999999999999\" is larger than 922337203685477.5807"},
        // PW0003 has no base price: the file's price stands, and the line's total with it.
        {true, "total.xml", quenta({{"O1", "1100", "PW0003", "99999", "99999999999999"}}),
         "line's total of item PW0003 of order O1 is larger than"},
        {true, "day.xml", quenta({{"O1", "1100", "FA0001", "1", "5", "31", "4"}}), "not a date"},
        {true, "short.xml", "<NewDataSet><T><A/><B/></T></NewDataSet>", "32nd value"},
        {true, "big.xml", QByteArray(10 * 1024 * 1024 + 1, ' '), "larger than 10 MB"},
    };
    // One file to a run, so the log read after it holds the rejection of that file alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.quenta ? "qdata" : "hdata", c.name, c.content);
        c.quenta ? runQuenta() : runHalvorne();
        // The counts stay at 0 through all the cases, so a row stored by mistake would show in the
        // case that stored it.
        EXPECT_EQ(count("Quote"), 0);
        EXPECT_EQ(count("Details"), 0);
        const char* data = c.quenta ? "qdata" : "hdata";
        const char* archive = c.quenta ? "qarch" : "harch";
        // Gone from the data folder and present under Rejected: the file is moved, so the next run
        // does not read it again.
        EXPECT_FALSE(QFileInfo::exists(folder(data) + "/" + c.name));
        EXPECT_TRUE(QFileInfo::exists(folder(archive) + "/Rejected/" + c.name));
        // The log ends its lines with \r\n. Keeping the entries that hold the mark makes the size
        // the number of rejections.
        const QStringList rejected = logText().split("\r\n").filter("** REJECTED **");
        ASSERT_EQ(rejected.size(), 1) << logText().toStdString();
        EXPECT_TRUE(rejected[0].contains(c.says)) << rejected[0].toStdString();
    }

    // A sub-folder named like an order file is none: not listed, it stays where it is.
    QDir().mkpath(folder("qdata") + "/old.xml");
    runQuenta();
    EXPECT_TRUE(QFileInfo(folder("qdata") + "/old.xml").isDir());
    EXPECT_FALSE(logText().contains("old.xml")) << logText().toStdString();
    EXPECT_EQ(w->lblQuentaFailure->text(), "0");
    // Removed here, because the last check of the test wants the data folder empty.
    QDir(folder("qdata") + "/old.xml").removeRecursively();
    // A link is listed, and refused: no plain file of the folder.
    write("hlog", "outside.xml", good);
    // A symbolic link whose target holds a good order, so being a link is the one thing that can
    // get it refused.
    QFile::link(folder("hlog") + "/outside.xml", folder("hdata") + "/link.xml");
    runHalvorne();
    EXPECT_EQ(count("Quote"), 0);
    // The link itself was moved; its target is still in its own folder.
    EXPECT_TRUE(QFileInfo(folder("harch") + "/Rejected/link.xml").isSymLink());
    EXPECT_TRUE(QFile::exists(folder("hlog") + "/outside.xml"));
    EXPECT_EQ(logText().split("\r\n").filter("** REJECTED **").size(), 1);

    // A file imported before, sent again; another file with a reference imported before.
    write("hdata", "first.xml", good);
    // first.xml has the same bytes as the target of the refused link. That it is imported shows
    // that the refusal recorded neither the content nor the reference.
    runHalvorne();
    ASSERT_EQ(count("Quote"), 1);
    write("hdata", "again.xml", good);
    // The two files try different checks: again.xml has the old bytes under a new name, other.xml
    // has new bytes with the old reference.
    write("hdata", "other.xml", halvorne("REF-OK", "2024-04-01", {{"234567", "3"}}));
    runHalvorne();
    EXPECT_EQ(count("Quote"), 1);
    EXPECT_TRUE(logText().contains("again.xml: The same file has been imported before."));
    EXPECT_TRUE(logText().contains("other.xml: The order reference REF-OK has already been "
                                   "imported."));
    EXPECT_TRUE(QFile::exists(folder("harch") + "/Rejected/again.xml"));
    EXPECT_TRUE(QFile::exists(folder("harch") + "/Rejected/other.xml"));

    // One file sent twice under two names in one run: imported once, the copy refused.
    const QByteArray order = quenta({{"O-C", "1100", "FA0001", "1", "5"}});
    write("qdata", "c1.xml", order);
    write("qdata", "c2.xml", order);
    // Neither file has been imported before, so the copy can be found only by comparing the files
    // of this run with each other.
    runQuenta();
    // The quote of REF-OK from above and one for the two copies.
    EXPECT_EQ(count("Quote"), 2) << logText().toStdString();
    EXPECT_TRUE(logText().contains("c2.xml: The file is a copy of c1.xml of this run."));
    EXPECT_EQ(archived("qarch").size(), 1);
    EXPECT_TRUE(QFile::exists(folder("qarch") + "/Rejected/c2.xml"));
    EXPECT_TRUE(entries("qdata").isEmpty());
}

// A Quenta quantity is taken as the file writes it, a negative one too; Halvorne's is refused
// (above).
TEST_P(ImportRun, ANegativeQuentaQuantityIsImportedAsItStands) {
    write("qdata", "q.xml",
          quenta({{"O-N", "1100", "FA0001", "-2", "5"}, {"O-N", "1100", "TO0002", "1", "5"}}));
    runQuenta();
    ASSERT_EQ(count("Quote"), 1) << logText().toStdString();
    EXPECT_EQ(count("Details"), 2);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT deQuantity FROM Details WHERE APItem = ?", {"FA0001"}).toDouble(), -2);
    EXPECT_FALSE(logText().contains("** REJECTED **"));
    EXPECT_EQ(archived("qarch").size(), 1);
}

// Only the import's own record of a reference refuses an order: a quote made by hand that
// carries the reference does not.
TEST_P(ImportRun, AReferenceThatAQuoteMadeByHandCarriesIsImported) {
    // The insert fills the Quote table alone and leaves none of the records an import keeps of its
    // references.
    cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, quDateEnter, quUserEnter, "
                  "quCompany, quReference, quDesc) VALUES ('Q-HAND',0,'1100',?,?,?,?,?)",
                  {QDate(2024, 3, 1), "ADMIN", "SAMINC", "REF-H", "Typed in"});
    write("hdata", "h.xml", halvorne("REF-H", "2024-03-05", {{"123456", "1"}}));
    runHalvorne();
    // Two quotes share the reference now: the one typed in and the imported one.
    EXPECT_EQ(count("Quote", "quReference = ?", {"REF-H"}), 2) << logText().toStdString();
    EXPECT_FALSE(logText().contains("** REJECTED **"));
    EXPECT_EQ(archived("harch"), QStringList{"h.xml"});
}

TEST_P(ImportRun, AHalvorneOrderTheErpCannotPlaceStaysForTheNextRun) {
    write("hdata", "good.xml", halvorne("REF-G", "2024-03-05", {{"123456", "1"}}));
    // The first line can be placed. 999999 has no mapping, and 456789 is mapped to NOSUCHITEM,
    // which the ERP does not have. A bad line keeps the whole Halvorne order out, the good line
    // with it.
    write("hdata", "items.xml",
          halvorne("REF-I", "2024-03-05",
                   {{"123456", "1"}, {"999999", "2"}, {"000000000000456789", "3"}}));
    runHalvorne();

    // The known order is imported and archived; the other stays, nothing of it stored.
    EXPECT_EQ(count("Quote"), 1) << logText().toStdString();
    EXPECT_EQ(count("Quote", "quReference = ?", {"REF-I"}), 0);
    EXPECT_EQ(archived("harch"), QStringList{"good.xml"});
    EXPECT_EQ(entries("hdata"), QStringList{"items.xml"});
    // This is no rejection: the file can be read and may succeed once its codes are mapped, so it
    // waits in the data folder.
    EXPECT_FALSE(QFileInfo::exists(folder("harch") + "/Rejected"));
    // The two errors are the two lines that could not be placed. The detail counter and the bar
    // stand at 4, one line of good.xml and three of items.xml, so refused lines count as
    // processed.
    EXPECT_EQ(w->lblError->text(), "2");
    EXPECT_EQ(w->lblHalvorneDetails->text(), "4");
    EXPECT_EQ(w->pgbImport->value(), 4);
    const QStringList shown = progress(false);
    const qsizetype at = shown.indexOf("Creating order with reference number: REF-I.");
    ASSERT_GT(at, 0) << shown.join('\n').toStdString();
    // The unmapped code has no ERP item; the mapped one names an item the ERP lacks.
    const QStringList expected = {" ",
                                  "   **ERROR** in importing order details...",
                                  "      The Sage Accpac Item number cannot be found.",
                                  "      Line Number: 2",
                                  "      Item: ",
                                  "      Quantity: 2",
                                  "   The above Item was NOT added to the quote.",
                                  " ",
                                  "   **ERROR** in importing order details...",
                                  "      The Sage Accpac Item number cannot be found.",
                                  "      Line Number: 3",
                                  "      Item: NOSUCHITEM",
                                  "      Quantity: 3",
                                  "   The above Item was NOT added to the quote.",
                                  "   ** FAILURE ** The order was not imported due to errors."};
    EXPECT_EQ(shown.mid(at + 1, expected.size()), expected);
    EXPECT_TRUE(shown.contains("** ERROR ** 2 import errors were encountered."));
    // Not every file of the run was archived.
    EXPECT_EQ(w->imgMove->property("step").toString(), "failure");

    // Once mapped to a known item, the next run imports it.
    cnn().execute("UPDATE CustItemMap SET APItem = 'PW0003' WHERE APItem = 'NOSUCHITEM'");
    // Both causes are now put right: the mapping that named a missing item was changed above, and
    // the unmapped code gets a row here.
    cnn().execute("INSERT INTO CustItemMap (AccpacID, APItem, CustItem) VALUES (?,?,?)",
                  {"1100", "TO0002", "999999"});
    runHalvorne();
    // Three and not more, so the failed first try left no line of the order behind.
    EXPECT_EQ(
        count("Details", "QuoteID = (SELECT QuoteID FROM Quote WHERE quReference = ?)", {"REF-I"}),
        3)
        << logText().toStdString();
    EXPECT_TRUE(entries("hdata").isEmpty());

    // A customer the ERP does not know fails every order; the files stay.
    write("hdata", "c1.xml", halvorne("REF-C1", "2024-03-05", {{"123456", "1"}}, "Shop One"));
    write("hdata", "c2.xml", halvorne("REF-C2", "2024-03-05", {{"123456", "1"}}));
    // The customer number is taken from the window and not from the order files, so one unknown
    // number fails both orders.
    w->lmeHalvorneCustNum->setText("NOSUCH");
    runHalvorne();
    EXPECT_EQ(count("Quote", "quReference IN ('REF-C1', 'REF-C2')"), 0);
    EXPECT_EQ(entries("hdata"), (QStringList{"c1.xml", "c2.xml"}));
    // One error for each order, counted for its header.
    EXPECT_EQ(w->lblError->text(), "2");
    const QStringList refused = progress(false);
    const QStringList header = {" ",
                                "   ** ERROR ** in importing order header...",
                                "      The Sage Accpac Customer number cannot be found.",
                                "      Customer: Shop One",
                                "      The order was NOT processed.",
                                "   ** FAILURE ** The order was not imported due to errors."};
    const qsizetype first = refused.indexOf("   ** ERROR ** in importing order header...");
    ASSERT_GT(first, 0) << refused.join('\n').toStdString();
    // Starts one entry before the heading, because the block opens with a blank entry.
    EXPECT_EQ(refused.mid(first - 1, header.size()), header);
    // A refused customer stops the order before its creation is announced.
    EXPECT_FALSE(refused.contains("Creating order with reference number: REF-C1."));
}

TEST_P(ImportRun, AQuentaOrderOrLineTheErpCannotPlaceIsLeftOutOfItsRun) {
    pricer.prices = {{"FA0001", 10}};
    // The lines of two orders are mixed: QA has the first, third and fifth, QB the second and
    // fourth. QA's customer is known but its NOITEM is not. QB takes its customer from its first
    // line, NOSUCH, so the 1100 on its later line does not save it.
    write("qdata", "a.xml",
          quenta({{"QA", "1100", "FA0001", "2", "12.5"},
                  {"QB", "NOSUCH", "FA0001", "1", "5"},
                  {"QA", "1100", "NOITEM", "3", "4"},
                  {"QB", "1100", "FA0001", "1", "5"},
                  {"QA", "1100", "FA0001", "1", "0"}}));
    write("qdata", "b.xml", quenta({{"QC", "NOCUST", "FA0001", "1", "5"}}));
    runQuenta();

    // QA is made with its two known lines, numbered 1 and 2; QB and QC make nothing.
    ASSERT_EQ(count("Quote"), 1) << logText().toStdString();
    const QString number = scalar("SELECT QuoteNumber FROM Quote").toString().trimmed();
    // The quote's line count stays at the 3 lines the order has in the file, while 2 detail rows
    // are stored. Do not expect the two to agree after a refused item.
    EXPECT_EQ(scalar("SELECT quLines FROM Quote").toInt(), 3);
    EXPECT_EQ(scalar("SELECT AccPacID FROM Quote").toString(), "1100");
    adodb::Recordset rs =
        cnn().query("SELECT Line, APItem, deQuantity, deQuotedPrice, deManualPrice FROM Details "
                    "ORDER BY Line");
    // The rows are numbered without a gap where NOITEM was left out. The price of 12.5 falls to
    // the base of 10; the price of 0 stays 0 and is not marked as manual.
    const struct {
        int line;
        const char* item;
        double quantity, price;
        bool manual;
    } rows[] = {{1, "FA0001", 2, 10, true}, {2, "FA0001", 1, 0, false}};
    for (const auto& r : rows) {
        ASSERT_FALSE(rs.eof()) << r.line;
        EXPECT_EQ(rs.field(0).value().toInt(), r.line);
        EXPECT_EQ(rs.field(1).value().toString(), r.item);
        EXPECT_NEAR(rs.field(2).value().toDouble(), r.quantity, 1e-9);
        EXPECT_NEAR(rs.field(3).value().toDouble(), r.price, 1e-9);
        EXPECT_EQ(rs.field(4).value().toBool(), r.manual);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(w->importedQuotes(), number);

    const QStringList shown = progress(true);
    // In a Quenta order a bad item costs its own line and not the quote. The number has been drawn
    // by then and is named in the block, which ends with 2 of 3 details entered.
    const QStringList item = {"   Importing details for Quote '" + number + "'.",
                              " ",
                              "   **ERROR** in importing order details...",
                              "      The Sage Accpac Item number cannot be found.",
                              "      Quote: " + number,
                              "      Customer: 1100",
                              "      Item: NOITEM",
                              "      Quantity: 3",
                              "      Price: 4.00",
                              "   The above Item was NOT added to quote " + number + ".",
                              "   All details processed. 2 of 3 details entered successfully."};
    const qsizetype at = shown.indexOf(item.front());
    ASSERT_GT(at, 0) << shown.join('\n').toStdString();
    EXPECT_EQ(shown.mid(at, item.size()), item);
    // The order's customer is that of its first line: its later lines are passed over.
    const QStringList header = {" ",
                                "   ** ERROR ** in importing order header...",
                                "      The Sage Accpac Customer number cannot be found.",
                                "      Customer: NOSUCH",
                                "         Item: FA0001",
                                "         Quantity: 1",
                                "         Price: 5.00",
                                "      The above order was NOT processed."};
    // QB's block must follow QA's at once, without an entry for its second line. Its price shows
    // as 5.00, since the file's 5 is below the base of 10.
    EXPECT_EQ(shown.mid(at + item.size(), header.size()), header);
    // A file none of whose orders is made keeps nothing and stays for the next run.
    const qsizetype c = shown.indexOf("      Customer: NOCUST");
    ASSERT_GT(c, 0);
    // Counted from the customer's entry: item, quantity and price follow it, so the refusal is the
    // fourth entry after it and the failure of the file the fifth.
    EXPECT_EQ(shown.mid(c + 4, 2), (QStringList{"      The above order was NOT processed.",
                                                "   ** FAILURE ** The order was not imported "
                                                "due to errors."}));
    // The three errors are NOITEM, QB's customer and QC's customer. The six lines are five of
    // a.xml and one of b.xml, QB's passed-over line among them.
    EXPECT_EQ(w->lblQuentaError->text(), "3");
    EXPECT_EQ(w->lblQuentaQuote->text(), "6");
    EXPECT_EQ(w->pgbQuentaImport->value(), 6);
    // a.xml is archived although QB was left out of it, since QA became a quote. QB is therefore
    // not tried again by a later run.
    EXPECT_EQ(archived("qarch").size(), 1);
    EXPECT_EQ(entries("qdata"), QStringList{"b.xml"});
    EXPECT_FALSE(QFileInfo::exists(folder("qarch") + "/Rejected"));

    // Its customer known, the next run imports it; the archived file is not read again.
    write("qdata", "b.xml", quenta({{"QC", "1110", "FA0001", "1", "5"}}));
    runQuenta();
    // QA from the first run and QC from this one. The failed try left nothing that would refuse QC
    // as a repeat.
    EXPECT_EQ(count("Quote"), 2) << logText().toStdString();
    EXPECT_TRUE(entries("qdata").isEmpty());
}

TEST_P(ImportRun, AnOrderWithoutLinesIsAQuoteOnlyBesideOthers) {
    const QByteArray empty = halvorne("REF-E", "2024-03-05", {});
    write("hdata", "empty.xml", empty);
    // With no line in the whole run there is nothing to process: no quote is made and the file is
    // neither archived nor rejected.
    runHalvorne();
    EXPECT_EQ(count("Quote"), 0);
    EXPECT_EQ(entries("hdata"), QStringList{"empty.xml"});
    QStringList shown = progress(false);
    EXPECT_TRUE(shown.contains("Unable to proceed. No orders were found."));
    EXPECT_TRUE(shown.contains("Unable to achive import files."));
    EXPECT_EQ(w->imgFetch->property("step").toString(), "failure");

    // A file with a line lets the run go on, and the order without lines, still waiting from the
    // run before, is then made into a quote as well.
    write("hdata", "full.xml", halvorne("REF-F", "2024-03-05", {{"123456", "1"}}));
    write("hdata", "broken.xml", "<MW_ORDER><A>1</A>");
    runHalvorne();
    // One quote each for empty.xml and full.xml; broken.xml makes none and does not stop the other
    // two.
    ASSERT_EQ(count("Quote"), 2) << logText().toStdString();
    EXPECT_EQ(count("Quote", "quReference = ? AND quLines = 0", {"REF-E"}), 1);
    EXPECT_EQ(archived("harch"), (QStringList{"empty.xml", "full.xml"}));
    shown = progress(false);
    EXPECT_TRUE(shown.contains("   All details processed. 0 details entered successfully."));
    // Reading sets no step picture.
    EXPECT_EQ(w->imgFetch->property("step").toString(), "blank");
    // A file that does not load says so before it goes to Rejected.
    const qsizetype at = shown.indexOf("** ERROR - XML FILE ** Failed to load file.");
    ASSERT_GT(at, 0) << shown.join('\n').toStdString();
    EXPECT_EQ(shown[at - 1], "Reading file: broken.xml");
    EXPECT_EQ(shown[at + 1], "   broken.xml is not recognized as a valid XML file.");
    EXPECT_EQ(shown[at + 2], "   Please check your XML file.");
    EXPECT_TRUE(shown[at + 3].startsWith("   ** REJECTED ** broken.xml: The file is not valid XML"))
        << shown[at + 3].toStdString();
}

TEST_P(ImportRun, AQuentaFileWithoutRecordsIsProcessedAsItIs) {
    // Unlike an empty folder, this gives the run a file, just one without records. The line break
    // inside the element does not count as a record.
    write("qdata", "empty.xml", "<NewDataSet>\n</NewDataSet>\n");
    runQuenta();
    EXPECT_EQ(count("Quote"), 0);
    const QStringList shown = progress(true);
    EXPECT_FALSE(shown.contains("Unable to proceed. No orders were found."))
        << logText().toStdString();
    const qsizetype at = shown.indexOf("Beginning the Bravanto Quenta Import process...");
    ASSERT_GT(at, 0) << logText().toStdString();
    EXPECT_EQ(shown.mid(at + 1, 3),
              (QStringList{" ", "   ~~~~~~~",
                           "   ** FAILURE ** The order was not imported due to errors."}));
    // The progress list speaks of a failure, yet no error is counted, and the file goes to the
    // archive rather than to Rejected.
    EXPECT_EQ(w->lblQuentaError->text(), "0");
    EXPECT_TRUE(entries("qdata").isEmpty());
    ASSERT_EQ(archived("qarch").size(), 1);
    EXPECT_TRUE(archived("qarch")[0].startsWith("empty-"));
    EXPECT_TRUE(w->importedQuotes().isEmpty());
}

TEST_P(ImportRun, AQuoteNeedsTheCompanyDefaultsReadAtOpening) {
    // The window opens without the Defaults row; it is back before the run.
    cnn().execute("UPDATE Defaults SET DefaultID = 99 WHERE DefaultID = 1");
    openWindow();
    // The row was moved to another number and not deleted, so its values come back unchanged. The
    // window goes on with what it read when it opened; having the row back before the runs shows
    // that they do not read it again.
    cnn().execute("UPDATE Defaults SET DefaultID = 1 WHERE DefaultID = 99");
    write("hdata", "h.xml", halvorne("REF-X", "2024-03-05", {{"123456", "1"}}));
    write("qdata", "q.xml", quenta({{"O1", "1100", "FA0001", "1", "5"}}));
    runHalvorne();
    runQuenta();
    EXPECT_EQ(count("Quote"), 0) << logText().toStdString();
    // The files are not at fault, so both stay in their data folders for a later run.
    EXPECT_EQ(entries("hdata"), QStringList{"h.xml"});
    EXPECT_EQ(entries("qdata"), QStringList{"q.xml"});
    // The quote's expiry date depends on the defaults, and its absence is the reason the log
    // gives.
    EXPECT_TRUE(logText().contains("the quote's expiry date is not known"));
    EXPECT_EQ(w->lblQuentaError->text(), "1");
}

TEST_P(ImportRun, AFileFailingInItsWriteRollsBackOnlyItself) {
    // TO0002 lines cannot be stored: the file is checked whole and fails only when written.
    refuseLinesOf("TO0002");
    // Taken before the run, to compare the company's number counter with it afterwards.
    const int counter = scalar("SELECT anQuoteNum FROM Defaults WHERE DefaultID = 1").toInt();
    write("hdata", "1.xml", halvorne("R1", "2024-03-05", {{"123456", "1"}}));
    // The first line can be stored and the second, which maps to TO0002, cannot. There is then
    // something already written for the rollback to take back.
    write("hdata", "2.xml", halvorne("R2", "2024-03-05", {{"123456", "1"}, {"234567", "1"}}));
    write("hdata", "3.xml", halvorne("R3", "2024-03-05", {{"123456", "1"}}));
    runHalvorne();

    EXPECT_EQ(count("Quote"), 2);
    EXPECT_EQ(count("Quote", "quReference = ?", {"R2"}), 0);
    // One line each for R1 and R3; the line of R2 that could be stored went with its quote.
    EXPECT_EQ(count("Details"), 2);
    // Two numbers used for two quotes. The counter is put back together with the failed file, so
    // R2 leaves no gap in the numbers.
    EXPECT_EQ(scalar("SELECT anQuoteNum FROM Defaults WHERE DefaultID = 1").toInt(), counter + 2);
    EXPECT_TRUE(QFile::exists(folder("hdata") + "/2.xml"));
    EXPECT_FALSE(QFile::exists(folder("hdata") + "/1.xml"));
    // The file after the failing one still goes through.
    EXPECT_FALSE(QFile::exists(folder("hdata") + "/3.xml"));
    EXPECT_EQ(w->lblError->text(), "1");
    EXPECT_TRUE(logText().contains("refused line"));
}

TEST_P(ImportRun, AnOrderSpreadOverFilesBecomesOneQuote) {
    // Quenta: O-1 has lines in two files; its quote goes to the customer of its first line.
    write("qdata", "a.xml",
          quenta({{"O-1", "1100", "FA0001", "1", "5"}, {"O-2", "1110", "FA0001", "2", "5"}}));
    write("qdata", "b.xml", quenta({{"O-1", "1110", "PW0003", "3", "7"}}));
    write("qdata", "c.xml", quenta({{"O-3", "1100", "FA0001", "4", "5"}}));
    runQuenta();
    EXPECT_EQ(w->importedQuotes().split(',').size(), 3) << logText().toStdString();
    // Only the order spread over a.xml and b.xml has two details; O-2 and O-3 have one each.
    const int spread =
        scalar("SELECT QuoteID FROM Details GROUP BY QuoteID HAVING COUNT(*) = 2").toInt();
    EXPECT_EQ(scalar("SELECT AccPacID FROM Quote WHERE QuoteID = ?", {spread}).toString(), "1100");
    EXPECT_EQ(scalar("SELECT quLines FROM Quote WHERE QuoteID = ?", {spread}).toInt(), 2);
    EXPECT_EQ(
        scalar("SELECT APItem FROM Details WHERE QuoteID = ? AND Line = 2", {spread}).toString(),
        "PW0003");
    // Files that share a quote are still archived one by one.
    EXPECT_EQ(archived("qarch").size(), 3);

    // Halvorne: the files of one reference make one quote, shipped on the first file's date;
    // the later file is refused as an order of its own in its place among the orders, with no
    // error counted.
    write("hdata", "h1.xml", halvorne("R-9", "2024-03-05", {{"123456", "1"}}));
    write("hdata", "h2.xml", halvorne("R-8", "2024-03-05", {{"123456", "1"}}));
    write("hdata", "h3.xml", halvorne("R-9", "2024-04-01", {{"345678", "2"}}));
    runHalvorne();
    ASSERT_EQ(count("Quote", "quReference = ?", {"R-9"}), 1) << logText().toStdString();
    const int id = scalar("SELECT QuoteID FROM Quote WHERE quReference = ?", {"R-9"}).toInt();
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 2);
    // Both lines carry the date of h1.xml, 5 March; the 1 April of h3.xml is not used.
    EXPECT_EQ(count("Details", "QuoteID = ? AND deShipDate = ?", {id, QDate(2024, 3, 5)}), 2);
    EXPECT_EQ(archived("harch"), (QStringList{"h1.xml", "h2.xml", "h3.xml"}));
    const QStringList shown = progress(false);
    QStringList orders; // each order's first line after its separator
    // The bound stops one short of the end, so that the entry after a separator exists.
    for (qsizetype i = 0; i + 1 < shown.size(); ++i)
        if (shown[i] == "   ~~~~~~~") orders << shown[i + 1];
    // A blank entry opens each of the two orders that are made. The third place is that of h3.xml,
    // whose line has already gone into the quote of h1.xml, so as an order of its own it ends in
    // the failure line.
    EXPECT_EQ(orders, (QStringList{" ", " ",
                                   "   ** FAILURE ** The order was not imported due to errors."}));
    EXPECT_EQ(shown.filter("Creating order with reference number: R-").size(), 2);
    // R-8 is created before the last separator, which puts the refusal of h3.xml behind it and not
    // directly after R-9.
    EXPECT_LT(shown.indexOf("Creating order with reference number: R-8."),
              shown.lastIndexOf("   ~~~~~~~"));
    EXPECT_EQ(w->lblError->text(), "0");
    EXPECT_EQ(w->imgImport->property("step").toString(), "success");

    // The files of one order are stored together or not at all.
    refuseLinesOf("TO0002");
    // x.xml could be stored by itself, but y.xml of the same order holds the refused TO0002 line.
    // Both go back to the data folder, while z.xml of another order is imported.
    write("hdata", "x.xml", halvorne("R-5", "2024-03-05", {{"123456", "1"}}));
    write("hdata", "y.xml", halvorne("R-5", "2024-03-05", {{"234567", "1"}}));
    write("hdata", "z.xml", halvorne("R-6", "2024-03-05", {{"123456", "1"}}));
    runHalvorne();
    EXPECT_EQ(count("Quote", "quReference = ?", {"R-5"}), 0);
    EXPECT_EQ(count("Quote", "quReference = ?", {"R-6"}), 1);
    EXPECT_EQ(entries("hdata"), (QStringList{"x.xml", "y.xml"}));
}

TEST_P(ImportRun, ARunLocksTheWindowAndCannotBeReentered) {
    write("qdata", "q1.xml", quenta({{"ORD-1", "1100", "FA0001", "1", "5"}}));
    int asked = 0;
    // The run asks for a price while it is reading, so this function stands in for whatever a user
    // might do to the window in the middle of a run.
    pricer.during = [&] {
        ++asked;
        EXPECT_TRUE(w->running());
        EXPECT_FALSE(w->mnuFileSub[0]->isEnabled());
        EXPECT_FALSE(w->tlbMain[0]->isEnabled());
        EXPECT_FALSE(w->sstImport->tabBar()->isEnabled());
        EXPECT_FALSE(w->close()); // refused while the run works
        w->mnuFileSub_Click(0);   // does nothing
        // Disabling the tab bar keeps out the user's clicks, not a call like this one, so the
        // current tab really changes during the run.
        w->sstImport->setCurrentIndex(0);
    };
    runQuenta();
    // One line, one question. 0 would mean that the checks in the function were not made, and more
    // than 1 that the nested click started a second reading.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(progress(true).filter("Started processing").size(), 1);
    EXPECT_EQ(count("Quote"), 1);
    // The run kept its partner although the tab changed under it.
    EXPECT_TRUE(QDir(monthArchive("qarch")).exists());
    EXPECT_FALSE(w->running());
    EXPECT_TRUE(w->sstImport->tabBar()->isEnabled());
}

TEST_P(ImportRun, TwoRunsInOneMinuteKeepTwoLogs) {
    runQuenta();
    // Kept as a copy, since the next run gives the window a new log file.
    const QString first = w->logFile();
    runQuenta();
    // A name made from the date and the minute alone would be the same for two runs this close
    // together, and the first log would be lost or mixed with the second.
    EXPECT_NE(w->logFile(), first);
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(w->logFile()));
    EXPECT_TRUE(logText().contains("Unable to proceed. No orders were found."));
}

TEST_P(ImportRun, TheShippedSampleFilesImport) {
    for (const auto& [partner, data] :
         {std::pair{"halvorne", "hdata"}, std::pair{"quenta", "qdata"}}) {
        // BV_PARTNER_SAMPLES is set by the build and names a folder with one sub-folder for each
        // partner.
        const QDir samples(QString(BV_PARTNER_SAMPLES) + "/" + partner);
        const QStringList files = samples.entryList({"*.xml"}, QDir::Files);
        // Without this, a wrong path would copy nothing and show up only later, as wrong counts.
        ASSERT_FALSE(files.isEmpty()) << partner;
        // The run moves the files it reads, so it is given copies and the samples stay where they
        // are.
        for (const QString& f : files)
            ASSERT_TRUE(QFile::copy(samples.filePath(f), folder(data) + "/" + f));
    }
    pricer.prices = {{"FA0001", 3.0}, {"PW0003", 189.99}, {"TO0002", 16.0}};
    runHalvorne();
    EXPECT_EQ(count("Quote", "quReference LIKE 'HV-%'"), 2) << logText().toStdString();
    EXPECT_EQ(count("Details"), 5);
    runQuenta();
    EXPECT_EQ(w->importedQuotes().split(',').size(), 2) << logText().toStdString();
    // The 5 details of the Halvorne run and 3 of the Quenta run, as both write to the same table.
    EXPECT_EQ(count("Details"), 8);
    // 189.99 is the base price set above, so the lower-price rule gives it as long as the file's
    // price for PW0003 is not below it. The condition on the manual price looks for a line priced
    // by that rule.
    EXPECT_NEAR(scalar("SELECT deQuotedPrice FROM Details WHERE APItem = 'PW0003' AND "
                       "deManualPrice = ?",
                       {true})
                    .toDouble(),
                189.99, 1e-9);
    EXPECT_TRUE(QDir(folder("hdata")).isEmpty());
    EXPECT_TRUE(QDir(folder("qdata")).isEmpty());
}

// Gives the TEST_P tests above their parameter; they are only patterns until they are
// instantiated.
BV_INSTANTIATE_ENGINES(ImportRun);

} // namespace
} // namespace bvtest
