/*
 * Builds the surroundings of the setup tests below one scratch root: a program folder, a simulated
 * ERP company and a responder that answers boxes from a script. The fixtures create the
 * environment after their base class has set up and drop it before the base tears down, because it
 * lives in the base's temporary folder. The constructor changes process-wide state (an environment
 * variable, the installation folder, the failure handler, the hash cost), which the destructor
 * resets for the next test.
 */
#include "SetupFixture.h"

#include "dbsetup/AdminPassword.h"
#include "dbsetup/SlotStore.h"
#include "dbsetup/modDBSetup.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/settings/KeyStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace setuptest {

void makeErpCompany(const QString& id) {
    QDir().mkpath(erp::Session::installationDir());
    erp::sim::Store::Options options;
    options.create = true;
    auto store = erp::sim::Store::openSqlite(erp::Session::companyFile(id), options);
    const erp::sim::Catalogue& catalogue = erp::sim::Catalogue::instance();
    store->updateOnlyRecord(*catalogue.view("CS0001"),
                            {{"ORGID", id}, {"CONAME", "Sample Company Ltd."}, {"HOMECUR", "CAD"}});
    store->insertRecord(*catalogue.view("AS0003"),
                        {{"USERID", "ADMIN"}, {"USERNAME", "Administrator"}});
    store->insertRecord(*catalogue.view("AS0003"), {{"USERID", "JSMITH"}, {"USERNAME", "John"}});
    store->setPassword("ADMIN", "admin", 10);
    store->setPassword("JSMITH", "secret1", 10);
}

QString slotValue(int n, const QString& name, const QString& defaultValue) {
    return settings::machineStore().value(dbsetup::SlotStore::key(n), name, defaultValue);
}

void setSlotValue(int n, const QString& name, const QString& value) {
    settings::machineStore().setValue(dbsetup::SlotStore::key(n), name, value);
}

QString productValue(const QString& name, const QString& defaultValue) {
    return settings::machineStore().value(settings::kProductKey, name, defaultValue);
}

QString notWritableFolder(const QString& scratch) {
    const QString folder = scratch + "/locked";
    QDir().mkpath(folder);
    // Read and execute rights alone keep an ordinary user from adding files; the outcome is tested
    // because the super-user ignores these bits.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(folder).isWritable()) return folder;
    // The super-user writes anywhere but in the process table.
    const QFileInfo proc("/proc/1");
    if (proc.isDir() && !proc.isWritable()) return proc.filePath();
    return {};
}

SetupEnvironment::SetupEnvironment(const QString& root) {
    m_previousHandler = ui::ScriptedResponder::setFailureHandler(
        [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    m_responder = std::make_unique<ui::ScriptedResponder>();
    m_programDir = root + "/program";
    QDir().mkpath(m_programDir + "/Reports");
    // A null array means the variable was not set, unlike one set to an empty text, so the
    // destructor knows whether to unset it or write it back.
    m_oldProgramDir = qgetenv("BRAVANTO_PROGRAM_DIR");
    qputenv("BRAVANTO_PROGRAM_DIR", m_programDir.toUtf8());
    // Must precede makeErpCompany, which creates this folder and asks the session for the company
    // file's path.
    erp::Session::setInstallationDir(root + "/erp");
    makeErpCompany("SAMLTD");
    modDBSetup::g_bolWinXP = false;
    modDBSetup::g_strDBName.clear();
    // Hashes of the full strength take a second each; their format is tested on its own.
    dbsetup::setAdminPasswordIterations(1000);
}

SetupEnvironment::~SetupEnvironment() {
    m_responder.reset();
    dbsetup::setAdminPasswordIterations(dbsetup::kAdminPasswordIterations);
    ui::ScriptedResponder::setFailureHandler(m_previousHandler);
    erp::Session::setInstallationDir(QString());
    if (m_oldProgramDir.isNull())
        qunsetenv("BRAVANTO_PROGRAM_DIR");
    else
        qputenv("BRAVANTO_PROGRAM_DIR", m_oldProgramDir);
}

void SetupTest::SetUp() {
    TempEnvTest::SetUp();
    m_env = std::make_unique<SetupEnvironment>(tempRoot());
}

void SetupTest::TearDown() {
    m_env.reset();
    TempEnvTest::TearDown();
}

void SetupEngineTest::SetUp() {
    DbEngineTest::SetUp();
    // A skip or fatal failure in the base only returns from its own SetUp, so it is asked for
    // here; m_env then stays null, which TearDown's reset allows.
    if (IsSkipped() || HasFatalFailure()) return;
    m_env = std::make_unique<SetupEnvironment>(tempRoot());
}

void SetupEngineTest::TearDown() {
    m_env.reset();
    DbEngineTest::TearDown();
}

} // namespace setuptest
