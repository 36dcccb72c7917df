#pragma once
// The stored optional rows of an own customer or item (tables OptionalAR52/IC52 of the older
// scheme, OptFieldAR/IC of the newer), one statement per row. Each call throws on a failure,
// for its caller's reporter.
#include "OptFieldKinds.h"

#include "bravanto/quotedata/QuoteDb.h"
#include "platform/db/Recordset.h"

#include <QList>

namespace optfields {

// The rows of the owner (id 0 for a record not stored yet: none), older scheme by optNumber,
// newer by OptField, as a detached set that takes changes and new rows in memory.
adodb::Recordset readRows(RecordKind kind, Scheme scheme, int ownerId);

// Writes the current row of the set: a new row by its owner id, a stored one by its key. Texts
// are cut to their columns; the newer scheme's code to 12 characters.
void insertRow(RecordKind kind, Scheme scheme, adodb::Recordset& rows);
void updateRow(RecordKind kind, Scheme scheme, adodb::Recordset& rows);

// The newer scheme's row of the owner with that code.
quotedb::Query deleteFieldQuery(RecordKind kind, int ownerId, const QString& code);
// Every optional row of the owner, in both schemes.
QList<quotedb::Query> deleteAllQueries(RecordKind kind, int ownerId);

} // namespace optfields
