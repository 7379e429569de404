#pragma once
// A hostile server of a test's own on loopback: blocking sockets on threads of its own, each connection handed to
// the behaviour of the moment, which writes what it likes (an endless answer, a flood, nothing) until it returns
// or the client stops reading. Counts what it sent and how often the client closed a connection under it.
//   HostileServer server([](int fd, HostileServer &s) {
//       if (HostileServer::readHead(fd)) s.writeEndlessly(fd, std::string(16384, 'x'), qint64(4) << 30);
//       return false; // close it
//   });
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarn::test {

class HostileServer
{
public:
    // Answers whether to keep the connection open until the server ends (else it is closed at once).
    using Behaviour = std::function<bool(int fd, HostileServer &server)>;

    // `backlog`: connections the system accepts for the server before it takes them (more at once wait for a
    // second try of the client's, a second later).
    explicit HostileServer(Behaviour behaviour, int backlog = 16) : m_behaviour(std::move(behaviour))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, backlog);
        socklen_t size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] {
            for (;;) {
                const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0 || m_stopping)
                    break;
                ++m_connections;
                std::lock_guard guard(m_lock);
                m_fds.push_back(fd);
                m_workers.emplace_back([this, fd] {
                    Behaviour behaviour;
                    {
                        std::lock_guard inner(m_lock);
                        behaviour = m_behaviour;
                    }
                    if (!behaviour(fd, *this))
                        ::shutdown(fd, SHUT_RDWR);
                });
            }
        });
    }
    ~HostileServer()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_acceptor.join();
        {
            std::lock_guard guard(m_lock);
            for (int fd : m_fds)
                ::shutdown(fd, SHUT_RDWR);
        }
        for (std::thread &t : m_workers)
            t.join();
        for (int fd : m_fds)
            ::close(fd);
        ::close(m_listener);
    }
    void setBehaviour(Behaviour behaviour)
    {
        std::lock_guard guard(m_lock);
        m_behaviour = std::move(behaviour);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/push/stream").arg(m_port)); }
    int connections() const { return m_connections; }
    bool stopping() const { return m_stopping; }
    qint64 sent() const { return m_sent; }
    // Connections whose client closed them while the server was still writing (or dripping, see drip).
    int closedByClient() const { return m_closedByClient; }
    // The most sent on one connection.
    qint64 mostSentOnAConnection()
    {
        std::lock_guard guard(m_countLock);
        qint64 most = 0;
        for (const auto &[fd, sent] : m_sentOn)
            most = std::max(most, sent);
        return most;
    }
    // Connections that neither side has closed yet: the system tells the server of a client's close at once.
    int openConnections()
    {
        std::lock_guard guard(m_lock);
        int open = 0;
        for (int fd : m_fds) {
            pollfd p{fd, POLLRDHUP, 0};
            if (::poll(&p, 1, 0) == 0)
                ++open;
        }
        return open;
    }

    // Reads the request's head; false when the client went.
    static bool readHead(int fd)
    {
        std::string head;
        return readHead(fd, head);
    }
    // The same, keeping what was read (the head, perhaps with some of the body).
    static bool readHead(int fd, std::string &head)
    {
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            head.append(buffer, size_t(n));
        }
        return true;
    }
    // The request's head and, when it announces one, its body.
    static bool readRequest(int fd, std::string &request)
    {
        if (!readHead(fd, request))
            return false;
        const size_t headEnd = request.find("\r\n\r\n") + 4;
        const size_t field = request.find("Content-Length: ");
        const size_t length = field < headEnd ? size_t(std::strtoul(request.c_str() + field + 16, nullptr, 10)) : 0;
        char buffer[1024];
        while (request.size() < headEnd + length) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            request.append(buffer, size_t(n));
        }
        return true;
    }
    // Writes all of it; false once the client has closed the connection (or the server ends).
    bool write(int fd, const std::string &bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                if (!m_stopping)
                    ++m_closedByClient;
                return false;
            }
            done += size_t(n);
            m_sent += n;
            std::lock_guard guard(m_countLock);
            m_sentOn[fd] += n;
        }
        return !m_stopping;
    }
    // Sends `bytes` one at a time, `everyMs` apart, until the client closes the connection (counted as closed by
    // the client); false then (or once the server ends).
    bool drip(int fd, const std::string &bytes, int everyMs)
    {
        for (char byte : bytes) {
            if (!write(fd, std::string(1, byte)))
                return false;
            if (clientClosedWithin(fd, everyMs)) {
                if (!m_stopping)
                    ++m_closedByClient;
                return false;
            }
        }
        return !m_stopping;
    }
    // Whether the client closed the connection within `ms` (what it sends meanwhile is dropped).
    static bool clientClosedWithin(int fd, int ms)
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd p{fd, POLLIN | POLLRDHUP, 0};
            const int ready = ::poll(&p, 1, int(std::max<qint64>(0, left)));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                return true;
            if (ready == 0)
                return false;
            if (p.revents & (POLLRDHUP | POLLHUP | POLLERR))
                return true;
            char buffer[1024];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return true;
        }
    }
    // Writes `bytes` again and again until the client closes or `limit` bytes were sent on this connection.
    bool writeEndlessly(int fd, const std::string &bytes, qint64 limit)
    {
        for (qint64 written = 0; written < limit; written += qint64(bytes.size()))
            if (!write(fd, bytes))
                return false;
        return true;
    }

private:
    Behaviour m_behaviour;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_acceptor;
    std::mutex m_lock;
    std::vector<std::thread> m_workers;
    std::vector<int> m_fds;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_closedByClient{0};
    std::mutex m_countLock;
    std::map<int, qint64> m_sentOn;
};

} // namespace tarn::test
