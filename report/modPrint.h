#pragma once
// The output step that every report of the library ends in: print, preview or export, the
// export's file naming, the custom reports and the reporting error box.

#include "platform/reporting/Document.h"

#include <QString>
#include <functional>

namespace adodb {
class Recordset;
}

namespace bvreport::modPrint {

// Error numbers the reporting box knows.
enum : long {
    errEngineMissing = 429,
    errReportNotFound = 20507,
    errCancelled = 20545,
};

// The export format of the settings, 0 to 6, or -1 when "Format" holds none of them.
int Export_FormatCode();
// The "Report Export Failure" box of an export that wrote nothing.
void Show_ExportFailure();

// Exports the document by the settings "Format" (0-6; anything else exports nothing) and
// "Export" (the folder, which must exist, except the default one, which is made; an empty one
// fails) under the title cleaned
// for a file name. Sets g_bolExported and g_strExportFile; a failed export clears both.
void Export_Report(const reporting::Document& document, const QString& title);

// The title with "/" and "\" as "_", trimmed; "" for a blank title.
QString Replace_Slashes(const QString& text);

// The reporting box for an error of a report-output procedure ("Custom_Reports").
void ErrorReport(const QString& procedure, long number, const QString& description);

// The title of a report's preview: the program and the report's file as the caller gave it.
QString viewerCaption(const QString& definitionFile);
// The one ending of every report: the definition file laid out over the rows, then exported
// (export wins), previewed in a new viewer titled caption, or printed on the printer of the
// settings (or by print, when given). True when anything was output. Failures show their box
// and give false.
bool Output_Report(const QString& definitionFile, adodb::Recordset& rows, const QString& title,
                   const QString& caption, bool preview, bool exportIt, const QString& procedure,
                   const std::function<bool(const reporting::Document&)>& print = {});
// The same with the definition already read from definitionFile.
bool Output_Report(const reporting::Definition& definition, const QString& definitionFile,
                   adodb::Recordset& rows, const QString& title, const QString& caption,
                   bool preview, bool exportIt, const QString& procedure,
                   const std::function<bool(const reporting::Document&)>& print = {});

// A report file of the custom list: its own SELECT run read-only on the quote database, then
// output as above. True when anything was output.
bool Custom_Reports(const QString& location, const QString& name, bool preview, bool exportIt);

// Prints on the printer the settings name ("Name": the first installed printer whose name holds
// it as a pattern, reporting::matchPrinter; blank: the default printer). A name that no
// installed printer holds throws error 91 (the run's reporting error box: "A Reporting error
// has occured."); with no default printer, Fail_NoPrinter. Nothing prints then.
bool Print_Document(const reporting::Document& document);
// Throws the printer error of a print that has no printer to go to: none installed, or none
// of the installed ones is the default; the report options can choose one only in the latter.
[[noreturn]] void Fail_NoPrinter();
// Chooses the printer a company setting names for an order document before its output, whatever
// the output: a name that no installed printer matches throws error 91; a blank one chooses
// nothing.
void Choose_Printer(const QString& storedName);
// Makes the first installed printer the name matches the current printer of this run of the
// program, as a print on it would, without printing; a blank name or one that matches nothing
// leaves the current printer.
void Select_Printer(const QString& storedName);
// Prints on the printer a stored name matches; with fallBack a name that matches no printer
// prints on the printer an earlier name chose in this run of the program, else the default
// printer.
bool Print_DocumentOn(const reporting::Document& document, const QString& storedName,
                      bool fallBack);

} // namespace bvreport::modPrint
