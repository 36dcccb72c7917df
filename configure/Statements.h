#pragma once
// Statements of the library on the quote database: a query is the setup library's function on
// engine 1 (named parameters) and a parameterised statement on engine 2, with one parameter
// list. A query without a function runs its statement on both engines. Another engine code
// fails as a command without text.

#include "Context.h"

#include "platform/db/Recordset.h"
#include "platform/db/Types.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace configure::statements {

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

inline Query text(const QString& statement, Params params = {}) {
    return {QString(), statement, std::move(params)};
}

adodb::Recordset open(const Context& context, const Query& query,
                      adodb::LockType lock = adodb::LockType::ReadOnly);
long long execute(const Context& context, const Query& query);
// Inserts one row and gives its key (0 when no row was inserted).
int insert(const Context& context, const Query& query, const QString& key);

} // namespace configure::statements
