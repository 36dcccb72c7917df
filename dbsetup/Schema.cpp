/*
 * Creates company databases on PostgreSQL and SQLite from numbered statement lists kept as
 * resources, and brings older databases up to date. The two functions that make a database open it
 * and hand it to create(), which runs the list in one transaction and refuses a half-built schema;
 * on failure they remove only what they made themselves. For existing databases, upgradeIfOlder
 * compares the later statements with the catalogue and calls upgrade where something is missing.
 * Statement ids decide what belongs to the upgrade and how the progress bar moves, so renumbering
 * changes behaviour.
 */
#include "Schema.h"

#include "ReportReader.h"

#include "platform/db/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace dbsetup {
namespace {

// Splits a script at its "--@ " header lines. A header closes the statement before it and opens
// the next, so the last one needs the extra flush after the loop. Id 0 means that no statement is
// open: text before the first header is dropped, and so is a block whose id is no number. For
// example, "--@ 812 needs fts5" opens statement 812 with needs set to "fts5".
QList<SchemaStatement> parseStatements(const QString& text) {
    QList<SchemaStatement> list;
    SchemaStatement current;
    QStringList lines;
    const auto flush = [&] {
        if (current.id != 0) {
            QString body = lines.join('\n').trimmed();
            // Only one closing semicolon is cut; those inside the body, as in a trigger or
            // function, stay.
            if (body.endsWith(';')) body.chop(1);
            current.text = body.trimmed();
            list.append(current);
        }
        lines.clear();
    };
    const QStringList all = text.split('\n');
    for (const QString& line : all) {
        if (line.startsWith(QLatin1String("--@ "))) {
            flush();
            // "--@ <id>" or "--@ <id> needs <what>"
            const QStringList words = line.mid(4).simplified().split(QLatin1Char(' '));
            current = SchemaStatement{};
            current.id = words.value(0).toInt();
            if (words.value(1) == QLatin1String("needs")) current.needs = words.value(2);
            continue;
        }
        if (current.id != 0) lines.append(line);
    }
    flush();
    return list;
}

// A resource that cannot be opened gives an empty list, which create() reports as a failure, while
// the upgrade functions find nothing to do.
QList<SchemaStatement> loadStatements(adodb::Engine engine) {
    QFile file(Schema::resourcePath(engine));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parseStatements(QString::fromUtf8(file.readAll()));
}

long long count(adodb::Connection& connection, const QString& sql) {
    adodb::Recordset rs = connection.query(sql);
    return rs.eof() ? 0 : rs.field(0).toLongLong();
}

SchemaResult failure(const QString& message, const adodb::ErrorList& errors = {},
                     int statement = 0) {
    SchemaResult r;
    r.outcome = SchemaResult::Failed;
    r.message = message;
    r.errors = errors;
    r.failedStatement = statement;
    return r;
}

// What failed: the start, a statement of the creation, or the COMMIT after the last one.
SchemaResult creationFailure(const adodb::Error& e, int statement, bool committing) {
    // Tested first, because the statement id still holds the last statement that ran when the
    // COMMIT fails.
    if (committing)
        return failure(
            QStringLiteral("The database creation could not be committed: %1").arg(e.description()),
            e.entries());
    if (statement == 0)
        return failure(
            QStringLiteral("The database creation could not be started: %1").arg(e.description()),
            e.entries());
    return failure(QStringLiteral("Statement %1 of the database creation failed: %2")
                       .arg(statement)
                       .arg(e.description()),
                   e.entries(), statement);
}

QString incompleteMessage(const QString& database) {
    return QStringLiteral("The database %1 holds tables but its creation never completed; it "
                          "was left unchanged. Remove it or choose another name, then create "
                          "the company database again.")
        .arg(database);
}

// The real name of a server database whose name matches without regard to case.
QString findServerDatabase(const adodb::ServerLogin& login, const QString& name) {
    const QStringList names = adodb::listDatabases(login);
    for (const QString& existing : names)
        if (existing.compare(name, Qt::CaseInsensitive) == 0) return existing;
    return {};
}

// SQLite keeps its write-ahead log, shared memory and rollback journal beside the database under
// these suffixes. A leftover one could be taken for part of a new database of the same name.
void removeSqliteFiles(const QString& path) {
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

// A new database gets the login its custom reports read with.
void makeReportReader(adodb::Connection& connection) {
    try {
        reportReader(connection);
    } catch (const adodb::Error&) {
        // A login that may not create roles leaves it to the first custom report, which tries
        // again and says what is missing.
    }
}

// The options with the progress bar moved after every statement as the engine's rule says.
SchemaOptions withProgress(const SchemaOptions& options, adodb::Engine engine, int& bar,
                           const std::function<void(int)>& progress) {
    SchemaOptions steps = options;
    // The bar is held by reference, so the caller's variable must outlive the returned options and
    // shows how far the bar came. The caller's own options are copied, and their afterStatement
    // still runs, after the bar has moved.
    steps.afterStatement = [options, engine, &bar, progress](int id) {
        bar = Schema::progressAfter(engine, id, bar);
        if (progress) progress(bar);
        if (options.afterStatement) options.afterStatement(id);
    };
    return steps;
}

// What the engine offers of what the statements need, asked once for each before any of them
// runs (a failed question would end a PostgreSQL transaction).
class Offered {
public:
    Offered(adodb::Connection& connection, const QList<SchemaStatement>& statements) {
        for (const SchemaStatement& statement : statements)
            if (!statement.needs.isEmpty() && !m_offered.contains(statement.needs))
                m_offered.insert(statement.needs, Schema::offers(connection, statement.needs));
    }
    // A need missing from the table reads as false, so the object answers properly only for
    // statements from the list it was built with.
    bool operator()(const SchemaStatement& statement) const {
        return statement.needs.isEmpty() || m_offered.value(statement.needs);
    }

private:
    QHash<QString, bool> m_offered;
};

} // namespace

// Throughout this code eDBSQLServer selects PostgreSQL and eDBPervasive selects SQLite, whatever
// the names suggest. Any other engine gets an empty path.
QString Schema::resourcePath(adodb::Engine engine) {
    switch (engine) {
    case adodb::eDBSQLServer:
        return QStringLiteral(":/dbsetup/sql/postgresql.sql");
    case adodb::eDBPervasive:
        return QStringLiteral(":/dbsetup/sql/sqlite.sql");
    default:
        return {};
    }
}

// Both lists are parsed once, on the first call for whichever engine, and kept for the life of the
// process. Callers receive cheap, implicitly shared copies.
QList<SchemaStatement> Schema::statements(adodb::Engine engine) {
    static const QList<SchemaStatement> server = loadStatements(adodb::eDBSQLServer);
    static const QList<SchemaStatement> embedded = loadStatements(adodb::eDBPervasive);
    switch (engine) {
    case adodb::eDBSQLServer:
        return server;
    case adodb::eDBPervasive:
        return embedded;
    default:
        return {};
    }
}

// Goes from the broad question to the narrow one: no tables at all is Empty, tables without
// SchemaInfo are Incomplete, and only the row 'Complete' = '1' makes the database Complete. Tables
// of a foreign application therefore count as Incomplete, which keeps create() from writing among
// them.
SchemaState Schema::inspect(adodb::Connection& connection) {
    const bool server = connection.engine() == adodb::eDBSQLServer;
    // SQLite's internal tables, such as sqlite_sequence, are left out of the count. The text must
    // end inside its WHERE clause, since the marker query below appends another AND to it.
    const QString tables =
        server ? QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables "
                                "WHERE schemaname = current_schema()")
               : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                "AND substr(name, 1, 7) <> 'sqlite_'");
    if (count(connection, tables) == 0) return SchemaState::Empty;
    const QString marker = server
                               ? tables + QStringLiteral(" AND tablename = 'schemainfo'")
                               : tables + QStringLiteral(" AND name = 'SchemaInfo' COLLATE NOCASE");
    // SchemaInfo may be read only after this check; selecting from a missing table would raise an
    // error instead of giving a state.
    if (count(connection, marker) == 0) return SchemaState::Incomplete;
    return count(connection, QStringLiteral("SELECT count(*) FROM SchemaInfo "
                                            "WHERE siKey = 'Complete' AND siValue = '1'")) > 0
               ? SchemaState::Complete
               : SchemaState::Incomplete;
}

