#include "Recordset.h"

#include "Command.h"
#include "Connection.h"
#include "ConnectionState.h"
#include "Criteria.h"
#include "RowStore.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <climits>
#include <sqlite3.h>
#include <utility>

namespace adodb {

using detail::ConnectionState;
using detail::RowStore;
using detail::TableInfo;
using detail::UpdateTarget;

namespace {
const QString kSource = QStringLiteral("adodb.Recordset");
class ColumnReader;
} // namespace

struct Recordset::Impl : std::enable_shared_from_this<Recordset::Impl> {
    std::shared_ptr<RowStore> store = std::make_shared<RowStore>();
    std::shared_ptr<ConnectionState> conn; // null when detached
    LockType lock = LockType::ReadOnly;
    bool open = false;
    // Opened, closed or given fields: a set that exists, though perhaps closed, rather than
    // one never made or released.
    bool made = false;

    std::vector<int> view; // visible rows, in order
    int pos = -1;          // index into view; -1 BOF, view.size() EOF
    bool hole = false;     // the current row was deleted; pos is the row after it

    QString filterText;
    detail::Criteria filter;
    QString sortText;
    std::vector<std::pair<int, bool>> sortKeys; // field, descending

    // Pending changes of the current row.
    std::vector<QVariant> pending;
    std::vector<char> dirty;
    bool edited = false;
    bool adding = false;
    int posBeforeAdd = -1;

    // Where the rows came from, to find the table changes go to.
    QString sourceSql;
    QString procedure;
    QString updateTable;
    std::shared_ptr<UpdateTarget> target;
    bool widthsLearned = false;
    quint64 cursorLevel = 0; // the transaction level that already restores the cursor

    // What a rollback undoes of a change to a row.
    enum class RowChange { Values, Added, Deleted };
    detail::ConnectionState* undoOwner() const;
    void journalCursor(detail::ConnectionState& owner);
    // Called before the pending changes change, for the same.
    void journalPending();
    // Called before a row changes, so the transaction it happens in can undo it.
    void journalChange(int row, RowChange change);

    void learnWidths();
    QString functionTable();

    [[noreturn]] void fail(long number, const QString& description) const {
        if (conn) conn->fail(number, description, kSource);
        detail::throwError(number, description, kSource);
    }
    void requireOpen() const {
        if (!open) fail(adErrObjectClosed, "[Bravanto] The record set is closed.");
    }
    int size() const { return int(view.size()); }
    // The physical row under the cursor, or -1.
    int currentRow() const {
        if (!open || hole || pos < 0 || pos >= size()) return -1;
        const int r = view[size_t(pos)];
        Q_ASSERT(r >= 0 && r < store->rowCount());
        return store->isDeleted(r) ? -1 : r;
    }
    // The cursor is on a row of the view, at BOF (-1) or at EOF (size()); after a delete
    // (hole) it is on the row after the deleted one. A pending new row is the last row of the
    // view and the current one; pending values are kept only while an edit is pending.
    void checkInvariants() const {
        Q_ASSERT(pos >= -1 && pos <= size());
        Q_ASSERT(!hole || pos >= 0);
        Q_ASSERT(!adding || (!hole && !edited && pos == size() - 1));
        Q_ASSERT(!open ||
                 (pending.size() == size_t(store->fieldCount()) && dirty.size() == pending.size()));
        Q_ASSERT(hasPending() || std::find(dirty.begin(), dirty.end(), 1) == dirty.end());
    }
    // Every move of the cursor goes through here.
    void placeAt(int position) {
        pos = position;
        hole = false;
        checkInvariants();
    }
    // The index of a field by name (case-insensitive); fails for an unknown name.
    int requireField(const QString& name) const;
    int requireField(QLatin1StringView name) const;
    [[noreturn]] void failNoField(const QString& name) const {
        fail(adErrItemNotFound,
             QString("[Bravanto] Item cannot be found: the record set has no field \"%1\".")
                 .arg(name));
    }
    // An open set holds a row at the 1-based position.
    void requirePosition(int position) const {
        requireOpen();
        if (position < 1 || position > size())
            fail(adErrInvalidArgument,
                 QString("[Bravanto] Position %1 is outside the record set (1 to %2).")
                     .arg(position)
                     .arg(size()));
    }
    int requireCurrent() const {
        requireOpen();
        const int r = currentRow();
        if (r < 0)
            fail(adErrNoCurrentRecord,
                 "[Bravanto] Either BOF or EOF is True, or the current record has been deleted.");
        return r;
    }
    bool hasPending() const { return edited || adding; }
    void clearPending() {
        std::fill(dirty.begin(), dirty.end(), 0);
        edited = false;
        adding = false;
    }
    bool writesThrough() const { return conn && lock == LockType::Optimistic; }

