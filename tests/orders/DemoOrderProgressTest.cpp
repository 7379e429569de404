// The demo's orders move on: a move records the order's new status and transport data, its trace (entries with
// track points in cities along the line), a message of the member's inbox and a push to the member's connected
// devices; "order/get.do" and "orderTrack/list.do" answer only the member's own orders; the admin path moves an
// order one step; the pace moves orders whose time has come and no other.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>

#include "DemoService.h"
#include "platform/sdk/PaymentNotify.h"
#include "DemoStore.h"
#include "LineEndpoints.h"
#include "OrderPace.h"
#include "OrderProgress.h"
#include "PushHub.h"
#include "support/DemoClient.h"
#include "support/TestSupport.h"

namespace {

using namespace demo;

using StreamReader = tarn::test::DemoStream;

// Every test starts a fresh InProcess demo whose store lives in a temporary folder, with a client
// bound to its base URL. Members are destroyed in reverse order, so the demo stops before the
// folder is removed.
class DemoOrderProgress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<InProcess>(folder.path());
        client = std::make_unique<tarn::test::DemoClient>(demo->baseUrl());
    }
    QVariantMap post(const std::string &path, const std::string &form, const QString &cookie = {})
    {
        return client->postEncoded(QString::fromStdString(path), form, cookie);
    }
    // 上海市 → 广州市, two items, saved by the member of `cookie`; answers the order number.
    // Each order of a test has its own remark: the same content within ten minutes answers the order already made.
    QString saveOrder(const QString &cookie)
    {
        ++m_saved;
        // All saved orders use line L1511, taken from the same data the line endpoints answer
        // with.
        const QVariantMap line = lines::lineById("L1511").value("line").toMap();
        const QVariantMap order{
            {"line", line},
            {"sender", QVariantMap{{"name", "王建国"}, {"phone", "13812345678"}, {"province", "上海市"},
                                   {"city", "上海市"}, {"address", "普陀区真北路 1108 号"}, {"type", "0"}}},
            {"receiver", QVariantMap{{"name", "陈晓梅"}, {"phone", "13923456789"}, {"province", "广东省"},
                                     {"city", "广州市"}, {"address", "白云区机场路 1633 号"}, {"type", "1"}}},
            {"logisticsInfo", QVariantMap{{"expect_time", "2026-12-14 09:30:00"}, {"expected_arrive_time", 0}}},
            {"cargos", QVariantList{QVariantMap{{"name", "螺纹钢"}, {"format_no", "0"}, {"weight", 2}, {"count", 10}},
                                    QVariantMap{{"name", "棉被"}, {"format_no", "1"}, {"volume", 3}, {"count", 5}}}},
            {"pay_type", 1},
            {"remark", QStringLiteral("第%1单").arg(m_saved)},
        };
        // The answer's "data" is the new order number. An empty string means the save failed, and
        // callers assert against that.
        return client->postJson("order/save.do", order, cookie).value("data").toString();
    }
    int m_saved = 0;
    // The status is read straight from the store while holding the service's lock, so it does not
    // race with the service's own work on the store.
    qint64 statusOf(const QString &orderNo)
    {
        std::lock_guard guard(demo->service().lock());
        return demo->service().store().value("SELECT outer_status FROM orders WHERE id = ?", {orderNo}).toLongLong();
    }
    // Only the titles of trace entries are compared, in their order, e.g. {"下单", "付款"} after
    // payment.
    static QStringList titles(const QVariantList &trace)
    {
        QStringList list;
        for (const QVariant &entry : trace)
            list << entry.toMap().value("title").toString();
        return list;
    }

    QTemporaryDir folder;
    std::unique_ptr<InProcess> demo;
    std::unique_ptr<tarn::test::DemoClient> client;
};

} // namespace

