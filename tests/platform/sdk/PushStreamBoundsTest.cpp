// The push stream against a hostile server of the test's own on loopback: an endless line, an endless event and a
// flood of events (also one that starts while the main thread is still busy) are read within fixed bounds, a
// dropped connection is closed so the server can send no more, and every way a connection ends waits the same
// doubling delay, which starts over only after a delivered event.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <poll.h>

#include "platform/sdk/PushStream.h"
#include "support/HostileServer.h"
#include "support/TestSupport.h"

using sdk::PushStream;
using tarn::test::HostileServer;

namespace {

const std::string kStreamHead = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\n\r\n";

struct BoundsReceived
{
    QList<QVariantMap> payloads;
    PushStream::Handler handler()
    {
        return [this](const QVariantMap &payload) { payloads.append(payload); };
    }
};

// Far above what the stream itself may hold, far below what an unbounded reader takes in the same time.
constexpr qint64 kHeldBound = PushStream::kMaxLineBytes + PushStream::kMaxEventBytes
                              + qint64(PushStream::kMaxPendingPushes) * 1024;

// Far beyond what the socket buffers of both ends and the stream's read-ahead hold together.
constexpr qint64 kFarAhead = qint64(96) << 20;

// A server's endless writing, which notes when the client has taken nothing for a while: it no longer reads, and
// the server is held up by it.
struct BoundsWriter
{
    std::atomic<bool> heldUp{false};
    std::atomic<bool> ended{false};
    std::atomic<qint64> sent{0};
    std::atomic<bool> go{true}; // the writing starts once this is true