    void resetPendingBuffers() {
        pending.assign(size_t(store->fieldCount()), QVariant());
        dirty.assign(size_t(store->fieldCount()), 0);
        edited = adding = false;
    }
    void rebuildView();
    void commitPending();
    void resolveTarget();
    void requireFits(int field, int column) const;
    void writeInsert(int row);
    void writeUpdate(int row);
    void writeDelete(int row);
    std::vector<std::pair<int, QVariant>> readReturnedRow(QSqlQuery& q, bool* found);
    void storeWritten(int row, const std::vector<std::pair<int, QVariant>>& returned);
    // What a column of a result is, from the driver and, on SQLite, its table (null: none known).
    FieldInfo describe(const QSqlField& f, const TableInfo* table, int position);
    void load(QSqlQuery& q);
    void readRows(QSqlQuery& q, std::vector<ColumnReader>& readers);
    void readSqliteRows(QSqlQuery& q, sqlite3_stmt* stmt, std::vector<ColumnReader>& readers);
    sqlite3_stmt* sqliteStatement(const QSqlQuery& q) const;
    [[noreturn]] void failSqliteStep(sqlite3_stmt* stmt, int rc);
    void openedOn(const std::shared_ptr<ConnectionState>& state, LockType lockType);
};

// The transaction whose rollback undoes this set's changes: its connection's, or for a detached
// set the one begun last, as a detached set holds what a window shows of the rows written.
detail::ConnectionState* Recordset::Impl::undoOwner() const {
    if (conn) return conn->transactionDepth > 0 ? conn.get() : nullptr;
    return detail::innermostTransaction();
}

// The rows visible, the position and the pending changes, as they were before the level's
// first change: a rollback leaves an edit begun inside the transaction out, and one begun
// before it pending again.
void Recordset::Impl::journalCursor(detail::ConnectionState& owner) {
    Q_ASSERT(!owner.levelIds.empty());
    if (cursorLevel == owner.levelIds.back()) return;
    cursorLevel = owner.levelIds.back();
    owner.journal([self = weak_from_this(), view = view, pos = pos, hole = hole, pending = pending,
                   dirty = dirty, edited = edited, adding = adding, posBeforeAdd = posBeforeAdd] {
        const auto m = self.lock();
        if (!m) return;
        m->view = view;
        m->pos = pos;
        m->hole = hole;
        m->pending = pending;
        m->dirty = dirty;
        m->edited = edited;
        m->adding = adding;
        m->posBeforeAdd = posBeforeAdd;
        m->checkInvariants();
    });
}

void Recordset::Impl::journalPending() {
    if (detail::ConnectionState* owner = undoOwner()) journalCursor(*owner);
}

void Recordset::Impl::journalChange(int row, RowChange change) {
    detail::ConnectionState* owner = undoOwner();
    if (!owner) return;
    journalCursor(*owner);
    std::vector<QVariant> before;
    if (change == RowChange::Values) {
        before.reserve(size_t(store->fieldCount()));
        for (int f = 0; f < store->fieldCount(); ++f)
            before.push_back(store->value(row, f));
    }
    owner->journal(
        [rows = std::weak_ptr<RowStore>(store), row, change, before = std::move(before)] {
            const auto s = rows.lock();
            if (!s) return;
            switch (change) {
            case RowChange::Values:
                for (int f = 0; f < int(before.size()); ++f)
                    s->setValue(row, f, before[size_t(f)]);
                break;
            case RowChange::Added:
                s->markDeleted(row);
                break;
            case RowChange::Deleted:
                s->restoreRow(row);
                break;
            }
        });
}

// Rebuilds the visible rows from the store through the filter and sort.
void Recordset::Impl::rebuildView() {
    view.clear();
    view.reserve(size_t(store->rowCount()));
    for (int r = 0; r < store->rowCount(); ++r) {
        if (!store->isDeleted(r) && filter.matches(*store, r)) view.push_back(r);
    }
    if (!sortKeys.empty()) {
        // The keys are read once, not at every comparison.
        std::vector<std::vector<QVariant>> keys(sortKeys.size());
        for (size_t k = 0; k < sortKeys.size(); ++k) {
            keys[k].reserve(view.size());
            for (const int r : view)
                keys[k].push_back(store->value(r, sortKeys[k].first));
        }
        std::vector<int> order(view.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (size_t k = 0; k < sortKeys.size(); ++k) {
                const auto& [field, descending] = sortKeys[k];
                const int c = detail::compareValues(keys[k][size_t(a)], keys[k][size_t(b)],
                                                    store->field(field).type);
                if (c != 0) return descending ? c > 0 : c < 0;
            }
            return false;
        });
        std::vector<int> sorted(view.size());
        for (size_t i = 0; i < order.size(); ++i)
            sorted[i] = view[size_t(order[i])];
        view = std::move(sorted);
    }
}

namespace {

// How a column's values from the driver become its field's type. PostgreSQL gives them in the
// field's type already; SQLite gives numbers and texts, and the common cases skip the general
// conversion, which is the most of what loading costs beyond the query.
class ColumnReader {
public:
    enum class Read : char { AsIs, Convert, Whole, Flag, Date, DateTime };

    ColumnReader(Read how, DataType type)
        : m_how(how), m_type(type), m_wanted(detail::nullOf(type).typeId()) {}

    // SQLite's way for a field's type.
    static Read sqliteReadOf(DataType type) {
        switch (type) {
        case DataType::SmallInt:
        case DataType::Integer:
            return Read::Whole;
        case DataType::Boolean:
            return Read::Flag;
        case DataType::Date:
            return Read::Date;
        case DataType::DateTime:
            return Read::DateTime;
        default:
            return Read::Convert;
        }
    }

    void store(RowStore& rows, int row, int field, const QVariant& value) {
        const int id = value.data_ptr().typeId();
        if (m_how == Read::AsIs || id == m_wanted) return rows.setValue(row, field, value);
        if (storeQuick(rows, row, field, value, id)) return;
        bool ok = false;
        const QVariant v = detail::convertTo(value, m_type, 0, &ok);
        // A stored value that does not read as its column's type stays as it is.
        rows.setValue(row, field, ok ? v : value);
    }

    // A value of the row a SQLite statement stands on, read from the statement itself: the
    // common cases go straight into the store; anything else is handed to store() as the
    // driver would have made it.
    void storeSqlite(RowStore& rows, int row, int field, sqlite3_stmt* stmt) {
        switch (sqlite3_column_type(stmt, field)) {
        case SQLITE_INTEGER: {
            const qlonglong number = sqlite3_column_int64(stmt, field);
            if (storeWhole(rows, row, field, number)) return;
            return store(rows, row, field, QVariant(number));
        }
        case SQLITE_FLOAT:
            return store(rows, row, field, QVariant(sqlite3_column_double(stmt, field)));
        case SQLITE_NULL:
            return store(rows, row, field, QVariant(QMetaType::fromType<QString>()));
        case SQLITE_TEXT: {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, field));
            const QLatin1StringView text(bytes, bytes ? sqlite3_column_bytes(stmt, field) : 0);
            if (bytes && isAscii(text) && storeAscii(rows, row, field, text)) return;
            const auto* wide = static_cast<const QChar*>(sqlite3_column_text16(stmt, field));
            return store(rows, row, field,
                         QVariant(QString(wide, sqlite3_column_bytes16(stmt, field) / 2)));
        }
        default:
            return store(
                rows, row, field,
                QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, field)),
                                    sqlite3_column_bytes(stmt, field))));
        }
    }

