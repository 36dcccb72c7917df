#pragma once

#include <Qt>

// Codes shared by the data-access layer and its callers.
namespace adodb {

// The engine of a quote database. The codes are stored in company slots and chosen
// statements by them: 1 is the shared server engine (PostgreSQL here), 2 the embedded one
// (SQLite here).
enum Engine : int { eDBNone = 0, eDBSQLServer = 1, eDBPervasive = 2 };

// How the engine's text columns compare: the server engine without regard to case.
inline Qt::CaseSensitivity textComparison(int engine) {
    return engine == eDBSQLServer ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Value types of fields and command parameters.
enum class DataType {
    Empty,    // not known (a computed column with no rows yet)
    Text,     // variable-length text; a size cuts parameter values
    SmallInt, // 16-bit integer
    Integer,  // 32-bit integer
    BigInt,   // 64-bit integer
    Double,   // double precision
    Currency, // fixed point with 4 decimals
    Decimal,  // exact decimal
    Date,
    DateTime,
    Boolean,
    Binary,
};

enum class CommandType { Text, StoredProc };

enum class ParameterDirection { Input, Output, InputOutput, ReturnValue };

// ReadOnly refuses every change; Optimistic allows changes, written back to the table when
// the set is connected, kept in memory when it is detached.
enum class LockType { ReadOnly, Optimistic };

enum class SearchDirection { Forward, Backward };

// Special values of Recordset::absolutePosition().
enum Position : int { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };

} // namespace adodb
