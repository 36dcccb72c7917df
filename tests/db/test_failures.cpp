// Failures that come after a statement has started: rows that fail half-way, sessions that end,
// commits that fail, and what the error list tells of them.
#include "DbFixture.h"

#include "DelayProxy.h"
#include "platform/db/WorkLock.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

using namespace adodb;

namespace {

class Failures_ : public DbFixture {
protected:
    void makeWrites() {
        cnn.execute(sql("CREATE TABLE W (id INTEGER PRIMARY KEY AUTOINCREMENT, v INTEGER)",
                        "CREATE TABLE W (id SERIAL PRIMARY KEY, v INTEGER)"));
    }
    int rowsOfW() {
        QSqlQuery q(db().openQt());
        return q.exec("SELECT COUNT(*) FROM W") && q.next() ? q.value(0).toInt() : -1;
    }
    int backendOf(Connection& c) { return c.query("SELECT pg_backend_pid() AS p")["p"].toInt(); }
    // What a restart of the server does to a session: another session terminates it, and it is
    // gone once its backend has ended.
    void endSessionOf(Connection& c) {
        const int pid = backendOf(c);
        QSqlQuery q(db().openQt());
        ASSERT_TRUE(q.exec(QString("SELECT pg_terminate_backend(%1)").arg(pid)));
        const QDeadlineTimer limit(30000); // not a measure: only keeps a broken run from hanging
        for (;;) {
            ASSERT_TRUE(
                q.exec(QString("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) &&
                q.next());
            if (q.value(0).toInt() == 0) return;
            ASSERT_FALSE(limit.hasExpired()) << "the terminated session goes on";
            QThread::msleep(5);
        }
    }
};
BV_INSTANTIATE_ENGINES(Failures_);

TEST_P(Failures_, AQueryWhoseThirdRowFailsIsAnError) {
    // Integer overflow (SQLite) and division by zero (PostgreSQL) at the third row, after two
    // good ones.
    const QString query =
        sql("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < 5) "
            "SELECT g, abs(CASE WHEN g = 3 THEN -9223372036854775807 - 1 ELSE g END) AS v FROM s",
            "SELECT g, 10 / (3 - g) AS v FROM (SELECT generate_series(1, 5) AS g) s");
    Recordset rs;
    const Error e = errorOf([&] { rs.open(query, cnn); });
    EXPECT_FALSE(rs.isOpen());
    EXPECT_FALSE(cnn.errors().isEmpty());
    EXPECT_TRUE(e.description().contains(isPg() ? "division by zero" : "overflow")) << e.what();
    // Through a command the same.
    Command c(cnn, query);
    EXPECT_THROW(c.execute(), Error);
    EXPECT_THROW(c.executeNoRecords(), Error);
    // The connection goes on.
    EXPECT_EQ(cnn.query("SELECT 1 AS one")["one"].toInt(), 1);
}

TEST_P(Failures_, AReadCutShortByATimeoutOrAnEndedSessionIsAnError) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine has no server to end a read";
    ASSERT_TRUE(db().addSessionBreakers());
    // A statement timeout cancels the read while rows are already arriving.
    cnn.execute("SET statement_timeout = 300");
    Recordset rs;
    Error e = errorOf([&] { rs.open("SELECT generate_series(1, 200000000) AS g", cnn); });
    EXPECT_EQ(e.entries().value(0).sqlState, "57014") << e.what();
    EXPECT_FALSE(rs.isOpen());
    cnn.execute("SET statement_timeout = 0");

    // The session ends half-way through a long read: reported once as a lost connection...
    e = errorOf([&] {
        rs.open("SELECT g, CASE WHEN g = 200000 THEN bv_test_end_session() END AS x "
                "FROM (SELECT generate_series(1, 400000) AS g) s",
                cnn);
    });
    EXPECT_EQ(e.number(), adErrConnectionLost) << e.what();
    EXPECT_TRUE(e.description().contains("sign on again")) << e.what();
    EXPECT_TRUE(e.description().contains("terminating connection")) << e.what();
    EXPECT_EQ(cnn.errors().size(), 1);
    // ...and the next use runs on a new session, a transaction too.
    for (const auto& use : std::initializer_list<std::function<void()>>{
             [&] { cnn.execute("SELECT 1"); }, [&] { cnn.query("SELECT 1"); },
             [&] { Transaction tx(cnn); }}) {
        EXPECT_NO_THROW(use());
        EXPECT_TRUE(cnn.errors().isEmpty());
    }
    EXPECT_EQ(cnn.query("SELECT 1 AS one")["one"].toInt(), 1);
}

// A write that returns rows counts only once its statement and the commit it ends with have
// gone through: each way of writing, against a commit that fails or ends the session.
TEST_P(Failures_, AWriteThatReturnsRowsFailsWhenItsCommitFails) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine has no deferred triggers to break a commit";
    makeWrites();
    cnn.execute("CREATE FUNCTION bv_add(v integer, OUT id integer) LANGUAGE sql AS "
                "$$ INSERT INTO W (v) VALUES (v) RETURNING id $$");
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"execute returning", [&] { cnn.execute("INSERT INTO W (v) VALUES (1) RETURNING id"); }},
        {"update returning", [&] { cnn.execute("UPDATE W SET v = 2 RETURNING id"); }},
        {"query returning", [&] { cnn.query("INSERT INTO W (v) VALUES (1) RETURNING id"); }},
        {"addNew",
         [&] {
             Recordset rs;
             rs.open("SELECT * FROM W", cnn, LockType::Optimistic);
             rs.addNew();
             rs.setValue("v", 7);
             rs.update();
         }},
        {"update",
         [&] {
             Recordset rs;
             rs.open("SELECT * FROM W", cnn, LockType::Optimistic);
             rs.setValue("v", 8);
             rs.update();
         }},
        {"procedure outputs",
         [&] {
             Command c(cnn, "bv_add", CommandType::StoredProc);
             c.createParameter("v", DataType::Integer, ParameterDirection::Input, 0, 5);
             c.createParameter("id", DataType::Integer, ParameterDirection::Output);
             c.executeNoRecords();
         }},
    };
    cnn.execute("INSERT INTO W (v) VALUES (0)"); // a row for the updates
    ASSERT_TRUE(db().breakCommitsOf("W", bvtest::TestDatabase::CommitBreak::RaiseError));
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        const Error e = errorOf(write);
        EXPECT_TRUE(e.description().contains("broken on purpose")) << e.what();
        EXPECT_EQ(rowsOfW(), 1);
    }
    QSqlQuery q(db().openQt());
    ASSERT_TRUE(q.exec("SELECT v FROM W") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    ASSERT_TRUE(db().breakCommitsOf("W", bvtest::TestDatabase::CommitBreak::EndSession));
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        cnn.close();
        cnn.open(parameters());
        EXPECT_EQ(errorOf(write).number(), adErrConnectionLost);
        EXPECT_EQ(rowsOfW(), 1);
    }
}

