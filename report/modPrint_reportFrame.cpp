// The analysis and list reports' frame: blocks of fields, the company, quote header and
// customer blocks, the selection's conditions and the run.
#include "modPrint_reportFrame.h"

#include "modGeneral_support.h"
#include "modPrint.h"
#include "ReportSettings.h"
#include "modPrint_dataSets.h"

#include "platform/db/Types.h"
#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

#include <QFileInfo>
#include <cmath>
#include <optional>

namespace bvreport::modPrint::frame {
using adodb::DataType;
using namespace modGeneral;
using namespace modGeneral::support;

// The first request for a day works out its start and stores it in dayStarts; later ones return
// the stored value. writeRows comes here when a DateTime field receives a bare date.
QDateTime RunState::startOfDay(const QDate& day) {
    auto found = dayStarts.constFind(day);
    if (found == dayStarts.cend()) found = dayStarts.insert(day, day.startOfDay());
    return *found;
}

namespace {
// A number as its shortest digits: whole numbers, the usual case, skip the general conversion.
QString digitsOf(double v) {
    // The bound keeps the cast within the range of qlonglong, and it also turns away infinity,
    // which equals its own truncation. NaN fails the first test. Negative zero is left to the
    // general conversion because the cast would drop its sign.
    if (v == std::trunc(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v)))
        return QString::number(qlonglong(v));
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3", and 2.5
    // as "2.5".
    return QString::number(v, 'g', 15);
}
} // namespace

// The lower-casing here matches the one in startRun. Answers are cached under the exact spelling
// asked, so wanted must not change once the first question has been answered.
bool RunState::wants(const QString& field) {
    if (wanted.isEmpty()) return true;
    auto found = answers.constFind(field);
    if (found == answers.cend()) found = answers.insert(field, wanted.contains(field.toLower()));
    return *found;
}

// Finds the column's index by the address of the name, so a repeated request needs no search by
// text. The rules each hold their own copy of a name, so one column may have several entries here.
QVariant Row::column(const char* name) const {
    auto found = run.columns.constFind(name);
    // An address alone proves nothing, since a freed name's memory can later hold another name. On
    // a mismatch the column is looked up again and the insert replaces the old entry.
    if (found == run.columns.cend() || found->first != name) {
        const QString column = QLatin1String(name);
        // A column the selection lacks fails as the record set reports it.
        if (!selection.hasField(column)) return selection.value(column);
        found = run.columns.insert(name, {QByteArray(name), selection.field(column).index()});
    }
    // A database Null becomes an invalid QVariant here, which is why the rules need only test
    // isValid().
    const QVariant v = selection.field(found->second).value();
    return runtime::isNull(v) ? QVariant() : v;
}

// An entry in values wins even when it holds Null. A name found in neither place, or a row without
// a customer, gives an invalid QVariant, and writeRows then leaves the field empty.
QVariant Row::looked(const QString& name) const {
    if (const auto found = values.constFind(name); found != values.cend()) return *found;
    return customer ? customer->value(name) : QVariant();
}

// ---- Value rules

ValueRule trimmedColumn(const char* name) {
    // The rule keeps its own copy of the name because the pointer may not outlive the call:
    // addSeries passes one into a temporary.
    return [column = QByteArray(name)](const Row& r) -> QVariant {
        const QVariant v = r.column(column.constData());
        if (!v.isValid()) return {};
        if (v.typeId() == QMetaType::QString) return v.toString().trimmed();
        // A stored number turns into plain digits, so 4.0 gives "4". A text only loses its outer
        // blanks, so "4.0000" stays as it is; numberTextColumn is the rule that makes "4" of both.
        return numberText(v);
    };
}

ValueRule storedColumn(const char* name) {
    return [column = QByteArray(name)](const Row& r) { return r.column(column.constData()); };
}

