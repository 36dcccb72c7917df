#pragma once
// Internal to the data-access layer: the state a connection shares with its record sets and
// commands, and the helpers they use to run statements and report errors.
#include "Error.h"
#include "StatementCache.h"
#include "Types.h"

#include "platform/runtime/HeldFiles.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLatin1StringView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace adodb::detail {

// Positions by name without regard to case. Code asks for the same few names over and over,
// spelt the same way: each spelling is remembered, so a name is folded once.
class NameIndex {
public:
    // The name of the next position.
    void append(const QString& name);
    // -1 when there is none.
    int indexOf(const QString& name) const;
    // A name the code spells in Latin-1 (a column literal) is found without making a text of it.
    int indexOf(QLatin1StringView name) const;
    qsizetype size() const { return m_byFolded.size(); }

private:
    struct BytesHash {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const noexcept {
            return std::hash<std::string_view>{}(bytes);
        }
    };

    QHash<QString, int> m_byFolded;
    mutable QHash<QString, int> m_asked;
    mutable std::unordered_map<std::string, int, BytesHash, std::equal_to<>> m_askedBytes;
};

// What the layer knows of one table: its real column names (as the catalog spells them), their
// declared types and sizes, and its primary key.
struct TableInfo {
    QString name;
    QStringList columns;
    NameIndex columnIndex; // name -> index in columns
    QList<DataType> types;
    QList<int> sizes;
    // Exact decimal columns: digits in all and after the point (0 when not declared).
    QList<int> precisions;
    QList<int> scales;
    QStringList primaryKey;
};

// A statement run on a connection, read through its query. A statement the connection keeps
// prepared is lent to one reader at a time: it goes back, ended (on SQLite: reset, which lets go
// of what it read), when its handle goes.
class Statement {
public:
    explicit Statement(QSqlQuery query) : m_query(std::move(query)) {}
    explicit Statement(std::shared_ptr<StatementCache::Entry> kept) : m_kept(std::move(kept)) {}
    Statement(Statement&& other) noexcept = default;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { giveBack(); }

    QSqlQuery& query() { return m_kept ? m_kept->query : m_query; }
    QSqlQuery* operator->() { return &query(); }

private:
    void giveBack();
    QSqlQuery m_query;
    std::shared_ptr<StatementCache::Entry> m_kept;
};

struct ConnectionState {
    QString qtName;
    QSqlDatabase db;
    Engine engine = eDBNone;
    bool open = false;
    QString dataSource;
    QString database;
    QString user;
    ErrorList errors;
    int transactionDepth = 0;
    // PostgreSQL: the outermost level at which a statement of the open transaction failed
    // (0: none), which only rolling back that level mends.
    int failedLevel = 0;
    QHash<QString, std::shared_ptr<TableInfo>> tables; // by case-folded name
    // PostgreSQL: the table whose rows a function returns ("" for none), by lower-case name.
    QHash<QString, QString> functionTables;
    // Set once the server is gone: every later use fails with this entry until close(), or
    // until the session is opened again (reopenDropped).
    std::optional<ErrorEntry> lost;
    // PostgreSQL: opens a new session as the connection was opened, in place of one the server
    // ended; throws when the server cannot be reached. Set by Connection::open.
    std::function<void()> reopen;
    // The loss in `lost` has had its one try at a new session.
    bool reopenTried = false;
    // PostgreSQL: the server has said it ends the session (pg::watchForEnd).
    bool sessionEnding = false;
    // PostgreSQL: work locks (WorkLock) the session holds. They end with the session, so a
    // session that held one is never replaced behind its holder's back.
    int sessionLocks = 0;
    // Statements run since the connection object was made, for measuring.
    quint64 statementsRun = 0;
    std::function<void(const QString&, const QVariantList&)> observer; // see Connection
    StatementCache statements{0}; // sized when the connection opens
    // SQLite: the database's files, held from the open to the close so that nothing else in
    // the process opens them (HeldFiles.h).
    std::optional<runtime::HeldFile> heldFiles;

