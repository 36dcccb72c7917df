// The order checklist and the picking slips: the quote's item lines split by location, ship
// date, picking sequence or the configured ranges.
#include "modPrint_documents.h"

#include "ReportBuilders.h"
#include "ReportState.h"
#include "modGeneral_lookups.h"
#include "modGeneral_quote.h"
#include "modGeneral_support.h"
#include "modPrint.h"
#include "modPrint_data.h"
#include "modPrint_documentFrame.h"

#include "common/TextDisplay.h"
#include "platform/db/Types.h"
#include "platform/erp/Filter.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/MsgBox.h"

#include <optional>

namespace bvreport::modPrint {
using adodb::DataType;
using namespace modGeneral;
using namespace modGeneral::support;
using namespace docframe;

namespace {

constexpr int kItemLine = 20;
constexpr int kErpItem = 30;
const QString kDeletedItem = QStringLiteral("ZDEL1111");

#define BV_COMPANY_FIELDS                                                                          \
    {"Company Name", DataType::Text, 60}, {"Company Address1", DataType::Text, 60},                \
        {"Company Address2", DataType::Text, 60}, {"Company Address3", DataType::Text, 60},        \
        {"Company Address4", DataType::Text, 60}, {"Company City", DataType::Text, 30},            \
        {"Company Prov/State", DataType::Text, 30}, {"Company PC/Zip", DataType::Text, 20},        \
        {"Company Country", DataType::Text, 30}, {"Company Location Type", DataType::Text, 6},     \
        {"Company Location Code", DataType::Text, 30}, {"Company Phone", DataType::Text, 30},      \
        {"Company Fax", DataType::Text, 120}, {"Company Contact", DataType::Text, 60},             \
        {"Company Country Code", DataType::Text, 6}, {"Company Home Currency", DataType::Text, 3}, \
    {                                                                                              \
        "Company MultiCurrency", DataType::Boolean, 0                                              \
    }

#define BV_ADDRESS_FIELDS                                                                          \
    {"BillTo Name", DataType::Text, 60}, {"BillTo Address1", DataType::Text, 60},                  \
        {"BillTo Address2", DataType::Text, 60}, {"BillTo Address3", DataType::Text, 60},          \
        {"BillTo Address4", DataType::Text, 60}, {"BillTo City", DataType::Text, 30},              \
        {"BillTo Prov/State", DataType::Text, 30}, {"BillTo Country", DataType::Text, 30},         \
        {"BillTo PCZip", DataType::Text, 20}, {"BillTo Phone", DataType::Text, 30},                \
        {"BillTo Fax", DataType::Text, 30}, {"BillTo Contact", DataType::Text, 60},                \
        {"ShipTo Name", DataType::Text, 60}, {"ShipTo Address1", DataType::Text, 60},              \
        {"ShipTo Address2", DataType::Text, 60}, {"ShipTo Address3", DataType::Text, 60},          \
        {"ShipTo Address4", DataType::Text, 60}, {"ShipTo City", DataType::Text, 30},              \
        {"ShipTo Prov/State", DataType::Text, 30}, {"ShipTo Country", DataType::Text, 30},         \
        {"ShipTo PCZip", DataType::Text, 20}, {"ShipTo Phone", DataType::Text, 30}, {              \
        "ShipTo Contact", DataType::Text, 60                                                       \
    }

const SlipField kChecklistFields[] = {
    BV_COMPANY_FIELDS,
    {"Quote Number", DataType::Text, 30},
    {"Customer Number", DataType::Text, 20},
    {"Customer Contact", DataType::Text, 60},
    {"PO Number", DataType::Text, 30},
    {"Quote Date", DataType::DateTime, 0},
    {"User Entered", DataType::Text, 20},
    {"Shipping Date", DataType::DateTime, 0},
    {"Description", DataType::Text, 100},
    {"Reference Number", DataType::Text, 60},
    {"Detail Lines", DataType::Text, 10},
    {"Ship-To Location", DataType::Text, 15},
    {"Ship Via", DataType::Text, 15},
    {"Ship Via Description", DataType::Text, 60},
    {"FOB Point", DataType::Text, 60},
    {"Email Address", DataType::Text, 60},
    BV_ADDRESS_FIELDS,
    {"Salesperson 1", DataType::Text, 20},
    {"Salesperson 2", DataType::Text, 20},
    {"Salesperson 3", DataType::Text, 20},
    {"Salesperson 4", DataType::Text, 20},
    {"Salesperson 5", DataType::Text, 20},
    {"Detail Range", DataType::Text, 20},
    {"Detail Range Desc", DataType::Text, 60},
};

const SlipField kPickingSlipFields[] = {
    BV_COMPANY_FIELDS,
    {"Accpac Order Number", DataType::Text, 30},
    {"Quote Number", DataType::Text, 30},
    {"Entered By", DataType::Text, 20},
    {"Customer Number", DataType::Text, 20},
    {"Customer Contact", DataType::Text, 60},
    {"PO Number", DataType::Text, 30},
    {"Quote Status", DataType::Text, 30},
    {"Quote Date", DataType::DateTime, 0},
    {"Quote Type", DataType::Text, 30},
    {"Quote Confidence", DataType::Text, 30},
    {"Shipping Date", DataType::DateTime, 0},
    {"Location", DataType::Text, 15},
    {"Location Desc", DataType::Text, 60},
    {"Description", DataType::Text, 100},
    {"Reference Number", DataType::Text, 60},
    {"Quote Notes", DataType::Text, 250},
    {"Ship-To Location", DataType::Text, 15},
    {"Ship Via", DataType::Text, 15},
    {"Ship Via Description", DataType::Text, 60},
    BV_ADDRESS_FIELDS,
    {"Detail Range", DataType::Text, 40},
    {"Detail Range Desc", DataType::Text, 60},
    {"Detail Item Number", DataType::Text, 30},
    {"Detail Desc", DataType::Text, 100},
    {"Detail Quantity", DataType::Integer, 0},     // text 20 in the text variant
    {"Detail Item Comm/Ins", DataType::Text, 250}, // whole-number variant only
    {"Detail Quote UofM", DataType::Text, 15},
    {"Detail Unit Price", DataType::Text, 30},
    {"Detail Amount", DataType::Text, 30},
    {"Detail Quantity Available", DataType::Text, 20},
    {"Detail Picking Sequence", DataType::Text, 10},
    {"Detail Location", DataType::Text, 20},
    {"Detail Location Desc", DataType::Text, 60},
    {"Detail Lead Time", DataType::Text, 60},
    {"Reprint", DataType::SmallInt, 0},
};

#undef BV_COMPANY_FIELDS
#undef BV_ADDRESS_FIELDS

// How the item lines are split: by the values of a column or by configured ranges.
enum class SplitKind { None, Locations, LocationRanges, PickingRanges, ShipDates, PickingValues };

struct Split {
    SplitKind kind = SplitKind::None;
    const char* column = nullptr;
    bool ranges() const {
        return kind == SplitKind::LocationRanges || kind == SplitKind::PickingRanges;
    }
};

Split checklistSplit(int eachLoc) {
    switch (eachLoc) {
    case 1:
        return {SplitKind::LocationRanges, "deLocation"};
    case 2:
        return {SplitKind::PickingRanges, "dePickingSeq"};
    case 3:
        return {SplitKind::ShipDates, "deShipDate"};
    default:
        return {SplitKind::Locations, "deLocation"};
    }
}

Split slipSplit() {
    if (runtime::toNumber(defaultsValue("mdUseDLRange")) != 0)
        return checklistSplit(int(runtime::toNumber(defaultsValue("mdEachLoc"))));
    switch (int(runtime::toNumber(defaultsValue("mdPSSplit")))) {
    case 1:
        return {SplitKind::PickingValues, "dePickingSeq"};
    case 2:
        return {SplitKind::PickingRanges, "dePickingSeq"};
    default:
        return {};
    }
}

bool isItemLine(adodb::Recordset& line) {
    const QVariant kind = line.value(QStringLiteral("deDType"));
    return !runtime::isNull(kind) && runtime::toNumber(kind) == kItemLine;
}

// A value of the split column: a ship date as "yyyy-MM-dd", a code trimmed.
QString splitText(const QVariant& v, const char* column) {
    if (runtime::isNull(v)) return QString();
    if (qstrcmp(column, "deShipDate") == 0) return v.toDate().toString(Qt::ISODate);
    return runtime::toText(v).trimmed();
}

QString splitValue(adodb::Recordset& line, const char* column) {
    return splitText(line.value(QLatin1String(column)), column);
}

// The distinct values of the item lines in the order they first occur.
QStringList distinctValues(const char* column) {
    QStringList values;
    if (!g_rsDetails.isOpen() || g_rsDetails.recordCount() == 0) return values;
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext())
        if (isItemLine(g_rsDetails)) {
            const QString v = splitValue(g_rsDetails, column);
            if (!values.contains(v)) values << v;
        }
    return values;
}

// A ship date as the range texts show it: "" for none.
QString shownDate(const QString& isoDate, bool compact) {
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    if (!day.isValid() || common::isNoDate(day)) return QString();
    return compact ? day.toString(QStringLiteral("yyyyMMdd")) : Display_Date(day);
}

// One part of a split: the lines it holds and what names it.
struct Part {
    QString value;     // the split value (value splits)
    DetailRange range; // the configured range (range splits)
    bool all = false;  // every item line

