/*
 * Runs a second copy of the test program as a child process and keeps it in step with the parent.
 * Workstation starts the child with its job and database details in environment variables, then
 * reads its marked output lines and writes words to its standard input. WorkstationProcess signs
 * the child on from those variables and plants triggers that stop or hold it at a chosen write. On
 * the embedded engine a held child says so and waits for a word. On the server engine it waits for
 * an advisory lock that the parent takes before starting it.
 */
#include "Workstation.h"

#include "ProgramFixture.h"
#include "tests/common/TestEnvironment.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/SignedOn.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/Store.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace bvtest {

namespace {

// Marks the lines meant for the parent. Other output of the child, such as googletest's own, lacks
// it and ends up in m_output alone.
const char kSaid[] = "WS ";
// The server engine's advisory lock a held child waits for: the parent holds it while the child
// lives (space "BVWS", key 1).
const qint32 kHoldSpace = 0x42565753;
const qint32 kHoldKey = 1;

// What a stop does when it is reached: user data of the engine's function.
void stopHere(sqlite3_context* context, int, sqlite3_value**) {
    // A null user data means stop for good, and end() does not return. The lines below therefore
    // run for a pause only, and any word from the parent ends that pause.
    if (!sqlite3_user_data(context)) WorkstationProcess::end();
    WorkstationProcess::say("PAUSED");
    WorkstationProcess::hear();
    sqlite3_result_null(context);
}

void addStopFunction(adodb::Connection& connection, bool pause) {
    sqlite3* handle = adodb::sqliteHandle(connection);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(sqlite3_create_function(handle, "bv_ws_stop", 0, SQLITE_UTF8,
                                      pause ? reinterpret_cast<void*>(1) : nullptr, stopHere,
                                      nullptr, nullptr),
              SQLITE_OK);
}

// An embedded database's stop where a table has its column written.
void addSqliteStop(adodb::Connection& connection, const QString& table, const QString& column,
                   bool pause) {
    addStopFunction(connection, pause);
    // A TEMP trigger exists for this connection alone, which matters because bv_ws_stop() is
    // registered on this connection alone. SQLite runs triggers per row, so a pausing UPDATE of
    // three rows says PAUSED three times and needs three words. The name is fixed, so a connection
    // can have one such stop.
    connection.execute(QString("CREATE TEMP TRIGGER bv_ws_stop BEFORE UPDATE OF %1 ON %2 BEGIN "
                               "SELECT bv_ws_stop(); END")
                           .arg(column, table));
}

adodb::Connection& parentConnection() {
    return *g_cnnBV;
}

} // namespace

// ---- The parent's side

Workstation::Workstation(const QString& childTest, const QStringList& job,
                         QProcessEnvironment environment) {
    // The child splits this at spaces again, so a word of the job must not contain one: "a b"
    // would arrive as two words.
    environment.insert("BV_WS_JOB", job.join(' '));
    m_serverEngine = environment.value("BV_WS_ENGINE").toInt() == adodb::eDBSQLServer;
    if (m_serverEngine) {
        // Taken before the child starts, so the child cannot get past its hold first. The lock
        // belongs to the database session behind g_cnnBV, so the same connection has to be signed
        // on until release.
        parentConnection().query("SELECT pg_advisory_lock(?, ?)", {kHoldSpace, kHoldKey});
        m_holding = true;
    }
    m_child.setProcessEnvironment(environment);
    m_child.setProcessChannelMode(QProcess::MergedChannels);
    m_child.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_also_run_disabled_tests", "--gtest_filter=" + childTest});
    EXPECT_TRUE(m_child.waitForStarted()) << childTest.toStdString();
}

Workstation::~Workstation() {
    // The child is killed before the release, which then has no process to send a word to and
    // merely gives back the server lock if it is still held.
    if (m_child.state() != QProcess::NotRunning) {
        m_child.kill();
        m_child.waitForFinished();
    }
    release();
}

