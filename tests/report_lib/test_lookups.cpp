// ERP code descriptions, item units, tax authorities and rates, a line's item tax classes and
// the prices of item lines, on both engines against the demo company.
#include "ReportLibFixture.h"

#include "report/modGeneral_lookups.h"
#include "report/modGeneral_quote.h"

#include "platform/runtime/Dates.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDate>

using namespace bvreport;
using namespace bvreport::modGeneral;

namespace {

class ReportLookupsTest : public bvtest::ReportLibTest {
protected:
    void SetUp() override {
        ReportLibTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        g_udtQuote.AccPacID = "1100";
        g_udtQuote.quDateEnter = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
        g_udtQuote.quLocation = "1";
        g_udtQuote.quPriceList = "RETAIL";
    }
    // A one-row set with the tax columns of a detail line.
    static adodb::Recordset taxLine(const QString& item) {
        adodb::Recordset line;
        line.appendField("APItem", adodb::DataType::Text, 24);
        for (int k = 1; k <= 5; ++k) {
            line.appendField(QString("deTaxClass%1").arg(k), adodb::DataType::Text, 12);
            line.appendField(QString("deTaxIncl%1").arg(k), adodb::DataType::Text, 1);
        }
        line.open();
        line.addNew();
        line.setValue("APItem", item);
        line.setValue("deTaxClass4", "9");
        return line;
    }
    static QStringList taxes(adodb::Recordset& line) {
        QStringList out;
        for (int k = 1; k <= 5; ++k)
            out << line.field(QString("deTaxClass%1").arg(k)).toString() + "/" +
                       line.field(QString("deTaxIncl%1").arg(k)).toString();
        return out;
    }
    void useDefaultPriceList(const QString& list) {
        cnn().execute("UPDATE Defaults SET Company = ?, mdUsePLDef = 1, mdDefaultPL = ?",
                      {"SAMINC", list});
        Get_Defaults();
    }
};

} // namespace

