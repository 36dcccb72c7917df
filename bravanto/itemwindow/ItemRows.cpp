// An item's rows of one table, in memory until the item's save.
#include "ItemRows.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "platform/db/Types.h"
#include "platform/runtime/Null.h"

namespace itemwindow {

// The three strings go into the SQL text as they stand, while values travel as parameters. Pass
// identifiers here, not typed text.
ItemRows::ItemRows(QString table, QString key, QString orderBy)
    : m_table(std::move(table)), m_key(std::move(key)), m_orderBy(std::move(orderBy)) {}

void ItemRows::load(int itemId) {
    m_newKeys.clear();
    // append() stamps this id on new rows.
    m_itemId = itemId;
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE ItemID = ?").arg(m_table);
    if (!m_orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + m_orderBy;
    adodb::Recordset rows =
        quotedb::open(quotedb::text(sql, {{"IID", adodb::DataType::Integer, 0, itemId}}),
                      adodb::LockType::Optimistic);
    rows.disconnect();
    m_rows = std::move(rows);
    if (m_rows.recordCount() > 0) m_rows.moveFirst();
}

void ItemRows::release() {
    m_rows = adodb::Recordset();
    m_newKeys.clear();
}

// A set that is not open counts as empty, so text() then gives "" and moveTo() throws.
int ItemRows::count() const {
    return m_rows.isOpen() ? m_rows.recordCount() : 0;
}

// Rows count from 1. The set has one current record, and each access by row moves it.
void ItemRows::moveTo(int row) {
    if (row < 1 || row > count())
        throw std::out_of_range("No such row of " + m_table.toStdString());
    if (m_rows.absolutePosition() != row) m_rows.setAbsolutePosition(row);
}

QVariant ItemRows::value(int row, const QString& column) {
    moveTo(row);
    return m_rows.value(column);
}

// Unlike value(), a row out of range gives "" instead of throwing, so callers may ask for row 1 of
// an empty set.
QString ItemRows::text(int row, const QString& column) {
    if (row < 1 || row > count()) return QString();
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : runtime::toText(v).trimmed();
}

void ItemRows::setValue(int row, const QString& column, const QVariant& value) {
    moveTo(row);
    m_rows.setValue(column, value);
    m_rows.update();
}

// Key 0 marks the row as new until accepted() sets the real key; isStored(), remove() and save()
// all go by key > 0.
int ItemRows::append(const QList<std::pair<QString, QVariant>>& values) {
    m_rows.addNew();
    m_rows.setValue(m_key, 0);
    m_rows.setValue("ItemID", m_itemId);
    for (const auto& [column, value] : values)
        m_rows.setValue(column, value);
    m_rows.update();
    return count();
}

bool ItemRows::isStored(int row) {
    return runtime::toLong(value(row, m_key)) > 0;
}

// Later rows move up: after removing row 2 of 3, the old row 3 is row 2. Don't call it between
// save() and accepted(), because m_newKeys holds row numbers.
void ItemRows::remove(int row) {
    moveTo(row);
    const int key = int(runtime::toLong(m_rows.value(m_key)));
    if (key > 0)
        quotedb::execute(
            quotedb::text(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_key),
                          {{m_key, adodb::DataType::Integer, 0, key}}));
    m_rows.deleteCurrent();
    if (count() > 0) m_rows.moveFirst();
}

// A skip of 0 leaves no row out, since rows count from 1. An empty list of values matches the
// first row looked at.
int ItemRows::find(const QList<std::pair<QString, QString>>& values, int skip) {
    const Qt::CaseSensitivity cs = adodb::textComparison(g_intEngine);
    for (int row = 1; row <= count(); ++row) {
        if (row == skip) continue;
        bool same = true;
        for (const auto& [column, wanted] : values)
            same = same && text(row, column).compare(wanted.trimmed(), cs) == 0;
        if (same) return row;
    }
    return 0;
}

void ItemRows::save(int itemId, const std::function<bool(int row)>& skip) {
    m_newKeys.clear();
    for (int row = 1; row <= count(); ++row) {
        moveTo(row);
        const bool stored = runtime::toLong(m_rows.value(m_key)) > 0;
        // The callback is asked about new rows only. It must leave the set on this row, because
        // the values below are read from the current record.
        if (!stored && skip && skip(row)) continue;
        quotedb::Values values;
        for (int i = 0; i < m_rows.fieldCount(); ++i) {
            const adodb::FieldInfo& info = m_rows.fieldInfo(i);
            // The key column is never written: an insert gets its key back from quotedb::insert,
            // and an update uses it to pick the row.
            if (info.name.compare(m_key, Qt::CaseInsensitive) == 0) continue;
            // The id comes from the argument, since the rows of a new item still carry the old
            // one: rows loaded for item 0 and saved for item 57 are written with 57.
            const QVariant v = info.name.compare("ItemID", Qt::CaseInsensitive) == 0
                                   ? QVariant(itemId)
                                   : m_rows.value(info.name);
            values.add(info.name, quotedb::columnParam(info.name, info.type, info.definedSize, v));
        }
        const int key = int(runtime::toLong(m_rows.value(m_key)));
        if (key > 0) {
            quotedb::Values keys;
            keys.add(m_key, {m_key, adodb::DataType::Integer, 0, key});
            quotedb::execute(quotedb::updateQuery(m_table, values, keys));
        } else {
            // The new key is only noted here. The row in memory keeps key 0, so after a rollback
            // the next save inserts it again.
            m_newKeys.append({row, quotedb::insert(quotedb::insertQuery(m_table, values), m_key)});
        }
    }
    m_itemId = itemId;
}

void ItemRows::accepted() {
    for (const auto& [row, key] : m_newKeys) {
        moveTo(row);
        m_rows.setValue(m_key, key);
        m_rows.update();
    }
    // Brings the rows in memory to the saved item's id, including new rows that save() skipped.
    for (int row = 1; row <= count(); ++row)
        if (runtime::toLong(value(row, "ItemID")) != m_itemId) setValue(row, "ItemID", m_itemId);
    m_newKeys.clear();
}

void ItemRows::rejected() {
    m_newKeys.clear();
}

} // namespace itemwindow
