/*
 * Runs the customer list, item list, expiration and back-order reports on records that each test
 * adds to the fixture's quotes. Rows are read back mostly as text, so the tests cover number
 * formats as well as selection and order: CAD amounts use a decimal point, EUR amounts a decimal
 * comma. Some results depend on state outside the tables, namely the company's flags in the
 * session, the global g_bolMultiCurr and the program's fixed date. That state has to be set before
 * the report is built, as the rows are made in that call.
 */
#include "AnalysisFixture.h"

#include "report/modGeneral.h"

#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"

#include <QRegularExpression>

using namespace bvreport;
using namespace bvreport::modPrint;

namespace {

class ListReports : public bvtest::AnalysisTest {
protected:
    // An item line of a quote, its key columns given.
    void line(int quoteId, int number, const QVariantMap& columns) {
        QVariantMap all{{"QuoteID", quoteId}, {"Line", number},     {"deDType", 20},
                        {"deIType", 30},      {"deQtyTransfer", 0}, {"deDiscount", 0},
                        {"deCost", 0},        {"deConvFactor", 1},  {"deWeight", 0},
                        {"deQuotedPrice", 0}, {"deQuantity", 1}};
        // Given columns replace defaults of the same name, so a call lists only what differs.
        // Without other values a line has quantity 1, nothing transferred and a conversion factor
        // of 1.
        all.insert(columns);
        addRow("Details", all);
    }
};
BV_INSTANTIATE_ENGINES(ListReports);

TEST_P(ListReports, CustomerAndItemListsOfWhatIsNotExported) {
    addRow("Customer",
           {{"CustomerNumber", "AAA"}, {"cuPhone", ""}, {"cuCustType", 7}, {"Exported", 0}});
    addRow("Customer", {{"CustomerNumber", "DONE"}, {"cuPhone", ""}, {"Exported", 1}});
    adodb::Recordset customers = CustomerListPipeFields();
    // DONE is left out as exported, and AAA comes before OWN-1 although it was added later, so the
    // list is sorted by number. Customer type 3 reads C, while 7 has no text.
    EXPECT_EQ(column(customers, "Customer Number"), (QStringList{"AAA", "OWN-1"}));
    EXPECT_EQ(column(customers, "Customer Discount Type"), (QStringList{"", "C"}));
    EXPECT_EQ(column(customers, "Address 3"), (QStringList{"", ""}));
    EXPECT_EQ(customers.fieldCount(), 50);
    // The phone as the record holds it, or formatted by the company's flag.
    for (const int format : {0, 1}) {
        // The flag is changed in the session's store and the list is built again, so each pass
        // must see the new value. Unformatted, this list keeps the outer spaces of the phone,
        // which the overview report strips.
        session().store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                                           {{"PHONEFMT", format}});
        customers = CustomerListPipeFields();
        ASSERT_TRUE(rowOf(customers, "Customer Number", "OWN-1"));
        EXPECT_EQ(customers.field("Phone").toString(),
                  format ? "(604) 555-0000" : " 6045550000 ");
    }

    const int widget = ownItem("W-2");
    const int gadget = ownItem("G-1");
    // X-9 has a CAD price in RETAIL like W-2, but the third argument keeps it out of both expected
    // lists.
    const int shipped = ownItem("X-9", true);
    itemPrice(widget, "CAD", "RETAIL", 12.5);
    itemPrice(widget, "EUR", "RETAIL", 1234.5);
    itemPrice(widget, "CAD", "WHSL", 9); // not the item's own list
    itemPrice(gadget, "EUR", "RETAIL", 3);
    itemPrice(shipped, "CAD", "RETAIL", 1);
    // The expected rows depend on the company signed on. G-1 has only a EUR price, so it
    // disappears entirely when only home-currency prices are listed.
    const bool multi = session().company().multicurrency != 0;
    adodb::Recordset items = ItemListPipeFields();
    EXPECT_EQ(items.fieldCount(), 31);
    if (multi) {
        // Home-currency prices only, the currency bound into the statement.
        EXPECT_EQ(column(items, "Item Number"), QStringList{"W-2"});
        EXPECT_EQ(column(items, "Currency"), QStringList{"CAD"});
        EXPECT_EQ(column(items, "Base Price"), QStringList{"12.50"});
    } else {
        // The list has one row per item and price, so W-2 appears twice, and each price is written
        // in the style of its own currency: 1234.5 in EUR becomes 1.234,50.
        EXPECT_EQ(column(items, "Item Number"), (QStringList{"G-1", "W-2", "W-2"}));
        EXPECT_EQ(column(items, "Base Price"), (QStringList{"3,00", "12.50", "1.234,50"}));
    }
}

