// Miscellaneous charges of the quote being printed.
#include "modGeneral_quote.h"
#include "modGeneral_support.h"

#include "common/RecordColumns.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"

namespace bvreport::modGeneral {
using namespace support;

namespace {

// The columns of table DMiscCharge, each into the member of the same name.
#define BV_COLUMN(m)                                                                               \
    { #m, &bvMiscChargeInformation::m }
// GLAccount and GLAccountDesc are missing here because they come from the ERP charge record, not
// from DMiscCharge. The macro makes the column name and the member pointer from one word, so a
// column can be added only under the exact spelling of its member.
const struct {
    const char* name;
    common::Member<bvMiscChargeInformation> member;
} kChargeColumns[] = {
    BV_COLUMN(ChargeID),  BV_COLUMN(QuoteID),   BV_COLUMN(Line),      BV_COLUMN(ChargeCode),
    BV_COLUMN(ChDesc),    BV_COLUMN(Amount),    BV_COLUMN(TaxClass1), BV_COLUMN(TaxClass2),
    BV_COLUMN(TaxClass3), BV_COLUMN(TaxClass4), BV_COLUMN(TaxClass5), BV_COLUMN(TaxIncl1),
    BV_COLUMN(TaxIncl2),  BV_COLUMN(TaxIncl3),  BV_COLUMN(TaxIncl4),  BV_COLUMN(TaxIncl5),
};
#undef BV_COLUMN

void readCharge(adodb::Recordset& rs, bvMiscChargeInformation& c) {
    for (const auto& column : kChargeColumns)
        common::readMember(rs, column.name, column.member, c);
}

} // namespace

// The list is emptied before the read, so charges of an earlier quote never remain in it. A quote
// without charges gives False and an empty list; True is set only after the last row has been
// handled.
bool Get_MiscChargeInfo(std::vector<bvMiscChargeInformation>& charges, int quoteId,
                        const QString& currencyCode) {
    charges.clear();
    return lookUp("Get_MiscChargeInfo", false, [&](bool& result) {
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT * FROM DMiscCharge WHERE (QuoteID = ?) ORDER BY Line"),
            {quoteId});
        if (isEmptySet(rs)) return;
        // The ERP charge in the quote's own currency where the ERP keeps several; else, and for
        // a blank code, in the home currency, whatever code the quote holds.
        QString currency = g_bolMultiCurr ? currencyCode.trimmed() : QString();
        if (currency.isEmpty()) currency = reportSession().company().homeCurrency.trimmed();
        auto charge = openView("OE0440", "OE");
        auto taxes = openView("OE0460", "OE");
        // The two views are linked in both directions before the first browse. The second one is
        // not read here; it serves the composition alone.
        charge->compose({taxes.get()});
        taxes->compose({charge.get()});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            bvMiscChargeInformation& c = charges.emplace_back();
            readCharge(rs, c);
            // The same charge code can be looked up under different currencies, so both fields
            // belong in the filter.
            const QString filter = erp::FilterBuilder()
                                       .equals("CURRENCY", currency)
                                       .equals("MISCCHARGE", c.ChargeCode.trimmed())
                                       .text();
            // A charge the ERP does not find stays in the list with its stored columns; only the
            // account fields go unfilled.
            if (browseFirst(*charge, filter)) {
                // A description stored with the quote wins over the ERP's, which only fills a
                // blank one.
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
