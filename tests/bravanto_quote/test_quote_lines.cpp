// The detail-lines record set: making it empty, renumbering, writing lines.
#include "QuoteFixture.h"

#include "bravanto/quotedata/modGeneral_quote.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDate>

using namespace modGeneral;

namespace {

// Each test sets the module's own record set g_rsDetails beside the stored Details and CommIns
// rows, calls one of the functions that blank, write or renumber lines, and then compares both
// sides. The store helpers write straight to the tables and addLine fills only the set, so a test
// can make the two disagree on purpose. storedLines reads the table back and setLines reads the
// set. Where a failure box is expected, its answer is queued in a ScriptedResponder before the
// call, and the prompt must name the function that failed.
class QuoteLinesTest : public bvtest::QuoteTest {
protected:
    // Stored lines of a quote, in Line order.
    QList<int> storedLines(int quoteId) {
        QList<int> lines;
        adodb::Recordset rs =
            cnn().query("SELECT Line FROM Details WHERE QuoteID = ? ORDER BY Line", {quoteId});
        for (; !rs.eof(); rs.moveNext())
            lines << rs.field("Line").toInt();
        return lines;
    }
    // Walks the shared set itself, so the current row is lost and the set is left at its end.
    // Check absolutePosition or read a current field before calling this.
    QList<int> setLines() {
        QList<int> lines;
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext())
            lines << g_rsDetails.field("Line").toInt();
        return lines;
    }
    // Goes past g_rsDetails: a line stored here is unknown to the set until loadLines copies it.
    void storeLine(int quoteId, int line, const QString& item) {
        addRow("Details", {{"QuoteID", quoteId},
                           {"Line", line},
                           {"deDType", 20},
                           {"deIType", 30},
                           {"ItemID", 0},
                           {"APItem", item}});
    }
    // A comment belongs to its line only through the same QuoteID and Line, so a renumbering has
    // to change both tables together.
    void storeComment(int quoteId, int line, const QString& text) {
        addRow("CommIns", {{"QuoteID", quoteId},
                           {"Line", line},
                           {"CoInType", 0},
                           {"Number", 1},
                           {"CommIns", text}});
    }
    // The set as the quote window has it after loading the stored lines, detached.
    void loadLines(int quoteId) {
        // ASSERT_TRUE returns from this helper alone. A failure here is recorded, but the calling
        // test carries on.
        ASSERT_TRUE(Blank_DetailRecordset());
        // Key, number and item are all that the renumbering tests look at, so the other columns
        // are not copied. A test that writes these rows with AddNew_Detail would have to supply
        // more.
        adodb::Recordset rs = cnn().query(
            "SELECT QuoteID, Line, APItem FROM Details WHERE QuoteID = ? ORDER BY Line", {quoteId});
        for (; !rs.eof(); rs.moveNext())
            addLine({{"QuoteID", rs.value("QuoteID")},
                     {"Line", rs.value("Line")},
                     {"APItem", rs.value("APItem")}});
    }
};

} // namespace

TEST_P(QuoteLinesTest, ABlankSetHasTheColumnsOfDetailsAndNoRows) {
    // A row goes in first, so that the emptiness checked below is the work of
    // Blank_DetailRecordset and not the state the test began in.
    addLine({{"QuoteID", 1}, {"Line", 1}});
    ASSERT_TRUE(Blank_DetailRecordset());
    // The count and the loop below work together: a column missing from the set fails hasField,
    // and a surplus one fails the count. A column added to Details therefore means changing this
    // number too.
    EXPECT_EQ(g_rsDetails.fieldCount(), 37);
    EXPECT_TRUE(g_rsDetails.bof() && g_rsDetails.eof());
    EXPECT_FALSE(g_rsDetails.isConnected());
    // Run for its column list only, so it does not matter that no row matches.
    adodb::Recordset table = cnn().query("SELECT * FROM Details WHERE QuoteID = -1");
    for (int i = 0; i < table.fieldCount(); ++i)
        EXPECT_TRUE(g_rsDetails.hasField(table.fieldInfo(i).name))
            << table.fieldInfo(i).name.toStdString();
}

