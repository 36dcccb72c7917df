// The own customer created in the ERP (AR0024 with its AR0400 optional fields), then marked
// exported and its quotes moved to the ERP customer in one transaction.
#include "ExportSupport.h"
#include "OwnExport.h"
#include "modGeneral_export.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"

#include "platform/runtime/Null.h"

#include <memory>

namespace modGeneral {
using namespace exporting;

namespace {

struct CustomerField {
    const char* erp;
    const char* column;
};

// The customer's fields in the order they are put, all trimmed texts.
constexpr CustomerField kCustomerFields[] = {
    {"TEXTSNAM", "cuShortName"},  {"NAMECUST", "cuFullName"},  {"TEXTSTRE1", "cuAddress1"},
    {"TEXTSTRE2", "cuAddress2"},  {"TEXTSTRE3", "cuAddress3"}, {"TEXTSTRE4", "cuAddress4"},
    {"NAMECITY", "cuCity"},       {"CODESTTE", "cuProvState"}, {"CODECTRY", "cuCountry"},
    {"CODEPSTL", "cuPCZip"},      {"TEXTPHON1", "cuPhone"},    {"TEXTPHON2", "cuFax"},
    {"CODETERR", "cuTerritory"},  {"NAMECTAC", "cuContact"},   {"EMAIL1", "cuEmail1"},
    {"EMAIL2", "cuEmail2"},       {"IDGRP", "cuGroupCode"},    {"IDACCTSET", "cuAccountSet"},
    {"CODECURN", "cuCurCode"},    {"PRICLIST", "cuPriceList"}, {"CODETERM", "cuTermsCode"},
    {"CODETAXGRP", "cuTaxGroup"},
};

constexpr Fixed52Fields kCustomer52Fields = {"TEXTOPFL1", "TEXTOPFL2", "TEXTOPFL3", "TEXTOPFL4",
                                             "TEXTOPFL5", "TEXTOPFL6", "DATEOPFL1", "AMTOPFL1"};

// Puts column n (1 to 5) into field n when it is not blank.
void putNumbered(Steps& step, erp::View& view, adodb::Recordset& rs, const char* field,
                 const char* column) {
    for (int n = 1; n <= 5; ++n) {
        const QVariant value = rs.value(QLatin1String(column) + QString::number(n));
        if (runtime::toText(value).trimmed().isEmpty()) continue;
        step([&] { view.put(QLatin1String(field) + QString::number(n), value); });
    }
}

void putOptionalFields(Steps& step, erp::View& customer, erp::View* values,
                       adodb::Recordset& rows) {
    if (quotestore::defaultsInt("mdOptFieldsAR") != 1 || !hasRows(rows)) return;
    const bool older = isOldScheme(g_strVersionAR);
    if (!older && !values) return;
    step([&] { rows.moveFirst(); });
    while (!rows.eof()) {
        if (older) {
            step([&] { putFixed52(customer, kCustomer52Fields, rows); });
        } else {
            step([&] { prepareRecord(*values, true); });
            step([&] { putTrimmed(*values, "OPTFIELD", rows.value("OptField")); });
            step([&] { putOptionalValue(*values, rows); });
            step([&] { values->insert(); });
        }
        step([&] { rows.moveNext(); });
    }
}

} // namespace

// Under the customer's claim, from what the database holds. A customer an earlier run sent is
// looked for in the ERP and recorded when there, never made twice; the mark and the move of its
// quotes are one transaction, so a customer recorded exported has its quotes moved.
transfer::ownexport::Outcome Export_CustomerDetails(adodb::Recordset& rsCustomer,
                                                    adodb::Recordset& rsOptFields) {
    const QString procedure = QStringLiteral("modGeneral.Export_CustomerDetails");
    const int id = runtime::toLong(rsCustomer.value("CustomerID"));
    const QVariant number = rsCustomer.value("CustomerNumber");
    const QString customerNumber = runtime::toText(number).trimmed();
    transfer::ownexport::Export run(transfer::ownexport::Record::Customer, id, customerNumber);
    if (!run.start(procedure)) return run.outcome(false);
    // A refused mark is reported under the procedure of the write that failed.
    QString markProcedure = QStringLiteral("modGeneral.Update_CustomerExport");
    const auto marks = [&] {
        Update_CustomerExport(id);
        markProcedure = QStringLiteral("modGeneral.Update_AllAccpacID");
        Update_AllAccpacID(id, customerNumber);
    };
    if (run.exported()) {
        // Exported elsewhere, or by a run that stopped before its quotes were moved: those
        // still naming the own customer go to the ERP customer now.
        if (runtime::toLong(rsCustomer.value("Exported")) == 0) run.tellExportedElsewhere();
        return run.outcome(run.record(QStringLiteral("modGeneral.Update_AllAccpacID"),
                                      [&] { Update_AllAccpacID(id, customerNumber, true); }));
    }
    Steps step(procedure);
    const bool newer = isNewScheme(g_strVersionAR);
    std::unique_ptr<erp::View> customer, values;
    bool inErp = false;
    step.run([&] {
        step([&] { customer = currentSession().openView("AR0024", "AR"); });
        if (newer) {
            step([&] { values = currentSession().openView("AR0400", "AR"); });
            step([&] {
                customer->compose({values.get()});
                values->compose({customer.get()});
            });
        }
        step([&] { prepareRecord(*customer, newer); });
        bool held = false;
        step([&] {
            putTrimmed(*customer, "IDCUST", number, false);
            held = customer->read();
        });
        // An earlier run sent it and could not record that: it is recorded now.
        if (run.sent() && held) {
            inErp = true;
            return;
        }
        step([&] { run.sending(customerNumber); });
        step([&] { putTrimmed(*customer, "IDCUST", number); });
        for (const CustomerField& f : kCustomerFields)
            step([&] { putTrimmed(*customer, f.erp, rsCustomer.value(f.column)); });
        step([&] { putStored(*customer, "CUSTTYPE", rsCustomer.value("cuCustType")); });
        if (currentSession().company().multicurrency != 0)
            step([&] { putTrimmed(*customer, "IDRATETYPE", rsCustomer.value("cuRateType")); });
        putNumbered(step, *customer, rsCustomer, "TAXSTTS", "cuTaxClass");
        putNumbered(step, *customer, rsCustomer, "IDTAXREGI", "cuRegNumber");
        putOptionalFields(step, *customer, values.get(), rsOptFields);
        step([&] { customer->insert(); });
        inErp = true;
        step([&] { customer->close(); });
    });
    if (!inErp) {
        run.notSent();
        return run.outcome(false);
    }
    // Not recorded: the next export finds the ERP customer and records it.
    return run.outcome(run.record(markProcedure, marks));
}

void Update_CustomerExport(int customerId) {
    quotedb::execute(
        quotedb::text(QStringLiteral("UPDATE Customer SET Exported=1 WHERE (CustomerID=?)"),
                      {{"CustomerID", adodb::DataType::Integer, 0, customerId}}));
}

// A write of each of the customer's quotes: a workstation that holds one of them is told at its
// save instead of setting the own customer back.
void Update_AllAccpacID(int customerId, const QString& customerNumber, bool onlyOwn) {
    quotedb::execute(quotedb::text(
        QStringLiteral("UPDATE Quote SET AccPacID=?, CustFrom=0, quVersion=quVersion+1 WHERE "
                       "(CustomerID=?") +
            (onlyOwn ? QStringLiteral(" AND CustFrom=1)") : QStringLiteral(")")),
        {{"AccPacID", adodb::DataType::Text, 0, customerNumber.trimmed()},
         {"CustomerID", adodb::DataType::Integer, 0, customerId}}));
}

} // namespace modGeneral