TEST_F(DemoOrderProgress, EachStepRecordsStatusTraceMessageAndPushToTheConnectedDevice)
{
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    const QString orderNo = saveOrder(cookie);
    ASSERT_FALSE(orderNo.isEmpty());
    // The device token identifies this stream. The test waits until the hub counts it for the
    // member, so no push sent during the steps is missed.
    StreamReader device(demo->baseUrl(), cookie, "5f3c9a2e7b1d4c6f");
    TARN_WAIT_UNTIL(PushHub::instance().connectedCount("13800138000") == 1, 15000);

    // Before payment the trace holds only the entry made when the order was saved.
    const QVariantMap placed = post("/orderTrack/list.do", "orderNo=" + orderNo.toStdString(), cookie);
    ASSERT_EQ(placed.value("status"), "QZ00000");
    EXPECT_EQ(titles(placed.value("data").toList()), QStringList{"下单"});

    // Each step gives the status expected after the move and the cumulative trace titles. Going
    // from 待装货 to 运输中 adds two entries, 装货 and 运输.
    struct Step
    {
        qint64 status;
        QString name;
        QStringList trace;
    };
    const QList<Step> steps{
        {progress::kWaitLoad, "待装货", {"下单", "付款"}},
        {progress::kShipping, "运输中", {"下单", "付款", "装货", "运输"}},
        {progress::kCompleted, "已完成", {"下单", "付款", "装货", "运输", "送达"}},
    };
    for (int i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        if (i == 0) {
            // Paid: only the vendor's notification moves an unpaid order on.
            const QString txn = post("/unionpay/pay.do", "order_no=" + orderNo.toStdString(), cookie)
                                    .value("data").toString();
            // The notification carries a signature computed for the vendor, transaction and state,
            // and is posted without the member's cookie.
            const std::string sign = sdk::PaymentNotify::sign("unionpay", txn, "SUCCESS").toStdString();
            const QVariantMap paid = post("/unionpay/notify.do", "transaction=" + txn.toStdString()
                                                                     + "&trade_status=SUCCESS&sign=" + sign);
            ASSERT_EQ(paid.value("status"), "QZ00000") << paid.value("desc").toString().toStdString();
        } else {
            const QVariantMap moved = post("/admin/advance.do", "orderNo=" + orderNo.toStdString());
            ASSERT_EQ(moved.value("status"), "QZ00000") << moved.value("desc").toString().toStdString();
            // One device means the single stream opened above was reached.
            EXPECT_EQ(moved.value("data").toMap().value("devices").toInt(), 1);
        }

        const QVariantMap order = post("/order/get.do", "orderNo=" + orderNo.toStdString(), cookie)
                                      .value("data").toMap();
        EXPECT_EQ(order.value("outer_status").toLongLong(), step.status);
        EXPECT_EQ(order.value("outer_status_name"), step.name);
        const QVariantList trace = post("/orderTrack/list.do", "orderNo=" + orderNo.toStdString(), cookie)
                                       .value("data").toList();
        EXPECT_EQ(titles(trace), step.trace);

        // The order's messages: its submission's, then one for each step (the seed has others of the member).
        QList<QVariantMap> messages;
        for (const QVariantMap &row : demo->service().store().select(
                 "SELECT owner, type, read, body FROM messages WHERE owner = ? ORDER BY id", {"13800138000"}))
            if (QJsonDocument::fromJson(row.value("body").toByteArray()).toVariant().toMap().value("bizKey") == orderNo)
                messages << row;
        // The submission's message plus one per step so far, e.g. two after the first step (i ==
        // 0).
        ASSERT_EQ(messages.size(), i + 2);
        // Each step's message has type 1 and starts unread.
        EXPECT_EQ(messages.last().value("type").toInt(), 1);
        EXPECT_EQ(messages.last().value("read").toInt(), 0);
        const QVariantMap body
            = QJsonDocument::fromJson(messages.last().value("body").toByteArray()).toVariant().toMap();
        EXPECT_EQ(body.value("bizKey"), orderNo);
        EXPECT_EQ(body.value("bizObject").toMap().value("outer_status_name"), step.name);
        EXPECT_TRUE(body.value("content").toString().contains(orderNo));

        // The push names the order and carries the message as its alert.
        const QByteArray expected = "\"orderNo\":\"" + orderNo.toUtf8() + "\"";
        // The device connected after the order was saved, so after step i it has seen exactly i +
        // 1 pushes naming the order.
        TARN_WAIT_UNTIL(device.body().count(expected) == i + 1, 15000);
        EXPECT_TRUE(QString::fromUtf8(device.body()).contains(body.value("content").toString()));
    }

    const QVariantMap order = post("/order/get.do", "orderNo=" + orderNo.toStdString(), cookie).value("data").toMap();
    const QVariantMap logistics = order.value("logisticsInfo").toMap();
    // The order was saved with expected_arrive_time 0, so a value of at least 12 comes from the
    // moves.
    EXPECT_GE(logistics.value("expected_arrive_time").toLongLong(), 12);
    EXPECT_FALSE(logistics.value("actual_time").toString().isEmpty());
    EXPECT_FALSE(logistics.value("real_arrive_time").toString().isEmpty());

    // Loading in Shanghai, cities passed on the way, delivery in Guangzhou; times never go back.
    const QVariantList trace = post("/orderTrack/list.do", "orderNo=" + orderNo.toStdString(), cookie)
                                   .value("data").toList();
    QStringList cities;
    QStringList times;
    for (const QVariant &entry : trace)
        for (const QVariant &p : entry.toMap().value("trackPoints").toList()) {
            cities << p.toMap().value("city").toString();
            times << p.toMap().value("recordTime").toString();
        }
    // Four points are the least for which the middle slice below is non-empty.
    ASSERT_GE(cities.size(), 4);
    EXPECT_EQ(cities.first(), "上海市");
    EXPECT_EQ(cities.last(), "广州市");
    // mid(2, n - 3) keeps indices 2 to n - 2. With 6 points that is 2, 3 and 4, and none of them
    // may be either end city.
    QStringList passed = cities.mid(2, cities.size() - 3);
    EXPECT_FALSE(passed.isEmpty());
    for (const QString &c : passed)
        EXPECT_TRUE(c != "上海市" && c != "广州市") << c.toStdString();
    QStringList sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // The recorded times must already be in string-sorted order; sorting a copy and comparing it
    // detects any step back.
    EXPECT_EQ(times, sorted);

    // A completed order does not advance further; the admin path answers with this description.
    const QVariantMap done = post("/admin/advance.do", "orderNo=" + orderNo.toStdString());
    EXPECT_EQ(done.value("desc"), "运单已完成");
}

