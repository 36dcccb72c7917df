// Own customers and items created in the ERP per release, with their optional fields, failures
// after the ERP insert and the retry that records them; the order-entry right.
#include "TransferFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/transfer/modGeneral_export.h"

#include "platform/erp/Trace.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

namespace bvtest {
namespace {

// The customer and item tests seed the quote database, open the seeded rows as recordsets, hand
// them to a modGeneral export and then check both sides: erpScalar and erpCount read the ERP
// tables, scalar reads the quote database back. Seeding and the release setting come before the
// recordsets are opened, so the export sees the finished data. Tests that expect a message box
// queue its answer on a ScriptedResponder before the call that shows it. The remaining tests use
// the same session store to check the order-entry right and the optional-field helpers.
class ExportTest : public TransferTest {};

// One run of the customer export. The release text also selects the expectations further down, so
// a new release needs a look at those branches as well as a row in the table.
struct CustomerCase {
    const char* release;
    const char* optionalTable; // the rows handed over
    int optFields;             // mdOptFieldsAR
};

// All four releases run in one test against the same databases. The 52A case expects the optional
// value in a column of the customer row, 55A expects rows in AR0400, and the last two expect no
// such rows.
TEST_P(ExportTest, CustomerExportPerRelease) {
    const CustomerCase cases[] = {{"52A", "OptionalAR52", 1},
                                  {"55A", "OptFieldAR", 1},
                                  {"60A", "OptFieldAR", 0},
                                  {"61A", "OptFieldAR", 1}};
    int k = 0;
    for (const CustomerCase& c : cases) {
        SCOPED_TRACE(c.release);
        setRelease("AR", c.release);
        setDefaults({{"mdOptFieldsAR", c.optFields}});
        // The counter is raised before use, giving OWN1 to OWN4. Customers of earlier rounds stay
        // in the ERP, so each round needs a number of its own.
        const QString number = QString("OWN%1").arg(++k);
        const int id = addOwnCustomer(number, "Cedar Corner " + number);
        // The quote starts with CustFrom 1, the own customer's id and no AccPacID. The checks at
        // the end of the round rely on this start to show that the export moved the quote to the
        // ERP customer.
        addRow("Quote", {{"QuoteNumber", "Q" + number},
                         {"CustFrom", 1},
                         {"CustomerID", id},
                         {"quDateEnter", QDate(2025, 3, 1)},
                         {"quUserEnter", "ADMIN"},
                         {"quCompany", "SAMINC"},
                         {"quLocation", "1"}});
        // The QString wrapper makes this a comparison of text. Two plain const char pointers would
        // be compared by address.
        if (QString(c.optionalTable) == "OptionalAR52") {
            // The optNumber picks the column: 4 is read back from TEXTOPFL4. The 40 characters are
            // longer than is kept, and 12 are expected to remain.
            addRow("OptionalAR52", {{"CustomerID", id},
                                    {"optNumber", 4},
                                    {"optName", "Region"},
                                    {"optValue", QString(40, 'x')}});
            // Nothing reads this row back. The round only shows that the export succeeds with a
            // row named None in the set.
            addRow(
                "OptionalAR52",
                {{"CustomerID", id}, {"optNumber", 9}, {"optName", "None"}, {"optValue", "skip"}});
        } else {
            // The spaces around the value are deliberate: under 55A the ERP must hold GOLD without
            // them.
            addRow("OptFieldAR", {{"CustomerID", id},
                                  {"OptField", "CIGLEVEL"},
                                  {"ofType", 1},
                                  {"ofValue", " GOLD "}});
            // A second row of another type with plain text as its value. Under 55A two AR0400 rows
            // are expected for the two handed over; what this one holds is not checked.
            addRow("OptFieldAR", {{"CustomerID", id},
                                  {"OptField", "JOBREF"},
                                  {"ofType", 2},
                                  {"ofValue", "ignored"}});
        }
        adodb::Recordset customer = rows("Customer", "CustomerID", id);
        adodb::Recordset opt = rows(c.optionalTable, "CustomerID", id);

        // An ASSERT leaves the whole test function, so a failure here also skips the releases
        // still to come.
        ASSERT_TRUE(modGeneral::Export_CustomerDetails(customer, opt));

        EXPECT_EQ(erpScalar("SELECT \"NAMECUST\" FROM \"AR0024\" WHERE \"IDCUST\"=?", {number})
                      .toString(),
                  "Cedar Corner " + number);
        // Neither this street nor the tax status below is seeded in this test, so a change to the
        // fixture's customer data has to be matched here.
        EXPECT_EQ(erpScalar("SELECT \"TEXTSTRE1\" FROM \"AR0024\" WHERE \"IDCUST\"=?", {number})
                      .toString(),
                  "12 Fir Street");
        EXPECT_EQ(
            erpScalar("SELECT \"TAXSTTS4\" FROM \"AR0024\" WHERE \"IDCUST\"=?", {number}).toInt(),
            2);
        const int values = erpCount("AR0400", "\"IDCUST\"=?", {number});
        const QString fixed4 =
            c.release == QString("52A")
                ? erpScalar("SELECT \"TEXTOPFL4\" FROM \"AR0024\" WHERE \"IDCUST\"=?", {number})
                      .toString()
                : QString();
        if (c.release == QString("52A")) {
            EXPECT_EQ(fixed4, QString(12, 'x'));
        } else if (c.release == QString("55A")) {
            EXPECT_EQ(values, 2);
            EXPECT_EQ(erpScalar("SELECT \"VALIFTEXT\" FROM \"AR0400\" WHERE \"IDCUST\"=? AND "
                                "\"OPTFIELD\"='CIGLEVEL'",
                                {number})
                          .toString(),
                      "GOLD");
        } else {
            EXPECT_EQ(values, 0); // switched off, or a release without optional fields
        }
        // The quote database side of a successful export: the customer is flagged, and its quote
        // now carries the ERP number with CustFrom gone from 1 to 0.
        EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID=?", {id}).toInt(), 1);
        EXPECT_EQ(scalar("SELECT AccPacID FROM Quote WHERE CustomerID=?", {id}).toString(), number);
        EXPECT_EQ(scalar("SELECT CustFrom FROM Quote WHERE CustomerID=?", {id}).toInt(), 0);
    }
}

// Three attempts on one customer. An unknown group is refused and leaves no trace on either side,
// the corrected group goes through, and a repeat after the flag is reset must still leave a single
// ERP row.
TEST_P(ExportTest, CustomerRefusedThenRetriedAndRecordedOnce) {
    const int id = addOwnCustomer("OWNRETRY", "Retry Lumber");
    cnn().execute("UPDATE Customer SET cuGroupCode='NOPE' WHERE CustomerID=?", {id});
    // A recordset that was never opened stands for a customer without optional fields; the export
    // has to accept it.
    adodb::Recordset none;
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        adodb::Recordset customer = rows("Customer", "CustomerID", id);
        EXPECT_FALSE(modGeneral::Export_CustomerDetails(customer, none));
        EXPECT_TRUE(boxes.prompts().join("\n").contains("NOPE"));
    }
    EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID=?", {id}).toInt(), 0);
    EXPECT_EQ(erpCount("AR0024", "\"IDCUST\"=?", {"OWNRETRY"}), 0);

