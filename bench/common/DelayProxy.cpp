/*
 * Relays TCP connections from a loopback port to a target server and holds what it reads for a
 * fixed time in each direction, which makes a near server answer like a distant one. One thread
 * does the relaying in serve: it writes what is due, drops finished connections, sleeps until the
 * next due time or socket event, then reads and accepts. The constructor has the port listening
 * before that thread starts, and the destructor wakes it through a pipe and joins it. Along the
 * way it counts the exchanges in which the client asked and the server answered.
 */
#include "DelayProxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace bench {
namespace {
using Clock = std::chrono::steady_clock;

// One thread serves all connections, and Pipe::read loops until the socket has nothing left; on a
// blocking socket that last recv would hold up the others.
void setNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int on = 1;
    // Small messages go at once, as the endpoints themselves ask of their sockets.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Takes numeric IPv4 addresses; a host name such as "localhost" throws.
sockaddr_in addressOf(const std::string& host, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    if (inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1)
        throw std::runtime_error("DelayProxy: not an IPv4 address: " + host);
    return a;
}

// Data read from one end, each piece due at the other end a fixed time after it arrived.
struct Pipe {
    struct Piece {
        Clock::time_point due;
        std::string bytes;
        size_t sent = 0;
    };
    int from = -1;
    int to = -1;
    bool ended = false;   // `from` closed: nothing more comes
    bool blocked = false; // `to` took only part of a due piece
    std::deque<Piece> pieces;

    // Writes what is due; false when `to` failed.
    bool flush(Clock::time_point now) {
        // Looking at the front is enough: pieces are queued in arrival order with the same delay
        // added, so due times never decrease. Bytes therefore leave in the order they came.
        blocked = false;
        while (!pieces.empty() && pieces.front().due <= now) {
            Piece& p = pieces.front();
            // MSG_NOSIGNAL makes a closed peer an error return; otherwise SIGPIPE would by default
            // end the process.
            const ssize_t n =
                ::send(to, p.bytes.data() + p.sent, p.bytes.size() - p.sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    blocked = true;
                    return true;
                }
                return false;
            }
            // If 20,000 bytes of a 65,536-byte piece go out, the piece stays at the front and the
            // next flush sends the remaining 45,536.
            p.sent += size_t(n);
            if (p.sent < p.bytes.size()) {
                blocked = true;
                return true;
            }
            pieces.pop_front();
        }
        return true;
    }
    // Reads what arrived; false at the end or on failure. *got tells whether anything came.
    bool read(Clock::time_point due, bool* got) {
        char buffer[65536];
        *got = false;
        // Drains the socket, so 200,000 waiting bytes become at least four pieces with one due
        // time. Pieces read before an end or error stay queued for flush, and *got can be true
        // although the result is false.
        for (;;) {
            const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            if (n > 0) {
                pieces.push_back({due, std::string(buffer, size_t(n)), 0});
                *got = true;
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            if (n < 0 && errno == EINTR) continue;
            ended = true;
            return false;
        }
    }
};
} // namespace

struct DelayProxy::Relay {
    Pipe up;            // client to server
    Pipe down;          // server to client
    bool asked = false; // the client sent something the server has not answered yet
    bool dead = false;

    // The two pipes share two sockets, up.from being down.to and the reverse, so closing the two
    // from ends closes each socket once.
    ~Relay() {
        ::close(up.from);
        ::close(down.from);
    }
    // Done once a side has ended and what it sent has gone through.
    bool finished() const {
        return dead || (up.ended && up.pieces.empty()) || (down.ended && down.pieces.empty());
    }
};

DelayProxy::DelayProxy(const std::string& targetHost, int targetPort,
                       std::chrono::microseconds oneWay)
    : m_oneWay(oneWay), m_targetHost(targetHost), m_targetPort(targetPort) {
    addressOf(targetHost, targetPort); // refuse a bad address here, not in the thread
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port; getsockname then writes it into local. The
    // conditions run in order and stop at the first failure, so errno belongs to the call that
    // failed.
    sockaddr_in local = addressOf("127.0.0.1", 0);
    socklen_t length = sizeof local;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&local), length) != 0 ||
        ::listen(m_listen, 64) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        ::pipe(m_wake) != 0)
        throw std::runtime_error(std::string("DelayProxy: ") + std::strerror(errno));
    m_port = ntohs(local.sin_port);
    // Started last, because serve uses the listening socket and the wake pipe from its first pass.
    m_thread = std::thread([this] { serve(); });
}

