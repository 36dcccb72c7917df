// The print detail lines, the completion of an ERP item line and the document totals.
#include "modPrint_data.h"

#include "modGeneral_lookups.h"
#include "modGeneral_support.h"

#include "common/NumberDisplay.h"
#include "common/TaxRule.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"

#include <QHash>

#include <array>
#include <cmath>

namespace bvreport::modPrint {
using namespace modGeneral;
using namespace modGeneral::support;

// These totals are state shared with the document data sets. Calculate_PrintTotals zeroes them on
// entry and fills them after its last line and charge, so a run that fails on the way leaves
// zeros, not the previous document's figures.
double m_dblSubTotal = 0;
double m_dblDiscount = 0;
double m_dblNetTotal = 0;
double m_dblTaxTotal = 0;
double m_dblCost = 0;
double m_dblProfit = 0;
// Text with two decimals and " %"; it stays empty when the subtotal is zero or negative.
QString m_strMargin;
double m_dblTotal = 0;
double m_dblWeight = 0;

namespace {

constexpr int kDetailLine = 20;
constexpr int kErpItem = 30;

// Null, empty and blanks-only text all count as missing. Where Null alone may trigger a step, as
// with the price list, the callers ask isNull themselves.
bool missing(adodb::Recordset& line, const char* column) {
    const adodb::Field f = line.field(QLatin1String(column));
    return f.isNull() || f.toString().trimmed().isEmpty();
}

QString numbered(const char* stem, int n) {
    return QLatin1String(stem) + QString::number(n);
}

// Position 0 stays empty, so an index is the authority's position itself.
struct TaxInputs {
    std::array<QString, 6> classes;  // the line's or charge's class at positions 1 to 5
    std::array<QString, 6> included; // its tax-included flag
};

// One run of the document totals: the taxes by the one tax rule, with the look-ups it needs
// asked once per run for the same question.
class TotalsRun {
public:
    // The look-ups capture this and the tax array is held by reference, so a run has to stay where
    // it was built, neither copied nor moved, and taxInfo must outlive it. The count is clamped
    // because the arrays have no position beyond 5.
    TotalsRun(const common::TaxInformationArray& taxInfo, short taxCount, int decimals)
        : m_taxInfo(taxInfo), m_taxes(std::clamp<short>(taxCount, 0, 5), decimals),
          m_decimals(decimals) {
        const QString customer[] = {QString(),
                                    g_udtQuote.quTaxClass1,
                                    g_udtQuote.quTaxClass2,
                                    g_udtQuote.quTaxClass3,
                                    g_udtQuote.quTaxClass4,
                                    g_udtQuote.quTaxClass5};
        for (int j = 1; j <= 5; ++j)
            m_customer[j] = customer[j].trimmed();
        common::tax::LookUps lookUps;
        lookUps.rate = [this](int j, const QString& itemClass) {
            return Return_TaxRate(m_taxInfo[j].Authority, m_customer[j], itemClass);
        };
        lookUps.base = [this](int j) { return Return_TaxBase(m_taxInfo[j].Authority.trimmed()); };
        lookUps.alternate = [](const QString& item, short base) {
            return Return_AltAmount(item, g_udtQuote.quLocation.trimmed(), base);
        };
        m_lookUps = common::tax::askedOnce(std::move(lookUps));
    }

    double round(double value) const { return common::roundDecimals(value, m_decimals); }

    // Adds the taxes of a line's or a charge's amount.
    void add(double amount, const TaxInputs& in, const QString& item, double quantity,
             bool charge) {
        common::tax::Source source;
        for (int j = 1; j <= 5; ++j) {
            source.itemClass[j] = in.classes[j];
            // The text "1" alone means that the price includes the tax; a blank or any other flag
            // puts the tax on top.
            source.included[j] = in.included[j].trimmed() == QLatin1String("1");
        }
        source.amount = amount;
        source.item = item;
        source.quantity = quantity;
        source.charge = charge;
        // The tax rule's own exception becomes the runtime's division-by-zero error, so code
        // further up need not know the rule's types.
        try {
            m_taxes.add(source, m_lookUps);
        } catch (const common::tax::NoNetAmount&) {
            throw runtime::Error::standard(runtime::errDivisionByZero);
        }
    }

