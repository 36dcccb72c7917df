#include "ReportFixture.h"
#include "platform/db/adodb.h"
#include "tests/common/TestDatabase.h"

using namespace reporting;
using namespace reporting_test;

namespace {

class CustomQuery : public bvtest::DbEngineTest {
protected:
    void SetUp() override {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (engine() == bvtest::Engine::SQLite) adodb::createSqliteDatabase(db().folder(), "test");
        cnn.open(db().connectionParameters());
        cnn.execute("CREATE TABLE Notes (id INTEGER, txt VARCHAR(20))");
        cnn.execute("INSERT INTO Notes VALUES (1, 'one'), (2, 'two')");
    }
    int count() { return cnn.query("SELECT COUNT(*) FROM Notes").field(0).toInt(); }
    Definition withQuery(const QString& sql) {
        Definition def;
        def.query = sql;
        return def;
    }
    adodb::Connection cnn;
};
BV_INSTANTIATE_ENGINES(CustomQuery);

} // namespace

TEST_P(CustomQuery, OneSelectReadsRows) {
    adodb::Recordset rows = runQuery(withQuery("  select txt FROM Notes ORDER BY id ;"), cnn);
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.field("txt").toString(), "one");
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
        EXPECT_ANY_THROW(runQuery(withQuery(sql), cnn)) << sql;
        EXPECT_EQ(count(), 2) << sql;
    }
    EXPECT_EQ(cnn.transactionDepth(), 0);
}
