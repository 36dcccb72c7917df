// The request cache of the pricing engine.
#include "modGeneral_pricing_internal.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_customer.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

namespace modGeneral::pricing {

namespace {
Request* g_request = nullptr; // the outermost request in progress
}

Request::Request() : m_outermost(g_request == nullptr) {
    if (m_outermost) g_request = this;
}

Request::~Request() {
    if (m_outermost) g_request = nullptr;
}

Request& Request::current() {
    Q_ASSERT_X(g_request, "pricing::Request::current", "a pricing step outside a request");
    return *g_request;
}

const erp::Company& Request::company() {
    if (!m_company) m_company = session().company();
    return *m_company;
}

int Request::currencyDecimals(const QString& currency) {
    const QString code = currency.trimmed();
    for (const auto& [known, decimals] : m_decimals)
        if (known == code) return decimals;
    const int decimals = session().currency(currency).decimals;
    m_decimals.append({code, decimals});
    return decimals;
}

std::unique_ptr<erp::View> Request::freshPriceView() {
    auto v = openIC("IC0480");
    if (!m_viewCurrency) m_viewCurrency = runtime::toText(v->get("CURRENCY")).trimmed();
    return v;
}

const erp::View* Request::remember(const Key& key, std::shared_ptr<const erp::View> found) {
    return m_prices.insert_or_assign(key, std::move(found)).first->second.get();
}

const erp::View* Request::priceRecord(const QString& currency, const QString& item,
                                      const QString& priceList) {
    const Key key{currency.trimmed(), item.trimmed(), priceList.trimmed()};
    if (const auto it = m_prices.find(key); it != m_prices.end()) return it->second.get();
    // Shared with the other reads of the record while an open's shared reads live.
    return remember(key, Read_ERPRecord("IC0480", "IC",
                                        {{"CURRENCY", std::get<0>(key)},
                                         {"ITEMNO", std::get<1>(key)},
                                         {"PRICELIST", std::get<2>(key)}}));
}

bool Request::hasPriceRecordInViewCurrency(const QString& item, const QString& priceList) {
    std::unique_ptr<erp::View> v;
    if (!m_viewCurrency) v = freshPriceView();
    const Key key{*m_viewCurrency, item.trimmed(), priceList.trimmed()};
    // A blank currency that is not put is no part of the key: any currency would do.
    const bool keyed = !m_viewCurrency->isEmpty();
    if (keyed)
        if (const auto it = m_prices.find(key); it != m_prices.end()) return it->second != nullptr;
    if (!v) v = freshPriceView();
    v->put("ITEMNO", std::get<1>(key));
    v->put("PRICELIST", std::get<2>(key));
    const bool found = v->read();
    if (keyed) remember(key, found ? std::move(v) : nullptr);
    return found;
}

QString Request::unformatted(const QString& item) {
    // A failed look-up (reported, "") is kept by no share: the next step tries it again.
    return Remove_Separators(item);
}

} // namespace modGeneral::pricing

namespace modGeneral {

SharedErpReads::SharedErpReads() : m_request(std::make_unique<pricing::Request>()) {
    if (g_objSession && g_objSession->isSignedOn()) m_sessionReads.emplace(*g_objSession);
}

SharedErpReads::~SharedErpReads() = default;

} // namespace modGeneral