ValueRule numberColumn(const char* name) {
    return [column = QByteArray(name)](const Row& r) -> QVariant {
        const QVariant v = r.column(column.constData());
        return v.isValid() ? QVariant(runtime::toNumber(v)) : QVariant();
    };
}

ValueRule numberTextColumn(const char* name) {
    return [column = QByteArray(name)](const Row& r) -> QVariant {
        // Exact decimals may come as texts ("4.0000"): the number decides.
        const QVariant v = r.column(column.constData());
        return v.isValid() ? QVariant(digitsOf(runtime::toNumber(v))) : QVariant();
    };
}

ValueRule singleColumn(const char* name) {
    return [column = QByteArray(name)](const Row& r) -> QVariant {
        const QVariant v = r.column(column.constData());
        // The trip through float rounds to single precision before widening again, so 1.1 is
        // delivered as about 1.10000002.
        return v.isValid() ? QVariant(double(float(runtime::toNumber(v)))) : QVariant();
    };
}

ValueRule looked(const QString& name) {
    // The name is resolved when the row is written, so the row's values or customer must have been
    // set by then, as writeRows' prepare step allows.
    return [name](const Row& r) { return r.looked(name); };
}

ValueRule fromRun(const QString& name) {
    return [name](const Row& r) { return r.run.company.value(name); };
}

// A text is returned trimmed but otherwise unchanged, even if it holds a number. lookUpCustomer
// also uses this to build its cache key for own customers.
QString numberText(const QVariant& value) {
    if (runtime::isNull(value)) return QString();
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed();
    return digitsOf(runtime::toNumber(value));
}

QVariant discountType(const QVariant& type) {
    static const QStringList letters{"Base", "A", "B", "C", "D", "E"};
    if (runtime::isNull(type)) return {};
    const double n = runtime::toNumber(type);
    // The range is tested before the cast, so a large value never reaches int(n). A type of 3
    // gives "C"; 2.5 and 6 give no value.
    if (n < 0 || n > 5 || n != int(n)) return {};
    return letters.at(int(n));
}

// The formatted flag comes from the company's phone setting by way of RunState. Without it the
// number is shown as stored, less its outer blanks.
QVariant phoneValue(const QVariant& text, bool formatted) {
    if (runtime::isNull(text)) return {};
    return formatted ? Format_PhoneFax(text.toString()) : text.toString().trimmed();
}

// ---- Blocks

