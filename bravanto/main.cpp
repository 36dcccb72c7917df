#include "bravanto/shell/modStart.h"

#include "platform/runtime/Dates.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    runtime::pinLocalTimeZone();
    QApplication app(argc, argv);
    ui::installProgramStyle();
    ui::installWindowPlacement();
    QApplication::setApplicationName(modStart::kProgramTitle);
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    QApplication::setApplicationVersion(modStart::Version_Text());
    // The program ends through its shut-down only, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // The windows are laid out for eight-point dialog text.
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    QApplication::setFont(font);
    modStart::Main();
    return QApplication::exec();
}
