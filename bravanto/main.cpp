#include "bravanto/shell/modStart.h"

#include "platform/runtime/Process.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    runtime::prepareProcess();
    ui::Application app(argc, argv);
    modStart::Prepare_Application();
    modStart::Main();
    return ui::Application::exec();
}
