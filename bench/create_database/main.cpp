// Times the creation of a company's quote database on each engine and prints the figures.
// PostgreSQL runs when BRAVANTO_TEST_PG_PORT (and _HOST, _USER, _PASSWORD) name a server.
#include "bench/common/BestOf.h"
#include "bench/common/TestServer.h"
#include "bench/common/Unattended.h"
#include "dbsetup/Schema.h"
#include "platform/db/EngineAdmin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 3;

// Needs at least one time in the list, as both ends are dereferenced unchecked. The goal is held
// against the slowest run and is exclusive: 2100, 2400 and 3000 ms against 3000 miss it, though
// the best is well under.
void print(const char* engine, const QList<qint64>& times, qint64 goalMs) {
    const qint64 best = *std::min_element(times.begin(), times.end());
    const qint64 worst = *std::max_element(times.begin(), times.end());
    std::printf("%-10s create company database: best %lld ms, worst %lld ms over %lld runs "
                "(goal under %lld ms) %s\n",
                engine, static_cast<long long>(best), static_cast<long long>(worst),
                static_cast<long long>(times.size()), static_cast<long long>(goalMs),
                bench::verdict(worst < goalMs));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::failOnBoxes();

    // Deleted with the SQLite databases in it when main returns, on the failure path too.
    QTemporaryDir folder;
    QList<qint64> sqlite;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto r =
            dbsetup::Schema::createSqliteDatabase(folder.path(), QString("bvBENCH%1").arg(i));
        // Read before the result is checked, so the clock covers the creation alone.
        sqlite << timer.elapsed();
        if (!r.ok()) {
            std::printf("SQLite creation failed: %s\n", qPrintable(r.message));
            return 1;
        }
    }
    print("SQLite", sqlite, 3000);

    const std::optional<adodb::ServerLogin> testServer = bench::testServerLogin();
    // Without a server the run still counts as a success, its SQLite figures already printed.
    if (!testServer) return 0;
    const adodb::ServerLogin& login = *testServer;
    QList<qint64> server;
    for (int i = 0; i < kRuns; ++i) {
        // The process id keeps benchmarks running at once on one server apart: process 4711
        // creates bvbench_4711_0 to bvbench_4711_2.
        const QString name =
            QString("bvbench_%1_%2").arg(QCoreApplication::applicationPid()).arg(i);
        QElapsedTimer timer;
        timer.start();
        const auto r = dbsetup::Schema::createServerDatabase(login, name);
        server << timer.elapsed();
        // Dropped after the clock is read and before the result is checked, so a creation that
        // failed halfway leaves nothing behind if the drop succeeds. An adodb::Error from the drop
        // is ignored, which lets the creation's own message be printed below.
        try {
            adodb::dropDatabase(login, name);
        } catch (const adodb::Error&) {
        }
        if (!r.ok()) {
            std::printf("PostgreSQL creation failed: %s\n", qPrintable(r.message));
            return 1;
        }
    }
    print("PostgreSQL", server, 10000);
    return 0;
}
