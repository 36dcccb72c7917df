#include "modGeneral_optfields.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "platform/erp/Filter.h"
#include "platform/erp/View.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/MsgBox.h"

#include <optional>

namespace {

QString trimmed(const QVariant& value) {
    return value.isNull() ? QString() : value.toString().trimmed();
}

int number(const QVariant& value) {
    return int(runtime::val(trimmed(value)));
}

std::unique_ptr<erp::View> openView(const char* viewId, const char* module) {
    return currentSession().openView(QString::fromLatin1(viewId), QString::fromLatin1(module));
}

// The first record of a browse; false when none came.
bool browseFirst(erp::View& view, const QString& filter) {
    view.init();
    view.order(0);
    view.browse(filter, true);
    return view.fetch();
}

// The older scheme's switches, captions and tables, as the options view of the kind names them.
struct Older {
    int number;
    QString on, caption, table;
};

QList<Older> olderFields(optfields::RecordKind kind) {
    QList<Older> fields;
    const bool customer = kind == optfields::RecordKind::Customer;
    for (int n = 1; n <= 6; ++n) {
        const QString i = QString::number(n);
        if (customer)
            fields.append({n, "SWOPFLC" + i, "TEXTOPFLC" + i, "CODEOPFLC" + i});
        else
            fields.append({n, "OPT00" + i + "ACTV", "OPT00" + i + "NAME", "OPT00" + i + "TBL"});
    }
    fields.append(
        {7, customer ? "SWDATEC" : "OPTDATACTV", customer ? "TEXTDATEC" : "OPTDATNAME", QString()});
    fields.append(
        {8, customer ? "SWAMTC" : "OPTAMTACTV", customer ? "TEXTAMTC" : "OPTAMTNAME", QString()});
    return fields;
}

bool hasNumber(adodb::Recordset& rows, int optNumber) {
    if (rows.recordCount() == 0) return false;
    const int position = rows.absolutePosition();
    bool found = false;
    for (rows.moveFirst(); !rows.eof() && !found; rows.moveNext())
        found = rows.value("optNumber").toInt() == optNumber;
    if (position > 0) rows.setAbsolutePosition(position);
    return found;
}

// Appends the switched-on fields of the options view; onlyMissing leaves out those present.
void appendOlder(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed,
                 bool onlyMissing, const char* procedure) {
    const optfields::KindNames& names = optfields::namesOf(kind);
    modGeneral::reporter().run(QString("modGeneral.") + procedure, [&] {
        auto view = openView(names.optionsView, names.module);
        const bool found = view->read();
        for (const Older& field : olderFields(kind)) {
            if (!found || !view->get(field.on).toBool()) continue;
            if (onlyMissing && hasNumber(rows, field.number)) continue;
            rows.addNew();
            rows.setValue("optNumber", field.number);
            rows.setValue("optName", trimmed(view->get(field.caption)));
            if (!field.table.isEmpty() && !trimmed(view->get(field.table)).isEmpty())
                rows.setValue("optTable", trimmed(view->get(field.table)));
            rows.update();
            changed = true;
        }
        view->close();
    });
    if (!onlyMissing) changed = true;
}

optfields::FieldSetup setupOf(const erp::View& view) {
    optfields::FieldSetup setup;
    setup.found = true;
    setup.code = trimmed(view.get("OPTFIELD"));
    setup.description = trimmed(view.get("FDESC"));
    setup.type = number(view.get("TYPE"));
    setup.length = number(view.get("LENGTH"));
    setup.decimals = number(view.get("DECIMALS"));
    setup.validate = number(view.get("VALIDATE")) == 1;
    setup.defaultValue = trimmed(view.get("DEFVAL"));
    setup.defaultDate = view.get("DVIFDATE");
    return setup;
}

} // namespace

