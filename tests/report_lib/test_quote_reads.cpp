// Option lists, company defaults, customers, the quote header, addresses and charges, on both
// engines against the demo company.
#include "ReportLibFixture.h"

#include "report/modGeneral_quote.h"

#include "platform/db/Types.h"
#include "platform/erp/Session.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QComboBox>
#include <QDate>

using namespace bvreport;
using namespace bvreport::modGeneral;

namespace {

// Serves the tests of the functions that read quotes, customers, addresses and option lists. They
// report failures through message boxes, so most tests end by checking that the responder saw
// none.
class ReportReadsTest : public bvtest::ReportLibTest {
protected:
    // Takes the map by value so that a missing cuPhone can be filled in without changing the
    // caller's map. Returns the new row's CustomerID, which the own-customer functions expect.
    int addCustomer(QVariantMap columns) {
        if (!columns.contains("cuPhone")) columns.insert("cuPhone", "");
        return addRow("Customer", columns, "CustomerID");
    }
};

// Joins text and item data, as in "PRICE=1", so that one comparison covers order, wording and the
// key behind each entry.
QStringList comboTexts(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i) + "=" + box.itemData(i).toString();
    return out;
}

} // namespace

TEST_P(ReportReadsTest, OptionListsFillBoxesAndGiveTexts) {
    cnn().execute("UPDATE QuoteStatus SET qsActive = 0 WHERE QuoteStatusID = 3");
    // A name of blanks counts as missing, and the list shows the code EXP instead. The trailing
    // blanks of "Open  " below are kept.
    cnn().execute("UPDATE QuoteStatus SET qsName = '  ', qsCode = 'EXP' WHERE QuoteStatusID = 4");
    cnn().execute("UPDATE QuoteStatus SET qsName = 'Open  ' WHERE QuoteStatusID = 1");
    addRow("Reason", {{"reCode", "PRICE"}, {"reActive", 1}});
    addRow("Reason", {{"reCode", "OLD"}, {"reActive", 0}});

    // 0 loads active rows only, 1 loads them all. The lists are read at this moment, so the
    // updates have to come first.
    Get_QuoteStatus(0);
    Get_Reasons(0);
    QComboBox box;
    // An entry from before shows that Load_Options empties the box first instead of adding to it.
    box.addItem("left over");
    Load_Options(g_rsQuoteStatus, box, eQuoteStatus);
    EXPECT_EQ(comboTexts(box),
              QStringList({"Open  =1", "Transferred=2", "EXP=4", "Revised=5", "On Hold=6"}));
    Load_Options(g_rsReasons, box, eReason);
    EXPECT_EQ(comboTexts(box), QStringList({"PRICE=1"}));
    // 7 is no known kind of list: the box is emptied and nothing is filled in, without an error.
    Load_Options(g_rsReasons, box, 7);
    EXPECT_EQ(box.count(), 0);

    EXPECT_EQ(Return_ListValue(g_rsQuoteStatus, 1, eQuoteStatus), "Open  ");
    EXPECT_EQ(Return_ListValue(g_rsQuoteStatus, 3, eQuoteStatus), ""); // inactive: not loaded
    EXPECT_EQ(Return_ListValue(g_rsReasons, 1, eReason), "PRICE");
    EXPECT_EQ(Return_ListValue(g_rsReasons, 1, 9), "");

    Get_QuoteStatus(1);
    EXPECT_EQ(g_rsQuoteStatus.recordCount(), 6);
    EXPECT_EQ(Return_ListValue(g_rsQuoteStatus, 3, eQuoteStatus), "Rejected");
    // The set is cut off from the database, so later changes to QuoteStatus show only after
    // another Get_QuoteStatus.
    EXPECT_FALSE(g_rsQuoteStatus.isConnected());

    // A blank name over a Null code stops the filling with the general box; the entries before
    // it stay.
    cnn().execute("UPDATE QuoteStatus SET qsCode = NULL WHERE QuoteStatusID = 4");
    Get_QuoteStatus(0);
    ui::ScriptedResponder responder;
    // One answer for each expected box, the first from Load_Options and the second from
    // Return_ListValue.
    responder.answer(ui::vbOK).answer(ui::vbOK);
    Load_Options(g_rsQuoteStatus, box, eQuoteStatus);
    // Status 3 is inactive and status 4 fails, so 5 and 6 are never reached. The box is left half
    // filled.
    EXPECT_EQ(comboTexts(box), QStringList({"Open  =1", "Transferred=2"}));
    EXPECT_EQ(Return_ListValue(g_rsQuoteStatus, 4, eQuoteStatus), "");
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].title, "Reporting Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Load_Options"));
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("modGeneral.Return_ListValue"));
}

