// Statements kept prepared by a connection, and statements sent together: what they run must be
// what running each afresh would run, through lost sessions, schema changes, a long session and
// several connections at once; and they must save the round trips they are for.
#include "DbFixture.h"

#include "DelayProxy.h"

#include <QSqlDriver>
#include <QThread>
#include <atomic>
#include <sqlite3.h>

using namespace adodb;

namespace {

class Statements_ : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        makeItems();
        for (const char* t : {"a", "b", "c"})
            cnn.execute("INSERT INTO Items (txt, qty) VALUES (?, 1)", {QString(t)});
    }

    static QString textOf(Connection& c, int id) {
        return c.query("SELECT txt FROM Items WHERE ItemID = ?", {id})["txt"].toString();
    }

    // What the engine holds prepared for the connection of the statements that read or write
    // Items.
    int preparedOn(Connection& c) {
        if (isPg())
            return c
                .query("SELECT COUNT(*) AS n FROM pg_prepared_statements "
                       "WHERE statement ILIKE '%Items%'")["n"]
                .toInt();
        const QVariant handle = c.qtDatabase().driver()->handle();
        sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
            n += QString::fromUtf8(sqlite3_sql(s)).contains("Items");
        return n;
    }
};
BV_INSTANTIATE_ENGINES(Statements_);

TEST_P(Statements_, AStatementKeptOnALostSessionRunsOnTheNextOne) {
    EXPECT_EQ(textOf(cnn, 2), "b");
    EXPECT_EQ(textOf(cnn, 2), "b");
    if (isPg()) {
        ASSERT_TRUE(db().addSessionBreakers());
        EXPECT_THROW(cnn.execute("SELECT bv_test_end_session()"), Error);
        // Opened again for it, on a session that holds nothing prepared.
        EXPECT_EQ(textOf(cnn, 2), "b");
        EXPECT_EQ(textOf(cnn, 3), "c");
    }
    cnn.close();
    cnn.open(parameters());
    EXPECT_EQ(textOf(cnn, 2), "b");
    EXPECT_EQ(textOf(cnn, 3), "c");
}

TEST_P(Statements_, ASchemaChangeBetweenTwoRunsIsSeen) {
    Connection other;
    other.open(parameters());
    const QString read = "SELECT * FROM Items WHERE ItemID = ?";
    EXPECT_EQ(cnn.query(read, {1}).fieldCount(), 3);

    // Changed through the same connection, then through another one.
    cnn.execute("ALTER TABLE Items ADD COLUMN mine INTEGER DEFAULT 7");
    Recordset rs = cnn.query(read, {1});
    EXPECT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(rs["mine"].toInt(), 7);
    other.execute("ALTER TABLE Items ADD COLUMN theirs INTEGER DEFAULT 8");
    rs = cnn.query(read, {1});
    EXPECT_EQ(rs.fieldCount(), 5);
    EXPECT_EQ(rs["theirs"].toInt(), 8);
    rs = Recordset();

    // Inside a transaction the server refuses the old statement and the transaction with it:
    // an error, never rows of the wrong shape, and the next try goes through.
    other.execute("ALTER TABLE Items ADD COLUMN third INTEGER DEFAULT 9");
    {
        Transaction tx(cnn);
        try {
            rs = cnn.query(read, {1});
            EXPECT_FALSE(isPg()) << "the server took a statement of the old shape";
            EXPECT_EQ(rs["third"].toInt(), 9);
        } catch (const Error& e) {
            EXPECT_TRUE(isPg()) << e.what();
        }
    }
    EXPECT_EQ(cnn.query(read, {1})["third"].toInt(), 9);

    // A table dropped and made again under the same name.
    other.execute("DROP TABLE Items");
    other.execute(sql("CREATE TABLE Items (ItemID INTEGER PRIMARY KEY, txt VARCHAR(30))",
                      "CREATE TABLE Items (ItemID INTEGER PRIMARY KEY, txt citext)"));
    other.execute("INSERT INTO Items (ItemID, txt) VALUES (1, 'new')");
    rs = cnn.query(read, {1});
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs["txt"].toString(), "new");
}