namespace {

PipeField text(const char* name, int size, ValueRule rule) {
    return {QLatin1String(name), DataType::Text, size, std::move(rule)};
}
// The size is 0 because only texts need a length. A rule may return a QDate here; writeRows turns
// it into the start of that day.
PipeField stamp(const char* name, ValueRule rule) {
    return {QLatin1String(name), DataType::DateTime, 0, std::move(rule)};
}

// The customer block's field, its ERP field and its own-customer column.
struct CustomerSource {
    const char* field;
    int size;
    const char* erpField;
    const char* column;
};
// One table serves both customer lookups and customerBlock. The field text is both the data set's
// field name and the key of the looked-up value, and the order here is the order of the fields in
// the block.
const CustomerSource kCustomerSources[] = {
    {"Customer Number", 20, "IDCUST", "CustomerNumber"},
    {"Customer Short Name", 20, "TEXTSNAM", "cuShortName"},
    {"Customer Full Name", 60, "NAMECUST", "cuFullName"},
    {"Customer Address 1", 60, "TEXTSTRE1", "cuAddress1"},
    {"Customer Address 2", 60, "TEXTSTRE2", "cuAddress2"},
    {"Customer Address 3", 60, "TEXTSTRE3", "cuAddress3"},
    {"Customer Address 4", 60, "TEXTSTRE4", "cuAddress4"},
    {"Customer City", 30, "NAMECITY", "cuCity"},
    {"Customer Prov/State", 30, "CODESTTE", "cuProvState"},
    {"Customer Country", 30, "CODECTRY", "cuCountry"},
    {"Customer PC/Zip Code", 20, "CODEPSTL", "cuPCZip"},
    {"Customer Phone", 30, "TEXTPHON1", "cuPhone"},
    {"Customer Fax", 30, "TEXTPHON2", "cuFax"},
    {"Contact", 60, "NAMECTAC", "cuContact"},
    {"Contact Email", 50, "EMAIL1", "cuEmail1"},
    {"Customer Email", 50, "EMAIL2", "cuEmail2"},
    {"Customer Group Code", 15, "IDGRP", "cuGroupCode"},
};

// The own-customer column identifies the phone rows for both sources, so the ERP's TEXTPHON1 and
// TEXTPHON2 are recognised through the same table row.
bool isPhone(const CustomerSource& s) {
    return qstrcmp(s.column, "cuPhone") == 0 || qstrcmp(s.column, "cuFax") == 0;
}

QHash<QString, QVariant> erpCustomer(const QString& number, bool phoneFormat) {
    QHash<QString, QVariant> values;
    auto view = openView("AR0024", "AR");
    // When no record matches the number, the map stays empty and the customer's fields are Null in
    // the output.
    if (browseFirst(*view, erp::filterTerm(QStringLiteral("IDCUST"), QStringLiteral("="), number)))
        for (const CustomerSource& s : kCustomerSources) {
            const QVariant v = view->get(QLatin1String(s.erpField));
            values.insert(QLatin1String(s.field), isPhone(s)
                                                      ? phoneValue(v, phoneFormat)
                                                      : QVariant(runtime::toText(v).trimmed()));
        }
    view->close();
    return values;
}

QHash<QString, QVariant> ownCustomer(const QVariant& customerId, bool phoneFormat) {
    QHash<QString, QVariant> values;
    adodb::Recordset rs =
        openDetached(QStringLiteral("SELECT * FROM Customer WHERE (CustomerID = ?)"), {customerId});
    if (isEmptySet(rs)) return values;
    for (const CustomerSource& s : kCustomerSources) {
        const QVariant v = rs.value(QLatin1String(s.column));
        // A Null column gets no entry, so Row::looked yields an invalid QVariant and the output
        // field stays Null.
        if (runtime::isNull(v)) continue;
        values.insert(QLatin1String(s.field),
                      isPhone(s) ? phoneValue(v, phoneFormat) : QVariant(v.toString().trimmed()));
    }
    return values;
}

} // namespace

void addSeries(Block& block, const QString& nameFormat, adodb::DataType type, int size,
               const char* columnStem, ValueRule (*rule)(const char*)) {
    // Each pass fills both patterns with the same number: "Customer Tax Class%1" and "quTaxClass"
    // give the field "Customer Tax Class3" read from quTaxClass3. The joined column name lasts
    // only for this statement, so a rule passed in must copy it.
    for (int i = 1; i <= 5; ++i)
        block << PipeField{nameFormat.arg(i), type, size,
                           rule((QByteArray(columnStem) + QByteArray::number(i)).constData())};
}

Block companyBlock() {
    // These names are also the keys into the run's company values, so they must match the names
    // companyValues supplies, letter for letter. A name without a match leaves its field Null.
    const struct {
        const char* name;
        int size;
    } texts[] = {
        {"Company Name", 60},         {"Company Address1", 60},      {"Company Address2", 60},
        {"Company Address3", 60},     {"Company Address4", 60},      {"Company City", 30},
        {"Company Prov/State", 30},   {"Company PC/Zip", 20},        {"Company Country", 30},
        {"Company Location Type", 6}, {"Company Location Code", 30}, {"Company Phone", 30},
        {"Company Fax", 30},          {"Company Contact", 60},       {"Company Country Code", 6},
        {"Company Home Currency", 3}};
    Block b;
    for (const auto& t : texts)
        b << text(t.name, t.size, fromRun(QLatin1String(t.name)));
    b << PipeField{QStringLiteral("Company MultiCurrency"), DataType::Boolean, 0,
                   fromRun(QStringLiteral("Company MultiCurrency"))};
    return b;
}

