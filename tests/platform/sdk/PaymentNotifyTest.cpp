// The vendor's calls to the merchant's service read at most their bound of an answer.
#include "platform/sdk/PaymentNotify.h"

#include "support/HostileServer.h"
#include "support/TestSupport.h"

#include <QObject>
#include <gtest/gtest.h>

using sdk::PaymentNotify;
using sdk::PaymentVendor;
using tarn::test::HostileServer;

// A server that never ends its answer is cut off: the notification still ends (the return to the program follows
// it) and a look-up knows no amount.
TEST(PaymentNotifyTest, AnAnswerThatNeverEndsIsCutOffAtTheBound)
{
    HostileServer server([](int fd, HostileServer &s) {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n"
                                 "{\"status\":\"QZ00000\",\"data\":{\"amount\":\"1.00\",\"padding\":\"";
        if (!HostileServer::readHead(fd) || !s.write(fd, head))
            return false;
        s.writeEndlessly(fd, std::string(16 * 1024, 'x'), qint64(4) << 30);
        return false;
    });
    qputenv("TARN_PAYMENT_NOTIFY_BASE_URL", server.url().adjusted(QUrl::RemovePath).toString().toUtf8());

    bool notified = false;
    PaymentNotify::send(PaymentVendor::WeChat, "wx0123456789abcdef", [&notified] { notified = true; });
    TARN_WAIT_UNTIL(notified && server.closedByClient() >= 1, 60000);

    QString amount = "not yet";
    QObject context;
    PaymentNotify::queryAmount(PaymentVendor::UnionPay, "20151201000000000001", &context,
                               [&amount](const QString &answered) { amount = answered; });
    TARN_WAIT_UNTIL(amount != "not yet" && server.closedByClient() >= 2, 60000);
    EXPECT_EQ(amount, QString());
}
