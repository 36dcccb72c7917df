// The frame of the order documents: the quote, the output, marking printed, the data sets.
#include "modPrint_documentFrame.h"

#include "ReportSettings.h"
#include "ReportState.h"
#include "modGeneral_quote.h"
#include "modGeneral_support.h"
#include "modPrint.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/MsgBox.h"

#include <QFileInfo>

namespace bvreport::modPrint::docframe {
using namespace modGeneral;
using namespace modGeneral::support;

// The fields are all appended before open, because an ADO set takes new fields only while it is
// closed.
adodb::Recordset newDataSet(std::span<const SlipField> fields) {
    adodb::Recordset rs;
    for (const SlipField& f : fields)
        rs.appendField(QLatin1String(f.name), f.type, f.size);
    rs.open();
    return rs;
}

void storeKnown(adodb::Recordset& row, const RowValues& values) {
    // A name the set lacks is dropped silently, so a misspelt field name shows up as an empty
    // field, not as an error. Skipping Null also means that a later list cannot blank a value an
    // earlier one stored.
    for (const auto& [name, value] : values)
        if (!runtime::isNull(value) && row.hasField(name)) row.setValue(name, value);
}

// With {header, own, totals}, a name in both header and totals ends with the totals' value, unless
// that is Null.
void addRow(adodb::Recordset& rows, std::initializer_list<const RowValues*> values) {
    rows.addNew();
    for (const RowValues* v : values)
        storeKnown(rows, *v);
    rows.update();
}

QVariant quantityText(const QVariant& value) {
    // Tested before the conversion, so that a quantity without a value stays empty and does not
    // print as a number.
    if (runtime::isNull(value)) return {};
    return runtime::numberText(runtime::toNumber(value), QLocale());
}

QVariant trimmedText(const QVariant& value) {
    if (runtime::isNull(value)) return {};
    return runtime::toText(value).trimmed();
}

int commInsSetting() {
    return int(runtime::val(Get_ReportSetting(QStringLiteral("CommIns"))));
}

QVariant commentOf(adodb::Recordset& line, int setting) {
    // The column is looked for first, so a set made without CommIns gives no comment instead of
    // failing on the read.
    if (!line.hasField(QStringLiteral("CommIns"))) return {};
    if (!line.field("deHasItemCom").toBool()) return {};
    const QVariant text = line.value(QStringLiteral("CommIns"));
    if (runtime::isNull(text)) return {};
    const QVariant kind = line.value(QStringLiteral("CoInType"));
    // Setting 0 takes the text even when its kind is Null. Setting 2 takes kind 2 only, and a
    // setting such as 3 prints nothing.
    const bool wanted = setting == 0 || ((setting == 1 || setting == 2) && !runtime::isNull(kind) &&
                                         runtime::toNumber(kind) == setting);
    return wanted ? QVariant(text.toString().trimmed()) : QVariant();
}

QVariant defaultsValue(const char* column) {
    if (!g_rsDefaults.isOpen() || isEmptySet(g_rsDefaults)) return {};
    // The set is shared, and an earlier reader may have left it before the first or past the last
    // row; otherwise the current row is used as it stands.
    if (g_rsDefaults.eof() || g_rsDefaults.bof()) g_rsDefaults.moveFirst();
    const QVariant v = g_rsDefaults.value(QLatin1String(column));
    return runtime::isNull(v) ? QVariant() : v;
}

void requireReportFile(const QString& location) {
    if (!QFileInfo(location).isFile()) throw runtime::Error(errReportNotFound, location);
}

bool run(const QString& procedure, long quoteId, const QString& location,
         const QString& cancelTitle, const QString& notFoundLine, const std::function<bool()>& body,
         FileCheck fileCheck) {
    try {
        // Checked inside the try, so a missing file reaches the error box below. With ByBody, the
        // body has to call requireReportFile itself.
        if (fileCheck == FileCheck::First) requireReportFile(location);
        if (!Fetch_QuoteInfo(g_udtQuote, int(quoteId))) {
            // Without a cancel box the document goes on without rows.
            if (cancelTitle.isEmpty()) {
                // Clears what an earlier document left in the global quote, so the body cannot
                // print another quote's values.
                g_udtQuote = bvQuoteInformation();
                return body();
            }
            ui::MsgBox(notFoundLine + QStringLiteral("\r\nThe report will be cancelled."),
                       ui::vbExclamation, cancelTitle);
            return false;
        }
        return body();
    } catch (const runtime::Error& e) {
        ErrorReport(procedure, e.number(), e.description());
    } catch (const reporting::Error& e) {
        // This error type is reported with -1 in place of a number.
        ErrorReport(procedure, -1, e.message());
    } catch (const std::exception&) {
        // report needs a variable for its retry argument, but the value is not read afterwards: a
        // failed run ends with false and is not repeated.
        int retry = 0;
        reporter().report(std::current_exception(), QStringLiteral("modPrint.") + procedure, retry);
    }
    return false;
}

bool output(const QString& procedure, const QString& location, adodb::Recordset& rows,
            const QString& title, const QString& printer, bool fallBack, bool preview,
            bool exportIt) {
    // The printer is chosen whatever the output: a later name that matches nothing prints there.
    if (fallBack && (preview || exportIt)) Select_Printer(printer);
    // Printing is passed as a callback, which carries the printer name and fallBack to
    // Print_DocumentOn.
    return Output_Report(location, rows, title, viewerCaption(location), preview, exportIt,
                         procedure, [&](const reporting::Document& document) {
                             return Print_DocumentOn(document, printer, fallBack);
                         });
}

void markPrinted(const QString& procedure, const char* column, long quoteId) {
    reporter().run(QStringLiteral("modPrint.") + procedure, [&] {
        // A column name cannot be a bound parameter, so it is put into the text and must be a
        // fixed name from the code: "quPrConfirm" gives SET quPrConfirm = 1. Only the quote id is
        // bound. Marking a quote twice leaves the same 1.
        reportConnection().execute(QStringLiteral("UPDATE Quote SET %1 = 1 WHERE (QuoteID = ?)")
                                       .arg(QLatin1String(column)),
                                   {qlonglong(quoteId)});
    });
}

} // namespace bvreport::modPrint::docframe