    // What record sets changed inside the open transaction levels, undone newest first when
    // a level rolls back. A step's level is the depth it was made at.
    struct UndoStep {
        int level;
        std::function<void()> undo;
    };
    std::vector<UndoStep> undoSteps;
    // One id per open level, never used again, so a set records its position once a level.
    std::vector<quint64> levelIds;
    void journal(std::function<void()> undo);
    // Undoes the steps of the levels deeper than `level`.
    void undoAbove(int level);
    // A level ended well: its steps belong to the level around it, or go with the last one.
    void keepAt(int level);

    // Each operation starts with an empty error list, as the error list tells of the last one.
    void clearErrors() { errors.clear(); }
    // Fills the error list and throws.
    [[noreturn]] void fail(const ErrorList& entries);
    [[noreturn]] void fail(long number, const QString& description, const QString& source);
    [[noreturn]] void failQt(const QSqlError& error, const QString& source);
    // Before a statement: fails when the connection is closed, or lost for good. A session the
    // server ended is opened again once first (reopenDropped).
    void requireOpen(const QString& source);

    // The engine's tag in error texts.
    QString tag() const;
    ErrorEntry entryFromQt(const QSqlError& error, const QString& source) const;

    // Runs a statement with values bound in order; throws on failure. Statements that the
    // connection keeps prepared (see keepsPrepared) run on their kept query.
    Statement run(const QString& sql, const QVariantList& parameters, const QString& source);
    // Moves to the next row of a statement; false at its end. PostgreSQL sends rows as they
    // come, so a statement (or the commit it ends with) may fail after some rows: that throws.
    bool next(QSqlQuery& q, const QString& source);
    bool next(Statement& q, const QString& source) { return next(q.query(), source); }
    // Reads a statement to its end, so a failure after its rows is not lost.
    void finish(QSqlQuery& q, const QString& source);
    void finish(Statement& q, const QString& source) { finish(q.query(), source); }
    // A value as it is handed to the driver of this engine.
    QVariant toDriver(const QVariant& value) const;
    // Refuses a value no column can hold as it is (a NUL in a text, a date outside the years
    // 1 to 9999, a number that is not finite or beyond 64 bits): throws, naming no value.
    void requireStorable(const QVariant& value, const QString& source);

    // Lets go of the kept statements once the connection's driver is gone.
    void dropStatements() { statements.dropAll(); }
    // SQLite: before the connection closes.
    void dropSchemaProbe();

    // Catalog information; null when the table does not exist.
    std::shared_ptr<TableInfo> tableInfo(const QString& table);
    void forgetTables() {
        tables.clear();
        functionTables.clear();
    }

    // The session may be replaced now: outside transactions, with no work lock held.
    bool mayReplaceSession() const { return transactionDepth == 0 && sessionLocks == 0 && reopen; }
    // Lost, and no new session will be tried: every statement fails at once.
    bool lostForGood() const { return lost && (reopenTried || !mayReplaceSession()); }

private:
    // A session the server ended (found so before the statement is sent, or by an earlier
    // statement) is replaced by a new one, once: outside transactions only, since a transaction's
    // work went with the old session, and never while the session held work locks.
    void reopenDropped();
    // SQLite prepares a statement on the schema it last read, then prepares it again when it
    // runs on a schema another connection has changed meanwhile, with other result columns than
    // Qt's driver sized its first row for: the schema is read afresh before a statement is
    // prepared or a kept one runs. When it changed since the last read (the probe had to be
    // prepared again), the statements kept on the old one are set aside.
    void refreshSchema();
    sqlite3_stmt* schemaProbe = nullptr;
    int probeReprepares = 0;
    // Whether a statement is kept prepared: one with values to bind, and on SQLite any that
    // writes rows (preparing is parsing there, and costs nothing on the server).
    bool keepsPrepared(const QString& sql, const QVariantList& parameters) const;
    // Binds and runs a kept statement; a kept statement that the server no longer takes as it
    // was prepared (the schema changed under it) is prepared once more outside transactions.
    Statement runKept(const QString& sql, const QVariantList& parameters, const QString& source);
    QSqlQuery runOnce(const QString& sql, const QVariantList& parameters, const QString& source);
    // Binds and runs a statement just prepared.
    QSqlQuery runFresh(QSqlQuery q, const QVariantList& parameters, const QString& source);
    void bind(QSqlQuery& q, const QVariantList& parameters);
};

