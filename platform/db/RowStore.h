#pragma once
// Internal: the rows of a record set and of its clones, held column by column in the values'
// own form (numbers, flags and dates as 8-byte cells, texts in a UTF-16 arena), so a large
// set takes little more memory than its data. A QVariant is made only when a value is read.
#include "ConnectionState.h"
#include "Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace adodb::detail {

class Column; // RowStore.cpp

struct RowStore {
    RowStore();
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    QList<FieldInfo> fields;
    QStringList sourceTables;   // per field: the table it was read from (folded), or ""
    QHash<QString, int> byName; // folded name -> field index
    int columns = 0;
    int rowCount = 0; // rows ever appended, deleted ones included
    std::vector<char> deleted;

    void addField(const FieldInfo& info, const QString& sourceTable = {});
    int indexOf(const QString& name) const { return byName.value(fold(name), -1); }

    // Appends a row whose values are still to be set and returns its index.
    int appendRow();
    // A value as it was stored: the same type, Null with the same type, texts null or empty
    // as they came.
    QVariant value(int row, int field) const;
    bool isNull(int row, int field) const;
    void setValue(int row, int field, const QVariant& value);
    // The same for values already of a type, without making a QVariant first.
    void setInt(int row, int field, int value);
    void setBool(int row, int field, bool value);
    void setDate(int row, int field, QDate value);
    void setDateTime(int row, int field, const QDateTime& value);
    // Sets every value of a row to its field's typed Null.
    void fillNulls(int row);
    // Gives back the room kept for more rows (after loading).
    void squeeze();

private:
    std::vector<std::unique_ptr<Column>> m_data;
};

// Where the changes of an editable connected set go: the table, each field's column in it
// (-1 for fields that are not columns of the table) and the fields holding the primary key.
struct UpdateTarget {
    std::shared_ptr<TableInfo> table;
    std::vector<int> columnOfField;
    std::vector<int> keyFields;
};

} // namespace adodb::detail