// The fields are appended in the order the data set will have them, so each optional group stands
// at its own place instead of at the end.
Block quoteHeaderBlock(const HeaderShape& shape) {
    Block b{text("Quote Number", 30, trimmedColumn("QuoteNumber"))};
    if (shape.oeNumber)
        b << text("Sage Accpac OE Number", 50, [](const Row& r) {
            // The column is chosen as each row is written, not when the block is built. startRun
            // leaves ownNumber false, which selects quACCPACNum, so a builder that wants
            // QuoteNumber here sets the flag before writeRows.
            return trimmedColumn(r.run.ownNumber ? "QuoteNumber" : "quACCPACNum")(r);
        });
    b << text("PO Number", 30, trimmedColumn("quPONumber"))
      << stamp("Quote Date", storedColumn("quDateEnter"));
    // With the fallback, a quote without a ship date shows its entry date; otherwise the field
    // stays Null.
    if (shape.shipFallback)
        b << stamp("Shipping Date", [](const Row& r) {
            const QVariant ship = r.column("quDateShip");
            return ship.isValid() ? ship : r.column("quDateEnter");
        });
    else
        b << stamp("Shipping Date", storedColumn("quDateShip"));
    b << stamp("Expiry Date", storedColumn("quDateExpire"))
      << text("Sage Accpac Company", 20, trimmedColumn("quCompany"))
      << text("Entered By", 20, trimmedColumn("quUserEnter"))
      << stamp("Date Last Modified", storedColumn("quDateModify"))
      << text("Last Modified By", 20, trimmedColumn("quUserModify"))
      << text("Location", 15, trimmedColumn("quLocation"))
      << text("Description", 100, trimmedColumn("quDesc"))
      << text("Reference Number", 60, trimmedColumn("quReference"));
    if (shape.detailLines) b << text("Detail Lines", 10, numberTextColumn("quLines"));
    b << text("Quote Notes", 250, trimmedColumn("quNotes"))
      << text("Ship-To Location", 15, trimmedColumn("quShipToLoc"))
      << text("Ship Via", 15, trimmedColumn("quShipVia"))
      << text("Ship Via Description", 60, trimmedColumn("quShipViaDesc"))
      << text("FOB Point", 60, trimmedColumn("quFOBPoint"));
    // The rate date is a Date field, not a DateTime one, so writeRows passes its value on without
    // turning it into a start of day.
    if (shape.currencies)
        b << text("Home Currency", 10, trimmedColumn("quHomeCurr"))
          << text("Source Currency", 10, trimmedColumn("quSourceCurr"))
          << text("Rate Type", 10, trimmedColumn("quRateType"))
          << PipeField{QStringLiteral("Rate Date"), DataType::Date, 0, storedColumn("quRateDate")}
          << PipeField{QStringLiteral("Exchange Rate"), DataType::Double, 0,
                       singleColumn("quRateEx")};
    return b;
}

Block customerBlock(bool withCustomerEmail) {
    Block b;
    for (const CustomerSource& s : kCustomerSources) {
        // Only the field is left out. The lookups still collect its value, and "Contact Email"
        // stays in the block.
        if (!withCustomerEmail && qstrcmp(s.field, "Customer Email") == 0) continue;
        b << text(s.field, s.size, looked(QLatin1String(s.field)));
    }
    return b;
}

