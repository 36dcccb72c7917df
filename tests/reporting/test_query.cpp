#include "ReportFixture.h"
#include "platform/db/ReadOnlyAccess.h"
#include "platform/db/adodb.h"
#include "tests/common/TestDatabase.h"

using namespace reporting;
using namespace reporting_test;

namespace {

// A custom report's query on a database with a table of scrambled passwords: on PostgreSQL
// through the database's reader role.
class CustomQuery : public bvtest::DbEngineTest {
protected:
    void SetUp() override {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (engine() == bvtest::Engine::SQLite) adodb::createSqliteDatabase(db().folder(), "test");
        cnn.open(db().connectionParameters());
        cnn.execute("CREATE TABLE Notes (id INTEGER, txt VARCHAR(20))");
        cnn.execute("INSERT INTO Notes VALUES (1, 'one'), (2, 'two')");
        cnn.execute("CREATE TABLE Users (UserName VARCHAR(30), UserSAPWD VARCHAR(500))");
        cnn.execute("INSERT INTO Users VALUES ('SALES1', '3032302E')");
        limits.hiddenColumns = {"users.usersapwd"};
        if (isPg()) {
            reader = db().connectionParameters();
            reader.user = adodb::readerRoleName(db().pgDatabase());
            reader.password = "Reader1";
            adodb::makeReaderRole(cnn, reader.user, reader.password, limits);
            adodb::grantReaderReads(cnn, reader.user, limits);
        }
    }
    bool isPg() const { return engine() == bvtest::Engine::PostgreSQL; }
    int count() { return cnn.query("SELECT COUNT(*) FROM Notes").field(0).toInt(); }
    adodb::Recordset run(const QString& sql) {
        Definition def;
        def.query = sql;
        return runQuery(def, cnn, limits, isPg() ? &reader : nullptr);
    }
    adodb::Connection cnn;
    adodb::ReadLimits limits;
    adodb::ConnectionParameters reader;
};
BV_INSTANTIATE_ENGINES(CustomQuery);

} // namespace

TEST_P(CustomQuery, OneSelectReadsRows) {
    adodb::Recordset rows = run("  select txt FROM Notes ORDER BY id ;");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.field("txt").toString(), "one");
    // What the limits leave is read as any query reads it.
    EXPECT_EQ(run("SELECT UserName, COUNT(*) AS n FROM Users GROUP BY UserName").field("n").toInt(),
              1);
    EXPECT_EQ(run("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 5) "
                  "SELECT SUM(x) AS s FROM c")
                  .field("s")
                  .toInt(),
              15);
    // The connection stays usable for writes afterwards.
    cnn.execute("INSERT INTO Notes VALUES (3, 'three')");
    EXPECT_EQ(count(), 3);
}

TEST_P(CustomQuery, AnythingButOneSelectChangesNothing) {
    const char* refused[] = {
        "DELETE FROM Notes",
        "SELECT 1; DELETE FROM Notes",
        "WITH gone AS (SELECT 1) DELETE FROM Notes",
        "",
    };
    for (const char* sql : refused) {
        EXPECT_ANY_THROW(run(sql)) << sql;
        EXPECT_EQ(count(), 2) << sql;
    }
    EXPECT_EQ(cnn.transactionDepth(), 0);
}

// A report's statement reads only the tables' columns that are not hidden: no passwords, no
// catalogue of the engine, no files, no other sessions, and nothing it takes outlives it.
TEST_P(CustomQuery, ReadsBeyondTheLimitsAreRefused) {
    QStringList refused = {
        "SELECT UserSAPWD FROM Users",
        "SELECT * FROM Users",
        "SELECT n.txt, u.usersapwd FROM Notes n JOIN Users u ON 1 = 1",
        "WITH x AS (SELECT UserSAPWD AS p FROM Users) SELECT p FROM x",
        "SELECT (SELECT MAX(UserSAPWD) FROM Users) AS p",
    };
    if (isPg()) {
        const int pid = cnn.query("SELECT pg_backend_pid()").field(0).toInt();
        refused << "SELECT pg_read_file('/etc/passwd')"
                << "SELECT pg_ls_dir('.')"
                << "SELECT lo_import('/etc/passwd')"
                << QString("SELECT pg_terminate_backend(%1)").arg(pid)
                << "SELECT set_config('role', 'none', true) AS r, "
                   "query_to_xml('SELECT UserSAPWD FROM Users', true, false, '') AS x"
                << "SELECT query_to_xml('SELECT UserSAPWD FROM Users', true, false, '') AS x";
    } else {
        refused << "SELECT sql FROM sqlite_master"
                << "SELECT name FROM pragma_table_info('Users')"
                << "SELECT load_extension('/tmp/x')";
    }
    for (const QString& sql : refused) {
        SCOPED_TRACE(sql.toStdString());
        try {
            adodb::Recordset rows = run(sql);
            ADD_FAILURE() << "read " << rows.recordCount() << " rows";
        } catch (const std::exception& e) {
            EXPECT_FALSE(QString(e.what()).contains("3032302E")) << e.what();
        }
        EXPECT_EQ(cnn.query("SELECT 1 AS one").field(0).toInt(), 1); // the session lives on
    }
    if (isPg()) {
        // A lock the report takes goes with its session.
        EXPECT_TRUE(run("SELECT pg_advisory_lock(4242) AS l").eof() == false);
        EXPECT_TRUE(cnn.query("SELECT pg_try_advisory_lock(4242)").field(0).toBool());
    }
}

TEST_P(CustomQuery, AQueryPastTheTimeLimitIsStopped) {
    limits.timeoutMs = 300;
    const QString endless = isPg()
                                ? "SELECT pg_sleep(600) AS s"
                                : "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                  "SELECT COUNT(*) AS n FROM c";
    try {
        run(endless);
        FAIL() << "no time limit";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("ran longer than")) << e.what();
    }
    EXPECT_EQ(count(), 2);
}
