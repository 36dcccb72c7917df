#include "Postgres.h"

#include "Connection.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <cstdlib>
#include <libpq-fe.h>
#include <poll.h>

namespace adodb::detail::pg {
namespace {

// Statements sent before their answers are read: the answers (a few dozen bytes each) wait in
// the sockets' buffers meanwhile, which must never fill up.
constexpr size_t kPipelineChunk = 500;

// A handle of Qt's driver, known by its type's name (the library's typedef or its struct).
template <typename T>
T handleOf(const QVariant& handle, const char* typedefName, const char* structName) {
    if (!handle.isValid() || (qstrcmp(handle.typeName(), typedefName) != 0 &&
                              qstrcmp(handle.typeName(), structName) != 0))
        return nullptr;
    return *static_cast<T const*>(handle.constData());
}

PGconn* connectionOf(const QSqlDatabase& db) {
    return db.driver() ? handleOf<PGconn*>(db.driver()->handle(), "PGconn*", "pg_conn*") : nullptr;
}

// The values of one statement as the client library takes them: text, or bytes for binary.
struct Values {
    std::vector<QByteArray> storage;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit Values(const QVariantList& values) {
        const size_t n = size_t(values.size());
        storage.resize(n);
        pointers.assign(n, nullptr);
        lengths.assign(n, 0);
        formats.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = values.at(qsizetype(i));
            if (isDriverNull(v)) continue;
            switch (v.typeId()) {
            case QMetaType::QByteArray:
                storage[i] = v.toByteArray();
                formats[i] = 1;
                break;
            case QMetaType::Bool:
                storage[i] = v.toBool() ? "1" : "0";
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                storage[i] = QByteArray::number(v.toDouble(), 'g', 17);
                break;
            default:
                storage[i] = v.toString().toUtf8();
            }
            pointers[i] = storage[i].constData();
            lengths[i] = int(storage[i].size());
        }
    }
};

QSqlError errorOf(PGconn* conn, const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString code = state ? QString::fromLatin1(state) : QString();
    const char* message = result ? PQresultErrorMessage(result) : nullptr;
    QString text = QString::fromUtf8(message && *message ? message : PQerrorMessage(conn));
    if (code.isEmpty() && PQstatus(conn) == CONNECTION_BAD) code = QStringLiteral("08006");
    return QSqlError(QStringLiteral("QPSQL: Unable to run the statements"), text.trimmed(),
                     QSqlError::StatementError, code);
}

// Reads the answers to what was sent up to the sync: each command's result and its end.
// Returns false when the connection broke.
bool readAnswers(PGconn* conn, const std::vector<bool>& isQuery, PipelineOutcome& out) {
    for (const bool query : isQuery) {
        PGresult* r = PQgetResult(conn);
        if (!r) return false;
        switch (PQresultStatus(r)) {
        case PGRES_COMMAND_OK:
        case PGRES_TUPLES_OK:
            if (query && !out.error) {
                out.counts.push_back(std::atoll(PQcmdTuples(r)));
                out.firstValues << (PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0)
                                        ? QVariant(QString::fromUtf8(PQgetvalue(r, 0, 0)))
                                        : QVariant());
            }
            break;
        case PGRES_PIPELINE_ABORTED:
            break;
        default:
            if (!out.error) out.error = errorOf(conn, r);
        }
        PQclear(r);
        if (PQstatus(conn) == CONNECTION_BAD) return false;
        // The end of the command's results.
        while ((r = PQgetResult(conn)) != nullptr)
            PQclear(r);
    }
    PGresult* sync = PQgetResult(conn);
    const bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    return synced;
}

} // namespace

QString commandTag(const QSqlQuery& q) {
    const QSqlResult* result = q.result();
    const PGresult* r =
        result ? handleOf<PGresult*>(result->handle(), "PGresult*", "pg_result*") : nullptr;
    return r ? QString::fromLatin1(PQcmdStatus(const_cast<PGresult*>(r))) : QString();
}

namespace {
// The notices of an idle session are the server's own: a fatal one says the session ends.
void noteEnd(void* ending, const PGresult* notice) {
    const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))
        *static_cast<bool*>(ending) = true;
}
} // namespace

void watchForEnd(const QSqlDatabase& db, bool* ending) {
    *ending = false;
    if (PGconn* conn = connectionOf(db)) PQsetNoticeReceiver(conn, noteEnd, ending);
}

bool sessionAlive(const QSqlDatabase& db, const bool& ending) {
    PGconn* conn = connectionOf(db);
    if (!conn) return true;
    if (PQstatus(conn) != CONNECTION_OK) return false;
    // A session ended while idle has left the server's last word, and then the end of the
    // stream, on the socket: what is there is read, and looked at (PQisBusy parses it; safe
    // while a result is still unread too).
    pollfd socket{PQsocket(conn), POLLIN, 0};
    for (int reads = 0; reads < 8 && PQstatus(conn) == CONNECTION_OK && ::poll(&socket, 1, 0) > 0;
         ++reads) {
        PQconsumeInput(conn);
        PQisBusy(conn);
    }
    return PQstatus(conn) == CONNECTION_OK && !ending;
}

QByteArray numberedPlaceholders(const QString& sql, int* count) {
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++n);
            continue;
        }
        out += c;
    }
    *count = n;
    return out.toUtf8();
}

PipelineOutcome runPipelined(const QSqlDatabase& db, const std::vector<Pipelined>& statements) {
    PipelineOutcome out;
    PGconn* conn = connectionOf(db);
    if (!conn || PQstatus(conn) != CONNECTION_OK) return out;
    // What an earlier statement left unread goes, as the driver lets it go before a statement.
    while (PGresult* r = PQgetResult(conn))
        PQclear(r);
    if (!PQenterPipelineMode(conn)) return out;
    out.ran = true;
    for (size_t first = 0; first < statements.size() && !out.error;) {
        const size_t end = std::min(statements.size(), first + kPipelineChunk);
        std::vector<bool> isQuery;
        const QString* parsed = nullptr;
        int parameters = 0;
        bool sent = true;
        for (size_t i = first; i < end; ++i) {
            const Pipelined& s = statements[i];
            if (!parsed || *parsed != *s.sql) {
                // The unnamed statement: each run of one text is parsed once.
                const QByteArray text = numberedPlaceholders(*s.sql, &parameters);
                if (PQsendPrepare(conn, "", text.constData(), parameters, nullptr) != 1) {
                    sent = false;
                    break;
                }
                isQuery.push_back(false);
                parsed = s.sql;
            }
            const Values v(*s.values);
            if (PQsendQueryPrepared(conn, "", int(v.pointers.size()), v.pointers.data(),
                                    v.lengths.data(), v.formats.data(), 0) != 1) {
                sent = false;
                break;
            }
            isQuery.push_back(true);
        }
        // A statement refused before it was sent (too many values) leaves the connection as it
        // was: what went before it is answered, then the refusal is the failure.
        std::optional<QSqlError> refused;
        if (!sent) refused = errorOf(conn, nullptr);
        if (PQpipelineSync(conn) != 1 || !readAnswers(conn, isQuery, out)) {
            if (!out.error) out.error = errorOf(conn, nullptr);
            break;
        }
        if (!out.error) out.error = refused;
        first = end;
    }
    if (PQstatus(conn) == CONNECTION_OK) PQexitPipelineMode(conn);
    return out;
}

} // namespace adodb::detail::pg
