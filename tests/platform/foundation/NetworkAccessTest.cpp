// The read-ahead bound of a request against a server of the test's own on loopback that floods its answer from the
// moment the request arrives; the hook by which a body's bound follows the body, and what a reply without it gets.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NetworkAccess.h"
#include "support/HeldUp.h"
#include "support/HostileServer.h"
#include "support/TestSupport.h"

using tarn::test::HostileServer;

namespace {

constexpr char kHandOverOfBody[] = "haveUploadData(qint64,QByteArray,bool,qint64)";

QMetaMethod handOverOfBody(const QNetworkReply *reply)
{
    const QMetaObject *kind = reply->metaObject();
    const int index = kind->indexOfSignal(kHandOverOfBody);
    return index < 0 ? QMetaMethod() : kind->method(index);
}

// Told of each piece of a body Qt hands to its network thread; at the last one it runs `atLast` and notes the
// reply's read-ahead bound as it was then.
class LastPieceWatch : public QObject
{
    Q_OBJECT
public:
    std::function<void()> atLast;
    qint64 boundAtLast = -1;
    int lastPieces = 0;

    // Watches the reply's hand-over, after whoever watches it already; false where the reply has none.
    bool watch(QNetworkReply *reply)
    {
        m_reply = reply;
        const QMetaMethod slot =
            staticMetaObject.method(staticMetaObject.indexOfSlot("handedOver(qint64,QByteArray,bool,qint64)"));
        return bool(QObject::connect(reply, handOverOfBody(reply), this, slot, Qt::DirectConnection));
    }

public slots:
    void handedOver(qint64 position, const QByteArray &piece, bool atEnd, qint64 size)
    {
        if (!atEnd && position + piece.size() < size)
            return;
        ++lastPieces;
        boundAtLast = m_reply ? m_reply->readBufferSize() : -1;
        if (atLast)
            atLast();
    }

private:
    QPointer<QNetworkReply> m_reply;
};

// An answer that floods from the moment the request's head is in.
HostileServer::Behaviour floodingAnswer()
{
    return [](int fd, HostileServer &s) {
        if (!HostileServer::readHead(fd) || !s.write(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n"))
            return false;
        s.writeEndlessly(fd, std::string(16 * 1024, 'x'), qint64(4) << 30);
        return false;
    };
}

} // namespace

// Every kind of request has its bound before the first byte of its answer can come: the main thread goes busy at the
// earliest moment the answer can come (a request without a body as soon as it is made, one with a body as Qt hands
// the last piece of it to its network thread, an empty body right after the request starts) and stays busy until
// the server is held up. Without the bound the process takes in what the server sends for as long as the main
// thread is busy, and the server is never held up.
TEST(NetworkAccess, EveryKindOfRequestHoldsUpAnAnswerFromItsFirstByteWhileTheMainThreadIsBusy)
{
    HostileServer server(floodingAnswer());
    using Send = std::function<QNetworkReply *(QNetworkAccessManager &, const QNetworkRequest &)>;
    struct Case
    {
        const char *name;
        Send send;
        qint64 bodyBytes;
    };
    const QByteArray body = "transaction=T1&trade_status=SUCCESS";
    const Case cases[] = {
        {"GET", [](QNetworkAccessManager &n, const QNetworkRequest &r) { return n.get(r); }, 0},
        {"POST", [&body](QNetworkAccessManager &n, const QNetworkRequest &r) { return n.post(r, body); }, body.size()},
        {"POST without a body",
         [](QNetworkAccessManager &n, const QNetworkRequest &r) { return n.post(r, QByteArray()); }, 0},
        {"PUT", [&body](QNetworkAccessManager &n, const QNetworkRequest &r) { return n.sendCustomRequest(r, "PUT", body); },
         body.size()},
        {"DELETE", [](QNetworkAccessManager &n, const QNetworkRequest &r) { return n.deleteResource(r); }, 0},
    };
    const qint64 bound = 64 * 1024;
    // The bound, and the kernel's socket buffers on both sides of the one connection, with room to spare.
    const qint64 limit = bound + 16 * 1024 * 1024;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QNetworkAccessManager network; // a connection of its own for each case
        QNetworkRequest request(server.url());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        const qint64 sentBefore = server.sent();
        const int closedBefore = server.closedByClient();
        bool busy = false;
        tarn::test::HeldUp held;
        const auto busySpell = [&] {
            if (busy)
                return;
            busy = true;
            held = tarn::test::busyUntilServerHeldUp([&] { return server.sent() - sentBefore; }, limit);
        };
        LastPieceWatch lastPiece;
        lastPiece.atLast = busySpell;
        QNetworkReply *reply = c.send(network, request);
        fd::NetworkAccess::boundReadAhead(reply, bound, c.bodyBytes);
        if (reply->operation() == QNetworkAccessManager::GetOperation
            || reply->operation() == QNetworkAccessManager::DeleteOperation) {
            busySpell(); // the request went out within the call
        } else {
            // Queued after the bound's own call, which follows the request's start.
            QMetaObject::invokeMethod(
                reply,
                [&] {
                    if (c.bodyBytes == 0)
                        busySpell(); // the head goes out next
                    else
                        ASSERT_TRUE(lastPiece.watch(reply));
                },
                Qt::QueuedConnection);
            TARN_WAIT_UNTIL(busy);
        }
        EXPECT_TRUE(held.began);
        EXPECT_TRUE(held.heldUp) << "the server sent " << held.sent << " bytes and went on";
        EXPECT_LE(held.sent, limit);
        EXPECT_EQ(reply->readBufferSize(), bound);
        // Aborted, the reply closes its connection at once.
        reply->abort();
        TARN_WAIT_UNTIL(server.closedByClient() > closedBefore);
        delete reply;
    }
}

// Qt's HTTP reply hands a body to its network thread with the signal the bound follows, of the parameters the hook
// takes, and the bound is given within that hand-over of the last piece: not before it (that loses kept-alive
// connections) and not after it (an answer may come while the main thread is busy).
TEST(NetworkAccess, ThisQtsHttpReplyHandsItsBodyOverWithTheSignalTheBoundFollows)
{
    HostileServer server([](int fd, HostileServer &s) {
        if (HostileServer::readHead(fd))
            s.write(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok");
        return true; // kept open, as a kept-alive connection is
    });
    QNetworkAccessManager network;
    QNetworkRequest request(server.url());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = "transaction=T1&trade_status=SUCCESS";
    const qint64 bound = 64 * 1024;
    std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    const QMetaMethod signal = handOverOfBody(reply.get());
    ASSERT_TRUE(signal.isValid()) << reply->metaObject()->className() << " has no " << kHandOverOfBody;
    ASSERT_EQ(signal.methodType(), QMetaMethod::Signal);
    const std::vector<QMetaType> expected{QMetaType::fromType<qint64>(), QMetaType::fromType<QByteArray>(),
                                          QMetaType::fromType<bool>(), QMetaType::fromType<qint64>()};
    ASSERT_EQ(signal.parameterCount(), int(expected.size()));
    for (int i = 0; i < signal.parameterCount(); ++i)
        EXPECT_EQ(signal.parameterMetaType(i), expected[std::size_t(i)]) << "parameter " << i;

    // One watch before Qt's own (made as the request starts), one after the bound's.
    LastPieceWatch before, after;
    ASSERT_TRUE(before.watch(reply.get()));
    fd::NetworkAccess::boundReadAhead(reply.get(), bound, body.size());
    QMetaObject::invokeMethod(reply.get(), [&] { ASSERT_TRUE(after.watch(reply.get())); }, Qt::QueuedConnection);
    TARN_WAIT_UNTIL(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_EQ(reply->readAll(), QByteArray("ok"));
    EXPECT_EQ(before.lastPieces, 1);
    EXPECT_EQ(after.lastPieces, 1);
    EXPECT_EQ(before.boundAtLast, 0);
    EXPECT_EQ(after.boundAtLast, bound);
    EXPECT_EQ(reply->readBufferSize(), bound);
}

namespace {

// A reply of a kind Qt does not make: a POST without Qt's hand-over of its body.
class ReplyWithoutHandOver : public QNetworkReply
{
    Q_OBJECT
public:
    ReplyWithoutHandOver()
    {
        setOperation(QNetworkAccessManager::PostOperation);
        open(QIODevice::ReadOnly);
    }
    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

QList<QPair<QtMsgType, QString>> g_networkAccessMessages;
void keepNetworkAccessMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    g_networkAccessMessages.append({type, text});
}

} // namespace

// A reply without the hand-over takes its bound at once, when its request starts, and the process is told so once:
// one line for all such requests of the process, and nothing for each.
TEST(NetworkAccess, AReplyWithoutTheHandOverTakesItsBoundAtOnceAndIsToldOfOnce)
{
    // Once for the process: a repeated run of the test sees no line.
    static bool firstInProcess = true;
    const int expectedLines = firstInProcess ? 1 : 0;
    firstInProcess = false;
    const qint64 bound = 64 * 1024;
    std::vector<std::unique_ptr<ReplyWithoutHandOver>> replies;
    g_networkAccessMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepNetworkAccessMessage);
    for (int i = 0; i < 20; ++i) {
        replies.push_back(std::make_unique<ReplyWithoutHandOver>());
        fd::NetworkAccess::boundReadAhead(replies.back().get(), bound, 35);
    }
    tarn::test::settle();
    qInstallMessageHandler(previous);
    for (const auto &reply : replies)
        EXPECT_EQ(reply->readBufferSize(), bound);
    QStringList lines;
    for (const auto &m : g_networkAccessMessages)
        lines << m.second;
    ASSERT_EQ(g_networkAccessMessages.size(), expectedLines) << lines.join(QLatin1Char('\n')).toStdString();
    for (const auto &[type, text] : g_networkAccessMessages) {
        EXPECT_EQ(type, QtWarningMsg);
        EXPECT_TRUE(text.contains("ReplyWithoutHandOver")) << text.toStdString();
        EXPECT_TRUE(text.contains(kHandOverOfBody)) << text.toStdString();
    }
}

#include "NetworkAccessTest.moc"
