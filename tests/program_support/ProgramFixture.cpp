/*
 * Puts a test into the state of a signed-on program and takes that state down again. SetUp opens
 * the quote database, installs the demo ERP company in the test's temporary folder, signs a
 * session on and hands both to signedOn::takeOver. From then on the helpers work through the
 * globals g_cnnBV and g_objSession, so they can be called only between a completed SetUp and
 * TearDown. Further helpers make updates of a table fail on purpose and start a second process on
 * the same databases.
 */
#include "ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/SignedOn.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/settings/KeyStore.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/common/DemoCompany.h"
#include "tests/common/QuoteSchema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bvtest {

QStringList boxTitles(const ui::ScriptedResponder& boxes) {
    QStringList titles;
    for (const ui::RecordedBox& box : boxes.boxes())
        titles << box.title;
    return titles;
}

QString ProgramTest::demoCompanyId() {
    return QStringLiteral("SAMINC");
}

const DatabaseTemplate* ProgramTest::databaseTemplate() const {
    return &quoteSchema();
}

adodb::ConnectionParameters ProgramTest::quoteDatabaseParameters() {
    return db().connectionParameters();
}

void ProgramTest::SetUp() {
    DbEngineTest::SetUp();
    // The base class may have skipped the test or failed, and either merely returns from its own
    // SetUp, so this one must stop by itself before it uses the database.
    if (IsSkipped() || HasFatalFailure()) return;

    // Filled as a local and handed over near the end. If an ASSERT returns before that, the
    // connection closes with this variable and no half-built state reaches the globals.
    signedOn::State state;
    state.connection = std::make_unique<adodb::Connection>();
    state.connection->open(quoteDatabaseParameters());
    state.engine = state.connection->engine();
    // The own-quotes-only setting as the program's first start leaves it: every user sees every
    // quote.
    ASSERT_TRUE(settings::securityStore().setValue(QString(), QStringLiteral("007"),
                                                   QStringLiteral("0")));
    // A company that takes the row over counts as configured: no first-run prompt.
    state.connection->execute("UPDATE Defaults SET Configure = 1");

    // startWorkstation builds the same path again for the child process, so the two must stay
    // alike.
    const QString erpDir = tempRoot() + "/erp";
    QDir().mkpath(erpDir);
    erp::Session::setInstallationDir(erpDir);
    ASSERT_TRUE(bvtest::installDemoCompany(demoCompanyId()));
    // As the demo set-up does: on a server slot the program reaches the ERP company's own
    // database through a data source named like the company.
    adodb::ConnectionParameters erpFile;
    erpFile.engine = adodb::eDBPervasive;
    erpFile.file = erp::Session::companyFile(demoCompanyId());
    adodb::addDataSource(adodb::dataSourceFor(demoCompanyId().trimmed(), erpFile));
    state.session = std::make_unique<erp::Session>();
    state.session->signOn("ADMIN", "ADMIN", demoCompanyId(), QDate::currentDate());
    // Moves the connection and the session out of state, so code below has to reach them through
    // the globals.
    signedOn::takeOver(std::move(state));
    // The quote option lists, as the sign-on loads them.
    modGeneral::Get_QuoteStatus(false);
    modGeneral::Get_QuoteType(false);
    modGeneral::Get_QuoteConfid(false);
    modGeneral::Get_Reasons(false);
}

void ProgramTest::TearDown() {
    // The connection is let go before the base class takes down its part. googletest calls
    // TearDown after a skipped or failed SetUp too, so this also runs when nothing was taken over.
    signedOn::release();
    erp::Session::setInstallationDir(QString());
    DbEngineTest::TearDown();
}

// The trigger is named after the table, so a table can have one such condition at a time, until
// dropFailures. The condition is pasted into the SQL as it stands and must be valid on both
// engines: with "NEW.Total > 100", an update that sets Total to 150 fails and one that sets it to
// 50 goes through.
void ProgramTest::failUpdatesWhen(const QString& table, const QString& condition) {
    if (engine() == Engine::SQLite) {
        cnn().execute("CREATE TRIGGER fail_" + table + " BEFORE UPDATE ON " + table + " WHEN " +
                      condition + " BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
        return;
    }
    // PostgreSQL wants the trigger's body as a function. RETURN NEW lets the other rows through,
    // since a BEFORE row trigger that returned NULL would silently skip them. The exception also
    // aborts the open transaction, whereas ABORT in SQLite undoes just the failing statement.
    cnn().execute("CREATE FUNCTION fail_" + table + "() RETURNS trigger AS $$ BEGIN IF " +
                  condition +
                  " THEN RAISE EXCEPTION 'forced failure'; END IF; RETURN NEW; END "
                  "$$ LANGUAGE plpgsql");
    cnn().execute("CREATE TRIGGER fail_" + table + " BEFORE UPDATE ON " + table +
                  " FOR EACH ROW EXECUTE FUNCTION fail_" + table + "()");
}

void ProgramTest::dropFailures(const QString& table) {
    if (engine() == Engine::SQLite) {
        cnn().execute("DROP TRIGGER fail_" + table);
        return;
    }
    // PostgreSQL trigger names belong to their table, so the table must be named here, unlike in
    // SQLite.
    cnn().execute("DROP TRIGGER fail_" + table + " ON " + table);
}

void ProgramTest::signOnAs(const QString& user, const QString& password) {
    // A failure here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(g_objSession);
    g_objSession->signOn(user, password, demoCompanyId(), QDate::currentDate());
}

std::unique_ptr<Workstation> ProgramTest::startWorkstation(const QString& childTest,
                                                           const QStringList& job) {
    const adodb::ConnectionParameters p = quoteDatabaseParameters();
    // The child gets a copy of this process's environment plus the details of the databases.
    // Server host, port, user and password are not among them: WorkstationProcess gets those from
    // pgServer() itself.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BV_WS_ENGINE", QString::number(int(p.engine)));
    env.insert("BV_WS_FILE", p.file);
    env.insert("BV_WS_DATABASE", p.database);
    env.insert("BV_WS_ERP_DIR", tempRoot() + "/erp");
    return std::make_unique<Workstation>(childTest, job, env);
}

adodb::Connection& ProgramTest::cnn() {
    return *g_cnnBV;
}

} // namespace bvtest
