// Shared main of every test executable: a real QApplication on the offscreen platform,
// with every settings store and data folder moved into a private temporary folder first.
#include "TestEnvironment.h"

#include "platform/ui/Application.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    bvtest::prepareTestProcess();
    ui::Application app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    // A box or modal window that no test answers fails the test.
    bvtest::prepareTestApplication(
        [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    return RUN_ALL_TESTS();
}
