#pragma once
// The members of a record that the columns of a quote-database row fill, and reading a row's
// fields into them. The program's column tables and the report library's share it.

#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <variant>

namespace common {

template <class R>
using Member =
    std::variant<QString R::*, int R::*, short R::*, double R::*, bool R::*, QDateTime R::*>;

// A field into a member. A Null field leaves the member as it was and gives false; a number
// beyond a whole member's range fails (runtime::Error).
bool readValue(const adodb::Field& field, QString& target); // as stored
bool readValue(const adodb::Field& field, int& target);
bool readValue(const adodb::Field& field, short& target);
bool readValue(const adodb::Field& field, double& target);
bool readValue(const adodb::Field& field, bool& target);
bool readValue(const adodb::Field& field, QDateTime& target); // an invalid date changes nothing

// The named field of the set's current row into the record's member.
template <class R>
bool readMember(adodb::Recordset& rs, const char* name, const Member<R>& member, R& record) {
    const adodb::Field field = rs.field(QLatin1String(name));
    return std::visit([&](auto m) { return readValue(field, record.*m); }, member);
}

} // namespace common
