// A vendor call against servers of the test's own on loopback: the answers a careful HTTP/1.1 client reads and
// those it refuses, with what it says; calls through a stand-in proxy; calls over TLS, refused and trusted.
#include <gtest/gtest.h>

#include <QAbstractSocket>
#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QIODevice>
#include <QList>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/foundation/Settings.h"
#include "platform/sdk/VendorCall.h"
#include "support/HostileServer.h"
#include "support/TestSupport.h"

using sdk::VendorCall;
using tarn::test::HostileServer;

namespace {

constexpr qint64 kVendorBound = 64 * 1024;
// What one connection holds beyond what its client takes: the system's socket buffers on both sides, generously.
constexpr qint64 kVendorSystemBuffers = qint64(16) << 20;

const std::string kVendorJson = R"({"status":"QZ00000","data":{"amount":"922.80"}})";

struct VendorOutcome
{
    bool ended = false;
    bool ok = false;
    QByteArray answer;
    QString error;
};

// Starts a call and runs the event loop until it ended.
VendorOutcome vendorCall(const QUrl &url, qint64 bound = kVendorBound)
{
    auto outcome = std::make_shared<VendorOutcome>();
    VendorCall::start({url, {}, {}}, bound, [outcome](bool ok, const QByteArray &answer, const QString &error) {
        *outcome = {true, ok, answer, error};
    });
    tarn::test::waitUntil([outcome] { return outcome->ended; }, 60000);
    return *outcome;
}

std::string vendorSized(const std::string &body, const std::string &head = "HTTP/1.1 200 OK\r\n")
{
    return head + "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n"
           + body;
}

// A body in chunks of `piece` bytes, each size line written by `sizeLine` (its line end included), then the last
// chunk's line (`last`) and the end of the (empty) trailers.
std::string vendorChunks(const std::string &body, size_t piece,
                         const std::function<std::string(size_t size)> &sizeLine, const std::string &last = "0\r\n")
{
    std::string bytes;
    for (size_t at = 0; at < body.size(); at += piece) {
        const std::string data = body.substr(at, piece);
        bytes += sizeLine(data.size()) + data + "\r\n";
    }
    return bytes + last + "\r\n";
}

std::string vendorHex(size_t size)
{
    char text[32];
    std::snprintf(text, sizeof text, "%zx", size);
    return text;
}

std::string vendorChunked(const std::string &body, size_t piece = 16)
{
    return vendorChunks(body, piece, [](size_t size) { return vendorHex(size) + "\r\n"; });
}

// Answers every request with what the test set last, then closes the connection; keeps the last request.
class VendorAnswering
{
public:
    VendorAnswering()
        : m_server([this](int fd, HostileServer &s) {
              std::string request;
              if (!HostileServer::readRequest(fd, request))
                  return false;
              std::string answer;
              {
                  std::lock_guard guard(m_lock);
                  m_request = request;
                  answer = m_answer;
              }
              s.write(fd, answer);
              return false;
          })
    {
    }
    void setAnswer(const std::string &answer)
    {
        std::lock_guard guard(m_lock);
        m_answer = answer;
    }
    std::string request()
    {
        std::lock_guard guard(m_lock);
        return m_request;
    }
    QUrl url(const QString &path = QStringLiteral("/unionpay/query.do?transaction=1")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.url().port()).arg(path));
    }
    HostileServer &server() { return m_server; }

private:
    std::mutex m_lock;
    std::string m_answer;
    std::string m_request;
    HostileServer m_server;
};

// Sets an environment variable for the test (unset with an empty value) and puts the earlier one back.
struct VendorEnvGuard
{
    VendorEnvGuard(const char *name, const QByteArray &value) : name(name), had(qEnvironmentVariableIsSet(name)),
                                                                 before(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~VendorEnvGuard()
    {
        if (had)
            qputenv(name, before);
        else
            qunsetenv(name);
    }
    const char *name;
    bool had;
    QByteArray before;
};

} // namespace