    // Each authority's tax to be added on top of the prices: its tax less the part the prices
    // already include.
    void addAuthorityAmounts(common::TaxInformationArray& taxInfo) const {
        // With a tax of 13 of which 5 is already in the prices, 8 is added. The sum goes onto
        // whatever Amount holds, so passing the same array twice accumulates; start from zeros to
        // get one document's tax.
        for (int j = 1; j <= m_taxes.count(); ++j)
            taxInfo[j].Amount += m_taxes.authorityTax(j) - m_taxes.authorityIncluded(j);
    }

    // Still contains the taxes included in the prices; the totals take includedSum off it.
    double taxSum() const { return m_taxes.totalTax(); }
    double includedSum() const { return m_taxes.includedTax(); }

    // The pricing-unit factor of an ERP item, once per item and price list in a run.
    double baseFactor(const QString& item, const QString& priceList, QString& currency) {
        // The currency is not part of the key, so a run must serve one quote only. When the factor
        // is already stored the look-up is not called and currency stays as it is.
        const QString key = item + QLatin1Char('|') + priceList;
        auto it = m_factors.constFind(key);
        if (it == m_factors.cend())
            it = m_factors.insert(key, Return_BaseConvFactor(item, priceList, currency));
        return *it;
    }

private:
    QHash<QString, double> m_factors;
    const common::TaxInformationArray& m_taxInfo;
    std::array<QString, 6> m_customer;
    common::tax::LookUps m_lookUps;
    common::tax::Totals m_taxes;
    // Members initialise in declaration order, m_taxes before this one, which is why the
    // constructor hands m_taxes the parameter and not this field.
    int m_decimals;
};

TaxInputs lineTaxInputs(adodb::Recordset& line) {
    TaxInputs in;
    for (int j = 1; j <= 5; ++j) {
        in.classes[j] = line.field(numbered("deTaxClass", j)).toString();
        in.included[j] = line.field(numbered("deTaxIncl", j)).toString();
    }
    return in;
}

// The leading empty text fills position 0; without it each class and flag would slip to the
// authority before its own.
TaxInputs chargeTaxInputs(const bvMiscChargeInformation& c) {
    return {{QString(), c.TaxClass1, c.TaxClass2, c.TaxClass3, c.TaxClass4, c.TaxClass5},
            {QString(), c.TaxIncl1, c.TaxIncl2, c.TaxIncl3, c.TaxIncl4, c.TaxIncl5}};
}

// The quote's currency; a blank one is the home currency.
QString quoteCurrency() {
    const QString code = g_udtQuote.quCurCode.trimmed();
    return code.isEmpty() ? reportSession().company().homeCurrency.trimmed() : code;
}

} // namespace

// The join repeats a detail line for each of its CommIns rows: one with three comments comes three
// times. Summing quantities or amounts over this set would count it threefold;
// Calculate_PrintTotals reads Details without the join.
void Get_DetailPrRecordset(int quoteId) {
    // Replaced first, so neither an empty quote nor a failed query leaves the previous quote's
    // lines behind.
    g_rsDetails = adodb::Recordset();
    reporter().run(QStringLiteral("modPrint.Get_DetailPrRecordset"), [&] {
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT Details.*, CommIns.CoInType, CommIns.CommIns FROM Details "
                           "LEFT OUTER JOIN CommIns ON Details.QuoteID = CommIns.QuoteID AND "
                           "Details.Line = CommIns.Line WHERE (Details.QuoteID = ?) "
                           "ORDER BY Details.QuoteID, Details.Line, CommIns.CoInType, "
                           "CommIns.Number"),
            {quoteId}, adodb::LockType::Optimistic);
        if (isEmptySet(rs)) return;
        rs.moveFirst();
        g_rsDetails = std::move(rs);
    });
}

