#pragma once
// The PostgreSQL cases of a benchmark once more over a slow network: the connection reopened
// through a DelayProxy, and the statements and round trips of each step counted beside its time.
#include "bench/common/BestOf.h"
#include "bench/common/DelayProxy.h"

#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <cstdio>

namespace bench {

// The delay each way, in microseconds: BRAVANTO_BENCH_DELAY_US, 500 (1 ms a round trip) when
// not set.
inline std::chrono::microseconds networkDelay() {
    bool ok = false;
    const int us = qEnvironmentVariableIntValue("BRAVANTO_BENCH_DELAY_US", &ok);
    return std::chrono::microseconds(ok && us >= 0 ? us : 500);
}

// While it lives, the connection reaches its database through a proxy that delays each way.
class SlowNetwork {
public:
    SlowNetwork(adodb::Connection& connection, const adodb::ConnectionParameters& direct)
        : m_connection(connection), m_direct(direct),
          m_proxy(direct.host.isEmpty() ? "127.0.0.1" : direct.host.toStdString(), direct.port,
                  networkDelay()) {
        adodb::ConnectionParameters through = direct;
        through.host = QStringLiteral("127.0.0.1");
        through.port = m_proxy.port();
        m_connection.close();
        m_connection.open(through);
    }
    ~SlowNetwork() {
        m_connection.close();
        m_connection.open(m_direct);
    }
    SlowNetwork(const SlowNetwork&) = delete;
    SlowNetwork& operator=(const SlowNetwork&) = delete;

    DelayProxy& proxy() { return m_proxy; }
    adodb::Connection& connection() { return m_connection; }

    // "1 ms a round trip".
    QString description() const {
        return QString("%1 ms a round trip").arg(2 * m_proxy.oneWay().count() / 1000.0);
    }

private:
    adodb::Connection& m_connection;
    adodb::ConnectionParameters m_direct;
    DelayProxy m_proxy;
};

// What one run of a step cost: its time, its statements and its round trips.
struct Traffic {
    double ms = 0;
    quint64 statements = 0;
    long long roundTrips = 0;
};

// Runs work once and counts what it sent over the network.
template <class Work> Traffic measureTraffic(SlowNetwork& network, Work&& work) {
    const quint64 statements = network.connection().statementCount();
    network.proxy().resetCount();
    QElapsedTimer t;
    t.start();
    work();
    Traffic out;
    out.ms = double(t.nsecsElapsed()) / 1e6;
    out.statements = network.connection().statementCount() - statements;
    out.roundTrips = network.proxy().roundTrips();
    return out;
}

// "label: 12.3 ms, 25 statements, 27 round trips (1.08 a statement; goal: at most 20)".
inline void printTraffic(const char* label, const Traffic& t, long long goalRoundTrips = 0) {
    const double perStatement = t.statements ? double(t.roundTrips) / double(t.statements) : 0;
    std::printf("  %-34s %9.1f ms | %5llu statements | %5lld round trips (%.2f a statement)", label,
                t.ms, static_cast<unsigned long long>(t.statements), t.roundTrips, perStatement);
    if (goalRoundTrips > 0)
        std::printf(" goal %lld round trips %s", goalRoundTrips,
                    verdict(t.roundTrips <= goalRoundTrips));
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace bench
