/*
 * Checks what the simulated views work out by themselves when records are written: bare and
 * formatted item numbers, contract prices, and the value lists of coded fields. SetUp writes
 * separator switches and item structures straight into the store; the tests then put and insert
 * through views and confirm the outcome both from the view and by counting table rows. The
 * structures written there decide the formatted numbers, and the price records added in the
 * contract test decide its prices. The closing test parses small catalogue texts and needs no
 * store.
 */
#include "ErpFixture.h"

#include "platform/erpsim/Behaviours.h"
#include "platform/erpsim/Catalogue.h"

using namespace erptest;
namespace behaviours = erp::sim::behaviours;

namespace {

class ErpItems : public ErpEngineTest {
protected:
    void SetUp() override {
        ErpEngineTest::SetUp();
        // The base SetUp may have skipped or failed without ending this function, and store() is
        // needed from here on.
        if (IsSkipped() || HasFatalFailure()) return;
        const auto& cat = erp::sim::Catalogue::instance();
        // "-", "." and the parentheses separate segments; "#" does not.
        store().updateOnlyRecord(
            *cat.view("IC0380"),
            {{"HYHEN", 1}, {"PERIOD", 1}, {"LFTPARENS", 1}, {"RGTPARENS", 1}, {"POUNDSGN", 0}});
        // DELIM0 stands before the first segment and DELIM1 onwards after the position of the same
        // number. The expected texts show the codes at work: 2 gives the hyphen in AB-1234, 6 the
        // period in ABC.1234, 7 and 8 the parentheses in (XY)123, while 1 adds nothing.
        add("IC0320", {{"ITEMBRKID", "STD"},
                       {"SEGMENT1", 1},
                       {"LENGTH1", 2},
                       {"SEGMENT2", 2},
                       {"LENGTH2", 4},
                       {"DELIM0", 1},
                       {"DELIM1", 2},
                       {"DELIM2", 1}});
        // The second position is unused; its hyphen does not appear.
        add("IC0320", {{"ITEMBRKID", "DOT3"},
                       {"SEGMENT1", 1},
                       {"LENGTH1", 3},
                       {"DELIM1", 6},
                       {"SEGMENT2", 0},
                       {"LENGTH2", 2},
                       {"DELIM2", 2},
                       {"SEGMENT3", 3},
                       {"LENGTH3", 3},
                       {"DELIM3", 9}});
        add("IC0320", {{"ITEMBRKID", "PAREN"},
                       {"DELIM0", 7},
                       {"SEGMENT1", 1},
                       {"LENGTH1", 2},
                       {"DELIM1", 8},
                       {"SEGMENT2", 2},
                       {"LENGTH2", 3}});
    }
    void add(const char* view, const QVariantMap& values) {
        store().insertRecord(*erp::sim::Catalogue::instance().view(view), values);
    }
};

TEST_P(ErpItems, formattedItemNumbersFollowTheStructureAndTheAllowedSeparators) {
    struct Case {
        const char* structure;
        const char* item;
        const char* formatted;
    };
    // A separator appears only when characters follow it: AB1 becomes AB-1, but AB stays AB.
    // Characters beyond the last segment are kept, so AB123456 with lengths 2 and 4 becomes
    // AB-123456. For DOT3, ABC1234 splits into ABC, 123 and a left-over 4; the "#" would stand
    // before that 4 but is switched off.
    const Case
        cases[] =
            {
                {"STD", "AB1234", "AB-1234"},
                {"STD", "AB1", "AB-1"},
                {"STD", "AB", "AB"},
                {"STD", "AB123456", "AB-123456"},
                {"DOT3", "ABC1234", "ABC.1234"}, // "#" after the third position is not allowed
                {"PAREN", "XY123", "(XY)123"},
                {"", "AB1234", "AB1234"},
            };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString formatted = behaviours::formatItemNumber(simulator(), c.item, c.structure);
        EXPECT_EQ(formatted, c.formatted);
        // Formatting must be reversible, since the bare number is the one that records hold.
        EXPECT_EQ(behaviours::removeSeparators(simulator(), formatted), c.item);
    }
    // The outer blanks, hyphen, period and parentheses go; "#" stays because SetUp sets POUNDSGN
    // to 0.
    EXPECT_EQ(behaviours::removeSeparators(simulator(), " A#B-1.2(3) "), "A#B123");

