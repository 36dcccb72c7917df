// The base price of an ERP item from the demo company: price records by release, contracts,
// base price types, the price-list fallbacks, rounding and errors.
#include "PricingFixture.h"

#include "bravanto/pricing/clsBV.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

using namespace modGeneral;

namespace {
class BasePriceTest : public bvtest::PricingTest {};

const QDate kQuoteDate(2025, 6, 15);
} // namespace

TEST_P(BasePriceTest, PriceRecordFieldsFollowTheRelease) {
    const QDate today = QDate::currentDate();
    price("PXL", {{"BASEPRICE", 100}, {"DBASEPRICE", 200}});
    price("PXS", {{"BASEPRICE", 100},
                  {"DBASEPRICE", 200},
                  {"SALEPRICE", 50},
                  {"SALESTART", today},
                  {"SALEEND", today},
                  {"DSALEPRICE", 150},
                  {"DSALESTART", today},
                  {"DSALEEND", today}});
    price("PXQ", {{"PRICEBASE", 2}, {"PRICEQTY1", 10}, {"PRICEQTY2", 50}});
    struct Row {
        const char* release;
        const char* list;
        short customerType;
        double quantity, factor, expected;
    } rows[] = {
        {"53A", "PXL", 0, 0, 1, 100}, {"55A", "PXL", 0, 0, 1, 200}, {"53A", "PXL", 2, 0, 1, 80},
        {"55A", "PXL", 2, 0, 1, 160}, {"53A", "PXS", 0, 0, 1, 50},  {"55A", "PXS", 0, 0, 1, 150},
        {"55A", "PXS", 3, 0, 1, 140}, {"52A", "PXS", 0, 0, 1, 50},  {"60A", "PXQ", 0, 60, 1, 80},
        {"60A", "PXQ", 0, 9, 1, 100}, {"60A", "PXQ", 0, 5, 12, 80}, {"60A", "PXQ", 4, 10, 1, 90},
        {"60A", "PXQ", 0, 0, 1, 100},
    };
    for (const Row& r : rows) {
        g_strVersionIC = r.release;
        EXPECT_DOUBLE_EQ(basePrice(r.list, r.customerType, r.quantity, r.factor), r.expected)
            << r.release << " " << r.list << " type " << r.customerType << " qty " << r.quantity;
    }
    // The reduced evaluation: the base price for type 0, a level by customer type, nothing
    // for a record by quantity or a missing record.
    g_strVersionIC = "53A";
    EXPECT_DOUBLE_EQ(Return_BasePriceOnly("PX100", "PXL", "CAD", 0), 100);
    g_strVersionIC = "55A";
    EXPECT_DOUBLE_EQ(Return_BasePriceOnly("PX100", "PXL", "CAD", 0), 200);
    EXPECT_DOUBLE_EQ(Return_BasePriceOnly("PX100", "PXL", "CAD", 3), 140);
    EXPECT_DOUBLE_EQ(Return_BasePriceOnly("PX100", "PXQ", "CAD", 3), 0);
    EXPECT_DOUBLE_EQ(Return_BasePriceOnly("PX100", "PXQ", "CAD", 0), 100);
    EXPECT_DOUBLE_EQ(Return_BasePriceOnly("PX100", "NONE", "CAD", 0), 0);
}

TEST_P(BasePriceTest, RoundsToTheCurrencyHalfAwayFromZero) {
    // The demo company keeps yen without decimals.
    price("PXA", {{"BASEPRICE", 10.125}, {"DBASEPRICE", 10.125}});
    price("PXB", {{"BASEPRICE", 10.135}, {"DBASEPRICE", 10.135}});
    price("PXY", {{"CURRENCY", "JPY"}, {"BASEPRICE", 1234.5}, {"DBASEPRICE", 1234.5}});
    price("PXM", {{"BASEPRICE", 10}, {"DBASEPRICE", 10}, {"PRICEFMT", 2}, {"AMOUNTLVL1", 20.125}});
    EXPECT_DOUBLE_EQ(basePrice("PXA"), 10.13);
    EXPECT_DOUBLE_EQ(basePrice("PXB"), 10.14);
    EXPECT_DOUBLE_EQ(basePrice("PXM", 1), -10.13);
    QString list = "PXY", currency = "JPY";
    bvPriceLine line;
    EXPECT_DOUBLE_EQ(Return_BasePrice("PX100", list, currency, 0, 0, line), 1235);
    // A contract price that binary floating point holds just below its half.
    price("PXL");
    itemContract({{"PRICETYPE", 1}, {"CALCPRICE", 92.345}});
    EXPECT_DOUBLE_EQ(basePrice("PXL"), 92.35);
}

