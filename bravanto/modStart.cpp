#include "modStart.h"

#include <QApplication>
#include <QMainWindow>

namespace modStart {

int Main() {
    // Until sign-on exists, the program opens on an empty main window.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bravanto"));
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}

} // namespace modStart
