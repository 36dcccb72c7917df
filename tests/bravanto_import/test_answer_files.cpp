// The Halvorne answer files: written whole under their names, references that cannot form a
// file name failing the save, the picked file built from the ERP order of the quote.
#include "ImportFixture.h"

#include "bravanto/Globals.h"
#include "editbox/TeskEditbox.h"

#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace bvtest {
namespace {

// Drives the import window's two answer-file writers, delivery and picked, and checks the file
// left in the xml folder together with the message box shown. A test fills the window's boxes,
// queues its answers in a ScriptedResponder, starts a writer directly or by a click on its button,
// then looks at the recorded boxes and the folder. The picked tests first put rows in two places,
// the quote in the SQL database and the order in the simulated ERP store, because the writer goes
// from reference to quote and from quote to ERP order. These rows must be there before the writer
// starts.
class AnswerFiles : public ImportTest {
protected:
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one look
    // alike to the caller.
    QByteArray read(const QString& name) {
        QFile f(folder("xml") + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The row goes in by plain SQL, with customer 1100, user and company fixed. The picked writer
    // searches by the reference and takes the customer's name from the description. Two calls with
    // one reference both stand, which the REF-M cases rely on.
    void addQuote(const QString& number, const QString& reference, const QString& desc) {
        cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, quDateEnter, "
                      "quUserEnter, quCompany, quReference, quDesc) VALUES (?,0,'1100',?,?,?,?,?)",
                      {number, QDate(2024, 3, 1), "ADMIN", "SAMINC", reference, desc});
    }
    // Writes to the store of the signed-on session. The view must be one the catalogue knows,
    // since its result is dereferenced here. In these tests OE0520 takes the order and OE0500 its
    // details, tied together by the same ORDUNIQ.
    void addErpRecord(const char* view, const QVariantMap& values) {
        g_objSession->store().insertRecord(*erp::sim::Catalogue::instance().view(view), values);
    }
};

TEST_P(AnswerFiles, DeliveryFileIsWrittenAsItsPartnerReadsIt) {
    // The blanks around the reference are dropped both in the file's name and in the element: "
    // REF-9 " gives POD_REF-9.xml.
    w->lmeReference->setText("  REF-9 ");
    w->cboStatus->setCurrentIndex(1);
    w->dtDate->setDate(QDate(2024, 3, 5));
    w->dtTime->setTime(QTime(14, 5, 9));
    ui::ScriptedResponder responder;
    // Queued before the writer is called, because the box is shown and answered inside that call.
    responder.answer(ui::vbOK);
    w->Create_DeliveryXMLFile();
    EXPECT_EQ(responder.boxes().value(0).title, "File Created Successfully");
    EXPECT_EQ(read("POD_REF-9.xml"),
              "<MW_POD><ORDER_REFERENCE>REF-9</ORDER_REFERENCE><POD_STATUS>DLEX</POD_STATUS>"
              "<POD_DATE>2024-03-05</POD_DATE><POD_TIME>14:05:09</POD_TIME></MW_POD>");
    EXPECT_EQ(QDir(folder("xml")).entryList(QDir::Files).size(), 1); // no temporary left
}

// The window's pending events run once before the boxes are read: a reference they put in
// the box names the file.
TEST_P(AnswerFiles, PendingEventsRunBeforeTheDeliveryIsRead) {
    w->lmeReference->setText("REF-OLD");
    // A zero timer fires when events are next processed, and nothing between here and the writer
    // does that. The new text can therefore get into the box only if the writer processes events
    // itself before it reads; otherwise the file would be POD_REF-OLD.xml.
    QTimer::singleShot(0, w.get(), [this] { w->lmeReference->setText("REF-NEW"); });
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    w->Create_DeliveryXMLFile();
    EXPECT_EQ(QDir(folder("xml")).entryList(QDir::Files), QStringList{"POD_REF-NEW.xml"});
}

TEST_P(AnswerFiles, AFailedWriteLeavesThePreviousFile) {
    // The name fits the folder, the temporary name beside it does not: the write fails.
    const QString reference(247, 'R');
    // 4 characters of "POD_", 247 of the reference and 4 of ".xml" make 255, the longest name the
    // usual Linux file systems take. A longer temporary name is refused while this one still fits.
    const QString name = "POD_" + reference + ".xml";
    // A writer that opened the target itself would have emptied this content before it failed.
    write("xml", name, "previous");
    w->lmeReference->setText(reference);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    w->Create_DeliveryXMLFile();
    EXPECT_EQ(responder.boxes().value(0).title, "Configuration Error");
    EXPECT_EQ(read(name), "previous");
    EXPECT_EQ(QDir(folder("xml")).entryList(QDir::Files).size(), 1);
}

// A reference forms the file's name and nothing else: blanks and marks are a name's, one that
// would reach another folder makes the save fail.
TEST_P(AnswerFiles, OnlyAReferenceThatWouldReachAnotherFolderFailsTheSave) {
    for (const char* reference : {"AB 12", "#7", "R.1"}) {
        SCOPED_TRACE(reference);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        w->lmeReference->setText(reference);
        QTest::mouseClick(w->gkbDelivery, Qt::LeftButton);
        EXPECT_EQ(responder.boxes().value(0).title, "File Created Successfully");
        EXPECT_TRUE(QFile::exists(folder("xml") + "/POD_" + reference + ".xml"));
    }
    // Backslash and colon are refused although a Linux file system takes them as plain characters.
    // ".." is refused too, though the joined name would be POD_...xml.
    for (const char* reference : {"../up", "a/b", "x\\y", "a:b", ".."}) {
        SCOPED_TRACE(reference);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        w->lmeReference->setText(reference);
        QTest::mouseClick(w->gkbDelivery, Qt::LeftButton);
        // An ASSERT, since the lines below index the first box; it also holds the failure to a
        // single box.
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
        EXPECT_TRUE(responder.prompts()[0].contains("frmImport.Create_DeliveryXMLFile"));
    }
    // Folders are counted beside files, so one made on the way to "a/b" would show up as a fourth
    // entry.
    EXPECT_EQ(QDir(folder("xml")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(),
              3);
    EXPECT_TRUE(QDir(root).entryList({"*up*"}).isEmpty());
}

TEST_P(AnswerFiles, PickedFileListsTheShippedLinesOfTheQuotesOrder) {
    // The description is cut at " - " and its second part is the customer's name: of "1100 - Alder
    // Hardware - extra" the file shows "Alder Hardware".
    addQuote("Q100", "REF-P", "1100 - Alder Hardware - extra");
    // The ERP order's number is the quote's with a suffix, Q100-1 for Q100. The picked date in the
    // file is this order's ORDDATE, not the date the quote was entered.
    addErpRecord("OE0520", {{"ORDUNIQ", 900},
                            {"ORDNUMBER", "Q100-1"},
                            {"CUSTOMER", "1100"},
                            {"ORDDATE", QDate(2024, 3, 7)}});
    // The quantity shipped counts when it is not zero, else the quantity to date; a row with both
    // at zero is left out. So 5 and 3 give 5, 0 and 3 give 3, 0 and 0 give no line, and 2.5 and 0
    // give 2.5. The negative pair still makes a line, with quantity 0.
    const struct {
        int line;
        const char* item;
        double shipped, toDate;
    } details[] = {{1, "FA0001", 5, 3},
                   {2, "TO0002", 0, 3},
                   {3, "PW0003", -1, -1},
                   {4, "FA0002", 0, 0},
                   {5, "FA0001", 2.5, 0}};
    for (const auto& d : details)
        addErpRecord("OE0500", {{"ORDUNIQ", 900},
                                {"LINENUM", d.line},
                                {"ITEM", d.item},
                                {"QTYSHIPPED", d.shipped},
                                {"QTYSHPTODT", d.toDate}});
    w->lmePickRefNum->setText("REF-P");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    w->Create_PickedXMLFile();
    ASSERT_EQ(responder.boxes().value(0).title, "File Created Successfully")
        << responder.prompts().join('\n').toStdString();
    const QByteArray expected =
        "<MW_PICKED><ORDER_REFERENCE>REF-P</ORDER_REFERENCE><PICKED_DATE>2024-03-07</PICKED_DATE>"
        "<CUST_NAME>Alder Hardware</CUST_NAME><CUST_ERP_NO>1100</CUST_ERP_NO><ORDER_LINES>"
        "<ORDER_LINE><LN_NUM>1</LN_NUM><PROD_NAME>Partner 123456</PROD_NAME>"
        "<PROD_CODE>000000000000123456</PROD_CODE><PICKED_QTY>5</PICKED_QTY></ORDER_LINE>"
        "<ORDER_LINE><LN_NUM>2</LN_NUM><PROD_NAME>Partner 234567</PROD_NAME>"
        "<PROD_CODE>000000000000234567</PROD_CODE><PICKED_QTY>3</PICKED_QTY></ORDER_LINE>"
        "<ORDER_LINE><LN_NUM>3</LN_NUM><PROD_NAME></PROD_NAME><PROD_CODE></PROD_CODE>"
        "<PICKED_QTY>0</PICKED_QTY></ORDER_LINE>"
        "<ORDER_LINE><LN_NUM>4</LN_NUM><PROD_NAME>Partner 123456</PROD_NAME>"
        "<PROD_CODE>000000000000123456</PROD_CODE><PICKED_QTY>2.5</PICKED_QTY></ORDER_LINE>"
        "</ORDER_LINES></MW_PICKED>";
    EXPECT_EQ(read("PICKED_REF-P.xml"), expected);
}

// No quote, or a description that does not name the customer, stops the file at the customer
// (subscript out of range); no ERP order gives no shipped details; several quotes abort.
TEST_P(AnswerFiles, NoFileWithoutExactlyOneQuoteOrWithoutItsOrder) {
    addQuote("Q200", "REF-O", "1100 - Alder Hardware");
    // Without a " - " the description has a single part, and the customer's name is the second
    // one.
    addQuote("Q203", "REF-D", "Alder Hardware");
    const struct {
        const char* reference;
        const char* title;
        const char* text;
    } cases[] = {{"NONE", "Configuration Error", "9: Subscript out of range"},
                 {"REF-D", "Configuration Error", "9: Subscript out of range"},
                 {"REF-O", "Missing Shipped Details",
                  "BV Configuration could not locate any shipped details."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        w->lmePickRefNum->setText(c.reference);
        QTest::mouseClick(w->gkbPick, Qt::LeftButton);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, c.title);
        EXPECT_TRUE(responder.prompts()[0].startsWith(c.text))
            << responder.prompts()[0].toStdString();
        // The missing details are a message of their own and not a caught error, so the
        // procedure's name is looked for in the error boxes alone.
        if (QString(c.title) == "Configuration Error") {
            EXPECT_TRUE(responder.prompts()[0].contains("frmImport.Create_PickedXMLFile"));
        }
    }

    addQuote("Q201", "REF-M", "a - b");
    addQuote("Q202", "REF-M", "a - b");
    // No answer is queued, as this abort is told in the progress list and shows no box.
    ui::ScriptedResponder responder;
    w->lmePickRefNum->setText("REF-M");
    w->Create_PickedXMLFile();
    EXPECT_TRUE(responder.boxes().isEmpty());
    const QStringList lines = progress(false);
    // Compared from the end, since the list may hold entries from before. One heading covers the
    // reference, then each quote found adds its number and an abort line.
    EXPECT_EQ(lines.mid(lines.size() - 6),
              QStringList({"*** ERROR ***", "Multiple quotes detected with reference: REF-M",
                           "Quote Number: Q201", "Process has been aborted.", "Quote Number: Q202",
                           "Process has been aborted."}));
    EXPECT_TRUE(QDir(folder("xml")).entryList(QDir::Files).isEmpty());
}

// The picked-file writer's lines come into view as they are written, the newest in view.
TEST_P(AnswerFiles, ThePickedFilesLinesComeIntoView) {
    // Two quotes under one reference let the clicks below add lines without a box that would need
    // an answer.
    addQuote("Q201", "REF-M", "a - b");
    addQuote("Q202", "REF-M", "a - b");
    w->show();
    runHalvorne(); // its lines fill the list
    w->lmePickRefNum->setText("REF-M");
    // A click adds at least the six entries of the abort, so four clicks put 24 or more behind
    // those of the run.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(w->gkbPick, Qt::LeftButton);
    QListWidget* list = w->lstProgress;
    // In a short list the last line would be visible without any scrolling, and the check below
    // would prove nothing.
    ASSERT_GT(list->count(), 30);
    EXPECT_EQ(list->item(list->count() - 1)->text(), "Process has been aborted.");
    EXPECT_TRUE(
        list->viewport()->rect().contains(list->visualItemRect(list->item(list->count() - 1))));
}

// A failure of the ERP ends the file in the general box, once: nothing is run again, and the
// ERP's own list is not what the box shows.
TEST_P(AnswerFiles, AnErpFailureEndsThePickedFileInTheGeneralBox) {
    addQuote("Q110", "REF-L", "1100 - Alder Hardware");
    addErpRecord("OE0520", {{"ORDUNIQ", 910}, {"ORDNUMBER", "Q110-1"}, {"CUSTOMER", "1100"}});
    addErpRecord("OE0500",
                 {{"ORDUNIQ", 910}, {"LINENUM", 1}, {"ITEM", "FA0001"}, {"QTYSHIPPED", 1}});
    w->lmePickRefNum->setText("REF-L");
    // Switched on after the records are in, since the inserts above go to the same store.
    g_objSession->store().simulateLocks(1);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::mouseClick(w->gkbPick, Qt::LeftButton);
    // Set back before the ASSERT, which can leave the test early, so that later work on the store
    // meets no simulated lock.
    g_objSession->store().simulateLocks(0);
    ASSERT_EQ(responder.boxes().size(), 1) << responder.prompts().join('\n').toStdString();
    EXPECT_EQ(responder.boxes()[0].title, "Configuration Error");
    EXPECT_TRUE(responder.prompts()[0].contains(": Another task has locked the database."));
    EXPECT_TRUE(responder.prompts()[0].contains(
        "In Procedure: BV Configure.frmImport.Create_PickedXMLFile."));
    EXPECT_TRUE(read("PICKED_REF-L.xml").isEmpty());
}

// An empty answer-file folder names the root folder, never the working folder.
TEST_P(AnswerFiles, AnEmptyFolderIsNotTheWorkingFolder) {
    // The process number keeps the name apart from other files, as this test may write into the
    // machine's root folder.
    const QString reference = "EMPTY" + QString::number(QCoreApplication::applicationPid());
    const QString name = "POD_" + reference + ".xml";
    const QString working = QDir::currentPath();
    // The working folder becomes the xml folder, so a path taken as relative would leave its file
    // where the check below looks. It is put back before an ASSERT can end the test.
    QDir::setCurrent(folder("xml"));
    // Blanks alone count as an empty folder, so the path comes out as "/" and the name.
    w->txtXMLOutput->setText("  ");
    w->lmeReference->setText(reference);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::mouseClick(w->gkbDelivery, Qt::LeftButton);
    QDir::setCurrent(working);
    EXPECT_FALSE(QFile::exists(folder("xml") + "/" + name));
    ASSERT_EQ(responder.boxes().size(), 1);
    // Where the root can be written (the tests may run as its owner) the file lands there.
    const bool inRoot = QFile::remove("/" + name);
    // The remove above both clears the file away and tells whether it was there, so either outcome
    // is held to its own title.
    EXPECT_EQ(responder.boxes()[0].title,
              inRoot ? "File Created Successfully" : "Configuration Error");
}

// The tests are written with TEST_P and take their parameter from here; without an instantiation
// their bodies would not run.
BV_INSTANTIATE_ENGINES(AnswerFiles);

} // namespace
} // namespace bvtest
