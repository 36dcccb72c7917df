/*
 * Turns a definition and a set of rows into a finished report: laid out once, then exported,
 * previewed or printed. Output_Report and Custom_Reports lead into one shared routine, which
 * catches failures and turns them into boxes, so callers see only true or false. Exports leave
 * their outcome in g_bolExported and g_strExportFile. Printing resolves a stored printer name and
 * remembers the last match for the rest of the run, so an earlier document can decide where a
 * later one prints.
 */
#include "modPrint.h"

#include "ReportBuilders.h"
#include "ReportSettings.h"
#include "ReportState.h"
#include "frmViewer.h"
#include "modGeneral.h"
#include "modPrint_analysis.h"
#include "modPrint_documents.h"

#include "common/TextDisplay.h"
#include "dbsetup/ReportReader.h"
#include "dbsetup/modDBSetup.h"

#include "platform/db/Recordset.h"
#include "platform/reporting/Export.h"
#include "platform/reporting/Printers.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/settings/FileModes.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <optional>

namespace bvreport::modPrint {

namespace {

const QString kReportingTitle = QStringLiteral("Reporting Error");

// Errors travel as numbers: ErrorReport picks its box by them, so the number matters more than the
// text for those it knows.
[[noreturn]] void fail(long number, const QString& description) {
    throw runtime::Error(number, description);
}

} // namespace

// For example, " Q/12\A " becomes "Q_12_A". The result is one file name, so a title cannot lead
// into a subfolder of the export folder.
QString Replace_Slashes(const QString& text) {
    if (text.trimmed().isEmpty()) return QString();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Only the slashes would make the title a path; every other character stays.
        out += c == QLatin1Char('/') || c == QLatin1Char('\\') ? QChar('_') : c;
    }
    return out.trimmed();
}

void ErrorReport(const QString& procedure, long number, const QString& description) {
    switch (number) {
    // A cancelled run is no failure and ends without a box.
    case errCancelled:
        return;
    // Choose_Printer and Print_DocumentOn throw 91 for a printer name that matches nothing. The
    // box has a fixed text, so the description they pass is not shown.
    case 91:
    case errEngineMissing:
        ui::MsgBox(
            QStringLiteral("A Reporting error has occured.\r\nPlease ensure that the program is "
                           "installed corectly.\r\n\nPlease contact Corvanel if this error occurs "
                           "frequently."),
            ui::vbCritical, kReportingTitle);
        return;
    case errReportNotFound:
        ui::MsgBox(
            QStringLiteral("The specified report could not be found.\r\n\nPlease ensure that the "
                           "reports are located in a\r\nfolder called 'Reports'. This 'Reports' "
                           "folder must\r\nbe located within the main folder for the application."),
            ui::vbCritical, kReportingTitle);
        return;
    default:
        // Reporting errors arrive here too, as number -1 with their own message.
        modGeneral::ErrorMessenger(number, description, QStringLiteral("modPrint.") + procedure);
    }
}

int Export_FormatCode() {
    // The position in the list is the code: "3" is found at index 3, and a text not in the list
    // gives -1. Reordering the entries would change the format that gets exported.
    static const QStringList formats{"0", "1", "2", "3", "4", "5", "6"};
    // The text as stored: " 0" is no format.
    return int(formats.indexOf(Get_ReportSetting(QStringLiteral("Format"))));
}

void Show_ExportFailure() {
    ui::MsgBox(QStringLiteral("Bravanto was unable to export the report to \r\nthe desired format "
                              "or to the specified location.\r\nPlease check your export options "
                              "and try again.\r\n\nContact Corvanel if the problem persists."),
               ui::vbExclamation, QStringLiteral("Report Export Failure"));
}

