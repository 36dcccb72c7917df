// The company, quote header and address values every row of a document carries.
#include "modPrint_dataSets.h"

#include "modGeneral_lookups.h"
#include "modGeneral_quote.h"
#include "modGeneral_support.h"

#include "platform/erp/Session.h"
#include "platform/runtime/Null.h"

namespace bvreport::modPrint {
using namespace modGeneral;
using namespace modGeneral::support;

namespace {

// The QVariant return lets a trimmed text stand in a RowValues list beside dates and numbers, and
// gives the lambdas in customerValues one value type.
QVariant trimmed(const QString& text) {
    return text.trimmed();
}

// A column of an address row as its field takes it: trimmed, a phone or fax formatted when the
// ERP company formats them; Null stays Null and leaves its field unset.
QVariant addressText(const QVariant& value, bool phone = false, bool formatted = false) {
    if (runtime::isNull(value)) return {};
    const QString text = runtime::toText(value);
    // Two flags decide: phone marks the column, formatted carries the company's setting. With the
    // setting off, a phone is trimmed like other text.
    return phone && formatted ? Format_PhoneFax(text) : text.trimmed();
}

// The fields of one address block from its set's current row. A set that was never made or
// has no row (the quote's own address is gone) throws, and the document ends with it.
void addAddress(RowValues& v, adodb::Recordset& rs, const char* prefix, const char* column,
                bool withFax) {
    // Source columns are column plus stem, so "bt" and "Name" read btName from the set's current
    // row.
    const auto field = [&](const char* stem) {
        return rs.value(QLatin1String(column) + QLatin1String(stem));
    };
    // The prefix carries its own trailing space: "BillTo " and "Name" make "BillTo Name", the
    // exact name DocumentPipeFields searches for to fill the document title.
    const auto add = [&](const char* name, const QVariant& value) {
        v << qMakePair(QLatin1String(prefix) + QLatin1String(name), value);
    };
    add("Name", addressText(field("Name")));
    for (const char* line : {"Address1", "Address2", "Address3", "Address4"})
        add(line, addressText(field(line)));
    add("City", addressText(field("City")));
    // Stem and field name differ here: btProvState is stored as "BillTo Prov/State".
    add("Prov/State", addressText(field("ProvState")));
    add("Country", addressText(field("Country")));
    add("PCZip", addressText(field("PCZip")));
    const bool formatted = reportSession().company().phoneFormat != 0;
    add("Phone", addressText(field("Phone"), true, formatted));
    // Without withFax the column is not even read, so the ship-to set need not have an stFax
    // column.
    if (withFax) add("Fax", addressText(field("Fax"), true, formatted));
    add("Contact", addressText(field("Contact")));
}

} // namespace

QString Return_BVCustomer(int customerId) {
    return reporter().run(QStringLiteral("modPrint.Return_BVCustomer"), QString(), [&] {
        // The id is bound as a parameter, not written into the SQL text.
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT CustomerNumber FROM Customer WHERE (CustomerID = ?)"),
            {customerId});
        // The empty test must come first, as an empty set has no current row to read the number
        // from.
        return isEmptySet(rs) ? QString() : rs.field("CustomerNumber").toString().trimmed();
    });
}

// Texts go in as the company record holds them, untrimmed, unlike the quote's texts in
// headerValues. The names must match the data set's fields exactly, since values are stored by
// name.
RowValues companyValues(const erp::Company& c) {
    const bool formatted = c.phoneFormat != 0;
    return {
        {"Company Name", c.name},
        {"Company Address1", c.address1},
        {"Company Address2", c.address2},
        {"Company Address3", c.address3},
        {"Company Address4", c.address4},
        {"Company City", c.city},
        {"Company Prov/State", c.state},
        {"Company PC/Zip", c.postalCode},
        {"Company Country", c.country},
        {"Company Location Type", c.locationType},
        {"Company Location Code", c.locationCode},
        {"Company Phone", formatted ? Format_PhoneFax(c.phone) : c.phone},
        {"Company Fax", formatted ? Format_PhoneFax(c.fax) : c.fax},
        {"Company Contact", c.contact},
        {"Company Country Code", c.countryCode},
        {"Company Home Currency", c.homeCurrency},
        {"Company MultiCurrency", c.multicurrency != 0},
    };
}

