// The request proxy on its own: ids, completion on the main thread, cancellation, the answer record.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QDeadlineTimer>
#include <atomic>
#include <functional>
#include <limits>
#include <utility>

#include "NetTestSupport.h"
#include "net/AIFApiProxy.h"
#include "net/AIFRequestGenerator.h"
#include "platform/foundation/Settings.h"
#include "support/HeldUp.h"
#include "support/TestSupport.h"

using namespace nettest;
using tarn::test::FakeService;
using tarn::test::Gate;
using tarn::test::Reply;

namespace {

// The cap of the endless-answer tests, above Qt's read-ahead bound as the program's own is, and what the server may
// send while the main thread is busy: the bound and the kernel's socket buffers on both sides of the connection,
// with room to spare. Without the bound the server is never held up.
constexpr qint64 kEndlessCap = 1024 * 1024;
constexpr qint64 kEndlessLimit = 256 * 1024 + 16 * 1024 * 1024;

// Busy, not running the loop, until the service is held up; counts what it sent from `sentBefore` on.
tarn::test::HeldUp busyUntilHeldUp(const FakeService &service, qint64 sentBefore)
{
    return tarn::test::busyUntilServerHeldUp([&service, sentBefore] { return service.streamedBytes() - sentBefore; },
                                             kEndlessLimit);
}

// Runs `busy` as Qt hands the last piece of a reply's body to its network thread, after the proxy's own watch of it.
class BusyAtLastPiece : public QObject
{
    Q_OBJECT
public:
    explicit BusyAtLastPiece(std::function<void()> busy) : m_busy(std::move(busy)) {}
    bool watching = false;
    bool ran = false;

    void watch(QNetworkReply *reply)
    {
        const QMetaObject *kind = reply->metaObject();
        const int signal = kind->indexOfSignal("haveUploadData(qint64,QByteArray,bool,qint64)");
        const int slot = staticMetaObject.indexOfSlot("handedOver(qint64,QByteArray,bool,qint64)");
        watching = signal >= 0
            && QObject::connect(reply, kind->method(signal), this, staticMetaObject.method(slot), Qt::DirectConnection);
    }

public slots:
    void handedOver(qint64 position, const QByteArray &piece, bool atEnd, qint64 size)
    {
        if (ran || (!atEnd && position + piece.size() < size))
            return;
        ran = true;
        m_busy();
    }

private:
    std::function<void()> m_busy;
};

// A JSON answer that never ends, in chunks of 16 KB.
Reply endlessJson()
{
    Reply endless = Reply::text("", 200, "application/json");
    endless.endlessChunkBytes = 16 * 1024;
    return endless;
}

// The program's own answer cap again when a test ends.
struct CapGuard
{
    ~CapGuard() { fd::Settings::unset("TARN_MAX_ANSWER_BYTES"); }
};

// A service that keeps each connection for the next request, as real servers do, and counts the connections made
// to it. It runs on a thread of its own; every request gets the same answer.
class KeptAliveServer
{
public:
    explicit KeptAliveServer(const QByteArray &answer) : m_answer(answer)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(&m_context, [this] {
            m_server = new QTcpServer;
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] { accept(); });
            m_server->listen(QHostAddress::LocalHost);
            m_port = m_server->serverPort();
        }, Qt::BlockingQueuedConnection);
    }
    ~KeptAliveServer()
    {
        QMetaObject::invokeMethod(&m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    int connections() const { return m_connections.load(); }
    int requests() const { return m_requests.load(); }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            ++m_connections;
            auto pending = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
                pending->append(socket->readAll());
                // Each whole request (head, then a body of its announced length) gets the answer.
                for (qsizetype end; (end = pending->indexOf("\r\n\r\n")) >= 0;) {
                    qint64 length = 0;
                    for (const QByteArray &line : pending->left(end).split('\n'))
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toLongLong();
                    if (pending->size() < end + 4 + length)
                        return;
                    pending->remove(0, end + 4 + length);
                    ++m_requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: "
                                  + QByteArray::number(m_answer.size()) + "\r\n\r\n" + m_answer);
                }
                if (pending->size() > 64 * 1024) // a head that never ends
                    socket->abort();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    const QByteArray m_answer;
    QThread m_thread;
    QObject m_context;
    QTcpServer *m_server = nullptr; // lives on m_thread
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::atomic<int> m_requests{0};
};

