/*
 * Defines the columns of the quote and order confirmation data sets in one table and turns the
 * computed document totals into values for them. The same table yields the list of field names and
 * the empty, open data set, so both agree on content and order. Values travel as name and value
 * pairs: totalsValues builds them from the totals that Calculate_PrintTotals left behind, and
 * storeValues writes such pairs into a row by column name. Calculate_PrintTotals therefore has to
 * run first, with the same tax array that is passed on here.
 */
#include "modPrint_dataSets.h"

#include "modGeneral_lookups.h"
#include "modPrint_data.h"

#include "common/NumberDisplay.h"
#include "platform/erp/Session.h"

#include <cmath>

namespace bvreport::modPrint {
using adodb::DataType;
using namespace modGeneral;

namespace {

// Each entry gives the column name, its type, its size in the quote, its size in the confirmation
// and the documents that carry it. The table's order is the column order. Columns that are not
// text have size 0. "Detail Desc" is the one column whose sizes differ: 250 in the quote, 100 in
// the confirmation. Cost, profit and margin are for the quote alone, and "Reprint" for the
// confirmation alone. Values are stored by these names, so a renamed entry needs the same change
// wherever its value is built, as in totalsValues.
const DocumentField kDocumentFields[] = {
    {"Company Name", DataType::Text, 60, 60, kBoth},
    {"Company Address1", DataType::Text, 60, 60, kBoth},
    {"Company Address2", DataType::Text, 60, 60, kBoth},
    {"Company Address3", DataType::Text, 60, 60, kBoth},
    {"Company Address4", DataType::Text, 60, 60, kBoth},
    {"Company City", DataType::Text, 30, 30, kBoth},
    {"Company Prov/State", DataType::Text, 30, 30, kBoth},
    {"Company PC/Zip", DataType::Text, 20, 20, kBoth},
    {"Company Country", DataType::Text, 30, 30, kBoth},
    {"Company Location Type", DataType::Text, 6, 6, kBoth},
    {"Company Location Code", DataType::Text, 30, 30, kBoth},
    {"Company Phone", DataType::Text, 30, 30, kBoth},
    {"Company Fax", DataType::Text, 120, 120, kBoth},
    {"Company Contact", DataType::Text, 60, 60, kBoth},
    {"Company Country Code", DataType::Text, 6, 6, kBoth},
    {"Company Home Currency", DataType::Text, 3, 3, kBoth},
    {"Company MultiCurrency", DataType::Boolean, 0, 0, kBoth},
    {"Quote Number", DataType::Text, 30, 30, kBoth},
    {"Customer Number", DataType::Text, 20, 20, kBoth},
    {"Customer Contact", DataType::Text, 60, 60, kBoth},
    {"PO Number", DataType::Text, 30, 30, kBoth},
    {"Quote Status", DataType::Text, 30, 30, kBoth},
    {"Quote Date", DataType::DateTime, 0, 0, kBoth},
    {"Quote Type", DataType::Text, 30, 30, kBoth},
    {"Quote Confidence", DataType::Text, 30, 30, kBoth},
    {"Shipping Date", DataType::DateTime, 0, 0, kBoth},
    {"Expiry Date", DataType::DateTime, 0, 0, kBoth},
    {"Sage Accpac Company", DataType::Text, 20, 20, kBoth},
    {"Entered By", DataType::Text, 20, 20, kBoth},
    {"Date Last Modified", DataType::DateTime, 0, 0, kQuoteOnly},
    {"Last Modified By", DataType::Text, 20, 20, kQuoteOnly},
    {"Location", DataType::Text, 15, 15, kBoth},
    {"Location Desc", DataType::Text, 60, 60, kBoth},
    {"Description", DataType::Text, 100, 100, kBoth},
    {"Reference Number", DataType::Text, 60, 60, kBoth},
    {"Detail Lines", DataType::Text, 10, 10, kBoth},
    {"Quote Notes", DataType::Text, 250, 250, kBoth},
    {"Ship-To Location", DataType::Text, 15, 15, kBoth},
    {"Ship Via", DataType::Text, 15, 15, kBoth},
    {"Ship Via Description", DataType::Text, 60, 60, kBoth},
    {"FOB Point", DataType::Text, 60, 60, kBoth},
    {"Territory", DataType::Text, 6, 6, kQuoteOnly},
    {"Email Address", DataType::Text, 60, 60, kBoth},
    {"Home Currency", DataType::Text, 10, 10, kBoth},
    {"Source Currency", DataType::Text, 10, 10, kBoth},
    {"Rate Type", DataType::Text, 10, 10, kBoth},
    {"Rate Date", DataType::DateTime, 0, 0, kBoth},
    {"Exchange Rate", DataType::Double, 0, 0, kBoth},
    {"Customer Discount Type", DataType::Text, 4, 4, kQuoteOnly},
    {"Customer Price List", DataType::Text, 15, 15, kQuoteOnly},
    {"Customer Price List Desc", DataType::Text, 60, 60, kQuoteOnly},
    {"Customer Tax Group", DataType::Text, 15, 15, kQuoteOnly},
    {"Customer Tax Group Desc", DataType::Text, 60, 60, kQuoteOnly},
    {"Customer Terms Code", DataType::Text, 15, 15, kQuoteOnly},
    {"Customer Terms Code Desc", DataType::Text, 60, 60, kQuoteOnly},
    {"Customer Currency Code", DataType::Text, 15, 15, kQuoteOnly},
    {"Customer Tax Class1", DataType::Text, 10, 10, kQuoteOnly},
    {"Customer Tax Class2", DataType::Text, 10, 10, kQuoteOnly},
    {"Customer Tax Class3", DataType::Text, 10, 10, kQuoteOnly},
    {"Customer Tax Class4", DataType::Text, 10, 10, kQuoteOnly},
    {"Customer Tax Class5", DataType::Text, 10, 10, kQuoteOnly},
    {"Customer Registration No1", DataType::Text, 30, 30, kQuoteOnly},
    {"Customer Registration No2", DataType::Text, 30, 30, kQuoteOnly},
    {"Customer Registration No3", DataType::Text, 30, 30, kQuoteOnly},
    {"Customer Registration No4", DataType::Text, 30, 30, kQuoteOnly},
    {"Customer Registration No5", DataType::Text, 30, 30, kQuoteOnly},
    {"Customer Salesperson1", DataType::Text, 20, 20, kQuoteOnly},
    {"Customer Salesperson2", DataType::Text, 20, 20, kQuoteOnly},
    {"Customer Salesperson3", DataType::Text, 20, 20, kQuoteOnly},
    {"Customer Salesperson4", DataType::Text, 20, 20, kQuoteOnly},
    {"Customer Salesperson5", DataType::Text, 20, 20, kQuoteOnly},
    {"Customer Sales Split1", DataType::Double, 0, 0, kQuoteOnly},
    {"Customer Sales Split2", DataType::Double, 0, 0, kQuoteOnly},
    {"Customer Sales Split3", DataType::Double, 0, 0, kQuoteOnly},
    {"Customer Sales Split4", DataType::Double, 0, 0, kQuoteOnly},
    {"Customer Sales Split5", DataType::Double, 0, 0, kQuoteOnly},
    {"Customer Salesperson Name1", DataType::Text, 60, 60, kQuoteOnly},
    {"Customer Salesperson Name2", DataType::Text, 60, 60, kQuoteOnly},
    {"Customer Salesperson Name3", DataType::Text, 60, 60, kQuoteOnly},
    {"Customer Salesperson Name4", DataType::Text, 60, 60, kQuoteOnly},
    {"Customer Salesperson Name5", DataType::Text, 60, 60, kQuoteOnly},
    {"BillTo Name", DataType::Text, 60, 60, kBoth},
    {"BillTo Address1", DataType::Text, 60, 60, kBoth},
    {"BillTo Address2", DataType::Text, 60, 60, kBoth},
    {"BillTo Address3", DataType::Text, 60, 60, kBoth},
    {"BillTo Address4", DataType::Text, 60, 60, kBoth},
    {"BillTo City", DataType::Text, 30, 30, kBoth},
    {"BillTo Prov/State", DataType::Text, 30, 30, kBoth},
    {"BillTo Country", DataType::Text, 30, 30, kBoth},
    {"BillTo PCZip", DataType::Text, 20, 20, kBoth},
    {"BillTo Phone", DataType::Text, 30, 30, kBoth},
    {"BillTo Fax", DataType::Text, 30, 30, kBoth},
    {"BillTo Contact", DataType::Text, 60, 60, kBoth},
    {"ShipTo Name", DataType::Text, 60, 60, kBoth},
    {"ShipTo Address1", DataType::Text, 60, 60, kBoth},
    {"ShipTo Address2", DataType::Text, 60, 60, kBoth},
    {"ShipTo Address3", DataType::Text, 60, 60, kBoth},
    {"ShipTo Address4", DataType::Text, 60, 60, kBoth},
    {"ShipTo City", DataType::Text, 30, 30, kBoth},
    {"ShipTo Prov/State", DataType::Text, 30, 30, kBoth},
    {"ShipTo Country", DataType::Text, 30, 30, kBoth},
    {"ShipTo PCZip", DataType::Text, 20, 20, kBoth},
    {"ShipTo Phone", DataType::Text, 30, 30, kBoth},
    {"ShipTo Contact", DataType::Text, 60, 60, kBoth},
    {"Detail Type", DataType::Text, 20, 20, kBoth},
    {"Detail Item Type", DataType::Text, 20, 20, kBoth},
    {"Detail Line", DataType::Integer, 0, 0, kBoth},
    {"Detail Item Number", DataType::Text, 30, 30, kBoth},
    {"Detail Desc", DataType::Text, 250, 100, kBoth},
    {"Detail Quantity", DataType::Text, 20, 20, kBoth},
    {"Detail Available", DataType::Text, 20, 20, kBoth},
    {"Detail Back Order", DataType::Text, 20, 20, kBoth},
    {"Detail Quote UofM", DataType::Text, 15, 15, kBoth},
    {"Detail Unit Price", DataType::Text, 30, 30, kBoth},
    {"Detail Pricing UofM", DataType::Text, 15, 15, kBoth},
    {"Detail Original Base Price", DataType::Text, 30, 30, kBoth},
    {"Detail Quote Base Price", DataType::Text, 30, 30, kBoth},
    {"Detail Amount", DataType::Text, 30, 30, kBoth},
    {"Detail Discount", DataType::Text, 30, 30, kBoth},
    {"Detail Discounted Amt", DataType::Text, 30, 30, kBoth},
    {"Detail Discount Percent", DataType::Text, 30, 30, kBoth},
    {"Detail Item Cost", DataType::Text, 30, 30, kQuoteOnly},
    {"Detail Profit", DataType::Text, 30, 30, kQuoteOnly},
    {"Detail Margin", DataType::Text, 20, 20, kQuoteOnly},
    {"Detail Shipping Date", DataType::DateTime, 0, 0, kQuoteOnly},
    {"Detail Price List", DataType::Text, 20, 20, kQuoteOnly},
    {"Detail Price List Desc", DataType::Text, 60, 60, kQuoteOnly},
    {"Detail Location", DataType::Text, 20, 20, kQuoteOnly},
    {"Detail Location Desc", DataType::Text, 60, 60, kQuoteOnly},
    {"Detail Category", DataType::Text, 20, 20, kQuoteOnly},
    {"Detail Category Desc", DataType::Text, 60, 60, kQuoteOnly},
    {"Detail GL Account", DataType::Text, 20, 20, kQuoteOnly},
    {"Detail GL Acct Description", DataType::Text, 60, 60, kQuoteOnly},
    {"Detail Weight", DataType::Double, 0, 0, kBoth},
    {"Detail Lead Time", DataType::Text, 60, 60, kBoth},
    {"Detail Item Comm/Ins", DataType::Text, 250, 250, kQuoteOnly},
    {"Quote SubTotal", DataType::Text, 30, 30, kBoth},
    {"Quote Discount", DataType::Text, 30, 30, kBoth},
    {"Quote Discount Percent", DataType::Text, 30, 30, kBoth},
    {"Quote Net Total", DataType::Text, 30, 30, kBoth},
    {"Quote Tax Total", DataType::Text, 30, 30, kBoth},
    {"Quote Total", DataType::Text, 30, 30, kBoth},
    {"Quote Cost", DataType::Text, 30, 30, kQuoteOnly},
    {"Quote Profit", DataType::Text, 30, 30, kQuoteOnly},
    {"Quote Margin", DataType::Text, 20, 20, kQuoteOnly},
    {"Quote Weight", DataType::Double, 0, 0, kBoth},
    {"Quote Weight Unit", DataType::Text, 20, 20, kBoth},
    {"Tax Authority1", DataType::Text, 10, 10, kBoth},
    {"Tax Authority2", DataType::Text, 10, 10, kBoth},
    {"Tax Authority3", DataType::Text, 10, 10, kBoth},
    {"Tax Authority4", DataType::Text, 10, 10, kBoth},
    {"Tax Authority5", DataType::Text, 10, 10, kBoth},
    {"Tax Amount1", DataType::Double, 0, 0, kBoth},
    {"Tax Amount2", DataType::Double, 0, 0, kBoth},
    {"Tax Amount3", DataType::Double, 0, 0, kBoth},
    {"Tax Amount4", DataType::Double, 0, 0, kBoth},
    {"Tax Amount5", DataType::Double, 0, 0, kBoth},
    {"Reprint", DataType::SmallInt, 0, 0, kConfirmationOnly},
};

// The use is tested as bits, so a field marked for both documents passes either test. Any document
// other than the quote is treated as the confirmation.
bool inDocument(const DocumentField& f, Document document) {
    return f.use & (document == Document::Quote ? kQuoteOnly : kConfirmationOnly);
}

} // namespace

// The whole table, not filtered by document; a caller that wants one document's fields has to look
// at each entry's use. The span refers to a constant that lives as long as the program, so it may
// be kept.
std::span<const DocumentField> documentFields() {
    return kDocumentFields;
}

// Filters and orders exactly as newDocumentDataSet does, so the name at a given index belongs to
// the column at the same index.
QStringList documentFieldNames(Document document) {
    QStringList names;
    for (const DocumentField& f : kDocumentFields)
        if (inDocument(f, document)) names << QLatin1String(f.name);
    return names;
}

// Builds the set in memory, with no query behind it. It comes back open but without rows, so a row
// has to be added before storeValues can write to it.
adodb::Recordset newDocumentDataSet(Document document) {
    adodb::Recordset rs;
    for (const DocumentField& f : kDocumentFields) {
        if (!inDocument(f, document)) continue;
        // The size follows the document: a description column takes 250 characters in a quote and
        // 100 in a confirmation, so text that fits the one may be too long for the other.
        const int size = document == Document::Quote ? f.quoteSize : f.confirmationSize;
        rs.appendField(QLatin1String(f.name), f.type, size);
    }
    // Opened after the last column is appended, since the columns of a set built in memory are
    // fixed before it opens.
    rs.open();
    return rs;
}

// Writes to the row the set stands on, in the order of the list; if a name occurs twice, the later
// value that is not Null stays.
void storeValues(adodb::Recordset& row, const RowValues& values) {
    // A Null value is skipped, not written: the column keeps what it held. This list therefore
    // cannot be used to clear a column.
    for (const auto& [name, value] : values)
        if (!value.isNull()) row.setValue(name, value);
}

// Reads the shared totals and not the quote, so the figures are those of the last computation,
// whichever document it was for. The currency must be the one those totals were computed in, as it
// decides both the display and the rounding of the tax amounts.
RowValues totalsValues(Document document, const common::TaxInformationArray& taxInfo,
                       QString& currency) {
    const bool quote = document == Document::Quote;
    // Gives formatted text and not a number, because the amount columns of the totals are text.
    // The return type is spelled out so that each pair receives a QVariant.
    const auto amount = [&](double value) -> QVariant {
        return Display_AccpacCurrency(value, currency, false);
    };
    RowValues v;
    v << qMakePair(QStringLiteral("Quote SubTotal"), amount(m_dblSubTotal));
    // Shown as a deduction: a discount total of 10 appears as minus 10, while a negative one, a
    // surcharge, appears as a positive amount.
    v << qMakePair(QStringLiteral("Quote Discount"), amount(-m_dblDiscount));
    // Without a subtotal there is no percentage to show.
    const QVariant percent =
        m_dblSubTotal == 0
            ? QVariant()
            : QVariant(Format_Decimals(std::fabs(m_dblDiscount / m_dblSubTotal * 100), 2) + "%");
    // Carries no sign, unlike the amount above. A discount of 10 on a subtotal of 105 gives 9.52%.
    // With a zero subtotal the value is Null, and storeValues then leaves the column alone.
    v << qMakePair(QStringLiteral("Quote Discount Percent"), percent);
    v << qMakePair(QStringLiteral("Quote Net Total"), amount(m_dblNetTotal));
    v << qMakePair(QStringLiteral("Quote Tax Total"), amount(m_dblTaxTotal));
    v << qMakePair(QStringLiteral("Quote Total"), amount(m_dblTotal));
    // The confirmation's data set has no columns for these three, so its list must not name them.
    // The condition has to match the uses given in the table.
    if (quote) {
        v << qMakePair(QStringLiteral("Quote Cost"), amount(m_dblCost));
        v << qMakePair(QStringLiteral("Quote Profit"), amount(m_dblProfit));
        // Already text with its percent sign, and empty when there was no positive subtotal to
        // divide by.
        v << qMakePair(QStringLiteral("Quote Margin"), QVariant(m_strMargin.trimmed()));
    }
    // A plain number, rounded to four decimals by the computation, for a column of type Double;
    // its unit goes separately as text.
    v << qMakePair(QStringLiteral("Quote Weight"), QVariant(m_dblWeight));
    v << qMakePair(QStringLiteral("Quote Weight Unit"), QVariant(Return_ItemWeightUnit()));
    // All five positions are named, however many authorities the document has, so taxInfo must
    // hold valid entries at 1 to 5. The names run from "Tax Authority1" to "Tax Authority5",
    // without a space before the digit, as in the table.
    for (int j = 1; j <= 5; ++j)
        v << qMakePair(QStringLiteral("Tax Authority%1").arg(j),
                       QVariant(taxInfo[j].Authority.trimmed()));
    // The tax amounts go out as numbers, not as formatted text, so they need the currency's
    // decimals here. With two decimals 7.126 is stored as 7.13, with none as 7.
    const int decimals = reportSession().currency(currency).decimals;
    // Each authority's amount is rounded by itself, while "Quote Tax Total" is rounded once from
    // the whole sum. The amounts are what the caller's array holds, including anything it held
    // before the totals were computed.
    for (int j = 1; j <= 5; ++j)
        v << qMakePair(QStringLiteral("Tax Amount%1").arg(j),
                       QVariant(common::roundDecimals(taxInfo[j].Amount, decimals)));
    return v;
}

} // namespace bvreport::modPrint