TEST_P(ReportLookupsTest, CodeDescriptions) {
    ui::ScriptedResponder responder;
    const struct {
        QString (*lookUp)(const QString&);
        QString code;
        QString text;
    } cases[] = {
        {Return_LocationName, " 1 ", "Vancouver Warehouse"},
        {Return_LocationName, "  ", ""},
        {Return_LocationName, "99", ""},
        {Return_TaxGroupDesc, "BC", "British Columbia"},
        {Return_TermsCodeDesc, "N30", "Net 30 days"},
        {Return_PriceListDesc, "RETAIL", "Retail price list"},
        {Return_CategoryDesc, "FAST", "Fasteners"},
        {Return_FormatItem, "FA0001", "FA-0001"},
        {Return_FormatItem, "", ""},
        {Return_DefaultLocation, "FA0001", "1"},
        {Return_DefaultLocation, "NOSUCH", ""},
        {Return_APStockUnit, "FA0001", "EA"},
        {Return_APDefaultPriceList, "FA0001", "RETAIL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lookUp(c.code), c.text) << c.code.toStdString();
    EXPECT_EQ(Return_ItemWeightUnit(), "kg");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A line without a location gets its item's first location whose code reads as a number other
// than zero, as the program gives a new line: codes that begin with a letter are passed over.
TEST_P(ReportLookupsTest, DefaultLocationPassesOverZeroAndLetters) {
    ui::ScriptedResponder responder;
    const struct {
        const char* item;
        QStringList locations; // in the view's order
        const char* found;
    } cases[] = {{"ZZ1", {"WH1", "0", "00", "2A", "3"}, "2A"},
                 {"ZZ2", {"0", "MAIN"}, ""},
                 {"ZZ3", {"0", "00"}, ""},
                 {"ZZ4", {"WH1", "0", "2"}, "2"}};
    for (const auto& c : cases) {
        for (const QString& location : c.locations)
            addErpRecord("IC0290", {{"ITEMNO", c.item}, {"LOCATION", location}});
        EXPECT_EQ(Return_DefaultLocation(QString(" %1 ").arg(c.item)), c.found) << c.item;
    }
    EXPECT_EQ(Return_DefaultLocation(""), "");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(ReportLookupsTest, ItemUnitsFactorsAndSeparators) {
    ui::ScriptedResponder responder;
    EXPECT_TRUE(Check_ItemUofM(" FA0001 ", " EA ", true));
    EXPECT_FALSE(Check_ItemUofM("FA0001", "BOX", true));
    EXPECT_TRUE(responder.boxes().isEmpty());
    responder.answer(ui::vbOK);
    EXPECT_FALSE(Check_ItemUofM("FA0001", "BOX", false));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Invalid Entry");

    EXPECT_DOUBLE_EQ(Return_APFactor("FA-0001", " EA"), 1);
    EXPECT_DOUBLE_EQ(Return_APFactor("FA0001", "ea"), 0); // exact comparison
    setErpRecord("IC0380", {{"FWDSLASH", 0}});
    EXPECT_EQ(Remove_Separators(" A-100.X/2 "), "A100X/2");
}

TEST_P(ReportLookupsTest, TaxAuthoritiesAndRates) {
    addErpRecord("TX0003", {{"GROUPID", "GAP"},
                            {"TTYPE", 1},
                            {"DESC", "Gap"},
                            {"AUTHORITY1", "GST"},
                            {"AUTHORITY3", "PST"},
                            {"TAXABLE3", 1}});
    common::TaxInformationArray list;
    short count = -1;
    Get_TaxAuthorities("GAP", list, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list[1].Authority, "GST");
    EXPECT_FALSE(list[1].CascadeTax);
    EXPECT_EQ(list[2].Authority, "");
    EXPECT_EQ(list[3].Authority, "PST");
    EXPECT_TRUE(list[3].CascadeTax);

    // A group not found leaves no authorities of the earlier one.
    Get_TaxAuthorities("NONE", list, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list[1].Authority, "");

    addErpRecord("TX0004", {{"AUTHORITY", "GST"},
                            {"TTYPE", 1},
                            {"BUYERCLASS", 7},
                            {"ITEMRATE1", 7},
                            {"ITEMRATE2", 3},
                            {"ITEMRATE10", 12}});
    const struct {
        QString authority, buyer, item;
        double rate;
    } rates[] = {
        {"GST", "1", "1", 5},  {"GST", "7", "02", 3}, {"GST", "7", "10", 12},
        {"GST", "7", "2A", 3}, {"GST", "7", "11", 0}, {"GST", "7", "1.5", 0},
        {"GST", "7", "", 0},   {" ", "7", "1", 0},    {"GST", "9", "1", 0},
    };
    for (const auto& r : rates)
        EXPECT_DOUBLE_EQ(Return_TaxRate(r.authority, r.buyer, r.item), r.rate)
            << r.authority.toStdString() << "/" << r.buyer.toStdString() << "/"
            << r.item.toStdString();
}

TEST_P(ReportLookupsTest, ItemTaxClassesFollowTheDocumentsAuthorities) {
    common::TaxInformationArray list;
    list[1].Authority = "GST";
    list[2].Authority = "HST"; // the item has no record for it
    adodb::Recordset line = taxLine("FA0001");
    Get_APItemTaxes(line, list, 2);
    EXPECT_EQ(taxes(line), QStringList({"1/0", "1/", "/", "/", "/"}));

    // Positions above the count get the item's class but no default.
    list[4].Authority = "PST";
    Get_APItemTaxes(line, list, 0);
    EXPECT_EQ(taxes(line), QStringList({"1/", "/", "/", "1/", "/"}));
}

TEST_P(ReportLookupsTest, CommodityCodesAndManufacturerPrices) {
    ui::ScriptedResponder responder;
    EXPECT_EQ(Return_ItemCommCode(" FA0001 "), "COM2");
    EXPECT_EQ(Return_ItemCommCode("  "), "");
    EXPECT_EQ(Return_CIGPrice("GOLD", " COM3 ").toString(), "24.00");
    EXPECT_TRUE(Return_CIGPrice("PLATINUM", "COM3").isNull());
    EXPECT_TRUE(Return_CIGPrice("PLATINUM", "NONE").isNull()); // no level row: nothing asked
    EXPECT_TRUE(responder.boxes().isEmpty());

    // No heading names the commodity: the level's row is asked for a column of no name.
    responder.answer(ui::vbOK);
    EXPECT_TRUE(Return_CIGPrice("GOLD", "NONE").isNull());
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Sage Accpac Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Return_CIGPrice"));
}

TEST_P(ReportLookupsTest, PricingUnitsAndTheDefaultPriceList) {
    QString currency;
    EXPECT_EQ(Return_BaseUnit("FA0001", "RETAIL", currency), "EA");
    EXPECT_EQ(currency, "CAD");
    EXPECT_DOUBLE_EQ(Return_BaseConvFactor("FA0001", "NOLIST", currency), 1);
    EXPECT_EQ(Return_BaseUnit("FA0001", "NOLIST", currency), "");
    useDefaultPriceList("RETAIL");
    EXPECT_EQ(Return_BaseUnit("FA0001", "NOLIST", currency), "EA");
    QString blank = " ";
    EXPECT_EQ(Return_BaseUnit("FA0001", " ", blank), "");
    EXPECT_EQ(blank, " "); // nothing asked: the currency stays

    const int item = addRow("Items",
                            {{"ItemNumber", "OWN1"},
                             {"itStockUnit", " BOX "},
                             {"itStructureCode", "STD"},
                             {"itCategory", "FAST"},
                             {"itAccountSet", "STD"},
                             {"itPriceList", "RETAIL"},
                             {"itWeight", 0},
                             {"itTaxAdded", 0},
                             {"Exported", 0}},
                            "ItemID");
    EXPECT_EQ(Return_BVBaseUnit(item), "BOX");
    addRow("IPricing", {{"ItemID", item},
                        {"ipCurrency", "CAD"},
                        {"ipPriceList", "RETAIL"},
                        {"ipBasePrice", 12.5}});
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, " CAD ", "RETAIL"), 12.5);
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "USD", "RETAIL"), 0);
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "", "RETAIL"), 0);
}

