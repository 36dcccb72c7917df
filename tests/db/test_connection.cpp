/*
 * Drives the adodb layer against real databases: typed parameters, stored procedures,
 * transactions, locks and the errors they report. The parameterised cases start with an open
 * connection to a fresh database, create their own tables, and often count the outcome through a
 * separate Qt connection so that the layer does not vouch for itself. The opening cases start from
 * a temporary folder instead and look at what open() reports or leaves on disk. A failure is
 * checked twice where it matters, in the thrown Error and in the error list of the connection,
 * which the next operation clears.
 */
#include "DbFixture.h"

#include <QDir>
#include <sys/stat.h>

using namespace adodb;

namespace {

class Connection_ : public DbFixture {};
BV_INSTANTIATE_ENGINES(Connection_);

// Runs f and returns the Error it throws (a failed expectation when it throws none).
template <typename F> Error errorOf(F&& f) {
    // Another exception type is not caught here and goes on to the test framework, which fails the
    // case.
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    // ADD_FAILURE() records the failure without leaving the function, so a value still has to be
    // returned and the caller goes on with number 0.
    ADD_FAILURE() << "no adodb::Error was thrown";
    return Error(0, "none");
}

TEST_P(Connection_, TypesRoundTripThroughParametersAndRecordsets) {
    // The two dialects differ in type names and key generation, but column names and order are the
    // same, so one INSERT and one set of checks serve both engines.
    cnn.execute(sql("CREATE TABLE T (id INTEGER PRIMARY KEY AUTOINCREMENT, txt VARCHAR(60), "
                    "i INTEGER, s SMALLINT, big BIGINT, amt DECIMAL(19,4), dbl DOUBLE, d DATE, "
                    "dt DATETIME, flag BOOLEAN)",
                    "CREATE TABLE T (id SERIAL PRIMARY KEY, txt citext, i INTEGER, s SMALLINT, "
                    "big BIGINT, amt NUMERIC(19,4), dbl DOUBLE PRECISION, d DATE, dt TIMESTAMP, "
                    "flag BOOLEAN)"));
    // Quotes, a question mark, a semicolon and a comment marker stand beside non-ASCII letters:
    // the text would break if it were pasted into the statement, if its ? were taken for a
    // placeholder, or if an encoding step lost characters.
    const QString text = QString::fromUtf8("O'Brien \"Ltd\" – Ünïcödé € 日本 ?; --");
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 30));
    Command insert(cnn, "INSERT INTO T (txt, i, s, big, amt, dbl, d, dt, flag) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The placeholders carry no names, so these calls have to follow the order of the column list.
    // The size 60 matches the width of txt; types without a length pass 0.
    insert.createParameter("txt", DataType::Text, ParameterDirection::Input, 60, text);
    insert.createParameter("i", DataType::Integer, ParameterDirection::Input, 0, -2147483647);
    insert.createParameter("s", DataType::SmallInt, ParameterDirection::Input, 0, 32767);
    insert.createParameter("big", DataType::BigInt, ParameterDirection::Input, 0,
                           qlonglong(9007199254740993LL)); // 2^53 + 1: no double holds it
    // Handed over as text, so that the test itself puts no double between the digits and the
    // layer.
    insert.createParameter("amt", DataType::Currency, ParameterDirection::Input, 0,
                           "98765432.1234");
    // The sum is 0.30000000000000004 rather than 0.3, so a conversion that keeps fewer than 17
    // digits would fail the exact comparison below.
    insert.createParameter("dbl", DataType::Double, ParameterDirection::Input, 0, 0.1 + 0.2);
    // Day zero of the OLE date count: a date whose serial number is 0 must still come back as a
    // date and not as null.
    insert.createParameter("d", DataType::Date, ParameterDirection::Input, 0, QDate(1899, 12, 30));
    insert.createParameter("dt", DataType::DateTime, ParameterDirection::Input, 0, when);
    insert.createParameter("flag", DataType::Boolean, ParameterDirection::Input, 0, true);
    EXPECT_EQ(insert.executeNoRecords(), 1);
    // Names txt alone, so the other columns get no value and supply the nulls read after
    // moveNext().
    cnn.execute("INSERT INTO T (txt) VALUES (NULL)");

    Recordset rs;
    rs.open("SELECT * FROM T ORDER BY id", cnn);
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs["TXT"].value().toString(), text); // field names ignore case
    EXPECT_EQ(rs["i"].value(), QVariant(-2147483647));
    EXPECT_EQ(rs["s"].toInt(), 32767);
    EXPECT_EQ(rs["s"].type(), DataType::SmallInt);
    EXPECT_EQ(rs["big"].value().toLongLong(), 9007199254740993LL);
    // Rounded to four decimals because the amount may pass through a double; its 12 digits fit
    // one, so both engines give the same text.
    EXPECT_EQ(QString::number(rs["amt"].toDouble(), 'f', 4), "98765432.1234");
    EXPECT_EQ(rs["dbl"].value().toDouble(), 0.1 + 0.2);
    EXPECT_EQ(rs["d"].value(), QVariant(QDate(1899, 12, 30)));
    EXPECT_EQ(rs["dt"].value().toDateTime(), when);
    EXPECT_EQ(rs["flag"].value(), QVariant(true));

    rs.moveNext();
    // Null is told apart by isNull() alone: the typed readers answer an empty text or zero instead
    // of throwing, so a caller that must tell 0 from null has to ask first.
    for (const char* name : {"i", "s", "big", "amt", "dbl", "d", "dt", "flag"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(rs[name].isNull());
        EXPECT_TRUE(rs[name].value().isNull());
        EXPECT_EQ(rs[name].toString(), "");
        EXPECT_EQ(rs[name].toDouble(), 0.0);
        EXPECT_EQ(rs[name].toInt(), 0);
    }
    EXPECT_FALSE(rs["d"].toDate().isValid());
}

