#include "Connection.h"

#include "ConnectionState.h"
#include "DataSources.h"
#include "Postgres.h"
#include "Recordset.h"
#include "platform/settings/FileModes.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlRecord>

namespace adodb {
namespace {
const QString kSource = QStringLiteral("adodb.Connection");
QAtomicInt g_connectionCounter;

QString valueOf(const ConnectionTextPairs& pairs, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        for (const auto& pair : pairs) {
            if (pair.first == QLatin1String(key)) return pair.second;
        }
    }
    return {};
}

// The database holds passwords: a new file is made for its owner (settings/FileModes.h) before
// the engine creates it, and an older one is tightened with the side files an earlier run left;
// the engine gives the side files it makes the database file's mode.
// The files SQLite keeps beside a database, by their suffixes.
const QStringList& sqliteSideSuffixes() {
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-journal")};
    return suffixes;
}

void securePrivateDatabase(const QString& file, bool mayCreate) {
    if (file.isEmpty() || file.startsWith(QLatin1Char(':'))) return;
    if (mayCreate && !QFileInfo::exists(file)) {
        settings::securePrivateFile(file);
        return;
    }
    settings::tightenPrivateFile(file);
    for (const QString& side : sqliteSideSuffixes())
        settings::tightenPrivateFile(file + side);
}

// The SQL state a failed PostgreSQL login or connection stands for.
QString connectState(const QString& text) {
    if (text.contains("authentication failed") || text.contains("role \"") ||
        text.contains("no password supplied"))
        return QStringLiteral("28000");
    if (text.contains("database \"") && text.contains("does not exist"))
        return QStringLiteral("3D000");
    return QStringLiteral("08001");
}
} // namespace

using detail::ConnectionState;

namespace {
// PostgreSQL answers COMMIT with a silent ROLLBACK once a statement of the transaction has
// failed: that is told before the COMMIT loses every row.
void refuseFailedTransaction(ConnectionState& s) {
    if (s.engine != eDBSQLServer || s.failedLevel == 0) return;
    s.fail({detail::makeEntry(adErrCommand,
                              s.tag() + " The transaction cannot be committed: a statement in it "
                                        "failed, so nothing of it was saved.",
                              kSource, "25P02")});
}
} // namespace

Connection::Connection() : m_state(std::make_shared<ConnectionState>()) {}

Connection::~Connection() {
    try {
        close();
    } catch (...) {
        // Closing never fails in a way a destructor could report.
    }
}

void Connection::open(const QString& connectionText) {
    m_state->clearErrors();
    if (m_state->open)
        m_state->fail(adErrObjectOpen, "[Bravanto] The connection is already open.", kSource);
    ConnectionTextPairs pairs;
    try {
        pairs = parseConnectionText(connectionText);
    } catch (const Error& e) {
        m_state->fail(e.entries());
    }
    ConnectionParameters p;
    p.mustExist = true;
    p.user = valueOf(pairs, {"UID", "USER ID", "USER"});
    p.password = valueOf(pairs, {"PWD", "PASSWORD"});
    const QString dsn = valueOf(pairs, {"DSN"});
    if (!dsn.isEmpty()) {
        const auto source = findDataSource(dsn);
        if (!source) {
            m_state->fail(
                adErrDataSource,
                QString("[Bravanto][Data Sources] Data source name not found: \"%1\".").arg(dsn),
                kSource);
        }
        p.engine = source->engine;
        p.host = source->server;
        if (source->port > 0) p.port = source->port;
        if (source->engine == eDBPervasive)
            p.file = source->database;
        else
            p.database = source->database;
    } else {
        const QString engine = valueOf(pairs, {"ENGINE", "DRIVER"});
        bool isNumber = false;
        const int code = engine.toInt(&isNumber);
        p.engine = isNumber ? Engine(code) : engineFromDriver(engine);
        if (p.engine != eDBSQLServer && p.engine != eDBPervasive) {
            m_state->fail(adErrDataSource,
                          "[Bravanto][Data Sources] The connection text names neither a data "
                          "source (DSN=) nor an engine (Engine=1 or 2).",
                          kSource);
        }
        p.file = valueOf(pairs, {"FILE", "DBQ"});
        p.host = valueOf(pairs, {"SERVER", "HOST"});
        const QString port = valueOf(pairs, {"PORT"});
        if (!port.isEmpty()) {
            bool ok = false;
            p.port = port.toInt(&ok);
            if (!ok || p.port <= 0 || p.port > 65535)
                m_state->fail(
                    adErrInvalidArgument,
                    QString("[Bravanto] Invalid port \"%1\" in the connection text.").arg(port),
                    kSource);
        }
        p.database = valueOf(pairs, {"DATABASE"});
    }
    open(p);
    m_state->dataSource = dsn;
}

