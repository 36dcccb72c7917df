#pragma once
// The ERP's side of the optional fields of own customers and items: its set-up of the fields,
// their lists of values, and the older scheme's options and optional tables. Each call reads
// afresh and reports its own failures; none throws to its caller.
#include "OptFieldKinds.h"

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace modGeneral {

// ---- Older scheme ("52A"): the options view of the kind (AR0005 / IC0380).
// Appends a row (optNumber, optName, optTable) for each field switched on; changed becomes true.
void Set_Optional52(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed);
// Appends only the fields switched on that no row has yet; changed is set when one is added.
void Check_Optional52(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed);
// True when the optional table holds the code; else "Invalid Entry" and false.
bool Valid_Optional52Code(const QString& code, const QString& table);
// The code's description in its optional table; "" when blank or unknown.
QString Return_Optional52Desc(const QString& code, const QString& table);

// ---- Newer scheme: the company's optional fields and their listed values.
QString Return_OptFieldDesc(const QString& optField);
// True when the field offers a list of values.
bool Has_OptFieldValuesList(const QString& optField);
bool Valid_OptFieldValue(const QString& optField, const QString& value);
QString Return_OptFieldValueDesc(const QString& optField, const QString& value);

} // namespace modGeneral

namespace optfields {

// One field of the kind's set-up view (AR0500 / IC0377).
struct FieldSetup {
    bool found = false;
    QString code; // as the ERP spells it, trimmed
    QString description;
    int type = 1;
    int length = 0;
    int decimals = 0;
    bool validate = false;
    QString defaultValue; // trimmed
    QVariant defaultDate;
};

// The set-up of a code (looked up as given: the callers trim or capitalise it); reported under
// procedure, found false after a failure.
FieldSetup readSetup(RecordKind kind, const QString& code, const QString& procedure);
// The fields the ERP adds to every new record (LOCATION 0, INITFLAG 1) in the view's order;
// ok false after a failure, with those read until then.
QList<FieldSetup> automaticFields(RecordKind kind, bool& ok);

} // namespace optfields