    cnn().execute("UPDATE Customer SET cuGroupCode='RTL' WHERE CustomerID=?", {id});
    // Opened again after the UPDATE, so that the export is handed the corrected group and not the
    // row read before it.
    adodb::Recordset customer = rows("Customer", "CustomerID", id);
    ASSERT_TRUE(modGeneral::Export_CustomerDetails(customer, none));
    // The record in the quote database is lost after the ERP insert: a second export finds the
    // customer it made and records it instead of failing on the taken number.
    cnn().execute("UPDATE Customer SET Exported=0 WHERE CustomerID=?", {id});
    customer = rows("Customer", "CustomerID", id);
    EXPECT_TRUE(modGeneral::Export_CustomerDetails(customer, none));
    EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID=?", {id}).toInt(), 1);
    EXPECT_EQ(erpCount("AR0024", "\"IDCUST\"=?", {"OWNRETRY"}), 1);
}

// The move of the customer's quotes refused: the database box names that write, and nothing of
// the export is recorded, so the next export finds the ERP customer and records it.
TEST_P(ExportTest, AMoveOfTheQuotesRefusedIsReportedAsThatWrite) {
    const int id = addOwnCustomer("OWNMOVE", "Move Refused");
    addRow("Quote", {{"QuoteNumber", "QMOVE"},
                     {"CustFrom", 1},
                     {"CustomerID", id},
                     {"quDateEnter", QDate(2025, 3, 1)},
                     {"quUserEnter", "ADMIN"},
                     {"quCompany", "SAMINC"}});
    // Set only after the quote has been inserted, so the refusal meets the export's own update and
    // not the seeding.
    refuseQuoteUpdatesOf("AccPacID");
    adodb::Recordset customer = rows("Customer", "CustomerID", id);
    adodb::Recordset none;
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(modGeneral::Export_CustomerDetails(customer, none));
    // Guards the calls to last() below, which must not be made on an empty list.
    ASSERT_FALSE(boxes.boxes().isEmpty());
    EXPECT_TRUE(
        boxes.boxes().last().prompt.contains("In Procedure: modGeneral.Update_AllAccpacID."))
        << boxes.boxes().last().prompt.toStdString();
    // The ERP row exists while Exported is still 0: the ERP insert comes first, and a refused
    // quote update keeps the flag from being set.
    EXPECT_EQ(erpCount("AR0024", "\"IDCUST\"=?", {"OWNMOVE"}), 1);
    EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID=?", {id}).toInt(), 0);
}

TEST_P(ExportTest, ItemExportPerRelease) {
    struct Case {
        const char* release;
        // The IC0480 column in which the item's price is looked up under this release.
        const char* priceField;
    };
    const Case cases[] = {{"52A", "BASEPRICE"}, {"53A", "BASEPRICE"}, {"60A", "DBASEPRICE"}};
    setDefaults({{"mdOptFieldsIC", 1}});
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        setRelease("AR", c.release);
        setRelease("IC", c.release);
        const QString number = QString("OWNIT%1").arg(++k);
        const int id = addOwnItem(number, "Own saw " + number, {{"CAD", 12.5}, {"USD", 10}});
        // This name decides both where the optional row is seeded and which table the handed-over
        // set is opened on, so the two cannot drift apart.
        QString table = "OptFieldIC";
        if (c.release == QString("52A")) {
            table = "OptionalIC52";
            addRow(table,
                   {{"ItemID", id}, {"optNumber", 1}, {"optName", "Grade"}, {"optValue", " ABC "}});
        } else {
            addRow(table, {{"ItemID", id}, {"OptField", "SIZE"}, {"ofType", 1}, {"ofValue", "L"}});
        }
        adodb::Recordset item = rows("Items", "ItemID", id);
        adodb::Recordset units = rows("IUnits", "ItemID", id, "umStocking DESC, umUnit");
        adodb::Recordset taxes = rows("ITaxes", "ItemID", id);
        adodb::Recordset prices = rows("IPricing", "ItemID", id);
        adodb::Recordset opt = rows(table, "ItemID", id);
        // Two lock reports on the way are retried at their step, duplicating nothing.
        g_objSession->store().simulateLocks(2);

        ASSERT_TRUE(modGeneral::Export_Item(item, units, taxes, prices, opt));

        EXPECT_EQ(
            erpScalar("SELECT \"STOCKITEM\" FROM \"ICITEM\" WHERE \"ITEMNO\"=?", {number}).toInt(),
            0);
        // Exact counts matter because of the simulated locks: a step carried out twice would leave
        // extra rows or be refused. IC0480 holds one row for each seeded price, CAD and USD.
        EXPECT_EQ(erpCount("IC0750", "\"ITEMNO\"=?", {number}), 2);
        EXPECT_EQ(erpCount("IC0330", "\"ITEMNO\"=?", {number}), 1);
        EXPECT_EQ(erpCount("IC0480", "\"ITEMNO\"=?", {number}), 2);
        // The column name differs by release and is put into the text, since a bound parameter can
        // stand for a value but not for a column. The item number stays bound.
        EXPECT_DOUBLE_EQ(erpScalar(QString("SELECT \"%1\" FROM \"IC0480\" WHERE \"ITEMNO\"=? AND "
                                           "\"CURRENCY\"='CAD'")
                                       .arg(c.priceField),
                                   {number})
                             .toDouble(),
                         12.5);
        // The seeded value is " ABC ". Trimming first and then cutting to two characters gives AB;
        // cutting first would leave only the A.
        if (c.release == QString("52A"))
            EXPECT_EQ(erpScalar("SELECT \"OPTFLD1\" FROM \"ICITEM\" WHERE \"ITEMNO\"=?", {number})
                          .toString(),
                      "AB");
        else
            EXPECT_EQ(erpCount("ICITEMO", "\"ITEMNO\"=? AND \"OPTFIELD\"='SIZE'", {number}), 1);
        EXPECT_EQ(scalar("SELECT Exported FROM Items WHERE ItemID=?", {id}).toInt(), 1);
    }
}