// The caller supplies the currency rule, so each report decides where that one value comes from.
// The short form has 5 fields; the full form adds four series of five, 25 in all.
Block quoteSettingsBlock(bool full, ValueRule currency) {
    Block b{text("Customer Discount Type", 4,
                 [](const Row& r) { return discountType(r.column("quCustomerType")); }),
            text("Customer Price List", 15, trimmedColumn("quPriceList")),
            text("Customer Tax Group", 15, trimmedColumn("quTaxGroup")),
            text("Customer Terms Code", 15, trimmedColumn("quTermsCode")),
            text("Customer Currency Code", 15, std::move(currency))};
    if (!full) return b;
    addSeries(b, QStringLiteral("Customer Tax Class%1"), DataType::Text, 20, "quTaxClass",
              trimmedColumn);
    addSeries(b, QStringLiteral("Customer Registration No%1"), DataType::Text, 20, "quRegNumber",
              trimmedColumn);
    addSeries(b, QStringLiteral("Customer Salesperson%1"), DataType::Text, 20, "quSalesperson",
              trimmedColumn);
    // The splits are numbers, unlike the three text series above, so they take a Double field and
    // the single-precision rule.
    addSeries(b, QStringLiteral("Customer Sales Split%1"), DataType::Double, 0, "quPercentSS",
              singleColumn);
    return b;
}

// The selection must carry these columns for whichever of the fields are wanted, because
// Row::column fails on a column that is absent. Rules of unwanted fields are not run.
Block statusBlock() {
    return {{QStringLiteral("Status ID"), DataType::Integer, 0, numberColumn("QuoteStatusID")},
            text("Status Code", 10, trimmedColumn("qsCode")),
            text("Status Name", 30, trimmedColumn("qsName")),
            text("Status Desc", 100, trimmedColumn("qsDescription"))};
}

// As with the status block, the selection has to supply the columns behind the wanted fields. The
// phone follows the same company format as the customer's phones.
Block lostSaleBlock() {
    return {{QStringLiteral("Reason ID"), DataType::Integer, 0, numberColumn("ReasonID")},
            text("Reason Code", 10, trimmedColumn("reCode")),
            text("Reason Desc", 100, trimmedColumn("reDescription")),
            stamp("Reason Date Lost", storedColumn("ldDateLost")),
            text("Reason User Lost", 20, trimmedColumn("ldUserLost")),
            text("Reason Confirmed By", 30, trimmedColumn("ldConfirm")),
            text("Reason Confirm Phone", 30,
                 [](const Row& r) { return phoneValue(r.column("ldPhone"), r.run.phoneFormat); }),
            text("Reason Reference No", 30, trimmedColumn("ldRefNumber")),
            text("Reason Notes", 250, trimmedColumn("ldNotes"))};
}

// Every row repeats the same three values. The two dates are written even when all dates are
// chosen, so a report has to read "Date All" to know whether they limited anything.
Block criteriaBlock() {
    return {{QStringLiteral("Date All"), DataType::Integer, 0,
             [](const Row& r) { return QVariant(r.run.criteria.allDates ? 1 : 0); }},
            stamp("Date From", [](const Row& r) { return QVariant(r.run.criteria.from); }),
            stamp("Date To", [](const Row& r) { return QVariant(r.run.criteria.to); })};
}

void lookUpCustomer(Row& row) {
    // A CustFrom of 0 means the number in AccPacID identifies an ERP customer; any other number
    // means CustomerID identifies an own one.
    const bool fromErp = runtime::toNumber(row.column("CustFrom")) == 0;
    const QString number = runtime::toText(row.column("AccPacID")).trimmed();
    if (fromErp && number.isEmpty()) return;
    const QVariant ownId = row.column("CustomerID");
    if (!fromErp && !ownId.isValid()) return;
    // The prefix keeps the two kinds apart in the shared cache: ERP number 12 is "E:12", while own
    // id 12 is "B:12".
    const QString key =
        fromErp ? QStringLiteral("E:") + number : QStringLiteral("B:") + numberText(ownId);
    auto found = row.run.customers.constFind(key);
    // An empty result is stored too, so a customer that does not exist is searched for once in a
    // run and not again at each of its quotes.
    if (found == row.run.customers.cend())
        found = row.run.customers.insert(key, fromErp ? erpCustomer(number, row.run.phoneFormat)
                                                      : ownCustomer(ownId, row.run.phoneFormat));
    // The pointer leads into the run's hash, and a later insert may move the entries. It is good
    // for the current row only; writeRows starts each row with a new Row, so the next lookup sets
    // it afresh.
    row.customer = &found.value();
}