void Fetch_PrItemDetails(adodb::Recordset& line, const QString& currency,
                         const common::TaxInformationArray& taxInfo, short taxCount) {
    // Works from the top down, each step filling what is still lacking and reading what earlier
    // steps stored, so the order matters. A line without an item number is left untouched, tax
    // classes included.
    const QString item = line.field("APItem").toString().trimmed();
    if (item.isEmpty()) return;
    reporter().run(QStringLiteral("modPrint.Fetch_PrItemDetails"), [&] {
        auto view = openView("IC0310", "IC");
        // An item that is not found skips the completion, but the tax classes below are still
        // tried.
        if (browseFirst(*view, erp::filterTerm("ITEMNO", "=", item))) {
            const QString apItem = line.field("APItem").toString();
            const QString defaultList = text(*view, "DEFPRICLST");
            // The list a price or unit was found under becomes the line's: a blank list stands
            // for the quote's, one without the item's pricing for the company's default list.
            const auto takePricingList = [&](const QString& list, QString& code) {
                const QString pricing = Return_PricingList(apItem, list, code);
                const adodb::Field current = line.field("dePriceList");
                if (current.isNull() || current.toString() != pricing)
                    line.setValue("dePriceList", pricing);
                return pricing;
            };
            if (missing(line, "deDesc")) line.setValue("deDesc", text(*view, "DESC"));
            // Null, unlike a blank list, asks for a fresh price. This has to come before the
            // default list is filled in below, or the Null would be gone and the old price would
            // stand.
            if (line.field("dePriceList").isNull()) {
                QString list = defaultList, code = currency;
                line.setValue("deQuotedPrice",
                              Return_BasePrice(apItem, list, code, g_udtQuote.quCustomerType,
                                               line.field("deQuantity").toDouble(),
                                               line.field("deConvFactor").toDouble(),
                                               line.field("deLocation").toString()));
                takePricingList(list, code);
            }
            if (missing(line, "dePriceList")) line.setValue("dePriceList", defaultList);
            if (missing(line, "deCategory")) line.setValue("deCategory", text(*view, "CATEGORY"));
            // A unit that is Null or fails the item's check gives way to the stocking unit. The
            // unit is stored before the factor is asked for, because the factor is looked up by
            // the unit just written.
            if (line.field("deUofM").isNull() ||
                !Check_ItemUofM(apItem, line.field("deUofM").toString(), true)) {
                line.setValue("deUofM", text(*view, "STOCKUNIT"));
                line.setValue("deConvFactor",
                              Return_APFactor(apItem, line.field("deUofM").toString()));
            }
            if (missing(line, "deLocation"))
                line.setValue("deLocation", Return_DefaultLocation(apItem));
            // Second choice, for an item that has no default location either.
            if (line.field("deLocation").toString().trimmed().isEmpty())
                line.setValue("deLocation", g_udtQuote.quLocation.trimmed());
            // Reached with a blank unit when the stocking unit gave none; the unit of the price
            // list is taken instead, again with its own factor.
            if (line.field("deUofM").toString().trimmed().isEmpty()) {
                QString code = currency;
                const QString pricing = takePricingList(line.field("dePriceList").toString(), code);
                line.setValue("deUofM", Return_BaseUnit(apItem, pricing, code));
                line.setValue("deConvFactor",
                              Return_APFactor(apItem, line.field("deUofM").toString()));
            }
        }
        view->close();
        // The first class decides for all: a line with class 1 filled keeps its other classes even
        // if they are blank.
        if (missing(line, "deTaxClass1")) Get_APItemTaxes(line, taxInfo, taxCount);
    });
}

