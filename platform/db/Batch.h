#pragma once
#include "Connection.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace adodb {

class Command;

// Statements that change rows, sent together: on PostgreSQL a few hundred go to the server in
// one round trip instead of one each; on SQLite they run one after the other. They run in order,
// each with its values bound to its ? placeholders, as executing them one by one would; the first
// that fails stops the rest and throws. Run them inside a transaction: outside one, what ran
// before a failure stays on SQLite, while PostgreSQL keeps none of each group sent together.
class Batch {
public:
    explicit Batch(Connection& connection) : m_connection(&connection) {}

    void add(const QString& sql, const QVariantList& values = {});
    // The command's statement with its parameters' values now, checked and converted as
    // executing it would (a stored procedure's output parameters are not read back).
    void add(const Command& command);
    int size() const { return int(m_statements.size()); }
    bool isEmpty() const { return m_statements.empty(); }

    // Runs the statements and empties the batch; the rows each changed, in order (-1 when the
    // engine does not say). On PostgreSQL a read among them counts the rows it read. On failure
    // the batch is emptied too.
    std::vector<long long> execute();
    // The position of the statement that failed in the last execute(), -1 when none did.
    int failedAt() const { return m_failedAt; }
    // The first value of the first row each statement of the last execute() gave back (a read,
    // or a write with RETURNING), in order; null for one that gave none. Statements sent
    // together to PostgreSQL give it as its text.
    const QVariantList& firstValues() const { return m_firstValues; }
    Connection& connection() const { return *m_connection; }

private:
    struct Statement {
        QString sql;
        QVariantList values;
    };
    Connection* m_connection;
    std::vector<Statement> m_statements;
    int m_failedAt = -1;
    QVariantList m_firstValues;
};

} // namespace adodb