TEST_P(ReportReadsTest, CompanyDefaultsRowByTheSessionsCompany) {
    ui::ScriptedResponder responder;
    Get_Defaults();
    EXPECT_TRUE(g_rsDefaults.isOpen());
    // An open set with no rows is the result for a company without defaults, so a caller has to
    // check the count before reading a field.
    EXPECT_EQ(g_rsDefaults.recordCount(), 0); // the seeded row names no company yet

    cnn().execute("UPDATE Defaults SET Company = ?, qdLocation = ?", {"SAMINC", "2"});
    Get_Defaults();
    ASSERT_EQ(g_rsDefaults.recordCount(), 1);
    EXPECT_EQ(g_rsDefaults.field("qdLocation").toString(), "2");
    EXPECT_TRUE(responder.boxes().isEmpty());

    // Another engine code reads nothing and says so.
    g_intEngine = 0;
    responder.answer(ui::vbOK);
    Get_Defaults();
    EXPECT_FALSE(g_rsDefaults.isOpen());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("BV Report.modGeneral.Get_Defaults"));
}

TEST_P(ReportReadsTest, CustomerNamesNumbersAndCurrencies) {
    ui::ScriptedResponder responder;
    EXPECT_EQ(Return_AccPacName(" 1100 "), "Alder Hardware");
    EXPECT_EQ(Return_AccPacName("9999"), "");
    EXPECT_TRUE(Check_APCustNumber(" 1110"));
    // A number longer than the ERP field can't exist there, and the answer is a plain false with
    // no error box.
    EXPECT_FALSE(Check_APCustNumber("1100-TOO-LONG-FOR-THE-FIELD"));
    EXPECT_EQ(Return_CustCurCode(" 1100 "), "CAD");
    EXPECT_EQ(Return_CustCurCode("  "), "");
    EXPECT_EQ(Check_CustCurrencyCode("USD"), "USD");
    EXPECT_EQ(Check_CustCurrencyCode("NONE"), "");

    // The apostrophe would end a quoted SQL text early, so finding this customer shows that the
    // number is passed on correctly.
    const int own = addCustomer({{"CustomerNumber", "O'NEIL"}, {"cuCurCode", " USD "}});
    // Without a cuCurCode the currency comes from the account set; the next customer has neither
    // and gets an empty text.
    const int bySet = addCustomer({{"CustomerNumber", "SET"}, {"cuAccountSet", "USD"}});
    const int none = addCustomer({{"CustomerNumber", "NONE"}, {"cuFullName", "  Nobody Inc "}});
    EXPECT_EQ(Check_BVCustNumber(" O'NEIL "), own);
    EXPECT_EQ(Check_BVCustNumber("   "), 0);
    EXPECT_EQ(Check_BVCustNumber("MISSING"), 0);
    EXPECT_EQ(Return_BVCustomerName(none), "Nobody Inc");
    EXPECT_EQ(Return_BVCustomerName(own), ""); // Null name
    EXPECT_EQ(Return_BVCustCurCode(own), "USD");
    EXPECT_EQ(Return_BVCustCurCode(bySet), "USD");
    EXPECT_EQ(Return_BVCustCurCode(none), "");
    EXPECT_EQ(Return_BVCustCurCode(12345), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ReportReadsTest, QuoteHeaderStartsBlankAndCompletesItsCurrency) {
    const int own = addCustomer({{"CustomerNumber", "OWN"}, {"cuAccountSet", "USD"}});
    // The padded values show what is trimmed: the approval name and the password lose their
    // blanks, the currency code keeps them.
    const int first = addQuote("Q-1", {{"quDateShip", QDate(2025, 4, 2)},
                                       {"quCurCode", " EUR "},
                                       {"quCrApproval", "  BOSS "},
                                       {"quCrApprPwd", Encrypt(" letmein ")},
                                       {"quPercentSS1", 60},
                                       {"quOnHold", 1}});
    // Neither this quote nor the next has a currency. This one gets it from ERP customer 1100, the
    // next from its own customer, as CustFrom is 1.
    const int erpBlank = addQuote("Q-2", {{"AccPacID", "1100"}});
    const int ownBlank = addQuote("Q-3", {{"CustFrom", 1}, {"CustomerID", own}});

    // The same record is used for fetch after fetch on purpose, so that a value left over from the
    // quote before would be noticed.
    bvQuoteInformation q;
    ui::ScriptedResponder responder;
    ASSERT_TRUE(Fetch_QuoteInfo(q, first));
    EXPECT_EQ(q.QuoteNumber, "Q-1");
    EXPECT_EQ(q.quDateShip.date(), QDate(2025, 4, 2));
    EXPECT_EQ(q.quCurCode, " EUR "); // a code stays as read
    EXPECT_EQ(q.quCrApproval, "BOSS");
    EXPECT_EQ(q.quCrApprPwd, "letmein"); // unscrambled
    EXPECT_DOUBLE_EQ(q.quPercentSS1, 60);
    EXPECT_TRUE(q.quOnHold);

    // A blank stored password is unscrambled to a blank one, without a word.
    cnn().execute("UPDATE Quote SET quCrApprPwd = '' WHERE QuoteID = ?", {first});
    ASSERT_TRUE(Fetch_QuoteInfo(q, first));
    EXPECT_EQ(q.quCrApprPwd, "");

    // No Null shows the earlier quote's value.
    ASSERT_TRUE(Fetch_QuoteInfo(q, erpBlank));
    EXPECT_EQ(q.quDateShip, bvBlankDate());
    EXPECT_EQ(q.quCurCode, "CAD"); // the ERP customer's
    ASSERT_TRUE(Fetch_QuoteInfo(q, ownBlank));
    EXPECT_EQ(q.quCurCode, "USD"); // the own customer's account set's

    // A company with one currency gives its home currency.
    store().setMulticurrency(false);
    // Signing on again lets the session take up the changed company setting. The same quote that
    // gave USD then gives CAD.
    session().signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
    ASSERT_TRUE(Fetch_QuoteInfo(q, ownBlank));
    EXPECT_EQ(q.quCurCode, "CAD");

    // A missing quote leaves the record alone.
    EXPECT_FALSE(Fetch_QuoteInfo(q, 99999));
    EXPECT_EQ(q.QuoteNumber, "Q-3");
    EXPECT_TRUE(responder.boxes().isEmpty());

    // A failed read returns false just as a missing quote does; only the box tells the two apart.
    g_intEngine = 0;
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Fetch_QuoteInfo(q, first));
    EXPECT_EQ(responder.boxes().size(), 1);
}