TEST_P(QuoteLinesTest, NoBlankSetWhileQuoteMinusOneHasLinesOrTheLinesCannotBeRead) {
    addLine({{"QuoteID", 1}, {"Line", 1}});
    // The key is given explicitly, and the assertion after it makes sure that the engine kept -1
    // instead of numbering the quote itself.
    const int stray = addQuote("Q-STRAY", {{"QuoteID", -1}});
    ASSERT_EQ(stray, -1);
    storeLine(stray, 1, "STRAY");
    ui::ScriptedResponder responder;
    // This refusal is silent: false comes back and the set is no longer set, but no box is shown.
    // The unreadable table further down is reported in a box.
    EXPECT_FALSE(Blank_DetailRecordset());
    EXPECT_FALSE(g_rsDetails.isSet());
    EXPECT_TRUE(responder.boxes().isEmpty());

    // The stray line goes first, so that the second refusal can only come from the table that is
    // gone.
    cnn().execute("DELETE FROM Details");
    // PostgreSQL refuses to drop a table that other objects depend on unless CASCADE is given, and
    // SQLite does not know the word.
    cnn().execute(engine() == bvtest::Engine::PostgreSQL ? "DROP TABLE Details CASCADE"
                                                         : "DROP TABLE Details");
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Blank_DetailRecordset());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "ADO Database Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Blank_DetailRecordset"));
    EXPECT_FALSE(g_rsDetails.isOpen());
}

TEST_P(QuoteLinesTest, LinesRoundTripWithFullPrecisionAndNullReplacements) {
    const int id = addQuote("Q-LINES");
    // The values press on the column limits: 70 characters for a description that holds 60, four
    // decimals on large amounts, six on the conversion factor. deCustItem and deCost are left out,
    // so that their replacements can be seen. The largest prices are given as text, which keeps
    // them from passing through a double on the way in.
    addLine({{"QuoteID", id},
             {"Line", 1},
             {"deDType", 20},
             {"deIType", 30},
             {"ItemID", 0},
             {"APItem", "FA0001"},
             {"deDesc", QString(70, 'd')},
             {"deQuantity", 12345.6789},
             {"deQtyTransfer", 98765432109876.5432},
             {"deQuotedPrice", "123456789012.3456"},
             {"deManualPrice", true},
             {"deHasItemCom", true},
             {"deConvFactor", 1.234567},
             {"deDiscount", "0.0001"},
             {"deDiscPer", 12.34567},
             {"deWeight", 1234567.1234},
             {"deShipDate", QDateTime(QDate(2025, 4, 30), QTime(0, 0))}});
    ASSERT_TRUE(AddNew_Detail());
    // The replacements stay in the set.
    EXPECT_EQ(g_rsDetails.value("deCustItem").toString(), "");
    // deCost was never given. The write puts -1 in its place, in the set as well as in the stored
    // row.
    EXPECT_DOUBLE_EQ(runtime::toNumber(g_rsDetails.value("deCost")), -1);

    adodb::Recordset row =
        cnn().query("SELECT * FROM Details WHERE QuoteID = ? AND Line = 1", {id});
    ASSERT_FALSE(row.eof());
    // Comparing the currency as text is exact to the last decimal, while EXPECT_DOUBLE_EQ lets
    // neighbouring doubles pass as equal.
    EXPECT_EQ(runtime::toCurrency(row.value("deQuotedPrice")).toText(), "123456789012.3456");
    EXPECT_EQ(runtime::toCurrency(row.value("deDiscount")).toText(), "0.0001");
    EXPECT_EQ(runtime::toCurrency(row.value("deCost")).toText(), "-1");
    EXPECT_DOUBLE_EQ(runtime::toNumber(row.value("deQuantity")), 12345.6789);
    EXPECT_DOUBLE_EQ(runtime::toNumber(row.value("deQtyTransfer")), 98765432109876.5432);
    EXPECT_DOUBLE_EQ(runtime::toNumber(row.value("deConvFactor")), 1.234567);
    EXPECT_DOUBLE_EQ(runtime::toNumber(row.value("deDiscPer")), 12.34567);
    EXPECT_DOUBLE_EQ(runtime::toNumber(row.value("deWeight")), 1234567.1234);
    EXPECT_TRUE(runtime::toBool(row.value("deManualPrice")));
    // The 70 characters are cut to 60 and the line is still written, without a failure.
    EXPECT_EQ(row.value("deDesc").toString(), QString(60, 'd'));
    EXPECT_EQ(row.field("deShipDate").toDate(), QDate(2025, 4, 30));
    EXPECT_EQ(row.value("deCustItem").toString(), "");

    // An update rewrites everything but the key; a Null ship date is the missing date.
    g_rsDetails.setValue("deQuantity", 0.0001);
    // One unit in the sixth decimal: a column or parameter with fewer decimals would give back 0.
    g_rsDetails.setValue("deConvFactor", 0.000001);
    g_rsDetails.setValue("deShipDate", QVariant());
    g_rsDetails.setValue("deDesc", "Screws");
    // QuoteID and Line are still those of the insert, and by them the update finds its row.
    ASSERT_TRUE(Update_DetailInfo());
    row = cnn().query("SELECT * FROM Details WHERE QuoteID = ? AND Line = 1", {id});
    EXPECT_DOUBLE_EQ(runtime::toNumber(row.value("deQuantity")), 0.0001);
    EXPECT_DOUBLE_EQ(runtime::toNumber(row.value("deConvFactor")), 0.000001);
    EXPECT_EQ(row.value("deDesc").toString(), "Screws");
    EXPECT_EQ(row.field("deShipDate").toDate(), QDate(1899, 12, 31));
}

