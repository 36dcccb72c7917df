#include "TestDatabase.h"

#include "RunCache.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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

// A session on the server's maintenance database.
class AdminSession {
public:
    explicit AdminSession(const PgServer& server) : m_name(uniqueName("bvtest_admin")) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", m_name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setDatabaseName("postgres");
        db.setConnectOptions("connect_timeout=5");
        if (!db.open()) m_error = db.lastError().text();
    }
    ~AdminSession() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    AdminSession(const AdminSession&) = delete;
    AdminSession& operator=(const AdminSession&) = delete;
    bool hasFailed() const { return !m_error.isEmpty(); }

    // Runs a statement; false with *error set when it, or the session, failed.
    bool exec(const QString& sql, QString* error) {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (m_error.isEmpty() && q.exec(sql)) return true;
        return failed(q, error);
    }
    bool databaseExists(const QString& name, bool* exists, QString* error) {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!m_error.isEmpty() || !q.prepare("SELECT 1 FROM pg_database WHERE datname = ?"))
            return failed(q, error);
        q.addBindValue(name);
        if (!q.exec()) return failed(q, error);
        *exists = q.next();
        return true;
    }

private:
    bool failed(const QSqlQuery& q, QString* error) {
        if (m_error.isEmpty()) m_error = q.lastError().text();
        if (error) *error = m_error;
        return false;
    }

    QString m_name;
    QString m_error; // why the session failed to open, or its first failed statement
};

std::unique_ptr<AdminSession> g_admin;

// The process's session on the maintenance database, through which each test makes and drops
// its database (a new session costs the server about as much as making a database). One that
// failed is replaced; the last one ends with the application.
AdminSession& adminSession(const PgServer& server) {
    if (g_admin && !g_admin->hasFailed()) return *g_admin;
    if (!g_admin) qAddPostRoutine([] { g_admin.reset(); });
    g_admin = std::make_unique<AdminSession>(server);
    return *g_admin;
}

// Runs one statement on the server's maintenance database, again on a new session when it
// failed (the process's session may have been lost).
bool adminExec(const PgServer& server, const QString& sql, QString* error) {
    return adminSession(server).exec(sql, nullptr) || adminSession(server).exec(sql, error);
}

adodb::ConnectionParameters pgParameters(const PgServer& server, const QString& database) {
    adodb::ConnectionParameters p;
    p.engine = adodb::eDBSQLServer;
    p.host = server.host;
    p.port = server.port;
    p.user = server.user;
    p.password = server.password;
    p.database = database;
    return p;
}

// Opens a connection by parameters and runs the template's fill on it.
bool fill(const adodb::ConnectionParameters& parameters, const DatabaseTemplate& from,
          QString* error) {
    try {
        adodb::Connection connection;
        connection.open(parameters);
        *error = from.fill(connection);
        connection.close();
    } catch (const adodb::Error& e) {
        *error = e.description();
    }
    return error->isEmpty();
}

// Makes the template database `name` on an admin session that holds the makers' lock.
bool makePgTemplate(AdminSession& admin, const PgServer& server, const QString& name,
                    const DatabaseTemplate& from, QString* error) {
    // A maker that died leaves a partial database behind, never one of the final name.
    const QString partial = name + "_partial";
    return admin.exec("DROP DATABASE IF EXISTS " + partial + " WITH (FORCE)", error) &&
           admin.exec("CREATE DATABASE " + partial, error) &&
           fill(pgParameters(server, partial), from, error) &&
           admin.exec("ALTER DATABASE " + partial + " WITH ALLOW_CONNECTIONS false", error) &&
           admin.exec("ALTER DATABASE " + partial + " RENAME TO " + name, error);
}