struct ProxyTest : ::testing::Test
{
    FakeService service;
    AIFApiProxy *proxy = AIFApiProxy::sharedInstance();
    QList<std::shared_ptr<AIFURLResponse>> successes;
    QList<std::shared_ptr<AIFURLResponse>> failures;
    QList<bool> onMainThread;

    void SetUp() override { useService(service); }
    void TearDown() override { closeKeptConnections(); }

    AIFCallback success()
    {
        return [this](const std::shared_ptr<AIFURLResponse> &r) {
            onMainThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
            successes.append(r);
        };
    }
    AIFCallback fail()
    {
        return [this](const std::shared_ptr<AIFURLResponse> &r) {
            onMainThread.append(QThread::currentThread() == QCoreApplication::instance()->thread());
            failures.append(r);
        };
    }
    qint64 post(const QVariantMap &params = {}, const QString &method = QStringLiteral("member/login.do"))
    {
        return proxy->callPOSTWithParams(params, "TNServiceTarn", method, success(), fail());
    }
};

} // namespace

TEST_F(ProxyTest, FirstRequestsOfTheProcessGetOneAndTwo)
{
    // As in a new process; the numbering goes on where it was afterwards.
    const std::optional<qint64> kept = proxy->recordedRequestId();
    const auto restore = qScopeGuard([&] { proxy->setRecordedRequestIdForTesting(kept); });
    proxy->setRecordedRequestIdForTesting(std::nullopt);
    service.on("member/login.do", Reply::ok());
    EXPECT_EQ(post(), 1);
    EXPECT_EQ(post(), 2);
    TARN_WAIT_UNTIL(successes.size() == 2);
    EXPECT_EQ(successes.at(0)->requestId() + successes.at(1)->requestId(), 3);
}

