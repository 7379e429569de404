// The payment stand-ins' calls to the merchant's service against a server of the test's own on loopback: signed
// with the key set, with none set nothing is sent at all (the program carries no key of its own), an answer read
// whatever its framing, at most its bound of it, within the total time, and the connection closed before the end
// is told.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>

#include "platform/foundation/Settings.h"
#include "platform/sdk/PaymentNotify.h"
#include "platform/sdk/VendorCall.h"
#include "support/HeldUp.h"
#include "support/HostileServer.h"
#include "support/TestSupport.h"

using sdk::PaymentNotify;
using tarn::test::HostileServer;

namespace {

// What one connection holds beyond what its client takes: the system's socket buffers on both sides, generously.
constexpr qint64 kSystemBuffers = qint64(16) << 20;

// What the process has read with read(2) so far, in all its threads: a socket's reads, not the server threads'
// recv(2).
qint64 notifyProcessBytesRead()
{
    std::ifstream in("/proc/self/io");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("rchar:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    return -1;
}

// Sets a variable for the test and gives its earlier value back.
struct NotifyEnvGuard
{
    NotifyEnvGuard(const char *name, const QByteArray &value) : name(name), before(qgetenv(name))
    {
        if (value.isEmpty())
            fd::Settings::unset(name);
        else
            fd::Settings::set(name, value);
    }
    ~NotifyEnvGuard()
    {
        if (before.isEmpty())
            fd::Settings::unset(name);
        else
            fd::Settings::set(name, before);
    }
    const char *name;
    QByteArray before;
};

QByteArray notifyBaseOf(const HostileServer &server)
{
    return server.url().adjusted(QUrl::RemovePath).toString().toUtf8();
}

// Holds the server's answers until the test lets them go (or the server ends).
class AnswerHold
{
public:
    void release()
    {
        {
            std::lock_guard guard(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
    }
    bool wait(const HostileServer &server)
    {
        std::unique_lock guard(m_lock);
        while (!m_released && !server.stopping())
            m_changed.wait_for(guard, std::chrono::milliseconds(100));
        return m_released && !server.stopping();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_released = false;
};

// The three kinds of answer that never end.
enum class Endless { Chunked, HugeLength, RightAfterTheHead };

struct EndlessCase
{
    const char *name;
    Endless kind;
};
const EndlessCase kEndlessCases[] = {
    {"chunked", Endless::Chunked},
    {"a huge Content-Length", Endless::HugeLength},
    {"answered right after the request's head, before its body", Endless::RightAfterTheHead},
};

// Answers every request with a JSON answer of `kind` that never ends (once `hold`, if any, lets it go); counts the
// requests that came.
HostileServer::Behaviour endlessAnswer(Endless kind, std::atomic<int> &requests, AnswerHold *hold = nullptr)
{
    return [kind, &requests, hold](int fd, HostileServer &s) {
        std::string request;
        if (!(kind == Endless::RightAfterTheHead ? HostileServer::readHead(fd, request)
                                                 : HostileServer::readRequest(fd, request)))
            return false;
        ++requests;
        if (hold && !hold->wait(s))
            return false;
        const std::string start = "{\"status\":\"QZ00000\",\"data\":{\"amount\":\"1.00\",\"padding\":\"";
        const std::string padding(16 * 1024, 'x');
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        const auto chunk = [](const std::string &data) {
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", data.size());
            return size + data + "\r\n";
        };
        switch (kind) {
        case Endless::Chunked:
            if (s.write(fd, head + "Transfer-Encoding: chunked\r\n\r\n" + chunk(start)))
                s.writeEndlessly(fd, chunk(padding), qint64(4) << 30);
            break;
        case Endless::HugeLength:
            if (s.write(fd, head + "Content-Length: 1099511627776\r\n\r\n" + start))
                s.writeEndlessly(fd, padding, qint64(4) << 30);
            break;
        case Endless::RightAfterTheHead:
            if (s.write(fd, head + "\r\n" + start))
                s.writeEndlessly(fd, padding, qint64(4) << 30);
            break;
        }
        return false;
    };
}

// A notification or a look-up; `ended` runs when it ended, with the amount a look-up answered.
struct CallKind
{
    const char *name;
    void (*start)(int i, QObject *context, std::function<void(const QString &amount)> ended);
};
const CallKind kCallKinds[] = {
    {"notification",
     [](int i, QObject *, std::function<void(const QString &)> ended) {
         PaymentNotify::send(sdk::PaymentVendor::WeChat, QStringLiteral("wx%1").arg(i),
                             [ended = std::move(ended)] { ended(QString()); });
     }},
    {"look-up",
     [](int i, QObject *context, std::function<void(const QString &)> ended) {
         PaymentNotify::queryAmount(sdk::PaymentVendor::UnionPay, QStringLiteral("2015120100000000%1").arg(i),
                                    context, std::move(ended));
     }},
};

} // namespace

TEST(PaymentNotify, WithoutAKeySetNothingIsSentAndTheProgramHasNoKeyOfItsOwn)
{
    std::atomic<int> requests{0};
    HostileServer server([&requests](int fd, HostileServer &s) {
        if (HostileServer::readHead(fd)) {
            ++requests;
            s.write(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
                        "Connection: close\r\n\r\n{}");
        }
        return false;
    });
    const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL", notifyBaseOf(server));
    struct Case
    {
        const char *name;
        QByteArray key;
        int requests; // that reach the server
    };
    const Case cases[] = {
        {"a key set", "a-key-of-this-test", 1},
        {"no key set", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NotifyEnvGuard key("TARN_PAYMENT_NOTIFY_KEY", c.key);
        const int before = requests.load();
        const int connectionsBefore = server.connections();
        std::atomic<bool> done{false};
        PaymentNotify::send(sdk::PaymentVendor::UnionPay, "TXN1", [&done] { done = true; });
        TARN_WAIT_UNTIL(done.load());
        EXPECT_EQ(requests.load() - before, c.requests);
        if (c.requests == 0) {
            EXPECT_EQ(server.connections(), connectionsBefore);
        }
    }
    EXPECT_TRUE(fd::Settings::builtInDefault("TARN_PAYMENT_NOTIFY_KEY").isEmpty());
    const NotifyEnvGuard unset("TARN_PAYMENT_NOTIFY_KEY", {});
    EXPECT_TRUE(fd::Settings::value("TARN_PAYMENT_NOTIFY_KEY").isEmpty());
}

// The calls speak HTTP themselves: what they send, and an answer taken whatever its framing, up to its bound.
TEST(PaymentNotify, RequestsAreSentAsHttpAndAnswersAreReadWhateverTheirFraming)
{
    std::mutex lock;
    std::string request;
    std::string answer;
    HostileServer server([&](int fd, HostileServer &s) {
        std::string got;
        if (!HostileServer::readRequest(fd, got))
            return false;
        std::string bytes;
        {
            std::lock_guard guard(lock);
            request = got;
            bytes = answer;
        }
        s.write(fd, bytes);
        return false;
    });
    const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL", notifyBaseOf(server));
    const NotifyEnvGuard key("TARN_PAYMENT_NOTIFY_KEY", "a-key-of-this-test");
    const auto setAnswer = [&](const std::string &bytes) {
        std::lock_guard guard(lock);
        answer = bytes;
    };
    const auto lastRequest = [&] {
        std::lock_guard guard(lock);
        return request;
    };
    const std::string host = "Host: 127.0.0.1:" + std::to_string(server.url().port()) + "\r\n";

    // A notification: a form POST with its length, the connection not kept.
    setAnswer("HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\nsuccess");
    bool notified = false;
    PaymentNotify::send(sdk::PaymentVendor::WeChat, "wx 1&2", [&notified] { notified = true; });
    TARN_WAIT_UNTIL(notified);
    const std::string form = "transaction=wx%201%262&trade_status=SUCCESS&sign="
                             + PaymentNotify::sign("wxpay", "wx 1&2", "SUCCESS").toStdString();
    EXPECT_EQ(lastRequest(), "POST /wxpay/notify.do HTTP/1.1\r\n" + host
                                 + "User-Agent: Mozilla/5.0\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                   "Content-Length: "
                                 + std::to_string(form.size()) + "\r\nConnection: close\r\n\r\n" + form);

    const std::string json = R"({"status":"QZ00000","data":{"amount":"922.80"}})";
    // A body of exactly the bound, and one a byte longer.
    const auto padded = [&json](qint64 size) {
        std::string body = json;
        body.insert(1, R"("padding":")" + std::string(size_t(size) - json.size() - 13, 'x') + R"(",)");
        return body;
    };
    const std::string atTheBound = padded(PaymentNotify::kMaxAnswerBytes);
    const std::string pastTheBound = padded(PaymentNotify::kMaxAnswerBytes + 1);
    const auto sized = [](const std::string &body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
               + "\r\n\r\n" + body;
    };
    const auto chunked = [](const std::string &body, size_t piece) {
        std::string bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        for (size_t at = 0; at < body.size(); at += piece) {
            const std::string data = body.substr(at, piece);
            char size[32];
            std::snprintf(size, sizeof size, "%zX;part=%zu\r\n", data.size(), at);
            bytes += size + data + "\r\n";
        }
        return bytes + "0\r\nX-Trailer: 1\r\n\r\n";
    };
    struct Case
    {
        const char *name;
        std::string answer;
        QString amount; // empty: the call failed
    };
    const Case cases[] = {
        {"sized", sized(json), "922.80"},
        {"sized, exactly the bound", sized(atTheBound), "922.80"},
        {"sized, a byte past the bound", sized(pastTheBound), ""},
        // Cut by the server's close with the JSON whole: a call that took it for the whole answer reads an amount.
        {"sized, a whole JSON shorter than its Content-Length, then a close",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(json.size() + 10)
             + "\r\n\r\n" + json,
         ""},
        {"chunked in small pieces", chunked(json, 5), "922.80"},
        {"chunked, exactly the bound", chunked(atTheBound, 4000), "922.80"},
        {"chunked, a byte past the bound", chunked(pastTheBound, 4000), ""},
        {"chunked, closed at a chunk boundary before the last chunk",
         chunked(json, 5).substr(0, chunked(json, 5).find("0\r\nX-Trailer")), ""},
        {"chunked, a malformed size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n" + json, ""},
        {"until the connection closes", "HTTP/1.1 200 OK\r\n\r\n" + json, "922.80"},
        {"until the connection closes, exactly the bound", "HTTP/1.1 200 OK\r\n\r\n" + atTheBound, "922.80"},
        {"until the connection closes, a byte past the bound", "HTTP/1.1 200 OK\r\n\r\n" + pastTheBound, ""},
        {"after an interim answer", "HTTP/1.1 100 Continue\r\n\r\n" + sized(json), "922.80"},
        {"an error status", "HTTP/1.1 500 Internal Server Error\r\n" + sized(json).substr(17), ""},
        {"a head past its bound",
         "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(10 * 1024, 'x') + "\r\n" + sized(json).substr(17), ""},
        {"not HTTP", json, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setAnswer(c.answer);
        QString amount = "not yet";
        QObject context;
        PaymentNotify::queryAmount(sdk::PaymentVendor::UnionPay, "20151201000000000001", &context,
                                   [&amount](const QString &answered) { amount = answered; });
        TARN_WAIT_UNTIL(amount != "not yet");
        EXPECT_EQ(amount, c.amount);
        const std::string target = "GET /unionpay/query.do?transaction=20151201000000000001&sign="
                                   + PaymentNotify::sign("unionpay", "20151201000000000001", "QUERY").toStdString()
                                   + " HTTP/1.1\r\n";
        EXPECT_EQ(lastRequest(), target + host + "User-Agent: Mozilla/5.0\r\nConnection: close\r\n\r\n");
    }
}

// An answer that never ends is cut off at the bound, and its connection is closed before the end is told: the
// main thread kept busy right after it, the server still sees the close.
TEST(PaymentNotify, AnEndlessAnswerIsCutOffAtTheBoundItsConnectionClosedBeforeTheEnd)
{
    const NotifyEnvGuard key("TARN_PAYMENT_NOTIFY_KEY", "a-key-of-this-test");
    for (const EndlessCase &endless : kEndlessCases) {
        for (const CallKind &call : kCallKinds) {
            SCOPED_TRACE(std::string(call.name) + ", " + endless.name);
            std::atomic<int> requests{0};
            HostileServer server(endlessAnswer(endless.kind, requests));
            const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL", notifyBaseOf(server));
            bool ended = false;
            bool closedAtTheEnd = false;
            QString amount;
            QObject context;
            call.start(0, &context, [&](const QString &answered) {
                ended = true;
                amount = answered;
                // Busy, the event loop not running: only a connection closed by now is ever seen closed here.
                const QDeadlineTimer ceiling(20000);
                while (server.closedByClient() == 0 && !ceiling.hasExpired()) {
                }
                closedAtTheEnd = server.closedByClient() == 1;
            });
            TARN_WAIT_UNTIL(ended, 60000);
            EXPECT_TRUE(closedAtTheEnd);
            EXPECT_EQ(amount, QString());
            // Cut at the bound, not ended later by the total time after the server had sent all it could.
            EXPECT_LE(server.mostSentOnAConnection(), PaymentNotify::kMaxAnswerBytes + kSystemBuffers);
        }
    }
}

// An answer that drips, its head or its body, one byte every two seconds for longer than the test waits: every call
// ends within its total time, its connection closed.
TEST(PaymentNotify, ADrippingAnswerEndsWithinTheTotalTime)
{
    HostileServer server([](int fd, HostileServer &s) {
        std::string request;
        if (!HostileServer::readHead(fd, request))
            return false;
        const std::string body = R"({"status":"QZ00000","data":{"amount":"1.00"}})";
        const std::string padding(200, ' ');
        if (request.find("/wxpay/") != std::string::npos)
            s.drip(fd, "HTTP/1.1 200 OK\r\nX-Padding: " + padding + "\r\nContent-Length: 2\r\n\r\n{}", 2000);
        else if (s.write(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size() + padding.size())
                                 + "\r\n\r\n"))
            s.drip(fd, padding + body, 2000);
        return false;
    });
    const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL", notifyBaseOf(server));
    const NotifyEnvGuard key("TARN_PAYMENT_NOTIFY_KEY", "a-key-of-this-test");
    int ended = 0;
    QStringList amounts;
    QObject context;
    for (const sdk::PaymentVendor vendor : {sdk::PaymentVendor::WeChat, sdk::PaymentVendor::UnionPay}) {
        PaymentNotify::send(vendor, "TXN1", [&ended] { ++ended; });
        PaymentNotify::queryAmount(vendor, "TXN1", &context, [&](const QString &amount) {
            amounts.append(amount);
            ++ended;
        });
    }
    TARN_WAIT_UNTIL(ended == 4 && server.closedByClient() == 4, 60000);
    EXPECT_EQ(amounts, QStringList({QString(), QString()}));
}

// Ten calls at once against answers that never end, the main thread busy from the moment the server answers: the
// answers are held up in the server, not read into the process, and every call ends, its connection closed.
TEST(PaymentNotify, TenAtOnceAgainstEndlessAnswersAreHeldUpAndAllEnd)
{
    const NotifyEnvGuard key("TARN_PAYMENT_NOTIFY_KEY", "a-key-of-this-test");
    const int count = 10;
    const qint64 limit = count * (PaymentNotify::kMaxAnswerBytes + kSystemBuffers);
    for (const EndlessCase &endless : kEndlessCases) {
        for (const CallKind &call : kCallKinds) {
            SCOPED_TRACE(std::string(call.name) + ", " + endless.name);
            std::atomic<int> requests{0};
            AnswerHold hold;
            HostileServer server(endlessAnswer(endless.kind, requests, &hold));
            const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL", notifyBaseOf(server));
            int ended = 0;
            QObject context;
            const qint64 readBefore = notifyProcessBytesRead();
            for (int i = 0; i < count; ++i)
                call.start(i, &context, [&ended](const QString &) { ++ended; });
            TARN_WAIT_UNTIL(requests.load() == count);
            hold.release();
            // A second without a byte sent is held up; the ceiling leaves the server's threads on a loaded machine
            // time to fill the system's buffers of ten connections.
            const tarn::test::HeldUp held =
                tarn::test::busyUntilServerHeldUp([&server] { return server.sent(); }, limit, 1000, 30000);
            EXPECT_TRUE(held.began);
            EXPECT_TRUE(held.heldUp) << "the server sent " << held.sent;
            EXPECT_LE(held.sent, limit);
            TARN_WAIT_UNTIL(ended == count && server.closedByClient() == count, 60000);
            // Once the loop ran again, each call took from the system no more than its bound and its socket's
            // bounded buffer, however much the server had left waiting there (the event loop's own small reads
            // aside).
            using sdk::VendorCall;
            const qint64 callMost = VendorCall::kMaxHeadBytes + PaymentNotify::kMaxAnswerBytes
                                    + VendorCall::kMaxFramingBytes + 1 + VendorCall::kReadBufferBytes;
            EXPECT_LE(notifyProcessBytesRead() - readBefore, count * callMost + 64 * 1024);
        }
    }
}

// A look-up whose asker went before the answer tells nothing, and its call still ends, its connection closed.
TEST(PaymentNotify, ALookUpWhoseAskerWentTellsNothing)
{
    const NotifyEnvGuard key("TARN_PAYMENT_NOTIFY_KEY", "a-key-of-this-test");
    std::atomic<int> requests{0};
    AnswerHold hold;
    HostileServer server(endlessAnswer(Endless::Chunked, requests, &hold));
    const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL", notifyBaseOf(server));
    int told = 0;
    auto *asker = new QObject;
    PaymentNotify::queryAmount(sdk::PaymentVendor::UnionPay, "20151201000000000001", asker,
                               [&told](const QString &) { ++told; });
    TARN_WAIT_UNTIL(requests.load() == 1);
    delete asker;
    hold.release();
    // The call closes its connection as it ends, before it would tell its end.
    TARN_WAIT_UNTIL(server.closedByClient() == 1);
    EXPECT_EQ(told, 0);
}