TEST_P(ReportReadsTest, QuoteHeaderCompletesItsCurrencyBeforeALaterColumnFails) {
    // Only the embedded engine stores a revision beyond a 16-bit member.
    if (cnn().engine() != adodb::eDBPervasive) GTEST_SKIP();
    // A signed 16-bit member ends at 32767, so 70000 overflows while the header is being copied.
    const int broken = addQuote("Q-4", {{"quRevision", 70000}, {"quCrApproval", " BOSS "}});
    bvQuoteInformation q;
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    // After a failure the record is partly filled, unlike after a missing quote: columns read
    // before the revision are set, later ones are blank. A caller must not use it when the result
    // is false.
    EXPECT_FALSE(Fetch_QuoteInfo(q, broken));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("6: Overflow"));
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Fetch_QuoteInfo"));
    EXPECT_EQ(q.QuoteNumber, "Q-4");
    EXPECT_EQ(q.quCurCode, "CAD"); // completed as soon as it was read
    EXPECT_EQ(q.quCrApproval, ""); // never reached
}

TEST_P(ReportReadsTest, BillToAddressesBySource) {
    ui::ScriptedResponder responder;
    adodb::Recordset rs;
    // A key without a row still gives an open set with its columns, so hasField works on an empty
    // result.
    Fetch_BVBillTo(rs, -1);
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.hasField("btContact"));

    const int row = addRow("BillTo", {{"btName", "Stored  "}, {"btCity", "Calgary"}}, "BillToID");
    Fetch_BVBillTo(rs, row);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("btName").toString(), "Stored  ");

    adodb::Recordset erpAddress;
    Fetch_ACCPACBillTo(" 1100 ", erpAddress);
    ASSERT_EQ(erpAddress.recordCount(), 1);
    EXPECT_EQ(erpAddress.field("btName").toString(), "Alder Hardware");
    EXPECT_EQ(erpAddress.field("btAddress2").toString(), "Unit 5");
    // The fax comes as bare digits; the brackets and dash are added by addressValues when a
    // document is printed.
    EXPECT_EQ(erpAddress.field("btFax").toString(), "6045561000");
    // A second call writes the same row again.
    Fetch_ACCPACBillTo("1110", erpAddress);
    EXPECT_EQ(erpAddress.recordCount(), 1);
    EXPECT_EQ(erpAddress.field("btName").toString(), "Birch Builders");
    EXPECT_EQ(erpAddress.field("btAddress2").toString(), "");

    // Own customers keep all four lines; a Null column is an empty field.
    const int own = addCustomer({{"CustomerNumber", "OWN"},
                                 {"cuFullName", " Own Co "},
                                 {"cuAddress1", "1 A St"},
                                 {"cuAddress3", "Floor 3"},
                                 {"cuAddress4", "Door 4"},
                                 {"cuPhone", "4035550000"}});
    adodb::Recordset ownAddress;
    Fetch_BVBDefaultAddress(own, ownAddress);
    ASSERT_EQ(ownAddress.recordCount(), 1);
    EXPECT_EQ(ownAddress.field("btName").toString(), "Own Co");
    EXPECT_EQ(ownAddress.field("btAddress4").toString(), "Door 4");
    EXPECT_EQ(ownAddress.field("btFax").toString(), "");

    // A blank customer has no address: the set is left as it was, here unopened.
    adodb::Recordset blank;
    Fetch_ACCPACBillTo("  ", blank);
    EXPECT_FALSE(blank.isOpen());
    EXPECT_TRUE(responder.boxes().isEmpty());
    // Nothing of it reaches the table.
    EXPECT_EQ(cnn().query("SELECT COUNT(*) FROM BillTo").field(0).toInt(), 1);
}