TEST_F(ProxyTest, IdsWrapToOneAfterTheLargestValue)
{
    const std::optional<qint64> kept = proxy->recordedRequestId();
    const auto restore = qScopeGuard([&] { proxy->setRecordedRequestIdForTesting(kept); });
    proxy->setRecordedRequestIdForTesting(std::numeric_limits<qint64>::max() - 1);
    EXPECT_EQ(proxy->generateRequestId(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(proxy->generateRequestId(), 1);
    EXPECT_EQ(proxy->generateRequestId(), 2);
}

TEST_F(ProxyTest, AnswerRecordCarriesIdRequestBytesAndCallParameters)
{
    service.on("member/login.do", Reply::ok(QVariantMap{{"id", "M1"}, {"name", QStringLiteral("张三")}}));
    const QVariantMap params{{"phone", "13800000000"}};
    const qint64 id = post(params);
    EXPECT_NE(proxy->OperationOfRequestID(id), nullptr);
    TARN_WAIT_UNTIL(successes.size() == 1);
    EXPECT_EQ(proxy->OperationOfRequestID(id), nullptr);
    const auto r = successes.first();
    EXPECT_EQ(r->requestId(), id);
    EXPECT_EQ(r->status(), AIFURLResponseStatusOK);
    EXPECT_FALSE(r->isCache());
    ASSERT_TRUE(r->request().has_value());
    EXPECT_EQ(r->request()->url().path(), "/member/login.do");
    EXPECT_EQ(r->requestParams(), params); // the call's own parameters, not the common ones
    EXPECT_EQ(r->content().toMap().value("data").toMap().value("id"), "M1");
    EXPECT_EQ(r->contentString(), QString::fromUtf8(r->responseData()));
    EXPECT_TRUE(r->contentString().contains(QStringLiteral("张三"))) << r->contentString().toStdString();
    EXPECT_EQ(onMainThread, QList<bool>{true});
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ProxyTest, HttpErrorWithEnvelopeFailsWithStatusTwoAndItsContent)
{
    service.on("member/login.do", Reply::json(QVariantMap{{"status", "QZ50000"}, {"desc", "boom"}}, 500));
    post();
    TARN_WAIT_UNTIL(failures.size() == 1);
    EXPECT_EQ(failures.first()->status(), AIFURLResponseStatusFailed);
    EXPECT_EQ(failures.first()->content().toMap().value("desc"), "boom");
    EXPECT_EQ(onMainThread, QList<bool>{true});
    EXPECT_TRUE(successes.isEmpty());
}

TEST_F(ProxyTest, RefusedConnectionFailsWithStatusTwo)
{
    fd::Settings::set("TARN_API_BASE_URL", "http://127.0.0.1:1"); // nothing listens there
    post();
    TARN_WAIT_UNTIL(failures.size() == 1);
    EXPECT_EQ(failures.first()->status(), AIFURLResponseStatusFailed);
    EXPECT_FALSE(failures.first()->content().isValid());
}

TEST_F(ProxyTest, CancelledRequestGetsNoCallbackAndOtherIdsChangeNothing)
{
    Gate gate; // the answers wait until one of the two is cancelled
    Reply slow = Reply::ok();
    slow.gate = gate.handle();
    service.on("member/login.do", slow);
    service.on("fast.do", Reply::ok());
    const qint64 done = post({}, "fast.do");
    TARN_WAIT_UNTIL(successes.size() == 1);

    const qint64 cancelled = post();
    const qint64 kept = post();
    ASSERT_TRUE(service.waitForRequests(1, "member/login.do"));
    proxy->cancelRequestWithRequestIDList({cancelled, done, 123456789}); // finished and unknown ids: nothing
    gate.open();
    EXPECT_EQ(proxy->OperationOfRequestID(cancelled), nullptr);
    EXPECT_NE(proxy->OperationOfRequestID(kept), nullptr);
    TARN_WAIT_UNTIL(successes.size() == 2);
    // The cancelled request's answer has been sent too, and the loop has run.
    TARN_WAIT_UNTIL(service.answered() == service.count());
    tarn::test::settle();
    EXPECT_EQ(successes.size(), 2);
    EXPECT_EQ(successes.last()->requestId(), kept);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(proxy->pendingCount(), 0);
}

TEST_F(ProxyTest, MapDirectionsCallGoesToItsOwnService)
{
    fd::Settings::set("TARN_MAP_DIRECTIONS_URL", (service.baseUrl() + "/maps/api/").toUtf8());
    service.on("maps/api/directions/json", Reply::json(QVariantMap{{"routes", QVariantList{}}, {"status", "OK"}}));
    const qint64 id = proxy->callGoogleMapAPIWithParams({{"origin", "上海"}, {"destination", "北京"}},
                                                        "AIFServiceGoogleMapDirections", success(), fail());
    EXPECT_GT(id, 0);
    TARN_WAIT_UNTIL(successes.size() == 1);
    const auto request = service.last("maps/api/directions/json");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.rawQuery, QByteArray("destination=%E5%8C%97%E4%BA%AC&origin=%E4%B8%8A%E6%B5%B7"));
    EXPECT_EQ(request.header("Accept-Language"), QByteArray("zh-CN,zh;q=0.8,en;q=0.6"));
    EXPECT_EQ(successes.first()->content().toMap().value("status"), "OK");
}

TEST_F(ProxyTest, TimeOutBoundsTheWholeRequestNotTheGapBetweenBytes)
{
    fd::Settings::set("TARN_REQUEST_TIMEOUT_MS", "1500");
    Reply drip = Reply::ok(QVariantMap{{"note", QString(40, QLatin1Char('x'))}});
    drip.dripMs = 250; // a byte every quarter second: never a gap of 1.5 s, all of it in about 20 s
    service.on("member/login.do", drip);
    QElapsedTimer clock;
    clock.start();
    post();
    // The ceiling, ten times the time-out, only ends a hung test; the whole answer would take about 20 s.
    TARN_WAIT_UNTIL(!failures.isEmpty() || !successes.isEmpty(), 15000);
    const qint64 elapsed = clock.elapsed();
    fd::Settings::unset("TARN_REQUEST_TIMEOUT_MS");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first()->status(), AIFURLResponseStatusTimedOut);
    EXPECT_GE(elapsed, 1400); // the time-out did not fire early
    EXPECT_GT(service.streamedBytes(), 0); // the server was still sending
}

namespace {
QList<QPair<QtMsgType, QString>> g_messages;
void keepMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    g_messages.append({type, text});
}
} // namespace