// Runs the whole list on an empty database and does nothing to one that holds tables. A complete
// database gives Existing, an incomplete one a failure. Database errors are turned into a failed
// result, not thrown on to the caller.
SchemaResult Schema::create(adodb::Connection& connection, const Options& options) {
    const QList<SchemaStatement> list = statements(connection.engine());
    if (list.isEmpty())
        return failure(QStringLiteral("No creation statements for database engine %1.")
                           .arg(int(connection.engine())));
    try {
        switch (inspect(connection)) {
        case SchemaState::Complete: {
            SchemaResult r;
            r.outcome = SchemaResult::Existing;
            return r;
        }
        case SchemaState::Incomplete:
            return failure(incompleteMessage(connection.databaseName()));
        case SchemaState::Empty:
            break;
        }
    } catch (const adodb::Error& e) {
        return failure(e.description(), e.entries());
    }

    // Stays 0 until the first statement is reached, which is how creationFailure tells a failed
    // start from a failed statement.
    int current = 0;
    bool committing = false;
    try {
        const Offered offered(connection, list);
        adodb::Transaction transaction(connection);
        for (const SchemaStatement& statement : list) {
            if (!offered(statement)) continue;
            // Set before the statement runs, so that an error names the statement that caused it
            // and not the one before.
            current = statement.id;
            // Provokes a database error just ahead of the chosen statement, which puts the failure
            // path to work on demand.
            if (options.failBeforeStatement == statement.id)
                connection.execute(QStringLiteral("SELECT * FROM bv_missing_table"));
            connection.execute(statement.text);
            // Called before the commit: a statement reported here can still be undone by a later
            // failure.
            if (options.afterStatement) options.afterStatement(statement.id);
        }
        committing = true;
        transaction.commit();
    } catch (const adodb::Error& e) {
        return creationFailure(e, current, committing);
    }
    SchemaResult r;
    r.outcome = SchemaResult::Created;
    return r;
}

