#pragma once
// The steps of a pricing request in their throwing form: inside one request a failure ends the
// whole request (reported once by its entry point), so no step goes on without its record.

#include "modGeneral_pricing.h"

#include "bravanto/shell/modGeneral_errors.h"
#include "platform/erp/Session.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace erp {
class View;
} // namespace erp

namespace modGeneral::pricing {

// What one pricing request reads more than once (the company record, currency records, item
// price records, unformatted item numbers, and through the shared look-ups and record reads
// it holds, an item's record and its number without separators as the look-ups ask for them),
// kept for the length of that request and never longer.
// Each entry point creates one around its body, so a lock's re-run reads afresh; an entry point
// called inside another's request shares the outer one. Pricing writes nothing to the ERP, so
// nothing read goes stale while the request runs.
class Request {
public:
    Request();
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // The request in progress. Steps run only inside one.
    static Request& current();

    const erp::Company& company();
    int currencyDecimals(const QString& currency);
    // The item price record of the key (values trimmed); nullptr when there is none. The view
    // stays open and on its record until the request ends.
    const erp::View* priceRecord(const QString& currency, const QString& item,
                                 const QString& priceList);
    // Whether a price record of the item and price list exists in the currency a freshly
    // opened price record view holds (the currency part of the key is not put).
    bool hasPriceRecordInViewCurrency(const QString& item, const QString& priceList);
    // The item number without its separators (Remove_Separators, whose answer the request's
    // look-ups share).
    QString unformatted(const QString& item);

private:
    using Key = std::tuple<QString, QString, QString>; // currency, item, price list
    std::unique_ptr<erp::View> freshPriceView();
    const erp::View* remember(const Key& key, std::shared_ptr<const erp::View> found);

    bool m_outermost;
    SharedRecordReads m_records;
    SharedLookUps m_lookUps;
    std::optional<erp::Company> m_company;
    QList<std::pair<QString, int>> m_decimals; // one or two currencies a request
    std::optional<QString> m_viewCurrency;
    std::map<Key, std::shared_ptr<const erp::View>> m_prices; // nullptr: no such record
};

// Runs one request as an entry point does: a failure is reported under the procedure's name
// and gives the fallback.
template <class R, class F> R runRequest(const QString& procedure, R fallback, F&& body) {
    return reporter().run(procedure, fallback, [&]() -> R {
        Request request;
        return body();
    });
}

erp::Session& session();
// Opens a view of the IC module.
std::unique_ptr<erp::View> openIC(const QString& viewId);
// Rounds to the currency's decimals as Format_Decimals rounds (a half away from zero); 0
// needs no currency.
double roundToCurrency(double value, const QString& currency);
// A column of the company settings row; Null when the row is not loaded.
QVariant defaultsValue(const QString& column);
// False while a PricingWithoutQuote lives: the open quote's customer and price list are not
// the item's.
bool pricingForQuote();
bool& withoutQuote();
// The per-user setting "SAPriceList" is "1".
bool itemPriceListFallback();

double basePriceOnly(const QString& item, const QString& priceList, const QString& currency,
                     short customerType);
double contractPrice(const QString& item, const QString& priceList, const QString& currency,
                     const bvPriceLine& line);
double contractPercent(const QString& item, const QString& priceList, const QString& currency,
                       const bvPriceLine& line);
double markupCostPrice(const QString& item, const QString& priceList, const QString& currency,
                       double markupPercent, double markupAmount, short priceType);
double contractCostPrice(const QString& item, const QString& location, double markupPercent,
                         double markupAmount, short priceType, short costBase,
                         const QString& currency);
double basePriceType(const QString& item, const QString& priceList, const QString& currency,
                     const bvPriceLine& line);
bool verifyItemPriceList(const QString& item, const QString& priceList);
QString itemDefaultPriceList(const QString& item);

} // namespace modGeneral::pricing