TEST_P(ListReports, ExpirationGroupsFromYesterdayToEightDaysAhead) {
    // The program's today, not the machine's, decides the groups.
    const QDate today(2031, 5, 14);
    // The date holds while this object lives, so it must stay in scope until the report has been
    // built.
    const runtime::TodayFixed fixed(today);
    // Yesterday is group 1, today and tomorrow group 2, two and three days ahead group 3, four to
    // seven days group 4. Eight days ahead is too far, and the quote with status 2 is not listed.
    const struct {
        int days;
        int status;
        const char* group; // "" not listed
    } cases[] = {{-1, 1, "1"}, {0, 1, "2"}, {1, 1, "2"}, {2, 1, "3"}, {3, 1, "3"},
                 {4, 1, "4"},  {7, 1, "4"}, {8, 1, ""},  {-5, 2, ""}};
    QStringList expected;
    for (const auto& c : cases) {
        // Adding 10 keeps a minus sign out of the number: -1 gives E9-1 and 0 gives E10-1. As text
        // E10-1 sorts before E9-1, so the expected order also shows that rows do not follow the
        // quote number.
        const QString number = QStringLiteral("E%1-%2").arg(c.days + 10).arg(c.status);
        addQuote(number, {{"QuoteStatusID", c.status},
                          {"quDateExpire", today.addDays(c.days)},
                          {"quLocation", "1"}});
        if (*c.group) expected << number;
    }
    adodb::Recordset rows = ExpirationPipeFields();
    EXPECT_EQ(rows.fieldCount(), 37);
    EXPECT_EQ(column(rows, "Quote Number"), expected);
    EXPECT_EQ(column(rows, "Expiration Group"), (QStringList{"1", "2", "2", "3", "3", "4", "4"}));
    ASSERT_TRUE(rowOf(rows, "Quote Number", "E9-1"));
    EXPECT_EQ(rows.field("Expiration Group Desc").toString(), "Quotes that have Expired");
    EXPECT_EQ(rows.field("Customer Number").toString(), "1100");
    EXPECT_FALSE(rows.field("Customer Phone").toString().isEmpty());
    EXPECT_FALSE(rows.field("Location Desc").toString().isEmpty());
    // No ship date: the quote date stands in.
    EXPECT_EQ(rows.field("Shipping Date").value().toDate(), QDate(2025, 3, 1));
}

// The last day listed is today plus seven days, with no time of day: a quote expiring later
// that day is not about to expire yet.
TEST_P(ListReports, ExpirationEndsAtTheStartOfTheSeventhDay) {
    const QDate today(2031, 5, 14);
    const runtime::TodayFixed fixed(today);
    // The limit is 21 May 2031 at 00:00. A plain date and an explicit midnight both fall on it and
    // are listed, while 9:30 that morning is past it.
    const struct {
        const char* number;
        QVariant expires;
        bool listed;
    } cases[] = {{"E-DAY", today.addDays(7), true},
                 {"E-MIDNIGHT", today.addDays(7).startOfDay(), true},
                 {"E-MORNING", QDateTime(today.addDays(7), QTime(9, 30)), false}};
    QStringList expected;
    for (const auto& c : cases) {
        addQuote(c.number, {{"QuoteStatusID", 1}, {"quDateExpire", c.expires}});
        if (c.listed) expected << c.number;
    }
    adodb::Recordset rows = ExpirationPipeFields();
    EXPECT_EQ(column(rows, "Quote Number"), expected);
}