namespace {

// Statements from this id on are the ones an existing database may lack. They run both in a
// creation and in an upgrade, so they must bear being run on a database that already has their
// objects; added columns are the exception, being checked for first.
int firstLaterStatement(adodb::Engine engine) {
    return engine == adodb::eDBSQLServer ? 801 : 301;
}

QList<SchemaStatement> laterStatements(adodb::Engine engine) {
    QList<SchemaStatement> later;
    for (const SchemaStatement& statement : Schema::statements(engine))
        if (statement.id >= firstLaterStatement(engine)) later << statement;
    return later;
}

// The tables, indexes and triggers the statements make, as they name them, in lower case.
QStringList objectsMadeBy(const QList<SchemaStatement>& statements) {
    // Only this exact spelling is recognised. A statement written otherwise, for instance with
    // CREATE UNIQUE INDEX, adds no name, so a missing object of that kind does not start an
    // upgrade by itself.
    static const QRegularExpression create(
        QStringLiteral("CREATE (?:VIRTUAL TABLE|TABLE|INDEX|TRIGGER) IF NOT EXISTS (\\w+)"));
    QStringList names;
    for (const SchemaStatement& statement : statements)
        for (const auto& match : create.globalMatch(statement.text))
            names << match.captured(1).toLower();
    return names;
}

// How many of the named tables and indexes the database holds, asked in one statement.
long long objectsPresent(adodb::Connection& connection, const QStringList& names) {
    // The names must be in lower case and at least one must be given, as an empty IN () is an
    // error on PostgreSQL. Callers compare the count with the length of the list, so a name listed
    // twice would make the database look older than it is.
    const bool server = connection.engine() == adodb::eDBSQLServer;
    QStringList markers;
    QVariantList values;
    for (const QString& name : names) {
        markers << QStringLiteral("?");
        values << name;
    }
    // PostgreSQL has already folded unquoted names to lower case, whereas SQLite keeps them as
    // written and needs lower(). PostgreSQL has no CREATE TRIGGER IF NOT EXISTS, so trigger names
    // matter only in the SQLite query.
    const QString sql =
        server ? QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c JOIN "
                                "pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
                                "n.nspname = current_schema() AND c.relkind IN ('r', 'i') AND "
                                "c.relname IN (%1)")
               : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', "
                                "'index', 'trigger') AND lower(name) IN (%1)");
    adodb::Recordset rs = connection.query(sql.arg(markers.join(QLatin1Char(','))), values);
    return rs.eof() ? 0 : rs.field(0).toLongLong();
}