    bool writeEndlessly(int fd, HostileServer &s, const std::string &bytes, qint64 limit)
    {
        const bool open = writeEach(fd, s, bytes, limit);
        ended = true;
        return open;
    }
    // The thread that reads the stream is kept busy, as a slow screen keeps it, until the server is held up or
    // has sent far more than the stream may hold.
    void keepTheReaderBusy() const
    {
        while (!heldUp && !ended && sent < kFarAhead)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    bool writeEach(int fd, HostileServer &s, const std::string &bytes, qint64 limit)
    {
        const size_t piece = 4096;
        while (!go && !s.stopping())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (qint64 written = 0; written < limit;) {
            for (size_t at = 0; at < bytes.size(); at += piece) {
                pollfd ready{fd, POLLOUT, 0};
                int n = 0;
                while ((n = ::poll(&ready, 1, 2000)) == 0)
                    heldUp = true;
                // A connection the client closed fails the write below, which counts it.
                if (n < 0 || s.stopping())
                    return false;
                const std::string part = bytes.substr(at, piece);
                if (!s.write(fd, part))
                    return false;
                sent += qint64(part.size());
            }
            written += qint64(bytes.size());
        }
        return true;
    }
};

} // namespace

TEST(PushStreamBounds, AnEndlessLineDropsTheConnectionAndNothingMoreIsRead)
{
    BoundsWriter writer;
    writer.go = false;
    HostileServer server([&writer](int fd, HostileServer &s) {
        if (!HostileServer::readHead(fd) || !s.write(fd, kStreamHead + "data: "))
            return false;
        writer.writeEndlessly(fd, s, std::string(16 * 1024, 'x'), qint64(4) << 30);
        return false;
    });
    BoundsReceived got;
    QObject context;
    auto *stream = new PushStream(server.url(), "0a0b", got.handler(), &context);
    // While its reader is busy, the network layer reads no further ahead: the server is held up.
    TARN_WAIT_UNTIL(stream->isConnected(), 60000);
    writer.go = true;
    writer.keepTheReaderBusy();
    EXPECT_TRUE(writer.heldUp);
    EXPECT_LT(writer.sent, qint64(64) << 20);
    qint64 held = 0;
    // The client closes the connection: the server's writes fail. What it could still write is what the socket
    // buffers of both ends take, a few megabytes, not the gigabytes of a reader that goes on.
    TARN_WAIT_UNTIL((held = std::max(held, stream->heldBytes()), server.closedByClient() >= 1), 60000);
    EXPECT_LE(held, kHeldBound);
    EXPECT_LT(server.sent(), qint64(64) << 20);
    EXPECT_FALSE(stream->isConnected());
    EXPECT_GT(stream->pendingRetryMs(), 0);
    EXPECT_TRUE(got.payloads.isEmpty());
}

TEST(PushStreamBounds, AnEventPastTheLimitIsSkippedWholeAndTheNextOneArrives)
{
    const qint64 flood = qint64(32) << 20;
    HostileServer server([flood](int fd, HostileServer &s) {
        if (!HostileServer::readHead(fd) || !s.write(fd, kStreamHead))
            return false;
        // One event of many data lines, far past the limit; then one that fits.
        if (!s.writeEndlessly(fd, "data: " + std::string(1000, 'y') + "\n", flood))
            return false;
        s.write(fd, "\ndata: {\"orderNo\":\"TN2\"}\n\n");
        return true;
    });
    BoundsReceived got;
    QObject context;
    auto *stream = new PushStream(server.url(), "0a0b", got.handler(), &context);
    qint64 held = 0;
    TARN_WAIT_UNTIL((held = std::max(held, stream->heldBytes()), got.payloads.size() == 1), 60000);
    EXPECT_LE(held, kHeldBound);
    EXPECT_GE(server.sent(), flood);
    EXPECT_EQ(got.payloads.first().value("orderNo"), "TN2");
    EXPECT_EQ(stream->skippedEvents(), 1);
    EXPECT_TRUE(stream->isConnected()) << "a skipped event does not end the stream";
}

TEST(PushStreamBounds, AFloodIsHandledOnePerTurnAndTheOldestAreDroppedPastTheBound)
{
    const int events = 50000;
    HostileServer server([events](int fd, HostileServer &s) {
        if (!HostileServer::readHead(fd) || !s.write(fd, kStreamHead))
            return false;
        std::string batch;
        for (int i = 0; i < events; ++i) {
            batch += "data: {\"n\":" + std::to_string(i) + "}\n\n";
            if (batch.size() > 64 * 1024 || i == events - 1) {
                if (!s.write(fd, batch))
                    return false;
                batch.clear();
            }
        }
        return true;
    });
    BoundsReceived got;
    qint64 held = 0;
    QObject context;
    QPointer<PushStream> stream;
    // A handler slower than the server: every push costs a little work.
    stream = new PushStream(
        server.url(), "0a0b",
        [&](const QVariantMap &payload) {
            held = std::max(held, stream ? stream->heldBytes() : 0);
            got.payloads.append(payload);
        },
        &context);
    TARN_WAIT_UNTIL(!got.payloads.isEmpty() && got.payloads.last().value("n").toInt() == events - 1, 120000);
    EXPECT_LE(held, kHeldBound);
    EXPECT_EQ(got.payloads.size() + stream->droppedPushes(), events);
    // In the order they came, whichever were dropped.
    for (int i = 1; i < got.payloads.size(); ++i)
        ASSERT_LT(got.payloads.at(i - 1).value("n").toInt(), got.payloads.at(i).value("n").toInt());
}

TEST(PushStreamBounds, AFloodWhileTheHandlerIsBusyHoldsTheServerUp)
{
    BoundsWriter writer;
    const std::string event = "data: {\"pad\":\"" + std::string(60000, 'f') + "\"}\n\n";
    ASSERT_LT(event.size(), size_t(PushStream::kMaxEventBytes));
    HostileServer server([&writer, event](int fd, HostileServer &s) {
        if (HostileServer::readHead(fd) && s.write(fd, kStreamHead))
            writer.writeEndlessly(fd, s, event, qint64(4) << 30);
        return false;
    });
    BoundsReceived got;
    QObject context;
    bool busy = false;
    new PushStream(
        server.url(), "0a0b",
        [&](const QVariantMap &payload) {
            // The first push takes long to handle; the network layer reads no further ahead meanwhile.
            if (!busy) {
                busy = true;
                writer.keepTheReaderBusy();
            }
            got.payloads.append(payload);
        },
        &context);
    TARN_WAIT_UNTIL(!got.payloads.isEmpty(), 60000);
    EXPECT_TRUE(writer.heldUp);
    EXPECT_LT(writer.sent, qint64(64) << 20);
    EXPECT_EQ(got.payloads.first().value("pad").toString().size(), 60000);
}

TEST(PushStreamBounds, AFloodFromTheFirstByteIsHeldBackWhileTheMainThreadIsBusy)
{
    // The program goes on building its screens after the stream is made: the network layer must hold back from
    // the first byte, not only once the main loop turns again.
    HostileServer server([](int fd, HostileServer &s) {
        if (!HostileServer::readHead(fd) || !s.write(fd, kStreamHead))
            return false;
        std::string batch;
        for (int i = 0; i < 2000; ++i)
            batch += "data: {\"orderNo\":\"TN1\"}\n\n";
        s.writeEndlessly(fd, batch, qint64(1) << 30);
        return false;
    });
    BoundsReceived got;
    QObject context;
    auto *stream = new PushStream(server.url(), "0a0b", got.handler(), &context);
    // Far more than the socket buffers of both ends take; what a reader that does not hold back has read long
    // before the main thread is free again.
    const qint64 unheld = qint64(64) << 20;
    QDeadlineTimer busy(3000);
    while (!busy.hasExpired() && server.sent() < unheld)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_LT(server.sent(), unheld);
    // Once the loop turns, pushes are handled as they come, their reading held up by the handler's pace.
    qint64 held = 0;
    TARN_WAIT_UNTIL((held = std::max(held, stream->heldBytes()), got.payloads.size() >= 200), 60000);
    EXPECT_LE(held, kHeldBound);
    EXPECT_TRUE(stream->isConnected());
}

TEST(PushStreamBounds, EveryWayAConnectionEndsWaitsTheSameDoublingDelay)
{
    const auto refused = [](int fd, HostileServer &s) {
        HostileServer::readHead(fd);
        s.write(fd, "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return false;
    };
    const auto closedAtOnce = [](int, HostileServer &) { return false; };
    const auto closedAfterHead = [](int fd, HostileServer &s) {
        if (HostileServer::readHead(fd))
            s.write(fd, kStreamHead);
        return false;
    };
    const auto silent = [](int fd, HostileServer &s) {
        if (HostileServer::readHead(fd))
            s.write(fd, kStreamHead);
        return true;
    };
    const auto delivers = [](int fd, HostileServer &s) {
        if (HostileServer::readHead(fd))
            s.write(fd, kStreamHead + "data: {\"orderNo\":\"TN1\"}\n\n");
        return false;
    };
    struct Case
    {
        const char *name;
        HostileServer::Behaviour behaviour;
    };
    const Case cases[] = {
        {"refused", refused},
        {"closed at once", closedAtOnce},
        {"closed after its head", closedAfterHead},
        {"silent", silent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HostileServer server(c.behaviour);
        BoundsReceived got;
        QObject context;
        auto *stream = new PushStream(server.url(), "0a0b", got.handler(), &context);
        // Real delays, a short silence; the test makes each waiting attempt at once.
        stream->setTimings(PushStream::kFirstRetryMs, PushStream::kMaxRetryMs, 200);
        QList<int> delays;
        for (int i = 0; i < 8; ++i) {
            TARN_WAIT_UNTIL(stream->pendingRetryMs() > 0, 60000);
            delays << stream->pendingRetryMs();
            stream->retryNowForTesting();
        }
        EXPECT_EQ(delays, (QList<int>{1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000}));

        // A connection that delivers an event starts the delay over.
        // (The network layer may itself send a request again on a connection closed at once, so the event can
        // come on the attempt already under way.)
        server.setBehaviour(delivers);
        const auto delivered = [&] {
            if (got.payloads.isEmpty() && stream->pendingRetryMs() > 0)
                stream->retryNowForTesting();
            return !got.payloads.isEmpty() && stream->pendingRetryMs() > 0;
        };
        TARN_WAIT_UNTIL(delivered(), 60000);
        EXPECT_EQ(stream->pendingRetryMs(), 1000);
        server.setBehaviour(c.behaviour);
        stream->retryNowForTesting();
        TARN_WAIT_UNTIL(stream->pendingRetryMs() > 0, 60000);
        EXPECT_EQ(stream->pendingRetryMs(), 2000);
    }
}
