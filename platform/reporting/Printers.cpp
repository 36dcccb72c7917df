/*
 * Opens printers for reports, either the machine's own or a list set up by tests. A living
 * TestPrinters fills the optional in testList(), and the other functions look there first. Both
 * open functions return a printer set for one copy of all pages.
 */
#include "Printers.h"

#include "platform/runtime/Like.h"

#include <QDir>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace reporting {

namespace {

struct TestList {
    QStringList names;
    QString defaultName;
    QString folder;
    QHash<QString, QStringList> jobs;
};

// Empty means that the machine's printers are used.
std::optional<TestList>& testList() {
    static std::optional<TestList> list;
    return list;
}

} // namespace

QStringList printerNames() {
    if (testList()) return testList()->names;
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName() {
    if (testList()) return testList()->defaultName;
    return QPrinterInfo::defaultPrinterName();
}

QString matchPrinter(const QString& storedName) {
    // An empty name would make the pattern "**", which matches the first printer there is.
    if (storedName.isEmpty()) return QString();
    const QString pattern = QLatin1Char('*') + storedName + QLatin1Char('*');
    for (const QString& name : printerNames())
        if (runtime::like(name, pattern)) return name;
    return QString();
}

std::unique_ptr<QPrinter> openPrinter(const QString& name) {
    // The name must match exactly here; a stored name goes through matchPrinter first.
    if (name.isEmpty() || !printerNames().contains(name)) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (auto& list = testList()) {
        // The job is recorded on opening, printed or not, so after two jobs on "A" the next file
        // is "A-3.pdf".
        QStringList& jobs = list->jobs[name];
        const QString file =
            QDir(list->folder).filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(jobs.size() + 1));
        jobs.append(file);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
    } else {
        printer->setPrinterName(name);
    }
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    return printer;
}

std::unique_ptr<QPrinter> openPdfFile(const QString& file) {
    if (file.isEmpty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set explicitly, so the output is PDF whatever the file's extension.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    return printer;
}

TestPrinters::TestPrinters(const QStringList& names, const QString& defaultName,
                           const QString& folder) {
    // Only one TestPrinters may exist at a time, because the list is shared.
    Q_ASSERT(!testList());
    testList() = TestList{names, defaultName, folder, {}};
}

TestPrinters::~TestPrinters() {
    testList().reset();
}

QStringList TestPrinters::jobs(const QString& name) const {
    Q_ASSERT(testList());
    return testList()->jobs.value(name);
}

} // namespace reporting