TEST_P(ReportReadsTest, ShipToAddressesByLocationOrCustomer) {
    ui::ScriptedResponder responder;
    adodb::Recordset site;
    // The blanks around the location are trimmed before the search, and the code is stored without
    // them.
    Fetch_ACCPACShipTo("1100", site, " SITE2 ");
    ASSERT_EQ(site.recordCount(), 1);
    EXPECT_EQ(site.field("stCode").toString(), "SITE2");
    EXPECT_EQ(site.field("stName").toString(), "Alder Hardware - Job site");
    EXPECT_EQ(site.field("stInstructions").toString(), "Call ahead");

    adodb::Recordset unknown;
    Fetch_ACCPACShipTo("1100", unknown, "NOPE");
    // An unknown location still yields a row, so the count doesn't tell a caller whether the
    // address was found; the empty name does.
    ASSERT_EQ(unknown.recordCount(), 1);
    EXPECT_EQ(unknown.field("stName").toString(), ""); // no fall-back to the customer

    adodb::Recordset customer;
    // An empty location asks for the customer's own address, and stCode stays empty to match.
    Fetch_ACCPACShipTo("1100", customer, "");
    EXPECT_EQ(customer.field("stName").toString(), "Alder Hardware");
    EXPECT_EQ(customer.field("stCode").toString(), "");

    const int own = addCustomer({{"CustomerNumber", "OWN"}, {"cuAddress3", "Floor 3"}});
    adodb::Recordset ownAddress;
    Fetch_BVSDefaultAddress(own, ownAddress);
    EXPECT_EQ(ownAddress.field("stAddress3").toString(), "Floor 3");
    EXPECT_EQ(ownAddress.field("stInstructions").toString(), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ReportReadsTest, ChargesInLineOrderCompletedFromTheErp) {
    const int quote = addQuote("Q-C");
    addRow("DMiscCharge", {{"QuoteID", quote},
                           {"Line", 2},
                           {"ChargeCode", "ZZZ"},
                           {"ChDesc", "Own text"},
                           {"Amount", 5}});
    // A blank ChDesc is filled with the ERP's text, "Freight"; the account comes from there as
    // well.
    addRow("DMiscCharge", {{"QuoteID", quote},
                           {"Line", 1},
                           {"ChargeCode", "FRT"},
                           {"ChDesc", " "},
                           {"Amount", 45.5},
                           {"TaxClass1", "1"},
                           {"TaxIncl2", "1"}});
    ui::ScriptedResponder responder;
    // The three entries present beforehand must be replaced, not added to, so the size ends at 2.
    std::vector<bvMiscChargeInformation> charges(3);
    ASSERT_TRUE(Get_MiscChargeInfo(charges, quote, " CAD "));
    ASSERT_EQ(charges.size(), 2u);
    EXPECT_EQ(charges[0].Line, 1);
    EXPECT_EQ(charges[0].ChDesc, "Freight");
    EXPECT_EQ(charges[0].GLAccount, "4900-FRT");
    EXPECT_EQ(charges[0].GLAccountDesc, "Freight revenue");
    EXPECT_DOUBLE_EQ(charges[0].Amount, 45.5);
    EXPECT_EQ(charges[0].TaxClass1, "1");
    EXPECT_EQ(charges[0].TaxIncl2, "1");
    EXPECT_EQ(charges[1].ChDesc, "Own text");
    EXPECT_EQ(charges[1].GLAccount, "");

    // Where the ERP keeps several currencies, in another one it has no such charge: the
    // table's values stay.
    g_bolMultiCurr = true;
    ASSERT_TRUE(Get_MiscChargeInfo(charges, quote, "EUR"));
    // The blank is back because the list is rebuilt from the table; "Freight" from the call before
    // must not linger.
    EXPECT_EQ(charges[0].ChDesc, " ");
    EXPECT_EQ(charges[0].GLAccount, "");

    // A quote without charges gives false and an empty list, so the charges of the quote before
    // can't be carried into it.
    EXPECT_FALSE(Get_MiscChargeInfo(charges, addQuote("Q-none"), "CAD"));
    EXPECT_TRUE(charges.empty());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Runs the TEST_P cases on the engines; a case that suits one engine only has to skip itself, as
// the overflow test does.
BV_INSTANTIATE_ENGINES(ReportReadsTest);