TEST_P(Statements_, ALongSessionKeepsNoMoreThanItsBound) {
    ConnectionParameters p = parameters();
    p.keptStatements = 8;
    Connection c;
    c.open(p);
    // Many different statements, as a long session with generated texts runs them, then the
    // first ones again, long since let go.
    for (int round = 0; round < 2; ++round) {
        for (int n = 1; n <= 60; ++n) {
            const QString where = QString(" WHERE ItemID = ? AND %1 = %1").arg(n);
            ASSERT_EQ(c.execute("UPDATE Items SET qty = ?" + where, {n, n % 3 + 1}), 1);
            ASSERT_EQ(c.query("SELECT qty FROM Items" + where, {n % 3 + 1})["qty"].toInt(), n);
        }
    }
    EXPECT_LE(preparedOn(c), 8);
    EXPECT_GE(preparedOn(c), 1);

    p.keptStatements = 0; // none kept: every run prepares and frees its own
    Connection none;
    none.open(p);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(none.execute("UPDATE Items SET qty = ? WHERE ItemID = ?", {n, 1}), 1);
        EXPECT_EQ(textOf(none, 1), "a");
    }
    EXPECT_EQ(preparedOn(none), 0);
}

// A kept statement is planned for the values of each run: a plan made once for any values
// cannot use an index for a LIKE prefix, and the server would switch to one after a few runs.
TEST_P(Statements_, AKeptStatementIsPlannedForTheValuesOfEachRun) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine plans each run";
    const QString search = "SELECT COUNT(*) AS n FROM Items WHERE txt LIKE ? AND qty = ?";
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(cnn.query(search, {QString("b%"), 1})["n"].toInt(), 1);
    Recordset plans = cnn.query("SELECT generic_plans, custom_plans FROM pg_prepared_statements "
                                "WHERE statement LIKE '%txt LIKE%'");
    ASSERT_FALSE(plans.eof());
    EXPECT_EQ(plans["generic_plans"].toInt(), 0);
    EXPECT_EQ(plans["custom_plans"].toInt(), 8);
}

TEST_P(Statements_, ConnectionsKeepTheirStatementsApart) {
    Connection other;
    other.open(parameters());
    // The same text on two connections, in turn; what one writes the other reads at once, so
    // no kept statement holds on to an old view of the data.
    for (int n = 0; n < 5; ++n) {
        const QString text = QString("t%1").arg(n);
        Connection& writer = n % 2 ? cnn : other;
        Connection& reader = n % 2 ? other : cnn;
        writer.execute("UPDATE Items SET txt = ? WHERE ItemID = ?", {text, 1});
        EXPECT_EQ(textOf(reader, 1), text);
        EXPECT_EQ(textOf(writer, 1), text);
    }
    other.close();
    EXPECT_EQ(textOf(cnn, 2), "b");

    // Connections of their own in threads of their own, at the same time.
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            try {
                Connection mine;
                mine.open(parameters());
                for (int n = 0; n < 100; ++n) {
                    const int id = (n + t) % 2 + 2; // row 1 was changed above
                    if (textOf(mine, id) != QString(QChar('a' + id - 1))) ++wrong;
                }
            } catch (const Error&) {
                ++wrong;
            }
        }));
        threads.back()->start();
    }
    for (auto& thread : threads)
        thread->wait();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_P(Statements_, StatementsSentTogetherRunInOrderAndStopAtTheFirstFailure) {
    Batch batch(cnn);
    {
        Transaction tx(cnn);
        for (int n = 0; n < 300; ++n)
            batch.add("UPDATE Items SET qty = qty + ? WHERE txt = ?", {n, n % 2 ? "a" : "b"});
        batch.add("INSERT INTO Items (txt, qty) VALUES (?, ?)", {"d", 4});
        batch.add("UPDATE Items SET qty = 0 WHERE txt = ?", {"none"});
        batch.add("DELETE FROM Items WHERE txt = ?", {"c"});
        const std::vector<long long> counts = batch.execute();
        ASSERT_EQ(counts.size(), 303u);
        EXPECT_EQ(counts[0], 1);
        EXPECT_EQ(counts[301], 0);
        EXPECT_EQ(counts[302], 1);
        EXPECT_TRUE(batch.isEmpty());
        tx.commit();
    }
    EXPECT_EQ(countWhere("txt = 'a' AND qty = ?", {1 + 150 * 150}), 1); // 1 + 3 + … + 299
    EXPECT_EQ(countWhere("txt = 'b' AND qty = ?", {1 + 149 * 150}), 1); // 1 + 0 + 2 + … + 298
    EXPECT_EQ(countWhere("txt IN ('c', 'd')"), 1);

    // The third statement breaks the unique text: it and what follows do not run, and the
    // transaction rolls back what came before.
    {
        Transaction tx(cnn);
        batch.add("UPDATE Items SET qty = 100 WHERE txt = ?", {"a"});
        batch.add("UPDATE Items SET qty = 100 WHERE txt = ?", {"b"});
        batch.add("INSERT INTO Items (txt) VALUES (?)", {"a"});
        batch.add("UPDATE Items SET qty = 100 WHERE txt = ?", {"d"});
        const Error e = errorOf([&] { batch.execute(); });
        EXPECT_EQ(e.number(), adErrIntegrity);
        EXPECT_EQ(batch.failedAt(), 2);
        EXPECT_EQ(cnn.errors().size(), 1);
    }
    EXPECT_EQ(countWhere("qty = 100"), 0);
    EXPECT_EQ(textOf(cnn, 1), "a"); // the connection goes on as before

    // A value no column can hold is refused before anything runs.
    batch.add("UPDATE Items SET txt = ? WHERE ItemID = 1", {QString("x")});
    batch.add("UPDATE Items SET txt = ? WHERE ItemID = 2", {QString::fromLatin1("a\0b", 3)});
    EXPECT_EQ(errorOf([&] { batch.execute(); }).number(), adErrDataConversion);
    EXPECT_EQ(textOf(cnn, 1), "a");
}

