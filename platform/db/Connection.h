#pragma once
#include "Error.h"
#include "Recordset.h"
#include "Types.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;

namespace adodb {

class Recordset;
namespace detail {
struct ConnectionState;
}

// Everything needed to reach one database, without going through a data source.
struct ConnectionParameters {
    Engine engine = eDBNone;
    QString file;     // SQLite: the database file
    QString host;     // PostgreSQL
    int port = 5432;  // PostgreSQL
    QString database; // PostgreSQL
    QString user;
    QString password;
    int busyTimeoutMs = 5000; // SQLite: how long a statement waits for another connection's lock
    // SQLite: refuse a missing file instead of making a new, empty database (opening by a
    // connection text always refuses).
    bool mustExist = false;
    int connectTimeoutSeconds = 10; // PostgreSQL
    // How many statements with values the connection keeps prepared for their next run, the
    // least recently used going first (0: none).
    int keptStatements = 128;
};

// An open connection to a quote database (or any database of the two engines). Each object
// has its own Qt connection; several may reach the same database. Destruction closes it.
// Every operation clears the error list first and fills it when it fails, then throws Error.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "DSN=name;UID=user;PWD=secret": the data source names engine, server and database
    // (see DataSources.h). Values may be braced: PWD={a;b}. Also accepted without a data
    // source: "Engine=2;File=/path/db.sqlite" or
    // "Engine=1;Server=h;Port=5432;Database=d;UID=u;PWD=p".
    void open(const QString& connectionText);
    void open(const ConnectionParameters& parameters);
    void close();
    bool isOpen() const;
    // The server ended the connection's session. The next statement outside a transaction opens
    // a new session, once (a session that holds work locks is never replaced); when the server
    // cannot be reached then, the connection stays lost and every statement fails so, until
    // the connection is opened anew.
    bool isLost() const;
    // Lost, and no new session will be tried before the connection is opened anew (the one try
    // was made, or a transaction or work lock holds the old session): every statement fails at
    // once, without reaching the server.
    bool isLostForGood() const;

    Engine engine() const;
    // The data source the connection was opened by, empty when opened by parameters.
    QString dataSourceName() const;
    // PostgreSQL database name or SQLite file.
    QString databaseName() const;
    QString userName() const;

    // Runs a statement with values bound in order to its ? placeholders; returns the number
    // of rows changed (-1 when the engine does not say).
    long long execute(const QString& sql, const QVariantList& parameters = {});
    // Runs a query and returns its rows as a read-only set that stays connected.
    Recordset query(const QString& sql, const QVariantList& parameters = {});
    // The key of the row the last INSERT of this connection made (SQLite rowid; PostgreSQL
    // lastval()).
    QVariant lastInsertId();

    // Transactions nest: an inner begin makes a savepoint. Prefer the Transaction guard.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    int transactionDepth() const;

    // Statements run on this connection object so far (all its openings), for measuring.
    quint64 statementCount() const;
    // While set, each statement run on this connection object is handed to observer as it
    // starts, with its values (measuring tools; empty: none).
    using StatementObserver = std::function<void(const QString& sql, const QVariantList& values)>;
    void setStatementObserver(StatementObserver observer);

    const ErrorList& errors() const;
    void clearErrors();

    // The underlying Qt connection, for code that needs raw speed. Do not close or remove it.
    QSqlDatabase qtDatabase() const;
    QString qtConnectionName() const;

    // Internal: shared with the record sets and commands opened on this connection.
    const std::shared_ptr<detail::ConnectionState>& state() const { return m_state; }

private:
    std::shared_ptr<detail::ConnectionState> m_state;
};

// Commits on commit(); rolls back on destruction when not committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    Connection& m_connection;
    bool m_active = false;
};

// Null as Qt's SQL drivers bind it: a null or invalid value, a null text or byte array, an
// invalid date or time.
bool isDriverNull(const QVariant& value);

// The engine's own handle of an open SQLite connection, for what Qt's driver does not offer;
// null on another engine.
sqlite3* sqliteHandle(const Connection& connection);

} // namespace adodb
