#include "bravanto/shell/modStart.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Memory.h"

#include <QApplication>

int main(int argc, char** argv) {
    runtime::pinLocalTimeZone();
    runtime::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    modStart::Prepare_Application();
    modStart::Main();
    return QApplication::exec();
}
