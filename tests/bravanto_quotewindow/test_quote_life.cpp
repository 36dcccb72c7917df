// The life of a quote in the window: new, save, number, reopen, copy, revise, delete.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/sidewindows/frmExpire.h"

#include "editbox/TeskEditbox.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

// Walks the quote window through its commands against a real database, once for each engine, with
// scripted message boxes answering in the user's place. A test stores settings and rows, runs a
// command on the window w, then compares the widgets and change flags, the shared record
// g_udtQuote and the stored rows. A QuoteID of 0 in that record means the quote in the window has
// no stored row. Settings have to be in place before a quote is started, and a responder has to
// hold its answers before the command that shows the box.
class QuoteLifeTest : public bvtest::WindowTest {
protected:
    // A stored quote open in the window with its description typed over, then deleted by
    // another user; its id.
    int openedThenDeletedElsewhere(const QString& number) {
        const int id = addQuote(number, {{"quDesc", "Before"}});
        w->Get_QuoteInfo(true, id, QString());
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns int. The caller has to look for the failure itself.
        EXPECT_EQ(g_udtQuote.QuoteID, id);
        w->txtDesc->setText("After");
        // Raised by hand, so that the save has a header change to write whether or not setText
        // raises the flag.
        w->m_bolQuoteChanged = true;
        // Deleted through the connection, behind the window's back: g_udtQuote still holds the id
        // and number of a row that is gone.
        cnn().execute("DELETE FROM Quote WHERE QuoteID = ?", {id});
        return id;
    }
};

TEST_P(QuoteLifeTest, TheNumberBoxRaisesTypedLettersAToZAndPassesEveryOtherKey) {
    showWindow();
    w->txtQuote->setFocus();
    // With the whole text selected the first key replaces it, so the final comparison sees typed
    // characters and nothing left from before.
    w->txtQuote->selectAll();
    QTest::keyClicks(w->txtQuote, "qt-7b/");
    // The accented letter lies outside A to Z and must come through as 0xe9. A general
    // upper-casing would turn it into 0xc9 and fail the comparison.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xe9)));
    QApplication::sendEvent(w->txtQuote, &accented);
    QTest::keyClicks(w->txtQuote, "Z");
    EXPECT_EQ(w->txtQuote->text(), "QT-7B/" + QString(QChar(0xe9)) + "Z");
    EXPECT_TRUE(w->m_bolValueChanged);
}

TEST_P(QuoteLifeTest, NewQuoteSavesWithAnAutomaticNumberAndReopensWithEveryHeaderField) {
    // The length counts digits, not the prefix: counter 41 at length 6 becomes 000041, and the
    // number QT000041.
    setDefaults({{"anQuotePrefix", "QT"}, {"anQuoteNum", 41}, {"anNumLength", 6}});
    newQuoteFor1100("Shop fit-out");
    // The box shows a placeholder until the save, so a quote that is given up uses no automatic
    // number.
    EXPECT_EQ(w->txtQuote->text(), "** New Quote **");
    // The blanks around the number are there to be lost: it is read back below as PO-77.
    w->txtPONumber->setText(" PO-77 ");
    w->txtReference->setText("Ref 9");
    w->lmeLocation->setText("1");
    w->lmeShip->setText(QDate(2031, 5, 2).toString("yyyy-MM-dd"));
    w->lmeExpiry->setText(QDate(2031, 6, 30).toString("yyyy-MM-dd"));
    w->chkTranComm->setChecked(true);
    w->txtContact->setText("ignored: the contact is the customer panel's");
    w->lmeShipVia->setText("TRUCK");
    w->txtShipViaDesc->setText("By truck");
    w->txtFOB->setText("Origin");
    w->cboCustType->setCurrentIndex(3);
    w->lmePriceList->setText("WEST");
    w->lmeTaxGroup->setText("");
    w->lmeTermsCode->setText("N30");
    w->txtTerritory->setText("NORTHWEST"); // cut to its 6 characters
    w->txtEmail->setText("buyer@example.com");
    w->txtNotes->setPlainText("Call first");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes); // No Details or Charges: save anyway
        ASSERT_TRUE(w->mnuFileSave_Click());
    }
    EXPECT_EQ(g_udtQuote.QuoteNumber, "QT000041");
    EXPECT_EQ(w->txtQuote->text(), "QT000041");
    // quOriginal names the first quote of a revision family. A quote that revises nothing is its
    // own first, so it holds its own id.
    EXPECT_EQ(g_udtQuote.quOriginal, g_udtQuote.QuoteID);
    EXPECT_FALSE(w->m_bolQuoteChanged);
    EXPECT_TRUE(w->mnuFileDelete->isEnabled());
    EXPECT_FALSE(w->mnuFileCancel->isEnabled());
    const int id = g_udtQuote.QuoteID;

    // Empties the shared record first, so that the fields compared below come from the database
    // and not from what was typed.
    w->Reset_MainForm();
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    // Opens by number instead of by id. The trailing blank must not keep the quote from being
    // found.
    w->Get_QuoteInfo(false, 0, "QT000041 ");
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    const bvQuoteInformation& q = g_udtQuote;
    EXPECT_EQ(q.AccPacID, "1100");
    EXPECT_EQ(q.quPONumber, "PO-77");
    EXPECT_EQ(q.quDesc, "Shop fit-out");
    EXPECT_EQ(q.quReference, "Ref 9");
    EXPECT_EQ(q.quLocation, "1");
    EXPECT_EQ(q.quDateShip.date(), QDate(2031, 5, 2));
    EXPECT_EQ(q.quDateExpire.date(), QDate(2031, 6, 30));
    EXPECT_EQ(q.quCommNote, 1);
    EXPECT_EQ(q.quShipVia, "TRUCK");
    EXPECT_EQ(q.quShipViaDesc, "By truck");
    EXPECT_EQ(q.quFOBPoint, "Origin");
    EXPECT_EQ(q.quCustomerType, 3);
    EXPECT_EQ(q.quPriceList, "WEST");
    EXPECT_EQ(q.quTermsCode, "N30");
    EXPECT_EQ(q.quTerritory, "NORTHW");
    EXPECT_EQ(q.quEmail, "buyer@example.com");
    EXPECT_EQ(q.quNotes, "Call first");
    EXPECT_EQ(q.quUserEnter.trimmed(), "ADMIN");
    EXPECT_EQ(q.quRevision, 1);
    EXPECT_EQ(w->txtDesc->text(), "Shop fit-out");
    EXPECT_EQ(w->txtQuote->text(), "QT000041");
    EXPECT_FALSE(w->m_bolQuoteChanged); // opening writes nothing
}

