// The bill-to and ship-to records of a quote: its saved rows, the ERP customer or ship-to
// location, or the own customer.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

namespace modGeneral {

namespace {

using quotedb::AddressTable;
using quotedb::kBillToTable;
using quotedb::kShipToTable;

// A new, connected set with the saved row of that key (none for -1).
void fetchSaved(const AddressTable& family, adodb::Recordset& rs, int key) {
    rs = adodb::Recordset(); // gone even when the read fails
    rs = quotedb::open({QLatin1String(family.readFunction),
                        QStringLiteral("SELECT * FROM %1 WHERE (%2 = ?)")
                            .arg(QLatin1String(family.table), QLatin1String(family.key)),
                        {{QLatin1String(family.parameter), adodb::DataType::Integer, 0, key}}},
                       adodb::LockType::Optimistic);
    if (!(rs.bof() && rs.eof())) rs.moveFirst();
}

// The set an ERP or own-customer address goes into: the caller's, or a new empty one with one
// new record. The empty set comes from the saved-row read, which tells its own failure; the
// record then cannot be added, which is the address's.
void ensureRecord(const AddressTable& family, adodb::Recordset& rs) {
    if (rs.isOpen()) return;
    if (family.shipTo)
        Fetch_BVShipTo(rs, -1);
    else
        Fetch_BVBillTo(rs, -1);
    rs.addNew();
}

void set(adodb::Recordset& rs, const AddressTable& family, const char* stem,
         const QVariant& value) {
    rs.setValue(QLatin1String(family.prefix) + QLatin1String(stem),
                runtime::toText(value).trimmed());
}

// The address of an ERP customer (AR0024) or ship-to location (AR0023).
void setFromERP(adodb::Recordset& rs, const AddressTable& family, const erp::View& view,
                bool location) {
    for (const quotedb::AddressColumn& c : quotedb::kAddressColumns) {
        const char* field = location ? c.locationField : c.customerField;
        if (field && (family.shipTo || !c.shipToOnly))
            set(rs, family, c.stem, view.get(QLatin1String(field)));
    }
}

void fetchOwnCustomer(const AddressTable& family, int customerId, adodb::Recordset& rs) {
    ensureRecord(family, rs);
    adodb::Recordset customer = quotedb::open({"sprCustomerOneID",
                                               "SELECT * FROM Customer WHERE (CustomerID = ?)",
                                               {{"CID", adodb::DataType::Integer, 0, customerId}}});
    if (customer.bof() && customer.eof()) return;
    customer.moveFirst();
    // A Null column leaves its field alone.
    for (const quotedb::AddressColumn& c : quotedb::kAddressColumns) {
        if (!c.ownCustomerColumn) continue;
        const QVariant value = customer.value(QLatin1String(c.ownCustomerColumn));
        if (!runtime::isNull(value)) set(rs, family, c.stem, value);
    }
}

} // namespace

void Fetch_BVBillTo(adodb::Recordset& rs, const int& lngBillToID) {
    reporter().run("modGeneral.Fetch_BVBillTo", [&] { fetchSaved(kBillToTable, rs, lngBillToID); });
}

void Fetch_BVShipTo(adodb::Recordset& rs, const int& lngShipToID) {
    reporter().run("modGeneral.Fetch_BVShipTo", [&] { fetchSaved(kShipToTable, rs, lngShipToID); });
}

void Fetch_ACCPACBillTo(const QString& strCustomer, adodb::Recordset& rs) {
    const QString customer = strCustomer.trimmed();
    if (customer.isEmpty()) return;
    reporter().runErp("modGeneral.Fetch_ACCPACBillTo", [&] {
        ensureRecord(kBillToTable, rs);
        const auto view = currentSession().openView("AR0024", "AR");
        view->put("IDCUST", customer);
        if (view->read()) setFromERP(rs, kBillToTable, *view, false);
        view->close();
    });
}

void Fetch_ACCPACShipTo(const QString& strCustomer, adodb::Recordset& rs,
                        const QString& strLocation) {
    const QString customer = strCustomer.trimmed();
    if (customer.isEmpty()) return;
    reporter().runErp("modGeneral.Fetch_ACCPACShipTo", [&] {
        ensureRecord(kShipToTable, rs);
        const QString location = strLocation.trimmed();
        if (!location.isEmpty()) {
            // A location the ERP does not know fills nothing: no fall-back to the customer.
            const auto view = currentSession().openView("AR0023", "AR");
            view->put("IDCUST", customer);
            view->put("IDCUSTSHPT", location);
            if (view->read()) {
                rs.setValue("stCode", location);
                setFromERP(rs, kShipToTable, *view, true);
            }
            view->close();
        } else {
            const auto view = currentSession().openView("AR0024", "AR");
            view->put("IDCUST", customer);
            if (view->read()) setFromERP(rs, kShipToTable, *view, false);
            view->close();
        }
    });
}

void Fetch_BVBDefaultAddress(const int& lngCustomerID, adodb::Recordset& rs) {
    reporter().run("modGeneral.Fetch_BVBDefaultAddress",
                   [&] { fetchOwnCustomer(kBillToTable, lngCustomerID, rs); });
}

void Fetch_BVSDefaultAddress(const int& lngCustomerID, adodb::Recordset& rs) {
    reporter().run("modGeneral.Fetch_BVSDefaultAddress",
                   [&] { fetchOwnCustomer(kShipToTable, lngCustomerID, rs); });
}

} // namespace modGeneral