TEST_F(DemoOrderProgress, WithOrderMessagesSwitchedOffAMoveTellsNothing)
{
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    const QString orderNo = saveOrder(cookie);
    ASSERT_FALSE(orderNo.isEmpty());
    StreamReader device(demo->baseUrl(), cookie, "7a1c9e3f5b2d4c68");
    TARN_WAIT_UNTIL(PushHub::instance().connectedCount("13800138000") == 1, 15000);
    // ASSERT inside the lambda returns only from the lambda. The enclosing test still stops being
    // counted as passing.
    const auto setOrderMessages = [&](bool on) {
        const QVariantMap config{{"orderMsgAlert", on}, {"systemMsgAlert", true}, {"promotionMsgAlert", false}};
        const QVariantMap answer = client->postJson("messageConfig/save.do", config, cookie);
        ASSERT_FALSE(answer.isEmpty());
        ASSERT_EQ(answer.value("status"), "QZ00000");
    };
    // Only messages whose body names this order are counted; each comparison adds 1 or 0.
    const auto messagesOf = [&] {
        std::lock_guard guard(demo->service().lock());
        int n = 0;
        for (const QVariantMap &row :
             demo->service().store().select("SELECT body FROM messages WHERE owner = ?", {"13800138000"}))
            n += QJsonDocument::fromJson(row.value("body").toByteArray()).toVariant().toMap().value("bizKey")
                == orderNo;
        return n;
    };
    // The baseline already includes the submission's message, so later counts measure only the
    // moves.
    const int before = messagesOf();

    struct Case
    {
        bool on;
        const char *status;
        int devices;
        int newMessages;
    };
    // Paid with the switch off: only the vendor's notification moves an unpaid order on, and it tells nothing.
    setOrderMessages(false);
    const QString txn
        = post("/unionpay/pay.do", "order_no=" + orderNo.toStdString(), cookie).value("data").toString();
    const std::string sign = sdk::PaymentNotify::sign("unionpay", txn, "SUCCESS").toStdString();
    const QVariantMap paid
        = post("/unionpay/notify.do", "transaction=" + txn.toStdString() + "&trade_status=SUCCESS&sign=" + sign);
    ASSERT_EQ(paid.value("status"), "QZ00000") << paid.value("desc").toString().toStdString();
    EXPECT_EQ(messagesOf(), before);

    // The first admin move goes from 待装货 to 运输中 with messages on, reaching one device and adding
    // one message. The second completes the order with them off and tells nothing.
    const Case cases[] = {{true, "运输中", 1, 1}, {false, "已完成", 0, 0}};
    int told = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        setOrderMessages(c.on);
        const int messages = messagesOf();
        const QVariantMap moved = post("/admin/advance.do", "orderNo=" + orderNo.toStdString());
        ASSERT_EQ(moved.value("status"), "QZ00000");
        EXPECT_EQ(moved.value("data").toMap().value("devices").toInt(), c.devices);
        // The order moves and its trace grows either way.
        const QVariantMap order
            = post("/order/get.do", "orderNo=" + orderNo.toStdString(), cookie).value("data").toMap();
        EXPECT_EQ(order.value("outer_status_name"), c.status);
        EXPECT_EQ(messagesOf() - messages, c.newMessages);
        told += c.newMessages;
    }
    // Across both cases exactly one message was added (told == 1).
    EXPECT_EQ(messagesOf() - before, told);
    // Only the move made while the switch was on reached the device: nothing arrives for the others.
    const QByteArray named = "\"orderNo\":\"" + orderNo.toUtf8() + "\"";
    TARN_WAIT_UNTIL(device.body().count(named) == 1, 15000);
    // The trace still holds all five entries, including those of the moves made with messages off.
    EXPECT_EQ(titles(post("/orderTrack/list.do", "orderNo=" + orderNo.toStdString(), cookie).value("data").toList()),
              (QStringList{"下单", "付款", "装货", "运输", "送达"}));
}

