// The print detail lines, the completion of ERP item lines and the document totals, on both
// engines against the demo company.
#include "ReportLibFixture.h"

#include "report/modGeneral_lookups.h"
#include "report/modGeneral_quote.h"
#include "report/modPrint_data.h"
#include "report/modPrint_dataSets.h"

#include "platform/runtime/Error.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLocale>

using namespace bvreport;
using namespace bvreport::modGeneral;
using namespace bvreport::modPrint;

namespace {

// Gives each test a CAD quote, loaded into g_udtQuote, and two test tax rates. The report
// functions share globals (g_udtQuote, g_rsDetails, g_udtMiscCharge and the m_dbl totals), so a
// test sets up its rows or globals first, then calls the function that loads or calculates, then
// reads the results.
class PrintDataTest : public bvtest::ReportLibTest {
protected:
    void SetUp() override {
        ReportLibTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function only, so this one has to
        // stop itself before it adds rows.
        if (IsSkipped() || HasFatalFailure()) return;
        // Amounts are compared as texts such as "120.00", so the decimal point must not depend on
        // the machine's regional settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_quote =
            addQuote("Q-P", {{"quCurCode", "CAD"}, {"quTaxClass1", "1"}, {"quTaxClass2", "1"}});
        // g_udtQuote is a copy in memory: a test that updates the Quote row later has to fetch it
        // again.
        ASSERT_TRUE(Fetch_QuoteInfo(g_udtQuote, m_quote));
        // Test authorities at 5 % and 7 % for customer and item class 1.
        addErpRecord("TX0004",
                     {{"AUTHORITY", "T5"}, {"TTYPE", 1}, {"BUYERCLASS", 1}, {"ITEMRATE1", 5}});
        addErpRecord("TX0004",
                     {{"AUTHORITY", "T7"}, {"TTYPE", 1}, {"BUYERCLASS", 1}, {"ITEMRATE1", 7}});
    }
    // A detail line of the quote: an own item line of quantity 1 at 0 unless columns say else.
    void addLine(int line, const QVariantMap& columns) {
        QVariantMap all{
            {"QuoteID", m_quote}, {"Line", line},       {"deDType", 20},     {"deIType", 31},
            {"ItemID", 1},        {"APItem", ""},       {"deQuantity", 1},   {"deQtyTransfer", 0},
            {"deQuotedPrice", 0}, {"deManualPrice", 0}, {"deConvFactor", 1}, {"deDiscount", 0},
            {"deDiscPer", 0},     {"deCost", 0},        {"deWeight", 0},     {"deHasItemCom", 0}};
        // insert replaces the value of a key already present, so the caller's columns win over the
        // defaults.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            all.insert(it.key(), it.value());
        addRow("Details", all);
    }
    // Authorities count from index 1, like the numbered tax columns: {"GST", "T5"} puts GST in
    // list[1], which goes with deTaxClass1, and T5 in list[2], which goes with deTaxClass2.
    common::TaxInformationArray authorities(const QStringList& codes) {
        common::TaxInformationArray list;
        for (int j = 1; j <= codes.size(); ++j)
            list[j].Authority = codes[j - 1];
        return list;
    }
    // Puts the charge straight into g_udtMiscCharge, where the totals pick it up, with no row in a
    // table. With included empty the tax comes on top of the amount; with "1" the amount already
    // holds it.
    void charge(double amount, const QString& taxClass, const QString& included = "") {
        bvMiscChargeInformation c;
        c.Amount = amount;
        c.TaxClass1 = taxClass;
        c.TaxIncl1 = included;
        g_udtMiscCharge.push_back(c);
    }
    int m_quote = 0;
};

} // namespace

