#include "bravanto/shell/modStart.h"

#include "platform/runtime/Process.h"

#include <QApplication>

int main(int argc, char** argv) {
    runtime::prepareProcess();
    QApplication app(argc, argv);
    modStart::Prepare_Application();
    modStart::Main();
    return QApplication::exec();
}
