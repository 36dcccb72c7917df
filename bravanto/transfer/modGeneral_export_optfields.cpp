// Optional fields of the newer ERP scheme: look-ups of their set-up, the rows of an own
// customer or item for an export, and the required-value test.
#include "ExportSupport.h"
#include "modGeneral_export.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"

#include "platform/erp/Filter.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <optional>

namespace modGeneral {

namespace {

// The procedure name serves the reporter; view and module say what lookUp opens.
struct Lookup {
    const char* procedure;
    const char* view;
    const char* module;
};

// Opens the view, browses by OPTFIELD (and VALUE when given) and hands the first record found
// to read. An ERP lock runs the whole look-up again; a failure returns what read set.
template <class R, class F>
R lookUp(const Lookup& l, const QString& field, const std::optional<QString>& value, R result,
         F&& read) {
    // The result starts as the caller's default and changes when a record is fetched, so an
    // unknown field, an unknown value and a failed look-up give the same answer: empty text or
    // false.
    reporter().run(QStringLiteral("modGeneral.") + QLatin1String(l.procedure), [&] {
        auto view = currentSession().openView(l.view, l.module);
        view->init();
        view->order(0);
        erp::FilterBuilder filter;
        // Field and value are both trimmed: COLOR with "RED " looks for OPTFIELD COLOR and VALUE
        // RED. Without a value the filter names the field alone.
        filter.equals("OPTFIELD", field.trimmed());
        if (value) filter.equals("VALUE", value->trimmed());
        view->browse(filter.text(), true);
        if (view->fetch()) read(*view, result);
        view->close();
    });
    return result;
}

QString text(const erp::View& view, const char* field) {
    return runtime::toText(view.get(field)).trimmed();
}

double number(const erp::View& view, const char* field) {
    return runtime::val(runtime::toText(view.get(field)));
}

void readRows(const char* procedure, const char* function, const char* table, const char* key,
              const char* param, int id, adodb::Recordset& rs) {
    // Closed before the read, so that after a failure the caller holds a closed set and not the
    // rows of an earlier customer or item.
    rs.close();
    reporter().run(QStringLiteral("modGeneral.") + QLatin1String(procedure), [&] {
        rs = quotedb::open({QLatin1String(function),
                            QStringLiteral("SELECT * FROM %1 WHERE %2=? ORDER BY OptField")
                                .arg(QLatin1String(table), QLatin1String(key)),
                            {{QLatin1String(param), adodb::DataType::Integer, 0, id}}},
                           adodb::LockType::Optimistic);
    });
}

// Shared by customers and items; the function passed as required asks the ERP module concerned. An
// empty set gives false, and the walk ends at the first blank field that is required.
bool stillRequired(const char* procedure, adodb::Recordset& rs, bool (*required)(const QString&)) {
    bool result = false;
    reporter().run(QStringLiteral("modGeneral.") + QLatin1String(procedure), [&] {
        if (rs.bof() && rs.eof()) return;
        // The walk moves the cursor of the caller's own set, so its place is kept and restored
        // below.
        const int position = rs.absolutePosition();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QVariant date = rs.value("ofVDate");
            // Type 3 has its value in ofVDate, so a row of that type with a date is complete even
            // when its ofValue is blank. The other types are judged by ofValue.
            const bool missing = runtime::toLong(rs.value("ofType")) == 3
                                     ? Display_Date(date).isEmpty()
                                     : runtime::toText(rs.value("ofValue")).trimmed().isEmpty();
            // The order of the two tests matters for speed: required opens an ERP view, and it is
            // asked for blank rows alone. Ten rows with one blank cost one look-up, not ten.
            if (missing && required(runtime::toText(rs.value("OptField")))) {
                result = true;
                break;
            }
        }
        // A position of zero or less means there was no current row to go back to, so the set is
        // put on its first row. A caller on row 3 gets row 3 back, even if the blank field was in
        // row 1.
        if (position <= 0)
            rs.moveFirst();
        else
            rs.setAbsolutePosition(position);
    });
    return result;
}

} // namespace

QString Return_OptFieldDesc(const QString& field) {
    return lookUp({"Return_OptFieldDesc", "CS0011", "CS"}, field, std::nullopt, QString(),
                  [](const erp::View& v, QString& r) { r = text(v, "FDESC"); });
}

QString Return_OptFieldValueDesc(const QString& field, const QString& value) {
    return lookUp({"Return_OptFieldValueDesc", "CS0012", "CS"}, field, value, QString(),
                  [](const erp::View& v, QString& r) { r = text(v, "VDESC"); });
}

// A field that is not set up gives false, just like one whose VALUES is zero.
bool Has_OptFieldValuesList(const QString& field) {
    return lookUp({"Has_OptFieldValuesList", "CS0011", "CS"}, field, std::nullopt, false,
                  [](const erp::View& v, bool& r) { r = number(v, "VALUES") > 0; });
}

// The record's content does not matter: that one exists for this field and value is the answer.
bool Valid_OptFieldValue(const QString& field, const QString& value) {
    return lookUp({"Valid_OptFieldValue", "CS0012", "CS"}, field, value, false,
                  [](const erp::View&, bool& r) { r = true; });
}

// Reads the customers' set-up in AR0500; a field not found there counts as not required.
// IsRequired_OptFieldIC does the same for items with IC0377.
bool IsRequired_OptFieldAR(const QString& field) {
    return lookUp({"IsRequired_OptFieldAR", "AR0500", "AR"}, field, std::nullopt, false,
                  [](const erp::View& v, bool& r) { r = number(v, "SWREQUIRED") == 1; });
}

bool IsRequired_OptFieldIC(const QString& field) {
    return lookUp({"IsRequired_OptFieldIC", "IC0377", "IC"}, field, std::nullopt, false,
                  [](const erp::View& v, bool& r) { r = number(v, "SWREQUIRED") == 1; });
}

void Get_OFTransferAR(int customerId, adodb::Recordset& rs) {
    readRows("Get_OFTransferAR", "sprOptFieldARAll", "OptFieldAR", "CustomerID", "CID", customerId,
             rs);
}

void Get_OFTransferIC(int itemId, adodb::Recordset& rs) {
    readRows("Get_OFTransferIC", "sprOptFieldICAll", "OptFieldIC", "ItemID", "IID", itemId, rs);
}

bool Still_OptFieldRequiredAR(adodb::Recordset& rs) {
    return stillRequired("Still_OptFieldRequiredAR", rs, &IsRequired_OptFieldAR);
}

// Differs from the AR test in the function handed over, so blank item fields are checked against
// the IC set-up.
bool Still_OptFieldRequiredIC(adodb::Recordset& rs) {
    return stillRequired("Still_OptFieldRequiredIC", rs, &IsRequired_OptFieldIC);
}

} // namespace modGeneral