DelayProxy::~DelayProxy() {
    const char stop = 1;
    (void)!::write(m_wake[1], &stop, 1);
    // The thread must be done before the descriptors it polls are closed, or it could wait on a
    // number already given to another file.
    m_thread.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void DelayProxy::serve() {
    std::vector<std::unique_ptr<Relay>> relays;
    std::vector<pollfd> polled;
    for (;;) {
        Clock::time_point now = Clock::now();
        Clock::time_point next = Clock::time_point::max();
        for (auto& r : relays) {
            for (Pipe* p : {&r->up, &r->down}) {
                if (!p->flush(now)) r->dead = true;
                // A blocked pipe's front piece is already due, so counting it would make the wait
                // zero and spin the loop. POLLOUT wakes the thread for it instead.
                if (!p->blocked && !p->pieces.empty()) next = std::min(next, p->pieces.front().due);
            }
        }
        std::erase_if(relays, [](const auto& r) { return r->finished(); });

        polled.clear();
        // The order fixes the indexes used below: 0 is the wake pipe, 1 the listener, and relay i
        // has its client at 2 + 2i and its server at 3 + 2i, so relay 1 is at 4 and 5.
        polled.push_back({m_wake[0], POLLIN, 0});
        polled.push_back({m_listen, POLLIN, 0});
        for (auto& r : relays) {
            // The client is written to by down, so it is down.blocked that asks for POLLOUT here.
            // POLLIN is dropped after the end, since a closed socket stays readable and would wake
            // the loop without pause.
            const short clientEvents =
                short((r->up.ended ? 0 : POLLIN) | (r->down.blocked ? POLLOUT : 0));
            const short serverEvents =
                short((r->down.ended ? 0 : POLLIN) | (r->up.blocked ? POLLOUT : 0));
            polled.push_back({r->up.from, clientEvents, 0});
            polled.push_back({r->down.from, serverEvents, 0});
        }
        timespec wait{};
        timespec* timeout = nullptr;
        if (next != Clock::time_point::max()) {
            // A pipe whose send failed may hold an overdue piece, hence the floor of 0. A wait of
            // 1.5 ms becomes 0 s and 1,500,000 ns; with nothing queued the timeout stays null and
            // ppoll waits for an event.
            const auto ns = std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::nanoseconds>(next - now).count());
            wait.tv_sec = time_t(ns / 1000000000);
            wait.tv_nsec = long(ns % 1000000000);
            timeout = &wait;
        }
        if (::ppoll(polled.data(), polled.size(), timeout, nullptr) < 0 && errno != EINTR) return;
        if (polled[0].revents) return;

        // Taken again after the wait, so that the delay runs from when the data was noticed and
        // not from before the sleep.
        now = Clock::now();
        const Clock::time_point due = now + m_oneWay;
        for (size_t i = 0; i < relays.size(); ++i) {
            Relay& r = *relays[i];
            bool got = false;
            if (polled[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) {
                r.up.read(due, &got);
                if (got) r.asked = true;
            }
            if (polled[3 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) {
                r.down.read(due, &got);
                // Three sends by the client followed by an answer in two parts count as one round
                // trip: the first part clears asked, and it takes another send to set it.
                if (got && r.asked) {
                    ++m_roundTrips;
                    r.asked = false;
                }
            }
        }
        // Comes after the relay loop, because a new relay has no entries in polled yet. One
        // connection is accepted a pass; others wait in the backlog and make the next ppoll return
        // at once.
        if (polled[1].revents & POLLIN) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in target = addressOf(m_targetHost, m_targetPort);
            if (server < 0 ||
                ::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
                ::close(client);
                if (server >= 0) ::close(server);
                continue;
            }
            // Set after connect, which on a non-blocking socket could return before the connection
            // is made.
            setNonBlocking(client);
            setNonBlocking(server);
            auto r = std::make_unique<Relay>();
            r->up.from = r->down.to = client;
            r->up.to = r->down.from = server;
            relays.push_back(std::move(r));
        }
    }
}

} // namespace bench