namespace {
// The engine's Qt connection for p under the name, open; on failure nothing is left of it and
// the entry of the failure is thrown.
QSqlDatabase openQt(ConnectionState& s, const ConnectionParameters& p, const QString& name) {
    QSqlDatabase db;
    if (p.engine == eDBPervasive) {
        securePrivateDatabase(p.file, !p.mustExist);
        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(p.file);
        db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(p.busyTimeoutMs));
    } else {
        db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(p.host.isEmpty() ? QStringLiteral("127.0.0.1") : p.host);
        db.setPort(p.port);
        db.setDatabaseName(p.database);
        db.setUserName(p.user);
        db.setPassword(p.password);
        db.setConnectOptions(QString("connect_timeout=%1").arg(p.connectTimeoutSeconds));
        // numeric values arrive as their exact decimal text, never through a double.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    if (db.open()) return db;
    const QSqlError error = db.lastError();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    ErrorEntry entry = s.entryFromQt(error, kSource);
    if (p.engine == eDBSQLServer) {
        entry.sqlState = connectState(error.text());
        entry.number = entry.sqlState == "08001" ? adErrProvider : adErrDataSource;
    } else {
        entry.number = adErrDataSource;
    }
    s.fail({entry});
}

QString newQtName(const void* owner) {
    return QString("adodb_%1_%2")
        .arg(g_connectionCounter.fetchAndAddRelaxed(1))
        .arg(quintptr(owner), 0, 16);
}

// What every session of the engine is set to as it opens.
void setUpSession(ConnectionState& s) {
    if (s.engine == eDBPervasive) {
        s.run("PRAGMA foreign_keys=ON", {}, kSource);
        s.run("PRAGMA journal_mode=WAL", {}, kSource);
        // Text comparison is exact on this engine, LIKE included.
        s.run("PRAGMA case_sensitive_like=ON", {}, kSource);
    } else {
        // Statements stay prepared for their next run; the server would plan a kept one once
        // for any values after a few runs, and such a plan reads a whole table where the
        // values (a LIKE prefix, a rare status) would have let an index find the rows.
        s.run("SET plan_cache_mode = force_custom_plan", {}, kSource);
    }
}

// A new session in place of one the server ended: opened beside it first, so that a server
// still away leaves the connection as it was (lost, telling so).
void openAgain(ConnectionState& s, const ConnectionParameters& p, const void* owner) {
    const QString name = newQtName(owner);
    QSqlDatabase fresh = openQt(s, p, name);
    const QString old = s.qtName;
    s.db.close();
    s.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(old);
    s.dropStatements();
    s.db = fresh;
    s.qtName = name;
    detail::pg::watchForEnd(s.db, &s.sessionEnding);
    s.lost.reset();
    s.failedLevel = 0;
    setUpSession(s);
}
} // namespace

