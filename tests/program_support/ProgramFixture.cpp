#include "ProgramFixture.h"

#include "bravanto/Globals.h"
#include "dbsetup/Schema.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/CompanyData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bvtest {
namespace {
// The demo company is built once per test process and copied for each test.
QString demoTemplate() {
    static QTemporaryDir dir(QDir::tempPath() + "/bravanto-demo-XXXXXX");
    static const QString file = erp::sim::createCompanyFromData(
        dir.path(), ProgramTest::demoCompanyId(), BV_DEMO_DATA_DIR, true);
    return file;
}

void releaseProgramState() {
    g_rsDetails.close();
    g_rsDefaults.close();
    g_rsQuoteStatus.close();
    g_rsQuoteType.close();
    g_rsQuoteConfid.close();
    g_rsReasons.close();
    g_cnnAccpac.reset();
    g_objSession.reset();
    g_cnnBV.reset();
    g_intEngine = adodb::eDBNone;
    erp::Session::setInstallationDir(QString());
}
} // namespace

QString ProgramTest::demoCompanyId() {
    return QStringLiteral("SAMINC");
}

adodb::ConnectionParameters ProgramTest::quoteDatabaseParameters() {
    return db().connectionParameters();
}

void ProgramTest::SetUp() {
    DbEngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;

    g_cnnBV = std::make_unique<adodb::Connection>();
    g_cnnBV->open(quoteDatabaseParameters());
    g_intEngine = g_cnnBV->engine();
    const dbsetup::SchemaResult made = dbsetup::Schema::create(*g_cnnBV);
    ASSERT_TRUE(made.ok()) << made.message.toStdString();

    const QString erpDir = tempRoot() + "/erp";
    QDir().mkpath(erpDir);
    erp::Session::setInstallationDir(erpDir);
    ASSERT_TRUE(QFile::copy(demoTemplate(), erp::Session::companyFile(demoCompanyId())));
    signOnAs("ADMIN", "ADMIN");
}

void ProgramTest::TearDown() {
    releaseProgramState();
    DbEngineTest::TearDown();
}

void ProgramTest::signOnAs(const QString& user, const QString& password) {
    g_objSession = std::make_unique<erp::Session>();
    g_objSession->signOn(user, password, demoCompanyId(), QDate::currentDate());
}

adodb::Connection& ProgramTest::cnn() {
    return *g_cnnBV;
}

} // namespace bvtest