// Takes complete lines only; the start of an unfinished line stays in the process's buffer for the
// next call. "WS SAVED 12" goes into m_output whole and into m_said as "SAVED 12".
void Workstation::readLines() {
    while (m_child.canReadLine()) {
        const QString line = QString::fromLocal8Bit(m_child.readLine());
        m_output += line;
        if (line.startsWith(kSaid)) m_said << line.mid(int(strlen(kSaid))).trimmed();
    }
}

// Goes forward through m_said and never back: a line passed over while looking for one word is not
// found by a later call. The word is compared as a prefix, so "SAVED" finds "SAVED 12" and returns
// "12", but "SAVE" would return "D 12". When the child ends during the wait, the loop reads once
// more before it gives up.
std::optional<QString> Workstation::waitFor(const QString& word) {
    for (;;) {
        readLines();
        for (; m_next < m_said.size(); ++m_next)
            if (m_said[m_next].startsWith(word)) return m_said[m_next++].mid(word.size()).trimmed();
        if (m_child.state() == QProcess::NotRunning) return std::nullopt;
        // Not a measure of anything: a child that hangs must not hang the test run.
        if (!m_child.waitForReadyRead(120000) && m_child.state() != QProcess::NotRunning) {
            ADD_FAILURE() << "the other workstation says nothing more: " << m_output.toStdString();
            return std::nullopt;
        }
    }
}

void Workstation::tell(const QString& word) {
    // The line break is needed because hear() reads up to one.
    m_child.write((word + "\n").toLocal8Bit());
    m_child.waitForBytesWritten();
}

bool Workstation::waitHeld() {
    // The line says PAUSED and nothing more, so waitFor returns an empty string here; has_value
    // tells that apart from a child that ended.
    if (!m_serverEngine) return waitFor("PAUSED").has_value();
    // The child's session waits for the parent's hold.
    const QDeadlineTimer limit(120000);
    while (!limit.hasExpired()) {
        // Looks for a request for the hold lock that has not been granted. PostgreSQL lists a lock
        // with two keys under classid and objid with objsubid 2, and the lock numbers are per
        // database, hence the match on the current one.
        if (parentConnection()
                .query("SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = "
                       "l.database WHERE l.locktype = 'advisory' AND d.datname = "
                       "current_database() AND NOT l.granted AND l.classid = CAST(? AS oid) AND "
                       "l.objid = CAST(? AS oid) AND l.objsubid = 2",
                       {kHoldSpace, kHoldKey})
                .field(0)
                .toInt() > 0)
            return true;
        if (m_child.state() == QProcess::NotRunning) return false;
        // Serves as the pause between two queries and also keeps taking in the child's output.
        m_child.waitForReadyRead(10);
        readLines();
    }
    ADD_FAILURE() << "the other workstation was not held: " << m_output.toStdString();
    return false;
}

void Workstation::release() {
    if (!m_serverEngine) {
        // Each call sends a word, and one that no pause reads stays in the pipe and would end the
        // next pause at once. Call it once per pause.
        if (m_child.state() != QProcess::NotRunning) tell("go");
        return;
    }
    if (!m_holding) return;
    // Cleared so that a later call, such as the destructor's after finish, does not unlock a
    // second time.
    m_holding = false;
    parentConnection().query("SELECT pg_advisory_unlock(?, ?)", {kHoldSpace, kHoldKey});
}

