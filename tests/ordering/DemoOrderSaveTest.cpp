// The demo service's "order/save.do": a complete order of the logged-in member is kept with a new order number,
// waiting for payment, its freight from the line's offers and the cargo, and its pictures; incomplete orders are
// refused with a "desc", a caller without a session with "QZ99999"; the order outlives a restart.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include "CargoTestSupport.h"
#include "DemoService.h"
#include "DemoStore.h"
#include "LineEndpoints.h"
#include "support/DemoClient.h"

namespace {

// Each test gets its own temporary folder, in-process service and client; start() can be called
// again after both are reset to reopen the same folder, which is how a restart is simulated.
class DemoOrderSave : public ::testing::Test
{
protected:
    void SetUp() override { start(); }
    void start()
    {
        // The service keeps its data in the fixture's folder, so what it stored is still there
        // when a new service is started over the same path.
        demo = std::make_unique<demo::InProcess>(folder.path());
        // The client is bound to the service's base URL, so it has to be remade after every start.
        client = std::make_unique<tarn::test::DemoClient>(demo->baseUrl());
    }
    // The address the service answers to an upload of a small picture.
    QString upload(const QString &cookie)
    {
        // Uploads a 6 × 4 picture as PNG for the given session; callers treat an empty result as a
        // failed upload.
        return client->uploadedAddress(cargotest::png(cargotest::picture(6, 4)), cookie);
    }
    QVariantMap save(const QVariantMap &order, const QString &cookie)
    {
        // Sends the order as JSON with the session cookie and returns the answer map, whose
        // status, desc and data the tests read.
        return client->postJson("order/save.do", order, cookie);
    }
    // 上海市 → 广州市 as the line search answers it, with a sender and receiver of those cities and two items.
    QVariantMap completeOrder(const QString &picture = QString()) const
    {
        // The line comes from the same line data the service checks against, so its id and cities
        // match the sender and receiver below.
        const QVariantMap line = demo::lines::lineById("L1511").value("line").toMap();
        // The two items give the numbers checked later: 2 of weight at format 0 and 3 of volume at
        // format 1, counts 10 and 5 for a total of 15, and an insure of 5 added to the amount due.
        return {
            {"line", line},
            {"sender", QVariantMap{{"name", "王建国"}, {"phone", "13812345678"}, {"province", "上海市"},
                                   {"city", "上海市"}, {"address", "普陀区真北路 1108 号"}, {"type", "0"}}},
            {"receiver", QVariantMap{{"name", "陈晓梅"}, {"phone", "13923456789"}, {"province", "广东省"},
                                     {"city", "广州市"}, {"address", "白云区机场路 1633 号"}, {"type", "1"}}},
            {"logisticsInfo", QVariantMap{{"expect_time", "2026-12-14 09:30:00"}, {"send_type", "0"},
                                          {"send_type_name", "上门收货"}, {"receive_type", "1"},
                                          {"receive_type_name", "网点自取"}, {"expected_arrive_time", 0}}},
            {"cargos", QVariantList{QVariantMap{{"name", "螺纹钢"}, {"format_no", "0"}, {"weight", 2}, {"count", 10}},
                                    QVariantMap{{"name", "棉被"}, {"format_no", "1"}, {"volume", 3}, {"count", 5}}}},
            {"cargo_img", picture.isEmpty() ? QVariantList() : QVariantList{picture}},
            {"pay_type", 1}, {"pay_type_name", "月结"}, {"remark", "轻放"},
            {"cargo_price", 10000}, {"insure", 5}, {"status", 0}, {"outer_status", 0}, {"noInsure", false},
        };
    }

    // The folder is declared before demo and client, so it is destroyed after both of them.
    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    std::unique_ptr<tarn::test::DemoClient> client;
};

} // namespace

