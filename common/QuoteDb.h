#pragma once
// The one way into a quote database, for the program and every library: a query is the setup
// library's function on engine 1 (PostgreSQL, called with named parameters) and a
// parameterised statement on engine 2 (SQLite), with one parameter list for both. A query
// without a function runs its statement on both engines. On any other engine code nothing
// runs: it fails as a command without text.

#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace adodb {
class Batch;
class Connection;
} // namespace adodb

namespace quotedb {

// One input: by its name to the function, by its place to the statement's ? markers. Texts
// longer than size are cut to it (0: never cut; codes a user types are not cut, so an
// over-long code finds nothing rather than another row by its first characters).
struct Param {
    QString name;
    adodb::DataType type = adodb::DataType::Text;
    int size = 0;
    QVariant value;
};
using Params = QList<Param>;

struct Query {
    QString function;  // engine 1; empty: the statement there too
    QString statement; // engine 2
    Params params;
};

// A query whose statement is the same on both engines.
inline Query text(const QString& statement, Params params = {}) {
    return {QString(), statement, std::move(params)};
}

// The quote database a query runs on: its open connection and its engine code. The caller
// owns the connection.
struct Database {
    adodb::Connection& connection;
    int engine = adodb::eDBNone;
};

// The query's rows, as a new set connected to the database.
adodb::Recordset open(const Database& db, const Query& query,
                      adodb::LockType lock = adodb::LockType::ReadOnly);
// Runs the query for what it does; the rows it changed (-1 when not known).
long long execute(const Database& db, const Query& query);
// Adds the query to statements sent to the database together (see adodb::Batch), to run as
// execute() would run it.
void add(adodb::Batch& batch, const Database& db, const Query& query);
// Runs a query that inserts one row; the new row's key: the function's output parameter of
// that name, or the key the statement's row was given. 0 when no row was inserted.
int insert(const Database& db, const Query& query, const QString& key);

// A date going into a statement: the date and time on engine 1, the day on engine 2 (stored
// as "yyyy-MM-dd"). Null (and no date at all) goes in as 31 December 1899, shown as blank.
Param dateParam(int engine, const QString& name, const QVariant& value);

// A column's value as text, the same on both engines: a number plainly, without grouping or
// trailing zeros, with the regional decimal sign; a date in the regional short form; any other
// value trimmed. "" for Null.
QString fieldText(const adodb::Field& field);

} // namespace quotedb