TEST_F(DemoOrderProgress, OrdersAreAnsweredOnlyToTheirOwnMember)
{
    const QString owner = client->logIn();
    // A second member is logged in to ask for the first member's order.
    const QString other = client->logIn("13900139000", "tarn2015");
    ASSERT_FALSE(owner.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    const QString orderNo = saveOrder(owner);
    ASSERT_FALSE(orderNo.isEmpty());
    const std::string form = "orderNo=" + orderNo.toStdString();

    const QVariantMap mine = post("/order/get.do", form, owner);
    EXPECT_EQ(mine.value("status"), "QZ00000");
    EXPECT_EQ(mine.value("data").toMap().value("id"), orderNo);

    struct Case
    {
        const char *name;
        std::string path;
        std::string form;
        QString cookie;
        QString status;
    };
    // Another member's order answers the same status as an unknown number, QZ10004; only a missing
    // session gives QZ99999.
    const QList<Case> cases{
        {"another member's order", "/order/get.do", form, other, "QZ10004"},
        {"another member's trace", "/orderTrack/list.do", form, other, "QZ10004"},
        {"unknown number", "/order/get.do", "orderNo=TN00000000000000", owner, "QZ10004"},
        {"no number", "/orderTrack/list.do", "", owner, "QZ10004"},
        {"no session", "/order/get.do", form, QString(), "QZ99999"},
    };
    for (const Case &c : cases) {
        const QVariantMap answer = post(c.path, c.form, c.cookie);
        EXPECT_EQ(answer.value("status"), c.status) << c.name;
        // Refusals carry no data: the field is absent or null.
        EXPECT_FALSE(answer.value("data").isValid() && !answer.value("data").isNull()) << c.name;
    }
    // The admin path moves orders only when asked with POST; an unknown order does not move.
    const auto get = client->http().Get(("/admin/advance.do?" + form).c_str());
    ASSERT_TRUE(get);
    EXPECT_EQ(tarn::test::DemoClient::envelopeOf(get->body).value("status"), "QZ40500");
    EXPECT_EQ(statusOf(orderNo), progress::kWaitPay);
    EXPECT_EQ(post("/admin/advance.do", "orderNo=TN404").value("desc"), "运单不存在");
}

TEST_F(DemoOrderProgress, ThePaceMovesOrdersPaidWhileItRunsWhoseTimeHasComeAndNoOther)
{
    const QString cookie = client->logIn();
    struct Case
    {
        const char *name;
        QString orderNo;
        qint64 movedSecsAgo;     // when it became 待装货
        qint64 paidSecsAgo;      // -1: no payment (a seeded order)
        bool moves;
    };
    // Braced-list elements are evaluated left to right, so the four orders are saved in order with
    // remarks 第1单 to 第4单.
    const QList<Case> cases{
        {"paid while it runs, its time has come", saveOrder(cookie), 3600, 0, true},
        {"paid while it runs, moved just now", saveOrder(cookie), 0, 0, false},
        {"seeded, no payment", saveOrder(cookie), 3600, -1, false},
        {"paid before the pace started", saveOrder(cookie), 3600, 7200, false},
    };
    {
        // The pace is created before the payments are written. The case paid 7200 seconds ago
        // therefore counts as paid before it started, while the case paid now counts as paid while
        // it runs.
        OrderPace pace(demo->service(), 600);
        std::unique_lock guard(demo->service().lock());
        Store &store = demo->service().store();
        // Payment times are in milliseconds. With paidSecsAgo 0 the payment lands one second after
        // now; with 7200 it lands two hours before.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (const Case &c : cases) {
            ASSERT_FALSE(c.orderNo.isEmpty()) << c.name;
            ASSERT_TRUE(progress::moveOrder(store, c.orderNo, progress::kWaitLoad,
                                            QDateTime::currentDateTime().addSecs(-c.movedSecsAgo)).ok)
                << c.name;
            if (c.paidSecsAgo >= 0) {
                ASSERT_TRUE(store.exec("INSERT INTO payments (txn, vendor, order_id, owner, amount, state, created)"
                                       " VALUES (?, 'alipay', ?, '13800138000', 1, 'paid', ?)",
                                       {"T" + c.orderNo, c.orderNo, now + 1000 - c.paidSecsAgo * 1000}))
                    << c.name;
            }
        }
        // The lock is released before ticking, and statusOf takes the same lock again on its own.
        guard.unlock();
        pace.tick();
        // The move is awaited rather than checked straight after the tick.
        TARN_WAIT_UNTIL(statusOf(cases.first().orderNo) == progress::kShipping);
        // Having just moved, the first order is not due again, and no other case qualifies, so the
        // tick moves none.
        EXPECT_EQ(pace.tick(), 0) << "the moved order waits for its next turn";
        for (const Case &c : cases)
            EXPECT_EQ(statusOf(c.orderNo), c.moves ? progress::kShipping : progress::kWaitLoad) << c.name;
    }

    // A pace of 0 moves nothing.
    {
        // Setting the first order's last move back an hour makes it due again, so only the pace
        // value can keep it still.
        std::lock_guard guard(demo->service().lock());
        // The moved order's last move an hour ago: due for any pace but none.
        ASSERT_TRUE(demo->service().store().exec(
            "UPDATE order_traces SET moved = ? WHERE order_id = ?",
            {QDateTime::currentDateTime().addSecs(-3600).toMSecsSinceEpoch(), cases.first().orderNo}));
    }
    // With a pace of 0, even a due order stays at 运输中.
    OrderPace still(demo->service(), 0);
    EXPECT_EQ(still.tick(), 0);
    EXPECT_EQ(statusOf(cases.first().orderNo), progress::kShipping);
}