void Export_Report(const reporting::Document& document, const QString& title) {
    // Both results are cleared before anything can fail or return early, so a caller never reads
    // the outcome of an earlier export.
    g_bolExported = false;
    g_strExportFile.clear();
    modGeneral::reporter().run(QStringLiteral("modPrint.Export_Report"), 0, [&] {
        const QString folder = Get_ReportSetting(QStringLiteral("Export")).trimmed();
        const int code = Export_FormatCode();
        // An unknown format ends here without an error, before the folder is looked at; only
        // g_bolExported, still false, tells the caller.
        if (code < 0) return 0;
        if (folder.isEmpty())
            fail(runtime::errPathNotFound, QStringLiteral("No export folder is set."));
        // The default folder is only made for the company's creator, so it is made here for
        // every other user; a mistyped folder is pointed out, not made.
        const QString defaultFolder = reportSettingDefault(QStringLiteral("Export"));
        // Both paths are cleaned before the comparison, so a trailing slash or a doubled separator
        // does not stop the default folder from being recognised.
        if (!QDir(folder).exists() && QDir::cleanPath(folder) == QDir::cleanPath(defaultFolder))
            settings::makePrivateFolder(defaultFolder);
        // Tested again because the step above may have made the folder; a default folder that
        // could not be made ends here like a mistyped one.
        if (!QDir(folder).exists())
            fail(runtime::errPathNotFound, QStringLiteral("Path not found: ") + folder);
        const auto exportFormat = reporting::ExportFormat(code);
        const QString path =
            QDir(folder).filePath(Replace_Slashes(title) + reporting::extensionOf(exportFormat));
        try {
            reporting::exportDocument(document, exportFormat, path);
        } catch (const reporting::Error& e) {
            // The reporting error is passed on as a file access error, keeping its message, so the
            // reporter receives a numbered runtime error.
            fail(runtime::errFileAccess, e.message());
        }
        // Set only once exportDocument has returned, so a name here means the export went through.
        g_strExportFile = path;
        g_bolExported = true;
        return 0;
    });
}

void Fail_NoPrinter() {
    fail(runtime::errPrinter,
         reporting::printerNames().isEmpty()
             ? QStringLiteral("No printer is installed.")
             : QStringLiteral(
                   "No default printer is set.\r\nPlease choose a printer in the report options."));
}

bool Print_Document(const reporting::Document& document) {
    return Print_DocumentOn(document, Get_ReportSetting(QStringLiteral("Name")), false);
}

namespace {

// The printer the last name that matched chose: later documents whose name matches nothing
// print there.
QString& currentPrinter() {
    // Starts empty and lives as long as the program; printerFor is the only place that writes it.
    static QString name;
    return name;
}

// Turns a stored name into an installed printer's name. A blank name means the default printer and
// leaves the remembered one alone. An empty result for a name that is not blank means nothing
// matched, which callers without fallBack turn into error 91.
QString printerFor(const QString& stored, bool fallBack) {
    if (stored.isEmpty()) return reporting::defaultPrinterName();
    const QString matched = reporting::matchPrinter(stored);
    if (!matched.isEmpty()) {
        currentPrinter() = matched;
        return matched;
    }
    if (!fallBack) return QString();
    // The remembered printer may have been removed since it was chosen, so it must still be among
    // the installed ones; otherwise the default printer is used.
    if (reporting::printerNames().contains(currentPrinter())) return currentPrinter();
    return reporting::defaultPrinterName();
}

} // namespace

void Choose_Printer(const QString& storedName) {
    const QString stored = storedName.trimmed();
    if (stored.isEmpty()) return;
    // A match also becomes the current printer, as printerFor stores it, so this check affects
    // later prints with fallBack.
    if (printerFor(stored, false).isEmpty())
        fail(91, QStringLiteral("No installed printer is named like \"%1\".").arg(stored));
}

void Select_Printer(const QString& storedName) {
    const QString stored = storedName.trimmed();
    // The returned name is dropped on purpose: the call is made for the printer it remembers.
    if (!stored.isEmpty()) printerFor(stored, true);
}

