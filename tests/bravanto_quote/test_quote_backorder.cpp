// The back-order quote of a partly transferred quote.
#include "QuoteFixture.h"

#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/quotedata/modGeneral_quote_support.h"
#include "cryption/Register.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDate>

using namespace modGeneral;

namespace {

// Each test here sets up a saved quote in g_udtQuote and its lines in g_rsDetails, because
// AddNew_BackOrderQuote takes no arguments and works from that shared state. The result is then
// read back from the database by its expected number, so the setup must come first and the number
// passed to it decides what the test looks for.
class BackOrderTest : public bvtest::QuoteTest {
protected:
    // The open quote, saved with a bill-to, a ship-to and four lines; g_rsDetails holds them
    // with the quantities that were sent.
    void prepareTransferredQuote(const QString& number, int boFor = 0) {
        addRow("BillTo", {{"btName", "Alder Hardware"}, {"btCity", "Vancouver"}});
        addRow("ShipTo", {{"stCode", "SITE2"}, {"stName", "Job site"}});
        // The rows were just added, so the highest keys are theirs; the quote must point at real
        // addresses for the back order to have something to copy.
        const int billTo = scalar("SELECT MAX(BillToID) FROM BillTo").toInt();
        const int shipTo = scalar("SELECT MAX(ShipToID) FROM ShipTo").toInt();
        QString clear = "Approve1";
        // The approval password goes in encrypted, as the table holds it. The percentage has five
        // decimals so that rounding on the way to the back order would show.
        const int id = addQuote(number, {{"BillToID", billTo},
                                         {"ShipToID", shipTo},
                                         {"quBOfor", boFor},
                                         {"quCrApproval", "SALES1"},
                                         {"quCrApprPwd", Register().Set_EncryptPWD(clear)},
                                         {"quDateExpire", QDate(2025, 9, 30)},
                                         {"quPercentSS1", 33.33333},
                                         {"quSalesperson1", "AB"}});
        short split = 0;
        // Loads by key here; the tests pass false, 0 and a number to load by quote number instead.
        ASSERT_TRUE(Fetch_QuoteInfo(g_udtQuote, split, true, id, QString()));
        struct Line {
            int line;
            int type;
            double quantity;
            double sent;
            bool comments;
            int item = 30;
        };
        const Line lines[] = {{1, 20, 10, 6, true},      // partly sent: copied
                              {2, 20, 10, 10, false},    // sent in full
                              {3, 21, 0, 0, false},      // comment line
                              {5, 20, 7.5, 0, false},    // nothing sent: copied, gap kept
                              {6, 20, 10, 12, false},    // more sent than quoted
                              {7, 20, 4, 0, false, 31}}; // own item: always sent whole
        ASSERT_TRUE(Blank_DetailRecordset());
        for (const Line& l : lines) {
            addLine({{"QuoteID", id},
                     {"Line", l.line},
                     {"deDType", l.type},
                     {"deIType", l.item},
                     {"ItemID", 0},
                     {"APItem", "FA0001"},
                     {"deQuantity", l.quantity},
                     {"deQtyTransfer", l.sent},
                     {"deQuotedPrice", "12.3456"},
                     {"deManualPrice", false},
                     {"deConvFactor", 1},
                     {"deDiscount", 0},
                     {"deDiscPer", 2.5},
                     {"deHasItemCom", l.comments},
                     {"deLeadTime", "2 weeks"}});
            ASSERT_TRUE(AddNew_Detail());
        }
        addRow("CommIns", {{"QuoteID", id},
                           {"Line", 1},
                           {"CoInType", 0},
                           {"Number", 1},
                           {"CommIns", "Deliver to the back door"}});
        // Row 2 of six is neither the first nor the last, so a procedure that walks the lines
        // without restoring the position is caught.
        g_rsDetails.setAbsolutePosition(2);
    }
};

} // namespace