TEST_P(Failures_, TheErrorListKeepsTheErrorThatMadeTheTransactionRollBack) {
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES ('a')");
    {
        Transaction tx(cnn);
        EXPECT_THROW(cnn.execute("INSERT INTO Items (txt) VALUES ('a')"), Error);
    } // the guard rolls back
    ASSERT_EQ(cnn.errors().size(), 1);
    EXPECT_EQ(cnn.errors()[0].number, adErrIntegrity);
    EXPECT_EQ(cnn.transactionDepth(), 0);

    // Nested levels alike; a rollback that fails adds its own entry after the first.
    {
        Transaction outer(cnn);
        Transaction inner(cnn);
        EXPECT_THROW(cnn.execute("INSERT INTO Items (txt) VALUES ('a')"), Error);
        inner.rollback();
        ASSERT_EQ(cnn.errors().size(), 1);
        EXPECT_EQ(cnn.errors()[0].number, adErrIntegrity);
    }
    EXPECT_EQ(cnn.errors().size(), 1);
    EXPECT_EQ(countWhere("txt = 'a'"), 1);
}

TEST_P(Failures_, ASessionEndedInsideATransactionIsReportedOnce) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine has no server session";
    makeItems();
    ASSERT_TRUE(db().addSessionBreakers());
    {
        Transaction tx(cnn);
        cnn.execute("INSERT INTO Items (txt) VALUES ('a')");
        EXPECT_THROW(cnn.execute("SELECT bv_test_end_session()"), Error);
        EXPECT_THROW(cnn.execute("INSERT INTO Items (txt) VALUES ('b')"), Error);
    }
    ASSERT_EQ(cnn.errors().size(), 1);
    EXPECT_EQ(cnn.errors()[0].number, adErrConnectionLost);
    EXPECT_TRUE(cnn.errors()[0].description.contains("terminating connection"));
    EXPECT_EQ(cnn.transactionDepth(), 0);
    EXPECT_EQ(countWhere("1 = 1"), 0);
}

