/*
 * Finds the base price of an item by trying sources in turn: item contract, category contract,
 * base price type, the item's price record, and then the same chain again under fallback price
 * lists. A source answers 0 to pass the request on to the next. The public procedures wrap this
 * work in runRequest, while the steps in namespace pricing work on the current Request, which
 * supplies price records and currency decimals. The open quote, the defaults recordset and
 * g_bolUseLowest are global state that the steps share.
 */
#include "modGeneral_pricing.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "common/NumberDisplay.h"
#include "common/PriceRecord.h"
#include "modGeneral_pricing_internal.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"

#include <QStringList>
#include <utility>

namespace modGeneral {

namespace pricing {

// Both end dates count as valid, and a null date leaves that side open. Release 50A ignores the
// start: a contract starting 1 March is valid for a quote of 1 February there, but not on other
// releases.
bool contractValid(const QDate& start, const QDate& expire, const QDate& quoteDate,
                   const QString& releaseIC) {
    const bool notExpired = expire.isNull() || expire >= quoteDate;
    if (releaseIC == "50A") return notExpired;
    return (start.isNull() || start <= quoteDate) && notExpired;
}

// ---------------------------------------------------------------- shared steps

erp::Session& session() {
    return currentSession();
}

std::unique_ptr<erp::View> openIC(const QString& viewId) {
    return session().openView(viewId, "IC");
}

double roundToCurrency(double value, const QString& currency) {
    // 0 stands for no price, so it goes back before the currency's decimals are looked up.
    if (value == 0) return 0;
    return common::roundDecimals(value, Request::current().currencyDecimals(currency));
}

QVariant defaultsValue(const QString& column) {
    // The open test comes first, so bof and eof are asked only of an open recordset. Without a
    // current row the result is an invalid QVariant.
    if (!g_rsDefaults.isOpen() || g_rsDefaults.bof() || g_rsDefaults.eof()) return {};
    return g_rsDefaults.value(column);
}

// One flag for the whole program, handed out by reference so that PricingWithoutQuote can set and
// restore it.
bool& withoutQuote() {
    static bool on = false;
    return on;
}

bool pricingForQuote() {
    return !withoutQuote();
}

bool itemPriceListFallback() {
    return settings::getSetting("Corvanel\\Bravanto", "Items", "SAPriceList") == "1";
}

double basePriceOnly(const QString& item, const QString& priceList, const QString& currency,
                     short customerType) {
    const erp::View* v = Request::current().priceRecord(currency, item, priceList);
    if (!v) return 0;
    return roundToCurrency(
        common::basePriceOnly(common::readPriceRecord(*v, g_strVersionIC), customerType), currency);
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
    // A blank item is priced 0 without the warning box.
    if (item.trimmed().isEmpty()) return 0;
    // Written through the reference, so the caller's currency is filled in too.
    if (currency.trimmed().isEmpty()) currency = Request::current().company().homeCurrency;
    if (priceList.trimmed().isEmpty() && pricingForQuote()) {
        priceList = g_udtQuote.quPriceList;
        line.dePriceList = priceList;
    }
    // Noted before any fallback, because this is what ends the recursion. From list A to company
    // list B, tried holds A and B; an item default of B is then refused and the warning follows.
    tried << priceList.trimmed();

    // Contracts: the item contract, or the category contract when there is none; with
    // "use lowest" the lower of the two.
    double result = contractPrice(item, priceList, currency, line);
    // contractPrice sets this global as a side effect, even for a contract whose dates rule it
    // out. It is copied and cleared at once so that it cannot affect a later request.
    const bool useLowest = g_bolUseLowest;
    g_bolUseLowest = false;
    if (result == 0) {
        result = contractPercent(item, priceList, currency, line);
    } else if (useLowest) {
        const double category = contractPercent(item, priceList, currency, line);
        // A category price of 0 means none and must not win as the lowest. With an item price of
        // 90, a category price of 85 gives 85, while 0 keeps 90.
        if (category != 0 && category < result) result = category;
    }
    if (result == 0) result = basePriceType(item, priceList, currency, line);
    if (result != 0) return roundToCurrency(result, currency);

    // A price record found here ends the request even if it evaluates to 0: no other price list is
    // tried and no warning is shown.
    if (const erp::View* v = Request::current().priceRecord(currency, item, priceList)) {
        // The quantity is converted by the line's factor first: 3 of a unit with factor 12 are
        // evaluated as 36. The record is evaluated for today, whereas contracts are tested against
        // the quote's date.
        result =
            common::evaluatePriceRecord(common::readPriceRecord(*v, g_strVersionIC), customerType,
                                        quantity * line.deConvFactor, QDate::currentDate());
        return roundToCurrency(result, currency);
    }

    // No price record for this price list: the company default price list, else the item's
    // own default price list, each once per request.
    const auto untried = [&](const QString& list) {
        // Trimmed on both sides, since tried holds trimmed names.
        return !list.trimmed().isEmpty() && !tried.contains(list.trimmed());
    };
    const QVariant defaultList = defaultsValue("mdDefaultPL");
    const QString companyList = runtime::toText(defaultList);
    if (runtime::toNumber(defaultsValue("mdUsePLDef")) == 1 && !runtime::isNull(defaultList) &&
        companyList != priceList && untried(companyList)) {
        // A copy, because the nested request takes the list by reference and the caller's
        // priceList must stay as it is.
        QString list = companyList;
        result = basePriceRequest(item, list, currency, customerType, quantity, line, tried);
        if (runtime::toNumber(defaultsValue("Configure")) == 2) line.dePriceList = companyList;
        return roundToCurrency(result, currency);
    }
    // With the setting off the list is empty, which untried refuses, so the request goes on to the
    // warning.
    QString itemList = itemPriceListFallback() ? itemDefaultPriceList(item) : QString();
    if (untried(itemList)) {
        line.dePriceList = itemList;
        result = basePriceRequest(item, itemList, currency, customerType, quantity, line, tried);
        return roundToCurrency(result, currency);
    }
    // Only the innermost request gets here, as the outer ones return its result directly. The box
    // therefore appears once and names the last list tried.
    ui::MsgBox(unavailableText(item, priceList, currency), ui::vbExclamation,
               "Base Price Unavailable");
    return 0.0;
}

} // namespace

// Keeps the earlier flag, so when guards are nested the end of the inner one leaves the outer one
// in force.
PricingWithoutQuote::PricingWithoutQuote()
    : m_previous(std::exchange(pricing::withoutQuote(), true)) {}

PricingWithoutQuote::~PricingWithoutQuote() {
    pricing::withoutQuote() = m_previous;
}

double Return_BasePrice(const QString& item, QString& priceList, QString& currency,
                        short customerType, double quantity, bvPriceLine& line) {
    return runRequest("modGeneral.Return_BasePrice", 0.0, [&] {
        // A fresh list for each outside call; only the nested requests within that call share it.
        QStringList tried;
        return basePriceRequest(item, priceList, currency, customerType, quantity, line, tried);
    });
}

double Return_BasePriceOnly(const QString& item, const QString& priceList, const QString& currency,
                            short customerType) {
    return runRequest("modGeneral.Return_BasePriceOnly", 0.0, [&] {
        return pricing::basePriceOnly(item, priceList, currency, customerType);
    });
}

} // namespace modGeneral
