#pragma once
#include <QString>

namespace erp::sim {

// The text of the entry that a lock by another task leaves in the error list.
inline constexpr char kLockedDescription[] =
    "Another task has locked the database. Try again later.";

// What the simulated ERP throws when it refuses an operation; its client turns it into the
// ERP's error. A refusal raised through Session::fail has already been entered in the error list.
struct Refusal {
    enum Kind { Refused, TypeMismatch };
    Kind kind = Refused;
    QString description;
    bool locked = false;
};

} // namespace erp::sim
