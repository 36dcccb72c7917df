// The rows of the quote document, the order confirmation, the order checklist and the picking
// slips of a demo quote, on both engines.
#include "DocumentFixture.h"

#include "platform/runtime/Null.h"
#include "report/frmViewer.h"
#include "report/modPrint_data.h"
#include "report/modPrint_documents.h"

#include <QApplication>
#include <QFile>

using namespace bvreport;
using namespace bvreport::modPrint;

namespace {

// Builds quotes in a test database, runs the row builders of the printed documents over them and
// compares the resulting rows field by field. The usual path is to write settings and table rows,
// load the quote into the shared g_udtQuote with Fetch_QuoteInfo, then call DocumentPipeFields;
// the checklist and the picking slips need Get_DetailPrRecordset between the two. Database rows,
// settings and g_udtQuote outlive a single build, so a test that changes the quote or its lines
// fetches again before it builds rows from them. Rows are checked either as joined texts of a
// whole set or one row at a time, where Null, numbers and texts are told apart.
struct Expected {
    const char* field;
    QVariant value;
};

// The rows of a set as "field=value" texts of the named fields, one text per row.
QStringList rowsOf(adodb::Recordset& rows, const QStringList& fields) {
    QStringList out;
    // An empty set gives an empty list, so moveFirst runs only on a set that has rows.
    if (rows.recordCount() == 0) return out;
    // The walk moves the caller's own cursor and leaves it past the last row. A test that reads a
    // value afterwards has to call moveFirst or set a position first.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QStringList values;
        for (const QString& f : fields)
            values << rows.field(f).toString();
        out << values.join('|');
    }
    return out;
}

void expectRow(adodb::Recordset& rows, int position, std::initializer_list<Expected> expected) {
    rows.setAbsolutePosition(position);
    for (const Expected& e : expected) {
        const QVariant v = rows.value(e.field);
        // The kind of the expected value picks the comparison. An invalid QVariant, written {} or
        // QVariant(), asks for Null; a double is compared as a number within 1e-9; anything else
        // is compared as text, so an int 4 matches the text "4" but not "4.00".
        if (!e.value.isValid())
            EXPECT_TRUE(runtime::isNull(v))
                << "row " << position << ": " << e.field << " is " << v.toString().toStdString();
        else if (e.value.typeId() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), e.value.toDouble(), 1e-9)
                << "row " << position << ": " << e.field;
        else
            EXPECT_EQ(v.toString(), e.value.toString()) << "row " << position << ": " << e.field;
    }
}

// The tests are parameterized by database engine, so each TEST_P body runs once per engine and its
// expectations must hold on both, or branch on engine() where text comparison differs.
class Documents : public bvtest::DocumentTest {};
BV_INSTANTIATE_ENGINES(Documents);

} // namespace

TEST_P(Documents, QuoteDocumentRowsOfItemsCommentsAndCharges) {
    ui::ScriptedResponder responder;
    const int quote = demoQuote();
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
    EXPECT_EQ(
        rowsOf(rows, {"Detail Type", "Detail Line", "Detail Item Number", "Detail Desc",
                      "Detail Item Comm/Ins"}),
        QStringList({"Item|1|FA-0001|Wood screw M|", "Comment|2||Deliver to the rear entrance.|",
                     "Item|3|KIT-01|Installation kit|Assemble before shipping",
                     "Item|3|KIT-01|Installation kit|Pack with the screws",
                     "Item|4|TO-0002|Claw hammer L|", "Charge|5|FRT|Freight|"}));
    // The figures follow from one another: 10 x 12.00 is 120.00, less 5.00 is 115.00, and 5 / 120
    // is 4.17%. Of 10 ordered 4 are available, so 6 are on back order. The profit is 12.00 - 7.50
    // = 4.50, which is 37.50 % of the price.
    expectRow(rows, 1,
              {{"Detail Item Type", "Sage Accpac"},
               {"Detail Unit Price", "12.00"},
               {"Detail Amount", "120.00"},
               {"Detail Discount", "-5.00"},
               {"Detail Discounted Amt", "115.00"},
               {"Detail Discount Percent", "4.17%"},
               {"Detail Quantity", "10"},
               {"Detail Available", "4"},
               {"Detail Back Order", "6"},
               {"Detail Pricing UofM", "EA"},
               {"Detail Item Cost", "7.50"},
               {"Detail Profit", "4.50"},
               {"Detail Margin", "37.50 %"},
               {"Detail Price List", "USRET"},
               {"Detail Location Desc", "Vancouver Warehouse"},
               {"Customer Currency Code", "USD"},
               {"BillTo Name", "Garry Distributors"}});
    // An own item: its price is per its own unit; an unknown cost shows no cost or margin.
    expectRow(rows, 3,
              {{"Detail Item Type", "Bravanto"},
               {"Detail Unit Price", "5.00"},
               {"Detail Amount", "15.00"},
               {"Detail Discount Percent", "0.00%"},
               {"Detail Pricing UofM", "SET"},
               {"Detail Item Cost", QVariant()},
               {"Detail Margin", QVariant()}});
    // The charge brings its amount and its revenue account but no unit price, which must be Null
    // and not a zero amount. With it the subtotal checked below is 120 + 15 + 50 + 45 = 230.00;
    // less 10.00 of discounts and plus 10.62 + 4.20 of tax the total is 234.82. The kit's 15.00
    // counts once although it has two rows.
    expectRow(rows, 6,
              {{"Detail Amount", "45.00"},
               {"Detail GL Account", "4900-FRT"},
               {"Detail GL Acct Description", "Freight revenue"},
               {"Detail Unit Price", QVariant()}});
    // Every row carries the totals: GST on top, PST partly inside line 1's price.
    for (int row = 1; row <= 6; ++row)
        expectRow(rows, row,
                  {{"Quote SubTotal", "230.00"},
                   {"Quote Net Total", "220.00"},
                   {"Quote Discount", "-10.00"},
                   {"Tax Authority1", "GST"},
                   {"Tax Authority2", "PST"},
                   {"Tax Amount1", 10.62},
                   {"Tax Amount2", 4.2},
                   {"Quote Tax Total", "14.82"},
                   {"Quote Total", "234.82"}});
    // Building the rows must leave the shared detail set closed, so that the next document does
    // not start on a set left open by this one.
    EXPECT_FALSE(g_rsDetails.isOpen());
    // The streamed message is evaluated only when the check fails, which is why first() may be
    // called here although the list is empty in a passing run.
    EXPECT_TRUE(responder.boxes().isEmpty()) << responder.boxes().first().prompt.toStdString();
}

