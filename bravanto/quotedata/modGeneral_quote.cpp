// The current-quote record: reading one Quote row into it.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "modGeneral_quote_support.h"

#include "platform/db/Command.h"

namespace modGeneral {

using namespace quote;

namespace {

adodb::Recordset openQuote(bool byId, int quoteId, const QString& quoteNumber) {
    adodb::Recordset rs;
    if (g_intEngine == adodb::eDBSQLServer) {
        adodb::Command cmd(quoteConnection(), byId ? "sprQuoteOneID" : "sprQuoteOneNumber",
                           adodb::CommandType::StoredProc);
        if (byId)
            cmd.createParameter("QID", adodb::DataType::Integer, adodb::ParameterDirection::Input,
                                0, quoteId);
        else
            // The column's width: a number of any stored length is found.
            cmd.createParameter("QNum", adodb::DataType::Text, adodb::ParameterDirection::Input, 30,
                                quoteNumber);
        rs.open(cmd, adodb::LockType::Optimistic);
    } else if (g_intEngine == adodb::eDBPervasive) {
        if (byId)
            rs.open("SELECT * FROM Quote WHERE QuoteID = ?", quoteConnection(), adodb::LockType::Optimistic,
                    {quoteId});
        else
            rs.open("SELECT * FROM Quote WHERE QuoteNumber = ?", quoteConnection(),
                    adodb::LockType::Optimistic, {quoteNumber});
    }
    return rs;
}

} // namespace

bool Fetch_QuoteInfo(bvQuoteInformation& udtQuote, short& intSplitCount, const bool& bolByID,
                     int lngQuoteID, const QString& strQuoteNum) {
    return reporter().run("modGeneral.Fetch_QuoteInfo", false, [&] {
        adodb::Recordset rs = openQuote(bolByID, lngQuoteID, strQuoteNum.trimmed());
        if (rs.bof() && rs.eof()) return false;
        rs.moveFirst();
        bvQuoteInformation& q = udtQuote;
        readInto(rs, "QuoteID", q.QuoteID);
        readInto(rs, "QuoteNumber", q.QuoteNumber);
        readInto(rs, "CustFrom", q.CustFrom);
        readInto(rs, "AccPacID", q.AccPacID);
        readInto(rs, "CustomerID", q.CustomerID);
        readInto(rs, "CustContact", q.CustContact);
        readInto(rs, "BillToID", q.BillToID);
        readInto(rs, "ShipToID", q.ShipToID);
        readInto(rs, "QuoteStatusID", q.QuoteStatusID);
        readInto(rs, "QuoteTypeID", q.QuoteTypeID);
        readInto(rs, "QuoteConfidID", q.QuoteConfidID);
        readInto(rs, "quACCPACNum", q.quACCPACNum);
        readInto(rs, "quPONumber", q.quPONumber);
        readInto(rs, "quDateEnter", q.quDateEnter);
        readInto(rs, "quDateShip", q.quDateShip);
        readInto(rs, "quDateExpire", q.quDateExpire);
        readInto(rs, "quDateTransfer", q.quDateTransfer);
        readInto(rs, "quCompany", q.quCompany);
        readInto(rs, "quUserEnter", q.quUserEnter);
        readInto(rs, "quDateModify", q.quDateModify);
        readInto(rs, "quUserModify", q.quUserModify);
        readInto(rs, "quLocation", q.quLocation);
        readInto(rs, "quDesc", q.quDesc);
        readInto(rs, "quReference", q.quReference);
        readInto(rs, "quLines", q.quLines);
        readInto(rs, "quNotes", q.quNotes);
        readInto(rs, "quShipToLoc", q.quShipToLoc);
        readInto(rs, "quShipVia", q.quShipVia);
        readInto(rs, "quShipViaDesc", q.quShipViaDesc);
        readInto(rs, "quFOBPoint", q.quFOBPoint);
        readInto(rs, "quCustomerType", q.quCustomerType);
        readInto(rs, "quCommNote", q.quCommNote);
        readInto(rs, "quPriceList", q.quPriceList);
        readInto(rs, "quTaxGroup", q.quTaxGroup);
        readInto(rs, "quTermsCode", q.quTermsCode);
        readInto(rs, "quCurCode", q.quCurCode);

        // A quote saved without a currency takes its customer's, or the company's.
        if (q.quCurCode.trimmed().isEmpty()) {
            const erp::Company company = currentSession().company();
            if (company.multicurrency != 0) {
                q.quCurCode = q.CustFrom != 0 ? Return_BVCustCurCode(q.CustomerID)
                                              : Return_CustCurCode(q.AccPacID);
            } else {
                q.quCurCode = company.homeCurrency.trimmed();
            }
        }

        readInto(rs, "quEmail", q.quEmail);
        readInto(rs, "quTaxClass1", q.quTaxClass1);
        readInto(rs, "quTaxClass2", q.quTaxClass2);
        readInto(rs, "quTaxClass3", q.quTaxClass3);
        readInto(rs, "quTaxClass4", q.quTaxClass4);
        readInto(rs, "quTaxClass5", q.quTaxClass5);
        readInto(rs, "quRegNumber1", q.quRegNumber1);
        readInto(rs, "quRegNumber2", q.quRegNumber2);
        readInto(rs, "quRegNumber3", q.quRegNumber3);
        readInto(rs, "quRegNumber4", q.quRegNumber4);
        readInto(rs, "quRegNumber5", q.quRegNumber5);
        readInto(rs, "quSalesperson1", q.quSalesperson1);
        readInto(rs, "quSalesperson2", q.quSalesperson2);
        readInto(rs, "quSalesperson3", q.quSalesperson3);
        readInto(rs, "quSalesperson4", q.quSalesperson4);
        readInto(rs, "quSalesperson5", q.quSalesperson5);
        readInto(rs, "quPercentSS1", q.quPercentSS1);
        readInto(rs, "quPercentSS2", q.quPercentSS2);
        readInto(rs, "quPercentSS3", q.quPercentSS3);
        readInto(rs, "quPercentSS4", q.quPercentSS4);
        readInto(rs, "quPercentSS5", q.quPercentSS5);

        const std::pair<const QString*, double*> split[] = {{&q.quSalesperson1, &q.quPercentSS1},
                                                            {&q.quSalesperson2, &q.quPercentSS2},
                                                            {&q.quSalesperson3, &q.quPercentSS3},
                                                            {&q.quSalesperson4, &q.quPercentSS4},
                                                            {&q.quSalesperson5, &q.quPercentSS5}};
        for (const auto& [code, percent] : split) {
            if (!code->trimmed().isEmpty())
                ++intSplitCount;
            else
                *percent = 0;
        }

        readInto(rs, "quRevision", q.quRevision);
        readInto(rs, "quOriginal", q.quOriginal);
        readInto(rs, "quHomeCurr", q.quHomeCurr);
        readInto(rs, "quSourceCurr", q.quSourceCurr);
        readInto(rs, "quRateType", q.quRateType);
        readInto(rs, "quRateDate", q.quRateDate);
        readInto(rs, "quRateEx", q.quRateEx);
        readInto(rs, "quOnHold", q.quOnHold);
        readInto(rs, "quOverCredit", q.quOverCredit);
        if (!rs.field("quCrApproval").isNull())
            q.quCrApproval = rs.field("quCrApproval").toString().trimmed();
        if (!rs.field("quCrApprPwd").isNull())
            q.quCrApprPwd = decrypt(rs.field("quCrApprPwd").toString());
        readInto(rs, "quCrApprLimit", q.quCrApprLimit);
        readInto(rs, "quPrPickSlip", q.quPrPickSlip);
        readInto(rs, "quPrConfirm", q.quPrConfirm);
        readInto(rs, "quTerritory", q.quTerritory);
        readInto(rs, "quComplete", q.quComplete);
        readInto(rs, "quBOfor", q.quBOfor);
        if (configureMode() == 2) readInto(rs, "quUpdQuota", q.quUpdQuota);
        return true;
    });
}

} // namespace modGeneral