TEST_P(QuoteLifeTest, AutomaticNumbersStepPastNumbersGivenByHand) {
    // The counter starts on a number already in use. 7 gives BV0007 and 8 gives BV0008, both
    // taken, so the save settles on BV0009.
    setDefaults({{"anQuotePrefix", "BV"}, {"anQuoteNum", 7}, {"anNumLength", 4}});
    addQuote("BV0007");
    addQuote("BV0008");
    newQuoteFor1100("Third");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(g_udtQuote.QuoteNumber, "BV0009");
    // The counter is stored one past the number used, 9 + 1, not one past where it started. The
    // next save then need not step over the same quotes again.
    EXPECT_EQ(scalar("SELECT anQuoteNum FROM Defaults").toInt(), 10);
}

// A plain TEST, since these functions need neither window nor database and would give the same
// result on each engine.
TEST(QuoteNumbering, FormsAutomaticNumbersAndRevisionSuffixes) {
    struct Case {
        QString prefix;
        qint64 counter;
        int length;
        QString number;
    };
    // Blanks around the prefix are dropped. The length is a minimum: nine digits at length 8 stay
    // whole, and 10 at length 1 gives BV10. It is also capped, as a length of 20 does not pad to
    // twenty digits. Length 0 adds no padding.
    for (const Case& c :
         {Case{" BV ", 42, 8, "BV00000042"}, Case{"BV", 123456789, 8, "BV123456789"},
          Case{"BV", 42, 20, "BV0000000000000042"}, Case{"BV", 9, 1, "BV9"},
          Case{"BV", 10, 1, "BV10"}, Case{"", 3, 0, "3"}})
        EXPECT_EQ(quotestore::autoNumber(c.prefix, c.counter, c.length), c.number);
    // The arguments are the separator, the kind of sequence and the position in it. Separator 1 is
    // a hyphen, 3 an underscore, 2 a blank and 0 none; sequence 0 counts in numbers and 1 in
    // letters, so position 26 is Z.
    EXPECT_EQ(quotestore::revisionSuffix(1, 0, 2), "-2");
    EXPECT_EQ(quotestore::revisionSuffix(3, 1, 1), "_A");
    EXPECT_EQ(quotestore::revisionSuffix(0, 1, 26), "Z");
    EXPECT_EQ(quotestore::revisionSuffix(2, 1, 27), " "); // past Z: no letter
    // Codes outside the known ones add nothing: neither a separator for 7 nor a sequence for 5.
    EXPECT_EQ(quotestore::revisionSuffix(7, 5, 3), "");
}

TEST_P(QuoteLifeTest, TypedNumbersAreCheckedAndATakenOneIsAskedAgain) {
    // With anQuote at 0 the user gives the number, which the window shows by another placeholder
    // and by m_bolNewQuote.
    setDefaults({{"anQuote", 0}});
    addQuote("HAND-1");
    newQuoteFor1100("Typed");
    EXPECT_EQ(w->txtQuote->text(), "** Enter Quote Number **");
    EXPECT_TRUE(w->m_bolNewQuote);
    // Puts a taken number straight into the record, so the save has to refuse it and ask before it
    // can store anything.
    g_udtQuote.QuoteNumber = "HAND-1";
    {
        ui::ScriptedResponder boxes;
        // A taken number and a cancelled box each cost one ask, and the third input is free. The
        // Yes belongs to the later box about a quote without details or charges.
        boxes.answerInput("HAND-1").cancelInput().answerInput(" HAND-2 ").answer(ui::vbYes);
        ASSERT_TRUE(w->mnuFileSave_Click());
    }
    // Takes the number as stored with or without its blanks. The sum of 1 still demands that one
    // row was written.
    EXPECT_EQ(count("Quote", "QuoteNumber = ?", {" HAND-2 "}) +
                  count("Quote", "QuoteNumber = ?", {"HAND-2"}),
              1);
    EXPECT_FALSE(w->m_bolNewQuote);

    newQuoteFor1100("Typed again");
    g_udtQuote.QuoteNumber = "HAND-1";
    ui::ScriptedResponder boxes;
    // Three inputs that give no usable number, an empty one among them, end the asking. The OK
    // answers the box that then says the quote cannot be saved.
    boxes.answerInput("HAND-1").answerInput("").answerInput("HAND-1").answer(ui::vbOK);
    EXPECT_FALSE(w->mnuFileSave_Click());
    EXPECT_EQ(boxes.boxes().last().title, "Cannot Save Quote");
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_TRUE(w->m_bolNewQuote); // the next ask-to-save still treats it as new
    EXPECT_EQ(count("Quote", "quDesc = ?", {"Typed again"}), 0);
}