TEST_P(ExportTest, PricesOfAnItemTypedWithSeparatorsNameTheStoredItem) {
    const int id = addOwnItem("FA-8888", "Own bolt", {{"CAD", 3}});
    adodb::Recordset item = rows("Items", "ItemID", id);
    adodb::Recordset units = rows("IUnits", "ItemID", id, "umStocking DESC, umUnit");
    adodb::Recordset taxes = rows("ITaxes", "ItemID", id);
    adodb::Recordset prices = rows("IPricing", "ItemID", id);
    adodb::Recordset none;
    ASSERT_TRUE(modGeneral::Export_Item(item, units, taxes, prices, none));
    // The ERP may keep the number in another form than the typed FA-8888, so the item is found by
    // its description. Price rows written under a different number than the stored one would make
    // the count below 0.
    const QString stored =
        erpScalar("SELECT \"ITEMNO\" FROM \"ICITEM\" WHERE \"DESC\"='Own bolt'").toString();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(erpCount("IC0480", "\"ITEMNO\"=?", {stored}), 1);
}

// The ERP fields an own item's prices were handed, by field.
class PriceRecordPuts final : public erp::TraceObserver {
public:
    // The null test has to come before viewId(), as a call may carry no view. Everything but puts
    // to IC0480 is dropped.
    void called(const erp::TraceCall& call) override {
        if (call.kind == erp::TraceCall::Kind::Put && call.view && call.view->viewId() == "IC0480")
            fields << call.text;
    }
    QStringList fields;
};