TEST_P(ListReports, BackOrderLinesPricedInTheirQuotesCurrency) {
    // Q-2 is made a transferred quote that is not complete. Its price list RETAIL is what the line
    // with a blank list falls back on.
    cnn().execute("UPDATE Quote SET quDateTransfer = ?, quComplete = 0, quPriceList = 'RETAIL' "
                  "WHERE QuoteID = ?",
                  {QDate(2025, 3, 6), q2});
    const int euro = addQuote("Q-EUR", {{"QuoteStatusID", 2},
                                        {"quCurCode", "EUR"},
                                        {"quDateTransfer", QDate(2025, 3, 7)},
                                        {"quDateEnter", QDate(2025, 3, 7)}});
    // Q-DONE gets the same line as Q-2 and Q-EUR, so its absence from the rows comes from
    // quComplete alone.
    const int done = addQuote(
        "Q-DONE", {{"QuoteStatusID", 2}, {"quComplete", 1}, {"quDateTransfer", QDate(2025, 3, 7)}});
    const int widget = ownItem("W-2");
    itemPrice(widget, "CAD", "RETAIL", 12.5);
    // The worked example: 4 boxes of 12 at 2.50 each, 1 box sent.
    const QVariantMap boxes{{"APItem", "FA0001"},   {"deUofM", "BOX"},  {"deConvFactor", 12},
                            {"deQuotedPrice", 2.5}, {"deQuantity", 4},  {"deQtyTransfer", 1},
                            {"deDiscount", 10},     {"deCost", 2},      {"dePriceList", "RETAIL"},
                            {"deDesc", " Boxes "},  {"deLocation", "1"}};
    line(q2, 1, boxes);
    // The own item is found through ItemID. The line says EA, but the report is expected to show
    // CTN as the pricing unit.
    line(q2, 2,
         {{"deIType", 31},
          {"ItemID", widget},
          {"APItem", "W-2"},
          {"deUofM", "EA"},
          {"deQuantity", 2},
          {"deCost", 3},
          {"dePriceList", "RETAIL"}});
    line(q2, 3, {{"APItem", "FA0001"}, {"deQuantity", 2}, {"deQtyTransfer", 2}}); // all sent
    // Its quantity of 5 is untransferred, yet a line of deDType 10 must not be listed.
    line(q2, 4, {{"deDType", 10}, {"deDesc", "A comment"}, {"deQuantity", 5}});
    line(q2, 5,
         {{"APItem", "FA0001"},
          {"deUofM", "BOX"},
          {"deConvFactor", 12},
          {"deQuotedPrice", 2.5},
          {"deQuantity", 1}}); // no price list: factor 1
    // This is a copy, so clearing its price list leaves boxes unchanged for the quotes that use it
    // below.
    QVariantMap blankList = boxes;
    blankList["dePriceList"] = "";
    line(q2, 6, blankList); // a blank price list: the quote's, for today's price
    line(euro, 1, boxes);
    line(done, 1, boxes);
    cnn().execute("UPDATE Details SET deWeight = 0.1 WHERE QuoteID = ? AND Line = 1", {q2});

    // A company of one currency prices and formats every line in its home currency.
    g_bolMultiCurr = false;
    adodb::Recordset rows = BackOrderPipeFields(criteria(true));
    EXPECT_EQ(column(rows, "Customer Currency Code"),
              (QStringList{"CAD", "CAD", "CAD", "CAD", "CAD"}));
    ASSERT_TRUE(rowOf(rows, "Quote Number", "Q-EUR"));
    EXPECT_EQ(rows.field("Detail Amount").toString(), "120.00");

    g_bolMultiCurr = true;
    rows = BackOrderPipeFields(criteria(true));
    EXPECT_EQ(rows.fieldCount(), 91);
    EXPECT_EQ(column(rows, "Quote Number"), (QStringList{"Q-2", "Q-2", "Q-2", "Q-EUR", "Q-2"}));
    EXPECT_EQ(column(rows, "Detail Item Number"),
              (QStringList{"FA-0001", "FA-0001", "FA-0001", "FA-0001", "W-2"}));
    EXPECT_EQ(column(rows, "Customer Currency Code"),
              (QStringList{"CAD", "CAD", "CAD", "EUR", "CAD"}));

    rows.moveFirst();
    // The unit price is 2.50 x 12 = 30.00, the amount 4 x 30.00 = 120.00, and the discount of 10
    // leaves 110.00. Profit is 2.50 - 2.00 = 0.50 for each base unit. Of 4 boxes 1 was sent, so 3
    // remain on back order. Apart from the pricing unit, the EUR line differs only in its decimal
    // comma.
    const struct {
        const char* field;
        const char* cad;
        const char* eur;
    } example[] = {
        {"Detail Quote UofM", "BOX", "BOX"},
        {"Detail Pricing UofM", "EA", "BOX"},
        {"Detail Unit Price", "30.00", "30,00"},
        {"Detail Quote Base Price", "2.50", "2,50"},
        {"Detail Amount", "120.00", "120,00"},
        {"Detail Discounted Amt", "110.00", "110,00"},
        {"Detail Item Cost", "2.00", "2,00"},
        {"Detail Profit", "0.50", "0,50"},
        {"Detail Quantity", "4", "4"},
        {"Detail Available", "1", "1"},
        {"Detail Back Order", "3", "3"},
        {"Detail Item Type", "Sage Accpac", "Sage Accpac"},
        {"Detail Desc", "Boxes", "Boxes"},
        {"Detail Type", "Item", "Item"},
        {"Customer Full Name", "Alder Hardware", "Alder Hardware"},
    };
    for (const auto& e : example)
        EXPECT_EQ(rows.field(e.field).toString(), e.cad) << e.field;
    // The weight is held in single precision, so 0.1 comes back as the widened float and not as
    // the double 0.1.
    EXPECT_EQ(rows.field("Detail Weight").value().toDouble(), double(0.1f));
    // The margin is profit over price, 0.50 / 2.50 = 20 percent. Only the start and end are
    // checked, which leaves the number of decimals open.
    EXPECT_TRUE(rows.field("Detail Margin").toString().startsWith("20"));
    EXPECT_TRUE(rows.field("Detail Margin").toString().endsWith(" %"));
    EXPECT_TRUE(rows.field("Detail Discount").toString().contains("10.00"));
    EXPECT_NE(rows.field("Detail Discount").toString(), "10.00");
    // Kept to compare with the line whose price list is blank, which must reach the same price
    // through the quote's list.
    const QString todaysPrice = rows.field("Detail Original Base Price").toString();
    EXPECT_FALSE(todaysPrice.isEmpty());
    EXPECT_TRUE(rows.field("Detail GL Account").isNull());
    rows.moveNext(); // the line without price list: quote unit, factor 1
    EXPECT_EQ(rows.field("Detail Pricing UofM").toString(), "BOX");
    EXPECT_EQ(rows.field("Detail Unit Price").toString(), "30.00");
    EXPECT_EQ(rows.field("Detail Amount").toString(), "30.00");
    // A line that has no price list at all gets Null for today's price, unlike one whose list is
    // an empty text.
    EXPECT_TRUE(rows.field("Detail Original Base Price").isNull());
    rows.moveNext(); // the blank price list: priced in the quote's
    EXPECT_EQ(rows.field("Detail Price List").toString(), "");
    EXPECT_EQ(rows.field("Detail Original Base Price").toString(), todaysPrice);

    rows.moveNext();
    for (const auto& e : example)
        EXPECT_EQ(rows.field(e.field).toString(), e.eur) << e.field;

    rows.moveNext(); // the own item: its number, its unit, a zero price
    EXPECT_EQ(rows.field("Detail Item Type").toString(), "Bravanto");
    EXPECT_EQ(rows.field("Detail Pricing UofM").toString(), "CTN");
    EXPECT_EQ(rows.field("Detail Original Base Price").toString(), "12.50");
    // The quoted price is 0, so no percentage can be worked out and the margin is a plain 0.
    EXPECT_EQ(rows.field("Detail Margin").toString(), "0");
    // Profit is 0 - 3 = -3.00. Everything but digits and the point is removed, so the check does
    // not depend on how a negative amount is written.
    EXPECT_EQ(rows.field("Detail Profit").toString().remove(QRegularExpression("[^0-9.]")), "3.00");
    EXPECT_EQ(rows.field("Detail Discount").toString(), "0.00");

    // Both quotes have their dates between 5 and 31 March and belong to 1100, so the narrowed
    // report must give the same five rows in the same order.
    EXPECT_EQ(column(rows = BackOrderPipeFields(criteria(false, 1, "1100")), "Quote Number"),
              (QStringList{"Q-2", "Q-2", "Q-2", "Q-EUR", "Q-2"}));
    EXPECT_TRUE(
        column(rows = BackOrderPipeFields(criteria(true, 2, QString(), own)), "Quote Number")
            .isEmpty());
}

