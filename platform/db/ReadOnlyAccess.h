#pragma once
// Reading a database for statements the program does not write itself (a custom report's
// query): only reads, never of hidden columns or of anything but the database's tables, and not
// for long.
#include <QString>
#include <QStringList>
#include <memory>

namespace adodb {

class Connection;

struct ReadLimits {
    // "Table.Column", without regard to case: columns such a statement may not read.
    QStringList hiddenColumns;
    // A statement that runs longer is stopped.
    int timeoutMs = 120000;
};

// SQLite: while it lives, statements prepared on the connection may only read the tables of the
// database, never their hidden columns, the engine's own tables or its pragmas, and may not
// write, attach, start or end transactions or load extensions; a statement that runs longer than
// the limit is interrupted. A refused statement fails when it is prepared, naming what it may not
// read. One guard at a time on a connection.
class SqliteReadGuard {
public:
    SqliteReadGuard(Connection& connection, const ReadLimits& limits);
    ~SqliteReadGuard();
    SqliteReadGuard(const SqliteReadGuard&) = delete;
    SqliteReadGuard& operator=(const SqliteReadGuard&) = delete;
    // A statement was stopped at the time limit.
    bool timedOut() const;

    struct State; // what the engine's callbacks look at

private:
    std::unique_ptr<State> m_state;
};

// PostgreSQL: the login role that reads a database for such statements, one per database (roles
// belong to the whole server).
QString readerRoleName(const QString& database);

// Makes the reader role, or gives the one there the password anew: it may log in with the
// password and do nothing but read what grantReaderReads gives it; its transactions are
// read-only and its statements time out. The connection's login must be allowed to create roles;
// a failure throws Error.
void makeReaderRole(Connection& owner, const QString& role, const QString& password,
                    const ReadLimits& limits);

// Gives the reader role SELECT on every table of the connection's schema, column by column where
// a table has hidden columns, and no other privilege there; a later call follows the tables added
// since. The connection's login must own the tables (a table of another owner is left out).
void grantReaderReads(Connection& owner, const QString& role, const ReadLimits& limits);

} // namespace adodb