// The family's other quotes become revised, whatever their status, but a transferred or a
// rejected quote: its status tells what became of it.
TEST_P(QuoteLifeTest, ARevisionIsNumberedFromItsFamilyAndMarksItOnceStored) {
    // Separator 1 and sequence 0 give a hyphen and a number, so the first revision of BV00000042
    // is expected as BV00000042-1.
    setDefaults({{"anRevision", 1}, {"anRevSeparator", 1}, {"anRevSequence", 0}});
    const int first = addQuote("BV00000042", {{"quDesc", "Original"}});
    // Status before and after the revision is stored: 2 and 3 keep theirs, 4 and 6 turn into 5,
    // and 5 stays 5.
    const struct {
        const char* number;
        int status, after;
    } family[] = {{"BV00000042-W", 2, 2},
                  {"BV00000042-L", 3, 3},
                  {"BV00000042-E", 4, 5},
                  {"BV00000042-H", 6, 5},
                  {"BV00000042-R", 5, 5}};
    QList<int> members;
    for (const auto& m : family)
        members << addQuote(m.number, {{"quOriginal", first}, {"QuoteStatusID", m.status}});
    // A line on the source gives the revision something to save, so the box about missing details
    // never comes up and the save below needs no responder.
    addRow("Details", {{"QuoteID", first}, {"Line", 1}, {"APItem", "A1-103/0"}, {"deQuantity", 2}});
    addRow("CommIns", {{"QuoteID", first},
                       {"Line", 1},
                       {"CoInType", 1},
                       {"Number", 1},
                       {"CommIns", "Keep dry"},
                       {"UserEnter", "ADMIN"}});
    w->Get_QuoteInfo(true, first, QString());
    ASSERT_EQ(g_udtQuote.QuoteID, first);
    w->mnuFileReviseCurrent_Click();
    EXPECT_EQ(w->txtQuote->text(), "** New Revision **");
    // The revision count goes up in the record as soon as the command runs, while the number with
    // its suffix waits for the save.
    EXPECT_EQ(g_udtQuote.quRevision, 2);
    EXPECT_EQ(g_udtQuote.quDesc, "Original");
    // Nothing is marked before the revision is stored.
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {first}).toInt(), 1);
    ASSERT_TRUE(w->mnuFileSave_Click());
    // The suffix is -1 although five other quotes carry the same original: their number does not
    // push it further.
    EXPECT_EQ(g_udtQuote.QuoteNumber, "BV00000042-1");
    const int revision = g_udtQuote.QuoteID;
    EXPECT_EQ(scalar("SELECT quOriginal FROM Quote WHERE QuoteID = ?", {revision}).toInt(), first);
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {first}).toInt(), 5);
    // members was filled in the order of family, so index k is the same quote in both.
    for (int k = 0; k < members.size(); ++k)
        EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {members[k]}).toInt(),
                  family[k].after)
            << family[k].number;
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {revision}).toInt(), 1);
    // The new revision count is written across the family, transferred and rejected quotes
    // included: the original, its five members and the new revision make 7.
    EXPECT_EQ(count("Quote", "quOriginal = ? AND quRevision = 2", {first}), 7);
    EXPECT_EQ(count("Details", "QuoteID = ?", {revision}), 1);
    EXPECT_EQ(count("CommIns", "QuoteID = ?", {revision}), 1);
    EXPECT_EQ(count("Details", "QuoteID = ?", {first}), 1); // the source stays
}

// A revision without lines or charges, its first save answered No to saving it empty: the
// number it was given stays, and the save that follows still marks its family.
TEST_P(QuoteLifeTest, ARevisionSavedAfterARefusedSaveStillMarksItsFamily) {
    setDefaults({{"anRevision", 1}, {"anRevSeparator", 1}, {"anRevSequence", 0}});
    const int first = addQuote("BV00000077", {{"quDesc", "Empty"}});
    w->Get_QuoteInfo(true, first, QString());
    w->mnuFileReviseCurrent_Click();
    {
        ui::ScriptedResponder boxes;
        // The number is formed before this box is shown, so No leaves a numbered revision that has
        // no row.
        boxes.answer(ui::vbNo); // No Details or Charges
        EXPECT_FALSE(w->mnuFileSave_Click());
        EXPECT_EQ(boxes.boxes().last().title, "No Details or Charges");
    }
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_EQ(g_udtQuote.QuoteNumber, "BV00000077-1");
    // A refused save must not mark the original, or it would count as revised with no revision to
    // take its place.
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {first}).toInt(), 1);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        ASSERT_TRUE(w->mnuFileSave_Click());
    }
    // The second save takes the number already given and does not form -2, which would leave a gap
    // in the family.
    EXPECT_EQ(g_udtQuote.QuoteNumber, "BV00000077-1");
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {first}).toInt(), 5);
    // The original and its one revision; a refused save that had stored a row would make this 3.
    EXPECT_EQ(count("Quote", "quOriginal = ? AND quRevision = 2", {first}), 2);
}