// ---- The run

adodb::Recordset newPipeSet(const QList<Block>& blocks) {
    // The fields are appended before the set is opened, since a recordset built in memory takes
    // its structure first. The same blocks go to writeRows, which finds its fields by these names.
    adodb::Recordset rs;
    for (const Block& block : blocks)
        for (const PipeField& f : block)
            rs.appendField(f.name, f.type, f.size);
    rs.open();
    return rs;
}

RunState startRun(const RunCriteria& criteria, const QStringList& wanted) {
    RunState run;
    // Folding the names lets wants() match a definition that spells a field in another case. An
    // empty list leaves the set empty, which selects every field.
    for (const QString& field : wanted)
        run.wanted.insert(field.toLower());
    const erp::Company company = reportSession().company();
    for (const auto& [name, value] : companyValues(company))
        run.company.insert(name, value);
    run.phoneFormat = company.phoneFormat != 0;
    run.homeCurrency = company.homeCurrency.trimmed();
    run.criteria = criteria;
    return run;
}

void writeRows(adodb::Recordset& out, const QList<Block>& blocks, adodb::Recordset& selection,
               RunState& run, const std::function<void(Row&)>& prepare) {
    // An empty selection returns before moveFirst and leaves the output set as it was.
    if (isEmptySet(selection)) return;
    // Each field's place in the data set and whether it takes a day as its start.
    std::vector<std::pair<const PipeField*, int>> fields;
    // Output positions are resolved once, before the loop. Unwanted fields are dropped here, so
    // their rules never run. The stored pointers lead into blocks, which must stay unchanged while
    // rows are written.
    for (const Block& block : blocks)
        for (const PipeField& f : block)
            if (run.wants(f.name)) fields.emplace_back(&f, out.field(f.name).index());
    // The cached indexes belong to one selection. If the run were used for a second one with
    // another column order, a leftover index would read the wrong column.
    run.columns.clear();
    for (selection.moveFirst(); !selection.eof(); selection.moveNext()) {
        Row row{selection, run, {}};
        // This must come before the rules run, because looked() reads the values and the customer
        // set here.
        if (prepare) prepare(row);
        out.addNew();
        for (const auto& [f, at] : fields) {
            QVariant v = f->value(row);
            // A Null source leaves its field empty; texts longer than the field are cut.
            if (runtime::isNull(v)) continue;
            if (f->type == DataType::DateTime && v.typeId() == QMetaType::QDate)
                v = run.startOfDay(v.toDate());
            out.field(at).setValue(v);
        }
        out.update();
    }
}

adodb::Recordset select(const QString& sql, const QVariantList& parameters) {
    return openDetached(sql, parameters);
}

// The values are positional, so they must be given in the order of the question marks in the term,
// and terms must be joined in the order they were added.
void Conditions::add(const QString& term, const QVariantList& values) {
    terms << term;
    parameters << values;
}

// Any other customerFrom adds no condition, so the quotes of all customers are selected.
void Conditions::customer(const RunCriteria& criteria) {
    if (criteria.customerFrom == 1)
        add(QStringLiteral("Quote.AccPacID = ?"), {criteria.apCustomer.trimmed()});
    else if (criteria.customerFrom == 2)
        add(QStringLiteral("Quote.CustomerID = ?"), {qlonglong(criteria.customerId)});
}