    // cs: how the range's bounds compare.
    bool holds(adodb::Recordset& line, const Split& split, Qt::CaseSensitivity cs) const {
        if (all) return true;
        const QString v = splitValue(line, split.column);
        if (!split.ranges()) return v == value;
        // A line without a value compares with no bound.
        return !runtime::isNull(line.value(QLatin1String(split.column))) && inRange(v, range, cs);
    }
};

// The parts of a split; none when a range split has no ranges.
QList<Part> partsOf(const Split& split) {
    QList<Part> parts;
    if (split.kind == SplitKind::None) return {Part{{}, {}, true}};
    if (split.ranges()) {
        for (const DetailRange& r :
             Get_LocationRange(split.kind == SplitKind::LocationRanges ? 0 : 1))
            parts << Part{{}, r, false};
        return parts;
    }
    for (const QString& v : distinctValues(split.column))
        parts << Part{v, {}, false};
    if (parts.isEmpty()) parts << Part{{}, {}, true};
    return parts;
}

// The name a part prints under: the range's name, the location or picking sequence, the date.
QString partName(const Part& part, const Split& split, bool compactDate) {
    if (split.ranges()) return part.range.name.trimmed();
    if (split.kind == SplitKind::ShipDates) return shownDate(part.value, compactDate);
    return part.value;
}

// The header every row of a checklist or slip carries.
RowValues quoteRowValues() {
    RowValues v = headerValues(Document::Confirmation);
    v << addressValues();
    return v;
}

} // namespace

