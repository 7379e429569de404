// The read-ahead bound of a request against a server of the test's own on loopback that floods its answer from the
// moment the request arrives.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <functional>
#include <string>

#include "platform/foundation/NetworkAccess.h"
#include "support/HeapPeak.h"
#include "support/HostileServer.h"
#include "support/TestSupport.h"

using tarn::test::HeapPeak;
using tarn::test::HostileServer;

// Every kind of request has its bound before the first byte of its answer can come: the main thread goes busy as
// soon as the request is on its way (a request with a body at the first word of it from Qt's network thread, that
// its body went out), and the answer that floods meanwhile is held up in the server, not read into the process.
TEST(NetworkAccess, EveryKindOfRequestHoldsUpAnAnswerFromItsFirstByteWhileTheMainThreadIsBusy)
{
    HostileServer server([](int fd, HostileServer &s) {
        if (!HostileServer::readHead(fd) || !s.write(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n"))
            return false;
        s.writeEndlessly(fd, std::string(16 * 1024, 'x'), qint64(4) << 30);
        return false;
    });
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
    // Without the bound the process takes in what the server sends for as long as the main thread is busy, hundreds
    // of MB a second. With it, a body's bound follows the body's last piece to Qt's network thread, posted from the
    // main thread right after it: only a main thread put off between the two, on a loaded machine, lets that thread
    // read on for that moment.
    const qint64 limit = 64 * 1024 * 1024;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QNetworkAccessManager network; // a connection of its own for each case
        QNetworkRequest request(server.url());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        const qint64 sentBefore = server.sent();
        const int closedBefore = server.closedByClient();
        HeapPeak heap;
        bool busy = false;
        bool began = false;
        const auto busySpell = [&] {
            if (busy)
                return;
            busy = true;
            began = tarn::test::busyWhileServerSends([&] { return server.sent() - sentBefore; }, heap, limit);
        };
        QNetworkReply *reply = c.send(network, request);
        fd::NetworkAccess::boundReadAhead(reply, bound, c.bodyBytes);
        if (reply->operation() == QNetworkAccessManager::GetOperation
            || reply->operation() == QNetworkAccessManager::DeleteOperation) {
            busySpell(); // the request went out within the call
        } else {
            QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&](qint64 sent, qint64 total) {
                if (sent == total)
                    busySpell();
            });
            QObject::connect(reply, &QNetworkReply::requestSent, reply, busySpell);
            // Qt reports no request sent when the body is empty; the answer's head is then the first word.
            QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, busySpell);
            TARN_WAIT_UNTIL(busy);
        }
        EXPECT_TRUE(began);
        EXPECT_LE(heap.peak, limit) << "the server sent " << server.sent() - sentBefore;
        EXPECT_EQ(reply->readBufferSize(), bound);
        // Aborted, the reply closes its connection at once.
        reply->abort();
        TARN_WAIT_UNTIL(server.closedByClient() > closedBefore);
        delete reply;
    }
}