// A write that gives rows back (RETURNING) and a read go together with other statements and give
// their first value; the others give none.
TEST_P(Statements_, StatementsSentTogetherGiveBackTheFirstValueTheyReturn) {
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "one statement" : "several");
        Transaction tx(cnn);
        Batch batch(cnn);
        batch.add("UPDATE Items SET qty = qty + 5 WHERE txt = ? RETURNING qty", {"a"});
        if (!alone) {
            batch.add("UPDATE Items SET qty = qty + 5 WHERE txt = ? RETURNING qty", {"none"});
            batch.add("UPDATE Items SET qty = 2 WHERE txt = ?", {"b"});
            batch.add("SELECT count(*) FROM Items WHERE qty > ?", {1});
        }
        const std::vector<long long> counts = batch.execute();
        const QVariantList values = batch.firstValues();
        ASSERT_EQ(values.size(), alone ? 1 : 4);
        EXPECT_EQ(counts[0], 1);
        EXPECT_EQ(values[0].toInt(), 6);
        if (!alone) {
            EXPECT_EQ(counts[1], 0);
            EXPECT_TRUE(values[1].isNull());
            EXPECT_TRUE(values[2].isNull());
            EXPECT_EQ(values[3].toInt(), 2);
        }
    }
}

TEST_P(Statements_, AnObserverIsHandedEachStatementWithItsValuesWhileSet) {
    QStringList seen;
    cnn.setStatementObserver([&seen](const QString& sql, const QVariantList& values) {
        QStringList texts;
        for (const QVariant& v : values)
            texts << v.toString();
        seen << sql + " | " + texts.join(',');
    });
    textOf(cnn, 2);
    cnn.execute("UPDATE Items SET qty = 2");
    Batch batch(cnn);
    {
        Transaction tx(cnn);
        batch.add("UPDATE Items SET qty = ? WHERE txt = ?", {3, "a"});
        batch.add("UPDATE Items SET qty = ? WHERE txt = ?", {4, "b"});
        batch.execute();
        tx.commit();
    }
    cnn.setStatementObserver({});
    textOf(cnn, 3);
    // Leaves out what the layer reads of the catalog and how the transaction starts and ends.
    seen.removeIf([](const QString& s) {
        return !s.startsWith("SELECT txt") && !s.startsWith("UPDATE Items");
    });
    EXPECT_EQ(seen, (QStringList{"SELECT txt FROM Items WHERE ItemID = ? | 2",
                                 "UPDATE Items SET qty = 2 | ",
                                 "UPDATE Items SET qty = ? WHERE txt = ? | 3,a",
                                 "UPDATE Items SET qty = ? WHERE txt = ? | 4,b"}));
}