private:
    static bool isAscii(QLatin1StringView text) {
        for (const char c : text) {
            if (uchar(c) >= 0x80) return false;
        }
        return true;
    }
    // Texts of a text field, and dates, as SQLite stores them; false for the general way.
    bool storeAscii(RowStore& rows, int row, int field, QLatin1StringView text) {
        if (m_how == Read::Date || m_how == Read::DateTime)
            return storeDate(rows, row, field, text);
        if (m_wanted != QMetaType::QString) return false;
        rows.setText(row, field, text);
        return true;
    }
    // Whole numbers and flags as SQLite stores them.
    bool storeWhole(RowStore& rows, int row, int field, qlonglong number) {
        if (m_how == Read::Flag) {
            rows.setBool(row, field, number != 0);
            return true;
        }
        if (m_how != Read::Whole) return false;
        const bool small = m_type == DataType::SmallInt;
        if (number < (small ? -32768 : INT_MIN) || number > (small ? 32767 : INT_MAX)) return false;
        rows.setInt(row, field, int(number));
        return true;
    }
    template <typename Text> bool storeDate(RowStore& rows, int row, int field, Text text) {
        QDate date;
        QTime time;
        if (!detail::parseIsoDateTime(text, &date, &time)) return false;
        if (m_how == Read::Date)
            rows.setDate(row, field, date);
        else
            rows.setDateTime(row, field, m_localTimes.make(date, time));
        return true;
    }
    bool storeQuick(RowStore& rows, int row, int field, const QVariant& value, int id) {
        if (id == QMetaType::LongLong)
            return storeWhole(rows, row, field, *static_cast<const qlonglong*>(value.constData()));
        if (id != QMetaType::QString || (m_how != Read::Date && m_how != Read::DateTime))
            return false;
        return storeDate(rows, row, field,
                         QStringView(*static_cast<const QString*>(value.constData())));
    }

    Read m_how;
    DataType m_type;
    int m_wanted; // the type id of the field's values
    detail::LocalDateTimes m_localTimes;
};

// The type of a SQLite column that is no column of a table, from the driver's value type.
DataType typeOfComputedColumn(const QSqlField& f) {
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return DataType::BigInt;
    case QMetaType::Double:
        return DataType::Double;
    case QMetaType::Bool:
        return DataType::Boolean;
    case QMetaType::QByteArray:
        return DataType::Binary;
    default:
        return DataType::Text;
    }
}

} // namespace

// position: the field's place in the result, which is its column's in a whole row of a table.
FieldInfo Recordset::Impl::describe(const QSqlField& f, const TableInfo* t, int position) {
    FieldInfo info;
    info.name = f.name();
    info.nullable = f.requiredStatus() != QSqlField::Required;
    if (conn->engine == eDBSQLServer) {
        info.type = detail::typeFromPostgresOid(f.typeID());
        info.definedSize = info.type == DataType::Text && f.length() > 0 ? f.length() : 0;
        return info;
    }
    // SQLite knows a column's declared type only from its table.
    const bool inPlace = t && position < t->columns.size() && t->columns[position] == info.name;
    const int c = inPlace ? position : t ? t->columnIndex.indexOf(info.name) : -1;
    if (c >= 0) {
        info.type = t->types[c];
        info.definedSize = t->sizes[c];
    }
    if (info.type == DataType::Empty) info.type = typeOfComputedColumn(f);
    return info;
}

void Recordset::Impl::load(QSqlQuery& q) {
    const QSqlRecord record = q.record();
    std::vector<ColumnReader> readers;
    readers.reserve(size_t(record.count()));
    // The columns of a result mostly come from one table: it is looked up once per run of them.
    QString table, foldedTable;
    std::shared_ptr<TableInfo> tableInfo;
    // Whether the result so far is one table's columns in the table's order ("SELECT *").
    bool wholeRow = true;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        if (i == 0 || f.tableName() != table) {
            wholeRow = i == 0;
            table = f.tableName();
            foldedTable = detail::fold(table);
            tableInfo =
                conn->engine == eDBSQLServer || table.isEmpty() ? nullptr : conn->tableInfo(table);
        }
        const FieldInfo info = describe(f, tableInfo.get(), i);
        wholeRow = wholeRow && tableInfo && i < tableInfo->columns.size() &&
                   tableInfo->columns[i] == info.name;
        readers.emplace_back(conn->engine == eDBSQLServer ? ColumnReader::Read::AsIs
                                                          : ColumnReader::sqliteReadOf(info.type),
                             info.type);
        store->addField(info, foldedTable);
    }
    if (wholeRow && tableInfo && tableInfo->columns.size() == record.count())
        store->shareNameIndex({tableInfo, &tableInfo->columnIndex});
    resetPendingBuffers();
    readRows(q, readers);
    store->squeeze();
}

// Rows are fetched a batch at a time and then stored column by column: the driver's code and the
// conversions each run long enough to stay in the processor's instruction cache, which they do
// not when they take turns at every value.
void Recordset::Impl::readRows(QSqlQuery& q, std::vector<ColumnReader>& readers) {
    if (sqlite3_stmt* stmt = sqliteStatement(q)) return readSqliteRows(q, stmt, readers);
    constexpr int kBatch = 32;
    const size_t n = readers.size();
    std::vector<QVariant> batch(kBatch * n);
    for (bool more = true; more;) {
        int fetched = 0;
        while (fetched < kBatch && (more = conn->next(q, kSource))) {
            for (size_t i = 0; i < n; ++i)
                batch[size_t(fetched) * n + i] = q.value(int(i));
            ++fetched;
        }
        const int first = store->rowCount();
        for (int k = 0; k < fetched; ++k)
            store->appendRow();
        for (size_t i = 0; i < n; ++i) {
            for (int k = 0; k < fetched; ++k)
                readers[i].store(*store, first + k, int(i), batch[size_t(k) * n + i]);
        }
    }
}