// An item without a stocking unit leaves its price records' units to the ERP.
TEST_P(ExportTest, PricesOfAnItemWithoutAStockingUnitPutNoUnit) {
    const int id = addOwnItem("OWNNOUNIT", "Own rope", {{"CAD", 3}});
    // The unit is cleared before the item is opened, so the export reads a null stocking unit.
    cnn().execute("UPDATE Items SET itStockUnit=NULL WHERE ItemID=?", {id});
    adodb::Recordset item = rows("Items", "ItemID", id);
    adodb::Recordset units = rows("IUnits", "ItemID", id, "umStocking DESC, umUnit");
    adodb::Recordset taxes = rows("ITaxes", "ItemID", id);
    adodb::Recordset prices = rows("IPricing", "ItemID", id);
    adodb::Recordset none;
    PriceRecordPuts trace;
    // The session is given the address of a local object, so the observer must be taken off before
    // trace goes out of scope. The result is therefore kept in a variable and judged only after
    // that.
    g_objSession->setTraceObserver(&trace);
    const bool exported = bool(modGeneral::Export_Item(item, units, taxes, prices, none));
    g_objSession->setTraceObserver(nullptr);
    EXPECT_TRUE(exported);
    // Proves that the observer saw a price record at all. With an empty list the checks for absent
    // unit fields would pass without meaning anything.
    EXPECT_TRUE(trace.fields.contains("PRICELIST"));
    for (const char* unit : {"BASEUNIT", "SALEUNIT", "DBASEUNIT", "DSALEUNIT", "MARKUPUNIT"})
        EXPECT_FALSE(trace.fields.contains(unit)) << unit;
}

TEST_P(ExportTest, ItemFailingAfterItsInsertIsRecordedAndNotSentTwice) {
    // The second price repeats the first one's key: the ERP refuses it after the item exists.
    const int id = addOwnItem("OWNFAIL", "Own level", {{"CAD", 7}, {"CAD", 8}});
    adodb::Recordset item = rows("Items", "ItemID", id);
    adodb::Recordset units = rows("IUnits", "ItemID", id);
    adodb::Recordset taxes = rows("ITaxes", "ItemID", id);
    adodb::Recordset prices = rows("IPricing", "ItemID", id);
    adodb::Recordset none;
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        // The export reports failure although the item is in the ERP. The checks that follow
        // expect one item, the first price only, and the item flagged as exported all the same.
        EXPECT_FALSE(modGeneral::Export_Item(item, units, taxes, prices, none));
    }
    EXPECT_EQ(erpCount("ICITEM", "\"ITEMNO\"=?", {"OWNFAIL"}), 1);
    EXPECT_EQ(erpCount("IC0480", "\"ITEMNO\"=?", {"OWNFAIL"}), 1);
    EXPECT_EQ(scalar("SELECT Exported FROM Items WHERE ItemID=?", {id}).toInt(), 1);

    cnn().execute("UPDATE Items SET Exported=0 WHERE ItemID=?", {id});
    // Only the item is opened again; the units, taxes and prices are the sets the first run has
    // already used. The repeated price is still among them, so success here means the existing
    // item was recorded without sending its prices again.
    item = rows("Items", "ItemID", id);
    EXPECT_TRUE(modGeneral::Export_Item(item, units, taxes, prices, none));
    EXPECT_EQ(erpCount("ICITEM", "\"ITEMNO\"=?", {"OWNFAIL"}), 1);
    EXPECT_EQ(scalar("SELECT Exported FROM Items WHERE ItemID=?", {id}).toInt(), 1);
}

