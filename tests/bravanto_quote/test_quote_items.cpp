// Detail lines filled from ERP items and from own items, with their tax classes.
#include "QuoteFixture.h"

#include "bravanto/quotedata/modGeneral_quote.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDate>

using namespace modGeneral;

namespace {

// The item procedures fill the current row of g_rsDetails from the item and from the header fields
// in g_udtQuote, so the setup provides both: one open line with quantity 5, and a customer,
// currency, location and ship date. Tests then change single header fields or seed the line with
// old values, call a procedure and read the line back through the small helpers.
class QuoteItemsTest : public bvtest::QuoteTest {
protected:
    void SetUp() override {
        QuoteTest::SetUp();
        // The base setup may have skipped or failed, in which case there is no database to add the
        // quote to.
        if (IsSkipped() || HasFatalFailure()) return;
        g_udtQuote.QuoteID = addQuote("Q-ITEMS");
        g_udtQuote.AccPacID = "1100";
        g_udtQuote.quCurCode = "CAD";
        g_udtQuote.quLocation = "1";
        g_udtQuote.quDateShip = QDateTime(QDate(2025, 6, 2), QTime(0, 0));
        setAuthorities({"GST", "PST"});
        addLine({{"QuoteID", g_udtQuote.QuoteID},
                 {"Line", 1},
                 {"deDType", 20},
                 {"deIType", 30},
                 {"deQuantity", 5}});
    }
    QString text(const char* column) { return runtime::toText(g_rsDetails.value(column)); }
    double number(const char* column) { return runtime::toNumber(g_rsDetails.value(column)); }
    // Gives the five tax slots as "class/included", so an unused slot reads "/" and one comparison
    // covers all of them.
    QStringList taxes() {
        QStringList out;
        for (int k = 1; k <= 5; ++k)
            out << text(qPrintable("deTaxClass" + QString::number(k))) + "/" +
                       text(qPrintable("deTaxIncl" + QString::number(k)));
        return out;
    }
    // The given columns replace the defaults of the same name. ItemNumber must be among them and
    // be unique, because the new key is looked up by it.
    int addOwnItem(const QVariantMap& columns) {
        QVariantMap all{{"itStructureCode", "STD"},
                        {"itCategory", "FAST"},
                        {"itAccountSet", "STD"},
                        {"itPriceList", "RETAIL"}};
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            all.insert(it.key(), it.value());
        addRow("Items", all);
        return scalar("SELECT ItemID FROM Items WHERE ItemNumber = ?", {columns["ItemNumber"]})
            .toInt();
    }
};

} // namespace

TEST_P(QuoteItemsTest, AnERPItemFillsTheLineFoundWithItsSeparators) {
    // The line ends up with the number without its separator, FA0001.
    ASSERT_TRUE(Get_APItem("FA-0001", 0));
    EXPECT_EQ(text("APItem"), "FA0001");
    EXPECT_EQ(text("deDesc"), "Wood screw M");
    EXPECT_EQ(text("deCategory"), "FAST");
    EXPECT_EQ(text("dePriceList"), "RETAIL");
    EXPECT_EQ(text("deLocation"), "1");
    EXPECT_EQ(text("dePickingSeq"), "FA01");
    EXPECT_EQ(text("deUofM"), "EA");
    EXPECT_DOUBLE_EQ(number("deConvFactor"), 1);
    EXPECT_DOUBLE_EQ(number("deWeight"), 5.015);
    // The setup gave the line quantity 5; an ERP item resets it to 0.
    EXPECT_DOUBLE_EQ(number("deQuantity"), 0);
    EXPECT_GT(number("deQuotedPrice"), 0);
    EXPECT_DOUBLE_EQ(number("deCost"), 111.49); // last cost at location 1
    EXPECT_EQ(number("deIType"), 30);
    // Taken from the ship date of the quote header.
    EXPECT_EQ(g_rsDetails.field("deShipDate").toDate(), QDate(2025, 6, 2));
    // GST and PST both have class 1 here, and the three slots without an authority are empty.
    EXPECT_EQ(taxes(), QStringList({"1/0", "1/0", "/", "/", "/"}));
}

TEST_P(QuoteItemsTest, MissingAndRefusedItemsEmptyTheLine) {
    struct Case {
        int configure;
        bool quota;
        QString item;
        bool accepted;
    };
    // With configure 0, NT0010 is refused and TC0009 accepted, no quota needed. With configure 2,
    // NT0010 is refused until the customer has a quota row, and TC0009 is refused although there
    // is one.
    const Case cases[] = {
        {0, false, "NOSUCHITEM", false}, {0, false, "NT0010", false}, {0, false, "TC0009", true},
        {2, false, "NT0010", false},     {2, true, "TC0009", false},  {2, true, "NT0010", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString() + " configure " + std::to_string(c.configure));
        setConfigure(c.configure);
        // Removes the quota row of the case before, which would otherwise change the outcome of
        // the next.
        cnn().execute("DELETE FROM CustQuota");
        if (c.quota) addRow("CustQuota", {{"AccpacID", "1100"}, {"qaValue", 500}});
        // Old values are put in first, so that a refusal which left the line untouched would be
        // noticed.
        g_rsDetails.setValue("APItem", "OLD");
        g_rsDetails.setValue("deDesc", "old item");
        EXPECT_EQ(Get_APItem(c.item, 0), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(text("APItem"), "");
            EXPECT_EQ(text("deDesc"), "");
            EXPECT_EQ(taxes(), QStringList({"/", "/", "/", "/", "/"}));
        } else {
            EXPECT_EQ(text("APItem"), c.item);
        }
    }
}