TEST_F(DemoOrderSave, ACompleteOrderIsKeptWithANumberWaitingForPaymentAndOutlivesARestart)
{
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    const QString picture = upload(cookie);
    ASSERT_FALSE(picture.isEmpty());
    const QVariantMap answer = save(completeOrder(picture), cookie);
    // QZ00000 is the success status; on failure the service's desc is printed.
    ASSERT_EQ(answer.value("status"), "QZ00000") << answer.value("desc").toString().toStdString();
    const QString orderNo = answer.value("data").toString();
    EXPECT_TRUE(orderNo.startsWith("TN")) << orderNo.toStdString();
    QVariantMap another = completeOrder();
    another["remark"] = "另一单";
    const QVariantMap second = save(another, cookie);
    // The second order differs only in its remark.
    EXPECT_NE(second.value("data").toString(), orderNo) << "a new number each order";

    // The client is reset before the service it points at; then start() opens the same folder
    // again.
    client.reset();
    demo.reset();
    start();
    // The order is read straight from the store, not through the service, to show it was written
    // to disk.
    const auto rows = demo->service().store().select("SELECT * FROM orders WHERE id = ?", {orderNo});
    ASSERT_EQ(rows.size(), 1);
    // The owner is the member logged in by the default logIn(), not anything the order claimed.
    EXPECT_EQ(rows.first().value("owner"), "13800138000");
    // The stored column and the body carry the same status value, and the body also has the name
    // the service gives it.
    EXPECT_EQ(rows.first().value("outer_status").toLongLong(), 128);
    const QVariantMap body = QJsonDocument::fromJson(rows.first().value("body").toByteArray()).toVariant().toMap();
    EXPECT_EQ(body.value("id"), orderNo);
    EXPECT_EQ(body.value("outer_status").toLongLong(), 128);
    EXPECT_EQ(body.value("outer_status_name"), "待付款");
    EXPECT_EQ(body.value("cargo_img").toList(), QVariantList{picture});
    EXPECT_EQ(body.value("remark"), "轻放");
    EXPECT_EQ(body.value("member_account"), "13800138000");
    // Freight: 2 t at the heavy price plus 3 m³ at the light price.
    const QVariantList offers = demo::lines::lineById("L1511").value("offers").toList();
    const double heavy = offers.at(0).toMap().value("price").toDouble();
    const double light = offers.at(1).toMap().value("price").toDouble();
    EXPECT_NEAR(body.value("price").toDouble(), 2 * heavy + 3 * light, 0.005);
    EXPECT_NEAR(body.value("payAmount").toDouble(), 2 * heavy + 3 * light + 5, 0.005);
    // A positive price rules out offers of zero making both checks above pass trivially.
    EXPECT_GT(body.value("price").toDouble(), 0);
    // A new number after the restart still differs from the kept ones.
    QVariantMap third = completeOrder();
    third["remark"] = "第三单";
    // A fresh login after the restart; the new number must differ from both numbers kept before
    // it.
    const QString again = save(third, client->logIn()).value("data").toString();
    EXPECT_FALSE(again.isEmpty());
    EXPECT_NE(again, orderNo);
    EXPECT_NE(again, second.value("data").toString());
}