// SQLite's rows are read from the statement itself rather than through the driver's copy of
// each row in QVariants. The driver has stepped to the first row when it ran the statement and
// holds its values: that row comes through the query, the rest are stepped here. The query is
// used for nothing after this.
void Recordset::Impl::readSqliteRows(QSqlQuery& q, sqlite3_stmt* stmt,
                                     std::vector<ColumnReader>& readers) {
    if (!conn->next(q, kSource)) return;
    const int n = int(readers.size());
    int row = store->appendRow();
    for (int i = 0; i < n; ++i)
        readers[size_t(i)].store(*store, row, i, q.value(i));
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            // As the driver leaves a statement read to its end.
            sqlite3_reset(stmt);
            return;
        }
        if (rc != SQLITE_ROW) failSqliteStep(stmt, rc);
        row = store->appendRow();
        for (int i = 0; i < n; ++i)
            readers[size_t(i)].storeSqlite(*store, row, i, stmt);
    }
}

// The statement of a query on SQLite, or null on another driver.
sqlite3_stmt* Recordset::Impl::sqliteStatement(const QSqlQuery& q) const {
    if (conn->engine != eDBPervasive || !q.isSelect() || !q.result()) return nullptr;
    const QVariant handle = q.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// A failed step reported as the driver reports a failed fetch.
void Recordset::Impl::failSqliteStep(sqlite3_stmt* stmt, int rc) {
    const QString message =
        QString(static_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(stmt))));
    sqlite3_reset(stmt);
    conn->failQt(QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                           message, QSqlError::ConnectionError, QString::number(rc)),
                 kSource);
}

void Recordset::Impl::openedOn(const std::shared_ptr<ConnectionState>& state, LockType lockType) {
    conn = state;
    lock = lockType;
    open = true;
    made = true;
    view.resize(size_t(store->rowCount()));
    for (int r = 0; r < store->rowCount(); ++r)
        view[size_t(r)] = r;
    placeAt(view.empty() ? -1 : 0);
}

// PostgreSQL reports no width for the width-checked text domains: an editable set takes its
// text widths from its table, so values are cut to the column as on the other engine.
void Recordset::Impl::learnWidths() {
    widthsLearned = true;
    if (!conn || conn->engine != eDBSQLServer) return;
    const QString table = !updateTable.isEmpty() ? updateTable
                          : procedure.isEmpty()  ? detail::singleTableOf(sourceSql)
                                                 : functionTable();
    if (table.isEmpty()) return;
    const auto info = conn->tableInfo(table);
    if (!info) return;
    for (int i = 0; i < store->fieldCount(); ++i) {
        const FieldInfo& f = store->field(i);
        const int c = info->columnIndex.indexOf(f.name);
        if (c >= 0 && f.type == DataType::Text && f.definedSize == 0)
            store->setDefinedSize(i, info->sizes[c]);
    }
}

// The table whose rows the set's function returns (PostgreSQL); empty when it returns none.
// Asked of the catalogue once per function and connection, as a table's columns are.
QString Recordset::Impl::functionTable() {
    if (procedure.isEmpty() || conn->engine != eDBSQLServer) return QString();
    const QString key = procedure.toLower();
    if (const auto known = conn->functionTables.constFind(key);
        known != conn->functionTables.cend())
        return known.value();
    detail::Statement q = conn->run("SELECT c.relname FROM pg_proc p "
                                    "JOIN pg_type t ON t.oid = p.prorettype "
                                    "JOIN pg_class c ON c.oid = t.typrelid "
                                    "WHERE p.proname = lower(?) AND c.relkind = 'r' LIMIT 1",
                                    {procedure}, kSource);
    QString table;
    if (conn->next(q, kSource)) table = q->value(0).toString();
    conn->finish(q, kSource);
    conn->functionTables.insert(key, table);
    return table;
}

// Finds the table, its key and the fields that are its columns, once per set.
void Recordset::Impl::resolveTarget() {
    if (target) return;
    QString table = updateTable;
    if (table.isEmpty()) {
        for (int i = 0; i < store->fieldCount(); ++i) {
            const QString& t = store->sourceTable(i);
            if (t.isEmpty()) continue;
            if (table.isEmpty())
                table = t;
            else if (t != table)
                fail(adErrFeatureNotAvailable,
                     "[Bravanto] The record set joins several tables; its changes cannot be "
                     "written back.");
        }
    }
    // A function returning rows of a table: write to that table.
    if (table.isEmpty() && !procedure.isEmpty()) table = functionTable();
    if (table.isEmpty() && procedure.isEmpty())
        // The driver names no table (PostgreSQL): take it from a plain one-table statement.
        table = detail::singleTableOf(sourceSql);
    if (table.isEmpty())
        fail(adErrFeatureNotAvailable,
             "[Bravanto] The table of the record set is not known; its changes cannot be "
             "written back.");
    const auto info = conn->tableInfo(table);
    if (!info)
        fail(adErrFeatureNotAvailable,
             QString("[Bravanto] The table \"%1\" does not exist.").arg(table));
    if (info->primaryKey.isEmpty())
        fail(adErrFeatureNotAvailable,
             QString("[Bravanto] The table \"%1\" has no primary key; changes to its rows "
                     "cannot be written back.")
                 .arg(info->name));
    auto t = std::make_shared<UpdateTarget>();
    t->table = info;
    const QString folded = detail::fold(info->name);
    for (int i = 0; i < store->fieldCount(); ++i) {
        const QString& source = store->sourceTable(i);
        int column = info->columnIndex.indexOf(store->field(i).name);
        if (!source.isEmpty() && source != folded) column = -1;
        t->columnOfField.push_back(column);
    }
    for (const QString& key : info->primaryKey) {
        const int column = info->columnIndex.indexOf(key);
        const auto it = std::find(t->columnOfField.begin(), t->columnOfField.end(), column);
        if (it == t->columnOfField.end())
            fail(adErrFeatureNotAvailable,
                 QString("[Bravanto] The record set lacks the key column \"%1\" of table \"%2\"; "
                         "its changes cannot be written back.")
                     .arg(key, info->name));
        t->keyFields.push_back(int(it - t->columnOfField.begin()));
    }
    target = t;
}

