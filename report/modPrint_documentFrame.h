#pragma once
// The frame the four order documents share: reading the quote, the output on the document's
// printer, marking the quote printed, the look-ups made once per run and the data sets made
// from a field table. Internal to the report library's builders.

#include "modPrint_dataSets.h"
#include "modPrint_documents.h"

#include <QHash>
#include <functional>

namespace bvreport::modPrint::docframe {

// A new, open, empty data set of the fields in order.
adodb::Recordset newDataSet(std::span<const SlipField> fields);
// Stores each value whose field the set has; a Null value leaves its field empty.
void storeKnown(adodb::Recordset& row, const RowValues& values);
// Adds a row of these value lists (later lists win) and saves it.
void addRow(adodb::Recordset& rows, std::initializer_list<const RowValues*> values);

// Look-ups made once per run for each key.
class Cache {
public:
    template <class F> QVariant once(const QString& key, F&& lookUp) {
        auto it = m_values.constFind(key);
        if (it == m_values.cend()) it = m_values.insert(key, QVariant(lookUp()));
        return *it;
    }

private:
    QHash<QString, QVariant> m_values;
};

// A number as plain digits with the user's decimal mark ("4", "2.5"); Null as Null.
QVariant quantityText(const QVariant& value);
// A text column trimmed; Null as Null.
QVariant trimmedText(const QVariant& value);
// The reading of the report setting "CommIns": 0 all, 1 comments, 2 instructions.
int commInsSetting();
// The line's comment or instruction when the line has any and the setting prints its kind.
QVariant commentOf(adodb::Recordset& line, int setting);
// The company setting of g_rsDefaults; Null when there is no row.
QVariant defaultsValue(const char* column);

// When a run finds a missing report file: before anything, or when its body asks.
enum class FileCheck { First, ByBody };
// Throws the report's "could not be found" error when there is no file at location.
void requireReportFile(const QString& location);

// The one run of an order document: the report file must exist, the quote is read into
// g_udtQuote (else the cancel box titled cancelTitle; without a title body runs on a blank
// quote), then body outputs. Failures show the report's box and give false.
bool run(const QString& procedure, long quoteId, const QString& location,
         const QString& cancelTitle, const QString& notFoundLine, const std::function<bool()>& body,
         FileCheck fileCheck = FileCheck::First);

// The output of one document on the named printer: export wins over preview. With fallBack a
// printer name that matches nothing prints on the current printer, and a preview or an export
// chooses the printer all the same.
bool output(const QString& procedure, const QString& location, adodb::Recordset& rows,
            const QString& title, const QString& printer, bool fallBack, bool preview,
            bool exportIt);

// Sets the quote's flag column (quPrConfirm, quPrPickSlip) to 1; a failure is reported under
// the builder's procedure name.
void markPrinted(const QString& procedure, const char* column, long quoteId);

} // namespace bvreport::modPrint::docframe
