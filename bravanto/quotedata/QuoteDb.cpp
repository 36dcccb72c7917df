#include "QuoteDb.h"

#include "bravanto/Globals.h"

#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"

namespace quotedb {

namespace {

bool callsFunction(const Query& query) {
    return g_intEngine == adodb::eDBSQLServer && !query.function.isEmpty();
}

adodb::Command command(const Query& query) {
    const bool function = callsFunction(query);
    QString text;
    if (g_intEngine == adodb::eDBSQLServer || g_intEngine == adodb::eDBPervasive)
        text = function ? query.function : query.statement;
    if (text.isEmpty())
        throw adodb::Error(adodb::adErrCommand,
                           QStringLiteral("Command text was not set for the command object."));
    adodb::Command cmd(quoteConnection(), text,
                       function ? adodb::CommandType::StoredProc : adodb::CommandType::Text);
    for (const Param& p : query.params)
        cmd.createParameter(p.name, p.type, adodb::ParameterDirection::Input, p.size, p.value);
    return cmd;
}

} // namespace

adodb::Recordset open(const Query& query, adodb::LockType lock) {
    adodb::Command cmd = command(query);
    adodb::Recordset rs;
    rs.open(cmd, lock);
    return rs;
}

long long execute(const Query& query) {
    adodb::Command cmd = command(query);
    return cmd.executeNoRecords();
}

int insert(const Query& query, const QString& key) {
    adodb::Command cmd = command(query);
    if (cmd.commandType() == adodb::CommandType::StoredProc) {
        cmd.createParameter(key, adodb::DataType::Integer, adodb::ParameterDirection::Output);
        cmd.executeNoRecords();
        return runtime::toLong(cmd.parameterValue(key));
    }
    if (g_intEngine == adodb::eDBSQLServer) {
        // The server numbers the row in the statement itself.
        cmd.setCommandText(cmd.commandText() + QStringLiteral(" RETURNING ") + key);
        adodb::Recordset row = cmd.execute();
        return row.eof() ? 0 : row.field(key).toInt();
    }
    if (cmd.executeNoRecords() < 1) return 0;
    return runtime::toLong(quoteConnection().lastInsertId());
}

Param dateParam(const QString& name, const QVariant& value) {
    QDateTime when;
    if (!runtime::isNull(value)) {
        if (value.typeId() == QMetaType::QDate)
            when = value.toDate().startOfDay();
        else
            when = value.toDateTime();
    }
    if (!when.isValid()) when = runtime::missingDate().startOfDay();
    if (g_intEngine == adodb::eDBPervasive) return {name, adodb::DataType::Date, 0, when.date()};
    return {name, adodb::DataType::DateTime, 0, when};
}

} // namespace quotedb