bool Print_DocumentOn(const reporting::Document& document, const QString& storedName,
                      bool fallBack) {
    const QString stored = storedName.trimmed();
    // With no printer to open, the cause decides the error: a stored name that matched nothing is
    // reported by name, and the rest, such as a missing default printer, goes to Fail_NoPrinter.
    // The named case has to be tested first, since Fail_NoPrinter does not return.
    auto printer = reporting::openPrinter(printerFor(stored, fallBack));
    // A stored name that no installed printer holds leaves the report without a printer: the
    // run ends in the reporting error box, and nothing is printed.
    if (!printer && !stored.isEmpty() && !fallBack)
        fail(91, QStringLiteral("No installed printer is named like \"%1\".").arg(stored));
    if (!printer) Fail_NoPrinter();
    if (!reporting::printDocument(document, *printer))
        fail(runtime::errFileAccess, QStringLiteral("The printer could not be started."));
    return true;
}

QString viewerCaption(const QString& definitionFile) {
    return QStringLiteral("Bravanto - ") + definitionFile;
}

namespace {

// A date the program keeps as "no date" is no date on paper either: its fields go empty.
void blankNoDates(adodb::Recordset& rows) {
    // A read-only set cannot take the changes, so its dates are laid out as they stand.
    if (!rows.isOpen() || rows.lockType() == adodb::LockType::ReadOnly || rows.recordCount() == 0)
        return;
    // The date columns are gathered once; a set without such columns returns before its cursor is
    // moved.
    QList<int> dates;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const adodb::DataType type = rows.fieldInfo(i).type;
        if (type == adodb::DataType::Date || type == adodb::DataType::DateTime) dates << i;
    }
    if (dates.isEmpty()) return;
    // The loop runs the cursor to the end, so the caller's row is remembered and restored
    // afterwards.
    const int position = rows.absolutePosition();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        for (int i : dates) {
            adodb::Field field = rows.field(i);
            if (!field.isNull() && common::isNoDate(field.toDate())) field.setValue(QVariant());
        }
        // Only rows in which a date was emptied have an edit pending; the others are not written.
        if (rows.editPending()) rows.update();
    }
    // Row positions count from 1; a lower value names no row to go back to.
    if (position >= 1) rows.setAbsolutePosition(position);
}

// The definition comes through a callback so that reading it happens inside the try: a missing or
// unreadable file then ends in the same boxes as a layout or print failure. The rows may be
// changed on the way, as their "no date" values are emptied.
bool outputReport(const std::function<reporting::Definition()>& read, const QString& definitionFile,
                  adodb::Recordset& rows, const QString& title, const QString& caption,
                  bool preview, bool exportIt, const QString& procedure,
                  const std::function<bool(const reporting::Document&)>& print) {
    ui::HourglassGuard hourglass;
    try {
        // Must come before the layout, which takes its values from the rows.
        blankNoDates(rows);
        reporting::Document document = reporting::layout(read(), rows);
        if (exportIt) {
            Export_Report(document, title);
            // Export_Report returns nothing and runs under its own reporter, so the flag it sets
            // is the only sign of success.
            return g_bolExported;
        }
        if (preview) return frmViewer::InitializeTTX(std::move(document), caption, definitionFile);
        // An empty print function means the settings' printer; a given one decides the printer
        // itself.
        return print ? print(document) : Print_Document(document);
    } catch (const runtime::Error& e) {
        ErrorReport(procedure, e.number(), e.description());
    } catch (const reporting::Error& e) {
        ErrorReport(procedure, -1, e.message());
    } catch (const std::exception& e) {
        // Whatever is left goes to the general reporter; the retry value it may set is not used,
        // so the report is not run again.
        int retry = 0;
        modGeneral::reporter().report(std::current_exception(),
                                      QStringLiteral("modPrint.") + procedure, retry);
    }
    return false;
}
} // namespace

bool Output_Report(const QString& definitionFile, adodb::Recordset& rows, const QString& title,
                   const QString& caption, bool preview, bool exportIt, const QString& procedure,
                   const std::function<bool(const reporting::Document&)>& print) {
    const auto read = [&] {
        // Checked first so that a missing file gets the "could not be found" box through its own
        // number, not a general load error.
        if (!QFileInfo(definitionFile).isFile()) fail(errReportNotFound, definitionFile);
        return reporting::loadDefinition(definitionFile);
    };
    return outputReport(read, definitionFile, rows, title, caption, preview, exportIt, procedure,
                        print);
}