// The ask-to-save check before the window's quote is replaced: which box it shows for a new
// quote, and that a stored quote with a customer is saved without one.
TEST_P(QuoteLifeTest, TheAskToSaveCheckAsksOnlyAboutANewQuote) {
    const struct {
        const char* name;
        int anQuote;
        bool customer;
        bool forceNew;     // waiting for a typed number whatever the numbering says
        bool boxEmpty;     // the number box cleared
        const char* title; // nullptr: no box
    } cases[] = {
        {"typed numbers, no customer", 0, false, false, false, "Save New Quote"},
        {"typed numbers, a customer", 0, true, false, false, "Save New Quote"},
        {"automatic numbers, no customer", 1, false, false, false, nullptr},
        {"automatic numbers, waiting, empty box", 1, false, true, true, "Cannot Save Quote"},
    };
    // All four cases end with the check returning true and nothing stored, so the command that
    // asked may go on. They differ in the box shown, if there is one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDefaults({{"anQuote", c.anQuote}});
        w->mnuFileNew_Click();
        // The customer goes straight into the record, so the test needs no lookup in the customer
        // panel.
        if (c.customer) g_udtQuote.AccPacID = "1100";
        if (c.forceNew) w->m_bolNewQuote = true;
        if (c.boxEmpty) w->txtQuote->clear();
        ui::ScriptedResponder boxes;
        // The question gets No, so nothing is saved; the notice can just be acknowledged with OK.
        if (c.title) boxes.answer(QString(c.title) == "Save New Quote" ? ui::vbNo : ui::vbOK);
        EXPECT_TRUE(w->Check_ToSaveQuote());
        if (!c.title) {
            EXPECT_TRUE(boxes.boxes().isEmpty());
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].title, c.title);
        }
        EXPECT_EQ(g_udtQuote.QuoteID, 0);
        // Clears the unsaved quote, so that New in the next case has nothing of this one to ask
        // about.
        w->Reset_MainForm();
    }

    // A stored quote with a customer: its changed header is written, nothing asked.
    setDefaults({{"anQuote", 1}});
    const int id = addQuote("ASK-1", {{"quDesc", "Before"}});
    w->Get_QuoteInfo(true, id, QString());
    w->txtDesc->setText("After");
    w->m_bolQuoteChanged = true;
    ui::ScriptedResponder boxes;
    EXPECT_TRUE(w->Check_ToSaveQuote());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {id}).toString(), "After");
    EXPECT_FALSE(w->m_bolQuoteChanged);
}

// A new quote with neither lines nor charges, replaced by New: "No" to saving it empty lets New
// go on, with nothing stored.
TEST_P(QuoteLifeTest, DecliningToSaveAnEmptyQuoteLetsTheActionGoOn) {
    newQuoteFor1100("Empty one");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        w->mnuFileNew_Click();
        // Fatal, because the next line reads the first box and there may be none.
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "No Details or Charges");
    }
    // The empty description shows that New ran to its end. From the Save command the same No
    // returns false and keeps the quote in the window.
    EXPECT_EQ(w->txtDesc->text(), "");
    EXPECT_EQ(w->txtQuote->text(), "** New Quote **");
    EXPECT_EQ(count("Quote", "quDesc = ?", {"Empty one"}), 0);
}

// A copy gets address rows of its own, so that editing its address later cannot change the one on
// the source.
TEST_P(QuoteLifeTest, CopiesTakeTheirOwnAddressRowsAndDetailsOnlyTakesNoHeader) {
    addRow("BillTo", {{"btName", "Bill"}});
    // The row just added has the highest id, which is how the test learns a key that addRow does
    // not give back here.
    const int billTo = scalar("SELECT MAX(BillToID) FROM BillTo").toInt();
    const int source =
        addQuote("SRC-1", {{"quDesc", "Source"}, {"BillToID", billTo}, {"quRevision", 3}});
    addRow("Details", {{"QuoteID", source}, {"Line", 1}, {"APItem", "A1"}, {"deQuantity", 1}});
    // Stands in for the finder dialog and returns the source's id. It holds source by reference,
    // so it is good for as long as this test body runs.
    w->quoteFinder = [&](int) { return source; };
    w->mnuFileCopyQuote_Click();
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    // The source is at revision 3, but a copy begins a family of its own and starts again at 1.
    EXPECT_EQ(g_udtQuote.quRevision, 1);
    EXPECT_EQ(g_udtQuote.quDesc, ""); // a plain copy starts its own description
    EXPECT_NE(g_udtQuote.BillToID, 0);
    EXPECT_NE(g_udtQuote.BillToID, billTo);
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(g_udtQuote.quOriginal, g_udtQuote.QuoteID);
    EXPECT_EQ(count("Details", "QuoteID = ?", {g_udtQuote.QuoteID}), 1);

    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK); // "Customer Missing"
    // Copying details alone brings the lines without the customer, hence the box. Just the detail
    // flag goes up, because no header field was taken over.
    w->mnuFileCopyDetails_Click();
    EXPECT_EQ(g_udtQuote.AccPacID, "");
    EXPECT_TRUE(w->m_bolDetailChanged);
    EXPECT_FALSE(w->m_bolQuoteChanged);
}

