/*
 * Checks how the ERP's order, credit-note, item-location and price views behave, by putting fields
 * into a record and reading back both what the view works out and what reaches the tables. An
 * order is built from three views composed with each other: the header is begun and given a
 * customer, lines are inserted under it, process works out the totals, and the header's insert
 * writes the whole document. Until then the lines live only in the views, which is why row counts
 * are taken with countRows beside them. Fixed numbers such as ORD000001 hold because a test starts
 * on a store without earlier documents.
 */
#include "ErpFixture.h"

using namespace erptest;

namespace {

class ErpBehaviour : public ErpEngineTest {
protected:
    // The views of an order transfer: header, lines, comments.
    void openOrder() {
        // All three views must exist before the first compose, because each one is handed pointers
        // to the others. The position in a list tells a view which partner it gets, so a nullptr
        // keeps the place of a partner that is not opened; dropping it would move the comments
        // into the wrong slot.
        header = open("OE0520");
        lines = open("OE0500");
        comments = open("OE0180");
        header->compose({lines.get(), nullptr, comments.get()});
        lines->compose({header.get(), nullptr});
        comments->compose({header.get(), nullptr, lines.get()});
    }
    // Needs openOrder and a begun header. The inserted line stays the current record of the lines
    // view, so a caller can read ITEM, DETAILNUM or UNITCONV straight afterwards. The price is
    // passed as text with two decimals, so 50 is put as "50.00".
    void addLine(const QString& item, double qty, double price, const QString& unit = "EA") {
        lines->recordClear();
        lines->recordCreate(0);
        lines->put("LINETYPE", 1);
        lines->put("ITEM", item);
        lines->put("LOCATION", "1");
        lines->put("ORDUNIT", unit);
        lines->put("QTYORDERED", qty);
        lines->put("UNITPRICE", QString::number(price, 'f', 2));
        lines->put("TCLASS1", 1);
        lines->put("TCLASS2", 1);
        lines->insert();
    }
    // Members rather than locals of openOrder: compose receives bare pointers, so the views have
    // to outlive that call and stay alive while the test uses any of them.
    std::unique_ptr<erp::View> header, lines, comments;
};

TEST_P(ErpBehaviour, anOrderIsNumberedTakesCustomerDefaultsAndTotalsItsTaxes) {
    openOrder();
    header->recordClear();
    header->recordCreate(0);
    const QString number = header->get("ORDNUMBER").toString();
    EXPECT_EQ(number, "ORD000001");
    // Only the customer number is put; the billing name, group, terms, tax group, authorities and
    // salesperson read below are filled in by this put.
    header->put("CUSTOMER", "1100");
    EXPECT_EQ(header->get("BILNAME").toString(), "Acme Corp");
    EXPECT_EQ(header->get("CUSTGROUP").toString(), "RTL");
    EXPECT_EQ(header->get("TERMS").toString(), "N30");
    EXPECT_EQ(header->get("TAXGROUP").toString(), "BC");
    EXPECT_EQ(header->get("TAUTH2").toString(), "PST");
    EXPECT_EQ(header->get("SALESPER1").toString(), "JS");
    header->put("SHIPTO", "WH1");
    EXPECT_EQ(header->get("SHPNAME").toString(), "Acme Warehouse");

    // Lines take the formatted item number and are numbered as they are inserted.
    addLine("A-100", 2, 100.00);
    EXPECT_EQ(lines->get("ITEM").toString(), "A100");
    EXPECT_EQ(lines->get("DETAILNUM").toInt(), 1);
    comments->recordClear();
    comments->recordCreate(0);
    // The comment is tied to its line by the line's DETAILNUM, so it has to be entered while the
    // first line is still the current record, before the next addLine.
    comments->put("DETAILNUM", lines->get("DETAILNUM"));
    comments->put("COINTYPE", 1);
    comments->put("COIN", "Leave at the back door");
    comments->insert();
    addLine("A200", 1, 50.00, "BOX");
    EXPECT_EQ(lines->get("DETAILNUM").toInt(), 2);
    EXPECT_EQ(lines->get("UNITCONV").toDouble(), 12.0);
    // Two lines are inserted by now, yet the table is empty: line inserts are held back until the
    // header is inserted.
    EXPECT_EQ(countRows("OE0500"), 0);

    // Worked through: 2 x 100.00 + 1 x 50.00 = 250.00; 5% of that is 12.50 and 7% is 17.50, which
    // together give 280.00 due.
    header->process();
    EXPECT_DOUBLE_EQ(header->get("INVSUBTOT").toDouble(), 250.00);
    EXPECT_DOUBLE_EQ(header->get("TAMOUNT1").toDouble(), 12.50);
    EXPECT_DOUBLE_EQ(header->get("TAMOUNT2").toDouble(), 17.50);
    EXPECT_DOUBLE_EQ(header->get("TERMTTLDUE").toDouble(), 280.00);
    header->update(); // before the insert: does nothing
    header->insert();
    EXPECT_EQ(countRows("OE0520", "\"ORDNUMBER\" = 'ORD000001' AND \"TERMTTLDUE\" = 280"), 1);
    EXPECT_EQ(countRows("OE0500", "\"ORDUNIQ\" = 1"), 2);
    EXPECT_EQ(countRows("OE0180", "\"ORDUNIQ\" = 1 AND \"DETAILNUM\" = 1"), 1);
    // One BOX of A200 holds 12 units, so the quantity on sales order grows by 12 and not by the 1
    // that was ordered.
    EXPECT_EQ(countRows("IC0290", "\"ITEMNO\" = 'A200' AND \"QTYSALORDR\" = 12"), 1);
    EXPECT_EQ(header->get("ONHOLD").toInt(), 0);

    // The lines are found again by the order's key.
    lines->cancel();
    lines->order(0);
    lines->browse("ORDUNIQ = " + header->get("ORDUNIQ").toString(), true);
    int n = 0;
    while (lines->fetch())
        ++n;
    EXPECT_EQ(n, 2);
    // Beginning the next order shows that the inserted one used up exactly one number.
    header->recordClear();
    header->recordCreate(0);
    EXPECT_EQ(header->get("ORDNUMBER").toString(), "ORD000002");
}

// A begun order or note takes its number when the number is read, processed or inserted; one
// begun only to browse, cleared or given a number by hand takes none, so the numbers the ERP
// gives out follow each other.
TEST_P(ErpBehaviour, aBegunDocumentTakesItsNumberOnlyWhenItIsNeeded) {
    openOrder();
    header->init();
    header->put("CUSTOMER", "1100");
    addLine("A100", 1, 10);
    header->insert(); // numbered by the insert itself
    EXPECT_EQ(header->get("ORDNUMBER").toString(), "ORD000001");
    // This begun record is used for browsing only. Had it taken a number, the order processed
    // further down would not be ORD000002.
    header->init();
    header->order(1);
    header->browse("CUSTOMER = \"1100\"", true);
    EXPECT_TRUE(header->fetch());
    header->init();
    // Three more begun records are dropped here: one cleared, one begun anew and numbered by hand
    // as HAND1, and that one replaced by a further init. None of them may use up a number.
    header->recordClear();
    header->init();
    header->put("ORDNUMBER", "HAND1");
    header->init();
    // Here process alone takes the number, and get merely shows it; after the next init it is the
    // get that takes ORD000003.
    header->process();
    EXPECT_EQ(header->get("ORDNUMBER").toString(), "ORD000002");
    header->init();
    EXPECT_EQ(header->get("ORDNUMBER").toString(), "ORD000003");

    auto note = open("OE0240");
    note->init();
    // The first note is given up unread, so the second one still gets CN000001.
    note->init();
    EXPECT_EQ(note->get("CRDNUMBER").toString(), "CN000001");
}

// The second tax is contained in the price: 107 / 1.07 = 100, leaving 7.00 as tax. The first tax
// is added on top and is worked out on the full 107, which makes 5.35. The amount due is therefore
// 107 + 5.35 = 112.35, with the 7.00 not added again.
TEST_P(ErpBehaviour, includedTaxIsTakenOutOfThePrice) {
    openOrder();
    header->init();
    header->put("CUSTOMER", "2000");
    lines->init();
    lines->put("ITEM", "A100");
    lines->put("LOCATION", "1");
    lines->put("QTYORDERED", 1);
    lines->put("UNITPRICE", 107);
    lines->put("TINCLUDED2", 1);
    lines->insert();
    header->process();
    EXPECT_DOUBLE_EQ(header->get("TAMOUNT2").toDouble(), 7.00);
    EXPECT_DOUBLE_EQ(header->get("TAMOUNT1").toDouble(), 5.35);
    EXPECT_DOUBLE_EQ(header->get("TERMTTLDUE").toDouble(), 112.35);
}

TEST_P(ErpBehaviour, creditChecksHoldTheOrderUntilAnApproverTakesItOff) {
    openOrder();
    header->init();
    header->put("CUSTOMER", "1400"); // limit 1000, balance 950
    addLine("A100", 1, 100);
    // The balance of 950 plus an order of at least 100 passes the limit of 1000. The insert still
    // succeeds; it puts the order on hold and leaves a warning in the session instead of throwing.
    header->insert();
    EXPECT_EQ(header->get("ONHOLD").toInt(), 1);
    ASSERT_EQ(session().errors().count(), 1);
    EXPECT_EQ(session().errors().item(0).priority, erp::priWarning);
    session().errors().clear();

    struct Approval {
        const char* user;
        const char* password;
        bool accepted;
    };
    const Approval approvals[] = {
        {"KLEE", "KLEE", false},    // no credit right
        {"JSMITH", "wrong", false}, // bad password
        {"OLDUSER", "OLD", false},  // disabled
        {"JSMITH", "SECRET1", true},
    };
    // The four fields are put afresh for each attempt, so an attempt does not lean on what a
    // refused update left in the record. The refused ones come first: once an approval is accepted
    // the order is off hold and there is nothing left to refuse.
    for (const Approval& a : approvals) {
        SCOPED_TRACE(a.user);
        header->put("OVERCREDIT", "1");
        header->put("APPROVEBY", a.user);
        header->put("APPPASSWRD", a.password);
        header->put("ONHOLD", "0");
        if (a.accepted) {
            header->update();
        } else {
            EXPECT_THROW(header->update(), erp::Error);
        }
    }
    EXPECT_EQ(countRows("OE0520", "\"ONHOLD\" = 0 AND \"APPROVEBY\" = 'JSMITH'"), 1);
    // The approval password is never stored.
    EXPECT_EQ(countRows("OE0520", "\"APPROVEBY\" = 'JSMITH'"), 1);
    EXPECT_TRUE(header->get("APPPASSWRD").toString().isEmpty());

    // A customer on hold puts the order on hold; an unknown customer is refused at the put.
    header->init();
    header->put("CUSTOMER", "1300");
    EXPECT_EQ(header->get("ONHOLD").toInt(), 1);
    EXPECT_THROW(header->put("CUSTOMER", "7777"), erp::Error);
    EXPECT_THROW(header->put("CUSTOMER", "9000"), erp::Error);
}

// Signing on, opening the view and filling the header all work without the right; it is the insert
// that asks for it. The second session uses the fixture's store, so countRows sees what it would
// have written, while the error goes to its own list.
TEST_P(ErpBehaviour, ordersNeedTheRightToEnterThem) {
    erp::Session klee;
    klee.signOn(m_store, "KLEE", "klee", QDate(2024, 3, 15));
    auto h = klee.openView("OE0520", "OE");
    h->init();
    h->put("CUSTOMER", "1100");
    EXPECT_THROW(h->insert(), erp::Error);
    EXPECT_TRUE(klee.errors().item(0).description.contains("may not enter sales orders"));
    EXPECT_EQ(countRows("OE0520"), 0);
}

TEST_P(ErpBehaviour, itemLocationsAreAddedForKnownLocationsOnly) {
    auto il = open("IC0290");
    il->recordClear();
    il->recordCreate(0);
    il->put("ITEMNO", "A100");
    il->process();
    il->put("LOCATION", "2");
    il->insert();
    il->put("LOCATION", "2", false);
    ASSERT_TRUE(il->read());
    EXPECT_EQ(il->get("LOCDESC").toString(), "East Warehouse");
    il->update();
    il->recordClear();
    il->recordCreate(0);
    il->put("ITEMNO", "A100");
    il->put("LOCATION", "99");
    EXPECT_THROW(il->insert(), erp::Error);
    // One row existed before, location 2 was added, and the refused location 99 left nothing
    // behind.
    EXPECT_EQ(countRows("IC0290", "\"ITEMNO\" = 'A100'"), 2);

    // An order line at a location without the item adds it when asked to.
    openOrder();
    header->init();
    header->put("CUSTOMER", "1100");
    lines->init();
    lines->put("ITEM", "A200");
    lines->put("LOCATION", "3");
    lines->put("QTYORDERED", 1);
    EXPECT_THROW(lines->insert(), erp::Error);
    // The refused insert keeps the line's fields, so setting ADDTOILOC on the same record is
    // enough to try again. The new IC0290 row is there at once, although the order's header is
    // never inserted.
    lines->put("ADDTOILOC", 1);
    lines->insert();
    EXPECT_EQ(countRows("IC0290", "\"ITEMNO\" = 'A200' AND \"LOCATION\" = '3'"), 1);
}

TEST_P(ErpBehaviour, pricesAndOptionalFieldsKeepTheirOtherNames) {
    auto price = open("IC0480");
    EXPECT_EQ(price->get("CURRENCY").toString(), "CAD");
    price->init();
    price->put("ITEMNO", "A100");
    price->put("PRICELIST", "RETAIL");
    price->put("BASEPRICE", "19.95");
    price->insert();
    // A second view reads the price back by its key, so the value comes from the stored row and
    // not from the record that was just filled. It is written as BASEPRICE and read as DBASEPRICE;
    // the optional field below likewise goes in as VALIFTEXT and comes out as VALUE.
    auto reader = open("IC0480");
    reader->put("ITEMNO", "A100");
    reader->put("PRICELIST", "RETAIL");
    ASSERT_TRUE(reader->read());
    EXPECT_DOUBLE_EQ(reader->get("DBASEPRICE").toDouble(), 19.95);

    auto opt = open("AR0400");
    opt->init();
    opt->put("IDCUST", "1100");
    opt->put("OPTFIELD", "CIGLEVEL");
    opt->put("VALIFTEXT", "GOLD");
    opt->insert();
    opt->init();
    opt->browse("IDCUST = \"1100\" AND OPTFIELD = \"CIGLEVEL\"", true);
    ASSERT_TRUE(opt->fetch());
    EXPECT_EQ(opt->get("VALUE").toString(), "GOLD");
}

TEST_P(ErpBehaviour, creditNotesAndPrintSessionsAreNumbered) {
    auto note = open("OE0240");
    auto noteLines = open("OE0220");
    note->compose({noteLines.get(), nullptr, nullptr, nullptr});
    noteLines->compose({note.get(), nullptr, nullptr, nullptr});
    note->init();
    note->put("CUSTOMER", "1100");
    note->put("GOCALCTAX", 1);
    noteLines->init();
    noteLines->put("LINENUM", -1);
    noteLines->put("ITEM", "A100");
    noteLines->put("QTYRETURN", "2");
    noteLines->put("UNITPRICE", "10.00");
    noteLines->insert();
    // 2 x 10.00 = 20.00, plus 5% (1.00) and 7% (1.40), gives 22.40.
    note->process();
    EXPECT_DOUBLE_EQ(note->get("CRDNETWTX").toDouble(), 22.40);
    // The number is known before the insert, as an order's is.
    EXPECT_EQ(note->get("CRDNUMBER").toString(), "CN000001");
    note->insert();
    EXPECT_EQ(note->get("CRDNUMBER").toString(), "CN000001");
    EXPECT_EQ(countRows("OE0220", "\"LINENUM\" = -1 AND \"CRDUNIQ\" = 1"), 1);

    auto print = open("OE0270");
    print->recordClear();
    print->recordCreate(0);
    print->put("OPTYPE", 13, false);
    print->put("FROMORDER", "ORD000001");
    print->process();
    EXPECT_GT(print->get("SESHNDL").toInt(), 0);
}

BV_INSTANTIATE_ENGINES(ErpBehaviour);

} // namespace
