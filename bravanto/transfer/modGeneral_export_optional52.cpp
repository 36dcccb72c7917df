// Optional fields of the older ERP scheme: eight fixed fields per customer, item and order,
// switched on and named in the module's options, text fields possibly tied to an optional
// table of codes.
#include "ExportSupport.h"
#include "modGeneral_export.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"

#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

#include <memory>

namespace modGeneral {
using namespace exporting;

namespace {

// Where a module's options keep field n's switch, name and table.
struct Options52 {
    // The two procedure names go to the reporter; complete picks one by its onlyMissing flag.
    const char* procedureSet;
    const char* procedureCheck;
    const char* view;
    const char* module;
    // These functions turn a field number into the name the module's options use: 1 to 6 are the
    // text fields, 7 is the date and 8 the amount.
    QString (*switchField)(int n);
    QString (*nameField)(int n);
    QString (*tableField)(int n); // fields 1 to 6 only
};

// Number 3 gives SWOPFLC3, 7 gives SWDATEC and 8 gives SWAMTC.
QString arSwitch(int n) {
    return n <= 6 ? QStringLiteral("SWOPFLC%1").arg(n) : n == 7 ? "SWDATEC" : "SWAMTC";
}
QString arName(int n) {
    return n <= 6 ? QStringLiteral("TEXTOPFLC%1").arg(n) : n == 7 ? "TEXTDATEC" : "TEXTAMTC";
}
// Has no case for 7 and 8, because appendRow asks for a table for numbers 1 to 6 alone.
QString arTable(int n) {
    return QStringLiteral("CODEOPFLC%1").arg(n);
}
// Number 4 gives OPT004ACTV: the digit is the field number here, whereas in Order Entry OPT004
// belongs to field 3.
QString icSwitch(int n) {
    return n <= 6 ? QStringLiteral("OPT00%1ACTV").arg(n) : n == 7 ? "OPTDATACTV" : "OPTAMTACTV";
}
QString icName(int n) {
    return n <= 6 ? QStringLiteral("OPT00%1NAME").arg(n) : n == 7 ? "OPTDATNAME" : "OPTAMTNAME";
}
QString icTable(int n) {
    return QStringLiteral("OPT00%1TBL").arg(n);
}
// Order Entry names its six text fields by their widths.
QString oeField(int n, const char* what) {
    // Indexed by n - 1, so n must be 1 to 6. Field 5 picks 015 and, with ACTV, gives OPT015ACTV.
    static const char* const widths[] = {"002", "003", "004", "012", "015", "030"};
    return QStringLiteral("OPT%1%2").arg(QLatin1String(widths[n - 1]), QLatin1String(what));
}
// The test on 6 keeps 7 and 8 away from the six-entry table in oeField.
QString oeSwitch(int n) {
    return n <= 6 ? oeField(n, "ACTV") : n == 7 ? "OPTDATACTV" : "OPTAMTACTV";
}
QString oeName(int n) {
    return n <= 6 ? oeField(n, "NAME") : n == 7 ? "OPTDATNAME" : "OPTAMTNAME";
}
QString oeTable(int n) {
    return oeField(n, "TBL");
}

const Options52 kCustomers{"modGeneral.Set_OptionalAR52",
                           "modGeneral.Check_OptionalAR52",
                           "AR0005",
                           "AR",
                           &arSwitch,
                           &arName,
                           &arTable};
const Options52 kItems{"modGeneral.Set_OptionalIC52",
                       "modGeneral.Check_OptionalIC52",
                       "IC0380",
                       "IC",
                       &icSwitch,
                       &icName,
                       &icTable};
const Options52 kOrders{"frmMain.Set_Optional52",
                        "frmMain.Check_Optional52",
                        "OE0480",
                        "OE",
                        &oeSwitch,
                        &oeName,
                        &oeTable};

// Leaves the cursor on the match or past the end. complete does not depend on the position, since
// the next thing it does with the set is another walk or an addNew.
bool hasNumber(adodb::Recordset& rs, int n) {
    if (rs.bof() && rs.eof()) return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (runtime::toLong(rs.value("optNumber")) == n) return true;
    return false;
}

void appendRow(adodb::Recordset& rs, const Options52& o, const erp::View& options, int n) {
    rs.addNew();
    rs.setValue("optNumber", n);
    rs.setValue("optName", runtime::toText(options.get(o.nameField(n))).trimmed());
    if (n <= 6) {
        const QString table = runtime::toText(options.get(o.tableField(n))).trimmed();
        // optTable stays unset when the options name no table. Still_RequireOptional52 goes by
        // this: a row without a table need not have a value.
        if (!table.isEmpty()) rs.setValue("optTable", table);
    }
    rs.update();
}

// Appends the rows of the switched-on fields (only those without a row when onlyMissing).
// True when a row was appended; false too when the options could not be read.
void complete(const Options52& o, adodb::Recordset& rs, bool onlyMissing, bool& changed) {
    const char* procedure = onlyMissing ? o.procedureCheck : o.procedureSet;
    const bool ran = reporter().run(QLatin1String(procedure), [&] {
        auto options = currentSession().openView(o.view, o.module);
        // When the options record is not found no row is added, yet the run still counts as
        // completed.
        if (options->read()) {
            for (int n = 1; n <= 8; ++n) {
                if (!runtime::toBool(options->get(o.switchField(n)))) continue;
                // With fields 1, 2 and 3 switched on and rows for 1 and 3 present, just field 2 is
                // appended. Existing rows are left as they are, also when their field has since
                // been switched off.
                if (onlyMissing && hasNumber(rs, n)) continue;
                appendRow(rs, o, *options, n);
                if (onlyMissing) changed = true;
            }
        }
        options->close();
    });
    // Without onlyMissing, changed turns true once the run completes, even if no field was
    // switched on. It is not set to false anywhere here, so the caller must start it off.
    if (ran && !onlyMissing) changed = true;
}

void getRows(const Options52& o, const char* procedure, const char* function, const char* table,
             const char* key, const char* param, int id, adodb::Recordset& rs) {
    // Closed first, so a failed read leaves a closed set, which the test on isOpen below catches
    // before any row is added.
    rs.close();
    reporter().run(QLatin1String(procedure), [&] {
        rs = quotedb::open({QLatin1String(function),
                            QStringLiteral("SELECT * FROM %1 WHERE (%2 =?) ORDER BY optNumber")
                                .arg(QLatin1String(table), QLatin1String(key)),
                            {{QLatin1String(param), adodb::DataType::Integer, 0, id}}},
                           adodb::LockType::Optimistic);
        // Cut off from the database before complete runs, so the rows it appends stay in the set
        // in memory.
        rs.disconnect();
    });
    if (!rs.isOpen()) return;
    // Needed for the call but not handed on: the callers of the Get functions are not told whether
    // rows were added.
    bool changed = false;
    // An empty set gets a row for each switched-on field; one with rows is topped up with the
    // missing ones.
    const bool empty = rs.bof() && rs.eof();
    if (!empty) rs.moveFirst();
    complete(o, rs, !empty, changed);
}

// Reads CS0007 by table and code; true when found, the description in data.
bool readCode(const QString& code, const QString& table, QString* data) {
    auto view = currentSession().openView("CS0007", "CS");
    // Table and code together are the key of the read, so both must be put before it.
    view->put("TABLE", table.trimmed());
    view->put("CODE", code.trimmed());
    const bool found = view->read();
    // data may be null when the caller wants just the test. When the code is not found it keeps
    // its former value.
    if (found && data) *data = runtime::toText(view->get("DATA")).trimmed();
    view->close();
    return found;
}

} // namespace

bool Valid_Optional52Code(const QString& code, const QString& table) {
    bool found = false;
    const bool ran = reporter().run(QStringLiteral("modGeneral.Valid_Optional52Code"),
                                    [&] { found = readCode(code, table, nullptr); });
    // The message is for a code that was looked up and not found. If the look-up itself failed,
    // the answer is false without this message.
    if (ran && !found)
        ui::MsgBox(QStringLiteral("The Optional Code entered for the Optional Field\r\n") + table +
                       QStringLiteral(" is not valid. Please enter\r\n"
                                      "a valid Optional Code or use the finder.\r\n\n"
                                      "Be aware that the Optional Code may be case sensitive."),
                   ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Invalid Entry"));
    return found;
}

QString Return_Optional52Desc(const QString& code, const QString& table) {
    QString data;
    // Without a table or a code there is nothing to look up, so the view is not opened. A code not
    // found gives empty text too, with no message to the user, unlike Valid_Optional52Code.
    if (table.trimmed().isEmpty() || code.trimmed().isEmpty()) return data;
    reporter().run(QStringLiteral("modGeneral.Return_Optional52Desc"),
                   [&] { readCode(code, table, &data); });
    return data;
}

// Adds rows without looking at those present, so it is meant for an empty set; on a filled one it
// would add the same numbers again. Check_OptionalAR52 is the form for sets that have rows.
void Set_OptionalAR52(adodb::Recordset& rs, bool& changed) {
    complete(kCustomers, rs, false, changed);
}

void Set_OptionalIC52(adodb::Recordset& rs, bool& changed) {
    complete(kItems, rs, false, changed);
}

void Set_OptionalOE52(adodb::Recordset& rs, bool& changed) {
    complete(kOrders, rs, false, changed);
}

void Check_OptionalOE52(adodb::Recordset& rs, bool& changed) {
    complete(kOrders, rs, true, changed);
}

void Check_OptionalAR52(adodb::Recordset& rs, bool& changed) {
    complete(kCustomers, rs, true, changed);
}

void Check_OptionalIC52(adodb::Recordset& rs, bool& changed) {
    complete(kItems, rs, true, changed);
}

// What comes back can hold more rows than the table: fields switched on in the ERP since the
// customer was saved are appended with no value.
void Get_OptionalAR52(int customerId, adodb::Recordset& rs) {
    getRows(kCustomers, "modGeneral.Get_OptionalAR52", "sprOptionalAR52All", "OptionalAR52",
            "CustomerID", "CID", customerId, rs);
}

void Get_OptionalIC52(int itemId, adodb::Recordset& rs) {
    getRows(kItems, "ModGeneral.Get_OptionalIC52", "sprOptionalIC52All", "OptionalIC52", "ItemID",
            "IID", itemId, rs);
}

bool Still_RequireOptional52(adodb::Recordset& rs, const QString& module) {
    bool result = false;
    reporter().run(QStringLiteral("modGenaral.Still_RequireOptional52"), [&] {
        Require_OpenRecords(rs);
        if (rs.bof() && rs.eof()) return;
        // The module code affects the wording of the message alone; the rows are tested the same
        // way for any code.
        const QString code = module.trimmed();
        QString instruction, process;
        if (code == QLatin1String("AR") || code == QLatin1String("IC") ||
            code == QLatin1String("OE"))
            instruction = QStringLiteral("Please return to the Optional Fields");
        else if (code == QLatin1String("ICOE"))
            instruction = QStringLiteral("Check your Bravanto Items");
        else if (code == QLatin1String("AROE"))
            instruction = QStringLiteral("Check your Bravanto Customer");
        // AR and IC name their exports. OE, ICOE and AROE have an instruction but no export of
        // their own, so they come out as Quote Transfer; an unknown code leaves both texts empty.
        if (code == QLatin1String("AR"))
            process = QStringLiteral("Customer export");
        else if (code == QLatin1String("IC"))
            process = QStringLiteral("Item export");
        else if (!instruction.isEmpty())
            process = QStringLiteral("Quote Transfer");
        const int position = rs.absolutePosition();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // A value is required where the field is tied to a table of codes. The date and amount
            // rows that appendRow writes have no table, so they are passed over here.
            if (runtime::toText(rs.value("optTable")).trimmed().isEmpty()) continue;
            if (!runtime::toText(rs.value("optValue")).trimmed().isEmpty()) continue;
            ui::MsgBox(QStringLiteral("At least one required Optional Field does not have a\r\n"
                                      "Value entered. ") +
                           instruction +
                           QStringLiteral("\r\nand ensure that all required Values are "
                                          "entered.\r\n\nThe ") +
                           process + QStringLiteral(" will be cancelled."),
                       ui::vbCritical | ui::vbOKOnly,
                       QStringLiteral("Required Information Missing"));
            // One blank value is enough: the walk stops, so the user gets a single message however
            // many are missing.
            result = true;
            break;
        }
        // Goes back to the caller's row. Without a valid earlier position the cursor stays where
        // the walk ended, on the blank row or past the last one.
        if (position > 0) rs.setAbsolutePosition(position);
    });
    return result;
}

} // namespace modGeneral