TEST_F(DemoOrderSave, IncompleteOrdersAreRefusedWithADescAndNothingIsKept)
{
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    struct Case
    {
        const char *name;
        std::function<void(QVariantMap &)> change;
        QString desc;
    };
    // Builds a change that removes one top-level key from the order.
    auto without = [](const char *key) { return [key](QVariantMap &o) { o.remove(key); }; };
    const QList<Case> cases {
        { "unknown line",
          [](QVariantMap &o) {
              // A line carrying only an id the line data does not know.
              o["line"] = QVariantMap { { "id", "L9999" } };
          },
          "线路不存在" },
        { "no line", without("line"), "线路不存在" },
        { "no sender", without("sender"), "请添加发货人信息" },
        { "sender of another city",
          [](QVariantMap &o) {
              // The sender is moved to a province and city off the line while keeping everything
              // else.
              QVariantMap s = o["sender"].toMap();
              s["province"] = "浙江省";
              s["city"] = "杭州市";
              o["sender"] = s;
          },
          "发货地址与所选线路不符" },
        { "no receiver", without("receiver"), "请添加收货人信息" },
        { "receiver without a name",
          [](QVariantMap &o) {
              QVariantMap r = o["receiver"].toMap();
              r.remove("name");
              o["receiver"] = r;
          },
          "请添加收货人信息" },
        { "no cargo", [](QVariantMap &o) { o["cargos"] = QVariantList(); }, "请添加货物信息" },
        { "an item without weight",
          [](QVariantMap &o) {
              // The item has a count but neither weight nor volume.
              o["cargos"] = QVariantList { QVariantMap { { "name", "钢" }, { "format_no", "0" }, { "count", 1 } } };
          },
          "货物重量/体积应大于0且不超过1000000" },
        { "premium without value", without("cargo_price"), "请输入货物价值" },
        { "unknown pay type", [](QVariantMap &o) { o["pay_type"] = 7; }, "请选择支付方式" },
    };
    for (const Case &c : cases) {
        QVariantMap order = completeOrder();
        c.change(order);
        const QVariantMap answer = save(order, cookie);
        EXPECT_NE(answer.value("status"), "QZ00000") << c.name;
        EXPECT_EQ(answer.value("desc").toString(), c.desc) << c.name;
    }
    // Not a JSON object at all.
    httplib::Headers headers{{"Cookie", cookie.toStdString()}};
    // Sent raw with the cookie header, because postJson only sends maps; the body is a JSON array,
    // not an object.
    const auto res = client->http().Post("/order/save.do", headers, "[1, 2]", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(tarn::test::DemoClient::envelopeOf(res->body).value("desc").toString(), "运单数据有误");
    // Without a session.
    EXPECT_EQ(save(completeOrder(), QString()).value("status"), "QZ99999");
    // No refused request, with or without a session, used up an order number.
    EXPECT_EQ(demo->service().store().value("SELECT COUNT(*) FROM order_numbers").toInt(), 0);
}

TEST_F(DemoOrderSave, TheSameOrderSentAgainWithinTenMinutesAnswersTheOrderAlreadyMade)
{
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    // Counted from what the demo's seed holds already.
    const int seeded = demo->service().store().value("SELECT COUNT(*) FROM orders").toInt();
    const auto orders = [this, seeded] {
        return demo->service().store().value("SELECT COUNT(*) FROM orders").toInt() - seeded;
    };
    const QString first = save(completeOrder(), cookie).value("data").toString();
    ASSERT_FALSE(first.isEmpty());
    // Sent again (the person gave up after a time-out and tapped once more): the same order, not a second one.
    EXPECT_EQ(save(completeOrder(), cookie).value("data").toString(), first);
    // A second session of the same member gets the same number: the repeat is matched on member
    // and content, not on the session.
    EXPECT_EQ(save(completeOrder(), client->logIn()).value("data").toString(), first)
        << "another session of the member";
    EXPECT_EQ(orders(), 1);

    // Other content, or another member, makes another order.
    QVariantMap changed = completeOrder();
    changed["remark"] = "易碎";
    const QString other = save(changed, cookie).value("data").toString();
    EXPECT_FALSE(other.isEmpty());
    EXPECT_NE(other, first);
    // A second member, logged in with explicit credentials.
    const QString otherCookie = client->logIn("13900139000", "tarn2015");
    ASSERT_FALSE(otherCookie.isEmpty());
    const QString othersOrder = save(completeOrder(), otherCookie).value("data").toString();
    EXPECT_FALSE(othersOrder.isEmpty());
    EXPECT_NE(othersOrder, first);
    // Three orders: the first, the one with a changed remark, and the other member's.
    EXPECT_EQ(orders(), 3);

    // Ten minutes later the same content is a new order.
    ASSERT_TRUE(demo->service().store().exec("UPDATE order_requests SET created = created - ?", {10 * 60 * 1000 + 1}));
    const QString later = save(completeOrder(), cookie).value("data").toString();
    EXPECT_FALSE(later.isEmpty());
    EXPECT_NE(later, first);
    EXPECT_EQ(orders(), 4);
}

TEST_F(DemoOrderSave, OnlyWhatAClientMaySendIsKeptAndTheServiceSetsTheRest)
{
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    QVariantMap order = completeOrder();
    // A client claiming the order rated, paid, priced and someone else's.
    order["valuation"] = QVariantMap{{"content", "好评"}, {"items", QVariantList{QVariantMap{{"stars", 5}}}}};
    order["payInfo"] = QVariantMap{{"pay_status", 1}, {"pay_amount", 0.01}};
    order["price"] = 0.01;
    order["payAmount"] = 0.01;
    order["status"] = 268435456;
    order["outer_status"] = 268435456;
    order["member_account"] = "13900000000";
    order["id"] = "TN-MINE";
    order["total"] = "999";
    order["accessory"] = QVariantList{"x"};
    QVariantMap sender = order["sender"].toMap();
    sender["member_no"] = "9999";
    sender["isdefault"] = true;
    order["sender"] = sender;
    QVariantList cargos = order["cargos"].toList();
    QVariantMap first = cargos.first().toMap();
    first["packaging"] = 99;
    first["id"] = "X1";
    cargos[0] = first;
    order["cargos"] = cargos;
    QVariantMap logistics = order["logisticsInfo"].toMap();
    logistics["driver_phone"] = "13700000000";
    logistics["real_arrive_time"] = "2026-01-01 00:00:00";
    order["logisticsInfo"] = logistics;

    const QVariantMap answer = save(order, cookie);
    ASSERT_EQ(answer.value("status"), "QZ00000") << answer.value("desc").toString().toStdString();
    const QString orderNo = answer.value("data").toString();
    const auto rows = demo->service().store().select("SELECT * FROM orders WHERE id = ?", {orderNo});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("owner"), "13800138000");
    const QVariantMap body = QJsonDocument::fromJson(rows.first().value("body").toByteArray()).toVariant().toMap();
    // Rating, payment and accessory data are dropped whole.
    for (const char *key : {"valuation", "payInfo", "accessory"})
        EXPECT_FALSE(body.contains(key)) << key;
    EXPECT_EQ(body.value("id"), orderNo);
    EXPECT_EQ(body.value("outer_status").toLongLong(), 128);
    EXPECT_EQ(body.value("status").toLongLong(), 128);
    EXPECT_EQ(body.value("member_account"), "13800138000");
    // The total is the item count the service computes, 10 + 5 = 15, not the "999" sent.
    EXPECT_EQ(body.value("total"), "15");
    // The price is the service's own freight, not the 0.01 sent.
    EXPECT_GT(body.value("price").toDouble(), 1);
    const QVariantMap keptSender = body.value("sender").toMap();
    // Contact fields beyond those a client may send are removed from the kept sender.
    EXPECT_FALSE(keptSender.contains("member_no"));
    EXPECT_FALSE(keptSender.contains("isdefault"));
    EXPECT_EQ(keptSender.value("name"), "王建国");
    const QVariantMap keptCargo = body.value("cargos").toList().first().toMap();
    // Per-item fields the client may not set are removed too; the item's name stays.
    EXPECT_FALSE(keptCargo.contains("packaging"));
    EXPECT_FALSE(keptCargo.contains("id"));
    EXPECT_EQ(keptCargo.value("name"), "螺纹钢");
    const QVariantMap keptLogistics = body.value("logisticsInfo").toMap();
    // Driver and arrival data belong to the service and are stripped from the kept logistics.
    EXPECT_FALSE(keptLogistics.contains("driver_phone"));
    EXPECT_FALSE(keptLogistics.contains("real_arrive_time"));
    EXPECT_EQ(keptLogistics.value("send_type"), "0");
    EXPECT_EQ(keptLogistics.value("expect_time"), "2026-12-14 09:30:00");
}