TEST_P(ExportTest, OrderEntryRight) {
    erp::sim::Store& store = g_objSession->store();
    store.execute("INSERT INTO \"AS0003\" (\"USERID\",\"USERNAME\",\"DISABLED\",\"LOCKEDOUT\") "
                  "VALUES ('SALES3','Credit only',0,0),('SALES4','Locked',0,0),"
                  "('SALES5','Elsewhere',0,0)",
                  {});
    // SALES3 has the right company but another profile, and SALES5 has the ORDERS profile in
    // another company. SALES4 has both right and loses the right only through the lock set in the
    // loop.
    store.execute("INSERT INTO \"AS0002\" (\"USERID\",\"COMPANYID\",\"PGMID\",\"PROFILEID\") "
                  "VALUES ('SALES3','SAMINC','OE','CREDIT'),('SALES4','SAMINC','OE','ORDERS'),"
                  "('SALES5','OTHER','OE','ORDERS')",
                  {});
    for (const char* user : {"SALES3", "SALES4", "SALES5"})
        store.setPassword(user, user);
    const QPair<const char*, bool> cases[] = {{"ADMIN", true},   {"SALES1", true},
                                              {"SALES2", true},  {"SALES3", false},
                                              {"SALES4", false}, {"SALES5", false}};
    for (const auto& [user, allowed] : cases) {
        SCOPED_TRACE(user);
        signOnAs(user, user);
        // Locked out after signing on: the right goes with the account.
        if (QString(user) == "SALES4")
            g_objSession->store().execute(
                "UPDATE \"AS0003\" SET \"LOCKEDOUT\"=1 WHERE \"USERID\"='SALES4'", {});
        // The flag starts as the opposite of what is expected, so a call that leaves it untouched
        // fails: for ADMIN it starts false and must become true.
        g_bolTransferAllow = !allowed;
        modGeneral::Security_TransferAllow();
        EXPECT_EQ(g_bolTransferAllow, allowed);
    }
}

TEST_P(ExportTest, NewerSchemeLookUpsAndRequiredTest) {
    EXPECT_EQ(modGeneral::Return_OptFieldDesc(" CIGLEVEL "), "Customer price level");
    EXPECT_EQ(modGeneral::Return_OptFieldValueDesc("CIGLEVEL", "GOLD"), "Gold level");
    EXPECT_TRUE(modGeneral::Has_OptFieldValuesList("CIGLEVEL"));
    EXPECT_FALSE(modGeneral::Has_OptFieldValuesList("SIZE"));
    // The quotes belong to the value, which must be compared as one piece of text. If it were read
    // as part of a condition, the SILVER half would match and the answer would be true.
    EXPECT_FALSE(modGeneral::Valid_OptFieldValue("CIGLEVEL", "GOLD\" OR VALUE = \"SILVER"));
    EXPECT_TRUE(modGeneral::Valid_OptFieldValue("CIGLEVEL", "SILVER"));
    EXPECT_EQ(modGeneral::Return_OptFieldDesc("NOSUCH"), "");

    g_objSession->store().execute(
        "UPDATE \"AR0500\" SET \"SWREQUIRED\"=1 WHERE \"OPTFIELD\"='CIGLEVEL'", {});
    EXPECT_TRUE(modGeneral::IsRequired_OptFieldAR("CIGLEVEL"));
    const int id = addOwnCustomer("OWNREQ", "Required Co");
    addRow("OptFieldAR",
           {{"CustomerID", id}, {"OptField", "AAA"}, {"ofType", 1}, {"ofValue", "x"}});
    // Two spaces count as no value. AAA has a value, so the required test must pass over it and
    // stop on this row, which is position 2.
    addRow("OptFieldAR",
           {{"CustomerID", id}, {"OptField", "CIGLEVEL"}, {"ofType", 1}, {"ofValue", "  "}});
    adodb::Recordset rs;
    modGeneral::Get_OFTransferAR(id, rs);
    ASSERT_TRUE(rs.isOpen());
    rs.moveLast();
    EXPECT_TRUE(modGeneral::Still_OptFieldRequiredAR(rs));
    EXPECT_EQ(rs.absolutePosition(), 2);
    // The statement names no field, so both rows become GOLD. The set is then fetched again,
    // because the check works on the rows it is handed.
    cnn().execute("UPDATE OptFieldAR SET ofValue='GOLD' WHERE CustomerID=?", {id});
    modGeneral::Get_OFTransferAR(id, rs);
    EXPECT_FALSE(modGeneral::Still_OptFieldRequiredAR(rs));
}

