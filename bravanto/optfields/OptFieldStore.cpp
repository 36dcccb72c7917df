#include "OptFieldStore.h"

#include "bravanto/shell/modGeneral_display.h"
#include "platform/db/Types.h"

namespace optfields {

namespace {

using adodb::DataType;
using quotedb::Param;

QString text(const adodb::Recordset& rows, const char* column) {
    const QVariant value = rows.value(QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString();
}

// The function of the kind: "sprOptFieldARAll" for "sprOptField{}All".
QString functionName(RecordKind kind, const char* pattern) {
    return QString::fromLatin1(pattern).replace(QLatin1String("{}"),
                                                QLatin1String(namesOf(kind).suffix));
}

Param ownerParam(RecordKind kind, const QVariant& id) {
    return {QString::fromLatin1(namesOf(kind).owner), DataType::Integer, 0, id.toInt()};
}

// An order's update writes a date that shows as none (before 1900) as the empty date.
QVariant updatedDate(RecordKind kind, const adodb::Recordset& rows) {
    QVariant date = rows.value("ofVDate");
    if (kind != RecordKind::Order) return date;
    QVariant shown = date;
    return modGeneral::Display_Date(shown).isEmpty() ? QVariant() : date;
}

} // namespace

adodb::Recordset readRows(RecordKind kind, Scheme scheme, int ownerId) {
    const KindNames& names = namesOf(kind);
    const bool older = scheme == Scheme::Optional52;
    const QString table = QString::fromLatin1(older ? names.table52 : names.tableFields);
    const quotedb::Query query{
        functionName(kind, older ? "sprOptional{}52All" : "sprOptField{}All"),
        "SELECT * FROM " + table + " WHERE (" + names.owner + " = ?) ORDER BY " +
            (older ? "optNumber" : "OptField"),
        {{QString::fromLatin1(names.parameter), DataType::Integer, 0, ownerId}}};
    adodb::Recordset rows = quotedb::open(query, adodb::LockType::Optimistic);
    rows.disconnect();
    return rows;
}

void insertRow(RecordKind kind, Scheme scheme, adodb::Recordset& rows) {
    const KindNames& names = namesOf(kind);
    const QVariant owner = rows.value(names.owner);
    if (scheme == Scheme::Optional52) {
        quotedb::execute({functionName(kind, "insNewOptional{}52"),
                          QString("INSERT INTO ") + names.table52 + " (" + names.owner +
                              ",optNumber,optName,optTable,optValue,optDesc) VALUES (?,?,?,?,?,?)",
                          {ownerParam(kind, owner),
                           {"optNumber", DataType::SmallInt, 0, rows.value("optNumber").toInt()},
                           {"optName", DataType::Text, 50, text(rows, "optName")},
                           {"optTable", DataType::Text, 10, text(rows, "optTable")},
                           {"optValue", DataType::Text, 50, text(rows, "optValue")},
                           {"optDesc", DataType::Text, 60, text(rows, "optDesc")}}});
        return;
    }
    quotedb::execute({functionName(kind, "insNewOptField{}"),
                      QString("INSERT INTO ") + names.tableFields + " (" + names.owner +
                          ",OptField,ofType,ofValue,ofVDate,ofLength) VALUES (?,?,?,?,?,?)",
                      {ownerParam(kind, owner),
                       {"OtpField", DataType::Text, 12, text(rows, "OptField")},
                       {"ofType", DataType::SmallInt, 0, rows.value("ofType").toInt()},
                       {"ofValue", DataType::Text, 60, text(rows, "ofValue")},
                       quotedb::dateParam("OfVDate", rows.value("ofVDate")),
                       {"ofLength", DataType::SmallInt, 0, rows.value("ofLength").toInt()}}});
}

void updateRow(RecordKind kind, Scheme scheme, adodb::Recordset& rows) {
    const KindNames& names = namesOf(kind);
    const QVariant owner = rows.value(names.owner);
    if (scheme == Scheme::Optional52) {
        quotedb::execute({functionName(kind, "updOptional{}52"),
                          QString("UPDATE ") + names.table52 + " SET optValue=?,optDesc=? WHERE (" +
                              names.owner + "=?) AND (optNumber=?)",
                          {{"optValue", DataType::Text, 50, text(rows, "optValue")},
                           {"optDesc", DataType::Text, 60, text(rows, "optDesc")},
                           ownerParam(kind, owner),
                           {"optNumber", DataType::SmallInt, 0, rows.value("optNumber").toInt()}}});
        return;
    }
    quotedb::execute({functionName(kind, "updOptField{}"),
                      QString("UPDATE ") + names.tableFields + " SET ofValue=?,ofVDate=? WHERE (" +
                          names.owner + "=?) AND (OptField=?)",
                      {{"ofValue", DataType::Text, 60, text(rows, "ofValue")},
                       quotedb::dateParam("ofVDate", updatedDate(kind, rows)),
                       ownerParam(kind, owner),
                       {"OptField", DataType::Text, 12, text(rows, "OptField")}}});
}

quotedb::Query deleteFieldQuery(RecordKind kind, int ownerId, const QString& code) {
    const KindNames& names = namesOf(kind);
    return quotedb::text(QString("DELETE FROM ") + names.tableFields + " WHERE (" + names.owner +
                             " = ?) AND (OptField = ?)",
                         {ownerParam(kind, ownerId), {"OptField", DataType::Text, 0, code}});
}

QList<quotedb::Query> deleteAllQueries(RecordKind kind, int ownerId) {
    const KindNames& names = namesOf(kind);
    QList<quotedb::Query> queries;
    for (const char* table : {names.table52, names.tableFields})
        queries.append(
            quotedb::text(QString("DELETE FROM ") + table + " WHERE (" + names.owner + " = ?)",
                          {ownerParam(kind, ownerId)}));
    return queries;
}

} // namespace optfields
