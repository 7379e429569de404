// The demo service's waybills and payments: "order/my.do" pages the member's own orders newest first by status,
// "order/search.do" finds them by number, city or cargo name, the three pay endpoints hand out a vendor's data
// under a new transaction, and only the vendor's signed notification moves the order on to "待装货".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "DemoService.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/PaymentNotify.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/sdk/UPPaymentControl.h"
#include "platform/sdk/WXApi.h"
#include "support/TestSupport.h"
#include "support/DemoClient.h"

namespace {

class DemoWaybills : public ::testing::Test
{
protected:
    // Each test builds its own demo service in a fresh temporary folder and a client aimed at its
    // base URL, so seeded orders and payments never carry over between tests.
    void SetUp() override
    {
        demo = std::make_unique<demo::InProcess>(folder.path());
        client = std::make_unique<tarn::test::DemoClient>(demo->baseUrl());
    }
    // Always asks for 20 rows; the status filter is sent only when a valid QVariant is given, so
    // the default call lists every status, and a reply without "data" yields an empty map.
    QVariantMap page(const QString &cookie, int page, const QVariant &status = {})
    {
        QVariantMap form{{"page", page}, {"rows", 20}};
        if (status.isValid())
            form.insert("status", status);
        return client->post("order/my.do", form, cookie).value("data").toMap();
    }
    QStringList ids(const QVariantList &orders)
    {
        QStringList list;
        for (const QVariant &o : orders)
            list << o.toMap().value("id").toString();
        return list;
    }
    // An empty `sign` means the correct signature from sdk::PaymentNotify::sign for this vendor
    // and transaction; any non-empty value is sent exactly as given.
    QVariantMap notify(const QString &vendor, const QString &txn, const QString &sign = {})
    {
        return client->post(vendor + "/notify.do",
                     {{"transaction", txn},
                      {"trade_status", "SUCCESS"},
                      {"sign", sign.isEmpty() ? sdk::PaymentNotify::sign(vendor, txn, "SUCCESS") : sign}});
    }
    // The outer status of an order of the member, as the list answers it.
    qint64 statusOf(const QString &cookie, const QString &id)
    {
        // Looks through at most five pages of 20, the first 100 newest orders, and returns -1 when
        // the id is not among them.
        for (int p = 1; p <= 5; ++p)
            for (const QVariant &o : page(cookie, p).value("rows").toList())
                if (o.toMap().value("id") == id)
                    return o.toMap().value("outer_status").toLongLong();
        return -1;
    }

    // Declared before `demo` so it is destroyed after it: members go in reverse order (client,
    // then demo, then the folder).
    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    std::unique_ptr<tarn::test::DemoClient> client;
};

} // namespace

TEST_F(DemoWaybills, TheDemoMembersOrdersFillThreePagesNewestFirstAndFilterByStatus)
{
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    QStringList all;
    // Any order time compares below "9999" as a string, so the first row always passes the
    // newest-first check.
    QString previousTime = "9999";
    // The waybills' own seed gives 52 orders; other parts of the demo (the delivered orders to rate) add theirs.
    const int records = page(cookie, 1).value("records").toInt();
    ASSERT_GE(records, 52);
    // Rounds up: 52 records give (52 + 19) / 20 = 3 pages.
    const int pages = (records + 19) / 20;
    ASSERT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        const QVariantMap data = page(cookie, p);
        EXPECT_EQ(data.value("page").toInt(), p);
        EXPECT_EQ(data.value("total").toInt(), pages);
        const QVariantList rows = data.value("rows").toList();
        // Every page but the last is full; with 52 records, page 3 holds min(20, 52 - 40) = 12
        // rows.
        EXPECT_EQ(rows.size(), std::min(20, records - (p - 1) * 20));
        for (const QVariant &row : rows) {
            const QString time = row.toMap().value("order_time").toString();
            // Compared as strings, which works because the times share one fixed-width format.
            // `previousTime` carries across pages, so the order also holds at page boundaries.
            EXPECT_LE(time, previousTime);
            previousTime = time;
        }
        all << ids(rows);
    }
    // The set has as many ids as there are records only if no order appears on two pages.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), records) << "no order twice";
    EXPECT_TRUE(page(cookie, pages + 1).value("rows").toList().isEmpty()) << "past the last page";

    struct Case { qint64 status; int count; };
    // The counts are lower bounds, because other seeds add orders. Only the first page of each
    // status is checked, and every row on it must carry exactly that status.
    for (const Case &c : {Case{128, 11}, Case{512, 13}, Case{4096, 14}, Case{268435456, 14}}) {
        const QVariantMap data = page(cookie, 1, c.status);
        EXPECT_GE(data.value("records").toInt(), c.count) << c.status;
        for (const QVariant &row : data.value("rows").toList())
            EXPECT_EQ(row.toMap().value("outer_status").toLongLong(), c.status);
    }
    // A status that is not a number is refused with QZ10001 rather than widening the filter.
    EXPECT_EQ(client->post("order/my.do", {{"page", 1}, {"rows", 20}, {"status", "1 OR 1=1"}}, cookie).value("status"),
              "QZ10001");
    // No cookie: refused with QZ99999.
    EXPECT_EQ(client->post("order/my.do", {{"page", 1}, {"rows", 20}}).value("status"), "QZ99999");

    // The second member sees only their own orders.
    const QString other = client->logIn("13900139000", "tarn2015");
    const QVariantList theirs = page(other, 1).value("rows").toList();
    // Exactly six rows on the second member's first page, and none of them appears in the first
    // member's list.
    EXPECT_EQ(theirs.size(), 6);
    for (const QString &id : ids(theirs))
        EXPECT_FALSE(all.contains(id));
}