TEST_P(BasePriceTest, BlankArgumentsAreFilledAndTheLineTakesTheQuotesPriceList) {
    price("PXL");
    itemContract({{"PRICETYPE", 6}, {"FIXPRICE", 45}});
    QString list = " ", currency = "   ";
    bvPriceLine line;
    EXPECT_DOUBLE_EQ(Return_BasePrice("PX100", list, currency, 0, 0, line), 45);
    EXPECT_EQ(list, "PXL");
    EXPECT_EQ(currency, "CAD");
    EXPECT_EQ(line.dePriceList, "PXL");

    // A blank item prices nothing and changes nothing.
    QString list2, currency2;
    bvPriceLine line2;
    EXPECT_DOUBLE_EQ(Return_BasePrice("  ", list2, currency2, 0, 0, line2), 0);
    EXPECT_TRUE(list2.isEmpty());
    EXPECT_TRUE(currency2.isEmpty());
    EXPECT_FALSE(line2.dePriceList.has_value());
}

TEST_P(BasePriceTest, ContractPricesByCustomerAndByCategory) {
    price("PXL");
    location();
    const QDate none;
    struct Row {
        const char* name;
        QVariantMap item;     // empty: no item contract
        QVariantMap category; // empty: no category contract
        double expected;
    } rows[] = {
        {"item, type 1", {{"PRICETYPE", 1}, {"CALCPRICE", 91.5}}, {}, 91.5},
        {"item, type 2", {{"PRICETYPE", 2}, {"CALCPRICE", 92}}, {}, 92},
        {"item, type 3", {{"PRICETYPE", 3}, {"CALCPRICE", 93}}, {}, 93},
        {"item, type 6", {{"PRICETYPE", 6}, {"FIXPRICE", 77}}, {}, 77},
        {"item, markup cost plus 10%",
         {{"PRICETYPE", 4}, {"COSTMETHOD", 1}, {"PLUSPER", 10}},
         {},
         66},
        {"item, markup cost plus 7", {{"PRICETYPE", 5}, {"COSTMETHOD", 1}, {"PLUSAMT", 7}}, {}, 67},
        {"item, standard cost plus 10%",
         {{"PRICETYPE", 4}, {"COSTMETHOD", 2}, {"PLUSPER", 10}},
         {},
         22},
        {"item, recent cost plus 5", {{"PRICETYPE", 5}, {"COSTMETHOD", 3}, {"PLUSAMT", 5}}, {}, 26},
        {"item, average cost plus 50%",
         {{"PRICETYPE", 4}, {"COSTMETHOD", 4}, {"PLUSPER", 50}},
         {},
         33},
        {"item, last cost plus 1", {{"PRICETYPE", 5}, {"COSTMETHOD", 5}, {"PLUSAMT", 1}}, {}, 24},
        {"item, cost 1 plus 1", {{"PRICETYPE", 5}, {"COSTMETHOD", 6}, {"PLUSAMT", 1}}, {}, 25},
        {"item, cost 2 plus 1", {{"PRICETYPE", 5}, {"COSTMETHOD", 7}, {"PLUSAMT", 1}}, {}, 26},
        {"item, unknown cost basis",
         {{"PRICETYPE", 5}, {"COSTMETHOD", 8}, {"PLUSAMT", 1}},
         {},
         100},
        {"item, unknown type", {{"PRICETYPE", 7}, {"FIXPRICE", 77}}, {}, 100},
        {"item, expired",
         {{"PRICETYPE", 6}, {"FIXPRICE", 77}, {"EXPIRE", kQuoteDate.addDays(-1)}},
         {},
         100},
        {"item, starts after the quote",
         {{"PRICETYPE", 6}, {"FIXPRICE", 77}, {"STARTDATE", kQuoteDate.addDays(1)}},
         {},
         100},
        {"item, valid on its first and last day",
         {{"PRICETYPE", 6}, {"FIXPRICE", 77}, {"STARTDATE", kQuoteDate}, {"EXPIRE", kQuoteDate}},
         {},
         77},
        {"item, started and no expiry",
         {{"PRICETYPE", 6}, {"FIXPRICE", 55}, {"STARTDATE", kQuoteDate.addDays(-9)}},
         {},
         55},
        {"category, type 1 by customer type", {}, {{"PRICETYPE", 1}, {"CUSTTYPE", 2}}, 80},
        {"category, type 2 discount 25%", {}, {{"PRICETYPE", 2}, {"DISCPER", 25}}, 75},
        {"category, type 3 discount 12.5", {}, {{"PRICETYPE", 3}, {"DISCAMT", 12.5}}, 87.5},
        {"category, type 3 beyond the price", {}, {{"PRICETYPE", 3}, {"DISCAMT", 150}}, -50},
        {"category, standard cost plus 10%",
         {},
         {{"PRICETYPE", 4}, {"COSTMETHOD", 2}, {"PLUSPER", 10}},
         22},
        {"category, type 6", {}, {{"PRICETYPE", 6}, {"FIXPRICE", 10}}, 100},
        {"category, expired",
         {},
         {{"PRICETYPE", 2}, {"DISCPER", 25}, {"EXPIRE", kQuoteDate.addDays(-1)}},
         100},
        {"item wins over category",
         {{"PRICETYPE", 6}, {"FIXPRICE", 77}},
         {{"PRICETYPE", 2}, {"DISCPER", 50}},
         77},
        {"use lowest, category lower",
         {{"PRICETYPE", 6}, {"FIXPRICE", 50}, {"USELOWEST", 1}},
         {{"PRICETYPE", 3}, {"DISCAMT", 60}},
         40},
        {"use lowest, category higher",
         {{"PRICETYPE", 6}, {"FIXPRICE", 50}, {"USELOWEST", 1}},
         {{"PRICETYPE", 3}, {"DISCAMT", 40}},
         50},
        {"use lowest, no category", {{"PRICETYPE", 6}, {"FIXPRICE", 50}, {"USELOWEST", 1}}, {}, 50},
        {"use lowest on an expired contract",
         {{"PRICETYPE", 6}, {"FIXPRICE", 50}, {"USELOWEST", 1}, {"EXPIRE", kQuoteDate.addDays(-1)}},
         {{"PRICETYPE", 2}, {"DISCPER", 25}},
         75},
    };
    Q_UNUSED(none)
    for (const Row& r : rows) {
        clear("IC0274");
        if (!r.item.isEmpty()) itemContract(r.item);
        if (!r.category.isEmpty()) categoryContract(r.category);
        EXPECT_DOUBLE_EQ(basePrice("PXL"), r.expected) << r.name;
        EXPECT_FALSE(g_bolUseLowest) << r.name;
    }
}

