#include "modGeneral_pricing.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "modGeneral_pricing_internal.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"

#include <QStringList>

namespace modGeneral {

// ---------------------------------------------------------------- evaluation of a price record

namespace pricing {

bool usesDFields(const QString& releaseIC) {
    return releaseIC == "54A" || releaseIC == "55A" || releaseIC == "56A" || releaseIC == "60A";
}

bvPriceRecord readPriceRecord(const erp::View& v, const QString& releaseIC) {
    const bool d = usesDFields(releaseIC);
    const auto number = [&](const QString& field) { return runtime::toNumber(v.get(field)); };
    bvPriceRecord r;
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

double levelPrice(const bvPriceRecord& r, int level) {
    const int n = level - 1;
    if (r.PriceType == 1)
        return r.PriceFmt == 1 ? r.BasePrice * (100 - r.Percent[n]) / 100
                               : r.BasePrice - r.Amount[n];
    return r.PriceFmt == 1 ? r.MarkupCost + r.MarkupCost * r.Percent[n] / 100
                           : r.MarkupCost + r.Amount[n];
}

namespace {
// A blank start counts as before every day, a blank end as before every day too, so a sale
// needs its end date.
bool saleCurrent(const bvPriceRecord& r, const QDate& today) {
    const bool started = r.SaleStart.isNull() || r.SaleStart <= today;
    const bool notEnded = !r.SaleEnd.isNull() && r.SaleEnd >= today;
    return started && notEnded;
}
} // namespace

double evaluatePriceRecord(const bvPriceRecord& r, short customerType, double countedQuantity,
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

QList<double> listPrices(const bvPriceRecord& r, const QDate& today) {
    QList<double> prices{r.BasePrice};
    for (int n = 1; n <= 5; ++n)
        if (r.PriceBase == 1 || r.Quantity[n - 1] > 0) prices << levelPrice(r, n);
    if (saleCurrent(r, today)) prices << r.SalePrice;
    return prices;
}

bool contractValid(const QDate& start, const QDate& expire, const QDate& quoteDate,
                   const QString& releaseIC) {
    const bool notExpired = expire.isNull() || expire >= quoteDate;
    if (releaseIC == "50A") return notExpired;
    return (start.isNull() || start <= quoteDate) && notExpired;
}

int roundingDecimals(int currencyDecimals) {
    return currencyDecimals < 0 || currencyDecimals > 7 ? 5 : currencyDecimals;
}

// ---------------------------------------------------------------- shared steps

erp::Session& session() {
    return currentSession();
}

std::unique_ptr<erp::View> openIC(const QString& viewId) {
    return session().openView(viewId, "IC");
}

double roundToCurrency(double value, const QString& currency) {
    if (value == 0) return 0;
    return runtime::round(value, roundingDecimals(session().currency(currency).decimals));
}

bool readPriceKey(erp::View& v, const QString& currency, const QString& item,
                  const QString& priceList) {
    v.put("CURRENCY", currency.trimmed());
    v.put("ITEMNO", item.trimmed());
    v.put("PRICELIST", priceList.trimmed());
    return v.read();
}

QVariant defaultsValue(const QString& column) {
    if (!g_rsDefaults.isOpen() || g_rsDefaults.bof() || g_rsDefaults.eof()) return {};
    return g_rsDefaults.value(column);
}

bool itemPriceListFallback() {
    return settings::getSetting("Corvanel\\Bravanto", "Items", "SAPriceList") == "1";
}

double basePriceOnly(const QString& item, const QString& priceList, const QString& currency,
                     short customerType) {
    double result = 0;
    {
        const auto v = openIC("IC0480");
        if (!readPriceKey(*v, currency, item, priceList)) return 0;
        const bvPriceRecord r = readPriceRecord(*v, g_strVersionIC);
        if (customerType == 0)
            result = r.BasePrice;
        else if (r.PriceBase == 1 && customerType >= 1 && customerType <= 5)
            result = levelPrice(r, customerType);
    }
    return roundToCurrency(result, currency);
}

} // namespace pricing

// ---------------------------------------------------------------- base price of an ERP item

namespace {

using namespace pricing;

QString unavailableText(const QString& item, const QString& priceList, const QString& currency) {
    return "A Base Price, based on the Customer Price List and Currency and/or\r\n"
           "the Default Price List and Customer Currency could not be found.\r\n\n"
           "Please enter the price manually or configure the Item pricing to\r\n"
           "include the correct Currency and Price List.\r\n\n\t"
           "Sage Accpac ERP Item: " +
           Return_FormatItem(item) + "\r\n\tPrice List: " + priceList +
           "\r\n\tCurrency: " + currency;
}

// One request; nested requests share the list of price lists already tried.
double basePriceRequest(const QString& item, QString& priceList, QString& currency,
                        short customerType, double quantity, bvPriceLine& line,
                        QStringList& tried) {
    if (item.trimmed().isEmpty()) return 0;
    if (currency.trimmed().isEmpty()) currency = session().company().homeCurrency;
    if (priceList.trimmed().isEmpty()) {
        priceList = g_udtQuote.quPriceList;
        line.dePriceList = priceList;
    }
    tried << priceList.trimmed();

    // Contracts: the item contract, or the category contract when there is none; with
    // "use lowest" the lower of the two.
    double result = contractPrice(item, priceList, currency, line);
    const bool useLowest = g_bolUseLowest;
    g_bolUseLowest = false;
    if (result == 0) {
        result = contractPercent(item, priceList, currency, line);
    } else if (useLowest) {
        const double category = contractPercent(item, priceList, currency, line);
        if (category != 0 && category < result) result = category;
    }
    if (result == 0) result = basePriceType(item, priceList, currency, line);
    if (result != 0) return roundToCurrency(result, currency);

    const auto v = openIC("IC0480");
    if (readPriceKey(*v, currency, item, priceList)) {
        result = evaluatePriceRecord(readPriceRecord(*v, g_strVersionIC), customerType,
                                     quantity * line.deConvFactor, QDate::currentDate());
        return roundToCurrency(result, currency);
    }

    // No price record for this price list: the company default price list, else the item's
    // own default price list, each once per request.
    const auto untried = [&](const QString& list) {
        return !list.trimmed().isEmpty() && !tried.contains(list.trimmed());
    };
    const QVariant defaultList = defaultsValue("mdDefaultPL");
    const QString companyList = runtime::toText(defaultList);
    if (runtime::toNumber(defaultsValue("mdUsePLDef")) == 1 && !runtime::isNull(defaultList) &&
        companyList != priceList && untried(companyList)) {
        QString list = companyList;
        result = basePriceRequest(item, list, currency, customerType, quantity, line, tried);
        if (runtime::toNumber(defaultsValue("Configure")) == 2) line.dePriceList = companyList;
        return roundToCurrency(result, currency);
    }
    QString itemList = itemPriceListFallback() ? itemDefaultPriceList(item) : QString();
    if (untried(itemList)) {
        line.dePriceList = itemList;
        result = basePriceRequest(item, itemList, currency, customerType, quantity, line, tried);
        return roundToCurrency(result, currency);
    }
    ui::MsgBox(unavailableText(item, priceList, currency), ui::vbExclamation,
               "Base Price Unavailable");
    return 0.0;
}

} // namespace

double Return_BasePrice(const QString& item, QString& priceList, QString& currency,
                        short customerType, double quantity, bvPriceLine& line) {
    return reporter().run("modGeneral.Return_BasePrice", 0.0, [&] {
        QStringList tried;
        return basePriceRequest(item, priceList, currency, customerType, quantity, line, tried);
    });
}

double Return_BasePriceOnly(const QString& item, const QString& priceList, const QString& currency,
                            short customerType) {
    return reporter().run("modGeneral.Return_BasePriceOnly", 0.0, [&] {
        return pricing::basePriceOnly(item, priceList, currency, customerType);
    });
}

} // namespace modGeneral
