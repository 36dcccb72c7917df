// Miscellaneous charges of the quote being printed.
#include "modGeneral_quote.h"
#include "modGeneral_support.h"

#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"

namespace bvreport::modGeneral {
using namespace support;

namespace {

void readCharge(adodb::Recordset& rs, bvMiscChargeInformation& c) {
    c.ChargeID = rs.field("ChargeID").toInt();
    c.QuoteID = rs.field("QuoteID").toInt();
    c.Line = short(rs.field("Line").toInt());
    c.ChargeCode = rs.field("ChargeCode").toString();
    c.ChDesc = rs.field("ChDesc").toString();
    c.Amount = rs.field("Amount").toDouble();
    QString* classes[] = {&c.TaxClass1, &c.TaxClass2, &c.TaxClass3, &c.TaxClass4, &c.TaxClass5};
    QString* included[] = {&c.TaxIncl1, &c.TaxIncl2, &c.TaxIncl3, &c.TaxIncl4, &c.TaxIncl5};
    for (int i = 0; i < 5; ++i) {
        *classes[i] = rs.field(QStringLiteral("TaxClass%1").arg(i + 1)).toString();
        *included[i] = rs.field(QStringLiteral("TaxIncl%1").arg(i + 1)).toString();
    }
}

} // namespace

bool Get_MiscChargeInfo(std::vector<bvMiscChargeInformation>& charges, int quoteId,
                        const QString& currencyCode) {
    charges.clear();
    return lookUp("Get_MiscChargeInfo", false, [&](bool& result) {
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT * FROM DMiscCharge WHERE (QuoteID = ?) ORDER BY Line"),
            {quoteId});
        if (isEmptySet(rs)) return;
        // The ERP charge in the quote's own currency; a blank one is the home currency.
        QString currency = currencyCode.trimmed();
        if (currency.isEmpty()) currency = reportSession().company().homeCurrency.trimmed();
        auto charge = openView("OE0440", "OE");
        auto taxes = openView("OE0460", "OE");
        charge->compose({taxes.get()});
        taxes->compose({charge.get()});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            bvMiscChargeInformation& c = charges.emplace_back();
            readCharge(rs, c);
            const QString filter = erp::FilterBuilder()
                                       .equals("CURRENCY", currency)
                                       .equals("MISCCHARGE", c.ChargeCode.trimmed())
                                       .text();
            if (browseFirst(*charge, filter)) {
                if (c.ChDesc.trimmed().isEmpty()) c.ChDesc = text(*charge, "DESC");
                c.GLAccount = text(*charge, "MISCACCT");
                c.GLAccountDesc = text(*charge, "MISCACDESC");
            }
            charge->cancel();
        }
        result = true;
    });
}

} // namespace bvreport::modGeneral