// An address row the database will not copy is told under its own copy, and the copy goes on
// without a row of its own for it.
TEST_P(QuoteLifeTest, AnAddressRowThatCannotBeCopiedLeavesTheCopyWithoutIt) {
    // Both address rows go in before the trigger exists, since the trigger would refuse this
    // insert too.
    addRow("BillTo", {{"btName", "Refused"}});
    const int billTo = scalar("SELECT MAX(BillToID) FROM BillTo").toInt();
    addRow("ShipTo", {{"stName", "Dock"}});
    const int shipTo = scalar("SELECT MAX(ShipToID) FROM ShipTo").toInt();
    // PostgreSQL needs a function for its trigger to call, while the other engine raises the error
    // inside the trigger. The effect is the same: any insert into BillTo fails.
    if (engine() == bvtest::Engine::PostgreSQL) {
        cnn().execute("CREATE FUNCTION refuse_bill() RETURNS trigger LANGUAGE plpgsql AS $$ "
                      "BEGIN RAISE EXCEPTION 'bill-to refused'; END $$");
        cnn().execute("CREATE TRIGGER refuse_bill BEFORE INSERT ON BillTo FOR EACH ROW "
                      "EXECUTE FUNCTION refuse_bill()");
    } else {
        cnn().execute("CREATE TRIGGER refuse_bill BEFORE INSERT ON BillTo BEGIN SELECT "
                      "RAISE(ABORT, 'bill-to refused'); END");
    }
    const int source = addQuote("ADDR-SRC", {{"quDesc", "Source"},
                                             {"BillToID", billTo},
                                             {"ShipToID", shipTo},
                                             {"quPriceList", "RETAIL"}});
    w->Get_QuoteInfo(true, source, QString());
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    w->mnuFileReviseCurrent_Click();
    ASSERT_EQ(boxes.boxes().size(), 1) << boxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(boxes.boxes()[0].prompt.contains("In Procedure: frmMain.Copy_BillTo."))
        << boxes.boxes()[0].prompt.toStdString();
    // The id is 0 and not the source's: sharing that row would let an edit to the revision change
    // the quote it came from.
    EXPECT_EQ(g_udtQuote.BillToID, 0);
    EXPECT_NE(g_udtQuote.ShipToID, 0);
    EXPECT_NE(g_udtQuote.ShipToID, shipTo);
    EXPECT_EQ(g_udtQuote.quPriceList, "RETAIL"); // the members after the rows are copied too
}

// The copy and the two revisions show the charges they took over in the charges grid.
TEST_P(QuoteLifeTest, CopiesAndRevisionsShowTheChargesTheyTook) {
    const int source = addQuote("CHG-SRC");
    addRow("DMiscCharge", {{"QuoteID", source},
                           {"Line", 1},
                           {"ChargeCode", "FRT"},
                           {"ChDesc", "Freight"},
                           {"Amount", 25}});
    w->quoteFinder = [&](int) { return source; };
    const struct {
        const char* name;
        QAction* entry;
        bool open; // the source is open in the window first
    } commands[] = {{"Entire Quote", w->mnuFileCopyQuote, false},
                    {"Revise Current Quote", w->mnuFileReviseCurrent, true},
                    {"Revise Existing Quote", w->mnuFileReviseExisting, false}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // Starts each command from an empty window, so charges taken by the command before cannot
        // satisfy the checks.
        w->Reset_MainForm();
        if (c.open) w->Get_QuoteInfo(true, source, QString());
        ui::ScriptedResponder boxes;
        // trigger() does not go through the menu, so whether a user could choose the entry is
        // checked on its own.
        ASSERT_TRUE(c.entry->isEnabled());
        c.entry->trigger();
        EXPECT_EQ(g_udtQuote.QuoteID, 0);
        ASSERT_EQ(g_udtMiscCharge.size(), 1u);
        EXPECT_EQ(w->msfgCharge->TextMatrix(1, 1), "FRT");
        EXPECT_EQ(w->msfgCharge->TextMatrix(1, 2), "Freight");
        // The charges so far exist just in memory; the flag is what tells the next save to write
        // them for the new quote.
        EXPECT_TRUE(w->m_bolChargeChanged);
    }
}

