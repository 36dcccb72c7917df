#pragma once
// The columns of the quote database's records, each listed once: the type and width a value is
// written with and what the column fills. They drive reading, inserting and updating.

#include "QuoteDb.h"

#include "common/QuoteInformation.h"
#include "common/RecordColumns.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <span>
#include <variant>

namespace quotedb {

// What a column takes part in.
enum Use : unsigned {
    kRead = 1,   // read into its record
    kInsert = 2, // written by an insert
    kUpdate = 4, // written by an update
    kKey = 8,    // names the row an update writes
    kAll = kRead | kInsert | kUpdate,
};

// How a text member holds its column: as stored, trimmed when read, or in clear while the
// column holds it scrambled (a blank member is stored blank).
enum class Form { Plain, Trimmed, Scrambled };

template <class R> using Member = common::Member<R>;

// A column and the member of record R that holds it.
template <class R> struct Column {
    const char* name;
    adodb::DataType type;
    int size; // texts: the column's width, which a longer value is cut to when written
    Member<R> member;
    unsigned use = kAll;
    const char* parameter = nullptr; // its name in the setup library's functions, when not name
    Form form = Form::Plain;
};

// Table Quote, in member order; CustName and quDiscount have no member.
extern const std::span<const Column<bvQuoteInformation>> kQuoteColumns;
// Quote.quUpdQuota, read only in the configuration with quotas and written by no insert.
extern const Column<bvQuoteInformation> kQuoteUpdQuota;
// Table DMiscCharge.
extern const std::span<const Column<bvMiscChargeInformation>> kChargeColumns;

// Table Details: the columns of g_rsDetails, in table order, with what a Null of the line
// becomes before it is written (invalid: it stays Null).
struct DetailColumn {
    const char* name;
    adodb::DataType type;
    int size;
    unsigned use;
    QVariant whenNull;
};
extern const std::span<const DetailColumn> kDetailColumns;
// A column of kDetailColumns by its name as a string, made once: each line written names every
// column, often more than once.
const QString& columnName(const DetailColumn& column);
// A new, empty, detached set with the columns of Details, made without the database.
adodb::Recordset emptyDetailSet();

// Tables BillTo and ShipTo, and the setup library's functions that read a row by its key and
// copy it.
struct AddressTable {
    const char* table;     // BillTo / ShipTo
    const char* key;       // BillToID / ShipToID
    const char* prefix;    // bt / st of its address columns
    const char* parameter; // BTID / STID, the key in the functions
    const char* readFunction;
    const char* copyFunction;
    bool shipTo;
};
extern const AddressTable kBillToTable;
extern const AddressTable kShipToTable;
// Their address columns, named after the prefix, with the fields of the ERP customer (AR0024)
// and ship-to location (AR0023) and the column of the own customer that fill them (null: none).
struct AddressColumn {
    const char* stem;
    bool shipToOnly;
    const char* customerField;
    const char* locationField;
    const char* ownCustomerColumn;
};
extern const std::span<const AddressColumn> kAddressColumns;
// The address columns of a table, in table order.
QStringList addressColumns(const AddressTable& table);
// A new copy of a saved bill-to (ship-to) row; its key, 0 when there is none to copy (key 0).
int copyAddressRow(const AddressTable& table, int key);

// Table Items: the columns an own item gives its line as they are (texts trimmed).
struct ItemColumn {
    const char* name;
    const char* lineColumn;
    adodb::DataType type;
};
extern const std::span<const ItemColumn> kItemLineColumns;

// Table CommIns, in table order.
extern const QStringList kCommInsColumns;

// ---- Writing

// The columns a write names and the parameters that carry their values, in the same order.
struct Values {
    QStringList columns;
    Params params;

    void add(const QString& column, Param param);
};

// The parameter of a value for a column of that type and width.
Param columnParam(const QString& name, adodb::DataType type, int size, const QVariant& value);
// "INSERT INTO t (a,b) VALUES (?,?)"; "?,?" for n columns.
QString insertStatement(const QString& table, const QStringList& columns);
QString markers(qsizetype count);
// The statement that inserts the values as a row of the table, on both engines.
Query insertQuery(const QString& table, const Values& values);
// Inserts rows that name the same columns, many rows to a statement: a statement of its own
// costs a row more than its work. The caller holds the transaction.
void insertRows(const QString& table, const QList<Values>& rows);
// The statement that writes the values into the row of the table that the keys name
// ("UPDATE t SET a=?,b=? WHERE (k=?)"), on both engines.
Query updateQuery(const QString& table, const Values& values, const Values& keys);

// The columns of the current row of g_rsDetails that take part in use.
Values lineValues(unsigned use);

namespace detail {
void readField(adodb::Recordset& rs, const char* name, Form form, QString& target);
void readField(adodb::Recordset& rs, const char* name, Form form, int& target);
void readField(adodb::Recordset& rs, const char* name, Form form, short& target);
void readField(adodb::Recordset& rs, const char* name, Form form, double& target);
void readField(adodb::Recordset& rs, const char* name, Form form, bool& target);
void readField(adodb::Recordset& rs, const char* name, Form form, QDateTime& target);
QVariant storedValue(const QString& value, Form form);
template <class T> QVariant storedValue(T value, Form) {
    return QVariant::fromValue(value);
}
inline QVariant storedValue(short value, Form) {
    return int(value);
}
} // namespace detail

// The columns of a record that take part in use.
template <class R> Values values(std::span<const Column<R>> table, const R& record, unsigned use) {
    Values out;
    for (const Column<R>& c : table) {
        if ((c.use & use) == 0) continue;
        const QVariant value = std::visit(
            [&](auto member) { return detail::storedValue(record.*member, c.form); }, c.member);
        out.add(
            QLatin1String(c.name),
            columnParam(QLatin1String(c.parameter ? c.parameter : c.name), c.type, c.size, value));
    }
    return out;
}

// ---- Reading: a Null column leaves its member as it was.

template <class R> void readColumn(adodb::Recordset& rs, const Column<R>& column, R& record) {
    std::visit(
        [&](auto member) { detail::readField(rs, column.name, column.form, record.*member); },
        column.member);
}

// The readable columns of the current row, in table order.
template <class R> void readRow(adodb::Recordset& rs, std::span<const Column<R>> table, R& record) {
    for (const Column<R>& c : table)
        if (c.use & kRead) readColumn(rs, c, record);
}

} // namespace quotedb
