#include "Batch.h"

#include "Command.h"
#include "ConnectionState.h"
#include "Postgres.h"

namespace adodb {
namespace {
const QString kSource = QStringLiteral("adodb.Batch");
}

void Batch::add(const QString& sql, const QVariantList& values) {
    m_statements.push_back({sql, values});
}

void Batch::add(const Command& command) {
    if (&command.connection() != m_connection)
        detail::throwError(adErrInvalidArgument,
                           "[Bravanto] The command runs on another connection than the batch.",
                           kSource);
    Statement s;
    command.statement(&s.sql, &s.values);
    m_statements.push_back(std::move(s));
}

std::vector<long long> Batch::execute() {
    std::vector<Statement> statements;
    statements.swap(m_statements);
    m_failedAt = -1;
    m_firstValues.clear();
    detail::ConnectionState& s = *m_connection->state();
    s.clearErrors();
    s.requireOpen(kSource);
    // Nothing runs when a value cannot be stored.
    for (const Statement& statement : statements) {
        for (const QVariant& v : statement.values)
            s.requireStorable(v, kSource);
    }
    if (s.engine == eDBSQLServer && statements.size() > 1) {
        std::vector<QVariantList> values(statements.size());
        std::vector<detail::pg::Pipelined> pipelined;
        pipelined.reserve(statements.size());
        for (size_t i = 0; i < statements.size(); ++i) {
            for (const QVariant& v : statements[i].values)
                values[i] << s.toDriver(v);
            pipelined.push_back({&statements[i].sql, &values[i]});
        }
        // Freeing kept statements is itself a statement, which a failed transaction refuses.
        if (s.failedLevel == 0) s.statements.freeSetAside();
        const detail::pg::PipelineOutcome outcome = detail::pg::runPipelined(s.db, pipelined);
        if (outcome.ran) {
            s.statementsRun += statements.size();
            if (s.observer)
                for (const Statement& statement : statements)
                    s.observer(statement.sql, statement.values);
            if (outcome.error) {
                // Those before it ran; it is the next.
                m_failedAt = int(outcome.counts.size());
                s.failQt(*outcome.error, kSource);
            }
            m_firstValues = outcome.firstValues;
            return outcome.counts;
        }
    }
    std::vector<long long> counts;
    counts.reserve(statements.size());
    QVariantList values;
    for (const Statement& statement : statements) {
        m_failedAt = int(counts.size());
        detail::Statement q = s.run(statement.sql, statement.values, kSource);
        const bool rows = q->isSelect() && s.next(q, kSource);
        QVariant first = rows ? q->value(0) : QVariant();
        s.finish(q, kSource);
        counts.push_back(q->numRowsAffected());
        values << first;
    }
    m_failedAt = -1;
    m_firstValues = std::move(values);
    return counts;
}

} // namespace adodb