std::span<const SlipField> checklistFields() {
    return kChecklistFields;
}

QList<SlipField> pickingSlipFields(bool quantAsInt) {
    QList<SlipField> fields;
    for (SlipField f : kPickingSlipFields) {
        if (qstrcmp(f.name, "Detail Item Comm/Ins") == 0 && !quantAsInt) continue;
        if (qstrcmp(f.name, "Detail Quantity") == 0 && !quantAsInt)
            f = {f.name, DataType::Text, 20};
        fields << f;
    }
    return fields;
}

QList<DetailRange> Get_LocationRange(short rangeType) {
    return lookUp("Get_LocationRange", QList<DetailRange>(), [&](QList<DetailRange>& ranges) {
        adodb::Recordset rs =
            openDetached(QStringLiteral("SELECT * FROM DLocRange WHERE (RType = ?) ORDER BY DLRID"),
                         {int(rangeType)});
        if (isEmptySet(rs)) return;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ranges << DetailRange{rs.field("RName").toString(), rs.field("RStart").toString(),
                                  rs.field("REnd").toString(), rs.field("RPrinter").toString()};
    });
}

bool inRange(const QString& value, const DetailRange& range, Qt::CaseSensitivity cs) {
    const QString v = value.trimmed(), start = range.start.trimmed(), end = range.end.trimmed();
    // As texts, numbers too: "10" lies between "1" and "2"; a blank value is below every
    // other.
    if (start.isEmpty()) return v.compare(end, cs) <= 0;
    if (start == end) return v.compare(start, cs) == 0;
    return v.compare(start, cs) >= 0 && v.compare(end, cs) <= 0;
}

