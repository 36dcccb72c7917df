// Pricing units, contract and cost prices and the base price of the lines the library prints.
// Prices are taken at the quote's entry date; nothing is written into the caller's rows.
#include "modGeneral_lookups.h"
#include "modGeneral_support.h"

#include "common/NumberDisplay.h"
#include "common/PriceRecord.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Null.h"

#include <optional>

namespace bvreport::modGeneral {
using namespace support;

namespace {

// The date prices and contracts are taken at: the quote's entry date (today before any quote).
QDate priceDate() {
    const QDate entered = g_udtQuote.quDateEnter.date();
    return entered.isValid() && entered > QDate(1900, 1, 1) ? entered : QDate::currentDate();
}

void completeCurrency(QString& currency) {
    if (currency.trimmed().isEmpty()) currency = reportSession().company().homeCurrency;
}

// The price rounded to the currency's decimals, as Format_Decimals shows it.
double roundedToCurrency(double price, const QString& currency) {
    const int decimals = reportSession().currency(currency).decimals;
    return common::roundDecimals(price, decimals < 0 || decimals > 5 ? 5 : decimals);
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
    const QString filter = erp::FilterBuilder()
                               .equals("CURRENCY", currency.trimmed())
                               .equals("ITEMNO", item.trimmed())
                               .equals("PRICELIST", priceList.trimmed())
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

bool contractInForce(const erp::View& contract, const QDate& day) {
    const QDate start = contract.get("STARTDATE").toDate();
    const QDate expire = contract.get("EXPIRE").toDate();
    // A blank end leaves the contract open on that side.
    return (!start.isValid() || start <= day) && (!expire.isValid() || expire >= day);
}

double contractPrice(const erp::View& contract, const QString& item, const QString& priceList,
                     const QString& currency, const QString& location) {
    const short type = short(runtime::toNumber(contract.get("PRICETYPE")));
    switch (type) {
    case 1:
    case 2:
    case 3:
        return runtime::toNumber(contract.get("CALCPRICE"));
    case 6:
        return runtime::toNumber(contract.get("FIXPRICE"));
    case 4:
    case 5: {
        const short method = short(runtime::toNumber(contract.get("COSTMETHOD")));
        const double percent = runtime::toNumber(contract.get("PLUSPER"));
        const double amount =
            contract.hasField("PLUSAMT") ? runtime::toNumber(contract.get("PLUSAMT")) : 0;
        if (method == 1)
            return Return_MarkupCostPrice(item, priceList, currency, percent, amount, type);
        const QString at = location.trimmed().isEmpty() ? g_udtQuote.quLocation : location;
        return Return_ContractCostPrice(item, at, percent, amount, type, method, currency);
    }
    default:
        return 0;
    }
}

double plus(double cost, double percent, double amount, short priceType) {
    return priceType == 4 ? cost + cost * (percent / 100) : cost + amount;
}

} // namespace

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
    return lookUp("Return_BVBaseUnit", QString(), [&](QString& result) {
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT ItemID, itStockUnit FROM Items WHERE (ItemID = ?)"), {itemId});
        if (!isEmptySet(rs)) result = rs.field("itStockUnit").toString().trimmed();
    });
}

double Return_ContractPrice(const QString& item, const QString& priceList, const QString& currency,
                            const QString& location) {
    if (g_udtQuote.CustFrom != 0 || g_udtQuote.AccPacID.trimmed().isEmpty()) return 0;
    return lookUp("Return_ContractPrice", 0.0, [&](double& result) {
        auto contracts = openView("IC0274", "IC");
        contracts->init();
        contracts->order(0);
        contracts->browse(erp::FilterBuilder()
                              .equals("CUSTNO", g_udtQuote.AccPacID.trimmed())
                              .equals("ITEMNO", item.trimmed())
                              .equals("PRICELIST", priceList.trimmed())
                              .text(),
                          true);
        // The first contract in force on the quote's date, not merely the first one stored.
        const QDate day = priceDate();
        while (contracts->fetch()) {
            if (!contractInForce(*contracts, day)) continue;
            result = contractPrice(*contracts, item, priceList, currency, location);
            break;
        }
        contracts->close();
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
        if (!column.isEmpty() && browseFirst(*prices, erp::filterTerm("CCODE", "=", cigLevel)))
            result = prices->get(column);
        prices->close();
    });
}

double Return_BVBasePrice(int itemId, const QString& currency, const QString& priceList) {
    if (currency.trimmed().isEmpty() || priceList.trimmed().isEmpty()) return 0;
    return lookUp("Return_BVBasePrice", 0.0, [&](double& result) {
        adodb::Recordset rs =
            openDetached(QStringLiteral("SELECT ipBasePrice FROM IPricing WHERE (ItemID = ?) AND "
                                        "(ipCurrency = ?) AND (ipPriceList = ?)"),
                         {itemId, currency.trimmed(), priceList.trimmed()});
        if (!isEmptySet(rs)) result = rs.field("ipBasePrice").toDouble();
    });
}

double Return_BasePrice(const QString& item, QString& priceList, QString& currency,
                        short customerType, double quantity, double factor,
                        const QString& location) {
    if (item.trimmed().isEmpty()) return 0;
    return lookUp("Return_BasePrice", 0.0, [&](double& result) {
        completeCurrency(currency);
        if (priceList.trimmed().isEmpty()) priceList = g_udtQuote.quPriceList;
        // Null when the list has neither a contract nor a pricing record for the item.
        const auto priceFor = [&](const QString& list) -> std::optional<double> {
            const double contract = Return_ContractPrice(item, list, currency, location);
            if (contract != 0) return contract;
            auto record = pricingRecord(item, list, currency, false);
            if (!record) return std::nullopt;
            const common::PriceRecord price = common::readPriceRecord(*record, g_strVersionIC);
            record->close();
            // A unit without a factor counts as one of the pricing unit.
            return common::evaluatePriceRecord(price, customerType,
                                               quantity * (factor == 0 ? 1 : factor), priceDate());
        };
        std::optional<double> price = priceFor(priceList);
        if (!price) {
            // The company's default list, once.
            if (const std::optional<QString> fallback = defaultPriceList(priceList))
                price = priceFor(*fallback);
        }
        result = roundedToCurrency(price.value_or(0), currency);
    });
}

} // namespace bvreport::modGeneral
