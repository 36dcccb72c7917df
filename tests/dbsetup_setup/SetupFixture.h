#pragma once
#include "tests/common/TestDatabase.h"
#include "tests/common/TestEnvironment.h"

#include "platform/ui/ScriptedResponder.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace setuptest {

// A simulated ERP company with the users ADMIN / "admin" and JSMITH / "secret1".
void makeErpCompany(const QString& id);

// A value of company slot n.
QString slotValue(int n, const QString& name, const QString& defaultValue = QStringLiteral("-"));
void setSlotValue(int n, const QString& name, const QString& value);
QString productValue(const QString& name, const QString& defaultValue = QStringLiteral("-"));

// A folder the current user cannot write to; empty when there is none on this machine.
QString notWritableFolder(const QString& scratch);

// Answers every box from a script (an unexpected box fails the test), gives the program
// folder a Reports folder and the ERP installation the company "SAMLTD".
class SetupEnvironment {
public:
    explicit SetupEnvironment(const QString& root);
    ~SetupEnvironment();
    ui::ScriptedResponder& responder() { return *m_responder; }
    QString programDir() const { return m_programDir; }
    QString reportsDir() const { return m_programDir + "/Reports/"; }

private:
    std::unique_ptr<ui::ScriptedResponder> m_responder;
    ui::ScriptedResponder::FailureHandler m_previousHandler;
    QString m_programDir;
    QByteArray m_oldProgramDir;
};

class SetupTest : public bvtest::TempEnvTest {
protected:
    void SetUp() override;
    void TearDown() override;
    ui::ScriptedResponder& responder() { return m_env->responder(); }
    QString reportsDir() const { return m_env->reportsDir(); }
    // The text of the boxes shown so far.
    QStringList prompts() { return responder().prompts(); }

    std::unique_ptr<SetupEnvironment> m_env;
};

// The same, run once per engine, with a fresh empty database of that engine.
class SetupEngineTest : public bvtest::DbEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    ui::ScriptedResponder& responder() { return m_env->responder(); }

    std::unique_ptr<SetupEnvironment> m_env;
};

// The test PostgreSQL server, or a skip (a failure when the server is required).
#define BV_REQUIRE_PG(server)                                                                      \
    const std::optional<bvtest::PgServer> server = bvtest::pgServer();                             \
    if (!server) {                                                                                 \
        if (bvtest::pgRequired()) FAIL() << "the test PostgreSQL server is not configured";        \
        GTEST_SKIP() << "no test PostgreSQL server";                                               \
    }

} // namespace setuptest