// The state of the connection whose transaction began last and is still open on this thread,
// or null: changes to detached record sets are undone with it.
ConnectionState* innermostTransaction();
void transactionStarted(ConnectionState* state);
void transactionEnded(ConnectionState* state);

// Shared helpers of the layer.
QString fold(const QString& name);
bool isIdentifier(const QString& name);
QString quoteIdentifier(const QString& name);
ErrorEntry makeEntry(long number, const QString& description, const QString& source,
                     const QString& sqlState = {}, long nativeError = 0);
[[noreturn]] void throwError(long number, const QString& description, const QString& source);

// The type a declared column type of SQLite stands for, and its size ("VARCHAR(30)" -> 30,
// "DECIMAL(19,4)" -> 19 with *scale 4).
DataType typeFromSqliteDeclaration(const QString& declared, int* size, int* scale = nullptr);
// Why a value does not fit an exact decimal column of that precision and scale (too large,
// or more decimals than the column keeps), or "" when it fits. Doubles count as the decimal
// they stand for: 0.1 + 0.2 has one decimal.
QString decimalMisfit(const QVariant& value, int precision, int scale);
// Why a text cannot be stored as it is on both engines alike, or "" when it can: a NUL, half of
// a character (an unpaired surrogate), the non-characters U+FFFE and U+FFFF, or a byte-order mark
// at its start, which the engines drop, change or merge with the next character.
QString textMisfit(QStringView text);
// The type of a PostgreSQL type oid.
DataType typeFromPostgresOid(int oid);
// The type a value of a type is held in, and a null value of it.
QMetaType metaTypeOf(DataType type);
QVariant nullOf(DataType type);
// Converts a value to a type; *ok false when it does not fit. Texts are cut to size (> 0).
QVariant convertTo(const QVariant& value, DataType type, int size, bool* ok);
QString typeName(DataType type);
// Reads "yyyy-MM-dd" with an optional " HH:mm[:ss[.fff]]" (or "T" before the time), the
// forms SQLite stores; false for anything else. A date alone gives midnight.
bool parseIsoDateTime(QStringView text, QDate* date, QTime* time);
// The same from the bytes of a text (only ASCII digits and signs are ever accepted).
bool parseIsoDateTime(QLatin1StringView text, QDate* date, QTime* time);

// Makes the local date-times of values read one after the other, as QDateTime(date, time)
// does. Within a day whose offset from UTC does not change (zones change it at most once a
// day), a value is made from its instant, which asks the system's time zone for less than
// finding the instant of a local time does; other days take the plain way. A day is looked at
// when a second value falls on it; a value repeated is the one made before.
class LocalDateTimes {
public:
    QDateTime make(QDate date, QTime time);

private:
    void learnDay(QDate date);
    qint64 m_day = std::numeric_limits<qint64>::min(); // Julian day of the last value
    int m_values = 0;                                  // values of that day so far
    bool m_steady = false;                             // the day keeps one offset
    qint64 m_offset = 0;                               // ms from UTC to local time
    qint64 m_lastWall = 0;                             // the last value made, on its day
    QDateTime m_last;
};

// The one table a plain "SELECT … FROM table [alias] [WHERE|ORDER BY|GROUP BY …]" reads;
// empty for joins, several tables or anything else.
QString singleTableOf(const QString& sql);

// "SELECT @@IDENTITY [AS name] [FROM table]": *column gets the name to answer with.
bool isIdentityQuery(const QString& sql, QString* column);

} // namespace adodb::detail
