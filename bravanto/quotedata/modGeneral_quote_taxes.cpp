// Tax classes of detail lines and charges, matched to the authorities of the quote's tax group.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "modGeneral_quote_support.h"

#include "platform/erp/Filter.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"

#include <functional>

namespace modGeneral {

using namespace quote;

namespace {

using ClassSetter = std::function<void(int k, const QString& taxClass)>;

// Position k takes the class of every source row whose authority stands at k; a later row of
// the same authority wins, and an authority at two positions sets both.
void matchAuthority(const QVariant& authority, const QVariant& taxClass, const ClassSetter& set) {
    const QString code = runtime::toText(authority).trimmed();
    for (int k = 1; k <= 5; ++k) {
        if (code == g_udtTaxInfo[k].Authority.trimmed())
            set(k, runtime::toText(taxClass).trimmed());
    }
}

QString column(const char* stem, int k) {
    return QLatin1String(stem) + QString::number(k);
}

void clearLineTaxes() {
    for (int k = 1; k <= 5; ++k) {
        g_rsDetails.setValue(column("deTaxClass", k), QString());
        g_rsDetails.setValue(column("deTaxIncl", k), QString());
    }
}

void setLineClass(int k, const QString& taxClass) {
    g_rsDetails.setValue(column("deTaxClass", k), taxClass);
}

// Authorities the item does not list take class 1; a line's tax is never included.
void defaultLineTaxes() {
    for (int k = 1; k <= g_intTaxCount && k <= 5; ++k) {
        if (runtime::toText(g_rsDetails.value(column("deTaxClass", k))).trimmed().isEmpty())
            g_rsDetails.setValue(column("deTaxClass", k), QStringLiteral("1"));
        g_rsDetails.setValue(column("deTaxIncl", k), QStringLiteral("0"));
    }
}

} // namespace

void Get_APItemTaxes() {
    reporter().runErp("modGeneral.Get_APItemTaxes", [&] {
        const auto view = currentSession().openView("IC0330", "IC");
        clearLineTaxes();
        view->init();
        view->order(0);
        view->browse(
            erp::filterTerm("ITEMNO", "=", runtime::toText(g_rsDetails.value("APItem")).trimmed()),
            true);
        while (view->fetch())
            matchAuthority(view->get("AUTHORITY"), view->get("SALESTAXCL"), setLineClass);
        view->close();
        defaultLineTaxes();
    });
}

void Get_BVItemTaxes(const int& ItemID) {
    reporter().run("modGeneral.Get_BVItemTaxes", [&] {
        adodb::Recordset rs = quotedb::open({"sprItemTaxesAll",
                                             "SELECT * FROM ITaxes WHERE ItemID = ?",
                                             {{"IID", adodb::DataType::Integer, 0, ItemID}}});
        // A new item never keeps the classes of the item the line held before: what it does
        // not list is cleared and defaulted like an ERP item's.
        clearLineTaxes();
        while (!rs.eof()) {
            matchAuthority(rs.value("txAuthority"), rs.value("txSalesClass"), setLineClass);
            rs.moveNext();
        }
        defaultLineTaxes();
    });
}

void Get_APChargeTaxes(const short& intIndex, const QString& strChargeCode) {
    reporter().runErp("modGeneral.Get_APChargeTaxes", [&] {
        const QString currency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed()
                                                  : currentSession().company().homeCurrency;
        const auto charges = currentSession().openView("OE0440", "OE");
        const auto taxes = currentSession().openView("OE0460", "OE");
        charges->compose({taxes.get()});
        taxes->compose({charges.get()});
        bvMiscChargeInformation& charge = chargeAt(intIndex);
        for (int k = 1; k <= 5; ++k) {
            chargeTaxClass(charge, k).clear();
            chargeTaxIncl(charge, k).clear();
        }
        taxes->init();
        taxes->order(0);
        taxes->browse(erp::FilterBuilder()
                          .equals("CURRENCY", currency.trimmed())
                          .equals("MISCCHARGE", strChargeCode.trimmed())
                          .text(),
                      true);
        while (taxes->fetch())
            matchAuthority(
                taxes->get("AUTHORITY"), taxes->get("TAXCLASS"),
                [&](int k, const QString& taxClass) { chargeTaxClass(charge, k) = taxClass; });
        taxes->close();
        for (int k = 1; k <= g_intTaxCount && k <= 5; ++k) {
            if (chargeTaxClass(charge, k).trimmed().isEmpty())
                chargeTaxClass(charge, k) = QStringLiteral("1");
            else
                chargeTaxIncl(charge, k) = QStringLiteral("0");
        }
    });
}

} // namespace modGeneral