TEST_P(BasePriceTest, ARequestKeysItsReadsAndTheNextOneReadsAfresh) {
    // The contract's price list test reads in the currency a fresh view holds (the home
    // currency), whatever the line's: PXL priced only in USD keys the contract under PXD.
    price("PXL", {{"CURRENCY", "USD"}});
    itemContract({{"PRICELIST", "PXD"}, {"PRICETYPE", 6}, {"FIXPRICE", 44}});
    QString list = "PXL", currency = "USD";
    bvPriceLine line;
    EXPECT_DOUBLE_EQ(Return_BasePrice("PX100", list, currency, 0, 0, line), 44);
    clear("IC0274");
    EXPECT_DOUBLE_EQ(Return_BasePrice("PX100", list, currency, 0, 0, line), 100);
    // A record changed between two requests prices the second.
    clear("IC0480");
    price("PXL", {{"CURRENCY", "USD"}, {"DBASEPRICE", 120}});
    EXPECT_DOUBLE_EQ(Return_BasePrice("PX100", list, currency, 0, 0, line), 120);
}

TEST_P(BasePriceTest, ContractLookupRules) {
    price("PXL");
    price("PXD");
    // No price record for PXN: the contract is keyed under the item's default price list, but
    // a markup-cost contract is still evaluated against PXN (which has no markup cost).
    itemContract({{"PRICELIST", "PXD"}, {"PRICETYPE", 6}, {"FIXPRICE", 44}});
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXN", "CAD", bvPriceLine()), 44);
    clear("IC0274");
    itemContract({{"PRICELIST", "PXD"}, {"PRICETYPE", 4}, {"COSTMETHOD", 1}, {"PLUSPER", 10}});
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXN", "CAD", bvPriceLine()), 0);
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXD", "CAD", bvPriceLine()), 66);

    // A found contract sets the flag even when it is not valid on the quote date.
    clear("IC0274");
    itemContract(
        {{"PRICETYPE", 6}, {"FIXPRICE", 50}, {"USELOWEST", 1}, {"EXPIRE", kQuoteDate.addDays(-1)}});
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXL", "CAD", bvPriceLine()), 0);
    EXPECT_TRUE(g_bolUseLowest);

    // "50A": the expiry alone decides, and the flag is left alone.
    clear("IC0274");
    itemContract({{"PRICETYPE", 6},
                  {"FIXPRICE", 50},
                  {"USELOWEST", 0},
                  {"STARTDATE", kQuoteDate.addDays(5)}});
    g_strVersionIC = "50A";
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXL", "CAD", bvPriceLine()), 50);
    EXPECT_TRUE(g_bolUseLowest);

    // A customer of the program's own, or none, has no contracts.
    g_udtQuote.CustFrom = 1;
    g_udtQuote.CustomerID = 5;
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXL", "CAD", bvPriceLine()), 0);
    g_udtQuote.CustFrom = 0;
    g_udtQuote.AccPacID = "  ";
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXL", "CAD", bvPriceLine()), 0);
    EXPECT_TRUE(g_bolUseLowest);

    // The line's location comes before the quote's.
    g_udtQuote.AccPacID = "9000";
    g_strVersionIC = "60A";
    location();
    insert("IC0290", {{"ITEMNO", "PX100"}, {"LOCATION", "2"}, {"STDCOST", 40}});
    clear("IC0274");
    itemContract({{"PRICETYPE", 5}, {"COSTMETHOD", 2}, {"PLUSAMT", 1}});
    bvPriceLine line;
    line.deLocation = "2";
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXL", "CAD", line), 41);
    line.deLocation = " ";
    EXPECT_DOUBLE_EQ(Return_ContractPrice("PX100", "PXL", "CAD", line), 21);
}