TEST_P(Statements_, StatementsSentTogetherStoreWhatRunningThemOneByOneStores) {
    cnn.execute(sql("CREATE TABLE V (k INTEGER PRIMARY KEY, t VARCHAR(20), e VARCHAR(20), "
                    "i INTEGER, big BIGINT, amt DECIMAL(19,4), dbl DOUBLE, d DATE, dt DATETIME, "
                    "flag BOOLEAN, bin BLOB)",
                    "CREATE TABLE V (k INTEGER PRIMARY KEY, t citext, e citext, i INTEGER, "
                    "big BIGINT, amt NUMERIC(19,4), dbl DOUBLE PRECISION, d DATE, dt TIMESTAMP, "
                    "flag BOOLEAN, bin BYTEA)"));
    const QString insert = "INSERT INTO V (k, t, e, i, big, amt, dbl, d, dt, flag, bin) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const QList<QVariantList> rows = {
        {QString("O'Brien \"?\" \\"), QString(""), 7, qlonglong(9007199254740993LL),
         QString("12.3456"), 0.1 + 0.2, QDate(1899, 12, 30),
         QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30, 250)), true, QByteArray("\0\x01\xff'", 4)},
        {QString(), QVariant(), QVariant(QMetaType::fromType<int>()), QVariant(), QVariant(),
         QVariant(), QVariant(QMetaType::fromType<QDate>()),
         QVariant(QMetaType::fromType<QDateTime>()), false, QByteArray()},
    };
    Batch batch(cnn);
    for (int k = 0; k < rows.size(); ++k) {
        cnn.execute(insert, QVariantList{k} + rows[k]);
        batch.add(insert, QVariantList{10 + k} + rows[k]);
    }
    batch.execute();
    for (int k = 0; k < rows.size(); ++k) {
        Recordset alone = cnn.query("SELECT * FROM V WHERE k = ?", {k});
        Recordset together = cnn.query("SELECT * FROM V WHERE k = ?", {10 + k});
        ASSERT_FALSE(together.eof());
        for (int f = 1; f < alone.fieldCount(); ++f) {
            SCOPED_TRACE(alone.field(f).name().toStdString() + " of row " + std::to_string(k));
            EXPECT_EQ(together.field(f).isNull(), alone.field(f).isNull());
            EXPECT_EQ(together.field(f).value(), alone.field(f).value());
        }
    }
}

TEST_P(Statements_, ASessionLostInTheMiddleOfStatementsSentTogetherIsReportedOnce) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine has no server session";
    ASSERT_TRUE(db().addSessionBreakers());
    Batch batch(cnn);
    batch.add("UPDATE Items SET qty = 5 WHERE ItemID = ?", {1});
    batch.add("SELECT bv_test_end_session()");
    batch.add("UPDATE Items SET qty = 5 WHERE ItemID = ?", {2});
    {
        Transaction tx(cnn);
        EXPECT_EQ(errorOf([&] { batch.execute(); }).number(), adErrConnectionLost);
        EXPECT_EQ(batch.failedAt(), 1);
    }
    ASSERT_EQ(cnn.errors().size(), 1);
    EXPECT_EQ(countWhere("qty = 5"), 0);
    // Outside the transaction the next statement has a new session.
    EXPECT_EQ(textOf(cnn, 1), "a");
}

TEST_P(Statements_, ACommitTheServerTurnsIntoARollbackIsAnError) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine drops the failed statement only";
    Transaction tx(cnn);
    cnn.execute("UPDATE Items SET qty = 9");
    // A statement run beside the layer fails unseen: the server rolls back at the commit.
    QSqlQuery beside(cnn.qtDatabase());
    EXPECT_FALSE(beside.exec("SELECT 1 / 0"));
    const Error e = errorOf([&] { tx.commit(); });
    EXPECT_TRUE(e.description().contains("cannot be committed")) << e.what();
    tx.rollback();
    EXPECT_EQ(countWhere("qty = 9"), 0);
    EXPECT_EQ(textOf(cnn, 1), "a");
}

// Counted, not timed: through a relay that counts each answer the server gives to a request.
TEST_P(Statements_, AKeptStatementAndABatchTakeOneRoundTripEach) {
    if (!isPg()) GTEST_SKIP() << "the embedded engine has no network";
    bench::DelayProxy proxy(db().server().host.toStdString(), db().server().port,
                            std::chrono::microseconds(0));
    ConnectionParameters p = parameters();
    p.port = proxy.port();
    Connection c;
    c.open(p);
    EXPECT_EQ(textOf(c, 1), "a"); // prepared here
    proxy.resetCount();
    for (int id = 1; id <= 3; ++id)
        textOf(c, id);
    EXPECT_EQ(proxy.roundTrips(), 3);

    Transaction tx(c);
    Batch batch(c);
    for (int n = 0; n < 200; ++n)
        batch.add("UPDATE Items SET qty = ? WHERE ItemID = ?", {n, n % 3 + 1});
    proxy.resetCount();
    batch.execute();
    EXPECT_EQ(proxy.roundTrips(), 1);
    proxy.resetCount();
    tx.commit();
    EXPECT_EQ(proxy.roundTrips(), 1);
}

} // namespace
