/*
 * Copies an ERP price record out of its view and works out prices from the copy. Only
 * readPriceRecord touches the view; the other functions depend on their arguments alone, with the
 * current day passed in by the caller. evaluatePriceRecord gives the one price for a line, while
 * basePriceOnly and listPrices answer narrower and wider questions about the same record. Level
 * prices all come from levelPrice, which numbers levels from 1 although the arrays start at 0.
 */
#include "PriceRecord.h"

#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

namespace common {

namespace {
// A blank start counts as before every day unless both dates are needed, a blank end as before
// every day too, so a sale needs its end date.
bool saleCurrent(const PriceRecord& r, const QDate& today,
                 SaleDates dates = SaleDates::BlankStartOpen) {
    const bool started =
        r.SaleStart.isNull() ? dates == SaleDates::BlankStartOpen : r.SaleStart <= today;
    // Both end days belong to the sale: one that ends today still runs today.
    const bool notEnded = !r.SaleEnd.isNull() && r.SaleEnd >= today;
    return started && notEnded;
}
} // namespace

bool usesDFields(const QString& releaseIC) {
    // The release must match exactly; any other text reads the fields without the D prefix.
    for (const char* release : {"54A", "55A", "56A", "60A"})
        if (releaseIC == QLatin1String(release)) return true;
    return false;
}

PriceRecord readPriceRecord(const erp::View& v, const QString& releaseIC) {
    // The names, made once: every line a document or a quote prices reads a record.
    static const QString percent[] = {"PRCNTLVL1", "PRCNTLVL2", "PRCNTLVL3", "PRCNTLVL4",
                                      "PRCNTLVL5"};
    static const QString amount[] = {"AMOUNTLVL1", "AMOUNTLVL2", "AMOUNTLVL3", "AMOUNTLVL4",
                                     "AMOUNTLVL5"};
    static const QString quantity[] = {"PRICEQTY1", "PRICEQTY2", "PRICEQTY3", "PRICEQTY4",
                                       "PRICEQTY5"};
    static const QString priceType("PRICETYPE"), priceBase("PRICEBASE"), priceFmt("PRICEFMT"),
        markupCost("MARKUPCOST");
    static const QString basePrice[] = {"BASEPRICE", "DBASEPRICE"};
    static const QString salePrice[] = {"SALEPRICE", "DSALEPRICE"};
    static const QString saleStart[] = {"SALESTART", "DSALESTART"};
    static const QString saleEnd[] = {"SALEEND", "DSALEEND"};
    // One index picks from all four name pairs, so the base price, sale price and sale dates come
    // from the same set of fields.
    const int d = usesDFields(releaseIC) ? 1 : 0;
    const auto number = [&](const QString& field) { return runtime::toNumber(v.get(field)); };
    PriceRecord r;
    r.PriceType = short(number(priceType));
    r.PriceBase = short(number(priceBase));
    r.PriceFmt = short(number(priceFmt));
    r.BasePrice = number(basePrice[d]);
    r.MarkupCost = number(markupCost);
    for (int n = 0; n < 5; ++n) {
        r.Percent[n] = number(percent[n]);
        r.Amount[n] = number(amount[n]);
        r.Quantity[n] = number(quantity[n]);
    }
    r.SalePrice = number(salePrice[d]);
    r.SaleStart = v.get(saleStart[d]).toDate();
    r.SaleEnd = v.get(saleEnd[d]).toDate();
    return r;
}

double levelPrice(const PriceRecord& r, int level) {
    // Callers keep the level in range themselves, as the assertion is dropped from release builds
    // and the arrays are indexed directly.
    Q_ASSERT(level >= 1 && level <= 5);
    const int n = level - 1;
    // With a percentage of 25, a base price of 80 gives 60 as a discount, and a markup cost of 80
    // gives 100 as a markup.
    if (r.PriceType == 1)
        return r.PriceFmt == 1 ? r.BasePrice * (100 - r.Percent[n]) / 100
                               : r.BasePrice - r.Amount[n];
    return r.PriceFmt == 1 ? r.MarkupCost + r.MarkupCost * r.Percent[n] / 100
                           : r.MarkupCost + r.Amount[n];
}

double evaluatePriceRecord(const PriceRecord& r, short customerType, double countedQuantity,
                           const QDate& today, SaleDates dates) {
    double result = 0;
    if (r.PriceBase == 1) {
        if (customerType == 0)
            result = r.BasePrice;
        else if (customerType >= 1 && customerType <= 5)
            result = levelPrice(r, customerType);
    } else {
        // Every break is tested: the highest-numbered break met wins.
        result = r.BasePrice;
        // The quantities need not ascend: with breaks 10, 50 and 20, a quantity of 25 meets the
        // first and third and gets level 3. A break of zero is unused.
        for (int n = 1; n <= 5; ++n)
            if (r.Quantity[n - 1] > 0 && countedQuantity >= r.Quantity[n - 1])
                result = levelPrice(r, n);
    }
    // A sale can only lower the price: against 90, a sale price of 75 wins and one of 95 is
    // ignored.
    if (saleCurrent(r, today, dates) && r.SalePrice < result) result = r.SalePrice;
    return result;
}

double basePriceOnly(const PriceRecord& r, short customerType) {
    if (customerType == 0) return r.BasePrice;
    if (r.PriceBase == 1 && customerType >= 1 && customerType <= 5)
        return levelPrice(r, customerType);
    return 0;
}

QList<double> listPrices(const PriceRecord& r, const QDate& today) {
    QList<double> prices{r.BasePrice};
    // Quantity levels without a break are left out, since evaluatePriceRecord can never reach
    // them.
    for (int n = 1; n <= 5; ++n)
        if (r.PriceBase == 1 || r.Quantity[n - 1] > 0) prices << levelPrice(r, n);
    if (saleCurrent(r, today)) prices << r.SalePrice;
    return prices;
}

} // namespace common