void Calculate_PrintTotals(int quoteId, short taxCount, common::TaxInformationArray& taxInfo) {
    m_dblSubTotal = m_dblDiscount = m_dblNetTotal = m_dblTaxTotal = 0;
    m_dblCost = m_dblProfit = m_dblTotal = m_dblWeight = 0;
    m_strMargin.clear();
    reporter().run(QStringLiteral("modPrint.Calculate_PrintTotals"), [&] {
        QString currency = quoteCurrency();
        TotalsRun run(taxInfo, taxCount, reportSession().currency(currency).decimals);
        double items = 0, charges = 0, discounts = 0, weight = 0, cost = 0;

        adodb::Recordset rows = openDetached(
            QStringLiteral("SELECT * FROM Details WHERE (QuoteID = ?) ORDER BY QuoteID, Line"),
            {quoteId}, adodb::LockType::Optimistic);
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (rows.field("deDType").toInt() != kDetailLine) continue;
            // Done before quantity, price and factor are read, since the completion may change the
            // price and the factor. The rows are detached, so the database keeps the Null.
            if (rows.field("deIType").toInt() == kErpItem && rows.field("dePriceList").isNull())
                Fetch_PrItemDetails(rows, currency, taxInfo, taxCount);
            const double q = rows.field("deQuantity").toDouble();
            const double p = rows.field("deQuotedPrice").toDouble();
            const double u = rows.field("deConvFactor").toDouble();
            // The gross amount in cents whatever the currency; the discount in its decimals.
            const double discount = run.round(rows.field("deDiscount").toDouble());
            double amount = 0;
            const bool erpItem = rows.field("deIType").toInt() == kErpItem;
            if (erpItem) {
                const QString item = rows.field("APItem").toString();
                if (!item.trimmed().isEmpty()) {
                    const double base =
                        run.baseFactor(item, rows.field("dePriceList").toString(), currency);
                    // The price is per pricing unit, so the line's factor is divided by that
                    // unit's. Ten pieces (u = 1) at 6.00 a dozen (base = 12) give 10 * (6 * (1 /
                    // 12)) = 5.00; a discount of 0.50 leaves 4.50.
                    amount = common::roundDecimals(q * (p * (u / base)), 2) - discount;
                }
            } else if (rows.field("ItemID").toInt() != 0) {
                // Other items have no separate pricing unit, so the factor applies directly: 3 at
                // 2.50 with a factor of 2 give 15.00.
                amount = common::roundDecimals(q * (p * u), 2) - discount;
            }
            const double lineCost = rows.field("deCost").toDouble();
            if (lineCost != -1) cost += q * lineCost; // -1: the cost is not known
            discounts += discount;
            weight += rows.field("deWeight").toDouble() * (q * u); // the quantity in stocking units
            run.add(amount, lineTaxInputs(rows),
                    erpItem ? rows.field("APItem").toString() : QString(), q, false);
            // Each amount is rounded before it is summed, so the total agrees with the rounded
            // lines.
            items += run.round(amount);
        }
        // Charges are taxed like lines, but without an item or a quantity.
        for (const bvMiscChargeInformation& c : g_udtMiscCharge) {
            run.add(c.Amount, chargeTaxInputs(c), QString(), 0, true);
            charges += run.round(c.Amount);
        }
        // Needs all lines and charges added first, as it reads the accumulated taxes.
        run.addAuthorityAmounts(taxInfo);

        const double taxSum = run.taxSum();
        // Line amounts are already net of discount, so the discounts are added back here. Items of
        // 90 after a discount of 10, with charges of 5, give a subtotal of 105 and a net total of
        // 95.
        m_dblSubTotal = run.round(items + charges + discounts);
        m_dblNetTotal = run.round(items + charges);
        m_dblDiscount = run.round(discounts);
        // Only the tax on top of the prices: 13 in all with 3 included shows 10, and the total
        // becomes 95 + 10 = 105.
        m_dblTaxTotal = run.round(taxSum - run.includedSum());
        m_dblCost = run.round(cost);
        m_dblProfit = run.round(m_dblSubTotal - m_dblDiscount - cost);
        // The guard keeps a zero subtotal from being a divisor.
        if (m_dblSubTotal > 0)
            m_strMargin = Format_Decimals((m_dblSubTotal - cost) / m_dblSubTotal * 100, 2) + " %";
        m_dblTotal = run.round(taxSum - run.includedSum() + items + charges);
        m_dblWeight = common::roundDecimals(weight, 4);
    });
}

} // namespace bvreport::modPrint
