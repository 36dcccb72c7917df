// Miscellaneous charges of a quote: loading, inserting, updating and filling from the ERP.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "modGeneral_quote_support.h"

#include "common/ProductNames.h"
#include "platform/db/Error.h"
#include "platform/erp/View.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/MsgBox.h"

namespace modGeneral {

using namespace quote;

namespace {

const QString& kERPName = common::kErpProductName;

// A refusal because the same row already exists, as opposed to any other failure.
// The two refusals an insert of a charge is told as one already there: a rule of the table
// broken, or a statement the database cannot run.
bool toldAsExisting(const adodb::Error& error) {
    // One error can carry several entries; a single matching one is enough, wherever it stands in
    // the list.
    for (const adodb::ErrorEntry& e : error.entries()) {
        if (e.number == adodb::adErrIntegrity || e.number == adodb::adErrCommand) return true;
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
    return reporter().runErp("modGeneral.Get_MiscChargeInfo", false, [&] {
        // Emptied before the read, so a quote without charges does not keep those of the quote
        // loaded before.
        udtMiscCharge.clear();
        adodb::Recordset rs =
            quotedb::open({"sprMiscChargeAll",
                           "SELECT * FROM DMiscCharge WHERE (QuoteID = ?) ORDER BY Line",
                           {{"QID", adodb::DataType::Integer, 0, lngQuoteID}}},
                          adodb::LockType::Optimistic);
        if (rs.bof() && rs.eof()) return false;

        QString currency;
        if (g_bolMultiCurrIC) currency = strCurCode.trimmed();
        // Reached with an empty text both when the inventory keeps one currency and when the
        // quote's own code is blank; either way the home currency becomes the lookup key.
        if (currency.trimmed().isEmpty()) currency = homeCurrency();

        const auto view = currentSession().openView("OE0440", "OE");
        // One element per row: the loop walks the elements while moveNext at its end advances the
        // set, so both must step together. Skipping a pass early would read the same row into the
        // next element.
        udtMiscCharge.assign(size_t(rs.recordCount()), bvMiscChargeInformation());
        rs.moveFirst();
        for (bvMiscChargeInformation& c : udtMiscCharge) {
            quotedb::readRow(rs, quotedb::kChargeColumns, c);
            view->put("CURRENCY", currency.trimmed());
            view->put("MISCCHARGE", c.ChargeCode.trimmed());
            if (view->read()) {
                // A description saved with the quote wins and the ERP's only fills a blank one,
                // whereas the account and its description are taken from the ERP at every load. A
                // code the ERP does not find leaves all three as the row gave them.
                if (c.ChDesc.trimmed().isEmpty())
                    c.ChDesc = runtime::toText(view->get("DESC")).trimmed();
                c.GLAccount = runtime::toText(view->get("MISCACCT")).trimmed();
                c.GLAccountDesc = runtime::toText(view->get("MISCACDESC")).trimmed();
            }
            // The same view serves every charge, so it is cancelled after each lookup, found or
            // not, before the next keys are put.
            view->cancel();
            rs.moveNext();
        }
        return true;
    });
}

bool AddNew_MiscCharge(const short& intIndex) {
    return reporter().run("modGeneral.AddNew_MiscCharge", false, [&] {
        bvMiscChargeInformation& charge = chargeAt(intIndex);
        int chargeId = 0;
        // Caught inside the reporter's run, so a refusal told as an existing charge gets its own
        // message and a plain false; other errors are thrown on and reported as failures.
        try {
            chargeId = quotedb::insert(
                quotedb::insertQuery("DMiscCharge", quotedb::values(quotedb::kChargeColumns, charge,
                                                                    quotedb::kInsert)),
                "ChargeID");
        } catch (const adodb::Error& error) {
            if (!toldAsExisting(error)) throw;
            quoteConnection().clearErrors();
            ui::MsgBox("You cannot add this Misc.Charge because it already\r\n"
                       "exists in the current Quote. Delete the original\r\n"
                       "Misc. Charge or modify it.",
                       ui::vbOKOnly | ui::vbExclamation, "Misc. Charge Already Exists");
            return false;
        }
        // Set only after the insert succeeded; a refused charge keeps the ChargeID it had.
        charge.ChargeID = chargeId;
        return true;
    });
}

bool Update_MiscChargeInfo(const short& intIndex) {
    return reporter().run("modGeneral.Update_MiscChargeInfo", false, [&] {
        const bvMiscChargeInformation& charge = chargeAt(intIndex);
        using quotedb::kChargeColumns;
        const quotedb::Query update = quotedb::updateQuery(
            "DMiscCharge", quotedb::values(kChargeColumns, charge, quotedb::kUpdate),
            quotedb::values(kChargeColumns, charge, quotedb::kKey));
        // An update that matches no row is no database error by itself. Throwing here turns it
        // into a reported failure and false, so the caller does not take a vanished charge for a
        // saved one.
        if (quotedb::execute(update) == 0)
            throw adodb::Error(adodb::adErrRowNotFound,
                               QStringLiteral("The Misc. Charge %1 is no longer in the "
                                              "database; it was not saved.")
                                   .arg(charge.ChargeCode.trimmed()),
                               QStringLiteral("modGeneral.Update_MiscChargeInfo"));
        return true;
    });
}

bool Get_APCharge(const short& intIndex, const QString& strChargeCode) {
    return reporter().runErp("modGeneral.Get_APCharge", false, [&] {
        const QString currency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed() : homeCurrency();
        const auto view = currentSession().openView("OE0440", "OE");
        view->put("CURRENCY", currency.trimmed());
        view->put("MISCCHARGE", strChargeCode.trimmed());
        // The code is checked before the element is touched, so an invalid entry leaves the charge
        // at that index unchanged.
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
        // Overwrites whatever description was there, unlike Get_MiscChargeInfo, because a newly
        // entered code brings its own text. Nothing is saved here; the element reaches the
        // database through AddNew_MiscCharge or Update_MiscChargeInfo.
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