QString Return_QuantityAvailable(const QString& item, const QString& location, double factor) {
    if (item.trimmed().isEmpty()) return QStringLiteral("0");
    return reporter().run(QStringLiteral("modPrint.Return_QuantityAvailable"), QString(), [&] {
        auto view = openView("IC0290", "IC");
        const QString filter = erp::FilterBuilder()
                                   .equals("ITEMNO", item.trimmed())
                                   .equals("LOCATION", location.trimmed())
                                   .text();
        QString result;
        if (browseFirst(*view, filter)) {
            double quantity = runtime::toNumber(view->get("AQTYONHAND")) -
                              runtime::toNumber(view->get("QTYSALORDR"));
            const bool inLineUnit = runtime::toNumber(defaultsValue("mdLocDetail")) == 1;
            // In the line's unit a factor of 0 cannot be divided by: the box says so and the
            // line gets no figure.
            if (inLineUnit && factor == 0)
                throw runtime::Error(runtime::errDivisionByZero,
                                     QStringLiteral("Division by zero"));
            result = Format_Decimals(inLineUnit ? quantity / factor : quantity, 2);
        }
        view->close();
        return result;
    });
}

// ---- Order checklist

adodb::Recordset ChecklistPipeFields() {
    adodb::Recordset out = docframe::newDataSet(kChecklistFields);
    const int eachLoc = int(runtime::toNumber(defaultsValue("mdEachLoc")));
    const Split split = checklistSplit(eachLoc);
    QList<DetailRange> ranges;
    if (split.ranges()) {
        ranges = Get_LocationRange(split.kind == SplitKind::LocationRanges ? 0 : 1);
        if (ranges.isEmpty()) return out;
    }
    // The range values are the database's distinct ones: where it compares texts without regard
    // to case, values that differ in case only are one.
    adodb::Recordset values = openDetached(
        QStringLiteral("SELECT DISTINCT %1 AS RangeValue FROM Details WHERE (QuoteID = ?) AND "
                       "(deDType = ?) ORDER BY RangeValue")
            .arg(QLatin1String(split.column)),
        {g_udtQuote.QuoteID, kItemLine});
    if (isEmptySet(values)) return out;

    // The addresses are fetched for the first row: a quote without item lines has none to fetch.
    std::optional<RowValues> header;
    const auto headerRow = [&]() -> const RowValues& {
        if (header) return *header;
        header = quoteRowValues();
        if (split.ranges()) return *header;
        *header << qMakePair(QStringLiteral("User Entered"), QVariant(g_udtQuote.quUserEnter));
        const QString people[] = {g_udtQuote.quSalesperson1, g_udtQuote.quSalesperson2,
                                  g_udtQuote.quSalesperson3, g_udtQuote.quSalesperson4,
                                  g_udtQuote.quSalesperson5};
        for (int n = 0; n < 5; ++n)
            *header << qMakePair(QStringLiteral("Salesperson %1").arg(n + 1),
                                 QVariant(people[n].trimmed()));
        return *header;
    };
    const QString number = g_udtQuote.QuoteNumber.trimmed();
    const auto addPart = [&](const Part& part) {
        const RowValues range{{"Detail Range", partName(part, split, false)},
                              {"Detail Range Desc", number + " - " + partName(part, split, true)}};
        addRow(out, {&headerRow(), &range});
    };
    if (!split.ranges()) {
        for (values.moveFirst(); !values.eof(); values.moveNext()) {
            const QVariant v = values.value(QStringLiteral("RangeValue"));
            // A line without a value gives a row without a range.
            if (runtime::isNull(v))
                addRow(out, {&headerRow()});
            else
                addPart(Part{splitText(v, split.column), {}, false});
        }
        return out;
    }
    for (const DetailRange& r : ranges) {
        bool used = false;
        for (values.moveFirst(); !values.eof() && !used; values.moveNext()) {
            const QVariant v = values.value(QStringLiteral("RangeValue"));
            used = !runtime::isNull(v) && inRange(splitText(v, split.column), r);
        }
        if (used) addPart(Part{{}, r, false});
    }
    return out;
}

