// ERP code descriptions, item units, tax authorities and rates, a line's item tax classes and
// the prices of item lines, on both engines against the demo company.
#include "ReportLibFixture.h"

#include "report/modGeneral_lookups.h"
#include "report/modGeneral_quote.h"

#include "platform/erp/Trace.h"
#include "platform/erp/View.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDate>
#include <string>
#include <vector>

using namespace bvreport;
using namespace bvreport::modGeneral;

namespace {

// What the look-ups ask of the ERP, call by call: "open IC0310", "compose IC0310: IC0750 -",
// "browse IC0210: CATEGORY = \"FAST\"", "currency USD" ("-" an empty place).
class LookupErpCalls final : public erp::TraceObserver {
public:
    explicit LookupErpCalls(erp::Session& session) : m_session(session) {
        session.setTraceObserver(this);
    }
    ~LookupErpCalls() override { m_session.setTraceObserver(nullptr); }
    void called(const erp::TraceCall& call) override {
        using Kind = erp::TraceCall::Kind;
        switch (call.kind) {
        case Kind::Open:
            add("open " + call.text);
            break;
        case Kind::Browse:
            add("browse " + call.view->viewId() + ": " + call.text);
            break;
        case Kind::Compose: {
            QStringList places;
            for (const erp::View* v : call.companions)
                places << (v ? v->viewId() : QStringLiteral("-"));
            add("compose " + call.view->viewId() + ": " + places.join(' '));
            break;
        }
        case Kind::Currency:
            add("currency " + call.text);
            break;
        default:
            break;
        }
    }
    std::vector<std::string> calls;

private:
    void add(const QString& call) { calls.push_back(call.toStdString()); }
    erp::Session& m_session;
};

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
// The code look-ups ask for the code trimmed, but the category's, which goes as given (the ERP
// drops trailing blanks of a text it compares, not leading ones); a blank code asks nothing, but
// an item number, which is asked for as it is; the terms look-up composes the payment schedules.
TEST_P(ReportLookupsTest, CodeLookupsAskTheErpAsTheyAreGiven) {
    ui::ScriptedResponder responder;
    const struct {
        QString (*lookUp)(const QString&);
        QString code, text;
        std::vector<std::string> calls;
    } cases[] = {
        {Return_CategoryDesc, " FAST", "", {"open IC0210", "browse IC0210: CATEGORY = \" FAST\""}},
        {Return_CategoryDesc,
         "FAST ",
         "Fasteners",
         {"open IC0210", "browse IC0210: CATEGORY = \"FAST \""}},
        {Return_CategoryDesc, "  ", "", {}},
        {Return_LocationName,
         " 1 ",
         "Vancouver Warehouse",
         {"open IC0370", "browse IC0370: LOCATION = \"1\""}},
        {Return_FormatItem, "", "", {"open IC0310", "browse IC0310: ITEMNO = \"\""}},
        {Return_TermsCodeDesc,
         " N30",
         "Net 30 days",
         {"open AR0016", "open AR0017", "compose AR0016: AR0017", "compose AR0017: AR0016",
          "browse AR0016: CODETERM = \"N30\""}},
        {Return_TermsCodeDesc, " ", "", {}},
    };
    for (const auto& c : cases) {
        LookupErpCalls erp(session());
        EXPECT_EQ(c.lookUp(c.code), c.text) << c.code.toStdString();
        EXPECT_EQ(erp.calls, c.calls) << c.code.toStdString();
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// The unit check and the item taxes open the item views they compose with their own.
TEST_P(ReportLookupsTest, UnitChecksAndItemTaxesComposeTheItemViews) {
    {
        LookupErpCalls erp(session());
        EXPECT_TRUE(Check_ItemUofM(" FA0001 ", " EA ", true));
        EXPECT_EQ(erp.calls, std::vector<std::string>(
                                 {"open IC0310", "open IC0750", "open IC0330",
                                  "compose IC0310: IC0750 IC0330 - - - - -",
                                  "compose IC0750: IC0310", "compose IC0330: IC0310 - -",
                                  "browse IC0750: ITEMNO = \"FA0001\" AND UNIT = \"EA\""}));
    }
    common::TaxInformationArray list;
    list[1].Authority = "GST";
    adodb::Recordset line = taxLine("FA0001");
    LookupErpCalls erp(session());
    Get_APItemTaxes(line, list, 1);
    EXPECT_EQ(erp.calls, std::vector<std::string>(
                             {"open IC0330", "open IC0310", "compose IC0310: - IC0330 - - - - - -",
                              "compose IC0330: IC0310 - -", "browse IC0330: ITEMNO = \"FA0001\""}));
    EXPECT_EQ(taxes(line).first(), "1/0");
}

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
    addGapTaxGroup();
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

    const int item = ownItem("OWN1", false, " BOX ");
    EXPECT_EQ(Return_BVBaseUnit(item), "BOX");
    itemPrice(item, "CAD", "RETAIL", 12.5);
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, " CAD ", "RETAIL"), 12.5);
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "USD", "RETAIL"), 0);
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "", "RETAIL"), 0);
}