TEST_P(QuoteLifeTest, DeleteRemovesEveryChildRowButKeepsAnAddressAnotherQuoteUses) {
    addRow("BillTo", {{"btName", "Shared"}});
    const int shared = scalar("SELECT MAX(BillToID) FROM BillTo").toInt();
    addRow("ShipTo", {{"stName", "Own"}});
    const int own = scalar("SELECT MAX(ShipToID) FROM ShipTo").toInt();
    const int id = addQuote("DEL-1", {{"BillToID", shared}, {"ShipToID", own}});
    // A second quote on the same bill-to row. Without it the row would belong to the deleted quote
    // alone, as the ship-to row does.
    addQuote("DEL-2", {{"BillToID", shared}});
    addRow("Details", {{"QuoteID", id}, {"Line", 1}, {"APItem", "A1"}, {"deQuantity", 1}});
    addRow("CommIns", {{"QuoteID", id},
                       {"Line", 1},
                       {"CoInType", 1},
                       {"Number", 1},
                       {"CommIns", "x"},
                       {"UserEnter", "ADMIN"}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 5}});
    addRow("Reason", {{"reCode", "PRICE"}});
    const int reason = scalar("SELECT MAX(ReasonID) FROM Reason").toInt();
    addRow("LostDetail", {{"QuoteID", id},
                          {"ReasonID", reason},
                          {"ldDateLost", QDate(2025, 1, 2)},
                          {"ldUserLost", "A"}});
    addRow("MultiTrans", {{"QuoteID", id}, {"RName", "R1"}});
    addRow("OptFieldOE", {{"QuoteID", id}, {"OptField", "F1"}});
    // This table keeps the quote's number in its QuoteID column, not the numeric id, so the delete
    // has to match it by DEL-1.
    addRow("QuotaChanges", {{"QuoteID", "DEL-1"}, {"CustNum", "1100"}});
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        w->mnuFileDelete_Click();
    }
    // No leaves the quote stored, which also means the second click still has a quote to delete.
    EXPECT_EQ(count("Quote", "QuoteID = ?", {id}), 1);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        w->mnuFileDelete_Click();
    }
    for (const char* table :
         {"Quote", "Details", "CommIns", "DMiscCharge", "LostDetail", "OptFieldOE"})
        EXPECT_EQ(count(table, "QuoteID = ?", {id}), 0) << table;
    EXPECT_EQ(count("MultiTrans", "QuoteID = ?", {id}), 1); // with the ERP's split orders
    EXPECT_EQ(count("QuotaChanges", "QuoteID = ?", {"DEL-1"}), 0);
    // No other quote points to this ship-to row, so it goes with the quote, while the shared
    // bill-to row below stays.
    EXPECT_EQ(count("ShipTo", "ShipToID = ?", {own}), 0);
    EXPECT_EQ(count("BillTo", "BillToID = ?", {shared}), 1);
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_TRUE(w->txtQuote->isEnabled());
    EXPECT_FALSE(w->mnuFileDelete->isEnabled());
}

// Whoever has a transferred quote open may delete it; its orders' records stay.
TEST_P(QuoteLifeTest, ATransferredQuoteIsDeletedLikeAnyOther) {
    const int id = addQuote("WON-1", {{"QuoteStatusID", 2}, {"quACCPACNum", "ORD000051"}});
    addRow("MultiTrans", {{"QuoteID", id}, {"RName", "R1"}});
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_TRUE(w->mnuFileDelete->isEnabled());
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    w->mnuFileDelete->trigger();
    // The whole list of titles is compared, so a further warning for a transferred quote would
    // fail here.
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Delete Quote"});
    EXPECT_EQ(count("Quote", "QuoteID = ?", {id}), 0);
    EXPECT_EQ(count("MultiTrans", "QuoteID = ?", {id}), 1);
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
}

TEST_P(QuoteLifeTest, AFailedSaveStoresNothingAndCloseKeepsTheChanges) {
    const int id = addQuote("FAIL-1", {{"quDesc", "Before"}});
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    w->txtDesc->setText("After");
    w->lmeShip->setText("not a date"); // refused as the header is written
    w->m_bolQuoteChanged = true;
    ui::ScriptedResponder boxes;
    // Close saves first. One OK answers the error from the bad date, the other the box about
    // closing.
    boxes.answer(ui::vbOK).answer(ui::vbOK);
    w->mnuFileClose_Click();
    EXPECT_EQ(boxes.boxes().last().title, "Close Quote");
    EXPECT_EQ(g_udtQuote.QuoteID, id);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    // The typed text is still in the window and the old text still in the database, so the user
    // can correct the date and save again.
    EXPECT_EQ(w->txtDesc->text(), "After");
    EXPECT_EQ(scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {id}).toString(), "Before");
}

