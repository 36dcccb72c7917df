#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace bvtest {

// Points BRAVANTO_MACHINE_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME and BRAVANTO_DATA_DIR at a
// temporary folder of this process, so no test touches a real user's settings.
void redirectProcessEnvironment();

// The folders of the current redirection.
QString machineDir();
QString userConfigDir();
QString dataDir();

// A fresh, empty settings and data location for one test; the previous one comes back after.
class ScopedEnvironment {
public:
    ScopedEnvironment();
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old[4];
};

// Base fixture: every test gets fresh settings stores and data folders.
class TempEnvTest : public ::testing::Test {
protected:
    void SetUp() override { m_env = std::make_unique<ScopedEnvironment>(); }
    void TearDown() override { m_env.reset(); }
    QString tempRoot() const { return m_env->root(); }

private:
    std::unique_ptr<ScopedEnvironment> m_env;
};

} // namespace bvtest
