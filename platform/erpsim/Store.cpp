/*
 * Reads and writes one company's database, on SQLite or PostgreSQL, and reports engine errors as
 * StoreFailure, with a flag for those caused by a lock. A statement passes the simulated-lock
 * check, settles the SQLite reads under way and then runs, either once (select, execute) or on a
 * prepared statement lent to a reader (selectPrepared). The store, its readers and a list of weak
 * references share these statements, so the store can close them before its connection goes while
 * a reader lives on. Above this, tables are built from the catalogue's views, and settings,
 * releases, counters and password hashes have tables of their own.
 */
#include "Store.h"

#include "Refusal.h"
#include "Values.h"

#include "platform/security/PasswordHash.h"
#include "platform/settings/FileModes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <deque>
#include <sqlite3.h>

namespace erp::sim {
namespace {

// Holds name and value pairs: plain settings, module releases under "RELEASE." names and number
// counters under "NEXT." names.
const char* const kSettingsTable = "ERPSETTINGS";
const char* const kPasswordsTable = "ERPPASSWORDS";
// Used when setPassword is given no positive count. The count is stored beside each hash, so a
// change here leaves existing passwords valid.
constexpr int kPasswordIterations = 20000;

// The ERP's passwords ignore letter case (the program hands them over in capitals for every
// user but ADMIN), so the hash is taken of the password in capitals.
QByteArray passwordSecret(const QString& password) {
    // Setting and checking a password both come through here. A change to this conversion would
    // make the stored hashes stop matching.
    return password.toUpper().toUtf8();
}

// Columns refuse NULL and default to the type's blank, so a text field of size 12 becomes
// VARCHAR(12) NOT NULL DEFAULT '' and a number or date starts at 0.
QString columnType(const FieldDef& f) {
    return Store::sqlType(f) +
           (f.type == FieldType::Text ? " NOT NULL DEFAULT ''" : " NOT NULL DEFAULT 0");
}

const char* const kReadFailed = "The ERP cannot read its data";

// PostgreSQL reports a lock timeout or a deadlock by SQLSTATE, SQLite a busy or locked database by
// its primary result code. The message is also looked at on SQLite, for an error that carries
// another code.
bool isLockError(const QSqlError& e, bool postgres) {
    const QString code = e.nativeErrorCode();
    if (postgres) return code == "55P03" || code == "40P01";
    return code == "5" || code == "6" ||
           e.text().contains("database is locked", Qt::CaseInsensitive);
}

// A lock failure drops the engine's text for the common description and sets the flag, which lets
// a caller tell it from the rest. Other failures read "what: engine text".
StoreFailure storeFailure(const QSqlError& error, bool postgres, const QString& what) {
    if (isLockError(error, postgres)) return StoreFailure{kLockedDescription, true};
    return StoreFailure{what + ": " + error.text()};
}

// A failure of the engine's own statement, told as Qt's driver tells it.
[[noreturn]] void failSqlite(sqlite3* db, int rc, const char* driverText) {
    // The mask reduces an extended result code to its primary one, which isLockError compares: 517
    // (busy, stale snapshot) becomes 5.
    const QSqlError error(driverText, QString::fromUtf8(sqlite3_errmsg(db)),
                          QSqlError::StatementError, QString::number(rc & 0xff));
    throw storeFailure(error, false, kReadFailed);
}

// Binds a value as Qt's driver does, so a filter or key finds the same rows on either path.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    // Nulls are taken out first, because a null variant can still have a type and would otherwise
    // be bound as a zero or an empty text.
    if (adodb::isDriverNull(v)) return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        // SQLITE_TRANSIENT makes the engine copy the bytes, so the caller's value need not outlive
        // the call.
        return sqlite3_bind_blob(stmt, index, bytes->constData(), int(bytes->size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    default: {
        const QString text = v.toString();
        // The length is in bytes, so 3 characters pass 6. The copy is essential here, as the local
        // text is gone before the statement is stepped.
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// A text as Qt's driver reads it (the engine's UTF-16), ASCII without the conversion.
QString textOf(sqlite3_stmt* stmt, int column) {
    // The text is asked for before its size, since the size is that of the form last converted to.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    // An empty text passes this test too and gives an empty string.
    if (std::all_of(bytes, bytes + size, [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes, size);
    // Asking for UTF-16 may convert the value in place, so the earlier pointer must not be used
    // from here on. "Größe" is 7 bytes in UTF-8 and 10 in UTF-16, which the division turns into 5
    // characters.
    const auto* wide = static_cast<const QChar*>(sqlite3_column_text16(stmt, column));
    return QString(wide, sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(QChar)));
}

} // namespace

// A read under way on an engine statement of the store.
class LentRead {
public:
    virtual ~LentRead() = default;
    // Takes the rows still to come and lets the statement go.
    virtual void settle() = 0;
};

// The reads under way on the store's connection; shared with them, as a reader may outlive the
// store.
struct LentReads {
    // Not owned: a reader adds itself when made and takes itself out when destroyed.
    std::vector<LentRead*> readers;
};

// A statement kept by the store: the engine's own on SQLite, a Qt query on PostgreSQL. Let go of
// when its last holder goes or when the store closes, whichever comes first.
class KeptStatement {
public:
    // Takes ownership of the statement. One of the two members is set, according to the engine,
    // and the other stays null.
    explicit KeptStatement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    explicit KeptStatement(std::unique_ptr<QSqlQuery> query) : m_query(std::move(query)) {}
    ~KeptStatement() { close(); }
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;
    // Null once the store has closed.
    sqlite3_stmt* sqlite() const { return m_stmt; }
    QSqlQuery* query() const { return m_query.get(); }
    // May run twice, once from the closing store and again from the last holder. Finalizing a null
    // statement does nothing, so clearing the pointer makes the second call harmless.
    void close() {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_query.reset();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    std::unique_ptr<QSqlQuery> m_query;
};

namespace {

// A kept query lent to one reader, finished when the reader lets go of it.
class QueryRows final : public Rows {
public:
    explicit QueryRows(std::shared_ptr<KeptStatement> statement)
        : m_statement(std::move(statement)) {}
    ~QueryRows() override {
        // Frees the result but keeps the query prepared, so the next reader can run it again.
        if (QSqlQuery* q = m_statement->query()) q->finish();
    }
    bool next() override {
        // The query is null once the store has closed; the reader then sees the end of its rows
        // instead of a dead connection.
        QSqlQuery* q = m_statement->query();
        return q && q->next();
    }
    QVariant value(int column) const override {
        QSqlQuery* q = m_statement->query();
        return q ? q->value(column) : QVariant();
    }

private:
    std::shared_ptr<KeptStatement> m_statement;
};

// A column of the row an engine statement stands on, as Qt's driver gives it.
QVariant columnValue(sqlite3_stmt* stmt, int column) {
    // SQLite types each value, not the column, so two rows of one column can come back as
    // different types.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        // The engine's pointer lasts until the next step or reset, so the bytes are copied into
        // the array.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QByteArray(bytes, sqlite3_column_bytes(stmt, column));
    }
    default:
        return textOf(stmt, column);
    }
}

QVector<QVariant> rowValues(sqlite3_stmt* stmt) {
    // The count is that of the current row and is 0 when the statement stands on none, so this is
    // to be called after a step that gave a row.
    QVector<QVariant> row(sqlite3_data_count(stmt));
    for (int c = 0; c < row.size(); ++c)
        row[c] = columnValue(stmt, c);
    return row;
}

// An engine statement lent to one reader, reset when the reader lets go of it: that ends its read
// transaction. The first row is taken when it runs, so that a failure is the select's. A read
// that is settled holds its remaining rows itself, and its statement goes back at once.
class SqliteRows final : public Rows, public LentRead {
public:
    SqliteRows(std::shared_ptr<KeptStatement> statement, std::shared_ptr<LentReads> reads)
        : m_statement(std::move(statement)), m_reads(std::move(reads)) {
        m_reads->readers.push_back(this);
    }
    ~SqliteRows() override {
        // Leaves the list first, so settleReads cannot meet a reader that is gone. The statement
        // is null, and needs no reset, when the read was settled or the store has closed.
        std::erase(m_reads->readers, this);
        if (sqlite3_stmt* stmt = statement()) sqlite3_reset(stmt);
    }

    void run(const QVariantList& params) {
        sqlite3_stmt* stmt = m_statement->sqlite();
        // A reset keeps the old bindings, so with too few values the statement would quietly reuse
        // one from its previous run.
        if (sqlite3_bind_parameter_count(stmt) != params.size())
            throw StoreFailure{QString(kReadFailed) + ": Parameter count mismatch"};
        // The engine counts parameters from 1, the list from 0.
        for (int i = 0; i < params.size(); ++i)
            if (const int rc = bindValue(stmt, i + 1, params[i]); rc != SQLITE_OK)
                failSqlite(sqlite3_db_handle(stmt), rc, "Unable to bind parameters");
        // Steps to the first row and leaves it for next() to hand out. With two rows, the first
        // next() takes the waiting row, the second steps to row 2 and the third steps to the end
        // and returns false.
        m_onRow = step(stmt);
        m_taken = false;
    }

    bool next() override {
        if (!m_taken) {
            m_taken = true;
            return m_onRow;
        }
        if (!m_onRow) return false; // past the last row a step would run the statement again
        if (m_settled) {
            // m_current still holds the row the reader stood on when it was settled, so moving on
            // replaces it with the front of the saved rows.
            m_onRow = !m_rest.empty();
            if (m_onRow) {
                m_current = std::move(m_rest.front());
                m_rest.pop_front();
            }
            return m_onRow;
        }
        sqlite3_stmt* stmt = statement();
        if (!stmt) return false; // the store has closed
        m_onRow = step(stmt);
        return m_onRow;
    }

    QVariant value(int column) const override {
        if (!m_onRow) return {};
        // The reader sees the same row before and after settling; just the source changes, from
        // the statement to the saved copy.
        if (m_settled) return column < m_current.size() ? m_current[column] : QVariant();
        sqlite3_stmt* stmt = statement();
        return stmt ? columnValue(stmt, column) : QVariant();
    }

    void settle() override {
        sqlite3_stmt* stmt = statement();
        // A statement that has run to its end is no longer busy and holds no read transaction, so
        // it has nothing to save and stays with its reader.
        if (m_settled || !stmt || !sqlite3_stmt_busy(stmt)) return;
        // For a reader on row 2 of 5, row 2 goes to m_current and rows 3 to 5 to m_rest. A row
        // that cannot be fetched throws from here, and so from the statement that made the store
        // settle.
        if (m_onRow) {
            m_current = rowValues(stmt);
            for (bool more = step(stmt); more; more = step(stmt))
                m_rest.push_back(rowValues(stmt));
        }
        sqlite3_reset(stmt);
        m_settled = true;
        // Giving up the share lets lendPrepared find the store as sole holder and lend the same
        // statement again.
        m_statement.reset();
    }

private:
    // Null both after settling and after the store has closed; callers that must tell these apart
    // test m_settled first.
    sqlite3_stmt* statement() const { return m_statement ? m_statement->sqlite() : nullptr; }

    // Returns true on a row and false at the end. Any other result, a lock included, throws.
    static bool step(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        failSqlite(sqlite3_db_handle(stmt), rc, "Unable to fetch row");
    }

    std::shared_ptr<KeptStatement> m_statement;
    std::shared_ptr<LentReads> m_reads;
    bool m_onRow = false;
    // True until run() has a first row waiting, so next() on a reader that has not run returns
    // false without a step.
    bool m_taken = true;
    bool m_settled = false;
    QVector<QVariant> m_current;
    std::deque<QVector<QVariant>> m_rest;
};

} // namespace

// The match is exact, so "cs" is not a system module.
bool isSystemModule(const QString& module) {
    return module == "CS" || module == "AS" || module == "TX";
}

std::shared_ptr<Store> Store::openSqlite(const QString& file, const Options& options) {
    if (!options.create && !QFileInfo::exists(file))
        throw StoreFailure{QString("The company database %1 does not exist.").arg(file)};
    // The folder is dealt with before the open, as SQLite creates a missing file but not a missing
    // folder.
    settings::makePrivateFolder(QFileInfo(file).absolutePath());
    adodb::ConnectionParameters p;
    // This engine value selects SQLite, while open() takes eDBSQLServer to mean PostgreSQL.
    p.engine = adodb::eDBPervasive;
    p.file = file;
    return open(p, options);
}

std::shared_ptr<Store> Store::open(adodb::ConnectionParameters parameters, const Options& options) {
    std::shared_ptr<Store> store(new Store);
    // Needed before any statement runs: the schema steps below already go through settleReads,
    // which uses this list.
    store->m_lentReads = std::make_shared<LentReads>();
    store->m_postgres = parameters.engine == adodb::eDBSQLServer;
    parameters.busyTimeoutMs = options.busyTimeoutMs;
    parameters.mustExist = !options.create;
    try {
        store->m_conn.open(parameters);
        store->m_sqlite = adodb::sqliteHandle(store->m_conn);
        // PostgreSQL reads a lock_timeout of 0 as no limit, so a timeout of 0 is raised to 1 ms to
        // keep a blocked statement from waiting forever.
        if (store->m_postgres)
            store->m_conn.execute(
                QString("SET lock_timeout = %1").arg(qMax(1, options.busyTimeoutMs)));
        else // LIKE of the ERP's filters ignores the case of ASCII letters on both engines.
            store->m_conn.execute("PRAGMA case_sensitive_like=OFF");
    } catch (const adodb::Error& e) {
        throw StoreFailure{"The company database cannot be opened: " + e.description()};
    }
    if (options.create)
        store->createSchema();
    else if (!store->hasSchema())
        throw StoreFailure{"The database is not an ERP company database."};
    return store;
}

// On SQLite a read under way holds the connection on the data as they were when it began, and
// the connection cannot write while it is older than another connection's commit. A browse left
// open, or stopped part of the way, would so keep every later read in the past and make the next
// write fail for good. Each statement therefore begins on the latest data: the reads under way
// take the rest of their rows first and let their statements go.
void Store::settleReads() {
    for (LentRead* reader : m_lentReads->readers) // settling removes none
        reader->settle();
}

Store::~Store() {
    // The destructor's body runs before the members are destroyed, so the statements are let go
    // while the connection still exists. Readers that outlive the store find them null.
    for (const auto& made : m_statementsMade)
        if (const auto statement = made.lock()) statement->close();
}

// Dates are kept as integers and booleans as small integers. PostgreSQL enforces the length of a
// text, SQLite does not.
QString Store::sqlType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Text:
        return QString("VARCHAR(%1)").arg(f.size);
    case FieldType::Integer:
        return "BIGINT";
    case FieldType::Bool:
        return "SMALLINT";
    case FieldType::Decimal:
        return "DOUBLE PRECISION";
    case FieldType::Date:
        return "INTEGER";
    }
    return {};
}

// Doubles any quote inside, so A"B becomes "A""B". PostgreSQL folds unquoted names to lower case,
// so a table created through this must also be named through it.
QString Store::quoted(const QString& name) const {
    return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
}

// Each call uses up one simulated lock: with 2 set, the next two statements or transaction starts
// fail as locked and the third goes ahead. It comes before settleReads, so a simulated failure
// leaves open reads as they were.
void Store::checkSimulatedLock() {
    if (m_simulatedLocks > 0) {
        --m_simulatedLocks;
        throw StoreFailure{kLockedDescription, true};
    }
}

void Store::failQt(const QSqlError& error, const QString& what) {
    throw storeFailure(error, m_postgres, what);
}

void Store::prepare(QSqlQuery& q, const QString& sql) {
    // PostgreSQL delivers forward-only results row by row, which blocks other statements of
    // the connection while a browse is open; take the whole result there.
    q.setForwardOnly(!m_postgres);
    if (!q.prepare(sql)) failQt(q.lastError(), kReadFailed);
}

// Meant for statements not worth keeping prepared. The query returned is not among the lent reads,
// so settleReads does not reach it and it stays open until its holder finishes or drops it.
QSqlQuery Store::select(const QString& sql, const QVariantList& params) {
    checkSimulatedLock();
    settleReads();
    QSqlQuery q(m_conn.qtDatabase());
    prepare(q, sql);
    bindAndRun(q, params);
    return q;
}

std::shared_ptr<KeptStatement> Store::prepareKept(const QString& sql, bool kept) {
    std::shared_ptr<KeptStatement> made;
    if (m_postgres) {
        auto q = std::make_unique<QSqlQuery>(m_conn.qtDatabase());
        prepare(*q, sql);
        made = std::make_shared<KeptStatement>(std::move(q));
    } else {
        if (!m_sqlite || !m_conn.isOpen())
            throw StoreFailure{QString(kReadFailed) + ": the database is closed"};
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        // The persistent flag tells SQLite that the statement will be held for long. A spare made
        // for one reader goes without it.
        const int rc = sqlite3_prepare_v3(m_sqlite, text.constData(), int(text.size()),
                                          kept ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
        if (rc != SQLITE_OK) failSqlite(m_sqlite, rc, "Unable to execute statement");
        made = std::make_shared<KeptStatement>(stmt);
    }
    // Clears out references to statements already gone, so the list does not grow with every spare
    // made.
    std::erase_if(m_statementsMade, [](const auto& m) { return m.expired(); });
    // A weak reference is not counted by use_count(), on which lendPrepared relies to see whether
    // a statement is lent.
    m_statementsMade.push_back(made);
    return made;
}

std::shared_ptr<KeptStatement> Store::lendPrepared(const QString& sql) {
    constexpr qsizetype kMostKept = 256; // texts built from a filter's shape stay few
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        if (m_prepared.size() >= kMostKept) m_prepared.clear(); // statements lent out live on
        it = m_prepared.insert(sql, prepareKept(sql, true));
    }
    // The store's own reference and no other: nobody is reading from it.
    if (it.value().use_count() == 1) return it.value();
    // A second reader of the same text gets a statement of its own, as sharing one would move the
    // first reader's position. It is not put in the map and goes with its reader.
    return prepareKept(sql, false);
}

std::unique_ptr<Rows> Store::selectPrepared(const QString& sql, const QVariantList& params) {
    checkSimulatedLock();
    // Settling comes before lending: a browse under way on this same text gives its statement
    // back, and it can be lent again without a new preparation.
    settleReads();
    std::shared_ptr<KeptStatement> lent = lendPrepared(sql);
    if (m_postgres) {
        // The reader is made before the query runs, so a failed run still finishes the query on
        // the way out.
        auto rows = std::make_unique<QueryRows>(lent);
        bindAndRun(*lent->query(), params);
        return rows;
    }
    auto rows = std::make_unique<SqliteRows>(std::move(lent), m_lentReads);
    // If this throws, the reader is destroyed, which takes it off the list and resets its
    // statement.
    rows->run(params);
    return rows;
}

// load is called at most once, while the reader stands on the row. The reader goes at the return,
// so load must copy what it needs and not keep the reference.
bool Store::selectFirst(const QString& sql, const QVariantList& params,
                        const std::function<void(const Rows&)>& load) {
    const std::unique_ptr<Rows> rows = selectPrepared(sql, params);
    const bool found = rows->next();
    if (found) load(*rows);
    return found;
}

void Store::bindAndRun(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) failQt(q.lastError(), kReadFailed);
}

long long Store::execute(const QString& sql, const QVariantList& params) {
    checkSimulatedLock();
    settleReads();
    try {
        return m_conn.execute(sql, params);
    } catch (const adodb::Error& e) {
        if (e.isLocked()) throw StoreFailure{kLockedDescription, true};
        throw StoreFailure{"The ERP cannot write its data: " + e.description()};
    }
}

namespace {

StoreFailure transactionFailure(const adodb::Error& e) {
    return StoreFailure{e.isLocked() ? QString(kLockedDescription) : e.description(), e.isLocked()};
}

} // namespace

// When the start fails, the optional is left empty, so the caller holds no half-begun transaction.
void Store::begin(std::optional<adodb::Transaction>& transaction) {
    checkSimulatedLock();
    settleReads();
    try {
        transaction.emplace(m_conn);
    } catch (const adodb::Error& e) {
        throw transactionFailure(e);
    }
}

void Store::commit(adodb::Transaction& transaction) {
    try {
        transaction.commit();
    } catch (const adodb::Error& e) {
        throw transactionFailure(e);
    }
}

// COUNT(*) gives a row even for an empty table, so the answer depends on whether the settings
// table can be read, not on what it holds.
bool Store::hasSchema() {
    try {
        QSqlQuery q = select(QString("SELECT COUNT(*) FROM %1").arg(quoted(kSettingsTable)), {});
        return q.next();
    } catch (const StoreFailure&) {
        return false;
    }
}

// Can be run again on a database that has its tables: what exists is left as it is, columns
// included, and what is absent is added.
void Store::createSchema() {
    const auto& cat = Catalogue::instance();
    inTransaction([&] {
        execute(QString("CREATE TABLE IF NOT EXISTS %1 (%2 VARCHAR(40) NOT NULL PRIMARY KEY, "
                        "%3 VARCHAR(200) NOT NULL DEFAULT '')")
                    .arg(quoted(kSettingsTable), quoted("NAME"), quoted("VALUE")),
                {});
        execute(QString("CREATE TABLE IF NOT EXISTS %1 (%2 VARCHAR(8) NOT NULL PRIMARY KEY, "
                        "%3 VARCHAR(64) NOT NULL, %4 VARCHAR(128) NOT NULL, %5 INTEGER NOT NULL)")
                    .arg(quoted(kPasswordsTable), quoted("USERID"), quoted("SALT"), quoted("HASH"),
                         quoted("ITERATIONS")),
                {});
        for (const ViewDef& v : cat.views()) {
            if (!v.stored()) continue;
            QStringList cols;
            for (const FieldDef& f : v.fields)
                if (!f.transient) cols << quoted(f.name) + ' ' + columnType(f);
            // Key 0 becomes the primary key and the other keys become indexes. Terms without a
            // field add no column, and a key left with none is skipped.
            const KeyDef* primary = v.key(0);
            QStringList pk;
            if (primary)
                for (const auto& t : primary->terms)
                    if (!t.field.isEmpty()) pk << quoted(t.field);
            if (!pk.isEmpty()) cols << "PRIMARY KEY (" + pk.join(", ") + ")";
            execute(
                QString("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(v.table), cols.join(", ")),
                {});
            for (const KeyDef& k : v.keys) {
                if (k.number == 0) continue;
                QStringList ic;
                for (const auto& t : k.terms)
                    if (!t.field.isEmpty()) ic << quoted(t.field);
                if (ic.isEmpty()) continue;
                // The key's number makes the name unique: key 2 of a table ORDERS gives
                // ORDERS_KEY2.
                execute(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                            .arg(quoted(v.table + "_KEY" + QString::number(k.number)),
                                 quoted(v.table), ic.join(", ")),
                        {});
            }
            // A one-record view always has its record.
            if (v.keys.isEmpty()) {
                // The count keeps a second run from adding another record. With no values given,
                // insertRecord writes the blank of each field.
                QSqlQuery q = select(QString("SELECT COUNT(*) FROM %1").arg(quoted(v.table)), {});
                if (q.next() && q.value(0).toLongLong() == 0) insertRecord(v, {});
            }
        }
    });
}

QString Store::setting(const QString& name, const QString& defaultValue) {
    // Read for every new order's number: the statement is kept prepared.
    const std::unique_ptr<Rows> rows =
        selectPrepared(QString("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(quoted("VALUE"), quoted(kSettingsTable), quoted("NAME")),
                       {name});
    // The default stands in for an absent name; a stored empty value is returned as it is.
    return rows->next() ? rows->value(0).toString() : defaultValue;
}

void Store::setSetting(const QString& name, const QString& value) {
    const long long n = execute(QString("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                    .arg(quoted(kSettingsTable), quoted("VALUE"), quoted("NAME")),
                                {value, name});
    // No row changed means the name is not there yet, so it is added.
    if (n == 0)
        execute(QString("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                    .arg(quoted(kSettingsTable), quoted("NAME"), quoted("VALUE")),
                {name, value});
}

QMap<QString, QString> Store::releases() {
    QMap<QString, QString> out;
    QSqlQuery q = select(QString("SELECT %1, %2 FROM %3 WHERE %1 LIKE 'RELEASE.%'")
                             .arg(quoted("NAME"), quoted("VALUE"), quoted(kSettingsTable)),
                         {});
    while (q.next()) {
        const QString release = q.value(1).toString().trimmed();
        // Drops the 8 characters of "RELEASE.", so "RELEASE.AR" gives "AR". A module whose release
        // is blank is left out.
        if (!release.isEmpty()) out.insert(q.value(0).toString().mid(8), release);
    }
    return out;
}

void Store::setRelease(const QString& module, const QString& release) {
    // Module "ar" with release "60a" is stored as "RELEASE.AR" with "60A". An empty release takes
    // the module out of releases() without deleting its row.
    setSetting("RELEASE." + module.trimmed().toUpper(), release.trimmed().toUpper());
}

// The UPDATE has no WHERE clause, so this is just for views that keep a single record. All values
// are checked before the statement runs, and one bad value means nothing is written.
void Store::updateOnlyRecord(const ViewDef& v, const QVariantMap& values) {
    QStringList sets;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldDef* f = v.field(it.key());
        if (!f || f->transient)
            throw StoreFailure{QString("%1 has no field %2").arg(v.id, it.key())};
        const QVariant held = toFieldValue(*f, it.value());
        if (!held.isValid())
            throw StoreFailure{
                QString("A value of the wrong type for %1 of %2").arg(it.key(), v.id)};
        sets << quoted(f->name) + " = ?";
        params << toStoreValue(*f, held);
    }
    if (!sets.isEmpty())
        execute(QString("UPDATE %1 SET %2").arg(quoted(v.table), sets.join(", ")), params);
}

// Three views each hold their own copy of this switch, and they are written together here so that
// they agree.
void Store::setMulticurrency(bool on) {
    const auto& cat = Catalogue::instance();
    updateOnlyRecord(*cat.view("CS0001"), {{"MULTICURSW", on ? 1 : 0}});
    updateOnlyRecord(*cat.view("AR0001"), {{"SWMULTCURN", on ? 1 : 0}});
    updateOnlyRecord(*cat.view("IC0380"), {{"MULTICURR", on ? 1 : 0}});
}

void Store::setFractionalQuantities(bool on) {
    updateOnlyRecord(*Catalogue::instance().view("IC0380"), {{"FRACTQTY", on ? 1 : 0}});
}

void Store::setPassword(const QString& userId, const QString& password, int iterations) {
    const auto h = security::makeSaltedHash(passwordSecret(password),
                                            iterations > 0 ? iterations : kPasswordIterations);
    setPasswordHash(userId, QString::fromLatin1(h.salt.toBase64()),
                    QString::fromLatin1(h.hash.toBase64()), h.iterations);
}

// Replaces the user's row. Salt and hash are Base64 texts, as checkPassword decodes them, and the
// hash must be of the password in capitals, since that is what a sign-on is compared with.
void Store::setPasswordHash(const QString& userId, const QString& salt, const QString& hash,
                            int iterations) {
    const QString user = userId.trimmed().toUpper();
    if (user.isEmpty() || iterations < 1)
        throw StoreFailure{"A password hash needs its user and iteration count."};
    execute(QString("DELETE FROM %1 WHERE %2 = ?").arg(quoted(kPasswordsTable), quoted("USERID")),
            {user});
    execute(QString("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                .arg(quoted(kPasswordsTable), quoted("USERID"), quoted("SALT"), quoted("HASH"),
                     quoted("ITERATIONS")),
            {user, salt, hash, iterations});
}

// An unknown user gives false, like a wrong password. The user id is trimmed and capitalised just
// as when it was stored, and the hash is worked out with the row's own iteration count.
bool Store::checkPassword(const QString& userId, const QString& pwd) {
    QSqlQuery q = select(QString("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                             .arg(quoted("SALT"), quoted("HASH"), quoted("ITERATIONS"),
                                  quoted(kPasswordsTable), quoted("USERID")),
                         {userId.trimmed().toUpper()});
    if (!q.next()) return false;
    security::SaltedHash h;
    h.salt = QByteArray::fromBase64(q.value(0).toString().toLatin1());
    h.hash = QByteArray::fromBase64(q.value(1).toString().toLatin1());
    h.iterations = q.value(2).toInt();
    return security::matchesSaltedHash(passwordSecret(pwd), h);
}

void Store::insertRecord(const ViewDef& v, const QVariantMap& values) {
    if (!v.stored()) throw StoreFailure{v.id + " keeps no records"};
    QStringList cols, marks;
    QVariantList params;
    QVariantMap given;
    // Names are brought to the catalogue's form first. Where two spellings come to the same name,
    // the later in the map's order wins.
    for (auto it = values.begin(); it != values.end(); ++it)
        given.insert(it.key().trimmed().toUpper(), it.value());
    // An unknown name is refused before anything is written. A transient field passes this test
    // but is left out below, having no column.
    for (auto it = given.begin(); it != given.end(); ++it)
        if (!v.field(it.key()))
            throw StoreFailure{QString("%1 has no field %2").arg(v.id, it.key())};
    for (const FieldDef& f : v.fields) {
        if (f.transient) continue;
        // A field not given is written as its blank, so the statement names each stored field of
        // the view.
        QVariant held = blankValue(f);
        const auto it = given.constFind(f.name);
        if (it != given.constEnd()) {
            held = toFieldValue(f, it.value());
            if (!held.isValid())
                throw StoreFailure{QString("The value \"%1\" does not fit the field %2 of %3")
                                       .arg(it.value().toString(), f.name, v.id)};
        }
        // Name, mark and value are appended together, as the values are bound by position.
        cols << quoted(f.name);
        marks << "?";
        params << toStoreValue(f, held);
    }
    execute(QString("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(v.table), cols.join(", "), marks.join(", ")),
            params);
}

// Returns the counter's number and stores the one after it. With first = 1000, a new counter gives
// 1000 and stores "1001"; the next call gives 1001 and stores "1002".
qlonglong Store::takeNumber(const QString& counter, qlonglong first) {
    const QString name = "NEXT." + counter;
    qlonglong n = first;
    // The counter is held from its read to its write, so two sessions never take one number:
    // SQLite's transaction holds the write lock from its start, PostgreSQL locks the row.
    inTransaction([&] {
        // Makes sure the row exists, since FOR UPDATE can lock just a row that is there. An
        // existing counter is left alone.
        execute(QString("INSERT INTO %1 (%2, %3) VALUES (?, ?) ON CONFLICT DO NOTHING")
                    .arg(quoted(kSettingsTable), quoted("NAME"), quoted("VALUE")),
                {name, QString::number(first)});
        QSqlQuery q = select(QString("SELECT %1 FROM %2 WHERE %3 = ?%4")
                                 .arg(quoted("VALUE"), quoted(kSettingsTable), quoted("NAME"),
                                      m_postgres ? " FOR UPDATE" : ""),
                             {name});
        bool ok = false;
        const qlonglong stored = q.next() ? q.value(0).toString().toLongLong(&ok) : 0;
        // Ends the read before the write below, as settleReads does not reach a query made by
        // select().
        q.finish();
        // A stored text that is not a positive number is passed over, and counting starts again
        // from first.
        if (ok && stored > 0) n = stored;
        setSetting(name, QString::number(n + 1));
    });
    return n;
}

} // namespace erp::sim