// Reads the row the database answered for a written one (keys and defaults included) and the
// statement to its end: the write counts only once its statement has ended well.
std::vector<std::pair<int, QVariant>> Recordset::Impl::readReturnedRow(QSqlQuery& q, bool* found) {
    std::vector<std::pair<int, QVariant>> values;
    *found = conn->next(q, kSource);
    if (*found) {
        const QSqlRecord record = q.record();
        for (int c = 0; c < record.count(); ++c) {
            const int field = store->indexOf(record.fieldName(c));
            if (field < 0 || (target && target->columnOfField[size_t(field)] < 0)) continue;
            bool ok = false;
            QVariant v = detail::convertTo(q.value(c), store->field(field).type, 0, &ok);
            values.emplace_back(field, ok ? v : q.value(c));
        }
    }
    conn->finish(q, kSource);
    return values;
}

// Puts a written row's pending values into the set, then what the database made of them.
void Recordset::Impl::storeWritten(int row, const std::vector<std::pair<int, QVariant>>& returned) {
    for (int i = 0; i < store->fieldCount(); ++i) {
        if (dirty[size_t(i)]) store->setValue(row, i, pending[size_t(i)]);
    }
    for (const auto& [field, value] : returned)
        store->setValue(row, field, value);
}

// An exact decimal column keeps its digits: a value with more, or too large, is refused rather
// than rounded (PostgreSQL) or stored as it is (SQLite).
void Recordset::Impl::requireFits(int field, int column) const {
    const auto& table = *target->table;
    const QString why = detail::decimalMisfit(pending[size_t(field)], table.precisions[column],
                                              table.scales[column]);
    if (!why.isEmpty())
        fail(adErrDataConversion,
             QString("[Bravanto] The value for the field \"%1\" cannot be stored: %2.")
                 .arg(store->field(field).name, why));
}

void Recordset::Impl::writeInsert(int row) {
    resolveTarget();
    const auto& table = *target->table;
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < store->fieldCount(); ++i) {
        if (!dirty[size_t(i)]) continue;
        const int column = target->columnOfField[size_t(i)];
        if (column < 0)
            fail(adErrFeatureNotAvailable,
                 QString("[Bravanto] The field \"%1\" is not a column of table \"%2\".")
                     .arg(store->field(i).name, table.name));
        requireFits(i, column);
        columns << detail::quoteIdentifier(table.columns[column]);
        values << pending[size_t(i)];
    }
    QString sql = "INSERT INTO " + detail::quoteIdentifier(table.name);
    if (columns.isEmpty()) {
        sql += " DEFAULT VALUES";
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << "?";
        sql += " (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    }
    sql += " RETURNING *";
    detail::Statement q = conn->run(sql, values, kSource);
    bool found = false;
    const auto returned = readReturnedRow(q.query(), &found);
    storeWritten(row, returned);
}

namespace {
// Types whose stored value may differ in its last digits from what was read (floating point,
// sub-millisecond times): they are left out of the "changed under us" check.
bool comparesExactly(DataType type) {
    return type != DataType::Double && type != DataType::DateTime && type != DataType::Binary &&
           type != DataType::Empty;
}
} // namespace

void Recordset::Impl::writeUpdate(int row) {
    resolveTarget();
    const auto& table = *target->table;
    QStringList sets;
    QVariantList values;
    QStringList checks;
    QVariantList checkValues;
    const QString same = conn->engine == eDBPervasive ? " IS ?" : " IS NOT DISTINCT FROM ?";
    for (int i = 0; i < store->fieldCount(); ++i) {
        if (!dirty[size_t(i)]) continue;
        const int column = target->columnOfField[size_t(i)];
        if (column < 0)
            fail(adErrFeatureNotAvailable,
                 QString("[Bravanto] The field \"%1\" is not a column of table \"%2\".")
                     .arg(store->field(i).name, table.name));
        requireFits(i, column);
        const QString name = detail::quoteIdentifier(table.columns[column]);
        sets << name + " = ?";
        values << pending[size_t(i)];
        // The row must still hold what we read, or someone changed it under us.
        if (comparesExactly(store->field(i).type)) {
            checks << name + same;
            checkValues << store->value(row, i);
        }
    }
    if (sets.isEmpty()) return;
    QStringList where;
    for (const int field : target->keyFields) {
        const QVariant key = store->value(row, field);
        if (key.isNull())
            fail(adErrRowNotFound, "[Bravanto] The row has no key value; it cannot be updated.");
        where << detail::quoteIdentifier(table.columns[target->columnOfField[size_t(field)]]) +
                     " = ?";
        values << key;
    }
    where += checks;
    values += checkValues;
    detail::Statement q =
        conn->run("UPDATE " + detail::quoteIdentifier(table.name) + " SET " + sets.join(", ") +
                      " WHERE " + where.join(" AND ") + " RETURNING *",
                  values, kSource);
    bool found = false;
    const auto returned = readReturnedRow(q.query(), &found);
    if (!found)
        fail(adErrRowNotFound,
             "[Bravanto] The row to update was not found: another user deleted or changed it "
             "since it was read.");
    storeWritten(row, returned);
}

void Recordset::Impl::writeDelete(int row) {
    resolveTarget();
    const auto& table = *target->table;
    QStringList where;
    QVariantList values;
    for (const int field : target->keyFields) {
        const QVariant key = store->value(row, field);
        if (key.isNull())
            fail(adErrRowNotFound, "[Bravanto] The row has no key value; it cannot be deleted.");
        where << detail::quoteIdentifier(table.columns[target->columnOfField[size_t(field)]]) +
                     " = ?";
        values << key;
    }
    detail::Statement q = conn->run("DELETE FROM " + detail::quoteIdentifier(table.name) +
                                        " WHERE " + where.join(" AND "),
                                    values, kSource);
    if (q->numRowsAffected() == 0)
        fail(adErrRowNotFound,
             "[Bravanto] The row to delete was not found: another user deleted it since it was "
             "read.");
}

