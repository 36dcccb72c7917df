// Bill-to and ship-to addresses of a quote, as record sets shaped like tables BillTo and ShipTo.
#include "modGeneral_quote.h"
#include "modGeneral_support.h"

#include "platform/runtime/Null.h"

namespace bvreport::modGeneral {
using namespace support;

namespace {

struct AddressTable {
    const char* procedure; // of the read of the quote's own row
    const char* table;
    const char* key;
    const char* prefix;
    bool shipTo;
};
const AddressTable kBillTo{"Fetch_BVBillTo", "BillTo", "BillToID", "bt", false};
const AddressTable kShipTo{"Fetch_BVShipTo", "ShipTo", "ShipToID", "st", true};

// An address column (after the table's prefix) and what fills it: the ERP customer's field
// (AR0024), the ship-to location's (AR0023) and the own customer's column (null: none).
struct AddressField {
    const char* stem;
    const char* customerField;
    const char* locationField;
    const char* ownColumn;
};
const AddressField kAddressFields[] = {
    {"Name", "NAMECUST", "NAMELOCN", "cuFullName"},
    {"Address1", "TEXTSTRE1", "TEXTSTRE1", "cuAddress1"},
    {"Address2", "TEXTSTRE2", "TEXTSTRE2", "cuAddress2"},
    {"Address3", "TEXTSTRE3", "TEXTSTRE3", "cuAddress3"},
    {"Address4", "TEXTSTRE4", "TEXTSTRE4", "cuAddress4"},
    {"City", "NAMECITY", "NAMECITY", "cuCity"},
    {"ProvState", "CODESTTE", "CODESTTE", "cuProvState"},
    {"Country", "CODECTRY", "CODECTRY", "cuCountry"},
    {"PCZip", "CODEPSTL", "CODEPSTL", "cuPCZip"},
    {"Phone", "TEXTPHON1", "TEXTPHON1", "cuPhone"},
    {"Fax", "TEXTPHON2", "TEXTPHON2", "cuFax"},
    {"Contact", "NAMECTAC", "NAMECTAC", "cuContact"},
    {"Instructions", nullptr, "SPCLINST", nullptr}, // ship-to only
};

QString column(const AddressTable& table, const char* stem) {
    return QLatin1String(table.prefix) + QLatin1String(stem);
}

void fetchOwnRow(const AddressTable& table, adodb::Recordset& rs, int id) {
    rs = adodb::Recordset();
    reporter().run(procedureText(table.procedure), [&] {
        rs = openDetached(QStringLiteral("SELECT * FROM %1 WHERE (%2 = ?)")
                              .arg(QLatin1String(table.table), QLatin1String(table.key)),
                          {id}, adodb::LockType::Optimistic);
        if (!isEmptySet(rs)) rs.moveFirst();
    });
}

// A set that is not open becomes an empty one of the table with one new row.
void ensureRow(const AddressTable& table, adodb::Recordset& rs) {
    if (rs.isOpen()) return;
    fetchOwnRow(table, rs, -1);
    if (rs.isOpen()) rs.addNew();
}

// Fields of an ERP view into the current row, trimmed; byLocation picks the location's fields.
void assignFromView(const AddressTable& table, adodb::Recordset& rs, const erp::View& view,
                    bool byLocation) {
    for (const AddressField& f : kAddressFields) {
        const char* field = byLocation ? f.locationField : f.customerField;
        if (!field) continue;
        rs.setValue(column(table, f.stem), text(view, field));
    }
}

void fetchErpAddress(const AddressTable& table, const char* procedure,
                     const QString& customerNumber, adodb::Recordset& rs, const QString& location) {
    // Without a number there is no address: the set stays as it was.
    if (customerNumber.trimmed().isEmpty()) return;
    ensureRow(table, rs);
    reporter().run(procedureText(procedure), [&] {
        const bool byLocation = table.shipTo && !location.trimmed().isEmpty();
        auto view = byLocation ? openView("AR0023", "AR") : openView("AR0024", "AR");
        QList<std::pair<QString, QVariant>> keys{{"IDCUST", customerNumber}};
        if (byLocation) keys.append({"IDCUSTSHPT", location});
        if (readByKey(*view, keys)) {
            if (byLocation) rs.setValue("stCode", location.trimmed());
            assignFromView(table, rs, *view, byLocation);
        }
        view->close();
    });
}

void fetchOwnCustomer(const AddressTable& table, const char* procedure, int customerId,
                      adodb::Recordset& rs) {
    ensureRow(table, rs);
    reporter().run(procedureText(procedure), [&] {
        adodb::Recordset customer = openDetached(
            QStringLiteral("SELECT * FROM Customer WHERE (CustomerID = ?)"), {customerId});
        if (isEmptySet(customer)) return;
        for (const AddressField& f : kAddressFields) {
            if (!f.ownColumn) continue;
            const QVariant value = customer.value(QLatin1String(f.ownColumn));
            // A column that holds nothing stays Null in the address too.
            if (!runtime::isNull(value))
                rs.setValue(column(table, f.stem), runtime::toText(value).trimmed());
        }
    });
}

} // namespace

void Fetch_BVBillTo(adodb::Recordset& rs, int billToId) {
    fetchOwnRow(kBillTo, rs, billToId);
}

void Fetch_BVShipTo(adodb::Recordset& rs, int shipToId) {
    fetchOwnRow(kShipTo, rs, shipToId);
}

void Fetch_ACCPACBillTo(const QString& customerNumber, adodb::Recordset& rs) {
    fetchErpAddress(kBillTo, "Fetch_ACCPACBillTo", customerNumber, rs, QString());
}

void Fetch_ACCPACShipTo(const QString& customerNumber, adodb::Recordset& rs,
                        const QString& shipToLocation) {
    fetchErpAddress(kShipTo, "Fetch_ACCPACShipTo", customerNumber, rs, shipToLocation);
}

void Fetch_BVBDefaultAddress(int customerId, adodb::Recordset& rs) {
    fetchOwnCustomer(kBillTo, "Fetch_BVBDefaultAddress", customerId, rs);
}

void Fetch_BVSDefaultAddress(int customerId, adodb::Recordset& rs) {
    fetchOwnCustomer(kShipTo, "Fetch_BVSDefaultAddress", customerId, rs);
}

} // namespace bvreport::modGeneral
