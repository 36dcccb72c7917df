#pragma once
// The ERP's side of the optional fields of own customers, items and quotes: the set-up of the
// fields of a record kind. The look-ups of values, lists and optional tables are the ERP export's
// (bravanto/transfer/modGeneral_export.h). Each call reads afresh and reports its own
// failures; none throws to its caller.
#include "OptFieldKinds.h"

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace modGeneral {

// ---- Older scheme ("52A"): the options of the kind (AR0005 / IC0380 / OE0480), through the ERP
// export's procedures of that kind.
void Set_Optional52(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed);
void Check_Optional52(optfields::RecordKind kind, adodb::Recordset& rows, bool& changed);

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
    bool required = false;
    QString defaultValue; // trimmed
    QVariant defaultDate;
};

// The set-up of a code (looked up as given: the callers trim or capitalise it); reported under
// procedure, found false after a failure.
FieldSetup readSetup(RecordKind kind, const QString& code, const QString& procedure);
// The fields the ERP adds to every new record (INITFLAG 1 at the kind's LOCATION) in the view's
// order; ok false after a failure, with those read until then.
QList<FieldSetup> automaticFields(RecordKind kind, bool& ok);
// The ERP's descriptions of the codes (trimmed; "" for a code not found), each read by its key
// through one view; a failure is reported and leaves the rest "".
QStringList fieldDescriptions(const QStringList& codes);

} // namespace optfields
