// The quote header record of the quote being printed.
#include "modGeneral_quote.h"
#include "modGeneral_support.h"

#include "common/RecordColumns.h"
#include "platform/erp/Session.h"

namespace bvreport::modGeneral {
using namespace support;

namespace {

// A blank currency: the customer's when the company keeps several, else the home currency.
void completeCurrency(adodb::Recordset&, bvQuoteInformation& record) {
    if (!record.quCurCode.trimmed().isEmpty()) return;
    const erp::Company company = reportSession().company();
    if (company.multicurrency == 0) {
        record.quCurCode = company.homeCurrency.trimmed();
        return;
    }
    record.quCurCode = record.CustFrom != 0 ? Return_BVCustCurCode(record.CustomerID)
                                            : Return_CustCurCode(record.AccPacID);
}

// The approver trimmed, then the approval password, stored scrambled, in clear.
void readApproval(adodb::Recordset& rs, bvQuoteInformation& record) {
    record.quCrApproval = record.quCrApproval.trimmed();
    QString stored;
    if (common::readValue(rs.field(QStringLiteral("quCrApprPwd")), stored))
        record.quCrApprPwd = Decrypt(stored);
}

struct QuoteColumn {
    const char* name;
    common::Member<bvQuoteInformation> member;
    // What follows the column's read before the next column is read.
    void (*then)(adodb::Recordset&, bvQuoteInformation&) = nullptr;
};

// The columns of table Quote the library reads, in the order it reads them, each into the member
// of the same name. Not read: CustName and quDiscount (no member) and quCommNote (not used here).
#define BV_COLUMN(m, ...)                                                                          \
    { #m, &bvQuoteInformation::m, __VA_ARGS__ }
const QuoteColumn kQuoteColumns[] = {
    BV_COLUMN(QuoteID),
    BV_COLUMN(QuoteNumber),
    BV_COLUMN(CustFrom),
    BV_COLUMN(CustomerID),
    BV_COLUMN(AccPacID),
    BV_COLUMN(CustContact),
    BV_COLUMN(BillToID),
    BV_COLUMN(ShipToID),
    BV_COLUMN(QuoteStatusID),
    BV_COLUMN(QuoteTypeID),
    BV_COLUMN(QuoteConfidID),
    BV_COLUMN(quACCPACNum),
    BV_COLUMN(quPONumber),
    BV_COLUMN(quDateEnter),
    BV_COLUMN(quDateShip),
    BV_COLUMN(quDateExpire),
    BV_COLUMN(quDateTransfer),
    BV_COLUMN(quUserEnter),
    BV_COLUMN(quCompany),
    BV_COLUMN(quDateModify),
    BV_COLUMN(quUserModify),
    BV_COLUMN(quLocation),
    BV_COLUMN(quDesc),
    BV_COLUMN(quReference),
    BV_COLUMN(quLines),
    BV_COLUMN(quNotes),
    BV_COLUMN(quShipToLoc),
    BV_COLUMN(quShipVia),
    BV_COLUMN(quShipViaDesc),
    BV_COLUMN(quFOBPoint),
    BV_COLUMN(quCustomerType),
    BV_COLUMN(quPriceList),
    BV_COLUMN(quTaxGroup),
    BV_COLUMN(quTermsCode),
    BV_COLUMN(quCurCode, completeCurrency),
    BV_COLUMN(quEmail),
    BV_COLUMN(quTaxClass1),
    BV_COLUMN(quTaxClass2),
    BV_COLUMN(quTaxClass3),
    BV_COLUMN(quTaxClass4),
    BV_COLUMN(quTaxClass5),
    BV_COLUMN(quRegNumber1),
    BV_COLUMN(quRegNumber2),
    BV_COLUMN(quRegNumber3),
    BV_COLUMN(quRegNumber4),
    BV_COLUMN(quRegNumber5),
    BV_COLUMN(quSalesperson1),
    BV_COLUMN(quSalesperson2),
    BV_COLUMN(quSalesperson3),
    BV_COLUMN(quSalesperson4),
    BV_COLUMN(quSalesperson5),
    BV_COLUMN(quPercentSS1),
    BV_COLUMN(quPercentSS2),
    BV_COLUMN(quPercentSS3),
    BV_COLUMN(quPercentSS4),
    BV_COLUMN(quPercentSS5),
    BV_COLUMN(quRevision),
    BV_COLUMN(quOriginal),
    BV_COLUMN(quHomeCurr),
    BV_COLUMN(quSourceCurr),
    BV_COLUMN(quRateType),
    BV_COLUMN(quRateDate),
    BV_COLUMN(quRateEx),
    BV_COLUMN(quOnHold),
    BV_COLUMN(quOverCredit),
    BV_COLUMN(quCrApprLimit),
    BV_COLUMN(quCrApproval, readApproval),
    BV_COLUMN(quPrPickSlip),
    BV_COLUMN(quPrConfirm),
    BV_COLUMN(quTerritory),
    BV_COLUMN(quComplete),
    BV_COLUMN(quBOfor),
};
#undef BV_COLUMN

} // namespace

bool Fetch_QuoteInfo(bvQuoteInformation& record, int quoteId) {
    return lookUp("Fetch_QuoteInfo", false, [&](bool& result) {
        adodb::Recordset rs =
            openDetached(QStringLiteral("SELECT * FROM Quote WHERE (QuoteID = ?)"), {quoteId});
        if (isEmptySet(rs)) return;
        rs.moveFirst();
        record = bvQuoteInformation();
        for (const QuoteColumn& c : kQuoteColumns) {
            common::readMember(rs, c.name, c.member, record);
            if (c.then) c.then(rs, record);
        }
        result = true;
    });
}

} // namespace bvreport::modGeneral
