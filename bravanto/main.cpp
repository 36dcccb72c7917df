#include "modStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(modStart::kProgramTitle);
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    QApplication::setApplicationVersion(modStart::Version_Text());
    // The program ends through its shut-down only, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    modStart::Main();
    return QApplication::exec();
}
