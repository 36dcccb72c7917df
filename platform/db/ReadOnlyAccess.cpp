/*
 * Confines statements to reading, through callbacks on a SQLite connection and through a login
 * role on PostgreSQL. The two callbacks share the guard's State: authorize judges a statement
 * while it is prepared, stopWhenLate ends it while it runs. On PostgreSQL the server does the
 * refusing: makeReaderRole must come first, then grantReaderReads rebuilds what the role may
 * select. Both ways compare hidden columns in lower case as "table.column".
 */
#include "ReadOnlyAccess.h"

#include "Connection.h"
#include "ConnectionState.h"
#include "Recordset.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QSet>
#include <QSqlDriver>
#include <sqlite3.h>

namespace adodb {
namespace {
const QString kSource = QStringLiteral("adodb.ReadOnlyAccess");

// Functions that reach beyond the database's data; most exist only where an extension or the
// engine's shell added them.
bool isForbiddenFunction(const char* name) {
    static const QSet<QByteArray> forbidden{"load_extension", "fts3_tokenizer", "readfile",
                                            "writefile",      "edit",           "shell_exec"};
    // SQLite matches function names without regard to case, so "LOAD_EXTENSION" must be caught as
    // well.
    return name && forbidden.contains(QByteArray(name).toLower());
}

QString folded(const char* text) {
    return QString::fromUtf8(text ? text : "").toLower();
}
} // namespace

struct SqliteReadGuard::State {
    sqlite3* db = nullptr;
    QSet<QString> hidden; // "table.column", folded
    QDeadlineTimer deadline;
    int timeoutMs = 0;
    bool timedOut = false;
};

namespace {

int authorize(void* data, int action, const char* first, const char* second, const char*,
              const char*) {
    const auto* state = static_cast<const SqliteReadGuard::State*>(data);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ: {
        const QString table = folded(first);
        if (table.startsWith(QLatin1String("sqlite_")) ||
            table.startsWith(QLatin1String("pragma_")))
            return SQLITE_DENY;
        return state->hidden.contains(table + QLatin1Char('.') + folded(second)) ? SQLITE_DENY
                                                                                 : SQLITE_OK;
    }
    // For a function SQLite passes the name as the second string; the first is null.
    case SQLITE_FUNCTION:
        return isForbiddenFunction(second) ? SQLITE_DENY : SQLITE_OK;
    default: // writes, schema changes, pragmas, attachments, transactions
        // Whatever is not listed above is refused, so a transaction cannot be begun or ended on
        // the connection while the guard lives.
        return SQLITE_DENY;
    }
}

// Returning 1 makes SQLite interrupt the running statement; the flag is set first so that the
// caller can tell a timeout from another failure.
int stopWhenLate(void* data) {
    auto* state = static_cast<SqliteReadGuard::State*>(data);
    if (!state->deadline.hasExpired()) return 0;
    state->timedOut = true;
    return 1;
}

} // namespace

SqliteReadGuard::SqliteReadGuard(Connection& connection, const ReadLimits& limits)
    : m_state(std::make_unique<State>()) {
    m_state->db = sqliteHandle(connection);
    if (!m_state->db)
        detail::throwError(adErrFeatureNotAvailable,
                           "[Bravanto] Only a SQLite connection can be limited to reading.",
                           kSource);
    for (const QString& column : limits.hiddenColumns)
        m_state->hidden.insert(column.toLower());
    // The layer reads the tables' descriptions from the catalogue when it opens rows: read them
    // all now, as the guard refuses the catalogue to the statements it watches.
    const auto& state = connection.state();
    // The backslash makes the underscore literal; as a wildcard it would also leave out a table
    // named "sqlite2old".
    Recordset tables = connection.query(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\'");
    for (; !tables.eof(); tables.moveNext())
        state->tableInfo(tables.field(0).toString());
    m_state->timeoutMs = limits.timeoutMs;
    // The clock starts after the catalogue is read, so that work does not count against the limit.
    m_state->deadline = QDeadlineTimer(limits.timeoutMs);
    // Installed last: a throw above leaves no callback behind, which matters because the
    // destructor does not run for a half-built guard.
    sqlite3_set_authorizer(m_state->db, authorize, m_state.get());
    sqlite3_progress_handler(m_state->db, 1000, stopWhenLate, m_state.get());
}

SqliteReadGuard::~SqliteReadGuard() {
    // Both callbacks hold a pointer to the State, so they are removed before m_state frees it.
    sqlite3_progress_handler(m_state->db, 0, nullptr, nullptr);
    sqlite3_set_authorizer(m_state->db, nullptr, nullptr);
}

bool SqliteReadGuard::timedOut() const {
    return m_state->timedOut;
}

// The suffix takes 7 of the 63: a name of 60 characters keeps its first 56.
QString readerRoleName(const QString& database) {
    // Role names are at most 63 bytes, like the database names they are made from.
    return database.toLower().left(63 - 7) + QStringLiteral("_reader");
}

namespace {

bool roleExists(Connection& owner, const QString& role) {
    return !owner.query("SELECT 1 FROM pg_roles WHERE rolname = ?", {role}).eof();
}

// The password as a literal: role statements take no bound values, so only a password that
// cannot end the literal is accepted.
QString passwordLiteral(const QString& password) {
    for (const QChar c : password)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') &&
            c != QLatin1Char('_'))
            detail::throwError(adErrInvalidArgument,
                               "[Bravanto] A reader's password may hold only letters, digits, "
                               "\"-\" and \"_\".",
                               kSource);
    return QLatin1Char('\'') + password + QLatin1Char('\'');
}

} // namespace