TEST_P(PrintDataTest, DetailLinesWithTheirCommentsInLineOrder) {
    Get_DetailPrRecordset(m_quote);
    // The set stays closed when the quote has no lines, so a caller has to ask isOpen() before
    // moving or reading.
    EXPECT_FALSE(g_rsDetails.isOpen()); // no lines

    addLine(2, {{"deDesc", "second"}});
    addLine(1, {{"deDesc", "first"}});
    for (int n : {2, 1})
        addRow("CommIns", {{"QuoteID", m_quote},
                           {"Line", 1},
                           {"CoInType", 0},
                           {"Number", n},
                           {"CommIns", QString("note %1").arg(n)}});
    Get_DetailPrRecordset(m_quote);
    ASSERT_TRUE(g_rsDetails.isOpen());
    ASSERT_EQ(g_rsDetails.recordCount(), 3);
    QStringList rows;
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext())
        rows << g_rsDetails.field("deDesc").toString() + ":" +
                    g_rsDetails.field("CommIns").toString() + ":" +
                    (g_rsDetails.field("CoInType").isNull() ? "null" : "0");
    EXPECT_EQ(rows, QStringList({"first:note 1:0", "first:note 2:0", "second::null"}));

    // Changes stay in memory.
    g_rsDetails.moveFirst();
    g_rsDetails.setValue("deDesc", "changed");
    // ADO stores a pending edit when the record moves, so the table is queried after the move; a
    // set still tied to it would show the change.
    g_rsDetails.moveNext();
    EXPECT_EQ(cnn().query("SELECT COUNT(*) FROM Details WHERE deDesc = 'changed'").field(0).toInt(),
              0);
}