// Works from g_udtQuote, so the quote must be read into it before the call; docframe::run does
// that, or leaves a blank quote there. The company block comes first and the quote's fields are
// appended to it.
RowValues headerValues(Document document) {
    const bool quote = document == Document::Quote;
    const erp::Company c = reportSession().company();
    const bvQuoteInformation& q = g_udtQuote;
    RowValues v = companyValues(c);
    // CustFrom 0 means the customer number is already in the quote as AccPacID; any other value
    // costs a query on CustomerID.
    v << RowValues{
        {"Quote Number", trimmed(q.QuoteNumber)},
        {"Customer Number",
         q.CustFrom == 0 ? q.AccPacID.trimmed() : Return_BVCustomer(q.CustomerID)},
        {"Customer Contact", trimmed(q.CustContact)},
        {"PO Number", trimmed(q.quPONumber)},
        {"Quote Status", Return_ListValue(g_rsQuoteStatus, q.QuoteStatusID, eQuoteStatus)},
        {"Quote Date", q.quDateEnter},
        {"Quote Type", Return_ListValue(g_rsQuoteType, q.QuoteTypeID, eQuoteType)},
        {"Quote Confidence", Return_ListValue(g_rsQuoteConfid, q.QuoteConfidID, eQuoteConfid)},
        {"Shipping Date", q.quDateShip},
        {"Expiry Date", q.quDateExpire},
        {"Sage Accpac Company", trimmed(q.quCompany)},
        {"Entered By", trimmed(q.quUserEnter)},
    };
    // The two last-modified fields, like Territory below, are added for the quote document only.
    if (quote) {
        v << qMakePair(QStringLiteral("Date Last Modified"), QVariant(q.quDateModify));
        v << qMakePair(QStringLiteral("Last Modified By"), trimmed(q.quUserModify));
    }
    // The line count is handed over as text, not as a number.
    v << RowValues{
        {"Location", trimmed(q.quLocation)},
        {"Location Desc", Return_LocationName(q.quLocation)},
        {"Description", trimmed(q.quDesc)},
        {"Reference Number", trimmed(q.quReference)},
        {"Detail Lines", QString::number(q.quLines)},
        {"Quote Notes", trimmed(q.quNotes)},
        {"Ship-To Location", trimmed(q.quShipToLoc)},
        {"Ship Via", trimmed(q.quShipVia)},
        {"Ship Via Description", trimmed(q.quShipViaDesc)},
        {"FOB Point", trimmed(q.quFOBPoint)},
    };
    if (quote) v << qMakePair(QStringLiteral("Territory"), trimmed(q.quTerritory));
    v << RowValues{
        {"Email Address", trimmed(q.quEmail)},
        {"Home Currency", trimmed(q.quHomeCurr)},
        {"Source Currency", trimmed(q.quSourceCurr)},
        {"Rate Type", trimmed(q.quRateType)},
        {"Rate Date", q.quRateDate},
        {"Exchange Rate", q.quRateEx},
    };
    return v;
}

QString Return_SalesPersonName(const QString& code) {
    // A blank code returns before any view is opened. customerValues asks for five codes, so a
    // quote with two salespeople opens the view twice, not five times.
    if (code.trimmed().isEmpty()) return QString();
    return reporter().run(QStringLiteral("modPrint.Return_SalesPersonName"), QString(), [&] {
        auto view = openView("AR0018", "AR");
        // The name is copied into a local string while the view is still open; an unknown code
        // gives an empty one.
        const QString name =
            readByKey(*view, {{"CODESLSP", code.trimmed()}}) ? text(*view, "NAMEEMPL") : QString();
        view->close();
        return name;
    });
}

