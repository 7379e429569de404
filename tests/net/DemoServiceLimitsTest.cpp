// The demo service against one member or one client that tries to take more than its share: logins, sessions,
// push streams, uploads, paging, the admin control and the payment notification's key. Over HTTP on loopback to
// the whole service run in-process.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "Accounts.h"
#include "DemoService.h"
#include "DemoSessions.h"
#include "OrderProgress.h"
#include "PushHub.h"
#include "Uploads.h"
#include "platform/foundation/Settings.h"
#include "support/DemoClient.h"
#include "support/TestSupport.h"

namespace {

// The demo account's phone and password as QString, for building forms.
const QString kPhone = QString::fromLatin1(demo::Accounts::kDemoPhone);
const QString kPassword = QString::fromLatin1(demo::Accounts::kDemoPassword);
// These are the order status values compared against outer_status.
constexpr qint64 kWaitPay = demo::progress::kWaitPay;
constexpr qint64 kWaitLoad = demo::progress::kWaitLoad;

using Stream = tarn::test::DemoStream;

// Each test starts a fresh in-process service on a temporary data folder, with a client pointed at
// its base URL.
class DemoLimits : public ::testing::Test
{
protected:
    void SetUp() override { start(folder.path()); }
    // The client is reset before the service, so it never outlives what it talks to. A test may
    // call this again to restart on another folder.
    void start(const QString &dataFolder)
    {
        client.reset();
        demo.reset();
        demo = std::make_unique<demo::InProcess>(dataFolder);
        client = std::make_unique<tarn::test::DemoClient>(demo->baseUrl());
    }
    // The answer's envelope with its HTTP status as "http" (-1 when none came).
    QVariantMap post(const QString &path, const QVariantMap &form, const QString &cookie = {})
    {
        const tarn::test::DemoReply reply = client->postForm(path, form, cookie);
        QVariantMap answer = reply.envelope;
        // "http" is inserted after the envelope, so it replaces any field of that name.
        answer.insert("http", reply.http);
        return answer;
    }
    // An order of the member that waits for payment.
    QString unpaidOrder(const QString &cookie)
    {
        // Asks for the first page of up to five orders waiting for payment. The result is an empty
        // string when there are none.
        const QVariantList rows =
            post("order/my.do", {{"page", 1}, {"rows", 5}, {"status", kWaitPay}}, cookie).value("data").toMap()
                .value("rows").toList();
        return rows.isEmpty() ? QString() : rows.first().toMap().value("id").toString();
    }
    qint64 statusOf(const QString &cookie, const QString &orderNo)
    {
        return post("order/get.do", {{"orderNo", orderNo}}, cookie).value("data").toMap().value("outer_status")
            .toLongLong();
    }
    // UnionPay's notification of the order's new transaction, signed with `key`.
    QVariantMap payWithKey(const QString &cookie, const QString &orderNo, const QByteArray &key)
    {
        // pay.do returns the transaction id under data. The signature is the hex HMAC-SHA256 of
        // "unionpay|<txn>|SUCCESS" under the given key, so a different key gives a different
        // signature.
        const QString txn = post("unionpay/pay.do", {{"order_no", orderNo}}, cookie).value("data").toString();
        const QByteArray sign =
            QMessageAuthenticationCode::hash(("unionpay|" + txn + "|SUCCESS").toUtf8(), key, QCryptographicHash::Sha256)
                .toHex();
        // The notification is sent without a cookie, as a callback from outside the member's
        // session.
        return post("unionpay/notify.do", {{"transaction", txn}, {"trade_status", "SUCCESS"}, {"sign", sign}});
    }

    // Members are destroyed in reverse order: client, then service, then this folder. The service
    // is gone before its data folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    std::unique_ptr<tarn::test::DemoClient> client;
};

} // namespace

