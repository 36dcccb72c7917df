// Pricing units, contract and cost prices and the base price of the lines the library prints.
// Contracts are taken at the quote's entry date, sales at today's; nothing is written into the
// caller's rows.
#include "modGeneral_lookups.h"
#include "modGeneral_support.h"

#include "common/NumberDisplay.h"
#include "common/PriceRecord.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"

#include <QHash>
#include <memory>
#include <optional>

namespace bvreport::modGeneral {
using namespace support;

namespace {

// The date a contract must be in force on: the quote's entry date (today before any quote).
QDate contractDate() {
    const QDate entered = g_udtQuote.quDateEnter.date();
    return entered.isValid() && entered > QDate(1900, 1, 1) ? entered : runtime::today();
}

void completeCurrency(QString& currency) {
    if (currency.trimmed().isEmpty()) currency = reportSession().company().homeCurrency;
}

// The company's default price list when the company asks for it and it differs from the list
// that found nothing.
std::optional<QString> defaultPriceList(const QString& priceList) {
    if (!g_rsDefaults.isOpen() || isEmptySet(g_rsDefaults)) return std::nullopt;
    if (g_rsDefaults.eof() || g_rsDefaults.bof()) g_rsDefaults.moveFirst();
    if (runtime::toNumber(g_rsDefaults.value("mdUsePLDef")) != 1) return std::nullopt;
    const QVariant code = g_rsDefaults.value("mdDefaultPL");
    if (runtime::isNull(code) || code.toString() == priceList) return std::nullopt;
    return code.toString();
}

// The item's pricing record (IC0480) for the currency and price list, else once for the
// company's default price list; null when neither has one.
std::unique_ptr<erp::View> pricingRecord(const QString& item, const QString& priceList,
                                         const QString& currency, bool tryDefault = true) {
    auto view = openView("IC0480", "IC");
    // As given: blanks around a code are the caller's.
    const QString filter = erp::FilterBuilder()
                               .equals("CURRENCY", currency)
                               .equals("ITEMNO", item)
                               .equals("PRICELIST", priceList)
                               .text();
    if (browseFirst(*view, filter)) return view;
    view->close();
    if (!tryDefault) return nullptr;
    const std::optional<QString> fallback = defaultPriceList(priceList);
    if (!fallback) return nullptr;
    return pricingRecord(item, *fallback, currency, false);
}

// A field of the pricing record's set chosen by the IC release ("BASEUNIT" or "DBASEUNIT").
QVariant releaseField(const erp::View& view, const QString& field) {
    const bool d = common::usesDFields(g_strVersionIC);
    return view.get(d ? QStringLiteral("D") + field : field);
}

// The terms of a customer's contract (IC0274) that its price needs.
struct ContractTerms {
    QDate start, expire;
    short priceType = 0;
    double calcPrice = 0, fixPrice = 0;
    short costMethod = 0;
    double percent = 0, amount = 0;
};

ContractTerms readContract(const erp::View& contract) {
    ContractTerms c;
    c.start = contract.get("STARTDATE").toDate();
    c.expire = contract.get("EXPIRE").toDate();
    c.priceType = short(runtime::toNumber(contract.get("PRICETYPE")));
    c.calcPrice = runtime::toNumber(contract.get("CALCPRICE"));
    c.fixPrice = runtime::toNumber(contract.get("FIXPRICE"));
    c.costMethod = short(runtime::toNumber(contract.get("COSTMETHOD")));
    c.percent = runtime::toNumber(contract.get("PLUSPER"));
    c.amount = contract.hasField("PLUSAMT") ? runtime::toNumber(contract.get("PLUSAMT")) : 0;
    return c;
}

bool contractInForce(const ContractTerms& contract, const QDate& day) {
    // A blank end leaves the contract open on that side.
    return (!contract.start.isValid() || contract.start <= day) &&
           (!contract.expire.isValid() || contract.expire >= day);
}

double contractPrice(const ContractTerms& contract, const QString& item, const QString& priceList,
                     const QString& currency, const QString& location) {
    switch (contract.priceType) {
    case 1:
    case 2:
    case 3:
        return contract.calcPrice;
    case 6:
        return contract.fixPrice;
    case 4:
    case 5: {
        if (contract.costMethod == 1)
            return Return_MarkupCostPrice(item, priceList, currency, contract.percent,
                                          contract.amount, contract.priceType);
        const QString at = location.trimmed().isEmpty() ? g_udtQuote.quLocation : location;
        return Return_ContractCostPrice(item, at, contract.percent, contract.amount,
                                        contract.priceType, contract.costMethod, currency);
    }
    default:
        return 0;
    }
}

// What the price look-ups have read while a PriceReadsScope lives, by their keys as given.
struct PriceReads {
    QHash<QString, std::optional<common::PriceRecord>> records; // currency, item, price list
    QHash<QString, std::optional<ContractTerms>> contracts;     // customer, item, price list
    QHash<QString, int> decimals;                               // currency
};
std::unique_ptr<PriceReads> g_priceReads;

// A read made once per key while a scope lives, else every time.
template <class T, class F>
T readOnce(QHash<QString, T> PriceReads::*cache, std::initializer_list<QString> keys, F&& read) {
    if (!g_priceReads) return read();
    QString key;
    for (const QString& k : keys)
        key += k + QLatin1Char('\n');
    auto& values = (*g_priceReads).*cache;
    auto it = values.constFind(key);
    if (it == values.cend()) it = values.insert(key, read());
    return *it;
}

// The item's price record for the currency and price list (no default list); none when there
// is no pricing record.
std::optional<common::PriceRecord> priceRecordOf(const QString& item, const QString& priceList,
                                                 const QString& currency) {
    return readOnce(&PriceReads::records, {currency, item, priceList},
                    [&]() -> std::optional<common::PriceRecord> {
                        auto record = pricingRecord(item, priceList, currency, false);
                        if (!record) return std::nullopt;
                        const common::PriceRecord price =
                            common::readPriceRecord(*record, g_strVersionIC);
                        record->close();
                        return price;
                    });
}

// The price rounded to the currency's decimals, as Format_Decimals shows it.
double roundedToCurrency(double price, const QString& currency) {
    const int decimals = readOnce(&PriceReads::decimals, {currency},
                                  [&] { return reportSession().currency(currency).decimals; });
    return common::roundDecimals(price, decimals < 0 || decimals > 5 ? 5 : decimals);
}

// The first contract stored for the customer, item and price list; only it counts.
std::optional<ContractTerms> contractOf(const QString& customer, const QString& item,
                                        const QString& priceList) {
    return readOnce(&PriceReads::contracts, {customer, item, priceList},
                    [&]() -> std::optional<ContractTerms> {
                        auto contracts = openView("IC0274", "IC");
                        const QString filter = erp::FilterBuilder()
                                                   .equals("CUSTNO", customer.trimmed())
                                                   .equals("ITEMNO", item.trimmed())
                                                   .equals("PRICELIST", priceList.trimmed())
                                                   .text();
                        std::optional<ContractTerms> first;
                        if (browseFirst(*contracts, filter)) first = readContract(*contracts);
                        contracts->close();
                        return first;
                    });
}

double plus(double cost, double percent, double amount, short priceType) {
    return priceType == 4 ? cost + cost * (percent / 100) : cost + amount;
}

// The list price of an ERP item before rounding: the customer's contract, else the pricing
// record of the list, else of the company's default list. A blank currency and a blank list are
// completed in the caller's variables; lineList gets the list the line is priced under.
double listPrice(const QString& item, QString& priceList, QString& currency, short customerType,
                 double countedQuantity, const QString& location, QString* lineList) {
    completeCurrency(currency);
    if (priceList.trimmed().isEmpty()) priceList = g_udtQuote.quPriceList;
    if (lineList) *lineList = priceList;
    // Null when the list has neither a contract nor a pricing record for the item.
    const auto priceFor = [&](const QString& list) -> std::optional<double> {
        const double contract = Return_ContractPrice(item, list, currency, location);
        if (contract != 0) return contract;
        const std::optional<common::PriceRecord> price = priceRecordOf(item, list, currency);
        if (!price) return std::nullopt;
        // The breaks count the quantity in stocking units (a unit without a factor meets
        // none); a sale counts when it runs today, whenever the quote was entered, and only
        // with both of its dates.
        return common::evaluatePriceRecord(*price, customerType, countedQuantity, runtime::today(),
                                           common::SaleDates::BothNeeded);
    };
    std::optional<double> price = priceFor(priceList);
    if (!price) {
        // The company's default list, once; a blank default stands for the quote's list, as a
        // blank list asked does.
        if (const std::optional<QString> fallback = defaultPriceList(priceList)) {
            const QString list = fallback->trimmed().isEmpty() ? g_udtQuote.quPriceList : *fallback;
            price = priceFor(list);
            // The default list is the line's whatever it found.
            if (lineList) *lineList = list;
        }
    }
    return price.value_or(0);
}

} // namespace

QString Return_PricingList(const QString& item, const QString& priceList, QString& currency) {
    if (priceList.trimmed().isEmpty() || item.trimmed().isEmpty()) return priceList;
    return lookUp("Return_PricingList", priceList, [&](QString& result) {
        completeCurrency(currency);
        if (priceRecordOf(item, priceList, currency)) return;
        if (const std::optional<QString> fallback = defaultPriceList(priceList)) result = *fallback;
    });
}

QString Return_BaseUnit(const QString& item, const QString& priceList, QString& currency) {
    if (priceList.trimmed().isEmpty() || item.trimmed().isEmpty()) return QString();
    return lookUp("Return_BaseUnit", QString(), [&](QString& result) {
        completeCurrency(currency);
        if (auto record = pricingRecord(item, priceList, currency)) {
            result = runtime::toText(releaseField(*record, "BASEUNIT")).trimmed();
            record->close();
        }
    });
}

double Return_BaseConvFactor(const QString& item, const QString& priceList, QString& currency) {
    if (priceList.trimmed().isEmpty() || item.trimmed().isEmpty()) return 1;
    const double factor = lookUp("Return_BaseConvFactor", 0.0, [&](double& result) {
        completeCurrency(currency);
        if (auto record = pricingRecord(item, priceList, currency)) {
            result = runtime::toNumber(releaseField(*record, "BASECONV"));
            record->close();
        }
    });
    return factor == 0 ? 1 : factor;
}

QString Return_BVBaseUnit(int itemId) {
    return ownLookUp("Return_BVBaseUnit", QString(), [&](QString& result) {
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT ItemID, itStockUnit FROM Items WHERE (ItemID = ?)"), {itemId});
        if (!isEmptySet(rs)) result = rs.field("itStockUnit").toString().trimmed();
    });
}

double Return_ContractPrice(const QString& item, const QString& priceList, const QString& currency,
                            const QString& location) {
    if (g_udtQuote.CustFrom != 0 || g_udtQuote.AccPacID.trimmed().isEmpty()) return 0;
    return lookUp("Return_ContractPrice", 0.0, [&](double& result) {
        const std::optional<ContractTerms> contract =
            contractOf(g_udtQuote.AccPacID, item, priceList);
        if (!contract || !contractInForce(*contract, contractDate())) return;
        result = contractPrice(*contract, item, priceList, currency, location);
    });
}

double Return_MarkupCostPrice(const QString& item, const QString& priceList,
                              const QString& currency, double percent, double amount,
                              short priceType) {
    return lookUp("Return_MarkupCostPrice", 0.0, [&](double& result) {
        if (!item.trimmed().isEmpty()) {
            if (auto record = pricingRecord(item, priceList, currency, false)) {
                result =
                    plus(runtime::toNumber(record->get("MARKUPCOST")), percent, amount, priceType);
                if (result == 0) result = runtime::toNumber(record->get("BASEPRICE"));
                record->close();
            }
        }
        result = roundedToCurrency(result, currency);
    });
}

double Return_ContractCostPrice(const QString& item, const QString& location, double percent,
                                double amount, short priceType, short costMethod,
                                const QString& currency) {
    static const char* const kCostFields[] = {"STDCOST",  "RECENTCOST", "AVGCOST",
                                              "LASTCOST", "COST1",      "COST2"};
    return lookUp("Return_ContractCostPrice", 0.0, [&](double& result) {
        if (!item.trimmed().isEmpty() && costMethod >= 2 && costMethod <= 7) {
            auto costs = openView("IC0290", "IC");
            const QString filter = erp::FilterBuilder()
                                       .equals("ITEMNO", item.trimmed())
                                       .equals("LOCATION", location.trimmed())
                                       .text();
            if (browseFirst(*costs, filter))
                result = plus(runtime::toNumber(costs->get(kCostFields[costMethod - 2])), percent,
                              amount, priceType);
            costs->close();
        }
        result = roundedToCurrency(result, currency);
    });
}

QString Return_ItemCommCode(const QString& item) {
    if (item.trimmed().isEmpty()) return QString();
    return lookUp("Return_ItemCommCode", QString(), [&](QString& result) {
        auto items = openView("IC0310", "IC");
        if (readByKey(*items, {{"ITEMNO", item}})) result = text(*items, "COMMODIM");
        items->close();
    });
}

QVariant Return_CIGPrice(const QString& cigLevel, const QString& commodity) {
    return lookUp("Return_CIGPrice", QVariant(), [&](QVariant& result) {
        auto prices = openView("MW0200", "MW");
        // The heading rows name the commodity of each column.
        QString column;
        if (browseFirst(*prices, erp::filterTerm("CTYPE", "=", 1))) {
            do {
                for (int n = 1; n <= 8 && column.isEmpty(); ++n)
                    if (text(*prices, QStringLiteral("MANF%1").arg(n)) == commodity.trimmed())
                        column = QStringLiteral("MANF%1").arg(n);
            } while (column.isEmpty() && prices->fetch());
        }
        prices->cancel();
        // No heading names the commodity: the level's row has no such column, and the ERP says so.
        if (browseFirst(*prices, erp::filterTerm("CCODE", "=", cigLevel)))
            result = prices->get(column);
        prices->close();
    });
}

double Return_BVBasePrice(int itemId, const QString& currency, const QString& priceList) {
    if (currency.trimmed().isEmpty() || priceList.trimmed().isEmpty()) return 0;
    return ownLookUp("Return_BVBasePrice", 0.0, [&](double& result) {
        adodb::Recordset rs =
            openDetached(QStringLiteral("SELECT ipBasePrice FROM IPricing WHERE (ItemID = ?) AND "
                                        "(ipCurrency = ?) AND (ipPriceList = ?)"),
                         {itemId, currency.trimmed(), priceList.trimmed()});
        if (!isEmptySet(rs)) result = rs.field("ipBasePrice").toDouble();
    });
}

double Return_BasePrice(const QString& item, QString& priceList, QString& currency,
                        short customerType, double quantity, double factor, const QString& location,
                        QString* lineList) {
    if (lineList) *lineList = priceList;
    return lookUp("Return_BasePrice", 0.0, [&](double& result) {
        // A blank item has no price; it is rounded in the currency as given all the same.
        if (!item.trimmed().isEmpty())
            result = listPrice(item, priceList, currency, customerType, quantity * factor, location,
                               lineList);
        // A currency that cannot be read leaves the price unrounded.
        result = roundedToCurrency(result, currency);
    });
}

PriceReadsScope::PriceReadsScope() : m_outer(!g_priceReads) {
    if (m_outer) g_priceReads = std::make_unique<PriceReads>();
}

PriceReadsScope::~PriceReadsScope() {
    if (m_outer) g_priceReads.reset();
}

} // namespace bvreport::modGeneral