TEST_F(DemoOrderProgress, TheStreamRefusesADeviceWithoutAMemberOrToken)
{
    const QString cookie = client->logIn();
    struct Case
    {
        const char *name;
        QString cookie;
        QString token;
        int status;
    };
    // A missing session is refused with 401. A missing token, or one that is not hexadecimal, is
    // refused with 400.
    for (const Case &c : {Case{"no session", QString(), "5f3c9a2e7b1d4c6f", 401},
                          Case{"no token", cookie, QString(), 400},
                          Case{"a token that is not hexadecimal", cookie, "zz;drop", 400}}) {
        StreamReader device(demo->baseUrl(), c.cookie, c.token);
        TARN_WAIT_UNTIL(device.ended(), 15000);
        EXPECT_EQ(device.status(), c.status) << c.name;
    }
    // No refused stream stays registered for the member.
    EXPECT_EQ(PushHub::instance().connectedCount("13800138000"), 0);

    // The same device connecting again replaces its earlier connection.
    auto first = std::make_unique<StreamReader>(demo->baseUrl(), cookie, "abcdef0123456789");
    TARN_WAIT_UNTIL(PushHub::instance().connectedCount("13800138000") == 1, 15000);
    // The token differs from the first only in letter case. The first stream ends and the member
    // still counts one connection, so both are treated as the same device.
    StreamReader second(demo->baseUrl(), cookie, "ABCDEF0123456789");
    TARN_WAIT_UNTIL(first->ended(), 15000);
    TARN_WAIT_UNTIL(PushHub::instance().connectedCount("13800138000") == 1, 15000);
}