TEST_P(ReportLookupsTest, BasePricesByLevelContractSaleAndDefaultList) {
    ui::ScriptedResponder responder;
    const auto price = [](const QString& item, QString list, short type, double qty = 1,
                          double factor = 1, QString currency = "CAD") {
        return Return_BasePrice(item, list, currency, type, qty, factor);
    };
    // The demo contract of 1100 for FA0001 expired before the quote's date.
    EXPECT_DOUBLE_EQ(price("FA0001", "RETAIL", 0), 176.62);
    EXPECT_DOUBLE_EQ(price("FA0001", "RETAIL", 1), 173.09); // 2 % off, rounded to the cent
    EXPECT_DOUBLE_EQ(price("FA0001", "RETAIL", 7), 0);
    EXPECT_DOUBLE_EQ(price("", "RETAIL", 0), 0);

    // A blank list is the quote's; a blank currency the home currency, in the caller's too.
    QString list = " ", currency = "";
    EXPECT_DOUBLE_EQ(Return_BasePrice("FA0001", list, currency, 0, 1, 0), 176.62);
    EXPECT_EQ(list, "RETAIL");
    EXPECT_EQ(currency, "CAD");

    // Quantity breaks: the last break met wins; a unit without a factor meets none.
    addErpRecord("IC0480", {{"CURRENCY", "CAD"},
                            {"ITEMNO", "FA0001"},
                            {"PRICELIST", "QTY"},
                            {"PRICETYPE", 1},
                            {"PRICEBASE", 2},
                            {"PRICEFMT", 2},
                            {"BASEPRICE", 100},
                            {"DBASEPRICE", 100},
                            {"AMOUNTLVL1", 5},
                            {"PRICEQTY1", 10},
                            {"AMOUNTLVL3", 20},
                            {"PRICEQTY3", 50},
                            {"SALEPRICE", 70},
                            {"SALESTART", QDate(2025, 2, 1)},
                            {"SALEEND", QDate(2025, 3, 1)}});
    {
        const runtime::TodayFixed lastDay(QDate(2025, 3, 1));
        EXPECT_DOUBLE_EQ(price("FA0001", "QTY", 0, 5, 12), 70); // 80, but the sale runs today
    }
    const runtime::TodayFixed dayAfter(QDate(2025, 3, 2));
    EXPECT_DOUBLE_EQ(price("FA0001", "QTY", 0, 5, 12), 80);
    EXPECT_DOUBLE_EQ(price("FA0001", "QTY", 0, 20, 1), 95);
    EXPECT_DOUBLE_EQ(price("FA0001", "QTY", 0, 20, 0), 100);
    EXPECT_DOUBLE_EQ(price("FA0001", "QTY", 0, 1, 1), 100);
    // A sale without its first day does not run, whatever its last day.
    addErpRecord("IC0480", {{"CURRENCY", "CAD"},
                            {"ITEMNO", "FA0001"},
                            {"PRICELIST", "OPEN"},
                            {"PRICETYPE", 1},
                            {"PRICEBASE", 1},
                            {"PRICEFMT", 1},
                            {"BASEPRICE", 100},
                            {"DBASEPRICE", 100},
                            {"SALEPRICE", 70},
                            {"SALEEND", QDate(2025, 3, 5)}});
    EXPECT_DOUBLE_EQ(price("FA0001", "OPEN", 0), 100);

    // A contract in force on the quote's date comes first; one that expired the day before
    // gives the list price.
    g_udtQuote.quDateEnter = QDateTime(QDate(2024, 5, 14), QTime(0, 0));
    EXPECT_DOUBLE_EQ(price("FA0001", "RETAIL", 0), 158.96);
    g_udtQuote.quDateEnter = QDateTime(QDate(2024, 5, 15), QTime(0, 0));
    EXPECT_DOUBLE_EQ(price("FA0001", "RETAIL", 0), 176.62);
    // Only the first contract stored counts: a later one in force is not tried.
    addErpRecord("IC0274", {{"CUSTNO", "1100"},
                            {"PRICEBY", 2},
                            {"ITEMNO", "FA0001"},
                            {"PRICELIST", "RETAIL"},
                            {"CATEGORY", "Z"},
                            {"PRICETYPE", 6},
                            {"FIXPRICE", 99.125}});
    EXPECT_DOUBLE_EQ(Return_ContractPrice("FA0001", "RETAIL", "CAD", "1"), 0);
    // Without dates a contract is in force on any day; a fixed price is taken as stored, and a
    // price type past 6 gives none.
    for (const auto& [list, type] : {std::pair{"FIX", 6}, std::pair{"SEVEN", 7}})
        addErpRecord("IC0274", {{"CUSTNO", "1100"},
                                {"PRICEBY", 2},
                                {"ITEMNO", "FA0001"},
                                {"PRICELIST", list},
                                {"PRICETYPE", type},
                                {"FIXPRICE", 99.125}});
    EXPECT_DOUBLE_EQ(Return_ContractPrice("FA0001", "FIX", "CAD", "1"), 99.125);
    EXPECT_DOUBLE_EQ(Return_ContractPrice("FA0001", "SEVEN", "CAD", "1"), 0);
    g_udtQuote.quDateEnter = QDateTime(QDate(2024, 5, 14), QTime(0, 0));
    g_udtQuote.CustFrom = 1;
    EXPECT_DOUBLE_EQ(price("FA0001", "RETAIL", 0), 176.62);
    g_udtQuote.CustFrom = 0;
    g_udtQuote.quDateEnter = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    addErpRecord("IC0274", {{"CUSTNO", "1100"},
                            {"PRICEBY", 2},
                            {"ITEMNO", "FA0001"},
                            {"PRICELIST", "QTY"},
                            {"STARTDATE", QDate(2025, 1, 1)},
                            {"PRICETYPE", 4},
                            {"COSTMETHOD", 1},
                            {"PLUSPER", 15}});
    // Markup cost 0 in that record: its base price instead.
    EXPECT_DOUBLE_EQ(price("FA0001", "QTY", 0), 100);
    EXPECT_DOUBLE_EQ(Return_MarkupCostPrice("FA0001", "RETAIL", "CAD", 15, 0, 4), 126.95);
    EXPECT_DOUBLE_EQ(Return_ContractCostPrice("FA0001", "1", 0, 2.5, 5, 4, "CAD"), 111.79);
    EXPECT_DOUBLE_EQ(Return_ContractCostPrice("FA0001", "1", 0, 2.5, 5, 8, "CAD"), 0);

    // No record for the list: the company's default list, once.
    EXPECT_DOUBLE_EQ(price("FA0001", "NOLIST", 0), 0);
    useDefaultPriceList("RETAIL");
    QString asked = "NOLIST";
    QString cad = "CAD";
    EXPECT_DOUBLE_EQ(Return_BasePrice("FA0001", asked, cad, 0, 1, 1), 176.62);
    EXPECT_EQ(asked, "NOLIST");
    useDefaultPriceList("NOLIST2");
    EXPECT_DOUBLE_EQ(price("FA0001", "NOLIST", 0), 0);
    // A blank default list is the quote's list.
    useDefaultPriceList("");
    EXPECT_DOUBLE_EQ(price("FA0001", "NOLIST", 0), 176.62);
    EXPECT_TRUE(responder.boxes().isEmpty());

    // A currency the ERP has no record of: the ERP box, and the price unrounded.
    addErpRecord("IC0480", {{"CURRENCY", "XYZ"},
                            {"ITEMNO", "FA0001"},
                            {"PRICELIST", "RETAIL"},
                            {"PRICETYPE", 1},
                            {"PRICEBASE", 1},
                            {"PRICEFMT", 1},
                            {"BASEPRICE", 10.006},
                            {"DBASEPRICE", 10.006}});
    responder.answer(ui::vbOK);
    EXPECT_DOUBLE_EQ(price("FA0001", "RETAIL", 0, 1, 1, "XYZ"), 10.006);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Return_BasePrice"));
}

BV_INSTANTIATE_ENGINES(ReportLookupsTest);