TEST_P(Connection_, NumericKeepsEveryDigitOnPostgreSQL) {
    if (!isPg()) GTEST_SKIP() << "SQLite keeps decimals as doubles";
    cnn.execute("CREATE TABLE N (id SERIAL PRIMARY KEY, amt NUMERIC(23,4))");
    // 19 digits before the point and 4 after are more than the 17 at most that a double can carry,
    // so the equal text below shows that no double was involved on the way in or out.
    cnn.execute("INSERT INTO N (amt) VALUES (?)", {QString("1234567890123456789.1234")});
    Recordset rs = cnn.query("SELECT amt FROM N");
    EXPECT_EQ(rs["amt"].type(), DataType::Decimal);
    EXPECT_EQ(rs["amt"].value().toString(), "1234567890123456789.1234");
}

TEST_P(Connection_, ParameterValuesStayData) {
    makeItems();
    // Each text holds characters with a meaning in SQL or in patterns: a quote that would end a
    // literal, LIKE wildcards, both kinds of quotes, a backslash.
    const QStringList values = {"'; DROP TABLE Items; --", "50%_off*", "a'b\"c", "x\\y"};
    for (const QString& v : values)
        cnn.execute("INSERT INTO Items (txt) VALUES (?)", {v});
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        Recordset rs = cnn.query("SELECT txt FROM Items WHERE txt = ?", {v});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs["txt"].toString(), v);
    }
    // A user's wildcards keep working inside a bound LIKE pattern.
    EXPECT_EQ(cnn.query("SELECT txt FROM Items WHERE txt LIKE ?", {"50%"}).recordCount(), 1);
    // Four rows, seen from outside the layer: the DROP TABLE text was stored, not run.
    EXPECT_EQ(countWhere("1 = 1"), 4);
}

TEST_P(Connection_, TextComparisonFollowsTheEngine) {
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES (?)", {"Widget"});
    const int expected = isPg() ? 1 : 0; // citext ignores case; SQLite compares exactly
    EXPECT_EQ(cnn.query("SELECT * FROM Items WHERE txt = ?", {"WIDGET"}).recordCount(), expected);
    // By default SQLite's LIKE ignores the case of ASCII letters, so the 0 expected there rests on
    // that default being changed for the connection.
    EXPECT_EQ(cnn.query("SELECT * FROM Items WHERE txt LIKE ?", {"wid%"}).recordCount(), expected);
    EXPECT_EQ(cnn.query("SELECT * FROM Items WHERE txt LIKE ?", {"Wid%"}).recordCount(), 1);
}