    // A new item keeps its number without separators and gets its formatted number.
    auto item = open("IC0310");
    item->init();
    item->put("ITEMNO", "AB-1234");
    item->put("DESC", "Formatted item");
    item->put("ITEMBRKID", "STD");
    item->insert();
    EXPECT_EQ(item->get("ITEMNO").toString(), "AB1234");
    // Records inserted through IC0310 land in the table ICITEM, so the count uses that name and
    // not the view's.
    EXPECT_EQ(countRows("ICITEM", "\"ITEMNO\" = 'AB1234' AND \"FMTITEMNO\" = 'AB-1234'"), 1);
    // An item without a structure is its own formatted number.
    item->init();
    item->put("ITEMNO", "PLAIN9");
    item->insert();
    EXPECT_EQ(countRows("ICITEM", "\"ITEMNO\" = 'PLAIN9' AND \"FMTITEMNO\" = 'PLAIN9'"), 1);

    struct Refusal {
        const char* item;
        const char* structure;
        const char* formatted;
        const char* phrase;
    };
    // AB.1234 loses its period and so collides with the AB1234 inserted above, although it was
    // typed differently. CD-5679 is refused because without its hyphen it is CD5679, not the
    // CD5678 being inserted.
    const Refusal refusals[] = {
        {"AB.1234", "STD", "", "already exists"},
        {"CD5678", "NONE", "", "structure \"NONE\" does not exist"},
        {"CD5678", "STD", "CD-5679", "is not the item number"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.phrase);
        item->init();
        item->put("ITEMNO", r.item);
        item->put("ITEMBRKID", r.structure);
        // The other two cases leave FMTITEMNO unset, as the successful inserts above did.
        if (*r.formatted) item->put("FMTITEMNO", r.formatted);
        const auto e = expectErpError([&] { item->insert(); });
        EXPECT_TRUE(e.description().contains(r.phrase)) << e.description().toStdString();
    }
    // Two of the three refused inserts used CD5678, so a refusal that had already written its row
    // would show here.
    EXPECT_EQ(countRows("ICITEM", "\"ITEMNO\" = 'CD5678'"), 0);

    // An order line takes the formatted number, or the number typed with separators, and
    // holds the item number.
    auto line = open("OE0500");
    // Nothing is read or inserted between put and get, so the put itself must resolve the number
    // and fill in DESC. AB.1234 is not the stored formatted number and can be found only by taking
    // its separators out.
    for (const char* typed : {"AB-1234", "AB.1234", "AB1234"}) {
        SCOPED_TRACE(typed);
        line->init();
        line->put("ITEM", typed);
        EXPECT_EQ(line->get("ITEM").toString(), "AB1234");
        EXPECT_EQ(line->get("DESC").toString(), "Formatted item");
    }
}