TEST_F(ProxyTest, ATimeOutLogsOneLineOfOursAndNoWarning)
{
    fd::Settings::set("TARN_REQUEST_TIMEOUT_MS", "300");
    Gate never; // the answer comes only after the test, however late the time-out fires
    Reply stalled = Reply::ok();
    stalled.gate = never.handle();
    service.on("member/login.do", stalled);
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    post({{"password", "secret"}});
    const bool ended = tarn::test::waitUntil([&] { return !failures.isEmpty() || !successes.isEmpty(); });
    qInstallMessageHandler(previous);
    fd::Settings::unset("TARN_REQUEST_TIMEOUT_MS");
    ASSERT_TRUE(ended);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first()->status(), AIFURLResponseStatusTimedOut);
    // Other parts log their own notes meanwhile (the session cookie's upkeep); of the time-out there is one line.
    QStringList lines;
    for (const auto &[type, text] : g_messages) {
        EXPECT_NE(type, QtWarningMsg) << text.toStdString();
        EXPECT_NE(type, QtCriticalMsg) << text.toStdString();
        EXPECT_FALSE(text.contains("QIODevice")) << text.toStdString();
        if (text.contains("member/login.do") || text.contains("timed out", Qt::CaseInsensitive))
            lines << text;
    }
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.first().contains("timed out")) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains("member/login.do")) << lines.first().toStdString();
    EXPECT_FALSE(lines.first().contains("secret")) << lines.first().toStdString();
}

