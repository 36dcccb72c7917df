// Pricing units and factors, cost prices, the price-override check, own item prices and the
// user's price permission.
#include "PricingFixture.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

using namespace modGeneral;

namespace {
// Kept apart from OwnItemsTest, although it adds nothing to the base, because the two suites are
// instantiated at the end of the file over different parameter sets.
class UnitsCostsTest : public bvtest::PricingTest {};
class OwnItemsTest : public bvtest::PricingTest {
protected:
    // A null QVariant as the stock unit is stored as NULL, which is how a test gets an item
    // without one. The key has to be read straight after the insert, before another insert on the
    // same connection replaces it.
    int addItem(const QVariant& stockUnit) {
        cnn().execute("INSERT INTO Items (ItemNumber, itStructureCode, itCategory, itAccountSet, "
                      "itPriceList, itStockUnit) VALUES (?, 'STD', 'PXC', 'STD', 'PXL', ?)",
                      {QString("OWN%1").arg(++m_items), stockUnit});
        return cnn().lastInsertId().toInt();
    }
    // The factor is a QVariant so that a missing factor (NULL) and a factor of 0 can both be
    // stored; the tests below expect different results for the two. A stocking value of 1 marks
    // the unit whose factor Return_BVBaseConvFactor reads.
    void addUnit(int itemId, const QString& unit, const QVariant& factor, int stocking) {
        cnn().execute("INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) "
                      "VALUES (?, ?, ?, ?)",
                      {itemId, unit, factor, stocking});
    }
    // Incremented before use, so the items of one test are OWN1, OWN2 and so on. GoogleTest builds
    // a new fixture object for each test, which starts the count again.
    int m_items = 0;
};
} // namespace

// The result is the cost column chosen by the method, divided by the record's COSTCONV. At
// location 1, method 1 gives 120 / 12 = 10, method 3 gives 30 / 12 = 2.5 and method 4 gives 60 /
// 12 = 5. Methods 2, 5 and 6 give -1 there, and so does location 2, which has no record. A blank
// item or location gives 0 instead.
TEST_P(UnitsCostsTest, CostPriceByCostingMethod) {
    insert("IC0290", {{"ITEMNO", "PX100"},
                      {"LOCATION", "1"},
                      {"AVGCOST", 120},
                      {"LASTCOST", 30},
                      {"STDCOST", 60},
                      {"RECENTCOST", 0},
                      {"COST1", 99},
                      {"COSTCONV", 12}});
    // A factor that does not divide evenly: 10 / 3 has to come back unrounded.
    insert("IC0290", {{"ITEMNO", "PX100"}, {"LOCATION", "3"}, {"AVGCOST", 10}, {"COSTCONV", 3}});
    insert("IC0290", {{"ITEMNO", "PX100"}, {"LOCATION", "4"}, {"AVGCOST", 7}, {"COSTCONV", 0}});
    struct Row {
        const char* item;
        const char* location;
        short method;
        double expected;
    } rows[] = {
        {"PX100", "1", 1, 10},       {"PX100", "1", 3, 2.5}, {"PX100", "1", 4, 5},
        {"PX100", "1", 5, -1},       {"PX100", "1", 2, -1},  {"PX100", "1", 6, -1},
        {"PX100", "2", 1, -1},       {"PX100", " ", 1, 0},   {"", "1", 1, 0},
        {"PX100", "3", 1, 10.0 / 3},
    };
    ui::ScriptedResponder responder;
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(Return_CostPrice(r.item, r.location, "BOX", r.method), r.expected)
            << r.item << " at '" << r.location << "' method " << r.method;
    // Both -1 and 0 are silent results, so a caller has to look at the value itself to tell that
    // no cost was found.
    EXPECT_TRUE(responder.boxes().isEmpty());
    // A record without a costing factor fails its division: told, the cost stands undivided.
    responder.answer(ui::vbOK);
    // The box is told and the call still returns: AVGCOST 7 comes back as it is stored.
    EXPECT_DOUBLE_EQ(Return_CostPrice("PX100", "4", "BOX", 1), 7);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes().at(0).prompt.contains("Division by zero"));
    EXPECT_TRUE(responder.boxes().at(0).prompt.contains("modGeneral.Return_CostPrice"));
    // A lock that persists before the record is read leaves nothing asked, not "no cost".
    g_objSession->store().simulateLocks(1000);
    // The same call gave 10 in the table above. Under the lock it gives 0, the value for a blank
    // key, and not the -1 of a missing record.
    EXPECT_DOUBLE_EQ(Return_CostPrice("PX100", "1", "BOX", 1), 0);
    g_objSession->store().simulateLocks(0);
    // The responder keeps its boxes for the whole test, so a count still at 1 shows that the lock
    // was not told to the user.
    EXPECT_EQ(responder.boxes().size(), 1);
}

