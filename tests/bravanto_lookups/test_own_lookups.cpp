// Look-ups over the quote database on both engines: own customers and items, the company row,
// the option lists, customer item mapping, territories and quotas.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QComboBox>

using namespace modGeneral;

namespace {

// Writes rows through cnn(), calls the modGeneral look-ups and compares what they return, once for
// each engine the suite is instantiated with. The option lists work in two steps over shared
// globals: a Get_ call fills a recordset such as g_rsQuoteStatus, then Load_Options and
// Return_ListIndex read it, so the Get_ call has to come after the rows are changed. A
// ScriptedResponder in each test records message boxes, which separates a plain "not found" from a
// failure that was reported. serverEngine() picks the expected result where the engines differ on
// letter case.
class OwnLookupsTest : public bvtest::ProgramTest {
protected:
    bool serverEngine() const { return engine() == bvtest::Engine::PostgreSQL; }
    // Stores the values as given, padding included, and an empty QVariant as Null. The id is read
    // back by customer number, so a number must be used only once within a test or the wrong row's
    // id may come back.
    int insertCustomer(const QString& number, const QVariant& name, const QVariant& group,
                       const QVariant& accountSet, const QVariant& currency) {
        cnn().execute("INSERT INTO Customer (CustomerNumber, cuFullName, cuGroupCode, "
                      "cuAccountSet, cuCurCode, cuPhone) VALUES (?, ?, ?, ?, ?, '')",
                      {number, name, group, accountSet, currency});
        return cnn()
            .query("SELECT CustomerID FROM Customer WHERE CustomerNumber = ?", {number})
            .field(0)
            .toInt();
    }
    // The id is found again through the item number, which therefore has to be unique within a
    // test. The other columns are fixed because the tests here look only at the number and the id.
    int insertItem(const QString& number) {
        cnn().execute("INSERT INTO Items (ItemNumber, itStructureCode, itCategory, itAccountSet, "
                      "itPriceList) VALUES (?, 'STD', 'TOOL', 'STD', 'RETAIL')",
                      {number});
        return cnn()
            .query("SELECT ItemID FROM Items WHERE ItemNumber = ?", {number})
            .field(0)
            .toInt();
    }
};

} // namespace