bool Print_Checklist(long quoteId, const QString& location, bool preview, bool exportIt) {
    const QString procedure = QStringLiteral("Print_Checklist");
    // A quote that cannot be found gives an empty checklist.
    return docframe::run(procedure, quoteId, location, QString(), QString(), [&] {
        adodb::Recordset rows = ChecklistPipeFields();
        // An export is named by the quote number of the last row: an empty checklist has none,
        // and the run ends in the error box.
        const QString printer = runtime::toText(defaultsValue("mdPrintName"));
        // The checklist's printer is chosen for every output: one that is not there stops it.
        Choose_Printer(printer);
        QString title;
        if (exportIt) {
            g_bolExported = false;
            g_strExportFile.clear();
            title = runtime::toText(rows.value(QStringLiteral("Quote Number"))).trimmed() +
                    QStringLiteral(" - Order Checklist");
        }
        return output(procedure, location, rows, title, printer, false, preview, exportIt);
    });
}

// ---- Picking slips

namespace {

struct SlipRun {
    bool quantAsInt;
    int eachLoc;
    int commIns;
    Split split;
    RowValues header;
    Cache cache;
};

QVariant wholeQuantity(double quantity) {
    // A half goes to the even neighbour; beyond a 32-bit whole number there is no figure.
    const double whole = runtime::round(quantity);
    if (whole < -2147483648.0 || whole > 2147483647.0) return {};
    return int(whole);
}

RowValues slipLineValues(SlipRun& run, adodb::Recordset& line, const Part& part) {
    const QString item = line.field("APItem").toString();
    const QString place = line.field("deLocation").toString();
    const double q = line.field("deQuantity").toDouble();
    const double p = line.field("deQuotedPrice").toDouble();
    const double c = line.field("deConvFactor").toDouble();
    QString currency = g_udtQuote.quSourceCurr.trimmed();
    const QString date = splitValue(line, "deShipDate");

    QString rangeName, rangeDesc;
    switch (run.eachLoc) {
    case 0:
        rangeName = rangeDesc = place.trimmed();
        break;
    case 3:
        rangeName = shownDate(date, false);
        rangeDesc = shownDate(date, true);
        break;
    default:
        rangeName = rangeDesc = partName(part, run.split, true);
    }
    const QString desc = g_udtQuote.QuoteNumber.trimmed() + " - " + rangeDesc;
    // An own item has no ERP number: the warehouse picks it by its own.
    const QVariant itemNumber =
        line.field("deIType").toInt() == kErpItem
            ? run.cache.once("item:" + item, [&] { return Return_FormatItem(item); })
            : QVariant(item.trimmed());
    const QString order = g_udtQuote.quACCPACNum.trimmed();
    RowValues v{
        {"Detail Range", rangeName},
        {"Detail Range Desc", desc},
        // Without an ERP order the slip is known by its range.
        {"Accpac Order Number", order.isEmpty() ? desc : order},
        {"Detail Item Number", itemNumber},
        {"Detail Desc", trimmedText(line.value(QStringLiteral("deDesc")))},
        {"Detail Quantity", run.quantAsInt ? wholeQuantity(q) : quantityText(q)},
        {"Detail Item Comm/Ins", run.quantAsInt ? commentOf(line, run.commIns) : QVariant()},
        {"Detail Quote UofM", trimmedText(line.value(QStringLiteral("deUofM")))},
        {"Detail Unit Price", Display_AccpacCurrency(p * c, currency, false)},
        {"Detail Amount", Display_AccpacCurrency(q * p * c, currency, false)},
        {"Detail Quantity Available",
         run.cache.once(QStringLiteral("available:%1|%2|%3").arg(item, place).arg(c),
                        [&] { return Return_QuantityAvailable(item, place, c); })},
        {"Detail Picking Sequence", trimmedText(line.value(QStringLiteral("dePickingSeq")))},
        {"Detail Location", place.trimmed()},
        {"Detail Location Desc",
         run.cache.once("location:" + place, [&] { return Return_LocationName(place); })},
        {"Detail Lead Time", trimmedText(line.value(QStringLiteral("deLeadTime")))},
    };
    if (run.eachLoc == 3)
        v << qMakePair(QStringLiteral("Shipping Date"), line.value(QStringLiteral("deShipDate")));
    return v;
}

} // namespace

