#include "ErpIntent.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"

#include "platform/runtime/Null.h"

namespace transfer::intent {

namespace {

quotedb::Params key(Kind kind, int documentId, const QString& name) {
    // A document without a name has the empty one: the key's columns hold no Null.
    const QString trimmed = name.trimmed();
    return {{"eiKind", adodb::DataType::SmallInt, 0, int(kind)},
            {"eiDocID", adodb::DataType::Integer, 0, documentId},
            {"eiName", adodb::DataType::Text, 20, trimmed.isNull() ? QStringLiteral("") : trimmed}};
}

const char kWhere[] = " WHERE (eiKind=? AND eiDocID=? AND eiName=?)";

} // namespace

std::optional<Record> find(Kind kind, int documentId, const QString& name) {
    adodb::Recordset rs = quotedb::open(quotedb::text(
        QStringLiteral("SELECT eiNumber, eiCustomer, eiState FROM ErpIntent") + kWhere,
        key(kind, documentId, name)));
    if (rs.eof()) return std::nullopt;
    Record r;
    r.number = runtime::toText(rs.value("eiNumber")).trimmed();
    r.customer = runtime::toText(rs.value("eiCustomer")).trimmed();
    r.state =
        runtime::toLong(rs.value("eiState")) == int(State::Made) ? State::Made : State::Sending;
    return r;
}

void write(Kind kind, int documentId, const QString& name, const QString& number,
           const QString& customer) {
    // One statement, whole by itself: a record left by an earlier run is replaced in it.
    quotedb::Params params = key(kind, documentId, name);
    params << quotedb::Param{"eiNumber", adodb::DataType::Text, 50, number.trimmed()}
           << quotedb::Param{"eiCustomer", adodb::DataType::Text, 20, customer.trimmed()};
    quotedb::execute(quotedb::text(
        "INSERT INTO ErpIntent (eiKind, eiDocID, eiName, eiNumber, eiCustomer, eiState) "
        "VALUES (?, ?, ?, ?, ?, 0) ON CONFLICT (eiKind, eiDocID, eiName) DO UPDATE SET "
        "eiNumber = excluded.eiNumber, eiCustomer = excluded.eiCustomer, eiState = 0",
        params));
}

void setMade(Kind kind, int documentId, const QString& name) {
    quotedb::execute(quotedb::text(QStringLiteral("UPDATE ErpIntent SET eiState=1") + kWhere,
                                   key(kind, documentId, name)));
}

void remove(Kind kind, int documentId, const QString& name) {
    quotedb::execute(quotedb::text(QStringLiteral("DELETE FROM ErpIntent") + kWhere,
                                   key(kind, documentId, name)));
}

} // namespace transfer::intent