TEST_P(QuoteLinesTest, FailedWritesAreReportedAndNothingToWriteIsNoFailure) {
    // A set that was never set and one that is open but empty are both nothing to write, and both
    // functions answer true for them.
    g_rsDetails = adodb::Recordset(); // not set
    EXPECT_TRUE(AddNew_Detail());
    EXPECT_TRUE(Update_DetailInfo());
    ASSERT_TRUE(Blank_DetailRecordset());
    EXPECT_TRUE(AddNew_Detail());
    EXPECT_TRUE(Update_DetailInfo());

    const int id = addQuote("Q-FAIL");
    storeLine(id, 1, "FA0001");
    addLine(itemLine(id, 2, "TO0002"));
    ui::ScriptedResponder responder;
    // One answer for each of the two failures. The order of the boxes below follows the order of
    // the calls.
    responder.answer(ui::vbOK).answer(ui::vbOK);
    // Line 2 is not stored: its update matches no row.
    EXPECT_FALSE(Update_DetailInfo());
    // Line 1 is stored already: the insert is refused.
    g_rsDetails.setValue("Line", 1);
    EXPECT_FALSE(AddNew_Detail());
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Update_DetailInfo"));
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("modGeneral.AddNew_Detail"));
    EXPECT_EQ(storedLines(id), QList<int>({1}));
}