TEST_P(OwnLookupsTest, OwnCustomersById) {
    ui::ScriptedResponder responder;
    // Number and group carry trailing blanks, name and currency blanks on both sides. The checks
    // below expect name and currency trimmed, but number and group exactly as stored.
    const int full = insertCustomer("C'100  ", " Acme Ltd. ", "WHL  ", "USD", " EUR ");
    const int bare = insertCustomer("C200", QVariant(), QVariant(), "USD", QVariant());
    const int blankCur = insertCustomer("C300", "X", "RTL", "CAD", "   ");
    const int nothing = insertCustomer("C400", "Y", "RTL", QVariant(), "");

    EXPECT_EQ(Return_BVCustomerName(full), "Acme Ltd.");
    EXPECT_EQ(Return_BVCustomerNumber(full), "C'100  ");
    EXPECT_EQ(Return_BVCustomerGroup(full), "WHL  ");
    EXPECT_EQ(Return_BVCustCurCode(full), "EUR");
    // A Null column reads as "", without a box.
    EXPECT_EQ(Return_BVCustomerName(bare), "");
    EXPECT_EQ(Return_BVCustomerGroup(bare), "");
    // Without a currency of its own, the customer's account set's currency.
    EXPECT_EQ(Return_BVCustCurCode(bare), "USD");
    // A currency of blanks counts as none: "   " is passed over and the account set CAD decides.
    EXPECT_EQ(Return_BVCustCurCode(blankCur), "CAD");
    // With an empty currency and a Null account set there is nothing to fall back on, so the
    // result is empty.
    EXPECT_EQ(Return_BVCustCurCode(nothing), "");
    // Ids without a row give "" from all four look-ups. 99999 works as long as it stays far above
    // the ids of the few rows inserted here.
    for (int id : {0, -1, 99999}) {
        EXPECT_EQ(Return_BVCustomerName(id), "");
        EXPECT_EQ(Return_BVCustCurCode(id), "");
        EXPECT_EQ(Return_BVCustomerNumber(id), "");
        EXPECT_EQ(Return_BVCustomerGroup(id), "");
    }
    // No answer was queued, so this also proves that Null columns and unknown ids are ordinary
    // results and not reported errors.
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(OwnLookupsTest, OwnCodeChecks) {
    ui::ScriptedResponder responder;
    insertCustomer("C'100", "Acme", QVariant(), QVariant(), QVariant());
    const int item = insertItem("IT-1");
    const int other = insertItem("IT'2");
    // Only the first item gets units; the second has none, which the check of "EA" against it
    // relies on.
    cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES "
                  "(?, 'EA', 1, 1)",
                  {item});
    // The doubled quote is SQL escaping: the stored unit is BX'S.
    cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion) VALUES (?, 'BX''S', 12)",
                  {item});

    EXPECT_TRUE(Check_BVCustNumber(" C'100 "));
    // The whole number has to match: C'10 is only the beginning of the stored C'100.
    EXPECT_FALSE(Check_BVCustNumber("C'10"));
    // A percent sign is an ordinary character here. Were it taken as a wildcard, C% would find
    // C'100.
    EXPECT_FALSE(Check_BVCustNumber("C%"));
    EXPECT_FALSE(Check_BVCustNumber("   "));
    EXPECT_FALSE(Check_BVCustNumber("C'100XXXXXXXXXXXXXXXXXXXXXXXXXX"));
    // Letter case: the server engine compares without it, the embedded one with it.
    EXPECT_EQ(Check_BVCustNumber("c'100"), serverEngine());

    // Unlike the customer check, this one returns the item's id, with 0 for no match.
    EXPECT_EQ(Check_BVItemNumber(" IT-1 "), item);
    EXPECT_EQ(Check_BVItemNumber("IT'2"), other);
    EXPECT_EQ(Check_BVItemNumber("it-1"), serverEngine() ? item : 0);
    EXPECT_EQ(Check_BVItemNumber("IT%"), 0);
    EXPECT_EQ(Check_BVItemNumber(""), 0);
    EXPECT_EQ(Check_BVItemNumber("NOSUCH"), 0);

    EXPECT_TRUE(Check_BVItemUofM(item, " EA "));
    EXPECT_TRUE(Check_BVItemUofM(item, "BX'S"));
    // The unit must be stored as typed, also where the database matches without case.
    EXPECT_FALSE(Check_BVItemUofM(item, "ea"));
    // The unit EA exists, but for the first item only, so the look-up must filter by item as well
    // as by unit.
    EXPECT_FALSE(Check_BVItemUofM(other, "EA"));
    EXPECT_FALSE(Check_BVItemUofM(item, ""));
    EXPECT_FALSE(Check_BVItemUofM(item, "E%"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(OwnLookupsTest, Configuration) {
    ui::ScriptedResponder responder;
    EXPECT_FALSE(Check_Configuration()); // the row names no company yet
    cnn().execute("UPDATE Defaults SET Company = 'SAMINC', Configure = 0");
    // The company name alone is not enough while Configure is 0.
    EXPECT_FALSE(Check_Configuration());
    for (int mark : {1, 2}) {
        cnn().execute("UPDATE Defaults SET Configure = ?", {mark});
        EXPECT_TRUE(Check_Configuration()) << mark;
    }
    // Configure is still 2 from the loop, so the changed company name alone turns the result to
    // false.
    cnn().execute("UPDATE Defaults SET Company = 'OTHER'");
    EXPECT_FALSE(Check_Configuration());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(OwnLookupsTest, OptionListsLoadActiveRowsInIdOrder) {
    ui::ScriptedResponder responder;
    // Statuses 1 to 6 are seeded; make 3 and 4 inactive, give 6 a blank name.
    cnn().execute("UPDATE QuoteStatus SET qsActive = 0 WHERE QuoteStatusID IN (3, 4)");
    cnn().execute("UPDATE QuoteStatus SET qsName = '   ' WHERE QuoteStatusID = 6");
    // Updated rows may move in the server's table; the list keeps its id order.
    cnn().execute("UPDATE QuoteStatus SET qsDescription = 'x' WHERE QuoteStatusID = 1");
    // False loads active rows only, true loads all. The updates above must come first, since the
    // lists are filled here and later changes to the table do not show in them.
    Get_QuoteStatus(false);
    Get_QuoteType(false);
    Get_QuoteConfid(false);
    Get_Reasons(false);

    QComboBox status;
    Load_Options(g_rsQuoteStatus, status, eQuoteStatus);
    // Six rows less the inactive 3 and 4 leave ids 1, 2, 5 and 6 at positions 0 to 3.
    ASSERT_EQ(status.count(), 4);
    EXPECT_EQ(status.itemText(0), "Open");
    EXPECT_EQ(status.itemText(1), "Transferred");
    EXPECT_EQ(status.itemText(2), "Revised");
    EXPECT_EQ(status.itemText(3), "HOLD"); // blank name: the code
    // The entry's data is the row's id, not its position: position 2 holds id 5.
    EXPECT_EQ(status.itemData(2).toInt(), 5);
    // The recordset is detached from the database and stands past its last row after loading, so a
    // caller must position it before reading a field.
    EXPECT_FALSE(g_rsQuoteStatus.isConnected());
    EXPECT_TRUE(g_rsQuoteStatus.eof());

    // The search returns the zero-based list position and leaves the recordset on the row found,
    // which the next line reads. A miss gives -1 and leaves it at the end.
    EXPECT_EQ(Return_ListIndex(g_rsQuoteStatus, 5), 2);
    EXPECT_EQ(g_rsQuoteStatus.field("QuoteStatusID").toInt(), 5);
    EXPECT_EQ(Return_ListIndex(g_rsQuoteStatus, 3), -1); // inactive
    EXPECT_TRUE(g_rsQuoteStatus.eof());

    // All rows on request.
    Get_QuoteStatus(true);
    Load_Options(g_rsQuoteStatus, status, eQuoteStatus);
    // The same combo box is loaded again: 6 entries and not 10 shows that the old ones were
    // removed.
    EXPECT_EQ(status.count(), 6);
    // With the inactive rows included, id 3 takes position 2, where id 5 stood before. Positions
    // hold only for the list as last loaded.
    EXPECT_EQ(Return_ListIndex(g_rsQuoteStatus, 3), 2);

    // Empty tables give empty lists.
    QComboBox type;
    type.addItem("left over");
    Load_Options(g_rsQuoteType, type, eQuoteType);
    EXPECT_EQ(type.count(), 0);
    EXPECT_EQ(Return_ListIndex(g_rsQuoteType, 1), -1);
    // A kind the lists do not know adds nothing.
    Load_Options(g_rsQuoteStatus, type, 7);
    EXPECT_EQ(type.count(), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(OwnLookupsTest, ReasonsShowCodesAndNullCodesKeepTheirPlace) {
    ui::ScriptedResponder responder;
    const char* insert = "INSERT INTO Reason (reCode, reDescription, reActive) VALUES (?, ?, ?)";
    cnn().execute(insert, {"PRICE", "Price too high", 1});
    cnn().execute(insert, {QVariant(), "No code", 1});
    cnn().execute(insert, {"GONE", "Inactive", 0});
    cnn().execute(insert, {"LATE", "Delivery too late", 1});
    const char* conf = "INSERT INTO QuoteConfidence (qcName, qcCode, qcActive) VALUES (?, ?, ?)";
    cnn().execute(conf, {"High", "H", 1});
    cnn().execute(conf, {"", QVariant(), 1});
    Get_Reasons(false);
    Get_QuoteConfid(false);

    QComboBox reasons;
    Load_Options(g_rsReasons, reasons, eReason);
    // Of four rows the inactive GONE is left out. The Null code stays as a blank entry; skipping
    // it would shift LATE to position 1 and break the match between entry and row.
    ASSERT_EQ(reasons.count(), 3);
    EXPECT_EQ(reasons.itemText(0), "PRICE");
    EXPECT_EQ(reasons.itemText(1), "");
    EXPECT_EQ(reasons.itemText(2), "LATE");
    // The entry's position + 1 is its row in the list.
    g_rsReasons.setAbsolutePosition(2 + 1);
    EXPECT_EQ(g_rsReasons.field("reDescription").toString(), "Delivery too late");
    EXPECT_EQ(reasons.itemData(2).toInt(), g_rsReasons.field("ReasonID").toInt());

    QComboBox confidence;
    Load_Options(g_rsQuoteConfid, confidence, eQuoteConfid);
    ASSERT_EQ(confidence.count(), 2);
    EXPECT_EQ(confidence.itemText(1), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(OwnLookupsTest, ListsOfAClosedSetReportAndStayEmpty) {
    ui::ScriptedResponder responder;
    // One answer for the box of each of the two failing calls below.
    responder.answer(ui::vbOK).answer(ui::vbOK);
    // This recordset is never opened, so reading it fails.
    adodb::Recordset never;
    QComboBox list;
    list.addItem("x");
    Load_Options(never, list, eQuoteStatus);
    // The old entry "x" is gone although loading failed, so no stale choices remain.
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(Return_ListIndex(never, 1), -1);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Load_Options"));
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("modGeneral.Return_ListIndex"));
}

TEST_P(OwnLookupsTest, CustomerItemMapping) {
    ui::ScriptedResponder responder;
    const char* insert =
        "INSERT INTO CustItemMap (AccpacID, APItem, CustItem, Description) VALUES (?, ?, ?, ?)";
    cnn().execute(insert, {"1100", "FA0001", "  SCREW-9 ", " Screws, box "});
    cnn().execute(insert, {"1100", "TO0002", "HAM'R", "   "});
    cnn().execute(insert, {"1100", "PW0003", "DRILL", QVariant()});
    cnn().execute(insert, {"O'NEIL", "FA0001", "ON-1", "O'Neil screws"});

    // The customer is trimmed before the search: " 1100 " finds 1100.
    EXPECT_EQ(Return_MappedCustItem("TO0002", " 1100 "), "HAM'R");
    // The result is trimmed too, so "  SCREW-9 " comes back as "SCREW-9". That trimmed text does
    // not find the row again in the opposite direction, as the next check shows.
    EXPECT_EQ(Return_MappedCustItem(" FA0001", "1100"), "SCREW-9");
    EXPECT_EQ(Return_MappedAPItem("SCREW-9", "1100"), ""); // stored with blanks around it
    EXPECT_EQ(Return_MappedDesc("FA0001", "1100", "x"), "Screws, box");
    EXPECT_EQ(Return_MappedAPItem("HAM'R", "1100"), "TO0002");
    EXPECT_EQ(Return_MappedCustItem("FA0001", "O'NEIL"), "ON-1");
    EXPECT_EQ(Return_MappedDesc("FA0001", "O'NEIL", "x"), "O'Neil screws");
    // Another customer's mapping is never used.
    EXPECT_EQ(Return_MappedCustItem("TO0002", "1110"), "");
    // With no mapping for 1110 the default is returned, trimmed.
    EXPECT_EQ(Return_MappedDesc("TO0002", "1110", " Claw hammer "), "Claw hammer");
    // Blank descriptions fall back to the default; a Null one gives nothing.
    EXPECT_EQ(Return_MappedDesc("TO0002", "1100", " Claw hammer "), "Claw hammer");
    EXPECT_EQ(Return_MappedDesc("PW0003", "1100", "Drill"), "");
    // Blank arguments: nothing read, no default.
    EXPECT_EQ(Return_MappedDesc("", "1100", "Default"), "");
    EXPECT_EQ(Return_MappedDesc("TO0002", "  ", "Default"), "");
    EXPECT_EQ(Return_MappedCustItem(" ", "1100"), "");
    EXPECT_EQ(Return_MappedAPItem("HAM%", "1100"), "");
    EXPECT_EQ(Return_MappedAPItem("HAM'R", "11%"), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A mapping that cannot be read is told in the database box; the line keeps its description
// instead of losing it to an empty one.
TEST_P(OwnLookupsTest, AnUnreadableMappingKeepsTheLineDescription) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK).answer(ui::vbOK);
    // With the table renamed, both reads below fail in the database instead of finding no row.
    cnn().execute("ALTER TABLE CustItemMap RENAME TO CustItemMapGone");
    EXPECT_EQ(Return_MappedDesc("FA0001", "1100", " Screws "), "Screws");
    EXPECT_EQ(Return_MappedCustItem("FA0001", "1100"), "");
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Return_MappedDesc"));
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("modGeneral.Return_MappedCustItem"));
}

TEST_P(OwnLookupsTest, TerritoriesForAdminAndForASalesUser) {
    ui::ScriptedResponder responder;
    const char* insert = "INSERT INTO TerrVal (TerrUser, TerrValue) VALUES (?, ?)";
    cnn().execute(insert, {"SALES1", "WEST"});
    cnn().execute(insert, {"SALES2", "EAST"});
    // A code listed without a user: ADMIN may use it, SALES1 may not.
    cnn().execute(insert, {QVariant(), "NORTH"});
    cnn().execute(insert, {"SALES1", "O'R"});

    // ADMIN may use every listed code, whoever it is listed for.
    for (const char* code : {"WEST", " EAST ", "NORTH", "O'R"})
        EXPECT_TRUE(Valid_Territory(code)) << code;
    EXPECT_FALSE(Valid_Territory("SOUTH"));
    EXPECT_FALSE(Valid_Territory("%"));
    EXPECT_FALSE(Valid_Territory("  "));

    // The signed-on user changes from here on, so the ADMIN checks have to stand above this line.
    signOnAs("SALES1", "SALES1");
    EXPECT_TRUE(Valid_Territory("WEST"));
    EXPECT_TRUE(Valid_Territory("O'R"));
    EXPECT_FALSE(Valid_Territory("EAST"));  // another user's
    EXPECT_FALSE(Valid_Territory("NORTH")); // no user
    EXPECT_FALSE(Valid_Territory("W%"));
    EXPECT_EQ(Valid_Territory("west"), serverEngine());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(OwnLookupsTest, CustomerQuotas) {
    ui::ScriptedResponder responder;
    const char* insert =
        "INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue) VALUES (?, ?, ?, ?)";
    // Computed from today so that the period has surely ended: it runs from about 18 months ago to
    // one year ago.
    const QDate lastYear = QDate::currentDate().addYears(-1);
    cnn().execute(insert, {"1100", QDate(2020, 1, 1), QDate(2020, 12, 31), 0});
    cnn().execute(insert, {"1100", QDate(2021, 1, 1), QDate(2021, 12, 31), 500});
    cnn().execute(insert, {"1110", QDate(2022, 1, 1), QDate(2022, 12, 31), 0});
    cnn().execute(insert, {"O'NEIL", lastYear.addMonths(-6), lastYear, 10});

    // 1100 has a quota of 0 for 2020 and 500 for 2021; the zero row must not hide the other one.
    EXPECT_TRUE(Get_QuotaCustomer(" 1100 "));
    // Its only quota is 0, which counts as having none.
    EXPECT_FALSE(Get_QuotaCustomer("1110"));
    EXPECT_FALSE(Get_QuotaCustomer("1200"));
    // The period is over, yet the customer still counts: the dates do not limit the answer.
    EXPECT_TRUE(Get_QuotaCustomer("O'NEIL"));
    EXPECT_FALSE(Get_QuotaCustomer("11%"));
    EXPECT_FALSE(Get_QuotaCustomer(""));
    EXPECT_FALSE(Get_QuotaCustomer("1100XXXXXXXXXXXXXXXXXXXXXXXXX"));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(OwnLookupsTest, QuotaCategoriesFollowTheTable) {
    ui::ScriptedResponder responder;
    // The list is a global that may hold entries from earlier, so it starts empty here.
    g_strQuotaCategories.clear();
    Get_QuotaCategory();
    EXPECT_TRUE(g_strQuotaCategories.isEmpty());

    const char* insert = "INSERT INTO CateQuota (CatQuotaID, Category, DrawDown) VALUES (?, ?, 1)";
    cnn().execute(insert, {7, "TOOL"});
    cnn().execute(insert, {2, "FAST  "});
    cnn().execute(insert, {9, "POWR"});
    Get_QuotaCategory();
    // Inserted as 7, 2, 9 and expected as 2, 7, 9: the order is by CatQuotaID, as by name POWR
    // would precede TOOL. The blanks after FAST are kept.
    EXPECT_EQ(g_strQuotaCategories, QStringList({"FAST  ", "TOOL", "POWR"}));

    // A company without category quotas has none, not the list of the company before.
    cnn().execute("DELETE FROM CateQuota");
    Get_QuotaCategory();
    EXPECT_TRUE(g_strQuotaCategories.isEmpty());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// TEST_P only defines the test bodies; this line makes them run, with the engine as the parameter.
BV_INSTANTIATE_ENGINES(OwnLookupsTest);