// Each price record carries two units with their factors, and the release decides which pair
// counts. With PXL, 53A and a blank release take BASEUNIT and BASECONV (EA, 1), while 55A takes
// DBASEUNIT and DBASECONV (BOX, 12). PXZ stores 0 in both factors and the answer is 1, so a caller
// never gets a zero factor from it.
TEST_P(UnitsCostsTest, PricingUnitAndFactorByRelease) {
    price("PXL", {{"BASEUNIT", "EA"}, {"DBASEUNIT", "BOX"}, {"BASECONV", 1}, {"DBASECONV", 12}});
    price("PXZ", {{"BASECONV", 0}, {"DBASECONV", 0}});
    struct Row {
        const char* release;
        const char* list;
        const char* unit;
        double factor;
    } rows[] = {
        {"53A", "PXL", "EA", 1}, {"", "PXL", "EA", 1}, {"55A", "PXL", "BOX", 12},
        {"60A", "PXZ", "EA", 1}, {"60A", "", "", 1},
    };
    for (const Row& r : rows) {
        g_strVersionIC = r.release;
        // Declared inside the loop because the calls write to it: a currency filled in by one row
        // would otherwise hide what the next row does.
        QString currency = " ";
        bvPriceLine line;
        EXPECT_EQ(Return_BaseUnit("PX100", r.list, currency, true, "", line), r.unit)
            << r.release << " " << r.list;
        EXPECT_DOUBLE_EQ(Return_BaseConvFactor("PX100", r.list, currency, true, line), r.factor)
            << r.release << " " << r.list;
        // A blank price list leaves the currency alone; otherwise it is the home currency.
        EXPECT_EQ(currency, QString(r.list).isEmpty() ? " " : "CAD");
        // The line's price list is written when another list had to answer. Here the list asked
        // for answers or is blank, so the optional stays empty.
        EXPECT_FALSE(line.dePriceList.has_value());
    }
}

// PXN has no price record in this test, so each lookup starts with a miss. The company default
// list is tried next. The further list PXF answers when the default is PXN itself and the user's
// setting is on.
TEST_P(UnitsCostsTest, PricingUnitFallbacksAndWarnings) {
    price("PXL", {{"DBASEUNIT", "CS"}, {"DBASECONV", 6}});
    price("PXF", {{"DBASEUNIT", "PK"}, {"DBASECONV", 4}});
    QString currency = "CAD";
    ui::ScriptedResponder responder;

    // The company default price list, written into the line.
    setDefaults(1, "PXL", 0);
    bvPriceLine line;
    // PXF is offered here too, but PXL has a record and comes first, so the unit is CS and not PK.
    EXPECT_EQ(Return_BaseUnit("PX100", "PXN", currency, true, "PXF", line), "CS");
    EXPECT_EQ(line.dePriceList, "PXL");
    // A new line, so that the list found in it can only have been written by the factor lookup and
    // not left over from the unit lookup.
    bvPriceLine line2;
    EXPECT_DOUBLE_EQ(Return_BaseConvFactor("PX100", "PXN", currency, true, line2), 6);
    EXPECT_EQ(line2.dePriceList, "PXL");

    // The company default is the line's own list: the further list, by the user's setting.
    setDefaults(1, "PXN", 0);
    setItemPriceListFallback(true);
    bvPriceLine line3;
    EXPECT_EQ(Return_BaseUnit("PX100", "PXN", currency, true, "PXF", line3), "PK");
    EXPECT_EQ(line3.dePriceList, "PXF");
    EXPECT_TRUE(responder.boxes().isEmpty());

    // Nothing found: one box for a quote with a customer.
    responder.answer(ui::vbOK).answer(ui::vbOK);
    // The fallback setting is still on, but the further list is blank and the default is the
    // missing PXN, so no list is left to try. One answer is queued for each of the two calls.
    bvPriceLine line4;
    EXPECT_EQ(Return_BaseUnit("PX100", "PXN", currency, true, "", line4), "");
    // The user is warned, yet the factor is still 1, so a caller can go on multiplying or dividing
    // by it.
    EXPECT_DOUBLE_EQ(Return_BaseConvFactor("PX100", "PXN", currency, true, line4), 1);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].title, "Base Pricing Unit Unavailable");
    EXPECT_EQ(responder.boxes()[0].prompt,
              "A Base Pricing Unit of Measure, based on the customer\r\n"
              "Price List and Currency, could not be found.\r\n"
              "Please configure the Item pricing to include\r\n"
              "the correct Pricing Unit of Measure.");
    EXPECT_EQ(responder.boxes()[1].title, "Base Pricing Unit Conversion Factor Unavailable");
    EXPECT_TRUE(responder.boxes()[1].prompt.startsWith(
        "A Base Pricing Unit conversion factor, based on the customer\r\n"));

    // No box without a customer, or when the caller asks for none.
    g_udtQuote.AccPacID.clear();
    EXPECT_FALSE(Has_Customer());
    EXPECT_EQ(Return_BaseUnit("PX100", "PXN", currency, true, "", line4), "");
    g_udtQuote.CustFrom = 1;
    g_udtQuote.CustomerID = 7;
    EXPECT_TRUE(Has_Customer());
    // There is a customer again, so it is the false argument alone that keeps the box away.
    EXPECT_EQ(Return_BaseUnit("PX100", "PXN", currency, false, "", line4), "");
    EXPECT_EQ(responder.boxes().size(), 2);
}