int Workstation::finish() {
    // On the embedded engine nothing is sent here, so a paused child must have been released by
    // the caller before.
    if (m_serverEngine) release(); // a held child finishes only once it is let go
    if (m_child.state() != QProcess::NotRunning) m_child.waitForFinished(240000);
    m_output += QString::fromLocal8Bit(m_child.readAll());
    readLines();
    // A killed program's server session ends a moment after the program: once it has, the
    // work it held is free.
    if (m_serverEngine) {
        adodb::Connection& cnn = *g_cnnBV;
        const QDeadlineTimer limit(30000);
        // Counts advisory locks of other sessions in this database; the parent's own are left out
        // by the process id. If the 30 seconds run out, the wait ends without a failure.
        while (!limit.hasExpired() &&
               cnn.query("SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = "
                         "l.database WHERE l.locktype = 'advisory' AND d.datname = "
                         "current_database() AND l.pid <> pg_backend_pid()")
                       .field(0)
                       .toInt() > 0)
            QThread::msleep(10);
    }
    return m_child.exitCode();
}

// ---- The child's side

WorkstationProcess::WorkstationProcess() {
    const QString job = qEnvironmentVariable("BV_WS_JOB");
    // Without a job this is an ordinary test run. Nothing is opened and started() stays false, so
    // a child test has to check started() before it does anything else.
    if (job.isEmpty()) return;
    m_job = job.split(' ', Qt::SkipEmptyParts);
    // Engine, file and database come from the variables that ProgramTest::startWorkstation set;
    // the server's address and account are looked up afresh below.
    adodb::ConnectionParameters p;
    p.engine = adodb::Engine(qEnvironmentVariableIntValue("BV_WS_ENGINE"));
    p.file = qEnvironmentVariable("BV_WS_FILE");
    p.database = qEnvironmentVariable("BV_WS_DATABASE");
    if (p.engine == adodb::eDBSQLServer) {
        const std::optional<PgServer> server = pgServer();
        if (!server) return;
        p.host = server->host;
        p.port = server->port;
        p.user = server->user;
        p.password = server->password;
    }
    signedOn::State state;
    state.connection = std::make_unique<adodb::Connection>();
    state.connection->open(p);
    state.engine = state.connection->engine();
    erp::Session::setInstallationDir(qEnvironmentVariable("BV_WS_ERP_DIR"));
    const QString company = ProgramTest::demoCompanyId();
    adodb::ConnectionParameters erpFile;
    erpFile.engine = adodb::eDBPervasive;
    erpFile.file = erp::Session::companyFile(company);
    adodb::addDataSource(adodb::dataSourceFor(company, erpFile));
    state.session = std::make_unique<erp::Session>();
    state.session->signOn("ADMIN", "ADMIN", company, QDate::currentDate());
    // From here the child works through the same globals as the parent's test does, which is why
    // the lists are loaded after it.
    signedOn::takeOver(std::move(state));
    // The quote option lists, as the sign-on loads them.
    modGeneral::Get_QuoteStatus(false);
    modGeneral::Get_QuoteType(false);
    modGeneral::Get_QuoteConfid(false);
    modGeneral::Get_Reasons(false);
    // Set last, so the destructor releases a signed-on state only if the constructor got to its
    // end.
    m_started = true;
}

WorkstationProcess::~WorkstationProcess() {
    if (!m_started) return;
    signedOn::release();
    erp::Session::setInstallationDir(QString());
}

QString WorkstationProcess::value(const QString& name) const {
    const qsizetype at = m_job.indexOf(name);
    // Looks for the whole word and takes the first match. In "quote 12 user SALES1", "user" gives
    // "SALES1", while "SALES1" gives nothing because no word follows it.
    return at >= 0 && at + 1 < m_job.size() ? m_job[at + 1] : QString();
}

void WorkstationProcess::say(const QString& line) {
    // The flush by std::endl is needed: output to a pipe is buffered, and the parent would
    // otherwise wait for a line that is still in the child. The text must be a single line, as a
    // second one would lack the mark.
    std::cout << kSaid << line.toStdString() << std::endl;
}

QString WorkstationProcess::hear() {
    std::string word;
    // Blocks until a line arrives. If the input is closed, the word is empty and the child goes
    // on.
    std::getline(std::cin, word);
    return QString::fromStdString(word).trimmed();
}