// A later statement that adds a column to a table made earlier: SQLite cannot add one only
// when it is missing, so the upgrade runs it only where the column is not there yet.
struct AddedColumn {
    QString table;
    QString column;
};

std::optional<AddedColumn> addedColumn(const SchemaStatement& statement) {
    // With the multiline option "^" matches at the start of any line, so comment lines may stand
    // above the ALTER TABLE. Only the first match is taken: a statement should add one column,
    // because a second one would go unchecked.
    static const QRegularExpression add(
        QStringLiteral("^ALTER TABLE (\\w+) ADD COLUMN (?:IF NOT EXISTS )?(\\w+)"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = add.match(statement.text);
    if (!m.hasMatch()) return std::nullopt;
    return AddedColumn{m.captured(1), m.captured(2)};
}

QList<AddedColumn> laterColumns(adodb::Engine engine) {
    QList<AddedColumn> columns;
    for (const SchemaStatement& statement : laterStatements(engine))
        if (const std::optional<AddedColumn> c = addedColumn(statement)) columns << *c;
    return columns;
}

// A later statement that sets a storage parameter of an index made earlier, on PostgreSQL
// ("ALTER INDEX name SET (parameter = value)"), as the catalogue keeps it ("parameter=value").
struct IndexSetting {
    QString index;
    QString option;
};

QList<IndexSetting> laterSettings(adodb::Engine engine) {
    // The pattern wants one parameter with single blanks around "=". For example, "ALTER INDEX ix
    // SET (fastupdate = off)" gives index "ix" and option "fastupdate=off".
    static const QRegularExpression set(
        QStringLiteral("^ALTER INDEX (\\w+) SET \\((\\w+) = (\\w+)\\)"),
        QRegularExpression::MultilineOption);
    QList<IndexSetting> settings;
    for (const SchemaStatement& statement : laterStatements(engine)) {
        const QRegularExpressionMatch m = set.match(statement.text);
        if (m.hasMatch())
            settings << IndexSetting{m.captured(1),
                                     m.captured(2) + QLatin1Char('=') + m.captured(3)};
    }
    return settings;
}

// Whether one of the indexes is there without its setting. One that is not there at all is
// made by the upgrade where the engine offers what it needs, and told by its name.
bool lacksSetting(adodb::Connection& connection, const QList<IndexSetting>& settings) {
    if (settings.isEmpty() || connection.engine() != adodb::eDBSQLServer) return false;
    QStringList either;
    QVariantList values;
    for (const IndexSetting& setting : settings) {
        // An index without any storage parameter has NULL reloptions. Without coalesce the
        // comparison would be NULL as well, and exactly the indexes that lack the setting would
        // not be counted.
        either << QStringLiteral("(c.relname = lower(?) AND NOT (? = ANY(coalesce(c.reloptions, "
                                 "'{}'))))");
        values << setting.index << setting.option;
    }
    adodb::Recordset rs = connection.query(
        QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace "
                       "n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND "
                       "c.relkind = 'i' AND (") +
            either.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
        values);
    return !rs.eof() && rs.field(0).toLongLong() > 0;
}

// A later statement that replaces a function made earlier, on PostgreSQL: a database whose
// function has another body gets it.
struct LaterFunction {
    QString name;
    QString body; // between the dollar quotes, as the catalogue keeps it
};

QList<LaterFunction> laterFunctions(adodb::Engine engine) {
    // The first part is lazy and stops at the first "$$"; the second is greedy and runs to the
    // last one, across line ends. A statement must therefore hold a single function, or the body
    // would swallow the text between two of them.
    static const QRegularExpression replace(
        QStringLiteral("^CREATE OR REPLACE FUNCTION (\\w+)\\(.*?\\$\\$(.*)\\$\\$"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    QList<LaterFunction> functions;
    if (engine != adodb::eDBSQLServer) return functions;
    for (const SchemaStatement& statement : laterStatements(engine)) {
        const QRegularExpressionMatch m = replace.match(statement.text);
        if (m.hasMatch()) functions << LaterFunction{m.captured(1), m.captured(2)};
    }
    return functions;
}

// One row comes back for the whole list: 1 as soon as any function is absent or differs. Bodies
// are compared character by character, so even a changed blank or line end in the script counts as
// a different function and leads to an upgrade.
bool lacksFunction(adodb::Connection& connection, const QList<LaterFunction>& functions) {
    if (functions.isEmpty()) return false;
    QStringList either;
    QVariantList values;
    for (const LaterFunction& function : functions) {
        either << QStringLiteral("NOT EXISTS (SELECT 1 FROM pg_catalog.pg_proc p JOIN "
                                 "pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE "
                                 "n.nspname = current_schema() AND p.proname = lower(?) AND "
                                 "p.prosrc = ?)");
        values << function.name << function.body;
    }
    adodb::Recordset rs =
        connection.query(QStringLiteral("SELECT CASE WHEN ") + either.join(QStringLiteral(" OR ")) +
                             QStringLiteral(" THEN 1 ELSE 0 END"),
                         values);
    return !rs.eof() && rs.field(0).toInt() == 1;
}

// SQLite's version as one number: 3.34.0 is 3034000.
int sqliteVersionNumber(const QString& version) {
    // Parts that are absent count as 0, so "3.45" gives 3045000. Three digits for each of the
    // lower parts keep the order right: 3.9.0 is 3009000 and stays below 3.34.0.
    const QStringList parts = version.split(QLatin1Char('.'));
    return parts.value(0).toInt() * 1000000 + parts.value(1).toInt() * 1000 +
           parts.value(2).toInt();
}

// Asked of the catalogue, so a missing table or column fails nothing (a failed statement ends
// a PostgreSQL transaction).
bool hasColumn(adodb::Connection& connection, const AddedColumn& c) {
    const QString sql =
        connection.engine() == adodb::eDBSQLServer
            ? QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema "
                             "= current_schema() AND table_name = lower(?) AND column_name = "
                             "lower(?)")
            : QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE "
                             "NOCASE");
    adodb::Recordset rs = connection.query(sql, {c.table, c.column});
    return !rs.eof() && rs.field(0).toLongLong() > 0;
}

} // namespace