// A boFor of 0 means an original quote, which gets "|BO1" appended; any other value means the
// number already carries a suffix to count on from. Letter case is matched loosely and kept, text
// after the digits is dropped, and a suffix without digits counts as 0. Results stay within 30
// characters: 26 + 4 for "|BO9", but 25 + 5 for "|BO10".
TEST(BackOrderNumber, FollowsTheNumberOfTheQuoteOrOfTheLastBackOrder) {
    const struct {
        QString number;
        int boFor;
        QString expected;
    } cases[] = {
        {"Q1042", 0, "Q1042|BO1"},
        {"  Q1042 ", 0, "Q1042|BO1"},
        {"Q1042|BO1", 57, "Q1042|BO2"},
        {"Q1042|BO9", 57, "Q1042|BO10"},
        {"Q1042|BO", 57, "Q1042|BO1"},
        {"Q1042|BOX", 57, "Q1042|BO1"},
        {"Q1042|bo07", 57, "Q1042|bo8"},
        {"Q1042|BO2|X", 57, "Q1042|BO3"},
        // The base is cut, never the suffix, so a back order never takes its original's number.
        {QString(30, 'N'), 0, QString(26, 'N') + "|BO1"},
        {QString(27, 'N'), 0, QString(26, 'N') + "|BO1"},
        {QString(26, 'N') + "|BO9", 57, QString(25, 'N') + "|BO10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quote::backOrderNumber(c.number, c.boFor), c.expected) << c.number.toStdString();
    // A back order whose number lacks the whole "|BO" mark has nothing to count on from, so it
    // raises an error instead of starting a new suffix.
    EXPECT_THROW(quote::backOrderNumber("Q1042", 57), runtime::Error);
    EXPECT_THROW(quote::backOrderNumber("Q1042|B", 57), runtime::Error);
}

TEST_P(BackOrderTest, CarriesWhatWasNotSentWithItsOwnAddressesAndComments) {
    prepareTransferredQuote("Q1042");
    // Kept aside because g_udtQuote is overwritten further down, and the second back order must
    // still be compared with this key.
    const int original = g_udtQuote.QuoteID;
    AddNew_BackOrderQuote();

    bvQuoteInformation bo;
    short split = 0;
    // Read into a separate structure, so that g_udtQuote can be checked afterwards for still
    // holding the original.
    ASSERT_TRUE(Fetch_QuoteInfo(bo, split, false, 0, "Q1042|BO1"));
    EXPECT_EQ(bo.quBOfor, original);
    EXPECT_EQ(bo.AccPacID, "1100");
    EXPECT_EQ(bo.quCrApprPwd, "Approve1");
    // Fetching gives the password in clear, while the column must not hold it that way; both sides
    // are checked because either alone would miss a skipped encryption.
    EXPECT_NE(scalar("SELECT quCrApprPwd FROM Quote WHERE QuoteID = ?", {bo.QuoteID}), "Approve1");
    EXPECT_EQ(scalar("SELECT CustName FROM Quote WHERE QuoteID = ?", {bo.QuoteID}),
              "Alder Hardware");
    EXPECT_EQ(bo.quDateExpire.date(), QDate(2025, 9, 30));
    EXPECT_DOUBLE_EQ(bo.quPercentSS1, 33.33333);
    EXPECT_EQ(bo.quDateEnter.date(), QDate::currentDate());

    // Own copies of the addresses.
    EXPECT_NE(bo.BillToID, g_udtQuote.BillToID);
    EXPECT_NE(bo.ShipToID, g_udtQuote.ShipToID);
    EXPECT_EQ(scalar("SELECT btName FROM BillTo WHERE BillToID = ?", {bo.BillToID}),
              "Alder Hardware");
    EXPECT_EQ(scalar("SELECT stCode FROM ShipTo WHERE ShipToID = ?", {bo.ShipToID}), "SITE2");

    adodb::Recordset lines =
        cnn().query("SELECT * FROM Details WHERE QuoteID = ? ORDER BY Line", {bo.QuoteID});
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.field("Line").toInt(), 1);
    // The line keeps the quoted 10 and the sent 6; the open 4 is not written as a new quantity.
    EXPECT_DOUBLE_EQ(runtime::toNumber(lines.value("deQuantity")), 10);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lines.value("deQtyTransfer")), 6);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lines.value("deDiscPer")), 2.5);
    // Compared as currency text, which shows all four decimals exactly.
    EXPECT_EQ(runtime::toCurrency(lines.value("deQuotedPrice")).toText(), "12.3456");
    // The original line has "2 weeks", so a null proves that the lead time is dropped.
    EXPECT_TRUE(lines.field("deLeadTime").isNull());
    lines.moveNext();
    EXPECT_EQ(lines.field("Line").toInt(), 5);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lines.value("deQuantity")), 7.5);
    EXPECT_EQ(scalar("SELECT CommIns FROM CommIns WHERE QuoteID = ? AND Line = 1", {bo.QuoteID}),
              "Deliver to the back door");
    EXPECT_EQ(g_rsDetails.absolutePosition(), 2);
    EXPECT_EQ(g_udtQuote.QuoteID, original);

    // A back order of the back order counts on and names the first quote of the chain.
    g_udtQuote = bo;
    // The current quote is now Q1042|BO1 with a non-zero quBOfor, so the count goes on to BO2, and
    // the link is passed on from the first quote instead of naming BO1.
    AddNew_BackOrderQuote();
    bvQuoteInformation next;
    ASSERT_TRUE(Fetch_QuoteInfo(next, split, false, 0, "Q1042|BO2"));
    EXPECT_EQ(next.quBOfor, original);
}

