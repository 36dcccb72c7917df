#pragma once
// Internal to the data-access layer: what it asks of PostgreSQL's client library under Qt's
// driver, for what the driver does not offer.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

namespace adodb::detail::pg {

// The command tag the server answered a statement with ("COMMIT", "ROLLBACK", "UPDATE 3"…);
// empty when the query is not one of the PostgreSQL driver.
QString commandTag(const QSqlQuery& q);

// Watches the session of a connection just opened for the server's word that it is ending it
// (the message a terminated or shut-down session gets before its socket closes): *ending is set
// when it comes. ending must outlive the connection.
void watchForEnd(const QSqlDatabase& db, bool* ending);
// False when the server has ended the session: looked for without waiting and without a round
// trip, by reading what the server sent meanwhile, if anything. ending is the flag watchForEnd
// set. True where it cannot tell (not a connection of the PostgreSQL driver).
bool sessionAlive(const QSqlDatabase& db, const bool& ending);

// A statement with ? placeholders and the values for them, as handed to the driver.
struct Pipelined {
    const QString* sql;
    const QVariantList* values;
};

struct PipelineOutcome {
    bool ran = false;               // false: the connection cannot pipeline; nothing was sent
    std::vector<long long> counts;  // rows changed by each statement that ran, in order
    QVariantList firstValues;       // the first value each gave back, as text; null for none
    std::optional<QSqlError> error; // the first failure; the statements after it did not run
};

// Runs the statements in order, sent together and answered together (a round trip for up to a
// few hundred of them) instead of one round trip each. Runs of the same statement are parsed
// once. Results of an earlier statement not read yet are dropped, as the driver drops them.
PipelineOutcome runPipelined(const QSqlDatabase& db, const std::vector<Pipelined>& statements);

// The statement with its ? placeholders numbered $1, $2… (none inside quotes); *count gets
// how many.
QByteArray numberedPlaceholders(const QString& sql, int* count);

} // namespace adodb::detail::pg
