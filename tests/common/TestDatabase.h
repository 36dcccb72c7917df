#pragma once
#include "TestEnvironment.h"
#include "platform/db/Connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

namespace bvtest {

enum class Engine { SQLite, PostgreSQL };
QString engineName(Engine engine);
inline void PrintTo(Engine engine, std::ostream* os) {
    *os << engineName(engine).toStdString();
}

// The PostgreSQL server that scripts/test starts (BRAVANTO_TEST_PG_HOST, _PORT, _USER,
// _PASSWORD). Absent when the variables are not set.
struct PgServer {
    QString host;
    int port = 5432;
    QString user;
    QString password;
};
std::optional<PgServer> pgServer();
// scripts/test sets BRAVANTO_TEST_PG_REQUIRED=1: then a missing server fails the tests
// instead of skipping them.
bool pgRequired();

// What a test's database holds from the start, when not empty: made once per run by fill on an
// empty database of the engine (on PostgreSQL, a template database on the test server; on
// SQLite, a file in the run's cache folder), then copied for each test. The key names the
// contents: it must change whenever what fill makes does (a digest of its statements), so a
// template made by other code is never used. fill returns an empty text, or why it failed.
struct DatabaseTemplate {
    QString key; // lower-case letters, digits and underscores, at most 40
    std::function<QString(adodb::Connection&)> fill;
};

// A fresh database for one test: a new SQLite file in its own temporary folder, or a new
// database on the test PostgreSQL server, dropped again when this object goes. Empty, or a
// private copy of a template.
class TestDatabase {
public:
    // Null with *whyNot set when it cannot be made.
    static std::unique_ptr<TestDatabase> create(Engine engine, QString* whyNot,
                                                const DatabaseTemplate* from = nullptr);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    Engine engine() const { return m_engine; }
    // A temporary folder owned by this database (the SQLite file lives in it).
    QString folder() const { return m_dir.path(); }
    QString sqliteFile() const { return m_sqliteFile; }
    const PgServer& server() const { return m_server; }
    QString pgDatabase() const { return m_pgDatabase; }
    // What the database layer opens this database with.
    adodb::ConnectionParameters connectionParameters() const;

    // A plain Qt SQL connection to the database, for checks made beside the code under test.
    // The connection is removed when this object goes.
    QSqlDatabase openQt() const;

    // Every write of these kinds ("INSERT", "UPDATE", "DELETE") into the table fails from now
    // on, on either engine, with the database's own error.
    bool refuseWrites(const QString& table, const QStringList& kinds) const;
    // PostgreSQL only: ways to break a session at a chosen point, as a killed backend or a
    // failing commit would. Both return false (with a failed expectation) when they cannot be
    // installed.
    //   bv_test_end_session() ends the session that calls it (use it in a query:
    //   "SELECT CASE WHEN g = 1000 THEN bv_test_end_session() END ...");
    //   bv_test_fail() raises an error.
    bool addSessionBreakers() const;
    // Makes every COMMIT that wrote to the table fail, from a deferred trigger: by ending the
    // session (`endSession`) or by raising an error.
    enum class CommitBreak { EndSession, RaiseError };
    bool breakCommitsOf(const QString& table, CommitBreak how) const;

private:
    TestDatabase() = default;
    Engine m_engine = Engine::SQLite;
    QTemporaryDir m_dir;
    QString m_sqliteFile;
    PgServer m_server;
    QString m_pgDatabase;
    mutable QString m_qtConnection;
};

// Runs each test of a suite once per engine, each with a fresh database and fresh settings.
// PostgreSQL cases skip when no test server is configured, and fail when scripts/test
// requires one.
class DbEngineTest : public TempEnvTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    // What each test's database starts from; null (the default) for an empty database.
    virtual const DatabaseTemplate* databaseTemplate() const { return nullptr; }
    TestDatabase& db() { return *m_db; }
    Engine engine() const { return GetParam(); }

private:
    std::unique_ptr<TestDatabase> m_db;
};

} // namespace bvtest

#define BV_INSTANTIATE_ENGINES(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Engines, Suite, ::testing::Values(::bvtest::Engine::SQLite, ::bvtest::Engine::PostgreSQL), \
        [](const ::testing::TestParamInfo<::bvtest::Engine>& info) {                               \
            return ::bvtest::engineName(info.param).toStdString();                                 \
        })
