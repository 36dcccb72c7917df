#pragma once
#include "platform/db/Connection.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Error.h"
#include "platform/db/Types.h"

#include <QList>
#include <QString>
#include <functional>

// The quote database's schema and the procedure that creates it.
//
// The creation statements live in two resource files compiled into this library:
//   :/dbsetup/sql/postgresql.sql  engine 1 (eDBSQLServer), PostgreSQL
//   :/dbsetup/sql/sqlite.sql      engine 2 (eDBPervasive), SQLite
// Each statement follows a line "--@ <id>" and runs once, in ascending id:
//   PostgreSQL  401-4xx  the citext extension and the text domains citextN (a case-insensitive
//                        text of at most N characters; a column of type citextN has width N)
//               501-702  tables, primary keys, foreign keys, defaults and unique constraints,
//                        the 61 procedures as functions, udfFormatNum, seed rows
//               703-712  QuotaChanges, CatAdd, Quote.quUpdQuota, the completion marker
//               801-     later additions (see upgrade): ImportKey, ErpIntent, from 811
//                        the indexes of what one quote, status or month takes, at
//                        840 Quote.quVersion, at 841 CreditNote.CNVersion, from 850 the
//                        trigram indexes of the finders' text searches (with the extension
//                        pg_trgm) and the back-order index, from 865 those indexes without
//                        a pending list, at 869 sprCateQuotaOne finding a category stored
//                        with blanks around it
//   SQLite      201-271  tables with their keys, unique indexes, seed rows
//               272-280  QuotaChanges, CatAdd, Quote.quUpdQuota, the completion marker
//               301-     later additions (see upgrade): ImportKey, ErpIntent, from 311
//                        the same indexes, at 340 Quote.quVersion, at 341
//                        CreditNote.CNVersion, from 350 the trigram indexes of the quotes'
//                        texts (FTS5 tables kept by triggers)
// A statement whose line reads "--@ <id> needs <what>" runs only where the engine offers that:
// on PostgreSQL the extension of that name, installed or one this login may create; on SQLite
// "fts5", the FTS5 module with its trigram tokenizer (SQLite 3.34 and later). Elsewhere the
// database is made and brought up to date without it.
// Text widths are enforced on both engines (citextN domains; CHECK constraints on SQLite).
// Small whole numbers and flags are smallint on PostgreSQL with a range check. Widening a
// text column later means changing its type to a wider domain on PostgreSQL (for example
// "ALTER TABLE Reason ALTER COLUMN reCode TYPE citext20"); SQLite already has reCode at 20.
//
// The stored procedures are PostgreSQL functions of the same names and parameter names, for
// adodb's stored-procedure command: output parameters come back as result columns of their
// names. Text parameters take any length (the column refuses what does not fit); the
// parameter Desc of insNewQuote and updQuote is a reserved word there, so a call must quote
// it ("desc" => ...). sprDetailsCommInsAll names its second copy of the comment CommIns2,
// since a function's result columns need distinct names.
//
// A database is created in one transaction, whose last statement writes the row
// ('Complete', '1') into the table SchemaInfo. A failed creation leaves nothing behind; a
// database that holds tables but not that row is incomplete and is never reported as usable.
namespace dbsetup {

struct SchemaStatement {
    int id = 0;
    QString text;
    QString needs; // what the engine must offer for it to run; empty for every engine
};

enum class SchemaState {
    Empty,      // no table at all: the schema can be created in it
    Complete,   // the completion marker is there
    Incomplete, // tables without the marker (a broken or foreign database)
};

struct SchemaResult {
    enum Outcome {
        Created,  // the schema was created
        Existing, // a complete database was already there and was left as it was
        Failed,
    };
    Outcome outcome = Failed;
    bool ok() const { return outcome != Failed; }
    int failedStatement = 0; // id of the statement that failed; 0 when none did (the start
                             // or the COMMIT failed)
    QString message;         // one line saying what went wrong
    adodb::ErrorList errors; // the engine's errors, when it reported any
};

struct SchemaOptions {
    // Called after each statement that ran, with its id (to move a progress bar).
    std::function<void(int statementId)> afterStatement;
    // Test hook: when set, a statement that the engine refuses runs just before the statement
    // with this id, so the creation fails there.
    int failBeforeStatement = 0;
};

class Schema {
public:
    // The creation statements of an engine in the order they run; empty for eDBNone.
    static QList<SchemaStatement> statements(adodb::Engine engine);
    static QString resourcePath(adodb::Engine engine);

    // What the database of an open connection holds. Throws adodb::Error when it cannot be
    // read.
    static SchemaState inspect(adodb::Connection& connection);

    using Options = SchemaOptions;

    // Creates the schema on an open connection in one transaction. An empty database gets
    // the schema; a complete one is left alone (Existing); an incomplete one is refused.
    static SchemaResult create(adodb::Connection& connection, const Options& options = {});

    // Told how far an upgrade has come: with done 0 before its first statement, then after
    // each statement that ran, with the number of statements it runs.
    using UpgradeProgress = std::function<void(int done, int total)>;

    // Gives a database made before the later additions what they make: runs those statements
    // (written to run again harmlessly; one that adds a column runs only where it is missing)
    // in one transaction. Throws adodb::Error.
    static void upgrade(adodb::Connection& connection, const UpgradeProgress& progress = {});
    // The same, only for a database that lacks a table, an index, a trigger, a column, an
    // index's setting or a function's body of the later additions that the engine offers;
    // progress is told only when an upgrade runs.
    static void upgradeIfOlder(adodb::Connection& connection, const UpgradeProgress& progress = {});
    // What a window says while an upgrade runs: "Updating the quote database... 40%".
    static QString upgradeText(int done, int total);

    // Whether the engine of the connection offers what a statement needs (see above).
    static bool offers(adodb::Connection& connection, const QString& needs);

    // The setup wizard's progress bar after a statement ran: on engine 1 it rises by 1
    // after each statement 501-702 whose id is a multiple of 3; on engine 2 by 1 after each
    // even statement 201-271, up to 100.
    static int progressAfter(adodb::Engine engine, int statementId, int progress);

    // Engine 1: makes the database `name` on the server when it does not exist (names match
    // without regard to case) and creates its schema. progress receives the bar's values: 0,
    // 5 once the server answers, 10 to 30 while the database is made, one more for every
    // third statement, 95 at the end whatever happened. A database this call made is dropped
    // again when its schema fails.
    static SchemaResult createServerDatabase(const adodb::ServerLogin& login, const QString& name,
                                             const std::function<void(int)>& progress = {},
                                             const Options& options = {});

    // Engine 2: makes the SQLite database `name` in folder (adodb::sqliteFilePath) and
    // creates its schema. A database of that name that is already there is refused, as the
    // embedded engine refused a name it had (an empty file gets the schema). progress: 20
    // once the file exists, 35 when the statements start, one more for every second
    // statement, at least 95 at the end and 100 on success. A file this call made is removed
    // again when its schema fails.
    static SchemaResult createSqliteDatabase(const QString& folder, const QString& name,
                                             const std::function<void(int)>& progress = {},
                                             const Options& options = {});
};

} // namespace dbsetup
