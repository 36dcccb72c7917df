/*
 * Turns a text and its typed parameters into SQL plus an ordered value list, and runs that on the
 * connection. Both ways of executing, and the step that only hands the statement over, start
 * alike: clear the connection's errors, require it open, then let prepare() check and convert the
 * values, so a value that does not fit is reported before anything is sent. Results flow back
 * through readOutputs(), which writes into the same parameter list the inputs came from. A
 * parameter that goes both ways therefore starts the next run with the value the last one
 * returned, unless it is set again.
 */
#include "Command.h"

#include "ConnectionState.h"
#include "Recordset.h"

#include <cmath>

namespace adodb {
namespace {
const QString kSource = QStringLiteral("adodb.Command");
// numeric(19,4): 15 digits before the point.
constexpr double kLargestCurrency = 1e15;

bool returnsValue(ParameterDirection d) {
    return d != ParameterDirection::Input;
}
// InputOutput satisfies this test and returnsValue() alike: it is sent with the call and
// overwritten afterwards.
bool passesValue(ParameterDirection d) {
    return d == ParameterDirection::Input || d == ParameterDirection::InputOutput;
}
} // namespace

Command::Command(Connection& connection, const QString& text, CommandType type)
    : m_connection(&connection), m_text(text), m_type(type) {}

// Names are not checked for duplicates here; lookup by name finds the first. Appending may move
// the list's storage, so a reference taken earlier from parameter() must not be used after this.
int Command::createParameter(const QString& name, DataType type, ParameterDirection direction,
                             int size, const QVariant& value) {
    m_parameters.append(Parameter{name, type, direction, size, value});
    return int(m_parameters.size()) - 1;
}

Parameter& Command::parameter(int index) {
    if (index < 0 || index >= m_parameters.size())
        detail::throwError(adErrItemNotFound,
                           QString("[Bravanto] The command has no parameter %1.").arg(index),
                           kSource);
    return m_parameters[index];
}

Parameter& Command::parameter(const QString& name) {
    const QString folded = detail::fold(name);
    for (Parameter& p : m_parameters) {
        if (detail::fold(p.name) == folded) return p;
    }
    detail::throwError(adErrItemNotFound,
                       QString("[Bravanto] Item cannot be found: the command has no parameter "
                               "\"%1\".")
                           .arg(name),
                       kSource);
}

void Command::setParameterValue(const QString& name, const QVariant& value) {
    parameter(name).value = value;
}

QVariant Command::parameterValue(const QString& name) const {
    // The cast only lets the const method share the lookup, with its error for an unknown name;
    // nothing is changed and the value is returned as a copy.
    return const_cast<Command*>(this)->parameter(name).value;
}

namespace {

// A double or a text gives its decimals as they were written; other types already hold
// what they can.
bool isDecimalForm(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::QString;
}

// The statement to run and the values to bind, in order.
struct Prepared {
    QString sql;
    QVariantList values;
};

Prepared prepare(detail::ConnectionState& s, const QString& text, CommandType type,
                 const QList<Parameter>& parameters) {
    Prepared out;
    out.values.reserve(parameters.size());
    const bool procedure = type != CommandType::Text;
    QStringList named; // a procedure's call names its parameters; a text's places are its own
    for (const Parameter& p : parameters) {
        // Parameter names become part of the SQL text instead of being bound, so only identifiers
        // pass. The test stands before the direction is looked at, so output names must pass it
        // too.
        if (type == CommandType::StoredProc && !detail::isIdentifier(p.name))
            s.fail(adErrInvalidArgument,
                   QString("[Bravanto] \"%1\" is not a valid parameter name.").arg(p.name),
                   kSource);
        // A parameter that is only read back takes no placeholder: with an input, an output and
        // another input, two values are bound, to the first and second ?.
        if (!passesValue(p.direction)) continue;
        bool ok = false;
        // A null skips both range checks below. The limit itself is excluded: 999999999999999
        // passes, 1000000000000000 is refused.
        QVariant v = detail::convertTo(p.value, p.type, p.size, &ok);
        // No exact decimal column holds more than 15 digits before the point.
        if (ok && p.type == DataType::Decimal && !v.isNull())
            ok = std::abs(v.toDouble()) < kLargestCurrency;
        // A currency amount beyond what the 4-decimal money columns hold would be stored as it is
        // by SQLite, or rounded by PostgreSQL.
        if (ok && p.type == DataType::Currency && !v.isNull())
            ok = std::abs(v.toDouble()) < kLargestCurrency &&
                 (!isDecimalForm(p.value) || detail::decimalMisfit(p.value, 19, 4).isEmpty());
        if (!ok)
            s.fail(adErrDataConversion,
                   QString("[Bravanto] The value does not fit the parameter \"%1\" (%2).")
                       .arg(p.name, detail::typeName(p.type)),
                   kSource);
        out.values << std::move(v);
        // Quoted, as the functions' parameter names are stored folded to lower case and some
        // (desc) are reserved words.
        if (procedure) named << "\"" + p.name.toLower() + "\" => ?";
    }
    if (!procedure) {
        out.sql = text;
        return out;
    }
    if (s.engine != eDBSQLServer)
        s.fail(
            adErrFeatureNotAvailable,
            QString("[Bravanto][SQLite] This engine has no stored procedures (\"%1\").").arg(text),
            kSource);
    if (!detail::isIdentifier(text))
        s.fail(adErrInvalidArgument,
               QString("[Bravanto] \"%1\" is not a valid procedure name.").arg(text), kSource);
    // For get_price with inputs Id and Qty this gives SELECT * FROM get_price("id" => ?, "qty" =>
    // ?). Names and values were appended in the same pass, so each ? meets its own value. Without
    // inputs the parentheses stay empty.
    out.sql = "SELECT * FROM " + text + "(" + named.join(", ") + ")";
    return out;
}

// Output parameters come back as the columns of the same names in the first row.
void readOutputs(QList<Parameter>& parameters, Recordset& rows) {
    bool any = false;
    for (const Parameter& p : parameters)
        any = any || returnsValue(p.direction);
    // With no row to read, the output parameters keep the values they had before the call.
    if (!any || rows.bof() || rows.eof()) return;
    for (Parameter& p : parameters) {
        if (!returnsValue(p.direction) || !rows.hasField(p.name)) continue;
        bool ok = false;
        const QVariant raw = rows.field(p.name).value();
        // Size 0 means no limit, so a returned text is not cut to the parameter's declared size.
        QVariant v = detail::convertTo(raw, p.type, 0, &ok);
        // A value that does not convert is kept as the database gave it; the call has already run,
        // so no error is raised for it.
        p.value = ok ? v : raw;
    }
}

} // namespace

void Command::statement(QString* sql, QVariantList* values) const {
    const auto& state = m_connection->state();
    state->clearErrors();
    state->requireOpen(kSource);
    // Prepared into a local first: when a check throws, the caller's two variables are still
    // untouched.
    Prepared prepared = prepare(*state, m_text, m_type, m_parameters);
    *sql = std::move(prepared.sql);
    *values = std::move(prepared.values);
}

Recordset Command::execute(LockType lock) {
    const auto& state = m_connection->state();
    state->clearErrors();
    state->requireOpen(kSource);
    const Prepared prepared = prepare(*state, m_text, m_type, m_parameters);
    Recordset rows;
    rows.open(prepared.sql, *m_connection, lock, prepared.values);
    if (m_type == CommandType::StoredProc) rows.setSourceProcedure(m_text);
    readOutputs(m_parameters, rows);
    // The caller receives the set on its first row, ready to read; an empty set has no row to move
    // to.
    if (!rows.bof()) rows.moveFirst();
    return rows;
}

long long Command::executeNoRecords() {
    const auto& state = m_connection->state();
    state->clearErrors();
    state->requireOpen(kSource);
    const Prepared prepared = prepare(*state, m_text, m_type, m_parameters);
    bool wantsOutputs = false;
    for (const Parameter& p : m_parameters)
        wantsOutputs = wantsOutputs || returnsValue(p.direction);
    // Without outputs there is nothing to read back, so the statement runs directly and no record
    // set is opened.
    if (!wantsOutputs) {
        detail::Statement q = state->run(prepared.sql, prepared.values, kSource);
        state->finish(q, kSource);
        return q->numRowsAffected();
    }
    // Outputs arrive as result columns, so the rows must be opened to reach them; the number
    // returned is then the set's record count.
    Recordset rows;
    rows.open(prepared.sql, *m_connection, LockType::ReadOnly, prepared.values);
    readOutputs(m_parameters, rows);
    return rows.recordCount();
}

} // namespace adodb
