/*
 * Reads the set-up of optional fields from the ERP's views and sends the older 52 scheme to the
 * procedure of the record kind. namesOf turns a kind into its view, module and location, so the
 * readers themselves have no branch by kind. Each reader opens its own view inside a reporter run,
 * copies records into plain values and closes the view before returning.
 */
#include "modGeneral_optfields.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/modGeneral_export.h"
#include "platform/erp/Filter.h"
#include "platform/erp/View.h"
#include "platform/runtime/Numbers.h"

namespace {

// A null field becomes an empty string, so the callers need no null test of their own.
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
    // Leaves the view on the fetched record, which setupOf then reads; closing the view stays with
    // the caller.
    return view.fetch();
}

// Copies the record the view stands on and sets found without a check, so call it only after a
// fetch that returned true.
optfields::FieldSetup setupOf(const erp::View& view) {
    optfields::FieldSetup setup;
    setup.found = true;
    setup.code = trimmed(view.get("OPTFIELD"));
    setup.description = trimmed(view.get("FDESC"));
    setup.type = number(view.get("TYPE"));
    setup.length = number(view.get("LENGTH"));
    setup.decimals = number(view.get("DECIMALS"));
    // Only 1 turns a flag on; another number leaves it false.
    setup.validate = number(view.get("VALIDATE")) == 1;
    setup.required = number(view.get("SWREQUIRED")) == 1;
    setup.defaultValue = trimmed(view.get("DEFVAL"));
    // Kept as the raw variant, not as trimmed text like the default value.
    setup.defaultDate = view.get("DVIFDATE");
    return setup;
}

} // namespace

namespace modGeneral {

// A kind outside the three cases calls nothing and leaves changed as it was.
void Set_Optional52(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed) {
    switch (kind) {
    case optfields::RecordKind::Customer:
        return Set_OptionalAR52(rows, changed);
    case optfields::RecordKind::Item:
        return Set_OptionalIC52(rows, changed);
    case optfields::RecordKind::Order:
        return Set_OptionalOE52(rows, changed);
    }
}

// Chooses by kind just as Set_Optional52 does; a new kind needs a case in both.
void Check_Optional52(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed) {
    switch (kind) {
    case optfields::RecordKind::Customer:
        return Check_OptionalAR52(rows, changed);
    case optfields::RecordKind::Item:
        return Check_OptionalIC52(rows, changed);
    case optfields::RecordKind::Order:
        return Check_OptionalOE52(rows, changed);
    }
}

} // namespace modGeneral

namespace optfields {

FieldSetup readSetup(RecordKind kind, const QString& code, const QString& procedure) {
    const KindNames& names = namesOf(kind);
    return modGeneral::reporter().run(procedure, FieldSetup(), [&] {
        auto view = openView(names.setupView, names.module);
        FieldSetup setup;
        // The filter names the code alone, without a LOCATION, so the first match in order 0
        // counts. With no match the fresh setup goes back with found false.
        if (browseFirst(*view, erp::filterTerm("OPTFIELD", "=", code))) setup = setupOf(*view);
        view->close();
        return setup;
    });
}

namespace {

// Every field of the kind's set-up with the flag on, in the view's order; ok false after a
// failure, with those read until then.
QList<FieldSetup> fieldsFlagged(RecordKind kind, const char* flag, const QString& procedure,
                                bool& ok) {
    const KindNames& names = namesOf(kind);
    QList<FieldSetup> fields;
    ok = modGeneral::reporter().run(procedure, [&] {
        // Emptied inside the body, so that running it again could not list a field twice.
        fields.clear();
        auto view = openView(names.setupView, names.module);
        view->init();
        view->order(0);
        view->browse(erp::FilterBuilder().equals("LOCATION", names.location).equals(flag, 1).text(),
                     true);
        while (view->fetch())
            fields.append(setupOf(*view));
        view->close();
    });
    return fields;
}

} // namespace

QList<FieldSetup> automaticFields(RecordKind kind, bool& ok) {
    return fieldsFlagged(kind, "INITFLAG", procedureName(kind, "Set_OptField{}"), ok);
}

// The result has one entry per code at the same index, duplicates included: for three codes with
// the second blank, entry 1 stays "" and entries 0 and 2 are looked up.
QStringList fieldDescriptions(const QStringList& codes) {
    QStringList descriptions(codes.size());
    modGeneral::reporter().run(QStringLiteral("modGeneral.Return_OptFieldDesc"), [&] {
        descriptions.fill(QString(), codes.size());
        auto view = openView("CS0011", "CS");
        view->order(0);
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const QString code = codes[i].trimmed();
            // A code longer than the ERP's is none of its fields.
            if (code.isEmpty() || !view->canHold("OPTFIELD", code)) continue;
            // The key must be in the view before read, which looks up the record by it; a failed
            // read leaves the entry "".
            view->put("OPTFIELD", code);
            if (view->read()) descriptions[i] = trimmed(view->get("FDESC"));
        }
        view->close();
    });
    return descriptions;
}

} // namespace optfields
