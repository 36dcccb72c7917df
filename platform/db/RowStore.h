#pragma once
// Internal: the rows of a record set and of its clones, held column by column in the values'
// own form (numbers, flags and dates in cells of their size, texts in a UTF-16 arena), so a large
// set takes little more memory than its data. A QVariant is made only when a value is read.
#include "ConnectionState.h"
#include "FieldInfo.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace adodb::detail {

class Column; // RowStore.cpp

class RowStore {
public:
    RowStore();
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // The table is the one the field was read from, or "" (computed fields, in-memory sets).
    void addField(const FieldInfo& info, const QString& sourceTable = {});
    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo& field(int index) const { return m_fields[index]; }
    // The width of a text field, once it is learnt from its table.
    void setDefinedSize(int field, int size) { m_fields[field].definedSize = size; }
    // The table a field was read from (case-folded), or "".
    const QString& sourceTable(int field) const { return m_sourceTables[field]; }
    // By name, without regard to case; -1 when there is none.
    int indexOf(const QString& name) const;
    int indexOf(QLatin1StringView name) const;
    // Fields that are a table's columns in the table's order take their names from the table's
    // own index (folded name -> column) instead of building one; the next added field drops it.
    void shareNameIndex(std::shared_ptr<const NameIndex> names);

    // Rows ever appended, deleted ones included; a deleted row keeps its index.
    int rowCount() const { return m_rowCount; }
    bool isDeleted(int row) const {
        return size_t(row) < m_deleted.size() && m_deleted[size_t(row)] != 0;
    }
    void markDeleted(int row);
    // Brings a deleted row back (a rolled-back delete).
    void restoreRow(int row);

    // Appends a row whose values are still to be set (each reads as Null until it is) and
    // returns its index.
    int appendRow() { return m_rowCount++; }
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
    // A text of Latin-1 bytes (ASCII as SQLite hands it).
    void setText(int row, int field, QLatin1StringView value);
    // Sets every value of a row to its field's typed Null.
    void fillNulls(int row);
    // Gives back the room kept for more rows (after loading).
    void squeeze();

private:
    const NameIndex& names() const;
    QList<FieldInfo> m_fields;
    QStringList m_sourceTables;
    // Built when a name is first asked for, or the table's own.
    mutable std::shared_ptr<const NameIndex> m_names;
    int m_rowCount = 0;
    std::vector<char> m_deleted; // by row, as far as the last deleted one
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