// Writes the current row's pending changes: to the table when the set writes through, then
// into the set. On failure the changes stay pending and the exception goes to the caller.
void Recordset::Impl::commitPending() {
    if (!hasPending()) return;
    const int row = adding ? view[size_t(pos)] : currentRow();
    if (row < 0) {
        clearPending();
        return;
    }
    // A row added inside the transaction goes as a whole; one added before it gets its values
    // back.
    journalChange(row, RowChange::Values);
    if (writesThrough()) {
        conn->clearErrors();
        conn->requireOpen(kSource);
        if (adding)
            writeInsert(row);
        else
            writeUpdate(row);
    } else {
        for (int i = 0; i < store->fieldCount(); ++i) {
            if (dirty[size_t(i)]) store->setValue(row, i, pending[size_t(i)]);
        }
    }
    clearPending();
}

// ---------------------------------------------------------------------------------------------

// A new or moved-from set holds no Impl and reads as a closed set that is not set; it makes its
// Impl when it is first changed. A closed set holds a fresh, closed Impl.
Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

Recordset::Impl& Recordset::makeImpl() {
    d = std::make_shared<Impl>();
    return *d;
}

const Recordset::Impl& Recordset::closedImpl() {
    static const Impl closed;
    return closed;
}

void Recordset::open(const QString& sql, Connection& connection, LockType lock,
                     const QVariantList& parameters) {
    const Impl& current = std::as_const(*this).impl();
    if (current.open) current.fail(adErrObjectOpen, "[Bravanto] The record set is already open.");
    const auto& state = connection.state();
    state->clearErrors();
    state->requireOpen(kSource);
    auto fresh = std::make_shared<Impl>();
    fresh->conn = state;
    QString identityColumn;
    // The embedded engine's way to read the key the connection's last insert made.
    detail::Statement q =
        state->engine == eDBPervasive && detail::isIdentityQuery(sql, &identityColumn)
            ? state->run("SELECT last_insert_rowid() AS " + detail::quoteIdentifier(identityColumn),
                         {}, kSource)
            : state->run(sql, parameters, kSource);
    fresh->load(q.query());
    fresh->openedOn(state, lock);
    fresh->sourceSql = sql;
    d = std::move(fresh);
}

void Recordset::open(Command& command, LockType lock) {
    const Impl& m = std::as_const(*this).impl();
    if (m.open) m.fail(adErrObjectOpen, "[Bravanto] The record set is already open.");
    *this = command.execute(lock);
}

void Recordset::appendField(const QString& name, DataType type, int definedSize, bool nullable) {
    Impl& m = impl();
    if (m.open)
        m.fail(adErrObjectOpen, "[Bravanto] Fields can only be appended to a closed record set.");
    if (name.isEmpty() || m.store->indexOf(name) >= 0)
        m.fail(adErrInvalidArgument,
               QString("[Bravanto] The field name \"%1\" is empty or already used.").arg(name));
    m.store->addField(FieldInfo{name, type, definedSize, nullable});
    m.made = true;
}

void Recordset::open() {
    Impl& m = impl();
    if (m.open) m.fail(adErrObjectOpen, "[Bravanto] The record set is already open.");
    if (m.store->fieldCount() == 0)
        m.fail(adErrInvalidArgument, "[Bravanto] The record set has no fields.");
    m.resetPendingBuffers();
    m.openedOn(nullptr, LockType::Optimistic);
}

void Recordset::close() {
    makeImpl().made = true;
}

bool Recordset::isOpen() const {
    return impl().open;
}

bool Recordset::isSet() const {
    return impl().made;
}

void Recordset::disconnect() {
    Impl& m = impl();
    m.requireOpen();
    m.conn.reset();
    m.target.reset();
}

bool Recordset::isConnected() const {
    const Impl& m = impl();
    return m.open && m.conn != nullptr;
}
LockType Recordset::lockType() const {
    return impl().lock;
}

void Recordset::setUpdateTable(const QString& table) {
    Impl& m = impl();
    if (!detail::isIdentifier(table))
        m.fail(adErrInvalidArgument, QString("[Bravanto] \"%1\" is not a table name.").arg(table));
    m.updateTable = table;
    m.target.reset();
}

int Recordset::fieldCount() const {
    return impl().store->fieldCount();
}

const FieldInfo& Recordset::fieldInfo(int index) const {
    const Impl& m = impl();
    if (index < 0 || index >= m.store->fieldCount())
        m.fail(adErrItemNotFound, QString("[Bravanto] The record set has no field %1.").arg(index));
    return m.store->field(index);
}

Field Recordset::field(int index) {
    if (index < 0 || index >= fieldCount()) fieldInfo(index); // throws
    return Field(this, index);
}

int Recordset::Impl::requireField(const QString& name) const {
    const int index = store->indexOf(name);
    if (index < 0) failNoField(name);
    return index;
}

int Recordset::Impl::requireField(QLatin1StringView name) const {
    const int index = store->indexOf(name);
    if (index < 0) failNoField(QString(name));
    return index;
}

Field Recordset::field(const QString& name) {
    return Field(this, impl().requireField(name));
}

Field Recordset::field(QLatin1StringView name) {
    return Field(this, impl().requireField(name));
}

bool Recordset::hasField(const QString& name) const {
    return impl().store->indexOf(name) >= 0;
}

QVariant Recordset::value(const QString& name) const {
    return const_cast<Recordset*>(this)->field(name).value();
}

QVariant Recordset::value(QLatin1StringView name) const {
    return const_cast<Recordset*>(this)->field(name).value();
}

QVariant Recordset::valueAt(int position, const QString& name) const {
    const Impl& m = impl();
    m.requirePosition(position);
    const int index = m.requireField(name);
    const bool current = !m.hole && m.pos == position - 1;
    if (current && m.hasPending() && m.dirty[size_t(index)]) return m.pending[size_t(index)];
    return m.store->value(m.view[size_t(position - 1)], index);
}

void Recordset::setValue(const QString& name, const QVariant& value) {
    field(name).setValue(value);
}

void Recordset::setValue(QLatin1StringView name, const QVariant& value) {
    field(name).setValue(value);
}