TEST_P(ErpItems, contractPricesOfTypesOneToThreeAreWorkedOutByTheErp) {
    // This customer's currency selects the yen record: A100 on the RETAIL list has a price of 100
    // in CAD and one of 1234 in JPY.
    add("AR0024", {{"IDCUST", "3000"}, {"NAMECUST", "Yen Buyer"}, {"CODECURN", "JPY"}});
    // A discount record by customer type in percent; a markup record by customer type in
    // amounts; a yen price.
    add("IC0480", {{"CURRENCY", "CAD"},
                   {"ITEMNO", "A100"},
                   {"PRICELIST", "RETAIL"},
                   {"BASEPRICE", 100},
                   {"PRICETYPE", 1},
                   {"PRICEBASE", 1},
                   {"PRICEFMT", 1},
                   {"PRCNTLVL2", 15}});
    // For customer type 1 the price is the markup cost plus the first level's amount, 40 + 10 =
    // 50; the base price of 70 plays no part. In the record before, customer type 2 gets 15
    // percent off 100, which is 85.
    add("IC0480", {{"CURRENCY", "CAD"},
                   {"ITEMNO", "A200"},
                   {"PRICELIST", "RETAIL"},
                   {"BASEPRICE", 70},
                   {"MARKUPCOST", 40},
                   {"PRICETYPE", 2},
                   {"PRICEBASE", 1},
                   {"PRICEFMT", 2},
                   {"AMOUNTLVL1", 10}});
    add("IC0480", {{"CURRENCY", "JPY"},
                   {"ITEMNO", "A100"},
                   {"PRICELIST", "RETAIL"},
                   {"BASEPRICE", 1234},
                   {"PRICEBASE", 1}});
    struct Case {
        const char* customer;
        const char* item;
        int type, customerType;
        double discPercent, discAmount, expected;
    };
    // With contract type 1, customer type 0 gets the plain base price and 7, which has no level,
    // gets 0. Type 2 takes a percentage off, 100 less 12.5 percent being 87.5, and type 3 an
    // amount, 100 - 30 = 70. For yen, 1234 less 12.5 percent is 1079.75, rounded to 1080.
    const Case cases[] = {
        {"1100", "A100", 1, 2, 0, 0, 85},      {"1100", "A100", 1, 0, 0, 0, 100},
        {"1100", "A100", 1, 7, 0, 0, 0},       {"1100", "A200", 1, 1, 0, 0, 50},
        {"1100", "A100", 2, 0, 12.5, 0, 87.5}, {"1100", "A100", 3, 0, 0, 30, 70},
        {"3000", "A100", 2, 0, 12.5, 0, 1080}, // yen: no decimals
        {"1200", "B300", 2, 0, 10, 0, 0},      // no price record
        {"1100", "A100", 6, 0, 0, 0, 5},       // fixed price: CALCPRICE as put
    };
    auto contract = open("IC0274");
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 type %3").arg(c.customer, c.item).arg(c.type).toStdString());
        contract->init();
        contract->put("CUSTNO", c.customer);
        contract->put("PRICEBY", 2);
        contract->put("ITEMNO", c.item);
        contract->put("PRICELIST", "RETAIL");
        contract->put("PRICETYPE", c.type);
        contract->put("CUSTTYPE", c.customerType);
        contract->put("DISCPER", c.discPercent);
        contract->put("DISCAMT", c.discAmount);
        // No other case expects 5, so a price that insert failed to work out would stand out, even
        // where the right result is 0.
        contract->put("CALCPRICE", 5);
        contract->insert();
        EXPECT_DOUBLE_EQ(contract->get("CALCPRICE").toDouble(), c.expected);
        // Reading the record back shows that the price was stored, and not merely left in the view
        // by insert.
        contract->put("CUSTNO", c.customer, false);
        contract->put("PRICEBY", 2, false);
        contract->put("ITEMNO", c.item, false);
        contract->put("PRICELIST", "RETAIL", false);
        ASSERT_TRUE(contract->read());
        EXPECT_DOUBLE_EQ(contract->get("CALCPRICE").toDouble(), c.expected);
        // Several cases share customer, item and price list, so each must clear its record away
        // before the next insert; the final count relies on this too.
        contract->remove();
    }

    // An update works the price out again; a category contract has no price of its own.
    contract->init();
    contract->put("CUSTNO", "1100");
    contract->put("PRICEBY", 2);
    contract->put("ITEMNO", "A100");
    contract->put("PRICELIST", "RETAIL");
    contract->put("PRICETYPE", 2);
    contract->put("DISCPER", 10);
    contract->insert();
    // The insert gave 100 less 10 percent, 90; after the update the row must hold 80.
    contract->put("DISCPER", 20);
    contract->update();
    EXPECT_EQ(countRows("IC0274", "\"ITEMNO\" = 'A100' AND \"CALCPRICE\" = 80"), 1);
    contract->init();
    contract->put("CUSTNO", "1100");
    // The discount is put here as well, but a category has no base price to take it from, so 0 is
    // stored.
    contract->put("PRICEBY", 1);
    contract->put("CATEGORY", "GEN");
    contract->put("PRICETYPE", 2);
    contract->put("DISCPER", 10);
    contract->insert();
    EXPECT_EQ(countRows("IC0274", "\"CATEGORY\" = 'GEN' AND \"CALCPRICE\" = 0"), 1);

    struct Refusal {
        const char* customer;
        int by;
        const char* item;
    };
    // The cases are an unknown customer, an unknown item and a PRICEBY that is neither 1, used
    // above for a category, nor 2, used for an item.
    for (const Refusal& r :
         {Refusal{"7777", 2, "A100"}, Refusal{"1100", 2, "NOSUCH"}, Refusal{"1100", 3, "A100"}}) {
        contract->init();
        contract->put("CUSTNO", r.customer);
        contract->put("PRICEBY", r.by);
        contract->put("ITEMNO", r.item);
        contract->put("PRICETYPE", 2);
        EXPECT_THROW(contract->insert(), erp::Error);
    }
    // What remains is the item contract at 80 and the category contract; the cases of the loop
    // removed theirs and the refused inserts added none.
    EXPECT_EQ(countRows("IC0274"), 2);
}