// An item's pricing record is asked for by the currency, item and price list as they are given:
// the ERP drops trailing blanks of what it compares, not leading ones.
TEST_P(ReportLookupsTest, PricingRecordsAreAskedForAsGiven) {
    ui::ScriptedResponder responder;
    addErpRecord("IC0480", {{"CURRENCY", "CAD"},
                            {"ITEMNO", "FA0001"},
                            {"PRICELIST", "DOZ"},
                            {"PRICETYPE", 1},
                            {"PRICEBASE", 1},
                            {"PRICEFMT", 1},
                            {"BASEPRICE", 100},
                            {"DBASEPRICE", 100},
                            {"MARKUPCOST", 10},
                            {"BASEUNIT", "DZ"},
                            {"DBASEUNIT", "DZ"},
                            {"BASECONV", 12},
                            {"DBASECONV", 12}});
    const struct {
        QString currency, item, list;
        const char* unit;
        double factor, price, markup;
    } cases[] = {
        {"CAD", "FA0001", "DOZ ", "DZ", 12, 100, 11.5},
        {"CAD", "FA0001", " DOZ", "", 1, 0, 0},
        {"CAD", " FA0001", "DOZ", "", 1, 0, 0},
        {" CAD", "FA0001", "DOZ", "", 1, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string name = (c.currency + "|" + c.item + "|" + c.list).toStdString();
        QString currency = c.currency, list = c.list;
        EXPECT_EQ(Return_BaseUnit(c.item, c.list, currency).toStdString(), c.unit) << name;
        EXPECT_DOUBLE_EQ(Return_BaseConvFactor(c.item, c.list, currency), c.factor) << name;
        EXPECT_DOUBLE_EQ(Return_BasePrice(c.item, list, currency, 0, 1, 1), c.price) << name;
        EXPECT_DOUBLE_EQ(Return_MarkupCostPrice(c.item, c.list, currency, 15, 0, 4), c.markup)
            << name;
    }
    EXPECT_TRUE(responder.boxes().isEmpty());

    // A blank item is priced 0 without a look-up, rounded in the currency as it was given.
    LookupErpCalls erp(session());
    QString list = "DOZ", usd = "USD";
    EXPECT_DOUBLE_EQ(Return_BasePrice(" ", list, usd, 0, 1, 1), 0);
    EXPECT_EQ(erp.calls, std::vector<std::string>({"currency USD"}));
}

// The own items' unit and price end without a box when their statement cannot run or the
// database is not open to them; any other failure is told.
TEST_P(ReportLookupsTest, OwnItemReadsEndQuietlyOnABadStatementOrAClosedDatabase) {
    const int item = ownItem("OWN2");
    itemPrice(item, "CAD", "RETAIL", 12.5);
    ui::ScriptedResponder responder;
    const int engine = g_intEngine;
    g_intEngine = 0; // no dialect: the database is closed to the look-ups
    EXPECT_EQ(Return_BVBaseUnit(item), "");
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "CAD", "RETAIL"), 0);
    g_intEngine = engine;
    cnn().execute("ALTER TABLE Items RENAME COLUMN itStockUnit TO itStockUnitGone");
    cnn().execute("ALTER TABLE IPricing RENAME COLUMN ipBasePrice TO ipBasePriceGone");
    EXPECT_EQ(Return_BVBaseUnit(item), "");
    EXPECT_DOUBLE_EQ(Return_BVBasePrice(item, "CAD", "RETAIL"), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_TRUE(cnn().errors().isEmpty());

    adodb::Connection* connection = g_cnnBV;
    g_cnnBV = nullptr;
    responder.answer(ui::vbOK);
    EXPECT_EQ(Return_BVBaseUnit(item), "");
    g_cnnBV = connection;
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("modGeneral.Return_BVBaseUnit"))
        << responder.boxes()[0].prompt.toStdString();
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