void Connection::open(const ConnectionParameters& p) {
    ConnectionState& s = *m_state;
    s.clearErrors();
    if (s.open) s.fail(adErrObjectOpen, "[Bravanto] The connection is already open.", kSource);
    s.engine = p.engine;
    if (p.engine == eDBPervasive) {
        // A data source never creates its database: a missing file is an error there, as a
        // missing database is on the server.
        if (p.file.isEmpty() || (p.mustExist && !QFileInfo(p.file).isFile())) {
            s.fail(
                adErrDataSource,
                QString("[Bravanto][SQLite] The database file \"%1\" does not exist.").arg(p.file),
                kSource);
        }
    } else if (p.engine != eDBSQLServer) {
        s.fail(adErrInvalidArgument,
               QString("[Bravanto] Unknown database engine %1.").arg(int(p.engine)), kSource);
    }

    s.qtName = newQtName(this);
    s.db = openQt(s, p, s.qtName);
    if (p.engine == eDBSQLServer) detail::pg::watchForEnd(s.db, &s.sessionEnding);
    s.open = true;
    if (p.engine == eDBPervasive && !p.file.startsWith(QLatin1Char(':')))
        s.heldFiles.emplace(p.file, sqliteSideSuffixes());
    s.dataSource.clear();
    s.database = p.engine == eDBPervasive ? p.file : p.database;
    s.user = p.user;
    s.transactionDepth = 0;
    s.failedLevel = 0;
    s.statements.setCapacity(p.keptStatements);
    s.tables.clear();
    s.reopenTried = false;
    s.reopen = nullptr;
    if (p.engine == eDBSQLServer)
        s.reopen = [&s, p, owner = static_cast<const void*>(this)] { openAgain(s, p, owner); };
    try {
        setUpSession(s);
    } catch (const Error&) {
        ErrorList entries = s.errors;
        close();
        s.fail(entries);
    }
}

void Connection::close() {
    ConnectionState& s = *m_state;
    if (!s.open) return;
    if (s.transactionDepth > 0) {
        if (!s.lost) {
            QSqlQuery q(s.db);
            q.exec("ROLLBACK");
        }
        s.undoAbove(0);
        detail::transactionEnded(&s);
    }
    s.levelIds.clear();
    s.open = false;
    s.lost.reset();
    s.reopenTried = false;
    s.sessionLocks = 0; // they went with the session
    s.transactionDepth = 0;
    s.failedLevel = 0;
    s.tables.clear();
    s.dropSchemaProbe();
    s.db.close();
    s.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(s.qtName);
    // With the driver gone, letting go of them sends nothing: the session took them along.
    s.dropStatements();
    s.heldFiles.reset();
}

bool Connection::isOpen() const {
    return m_state->open;
}
bool Connection::isLost() const {
    return m_state->open && m_state->lost.has_value();
}
bool Connection::isLostForGood() const {
    return m_state->open && m_state->lostForGood();
}
Engine Connection::engine() const {
    return m_state->engine;
}
QString Connection::dataSourceName() const {
    return m_state->dataSource;
}
QString Connection::databaseName() const {
    return m_state->database;
}
quint64 Connection::statementCount() const {
    return m_state->statementsRun;
}
void Connection::setStatementObserver(StatementObserver observer) {
    m_state->observer = std::move(observer);
}
QString Connection::userName() const {
    return m_state->user;
}

long long Connection::execute(const QString& sql, const QVariantList& parameters) {
    m_state->clearErrors();
    detail::Statement q = m_state->run(sql, parameters, kSource);
    m_state->finish(q, kSource);
    return q->numRowsAffected();
}

Recordset Connection::query(const QString& sql, const QVariantList& parameters) {
    Recordset rs;
    rs.open(sql, *this, LockType::ReadOnly, parameters);
    return rs;
}

QVariant Connection::lastInsertId() {
    m_state->clearErrors();
    detail::Statement q = m_state->run(
        m_state->engine == eDBPervasive ? "SELECT last_insert_rowid()" : "SELECT lastval()", {},
        kSource);
    const QVariant id = m_state->next(q, kSource) ? q->value(0) : QVariant();
    m_state->finish(q, kSource);
    return id;
}