TEST_F(DemoLimits, OneMembersLoginsEndOnlyThatMembersOldestSessions)
{
    // This is another member's session. It must survive the first member's many logins.
    const QString other = client->logIn("13900139000", "tarn2015");
    ASSERT_FALSE(other.isEmpty());
    const QString first = client->logIn();
    ASSERT_FALSE(first.isEmpty());
    QString last;
    // Logging in kMaxPerMember + 5 more times pushes the member past the cap, so the count stays
    // at the cap and the earliest sessions are the ones ended.
    for (int i = 0; i < demo::Sessions::kMaxPerMember + 5; ++i)
        last = client->logIn();
    EXPECT_EQ(demo::Sessions::instance().countOf(kPhone), demo::Sessions::kMaxPerMember);
    EXPECT_EQ(post("member/currentUser.do", {}, other).value("data").toMap().value("phone"), "13900139000");
    EXPECT_EQ(post("member/currentUser.do", {}, last).value("data").toMap().value("phone"), kPhone);
    EXPECT_NE(post("member/currentUser.do", {}, first).value("data").toMap().value("phone"), kPhone)
        << "the member's oldest session goes first";
}

TEST_F(DemoLimits, SimultaneousRightLoginsAreNeverCountedAsFailures)
{
    const int limit = 3;
    demo::Accounts::instance().setFailureLimit(limit, 60000);
    // Several rounds, each all at once on connections of their own: many more than the limit overlap.
    const int attempts = 8 * limit;
    for (int round = 0; round < 3; ++round) {
        // Every attempt carries the right password. All 24 per round must succeed, so overlapping
        // successes never add to the failure count.
        const QStringList all = tarn::test::DemoClient::logInAllAtOnce(demo->baseUrl(), kPhone, kPassword, attempts);
        EXPECT_EQ(all.count("QZ00000"), attempts) << round << ": " << all.join(' ').toStdString();
    }
    // Failures still count: the limit of wrong ones locks the phone, the right password then too.
    for (int i = 0; i < limit; ++i)
        EXPECT_EQ(post("member/login.do", {{"phone", kPhone}, {"password", "wrong"}}).value("status"), "QZ10002");
    // After `limit` wrong passwords answered QZ10002, even the right one is refused with QZ10007.
    EXPECT_EQ(post("member/login.do", {{"phone", kPhone}, {"password", kPassword}}).value("status"), "QZ10007");
    // Accounts is a shared instance, so the default limit and lock time are restored for the tests
    // that follow.
    demo::Accounts::instance().setFailureLimit(demo::Accounts::kMaxFailures, demo::Accounts::kLockSeconds * 1000);
}

TEST_F(DemoLimits, AStreamEndsWithItsSession)
{
    const QString kept = client->logIn();
    const QString ended = client->logIn();
    // The stream is opened on the session that the password change will end.
    Stream stream(demo->baseUrl(), ended, "a1b2c3d4e5f60718");
    TARN_WAIT_UNTIL(demo::PushHub::instance().connectedCount(kPhone) == 1);
    // A password change from the other session ends this one, and with it its stream.
    ASSERT_EQ(post("msgCode/send4Register.do", {{"phone", kPhone}}).value("status"), "QZ00000");
    // The change comes from the other session. It succeeds with verifyCode 123456 once a code has
    // been sent to the phone.
    ASSERT_EQ(post("member/editPassword.do", {{"phone", kPhone}, {"password", "changed1"}, {"verifyCode", "123456"}},
                   kept)
                  .value("status"),
              "QZ00000");
    TARN_WAIT_UNTIL(stream.ended());
    EXPECT_EQ(demo::PushHub::instance().connectedCount(kPhone), 0);
    // With no stream left, a push reaches zero receivers.
    EXPECT_EQ(demo::PushHub::instance().send(kPhone, {{"orderNo", "TN1"}}), 0);
    // The stream had been accepted with HTTP 200 before the session's end closed it.
    EXPECT_EQ(stream.status(), 200);
}

