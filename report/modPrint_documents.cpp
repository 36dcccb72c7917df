// The quote document and the order confirmation: one row per detail row and per charge.
#include "modPrint_documents.h"

#include "ReportBuilders.h"
#include "ReportSettings.h"
#include "ReportState.h"
#include "modGeneral_lookups.h"
#include "modGeneral_quote.h"
#include "modPrint_data.h"
#include "modPrint_documentFrame.h"

#include "platform/erp/Session.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <cmath>
#include <optional>

namespace bvreport::modPrint {
using namespace modGeneral;
using namespace docframe;

namespace {

constexpr int kItemLine = 20;
constexpr int kErpItem = 30;

struct DocumentRun {
    Document document = Document::Quote;
    QString currency;                    // every amount of the document is in it
    std::optional<erp::Currency> record; // read once
    bool showCustItem = false;
    int commIns = 0;
    short lastLine = 0;
    Cache cache;

    bool quote() const { return document == Document::Quote; }
    QVariant amount(double value) {
        if (record) return Display_CurrencyAmount(value, *record, false);
        QString code = currency;
        return Display_AccpacCurrency(value, code, false);
    }
};

// The document currency: the quote's when the ERP keeps several, else (or when blank) the home
// currency.
QString documentCurrency() {
    const QString code = g_udtQuote.quCurCode.trimmed();
    if (g_bolMultiCurr && !code.isEmpty()) return code;
    return reportSession().company().homeCurrency.trimmed();
}

// The currency's record; none when the ERP lacks it (each amount then reports it).
std::optional<erp::Currency> currencyRecord(const QString& code) {
    try {
        return reportSession().currency(code);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QVariant column(adodb::Recordset& line, const char* name) {
    const QVariant v = line.value(QLatin1String(name));
    return runtime::isNull(v) ? QVariant() : v;
}

// The item's number as the customer reads it.
QVariant itemNumber(DocumentRun& run, adodb::Recordset& line, bool erpItem) {
    const QString own = line.field("deCustItem").toString().trimmed();
    if (run.showCustItem && !own.isEmpty()) return own;
    const QString item = line.field("APItem").toString();
    if (!erpItem) return item.trimmed();
    return run.cache.once("item:" + item, [&] { return Return_FormatItem(item); });
}

// A code and its description; both empty for a Null code, which is not looked up.
void codeWithDescription(RowValues& v, DocumentRun& run, adodb::Recordset& line,
                         const char* columnName, const QString& field,
                         QString (*describe)(const QString&)) {
    const QVariant code = column(line, columnName);
    if (!code.isValid()) return;
    v << qMakePair(field, trimmedText(code));
    v << qMakePair(
        field + QStringLiteral(" Desc"),
        run.cache.once(field + ":" + code.toString(), [&] { return describe(code.toString()); }));
}

// The line prints the list it was priced under.
void printUnder(adodb::Recordset& line, QString& priceList, const QString& used) {
    if (used == priceList && !line.field("dePriceList").isNull()) return;
    line.setValue("dePriceList", used);
    priceList = used;
}

// The list an item is priced from for a price list: the company's default where the ERP has no
// price for the item number on the list. An own item is asked for under its own number too, so
// it takes the default list unless the ERP prices an item of that number. The line prints the
// list it was priced from.
void usePricingList(DocumentRun& run, adodb::Recordset& line, const QString& item,
                    QString& priceList) {
    const QString used = run.cache
                             .once("list:" + item + '|' + priceList,
                                   [&] {
                                       QString code = run.currency;
                                       return Return_PricingList(item, priceList, code);
                                   })
                             .toString();
    if (used != priceList) printUnder(line, priceList, used);
}

// The identity, prices and discounts of an item row.
RowValues itemPrices(DocumentRun& run, adodb::Recordset& line, QString& pricingUnit) {
    const QString item = line.field("APItem").toString();
    const bool erpItem = line.field("deIType").toInt() == kErpItem;
    QString priceList = line.field("dePriceList").toString();
    usePricingList(run, line, item, priceList);
    const double q = line.field("deQuantity").toDouble();
    const double p = line.field("deQuotedPrice").toDouble();
    const double c = line.field("deConvFactor").toDouble();
    const double d = line.field("deDiscount").toDouble();
    const QString key = item + '|' + priceList;

    RowValues v{{"Detail Type", QStringLiteral("Item")}, {"Detail Line", column(line, "Line")}};
    if (run.quote()) run.lastLine = short(line.field("Line").toInt());
    // An own item's price is per its own unit: the ERP's pricing-unit factor never applies, as
    // in the totals.
    double factor = 1;
    QVariant basePrice;
    if (erpItem) {
        factor = run.cache
                     .once("factor:" + key,
                           [&] {
                               QString code = run.currency;
                               return Return_BaseConvFactor(item, priceList, code);
                           })
                     .toDouble();
        pricingUnit = run.cache
                          .once("unit:" + key,
                                [&] {
                                    QString code = run.currency;
                                    return Return_BaseUnit(item, priceList, code);
                                })
                          .toString();
        // A line without a price list keeps factor 1 and its own unit, but is priced from the
        // quote's list (its contract first), which it prints, or from the company's default
        // list when the quote's has no price for it.
        const QString priceKey = QStringLiteral("price:%1|%2|%3|%4|%5")
                                     .arg(item, priceList)
                                     .arg(q)
                                     .arg(c)
                                     .arg(line.field("deLocation").toString());
        const auto lookUpPrice = [&] {
            QString list = priceList, code = run.currency, lineList;
            const double price = Return_BasePrice(item, list, code, g_udtQuote.quCustomerType, q, c,
                                                  line.field("deLocation").toString(), &lineList);
            return QVariantList{price, lineList};
        };
        const QVariantList priced = run.cache.once(priceKey, lookUpPrice).toList();
        basePrice = priced.value(0);
        if (priced.value(1).toString() != priceList)
            printUnder(line, priceList, priced.value(1).toString());
        v << qMakePair(QStringLiteral("Detail Item Type"), QVariant(QStringLiteral("Sage Accpac")));
    } else {
        const int itemId = line.field("ItemID").toInt();
        pricingUnit = run.cache
                          .once("ownunit:" + QString::number(itemId),
                                [&] { return Return_BVBaseUnit(itemId); })
                          .toString();
        basePrice = run.cache.once("ownprice:" + QString::number(itemId) + '|' + priceList, [&] {
            return Return_BVBasePrice(itemId, run.currency, priceList);
        });
        v << qMakePair(QStringLiteral("Detail Item Type"), QVariant(QStringLiteral("Bravanto")));
    }
    if (pricingUnit.trimmed().isEmpty()) pricingUnit = line.field("deUofM").toString();

    v << qMakePair(QStringLiteral("Detail Original Base Price"), run.amount(basePrice.toDouble()));
    v << qMakePair(QStringLiteral("Detail Discount"), run.amount(-d));
    // A factor of 0 leaves the figures that divide by it empty.
    if (factor == 0) return v;
    // The amount is the quantity times the unrounded unit price, in that order, as the totals
    // take it.
    const double unitPrice = p * (c / factor);
    const double amount = q * unitPrice;
    v << qMakePair(QStringLiteral("Detail Unit Price"), run.amount(unitPrice));
    v << qMakePair(QStringLiteral("Detail Amount"), run.amount(amount));
    v << qMakePair(QStringLiteral("Detail Discounted Amt"), run.amount(amount - d));
    if (amount != 0)
        v << qMakePair(QStringLiteral("Detail Discount Percent"),
                       QVariant(Format_Decimals(std::fabs(d / amount * 100), 2) + "%"));
    return v;
}

// The texts, quantities, costs and comment of an item row.
RowValues itemTexts(DocumentRun& run, adodb::Recordset& line, const QString& pricingUnit) {
    const bool erpItem = line.field("deIType").toInt() == kErpItem;
    const double q = line.field("deQuantity").toDouble();
    const double moved = line.field("deQtyTransfer").toDouble();
    const double price = line.field("deQuotedPrice").toDouble();
    RowValues v{
        {"Detail Item Number", itemNumber(run, line, erpItem)},
        {"Detail Desc", trimmedText(column(line, "deDesc"))},
        {"Detail Quantity", quantityText(q)},
        {"Detail Available", quantityText(moved)},
        {"Detail Back Order", q > moved ? quantityText(q - moved) : QVariant(QStringLiteral("0"))},
        {"Detail Quote UofM", trimmedText(column(line, "deUofM"))},
        {"Detail Pricing UofM", pricingUnit.trimmed()},
        {"Detail Quote Base Price", run.amount(price)},
        {"Detail Weight", line.field("deWeight").toDouble()},
        {"Detail Lead Time", trimmedText(column(line, "deLeadTime"))},
    };
    if (!run.quote()) return v;
    const double cost = line.field("deCost").toDouble();
    // A cost of -1 is not known: no cost, profit or margin is shown for it.
    if (cost != -1) {
        v << qMakePair(QStringLiteral("Detail Item Cost"), run.amount(cost));
        v << qMakePair(QStringLiteral("Detail Profit"), run.amount(price - cost));
        v << qMakePair(
            QStringLiteral("Detail Margin"),
            price > 0 ? QVariant(Format_Decimals((price - cost) / price * 100, 2).trimmed() + " %")
                      : QVariant(QStringLiteral("0")));
    }
    v << qMakePair(QStringLiteral("Detail Shipping Date"), column(line, "deShipDate"));
    codeWithDescription(v, run, line, "dePriceList", QStringLiteral("Detail Price List"),
                        Return_PriceListDesc);
    codeWithDescription(v, run, line, "deLocation", QStringLiteral("Detail Location"),
                        Return_LocationName);
    codeWithDescription(v, run, line, "deCategory", QStringLiteral("Detail Category"),
                        Return_CategoryDesc);
    v << qMakePair(QStringLiteral("Detail Item Comm/Ins"), commentOf(line, run.commIns));
    return v;
}

RowValues commentRow(adodb::Recordset& line) {
    return {{"Detail Type", QStringLiteral("Comment")},
            {"Detail Line", column(line, "Line")},
            {"Detail Desc", trimmedText(column(line, "deComment"))}};
}

RowValues chargeRow(DocumentRun& run, const bvMiscChargeInformation& c) {
    // The confirmation's report formats its charge amounts itself: they go as plain numbers.
    RowValues v{{"Detail Type", QStringLiteral("Charge")},
                {"Detail Item Number", c.ChargeCode.trimmed()},
                {"Detail Desc", c.ChDesc.trimmed()},
                {"Detail Amount",
                 run.quote() ? run.amount(c.Amount) : QVariant(runtime::numberText(c.Amount))}};
    if (run.quote()) {
        run.lastLine = short(run.lastLine + 1);
        v << qMakePair(QStringLiteral("Detail GL Account"), QVariant(c.GLAccount.trimmed()));
        v << qMakePair(QStringLiteral("Detail GL Acct Description"),
                       QVariant(c.GLAccountDesc.trimmed()));
        v << qMakePair(QStringLiteral("Detail Line"), QVariant(int(run.lastLine)));
    }
    return v;
}

// The authorities of the quote's own tax group, with its customer's classes.
void loadTaxes(common::TaxInformationArray& taxInfo, short& count) {
    Get_TaxAuthorities(g_udtQuote.quTaxGroup, taxInfo, count);
    const QString classes[] = {g_udtQuote.quTaxClass1, g_udtQuote.quTaxClass2,
                               g_udtQuote.quTaxClass3, g_udtQuote.quTaxClass4,
                               g_udtQuote.quTaxClass5};
    for (int j = 1; j <= 5; ++j)
        taxInfo[j].TaxClass = classes[j - 1];
}

bool printDocument(Document document, long quoteId, const QString& location, bool preview,
                   bool exportIt) {
    const bool quote = document == Document::Quote;
    const QString procedure =
        quote ? QStringLiteral("Print_Quote") : QStringLiteral("Print_Confirmation");
    return docframe::run(
        procedure, quoteId, location, QStringLiteral("Quote Report Cancelled"),
        quote ? QStringLiteral("The selected Quote information could not be found.")
              : QStringLiteral("The selected Quote Information Could not be found."),
        [&] {
            QString billTo;
            adodb::Recordset rows = DocumentPipeFields(document, int(quoteId), &billTo);
            const QString number = g_udtQuote.QuoteNumber.trimmed();
            const QString title = quote ? number + QStringLiteral(" - ") + billTo
                                        : number + QStringLiteral(" - Order Confirmation");
            const QString printer = quote ? Get_ReportSetting(QStringLiteral("Name"))
                                          : runtime::toText(defaultsValue("mdOCPrintName"));
            const bool done =
                output(procedure, location, rows, title, printer, true, preview, exportIt);
            // A preview counts as put out: the viewer prints and exports it too.
            if (!quote && done) markPrinted(procedure, "quPrConfirm", quoteId);
            return done;
        });
}

} // namespace

adodb::Recordset DocumentPipeFields(Document document, int quoteId, QString* billToName) {
    adodb::Recordset out = newDocumentDataSet(document);
    Get_DetailPrRecordset(quoteId);
    Get_MiscChargeInfo(g_udtMiscCharge, quoteId, g_udtQuote.quCurCode);
    common::TaxInformationArray taxInfo;
    short taxCount = 0;
    loadTaxes(taxInfo, taxCount);
    // Afresh on every run, also for a quote with charges only.
    Calculate_PrintTotals(quoteId, taxCount, taxInfo);

    DocumentRun run;
    run.document = document;
    run.currency = documentCurrency();
    run.record = currencyRecord(run.currency);
    run.showCustItem = runtime::toNumber(defaultsValue("mdShowCustItem")) != 0;
    if (run.quote()) run.commIns = commInsSetting();

    RowValues header = headerValues(document);
    if (run.quote()) header << customerValues();
    header << addressValues();
    if (billToName) {
        for (const auto& [name, value] : header)
            if (name == QLatin1String("BillTo Name")) *billToName = value.toString().trimmed();
    }
    if (!run.quote())
        header << qMakePair(QStringLiteral("Reprint"), QVariant(g_udtQuote.quPrConfirm ? 1 : 0));
    QString currency = run.currency;
    const RowValues totals = totalsValues(document, taxInfo, currency);

    if (g_rsDetails.isOpen()) {
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            const QVariant kind = g_rsDetails.value(QStringLiteral("deDType"));
            // A line of no known kind prints as a comment.
            if (runtime::isNull(kind) || runtime::toNumber(kind) != kItemLine) {
                const RowValues own = commentRow(g_rsDetails);
                if (run.quote()) run.lastLine = short(g_rsDetails.field("Line").toInt());
                addRow(out, {&header, &own, &totals});
                continue;
            }
            QString unit;
            RowValues own = itemPrices(run, g_rsDetails, unit);
            own << itemTexts(run, g_rsDetails, unit);
            addRow(out, {&header, &own, &totals});
        }
    }
    for (const bvMiscChargeInformation& c : g_udtMiscCharge) {
        const RowValues own = chargeRow(run, c);
        addRow(out, {&header, &own, &totals});
    }
    g_rsDetails = adodb::Recordset();
    return out;
}

bool Print_Quote(long quoteId, const QString& location, short showCust, bool preview,
                 bool exportIt) {
    Q_UNUSED(showCust); // the company setting mdShowCustItem decides
    return printDocument(Document::Quote, quoteId, location, preview, exportIt);
}

bool Print_Confirmation(long quoteId, const QString& location, bool preview, bool exportIt) {
    return printDocument(Document::Confirmation, quoteId, location, preview, exportIt);
}

} // namespace bvreport::modPrint
