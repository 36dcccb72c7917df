#include "TestDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace bvtest {
namespace {
QAtomicInt g_counter;

QString uniqueName(const QString& prefix) {
    return QString("%1_%2_%3_%4")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(g_counter.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->bounded(1000000));
}

// Runs one statement on the server's maintenance database.
bool adminExec(const PgServer& server, const QString& sql, QString* error) {
    const QString name = uniqueName("bvtest_admin");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setDatabaseName("postgres");
        db.setConnectOptions("connect_timeout=5");
        if (!db.open()) {
            if (error) *error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error) *error = q.lastError().text();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
} // namespace

QString engineName(Engine engine) {
    return engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

std::optional<PgServer> pgServer() {
    if (qEnvironmentVariableIsEmpty("BRAVANTO_TEST_PG_PORT")) return std::nullopt;
    PgServer s;
    s.host = qEnvironmentVariable("BRAVANTO_TEST_PG_HOST", "127.0.0.1");
    s.port = qEnvironmentVariableIntValue("BRAVANTO_TEST_PG_PORT");
    s.user = qEnvironmentVariable("BRAVANTO_TEST_PG_USER", "postgres");
    s.password = qEnvironmentVariable("BRAVANTO_TEST_PG_PASSWORD");
    return s;
}

bool pgRequired() {
    return qEnvironmentVariable("BRAVANTO_TEST_PG_REQUIRED") == "1";
}

std::unique_ptr<TestDatabase> TestDatabase::create(Engine engine, QString* whyNot) {
    std::unique_ptr<TestDatabase> db(new TestDatabase);
    db->m_engine = engine;
    if (!db->m_dir.isValid()) {
        *whyNot = "cannot make a temporary folder";
        return nullptr;
    }
    if (engine == Engine::SQLite) {
        db->m_sqliteFile = db->m_dir.filePath("test.sqlite");
        return db;
    }
    const auto server = pgServer();
    if (!server) {
        *whyNot = "no PostgreSQL test server (BRAVANTO_TEST_PG_PORT is not set)";
        return nullptr;
    }
    db->m_server = *server;
    db->m_pgDatabase = uniqueName("bvt").toLower();
    QString error;
    if (!adminExec(*server, "CREATE DATABASE " + db->m_pgDatabase, &error)) {
        *whyNot = "cannot create a PostgreSQL test database: " + error;
        db->m_pgDatabase.clear();
        return nullptr;
    }
    return db;
}

TestDatabase::~TestDatabase() {
    if (!m_qtConnection.isEmpty()) {
        QSqlDatabase::database(m_qtConnection, false).close();
        QSqlDatabase::removeDatabase(m_qtConnection);
    }
    if (!m_pgDatabase.isEmpty())
        adminExec(m_server, "DROP DATABASE IF EXISTS " + m_pgDatabase + " WITH (FORCE)", nullptr);
}

adodb::ConnectionParameters TestDatabase::connectionParameters() const {
    adodb::ConnectionParameters p;
    if (m_engine == Engine::SQLite) {
        p.engine = adodb::eDBPervasive;
        p.file = m_sqliteFile;
    } else {
        p.engine = adodb::eDBSQLServer;
        p.host = m_server.host;
        p.port = m_server.port;
        p.user = m_server.user;
        p.password = m_server.password;
        p.database = m_pgDatabase;
    }
    return p;
}

QSqlDatabase TestDatabase::openQt() const {
    if (!m_qtConnection.isEmpty()) return QSqlDatabase::database(m_qtConnection);
    m_qtConnection = uniqueName("bvtest_check");
    QSqlDatabase db;
    if (m_engine == Engine::SQLite) {
        db = QSqlDatabase::addDatabase("QSQLITE", m_qtConnection);
        db.setDatabaseName(m_sqliteFile);
    } else {
        db = QSqlDatabase::addDatabase("QPSQL", m_qtConnection);
        db.setHostName(m_server.host);
        db.setPort(m_server.port);
        db.setUserName(m_server.user);
        db.setPassword(m_server.password);
        db.setDatabaseName(m_pgDatabase);
    }
    db.open();
    return db;
}

namespace {
bool execChecked(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    ADD_FAILURE() << "test support: " << q.lastError().text().toStdString();
    return false;
}
} // namespace

bool TestDatabase::addSessionBreakers() const {
    if (m_engine != Engine::PostgreSQL) {
        ADD_FAILURE() << "session breakers exist on PostgreSQL only";
        return false;
    }
    // The sleep lets the backend act on its own termination signal at once.
    return execChecked(
               openQt(),
               "CREATE OR REPLACE FUNCTION bv_test_end_session() RETURNS boolean "
               "LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); "
               "PERFORM pg_sleep(5); RETURN true; END $$") &&
           execChecked(openQt(), "CREATE OR REPLACE FUNCTION bv_test_fail() RETURNS boolean "
                                 "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                                 "'broken on purpose'; END $$");
}

bool TestDatabase::breakCommitsOf(const QString& table, CommitBreak how) const {
    if (!addSessionBreakers()) return false;
    const QString call =
        how == CommitBreak::EndSession ? "bv_test_end_session()" : "bv_test_fail()";
    return execChecked(openQt(), "CREATE OR REPLACE FUNCTION bv_test_break_commit() RETURNS "
                                 "trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM " +
                                     call + "; RETURN NULL; END $$") &&
           execChecked(openQt(), "DROP TRIGGER IF EXISTS bv_test_break_commit ON " + table) &&
           execChecked(openQt(), "CREATE CONSTRAINT TRIGGER bv_test_break_commit AFTER INSERT OR "
                                 "UPDATE OR DELETE ON " +
                                     table +
                                     " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE "
                                     "FUNCTION bv_test_break_commit()");
}

void DbEngineTest::SetUp() {
    TempEnvTest::SetUp();
    QString whyNot;
    m_db = TestDatabase::create(GetParam(), &whyNot);
    if (!m_db) {
        if (GetParam() == Engine::PostgreSQL && !pgServer() && !pgRequired())
            GTEST_SKIP() << whyNot.toStdString();
        FAIL() << whyNot.toStdString();
    }
}

void DbEngineTest::TearDown() {
    m_db.reset();
    TempEnvTest::TearDown();
}

} // namespace bvtest