TEST_P(BasePriceTest, BasePriceTypeByLocationCost) {
    location();
    // An own customer: the base price type does not depend on the customer.
    g_udtQuote.CustFrom = 1;
    g_udtQuote.CustomerID = 5;
    struct Row {
        const char* release;
        int type, definedUsing, base;
        const char* lineLocation;
        double expected;
    } rows[] = {
        {"60A", 3, 1, 1, "1", 22},
        {"60A", 3, 1, 2, "1", 23.1},
        {"60A", 3, 1, 3, "1", 24.2},
        {"60A", 3, 1, 4, "1", 25.3},
        {"60A", 3, 1, 5, "1", 26.4},
        {"60A", 3, 1, 6, "1", 27.5},
        {"54A", 3, 2, 1, "1", 25},
        {"60A", 3, 1, 0, "1", 100},
        {"60A", 3, 1, 7, "1", 100},
        {"60A", 2, 1, 1, "1", 100},
        {"60A", 3, 3, 1, "1", 100},
        {"53A", 3, 1, 1, "1", 100},
        // A line without a location reads a blank location, not the quote's.
        {"60A", 3, 1, 1, "", 100},
    };
    for (const Row& r : rows) {
        clear("IC0480");
        price("PXL", {{"BPRICETYPE", r.type},
                      {"BDEFUSING", r.definedUsing},
                      {"BPERCENT", 10},
                      {"BAMOUNT", 5},
                      {"BBASE", r.base}});
        g_strVersionIC = r.release;
        QString list = "PXL", currency = "CAD";
        bvPriceLine line;
        line.deLocation = r.lineLocation;
        EXPECT_DOUBLE_EQ(Return_BasePrice("PX100", list, currency, 0, 0, line), r.expected)
            << r.release << " type " << r.type << " using " << r.definedUsing << " base " << r.base
            << " at '" << r.lineLocation << "'";
    }
}