TEST_F(ProxyTest, NoTimerOutlivesItsRequest)
{
    // Every live timer slows each later request, so the time-out goes away with its request, not when it would fire.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_NE(dispatcher, nullptr);
    service.on("member/login.do", Reply::ok());
    Reply never = Reply::ok();
    never.hang = true;
    service.on("slow.do", never);
    post();
    TARN_WAIT_UNTIL(successes.size() == 1);
    const qsizetype dispatcherChildren = dispatcher->children().size();
    const qint64 slow = post({}, "slow.do");
    EXPECT_EQ(dispatcher->registeredTimers(proxy).size(), 1); // the time-out of the pending request
    for (int i = 0; i < 3; ++i)
        post();
    TARN_WAIT_UNTIL(successes.size() == 4);
    proxy->cancelRequestWithRequestID(slow);
    tarn::test::settle(); // deleteLater of the replies
    EXPECT_TRUE(dispatcher->registeredTimers(proxy).isEmpty());
    EXPECT_EQ(dispatcher->children().size(), dispatcherChildren);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ProxyTest, SequentialRequestsOfEveryKindKeepTheirOneConnection)
{
    // A bare client sends one request after another on the one kept-alive connection; so must the proxy, with
    // its answer bound, for every kind of request and for answers past Qt's read-ahead bound too. A new
    // connection is a new TCP (and TLS) handshake for every lost one.
    using Call = qint64 (*)(AIFApiProxy *, AIFCallback, AIFCallback);
    const Call get = [](AIFApiProxy *p, AIFCallback ok, AIFCallback no) {
        return p->callGETWithParams({{"phone", "13800138000"}}, "TNServiceTarn", "member/login.do", ok, no);
    };
    const Call post = [](AIFApiProxy *p, AIFCallback ok, AIFCallback no) {
        return p->callPOSTWithParams({{"phone", "13800138000"}}, "TNServiceTarn", "member/login.do", ok, no);
    };
    const Call emptyPost = [](AIFApiProxy *p, AIFCallback ok, AIFCallback no) {
        return p->callPOSTWithParams({}, "TNServiceTarn", "member/login.do", ok, no);
    };
    const Call restGet = [](AIFApiProxy *p, AIFCallback ok, AIFCallback no) {
        return p->callRestfulGETWithParams({{"phone", "13800138000"}}, "TNServiceTarn", "member/login.do", ok, no);
    };
    const Call restPost = [](AIFApiProxy *p, AIFCallback ok, AIFCallback no) {
        return p->callRestfulPOSTWithParams({{"phone", "13800138000"}}, "TNServiceTarn", "member/login.do", ok, no);
    };
    struct Case
    {
        const char *name;
        Call call;
        int answerBytes;
        int requests;
    };
    const Case cases[] = {
        {"GET", get, 0, 100},
        {"form POST", post, 0, 100},
        {"form POST without a body", emptyPost, 0, 100},
        {"RESTful GET", restGet, 0, 100},
        {"RESTful POST", restPost, 0, 100},
        {"GET, large answer", get, 600 * 1024, 10},
        {"form POST, large answer", post, 600 * 1024, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        successes.clear();
        failures.clear();
        const QByteArray answer =
            Reply::ok(QVariantMap{{"id", "M1"}, {"note", QString(c.answerBytes, QLatin1Char('y'))}}).body;
        KeptAliveServer server(answer);
        fd::Settings::set("TARN_API_BASE_URL", server.baseUrl().toUtf8());
        for (int i = 0; i < c.requests; ++i) {
            c.call(proxy, success(), fail());
            TARN_WAIT_UNTIL(successes.size() + failures.size() == i + 1);
        }
        EXPECT_TRUE(failures.isEmpty());
        ASSERT_EQ(successes.size(), c.requests);
        EXPECT_EQ(successes.last()->responseData(), answer);
        EXPECT_EQ(server.requests(), c.requests);
        EXPECT_EQ(server.connections(), 1);
        closeKeptConnections(); // before the server goes
    }
}

TEST_F(ProxyTest, EveryKindOfRequestBoundsQtsReadAheadBeforeItsAnswerComes)
{
    // Qt's network thread reads an answer no further ahead than the proxy drains it only under the reply's
    // read-ahead bound. A request with a body gets the bound later than one without; each kind has it while its
    // answer is still held by the server.
    fd::Settings::set("TARN_MAX_ANSWER_BYTES", QByteArray::number(1024 * 1024));
    const CapGuard restore;
    Gate gate;
    Reply held = Reply::ok();
    held.gate = gate.handle();
    service.on("member/login.do", held);
    const QVariantMap params{{"phone", "13800138000"}};
    const std::pair<const char *, std::function<qint64()>> cases[] = {
        {"GET",
         [&] { return proxy->callGETWithParams(params, "TNServiceTarn", "member/login.do", success(), fail()); }},
        {"form POST", [&] { return post(params); }},
        {"form POST without a body", [&] { return post(); }},
        {"RESTful POST",
         [&] {
             return proxy->callRestfulPOSTWithParams(params, "TNServiceTarn", "member/login.do", success(), fail());
         }},
    };
    int sent = 0;
    for (const auto &[name, call] : cases) {
        SCOPED_TRACE(name);
        const qint64 id = call();
        ASSERT_TRUE(service.waitForRequests(++sent, "member/login.do"));
        QPointer<QNetworkReply> reply = proxy->OperationOfRequestID(id);
        ASSERT_NE(reply, nullptr);
        TARN_WAIT_UNTIL(!reply || reply->readBufferSize() > 0);
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->readBufferSize(), 256 * 1024);
    }
    EXPECT_TRUE(successes.isEmpty());
    gate.open();
    TARN_WAIT_UNTIL(successes.size() == sent);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ProxyTest, AnswersLargerThanTheCapAreCutOffAsTransportFailures)
{
    const qint64 cap = 256 * 1024;
    fd::Settings::set("TARN_MAX_ANSWER_BYTES", QByteArray::number(cap));
    const CapGuard restore;
    struct Case
    {
        const char *name;
        Reply reply;
        bool ok;
    };
    const Reply endless = endlessJson();
    const QByteArray atCap = "\"" + QByteArray(cap - 2, 'y') + "\"";
    const Case cases[] = {
        {"announced length over the cap", Reply::text(QByteArray(cap + 1, 'z'), 200, "application/json"), false},
        {"endless chunked answer", endless, false},
        {"exactly the cap", Reply::text(atCap, 200, "application/json"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        successes.clear();
        failures.clear();
        service.on("member/login.do", c.reply);
        post();
        TARN_WAIT_UNTIL(!successes.isEmpty() || !failures.isEmpty(), 30000);
        if (c.ok) {
            ASSERT_EQ(successes.size(), 1);
            EXPECT_EQ(successes.first()->responseData(), atCap);
            continue;
        }
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures.first()->status(), AIFURLResponseStatusFailed); // a transport failure, not a time-out
        EXPECT_TRUE(failures.first()->responseData().isEmpty());
    }
    // The endless answer's connection was closed: the server stopped sending.
    TARN_WAIT_UNTIL(service.openStreams() == 0, 30000);
}

// A GET goes out within the call: an answer that floods from its first byte, while the main thread goes on with
// other work before its loop turns again, is held back from the start.
TEST_F(ProxyTest, EndlessAnswerToAGetIsHeldBackWhileTheMainThreadIsBusyFromTheStart)
{
    fd::Settings::set("TARN_MAX_ANSWER_BYTES", QByteArray::number(kEndlessCap));
    const CapGuard restore;
    service.on("member/login.do", endlessJson());
    const qint64 sentBefore = service.streamedBytes();
    proxy->callGETWithParams({{"phone", "13800138000"}}, "TNServiceTarn", "member/login.do", success(), fail());
    // Busy from the call on.
    const tarn::test::HeldUp held = busyUntilHeldUp(service, sentBefore);
    EXPECT_TRUE(held.began);
    EXPECT_TRUE(held.heldUp) << "the server sent " << held.sent << " bytes and went on";
    EXPECT_LE(held.sent, kEndlessLimit);
    // Then the loop runs again: the answer is drained up to the cap and cut off.
    TARN_WAIT_UNTIL(!failures.isEmpty(), 30000);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first()->status(), AIFURLResponseStatusFailed);
    EXPECT_TRUE(successes.isEmpty());
    TARN_WAIT_UNTIL(service.openStreams() == 0, 30000);
}