RowValues customerValues() {
    const bvQuoteInformation& q = g_udtQuote;
    static const char* const kPricingTypes[] = {"Base", "A", "B", "C", "D", "E"};
    // Guards the index into the six names above: type 0 gives "Base" and 3 gives "C", while -1 or
    // 6 gives an empty value instead of reading outside the array. A new name needs a wider range
    // here.
    const bool knownType = q.quCustomerType >= 0 && q.quCustomerType <= 5;
    RowValues v{
        {"Customer Discount Type",
         knownType ? QVariant(QLatin1String(kPricingTypes[q.quCustomerType])) : QVariant()},
        {"Customer Price List", trimmed(q.quPriceList)},
        {"Customer Price List Desc", Return_PriceListDesc(q.quPriceList)},
        {"Customer Tax Group", trimmed(q.quTaxGroup)},
        {"Customer Tax Group Desc", Return_TaxGroupDesc(q.quTaxGroup)},
        {"Customer Terms Code", trimmed(q.quTermsCode)},
        {"Customer Terms Code Desc", Return_TermsCodeDesc(q.quTermsCode)},
        {"Customer Currency Code", trimmed(q.quCurCode)},
    };
    // These arrays make the quote's numbered members reachable by index: member 1 is at index 0,
    // member 5 at index 4. Their order decides which numbered field each value lands in.
    const QString classes[] = {q.quTaxClass1, q.quTaxClass2, q.quTaxClass3, q.quTaxClass4,
                               q.quTaxClass5};
    const QString numbers[] = {q.quRegNumber1, q.quRegNumber2, q.quRegNumber3, q.quRegNumber4,
                               q.quRegNumber5};
    const QString people[] = {q.quSalesperson1, q.quSalesperson2, q.quSalesperson3,
                              q.quSalesperson4, q.quSalesperson5};
    const double splits[] = {q.quPercentSS1, q.quPercentSS2, q.quPercentSS3, q.quPercentSS4,
                             q.quPercentSS5};
    // Adds five fields for one stem. The value function gets the index from 0 while the field name
    // counts from 1, so index 2 of "Customer Tax Class" fills "Customer Tax Class3".
    const auto group = [&](const char* stem, const auto& value) {
        for (int n = 0; n < 5; ++n)
            v << qMakePair(QLatin1String(stem) + QString::number(n + 1), value(n));
    };
    group("Customer Tax Class", [&](int n) { return trimmed(classes[n]); });
    group("Customer Registration No", [&](int n) { return trimmed(numbers[n]); });
    group("Customer Salesperson", [&](int n) { return trimmed(people[n]); });
    group("Customer Sales Split", [&](int n) { return QVariant(splits[n]); });
    // Names come from the same array as the codes, so name 2 always belongs to salesperson 2; an
    // unused slot gets an empty name.
    group("Customer Salesperson Name",
          [&](int n) { return QVariant(Return_SalesPersonName(people[n])); });
    return v;
}

RowValues addressValues() {
    const bvQuoteInformation& q = g_udtQuote;
    adodb::Recordset billTo, shipTo;
    // The quote's own address row wins whatever the customer's origin; CustFrom is looked at only
    // when BillToID is 0.
    if (q.BillToID != 0)
        Fetch_BVBillTo(billTo, q.BillToID);
    else if (q.CustFrom == 0)
        Fetch_ACCPACBillTo(q.AccPacID, billTo);
    else
        Fetch_BVBDefaultAddress(q.CustomerID, billTo);
    // Chosen independently of the bill-to: a quote with BillToID 12 and ShipToID 0 prints its own
    // bill-to beside the customer's ship-to. The ship-to location matters only in the ERP branch.
    if (q.ShipToID != 0)
        Fetch_BVShipTo(shipTo, q.ShipToID);
    else if (q.CustFrom == 0)
        Fetch_ACCPACShipTo(q.AccPacID, shipTo, q.quShipToLoc);
    else
        Fetch_BVSDefaultAddress(q.CustomerID, shipTo);
    // Both sets are fetched before either is read. Since addAddress throws on a set without a row,
    // a partly filled list is never returned.
    RowValues v;
    addAddress(v, billTo, "BillTo ", "bt", true);
    addAddress(v, shipTo, "ShipTo ", "st", false);
    return v;
}

} // namespace bvreport::modPrint