std::vector<PickingSlip> PickingSlipPipeFields(bool quantAsInt, bool* ranges) {
    std::vector<PickingSlip> slips;
    SlipRun run{quantAsInt,
                int(runtime::toNumber(defaultsValue("mdEachLoc"))),
                quantAsInt ? commInsSetting() : 0,
                slipSplit(),
                {},
                {}};
    QList<Part> parts = partsOf(run.split);
    if (ranges) *ranges = !parts.isEmpty();
    // Without ranges the run ends before the quote's addresses are read.
    if (parts.isEmpty()) return slips;
    // A single slip holds every item line, also those outside its one range.
    if (parts.size() == 1) parts.first().all = true;
    run.header = quoteRowValues();
    run.header << qMakePair(QStringLiteral("Reprint"), QVariant(g_udtQuote.quPrPickSlip ? 1 : 0));
    // By ship date each row has its line's date, none for a line without one.
    if (run.eachLoc == 3)
        run.header.removeIf(
            [](const auto& v) { return v.first == QLatin1String("Shipping Date"); });
    const QList<SlipField> fields = pickingSlipFields(quantAsInt);
    const QString slipPrinter = runtime::toText(defaultsValue("mdPSPrintName"));
    for (const Part& part : parts) {
        PickingSlip& slip = slips.emplace_back();
        slip.name = partName(part, run.split, false);
        slip.printer = run.split.ranges() ? part.range.printer : slipPrinter;
        slip.rows = docframe::newDataSet(fields);
        if (!g_rsDetails.isOpen() || g_rsDetails.recordCount() == 0) continue;
        int lastLine = -1;
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            // The lines a slip selects are those the database finds for its range.
            if (!isItemLine(g_rsDetails) ||
                !part.holds(g_rsDetails, run.split, adodb::textComparison(g_intEngine)))
                continue;
            // Without comments a line is one row.
            const int line = g_rsDetails.field("Line").toInt();
            if (line != lastLine) ++slip.itemLines;
            if (g_rsDetails.field("APItem").toString() == kDeletedItem) {
                lastLine = line;
                continue;
            }
            if (!quantAsInt && line == lastLine) continue;
            lastLine = line;
            const RowValues own = slipLineValues(run, g_rsDetails, part);
            addRow(slip.rows, {&run.header, &own});
        }
    }
    return slips;
}

bool Print_PickingSlip(long quoteId, const QString& location, bool preview, bool exportIt,
                       bool quantAsInt) {
    const QString procedure = QStringLiteral("Print_PickingSlip");
    const QString cancelTitle = QStringLiteral("Picking Slip Report Cancelled");
    return docframe::run(
        procedure, quoteId, location, cancelTitle,
        QStringLiteral("The selected Quote information could not be found."),
        [&] {
            Get_DetailPrRecordset(int(quoteId));
            bool ranges = true;
            std::vector<PickingSlip> slips = PickingSlipPipeFields(quantAsInt, &ranges);
            g_rsDetails = adodb::Recordset();
            if (!ranges) {
                ui::MsgBox(QStringLiteral("The required Location or Picking Slip ranges could not "
                                          "be found.\r\nThe report will be cancelled."),
                           ui::vbExclamation, cancelTitle);
                return false;
            }
            // The report is opened for the slips, after the boxes that cancel them.
            requireReportFile(location);
            bool printed = false;
            for (PickingSlip& slip : slips) {
                // A part without item lines has no slip; one whose lines are all deleted items
                // prints empty.
                if (slip.itemLines == 0) continue;
                // A preview leaves the printer to the viewer.
                if (!preview) Choose_Printer(slip.printer);
                // An export is named by the quote number of the slip's last row: a slip without
                // rows has none, and the run ends in the error box. Each slip of a split goes to
                // its own file.
                QString title;
                if (exportIt) {
                    title =
                        runtime::toText(slip.rows.value(QStringLiteral("Quote Number"))).trimmed() +
                        QStringLiteral(" - Picking Slip");
                    if (slips.size() > 1 && !slip.name.isEmpty()) title += " - " + slip.name;
                }
                // A slip that fails ends the run; the quote is not marked.
                if (!output(procedure, location, slip.rows, title, slip.printer, false, preview,
                            exportIt))
                    return false;
                printed = true;
            }
            // A preview counts as put out: the viewer prints and exports it too. A run that puts
            // out no slip marks nothing.
            if (printed) markPrinted(procedure, "quPrPickSlip", quoteId);
            return printed;
        },
        FileCheck::ByBody);
}

} // namespace bvreport::modPrint