TEST_F(DemoWaybills, EverySeededOrderHasTheTraceTimesAndCargoOfItsStatus)
{
    // Same format as the order and trace times, so the string comparisons below can test "not in
    // the future".
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    const QMap<qint64, QStringList> traceOf{
        {128, {"下单"}},
        {512, {"下单", "付款"}},
        {4096, {"下单", "付款", "装货", "运输"}},
        {268435456, {"下单", "付款", "装货", "运输", "送达"}},
    };
    int seen = 0;
    for (const auto &[phone, password] : {std::pair<QString, QString>{"13800138000", "demo1234"},
                                          std::pair<QString, QString>{"13900139000", "tarn2015"}}) {
        const QString cookie = client->logIn(phone, password);
        ASSERT_FALSE(cookie.isEmpty());
        for (int p = 1;; ++p) {
            const QVariantList rows = page(cookie, p).value("rows").toList();
            if (rows.isEmpty())
                break;
            for (const QVariant &row : rows) {
                const QVariantMap order = row.toMap();
                const QString id = order.value("id").toString();
                SCOPED_TRACE(id.toStdString());
                ++seen;
                const qint64 status = order.value("outer_status").toLongLong();
                const QVariantMap logistics = order.value("logisticsInfo").toMap();
                EXPECT_FALSE(logistics.value("expect_time").toString().isEmpty()) << "the pick-up time asked for";
                // Only orders in status 128 lack a positive expected arrival time.
                EXPECT_EQ(logistics.value("expected_arrive_time").toLongLong() > 0, status != 128);
                EXPECT_EQ(!logistics.value("actual_time").toString().isEmpty(), status >= 4096) << "loaded";
                EXPECT_EQ(!logistics.value("real_arrive_time").toString().isEmpty(), status == 268435456);
                // An empty arrival time is trivially less than `now`, so this only bites for
                // delivered orders.
                EXPECT_LE(logistics.value("real_arrive_time").toString(), now) << "not delivered in the future";
                for (const QVariant &cargo : order.value("cargos").toList()) {
                    EXPECT_FALSE(cargo.toMap().value("type_no").toString().isEmpty());
                    EXPECT_FALSE(cargo.toMap().value("type_name").toString().isEmpty());
                }
                QStringList titles;
                QString last;
                for (const QVariant &entry :
                     client->post("orderTrack/list.do", { { "orderNo", id } }, cookie).value("data").toList()) {
                    titles << entry.toMap().value("title").toString();
                    // `last` starts empty, so the first entry always passes, and each later date
                    // must not fall before the one before it.
                    EXPECT_GE(entry.toMap().value("date").toString(), last) << "the trace runs forward in time";
                    last = entry.toMap().value("date").toString();
                }
                // A status missing from `traceOf` maps to an empty list, so an unknown status
                // fails unless its trace is also empty.
                EXPECT_EQ(titles, traceOf.value(status)) << status;
                EXPECT_LE(last, now);
            }
        }
    }
    // At least the first member's 52 plus the second member's 6.
    EXPECT_GE(seen, 58);
}

