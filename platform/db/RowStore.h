#pragma once
// Internal: the rows of a record set and of its clones. Values sit in fixed-size chunks of
// row-major QVariants, so loading never reallocates what it already holds.
#include "ConnectionState.h"
#include "Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace adodb::detail {

struct RowStore {
    static constexpr int kChunkRows = 256;

    QList<FieldInfo> fields;
    QStringList sourceTables;   // per field: the table it was read from (folded), or ""
    QHash<QString, int> byName; // folded name -> field index
    int columns = 0;
    int rowCount = 0; // rows ever appended, deleted ones included
    std::vector<std::unique_ptr<QVariant[]>> chunks;
    std::vector<char> deleted;

    void addField(const FieldInfo& info, const QString& sourceTable = {}) {
        byName.insert(fold(info.name), int(fields.size()));
        fields.append(info);
        sourceTables.append(sourceTable);
        columns = int(fields.size());
    }
    int indexOf(const QString& name) const { return byName.value(fold(name), -1); }
    QVariant* row(int r) {
        return chunks[size_t(r / kChunkRows)].get() + (r % kChunkRows) * columns;
    }
    const QVariant* row(int r) const {
        return chunks[size_t(r / kChunkRows)].get() + (r % kChunkRows) * columns;
    }
    // Appends a row of default (invalid) values and returns its index.
    int appendRow() {
        if (rowCount % kChunkRows == 0)
            chunks.push_back(std::make_unique<QVariant[]>(size_t(kChunkRows) * size_t(columns)));
        deleted.push_back(0);
        return rowCount++;
    }
    void fillNulls(int r) {
        QVariant* values = row(r);
        for (int i = 0; i < columns; ++i)
            values[i] = nullOf(fields[i].type);
    }
};

// Where the changes of an editable connected set go: the table, each field's column in it
// (-1 for fields that are not columns of the table) and the fields holding the primary key.
struct UpdateTarget {
    std::shared_ptr<TableInfo> table;
    std::vector<int> columnOfField;
    std::vector<int> keyFields;
};

} // namespace adodb::detail
