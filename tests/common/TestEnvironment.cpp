/*
 * Gives a test process, and then a single test, private folders by rewriting four environment
 * variables. Those variables are the only record of the current redirection: the folder getters
 * read them afresh on each call, so their answers follow whichever root was set last. Process
 * preparation comes before the application object exists, application preparation after it.
 */
#include "TestEnvironment.h"

#include "platform/runtime/Process.h"
#include "platform/settings/FileModes.h"
#include "platform/ui/ControlHabits.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <utility>

namespace bvtest {
namespace {
// Paired by index with kSub: for root /tmp/a, XDG_CONFIG_HOME becomes /tmp/a/config. The loops and
// m_old also rely on the count of four.
const char* const kVars[4] = {"BRAVANTO_MACHINE_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                              "BRAVANTO_DATA_DIR"};
const char* const kSub[4] = {"machine", "config", "share", "data"};

void pointAt(const QString& root) {
    for (int i = 0; i < 4; ++i) {
        const QString path = root + "/" + kSub[i];
        QDir().mkpath(path);
        qputenv(kVars[i], QFile::encodeName(path));
    }
}
} // namespace

void redirectProcessEnvironment() {
    // Lives for the whole process; removed at exit.
    static QTemporaryDir dir(QDir::tempPath() + "/bravanto-test-XXXXXX");
    pointAt(dir.path());
}

void prepareTestProcess() {
    runtime::prepareProcess(); // as the program starts
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    redirectProcessEnvironment();
    // Runs after the redirection because it builds on dataDir(): from root/data it takes the
    // parent and gets root/runtime.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants its runtime folder open to its user alone, and warns in every log otherwise.
        const QString runtime = QFileInfo(dataDir()).dir().filePath("runtime");
        settings::makePrivateFolder(runtime);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
}

void prepareTestApplication(std::function<void(const QString&)> unanswered) {
    ui::installProgramStyle();
    ui::installWindowPlacement();
    ui::installControlHabits();
    QApplication::setApplicationName("Bravanto");
    QApplication::setOrganizationName("Corvanel");
    ui::ScriptedResponder::setStrict(true);
    ui::ScriptedResponder::setFailureHandler(std::move(unanswered));
}

QString machineDir() {
    return qEnvironmentVariable("BRAVANTO_MACHINE_DIR");
}
QString userConfigDir() {
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}
QString dataDir() {
    return qEnvironmentVariable("BRAVANTO_DATA_DIR");
}

ScopedEnvironment::ScopedEnvironment() : m_dir(QDir::tempPath() + "/bravanto-env-XXXXXX") {
    // The old values must be read before pointAt overwrites them.
    for (int i = 0; i < 4; ++i)
        m_old[i] = qgetenv(kVars[i]);
    pointAt(m_dir.path());
}

// The variables are put back before m_dir, destroyed after this body, removes the folder. Nested
// objects must end in reverse order.
ScopedEnvironment::~ScopedEnvironment() {
    for (int i = 0; i < 4; ++i)
        qputenv(kVars[i], m_old[i]);
}

} // namespace bvtest
