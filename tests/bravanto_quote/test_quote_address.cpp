// The bill-to and ship-to records of a quote.
#include "QuoteFixture.h"

#include "bravanto/quotedata/modGeneral_quote.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <functional>

using namespace modGeneral;

class QuoteAddressTest : public bvtest::QuoteTest {};

TEST_P(QuoteAddressTest, SavedRowsComeBackUpdatable) {
    addRow("BillTo", {{"btName", "Saved name"}, {"btCity", "Burnaby"}});
    // The highest key belongs to the row just added.
    const int id = scalar("SELECT MAX(BillToID) FROM BillTo").toInt();
    adodb::Recordset rs;
    Fetch_BVBillTo(rs, id);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("btName").toString(), "Saved name");
    rs.setValue("btCity", "Surrey");
    rs.update();
    // Read back with a query of its own, so the value must have reached the table and not just the
    // recordset.
    EXPECT_EQ(scalar("SELECT btCity FROM BillTo WHERE BillToID = ?", {id}), "Surrey");

    // No such row: an open, empty set in place of the old one.
    Fetch_BVShipTo(rs, -1);
    // The same recordset held a bill-to row before. Open with its 15 fields but no row, it shows
    // that the ship-to read has replaced it.
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.bof() && rs.eof());
    EXPECT_EQ(rs.fieldCount(), 15);
}

TEST_P(QuoteAddressTest, AnERPCustomerGivesTheBillToAndItsLocationTheShipTo) {
    adodb::Recordset bill;
    // A blank customer number leaves the recordset as it was, here still closed, so a caller has
    // to check isOpen() before reading. Blanks around a real number are ignored.
    Fetch_ACCPACBillTo("   ", bill);
    EXPECT_FALSE(bill.isOpen());
    Fetch_ACCPACBillTo(" 1100 ", bill);
    ASSERT_TRUE(bill.isOpen());
    EXPECT_EQ(bill.value("btName").toString(), "Alder Hardware");
    EXPECT_EQ(bill.value("btAddress2").toString(), "Unit 5");
    EXPECT_EQ(bill.value("btPhone").toString(), "6045551000");
    // The address is a new record that is not saved yet: its key is Null until update() writes it.
    EXPECT_TRUE(bill.field("BillToID").isNull());
    // Saving the new record gives it its key.
    bill.update();
    EXPECT_GT(bill.field("BillToID").toInt(), 0);

    adodb::Recordset ship;
    Fetch_ACCPACShipTo("1100", ship, " SITE2 ");
    EXPECT_EQ(ship.value("stCode").toString(), "SITE2");
    EXPECT_EQ(ship.value("stName").toString(), "Alder Hardware - Job site");
    EXPECT_EQ(ship.value("stInstructions").toString(), "Call ahead");

    adodb::Recordset unknown;
    // An unknown location still gives one record, but an empty one. The customer's own name is not
    // used in its place, unlike the call below that names no location.
    Fetch_ACCPACShipTo("1100", unknown, "NOWHERE");
    ASSERT_EQ(unknown.recordCount(), 1);
    EXPECT_TRUE(unknown.field("stCode").isNull());
    EXPECT_TRUE(unknown.field("stName").isNull());

    adodb::Recordset plain;
    // Without a location the customer's own address serves, so there is a name but neither a code
    // nor instructions.
    Fetch_ACCPACShipTo("1100", plain, "");
    EXPECT_EQ(plain.value("stName").toString(), "Alder Hardware");
    EXPECT_TRUE(plain.field("stCode").isNull());
    EXPECT_TRUE(plain.field("stInstructions").isNull());
}

