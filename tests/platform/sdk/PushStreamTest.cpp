// The push service's stream: events of a server-sent stream reach the handler (however their lines end and however
// many data lines they have), events that are no JSON object are skipped without ending the stream, a dropped or
// refused connection is made again after a growing delay, a registered device connects with its token and its
// member's cookies and again when the account changes, and nothing reaches a handler whose context is gone.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QNetworkCookie>
#include <QPointer>
#include <QUrlQuery>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/foundation/CookieStore.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/PushStream.h"
#include "support/TestSupport.h"

using sdk::PushStream;

namespace {

// A push service on loopback: every connection of "/push/stream" gets what send() writes, until drop().
class StreamServer
{
public:
    struct Connection
    {
        std::deque<std::string> chunks;
        bool dropped = false;
    };

    StreamServer()
    {
        m_server.Get("/push/stream", [this](const httplib::Request &req, httplib::Response &res) {
            auto connection = std::make_shared<Connection>();
            {
                std::lock_guard guard(m_lock);
                m_tokens.push_back(req.get_param_value("token"));
                m_cookies.push_back(req.get_header_value("Cookie"));
                ++m_requests;
                if (m_refuse) {
                    // As the service refuses a device without a session: the status and its envelope.
                    res.status = 401;
                    res.set_content("{\"data\":null,\"desc\":\"请先登录\",\"status\":\"QZ10003\"}",
                                    "application/json;charset=UTF-8");
                    return;
                }
                m_connections.push_back(connection);
            }
            res.set_chunked_content_provider("text/event-stream", [this, connection](size_t, httplib::DataSink &sink) {
                std::unique_lock guard(m_lock);
                m_changed.wait_for(guard, std::chrono::milliseconds(50),
                                   [&] { return m_stopping || connection->dropped || !connection->chunks.empty(); });
                if (m_stopping || connection->dropped)
                    return false;
                while (!connection->chunks.empty()) {
                    const std::string chunk = connection->chunks.front();
                    connection->chunks.pop_front();
                    if (!sink.write(chunk.data(), chunk.size()))
                        return false;
                }
                return true;
            });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~StreamServer()
    {
        {
            std::lock_guard guard(m_lock);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_server.stop();
        m_thread.join();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/push/stream").arg(m_port)); }
    // Written to every open connection.
    void send(const std::string &chunk)
    {
        {
            std::lock_guard guard(m_lock);
            for (const auto &c : m_connections)
                if (!c->dropped)
                    c->chunks.push_back(chunk);
        }
        m_changed.notify_all();
    }
    // Closes every open connection.
    void drop()
    {
        {
            std::lock_guard guard(m_lock);
            for (const auto &c : m_connections)
                c->dropped = true;
        }
        m_changed.notify_all();
    }
    void setRefuse(bool refuse)
    {
        std::lock_guard guard(m_lock);
        m_refuse = refuse;
    }
    int requests() const
    {
        std::lock_guard guard(m_lock);
        return m_requests;
    }
    std::string token(int i) const
    {
        std::lock_guard guard(m_lock);
        return m_tokens.at(size_t(i));
    }
    std::string cookie(int i) const
    {
        std::lock_guard guard(m_lock);
        return m_cookies.at(size_t(i));
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<Connection>> m_connections;
    std::vector<std::string> m_tokens;
    std::vector<std::string> m_cookies;
    int m_requests = 0;
    bool m_refuse = false;
    bool m_stopping = false;
};

struct Received
{
    QList<QVariantMap> payloads;
    PushStream::Handler handler()
    {
        return [this](const QVariantMap &payload) { payloads.append(payload); };
    }
};

} // namespace

TEST(PushStreamTest, EventsOfEveryFramingReachTheHandlerAndUnreadableOnesAreSkipped)
{
    StreamServer server;
    Received got;
    QObject context;
    auto *stream = new PushStream(server.url(), "c0ffee01", got.handler(), &context);
    TARN_WAIT_UNTIL(stream->isConnected() || server.requests() == 1);
    EXPECT_EQ(server.token(0), "c0ffee01");

    struct Case
    {
        const char *name;
        std::string chunk;
        QVariantMap expected; // empty: nothing is delivered
    };
    const Case cases[] = {
        {"one data line", "data: {\"orderNo\":\"TN1\"}\n\n", {{"orderNo", "TN1"}}},
        {"with id, event and a comment", ": keep-alive\nid: 7\nevent: push\ndata: {\"orderNo\":\"TN2\"}\n\n",
         {{"orderNo", "TN2"}}},
        {"lines ending in CR LF", "data: {\"orderNo\":\r\ndata: \"TN3\"}\r\n\r\n", {{"orderNo", "TN3"}}},
        {"lines ending in CR", "data:{\"orderNo\":\"TN4\"}\r\r", {{"orderNo", "TN4"}}},
        {"a broken JSON line", "data: {\"orderNo\": \n\n", {}},
        {"JSON that is no object", "data: [1, 2]\n\n", {}},
        {"a field without data", "event: push\n\n", {}},
    };
    int barrier = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = got.payloads.size();
        server.send(c.chunk);
        // The next good event is the barrier: whatever the case delivers arrives before it.
        ++barrier;
        server.send("data: {\"barrier\":" + std::to_string(barrier) + "}\n\n");
        TARN_WAIT_UNTIL(!got.payloads.isEmpty() && got.payloads.last().value("barrier").toInt() == barrier);
        QList<QVariantMap> delivered = got.payloads.mid(before);
        delivered.removeLast();
        if (c.expected.isEmpty())
            EXPECT_TRUE(delivered.isEmpty());
        else
            EXPECT_EQ(delivered, QList<QVariantMap>{c.expected});
    }
    // An event split over two writes.
    server.send("data: {\"orderNo\":");
    server.send("\"TN5\"}\n\n");
    TARN_WAIT_UNTIL(got.payloads.last().value("orderNo") == "TN5");
    EXPECT_EQ(server.requests(), 1) << "unreadable events do not end the stream";
    EXPECT_TRUE(stream->isConnected());
}

TEST(PushStreamTest, ADroppedOrRefusedConnectionIsMadeAgainAfterAGrowingDelay)
{
    StreamServer server;
    Received got;
    QObject context;
    auto *stream = new PushStream(server.url(), "0a0b", got.handler(), &context);
    stream->setTimings(20, 80, 45000);
    // Dropped only once the answer's head has arrived: a connection closed before that is sent again by the
    // network layer itself, and the server would count a request the stream then lets go.
    TARN_WAIT_UNTIL(stream->isConnected());

    server.drop();
    TARN_WAIT_UNTIL(stream->attempts() == 2 && stream->isConnected());
    server.send("data: {\"orderNo\":\"TN9\"}\n\n");
    TARN_WAIT_UNTIL(got.payloads.size() == 1);
    EXPECT_EQ(got.payloads.first().value("orderNo"), "TN9");
    EXPECT_EQ(stream->retryDelayMs(), 20) << "a stream that stood starts the delay over";

    server.setRefuse(true);
    server.drop();
    // The second connection and two refused ones after it.
    TARN_WAIT_UNTIL(stream->attempts() >= 4 && server.requests() >= 4);
    EXPECT_FALSE(stream->isConnected());
    EXPECT_EQ(stream->retryDelayMs(), 80) << "doubled on each refusal, up to the limit";

    server.setRefuse(false);
    TARN_WAIT_UNTIL(stream->isConnected());
    server.send("data: {\"orderNo\":\"TN10\"}\n\n");
    TARN_WAIT_UNTIL(got.payloads.size() == 2);
}

namespace {

// Warnings the network layer prints while a test runs.
QStringList g_pushStreamWarnings;
void keepPushStreamWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_pushStreamWarnings << text;
}

} // namespace

TEST(PushStreamTest, RefusalsDrawNoWarningFromTheNetworkLayer)
{
    StreamServer server;
    server.setRefuse(true);
    Received got;
    auto context = std::make_unique<QObject>();
    g_pushStreamWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepPushStreamWarning);
    auto *stream = new PushStream(server.url(), "0a0b", got.handler(), context.get());
    stream->setTimings(1, 2, 45000);
    // The warning comes from a race with the network layer: many refusals give it many chances.
    const bool refused = tarn::test::waitUntil([&] { return server.requests() >= 150; });
    // The stream goes with its context; what its last reply draws comes as the loop runs on.
    context.reset();
    tarn::test::settle();
    qInstallMessageHandler(previous);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(g_pushStreamWarnings.isEmpty()) << g_pushStreamWarnings.join('\n').toStdString();
}

TEST(PushStreamTest, ASilentConnectionCountsAsDead)
{
    StreamServer server;
    Received got;
    QObject context;
    auto *stream = new PushStream(server.url(), "0a0b", got.handler(), &context);
    stream->setTimings(10, 10, 100);
    // The server writes nothing at all: the stream gives up on it and connects again.
    TARN_WAIT_UNTIL(server.requests() >= 2);
}

TEST(PushStreamTest, NothingReachesTheHandlerAfterItsContextIsGone)
{
    StreamServer server;
    Received gone;
    Received alive;
    auto *context = new QObject;
    QObject aliveContext;
    QPointer<PushStream> stream = new PushStream(server.url(), "01", gone.handler(), context);
    new PushStream(server.url(), "02", alive.handler(), &aliveContext);
    TARN_WAIT_UNTIL(server.requests() == 2);
    server.send("data: {\"n\":1}\n\n");
    TARN_WAIT_UNTIL(gone.payloads.size() == 1 && alive.payloads.size() == 1);

    delete context;
    EXPECT_TRUE(stream.isNull());
    server.send("data: {\"n\":2}\n\n");
    TARN_WAIT_UNTIL(alive.payloads.size() == 2);
    tarn::test::settle();
    EXPECT_EQ(gone.payloads.size(), 1);
    EXPECT_EQ(server.requests(), 2) << "a stream that is gone does not connect again";
}

TEST(PushServiceStreamTest, ARegisteredDeviceConnectsWithItsTokenAndCookiesAndAgainForANewAccount)
{
    StreamServer server;
    fd::Settings::set("TARN_PUSH_URL", server.url().toString().toUtf8());
    fd::CookieStore::instance()->setCookie(QNetworkCookie("TARNSESSION", "ABC123"), server.url());
    sdk::PushService::startApp(2200187342u, "I7M2X4K9QW3B");
    auto *context = new QObject;
    sdk::PushService::registerDevice(QByteArray::fromHex("c0ffee01"), context, nullptr, nullptr);
    ASSERT_NE(sdk::PushService::stream(), nullptr);
    TARN_WAIT_UNTIL(server.requests() == 1);
    EXPECT_EQ(server.token(0), "c0ffee01");
    EXPECT_NE(server.cookie(0).find("TARNSESSION=ABC123"), std::string::npos);

    sdk::PushService::setAccount("13800138000");
    TARN_WAIT_UNTIL(server.requests() == 2);

    delete context;
    EXPECT_EQ(sdk::PushService::stream(), nullptr);
    fd::Settings::unset("TARN_PUSH_URL");
    fd::CookieStore::instance()->deleteAll();
    sdk::PushService::setAccount(QString());

    // Without a push address a registered device opens no stream.
    QObject other;
    sdk::PushService::registerDevice(QByteArray::fromHex("c0ffee01"), &other, nullptr, nullptr);
    EXPECT_EQ(sdk::PushService::stream(), nullptr);
    // Not started again, as the process began.
    sdk::PushService::startApp(0, QString());
}