void Connection::beginTrans() {
    ConnectionState& s = *m_state;
    s.clearErrors();
    if (s.transactionDepth == 0) {
        // IMMEDIATE takes the write lock now, so two writers wait for each other instead of
        // failing at their first write.
        s.run(s.engine == eDBPervasive ? "BEGIN IMMEDIATE" : "BEGIN", {}, kSource);
        s.failedLevel = 0;
    } else
        s.run(QString("SAVEPOINT bv_level_%1").arg(s.transactionDepth), {}, kSource);
    static QAtomicInteger<quint64> levelCounter;
    s.levelIds.push_back(levelCounter.fetchAndAddRelaxed(1) + 1);
    if (++s.transactionDepth == 1) detail::transactionStarted(&s);
}

void Connection::commitTrans() {
    ConnectionState& s = *m_state;
    s.clearErrors();
    if (s.transactionDepth <= 0)
        s.fail(adErrFeatureNotAvailable, "[Bravanto] No transaction is open.", kSource);
    const int level = s.transactionDepth - 1;
    if (level == 0) {
        refuseFailedTransaction(s);
        detail::Statement commit = s.run("COMMIT", {}, kSource);
        // A failure the layer did not see (a statement run beside it) still shows here.
        if (s.engine == eDBSQLServer && detail::pg::commandTag(commit.query()) == "ROLLBACK") {
            s.failedLevel = 1;
            refuseFailedTransaction(s);
        }
        detail::transactionEnded(&s);
    } else {
        s.run(QString("RELEASE SAVEPOINT bv_level_%1").arg(level), {}, kSource);
    }
    s.transactionDepth = level;
    s.levelIds.pop_back();
    s.keepAt(level);
}

void Connection::rollbackTrans() {
    ConnectionState& s = *m_state;
    // The error list keeps what made the caller roll back; a rollback adds its own only when it
    // fails.
    const ErrorList before = s.errors;
    if (s.transactionDepth <= 0) {
        s.errors = before;
        s.errors << detail::makeEntry(adErrFeatureNotAvailable,
                                      "[Bravanto] No transaction is open.", kSource);
        throw Error(s.errors);
    }
    const int level = s.transactionDepth - 1;
    s.transactionDepth = level;
    s.levelIds.pop_back();
    s.undoAbove(level);
    if (level == 0) detail::transactionEnded(&s);
    // A lost connection has rolled back on the server already and was reported once.
    if (s.lost) {
        s.errors = before;
        return;
    }
    try {
        if (level == 0) {
            s.run("ROLLBACK", {}, kSource);
        } else {
            s.run(QString("ROLLBACK TO SAVEPOINT bv_level_%1").arg(level), {}, kSource);
        }
        // The failure was undone with its level.
        if (s.failedLevel > level) s.failedLevel = 0;
        if (level > 0) s.run(QString("RELEASE SAVEPOINT bv_level_%1").arg(level), {}, kSource);
    } catch (const Error& e) {
        s.errors = before + e.entries();
        throw Error(s.errors);
    }
    s.errors = before;
}

int Connection::transactionDepth() const {
    return m_state->transactionDepth;
}
const ErrorList& Connection::errors() const {
    return m_state->errors;
}
void Connection::clearErrors() {
    m_state->clearErrors();
}
QSqlDatabase Connection::qtDatabase() const {
    return m_state->db;
}
QString Connection::qtConnectionName() const {
    return m_state->open ? m_state->qtName : QString();
}

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.beginTrans();
    m_active = true;
}

Transaction::~Transaction() {
    if (!m_active) return;
    try {
        rollback();
    } catch (...) {
        // The connection's error list holds the reason; a destructor cannot throw it.
    }
}

void Transaction::commit() {
    if (!m_active)
        detail::throwError(adErrFeatureNotAvailable,
                           "[Bravanto] The transaction has already ended.", kSource);
    m_connection.commitTrans(); // a failed commit leaves the guard to roll back
    m_active = false;
}

void Transaction::rollback() {
    if (!m_active) return;
    m_active = false;
    if (m_connection.isOpen()) m_connection.rollbackTrans();
}

bool isDriverNull(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

sqlite3* sqliteHandle(const Connection& connection) {
    const QVariant handle = connection.qtDatabase().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace adodb