bool Recordset::bof() const {
    const Impl& m = impl();
    return !m.open || m.view.empty() || (!m.hole && m.pos < 0);
}

bool Recordset::eof() const {
    const Impl& m = impl();
    return !m.open || m.view.empty() || (!m.hole && m.pos >= m.size());
}

void Recordset::moveFirst() {
    Impl& m = impl();
    m.requireOpen();
    m.commitPending();
    m.placeAt(m.view.empty() ? -1 : 0);
}

void Recordset::moveLast() {
    Impl& m = impl();
    m.requireOpen();
    m.commitPending();
    m.placeAt(m.view.empty() ? -1 : m.size() - 1);
}

void Recordset::moveNext() {
    Impl& m = impl();
    m.requireOpen();
    if (eof()) m.fail(adErrNoCurrentRecord, "[Bravanto] The record set is already at EOF.");
    m.commitPending();
    // After a delete, the row after the deleted one is already under the cursor.
    m.placeAt(m.hole ? m.pos : m.pos + 1);
}

void Recordset::movePrevious() {
    Impl& m = impl();
    m.requireOpen();
    if (bof()) m.fail(adErrNoCurrentRecord, "[Bravanto] The record set is already at BOF.");
    m.commitPending();
    m.placeAt(m.pos - 1);
}

void Recordset::move(int rows) {
    Impl& m = impl();
    m.requireOpen();
    m.commitPending();
    const int from = m.hole && rows > 0 ? m.pos - 1 : m.pos;
    const long long target = (long long)from + rows;
    m.placeAt(target < 0 ? -1 : target >= m.size() ? m.size() : int(target));
}

int Recordset::absolutePosition() const {
    const Impl& m = impl();
    if (!m.open) return adPosUnknown;
    if (m.view.empty()) return adPosUnknown;
    if (m.hole) return m.pos + 1;
    if (m.pos < 0) return adPosBOF;
    if (m.pos >= m.size()) return adPosEOF;
    return m.pos + 1;
}

void Recordset::setAbsolutePosition(int position) {
    Impl& m = impl();
    m.requirePosition(position);
    m.commitPending();
    m.placeAt(position - 1);
}

int Recordset::recordCount() const {
    const Impl& m = impl();
    return m.open ? m.size() : -1;
}

void Recordset::setFilter(const QString& criteria) {
    Impl& m = impl();
    m.requireOpen();
    detail::Criteria parsed;
    try {
        parsed = detail::Criteria::parse(criteria, *m.store);
    } catch (const Error& e) {
        if (m.conn) m.conn->errors = e.entries();
        throw;
    }
    m.commitPending();
    m.filter = std::move(parsed);
    m.filterText = criteria.trimmed();
    m.rebuildView();
    m.placeAt(m.view.empty() ? -1 : 0);
}

QString Recordset::filter() const {
    return impl().filterText;
}

void Recordset::setSort(const QString& sort) {
    Impl& m = impl();
    m.requireOpen();
    std::vector<std::pair<int, bool>> keys;
    for (const QString& part : sort.split(',', Qt::SkipEmptyParts)) {
        QStringList words = part.trimmed().split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        bool descending = false;
        if (words.size() == 2 && words[1].compare("DESC", Qt::CaseInsensitive) == 0)
            descending = true;
        else if (words.size() > 2 ||
                 (words.size() == 2 && words[1].compare("ASC", Qt::CaseInsensitive) != 0))
            m.fail(adErrInvalidArgument,
                   QString("[Bravanto] Invalid sort order \"%1\".").arg(sort));
        QString name = words[0];
        if (name.startsWith('[') && name.endsWith(']')) name = name.mid(1, name.size() - 2);
        const int field = m.store->indexOf(name);
        if (field < 0)
            m.fail(adErrItemNotFound,
                   QString("[Bravanto] The record set has no field \"%1\".").arg(name));
        keys.emplace_back(field, descending);
    }
    m.commitPending();
    const int current = m.currentRow();
    m.sortKeys = std::move(keys);
    m.sortText = sort.trimmed();
    m.rebuildView();
    const auto it = std::find(m.view.begin(), m.view.end(), current);
    if (current >= 0 && it != m.view.end())
        m.placeAt(int(it - m.view.begin()));
    else
        m.placeAt(m.view.empty() ? -1 : 0);
}

QString Recordset::sort() const {
    return impl().sortText;
}

bool Recordset::find(const QString& criterion, int skipRecords, SearchDirection direction) {
    Impl& m = impl();
    m.requireOpen();
    detail::Criteria parsed;
    try {
        parsed = detail::Criteria::parse(criterion, *m.store);
    } catch (const Error& e) {
        if (m.conn) m.conn->errors = e.entries();
        throw;
    }
    m.commitPending();
    const bool forward = direction == SearchDirection::Forward;
    int i;
    if (m.hole)
        i = forward ? m.pos + skipRecords : m.pos - 1 - skipRecords;
    else if (m.pos < 0)
        i = forward ? skipRecords : -1;
    else
        i = forward ? m.pos + skipRecords : m.pos - skipRecords;
    const int n = m.size();
    for (; i >= 0 && i < n; i += forward ? 1 : -1) {
        const int r = m.view[size_t(i)];
        if (!m.store->isDeleted(r) && parsed.matches(*m.store, r)) {
            m.placeAt(i);
            return true;
        }
    }
    m.placeAt(forward ? n : -1);
    return false;
}

Recordset Recordset::clone() const {
    const Impl& m = impl();
    m.requireOpen();
    Recordset copy;
    Impl& c = copy.impl();
    c.store = m.store;
    c.conn = m.conn;
    c.lock = m.lock;
    c.sourceSql = m.sourceSql;
    c.procedure = m.procedure;
    c.updateTable = m.updateTable;
    c.target = m.target;
    c.open = true;
    c.made = true;
    c.resetPendingBuffers();
    // The source's rows in the source's order, so that a position read from one is the same
    // row in the other: its filter and sort, and its view as it stands (rows added or changed
    // since the sort keep the places they have there).
    c.filter = m.filter;
    c.filterText = m.filterText;
    c.sortKeys = m.sortKeys;
    c.sortText = m.sortText;
    c.view.reserve(m.view.size());
    for (const int r : m.view)
        if (!m.store->isDeleted(r)) c.view.push_back(r);
    c.placeAt(c.view.empty() ? -1 : 0);
    return copy;
}