// The price reads are kept for the run, the prices are not: each line gets its own quote's
// customer contract on its own quote's date and its own customer type.
TEST_P(ListReports, BackOrderPricesEachLineByItsOwnQuote) {
    // Neighbouring cases differ in one thing. B-1 and B-4 differ only in date, B-1 and B-2 only in
    // customer, B-2 and B-3 only in customer type. A price carried over from another line of the
    // run would therefore show up as a wrong amount.
    const struct {
        const char* number;
        const char* customer;
        QDate entered;
        int customerType;
        const char* price;
    } cases[] = {
        {"B-1", "1100", QDate(2024, 3, 1), 0, "158.96"}, // its contract, in force
        {"B-2", "1110", QDate(2024, 3, 1), 0, "176.62"}, // another customer: no contract
        {"B-3", "1110", QDate(2024, 3, 1), 3, "166.02"}, // price level C
        {"B-4", "1100", QDate(2025, 3, 1), 0, "176.62"}, // the contract has expired
    };
    for (const auto& c : cases) {
        const int id = addQuote(c.number, {{"QuoteStatusID", 2},
                                           {"AccPacID", c.customer},
                                           {"quDateEnter", c.entered},
                                           {"quDateTransfer", c.entered.addDays(1)},
                                           {"quCustomerType", c.customerType},
                                           {"quCurCode", "CAD"}});
        // Nothing of the quantity 2 is transferred, so the line is on back order. All quotes use
        // the same item and list, which leaves customer, date and type to decide the price.
        line(id, 1, {{"APItem", "FA0001"}, {"deQuantity", 2}, {"dePriceList", "RETAIL"}});
    }
    adodb::Recordset rows = BackOrderPipeFields(criteria(true));
    QStringList numbers, prices;
    for (const auto& c : cases) {
        numbers << c.number;
        prices << c.price;
    }
    EXPECT_EQ(column(rows, "Quote Number"), numbers);
    EXPECT_EQ(column(rows, "Detail Original Base Price"), prices);
}

} // namespace
