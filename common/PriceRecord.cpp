#include "PriceRecord.h"

#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

namespace common {

namespace {
// A blank start counts as before every day, a blank end as before every day too, so a sale
// needs its end date.
bool saleCurrent(const PriceRecord& r, const QDate& today) {
    const bool started = r.SaleStart.isNull() || r.SaleStart <= today;
    const bool notEnded = !r.SaleEnd.isNull() && r.SaleEnd >= today;
    return started && notEnded;
}
} // namespace

bool usesDFields(const QString& releaseIC) {
    return releaseIC == "54A" || releaseIC == "55A" || releaseIC == "56A" || releaseIC == "60A";
}

PriceRecord readPriceRecord(const erp::View& v, const QString& releaseIC) {
    const bool d = usesDFields(releaseIC);
    const auto number = [&](const QString& field) { return runtime::toNumber(v.get(field)); };
    PriceRecord r;
    r.PriceType = short(number("PRICETYPE"));
    r.PriceBase = short(number("PRICEBASE"));
    r.PriceFmt = short(number("PRICEFMT"));
    r.BasePrice = number(d ? "DBASEPRICE" : "BASEPRICE");
    r.MarkupCost = number("MARKUPCOST");
    for (int n = 0; n < 5; ++n) {
        const QString level = QString::number(n + 1);
        r.Percent[n] = number("PRCNTLVL" + level);
        r.Amount[n] = number("AMOUNTLVL" + level);
        r.Quantity[n] = number("PRICEQTY" + level);
    }
    r.SalePrice = number(d ? "DSALEPRICE" : "SALEPRICE");
    r.SaleStart = v.get(d ? "DSALESTART" : "SALESTART").toDate();
    r.SaleEnd = v.get(d ? "DSALEEND" : "SALEEND").toDate();
    return r;
}

double levelPrice(const PriceRecord& r, int level) {
    Q_ASSERT(level >= 1 && level <= 5);
    const int n = level - 1;
    if (r.PriceType == 1)
        return r.PriceFmt == 1 ? r.BasePrice * (100 - r.Percent[n]) / 100
                               : r.BasePrice - r.Amount[n];
    return r.PriceFmt == 1 ? r.MarkupCost + r.MarkupCost * r.Percent[n] / 100
                           : r.MarkupCost + r.Amount[n];
}

double evaluatePriceRecord(const PriceRecord& r, short customerType, double countedQuantity,
                           const QDate& today) {
    double result = 0;
    if (r.PriceBase == 1) {
        if (customerType == 0)
            result = r.BasePrice;
        else if (customerType >= 1 && customerType <= 5)
            result = levelPrice(r, customerType);
    } else {
        // Every break is tested: the highest-numbered break met wins.
        result = r.BasePrice;
        for (int n = 1; n <= 5; ++n)
            if (r.Quantity[n - 1] > 0 && countedQuantity >= r.Quantity[n - 1])
                result = levelPrice(r, n);
    }
    if (saleCurrent(r, today) && r.SalePrice < result) result = r.SalePrice;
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
    for (int n = 1; n <= 5; ++n)
        if (r.PriceBase == 1 || r.Quantity[n - 1] > 0) prices << levelPrice(r, n);
    if (saleCurrent(r, today)) prices << r.SalePrice;
    return prices;
}

} // namespace common