// Answers whether a statement marked with this need can run here. On PostgreSQL the need is the
// name of an extension, installed or installable; on SQLite only "fts5" is known and any other
// need is refused. An error while asking counts as not offered, so the statement is left out
// instead of stopping the work.
bool Schema::offers(adodb::Connection& connection, const QString& needs) {
    try {
        if (connection.engine() == adodb::eDBSQLServer) {
            // Installed, or one this login may make: a trusted extension takes the right to
            // create in the database, any other a superuser; its objects go into the schema.
            adodb::Recordset rs = connection.query(
                QStringLiteral(
                    "SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_catalog.pg_extension WHERE "
                    "extname = ?) OR EXISTS (SELECT 1 FROM pg_catalog.pg_available_extensions a "
                    "JOIN pg_catalog.pg_available_extension_versions v ON v.name = a.name AND "
                    "v.version = a.default_version WHERE a.name = ? AND "
                    "has_schema_privilege(current_schema(), 'CREATE') AND ((SELECT rolsuper FROM "
                    "pg_catalog.pg_roles WHERE rolname = current_user) OR v.trusted AND "
                    "has_database_privilege(current_database(), 'CREATE'))) THEN 1 ELSE 0 END"),
                {needs, needs});
            return !rs.eof() && rs.field(0).toInt() == 1;
        }
        if (needs != QLatin1String("fts5")) return false;
        // The trigram tokenizer came with 3.34.0.
        adodb::Recordset rs = connection.query(
            QStringLiteral("SELECT sqlite_version(), (SELECT count(*) FROM pragma_module_list "
                           "WHERE name = 'fts5')"));
        // Both are required: the module list tells that FTS5 is built in, the version that its
        // trigram tokenizer is there.
        return !rs.eof() && sqliteVersionNumber(rs.field(0).value().toString()) >= 3034000 &&
               rs.field(1).toInt() > 0;
    } catch (const adodb::Error&) {
        return false;
    }
}

