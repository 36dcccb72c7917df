// Miscellaneous charges of a quote: loading, inserting, updating and filling from the ERP.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "modGeneral_quote_support.h"

#include "common/ProductNames.h"
#include "platform/db/Command.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/MsgBox.h"

namespace modGeneral {

using namespace quote;

namespace {

const QString& kERPName = common::kErpProductName;

// Line to TaxIncl5: the charge's values in statement order, texts cut to their columns.
void addChargeParameters(adodb::Command& cmd, const bvMiscChargeInformation& c) {
    using adodb::DataType;
    const auto in = adodb::ParameterDirection::Input;
    cmd.createParameter("Line", DataType::SmallInt, in, 0, c.Line);
    cmd.createParameter("ChargeCode", DataType::Text, in, 15, c.ChargeCode);
    cmd.createParameter("ChDesc", DataType::Text, in, 60, c.ChDesc);
    cmd.createParameter("Amount", DataType::Currency, in, 0, c.Amount);
    bvMiscChargeInformation copy = c;
    for (int k = 1; k <= 5; ++k)
        cmd.createParameter("TaxClass" + QString::number(k), DataType::Text, in, 10,
                            chargeTaxClass(copy, k));
    for (int k = 1; k <= 5; ++k)
        cmd.createParameter("TaxIncl" + QString::number(k), DataType::Text, in, 10,
                            chargeTaxIncl(copy, k));
}

// A refusal because the same row already exists, as opposed to any other failure.
bool isDuplicate(const adodb::Error& error) {
    for (const adodb::ErrorEntry& e : error.entries()) {
        if (e.sqlState == "23505" || e.description.contains("UNIQUE constraint failed"))
            return true;
    }
    return false;
}

// The ERP reads charges in the quote's currency only when its inventory keeps several.
QString homeCurrency() {
    return currentSession().company().homeCurrency;
}

} // namespace

bool Get_MiscChargeInfo(std::vector<bvMiscChargeInformation>& udtMiscCharge, const int& lngQuoteID,
                        const QString& strCurCode) {
    return reporter().run("modGeneral.Get_MiscChargeInfo", false, [&] {
        udtMiscCharge.clear();
        adodb::Recordset rs;
        if (g_intEngine == adodb::eDBSQLServer) {
            adodb::Command cmd(quoteConnection(), "sprMiscChargeAll", adodb::CommandType::StoredProc);
            cmd.createParameter("QID", adodb::DataType::Integer, adodb::ParameterDirection::Input,
                                0, lngQuoteID);
            rs.open(cmd, adodb::LockType::Optimistic);
        } else if (g_intEngine == adodb::eDBPervasive) {
            rs.open("SELECT * FROM DMiscCharge WHERE (QuoteID = ?) ORDER BY Line", quoteConnection(),
                    adodb::LockType::Optimistic, {lngQuoteID});
        }
        if (rs.bof() && rs.eof()) return false;

        QString currency;
        if (g_bolMultiCurrIC) currency = strCurCode.trimmed();
        if (currency.trimmed().isEmpty()) currency = homeCurrency();

        const auto view = currentSession().openView("OE0440", "OE");
        udtMiscCharge.assign(size_t(rs.recordCount()), bvMiscChargeInformation());
        rs.moveFirst();
        for (bvMiscChargeInformation& c : udtMiscCharge) {
            readInto(rs, "ChargeID", c.ChargeID);
            readInto(rs, "QuoteID", c.QuoteID);
            readInto(rs, "Line", c.Line);
            readInto(rs, "ChargeCode", c.ChargeCode);
            readInto(rs, "ChDesc", c.ChDesc);
            readInto(rs, "Amount", c.Amount);
            for (int k = 1; k <= 5; ++k) {
                readInto(rs, "TaxClass" + QString::number(k), chargeTaxClass(c, k));
                readInto(rs, "TaxIncl" + QString::number(k), chargeTaxIncl(c, k));
            }
            view->put("CURRENCY", currency.trimmed());
            view->put("MISCCHARGE", c.ChargeCode.trimmed());
            if (view->read()) {
                if (c.ChDesc.trimmed().isEmpty())
                    c.ChDesc = runtime::toText(view->get("DESC")).trimmed();
                c.GLAccount = runtime::toText(view->get("MISCACCT")).trimmed();
                c.GLAccountDesc = runtime::toText(view->get("MISCACDESC")).trimmed();
            }
            view->cancel();
            rs.moveNext();
        }
        return true;
    });
}

bool AddNew_MiscCharge(const short& intIndex) {
    return reporter().run("modGeneral.AddNew_MiscCharge", false, [&] {
        bvMiscChargeInformation& charge = chargeAt(intIndex);
        const QString insert =
            "INSERT INTO DMiscCharge (QuoteID,Line,ChargeCode,ChDesc,Amount,TaxClass1,TaxClass2,"
            "TaxClass3,TaxClass4,TaxClass5,TaxIncl1,TaxIncl2,TaxIncl3,TaxIncl4,TaxIncl5) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
        adodb::Command cmd(quoteConnection());
        cmd.createParameter("QuoteID", adodb::DataType::Integer, adodb::ParameterDirection::Input,
                            0, charge.QuoteID);
        addChargeParameters(cmd, charge);
        int chargeId = 0;
        try {
            if (g_intEngine == adodb::eDBSQLServer) {
                cmd.setCommandText(insert + " RETURNING ChargeID");
                adodb::Recordset row = cmd.execute();
                chargeId = row.field("ChargeID").toInt();
            } else {
                cmd.setCommandText(insert);
                cmd.executeNoRecords();
                adodb::Recordset row =
                    quoteConnection().query("SELECT @@IDENTITY AS ChargeID FROM DMiscCharge");
                chargeId = row.field("ChargeID").toInt();
            }
        } catch (const adodb::Error& error) {
            if (!isDuplicate(error)) throw;
            quoteConnection().clearErrors();
            ui::MsgBox("You cannot add this Misc.Charge because it already\r\n"
                       "exists in the current Quote. Delete the original\r\n"
                       "Misc. Charge or modify it.",
                       ui::vbOKOnly | ui::vbExclamation, "Misc. Charge Already Exists");
            return false;
        }
        charge.ChargeID = chargeId;
        return true;
    });
}

bool Update_MiscChargeInfo(const short& intIndex) {
    return reporter().run("modGeneral.Update_MiscChargeInfo", false, [&] {
        const bvMiscChargeInformation& charge = chargeAt(intIndex);
        adodb::Command cmd(quoteConnection(), "UPDATE DMiscCharge SET Line=?,ChargeCode=?,ChDesc=?,Amount=?,"
                                     "TaxClass1=?,TaxClass2=?,TaxClass3=?,TaxClass4=?,TaxClass5=?,"
                                     "TaxIncl1=?,TaxIncl2=?,TaxIncl3=?,TaxIncl4=?,TaxIncl5=? "
                                     "WHERE (ChargeID=?)");
        addChargeParameters(cmd, charge);
        cmd.createParameter("ChargeID", adodb::DataType::Integer, adodb::ParameterDirection::Input,
                            0, charge.ChargeID);
        if (cmd.executeNoRecords() == 0)
            throw adodb::Error(adodb::adErrRowNotFound,
                               QStringLiteral("The Misc. Charge %1 is no longer in the "
                                              "database; it was not saved.")
                                   .arg(charge.ChargeCode.trimmed()),
                               QStringLiteral("modGeneral.Update_MiscChargeInfo"));
        return true;
    });
}

bool Get_APCharge(const short& intIndex, const QString& strChargeCode) {
    return reporter().run("modGeneral.Get_APCharge", false, [&] {
        const QString currency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed() : homeCurrency();
        const auto view = currentSession().openView("OE0440", "OE");
        view->put("CURRENCY", currency.trimmed());
        view->put("MISCCHARGE", strChargeCode.trimmed());
        if (!view->read()) {
            ui::MsgBox("The Misc. Charge Code that was entered is not a valid\r\n" + kERPName +
                           " Misc. Charge Code. Please re-enter the Misc. Charge\r\n"
                           "Code or use the finder.",
                       ui::vbOKOnly | ui::vbExclamation, "Invalid Entry");
            view->close();
            return false;
        }
        bvMiscChargeInformation& charge = chargeAt(intIndex);
        charge.QuoteID = g_udtQuote.QuoteID;
        charge.Line = short(intIndex + 1);
        charge.ChargeCode = strChargeCode.trimmed();
        charge.ChDesc = runtime::toText(view->get("DESC")).trimmed();
        charge.Amount = runtime::val(runtime::toText(view->get("AMOUNT")));
        charge.GLAccount = runtime::toText(view->get("MISCACCT")).trimmed();
        charge.GLAccountDesc = runtime::toText(view->get("MISCACDESC")).trimmed();
        Get_APChargeTaxes(intIndex, strChargeCode);
        view->close();
        return true;
    });
}

} // namespace modGeneral