TEST_F(DemoWaybills, SearchFindsTheMembersOrdersByNumberCityOrCargoName)
{
    const QString cookie = client->logIn();
    const QVariantList first = page(cookie, 1).value("rows").toList();
    // The newest order of the member, since the list runs newest first.
    const QVariantMap someOrder = first.first().toMap();
    const QString number = someOrder.value("id").toString();
    struct Case { QString keyword; bool findsSomeOrder; };
    const Case cases[] = {
        {number, true},
        {number.right(6), true},
        {someOrder.value("receiver").toMap().value("city").toString(), true},
        {someOrder.value("cargos").toList().first().toMap().value("name").toString(), true},
        {"不存在的货物", false},
        {"", false},
    };
    for (const Case &c : cases) {
        const QVariantMap answer = client->post("order/search.do", {{"keyword", c.keyword}}, cookie);
        EXPECT_EQ(answer.value("status"), "QZ00000") << c.keyword.toStdString();
        EXPECT_EQ(ids(answer.value("data").toList()).contains(number), c.findsSomeOrder) << c.keyword.toStdString();
    }
    // Another member's numbers are not found.
    const QString other = client->logIn("13900139000", "tarn2015");
    EXPECT_TRUE(client->post("order/search.do", {{"keyword", number}}, other).value("data").toList().isEmpty());
}

TEST_F(DemoWaybills, OnlyTheVendorsSignedNotificationMovesAnOrderOnToWaitingForLoading)
{
    const QString cookie = client->logIn();
    // Only orders in status 128 can be paid; each vendor below takes a different one, so one
    // payment does not block the next.
    const QVariantList waiting = page(cookie, 1, 128).value("rows").toList();
    ASSERT_GE(waiting.size(), 3);
    struct Case { QString vendor; QString orderId; };
    const Case cases[] = {{"alipay", ids(waiting).at(0)}, {"wxpay", ids(waiting).at(1)},
                          {"unionpay", ids(waiting).at(2)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vendor.toStdString());
        const QVariantMap answer = client->post(c.vendor + "/pay.do", {{"order_no", c.orderId}}, cookie);
        ASSERT_EQ(answer.value("status"), "QZ00000");
        QString txn;
        if (c.vendor == "alipay") {
            // Each vendor answers its own shape. Alipay gives a string in which the transaction is
            // the quoted out_trade_no. WeChat gives a map whose prepayid is the transaction.
            // UnionPay gives the 21-character transaction number itself.
            const auto m = QRegularExpression("out_trade_no=\"([^\"]+)\"").match(answer.value("data").toString());
            ASSERT_TRUE(m.hasMatch());
            txn = m.captured(1);
            EXPECT_TRUE(answer.value("data").toString().contains("total_fee=\""));
        } else if (c.vendor == "wxpay") {
            const QVariantMap data = answer.value("data").toMap();
            for (const char *key : {"appid", "partnerid", "prepayid", "noncestr", "timestamp", "package", "sign"})
                EXPECT_TRUE(data.contains(key)) << key;
            txn = data.value("prepayid").toString();
        } else {
            txn = answer.value("data").toString();
            EXPECT_EQ(txn.size(), 21);
        }
        ASSERT_FALSE(txn.isEmpty());

        // Not signed by the vendor, or for another vendor: nothing moves.
        EXPECT_EQ(notify(c.vendor, txn, QString(64, 'a')).value("status"), "QZ40300");
        const QString otherVendor = c.vendor == "alipay" ? "wxpay" : "alipay";
        // The signature is right for the other vendor but not for this one's transaction, so this
        // must not succeed either.
        EXPECT_NE(notify(otherVendor, txn).value("status"), "QZ00000");
        EXPECT_EQ(statusOf(cookie, c.orderId), 128);

        EXPECT_EQ(notify(c.vendor, txn).value("status"), "QZ00000");
        EXPECT_EQ(statusOf(cookie, c.orderId), 512);
        // A second notification is still answered with QZ00000 after the order has already moved
        // on.
        EXPECT_EQ(notify(c.vendor, txn).value("status"), "QZ00000") << "a repeated notification is answered";
        // Once the order has left status 128, pay.do refuses it with QZ10001.
        EXPECT_EQ(client->post(c.vendor + "/pay.do", {{"order_no", c.orderId}}, cookie).value("status"), "QZ10001")
            << "nothing more to pay";
    }
    // Someone else's order, or none.
    const QString other = client->logIn("13900139000", "tarn2015");
    EXPECT_EQ(client->post("alipay/pay.do", {{"order_no", ids(waiting).at(3)}}, other).value("status"), "QZ10001");
    EXPECT_EQ(client->post("alipay/pay.do", {{"order_no", ids(waiting).at(3)}}).value("status"), "QZ99999");
}