TEST_P(ErpItems, codedFieldsCarryTheirPresentationLists) {
    auto sets = open("IC0100");
    const erp::Field& method = sets->field(sets->fieldIndex("COSTMETHOD"));
    EXPECT_EQ(method.presentationType, erp::kPresentationList);
    // Asserted, not just expected, because the list is indexed below. presentationText() looks a
    // text up by its coded value, while presentation[3] is a position; a value outside the list
    // gives an empty text.
    ASSERT_EQ(method.presentation.size(), 6);
    EXPECT_EQ(method.presentationText(2), "FIFO");
    EXPECT_EQ(method.presentation[3].text, "Standard Cost");
    EXPECT_EQ(method.presentationText(9), "");
    const erp::Field& desc = sets->field(sets->fieldIndex("DESC"));
    EXPECT_EQ(desc.presentationType, 0);
    EXPECT_TRUE(desc.presentation.isEmpty());
    auto contract = open("IC0274");
    EXPECT_EQ(contract->field(contract->fieldIndex("PRICETYPE")).presentationText(6),
              "Fixed Price");
}

BV_INSTANTIATE_ENGINES(ErpItems);

TEST(ErpCatalogueLists, listsAreDeclaredAfterTheirFields) {
    // The range {1-2} declares FLAG1 and FLAG2, and one LIST line with the same range serves both.
    // KIND is a text field, so its list is keyed by character code: 89 is Y. The comma inside the
    // quotes belongs to the text.
    const auto cat = erp::sim::Catalogue::parse("VIEW XX0001 XX XX0001 \"Test\"\n"
                                                "FIELD FLAG{1-2} B \"Flag\"\n"
                                                "LIST FLAG{1-2} 0 \"No\" 1 \"Yes\"\n"
                                                "FIELD KIND T1\n"
                                                "LIST KIND 89 \"Yes, always\" 78 \"No\"\n");
    const erp::sim::ViewDef* v = cat->view("XX0001");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->field("FLAG2")->presentationText(1), "Yes");
    EXPECT_EQ(v->field("FLAG1")->presentation[0].text, "No");
    EXPECT_EQ(v->field("KIND")->presentationText(QChar('Y').unicode()), "Yes, always");
    // In turn: a list for a field that was not declared, a last value without a text, and a value
    // that is not a number.
    const char* const malformed[] = {
        "VIEW XX0001 XX XX0001 \"Test\"\nLIST NOSUCH 1 \"One\"\n",
        "VIEW XX0001 XX XX0001 \"Test\"\nFIELD A I\nLIST A 1 \"One\" 2\n",
        "VIEW XX0001 XX XX0001 \"Test\"\nFIELD A I\nLIST A one \"One\"\n",
    };
    for (const char* text : malformed)
        EXPECT_THROW(erp::sim::Catalogue::parse(text), erp::sim::Refusal) << text;
}

} // namespace