// The header alone changed: its save finds the row gone and says so; No clears the window and
// stores nothing.
TEST_P(QuoteLifeTest, SavingAQuoteAnotherUserDeletedSaysItIsGone) {
    const int id = openedThenDeletedElsewhere("GONE-2");
    // Picks up a failed check inside the helper, since there is no point in saving a quote that
    // never opened.
    ASSERT_FALSE(HasFailure());
    // With lines and charges unchanged the header update is the one write left, and it is the one
    // that finds no row.
    w->m_bolDetailChanged = w->m_bolChargeChanged = false;
    const int quotes = count("Quote", "1 = 1", {});
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbNo);
    EXPECT_TRUE(w->mnuFileSave_Click()); // nothing is left to save
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().title, "Quote Deleted on Another Workstation");
    EXPECT_TRUE(boxes.boxes().first().prompt.contains(
        "GONE-2 was deleted on another workstation, so it was not saved"))
        << boxes.boxes().first().prompt.toStdString();
    EXPECT_EQ(count("Quote", "QuoteID = ?", {id}), 0);
    // Counts the whole table, because a save that put the quote back under a new id would pass the
    // check on the old id.
    EXPECT_EQ(count("Quote", "1 = 1", {}), quotes);
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_FALSE(w->m_bolQuoteChanged);
    EXPECT_TRUE(w->txtDesc->text().isEmpty());
}

TEST_P(QuoteLifeTest, OwnQuotesOnlyHoldsForTheRecentListAndTheFinderToo) {
    const int id = addQuote("OWN-1");
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    // Opened by the first user, so the quote stands at the head of the list and behind the menu
    // entry clicked below.
    EXPECT_EQ(w->m_udtMRU[0].id, id);
    w->Reset_MainForm();
    signOnAs("SALES1", "SALES1");
    w->quoteFinder = [&](int) { return id; };
    // The setting is a truth value: "True" is as much on as "1".
    for (const char* on : {"1", "True"}) {
        SCOPED_TRACE(on);
        settings::securityStore().setValue("", "007", on);
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        // Menu entry 11 is position 0 of the recent list, so position p is entry 11 + p.
        w->mnuQuoteSub_Click(11);
        // value(0) gives an empty box when none was shown, so a missing box fails the comparison
        // instead of reading past the list.
        EXPECT_EQ(boxes.boxes().value(0).title, "Insufficient Rights");
        EXPECT_EQ(g_udtQuote.QuoteID, 0);
        boxes.answer(ui::vbOK);
        w->Find_MSQuotes(eQSOpen);
        EXPECT_EQ(g_udtQuote.QuoteID, 0);
    }
    // Switched off again, so that nothing after this loop runs under the restriction.
    settings::securityStore().setValue("", "007", "0");
}

TEST_P(QuoteLifeTest, TheRecentListMovesAnOpenedQuoteToTheFront) {
    int ids[5];
    for (int i = 0; i < 5; ++i) {
        ids[i] = addQuote(QString("MRU-%1").arg(i));
        w->Get_QuoteInfo(true, ids[i], QString());
    }
    EXPECT_EQ(w->m_udtMRU[0].id, ids[4]);
    EXPECT_EQ(w->m_udtMRU[4].id, ids[0]);
    w->Get_QuoteInfo(true, ids[1], QString());
    // MRU-1 was at position 3. It moves to 0, the three ahead of it shift down by one, MRU-0
    // behind it stays at 4, and the 0 shows that no sixth entry appeared.
    const int expected[] = {ids[1], ids[4], ids[3], ids[2], ids[0], 0};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(w->m_udtMRU[p].id, expected[p]) << p;
    // Five quotes fill entries 11 to 15, so 16 is the first hidden one.
    EXPECT_TRUE(w->mnuQuoteSub[15]->isVisible());
    EXPECT_FALSE(w->mnuQuoteSub[16]->isVisible());
    EXPECT_TRUE(w->mnuQuoteSub[11]->text().startsWith("MRU-1, "));
    // The menu as the list moved it is the menu the stored list makes.
    const auto menu = [&] {
        QStringList items;
        // Takes in all ten positions, 11 to 20, and the entry before them, with visibility and
        // text, so a hidden entry with leftover text shows up as a difference.
        for (int i = 10; i <= 20; ++i)
            items << QString::number(w->mnuQuoteSub[i]->isVisible()) + w->mnuQuoteSub[i]->text();
        return items;
    };
    const QStringList moved = menu();
    // Loaded again, as the next start of the window does.
    w->Get_MRUList();
    EXPECT_EQ(w->m_udtMRU[0].id, ids[1]);
    EXPECT_EQ(menu(), moved);

    // Quotes opened in turn with no pause between them, then the window closed at once: the
    // next window still finds them.
    const int later[] = {addQuote("MRU-5"), addQuote("MRU-6")};
    for (int id : later)
        w->Get_QuoteInfo(true, id, QString());
    // The old window has to be gone before the new one is built. Plain assignment would construct
    // the new window first, and it would read the list before the old one had closed.
    w.reset();
    w = std::make_unique<frmMain>();
    const int stored[] = {later[1], later[0], ids[1], ids[4]};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(w->m_udtMRU[p].id, stored[p]) << p;
}

