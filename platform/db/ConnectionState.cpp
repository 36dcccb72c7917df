#include "ConnectionState.h"

#include "Postgres.h"

#include <QRegularExpression>
#include <cmath>

#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace adodb::detail {
namespace {

// SQLite result codes (the low byte of the extended code).
constexpr int kSqliteError = 1;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteConstraint = 19;

// The server's own message, without the statement it quotes (its LINE context shows the SQL and
// the values bound into it) and without the severity and detail lines.
QString primaryMessage(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    text = text.section('\n', 0, 0).trimmed();
    for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"}) {
        if (text.startsWith(QLatin1String(severity))) return text.mid(6).trimmed();
    }
    return text;
}

// PostgreSQL: the server ended the session or the link to it broke.
bool meansLostConnection(const QString& sqlState, const QString& text) {
    if (sqlState.startsWith("57P") || sqlState.startsWith("08")) return true;
    for (const char* sign : {"server closed the connection", "no connection to the server",
                             "connection to server was lost", "could not receive data from server",
                             "could not send data to server", "terminating connection"}) {
        if (text.contains(QLatin1String(sign))) return true;
    }
    return false;
}

thread_local std::vector<ConnectionState*> t_openTransactions;

} // namespace

ConnectionState* innermostTransaction() {
    return t_openTransactions.empty() ? nullptr : t_openTransactions.back();
}

void transactionStarted(ConnectionState* state) {
    t_openTransactions.push_back(state);
}

void transactionEnded(ConnectionState* state) {
    std::erase(t_openTransactions, state);
}

void ConnectionState::journal(std::function<void()> undo) {
    Q_ASSERT(transactionDepth > 0);
    undoSteps.push_back({transactionDepth, std::move(undo)});
}

void ConnectionState::undoAbove(int level) {
    while (!undoSteps.empty() && undoSteps.back().level > level) {
        const std::function<void()> undo = std::move(undoSteps.back().undo);
        undoSteps.pop_back();
        undo();
    }
}

void ConnectionState::keepAt(int level) {
    if (level == 0) {
        undoSteps.clear();
        return;
    }
    for (auto it = undoSteps.rbegin(); it != undoSteps.rend() && it->level > level; ++it)
        it->level = level;
}

QString ConnectionState::tag() const {
    return engine == eDBPervasive ? QStringLiteral("[Bravanto][SQLite]")
                                  : QStringLiteral("[Bravanto][PostgreSQL]");
}

ErrorEntry ConnectionState::entryFromQt(const QSqlError& error, const QString& source) const {
    ErrorEntry e;
    e.source = source;
    const QString text = primaryMessage(error);
    e.description = tag() + " " + text;
    const QString code = error.nativeErrorCode();
    if (engine == eDBPervasive) {
        bool ok = false;
        const int native = code.toInt(&ok);
        e.nativeError = ok ? native : 0;
        switch (native & 0xff) {
        case kSqliteConstraint:
            e.number = adErrIntegrity;
            e.sqlState = QStringLiteral("23000");
            break;
        case kSqliteBusy:
        case kSqliteLocked:
            e.number = adErrProvider;
            e.sqlState = QStringLiteral("HYT00");
            break;
        case kSqliteError:
            e.number = adErrCommand;
            e.sqlState = QStringLiteral("42000");
            break;
        default:
            e.number = adErrProvider;
            e.sqlState = QStringLiteral("HY000");
        }
    } else {
        // The driver gives the SQLSTATE as the native code.
        e.sqlState = code;
        if (code.startsWith("23"))
            e.number = adErrIntegrity;
        else if (code.startsWith("08") || code.startsWith("28") || code.startsWith("3D"))
            e.number = adErrDataSource;
        else if (code.isEmpty() || code.startsWith("55") || code.startsWith("40") ||
                 code.startsWith("57") || code.startsWith("58") || code.startsWith("XX"))
            e.number = adErrProvider;
        else
            e.number = adErrCommand;
    }
    return e;
}

void ConnectionState::fail(const ErrorList& entries) {
    errors = entries;
    throw Error(entries);
}

void ConnectionState::fail(long number, const QString& description, const QString& source) {
    fail(ErrorList{makeEntry(number, description, source)});
}

