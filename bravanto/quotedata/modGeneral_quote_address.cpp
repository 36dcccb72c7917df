// The bill-to and ship-to records of a quote: its saved rows, the ERP customer or ship-to
// location, or the own customer.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "modGeneral_quote_support.h"

#include "platform/db/Command.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

namespace modGeneral {

using namespace quote;

namespace {

struct AddressFamily {
    const char* table;     // BillTo / ShipTo
    const char* key;       // BillToID / ShipToID
    const char* procedure; // sprBillToOne / sprShipToOne
    const char* parameter; // BTID / STID
    const char* prefix;    // bt / st
};

const AddressFamily kBillTo{"BillTo", "BillToID", "sprBillToOne", "BTID", "bt"};
const AddressFamily kShipTo{"ShipTo", "ShipToID", "sprShipToOne", "STID", "st"};

// A new, connected set with the saved row of that key (none for -1).
void fetchSaved(const AddressFamily& family, adodb::Recordset& rs, int key) {
    rs = adodb::Recordset();
    if (g_intEngine == adodb::eDBSQLServer) {
        adodb::Command cmd(quoteConnection(), QLatin1String(family.procedure),
                           adodb::CommandType::StoredProc);
        cmd.createParameter(QLatin1String(family.parameter), adodb::DataType::Integer,
                            adodb::ParameterDirection::Input, 0, key);
        rs.open(cmd, adodb::LockType::Optimistic);
    } else if (g_intEngine == adodb::eDBPervasive) {
        rs.open(QStringLiteral("SELECT * FROM %1 WHERE (%2 = ?)")
                    .arg(QLatin1String(family.table), QLatin1String(family.key)),
                quoteConnection(), adodb::LockType::Optimistic, {key});
    }
    if (!(rs.bof() && rs.eof())) rs.moveFirst();
}

// The set an ERP or own-customer address goes into: the caller's, or a new empty one with one
// new record.
void ensureRecord(const AddressFamily& family, adodb::Recordset& rs) {
    if (rs.isOpen()) return;
    fetchSaved(family, rs, -1);
    rs.addNew();
}

void set(adodb::Recordset& rs, const AddressFamily& family, const char* column,
         const QVariant& value) {
    rs.setValue(QLatin1String(family.prefix) + QLatin1String(column),
                runtime::toText(value).trimmed());
}

// The name and address of an ERP customer (AR0024) or ship-to location (AR0023).
void setFromERP(adodb::Recordset& rs, const AddressFamily& family, const erp::View& view,
                const char* nameField) {
    set(rs, family, "Name", view.get(QLatin1String(nameField)));
    set(rs, family, "Address1", view.get("TEXTSTRE1"));
    set(rs, family, "Address2", view.get("TEXTSTRE2"));
    set(rs, family, "Address3", view.get("TEXTSTRE3"));
    set(rs, family, "Address4", view.get("TEXTSTRE4"));
    set(rs, family, "City", view.get("NAMECITY"));
    set(rs, family, "ProvState", view.get("CODESTTE"));
    set(rs, family, "Country", view.get("CODECTRY"));
    set(rs, family, "PCZip", view.get("CODEPSTL"));
    set(rs, family, "Phone", view.get("TEXTPHON1"));
    set(rs, family, "Fax", view.get("TEXTPHON2"));
    set(rs, family, "Contact", view.get("NAMECTAC"));
}

void fetchOwnCustomer(const AddressFamily& family, int customerId, adodb::Recordset& rs) {
    ensureRecord(family, rs);
    adodb::Recordset customer;
    if (g_intEngine == adodb::eDBSQLServer) {
        adodb::Command cmd(quoteConnection(), "sprCustomerOneID", adodb::CommandType::StoredProc);
        cmd.createParameter("CID", adodb::DataType::Integer, adodb::ParameterDirection::Input, 0,
                            customerId);
        customer.open(cmd);
    } else if (g_intEngine == adodb::eDBPervasive) {
        customer.open("SELECT * FROM Customer WHERE (CustomerID = ?)", quoteConnection(),
                      adodb::LockType::ReadOnly, {customerId});
    }
    if (customer.bof() && customer.eof()) return;
    customer.moveFirst();
    // Lines 3 and 4 are not taken from the customer; a Null column leaves its field alone.
    const std::pair<const char*, const char*> map[] = {
        {"Name", "cuFullName"},  {"Address1", "cuAddress1"},   {"Address2", "cuAddress2"},
        {"City", "cuCity"},      {"ProvState", "cuProvState"}, {"Country", "cuCountry"},
        {"PCZip", "cuPCZip"},    {"Phone", "cuPhone"},         {"Fax", "cuFax"},
        {"Contact", "cuContact"}};
    for (const auto& [column, source] : map) {
        const QVariant value = customer.value(QLatin1String(source));
        if (!runtime::isNull(value)) set(rs, family, column, value);
    }
}

} // namespace

void Fetch_BVBillTo(adodb::Recordset& rs, const int& lngBillToID) {
    reporter().run("modGeneral.Fetch_BVBillTo", [&] { fetchSaved(kBillTo, rs, lngBillToID); });
}

void Fetch_BVShipTo(adodb::Recordset& rs, const int& lngShipToID) {
    reporter().run("modGeneral.Fetch_BVShipTo", [&] { fetchSaved(kShipTo, rs, lngShipToID); });
}

void Fetch_ACCPACBillTo(const QString& strCustomer, adodb::Recordset& rs) {
    const QString customer = strCustomer.trimmed();
    if (customer.isEmpty()) return;
    reporter().run("modGeneral.Fetch_ACCPACBillTo", [&] {
        ensureRecord(kBillTo, rs);
        const auto view = currentSession().openView("AR0024", "AR");
        view->put("IDCUST", customer);
        if (view->read()) setFromERP(rs, kBillTo, *view, "NAMECUST");
        view->close();
    });
}

void Fetch_ACCPACShipTo(const QString& strCustomer, adodb::Recordset& rs,
                        const QString& strLocation) {
    const QString customer = strCustomer.trimmed();
    if (customer.isEmpty()) return;
    reporter().run("modGeneral.Fetch_ACCPACShipTo", [&] {
        ensureRecord(kShipTo, rs);
        const QString location = strLocation.trimmed();
        if (!location.isEmpty()) {
            // A location the ERP does not know fills nothing: no fall-back to the customer.
            const auto view = currentSession().openView("AR0023", "AR");
            view->put("IDCUST", customer);
            view->put("IDCUSTSHPT", location);
            if (view->read()) {
                rs.setValue("stCode", location);
                setFromERP(rs, kShipTo, *view, "NAMELOCN");
                set(rs, kShipTo, "Instructions", view->get("SPCLINST"));
            }
            view->close();
        } else {
            const auto view = currentSession().openView("AR0024", "AR");
            view->put("IDCUST", customer);
            if (view->read()) setFromERP(rs, kShipTo, *view, "NAMECUST");
            view->close();
        }
    });
}

void Fetch_BVBDefaultAddress(const int& lngCustomerID, adodb::Recordset& rs) {
    reporter().run("modGeneral.Fetch_BVBDefaultAddress",
                   [&] { fetchOwnCustomer(kBillTo, lngCustomerID, rs); });
}

void Fetch_BVSDefaultAddress(const int& lngCustomerID, adodb::Recordset& rs) {
    reporter().run("modGeneral.Fetch_BVSDefaultAddress",
                   [&] { fetchOwnCustomer(kShipTo, lngCustomerID, rs); });
}

} // namespace modGeneral
