#pragma once
// A network in a box: a TCP relay on loopback between the program and a database server that
// holds every piece of data a set time in each direction, as a LAN or a VPN would, and counts
// the round trips (a request answered by a response) that pass through it.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace bench {

class DelayProxy {
public:
    // Listens on a free port of 127.0.0.1 and relays each connection made to it to
    // targetHost:targetPort (an IPv4 address), holding data oneWay in each direction.
    DelayProxy(const std::string& targetHost, int targetPort,
               std::chrono::microseconds oneWay = std::chrono::microseconds(500));
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    int port() const { return m_port; }
    std::chrono::microseconds oneWay() const { return m_oneWay; }
    // Round trips over all connections since the start or the last reset: each time a server
    // answers after its client sent something.
    long long roundTrips() const { return m_roundTrips.load(); }
    void resetCount() { m_roundTrips = 0; }

private:
    struct Relay;
    void serve();

    std::chrono::microseconds m_oneWay;
    std::string m_targetHost;
    int m_targetPort;
    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1}; // written to stop the relay thread
    std::atomic<long long> m_roundTrips{0};
    std::thread m_thread;
};

} // namespace bench