TEST_P(QuoteItemsTest, ANewItemWithoutAPriceNeverKeepsTheOldPrice) {
    // Price, cost and unit of another item are seeded; none of them may survive the change of
    // item.
    g_rsDetails.setValue("APItem", "OLD");
    g_rsDetails.setValue("deQuotedPrice", 99.5);
    g_rsDetails.setValue("deCost", 50);
    g_rsDetails.setValue("deUofM", "BOX");
    g_udtQuote.quPriceList = "NOPL"; // no price record in this list: no pricing unit
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    // The item is accepted in spite of the missing price, and the box only informs.
    ASSERT_TRUE(Get_APItem("TO0002", 0));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Base Pricing Unit Unavailable");
    EXPECT_EQ(text("APItem"), "TO0002");
    EXPECT_EQ(text("dePriceList"), "NOPL");
    EXPECT_EQ(text("deUofM"), "");
    EXPECT_DOUBLE_EQ(number("deQuotedPrice"), 0);
    // A cost of -1 marks the missing value here, while an own item without a price row gets 0.
    EXPECT_DOUBLE_EQ(number("deCost"), -1);
}

TEST_P(QuoteItemsTest, TaxClassesFollowTheQuotesAuthoritiesWithDefaults) {
    setAuthorities({"PST", "HST", "GST"});
    // Get_APItemTaxes takes no argument; it finds the item through this field of the line.
    g_rsDetails.setValue("APItem", "SA0008");
    Get_APItemTaxes();
    // Slots follow the order of the quote's authorities, so the item's PST class 2 comes first.
    EXPECT_EQ(taxes(), QStringList({"2/0", "1/0", "1/0", "/", "/"}));
    // Authorities match exactly after trimming.
    setAuthorities({" PST ", "gst"});
    Get_APItemTaxes();
    // " PST " still finds class 2 once trimmed. The third slot, filled by the call before, is
    // emptied because the quote now has two authorities.
    EXPECT_EQ(taxes(), QStringList({"2/0", "1/0", "/", "/", "/"}));
}

TEST_P(QuoteItemsTest, AnOwnItemFillsTheLineFromItsPricesAndTaxes) {
    const int own = addOwnItem({{"ItemNumber", "OWN-1"},
                                {"itDesc", " Own widget "},
                                {"itStockUnit", "BOX"},
                                {"itPickingSeq", "P1"},
                                {"itWeight", 2.5}});
    // The conversion of the stock unit, 12, becomes the line's conversion factor.
    addRow("IUnits", {{"ItemID", own}, {"umUnit", "BOX"}, {"umConversion", 12}});
    addRow("IPricing", {{"ItemID", own},
                        {"ipCurrency", "CAD"},
                        {"ipPriceList", "RETAIL"},
                        {"ipBasePrice", "19.9875"},
                        {"ipCost", "7.5"}});
    // There is a tax row for PST alone, so GST takes the default class 1 and the result is 1/0,
    // 3/0.
    addRow("ITaxes",
           {{"ItemID", own}, {"txAuthority", "PST"}, {"txSalesClass", 3}, {"txPurchaseClass", 1}});
    g_rsDetails.setValue("deDiscPer", 10);
    ASSERT_TRUE(Get_BVItem(own));
    EXPECT_EQ(text("APItem"), "OWN-1");
    EXPECT_EQ(text("deDesc"), "Own widget");
    EXPECT_EQ(text("deUofM"), "BOX");
    EXPECT_DOUBLE_EQ(number("deConvFactor"), 12);
    // Checked as currency text so that the fourth decimal counts.
    EXPECT_EQ(runtime::toCurrency(g_rsDetails.value("deQuotedPrice")).toText(), "19.9875");
    EXPECT_DOUBLE_EQ(number("deCost"), 7.5);
    // Type 31 marks an own item; an ERP item sets 30.
    EXPECT_EQ(number("deIType"), 31);
    // Quantity and discount stay as entered, unlike the quantity after an ERP item.
    EXPECT_DOUBLE_EQ(number("deQuantity"), 5);
    EXPECT_DOUBLE_EQ(number("deDiscPer"), 10);
    EXPECT_EQ(taxes(), QStringList({"1/0", "3/0", "/", "/", "/"}));

    // The next item supplies no description, unit, price or taxes: none of the old stays.
    const int bare = addOwnItem({{"ItemNumber", "OWN-2"}, {"itPriceList", "WHSL"}});
    ui::ScriptedResponder responder; // the quote has no price list: no box
    ASSERT_TRUE(Get_BVItem(bare));
    EXPECT_EQ(text("APItem"), "OWN-2");
    EXPECT_EQ(text("deDesc"), "");
    EXPECT_EQ(text("deUofM"), "");
    // Without a unit row the factor falls back to 1 and does not keep the 12 of the item before.
    EXPECT_DOUBLE_EQ(number("deConvFactor"), 1);
    EXPECT_DOUBLE_EQ(number("deQuotedPrice"), 0);
    EXPECT_DOUBLE_EQ(number("deCost"), 0);
    EXPECT_EQ(taxes(), QStringList({"1/0", "1/0", "/", "/", "/"}));
    EXPECT_TRUE(responder.boxes().isEmpty());

    // A quote price list without a price row says so.
    g_udtQuote.quPriceList = "RETAIL";
    responder.answer(ui::vbOK);
    ASSERT_TRUE(Get_BVItem(bare));
    // The price list of the quote takes precedence over the item's own WHSL.
    EXPECT_EQ(text("dePriceList"), "RETAIL");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Default Pricing Unavailable");

    // Key 0 is refused and the line is left as it was, whereas a refused ERP item empties it.
    EXPECT_FALSE(Get_BVItem(0));
    EXPECT_EQ(text("APItem"), "OWN-2");
}

BV_INSTANTIATE_ENGINES(QuoteItemsTest);