TEST_P(Documents, CommentSettingsAndCustomerItemNumbers) {
    const int quote = demoQuote();
    // The blanks around the number are deliberate: the rows must show "C-77", trimmed, in place of
    // the item number FA-0001.
    cnn().execute("UPDATE Details SET deCustItem = ' C-77 ' WHERE Line = 1");
    defaults({{"mdShowCustItem", 1}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    // Each setting decides which of the kit's two comments are printed: 1 keeps the first, 2 the
    // second, 7 neither. The number of rows stays six in each case, so a comment that is held back
    // leaves its row in place with an empty text.
    const struct {
        const char* setting;
        QStringList comments;
    } cases[] = {
        {"1", {"", "", "Assemble before shipping", "", "", ""}},
        {"2", {"", "", "", "Pack with the screws", "", ""}},
        {"7", {"", "", "", "", "", ""}},
    };
    // The quote is fetched once, before the loop. The comment setting is therefore read when the
    // rows are built, and a change to it takes effect without another fetch.
    for (const auto& c : cases) {
        Save_ReportSetting("CommIns", c.setting);
        adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
        EXPECT_EQ(rowsOf(rows, {"Detail Item Comm/Ins"}), c.comments) << c.setting;
        // rowsOf has left the cursor past the last row, so it goes back to the first before a
        // value is read.
        rows.moveFirst();
        EXPECT_EQ(rows.value("Detail Item Number"), "C-77");
    }
}

TEST_P(Documents, ConfirmationRowsAndReprint) {
    const int quote = demoQuote();
    // The mark is set before the fetch, so the confirmation counts as printed already and its rows
    // carry Reprint 1.
    cnn().execute("UPDATE Quote SET quPrConfirm = 1 WHERE QuoteID = ?", {quote});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    adodb::Recordset rows = DocumentPipeFields(Document::Confirmation, quote);
    // Two things differ from the quote document: the charge row has no line number, and its amount
    // reads 45 where the item amounts keep two decimals. The kit still fills two rows.
    EXPECT_EQ(rowsOf(rows, {"Detail Type", "Detail Line", "Detail Amount", "Reprint"}),
              QStringList({"Item|1|120.00|1", "Comment|2||1", "Item|3|15.00|1", "Item|3|15.00|1",
                           "Item|4|50.00|1", "Charge||45|1"}));
    expectRow(rows, 1, {{"Detail Back Order", "6"}, {"Quote Total", "234.82"}});
    // A charge amount is the plain number, not an amount of the currency.
    cnn().execute("UPDATE DMiscCharge SET Amount = 1234.5 WHERE QuoteID = ?", {quote});
    // There is no new fetch after the update, so this also shows that the charges are read from
    // the database at build time and not from g_udtQuote.
    rows = DocumentPipeFields(Document::Confirmation, quote);
    expectRow(rows, 6, {{"Detail Type", "Charge"}, {"Detail Amount", "1234.5"}});
}

TEST_P(Documents, LinePricesByPricingUnitFactor) {
    defaults();
    const int quote = addQuote("Q-F", {{"quCurCode", "CAD"}});
    // Both items are priced by the dozen unit DZ, one with a factor of 12 and one with a factor of
    // 3. The factor of 3 gives unit prices that do not end, which brings out at which step the
    // rounding happens.
    for (const char* item : {"PW0003", "PL0004"})
        addErpRecord("IC0480", {{"CURRENCY", "CAD"},
                                {"ITEMNO", item},
                                {"PRICELIST", "DOZ"},
                                {"BASEUNIT", "DZ"},
                                {"DBASEUNIT", "DZ"},
                                {"BASECONV", QString(item) == "PW0003" ? 12 : 3},
                                {"DBASECONV", QString(item) == "PW0003" ? 12 : 3},
                                {"BASEPRICE", 100}});
    // The unit price is the quoted price over the ERP factor: 12 / 12 is 1.00, ten of them are
    // 10.00, less 5 is 5.00, or 50.00%. The amount uses the unrounded price: 3 x (1 / 3) is 1.00,
    // where 3 x 0.33 would be 0.99. A quantity of 0 leaves nothing to take a percentage of, so the
    // percent is empty. A discount of -2 raises 10.00 to 12.00 and shows as 20.00% without a sign.
    const struct {
        const char* item;
        double q, p, c, d;
        const char *unit, *amount, *discounted, *percent;
        bool own = false;
    } cases[] = {
        {"PW0003", 10, 12, 1, 5, "1.00", "10.00", "5.00", "50.00%"},
        {"PL0004", 3, 1, 1, 0, "0.33", "1.00", "1.00", "0.00%"},
        // 1.5 x (0.15 x 1 / 3) is 0.075, which shows as 0.08.
        {"PL0004", 1.5, 0.15, 1, 0, "0.05", "0.08", "0.08", "0.00%"},
        {"PW0003", 0, 12, 1, 5, "1.00", "0.00", "-5.00", ""},
        {"PW0003", 10, 12, 1, -2, "1.00", "10.00", "12.00", "20.00%"},
        // An own item of a number the ERP prices by the dozen: its amount is its quantity
        // times its unit price all the same.
        {"PW0003", 10, 12, 1, 5, "12.00", "120.00", "115.00", "4.17%", true},
    };
    int line = 0;
    // Lines are numbered in the order of the cases, so row n of the document belongs to case n. A
    // new case needs no other change here.
    for (const auto& c : cases)
        addLine(quote, ++line,
                {{"APItem", c.item},
                 {"deIType", c.own ? 31 : 30},
                 {"dePriceList", "DOZ"},
                 {"deQuantity", c.q},
                 {"deQuotedPrice", c.p},
                 {"deConvFactor", c.c},
                 {"deDiscount", c.d}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
    // The loop below pairs rows with cases by position alone, so a missing or additional row has
    // to stop the test before it compares the wrong ones.
    ASSERT_EQ(rows.recordCount(), int(std::size(cases)));
    int row = 0;
    for (const auto& c : cases) {
        rows.setAbsolutePosition(++row);
        EXPECT_EQ(rows.field("Detail Unit Price").toString(), c.unit) << row;
        EXPECT_EQ(rows.field("Detail Amount").toString(), c.amount) << row;
        EXPECT_EQ(rows.field("Detail Discounted Amt").toString(), c.discounted) << row;
        EXPECT_EQ(rows.field("Detail Discount Percent").toString(), c.percent) << row;
        // The own item keeps its own unit EA although an ERP pricing record in DZ exists under the
        // same number.
        EXPECT_EQ(rows.field("Detail Pricing UofM").toString(), c.own ? "EA" : "DZ") << row;
    }
}

// A line whose price list has no price for its item is priced from the company's default list,
// and prints that list and its description beside the price; an own item, which the ERP prices
// under no list, takes the default list and its own price on it.
TEST_P(Documents, TheDefaultPriceListPrintsBesideItsPrice) {
    const int quote = demoQuote();
    cnn().execute("UPDATE Details SET dePriceList = 'WHSL' WHERE QuoteID = ?", {quote});
    const int kit =
        cnn().query("SELECT ItemID FROM Items WHERE ItemNumber = 'KIT-01'").field("ItemID").toInt();
    // The own kit gets a different price on each list, 40 and 45, so the printed price alone tells
    // which list was used.
    itemPrice(kit, "USD", "WHSL", 40);
    itemPrice(kit, "USD", "USRET", 45);
    const struct {
        int usePLDef;
        QStringList rows; // price list, its description, original base price of lines 1 and 3
    } cases[] = {
        {1, {"USRET|US retail|130.83", "USRET|US retail|45.00"}},
        {0, {"WHSL|Wholesale price list|0.00", "WHSL|Wholesale price list|40.00"}},
    };
    for (const auto& c : cases) {
        defaults({{"mdUsePLDef", c.usePLDef}, {"mdDefaultPL", "USRET"}});
        for (const Document document : {Document::Quote, Document::Confirmation}) {
            ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
            adodb::Recordset rows = DocumentPipeFields(document, quote);
            QStringList got;
            for (const int line : {1, 3}) {
                // The row is searched for by its line number, since rows and lines do not run in
                // step. The cursor stays on the first match; running past the end means the line
                // is missing.
                for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                    if (rows.field("Detail Line").toInt() == line) break;
                // Reading the fields below needs a current row, so a line that was not found ends
                // the test here.
                ASSERT_FALSE(rows.eof()) << line;
                // The confirmation prints no price list, the same prices.
                got << (document == Document::Quote
                            ? rows.field("Detail Price List").toString() + "|" +
                                  rows.field("Detail Price List Desc").toString() + "|"
                            : QString()) +
                           rows.field("Detail Original Base Price").toString();
            }
            // Works on a copy, because the same case serves both documents. For the confirmation
            // only the third part is kept: "USRET|US retail|130.83" becomes "130.83".
            QStringList expected = c.rows;
            if (document == Document::Confirmation)
                for (QString& row : expected)
                    row = row.section('|', 2);
            EXPECT_EQ(got, expected) << c.usePLDef;
        }
    }
}

// An ERP item line without a price list is priced from the quote's list and prints it; an own
// item line without one prints none.
TEST_P(Documents, ALineWithoutAPriceListPrintsTheQuotesList) {
    const int quote = demoQuote();
    // Blanks the list of one ERP item line and one own item line together, so that the two rules
    // are checked on the same document.
    cnn().execute("UPDATE Details SET dePriceList = '' WHERE QuoteID = ? AND Line IN (1, 3)",
                  {quote});
    defaults();
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
    expectRow(rows, 1,
              {{"Detail Price List", "USRET"},
               {"Detail Price List Desc", "US retail"},
               {"Detail Original Base Price", "130.83"},
               {"Detail Pricing UofM", "EA"}});
    // Row 3 is the first of the kit's two rows. With no list there is no base price to find, so it
    // shows 0.00, while the unit SET still comes from the item itself.
    expectRow(rows, 3,
              {{"Detail Price List", ""},
               {"Detail Original Base Price", "0.00"},
               {"Detail Pricing UofM", "SET"}});
}

// A line without a price list is priced under the quote's list, the customer's contract
// first: the company's default list only when the quote's list has neither a contract nor a
// pricing record for the item.
TEST_P(Documents, ALineWithoutAPriceListTakesTheQuotesContractBeforeTheDefaultList) {
    const int quote = demoQuote();
    // The quote's list becomes WHSL, which has no price for the item, while the default list is
    // USRET. Whichever list prints therefore shows which source was used.
    cnn().execute("UPDATE Quote SET quPriceList = 'WHSL' WHERE QuoteID = ?", {quote});
    cnn().execute("UPDATE Details SET dePriceList = '' WHERE QuoteID = ? AND Line = 1", {quote});
    // The order of the cases matters. The contract added for the second one stays in the database,
    // so the case without a contract has to run first.
    const struct {
        bool contract;
        const char *list, *price; // printed on line 1
    } cases[] = {{false, "USRET", "130.83"}, {true, "WHSL", "90.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        if (c.contract)
            addErpRecord("IC0274", {{"CUSTNO", "1160"},
                                    {"PRICEBY", 2},
                                    {"ITEMNO", "FA0001"},
                                    {"PRICELIST", "WHSL"},
                                    {"PRICETYPE", 6},
                                    {"FIXPRICE", 90}});
        defaults({{"mdUsePLDef", 1}, {"mdDefaultPL", "USRET"}});
        ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
        adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
        expectRow(rows, 1,
                  {{"Detail Line", 1},
                   {"Detail Price List", c.list},
                   {"Detail Original Base Price", c.price}});
        // The confirmation works out its own rows, so the price is checked there as well; the two
        // documents must not disagree on it.
        rows = DocumentPipeFields(Document::Confirmation, quote);
        expectRow(rows, 1, {{"Detail Original Base Price", c.price}});
    }
}

// A contract with a first day and no last day runs on, as the program prices it; a cost-plus
// contract of a line without a location (Null) takes the cost at the quote's location.
TEST_P(Documents, OpenEndedContractsAndLinesWithoutALocation) {
    ui::ScriptedResponder responder;
    const int quote = demoQuote();
    cnn().execute("UPDATE Quote SET quLocation = '9' WHERE QuoteID = ?", {quote});
    cnn().execute("UPDATE Details SET dePriceList = 'CTR' WHERE QuoteID = ? AND Line IN (1, 4)",
                  {quote});
    cnn().execute("UPDATE Details SET deLocation = NULL WHERE QuoteID = ? AND Line = 4", {quote});
    addErpRecord("IC0274", {{"CUSTNO", "1160"},
                            {"PRICEBY", 2},
                            {"ITEMNO", "FA0001"},
                            {"PRICELIST", "CTR"},
                            {"STARTDATE", QDate(2025, 1, 1)},
                            {"PRICETYPE", 6},
                            {"FIXPRICE", 90}});
    // The second contract has no fixed price: it adds 25 percent to the average cost. With the
    // cost of 10 recorded below that gives 10 x 1.25 = 12.50.
    addErpRecord("IC0274", {{"CUSTNO", "1160"},
                            {"PRICEBY", 2},
                            {"ITEMNO", "TO0002"},
                            {"PRICELIST", "CTR"},
                            {"PRICETYPE", 4},
                            {"COSTMETHOD", 4},
                            {"PLUSPER", 25}});
    addErpRecord("IC0290", {{"ITEMNO", "TO0002"}, {"LOCATION", "9"}, {"AVGCOST", 10}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
    expectRow(rows, 1, {{"Detail Original Base Price", "90.00"}});
    expectRow(rows, 5, {{"Detail Line", 4}, {"Detail Original Base Price", "12.50"}});
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Salesperson codes print trimmed and are looked up trimmed; a code the ERP does not know has no
// name, and says nothing.
TEST_P(Documents, SalespersonsAreLookedUpByTheirTrimmedCodes) {
    ui::ScriptedResponder responder;
    defaults();
    const int quote = addQuote("Q-SP", {{"AccPacID", "1160"},
                                        {"quSalesperson1", " AB "},
                                        {"quSalesperson2", "ZZ"},
                                        {"quPercentSS1", 100}});
    // This quote has no lines. The customer fields exist only on detail rows, so a single charge
    // is added to give the document one row to carry them.
    addRow("DMiscCharge", {{"QuoteID", quote}, {"Line", 1}, {"ChargeCode", "HDL"}, {"Amount", 15}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
    // " AB " is found as AB and gets its name. ZZ is printed as a code with an empty name, and the
    // third place, which was never filled, has an empty name as well. The split is written as
    // 100.0 so that it is compared as a number.
    expectRow(rows, 1,
              {{"Customer Salesperson1", "AB"},
               {"Customer Salesperson Name1", "Avery Brooks"},
               {"Customer Salesperson2", "ZZ"},
               {"Customer Salesperson Name2", ""},
               {"Customer Sales Split1", 100.0},
               {"Customer Salesperson Name3", ""}});
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A quote without any lines still prints. Its charge takes number 1, where the demo quote's charge
// comes after four lines as 5, and the total is the charge alone.
TEST_P(Documents, ChargesAlone) {
    defaults();
    const int quote = addQuote("Q-C", {{"AccPacID", "1160"}, {"quCurCode", "CAD"}});
    addRow("DMiscCharge", {{"QuoteID", quote}, {"Line", 1}, {"ChargeCode", "HDL"}, {"Amount", 15}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
    EXPECT_EQ(rowsOf(rows, {"Detail Type", "Detail Line", "Quote Total", "BillTo Name"}),
              QStringList({"Charge|1|15.00|Garry Distributors"}));
}

// Quantities are plain numbers with the user's decimal mark, on the documents and on the picking
// slips that write them as text.
TEST_P(Documents, QuantitiesShowTheUsersDecimalMark) {
    const int quote = demoQuote();
    // Both quantities have a fraction, so that the back order has to be worked out from numbers
    // and formatted afterwards: 12.5 - 2.25 = 10.25, shown as 10,25.
    cnn().execute("UPDATE Details SET deQuantity = 12.5, deQtyTransfer = 2.25 WHERE Line = 1");
    // Changes the default locale of the whole process for this test. The member saved is built
    // before the constructor body runs and so holds the earlier default; the destructor puts it
    // back even when an ASSERT leaves the test early. Without that, later tests would format their
    // numbers with a comma.
    struct GermanLocale {
        QLocale saved;
        GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
        ~GermanLocale() { QLocale::setDefault(saved); }
    } german;
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    for (const Document document : {Document::Quote, Document::Confirmation}) {
        adodb::Recordset rows = DocumentPipeFields(document, quote);
        expectRow(rows, 1,
                  {{"Detail Quantity", "12,5"},
                   {"Detail Available", "2,25"},
                   {"Detail Back Order", "10,25"}});
    }
    Get_DetailPrRecordset(quote);
    // Passing false asks for quantities as texts. Only then does the decimal mark matter on a
    // slip; with true they come as whole numbers.
    std::vector<PickingSlip> slips = PickingSlipPipeFields(false);
    ASSERT_EQ(slips.size(), 1u);
    expectRow(slips[0].rows, 1, {{"Detail Quantity", "12,5"}});
}

// An own customer's columns that hold nothing leave their fields unset.
TEST_P(Documents, AnOwnCustomersEmptyColumnsLeaveTheirFieldsUnset) {
    defaults();
    // Some columns are left out on purpose, and others have blanks around their texts. The former
    // must come back as Null, the latter trimmed. The third address line is filled without the
    // second, to show that the address lines keep their places and do not move up.
    const int customer = addRow("Customer",
                                {{"CustomerNumber", "OWN-1"},
                                 {"cuFullName", " Own Co "},
                                 {"cuAddress1", "1 Main St"},
                                 {"cuAddress3", "Unit 4"},
                                 {"cuPhone", " 555-0100 "},
                                 {"cuCustType", 0},
                                 {"Exported", 0}},
                                "CustomerID");
    const int quote = addQuote("Q-O", {{"CustFrom", 1}, {"CustomerID", customer}});
    addRow("DMiscCharge", {{"QuoteID", quote}, {"Line", 1}, {"ChargeCode", "HDL"}, {"Amount", 15}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    adodb::Recordset rows = DocumentPipeFields(Document::Quote, quote);
    // An entry of {} asks for Null, not for an empty text. The ship-to fields repeat the
    // customer's own data, since the quote names no separate ship-to address.
    expectRow(rows, 1,
              {{"BillTo Name", "Own Co"},
               {"BillTo Address1", "1 Main St"},
               {"BillTo Address3", "Unit 4"},
               {"BillTo Address4", {}},
               {"BillTo Contact", {}},
               {"BillTo Phone", "555-0100"},
               {"BillTo Fax", {}},
               {"ShipTo Name", "Own Co"},
               {"ShipTo Address3", "Unit 4"},
               {"ShipTo Contact", {}}});
}

// An own address row that is gone, or an ERP customer without a number and without own rows,
// ends the document with the error box: nothing is output and the confirmation is not marked.
TEST_P(Documents, AMissingAddressEndsTheDocument) {
    defaults();
    const QString file = tempRoot() + "/doc.rpt";
    QFile definition(file);
    ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
    // A small but complete report definition is written, so that printing cannot fail for want of
    // a file and the address is the only reason left.
    definition.write(
        R"(<report><detail height="11"><field name="Detail Desc"/></detail></report>)");
    definition.close();
    // The first two cases name an address row that does not exist, once for the bill-to and once
    // for the ship-to side. The third has a blank customer number, so there is nothing to look the
    // customer up by.
    const QVariantMap cases[] = {
        {{"AccPacID", "1160"}, {"BillToID", 9999}},
        {{"AccPacID", "1160"}, {"ShipToID", 9999}},
        {{"AccPacID", ""}},
    };
    int n = 0;
    for (const QVariantMap& columns : cases) {
        const int quote = addQuote(QString("Q-M%1").arg(++n), columns);
        addRow("DMiscCharge",
               {{"QuoteID", quote}, {"Line", 1}, {"ChargeCode", "HDL"}, {"Amount", 15}});
        // A new responder for each case keeps the count of boxes at two: one answer is queued for
        // Print_Quote and one for Print_Confirmation.
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK).answer(ui::vbOK);
        EXPECT_FALSE(Print_Quote(quote, file, 0, true, false)) << n;
        EXPECT_FALSE(Print_Confirmation(quote, file, true, false)) << n;
        ASSERT_EQ(responder.boxes().size(), 2) << n;
        for (const auto& box : responder.boxes()) {
            EXPECT_EQ(box.title, "Reporting Error");
            EXPECT_TRUE(box.prompt.contains("modPrint.Print_")) << box.prompt.toStdString();
        }
        // The printed mark may be set only after a document has come out, so it must still be
        // false in the database after the failed confirmation.
        EXPECT_FALSE(cnn()
                         .query("SELECT quPrConfirm FROM Quote WHERE QuoteID = ?", {quote})
                         .field(0)
                         .toBool());
    }
    // qobject_cast gives null for every widget of another class, so the check fails only if a
    // viewer window was left open by one of the calls.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmViewer*>(w), nullptr);
}

TEST_P(Documents, ChecklistRowsByRangeMode) {
    const int quote = demoQuote();
    // Two picking sequence ranges (RType 1) and one location range (RType 0) are set up. No demo
    // line has a sequence in C1..C99, so Aisle C shows what becomes of a range without lines.
    addRow("DLocRange", {{"RName", "Aisle A"}, {"RStart", "A1"}, {"REnd", "A99"}, {"RType", 1}});
    addRow("DLocRange", {{"RName", "Aisle C"}, {"RStart", "C1"}, {"REnd", "C99"}, {"RType", 1}});
    addRow("DLocRange", {{"RName", "Main"}, {"RStart", "1"}, {"REnd", "2"}, {"RType", 0}});
    // Mode 0 gives a row per location, 1 a row per location range, 2 a row per sequence range and
    // 3 a row per ship date. Aisle C has no lines and gets no row in mode 2. The range rows leave
    // the user and the salesperson empty. In mode 3 the same date is written 3/20/2025 as the
    // range and 20250320 in the description.
    const struct {
        int mode;
        QStringList rows;
    } cases[] = {
        {0, {"1|Q-1001 - 1|ADMIN|AB", "2|Q-1001 - 2|ADMIN|AB"}},
        {1, {"Main|Q-1001 - Main||"}},
        {2, {"Aisle A|Q-1001 - Aisle A||"}},
        {3, {"3/20/2025|Q-1001 - 20250320|ADMIN|AB", "3/27/2025|Q-1001 - 20250327|ADMIN|AB"}},
    };
    for (const auto& c : cases) {
        defaults({{"mdEachLoc", c.mode}});
        ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
        // The detail set is loaded anew for each mode, after the settings and the quote, because
        // the checklist builds its rows from the details loaded last.
        Get_DetailPrRecordset(quote);
        adodb::Recordset rows = ChecklistPipeFields();
        EXPECT_EQ(
            rowsOf(rows, {"Detail Range", "Detail Range Desc", "User Entered", "Salesperson 1"}),
            c.rows)
            << c.mode;
        rows.moveFirst();
        EXPECT_EQ(rows.value("ShipTo Name"), "Garry Distributors");
    }
    EXPECT_EQ(int(checklistFields().size()), 62);
}

// By location the checklist has a row for each location the database tells apart: on the server
// engine, whose texts compare without regard to case, "WH1" and "wh1" are one.
TEST_P(Documents, ChecklistLocationsAreTheDatabasesDistinctLocations) {
    defaults({{"mdEachLoc", 0}});
    const int quote = addQuote("Q-C", {{"AccPacID", "1160"}});
    int line = 0;
    // The four lines hold three different texts, or two when case is ignored, and WH1 occurs twice
    // to show that a repeated location adds no row.
    for (const char* at : {"WH1", "wh1", "2", "WH1"})
        addLine(quote, ++line, {{"deLocation", at}});
    // If comment lines counted, WH9 would add a row and the size check below would fail on both
    // engines.
    addLine(quote, ++line, {{"deDType", 21}, {"deLocation", "WH9"}}); // a comment line
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    Get_DetailPrRecordset(quote);
    adodb::Recordset rows = ChecklistPipeFields();
    QStringList got = rowsOf(rows, {"Detail Range"});
    const bool ignoresCase = engine() == bvtest::Engine::PostgreSQL;
    ASSERT_EQ(got.size(), ignoresCase ? 2 : 3) << got.join(',').toStdString();
    // The filter ignores case because it is left open which of the two spellings stands for the
    // merged location. The order of the rows is not checked either.
    EXPECT_EQ(got.filter("wh1", Qt::CaseInsensitive).size(), ignoresCase ? 1 : 2);
    EXPECT_TRUE(got.contains("2"));
    EXPECT_EQ(rowsOf(rows, {"Detail Range Desc"}).filter("Q-C - ").size(), got.size());
}

// Bounds compare as texts, numbers too; case counts unless the engine's comparison ignores it.
TEST(DetailRanges, Membership) {
    // As texts "10" lies between "1" and "2", while "9" comes after "20". By character code "b"
    // comes after "C", so it falls into A..C only when case is ignored. Values and bounds are
    // trimmed: " 2 " is inside 1..3, and a start of " " is an empty one, which lets in an empty
    // value. Both bounds belong to the range, and bounds in the wrong order, Z..A, hold nothing.
    const struct {
        const char *value, *start, *end;
        bool inside, insideIgnoringCase;
    } cases[] = {
        {"1", "1", "2", true, true},         {"10", "1", "2", true, true},
        {"199", "1", "2", true, true},       {"3", "1", "2", false, false},
        {"15", "10", "20", true, true},      {"9", "10", "20", false, false},
        {"100", "10", "20", true, true},     {"B", "A", "C", true, true},
        {"b", "A", "C", false, true},        {"A10", "A1", "A99", true, true},
        {"5", "", "7", true, true},          {"8", "", "7", false, false},
        {"WH1", "WH1", "WH1", true, true},   {"wh1", "WH1", "WH1", false, true},
        {"WH2", "WH1", "WH1", false, false}, {"", "A", "Z", false, false},
        {"", " ", "C", true, true},          {"M", "Z", "A", false, false},
        {" 2 ", "1", "3", true, true},       {"2.5", "2", "3", true, true},
    };
    for (const auto& c : cases) {
        const DetailRange range{"R", c.start, c.end, ""};
        // Without a third argument the comparison respects case; the call below passes the other
        // mode, so each case checks both.
        EXPECT_EQ(inRange(c.value, range), c.inside)
            << c.value << " in " << c.start << ".." << c.end;
        EXPECT_EQ(inRange(c.value, range, Qt::CaseInsensitive), c.insideIgnoringCase)
            << c.value << " in " << c.start << ".." << c.end << " ignoring case";
    }
}

// Split by ship date, a slip's rows carry their lines' ship dates, none for a line without one.
TEST_P(Documents, ShipDateSlipsCarryTheLinesDates) {
    const int quote = demoQuote();
    // The quote gets a ship date of its own, 1 April, different from those of the lines. The
    // undated line must not borrow it: its slip has to show Null.
    cnn().execute("UPDATE Quote SET quDateShip = ? WHERE QuoteID = ?",
                  {QDate(2025, 4, 1).startOfDay(), quote});
    cnn().execute("UPDATE Details SET deShipDate = NULL WHERE Line = 3");
    defaults({{"mdUseDLRange", 1}, {"mdEachLoc", 3}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    Get_DetailPrRecordset(quote);
    std::vector<PickingSlip> slips = PickingSlipPipeFields(false);
    // The two lines dated 20 March share the first slip and the undated kit gets the second. The
    // count is asserted because both slips are indexed below.
    ASSERT_EQ(slips.size(), 2u);
    slips[0].rows.moveFirst();
    EXPECT_EQ(slips[0].rows.value("Shipping Date").toDate(), QDate(2025, 3, 20));
    expectRow(slips[1].rows, 1, {{"Detail Item Number", "KIT-01"}, {"Shipping Date", {}}});
}

// A range holds its values as texts: the checklist compares them by character code, the slips
// as the database compares texts, which on the server engine ignores case.
TEST_P(Documents, RangesHoldTheirValuesAsTexts) {
    defaults({{"mdUseDLRange", 1}, {"mdEachLoc", 1}});
    const int quote = addQuote("Q-R", {{"AccPacID", "1160"}});
    addRow("DLocRange", {{"RName", "Low"}, {"RStart", "1"}, {"REnd", "2"}, {"RType", 0}});
    addRow("DLocRange", {{"RName", "Letters"}, {"RStart", "A"}, {"REnd", "C"}, {"RType", 0}});
    int line = 0;
    // "10" falls into 1..2 as a text and "3" into neither range, so it is on no slip. "b" depends
    // on whether case counts in A..C.
    for (const char* at : {"10", "3", "b"})
        addLine(quote, ++line, {{"deLocation", at}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    Get_DetailPrRecordset(quote);
    adodb::Recordset rows = ChecklistPipeFields();
    EXPECT_EQ(rowsOf(rows, {"Detail Range"}), QStringList({"Low"}));
    // The details are loaded a second time, so that the slips start from a fresh set and not from
    // the one the checklist has been through.
    Get_DetailPrRecordset(quote);
    std::vector<PickingSlip> slips = PickingSlipPipeFields(false);
    QStringList got;
    for (PickingSlip& s : slips)
        got << s.name + ":" + rowsOf(s.rows, {"Detail Location"}).join(' ');
    const bool ignoresCase = engine() == bvtest::Engine::PostgreSQL;
    // A range that matches no line still produces a slip, here "Letters:" without rows, whereas
    // the checklist above leaves such a range out.
    EXPECT_EQ(got, QStringList({"Low:10", ignoresCase ? "Letters:b" : "Letters:"}));
}

// A range with a blank start holds every value up to its end, a blank location or picking
// sequence too, as the database compares texts; a line without any (Null) is on no slip.
TEST_P(Documents, ABlankValueIsOnTheSlipOfARangeWithABlankStart) {
    const int quote = addQuote("Q-B", {{"AccPacID", "1160"}});
    // "none" has a null pointer and is stored as Null, while "blank" is stored as an empty text.
    // The first must be on no slip, the second on the slip with the blank start. Z lies beyond
    // both ranges and is on no slip either.
    const struct {
        const char *name, *value;
    } lines[] = {{"blank", ""}, {"B", "B"}, {"E", "E"}, {"none", nullptr}, {"Z", "Z"}};
    const struct {
        QVariantMap settings;
        int rangeType;
        // The column must match the range type: type 0 ranges are compared with the line's
        // location, type 1 ranges with its picking sequence.
        const char* column;
    } cases[] = {
        {{{"mdUseDLRange", 1}, {"mdEachLoc", 1}}, 0, "deLocation"},
        {{{"mdPSSplit", 2}}, 1, "dePickingSeq"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Both cases use the same quote, so the lines and ranges of the first are removed before
        // the second adds its own; otherwise they would show up on the slips again.
        cnn().execute("DELETE FROM Details WHERE QuoteID = ?", {quote});
        cnn().execute("DELETE FROM DLocRange");
        int line = 0;
        for (const auto& l : lines)
            addLine(quote, ++line,
                    {{"deDesc", l.name},
                     {c.column, l.value ? QVariant(QString(l.value)) : QVariant()}});
        addRow("DLocRange",
               {{"RName", "Front"}, {"RStart", " "}, {"REnd", "C"}, {"RType", c.rangeType}});
        addRow("DLocRange",
               {{"RName", "Back"}, {"RStart", "D"}, {"REnd", "F"}, {"RType", c.rangeType}});
        defaults(c.settings);
        ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
        Get_DetailPrRecordset(quote);
        std::vector<PickingSlip> slips = PickingSlipPipeFields(false);
        QStringList got;
        for (PickingSlip& s : slips)
            got << s.name + ":" + rowsOf(s.rows, {"Detail Desc"}).join(' ');
        EXPECT_EQ(got, QStringList({"Front:blank B", "Back:E"}));
    }
}

TEST_P(Documents, QuantityAvailable) {
    ui::ScriptedResponder responder;
    // With mdLocDetail 0 the stock is shown as it is, 112.00, and the factor is ignored. With 1 it
    // is converted to the line's unit: 112 / 12 is 9.33. Item and location are trimmed before the
    // lookup. A blank item gives "0", while a location without a record gives an empty text and no
    // box.
    const struct {
        int locDetail;
        const char *item, *location;
        double factor;
        const char* text;
    } cases[] = {
        {0, "  ", "1", 1, "0"},         {0, "FA0001", "1", 12, "112.00"},
        {1, "FA0001", "1", 12, "9.33"}, {1, " FA0001 ", " 2 ", 1, "391.00"},
        {1, "FA0001", "1", 0, ""},      {0, "FA0001", "9", 1, ""},
    };
    for (const auto& c : cases) {
        defaults({{"mdLocDetail", c.locDetail}});
        // A factor of 0 in the line's unit cannot be divided by: a box says so.
        const bool fails = c.locDetail == 1 && c.factor == 0;
        if (fails) responder.answer(ui::vbOK);
        // The responder gathers boxes over all the cases, so each case compares with the count
        // taken just before its call.
        const int boxes = int(responder.boxes().size());
        EXPECT_EQ(Return_QuantityAvailable(c.item, c.location, c.factor), c.text)
            << c.item << "@" << c.location;
        // Asserted, since last() below needs a box to be there.
        ASSERT_EQ(int(responder.boxes().size()), boxes + (fails ? 1 : 0));
        if (fails)
            EXPECT_TRUE(responder.boxes().last().prompt.contains("Return_QuantityAvailable"))
                << responder.boxes().last().prompt.toStdString();
    }
    // A stock above a thousand shows the grouping mark: 1234.5 on hand, with nothing on sales
    // orders, prints as 1,234.50.
    addErpRecord(
        "IC0290",
        {{"ITEMNO", "FA0001"}, {"LOCATION", "7"}, {"AQTYONHAND", 1234.5}, {"QTYSALORDR", 0}});
    defaults();
    EXPECT_EQ(Return_QuantityAvailable("FA0001", "7", 1), "1,234.50");
    EXPECT_EQ(responder.boxes().size(), 1);
}

TEST_P(Documents, PickingSlipsBySplit) {
    const int quote = demoQuote();
    // The ranges meet at A11. The demo sequences A10, B20 and A12 compare as texts, so A10 falls
    // into the first range, and A12 and B20 into the second.
    addRow("DLocRange", {{"RName", "Aisle A"},
                         {"RStart", "A1"},
                         {"REnd", "A11"},
                         {"RType", 1},
                         {"RPrinter", "Warehouse"}});
    addRow("DLocRange", {{"RName", "Aisle AB"}, {"RStart", "A11"}, {"REnd", "B99"}, {"RType", 1}});
    addRow("DLocRange", {{"RName", "Main"}, {"RStart", "1"}, {"REnd", "1"}, {"RType", 0}});
    // Without a split there is one slip with an empty name. Comment lines and charges are never on
    // it. With whole-number quantities the kit has a row for each of its comments, otherwise a
    // single row. A split by sequence keeps the order of the lines, A10, B20, A12, and does not
    // sort the names.
    const struct {
        QVariantMap settings;
        bool quantAsInt;
        QStringList slips; // name: item numbers of its rows
    } cases[] = {
        {{}, false, {":FA-0001 KIT-01 TO-0002"}},
        {{}, true, {":FA-0001 KIT-01 KIT-01 TO-0002"}},
        {{{"mdUseDLRange", 1}}, false, {"1:FA-0001 KIT-01", "2:TO-0002"}},
        {{{"mdUseDLRange", 1}, {"mdEachLoc", 3}},
         false,
         {"3/20/2025:FA-0001 TO-0002", "3/27/2025:KIT-01"}},
        {{{"mdPSSplit", 1}}, false, {"A10:FA-0001", "B20:KIT-01", "A12:TO-0002"}},
        {{{"mdPSSplit", 2}}, false, {"Aisle A:FA-0001", "Aisle AB:KIT-01 TO-0002"}},
        // One configured range: one slip of every line, TO-0002 at location 2 included.
        {{{"mdUseDLRange", 1}, {"mdEachLoc", 1}}, false, {"Main:FA-0001 KIT-01 TO-0002"}},
    };
    for (const auto& c : cases) {
        defaults(c.settings);
        ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
        // The details are loaded after the settings and the quote of each case.
        Get_DetailPrRecordset(quote);
        std::vector<PickingSlip> slips = PickingSlipPipeFields(c.quantAsInt);
        QStringList got;
        for (PickingSlip& s : slips)
            got << s.name + ":" + rowsOf(s.rows, {"Detail Item Number"}).join(' ');
        EXPECT_EQ(got, c.slips) << c.settings.keys().join(',').toStdString();
    }
    // Whole-number quantities, a half to the even neighbour; without an ERP order the order
    // number is the slip's range.
    cnn().execute("UPDATE Details SET deQuantity = 4.5 WHERE Line = 1");
    // Both halves go to an even number: 4.5 becomes 4 and 40001.5 becomes 40002. The second is
    // also beyond the 32767 of a signed 16-bit number, so a narrow integer type would not hold it.
    cnn().execute("UPDATE Details SET deQuantity = 40001.5 WHERE Line = 4");
    cnn().execute("UPDATE Quote SET quPrPickSlip = 1 WHERE QuoteID = ?", {quote});
    defaults({{"mdUseDLRange", 1}});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    Get_DetailPrRecordset(quote);
    std::vector<PickingSlip> slips = PickingSlipPipeFields(true);
    ASSERT_EQ(slips.size(), 2u);
    // Only the printed quantity is rounded. The amount still comes from the exact one: 4.5 x 12.00
    // is 54.00, where the rounded 4 would give 48.00. Reprint is 1 because the quote was marked as
    // having its slip printed before the fetch.
    expectRow(slips[0].rows, 1,
              {{"Detail Quantity", 4},
               {"Accpac Order Number", "Q-1001 - 1"},
               {"Detail Range Desc", "Q-1001 - 1"},
               {"Detail Range", "1"},
               {"Detail Unit Price", "12.00"},
               {"Detail Amount", "54.00"},
               {"Detail Quantity Available", "112.00"},
               {"Detail Picking Sequence", "A10"},
               {"Reprint", 1}});
    expectRow(slips[0].rows, 2, {{"Detail Item Comm/Ins", "Assemble before shipping"}});
    expectRow(slips[1].rows, 1,
              {{"Detail Quantity", 40002}, {"Accpac Order Number", "Q-1001 - 2"}});
    // The slips at hand were built with whole-number quantities and have 74 fields, one more than
    // the 73 of the other form. A field added to the slips has to change both counts.
    EXPECT_EQ(slips[0].rows.fieldCount(), 74);
    EXPECT_EQ(int(pickingSlipFields(false).size()), 73);

    // Once the quote has an ERP order number, it replaces the slip's range as the order number,
    // without its trailing blanks. Without whole numbers the quantity prints as the text "4.5"
    // again.
    cnn().execute("UPDATE Quote SET quACCPACNum = 'ORD55   ' WHERE QuoteID = ?", {quote});
    ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, quote));
    Get_DetailPrRecordset(quote);
    slips = PickingSlipPipeFields(false);
    expectRow(slips[0].rows, 1, {{"Accpac Order Number", "ORD55"}, {"Detail Quantity", "4.5"}});
}