TEST_F(DemoOrderSave, TextsNumbersPicturesAndContactsInsideAnOrderHaveTheBooksLimits)
{
    const QString cookie = client->logIn();
    ASSERT_FALSE(cookie.isEmpty());
    const QString mine = upload(cookie);
    ASSERT_FALSE(mine.isEmpty());
    // A contact of the logged-in member from the seed, used for the passing order at the end.
    const QString myContact = demo->service()
                                  .store()
                                  .value("SELECT id FROM contacts WHERE owner = ? AND city = ?",
                                         {"13800138000", "上海市"})
                                  .toString();
    ASSERT_FALSE(myContact.isEmpty());
    // Another member's contact and picture.
    demo->service().store().exec("INSERT INTO contacts (id, owner, name, phone, province, city, address, type)"
                                 " VALUES ('C-OTHER', '13911112222', '李四', '13911112222', '上海市', '上海市',"
                                 " '某路 1 号', '0')");
    demo->service().store().exec("INSERT INTO uploads (name, owner, address) VALUES ('x.png', '13911112222',"
                                 " 'http://127.0.0.1/files/upload/x.png')");

    // Builds a change that sets one key inside a nested map such as sender or receiver.
    auto setIn = [](const char *part, const char *key, const QVariant &value) {
        return [part, key, value](QVariantMap &o) {
            QVariantMap m = o[part].toMap();
            m[key] = value;
            o[part] = m;
        };
    };
    // Builds a change that sets one key on the first item only.
    auto setCargo = [](const char *key, const QVariant &value) {
        return [key, value](QVariantMap &o) {
            QVariantList list = o["cargos"].toList();
            QVariantMap c = list.first().toMap();
            c[key] = value;
            list[0] = c;
            o["cargos"] = list;
        };
    };
    struct Case
    {
        const char *name;
        std::function<void(QVariantMap &)> change;
        QString desc;
    };
    const QList<Case> cases {
        { "a 1 MB cargo name", setCargo("name", QString(1024 * 1024, 'a')), "货物名称不能超过32个字" },
        { "a cargo name of 33 characters", setCargo("name", QString(33, QChar(0x94a2))), "货物名称不能超过32个字" },
        { "a typed type name of 33 characters", setCargo("type_name", QString(33, QChar(0x94a2))),
          "货物类型不能超过32个字" },
        { "a cargo name as a number", setCargo("name", 42), "货物信息不完整" },
        { "a count of 1.5", setCargo("count", 1.5), "货物数量应为1到1000000000之间的整数" },
        { "a count as text", setCargo("count", "10"), "货物数量应为1到1000000000之间的整数" },
        { "51 items",
          [](QVariantMap &o) {
              QVariantList list;
              for (int i = 0; i < 51; ++i)
                  list << o["cargos"].toList().first();
              o["cargos"] = list;
          },
          "货物不能超过50项" },
        { "10 pictures",
          [](QVariantMap &o) {
              // Ten copies of one address, one over the limit of 9.
              o["cargo_img"] = QVariantList(10, QStringLiteral("http://127.0.0.1/files/upload/x.png"));
          },
          "货物图片不能超过9张" },
        { "a 100,000-character address", setIn("sender", "address", QString(100000, QChar(0x8def))),
          "详细地址不能超过128个字" },
        { "a phone that is not a phone", setIn("receiver", "phone", "not a phone"), "请输入正确手机号码" },
        { "a 6,000-digit phone", setIn("receiver", "phone", QString("13").repeated(2996) + "12345678"),
          "请输入正确手机号码" },
        { "a name of 33 characters", setIn("sender", "name", QString(33, QChar(0x738b))), "姓名不能超过32个字" },
        { "a company of 65 characters", setIn("sender", "company", QString(65, 'c')), "公司名称不能超过64个字" },
        { "a name as a number", setIn("sender", "name", 7), "请添加发货人信息" },
        { "a remark as a number", [](QVariantMap &o) { o["remark"] = 12345; }, "备注不能超过200个字" },
        { "a remark of 201 characters", [](QVariantMap &o) { o["remark"] = QString(201, 'r'); },
          "备注不能超过200个字" },
        { "a picture never uploaded",
          [](QVariantMap &o) { o["cargo_img"] = QVariantList { "http://evil.example/a.png" }; }, "货物图片有误" },
        { "another member's picture",
          [](QVariantMap &o) { o["cargo_img"] = QVariantList { "http://127.0.0.1/files/upload/x.png" }; },
          "货物图片有误" },
        { "another member's contact", setIn("sender", "id", "C-OTHER"), "联系人不存在" },
        { "an unknown contact", setIn("sender", "id", "C-NONE"), "联系人不存在" },
        { "a cargo value beyond the cap", [](QVariantMap &o) { o["cargo_price"] = 2e12; },
          "货物价值不能超过1000000000000元" },
        { "a pay type as text", [](QVariantMap &o) { o["pay_type"] = "1"; }, "请选择支付方式" },
    };
    for (const Case &c : cases) {
        QVariantMap order = completeOrder(mine);
        c.change(order);
        const QVariantMap answer = save(order, cookie);
        EXPECT_NE(answer.value("status"), "QZ00000") << c.name;
        EXPECT_EQ(answer.value("desc").toString(), c.desc) << c.name;
    }
    EXPECT_EQ(demo->service().store().value("SELECT COUNT(*) FROM order_numbers").toInt(), 0)
        << "nothing refused was kept";

    // The contacts book itself takes no phone longer than a mobile number.
    for (const QString &phone : {QString("13").repeated(2996) + "12345678", QString("131312345678")}) {
        // The contacts endpoint is sent a form, not JSON, through post().
        const QVariantMap answer = client->post("contactInfo/save.do",
                                                {{"name", "张三"}, {"phone", phone}, {"province", "上海市"},
                                                 {"city", "上海市"}, {"address", "人民路 1 号"}, {"type", "0"}},
                                                cookie);
        // An empty answer would mean no envelope came back, so the desc check would say nothing.
        ASSERT_FALSE(answer.isEmpty());
        EXPECT_EQ(answer.value("desc").toString(), "请输入正确手机号码") << phone.size();
    }

    // The member's own contact id and picture stand.
    QVariantMap order = completeOrder(mine);
    setIn("sender", "id", myContact)(order);
    const QVariantMap answer = save(order, cookie);
    EXPECT_EQ(answer.value("status"), "QZ00000") << answer.value("desc").toString().toStdString();
}
