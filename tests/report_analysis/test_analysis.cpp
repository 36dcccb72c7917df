/*
 * Runs the overview, win/loss and lost-reason reports over the fixture's quotes and compares the
 * rows and fields they return. A test fills the criteria, passes them to one of the PipeFields
 * functions and reads the recordset back, either as a whole column or after moving to one quote's
 * row. Whole columns are compared as lists, so row order is part of what is expected. Some tests
 * change the Defaults row or add lost records first, and the report must be built again after such
 * a change.
 */
#include "AnalysisFixture.h"

#include "report/modGeneral.h"

#include "platform/erp/Session.h"

using namespace bvreport;
using namespace bvreport::modPrint;

namespace {

class Analyses : public bvtest::AnalysisTest {};
BV_INSTANTIATE_ENGINES(Analyses);

TEST_P(Analyses, OverviewSelectsByStatusCustomerAndDates) {
    // A customer number is matched without its outer spaces, so " 1100 " finds Q-1, Q-2 and Q-6.
    // The number containing a quote mark and an OR must find nothing: it has to be compared as a
    // value and not become part of the statement.
    const struct {
        short status;
        short reason;
        int from;
        const char* erp;
        bool own;
        bool allDates;
        QStringList quotes;
    } cases[] = {
        {0, 0, 0, "", false, true, {"Q-1", "Q-2", "Q-3", "Q-4", "Q-5", "Q-6"}}, // made order
        {0, 0, 0, "", false, false, {"Q-2", "Q-3", "Q-4", "Q-5"}},
        {2, 0, 0, "", false, true, {"Q-2", "Q-6"}},
        {2, 3, 0, "", false, true, {"Q-2", "Q-6"}}, // a reason only narrows the lost status
        {3, 0, 0, "", false, true, {"Q-3", "Q-4"}},
        {3, 0, 0, "", false, false, {"Q-3", "Q-4"}},
        {0, 0, 1, " 1100 ", false, true, {"Q-1", "Q-2", "Q-6"}},
        {2, 0, 1, "1100", false, false, {"Q-2"}},
        {0, 0, 1, "1100' OR '1'='1", false, true, {}},
        {0, 0, 2, "1100", true, true, {"Q-4"}},
        {4, 0, 0, "", false, false, {"Q-5"}}, // the last day counts whole
    };
    for (const auto& c : cases) {
        // The bare own is the fixture's customer id, while c.own is the flag of the case. The id
        // is passed only with customerFrom 2; other cases pass 0.
        RunCriteria run = criteria(c.allDates, c.from, c.erp, c.own ? own : 0);
        run.quoteStatus = c.status;
        run.lostReason = c.reason;
        adodb::Recordset rows = OverviewPipeFields(run);
        EXPECT_EQ(column(rows, "Quote Number"), c.quotes)
            << c.status << " " << c.from << " " << c.erp << " " << c.allDates;
    }

    // With the lost status chosen, the reason does narrow: Q-3 was lost for price, so only Q-4
    // remains.
    RunCriteria lostOnly = criteria(true);
    lostOnly.quoteStatus = 3;
    lostOnly.lostReason = short(time);
    adodb::Recordset rows = OverviewPipeFields(lostOnly);
    EXPECT_EQ(column(rows, "Quote Number"), QStringList{"Q-4"});
    EXPECT_EQ(column(rows, "Reason Code"), QStringList{"TIME-TOO-L"}); // cut to its field
    // The row carries the criteria it was made with. Date From still holds 5 March although all
    // dates were asked for and the range selected nothing.
    EXPECT_EQ(column(rows, "Date All"), QStringList{"1"});
    rows.moveFirst();
    EXPECT_EQ(rows.field("Date From").value().toDate(), QDate(2025, 3, 5));
}

TEST_P(Analyses, OverviewLostRecordsFollowTheCompanysLostStatus) {
    cnn().execute("UPDATE Defaults SET qdStatusLost = 4");
    // The loaded defaults are refreshed after the update, so that the report compares the status
    // with 4 and no longer with 3.
    modGeneral::Get_Defaults();
    RunCriteria run = criteria(true);
    run.quoteStatus = 3; // no longer the lost status: quotes without their lost records
    adodb::Recordset rows = OverviewPipeFields(run);
    EXPECT_EQ(column(rows, "Quote Number"), (QStringList{"Q-3", "Q-4"}));
    EXPECT_EQ(column(rows, "Reason Code"), (QStringList{"", ""}));
    run.quoteStatus = 4; // the lost status now, and Q-5 has no lost record
    // column takes a non-const reference, which a temporary cannot bind to, so the new recordset
    // is assigned to rows within the call.
    EXPECT_TRUE(column(rows = OverviewPipeFields(run), "Quote Number").isEmpty());
}

// Q-1 has status 1 and appears in neither report. The win/loss rows come by status and then by
// quote: Q-2 and Q-6 with 2, Q-3 and Q-4 with 3, Q-5 with 4.
TEST_P(Analyses, WinLossAndLostReasonRows) {
    adodb::Recordset all = WinLossPipeFields(criteria(true));
    EXPECT_EQ(column(all, "Quote Number"), (QStringList{"Q-2", "Q-6", "Q-3", "Q-4", "Q-5"}));
    EXPECT_EQ(column(all, "Status Name"),
              (QStringList{"Transferred", "Transferred", "Rejected", "Rejected", "Expired"}));
    EXPECT_EQ(column(all, "Sage Accpac OE Number"), (QStringList{"ORD-2", "", "", "", ""}));
    EXPECT_EQ(all.fieldCount(), 84);

    // Of customer 1100's quotes only Q-2 of 5 March qualifies: Q-1 has status 1 and is too early,
    // and Q-6 is dated 1 April.
    adodb::Recordset one = WinLossPipeFields(criteria(false, 1, "1100"));
    EXPECT_EQ(column(one, "Quote Number"), QStringList{"Q-2"});
    EXPECT_EQ(column(one, "Date All"), QStringList{"0"});

    adodb::Recordset lost = LostReasonPipeFields(criteria(true));
    EXPECT_EQ(lost.fieldCount(), 88);
    EXPECT_EQ(column(lost, "Quote Number"), (QStringList{"Q-3", "Q-4"}));
    EXPECT_EQ(column(lost, "Reason Desc"), (QStringList{"Price too high", "Too late"}));
    const bool formatted = session().company().phoneFormat != 0;
    ASSERT_TRUE(rowOf(lost, "Quote Number", "Q-3"));
    EXPECT_EQ(lost.field("Reason Confirm Phone").toString(),
              formatted ? "(604) 555-1234" : "6045551234");
    ASSERT_TRUE(rowOf(lost, "Quote Number", "Q-4"));
    // The helper lost stores an empty phone as Null, and the report must hand on Null here, not an
    // empty text.
    EXPECT_TRUE(lost.field("Reason Confirm Phone").isNull());

    adodb::Recordset ownLost = LostReasonPipeFields(criteria(true, 2, QString(), own));
    EXPECT_EQ(column(ownLost, "Quote Number"), QStringList{"Q-4"});
    // Q-3 belongs to 1110 and Q-4 to the own customer, so 1100 has no lost quote to show.
    EXPECT_TRUE(column(ownLost = LostReasonPipeFields(criteria(false, 1, "1100")), "Quote Number")
                    .isEmpty());
}

// Lost records of quotes narrowed by date or customer, with several records on one quote, one on
// a quote no longer lost and one outside the range: the rows and their order are those of the
// plain join whatever statement shape an engine gets.
TEST_P(Analyses, LostRecordsOfNarrowedQuotesInOrder) {
    // Q-3 now has three lost records, two for price by different users and one for time, which
    // makes the order within a quote visible.
    lost(q3, time, "");
    addRow("LostDetail", {{"QuoteID", q3},
                          {"ReasonID", price},
                          {"ldDateLost", QDate(2025, 3, 26)},
                          {"ldUserLost", "SALES1"}});
    lost(q2, price, ""); // won since
    lost(q1, price, ""); // before the range
    // Quote, reason and user are joined into one text per row, because the quote number alone
    // could not tell Q-3's records apart. The parameter is taken by value so that a report's
    // result can be passed directly.
    const auto rows = [](adodb::Recordset rs) {
        QStringList out;
        if (rs.bof() && rs.eof()) return out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field("Quote Number").toString() + " " + rs.field("Reason Code").toString() +
                       " " + rs.field("Reason User Lost").toString();
        return out;
    };
    const QString p2 = "Q-2 PRICE ADMIN", p3 = "Q-3 PRICE ADMIN", s3 = "Q-3 PRICE SALES1",
                  t3 = "Q-3 TIME-TOO-L ADMIN", t4 = "Q-4 TIME-TOO-L ADMIN";
    // The range tests the quote's date, not the day of loss: Q-1 of 1 March drops out although its
    // record is dated 25 March. The lost-reason report sorts Q-3's records by reason, while the
    // overview gives them in the order they were added. Only the overview leaves out Q-1 and Q-2,
    // whose status is not 3.
    const struct {
        bool overview;
        RunCriteria run;
        short reason;
        QStringList expected;
    } cases[] = {
        {false, criteria(false), 0, {p2, p3, s3, t3, t4}},
        {false, criteria(false, 1, "1110"), 0, {p3, s3, t3}},
        {false, criteria(true, 2, QString(), own), 0, {t4}},
        {false, criteria(true), 0, {"Q-1 PRICE ADMIN", p2, p3, s3, t3, t4}},
        {true, criteria(false), 0, {p3, t3, s3, t4}},
        {true, criteria(false), short(price), {p3, s3}},
        {true, criteria(false, 1, "1110"), 0, {p3, t3, s3}},
        {true, criteria(true, 2, QString(), own), 0, {t4}},
        {true, criteria(true), 0, {p3, t3, s3, t4}},
    };
    for (const auto& c : cases) {
        RunCriteria run = c.run;
        run.quoteStatus = c.overview ? 3 : 0;
        run.lostReason = c.reason;
        EXPECT_EQ(rows(c.overview ? OverviewPipeFields(run) : LostReasonPipeFields(run)),
                  c.expected)
            << c.overview << " " << run.allDates << " " << run.customerFrom << " " << c.reason;
    }
}

// Q-2 and Q-3 take their customer block from the accounting data, Q-4 from the own Customer
// record. Type 0 is shown as Base, and type 6 of Q-3 gives an empty discount type.
TEST_P(Analyses, CustomerBlocksByOriginAndFieldsCutToSize) {
    adodb::Recordset rows = OverviewPipeFields(criteria(true));
    const bool formatted = session().company().phoneFormat != 0;
    const struct {
        const char* quote;
        const char* number;
        const char* name;
        const char* phone;
        const char* discount;
    } cases[] = {
        {"Q-2", "1100", "Alder Hardware", formatted ? "(604) 555-1000" : "6045551000", "Base"},
        {"Q-3", "1110", "Birch Builders", formatted ? "(604) 555-1001" : "6045551001", ""},
        {"Q-4", "OWN-1", "Own Customer Ltd", formatted ? "(604) 555-0000" : "6045550000", "Base"},
        {"Q-5", "", "", "", "Base"}, // a blank number: an empty block, never another customer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quote);
        ASSERT_TRUE(rowOf(rows, "Quote Number", c.quote));
        EXPECT_EQ(rows.field("Customer Number").toString(), c.number);
        EXPECT_EQ(rows.field("Customer Full Name").toString(), c.name);
        EXPECT_EQ(rows.field("Customer Phone").toString(), c.phone);
        EXPECT_EQ(rows.field("Customer Discount Type").toString(), c.discount);
        EXPECT_EQ(rows.field("Company Name").toString(), session().company().name);
    }
    ASSERT_TRUE(rowOf(rows, "Quote Number", "Q-4"));
    // The fixture stores 30 letters, and the report's field keeps the first 20.
    EXPECT_EQ(rows.field("Customer Registration No1").toString(), QString(20, 'R'));
    EXPECT_TRUE(rows.field("Date Last Modified").isNull());
    // A Null ship date shows the quote date in the overview.
    EXPECT_EQ(rows.field("Shipping Date").value().toDate(), QDate(2025, 3, 20));

    // The exchange rate is held as the nearest single-precision number.
    cnn().execute("UPDATE Quote SET quRateEx = 1.234567891 WHERE QuoteID = ?", {q4});
    rows = OverviewPipeFields(criteria(true));
    ASSERT_TRUE(rowOf(rows, "Quote Number", "Q-4"));
    // Widening the float to double keeps its rounding, so a comparison with the plain double
    // 1.234567891 would fail.
    EXPECT_EQ(rows.field("Exchange Rate").value().toDouble(), double(float(1.234567891)));
}

TEST_P(Analyses, OwnNumberSettingOfDefaultsRowOne) {
    ui::ScriptedResponder responder;
    const struct {
        QVariant value;
        bool own;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& c : cases) {
        // Get_Defaults is not called here, yet Use_BVNumber must follow each new value, and only 1
        // turns the setting on.
        cnn().execute("UPDATE Defaults SET anUseQuoteNum = ?", {c.value});
        EXPECT_EQ(Use_BVNumber(), c.own) << c.value.toString().toStdString();
    }
    cnn().execute("UPDATE Defaults SET anUseQuoteNum = 1");
    adodb::Recordset rows = WinLossPipeFields(criteria(true));
    // With the setting on, the quote number fills the order number column of each row, even for
    // Q-2, which has ORD-2 stored.
    EXPECT_EQ(column(rows, "Sage Accpac OE Number"), column(rows, "Quote Number"));
    cnn().execute("DELETE FROM Defaults");
    // A missing Defaults row counts as off, and the responder must have seen no message box.
    EXPECT_FALSE(Use_BVNumber());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

} // namespace
