// The one way into the quote database: a function on the server, a statement on the embedded
// engine, with one parameter list.
#include "QuoteFixture.h"

#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "platform/db/Error.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

using adodb::DataType;

class QuoteDbTest : public bvtest::QuoteTest {
protected:
    int count(const QString& table) { return scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // The copy of a bill-to row, as the setup library's function or as the statement.
    quotedb::Query copyBillTo(int key) {
        return {"cpyBillToBillTo",
                "INSERT INTO BillTo (btName,btCity) SELECT btName,btCity FROM BillTo "
                "WHERE BillToID = ?",
                {{"BTID", DataType::Integer, 0, key}}};
    }
};

TEST_P(QuoteDbTest, AnInsertAnswersTheKeyOfItsRowOrNoneWhenItMadeNone) {
    addRow("BillTo", {{"btName", "Alder Hardware"}, {"btCity", "Vancouver"}});
    const int original = scalar("SELECT MAX(BillToID) FROM BillTo").toInt();

    const int copy = quotedb::insert(copyBillTo(original), "Auto");
    EXPECT_GT(copy, original);
    EXPECT_EQ(scalar("SELECT btName FROM BillTo WHERE BillToID = ?", {copy}), "Alder Hardware");

    // A statement of its own on both engines.
    quotedb::Values values;
    values.add("btName", {"btName", DataType::Text, 60, "Birch Supply"});
    const int added = quotedb::insert(quotedb::insertQuery("BillTo", values), "BillToID");
    EXPECT_GT(added, copy);
    EXPECT_EQ(scalar("SELECT btName FROM BillTo WHERE BillToID = ?", {added}), "Birch Supply");

    // Nothing to copy: no key, not the key of the row before.
    EXPECT_EQ(quotedb::insert(copyBillTo(original + 100), "Auto"), 0);
    EXPECT_EQ(count("BillTo"), 3);
}

TEST_P(QuoteDbTest, AnEngineWithoutADialectRunsNothing) {
    addRow("BillTo", {{"btName", "Alder Hardware"}});
    const int original = scalar("SELECT MAX(BillToID) FROM BillTo").toInt();
    g_intEngine = adodb::eDBNone;
    try {
        quotedb::execute(copyBillTo(original));
        ADD_FAILURE() << "the copy ran";
    } catch (const adodb::Error& e) {
        EXPECT_EQ(e.number(), adodb::adErrCommand);
    }
    // A procedure reports it and answers as after any failure.
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    bvQuoteInformation q;
    short split = 0;
    EXPECT_FALSE(modGeneral::Fetch_QuoteInfo(q, split, true, 1, QString()));
    EXPECT_EQ(responder.boxes().size(), 1);
    g_intEngine = cnn().engine();
    EXPECT_EQ(count("BillTo"), 1);
}

BV_INSTANTIATE_ENGINES(QuoteDbTest);
