// Shared main of every test executable: a real QApplication on the offscreen platform,
// with every settings store and data folder moved into a private temporary folder first.
#include "TestEnvironment.h"
#include "platform/runtime/Process.h"
#include "platform/settings/FileModes.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    runtime::prepareProcess(); // as the program starts
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bvtest::redirectProcessEnvironment();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants its runtime folder open to its user alone, and warns in every log otherwise.
        const QString runtime = QFileInfo(bvtest::dataDir()).dir().filePath("runtime");
        settings::makePrivateFolder(runtime);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QApplication app(argc, argv);
    // Windows under test look as in the program.
    ui::installProgramStyle();
    ui::installWindowPlacement();
    QApplication::setApplicationName("Bravanto");
    QApplication::setOrganizationName("Corvanel");
    ::testing::InitGoogleMock(&argc, argv);
    // A box or modal window that no test answers fails the test instead of waiting forever.
    ui::ScriptedResponder::setStrict(true);
    ui::ScriptedResponder::setFailureHandler(
        [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    return RUN_ALL_TESTS();
}