// Each position from the one the opened quote freed up to the front is written, empty ones as
// empty: a stored id that is no number is told at one opening of the window, not at the next.
TEST_P(QuoteLifeTest, TheRecentListWritesEveryPositionItMoves) {
    const QString app = modGeneral::kAppName + "\\MRU";
    // The list is kept per company and user, with one key for each position below that.
    const QString owner =
        currentSession().companyId().trimmed() + '_' + currentSession().userId().trimmed() + '\\';
    settings::saveSetting(app, owner + "2", "ID", "two");
    // A leftover text at a position the quote does not land on; it disappears only if the empty
    // positions are written as well.
    settings::saveSetting(app, owner + "7", "Quote", "STALE");
    // The boxes the next window shows, a told error answered.
    const auto windowOpenedAgain = [&](bool told) {
        ui::ScriptedResponder boxes;
        if (told) boxes.answer(ui::vbOK);
        w.reset();
        w = std::make_unique<frmMain>();
        return bvtest::boxTitles(boxes);
    };
    // The id "two" cannot be read as a number, and the window reports it once while it loads the
    // list.
    ASSERT_EQ(windowOpenedAgain(true), QStringList{"Bravanto Error"});
    const int id = addQuote("MRU-W");
    // The quote is not in the list yet, so the positions behind the front all move and are written
    // again, the bad id at 2 among them.
    w->Get_QuoteInfo(true, id, QString());
    EXPECT_EQ(windowOpenedAgain(false), QStringList());
    EXPECT_EQ(w->m_udtMRU[0].id, id);
    for (int p = 1; p < 10; ++p) {
        SCOPED_TRACE(p);
        // The default "-" tells a missing key from one written as 0 or as empty text, so a
        // position that was skipped would fail.
        EXPECT_EQ(settings::getSetting(app, owner + QString::number(p), "ID", "-"), "0");
        EXPECT_EQ(settings::getSetting(app, owner + QString::number(p), "Quote", "-"), "");
    }
}

// The window of quotes about to expire stands on its own beside the quote window.
TEST_P(QuoteLifeTest, TheExpiringQuotesComeInAWindowOfTheirOwn) {
    addQuote("EXP-1", {{"quDateExpire", QDate::currentDate().addDays(1)}});
    w->mnuQuoteSub[9]->trigger();
    // A QPointer turns null when its object is destroyed, which lets the checks below ask whether
    // the window still exists.
    QPointer<frmExpire> expiring = frmExpire::current();
    ASSERT_TRUE(expiring);
    // Qt deletes children with their parent, so having none is what lets this window outlive the
    // quote window.
    EXPECT_EQ(expiring->parentWidget(), nullptr);
    EXPECT_TRUE(expiring->isWindow());
    w.reset(); // the quote window goes first, as a sign-off would have it
    ASSERT_TRUE(expiring);
    expiring->close();
    // A deferred delete waits for an event loop, and none is running here, so it is carried out by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(expiring);
}

// The database refuses the header row of a quote described "Refused": the box names the insert
// or the update, and the window keeps the change for the next save.
TEST_P(QuoteLifeTest, AHeaderRowTheDatabaseRefusesIsToldUnderTheInsertOrTheUpdate) {
    // The condition on the description lets other quotes be stored normally. One PostgreSQL
    // trigger covers insert and update; the other engine gets one for each.
    if (engine() == bvtest::Engine::PostgreSQL) {
        cnn().execute("CREATE FUNCTION refuse_quote() RETURNS trigger LANGUAGE plpgsql AS $$ "
                      "BEGIN RAISE EXCEPTION 'quote refused'; END $$");
        cnn().execute("CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON Quote FOR EACH ROW "
                      "WHEN (NEW.quDesc = 'Refused') EXECUTE FUNCTION refuse_quote()");
    } else {
        for (const char* write : {"INSERT", "UPDATE"})
            cnn().execute(QString("CREATE TRIGGER refuse_%1 BEFORE %1 ON Quote WHEN "
                                  "NEW.quDesc = 'Refused' BEGIN SELECT RAISE(ABORT, 'quote "
                                  "refused'); END")
                              .arg(write));
    }
    // Looks through all the boxes, since the one about missing details may come first. The closing
    // full stop keeps a longer procedure name from matching.
    const auto toldUnder = [](const ui::ScriptedResponder& boxes, const QString& procedure) {
        for (const ui::RecordedBox& box : boxes.boxes())
            if (box.prompt.contains("In Procedure: " + procedure + ".")) return true;
        return false;
    };

    newQuoteFor1100("Refused");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes).answer(ui::vbOK); // No Details or Charges; the error
        EXPECT_FALSE(w->mnuFileSave_Click());
        EXPECT_TRUE(toldUnder(boxes, "frmMain.AddNew_Quote"))
            << boxes.prompts().join("\n").toStdString();
    }
    // The failed insert must leave no id behind, or the next save would try to update a row that
    // does not exist.
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_EQ(count("Quote", "quDesc = ?", {"Refused"}), 0);

    // Stored under a harmless description, so the trigger lets the row in and refuses just the
    // later change to it.
    const int id = addQuote("Q-REFUSED", {{"quDesc", "Before"}});
    w->Get_QuoteInfo(true, id, QString());
    w->txtDesc->setText("Refused");
    w->m_bolQuoteChanged = true;
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(w->mnuFileSave_Click());
        EXPECT_TRUE(toldUnder(boxes, "frmMain.Update_QuoteInfo"))
            << boxes.prompts().join("\n").toStdString();
    }
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_EQ(scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {id}).toString(), "Before");
}

// Supplies the engines as parameters. Without it the TEST_P cases above would have no values to
// run with; the plain numbering test does not depend on it.
BV_INSTANTIATE_ENGINES(QuoteLifeTest);
