// Opening a 100,000-row select into an adodb::Recordset and walking every field, against a
// plain forward-only QSqlQuery loop over the same rows, on SQLite and (when
// BRAVANTO_TEST_PG_PORT is set) PostgreSQL. Prints the times, their ratio, and the memory the
// record set takes against the size of the row data itself.
#include "bench/common/TestServer.h"
#include "platform/db/adodb.h"
#include "platform/runtime/Process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr int kRepeats = 3;

long statusKb(const char* key) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(strlen(key))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts a new peak-memory measurement (Linux: writing 5 to clear_refs resets VmHWM).
void resetPeak() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Allocated memory, the large blocks the allocator maps on their own included.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What the plain loop and the walk do with each value: look at it, so nothing is optimised
// out. Only whether it is Null counts, as the set gives dates where SQLite gives texts.
size_t touch(const QVariant& v) {
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return v.toString().isEmpty() ? 2 : 1;
    return 1;
}

// The columns of the bench table that hold texts; the others hold numbers, dates and flags.
constexpr bool kIsText[kColumns] = {false, true,  true,  false, false,
                                    false, false, false, false, true};

// The size of the values themselves: 8 bytes per number, date or flag, 2 per text character
// (UTF-16, as the program holds texts). Counted by what the column holds, not by the form the
// driver hands it in (SQLite gives dates as texts, PostgreSQL exact decimals as texts).
size_t rawSize(const QVariant& v, int column) {
    if (v.isNull()) return 0;
    if (kIsText[column]) return size_t(v.toString().size()) * 2;
    return 8;
}

void fill(adodb::Connection& cnn) {
    const bool pg = cnn.engine() == adodb::eDBSQLServer;
    cnn.execute(pg ? "CREATE TABLE bench (id SERIAL PRIMARY KEY, code citext, name citext, "
                     "qty INTEGER, price NUMERIC(19,4), cost DOUBLE PRECISION, shipped DATE, "
                     "created TIMESTAMP, active BOOLEAN, note citext)"
                   : "CREATE TABLE bench (id INTEGER PRIMARY KEY AUTOINCREMENT, code VARCHAR(20), "
                     "name VARCHAR(60), qty INTEGER, price DECIMAL(19,4), cost DOUBLE, "
                     "shipped DATE, created DATETIME, active BOOLEAN, note VARCHAR(100))");
    adodb::Transaction tx(cnn);
    QSqlQuery q(cnn.qtDatabase());
    const int batch = 500;
    QString sql = "INSERT INTO bench (code, name, qty, price, cost, shipped, created, active, "
                  "note) VALUES ";
    for (int i = 0; i < batch; ++i)
        sql += QString(i ? "," : "") + "(?, ?, ?, ?, ?, ?, ?, ?, ?)";
    q.prepare(sql);
    const QDate base(2020, 1, 1);
    for (int start = 0; start < kRows; start += batch) {
        for (int i = start; i < start + batch; ++i) {
            q.addBindValue(QString("ITEM-%1").arg(i, 6, 10, QChar('0')));
            q.addBindValue(QString("Item number %1 of the bench table").arg(i));
            q.addBindValue(i % 1000);
            q.addBindValue(pg ? QVariant(QString::number(i * 1.25, 'f', 4)) : QVariant(i * 1.25));
            q.addBindValue(i / 7.0);
            q.addBindValue(base.addDays(i % 1500).toString(Qt::ISODate));
            q.addBindValue(base.startOfDay().addSecs(i * 37LL).toString("yyyy-MM-dd HH:mm:ss"));
            q.addBindValue(pg ? QVariant(i % 2 ? "1" : "0") : QVariant(i % 2));
            q.addBindValue(i % 5 ? QVariant(QString("note %1").arg(i)) : QVariant());
        }
        if (!q.exec()) {
            std::fprintf(stderr, "fill failed: %s\n", qPrintable(q.lastError().text()));
            std::exit(1);
        }
    }
    tx.commit();
}

void run(const char* label, adodb::Connection& cnn) {
    fill(cnn);
    const QString select = "SELECT * FROM bench ORDER BY id";
    double bestPlain = 1e18, bestSet = 1e18;
    size_t raw = 0, checkPlain = 0, checkSet = 0;
    long peakKb = 0;
    size_t heldBytes = 0;
    for (int round = 0; round < kRepeats; ++round) {
        QElapsedTimer t;
        t.start();
        {
            QSqlQuery q(cnn.qtDatabase());
            q.setForwardOnly(true);
            q.exec(select);
            checkPlain = 0;
            raw = 0;
            while (q.next()) {
                for (int i = 0; i < kColumns; ++i) {
                    const QVariant v = q.value(i);
                    checkPlain += touch(v);
                    raw += rawSize(v, i);
                }
            }
        }
        bestPlain = std::min(bestPlain, t.nsecsElapsed() / 1e6);

        malloc_trim(0);
        const long rssBefore = statusKb("VmRSS:");
        const size_t heapBefore = heapInUse();
        resetPeak();
        t.restart();
        {
            adodb::Recordset rs;
            rs.open(select, cnn);
            checkSet = 0;
            for (; !rs.eof(); rs.moveNext()) {
                for (int i = 0; i < kColumns; ++i)
                    checkSet += touch(rs.field(i).value());
            }
            bestSet = std::min(bestSet, t.nsecsElapsed() / 1e6);
            heldBytes = heapInUse() - heapBefore;
            peakKb = statusKb("VmHWM:") - rssBefore;
        }
    }
    if (checkPlain != checkSet)
        std::fprintf(stderr, "%s: the walks disagree (%zu vs %zu)\n", label, checkPlain, checkSet);
    std::printf("%-10s plain loop %8.1f ms | record set open+walk %8.1f ms | ratio %.2f\n", label,
                bestPlain, bestSet, bestSet / bestPlain);
    std::printf("%-10s row data %.1f MB | record set holds %.1f MB (%.2fx) | peak RSS growth "
                "%.1f MB (%.2fx)\n",
                label, raw / 1048576.0, heldBytes / 1048576.0, double(heldBytes) / double(raw),
                peakKb / 1024.0, peakKb * 1024.0 / double(raw));
}

} // namespace

int main(int argc, char** argv) {
    runtime::prepareProcess(); // as the program starts
    QCoreApplication app(argc, argv);
    std::printf("%d rows x %d columns, best of %d\n", kRows, kColumns, kRepeats);
    QTemporaryDir dir;
    {
        adodb::Connection cnn;
        adodb::ConnectionParameters p;
        p.engine = adodb::eDBPervasive;
        p.file = adodb::createSqliteDatabase(dir.path(), "bench");
        cnn.open(p);
        run("SQLite", cnn);
    }
    const std::optional<adodb::ServerLogin> testServer = bench::testServerLogin();
    if (!testServer) return 0;
    const adodb::ServerLogin& login = *testServer;
    const QString name = QString("bvbench_%1").arg(QCoreApplication::applicationPid());
    try {
        adodb::createDatabase(login, name);
        adodb::createCitextExtension(login, name);
        {
            adodb::Connection cnn;
            adodb::ConnectionParameters p;
            p.engine = adodb::eDBSQLServer;
            p.host = login.host;
            p.port = login.port;
            p.user = login.user;
            p.password = login.password;
            p.database = name;
            cnn.open(p);
            run("PostgreSQL", cnn);
        }
        adodb::dropDatabase(login, name);
    } catch (const adodb::Error& e) {
        std::fprintf(stderr, "PostgreSQL: %s\n", e.what());
        adodb::dropDatabase(login, name);
        return 1;
    }
    return 0;
}