// Looks before it changes anything, so a database that is up to date costs a few catalogue queries
// and no schema change. Names are counted first, then added columns, then index settings and
// function bodies; the first difference starts one full upgrade, which covers the rest too. Errors
// from these queries or from the upgrade reach the caller.
void Schema::upgradeIfOlder(adodb::Connection& connection, const UpgradeProgress& progress) {
    const QList<SchemaStatement> later = laterStatements(connection.engine());
    QStringList names = objectsMadeBy(later);
    // The short way out: when all names are present, nobody needs to ask what the engine offers.
    // Otherwise the count is repeated with only the possible statements, since a server without an
    // extension would else be upgraded again at each call.
    if (!names.isEmpty() && objectsPresent(connection, names) < names.size()) {
        // Perhaps only what the engine does not offer is missing.
        const Offered offered(connection, later);
        QList<SchemaStatement> possible;
        for (const SchemaStatement& statement : later)
            if (offered(statement)) possible << statement;
        names = objectsMadeBy(possible);
        if (!names.isEmpty() && objectsPresent(connection, names) < names.size()) {
            upgrade(connection, progress);
            return;
        }
    }
    // A new column makes no new object, so the count of names above cannot notice it.
    for (const AddedColumn& column : laterColumns(connection.engine()))
        if (!hasColumn(connection, column)) {
            upgrade(connection, progress);
            return;
        }
    if (lacksSetting(connection, laterSettings(connection.engine())) ||
        lacksFunction(connection, laterFunctions(connection.engine())))
        upgrade(connection, progress);
}

// Runs all later statements the engine offers in one transaction, not just the missing ones. Their
// own IF NOT EXISTS or OR REPLACE makes the repetition harmless, and columns are checked here
// because SQLite has no such clause for them.
void Schema::upgrade(adodb::Connection& connection, const UpgradeProgress& progress) {
    const QList<SchemaStatement> later = laterStatements(connection.engine());
    const auto run = [&] {
        const Offered offered(connection, later);
        adodb::Transaction transaction(connection);
        QList<SchemaStatement> offeredStatements;
        for (const SchemaStatement& statement : later)
            if (offered(statement)) offeredStatements << statement;
        const int total = int(offeredStatements.size());
        // The total counts the offered statements, including column statements that turn out to
        // need no work, so the progress still ends at total of total.
        if (progress) progress(0, total);
        for (int done = 0; done < total; ++done) {
            const SchemaStatement& statement = offeredStatements[done];
            const std::optional<AddedColumn> column = addedColumn(statement);
            // Asked right before the statement and inside the transaction, so a column added by an
            // earlier statement of this same run is seen.
            if (!column || !hasColumn(connection, *column)) connection.execute(statement.text);
            if (progress) progress(done + 1, total);
        }
        transaction.commit();
    };
    // The second run starts over with its own questions and transaction, and progress goes back to
    // 0. It is tried after any database error; if it fails as well, that error goes to the caller.
    try {
        run();
    } catch (const adodb::Error&) {
        // Two sessions making the same table at once: the second fails once the first
        // commits, and then finds it there.
        run();
    }
}

// Whole percent, rounded down: 2 of 3 gives 66%. A total of 0 gives 100% and avoids the division.
QString Schema::upgradeText(int done, int total) {
    const int percent = total > 0 ? done * 100 / total : 100;
    return QStringLiteral("Updating the quote database... %1%").arg(percent);
}

// Moves the bar one step for chosen ids only, to spread the long middle part of a creation over
// it. On PostgreSQL these are the multiples of 3 from 501 to 702, at most 68 steps. On SQLite they
// are the even ids from 202 to 270, at most 35 steps, so a bar starting at 35 ends no higher than
// 70. Adding statements in these ranges shifts the bar.
int Schema::progressAfter(adodb::Engine engine, int statementId, int progress) {
    if (engine == adodb::eDBSQLServer)
        return statementId >= 501 && statementId <= 702 && statementId % 3 == 0 ? progress + 1
                                                                                : progress;
    if (engine == adodb::eDBPervasive)
        return statementId >= 201 && statementId <= 271 && statementId % 2 == 0 && progress < 100
                   ? progress + 1
                   : progress;
    return progress;
}