TEST_P(PrintDataTest, ItemLinesAreCompletedFromTheErpItem) {
    addLine(1, {{"deIType", 30},
                {"ItemID", 0},
                {"APItem", "FA0001"},
                {"deUofM", "BOX"},
                {"deQuantity", 3},
                {"deQuotedPrice", 1}});
    addLine(2, {{"deIType", 30},
                {"ItemID", 0},
                {"APItem", "FA0001"},
                {"dePriceList", ""},
                {"deUofM", "EA"},
                {"deLocation", "2"},
                {"deTaxClass1", "4"},
                {"deQuotedPrice", 9.99},
                {"deConvFactor", 2}});
    addLine(3, {{"deIType", 30}, {"ItemID", 0}, {"APItem", "  "}});
    Get_DetailPrRecordset(m_quote);
    // Records message boxes in place of a user. An empty boxes() at the end shows that no error
    // was reported on the way, which the field checks alone could miss.
    ui::ScriptedResponder responder;
    const common::TaxInformationArray list = authorities({"GST", "T5"});

    g_rsDetails.moveFirst();
    // The call works on the row the set stands on, so a move comes first. The last argument is the
    // number of authorities, here slots 1 and 2.
    Fetch_PrItemDetails(g_rsDetails, "CAD", list, 2);
    EXPECT_EQ(g_rsDetails.field("deDesc").toString(), "Wood screw M");
    EXPECT_EQ(g_rsDetails.field("dePriceList").toString(), "RETAIL");
    EXPECT_DOUBLE_EQ(g_rsDetails.field("deQuotedPrice").toDouble(), 176.62);
    EXPECT_EQ(g_rsDetails.field("deCategory").toString(), "FAST");
    EXPECT_EQ(g_rsDetails.field("deUofM").toString(), "EA");
    EXPECT_DOUBLE_EQ(g_rsDetails.field("deConvFactor").toDouble(), 1);
    EXPECT_EQ(g_rsDetails.field("deLocation").toString(), "1");
    EXPECT_EQ(g_rsDetails.field("deTaxClass1").toString(), "1");
    EXPECT_EQ(g_rsDetails.field("deTaxIncl1").toString(), "0");
    EXPECT_EQ(g_rsDetails.field("deTaxClass2").toString(), "1"); // no item record for T5
    EXPECT_EQ(g_rsDetails.field("deTaxIncl2").toString(), "");

    // An empty price list is filled but not priced; a valid unit, a location and a class stay.
    g_rsDetails.moveNext();
    Fetch_PrItemDetails(g_rsDetails, "CAD", list, 2);
    EXPECT_EQ(g_rsDetails.field("dePriceList").toString(), "RETAIL");
    EXPECT_DOUBLE_EQ(g_rsDetails.field("deQuotedPrice").toDouble(), 9.99);
    // EA is valid on this line, so the factor of 2 stored with it is not set back to 1.
    EXPECT_DOUBLE_EQ(g_rsDetails.field("deConvFactor").toDouble(), 2);
    EXPECT_EQ(g_rsDetails.field("deLocation").toString(), "2");
    EXPECT_EQ(g_rsDetails.field("deTaxClass1").toString(), "4");

    g_rsDetails.moveNext();
    Fetch_PrItemDetails(g_rsDetails, "CAD", list, 2);
    EXPECT_TRUE(g_rsDetails.field("deDesc").isNull());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// An item without a stocking unit takes its price list's pricing unit; when the list has no
// pricing record and the company's default list gives the unit, that list becomes the line's.
TEST_P(PrintDataTest, AUnitFromTheDefaultPriceListMakesItTheLinesList) {
    addErpRecord("IC0310", {{"ITEMNO", "ZZ0001"},
                            {"FMTITEMNO", "ZZ-0001"},
                            {"DESC", "Loose part"},
                            {"STOCKUNIT", ""},
                            {"DEFPRICLST", "RETAIL"},
                            {"CATEGORY", "FAST"}});
    // The item gets a pricing record for RETAIL but none for NOLIST, so the line that names NOLIST
    // has to fall back to the company's default list to find BOX.
    addErpRecord("IC0480", {{"CURRENCY", "CAD"},
                            {"ITEMNO", "ZZ0001"},
                            {"PRICELIST", "RETAIL"},
                            {"BASEUNIT", "BOX"},
                            {"DBASEUNIT", "BOX"}});
    // Get_Defaults picks the row by the session's company, so Company must be set too, and the
    // update must come before the call that loads g_rsDefaults.
    cnn().execute("UPDATE Defaults SET Company = ?, mdUsePLDef = 1, mdDefaultPL = 'RETAIL'",
                  {"SAMINC"});
    Get_Defaults();
    int line = 0;
    for (const char* list : {"NOLIST", "RETAIL"})
        addLine(++line, {{"deIType", 30},
                         {"ItemID", 0},
                         {"APItem", "ZZ0001"},
                         {"dePriceList", list},
                         {"deLocation", "1"},
                         {"deTaxClass1", "1"},
                         {"deQuotedPrice", 4.5}});
    Get_DetailPrRecordset(m_quote);
    ui::ScriptedResponder responder;
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
        SCOPED_TRACE(g_rsDetails.field("Line").toInt());
        Fetch_PrItemDetails(g_rsDetails, "CAD", authorities({"GST"}), 1);
        EXPECT_EQ(g_rsDetails.field("deUofM").toString(), "BOX");
        EXPECT_EQ(g_rsDetails.field("dePriceList").toString(), "RETAIL");
        // Both lines name a list, so their price of 4.5 stays, even on the line whose list is
        // changed.
        EXPECT_DOUBLE_EQ(g_rsDetails.field("deQuotedPrice").toDouble(), 4.5);
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A line without a price list whose item names no default list is priced from the quote's list
// and takes it, so its amount is in that list's pricing unit.
TEST_P(PrintDataTest, ALineWithoutAListTakesTheQuotesListItIsPricedFrom) {
    addErpRecord("IC0310", {{"ITEMNO", "ZZ0002"},
                            {"FMTITEMNO", "ZZ-0002"},
                            {"DESC", "Washer pack"},
                            {"STOCKUNIT", "EA"},
                            {"DEFPRICLST", ""},
                            {"CATEGORY", "FAST"}});
    addErpRecord("IC0750", {{"ITEMNO", "ZZ0002"}, {"UNIT", "EA"}, {"FACTOR", 1}});
    // DOZ prices by the dozen: 24 for one DZ, with a conversion of 12 to the stocking unit EA.
    addErpRecord("IC0480", {{"CURRENCY", "CAD"},
                            {"ITEMNO", "ZZ0002"},
                            {"PRICELIST", "DOZ"},
                            {"PRICETYPE", 1},
                            {"PRICEBASE", 1},
                            {"PRICEFMT", 1},
                            {"BASEPRICE", 24},
                            {"DBASEPRICE", 24},
                            {"BASEUNIT", "DZ"},
                            {"DBASEUNIT", "DZ"},
                            {"BASECONV", 12},
                            {"DBASECONV", 12}});
    // The header in memory dates from SetUp and lacks the new price list, so it is fetched again
    // after the update.
    cnn().execute("UPDATE Quote SET quPriceList = 'DOZ' WHERE QuoteID = ?", {m_quote});
    ASSERT_TRUE(Fetch_QuoteInfo(g_udtQuote, m_quote));
    addLine(1, {{"deIType", 30},
                {"ItemID", 0},
                {"APItem", "ZZ0002"},
                {"deUofM", "EA"},
                {"deLocation", "1"},
                {"deTaxClass1", "1"},
                {"deQuantity", 6}});
    ui::ScriptedResponder responder;
    Get_DetailPrRecordset(m_quote);
    Fetch_PrItemDetails(g_rsDetails, "CAD", authorities({"T5"}), 1);
    EXPECT_EQ(g_rsDetails.field("dePriceList").toString(), "DOZ");
    EXPECT_DOUBLE_EQ(g_rsDetails.field("deQuotedPrice").toDouble(), 24);

    // 6 each at 24 a dozen.
    common::TaxInformationArray list = authorities({"T5"});
    // The amount is 6 / 12 x 24 = 12; taking 24 as the price of one EA would give 144.
    Calculate_PrintTotals(m_quote, 1, list);
    EXPECT_DOUBLE_EQ(m_dblNetTotal, 12);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(PrintDataTest, TotalsOfTheWorkedExample) {
    addLine(1, {{"deIType", 30},
                {"ItemID", 0},
                {"APItem", "FA0001"},
                {"dePriceList", "RETAIL"},
                {"deQuantity", 2},
                {"deQuotedPrice", 50},
                {"deDiscount", 10},
                {"deCost", 30},
                {"deWeight", 1.5},
                {"deTaxClass1", "1"}});
    // A line of deDType 21 stays out of the totals; counted, its 999 would lift the subtotal to
    // 1119.
    addLine(2, {{"deDType", 21}, {"deIType", 0}, {"ItemID", 0}, {"deQuotedPrice", 999}});
    // Taken as it stands, the cost would be 4 x -1 = -4 and bring the total cost from 60 down to
    // 56.
    addLine(3, {{"deQuantity", 4}, {"deCost", -1}}); // cost not known: left out
    charge(20, "1");
    common::TaxInformationArray list = authorities({"T5"});
    ui::ScriptedResponder responder;
    Calculate_PrintTotals(m_quote, 1, list);
    EXPECT_DOUBLE_EQ(m_dblSubTotal, 120);
    EXPECT_DOUBLE_EQ(m_dblNetTotal, 110);
    EXPECT_DOUBLE_EQ(m_dblDiscount, 10);
    EXPECT_DOUBLE_EQ(m_dblTaxTotal, 5.5);
    EXPECT_DOUBLE_EQ(m_dblCost, 60);
    EXPECT_DOUBLE_EQ(m_dblProfit, 50); // tax left out
    EXPECT_EQ(m_strMargin, "50.00 %");
    EXPECT_DOUBLE_EQ(m_dblTotal, 115.5);
    EXPECT_DOUBLE_EQ(m_dblWeight, 3);
    EXPECT_DOUBLE_EQ(list[1].Amount, 5.5);

    // Every row of the document carries them as texts of the document currency.
    QString currency = "CAD";
    adodb::Recordset quote = newDocumentDataSet(Document::Quote);
    quote.addNew();
    // totalsValues uses the totals left by the last Calculate_PrintTotals, so the calculation
    // comes first. storeValues writes into the current row, so addNew has to come before it.
    storeValues(quote, totalsValues(Document::Quote, list, currency));
    // The discount is shown with a minus sign and its percentage is of the subtotal, 10 / 120 =
    // 8.33 %. The weight and the authorities' tax amounts stay numbers.
    const struct {
        const char* field;
        QVariant value;
    } fields[] = {
        {"Quote SubTotal", "120.00"},
        {"Quote Discount", "-10.00"},
        {"Quote Discount Percent", "8.33%"},
        {"Quote Net Total", "110.00"},
        {"Quote Tax Total", "5.50"},
        {"Quote Total", "115.50"},
        {"Quote Cost", "60.00"},
        {"Quote Profit", "50.00"},
        {"Quote Margin", "50.00 %"},
        {"Quote Weight", 3.0},
        {"Quote Weight Unit", "kg"},
        {"Tax Authority1", "T5"},
        {"Tax Amount1", 5.5},
        {"Tax Amount2", 0.0},
    };
    for (const auto& f : fields)
        EXPECT_EQ(quote.value(f.field), f.value) << f.field;
    EXPECT_TRUE(quote.field("Tax Authority2").toString().isEmpty());

    // A second run on the same table adds the amounts again; the totals are afresh.
    Calculate_PrintTotals(m_quote, 1, list);
    EXPECT_DOUBLE_EQ(list[1].Amount, 11);
    EXPECT_DOUBLE_EQ(m_dblTotal, 115.5);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A price of 112 holds 100 plus 5 and 7 of tax. As both flags are "1", nothing comes on top: the
// tax amounts are 0, and net and total both stay at 112.
TEST_P(PrintDataTest, TaxesIncludedByTwoAuthoritiesAddUpToThePrice) {
    addLine(1, {{"deQuotedPrice", 112},
                {"deTaxClass1", "1"},
                {"deTaxClass2", "1"},
                {"deTaxIncl1", "1"},
                {"deTaxIncl2", "1"}});
    common::TaxInformationArray list = authorities({"T5", "T7"});
    Calculate_PrintTotals(m_quote, 2, list);
    EXPECT_DOUBLE_EQ(list[1].Amount, 0);
    EXPECT_DOUBLE_EQ(list[2].Amount, 0);
    EXPECT_DOUBLE_EQ(m_dblTaxTotal, 0);
    EXPECT_DOUBLE_EQ(m_dblNetTotal, 112);
    EXPECT_DOUBLE_EQ(m_dblTotal, 112);

    // Without a group (count 0) nothing is taxed.
    common::TaxInformationArray none;
    Calculate_PrintTotals(m_quote, 0, none);
    EXPECT_DOUBLE_EQ(m_dblTaxTotal, 0);
    EXPECT_DOUBLE_EQ(m_dblTotal, 112);
}

// The one line is of the kind left out, so the first totals rest on the charge alone. Its 105
// already holds 5 of tax on 100, and the total stays 105.
TEST_P(PrintDataTest, ChargesAloneAndAWholeUnitCurrency) {
    addLine(1, {{"deDType", 21}, {"deIType", 0}, {"ItemID", 0}});
    charge(105, "1", "1");
    common::TaxInformationArray list = authorities({"T5"});
    Calculate_PrintTotals(m_quote, 1, list);
    EXPECT_DOUBLE_EQ(m_dblNetTotal, 105);
    EXPECT_DOUBLE_EQ(m_dblTaxTotal, 0);
    EXPECT_DOUBLE_EQ(m_dblTotal, 105);
    EXPECT_DOUBLE_EQ(m_dblCost, 0);
    EXPECT_EQ(m_strMargin, "100.00 %");

    // The totals add whatever g_udtMiscCharge holds, so the first charge has to go before the yen
    // amounts are checked.
    g_udtMiscCharge.clear();
    // The currency is taken from g_udtQuote, while the Quote row still says CAD. JPY has no
    // decimals, so amounts are rounded to whole units.
    g_udtQuote.quCurCode = "JPY";
    addLine(
        2,
        {{"deQuantity", 3}, {"deQuotedPrice", 10.25}, {"deDiscount", 0.6}, {"deTaxClass1", "1"}});
    common::TaxInformationArray yen = authorities({"T5"});
    Calculate_PrintTotals(m_quote, 1, yen);
    EXPECT_DOUBLE_EQ(m_dblNetTotal, 30); // 30.75 less a discount of 1, to 30
    EXPECT_DOUBLE_EQ(m_dblTaxTotal, 2);  // 1.5 to 2
    EXPECT_DOUBLE_EQ(m_dblTotal, 32);
    // A line's amount is in cents before it takes the currency's units: 2.496 is 2.50, then 3.
    addLine(3, {{"deQuotedPrice", 2.496}});
    common::TaxInformationArray again = authorities({"T5"});
    Calculate_PrintTotals(m_quote, 1, again);
    EXPECT_DOUBLE_EQ(m_dblNetTotal, 33);
}

// The weight is the unit weight times the quantity in stocking units: 0.15 x (2.5 x 0.35) is
// 0.13125, which rounds up.
TEST_P(PrintDataTest, WeightOfTheQuantityInStockingUnits) {
    addLine(1, {{"deQuantity", 2.5}, {"deConvFactor", 0.35}, {"deWeight", 0.15}});
    common::TaxInformationArray list = authorities({});
    Calculate_PrintTotals(m_quote, 0, list);
    // Four places are kept; rounding a half to the even digit would give 0.1312 instead.
    EXPECT_DOUBLE_EQ(m_dblWeight, 0.1313);
}

// headerValues, addressValues and customerValues return lists of field names with values, and
// storeValues copies such a list into the current row. A list can therefore be built once and
// stored in more than one row or document, as the address list is here.
TEST_P(PrintDataTest, CompanyHeaderAndAddressValuesOfEveryRow) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE QuoteStatus SET qsActive = 0 WHERE QuoteStatusID = 3");
    // Loading with 0 takes active statuses only, so it must follow the update for status 3 to be
    // missing from the list.
    Get_QuoteStatus(0);
    const int own =
        addRow("Customer", {{"CustomerNumber", " OWN-1 "}, {"cuPhone", ""}}, "CustomerID");
    const int quote = addQuote(
        "Q-H",
        {{"QuoteStatusID", 3}, {"quShipToLoc", "SITE2"}, {"quLines", 4}, {"quTerritory", "WEST"}});
    ASSERT_TRUE(Fetch_QuoteInfo(g_udtQuote, quote));

    RowValues header = headerValues(Document::Quote);
    RowValues address = addressValues();
    adodb::Recordset doc = newDocumentDataSet(Document::Quote);
    doc.addNew();
    storeValues(doc, header);
    storeValues(doc, address);
    const struct {
        const char* field;
        QVariant value;
    } fields[] = {
        {"Company Name", "Sample Industries Inc."},
        {"Company Phone", "(604) 555-1200"},
        {"Company MultiCurrency", true},
        {"Quote Number", "Q-H"},
        {"Customer Number", "1100"},
        {"Quote Status", ""}, // inactive: not in the loaded list
        {"Detail Lines", "4"},
        {"Territory", "WEST"},
        {"Location Desc", "Vancouver Warehouse"},
        {"BillTo Name", "Alder Hardware"},
        {"BillTo Phone", "(604) 555-1000"},
        {"BillTo Fax", "(604) 556-1000"},
        {"ShipTo Name", "Alder Hardware - Job site"},
        {"ShipTo Address1", "200 Industrial Way"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(doc.value(f.field), f.value) << f.field;
    EXPECT_EQ(doc.field("Quote Date").toDate(), QDate(2025, 3, 1));

    // The customer block of the quote document.
    g_udtQuote.quCustomerType = 3;
    g_udtQuote.quPriceList = " RETAIL ";
    g_udtQuote.quSalesperson1 = " AB ";
    g_udtQuote.quSalesperson2 = "ZZ";
    g_udtQuote.quPercentSS1 = 100;
    storeValues(doc, customerValues());
    const struct {
        const char* field;
        QVariant value;
    } customer[] = {
        {"Customer Discount Type", "C"},
        {"Customer Price List", "RETAIL"},
        {"Customer Price List Desc", "Retail price list"},
        {"Customer Tax Group Desc", ""},
        {"Customer Salesperson1", "AB"},
        {"Customer Salesperson Name1", "Avery Brooks"},
        {"Customer Salesperson Name2", ""}, // unknown code
        {"Customer Sales Split1", 100.0},
        {"Customer Sales Split2", 0.0},
    };
    for (const auto& f : customer)
        EXPECT_EQ(doc.value(f.field), f.value) << f.field;
    // Type 3 gives "C" above, while 6 has no letter and gives Null. The discount type is the first
    // pair of the list.
    g_udtQuote.quCustomerType = 6;
    EXPECT_TRUE(customerValues().first().second.isNull());

    // The confirmation has no territory; the header fits its data set all the same.
    adodb::Recordset confirmation = newDocumentDataSet(Document::Confirmation);
    confirmation.addNew();
    storeValues(confirmation, headerValues(Document::Confirmation));
    storeValues(confirmation, address);
    EXPECT_EQ(confirmation.value("Quote Status").toString(), "");

    // An own customer's number; a deleted bill-to row has no address to read, which ends the
    // document.
    g_udtQuote.CustFrom = 1;
    g_udtQuote.CustomerID = own;
    g_udtQuote.BillToID = 9999;
    // The customer number is found by its place, so an entry added before index 18 of the header
    // list breaks this check.
    EXPECT_EQ(headerValues(Document::Quote)[18].second, "OWN-1");
    // The error reaches the caller as an exception and not as a box, as the empty responder
    // confirms, so the code building the document must be ready to catch it.
    EXPECT_THROW(addressValues(), runtime::Error);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// The TEST_P cases above run for the engines instantiated here; the plain TEST below works on data
// sets in memory and needs none.
BV_INSTANTIATE_ENGINES(PrintDataTest);

// Pins the number, order and sizes of the fields, so a change of layout shows up here. Indexes
// start at 0: 105 is the last of the confirmation's 106 fields.
TEST(DocumentDataSets, FieldsInOrderWithTheirSizes) {
    adodb::Recordset quote = newDocumentDataSet(Document::Quote);
    adodb::Recordset confirmation = newDocumentDataSet(Document::Confirmation);
    ASSERT_EQ(quote.fieldCount(), 157);
    ASSERT_EQ(confirmation.fieldCount(), 106);
    EXPECT_EQ(quote.fieldInfo(108).name, "Detail Desc");
    EXPECT_EQ(quote.fieldInfo(108).definedSize, 250);
    EXPECT_EQ(confirmation.fieldInfo(72).name, "Detail Desc");
    EXPECT_EQ(confirmation.fieldInfo(72).definedSize, 100);
    EXPECT_EQ(confirmation.fieldInfo(105).name, "Reprint");
    EXPECT_FALSE(confirmation.hasField("Quote Margin"));
    EXPECT_FALSE(confirmation.hasField("Customer Salesperson Name5"));
    EXPECT_EQ(quote.fieldInfo(12).definedSize, 120); // Company Fax
    EXPECT_EQ(documentFieldNames(Document::Confirmation).size(), 106);

    // A text longer than its field is cut.
    confirmation.addNew();
    // Of 150 characters 100 remain and no error is raised, so a caller is not told that text was
    // lost.
    confirmation.setValue("Detail Desc", QString(150, 'x'));
    EXPECT_EQ(confirmation.field("Detail Desc").toString().size(), 100);
}
