// Pricing units and factors, cost prices, own item prices and price permissions.
#include "modGeneral_pricing.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "common/PriceRecord.h"
#include "modGeneral_pricing_internal.h"
#include "platform/db/Error.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

namespace modGeneral {

using namespace pricing;

namespace pricing {

// A blank item answers false before Request::current() is reached, so that case needs no request
// in progress. Any other item must be asked inside one, as Verify_ItemPriceList does through
// runRequest.
bool verifyItemPriceList(const QString& item, const QString& priceList) {
    if (item.trimmed().isEmpty()) return false;
    // The currency is left as the fresh view holds it.
    Request& request = Request::current();
    // The item number goes in without its separators, the form the price record is looked up by.
    // Both answers are kept by the request when the view's currency is not blank, so asking again
    // for the same item and list does not read again.
    return request.hasPriceRecordInViewCurrency(request.unformatted(item), priceList);
}

QString itemDefaultPriceList(const QString& item) {
    // An empty answer stands for a blank item, for no record found and for a record whose default
    // list is blank; callers cannot tell these apart. INACTIVE 0 is among the values looked up, so
    // an inactive item counts as not found.
    if (item.trimmed().isEmpty()) return {};
    // The item's record by the keys the item look-ups read it by, so that the request reads it
    // once for its category too.
    const auto v = Read_ERPRecord(QStringLiteral("IC0310"), QStringLiteral("IC"),
                                  {{QStringLiteral("ITEMNO"), Request::current().unformatted(item)},
                                   {QStringLiteral("INACTIVE"), 0}});
    return v ? runtime::toText(v->get("DEFPRICLST")).trimmed() : QString();
}

} // namespace pricing

// ---------------------------------------------------------------- cost price

double Return_CostPrice(const QString& item, const QString& location, const QString& unit,
                        short costMethod) {
    Q_UNUSED(unit) // the cost is per the item location's costing unit, whatever the line's
    double result = 0;
    // The result lives outside the body so that what was reached before a failure is still
    // returned. It is 0 for a blank item or location or a failure before the read ends, -1 when no
    // usable cost is found, and otherwise the cost per unit.
    reporter().run("modGeneral.Return_CostPrice", [&] {
        // Set again because the body can be run a second time, and a value left by the first run
        // must not survive into it.
        result = 0;
        if (location.trimmed().isEmpty() || item.trimmed().isEmpty()) return;
        // A failure before a cost is read leaves 0: nothing was found to tell "no cost".
        const auto v = openIC("IC0290");
        v->put("ITEMNO", item.trimmed());
        v->put("LOCATION", location.trimmed());
        const bool found = v->read();
        // From here on -1 is the answer unless a positive cost is found: no record, a cost method
        // not listed below, and a cost of 0 or less all leave it.
        result = -1;
        if (!found) return;
        QString field;
        switch (costMethod) {
        case 1:
            field = "AVGCOST";
            break;
        case 3:
            field = "LASTCOST";
            break;
        case 4:
            field = "STDCOST";
            break;
        case 5:
            field = "RECENTCOST";
            break;
        default:
            return;
        }
        // Say the chosen cost is 24 and COSTCONV is 12: the result is first 24, then 24 / 12 = 2.
        // With COSTCONV 0 the error is thrown after the first assignment, so it is reported and 24
        // is returned.
        const double cost = runtime::toNumber(v->get(field));
        if (cost <= 0) return;
        // A record without a costing factor is told; its cost stands undivided.
        result = cost;
        const double factor = runtime::toNumber(v->get("COSTCONV"));
        if (factor == 0) throw runtime::Error::standard(runtime::errDivisionByZero);
        result = cost / factor;
    });
    return result;
}

// ---------------------------------------------------------------- pricing units of ERP items

namespace {

// The first string is the title of the message box and the second its text; warnUnavailable picks
// them by index, so the order matters here and in kFactorUnavailable.
const char* const kUnitUnavailable[] = {"Base Pricing Unit Unavailable",
                                        "A Base Pricing Unit of Measure, based on the customer\r\n"
                                        "Price List and Currency, could not be found.\r\n"
                                        "Please configure the Item pricing to include\r\n"
                                        "the correct Pricing Unit of Measure."};
const char* const kFactorUnavailable[] = {
    "Base Pricing Unit Conversion Factor Unavailable",
    "A Base Pricing Unit conversion factor, based on the customer\r\n"
    "Price List and Currency, could not be found.\r\n"
    "Please configure the Item pricing to include\r\n"
    "the correct Pricing Unit of Measure."};

// The company default price list when the company falls back to it and it is another list
// than this one; empty otherwise.
QString companyFallback(const QString& priceList) {
    const QVariant list = defaultsValue("mdDefaultPL");
    // Both settings must agree: mdUsePLDef has to be 1 and mdDefaultPL must hold a value. The
    // empty answer for a list that already is the default is what ends the recursion in baseUnit
    // and baseConvFactor.
    if (runtime::toNumber(defaultsValue("mdUsePLDef")) != 1 || runtime::isNull(list)) return {};
    const QString text = runtime::toText(list);
    // A blank default is no price list to switch the line to.
    return text != priceList && !text.trimmed().isEmpty() ? text : QString();
}

// The text speaks of the customer's price list and currency, so it is shown only once the quote
// has a customer, even when the caller asks for warnings.
void warnUnavailable(bool showWarning, const char* const box[]) {
    if (showWarning && Has_Customer()) ui::MsgBox(box[1], ui::vbExclamation, box[0]);
}

// Tries the given list, then the company default, then furtherPriceList. With list A, default B
// and further list C, it reads A, B and C. The call for C falls back to B once more, but the
// absent record is remembered, and the further list passed on is now empty, so the search ends
// there with the warning.
QString baseUnit(const QString& item, const QString& priceList, QString& currency, bool showWarning,
                 const QString& furtherPriceList, bvPriceLine& line) {
    if (priceList.trimmed().isEmpty() || item.trimmed().isEmpty()) return {};
    Request& request = Request::current();
    // The currency is the caller's own variable: a blank one is filled with the home currency and
    // stays filled after the call, whether or not a unit is found.
    if (currency.trimmed().isEmpty()) currency = request.company().homeCurrency;
    if (const erp::View* v = request.priceRecord(currency, item, priceList))
        return runtime::toText(
                   v->get(common::usesDFields(g_strVersionIC) ? "DBASEUNIT" : "BASEUNIT"))
            .trimmed();
    if (const QString company = companyFallback(priceList); !company.isEmpty()) {
        // The line is switched before the next list is tried, so on success dePriceList names the
        // list the unit was found in. It is not put back when the search fails.
        line.dePriceList = company;
        return baseUnit(item, company, currency, showWarning, furtherPriceList, line);
    }
    if (itemPriceListFallback() && !furtherPriceList.trimmed().isEmpty()) {
        // This step is open only to users with the item price list setting on, and comes after the
        // company default has had its turn.
        line.dePriceList = furtherPriceList;
        return baseUnit(item, furtherPriceList, currency, showWarning, QString(), line);
    }
    warnUnavailable(showWarning, kUnitUnavailable);
    return {};
}

// Works as baseUnit does but knows no further list: the given list, then the company default. A 0
// means that no factor was found, and Return_BaseConvFactor turns it into 1.
double baseConvFactor(const QString& item, const QString& priceList, QString& currency,
                      bool showWarning, bvPriceLine& line) {
    if (priceList.trimmed().isEmpty() || item.trimmed().isEmpty()) return 0;
    Request& request = Request::current();
    if (currency.trimmed().isEmpty()) currency = request.company().homeCurrency;
    if (const erp::View* v = request.priceRecord(currency, item, priceList))
        return runtime::toNumber(
            v->get(common::usesDFields(g_strVersionIC) ? "DBASECONV" : "BASECONV"));
    if (const QString company = companyFallback(priceList); !company.isEmpty()) {
        line.dePriceList = company;
        return baseConvFactor(item, company, currency, showWarning, line);
    }
    warnUnavailable(showWarning, kFactorUnavailable);
    return 0;
}

} // namespace

QString Return_BaseUnit(const QString& item, const QString& priceList, QString& currency,
                        bool showWarning, const QString& furtherPriceList, bvPriceLine& line) {
    // On a failure the empty fallback is returned, but changes already made to the caller's
    // currency and line stay.
    return runRequest("modGeneral.Return_BaseUnit", QString(), [&] {
        return baseUnit(item, priceList, currency, showWarning, furtherPriceList, line);
    });
}

double Return_BaseConvFactor(const QString& item, const QString& priceList, QString& currency,
                             bool showWarning, bvPriceLine& line) {
    const double factor = runRequest("modGeneral.Return_BaseConvFactor", 0.0, [&] {
        return baseConvFactor(item, priceList, currency, showWarning, line);
    });
    // Not found, failed and a stored 0 all become 1, so that a caller can multiply or divide by
    // the factor without a test of its own.
    return factor == 0 ? 1 : factor;
}

bool Has_Customer() {
    // CustFrom decides which identifier counts, and the other one is not looked at: with CustFrom
    // 1 and CustomerID 0 the answer is false even if AccPacID is filled.
    if (g_udtQuote.CustFrom != 0) return g_udtQuote.CustomerID != 0;
    return !g_udtQuote.AccPacID.trimmed().isEmpty();
}

// ---------------------------------------------------------------- own items

namespace {

// Own-database reads end silently on a bad statement or a missing or closed connection.
template <class R, class F> R ownRead(const QString& procedure, R fallback, F&& body) {
    // The inner catch takes out the three quiet errors and returns the fallback; anything else is
    // thrown on to the reporter, which reports it and gives the same fallback.
    return reporter().run(procedure, fallback, [&]() -> R {
        try {
            return body();
        } catch (const runtime::Error& e) {
            if (e.number() != adodb::adErrCommand && e.number() != adodb::adErrObjectClosed &&
                e.number() != runtime::errObjectNotSet)
                throw;
            // The connection itself may be what is absent, so it is tested before its error list
            // is emptied.
            if (g_cnnBV) g_cnnBV->clearErrors();
            return fallback;
        }
    });
}

using adodb::DataType;

// A Null where the own item must have a value.
QVariant required(const QVariant& v) {
    // The invalid-Null error is not one of those ownRead keeps quiet about, so a Null in a column
    // read through this is reported, while a row that does not exist is not.
    if (runtime::isNull(v)) throw runtime::Error::standard(runtime::errInvalidNull);
    return v;
}

} // namespace

double Return_BVConvFactor(int itemId, const QString& unit) {
    // A line without a unit needs no conversion, hence 1 without a query. A unit the item does not
    // have gives 0, the same as a failed read.
    if (unit.trimmed().isEmpty()) return 1;
    return ownRead("modGeneral.Return_BVConvFactor", 0.0, [&] {
        adodb::Recordset rs = quotedb::open(quotedb::text(
            "SELECT UnitID,ItemID,umUnit,umConversion FROM IUnits WHERE (ItemID=?) AND (umUnit=?)",
            {{"ItemID", DataType::Integer, 0, itemId},
             {"umUnit", DataType::Text, 0, unit.trimmed()}}));
        return rs.eof() ? 0.0 : runtime::toNumber(required(rs.value("umConversion")));
    });
}

double Return_BVBaseConvFactor(int itemId) {
    return ownRead("modGeneral.Return_BVBaseConvFactor", 0.0, [&] {
        adodb::Recordset rs = quotedb::open(quotedb::text(
            "SELECT ItemID,umConversion,umStocking FROM IUnits WHERE (ItemID=?) AND (umStocking=1)",
            {{"ItemID", DataType::Integer, 0, itemId}}));
        // An item without a stocking unit row, or with a factor of 0 in it, counts as 1. Only a
        // failed read gives 0 here.
        if (rs.eof()) return 1.0;
        const double factor = runtime::toNumber(required(rs.value("umConversion")));
        return factor == 0 ? 1.0 : factor;
    });
}

QString Return_BVBaseUnit(int itemId) {
    return ownRead("modGeneral.Return_BVBaseUnit", QString(), [&] {
        adodb::Recordset rs =
            quotedb::open(quotedb::text("SELECT ItemID,itStockUnit FROM Items WHERE (ItemID=?)",
                                        {{"ItemID", DataType::Integer, 0, itemId}}));
        // An unknown item gives an empty unit quietly; an item whose itStockUnit is Null gives an
        // empty unit after a report.
        return rs.eof() ? QString() : runtime::toText(required(rs.value("itStockUnit"))).trimmed();
    });
}

double Return_BVBasePrice(int itemId, const QString& currency, const QString& priceList) {
    // Currency and price list are both part of the search, so a blank one can match no price and
    // the query is spared.
    if (priceList.trimmed().isEmpty() || currency.trimmed().isEmpty()) return 0;
    return ownRead("modGeneral.Return_BVBasePrice", 0.0, [&] {
        adodb::Recordset rs =
            quotedb::open(quotedb::text("SELECT PriceID,ipBasePrice FROM IPricing "
                                        "WHERE (ItemID=?) AND (ipCurrency=?) AND (ipPriceList=?)",
                                        {{"ItemID", DataType::Integer, 0, itemId},
                                         {"ipCurrency", DataType::Text, 0, currency.trimmed()},
                                         {"ipPriceList", DataType::Text, 0, priceList.trimmed()}}));
        return rs.eof() ? 0.0 : runtime::toNumber(rs.value("ipBasePrice"));
    });
}

// ---------------------------------------------------------------- permissions and overrides

bool Verify_UserPricePerm() {
    return reporter().run("modGeneral.Verify_UserPricePerm", false, [&] {
        adodb::Recordset rs =
            quotedb::open(quotedb::text("SELECT * FROM Users WHERE UserName=?",
                                        {{"UserName", DataType::Text, 0, session().userId()}}));
        // The permission needs a row for the signed-on user with the flag set; no such row or a
        // failed read denies it.
        return !rs.eof() && runtime::toBool(rs.value("PriceOveride"));
    });
}

std::optional<bool> Check_APPriceOverRide(const QString& currency, const QString& item,
                                          const QString& priceList, double quotedPrice) {
    // No value means that the question could not be asked, which a caller must keep apart from
    // true and false.
    if (priceList.trimmed().isEmpty() || item.trimmed().isEmpty() || currency.trimmed().isEmpty())
        return std::nullopt;
    // True is also the answer when no price record exists or the check fails, so only a matching
    // list price clears the override.
    bool overridden = true;
    reporter().run("modGeneral.Check_APPriceOverRide", [&] {
        Request request;
        overridden = true;
        // The item's one price record of the currency and list (they are its key).
        const erp::View* v = Request::current().priceRecord(currency, item, priceList);
        if (!v) return;
        // The prices the record's own method gives, each rounded to the currency; the quoted
        // price is compared as it stands.
        const QDate today = QDate::currentDate();
        for (double price :
             common::listPrices(common::readPriceRecord(*v, g_strVersionIC), today)) {
            // The comparison is exact. In a currency of two decimals a list price of 12.496
            // becomes 12.5: a quoted 12.5 is no override, while a quoted 12.496 is one.
            if (roundToCurrency(price, currency) == quotedPrice) {
                overridden = false;
                break;
            }
        }
    });
    return overridden;
}

bool Verify_ItemPriceList(const QString& item, const QString& priceList) {
    return runRequest("modGeneral.Verify_ItemPriceList", false,
                      [&] { return verifyItemPriceList(item, priceList); });
}

QString Get_APItemDefaultPriceList(const QString& item) {
    // A failure is reported and gives the same empty text as an item without a default list.
    return runRequest("modGeneral.Get_APItemDefaultPriceList", QString(),
                      [&] { return itemDefaultPriceList(item); });
}

} // namespace modGeneral
