#include "modStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bravanto"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    return modStart::Main();
}
