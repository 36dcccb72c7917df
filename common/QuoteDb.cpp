/*
 * Runs queries on a quote database whichever engine holds it. The calls that open, execute, batch
 * or insert all get their command from one builder, which chooses between function and statement
 * and binds the inputs; insert then adds what it needs to learn the new row's key. dateParam and
 * fieldText treat the values going in and coming out.
 */
#include "QuoteDb.h"

#include "platform/db/Batch.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <QLocale>

namespace quotedb {

namespace {

bool callsFunction(const Database& db, const Query& query) {
    return db.engine == adodb::eDBSQLServer && !query.function.isEmpty();
}

adodb::Command command(const Database& db, const Query& query) {
    const bool function = callsFunction(db, query);
    QString text;
    if (db.engine == adodb::eDBSQLServer || db.engine == adodb::eDBPervasive)
        text = function ? query.function : query.statement;
    // Also reached when the engine is known but the query has no statement for it, so the failure
    // comes before anything is sent.
    if (text.isEmpty())
        throw adodb::Error(adodb::adErrCommand,
                           QStringLiteral("Command text was not set for the command object."));
    adodb::Command cmd(db.connection, text,
                       function ? adodb::CommandType::StoredProc : adodb::CommandType::Text);
    // The list order is kept because a statement matches its ? markers by place.
    for (const Param& p : query.params)
        cmd.createParameter(p.name, p.type, adodb::ParameterDirection::Input, p.size, p.value);
    return cmd;
}

} // namespace

adodb::Recordset open(const Database& db, const Query& query, adodb::LockType lock) {
    adodb::Command cmd = command(db, query);
    adodb::Recordset rs;
    rs.open(cmd, lock);
    return rs;
}

long long execute(const Database& db, const Query& query) {
    adodb::Command cmd = command(db, query);
    return cmd.executeNoRecords();
}

void add(adodb::Batch& batch, const Database& db, const Query& query) {
    batch.add(command(db, query));
}

int insert(const Database& db, const Query& query, const QString& key) {
    adodb::Command cmd = command(db, query);
    if (cmd.commandType() == adodb::CommandType::StoredProc) {
        // The output parameter follows the inputs and has a value only after the call has run.
        cmd.createParameter(key, adodb::DataType::Integer, adodb::ParameterDirection::Output);
        cmd.executeNoRecords();
        return runtime::toLong(cmd.parameterValue(key));
    }
    if (db.engine == adodb::eDBSQLServer) {
        // The server numbers the row in the statement itself.
        cmd.setCommandText(cmd.commandText() + QStringLiteral(" RETURNING ") + key);
        adodb::Recordset row = cmd.execute();
        return row.eof() ? 0 : row.field(key).toInt();
    }
    // The count is tested first because the connection's last key may still be that of an earlier
    // insert. An unknown count, -1, gives 0 too.
    if (cmd.executeNoRecords() < 1) return 0;
    return runtime::toLong(db.connection.lastInsertId());
}

Param dateParam(int engine, const QString& name, const QVariant& value) {
    QDateTime when;
    if (!runtime::isNull(value)) {
        if (value.typeId() == QMetaType::QDate)
            when = value.toDate().startOfDay();
        else
            when = value.toDateTime();
    }
    // Catches Null as well as a value that yields no valid date, such as unreadable text.
    if (!when.isValid()) when = runtime::missingDate().startOfDay();
    if (engine == adodb::eDBPervasive) return {name, adodb::DataType::Date, 0, when.date()};
    return {name, adodb::DataType::DateTime, 0, when};
}

QString fieldText(const adodb::Field& field) {
    const QVariant value = field.value();
    if (runtime::isNull(value)) return QString();
    switch (field.type()) {
    case adodb::DataType::Double:
    case adodb::DataType::Currency:
    case adodb::DataType::Decimal:
        return runtime::numberText(runtime::toNumber(value), QLocale());
    case adodb::DataType::Date:
    case adodb::DataType::DateTime:
        // The time of day is dropped from the text.
        return runtime::shortDate(value.toDate());
    default:
        return runtime::toText(value).trimmed();
    }
}

} // namespace quotedb