TEST_P(BackOrderTest, CarriesEveryHeaderColumnButThoseANewQuoteStartsWithout) {
    // A value of its own in every column of Quote, as the database has the table.
    const adodb::Recordset shape = cnn().query("SELECT * FROM Quote WHERE QuoteID = -1");
    // Keys are lower case so that lookups don't depend on how an engine spells column names.
    QVariantMap row;
    for (int i = 0; i < shape.fieldCount(); ++i) {
        const adodb::FieldInfo& f = shape.fieldInfo(i);
        QVariant& value = row[f.name.toLower()];
        switch (f.type) {
        case adodb::DataType::Text:
            // Values derive from the column index, so a swap shows: index 3 gives "t3", 3.25 or
            // 2024-01-04 depending on the type.
            value = QStringLiteral("t%1").arg(i);
            break;
        case adodb::DataType::Date:
        case adodb::DataType::DateTime:
            value = QDate(2024, 1, 1).addDays(i);
            break;
        case adodb::DataType::Decimal:
        case adodb::DataType::Double:
        case adodb::DataType::Currency:
            value = i + 0.25;
            break;
        default:
            value = 1; // flags and one-byte codes
        }
    }
    QString clear = "Approve1";
    // The database assigns the key; with the column gone from the map, the comparison loop skips
    // it too.
    row.remove("quoteid");
    row["quotenumber"] = "Q-ALL";
    row["qubofor"] = 0;
    row["qucrapprpwd"] = Register().Set_EncryptPWD(clear);
    addRow("Quote", row);
    short split = 0;
    ASSERT_TRUE(Fetch_QuoteInfo(g_udtQuote, split, false, 0, "Q-ALL"));
    // No lines are needed, as this test looks at the header alone.
    ASSERT_TRUE(Blank_DetailRecordset());
    AddNew_BackOrderQuote();

    const auto rowOf = [&](const QString& number) {
        return cnn().query("SELECT * FROM Quote WHERE QuoteNumber = ?", {number});
    };
    adodb::Recordset original = rowOf("Q-ALL");
    adodb::Recordset backOrder = rowOf("Q-ALL|BO1");
    ASSERT_FALSE(backOrder.eof());
    // These must come out null or zero although the original has a value in each.
    const QStringList newQuote = {"qudatetransfer", "qudatemodify", "quusermodify",
                                  "quaccpacnum",    "qudiscount",   "quprpickslip",
                                  "quprconfirm",    "quupdquota",   "quversion"};
    // These differ by design or are set separately, and the previous test checks them one by one.
    const QStringList own = {"quotenumber", "custname",    "billtoid",   "shiptoid",
                             "qubofor",     "qudateenter", "qucrapprpwd"};
    // The map came from the table itself, so a column added to Quote is compared without a change
    // here. If it must not be carried over, it has to join one of the two lists.
    for (const QString& column : row.keys()) {
        const QVariant value = backOrder.value(column);
        if (newQuote.contains(column)) {
            EXPECT_TRUE(runtime::isNull(value) || runtime::toNumber(value) == 0)
                << column.toStdString();
        } else if (!own.contains(column)) {
            EXPECT_EQ(runtime::toText(value).toStdString(),
                      runtime::toText(original.value(column)).toStdString())
                << column.toStdString();
        }
    }
}

TEST_P(BackOrderTest, IsMadeWholeOrNotAtAll) {
    prepareTransferredQuote("Q7");
    // With Q7|BO1 in use, the back order cannot be stored under its number.
    addQuote("Q7|BO1"); // the number is taken
    const auto count = [&](const QString& table) {
        return scalar("SELECT COUNT(*) FROM " + table).toInt();
    };
    // Taken after the blocking quote is added, so that row is already counted.
    const int quotes = count("Quote"), bills = count("BillTo"), ships = count("ShipTo"),
              details = count("Details"), comments = count("CommIns");
    ui::ScriptedResponder responder;
    // The answer is queued before the call, since the error box opens during it.
    responder.answer(ui::vbOK);
    AddNew_BackOrderQuote();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.AddNew_BackOrderQuote"));
    // Equal counts in all five tables show that copies made before the failure, such as the
    // addresses, were undone.
    EXPECT_EQ(count("Quote"), quotes);
    EXPECT_EQ(count("BillTo"), bills);
    EXPECT_EQ(count("ShipTo"), ships);
    EXPECT_EQ(count("Details"), details);
    EXPECT_EQ(count("CommIns"), comments);
    EXPECT_EQ(g_rsDetails.absolutePosition(), 2);
}

BV_INSTANTIATE_ENGINES(BackOrderTest);
