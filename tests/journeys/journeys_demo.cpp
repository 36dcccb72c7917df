// Makes the demo set-up that the journeys of one test run copy, or drops it again.
//
//   journeys_demo make FOLDER | drop FOLDER
#include "DemoTemplate.h"

#include "platform/runtime/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 || (args[1] != "make" && args[1] != "drop")) {
        std::fprintf(stderr, "usage: journeys_demo make|drop FOLDER\n");
        return 2;
    }
    if (args[1] == "drop") {
        try {
            journey::DemoTemplate::drop();
        } catch (const runtime::Error& e) {
            std::fprintf(stderr, "journeys_demo: %s\n", qPrintable(e.description()));
        }
        QDir(args[2]).removeRecursively();
        return 0;
    }
    QString why;
    if (!journey::DemoTemplate::make(args[2], &why)) {
        std::fprintf(stderr, "journeys_demo: %s\n", qPrintable(why));
        return 1;
    }
    return 0;
}