// Each answer as the call reads it: taken whole (`error` null: the answer is the JSON), or refused with what the
// call says. The rows are what a careful HTTP/1.1 client tells apart: the status line, the transfer coding and the
// length, the chunk framing and its share of the budget, the header lines, and answers cut by the server's close.
TEST(VendorCall, ReadsWhatACarefulHttpClientReadsAndRefusesTheRest)
{
    VendorAnswering server;
    const std::string &json = kVendorJson;
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string chunkedHead = ok + "Transfer-Encoding: chunked\r\n";
    const std::string length = "Content-Length: " + std::to_string(json.size()) + "\r\n";
    const char *notHttp = "not an HTTP answer";
    const char *coding = "Transfer-Encoding";
    const char *malformedChunk = "a malformed chunk";
    const char *malformedHead = "a malformed head";
    const char *cut = "the connection closed before the answer ended";
    struct Row
    {
        const char *name;
        std::string answer;
        const char *error; // null: read whole
    };
    const Row rows[] = {
        // The status line: HTTP/1.<digit>, a space, three digits from 100 to 599, then a space or the line's end.
        {"status 2000", vendorSized(json, "HTTP/1.1 2000 OK\r\n"), notHttp},
        {"status 200OK, no space after the code", vendorSized(json, "HTTP/1.1 200OK\r\n"), notHttp},
        {"version HTTP/1.x", vendorSized(json, "HTTP/1.x 200 OK\r\n"), notHttp},
        {"version HTTP/2.0", vendorSized(json, "HTTP/2.0 200 OK\r\n"), notHttp},
        {"status 000 is no interim answer", "HTTP/1.1 000 Zero\r\n\r\n" + vendorSized(json), notHttp},
        {"status 099 is no interim answer", "HTTP/1.1 099 Early\r\n\r\n" + vendorSized(json), notHttp},
        {"status 600", vendorSized(json, "HTTP/1.1 600 Beyond\r\n"), notHttp},
        {"a space before the status line", vendorSized(json, " HTTP/1.1 200 OK\r\n"), notHttp},
        {"status 200 ending the line", vendorSized(json, "HTTP/1.1 200\r\n"), nullptr},
        {"HTTP/1.0", vendorSized(json, "HTTP/1.0 200 OK\r\n"), nullptr},
        {"an interim 103 before the answer", "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n" + vendorSized(json),
         nullptr},
        {"status 404", vendorSized(json, "HTTP/1.1 404 Not Found\r\n"), "the service answered 404 Not Found"},
        // The transfer coding: chunked alone, over any Content-Length.
        {"gzip, chunked", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n" + vendorChunked(json), coding},
        {"chunked, gzip", ok + "Transfer-Encoding: chunked, gzip\r\n\r\n" + vendorChunked(json), coding},
        {"two Transfer-Encoding lines",
         chunkedHead + "Transfer-Encoding: gzip\r\n\r\n" + vendorChunked(json), coding},
        {"chunked on two lines", chunkedHead + "Transfer-Encoding: chunked\r\n\r\n" + vendorChunked(json), coding},
        {"xchunked", ok + "Transfer-Encoding: xchunked\r\n\r\n" + vendorChunked(json), coding},
        {"identity", ok + "Transfer-Encoding: identity\r\n" + length + "\r\n" + json, coding},
        {"Transfer-Encoding in an HTTP/1.0 answer",
         "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + vendorChunked(json), coding},
        {"CHUNKED in capitals", ok + "Transfer-Encoding: CHUNKED\r\n\r\n" + vendorChunked(json), nullptr},
        {"Content-Length: 0 beside chunked", chunkedHead + "Content-Length: 0\r\n\r\n" + vendorChunked(json),
         nullptr},
        {"a short Content-Length before chunked",
         ok + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n" + vendorChunked(json), nullptr},
        // The chunk-size line: hex digits, optional spaces or tabs, extensions; no stray CR or LF.
        {"a stray LF before the last chunk's size",
         chunkedHead + "\r\n" + vendorChunks(json, 16, [](size_t n) { return vendorHex(n) + "\r\n"; }, "\n0\r\n"),
         malformedChunk},
        {"a stray CR after a size", chunkedHead + "\r\n" + vendorChunks(json, 1, [](size_t) { return "1\r\r\n"; }),
         malformedChunk},
        {"a bare LF ending a size line",
         chunkedHead + "\r\n" + vendorChunks(json, 16, [](size_t n) { return vendorHex(n) + "\n"; }),
         malformedChunk},
        {"a space before a size",
         chunkedHead + "\r\n" + vendorChunks(json, 16, [](size_t n) { return " " + vendorHex(n) + "\r\n"; }),
         malformedChunk},
        {"a CR within an extension",
         chunkedHead + "\r\n" + vendorChunks(json, 16, [](size_t n) { return vendorHex(n) + ";a\rb\r\n"; }),
         malformedChunk},
        {"spaces, tabs and extensions after sizes",
         chunkedHead + "\r\n"
             + vendorChunks(json, 7, [](size_t n) { return vendorHex(n) + " \t;name=\"v\" ; flag\r\n"; }),
         nullptr},
        {"spaces after sizes", chunkedHead + "\r\n" + vendorChunks(json, 7, [](size_t n) { return vendorHex(n) + "  \r\n"; }),
         nullptr},
        {"sizes with leading zeros",
         chunkedHead + "\r\n" + vendorChunks(json, 7, [](size_t n) { return "00000000000000000" + vendorHex(n) + "\r\n"; }),
         nullptr},
        // The framing's own share of the budget, apart from the answer's.
        {"framing past its share: one-byte chunks",
         chunkedHead + "\r\n" + vendorChunks(std::string(20000, ' ') + json, 1, [](size_t) { return "1\r\n"; }),
         "the answer's chunk framing is larger than 8192 bytes"},
        {"framing past its share: a long extension",
         chunkedHead + "\r\n5;" + std::string(100 * 1024, 'x') + "\r\n" + vendorChunked(json),
         "the answer's chunk framing is larger than 8192 bytes"},
        // The length and the header lines.
        {"two Content-Lengths that differ", ok + length + "Content-Length: 3\r\n\r\n" + json,
         "a malformed Content-Length"},
        {"the same Content-Length twice", ok + length + length + "\r\n" + json, nullptr},
        {"a negative Content-Length", ok + "Content-Length: -1\r\n\r\n" + json, "a malformed Content-Length"},
        {"a Content-Length not of digits", ok + "Content-Length: 4a\r\n\r\n" + json, "a malformed Content-Length"},
        {"a space before a header's colon", ok + "Content-Length : " + std::to_string(json.size()) + "\r\n\r\n" + json,
         malformedHead},
        {"a header line without a colon", ok + "Content-Length\r\n" + length + "\r\n" + json, malformedHead},
        {"a folded line that reads as a header of its own",
         ok + "X-Note: a\r\n Content-Length: 2\r\n" + length + "\r\n" + json, nullptr},
        {"a folded Transfer-Encoding", ok + "Transfer-Encoding: gzip,\r\n chunked\r\n\r\n" + vendorChunked(json),
         coding},
        {"a folded line before the first header", ok + " X-Note: a\r\n" + length + "\r\n" + json, malformedHead},
        {"a bare LF ending a header line", "HTTP/1.1 200 OK\n" + length + "\r\n" + json, malformedHead},
        {"a bare CR within a header line", ok + "X-Note: a\rb\r\n" + length + "\r\n" + json, malformedHead},
        {"a NUL within a header line", ok + std::string("X-Note: a\0b\r\n", 13) + length + "\r\n" + json,
         malformedHead},
        // Answers cut by the server's close: whole JSON, so a call that took them whole would read an amount.
        {"a whole JSON answer shorter than its Content-Length, then a close",
         ok + "Content-Length: " + std::to_string(json.size() + 10) + "\r\n\r\n" + json, cut},
        {"chunked, closed at a chunk boundary before the last chunk",
         chunkedHead + "\r\n" + vendorChunked(json, 16).substr(0, vendorChunked(json, 16).find("\r\n0\r\n") + 2), cut},
        {"until the close", ok + "\r\n" + json, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.setAnswer(row.answer);
        const VendorOutcome outcome = vendorCall(server.url());
        ASSERT_TRUE(outcome.ended);
        const std::string read = outcome.ok ? "read " + outcome.answer.toStdString()
                                            : "refused: " + outcome.error.toStdString();
        if (row.error) {
            EXPECT_FALSE(outcome.ok) << read;
            EXPECT_TRUE(outcome.error.contains(QLatin1String(row.error))) << read;
        } else {
            EXPECT_TRUE(outcome.ok) << read;
            EXPECT_EQ(outcome.answer.toStdString(), json) << read;
        }
    }
}

namespace {

// Connects to the port on loopback; -1 when nobody listens there.
int vendorLoopbackConnection(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Reads exactly `size` bytes; false when the peer went first.
bool vendorReadExactly(int fd, size_t size, std::string &into)
{
    char buffer[256];
    while (size > 0) {
        const ssize_t n = ::recv(fd, buffer, std::min(size, sizeof buffer), 0);
        if (n <= 0)
            return false;
        into.append(buffer, size_t(n));
        size -= size_t(n);
    }
    return true;
}

// Carries bytes both ways between the client and the server until one of them closes.
void vendorRelay(int client, int server, HostileServer &proxy)
{
    char buffer[16 * 1024];
    for (;;) {
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(ends, 2, -1) < 0 && errno != EINTR)
            return;
        for (int i = 0; i < 2; ++i) {
            if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            const std::string bytes(buffer, size_t(n));
            if (i == 0 ? ::send(server, bytes.data(), bytes.size(), MSG_NOSIGNAL) != n : !proxy.write(client, bytes))
                return;
        }
    }
}

// A stand-in proxy on loopback, for HTTP and SOCKS5 (told apart by the first byte): keeps the head of each request
// that arrives (for SOCKS5 "SOCKS5 CONNECT host:port"). A tunnel (CONNECT, or SOCKS5's connect) to the test's own
// name `tarn-vendor.test` goes to that port on loopback, and is refused to any other name; any other HTTP request
// is answered with the JSON answer. With credentials the proxy asks for them (407) before it tunnels.
class VendorStandInProxy
{
public:
    explicit VendorStandInProxy(const QByteArray &credentials = {})
        : m_credentials(credentials.toBase64().toStdString()),
          m_server([this](int fd, HostileServer &s) {
              char first = 0;
              if (::recv(fd, &first, 1, MSG_PEEK) != 1)
                  return false;
              if (first == 5)
                  return socks(fd, s);
              std::string head;
              if (!HostileServer::readHead(fd, head))
                  return false;
              {
                  std::lock_guard guard(m_lock);
                  m_arrived.push_back(head);
              }
              if (head.rfind("CONNECT ", 0) != 0) {
                  s.write(fd, vendorSized(kVendorJson));
                  return false;
              }
              if (!m_credentials.empty()
                  && head.find("\r\nProxy-Authorization: Basic " + m_credentials + "\r\n") == std::string::npos) {
                  s.write(fd, "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"tarn\"\r\n"
                              "Proxy-Connection: close\r\nContent-Length: 0\r\n\r\n");
                  return false;
              }
              const std::string target = head.substr(8, head.find(' ', 8) - 8);
              const size_t colon = target.rfind(':');
              const int server = target.substr(0, colon) == kTunnelName
                                     ? vendorLoopbackConnection(quint16(std::stoi(target.substr(colon + 1))))
                                     : -1;
              if (server < 0) {
                  s.write(fd, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
                  return false;
              }
              const std::string early = head.substr(head.find("\r\n\r\n") + 4);
              if (s.write(fd, "HTTP/1.1 200 Connection established\r\n\r\n")
                  && ::send(server, early.data(), early.size(), MSG_NOSIGNAL) == ssize_t(early.size()))
                  vendorRelay(fd, server, s);
              ::close(server);
              return false;
          })
    {
    }
    QByteArray address(const QByteArray &userInfo = {}) const
    {
        return "http://" + userInfo + "127.0.0.1:" + QByteArray::number(m_server.url().port());
    }
    quint16 port() const { return quint16(m_server.url().port()); }
    std::vector<std::string> takeArrived()
    {
        std::lock_guard guard(m_lock);
        return std::exchange(m_arrived, {});
    }
    static constexpr const char *kTunnelName = "tarn-vendor.test";

private:
    // SOCKS5 without credentials, a connect by name or IPv4 address.
    bool socks(int fd, HostileServer &s)
    {
        std::string greeting;
        if (!vendorReadExactly(fd, 2, greeting) || !vendorReadExactly(fd, size_t(uchar(greeting[1])), greeting)
            || greeting.find('\0', 2) == std::string::npos || !s.write(fd, std::string("\x05\x00", 2)))
            return false;
        std::string request;
        if (!vendorReadExactly(fd, 4, request) || request[1] != 1)
            return false;
        std::string host;
        if (request[3] == 3) {
            std::string size;
            if (!vendorReadExactly(fd, 1, size) || !vendorReadExactly(fd, size_t(uchar(size[0])), host))
                return false;
        } else if (request[3] == 1) {
            std::string ip;
            if (!vendorReadExactly(fd, 4, ip))
                return false;
            host = std::to_string(uchar(ip[0])) + '.' + std::to_string(uchar(ip[1])) + '.'
                   + std::to_string(uchar(ip[2])) + '.' + std::to_string(uchar(ip[3]));
        } else {
            return false;
        }
        std::string port;
        if (!vendorReadExactly(fd, 2, port))
            return false;
        const quint16 number = quint16(uchar(port[0]) << 8 | uchar(port[1]));
        {
            std::lock_guard guard(m_lock);
            m_arrived.push_back("SOCKS5 CONNECT " + host + ':' + std::to_string(number));
        }
        const int server = host == kTunnelName ? vendorLoopbackConnection(number) : -1;
        // Answered with the address bound as 0.0.0.0:0, which a client does not use.
        if (!s.write(fd, std::string(server < 0 ? "\x05\x02" : "\x05\x00", 2) + std::string("\x00\x01\0\0\0\0\0\0", 8))
            || server < 0) {
            if (server >= 0)
                ::close(server);
            return false;
        }
        vendorRelay(fd, server, s);
        ::close(server);
        return false;
    }

    const std::string m_credentials;
    std::mutex m_lock;
    std::vector<std::string> m_arrived;
    HostileServer m_server;
};

// The application's proxy for the test; the system's settings, or the proxy set before, are taken again after it.
struct VendorApplicationProxyGuard
{
    explicit VendorApplicationProxyGuard(const QNetworkProxy &proxy) { QNetworkProxy::setApplicationProxy(proxy); }
    ~VendorApplicationProxyGuard()
    {
        if (usedSystem)
            QNetworkProxyFactory::setUseSystemConfiguration(true);
        else
            QNetworkProxy::setApplicationProxy(before);
    }
    bool usedSystem = QNetworkProxyFactory::usesSystemConfiguration();
    QNetworkProxy before = QNetworkProxy::applicationProxy();
};

} // namespace

// The proxy the program's network access takes, from the system's settings (http_proxy, https_proxy, no_proxy) or
// the application's: a plain-http call goes to an HTTP proxy in the absolute form, never as a tunnel; an https call
// tunnels with CONNECT; a call to loopback goes direct.
TEST(VendorCall, ThroughAProxyPlainHttpGoesInTheAbsoluteFormAndHttpsAsATunnel)
{
    VendorStandInProxy proxy;
    VendorAnswering direct;
    direct.setAnswer(vendorSized(kVendorJson));
    const char *variables[] = {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                               "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"};
    std::vector<std::unique_ptr<VendorEnvGuard>> unset;
    for (const char *name : variables)
        unset.push_back(std::make_unique<VendorEnvGuard>(name, QByteArray()));
    const std::string tail = "User-Agent: Mozilla/5.0\r\nConnection: close\r\n\r\n";
    struct Row
    {
        const char *name;
        const char *variable; // set to `value` for the row; null: the application's proxy is set instead
        QByteArray value;
        QUrl url;
        std::string arrives; // at the proxy, from its start; empty: nothing arrives there
        bool ok;
    };
    const Row rows[] = {
        {"plain http, http_proxy", "http_proxy", proxy.address(),
         QUrl("http://tarn-vendor.test/unionpay/query.do?transaction=1"),
         "GET http://tarn-vendor.test/unionpay/query.do?transaction=1 HTTP/1.1\r\nHost: tarn-vendor.test\r\n" + tail,
         true},
        {"plain http to a port, http_proxy", "http_proxy", proxy.address(),
         QUrl("http://tarn-vendor.test:8080/wxpay/query.do?transaction=2"),
         "GET http://tarn-vendor.test:8080/wxpay/query.do?transaction=2 HTTP/1.1\r\nHost: tarn-vendor.test:8080\r\n"
             + tail,
         true},
        {"plain http, http_proxy with a user and password", "http_proxy", proxy.address("vendor:secret@"),
         QUrl("http://tarn-vendor.test/unionpay/query.do?transaction=1"),
         "GET http://tarn-vendor.test/unionpay/query.do?transaction=1 HTTP/1.1\r\nHost: tarn-vendor.test\r\n"
         "Proxy-Authorization: Basic dmVuZG9yOnNlY3JldA==\r\n"
             + tail,
         true},
        {"plain http, the application's proxy", nullptr, {},
         QUrl("http://tarn-vendor.test/unionpay/query.do?transaction=1"),
         "GET http://tarn-vendor.test/unionpay/query.do?transaction=1 HTTP/1.1\r\nHost: tarn-vendor.test\r\n" + tail,
         true},
        {"https, https_proxy", "https_proxy", proxy.address(),
         QUrl("https://tarn-vendor.test/unionpay/query.do?transaction=1"), "CONNECT tarn-vendor.test:443 HTTP/1.1\r\n",
         false},
        {"loopback, http_proxy", "http_proxy", proxy.address(), direct.url(), "", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const VendorEnvGuard variable(row.variable ? row.variable : "http_proxy", row.value);
        std::optional<VendorApplicationProxyGuard> application;
        if (!row.variable)
            application.emplace(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port()));
        const VendorOutcome outcome = vendorCall(row.url);
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.ok, row.ok) << outcome.error.toStdString();
        if (row.ok) {
            EXPECT_EQ(outcome.answer.toStdString(), kVendorJson);
        }
        const std::vector<std::string> arrived = proxy.takeArrived();
        if (row.arrives.empty()) {
            EXPECT_TRUE(arrived.empty()) << arrived.front();
        } else {
            ASSERT_EQ(arrived.size(), 1u);
            EXPECT_EQ(arrived.front().substr(0, row.arrives.size()), row.arrives);
        }
    }
}

namespace {

// The test certificate and its key: self-signed, CN 127.0.0.1, for 127.0.0.1 and the name the test's proxy tunnels
// to (tarn-vendor.test), valid for 100 years; the key made once with
//   openssl req -x509 -newkey rsa:2048 -nodes -days 36500 -subj "/CN=127.0.0.1"
//       -addext "subjectAltName=IP:127.0.0.1" -keyout vendor-test-key.pem -out vendor-test-cert.pem
// and the certificate made again on it with
//   openssl req -x509 -key vendor-test-key.pem -days 36500 -subj "/CN=127.0.0.1"
//       -addext "subjectAltName=IP:127.0.0.1,DNS:tarn-vendor.test" -out vendor-test-cert.pem
QByteArray vendorFixture(const char *name)
{
    QFile file(QStringLiteral(TARN_SDK_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Trusts the test certificate for the calls the test starts, as the system's trusted roots would.
struct VendorTrustGuard
{
    explicit VendorTrustGuard(const QSslCertificate &certificate)
    {
        QSslConfiguration trusting = before;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~VendorTrustGuard() { QSslConfiguration::setDefaultConfiguration(before); }
    QSslConfiguration before = QSslConfiguration::defaultConfiguration();
};

enum class VendorTlsAnswer { Whole, Large, Chunked, HugeLength, UntilClose };

// An answer larger than a socket's read buffer of 16 KB, within the calls' bound.
std::string vendorLargeJson()
{
    const std::string start = R"({"status":"QZ00000","data":{"amount":"1.00","padding":")";
    return start + std::string(60 * 1024 - start.size() - 4, 'x') + "\"}}";
}

// A TLS server on loopback with the test certificate, served by the main thread's event loop: answers a request
// whole (the short JSON or the large one), or with an answer that never ends, kept topped up until the client
// closes (or 64 MB were sent). Keeps the head of the last request.
class VendorTlsServer
{
public:
    VendorTlsServer(VendorTlsAnswer answer, const QSslCertificate &certificate, const QSslKey &key) : m_answer(answer)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(certificate);
        configuration.setPrivateKey(key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // no certificate asked of the client
        m_server.setSslConfiguration(configuration);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(static_cast<QSslSocket *>(socket));
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    int requests() const { return m_requests; }
    QByteArray lastRequest() const { return m_lastRequest; }
    int closedByClient() const { return m_closedByClient; }
    qint64 sent() const { return m_sent; }

private:
    void serve(QSslSocket *socket)
    {
        auto request = std::make_shared<QByteArray>();
        const auto read = [this, socket, request] {
            if (request->contains("\r\n\r\n"))
                return;
            request->append(socket->readAll());
            if (request->contains("\r\n\r\n")) {
                ++m_requests;
                m_lastRequest = *request;
                answer(socket);
            }
        };
        QObject::connect(socket, &QIODevice::readyRead, socket, read);
        QObject::connect(socket, &QAbstractSocket::disconnected, socket, [this, socket] {
            if (m_answering)
                ++m_closedByClient;
            socket->deleteLater();
        });
        QObject::connect(socket, &QIODevice::bytesWritten, socket, [this, socket] { topUp(socket); });
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, [this, socket] { topUp(socket); });
        read();
    }
    void answer(QSslSocket *socket)
    {
        const std::string start = R"({"status":"QZ00000","data":{"amount":"1.00","padding":")";
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        std::string bytes;
        switch (m_answer) {
        case VendorTlsAnswer::Whole:
        case VendorTlsAnswer::Large:
            socket->write(QByteArray::fromStdString(
                vendorSized(m_answer == VendorTlsAnswer::Whole ? kVendorJson : vendorLargeJson())));
            socket->disconnectFromHost();
            return;
        case VendorTlsAnswer::Chunked:
            bytes = head + "Transfer-Encoding: chunked\r\n\r\n" + vendorHex(start.size()) + "\r\n" + start + "\r\n";
            break;
        case VendorTlsAnswer::HugeLength:
            bytes = head + "Content-Length: 1099511627776\r\n\r\n" + start;
            break;
        case VendorTlsAnswer::UntilClose:
            bytes = head + "\r\n" + start;
            break;
        }
        m_answering = true;
        m_sent += socket->write(QByteArray::fromStdString(bytes));
        topUp(socket);
    }
    void topUp(QSslSocket *socket)
    {
        if (!m_answering || socket->state() != QAbstractSocket::ConnectedState)
            return;
        const QByteArray padding(16 * 1024, 'x');
        const QByteArray piece = m_answer == VendorTlsAnswer::Chunked ? "4000\r\n" + padding + "\r\n" : padding;
        while (socket->bytesToWrite() + socket->encryptedBytesToWrite() < 256 * 1024 && m_sent < (qint64(64) << 20))
            m_sent += socket->write(piece);
    }

    const VendorTlsAnswer m_answer;
    QSslServer m_server;
    bool m_answering = false;
    int m_requests = 0;
    QByteArray m_lastRequest;
    int m_closedByClient = 0;
    qint64 m_sent = 0;
};

} // namespace

// Over TLS the peer is verified as Qt's TLS socket does by default: a self-signed server is refused, and so is a
// trusted certificate for another name, before a byte of the request goes out. With the test certificate trusted,
// an answer is read, and one that never ends is cut at the bound, its connection closed.
TEST(VendorCall, OverTlsAnUntrustedServerIsRefusedAndATrustedEndlessAnswerIsCutAtTheBound)
{
    const QSslCertificate certificate(vendorFixture("vendor-test-cert.pem"));
    const QSslKey key(vendorFixture("vendor-test-key.pem"), QSsl::Rsa);
    ASSERT_FALSE(certificate.isNull());
    ASSERT_FALSE(key.isNull());
    struct Row
    {
        const char *name;
        VendorTlsAnswer answer;
        bool trusted;
        const char *host;
        const char *error; // null: read whole
        int requests;      // that reach the server
    };
    const char *tooLarge = "the answer is larger than 65536 bytes";
    const Row rows[] = {
        {"self-signed, not trusted", VendorTlsAnswer::Whole, false, "127.0.0.1", "self-signed", 0},
        {"trusted, for another name", VendorTlsAnswer::Whole, true, "localhost", "host name did not match", 0},
        {"trusted", VendorTlsAnswer::Whole, true, "127.0.0.1", nullptr, 1},
        {"trusted, chunked without end", VendorTlsAnswer::Chunked, true, "127.0.0.1", tooLarge, 1},
        {"trusted, a huge Content-Length", VendorTlsAnswer::HugeLength, true, "127.0.0.1", tooLarge, 1},
        {"trusted, until a close that never comes", VendorTlsAnswer::UntilClose, true, "127.0.0.1", tooLarge, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<VendorTrustGuard> trust;
        if (row.trusted)
            trust = std::make_unique<VendorTrustGuard>(certificate);
        VendorTlsServer server(row.answer, certificate, key);
        const VendorOutcome outcome = vendorCall(
            QUrl(QStringLiteral("https://%1:%2/unionpay/query.do?transaction=1").arg(row.host).arg(server.port())));
        ASSERT_TRUE(outcome.ended);
        if (row.error) {
            EXPECT_FALSE(outcome.ok);
            EXPECT_TRUE(outcome.error.contains(QLatin1String(row.error))) << outcome.error.toStdString();
        } else {
            EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_EQ(outcome.answer.toStdString(), kVendorJson);
        }
        EXPECT_EQ(server.requests(), row.requests);
        if (row.answer != VendorTlsAnswer::Whole) {
            TARN_WAIT_UNTIL(server.closedByClient() == 1);
            EXPECT_LE(server.sent(), kVendorBound + kVendorSystemBuffers);
        }
    }
}

// Through a proxy's tunnel an answer larger than the socket's read buffer is read whole, as it is direct: https
// through an HTTP proxy's CONNECT (also one that asks for credentials: they go in the CONNECT alone, never in the
// request sent through the tunnel; without them the call fails with the proxy's 407), and plain http and https
// through SOCKS5. The bound holds there too.
TEST(VendorCall, ThroughAProxysTunnelAnAnswerIsReadWholeUpToItsBound)
{
    const QSslCertificate certificate(vendorFixture("vendor-test-cert.pem"));
    const QSslKey key(vendorFixture("vendor-test-key.pem"), QSsl::Rsa);
    ASSERT_FALSE(certificate.isNull());
    ASSERT_FALSE(key.isNull());
    const VendorTrustGuard trust(certificate);
    const char *variables[] = {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                               "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"};
    std::vector<std::unique_ptr<VendorEnvGuard>> unset;
    for (const char *name : variables)
        unset.push_back(std::make_unique<VendorEnvGuard>(name, QByteArray()));
    const QByteArray credentials = "vendor:secret";
    const std::string proxyAuthorization = "Proxy-Authorization: Basic " + credentials.toBase64().toStdString();
    const std::string large = vendorLargeJson();
    const std::string pastTheBound = large + std::string(8 * 1024, ' ');
    enum class Way { HttpsConnect, HttpsConnectWithCredentials, HttpsConnectWithoutCredentials, HttpSocks, HttpsSocks };
    struct Row
    {
        const char *name;
        Way way;
        std::string answer; // of the server at the tunnel's end
        std::string arrives; // at the proxy, the last head, from its start
        const char *error;   // null: read whole
    };
    const Row rows[] = {
        {"https, CONNECT", Way::HttpsConnect, large, "CONNECT tarn-vendor.test:", nullptr},
        {"https, CONNECT with the proxy's credentials", Way::HttpsConnectWithCredentials, large,
         "CONNECT tarn-vendor.test:", nullptr},
        {"https, CONNECT to a proxy that asks for credentials not given", Way::HttpsConnectWithoutCredentials, large,
         "CONNECT tarn-vendor.test:", "the proxy refused the tunnel: 407 Proxy Authentication Required"},
        {"plain http, SOCKS5", Way::HttpSocks, vendorSized(large), "SOCKS5 CONNECT tarn-vendor.test:", nullptr},
        {"plain http, SOCKS5, past the bound", Way::HttpSocks, vendorSized(pastTheBound),
         "SOCKS5 CONNECT tarn-vendor.test:", "the answer is larger than 65536 bytes"},
        {"https, SOCKS5", Way::HttpsSocks, large, "SOCKS5 CONNECT tarn-vendor.test:", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const bool secure = row.way != Way::HttpSocks;
        VendorStandInProxy proxy(row.way == Way::HttpsConnectWithCredentials || row.way == Way::HttpsConnectWithoutCredentials
                                     ? credentials
                                     : QByteArray());
        VendorTlsServer tls(VendorTlsAnswer::Large, certificate, key);
        VendorAnswering plain;
        plain.setAnswer(row.answer);
        const quint16 port = secure ? tls.port() : quint16(plain.url().port());
        const QUrl url(QStringLiteral("%1://%2:%3/unionpay/query.do?transaction=1")
                           .arg(secure ? "https" : "http", VendorStandInProxy::kTunnelName)
                           .arg(port));
        std::optional<VendorEnvGuard> variable;
        std::optional<VendorApplicationProxyGuard> application;
        if (row.way == Way::HttpsConnect || row.way == Way::HttpsConnectWithoutCredentials)
            variable.emplace("https_proxy", proxy.address());
        else if (row.way == Way::HttpsConnectWithCredentials)
            variable.emplace("https_proxy", proxy.address(credentials + '@'));
        else
            application.emplace(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), proxy.port()));

        const VendorOutcome outcome = vendorCall(url);
        ASSERT_TRUE(outcome.ended);
        if (row.error) {
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.error.toStdString(), row.error);
        } else {
            EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
            EXPECT_EQ(outcome.answer.size(), qsizetype(large.size()));
            EXPECT_TRUE(outcome.answer.toStdString() == large) << "the answer read is not the one sent";
        }
        const std::vector<std::string> arrived = proxy.takeArrived();
        ASSERT_FALSE(arrived.empty());
        EXPECT_EQ(arrived.back().substr(0, row.arrives.size()), row.arrives);
        if (row.way == Way::HttpsConnectWithoutCredentials) {
            EXPECT_EQ(tls.requests(), 0);
            continue;
        }
        const std::string tunnelled = secure ? tls.lastRequest().toStdString() : plain.request();
        EXPECT_EQ(tunnelled.rfind("GET /unionpay/query.do?transaction=1 HTTP/1.1\r\n", 0), 0u) << tunnelled;
        EXPECT_EQ(tunnelled.find("Proxy-Authorization"), std::string::npos) << "the proxy's credentials went through";
        if (row.way == Way::HttpsConnectWithCredentials) {
            EXPECT_NE(arrived.back().find(proxyAuthorization + "\r\n"), std::string::npos) << arrived.back();
        }
    }
}
