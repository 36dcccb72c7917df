// Reading a quote header into the current-quote record.
#include "QuoteFixture.h"

#include "bravanto/quotedata/modGeneral_quote.h"
#include "cryption/Register.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDate>

using namespace modGeneral;

// Stores quote headers with chosen columns and reads them back through Fetch_QuoteInfo, by key
// when its flag is true and by quote number when it is false. The function fills the record it is
// given and adds to the caller's salesperson count, so what either held before the call matters.
// The tests therefore start from a fresh record, or preset members on purpose to see which ones
// survive the read.
class QuoteReadTest : public bvtest::QuoteTest {};

TEST_P(QuoteReadTest, ReadsByKeyAndByTrimmedNumberWithTheSalesSplit) {
    const int id = addQuote("Q1042", {{"quDesc", "Shop fit-out"},
                                      {"CustContact", "Hemlock Contact"},
                                      {"quCurCode", "USD"},
                                      {"quDateShip", QDate(2025, 3, 12)},
                                      {"quSalesperson1", "AB"},
                                      {"quPercentSS1", 60.5},
                                      {"quSalesperson3", "   "},
                                      {"quPercentSS3", 20},
                                      {"quSalesperson4", "CD"},
                                      {"quPercentSS4", 39.5},
                                      {"quRateEx", 1.234567891},
                                      {"quCrApproval", "  SALES1  "},
                                      {"quBOfor", 7}});
    bvQuoteInformation byId;
    short split = 1; // never reset by the read
    ASSERT_TRUE(Fetch_QuoteInfo(byId, split, true, id, QString()));
    // Counting starts at the 1 passed in: AB and CD add one each and the salesperson made of
    // blanks adds none, so 1 + 2 = 3. A caller that wants the bare number has to pass 0.
    EXPECT_EQ(split, 3);
    EXPECT_EQ(byId.QuoteID, id);
    EXPECT_EQ(byId.QuoteNumber, "Q1042");
    EXPECT_EQ(byId.AccPacID, "1100");
    EXPECT_EQ(byId.quDesc, "Shop fit-out");
    EXPECT_EQ(byId.quCurCode, "USD");
    EXPECT_EQ(byId.quDateShip.date(), QDate(2025, 3, 12));
    EXPECT_DOUBLE_EQ(byId.quPercentSS1, 60.5);
    // The stored 20 is dropped because nobody is named for it. The remaining shares, 60.5 and
    // 39.5, make 100.
    EXPECT_DOUBLE_EQ(byId.quPercentSS3, 0); // blank salesperson
    EXPECT_DOUBLE_EQ(byId.quPercentSS4, 39.5);
    EXPECT_DOUBLE_EQ(byId.quRateEx, 1.234567891);
    EXPECT_EQ(byId.quCrApproval, "SALES1");
    EXPECT_EQ(byId.quBOfor, 7);
    EXPECT_EQ(byId.quCrApprPwd, "");

    bvQuoteInformation byNumber;
    short none = 0;
    // With the flag false the key 0 plays no part, and the blanks around the number are removed
    // before the search.
    ASSERT_TRUE(Fetch_QuoteInfo(byNumber, none, false, 0, "  Q1042 "));
    EXPECT_EQ(byNumber.QuoteID, id);
}

TEST_P(QuoteReadTest, FindsANumberOfThirtyCharacters) {
    const QString number = "QUOTE-2025-000000000000000042";
    // The base has 29 characters, so the X makes 30. The shorter text is a true prefix of the
    // stored number, which is what the last check relies on.
    ASSERT_EQ(number.size() + 1, 30);
    const int id = addQuote(number + "X");
    bvQuoteInformation q;
    short split = 0;
    ASSERT_TRUE(Fetch_QuoteInfo(q, split, false, 0, number + "X"));
    EXPECT_EQ(q.QuoteID, id);
    // Only the whole number finds it.
    EXPECT_FALSE(Fetch_QuoteInfo(q, split, false, 0, number));
}

TEST_P(QuoteReadTest, NullColumnsLeaveTheirMembersAndAMissingQuoteChangesNothing) {
    const int id = addQuote("Q2000", {{"quCurCode", "CAD"}});
    bvQuoteInformation q;
    // Preset because these columns are Null in the stored row: a Null leaves the member alone and
    // does not clear it. Reusing a record for another quote can thus carry old values over.
    q.quDesc = "kept";
    q.quDateExpire = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
    short split = 0;
    ASSERT_TRUE(Fetch_QuoteInfo(q, split, true, id, QString()));
    EXPECT_EQ(q.quDesc, "kept");
    EXPECT_EQ(q.quDateExpire.date(), QDate(2030, 1, 1));
    // Not preset, so it still has the blank date of a new record.
    EXPECT_EQ(q.quDateShip, bvBlankDate());

    ui::ScriptedResponder responder; // no box for a missing quote
    bvQuoteInformation untouched;
    untouched.quDesc = "same";
    // A missing quote is an ordinary answer: false, no box, and not one member touched.
    EXPECT_FALSE(Fetch_QuoteInfo(untouched, split, true, id + 100, QString()));
    EXPECT_FALSE(Fetch_QuoteInfo(untouched, split, false, 0, "NOPE"));
    EXPECT_EQ(untouched.quDesc, "same");
    EXPECT_EQ(untouched.QuoteID, 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(QuoteReadTest, ABlankCurrencyComesFromTheCustomer) {
    addRow("Customer", {{"CustomerNumber", "OWN1"},
                        {"cuFullName", "Own Customer"},
                        {"cuCurCode", "EUR"},
                        {"cuPhone", "555"}});
    const int ownId = scalar("SELECT CustomerID FROM Customer").toInt();
    const int erp = addQuote("Q-ERP", {{"AccPacID", "1100"}});
    // CustFrom 1 with a CustomerID takes the currency from the program's own Customer table. The
    // quote before it goes by its AccPacID instead.
    const int own = addQuote("Q-OWN", {{"CustFrom", 1}, {"AccPacID", ""}, {"CustomerID", ownId}});
    bvQuoteInformation q;
    short split = 0;
    ASSERT_TRUE(Fetch_QuoteInfo(q, split, true, erp, QString()));
    EXPECT_EQ(q.quCurCode, "CAD");
    // A fresh record is needed here, or the CAD of the first read could stand in for the blank
    // currency and hide a failed lookup.
    q = bvQuoteInformation();
    ASSERT_TRUE(Fetch_QuoteInfo(q, split, true, own, QString()));
    EXPECT_EQ(q.quCurCode, "EUR");
}

TEST_P(QuoteReadTest, ThePasswordIsHeldInClearAndTheQuotaFlagReadOnlyWithQuotas) {
    QString clear = "Secret7";
    // Stored in scrambled form, so the read has to undo the scrambling before the comparison below
    // can hold.
    const QString scrambled = Register().Set_EncryptPWD(clear);
    const int id = addQuote("Q3000", {{"quCrApprPwd", scrambled}, {"quUpdQuota", 1}});
    bvQuoteInformation q;
    short split = 0;
    ASSERT_TRUE(Fetch_QuoteInfo(q, split, true, id, QString()));
    EXPECT_EQ(q.quCrApprPwd, "Secret7");
    // The column holds 1, yet the member stays false until the configuration is changed below. The
    // same row then reads as true.
    EXPECT_FALSE(q.quUpdQuota);

    setConfigure(2);
    ASSERT_TRUE(Fetch_QuoteInfo(q, split, true, id, QString()));
    EXPECT_TRUE(q.quUpdQuota);
}

BV_INSTANTIATE_ENGINES(QuoteReadTest);