TEST_P(Connection_, StoredProcedureWithOutputParameters) {
    makeItems();
    // SQLite has no stored procedures. The command has to fail as an unavailable feature and leave
    // its entry on the connection it runs on.
    if (!isPg()) {
        Command cmd(cnn, "sprItemAdd", CommandType::StoredProc);
        cmd.createParameter("Name", DataType::Text, ParameterDirection::Input, 30, "x");
        const Error e = errorOf([&] { cmd.executeNoRecords(); });
        EXPECT_EQ(e.number(), adErrFeatureNotAvailable);
        EXPECT_EQ(cnn.errors().size(), 1);
        return;
    }
    // RETURNING fills the OUT parameters in their order: IID gets the new key and Auto the same
    // key behind an I, so key 1 gives I1.
    cnn.execute("CREATE FUNCTION sprItemAdd(Name citext, Qty integer, OUT IID integer, "
                "OUT Auto varchar) AS $$ INSERT INTO Items (txt, qty) VALUES (Name, Qty) "
                "RETURNING ItemID, 'I' || ItemID $$ LANGUAGE sql");
    cnn.execute("CREATE FUNCTION sprItemsAll() RETURNS SETOF Items AS "
                "$$ SELECT * FROM Items ORDER BY ItemID $$ LANGUAGE sql");
    Command cmd(cnn, "sprItemAdd", CommandType::StoredProc);
    // Cut to its size: the name is 5 characters wide.
    cmd.createParameter("Name", DataType::Text, ParameterDirection::Input, 5, "Bolt'; --xyz");
    cmd.createParameter("Qty", DataType::Integer, ParameterDirection::Input, 0, 7);
    cmd.createParameter("IID", DataType::Integer, ParameterDirection::Output);
    // Declared in lower case and read back as Auto below, as IID is read as iid: parameter names
    // ignore case.
    cmd.createParameter("auto", DataType::Text, ParameterDirection::Output, 30);
    cmd.executeNoRecords();
    const int id = cmd.parameterValue("iid").toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(cmd.parameterValue("Auto").toString(), QString("I%1").arg(id));
    // Five characters of the name leave Bolt' with its quote, which must be stored as part of the
    // text.
    EXPECT_EQ(countWhere("txt = ? AND qty = 7", {"Bolt'"}), 1);

    // Rows of a function returning a table can be edited and go back to that table.
    Command all(cnn, "sprItemsAll", CommandType::StoredProc);
    Recordset rs = all.execute(LockType::Optimistic);
    ASSERT_EQ(rs.recordCount(), 1);
    rs["qty"].setValue(9);
    // Completes the edit, so that the count through the other connection can find the new
    // quantity.
    rs.update();
    EXPECT_EQ(countWhere("qty = 9"), 1);

    Command bad(cnn, "sprItemAdd", CommandType::StoredProc);
    // A name cannot be bound like a value. Adding this one does not throw; the refusal comes when
    // the command is executed.
    bad.createParameter("Name; DROP TABLE Items", DataType::Text);
    EXPECT_EQ(errorOf([&] { bad.execute(); }).number(), adErrInvalidArgument);
}

TEST_P(Connection_, IdentityOfTheLastInsertOnSQLite) {
    if (isPg()) GTEST_SKIP() << "engine 1 returns new keys through output parameters";
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES ('a')");
    cnn.execute("INSERT INTO Items (txt) VALUES ('b')");
    // SQLite does not know @@IDENTITY, so the layer has to recognise the text itself, whatever its
    // case, spacing, alias or closing semicolon. Items holds two rows here, yet the answer is a
    // single row in spite of the FROM clause.
    for (const char* text : {"SELECT @@IDENTITY AS NewID FROM Items", "  select   @@identity ;"}) {
        Recordset rs;
        rs.open(text, cnn);
        ASSERT_EQ(rs.recordCount(), 1);
        // Read by position because the second text gives the column no alias. The inserts took
        // keys 1 and 2, so the last is 2.
        EXPECT_EQ(rs.field(0).toInt(), 2);
    }
    Recordset named;
    named.open("SELECT @@IDENTITY AS NewID FROM Items", cnn);
    EXPECT_EQ(named["NewID"].toInt(), 2);
}

