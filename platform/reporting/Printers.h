#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

// The one list of printers that reports print on. Tests replace the machine's printers with
// printers of their own (TestPrinters) that write each print job to a PDF file.
namespace reporting {

// The names of the printers, and the default one ("" when there is none).
QStringList printerNames();
QString defaultPrinterName();

// The printer a stored name stands for: the first, in the system's order, whose name matches
// the pattern "*" name "*" (runtime::like: case counts, and "?", "#" and "[...]" in the stored
// name keep their pattern meaning); "" when none matches or the name is empty.
QString matchPrinter(const QString& storedName);

// A printer on the named device, set for one copy of all pages; nullptr when there is no
// printer of that name.
std::unique_ptr<QPrinter> openPrinter(const QString& name);
// A printer that writes the print to the PDF file, set the same way.
std::unique_ptr<QPrinter> openPdfFile(const QString& file);

// While alive, the printers are these names; a job printed on one of them is written to
// "<folder>/<name>-<n>.pdf" (n from 1). The machine's printers come back after.
class TestPrinters {
public:
    TestPrinters(const QStringList& names, const QString& defaultName, const QString& folder);
    ~TestPrinters();
    TestPrinters(const TestPrinters&) = delete;
    TestPrinters& operator=(const TestPrinters&) = delete;

    // The files of the jobs opened on a printer so far, oldest first.
    QStringList jobs(const QString& name) const;
};

} // namespace reporting