void ConnectionState::failQt(const QSqlError& error, const QString& source) {
    ErrorEntry entry = entryFromQt(error, source);
    // The server has spoilt the transaction from that level on: only a rollback of the level
    // mends it, and a commit would be answered with a silent rollback.
    if (engine == eDBSQLServer && transactionDepth > 0 &&
        (failedLevel == 0 || transactionDepth < failedLevel))
        failedLevel = transactionDepth;
    if (engine == eDBSQLServer && meansLostConnection(entry.sqlState, primaryMessage(error))) {
        // One clear entry for this and every later use, not a trail of follow-on failures.
        entry.number = adErrConnectionLost;
        entry.description = tag() + " The connection to the database was lost (" +
                            primaryMessage(error) + "). Please sign on again.";
        lost = entry;
    }
    fail(ErrorList{entry});
}

void ConnectionState::requireOpen(const QString& source) {
    if (!open) fail(adErrObjectClosed, "[Bravanto] The connection is closed.", source);
    if (engine == eDBSQLServer) reopenDropped();
    if (lost) {
        ErrorEntry entry = *lost;
        entry.source = source;
        fail(ErrorList{entry});
    }
}

void ConnectionState::reopenDropped() {
    if (!mayReplaceSession()) return;
    if (!lost) {
        if (pg::sessionAlive(db, sessionEnding)) return;
        ErrorEntry entry = makeEntry(adErrConnectionLost,
                                     tag() + " The connection to the database was lost (the "
                                             "server ended the session). Please sign on again.",
                                     QString(), QStringLiteral("08006"));
        lost = entry;
        reopenTried = false;
    }
    if (reopenTried) return;
    reopenTried = true;
    try {
        reopen();
        reopenTried = false;
    } catch (const Error&) {
        // The server is still away: the connection stays lost and says so.
        errors.clear();
    }
}

bool ConnectionState::next(QSqlQuery& q, const QString& source) {
    if (q.next()) return true;
    if (q.lastError().isValid()) failQt(q.lastError(), source);
    return false;
}

void ConnectionState::finish(QSqlQuery& q, const QString& source) {
    if (!q.isSelect()) return;
    while (next(q, source)) {
    }
}

QVariant ConnectionState::toDriver(const QVariant& value) const {
    if (value.isNull()) return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        // PostgreSQL takes the text '1' for a boolean and for a number column alike.
        if (engine == eDBPervasive) return value.toBool() ? 1 : 0;
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // The form SQLite's own date functions write, so stored texts compare and sort alike.
        return dt.time().msec() ? dt.toString("yyyy-MM-dd HH:mm:ss.zzz")
                                : dt.toString("yyyy-MM-dd HH:mm:ss");
    }
    case QMetaType::QTime:
        return value.toTime().toString("HH:mm:ss");
    case QMetaType::Double:
    case QMetaType::Float:
        if (engine == eDBSQLServer)
            // The shortest text that reads back as the same double.
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return value;
    default:
        return value;
    }
}

void ConnectionState::requireStorable(const QVariant& value, const QString& source) {
    if (value.isNull()) return;
    QString why;
    switch (value.typeId()) {
    case QMetaType::QString:
        why = textMisfit(*static_cast<const QString*>(value.constData()));
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate d =
            value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        if (!d.isValid() || d.year() < 1 || d.year() > 9999)
            why = "a date is not valid or lies outside the years 1 to 9999";
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(value.toDouble())) why = "a number is not finite";
        break;
    case QMetaType::ULongLong:
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            why = "a whole number is larger than the database can hold";
        break;
    default:
        break;
    }
    if (!why.isEmpty())
        fail(adErrDataConversion, "[Bravanto] The value cannot be stored: " + why + ".", source);
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        giveBack();
        m_query = std::move(other.m_query);
        m_kept = std::move(other.m_kept);
    }
    return *this;
}

void Statement::giveBack() {
    if (!m_kept) return;
    // Reset, so a kept statement holds no rows, locks or read snapshot between its uses.
    m_kept->query.finish();
    m_kept->lent = false;
    m_kept.reset();
}