// A POST's answer can come once Qt has handed the last piece of its body to its network thread: the main thread goes
// busy right there, and the answer that floods meanwhile is held back.
TEST_F(ProxyTest, EndlessAnswerToAPostIsHeldBackWhileTheMainThreadIsBusyFromItsBodyOn)
{
    fd::Settings::set("TARN_MAX_ANSWER_BYTES", QByteArray::number(kEndlessCap));
    const CapGuard restore;
    service.on("member/login.do", endlessJson());
    const qint64 sentBefore = service.streamedBytes();
    tarn::test::HeldUp held;
    BusyAtLastPiece busy([&] { held = busyUntilHeldUp(service, sentBefore); });
    const qint64 id = post({{"phone", "13800138000"}});
    QNetworkReply *reply = proxy->OperationOfRequestID(id);
    ASSERT_NE(reply, nullptr);
    // Queued after the proxy's own call for the bound, which follows the request's start.
    QMetaObject::invokeMethod(reply, [&busy, reply] { busy.watch(reply); }, Qt::QueuedConnection);
    TARN_WAIT_UNTIL(busy.ran || !failures.isEmpty() || !successes.isEmpty(), 30000);
    ASSERT_TRUE(busy.watching) << "the reply hands its body over without Qt's signal";
    ASSERT_TRUE(busy.ran);
    EXPECT_TRUE(held.began);
    EXPECT_TRUE(held.heldUp) << "the server sent " << held.sent << " bytes and went on";
    EXPECT_LE(held.sent, kEndlessLimit);
    // Asked uncompressed: Qt would inflate a compressed answer behind the bound.
    EXPECT_EQ(service.last("member/login.do").header("Accept-Encoding"), QByteArray("identity"));
    // Then the loop runs again: the answer is drained up to the cap and cut off.
    TARN_WAIT_UNTIL(!failures.isEmpty(), 30000);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first()->status(), AIFURLResponseStatusFailed);
    EXPECT_TRUE(failures.first()->responseData().isEmpty());
    EXPECT_TRUE(successes.isEmpty());
    EXPECT_EQ(proxy->pendingCount(), 0);
    TARN_WAIT_UNTIL(service.openStreams() == 0, 30000);
}

// A text given with the answer is kept; without one it is made from the bytes (UTF-8) when asked for.
TEST(AIFURLResponseText, GivenTextIsKeptElseMadeFromTheBytes)
{
    const AIFURLRequest request(QUrl("http://127.0.0.1:9/x"), "POST");
    const QByteArray bytes = QStringLiteral("{\"desc\":\"已签收\"}").toUtf8();
    EXPECT_EQ(AIFURLResponse(QStringLiteral("given"), 1, request, bytes, AIFURLResponseStatusOK).contentString(),
              "given");
    EXPECT_EQ(AIFURLResponse(QString(), 1, request, bytes, AIFURLResponseStatusOK).contentString(),
              QStringLiteral("{\"desc\":\"已签收\"}"));
    const AIFURLResponse failed(QString(), 1, request, QByteArray(), AIFURLError{AIFURLError::TimedOut, "late"});
    EXPECT_FALSE(failed.contentString().isNull());
    EXPECT_TRUE(failed.contentString().isEmpty());
    EXPECT_EQ(AIFURLResponse(bytes).contentString(), QStringLiteral("{\"desc\":\"已签收\"}")); // a cached answer
}

#include "AIFApiProxyTest.moc"