TEST_P(ExportTest, OlderSchemeRowsAndRequiredBox) {
    setRelease("AR", "52A");
    // Three fields are switched on, but only number 3 gets a stored row below. The other two have
    // to be supplied by Get_OptionalAR52 from these settings.
    g_objSession->store().execute(
        "UPDATE \"AR0005\" SET \"SWOPFLC1\"=1, \"TEXTOPFLC1\"=' Region ', \"CODEOPFLC1\"='REG', "
        "\"SWOPFLC3\"=1, \"TEXTOPFLC3\"='Route', \"SWDATEC\"=1, \"TEXTDATEC\"='Since'",
        {});
    const int id = addOwnCustomer("OWN52", "Older Co");
    addRow("OptionalAR52",
           {{"CustomerID", id}, {"optNumber", 3}, {"optName", "Route"}, {"optValue", "R1"}});
    adodb::Recordset rs;
    modGeneral::Get_OptionalAR52(id, rs);
    ASSERT_TRUE(rs.isOpen());
    QList<int> numbers;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        numbers << rs.value("optNumber").toInt();
    // The stored row comes first, followed by the switched-on fields without one: 1, and 7 for the
    // date.
    EXPECT_EQ(numbers, (QList<int>{3, 1, 7}));
    rs.moveFirst();
    rs.moveNext();
    // The second row was built from the settings: its name is ' Region ' without the spaces, and
    // its table is the code REG.
    EXPECT_EQ(rs.value("optName").toString(), "Region");
    EXPECT_EQ(rs.value("optTable").toString(), "REG");

    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_TRUE(modGeneral::Still_RequireOptional52(rs, "AROE"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Required Information Missing");
    EXPECT_EQ(boxes.boxes()[0].prompt,
              "At least one required Optional Field does not have a\r\nValue entered. Check your "
              "Bravanto Customer\r\nand ensure that all required Values are entered.\r\n\nThe "
              "Quote Transfer will be cancelled.");
    // The set is left on the row that lacks a value. Route in the first row has R1, so the check
    // stops at Region in the second.
    EXPECT_EQ(rs.absolutePosition(), 2);
}

// A set that is not open cannot be checked: the general box, and nothing is missing.
TEST_P(ExportTest, TheOlderSchemeCheckOfASetNotOpenIsAFailure) {
    adodb::Recordset closed = rows("OptionalAR52", "CustomerID", 0);
    closed.close();
    adodb::Recordset unset;
    // One set was opened and closed, the other never opened; both must end the same way. The
    // responder is created inside the loop, so the count of one box applies to each set
    // separately.
    for (adodb::Recordset* rs : {&closed, &unset}) {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        // False is also the answer for a set with nothing missing, so only the box tells a
        // caller's user that the check failed.
        EXPECT_FALSE(modGeneral::Still_RequireOptional52(*rs, "AROE"));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Bravanto Error");
        EXPECT_TRUE(
            boxes.boxes()[0].prompt.contains("In Procedure: modGenaral.Still_RequireOptional52."));
    }
}

// GoogleTest runs TEST_P bodies only for parameters supplied by an instantiation, so a renamed or
// additional fixture class needs its own line like this.
BV_INSTANTIATE_ENGINES(ExportTest);

} // namespace
} // namespace bvtest