TEST_P(BasePriceTest, FallsBackToTheCompanyAndTheItemDefaultPriceLists) {
    price("PXL");
    price("PXD", {{"BASEPRICE", 70}, {"DBASEPRICE", 70}});
    const auto request = [](const QString& priceList, bvPriceLine& line) {
        QString list = priceList, currency = "CAD";
        const double p = Return_BasePrice("PX100", list, currency, 0, 0, line);
        EXPECT_EQ(list, priceList); // the caller's price list is never switched
        return p;
    };
    ui::ScriptedResponder responder;

    // The company default price list; the line keeps its list unless Configure is 2.
    setDefaults(1, "PXL", 0);
    bvPriceLine line;
    EXPECT_DOUBLE_EQ(request("PXN", line), 100);
    EXPECT_FALSE(line.dePriceList.has_value());
    setDefaults(1, "PXL", 2);
    EXPECT_DOUBLE_EQ(request("PXN", line), 100);
    EXPECT_EQ(line.dePriceList, "PXL");

    // The fallback list is priced from scratch: its contract comes first.
    itemContract({{"PRICETYPE", 6}, {"FIXPRICE", 33}});
    bvPriceLine line2;
    EXPECT_DOUBLE_EQ(request("PXN", line2), 33);
    clear("IC0274");

    // Company default equal to the line's list: on to the item's default, by the user's
    // setting.
    setDefaults(1, "PXN", 0);
    setItemPriceListFallback(true);
    bvPriceLine line3;
    EXPECT_DOUBLE_EQ(request("PXN", line3), 70);
    EXPECT_EQ(line3.dePriceList, "PXD");
    EXPECT_TRUE(responder.boxes().isEmpty());

    // The item's default list without a record: one box naming it.
    clear("IC0480");
    price("PXL");
    responder.answer(ui::vbOK);
    bvPriceLine line4;
    EXPECT_DOUBLE_EQ(request("PXN", line4), 0);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("\tPrice List: PXD\r\n"));
    EXPECT_EQ(line4.dePriceList, "PXD");
}

TEST_P(BasePriceTest, BasePriceUnavailableBox) {
    price("PXL");
    setItemPriceListFallback(false);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    bvPriceLine line;
    QString list = "PXN", currency = "CAD";
    EXPECT_DOUBLE_EQ(Return_BasePrice("PX100", list, currency, 0, 0, line), 0);
    ASSERT_EQ(responder.boxes().size(), 1);
    const ui::RecordedBox& box = responder.boxes()[0];
    EXPECT_EQ(box.title, "Base Price Unavailable");
    EXPECT_EQ(box.flags, ui::vbExclamation);
    EXPECT_EQ(box.prompt, "A Base Price, based on the Customer Price List and Currency and/or\r\n"
                          "the Default Price List and Customer Currency could not be found.\r\n\n"
                          "Please enter the price manually or configure the Item pricing to\r\n"
                          "include the correct Currency and Price List.\r\n\n"
                          "\tSage Accpac ERP Item: PX-100\r\n"
                          "\tPrice List: PXN\r\n"
                          "\tCurrency: CAD");
    EXPECT_FALSE(line.dePriceList.has_value());
}

TEST_P(BasePriceTest, AnErrorReportsAndPricesNothing) {
    // A price record in a currency the ERP does not know: rounding fails.
    price("PXL", {{"CURRENCY", "XXX"}});
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QString list = "PXL", currency = "XXX";
    bvPriceLine line;
    EXPECT_DOUBLE_EQ(Return_BasePrice("PX100", list, currency, 0, 0, line), 0);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Sage Accpac ERP Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("In Procedure: modGeneral.Return_BasePrice."));

    // A lock met once is retried without a box.
    clear("IC0480");
    price("PXL");
    g_objSession->store().simulateLocks(1);
    EXPECT_DOUBLE_EQ(basePrice("PXL"), 100);
    // A lock that persists ends the request silently with no price.
    g_objSession->store().simulateLocks(1000);
    EXPECT_DOUBLE_EQ(basePrice("PXL"), 0);
    g_objSession->store().simulateLocks(0);
    EXPECT_EQ(responder.boxes().size(), 1);
}

TEST_P(BasePriceTest, PartnerImportPricesByNameOnALineOfItsOwn) {
    price("PXL", {{"PRICEBASE", 1}});
    price("PXD", {{"BASEPRICE", 70}, {"DBASEPRICE", 70}});
    setDefaults(1, "PXD", 2);
    BV bv;
    double result = 0;
    QString item = "PX100", list = "", currency = "CAD";
    ASSERT_TRUE(QMetaObject::invokeMethod(&bv, "Get_BasePrice", Q_RETURN_ARG(double, result),
                                          Q_ARG(QString&, item), Q_ARG(QString&, list),
                                          Q_ARG(QString&, currency)));
    // Customer type 1: level 1 of the open quote's price list.
    EXPECT_DOUBLE_EQ(result, 90);
    list = "PXN";
    // No record for PXN: the company default PXD, level 1 of 70.
    EXPECT_DOUBLE_EQ(bv.Get_BasePrice(item, list, currency), 63);
    EXPECT_FALSE(g_rsDetails.isOpen());
}

BV_INSTANTIATE_ERP_ONLY(BasePriceTest);