TEST_F(DemoLimits, StreamsPastASessionsOrAMembersShareAreRefusedWithTheEnvelope)
{
    std::vector<std::unique_ptr<Stream>> streams;
    const auto open = [&](const QString &cookie) {
        // Each feed id is "feed" plus the stream's index as eight zero-padded hex digits; the
        // third stream, for example, gets "feed00000002".
        streams.push_back(std::make_unique<Stream>(demo->baseUrl(), cookie,
                                                   QString("feed%1").arg(streams.size(), 8, 16, QChar('0'))));
        return streams.back().get();
    };
    const QString session = client->logIn();
    for (int i = 0; i < demo::PushHub::kMaxPerSession; ++i)
        open(session);
    TARN_WAIT_UNTIL(demo::PushHub::instance().connectedCount(kPhone) == demo::PushHub::kMaxPerSession);
    // One stream past kMaxPerSession on the same session is refused with HTTP 429 and a JSON
    // envelope.
    Stream *refused = open(session);
    TARN_WAIT_UNTIL(refused->ended());
    EXPECT_EQ(refused->status(), 429);
    EXPECT_EQ(QJsonDocument::fromJson(refused->body()).toVariant().toMap().value("status"), "QZ42900");

    // Other sessions of the member up to the member's share, then no more.
    while (demo::PushHub::instance().connectedCount(kPhone) < demo::PushHub::kMaxPerMember) {
        const int before = demo::PushHub::instance().connectedCount(kPhone);
        open(client->logIn());
        TARN_WAIT_UNTIL(demo::PushHub::instance().connectedCount(kPhone) == before + 1);
    }
    // A new session is still refused once the member is at the cap, and the count does not move.
    refused = open(client->logIn());
    TARN_WAIT_UNTIL(refused->ended());
    EXPECT_EQ(refused->status(), 429);
    EXPECT_EQ(demo::PushHub::instance().connectedCount(kPhone), demo::PushHub::kMaxPerMember);

    // Another member is not affected, and the service still answers.
    open(client->logIn("13900139000", "tarn2015"));
    // The second member's stream is accepted even while the first member is at the cap.
    TARN_WAIT_UNTIL(demo::PushHub::instance().connectedCount("13900139000") == 1);
    EXPECT_EQ(post("conf/multiGet.do", {{"keys", "tarn_tel_hotline"}}).value("status"), "QZ00000");
}

TEST_F(DemoLimits, AnUploadIsDecodedBeforeTheServiceLockIsTaken)
{
    const QString cookie = client->logIn();
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));

    const qint64 decodedBefore = demo::uploads::picturesDecoded();
    std::atomic<bool> done{false};
    QString status;
    // The test thread holds the service lock. The uploader runs on its own thread with its own
    // client.
    std::unique_lock held(demo->service().lock()); // another request holding the store
    std::thread uploader([&] {
        tarn::test::DemoClient own(demo->baseUrl());
        status = own.upload(png, cookie).value("status").toString();
        done = true;
    });
    const bool decodedWhileHeld =
        tarn::test::waitUntil([&] { return demo::uploads::picturesDecoded() > decodedBefore; });
    EXPECT_FALSE(done.load()) << "the store is written under the lock";
    held.unlock();
    // Joining before status is read makes the uploader's write to status visible here.
    uploader.join();
    EXPECT_TRUE(decodedWhileHeld);
    EXPECT_EQ(status, "QZ00000");
}

TEST_F(DemoLimits, HugePagesAndRowsAreBoundedOnEveryPagedEndpoint)
{
    const QString cookie = client->logIn();
    // This is the largest signed 64-bit value, sent as text.
    const QString max = "9223372036854775807";
    struct Case
    {
        const char *name;
        QVariantMap form;
        bool pastTheLastPage; // no member has that many rows: the answer has none
    };
    const Case cases[] = {
        {"largest page", {{"page", max}, {"rows", 20}}, true},
        {"largest rows", {{"page", 2}, {"rows", max}}, false},
        {"both", {{"page", max}, {"rows", max}}, true},
        {"past 64 bits", {{"page", "99999999999999999999999"}, {"rows", 20}}, true},
    };
    for (const char *path : {"valuation/list.do", "message/my.do", "order/my.do"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.name);
            const QVariantMap answer = post(path, c.form, cookie);
            ASSERT_EQ(answer.value("http").toInt(), 200);
            EXPECT_EQ(answer.value("status"), "QZ00000");
            const QVariantMap data = answer.value("data").toMap();
            // Rows are capped at 100 even when int64-max rows are asked for.
            EXPECT_LE(data.value("rows").toList().size(), 100);
            // The page reported back is never below 1, whatever was asked.
            EXPECT_GE(data.value("page").toLongLong(), 1);
            // An offset that wrapped round would answer the first rows again.
            if (c.pastTheLastPage) {
                EXPECT_TRUE(data.value("rows").toList().isEmpty());
            }
        }
    }
}

