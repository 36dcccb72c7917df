#pragma once
#include "Connection.h"
#include "Recordset.h"
#include "Types.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace adodb {

class Recordset;

struct Parameter {
    QString name;
    DataType type = DataType::Text;
    ParameterDirection direction = ParameterDirection::Input;
    int size = 0; // texts longer than this are cut (0: no limit)
    QVariant value;
};

// A statement or stored-procedure call with typed parameters.
// Text kind: the parameters are bound in order to the ? placeholders.
// Stored-procedure kind (PostgreSQL only): calls the function of that name with named
// notation, passing the input parameters; the output parameters are read back from the
// result columns of the same names. SQLite has no procedures: executing one is an error.
class Command {
public:
    explicit Command(Connection& connection, const QString& text = {},
                     CommandType type = CommandType::Text);

    void setCommandText(const QString& text) { m_text = text; }
    QString commandText() const { return m_text; }
    void setCommandType(CommandType type) { m_type = type; }
    CommandType commandType() const { return m_type; }

    // Appends a parameter; returns its index. Names of stored-procedure parameters must be
    // identifiers ([A-Za-z_][A-Za-z0-9_]*).
    int createParameter(const QString& name, DataType type,
                        ParameterDirection direction = ParameterDirection::Input, int size = 0,
                        const QVariant& value = {});
    int parameterCount() const { return int(m_parameters.size()); }
    // By index or by name (case-insensitive); unknown names throw adErrItemNotFound.
    Parameter& parameter(int index);
    Parameter& parameter(const QString& name);
    void setParameterValue(const QString& name, const QVariant& value);
    QVariant parameterValue(const QString& name) const;
    void clearParameters() { m_parameters.clear(); }

    // Runs the command and returns its rows (an empty, field-less set when it returns none).
    Recordset execute(LockType lock = LockType::ReadOnly);
    // Runs the command without keeping rows (adExecuteNoRecords); returns the rows changed
    // (-1 when unknown). Output parameters are still read back.
    long long executeNoRecords();

    Connection& connection() const { return *m_connection; }

private:
    friend class Batch;
    // The statement executing the command runs and the values it binds, checked and converted.
    void statement(QString* sql, QVariantList* values) const;

    Connection* m_connection;
    QString m_text;
    CommandType m_type;
    QList<Parameter> m_parameters;
};

} // namespace adodb