// A quoted price is no override when it equals one of the prices the record itself yields. For 53A
// and PXL these include the base price 100 and its discounts, 100 - 10% = 90 and 100 - 20% = 80;
// 85 matches none of them. For 55A the base is DBASEPRICE, so 200 and 200 - 10% = 180 match and
// 100 does not.
TEST_P(UnitsCostsTest, PriceOverrideComparesWithTheRecordsOwnPrices) {
    price("PXL", {{"PRCNTLVL1", 10},
                  {"PRCNTLVL2", 20},
                  {"PRCNTLVL3", 0},
                  {"PRCNTLVL4", 0},
                  {"PRCNTLVL5", 0},
                  {"DBASEPRICE", 200}});
    // Markup cost 40 plus amounts 10 to 50.
    price("PXM", {{"PRICETYPE", 2},
                  {"PRICEFMT", 2},
                  {"MARKUPCOST", 40},
                  {"AMOUNTLVL1", 10},
                  {"AMOUNTLVL2", 20},
                  {"AMOUNTLVL3", 30},
                  {"AMOUNTLVL4", 40},
                  {"AMOUNTLVL5", 50},
                  {"PRCNTLVL1", 5},
                  {"PRCNTLVL2", 5},
                  {"PRCNTLVL3", 5},
                  {"PRCNTLVL4", 5},
                  {"PRCNTLVL5", 5}});
    // 89.996 would be 90.00 after rounding to cents, but it counts as an override, so the
    // comparison is finer than a cent. For PXM, 40 + 10 = 50 and 40 + 50 = 90 match, as does the
    // base price 100. A list without a record makes the price an override.
    struct Row {
        const char* release;
        const char* list;
        double quoted;
        bool overridden;
    } rows[] = {
        {"53A", "PXL", 100, false},
        {"53A", "PXL", 90, false},
        {"53A", "PXL", 80, false},
        {"53A", "PXL", 85, true},
        {"53A", "PXL", 89.996, true},
        {"55A", "PXL", 100, true},
        {"55A", "PXL", 180, false},
        {"55A", "PXL", 200, false},
        {"60A", "PXM", 50, false},
        {"60A", "PXM", 90, false},
        {"60A", "PXM", 100, false},
        // 5 percent off the base price is not a price of a markup record.
        {"60A", "PXM", 95, true},
        {"60A", "NONE", 100, true},
    };
    for (const Row& r : rows) {
        g_strVersionIC = r.release;
        // The result is an optional, and an empty one equals neither true nor false, so a row that
        // got no answer would fail here whatever it expects.
        EXPECT_EQ(Check_APPriceOverRide("CAD", "PX100", r.list, r.quoted), r.overridden)
            << r.release << " " << r.list << " " << r.quoted;
    }
    // A blank currency, item or price list gives no answer at all, which a caller has to tell
    // apart from "not overridden".
    EXPECT_FALSE(Check_APPriceOverRide(" ", "PX100", "PXL", 100).has_value());
    EXPECT_FALSE(Check_APPriceOverRide("CAD", "", "PXL", 100).has_value());
    EXPECT_FALSE(Check_APPriceOverRide("CAD", "PX100", " ", 100).has_value());
}