void WorkstationProcess::stopAtErpInsert(const QString& table, bool pause) {
    adodb::Connection& erp = currentSession().store().connection();
    // Uses SQLite's function on the ERP company's store whichever engine the quote database is on,
    // so pausing works here in both cases.
    addStopFunction(erp, pause);
    erp.execute(QString("CREATE TEMP TRIGGER bv_ws_stop BEFORE INSERT ON \"%1\" BEGIN SELECT "
                        "bv_ws_stop(); END")
                    .arg(table));
}

void WorkstationProcess::stopAtQuoteWrite(const QString& table, const QString& column) {
    adodb::Connection& cnn = quoteConnection();
    if (cnn.engine() != adodb::eDBSQLServer) {
        addSqliteStop(cnn, table, column, false);
        return;
    }
    // Only this session stops: the others never set the marker.
    cnn.execute("CREATE OR REPLACE FUNCTION bv_ws_stop() RETURNS trigger LANGUAGE plpgsql AS $$ "
                "BEGIN IF current_setting('bv.ws_stop', true) = 'on' THEN PERFORM "
                "pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; RETURN "
                "NEW; END $$");
    // On the server the trigger is stored in the database and outlives the session that made it,
    // so one left by an earlier child is replaced. Other sessions run it too, and for them the
    // missing marker reads as NULL, which skips the stop. In the marked session, the sleep after
    // the terminate request keeps the function from returning before the request takes effect.
    cnn.execute(QString("DROP TRIGGER IF EXISTS bv_ws_stop ON %1").arg(table));
    cnn.execute(QString("CREATE TRIGGER bv_ws_stop BEFORE UPDATE OF %1 ON %2 FOR EACH ROW "
                        "EXECUTE FUNCTION bv_ws_stop()")
                    .arg(column, table));
    cnn.execute("SET bv.ws_stop = 'on'");
}

void WorkstationProcess::holdAtQuoteWrite(const QString& table, const QString& column) {
    adodb::Connection& cnn = quoteConnection();
    if (cnn.engine() != adodb::eDBSQLServer) {
        addSqliteStop(cnn, table, column, true);
        return;
    }
    // Before the statement touches a row, so the parent's writes of those rows do not wait for
    // it; only this session waits: the others never set the marker.
    cnn.execute(QString("CREATE OR REPLACE FUNCTION bv_ws_hold() RETURNS trigger LANGUAGE plpgsql "
                        "AS $$ BEGIN IF current_setting('bv.ws_hold', true) = 'on' THEN PERFORM "
                        "pg_advisory_lock(%1, %2); PERFORM pg_advisory_unlock(%1, %2); END IF; "
                        "RETURN NULL; END $$")
                    .arg(kHoldSpace)
                    .arg(kHoldKey));
    // The function planted above takes the lock and gives it back at once: it serves as a gate and
    // is not held during the write. Its NULL result is ignored for a statement trigger, so the
    // update then proceeds. An UPDATE of three rows waits once here, unlike on the embedded
    // engine.
    cnn.execute(QString("DROP TRIGGER IF EXISTS bv_ws_hold ON %1").arg(table));
    cnn.execute(QString("CREATE TRIGGER bv_ws_hold BEFORE UPDATE OF %1 ON %2 FOR EACH STATEMENT "
                        "EXECUTE FUNCTION bv_ws_hold()")
                    .arg(column, table));
    // A setting of this session, made after the trigger exists; from now on this session's updates
    // that name the column wait while the parent has the lock.
    cnn.execute("SET bv.ws_hold = 'on'");
}

void WorkstationProcess::end() {
    say("STOPPED");
    // _exit does not write out buffered C output, so that is done first.
    std::fflush(nullptr);
    // Only the test's own folders go, which an ending test would have removed.
    QDir(QFileInfo(dataDir()).path()).removeRecursively();
    // Skips destructors and exit handlers, so signedOn::release does not run and an open
    // transaction is neither committed nor rolled back by the program.
    _exit(3);
}

} // namespace bvtest