TEST_P(QuoteLinesTest, RenumberingMovesLinesAndTheirCommentsToTheirPositions) {
    const int id = addQuote("Q-RENUM");
    // The gap at 2 makes the later lines move: B goes from 3 to 2 and C from 4 to 3, while A keeps
    // its number.
    storeLine(id, 1, "A");
    storeLine(id, 3, "B");
    storeLine(id, 4, "C");
    storeComment(id, 3, "for B");
    storeComment(id, 4, "for C");
    loadLines(id);
    // Numbered in the set like the others, from 9 to 4, but without a QuoteID there is no stored
    // row to move. The set therefore ends with four lines and the table with three.
    addLine({{"Line", 9}, {"APItem", "new"}}); // not saved yet: no quote key

    // The position is passed by reference: 0 is no row, so it comes back as 1 and the set is left
    // on its first row.
    short position = 0;
    Reset_DetailLineNum(position);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(g_rsDetails.absolutePosition(), 1);
    EXPECT_EQ(setLines(), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(storedLines(id), QList<int>({1, 2, 3}));
    // Number 3 is given up by B's comment and taken by C's. Checking the texts and not just the
    // numbers shows that neither was overwritten or moved twice.
    EXPECT_EQ(scalar("SELECT CommIns FROM CommIns WHERE QuoteID = ? AND Line = 2", {id}), "for B");
    EXPECT_EQ(scalar("SELECT CommIns FROM CommIns WHERE QuoteID = ? AND Line = 3", {id}), "for C");
    EXPECT_EQ(scalar("SELECT APItem FROM Details WHERE QuoteID = ? AND Line = 2", {id}), "B");

    // 0, 1, 2 become 1, 2, 3 without two rows ever sharing a number.
    const int other = addQuote("Q-ZERO");
    // Taken singly from the first, X would need number 1 while Y still holds it, and Y would need
    // 2 while Z does.
    storeLine(other, 0, "X");
    storeLine(other, 1, "Y");
    storeLine(other, 2, "Z");
    storeComment(other, 0, "for X");
    loadLines(other);
    position = 3;
    Reset_DetailLineNum(position);
    // A position inside the set is kept, and the row there is current again after the renumbering.
    EXPECT_EQ(g_rsDetails.absolutePosition(), 3);
    EXPECT_EQ(storedLines(other), QList<int>({1, 2, 3}));
    EXPECT_EQ(scalar("SELECT APItem FROM Details WHERE QuoteID = ? AND Line = 1", {other}), "X");
    EXPECT_EQ(scalar("SELECT Line FROM CommIns WHERE QuoteID = ?", {other}).toInt(), 1);

    // A set still connected while a quote loads writes each row itself.
    const int loading = addQuote("Q-LOADING");
    storeLine(loading, 2, "P");
    storeLine(loading, 7, "Q");
    storeComment(loading, 7, "for Q");
    g_rsDetails = adodb::Recordset();
    g_rsDetails.open("SELECT * FROM Details WHERE QuoteID = ? ORDER BY QuoteID, Line", cnn(),
                     adodb::LockType::Optimistic, {loading});
    // Makes sure that the connected case is the one tested. A detached set would pass through the
    // same steps as the cases above.
    ASSERT_TRUE(g_rsDetails.isConnected());
    position = 2;
    Reset_DetailLineNum(position);
    EXPECT_EQ(storedLines(loading), QList<int>({1, 2}));
    EXPECT_EQ(scalar("SELECT Line FROM CommIns WHERE QuoteID = ?", {loading}).toInt(), 2);
    // Read before anything moves the set: position 2 is the row that had number 7.
    EXPECT_EQ(g_rsDetails.field("APItem").toString(), "Q");
}

TEST_P(QuoteLinesTest, ARenumberingThatFailsLeavesLinesAndCommentsAsTheyWere) {
    const int id = addQuote("Q-ROLLBACK");
    storeLine(id, 5, "B");
    storeLine(id, 6, "C");
    storeComment(id, 5, "for B");
    loadLines(id);
    // A stored line the set does not hold takes the number line 5 should get.
    storeLine(id, 1, "stray");

    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    short position = 1;
    Reset_DetailLineNum(position);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Reset_DetailLineNum"));
    // The table, the comment and the set are each checked, since undoing the database work alone
    // would leave the set with the new numbers.
    EXPECT_EQ(storedLines(id), QList<int>({1, 5, 6}));
    EXPECT_EQ(scalar("SELECT Line FROM CommIns WHERE QuoteID = ?", {id}).toInt(), 5);
    EXPECT_EQ(setLines(), QList<int>({5, 6}));
}

// The renumbering's writes fail one after the other, the first, then the second, and so on, as a
// connection lost at that write would: each time the stored lines, their comments and the
// window's lines stay as they were, with nothing of the renumbering left pending in the set, and
// a second try goes through.
TEST_P(QuoteLinesTest, ARenumberingKilledAtAnyWriteLeavesTheLinesAsTheyWere) {
    const bool pg = engine() == bvtest::Engine::PostgreSQL;
    // A single row: n counts the writes and failAt names the one to fail. n is raised before the
    // comparison, so it is at least 1 there and a failAt of 0 never fires.
    cnn().execute("CREATE TABLE FaultHits (n INTEGER NOT NULL, failAt INTEGER NOT NULL)");
    cnn().execute("INSERT INTO FaultHits VALUES (0, 0)");
    const QStringList writes = {"UPDATE ON Details", "DELETE ON CommIns", "INSERT ON CommIns"};
    // A PostgreSQL trigger needs a function, while SQLite takes the statements in the trigger
    // itself. NEW is null on a delete, and a BEFORE trigger that returns null makes the server
    // skip the row, hence the COALESCE with OLD.
    if (pg)
        cnn().execute("CREATE FUNCTION fault_hit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                      "UPDATE FaultHits SET n = n + 1; IF (SELECT n = failAt FROM FaultHits) "
                      "THEN RAISE EXCEPTION 'the connection was lost'; END IF; "
                      "RETURN COALESCE(NEW, OLD); END $$");
    for (int i = 0; i < writes.size(); ++i)
        cnn().execute(pg ? QString("CREATE TRIGGER fault_%1 BEFORE %2 FOR EACH ROW "
                                   "EXECUTE FUNCTION fault_hit()")
                               .arg(i)
                               .arg(writes[i])
                         : QString("CREATE TRIGGER fault_%1 BEFORE %2 BEGIN "
                                   "UPDATE FaultHits SET n = n + 1; "
                                   "SELECT RAISE(ABORT, 'the connection was lost') "
                                   "WHERE (SELECT n = failAt FROM FaultHits); END")
                               .arg(i)
                               .arg(writes[i]));

    // The comment taken out, two passes over two lines, the comment put back: six writes, and
    // a seventh that never comes.
    constexpr int kWrites = 6;
    // The seventh round expects no failure. It shows that six is the whole number of writes; an
    // added write would fail there and bring up a box that nobody expects.
    for (int write = 1; write <= kWrites + 1; ++write) {
        SCOPED_TRACE(write);
        const bool killed = write <= kWrites;
        const int id = addQuote(QString("Q-KILL%1").arg(write));
        storeLine(id, 5, "B");
        storeLine(id, 6, "C");
        storeComment(id, 5, "for B");
        loadLines(id);
        // Has to come after storeComment, whose insert fires the same trigger and would be counted
        // as a write of the renumbering.
        cnn().execute("UPDATE FaultHits SET n = 0, failAt = ?", {write});

        ui::ScriptedResponder responder;
        if (killed) responder.answer(ui::vbOK);
        short position = 2;
        Reset_DetailLineNum(position);
        if (killed) {
            ASSERT_EQ(responder.boxes().size(), 1);
            EXPECT_TRUE(responder.boxes()[0].prompt.contains("the connection was lost"));
            // An edit left open on a row would be carried into the next write or move of the set.
            EXPECT_FALSE(g_rsDetails.editPending());
            EXPECT_EQ(setLines(), QList<int>({5, 6}));
            EXPECT_EQ(storedLines(id), QList<int>({5, 6}));
            EXPECT_EQ(scalar("SELECT Line FROM CommIns WHERE QuoteID = ?", {id}).toInt(), 5);
            // Turns the fault off, so that the second try runs through all its writes.
            cnn().execute("UPDATE FaultHits SET n = 0, failAt = 0");
            Reset_DetailLineNum(position);
        }
        // Still the one box of the failed try: the second try showed none.
        EXPECT_TRUE(responder.boxes().size() == (killed ? 1 : 0));
        EXPECT_EQ(setLines(), QList<int>({1, 2}));
        EXPECT_EQ(storedLines(id), QList<int>({1, 2}));
        EXPECT_EQ(scalar("SELECT Line FROM CommIns WHERE QuoteID = ?", {id}).toInt(), 1);
    }
}

// TEST_P bodies run only through an instantiation. This one supplies the engines that engine()
// tells apart above.
BV_INSTANTIATE_ENGINES(QuoteLinesTest);