// Item numbers match with or without their separators, so PX-100 finds the records of PX100, and
// blanks around the price list are ignored. An unknown or empty item gives an empty default list
// and not an error.
TEST_P(UnitsCostsTest, ItemPriceListsFoundWithOrWithoutSeparators) {
    price("PXL");
    EXPECT_TRUE(Verify_ItemPriceList("PX100", "PXL"));
    EXPECT_TRUE(Verify_ItemPriceList("PX-100", " PXL "));
    EXPECT_FALSE(Verify_ItemPriceList("PX100", "PXN"));
    EXPECT_FALSE(Verify_ItemPriceList(" ", "PXL"));
    EXPECT_EQ(Get_APItemDefaultPriceList("PX-100"), "PXD");
    EXPECT_EQ(Get_APItemDefaultPriceList("NOITEM"), "");
    EXPECT_EQ(Get_APItemDefaultPriceList(""), "");
}

TEST_P(OwnItemsTest, OwnItemPricesUnitsAndFactors) {
    const int item = addItem("EA");
    const int bare = addItem(QVariant());
    // EA is the item's stock unit, but BOX carries the stocking mark. The two differ on purpose:
    // Return_BVBaseUnit answers from the item (EA), Return_BVBaseConvFactor from the marked unit
    // (12.5).
    addUnit(item, "EA", 1, 0);
    addUnit(item, "BOX", 12.5, 1);
    addUnit(item, "PK", QVariant(), 0);
    addUnit(bare, "EA", 0, 1);
    cnn().execute("INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, ipCost) "
                  "VALUES (?, 'CAD', 'PXL', 19.95, 10), (?, 'USD', 'PXL', 14.5, 8)",
                  {item, item});

    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "CAD", "PXL"), 19.95);
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, " USD ", "PXL"), 14.5);
    // No price for the currency, a blank currency and a blank list all give 0, so 0 does not tell
    // these cases apart.
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "EUR", "PXL"), 0);
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "", "PXL"), 0);
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "CAD", " "), 0);

    EXPECT_DOUBLE_EQ(Return_BVConvFactor(item, "BOX"), 12.5);
    // An unknown unit gives 0 but a blank unit gives 1. A caller that divides by the factor has to
    // allow for the 0.
    EXPECT_DOUBLE_EQ(Return_BVConvFactor(item, "CASE"), 0);
    EXPECT_DOUBLE_EQ(Return_BVConvFactor(item, "  "), 1);
    EXPECT_DOUBLE_EQ(Return_BVBaseConvFactor(item), 12.5);
    EXPECT_DOUBLE_EQ(Return_BVBaseConvFactor(bare), 1);      // a stocking factor of 0
    EXPECT_DOUBLE_EQ(Return_BVBaseConvFactor(item + 99), 1); // no stocking unit
    EXPECT_EQ(Return_BVBaseUnit(item), "EA");
    EXPECT_EQ(Return_BVBaseUnit(item + 99), "");
    // Units compare by the engine's rule: without regard to case on PostgreSQL only.
    EXPECT_DOUBLE_EQ(Return_BVConvFactor(item, "box"),
                     engine() == bvtest::Engine::PostgreSQL ? 12.5 : 0);

    // A unit without a factor and an item without a stock unit are errors.
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK).answer(ui::vbOK);
    // The 0 is the same as for the unknown unit CASE; what differs is the box, because here the
    // unit exists and its factor is NULL.
    EXPECT_DOUBLE_EQ(Return_BVConvFactor(item, "PK"), 0);
    EXPECT_EQ(Return_BVBaseUnit(bare), "");
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Return_BVConvFactor"));
    EXPECT_TRUE(responder.boxes()[1].prompt.contains("modGeneral.Return_BVBaseUnit"));
}

// Three states in turn: no row refuses, PriceOveride 1 allows and 0 refuses. The result for ADMIN
// changes as soon as the row is added, so an earlier refusal is not remembered.
TEST_P(OwnItemsTest, UserPricePermission) {
    EXPECT_FALSE(Verify_UserPricePerm()); // no row for ADMIN
    cnn().execute("INSERT INTO Users (UserName, PriceOveride) VALUES ('ADMIN', 1), "
                  "('SALES1', 0)");
    EXPECT_TRUE(Verify_UserPricePerm());
    signOnAs("SALES1", "SALES1");
    EXPECT_FALSE(Verify_UserPricePerm());
}

BV_INSTANTIATE_ERP_ONLY(UnitsCostsTest);
// The body of OwnItemsTest asks engine() for the expected result of the unit "box", so its
// expectations depend on the engine it is run with.
BV_INSTANTIATE_ENGINES(OwnItemsTest);