// The template database of the test server for these contents, made by the first process
// that needs it. Makers take turns by an advisory lock, which the server frees when the
// session that holds it ends, however it ends. A template takes no connections, since no
// session may be connected to a database while it is copied.
QString pgTemplate(const PgServer& server, const DatabaseTemplate& from, QString* error) {
    const QString name = "bvt_tpl_" + from.key;
    static QStringList known;
    if (known.contains(name)) return name;
    bool exists = false;
    if (!adminSession(server).databaseExists(name, &exists, nullptr) &&
        !adminSession(server).databaseExists(name, &exists, error))
        return {};
    if (!exists) {
        AdminSession& admin = adminSession(server);
        const QString lockKey =
            QString::number(digestOf(name.toUtf8()).left(15).toLongLong(nullptr, 16));
        if (!admin.exec("SELECT pg_advisory_lock(" + lockKey + ")", error)) return {};
        const bool made = admin.databaseExists(name, &exists, error) &&
                          (exists || makePgTemplate(admin, server, name, from, error));
        admin.exec("SELECT pg_advisory_unlock(" + lockKey + ")", nullptr);
        if (!made) return {};
    }
    known << name;
    return name;
}

// The template file of the run for these contents.
QString sqliteTemplate(const DatabaseTemplate& from, QString* error) {
    return runCacheFile(
        "db-" + from.key + ".sqlite",
        [&from](const QString& path, QString* why) {
            adodb::ConnectionParameters p;
            p.engine = adodb::eDBPervasive;
            p.file = path;
            if (!fill(p, from, why)) return false;
            // The copies take the main file only: everything must be in it.
            if (QFileInfo(path + "-wal").size() > 0) {
                *why = "the template's log was left unmerged: " + path + "-wal";
                return false;
            }
            return true;
        },
        error);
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

std::unique_ptr<TestDatabase> TestDatabase::create(Engine engine, QString* whyNot,
                                                   const DatabaseTemplate* from) {
    std::unique_ptr<TestDatabase> db(new TestDatabase);
    db->m_engine = engine;
    if (!db->m_dir.isValid()) {
        *whyNot = "cannot make a temporary folder";
        return nullptr;
    }
    QString error;
    if (engine == Engine::SQLite) {
        db->m_sqliteFile = db->m_dir.filePath("test.sqlite");
        if (!from) return db;
        const QString file = sqliteTemplate(*from, &error);
        if (file.isEmpty() || !QFile::copy(file, db->m_sqliteFile)) {
            *whyNot = "cannot copy the test database's template: " + error;
            return nullptr;
        }
        return db;
    }
    const auto server = pgServer();
    if (!server) {
        *whyNot = "no PostgreSQL test server (BRAVANTO_TEST_PG_PORT is not set)";
        return nullptr;
    }
    db->m_server = *server;
    const QString name = uniqueName("bvt").toLower();
    QString create = "CREATE DATABASE " + name;
    if (from) {
        const QString source = pgTemplate(*server, *from, &error);
        if (source.isEmpty()) {
            *whyNot = "cannot make the test database's template: " + error;
            return nullptr;
        }
        // A copy of files beats one through the log for a database this small.
        create += " TEMPLATE " + source + " STRATEGY FILE_COPY";
    }
    if (!adminExec(*server, create, &error)) {
        *whyNot = "cannot create a PostgreSQL test database: " + error;
        return nullptr;
    }
    db->m_pgDatabase = name;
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
        p = pgParameters(m_server, m_pgDatabase);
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

bool TestDatabase::refuseWrites(const QString& table, const QStringList& kinds) const {
    if (m_engine == Engine::SQLite) {
        for (const QString& kind : kinds)
            if (!execChecked(openQt(), QString("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 "
                                               "BEGIN SELECT RAISE(ABORT, 'refused write'); END")
                                           .arg(table, kind)))
                return false;
        return true;
    }
    return execChecked(openQt(), QString("CREATE FUNCTION refuse_%1() RETURNS trigger AS $$ "
                                         "BEGIN RAISE EXCEPTION 'refused write'; END $$ "
                                         "LANGUAGE plpgsql")
                                     .arg(table)) &&
           execChecked(openQt(), QString("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 FOR EACH ROW "
                                         "EXECUTE FUNCTION refuse_%1()")
                                     .arg(table, kinds.join(" OR ")));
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
    m_db = TestDatabase::create(GetParam(), &whyNot, databaseTemplate());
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