// Finds or makes the database on the server, then creates the schema in it. An existing database
// is used as it is, and create() decides by its contents. The flag made records that this call
// created the database, and only then may a failure drop it. The checks of name and server come
// first, so a bad name or an unreachable server changes nothing.
SchemaResult Schema::createServerDatabase(const adodb::ServerLogin& login, const QString& name,
                                          const std::function<void(int)>& progress,
                                          const Options& options) {
    const auto report = [&](int value) {
        if (progress) progress(value);
    };
    report(0);
    SchemaResult result;
    bool made = false;
    QString database;
    try {
        QString why;
        if (!adodb::isValidDatabaseName(name)) {
            result = failure(QStringLiteral("%1 is not a valid database name.").arg(name));
        } else if (!adodb::checkServer(login, &why)) {
            result = failure(why);
        } else {
            report(5);
            database = findServerDatabase(login, name);
            if (database.isEmpty()) {
                report(10);
                adodb::createDatabase(login, name);
                made = true;
                report(20);
                // The server may hold the name in other letter case than was typed, so its own
                // spelling is read back and used for connecting and dropping. The typed name
                // serves if the list does not show it.
                database = findServerDatabase(login, name);
                if (database.isEmpty()) database = name;
                report(25);
            }
            report(30);
            adodb::Connection connection;
            connection.open(adodb::serverParameters(login, database));
            // Starts at the value just reported, and withProgress counts on from there.
            int bar = 30;
            result = create(connection, withProgress(options, adodb::eDBSQLServer, bar, progress));
            // Runs after create() has committed, and a failure in it leaves the result as Created.
            if (result.outcome == SchemaResult::Created) makeReportReader(connection);
            connection.close();
        }
    } catch (const adodb::Error& e) {
        result = failure(e.description(), e.entries());
    }
    // The connection was local to the try block and is gone by now. That matters because
    // PostgreSQL refuses to drop a database that still has sessions.
    if (!result.ok() && made) {
        try {
            adodb::dropDatabase(login, database);
        } catch (const adodb::Error&) {
            // The creation's own failure is what the caller must see.
        }
    }
    report(95);
    return result;
}

// Makes the file when there is none and creates the schema in it. Unlike the server function, it
// treats a complete database as a failure, so an existing company file is never passed off as new.
// An invalid name returns at once, without any progress call.
SchemaResult Schema::createSqliteDatabase(const QString& folder, const QString& name,
                                          const std::function<void(int)>& progress,
                                          const Options& options) {
    const auto report = [&](int value) {
        if (progress) progress(value);
    };
    SchemaResult result;
    bool made = false;
    const QString path = adodb::sqliteFilePath(folder, name);
    int bar = 0;
    try {
        if (!adodb::isValidDatabaseName(name))
            return failure(QStringLiteral("%1 is not a valid database name.").arg(name));
        if (!QFileInfo::exists(path)) {
            adodb::createSqliteDatabase(folder, name);
            made = true;
        }
        bar = 20;
        report(bar);
        adodb::ConnectionParameters parameters;
        parameters.engine = adodb::eDBPervasive;
        parameters.file = path;
        adodb::Connection connection;
        connection.open(parameters);
        // A file made just now needs no inspection. An existing one without tables is filled like
        // a new one, and an incomplete one goes on to create(), which refuses it with its own
        // message.
        const SchemaState state = made ? SchemaState::Empty : inspect(connection);
        if (state == SchemaState::Complete) {
            result = failure(
                QStringLiteral("A database named %1 already exists in %2.").arg(name, folder));
        } else {
            bar = 35;
            report(bar);
            result = create(connection, withProgress(options, adodb::eDBPervasive, bar, progress));
        }
        connection.close();
    } catch (const adodb::Error& e) {
        result = failure(e.description(), e.entries());
    }
    // Only files made by this call are deleted; one that was there before stays, whatever went
    // wrong.
    if (!result.ok() && made) removeSqliteFiles(path);
    // The bar is sent to 95 only if it is still below that, so it does not run backwards; 100 is
    // reported for success alone.
    if (bar < 95) report(95);
    if (result.ok()) report(100);
    return result;
}

} // namespace dbsetup
