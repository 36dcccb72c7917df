#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace bvtest {

// Points BRAVANTO_MACHINE_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME and BRAVANTO_DATA_DIR at a
// temporary folder of this process, so no test touches a real user's settings.
void redirectProcessEnvironment();

// What a test or bench process does before it makes its QApplication: starts as the program
// does, on the offscreen platform unless one is named, with its settings and data redirected and
// Qt's runtime folder private to its user.
void prepareTestProcess();
// What it does after: its windows look and open as in the program, and a box or modal window that
// nothing answers goes to unanswered instead of waiting forever.
void prepareTestApplication(std::function<void(const QString&)> unanswered);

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