void Recordset::addNew() {
    Impl& m = impl();
    m.requireOpen();
    if (m.lock == LockType::ReadOnly)
        m.fail(adErrFeatureNotAvailable, "[Bravanto] The record set is read-only.");
    m.commitPending();
    const int before = m.hole ? -1 : m.pos;
    const int r = m.store->appendRow();
    m.journalChange(r, Impl::RowChange::Added);
    m.store->fillNulls(r);
    m.view.push_back(r);
    m.posBeforeAdd = before;
    m.adding = true;
    m.placeAt(m.size() - 1);
}

void Recordset::update() {
    Impl& m = impl();
    m.requireOpen();
    if (!m.hasPending()) {
        m.requireCurrent();
        return;
    }
    m.commitPending();
}

void Recordset::cancelUpdate() {
    Impl& m = impl();
    m.requireOpen();
    const bool dropNewRow = m.adding;
    if (m.hasPending()) m.journalPending();
    if (dropNewRow) m.journalChange(m.view[size_t(m.pos)], Impl::RowChange::Deleted);
    m.clearPending();
    if (dropNewRow) {
        m.store->markDeleted(m.view[size_t(m.pos)]);
        m.view.erase(m.view.begin() + m.pos);
        if (m.view.empty())
            m.placeAt(-1);
        else
            m.placeAt(m.posBeforeAdd >= 0 && m.posBeforeAdd < m.size() ? m.posBeforeAdd : m.size());
    }
    m.checkInvariants();
}

void Recordset::deleteCurrent() {
    Impl& m = impl();
    m.requireOpen();
    if (m.lock == LockType::ReadOnly)
        m.fail(adErrFeatureNotAvailable, "[Bravanto] The record set is read-only.");
    if (m.adding) {
        // A row that was never written only leaves the set.
        cancelUpdate();
        return;
    }
    const int r = m.requireCurrent();
    if (m.writesThrough()) {
        m.conn->clearErrors();
        m.conn->requireOpen(kSource);
        m.writeDelete(r);
    }
    m.journalChange(r, Impl::RowChange::Deleted);
    m.clearPending();
    m.store->markDeleted(r);
    m.view.erase(m.view.begin() + m.pos);
    m.hole = true;
    m.checkInvariants();
}

bool Recordset::editPending() const {
    return impl().hasPending();
}

void Recordset::setSourceProcedure(const QString& name) {
    Impl& m = impl();
    m.procedure = name;
    m.target.reset();
}

// ---------------------------------------------------------------------------------------------

QString Field::name() const {
    return m_set->fieldInfo(m_index).name;
}
DataType Field::type() const {
    return m_set->fieldInfo(m_index).type;
}
int Field::definedSize() const {
    return m_set->fieldInfo(m_index).definedSize;
}

QVariant Field::value() const {
    const auto& d = std::as_const(*m_set).impl();
    const int r = d.adding ? d.view[size_t(d.pos)] : d.requireCurrent();
    if (d.hasPending() && d.dirty[size_t(m_index)]) return d.pending[size_t(m_index)];
    return d.store->value(r, m_index);
}

bool Field::isNull() const {
    const auto& d = std::as_const(*m_set).impl();
    const int r = d.adding ? d.view[size_t(d.pos)] : d.requireCurrent();
    if (d.hasPending() && d.dirty[size_t(m_index)]) return d.pending[size_t(m_index)].isNull();
    return d.store->isNull(r, m_index);
}

QString Field::toString() const {
    const QVariant v = value();
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

double Field::toDouble() const {
    const QVariant v = value();
    return v.isNull() ? 0.0 : v.toDouble();
}

int Field::toInt() const {
    bool ok = false;
    const QVariant v = detail::convertTo(value(), DataType::Integer, 0, &ok);
    return ok && !v.isNull() ? v.toInt() : 0;
}

long long Field::toLongLong() const {
    bool ok = false;
    const QVariant v = detail::convertTo(value(), DataType::BigInt, 0, &ok);
    return ok && !v.isNull() ? v.toLongLong() : 0;
}

bool Field::toBool() const {
    bool ok = false;
    const QVariant v = detail::convertTo(value(), DataType::Boolean, 0, &ok);
    return ok && !v.isNull() && v.toBool();
}

QDate Field::toDate() const {
    bool ok = false;
    const QVariant v = detail::convertTo(value(), DataType::Date, 0, &ok);
    return ok ? v.toDate() : QDate();
}

QDateTime Field::toDateTime() const {
    bool ok = false;
    const QVariant v = detail::convertTo(value(), DataType::DateTime, 0, &ok);
    return ok ? v.toDateTime() : QDateTime();
}

void Field::setValue(const QVariant& value) {
    auto& d = m_set->impl();
    d.requireOpen();
    if (d.lock == LockType::ReadOnly)
        d.fail(adErrFeatureNotAvailable, "[Bravanto] The record set is read-only.");
    if (!d.adding) d.requireCurrent();
    if (!d.widthsLearned) d.learnWidths();
    const FieldInfo& info = d.store->field(m_index);
    if (value.isNull() && !info.nullable)
        d.fail(adErrDataConversion,
               QString("[Bravanto] The field \"%1\" does not take Null.").arg(info.name));
    bool ok = false;
    QVariant v = detail::convertTo(value, info.type, info.definedSize, &ok);
    if (!ok)
        d.fail(adErrDataConversion,
               QString("[Bravanto] The value does not fit the field \"%1\" (%2).")
                   .arg(info.name, detail::typeName(info.type)));
    d.journalPending();
    d.pending[size_t(m_index)] = std::move(v);
    d.dirty[size_t(m_index)] = 1;
    if (!d.adding) d.edited = true;
    d.checkInvariants();
}

} // namespace adodb