TEST_F(DemoLimits, TheAdminControlMovesOnlyPaidOrders)
{
    const QString cookie = client->logIn();
    const QString orderNo = unpaidOrder(cookie);
    ASSERT_FALSE(orderNo.isEmpty());
    // The admin call, made without a cookie, refuses an unpaid order with QZ10001, and the order
    // stays waiting for payment.
    const QVariantMap refused = post("admin/advance.do", {{"orderNo", orderNo}});
    EXPECT_EQ(refused.value("status"), "QZ10001");
    EXPECT_TRUE(refused.value("desc").toString().contains("未付款")) << refused.value("desc").toString().toStdString();
    EXPECT_EQ(statusOf(cookie, orderNo), kWaitPay);

    // Paid with the configured notify key, the order moves from waiting for payment to waiting for
    // loading. Only then does advance.do move it on to shipping.
    EXPECT_EQ(payWithKey(cookie, orderNo, qgetenv("TARN_PAYMENT_NOTIFY_KEY")).value("status"), "QZ00000");
    EXPECT_EQ(statusOf(cookie, orderNo), kWaitLoad);
    EXPECT_EQ(post("admin/advance.do", {{"orderNo", orderNo}}).value("status"), "QZ00000");
    EXPECT_EQ(statusOf(cookie, orderNo), demo::progress::kShipping);
}

TEST_F(DemoLimits, WithoutAKeySetTheServiceMakesOneForItsDataFolder)
{
    // The configured key is saved so it can be restored at the end.
    const QByteArray set = qgetenv("TARN_PAYMENT_NOTIFY_KEY");
    fd::Settings::unset("TARN_PAYMENT_NOTIFY_KEY");
    QTemporaryDir first;
    QTemporaryDir second;
    // The service restarts on a new folder with no key set, so it must write one there.
    start(first.path());
    const QString keyPath = first.filePath("notify-key");
    QFile file(keyPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll().trimmed();
    file.close();
    EXPECT_GE(key.size(), 32);
    // Any permission bit other than owner or user read and write fails this check.
    EXPECT_EQ(QFileInfo(keyPath).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                   | QFile::WriteUser),
              QFile::Permissions());

    const QString cookie = client->logIn();
    const QString orderNo = unpaidOrder(cookie);
    ASSERT_FALSE(orderNo.isEmpty());
    // The key that was once built in proves nothing.
    EXPECT_EQ(payWithKey(cookie, orderNo, "tarn-demo-notify-5f3c").value("status"), "QZ40300");
    EXPECT_EQ(statusOf(cookie, orderNo), kWaitPay);
    EXPECT_EQ(payWithKey(cookie, orderNo, key).value("status"), "QZ00000");
    EXPECT_EQ(statusOf(cookie, orderNo), kWaitLoad);

    // The same folder keeps its key; another folder gets its own.
    start(first.path());
    const QString again = unpaidOrder(client->logIn());
    EXPECT_EQ(payWithKey(client->logIn(), again, key).value("status"), "QZ00000");
    start(second.path());
    QFile other(second.filePath("notify-key"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    // A second folder gets a key of its own.
    EXPECT_NE(other.readAll().trimmed(), key);

    fd::Settings::set("TARN_PAYMENT_NOTIFY_KEY", set);
    // The setting is restored and the service restarts on the fixture's folder, so later tests see
    // the original state.
    start(folder.path());
}
