/*
 * Converts a database field to the type of the record member it fills. readMember visits the
 * member pointer and the compiler picks the overload, so a type added to Member needs a readValue
 * as well.
 */
#include "RecordColumns.h"

#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

namespace common {

bool readValue(const adodb::Field& field, QString& target) {
    if (field.isNull()) return false;
    target = runtime::toText(field.value());
    return true;
}

bool readValue(const adodb::Field& field, int& target) {
    if (field.isNull()) return false;
    target = runtime::toLong(field.value());
    return true;
}

bool readValue(const adodb::Field& field, short& target) {
    if (field.isNull()) return false;
    // Converted by CInt rather than a cast, so 40000 fails instead of wrapping round.
    target = runtime::CInt(runtime::toNumber(field.value()));
    return true;
}

bool readValue(const adodb::Field& field, double& target) {
    if (field.isNull()) return false;
    target = runtime::toNumber(field.value());
    return true;
}

bool readValue(const adodb::Field& field, bool& target) {
    if (field.isNull()) return false;
    target = runtime::toBool(field.value());
    return true;
}

bool readValue(const adodb::Field& field, QDateTime& target) {
    if (field.isNull()) return false;
    const QDateTime v = field.toDateTime();
    if (v.isValid()) target = v;
    // True means the field was not Null, even if the target was left unchanged.
    return true;
}

} // namespace common