namespace {
// Statements that change the schema: what the layer knows of tables and what it keeps prepared
// may be out of date after them.
bool changesSchema(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith("ALTER") || head.startsWith("CREATE") || head.startsWith("DROP");
}

// The statements that write rows.
bool writesRows(const QString& sql) {
    const QStringView head = QStringView(sql).trimmed().left(6);
    for (const char* verb : {"INSERT", "UPDATE", "DELETE"}) {
        if (head.compare(QLatin1String(verb), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// PostgreSQL refuses to run a prepared statement whose result changed shape since it was
// prepared (a column added to a table it reads with *), or that is gone from the session.
bool staleOnServer(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == "0A000" || code == "26000";
}
} // namespace

void ConnectionState::refreshSchema() {
    if (engine != eDBPervasive) return;
    if (!schemaProbe) {
        const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
        sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
        if (sqlite3_prepare_v2(connection, "SELECT 1 FROM sqlite_master LIMIT 0", -1, &schemaProbe,
                               nullptr) != SQLITE_OK)
            return;
        probeReprepares = 0;
    }
    // Reading a table checks the schema and takes up another connection's change of it; a
    // change of it through this connection expires the probe. Either way SQLite prepares the
    // probe again, and counts it.
    sqlite3_step(schemaProbe);
    sqlite3_reset(schemaProbe);
    const int reprepares = sqlite3_stmt_status(schemaProbe, SQLITE_STMTSTATUS_REPREPARE, 0);
    // The statements kept on the old schema would be prepared again as they run.
    if (reprepares != probeReprepares) statements.setAllAside();
    probeReprepares = reprepares;
}

void ConnectionState::dropSchemaProbe() {
    sqlite3_finalize(schemaProbe);
    schemaProbe = nullptr;
}

bool ConnectionState::keepsPrepared(const QString& sql, const QVariantList& parameters) const {
    if (statements.capacity() <= 0 || changesSchema(sql)) return false;
    return !parameters.isEmpty() || (engine == eDBPervasive && writesRows(sql));
}

void ConnectionState::bind(QSqlQuery& q, const QVariantList& parameters) {
    for (int i = 0; i < parameters.size(); ++i)
        q.bindValue(i, toDriver(parameters.at(i)));
}

Statement ConnectionState::run(const QString& sql, const QVariantList& parameters,
                               const QString& source) {
    requireOpen(source);
    ++statementsRun;
    if (observer) observer(sql, parameters);
    for (const QVariant& v : parameters)
        requireStorable(v, source);
    // Freeing a statement is itself a statement on PostgreSQL, which a failed transaction
    // refuses.
    if (failedLevel == 0) statements.freeSetAside();
    if (keepsPrepared(sql, parameters)) return runKept(sql, parameters, source);
    QSqlQuery q = runOnce(sql, parameters, source);
    if (changesSchema(sql)) {
        tables.clear();
        statements.setAllAside();
    }
    return Statement(std::move(q));
}

QSqlQuery ConnectionState::runOnce(const QString& sql, const QVariantList& parameters,
                                   const QString& source) {
    refreshSchema();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (parameters.isEmpty()) {
        if (!q.exec(sql)) failQt(q.lastError(), source);
        return q;
    }
    if (!q.prepare(sql)) failQt(q.lastError(), source);
    return runFresh(std::move(q), parameters, source);
}

QSqlQuery ConnectionState::runFresh(QSqlQuery q, const QVariantList& parameters,
                                    const QString& source) {
    bind(q, parameters);
    if (!q.exec()) failQt(q.lastError(), source);
    return q;
}

Statement ConnectionState::runKept(const QString& sql, const QVariantList& parameters,
                                   const QString& source) {
    refreshSchema();
    std::shared_ptr<StatementCache::Entry> kept = statements.find(sql);
    // A reader still holds it (a statement run while the same one is being read): this run
    // gets a statement of its own.
    if (kept && kept->lent) return Statement(runOnce(sql, parameters, source));
    if (kept) {
        bind(kept->query, parameters);
        if (kept->query.exec()) {
            kept->lent = true;
            return Statement(std::move(kept));
        }
        const QSqlError error = kept->query.lastError();
        // It may be the statement's own fault: the next run prepares it afresh.
        statements.forget(kept);
        // Inside a transaction the failure has already spoilt it; only outside is a second
        // try the same as the first.
        if (!staleOnServer(error) || transactionDepth > 0) failQt(error, source);
    }
    auto fresh = std::make_shared<StatementCache::Entry>();
    fresh->sql = sql;
    fresh->query = QSqlQuery(db);
    fresh->query.setForwardOnly(true);
    if (!fresh->query.prepare(sql)) failQt(fresh->query.lastError(), source);
    // Kept before it runs: if it fails it is set aside, and freed where freeing can work.
    statements.keep(fresh);
    // Freeing one that made room for it costs SQLite nothing.
    if (engine == eDBPervasive) statements.freeSetAside();
    bind(fresh->query, parameters);
    if (!fresh->query.exec()) {
        statements.forget(fresh);
        failQt(fresh->query.lastError(), source);
    }
    fresh->lent = true;
    return Statement(std::move(fresh));
}

std::shared_ptr<TableInfo> ConnectionState::tableInfo(const QString& table) {
    const QString key = fold(table);
    if (auto it = tables.find(key); it != tables.end()) return it.value();
    const QString source = QStringLiteral("adodb.Recordset");
    auto info = std::make_shared<TableInfo>();
    if (engine == eDBPervasive) {
        Statement names = run("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                              "AND name = ? COLLATE NOCASE",
                              {table}, source);
        if (!next(names, source)) return nullptr;
        info->name = names->value(0).toString();
        finish(names, source);
        Statement q = run("PRAGMA table_info(" + quoteIdentifier(info->name) + ")", {}, source);
        QList<QPair<int, QString>> pkColumns;
        while (next(q, source)) {
            const QString column = q->value(1).toString();
            int size = 0, scale = 0;
            info->columnIndex.append(column);
            info->columns << column;
            const DataType type = typeFromSqliteDeclaration(q->value(2).toString(), &size, &scale);
            info->types << type;
            const bool exact = type == DataType::Decimal || type == DataType::Currency;
            info->sizes << (type == DataType::Text ? size : 0);
            info->precisions << (exact ? size : 0);
            info->scales << (exact ? scale : 0);
            if (const int pk = q->value(5).toInt(); pk > 0) pkColumns.append({pk, column});
        }
        std::sort(pkColumns.begin(), pkColumns.end());
        for (const auto& k : pkColumns)
            info->primaryKey << k.second;
    } else {
        Statement names =
            run("SELECT relname FROM pg_class WHERE oid = to_regclass(?)", {table}, source);
        if (!next(names, source)) return nullptr;
        info->name = names->value(0).toString();
        finish(names, source);
        // A domain column (the width-checked citext domains "citextN") is read as its base
        // type, with the width taken from the domain's name.
        Statement q =
            run("SELECT a.attname, "
                "(CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE a.atttypid END)::int, "
                "(CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END), "
                "COALESCE((SELECT k.n FROM pg_index i, unnest(i.indkey) WITH ORDINALITY "
                "AS k(attnum, n) WHERE i.indrelid = a.attrelid AND i.indisprimary "
                "AND k.attnum = a.attnum), 0)::int, "
                "(CASE WHEN t.typtype = 'd' THEN t.typname ELSE '' END) "
                "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 "
                "AND NOT a.attisdropped ORDER BY a.attnum",
                {table}, source);
        QList<QPair<int, QString>> pkColumns;
        while (next(q, source)) {
            const QString column = q->value(0).toString();
            const DataType type = typeFromPostgresOid(q->value(1).toInt());
            const int mod = q->value(2).toInt();
            info->columnIndex.append(column);
            info->columns << column;
            info->types << type;
            int size = type == DataType::Text && mod > 4 ? mod - 4 : 0;
            const bool exact = type == DataType::Decimal && mod >= 4;
            info->precisions << (exact ? ((mod - 4) >> 16) & 0xffff : 0);
            info->scales << (exact ? (mod - 4) & 0xffff : 0);
            static const QRegularExpression widthDomain(QStringLiteral("^citext(\\d+)$"));
            if (const auto m = widthDomain.match(q->value(4).toString()); m.hasMatch())
                size = m.captured(1).toInt();
            info->sizes << size;
            if (const int pk = q->value(3).toInt(); pk > 0) pkColumns.append({pk, column});
        }
        std::sort(pkColumns.begin(), pkColumns.end());
        for (const auto& k : pkColumns)
            info->primaryKey << k.second;
    }
    tables.insert(key, info);
    return info;
}

} // namespace adodb::detail