void Conditions::entryDates(const RunCriteria& criteria) {
    if (criteria.allDates) return;
    // The text form can be compared directly because year, month and day stand in that order with
    // fixed widths, so sorting as text is sorting by date.
    const auto day = [](const QDate& d) -> QVariant {
        // Engine 2 keeps days as "yyyy-MM-dd" texts; engine 1 compares timestamps.
        return g_intEngine == adodb::eDBPervasive ? QVariant(d.toString(Qt::ISODate))
                                                  : QVariant(d.startOfDay());
    };
    // The upper bound is the day after the last one, exclusive. For 1 to 31 March it is before 1
    // April, so a quote entered on 31 March at 17:00 still counts.
    add(QStringLiteral("Quote.quDateEnter >= ? AND Quote.quDateEnter < ?"),
        {day(criteria.from), day(criteria.to.addDays(1))});
}

// Unlike entryDates, this does not take in the whole day: a timestamp of 17:00 on the given day is
// later than the bound and is left out.
void Conditions::upTo(const QString& column, const QDate& day) {
    // A day engine 2 keeps as "yyyy-MM-dd" sorts before its "yyyy-MM-dd 00:00:00", so counts.
    add(column + QStringLiteral(" <= ?"), {day.startOfDay()});
}

// Each term has its own parentheses, so an OR inside one cannot swallow its neighbours: terms a
// and b give " WHERE (a) AND (b)". The leading space lets the result follow a statement directly.
QString Conditions::where() const {
    return terms.isEmpty() ? QString()
                           : QStringLiteral(" WHERE (") + terms.join(QStringLiteral(") AND (")) +
                                 QLatin1Char(')');
}

bool run(const ReportKind& kind, const QString& location, bool preview, bool exportIt,
         const Build& build, const std::function<bool(const reporting::Document&)>& print) {
    try {
        // The throw is caught below, so a missing file ends in the report's error box and a false
        // result before any data is read.
        if (!QFileInfo(location).isFile()) throw runtime::Error(errReportNotFound, location);
        // A definition that cannot be read takes every field and fails in the output, after the
        // no-data box, as it always did.
        std::optional<reporting::Definition> definition;
        try {
            definition = reporting::loadDefinition(location);
        } catch (const reporting::Error&) {
        }
        // Without a definition the list is empty, which startRun and wants() take as a request for
        // every field.
        adodb::Recordset rows = build(definition ? definition->namesUsed() : QStringList());
        if (isEmptySet(rows)) {
            ui::MsgBox(kind.noDataText, ui::vbInformation, QStringLiteral("No Data Found"));
            return false;
        }
        // The settings' printer is chosen before any output: a name no installed printer
        // matches ends the run, whether it was to print, show or export.
        if (!print) Choose_Printer(Get_ReportSetting(QStringLiteral("Name")));
        // The title is today's date as eight digits followed by the kind's suffix, such as " - Win
        // Loss Ratio Graph".
        const QString title =
            runtime::today().toString(QStringLiteral("yyyyMMdd")) + kind.titleSuffix;
        const QString caption = viewerCaption(location);
        // The definition already read is handed on so that it need not be loaded again; the other
        // overload gets only the file's location.
        if (definition)
            return Output_Report(*definition, location, rows, title, caption, preview, exportIt,
                                 kind.procedure, print);
        return Output_Report(location, rows, title, caption, preview, exportIt, kind.procedure,
                             print);
    } catch (const runtime::Error& e) {
        ErrorReport(kind.procedure, e.number(), e.description());
    } catch (const reporting::Error& e) {
        // Only the message is taken from a reporting error, so -1 fills the place of the number.
        ErrorReport(kind.procedure, -1, e.message());
    } catch (const std::exception&) {
        // The reporter requires a retry argument, but its value is not used afterwards: the run is
        // not repeated and ends with false.
        int retry = 0;
        reporter().report(std::current_exception(), QStringLiteral("modPrint.") + kind.procedure,
                          retry);
    }
    return false;
}

} // namespace bvreport::modPrint::frame
