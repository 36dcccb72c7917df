/*
 * Turns a query into a command on the quote database and runs it in one of three ways: for a
 * recordset, without records, or as an insert that gives the new key. Each way builds its command
 * through the same helper, which picks the text by engine and binds the parameters in list order.
 * Nothing is caught here, so failures reach the caller as exceptions.
 */
#include "Statements.h"

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/runtime/Null.h"

namespace configure::statements {

namespace {

bool callsFunction(const Context& context, const Query& query) {
    return context.engine == adodb::eDBSQLServer && !query.function.isEmpty();
}

adodb::Command command(const Context& context, const Query& query) {
    const bool function = callsFunction(context, query);
    QString text;
    if (context.engine == adodb::eDBSQLServer || context.engine == adodb::eDBPervasive)
        text = function ? query.function : query.statement;
    // Reached with an unknown engine code, and also when the text chosen for a known engine is
    // empty.
    if (text.isEmpty())
        throw adodb::Error(adodb::adErrCommand,
                           QStringLiteral("Command text was not set for the command object."));
    adodb::Command cmd(context.quoteConnection(), text,
                       function ? adodb::CommandType::StoredProc : adodb::CommandType::Text);
    for (const Param& p : query.params)
        cmd.createParameter(p.name, p.type, adodb::ParameterDirection::Input, p.size, p.value);
    return cmd;
}

} // namespace

adodb::Recordset open(const Context& context, const Query& query, adodb::LockType lock) {
    adodb::Command cmd = command(context, query);
    adodb::Recordset rs;
    rs.open(cmd, lock);
    return rs;
}

long long execute(const Context& context, const Query& query) {
    adodb::Command cmd = command(context, query);
    return cmd.executeNoRecords();
}

int insert(const Context& context, const Query& query, const QString& key) {
    adodb::Command cmd = command(context, query);
    if (context.engine == adodb::eDBSQLServer) {
        // The clause is appended to the command's text, so the query must carry a statement here,
        // not a function.
        cmd.setCommandText(cmd.commandText() + QStringLiteral(" RETURNING ") + key);
        adodb::Recordset row = cmd.execute();
        return row.eof() ? 0 : row.field(key).toInt();
    }
    // The last id is asked only after a row was counted; otherwise it could belong to an earlier
    // insert on this connection.
    if (cmd.executeNoRecords() < 1) return 0;
    return int(runtime::toLong(context.quoteConnection().lastInsertId()));
}

} // namespace configure::statements