// The third address line is filled in the customer row, yet btAddress3 has to stay Null. The name
// comes back without its outer blanks, and the fax, which the row leaves out, is Null.
TEST_P(QuoteAddressTest, AnOwnCustomerGivesTwoAddressLines) {
    addRow("Customer", {{"CustomerNumber", "OWN1"},
                        {"cuFullName", " Own Customer "},
                        {"cuAddress1", "1 Main St"},
                        {"cuAddress2", "Floor 2"},
                        {"cuAddress3", "never taken"},
                        {"cuCity", "Kelowna"},
                        {"cuPhone", "2505550000"},
                        {"cuContact", "Pat"}});
    const int id = scalar("SELECT CustomerID FROM Customer").toInt();
    adodb::Recordset bill;
    Fetch_BVBDefaultAddress(id, bill);
    EXPECT_EQ(bill.value("btName").toString(), "Own Customer");
    EXPECT_EQ(bill.value("btAddress2").toString(), "Floor 2");
    EXPECT_TRUE(bill.field("btAddress3").isNull());
    EXPECT_TRUE(bill.field("btFax").isNull());
    EXPECT_EQ(bill.value("btContact").toString(), "Pat");

    // A set that holds a record already is overwritten in place.
    adodb::Recordset ship;
    // Fills the set with the ERP location MAIN first. The own customer's address then replaces the
    // name but leaves stCode alone, so the code MAIN remains beside the new name.
    Fetch_ACCPACShipTo("1100", ship, "MAIN");
    Fetch_BVSDefaultAddress(id, ship);
    EXPECT_EQ(ship.recordCount(), 1);
    EXPECT_EQ(ship.value("stName").toString(), "Own Customer");
    EXPECT_EQ(ship.value("stCode").toString(), "MAIN");
}

// Without a set of its own the address takes the saved-row read's, which tells its own failure;
// the record it cannot then add is the address procedure's failure, told through its own box
// (the ERP box, whose empty list gives the general box, or the database box, whose list the
// first box has emptied).
TEST_P(QuoteAddressTest, AnAddressTableThatCannotBeReadIsToldByTheReadAndByTheAddress) {
    addRow("Customer",
           {{"CustomerNumber", "OWN1"}, {"cuFullName", "Own Customer"}, {"cuPhone", "555"}});
    // Takes the first row without a condition, which relies on the test's customer being the one
    // row in the table.
    const int id = scalar("SELECT CustomerID FROM Customer").toInt();
    const bool pg = engine() == bvtest::Engine::PostgreSQL;
    // PostgreSQL refuses to drop a table that other objects, such as foreign keys, depend on
    // unless CASCADE is given.
    cnn().execute(pg ? "DROP TABLE BillTo CASCADE" : "DROP TABLE BillTo");
    cnn().execute(pg ? "DROP TABLE ShipTo CASCADE" : "DROP TABLE ShipTo");
    // The first name is the procedure expected in the first box, the second the one expected in
    // the second box. Fetch_ACCPACBillTo, for example, calls Fetch_BVBillTo, so the inner read
    // reports before the outer procedure does.
    struct Case {
        const char* read;
        const char* address;
        std::function<void(adodb::Recordset&)> fetch;
    };
    const Case cases[] = {
        {"modGeneral.Fetch_BVBillTo", "modGeneral.Fetch_ACCPACBillTo",
         [](adodb::Recordset& rs) { Fetch_ACCPACBillTo("1100", rs); }},
        {"modGeneral.Fetch_BVShipTo", "modGeneral.Fetch_ACCPACShipTo",
         [](adodb::Recordset& rs) { Fetch_ACCPACShipTo("1100", rs, "SITE2"); }},
        {"modGeneral.Fetch_BVBillTo", "modGeneral.Fetch_BVBDefaultAddress",
         [id](adodb::Recordset& rs) { Fetch_BVBDefaultAddress(id, rs); }},
        {"modGeneral.Fetch_BVShipTo", "modGeneral.Fetch_BVSDefaultAddress",
         [id](adodb::Recordset& rs) { Fetch_BVSDefaultAddress(id, rs); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // A new responder for each case, so that the count of two boxes and their order belong to
        // this case alone.
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK).answer(ui::vbOK);
        adodb::Recordset rs;
        c.fetch(rs);
        ASSERT_EQ(responder.boxes().size(), 2);
        EXPECT_EQ(responder.boxes()[0].title, "ADO Database Error");
        EXPECT_TRUE(responder.boxes()[0].prompt.contains(QString("In Procedure: ") + c.read));
        // The title is the same for the ERP and the own-customer procedures, so the procedure name
        // in the prompt is what tells the four cases apart.
        EXPECT_EQ(responder.boxes()[1].title, "Bravanto Error");
        EXPECT_TRUE(responder.boxes()[1].prompt.contains(QString("In Procedure: ") + c.address));
        // After both boxes the caller is left with a closed set, not an empty open one as for a
        // missing row.
        EXPECT_FALSE(rs.isOpen());
    }
}

BV_INSTANTIATE_ENGINES(QuoteAddressTest);