namespace modGeneral {

void Set_Optional52(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed) {
    appendOlder(kind, rows, changed, false,
                kind == optfields::RecordKind::Customer ? "Set_OptionalAR52" : "Set_OptionalIC52");
}

void Check_Optional52(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed) {
    appendOlder(kind, rows, changed, true,
                kind == optfields::RecordKind::Customer ? "Check_OptionalAR52"
                                                        : "Check_OptionalIC52");
}

bool Valid_Optional52Code(const QString& code, const QString& table) {
    const bool valid = reporter().run("modGeneral.Valid_Optional52Code", false, [&] {
        auto view = openView("CS0007", "CS");
        if (!view->canHold("TABLE", table.trimmed()) || !view->canHold("CODE", code.trimmed()))
            return false;
        view->put("TABLE", table.trimmed());
        view->put("CODE", code.trimmed());
        const bool found = view->read();
        view->close();
        return found;
    });
    if (!valid)
        ui::MsgBox("The Optional Code entered for the Optional Field\r\n" + table +
                       " is not valid. Please enter\r\na valid Optional Code or use the "
                       "finder.\r\n\r\nBe aware that the Optional Code may be case sensitive.",
                   ui::vbExclamation, "Invalid Entry");
    return valid;
}

QString Return_Optional52Desc(const QString& code, const QString& table) {
    if (code.trimmed().isEmpty() || table.trimmed().isEmpty()) return QString();
    return reporter().run("modGeneral.Return_Optional52Desc", QString(), [&] {
        auto view = openView("CS0007", "CS");
        if (!view->canHold("TABLE", table.trimmed()) || !view->canHold("CODE", code.trimmed()))
            return QString();
        view->put("TABLE", table.trimmed());
        view->put("CODE", code.trimmed());
        const QString desc = view->read() ? trimmed(view->get("DATA")) : QString();
        view->close();
        return desc;
    });
}

QString Return_OptFieldDesc(const QString& optField) {
    return reporter().run("modGeneral.Return_OptFieldDesc", QString(), [&] {
        auto view = openView("CS0011", "CS");
        const bool found = browseFirst(*view, erp::filterTerm("OPTFIELD", "=", optField.trimmed()));
        const QString desc = found ? trimmed(view->get("FDESC")) : QString();
        view->close();
        return desc;
    });
}

bool Has_OptFieldValuesList(const QString& optField) {
    return reporter().run("modGeneral.Has_OptFieldValuesList", false, [&] {
        auto view = openView("CS0011", "CS");
        const bool found = browseFirst(*view, erp::filterTerm("OPTFIELD", "=", optField.trimmed()));
        const bool list = found && number(view->get("VALUES")) > 0;
        view->close();
        return list;
    });
}

namespace {
// The description of a listed value; nullopt when the field's list does not hold the value.
std::optional<QString> listedValue(const char* procedure, const QString& optField,
                                   const QString& value, bool& failed) {
    failed = true;
    std::optional<QString> result;
    failed = !reporter().run(QString("modGeneral.") + procedure, [&] {
        result.reset();
        auto view = openView("CS0012", "CS");
        if (browseFirst(*view, erp::FilterBuilder()
                                   .equals("OPTFIELD", optField.trimmed())
                                   .equals("VALUE", value.trimmed())
                                   .text()))
            result = trimmed(view->get("VDESC"));
        view->close();
    });
    return result;
}
} // namespace

bool Valid_OptFieldValue(const QString& optField, const QString& value) {
    bool failed = false;
    return listedValue("Valid_OptFieldValue", optField, value, failed).has_value() && !failed;
}

QString Return_OptFieldValueDesc(const QString& optField, const QString& value) {
    bool failed = false;
    return listedValue("Return_OptFieldValueDesc", optField, value, failed).value_or(QString());
}

} // namespace modGeneral

namespace optfields {

FieldSetup readSetup(RecordKind kind, const QString& code, const QString& procedure) {
    const KindNames& names = namesOf(kind);
    return modGeneral::reporter().run(procedure, FieldSetup(), [&] {
        auto view = openView(names.setupView, names.module);
        FieldSetup setup;
        if (browseFirst(*view, erp::filterTerm("OPTFIELD", "=", code))) setup = setupOf(*view);
        view->close();
        return setup;
    });
}

QList<FieldSetup> automaticFields(RecordKind kind, bool& ok) {
    const KindNames& names = namesOf(kind);
    QList<FieldSetup> fields;
    ok = modGeneral::reporter().run(procedureName(kind, "Set_OptField{}"), [&] {
        fields.clear();
        auto view = openView(names.setupView, names.module);
        view->init();
        view->order(0);
        view->browse(erp::FilterBuilder().equals("LOCATION", 0).equals("INITFLAG", 1).text(), true);
        while (view->fetch())
            fields.append(setupOf(*view));
        view->close();
    });
    return fields;
}

} // namespace optfields
