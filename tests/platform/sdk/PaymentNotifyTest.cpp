// The payment stand-ins' calls to the merchant's service against a server of the test's own on loopback: signed
// with the key set, with none set nothing is sent at all (the program carries no key of its own), and at most
// their bound of an answer is read.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <string>

#include "platform/foundation/Settings.h"
#include "platform/sdk/PaymentNotify.h"
#include "support/HeapPeak.h"
#include "support/HostileServer.h"
#include "support/TestSupport.h"

using sdk::PaymentNotify;
using tarn::test::HeapPeak;
using tarn::test::HostileServer;

namespace {

// Answers every request with a JSON answer that never ends; counts the requests that came.
HostileServer::Behaviour endlessAnswer(std::atomic<int> &requests)
{
    return [&requests](int fd, HostileServer &s) {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n"
                                 "{\"status\":\"QZ00000\",\"data\":{\"amount\":\"1.00\",\"padding\":\"";
        if (!HostileServer::readHead(fd))
            return false;
        ++requests;
        if (s.write(fd, head))
            s.writeEndlessly(fd, std::string(16 * 1024, 'x'), qint64(4) << 30);
        return false;
    };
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
    const QByteArray base = server.url().adjusted(QUrl::RemovePath).toString().toUtf8();
    const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL", base);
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

// A server that never ends its answer is cut off: the notification still ends (the return to the program follows
// it) and a look-up knows no amount.
TEST(PaymentNotify, AnAnswerThatNeverEndsIsCutOffAtTheBound)
{
    std::atomic<int> requests{0};
    HostileServer server(endlessAnswer(requests));
    const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL",
                                    server.url().adjusted(QUrl::RemovePath).toString().toUtf8());

    bool notified = false;
    PaymentNotify::send(sdk::PaymentVendor::WeChat, "wx0123456789abcdef", [&notified] { notified = true; });
    TARN_WAIT_UNTIL(notified && server.closedByClient() >= 1, 60000);

    QString amount = "not yet";
    QObject context;
    PaymentNotify::queryAmount(sdk::PaymentVendor::UnionPay, "20151201000000000001", &context,
                               [&amount](const QString &answered) { amount = answered; });
    TARN_WAIT_UNTIL(amount != "not yet" && server.closedByClient() >= 2, 60000);
    EXPECT_EQ(amount, QString());
}

// Ten notifications at once against answers that never end, the main thread busy while the server sends: the
// answers are held up in the server, not read into the process, and each notification ends, its connection closed.
TEST(PaymentNotify, TenAtOnceAgainstEndlessAnswersHoldLittleAndAllEnd)
{
    std::atomic<int> requests{0};
    HostileServer server(endlessAnswer(requests));
    const NotifyEnvGuard notifyBase("TARN_PAYMENT_NOTIFY_BASE_URL",
                                    server.url().adjusted(QUrl::RemovePath).toString().toUtf8());
    const int count = 10;
    // Unbounded, ten answers fill the process at hundreds of MB a second each (NetworkAccessTest says what the bound
    // leaves on a loaded machine).
    const qint64 limit = 64 * 1024 * 1024;
    HeapPeak heap;
    int ended = 0;
    for (int i = 0; i < count; ++i)
        PaymentNotify::send(sdk::PaymentVendor::WeChat, QStringLiteral("wx%1").arg(i), [&ended] { ++ended; });
    TARN_WAIT_UNTIL(requests.load() == count);
    EXPECT_TRUE(tarn::test::busyWhileServerSends([&server] { return server.sent(); }, heap, limit));
    EXPECT_LE(heap.peak, limit) << "the server sent " << server.sent();
    TARN_WAIT_UNTIL(ended == count && server.closedByClient() == count);
    EXPECT_LE(heap.peak, limit);
}