TEST_P(Connection_, ErrorListsOfFailingStatements) {
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES ('dup')");
    struct Case {
        const char* name;
        QString sql;
        long number;
        // The first two characters of an SQLSTATE are its class: 42 for syntax errors and unknown
        // objects, 23 for broken constraints. SQLite itself reports numeric result codes, so there
        // the layer has to supply the state.
        const char* sqlStatePrefix;
    };
    const Case cases[] = {
        {"syntax", "SELEC * FROM Items", adErrCommand, "42"},
        {"unknown table", "SELECT * FROM NoSuchTable", adErrCommand, "42"},
        {"unique", "INSERT INTO Items (txt) VALUES ('dup')", adErrIntegrity, "23"},
        {"not null", "INSERT INTO Items (txt, qty) VALUES ('n', NULL)", adErrIntegrity, "23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Error e = errorOf([&] { cnn.execute(c.sql); });
        EXPECT_EQ(e.number(), c.number);
        // Stops the case when the list is empty, since first() needs an element.
        ASSERT_EQ(cnn.errors().size(), 1);
        const ErrorEntry& entry = cnn.errors().first();
        EXPECT_EQ(entry.number, c.number);
        EXPECT_TRUE(entry.sqlState.startsWith(c.sqlStatePrefix)) << entry.sqlState.toStdString();
        EXPECT_TRUE(entry.description.startsWith(isPg() ? "[Bravanto][PostgreSQL] "
                                                        : "[Bravanto][SQLite] "))
            << entry.description.toStdString();
        // The prefixes are 23 and 19 characters long, so at least 3 or 7 characters of real
        // message must follow.
        EXPECT_GT(entry.description.size(), 25);
        EXPECT_EQ(entry.source, "adodb.Connection");
        EXPECT_EQ(e.entries().first().description, entry.description);
    }
    cnn.execute("SELECT 1");
    EXPECT_TRUE(cnn.errors().isEmpty()); // each operation starts with an empty list
}

TEST_P(Connection_, FailedStatementInsideTransactionLeavesNothing) {
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES ('dup')");
    // The duplicate throws before commit() is reached, and the destructor of tx rolls back, which
    // takes the row 'first' along. The one row counted below was inserted before the transaction.
    EXPECT_THROW(
        {
            Transaction tx(cnn);
            cnn.execute("INSERT INTO Items (txt) VALUES ('first')");
            cnn.execute("INSERT INTO Items (txt) VALUES ('dup')");
            tx.commit();
        },
        Error);
    EXPECT_EQ(cnn.transactionDepth(), 0);
    EXPECT_EQ(countWhere("1 = 1"), 1);

    {
        Transaction outer(cnn);
        cnn.execute("INSERT INTO Items (txt) VALUES ('kept')");
        {
            Transaction inner(cnn); // a savepoint: its rollback keeps the outer work
            cnn.execute("INSERT INTO Items (txt) VALUES ('dropped')");
        }
        // The inner transaction has ended uncommitted by now, so this commits 'kept' without
        // 'dropped'.
        outer.commit();
    }
    EXPECT_EQ(countWhere("txt = 'kept'"), 1);
    EXPECT_EQ(countWhere("txt = 'dropped'"), 0);
}

TEST_P(Connection_, SeveralConnectionsToOneDatabase) {
    makeItems();
    Connection second;
    second.open(parameters());
    // No transaction is open, so the row is committed at once and the second connection can see
    // it.
    cnn.execute("INSERT INTO Items (txt) VALUES ('seen')");
    EXPECT_EQ(second.query("SELECT * FROM Items").recordCount(), 1);
    // Qt keeps connections in a registry by name, and adding one under a name in use replaces the
    // former; distinct names keep the two apart.
    EXPECT_NE(second.qtConnectionName(), cnn.qtConnectionName());
    second.close();
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(errorOf([&] { second.execute("SELECT 1"); }).number(), adErrObjectClosed);
    EXPECT_EQ(cnn.query("SELECT * FROM Items").recordCount(), 1);
}

// Opening failures, each reported in the connection's own error list.
class ConnectionOpen : public bvtest::TempEnvTest {};

TEST_F(ConnectionOpen, FailuresFillTheErrorList) {
    struct Case {
        const char* name;
        QString text;
        long number;
        const char* contains;
    };
    const auto pg = bvtest::pgServer();
    // The number tells the kind of failure: a text that cannot be parsed is an invalid argument, a
    // name, file or login that does not exist is a data source error, and a server that does not
    // answer is a provider error.
    QList<Case> cases = {
        {"unknown data source", "DSN=NoSuchSource;UID=a;PWD=b", adErrDataSource,
         "Data source name not found"},
        {"malformed", "DSN={unclosed;UID=a", adErrInvalidArgument, "Malformed connection text"},
        {"no key", "just text", adErrInvalidArgument, "Malformed connection text"},
        {"missing file", "Engine=2;File=/nonexistent/folder/x.sqlite", adErrDataSource,
         "does not exist"},
        {"server down", "Engine=1;Server=127.0.0.1;Port=9;Database=postgres;UID=x", adErrProvider,
         "[Bravanto][PostgreSQL]"},
    };
    // Needs a running server to refuse the role, so the case is added only when there is one.
    if (pg)
        cases.append({"wrong login",
                      QString("Engine=1;Server=%1;Port=%2;Database=postgres;UID=no_such_role_x")
                          .arg(pg->host)
                          .arg(pg->port),
                      adErrDataSource, "no_such_role_x"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new connection for each case, so its list can hold nothing from the case before.
        Connection cnn;
        const Error e = errorOf([&] { cnn.open(c.text); });
        EXPECT_EQ(e.number(), c.number);
        ASSERT_EQ(cnn.errors().size(), 1);
        EXPECT_TRUE(cnn.errors().first().description.contains(c.contains))
            << cnn.errors().first().description.toStdString();
        EXPECT_FALSE(cnn.isOpen());
    }
}

} // namespace

namespace {

// Another connection's lock is reported as such, so callers can try again.
TEST_P(Connection_, LockHeldByAnotherConnectionIsReportedAsLocked) {
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES ('row')");
    ConnectionParameters p = parameters();
    p.busyTimeoutMs = 50;
    Connection other;
    other.open(p);
    // PostgreSQL waits for a lock without limit by default. The holder lives in this same thread,
    // so without a timeout the update below would wait for ever.
    if (isPg()) other.execute("SET lock_timeout = 50");
    Transaction holder(cnn);
    cnn.execute("UPDATE Items SET qty = 1");
    try {
        // PostgreSQL locks the updated row, so a second update of it has to clash. SQLite locks
        // the whole database for writing, and beginTrans() is expected to fail already, which
        // means that it asks for the write lock at once and not at the first write.
        if (isPg())
            other.execute("UPDATE Items SET qty = 2");
        else
            other.beginTrans();
        FAIL() << "the lock was not noticed";
    } catch (const Error& e) {
        EXPECT_TRUE(e.isLocked()) << e.what();
        EXPECT_EQ(other.errors().size(), 1);
    }
    holder.rollback();
}

} // namespace

namespace {

// The mode of a file or folder in octal ("600"), "none" when it is missing.
std::string modeOf(const QString& path) {
    // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID
    // and sticky: 0100600 gives 600.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return "none";
    return QString::number(st.st_mode & 07777, 8).toStdString();
}

// SQLite databases hold the program users' scrambled passwords: the database and the side files
// the engine makes beside it are for their owner, or for the group of a shared folder, whatever
// the umask, and an older file readable by others is tightened when it is opened.
TEST_F(ConnectionOpen, SqliteDatabasesAreForTheirOwnerOrTheSharedFoldersGroup) {
    const mode_t oldUmask = ::umask(022); // an office default, under which files come out 0644
    // The leading 2 of 02770 is the set-group-ID bit, by which new files take the folder's group;
    // there the group may read and write the files. In the 0755 folder they are for the owner
    // alone.
    struct Case {
        const char* what;
        int folderMode;
        const char* fileMode;
    } cases[] = {{"a plain folder", 0755, "600"}, {"a shared folder", 02770, "660"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = tempRoot() + "/" + QString::number(c.folderMode, 8);
        ASSERT_TRUE(QDir().mkpath(folder));
        // The umask cuts the mode a folder is created with but has no effect on chmod, so the
        // exact mode is set afterwards.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode_t(c.folderMode)), 0);
        ConnectionParameters made;
        made.engine = eDBPervasive;
        made.file = createSqliteDatabase(folder, "made");
        // Three origins of a file are covered: made by createSqliteDatabase(), absent until open()
        // is called, and present beforehand as an empty file with mode 0644.
        ConnectionParameters opened = made;
        opened.file = folder + "/opened.sqlite";
        ConnectionParameters older = made;
        older.file = folder + "/older.sqlite";
        {
            QFile f(older.file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        for (const QString& file : {older.file, older.file + "-wal"}) {
            // Append creates the -wal file when it is missing, so a leftover side file with the
            // wide mode has to be tightened too.
            QFile(file).open(QIODevice::Append);
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        }
        for (const ConnectionParameters& p : {made, opened, older}) {
            SCOPED_TRACE(p.file.toStdString());
            Connection cnn;
            cnn.open(p);
            cnn.execute("CREATE TABLE Users (UserName VARCHAR(30), UserSAPWD VARCHAR(500))");
            cnn.execute("INSERT INTO Users VALUES ('SALES1', '3032302E')");
            // The side files exist while the connection is open, so the modes are read before cnn
            // goes out of scope; a missing file would show as "none".
            for (const char* side : {"", "-wal", "-shm"})
                EXPECT_EQ(modeOf(p.file + side), c.fileMode) << side;
        }
    }
    ::umask(oldUmask);
}

} // namespace