void makeReaderRole(Connection& owner, const QString& role, const QString& password,
                    const ReadLimits& limits) {
    const QString name = detail::quoteIdentifier(role);
    // A refused password throws here, before any statement is sent. CREATE and ALTER take the same
    // attributes, so a role already there has them set again.
    const QString attributes =
        QStringLiteral(" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS "
                       "NOINHERIT CONNECTION LIMIT 20 PASSWORD ") +
        passwordLiteral(password);
    owner.execute((roleExists(owner, role) ? "ALTER ROLE " : "CREATE ROLE ") + name + attributes);
    owner.execute("ALTER ROLE " + name + " SET default_transaction_read_only = on");
    // The setting is in milliseconds and 0 would switch the timeout off, so a limit of 0 or less
    // becomes 1.
    owner.execute("ALTER ROLE " + name +
                  QString(" SET statement_timeout = %1").arg(qMax(1, limits.timeoutMs)));
}

void grantReaderReads(Connection& owner, const QString& role, const ReadLimits& limits) {
    const QString name = detail::quoteIdentifier(role);
    Recordset schema = owner.query("SELECT current_schema()");
    const QString inSchema = detail::quoteIdentifier(schema.field(0).toString());
    // Revoking on a table also takes back its column grants, so a column hidden since the last
    // call stops being readable.
    owner.execute("REVOKE ALL ON ALL TABLES IN SCHEMA " + inSchema + " FROM " + name);
    owner.execute("GRANT USAGE ON SCHEMA " + inSchema + " TO " + name);
    QSet<QString> hidden;
    for (const QString& column : limits.hiddenColumns)
        hidden.insert(column.toLower());
    Recordset columns = owner.query(
        "SELECT c.relname, a.attname FROM pg_class c "
        "JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm') "
        "AND pg_has_role(c.relowner, 'USAGE') ORDER BY c.relname, a.attnum");
    QMap<QString, QStringList> all; // columns by table
    QSet<QString> partial;          // tables with hidden columns
    for (; !columns.eof(); columns.moveNext()) {
        const QString table = columns.field(0).toString();
        const QString column = columns.field(1).toString();
        all[table] << column;
        if (hidden.contains(table.toLower() + QLatin1Char('.') + column.toLower()))
            partial.insert(table);
    }
    QStringList whole; // tables read whole
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (!partial.contains(it.key())) {
            whole << detail::quoteIdentifier(it.key());
            continue;
        }
        // A table staff with id, name and pin, where "Staff.Pin" is hidden, gets SELECT on id and
        // name alone, so SELECT * on it is refused.
        QStringList visible;
        for (const QString& column : it.value())
            if (!hidden.contains(it.key().toLower() + QLatin1Char('.') + column.toLower()))
                visible << detail::quoteIdentifier(column);
        // A table with no visible column gets no grant, as an empty column list would be a syntax
        // error.
        if (!visible.isEmpty())
            owner.execute("GRANT SELECT (" + visible.join(", ") + ") ON " +
                          detail::quoteIdentifier(it.key()) + " TO " + name);
    }
    if (!whole.isEmpty()) owner.execute("GRANT SELECT ON " + whole.join(", ") + " TO " + name);
}

} // namespace adodb