bool Output_Report(const reporting::Definition& definition, const QString& definitionFile,
                   adodb::Recordset& rows, const QString& title, const QString& caption,
                   bool preview, bool exportIt, const QString& procedure,
                   const std::function<bool(const reporting::Document&)>& print) {
    // The lambda holds a reference to the caller's definition, which is enough because
    // outputReport calls it before returning.
    return outputReport([&] { return definition; }, definitionFile, rows, title, caption, preview,
                        exportIt, procedure, print);
}

bool Custom_Reports(const QString& location, const QString& name, bool preview, bool exportIt) {
    // Tested ahead of everything else, because a custom report has its own advice: remove it from
    // the list and add it again.
    if (!QFileInfo(location).isFile()) {
        ui::MsgBox(
            QStringLiteral(
                "The selected Report could not be found.\r\nThe Report may have been moved or "
                "deleted.\r\nPlease first remove and then add the Report again."),
            ui::vbCritical, QStringLiteral("Report Not Found"));
        return false;
    }
    try {
        // This copy supplies the query. The output step below is given the file's path and reads
        // the definition from there for the layout.
        const reporting::Definition definition = reporting::loadDefinition(location);
        // The settings' printer is chosen before any output: a name no installed printer
        // matches ends the run, whether it was to print, show or export.
        Choose_Printer(Get_ReportSetting(QStringLiteral("Name")));
        // The report's own statement reads only what the report tables offer; on a server
        // database through a login of its own.
        std::optional<adodb::ConnectionParameters> reader;
        // On any other engine the reader stays empty and runQuery gets a null pointer in its
        // place.
        if (reportConnection().engine() == adodb::eDBSQLServer) {
            try {
                // A login that cannot be made stops the report: the error is rethrown as a
                // reporting error, so the query is not run over the report connection's own login
                // instead.
                reader = dbsetup::reportReader(reportConnection());
            } catch (const adodb::Error& e) {
                throw reporting::Error(
                    QStringLiteral("Custom reports read a server database through a login of "
                                   "their own, which could not be made: %1")
                        .arg(e.description()));
            }
        }
        adodb::Recordset rows = reporting::runQuery(
            definition, reportConnection(), dbsetup::reportLimits(), reader ? &*reader : nullptr);
        // The date in front makes exported files sort by day. Slashes in the name may stay here,
        // since Export_Report replaces them when it builds the file name.
        const QString title = runtime::today().toString(QStringLiteral("yyyyMMdd")) +
                              QStringLiteral(" - ") + name.trimmed();
        // Output_Report shows its own failures and returns false, so the handlers below serve the
        // steps before it: loading, printer choice, login and query.
        return Output_Report(location, rows, title, QStringLiteral("Bravanto - Custom Report"),
                             preview, exportIt, QStringLiteral("Custom_Reports"));
    } catch (const runtime::Error& e) {
        ErrorReport(QStringLiteral("Custom_Reports"), e.number(), e.description());
    } catch (const reporting::Error& e) {
        ErrorReport(QStringLiteral("Custom_Reports"), -1, e.message());
    } catch (const std::exception&) {
        int retry = 0;
        modGeneral::reporter().report(std::current_exception(),
                                      QStringLiteral("modPrint.Custom_Reports"), retry);
    }
    return false;
}

} // namespace bvreport::modPrint

namespace bvreport::modPrint {

// Every caller gets the same table by reference, so an entry replaced through it stays replaced
// for the rest of the run. The designated initialisers must follow the order in which Builders
// declares its members, or this does not compile.
Builders& builders() {
    static Builders table{.Print_Quote = Print_Quote,
                          .Print_Overview = Print_Overview,
                          .Print_WinLoss = Print_WinLoss,
                          .Print_LostReason = Print_LostReason,
                          .Print_BackOrder = Print_BackOrder,
                          .Print_CustomerList = Print_CustomerList,
                          .Print_ItemList = Print_ItemList,
                          .Print_Expiration = Print_Expiration,
                          .Print_Checklist = Print_Checklist,
                          .Print_Confirmation = Print_Confirmation,
                          .Print_PickingSlip = Print_PickingSlip};
    return table;
}

} // namespace bvreport::modPrint