// The server ended the session (it restarted): the next statement outside a transaction runs on
// a new session, with no error; inside a transaction, whose work went with the session, and while
// the session held a work lock, which went with it too, the loss is the error.
TEST_P(Failures_, ASessionTheServerEndedIsOpenedAgainOutsideTransactionsAndWorkLocks) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine has no server session";
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES ('a')");
    const auto textOf = [&](int id) {
        return cnn.query("SELECT txt FROM Items WHERE ItemID = ?", {id})["txt"].toString();
    };
    EXPECT_EQ(textOf(1), "a"); // kept prepared on the first session
    const int first = backendOf(cnn);
    endSessionOf(cnn);
    EXPECT_EQ(textOf(1), "a");
    EXPECT_TRUE(cnn.errors().isEmpty());
    EXPECT_FALSE(cnn.isLost());
    EXPECT_NE(backendOf(cnn), first);

    {
        Transaction tx(cnn);
        cnn.execute("INSERT INTO Items (txt) VALUES ('b')");
        endSessionOf(cnn);
        EXPECT_EQ(errorOf([&] { cnn.execute("INSERT INTO Items (txt) VALUES ('c')"); }).number(),
                  adErrConnectionLost);
    }
    EXPECT_EQ(countWhere("txt IN ('b', 'c')"), 0);
    EXPECT_EQ(cnn.execute("INSERT INTO Items (txt) VALUES ('d')"), 1);

    {
        WorkLock lock(cnn, 7, 1);
        ASSERT_TRUE(lock.held());
        endSessionOf(cnn);
        EXPECT_EQ(errorOf([&] { textOf(1); }).number(), adErrConnectionLost);
        EXPECT_TRUE(cnn.isLost());
        EXPECT_TRUE(cnn.isLostForGood()); // while the lock is held
    }
    EXPECT_FALSE(cnn.isLostForGood());
    EXPECT_EQ(textOf(1), "a");
    EXPECT_EQ(countWhere("1 = 1"), 2);
}

// A server still away when the next statement comes: the connection stays lost, says so, and
// tries no more.
TEST_P(Failures_, ASessionThatCannotBeOpenedAgainStaysLost) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine has no server session";
    auto network = std::make_unique<bench::DelayProxy>(
        db().server().host.toStdString(), db().server().port, std::chrono::microseconds(0));
    ConnectionParameters through = parameters();
    through.host = "127.0.0.1";
    through.port = network->port();
    Connection c;
    c.open(through);
    EXPECT_EQ(c.query("SELECT 1 AS one")["one"].toInt(), 1);
    network.reset(); // the link and whatever listened for it are gone
    EXPECT_FALSE(c.isLostForGood());
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const Error e = errorOf([&] { c.query("SELECT 1 AS one"); });
        EXPECT_EQ(e.number(), adErrConnectionLost);
        EXPECT_TRUE(e.description().contains("Please sign on again")) << e.what();
        EXPECT_TRUE(c.isLost());
        EXPECT_TRUE(c.isLostForGood());
    }
}

TEST_P(Failures_, ACommitAfterAFailedStatementIsAnError) {
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES ('a')");
    Transaction tx(cnn);
    cnn.execute("INSERT INTO Items (txt) VALUES ('b')");
    EXPECT_THROW(cnn.execute("INSERT INTO Items (txt) VALUES ('a')"), Error); // caught
    if (isPg()) {
        // The server has rolled the whole transaction back: committing it cannot succeed.
        const Error e = errorOf([&] { tx.commit(); });
        EXPECT_TRUE(e.description().contains("cannot be committed")) << e.what();
        EXPECT_TRUE(tx.isActive());
        tx.rollback();
        EXPECT_EQ(countWhere("txt = 'b'"), 0);
    } else {
        // The embedded engine drops the failed statement only.
        tx.commit();
        EXPECT_EQ(countWhere("txt = 'b'"), 1);
    }
}

TEST_P(Failures_, ServerMessagesShowNeitherTheStatementNorItsValues) {
    makeItems();
    cnn.execute("INSERT INTO Items (txt) VALUES ('secret-1')");
    const Error e = errorOf([&] {
        cnn.execute("INSERT INTO Items (txt, qty) VALUES (?, ?)", {"secret-1", 123456789});
    });
    EXPECT_EQ(e.number(), adErrIntegrity);
    const Error syntax =
        errorOf([&] { cnn.execute("SELECT * FROM Items WHERE txt = ? AND", {"secret-2"}); });
    for (const Error& x : {e, syntax}) {
        for (const ErrorEntry& entry : x.entries()) {
            for (const char* shown : {"secret", "123456789", "LINE", "INSERT", "EXECUTE", "\n"})
                EXPECT_FALSE(entry.description.contains(shown)) << entry.description.toStdString();
        }
    }
}

} // namespace