// The WeChat and UnionPay sheets show the amount the vendor keeps for its transaction (looked up with the shared
// key, as their apps do); a transaction the vendor does not know, or a look-up not signed by it, shows none.
TEST_F(DemoWaybills, WeChatAndUnionPaySheetsShowTheAmountTheVendorKeeps)
{
    // The SDK's look-ups go to the base URL setting, so it must point at this demo before any
    // sheet asks for an amount.
    fd::Settings::set("TARN_API_BASE_URL", demo->baseUrl().toUtf8());
    const QString cookie = client->logIn();
    const QVariantList waiting = page(cookie, 1, 128).value("rows").toList();
    ASSERT_GE(waiting.size(), 2);
    // Rounds to whole cents and prints two decimals, e.g. 123.456 → 12345.6 → 12346 → "123.46".
    const auto cents = [](double v) { return QString::number(std::round(v * 100) / 100, 'f', 2); };
    QWidget window;
    window.resize(375, 667);
    window.show();

    sdk::WXApi::registerApp("wx5f0c2e9a1d7b3846", "云驼物流");
    const QVariantMap weChatOrder = waiting.at(0).toMap();
    const QString prepayId = client->post("wxpay/pay.do", {{"order_no", weChatOrder.value("id")}}, cookie)
                                 .value("data").toMap().value("prepayid").toString();
    ASSERT_FALSE(prepayId.isEmpty());
    sdk::PayReq req;
    req.setPrepayId(prepayId);
    ASSERT_TRUE(sdk::WXApi::sendReq(req));
    // A QPointer turns null once the sheet is deleted, so the waits below can test `sheet` without
    // touching a dead object.
    QPointer<sdk::PaymentSheet> sheet = sdk::PaymentSheet::current();
    ASSERT_TRUE(sheet);
    const QString weChatAmount = "金额: ¥" + cents(weChatOrder.value("payAmount").toDouble());
    TARN_WAIT_UNTIL(sheet && sheet->detailText().contains(weChatAmount));
    EXPECT_TRUE(sheet->detailText().contains(prepayId));

    const QVariantMap unionOrder = waiting.at(1).toMap();
    const QString tn =
        client->post("unionpay/pay.do", {{"order_no", unionOrder.value("id")}}, cookie).value("data").toString();
    ASSERT_FALSE(tn.isEmpty());
    ASSERT_TRUE(sdk::UPPaymentControl::defaultControl()->startPay(tn, "TarnUnionpay", "00", nullptr));
    // Starting the UnionPay payment must remove the WeChat sheet before a new current sheet is
    // taken.
    TARN_WAIT_UNTIL(!sheet);
    sheet = sdk::PaymentSheet::current();
    ASSERT_TRUE(sheet);
    // The bank's 0.5 % is on top, as the payment screen shows it.
    const QString unionAmount = "金额: ¥" + cents(unionOrder.value("payAmount").toDouble() * 1.005);
    TARN_WAIT_UNTIL(sheet && sheet->detailText().contains(unionAmount));

    // Unknown to the vendor, or asked without its key: the sheet keeps its number alone.
    struct Case { const char *name; QString transaction; QByteArray key; };
    // One case keeps the real key but names a transaction the vendor never issued; the other names
    // a real transaction but signs the look-up with a wrong key.
    const Case cases[] = {{"unknown transaction", "20151201000000000000", qgetenv("TARN_PAYMENT_NOTIFY_KEY")},
                          {"wrong key", tn, "not-the-vendors-key"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the key that this look-up is signed with, so the wrong-key case affects
        // only its own query.
        fd::Settings::set("TARN_PAYMENT_NOTIFY_KEY", c.key);
        // The expected answer is an empty string, so a non-empty placeholder is needed to tell
        // "answered with nothing" apart from "not answered yet".
        QString answered = "not yet";
        QObject context;
        sdk::PaymentNotify::queryAmount(sdk::PaymentVendor::UnionPay, c.transaction, &context,
                                        [&answered](const QString &amount) { answered = amount; });
        TARN_WAIT_UNTIL(answered != "not yet");
        EXPECT_EQ(answered, QString());
    }
}
