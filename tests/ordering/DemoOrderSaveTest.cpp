// The demo service's "order/save.do": a complete order of the logged-in member is kept with a new order number,
// waiting for payment, its freight from the line's offers and the cargo, and its pictures; incomplete orders are
// refused with a "desc", a caller without a session with "QZ99999"; the order outlives a restart.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include "DemoService.h"
#include "DemoStore.h"
#include "LineEndpoints.h"

namespace {

class DemoOrderSave : public ::testing::Test
{
protected:
    void SetUp() override { start(); }
    void start()
    {
        demo = std::make_unique<demo::InProcess>(folder.path());
        const QUrl base(demo->baseUrl());
        client = std::make_unique<httplib::Client>(base.host().toStdString(), base.port());
    }
    QString logIn(const std::string &phone = "13800138000", const std::string &password = "demo1234")
    {
        const auto res = client->Post("/member/login.do", "phone=" + phone + "&password=" + password,
                                      "application/x-www-form-urlencoded");
        if (!res)
            return {};
        const std::string cookie = res->get_header_value("Set-Cookie");
        return QString::fromStdString(cookie.substr(0, cookie.find(';')));
    }
    QVariantMap save(const QVariantMap &order, const QString &cookie)
    {
        httplib::Headers headers;
        if (!cookie.isEmpty())
            headers.emplace("Cookie", cookie.toStdString());
        const auto res = client->Post("/order/save.do", headers,
                                      QJsonDocument::fromVariant(order).toJson().toStdString(), "application/json");
        if (!res)
            return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(res->body)).toVariant().toMap();
    }
    // 上海市 → 广州市 as the line search answers it, with a sender and receiver of those cities and two items.
    QVariantMap completeOrder() const
    {
        const QVariantMap line = demo::lines::lineById("L1511").value("line").toMap();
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
            {"cargo_img", QVariantList{"http://127.0.0.1/files/upload/a.jpg"}},
            {"pay_type", 1}, {"pay_type_name", "月结"}, {"remark", "轻放"},
            {"cargo_price", 10000}, {"insure", 5}, {"status", 0}, {"outer_status", 0}, {"noInsure", false},
        };
    }

    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    std::unique_ptr<httplib::Client> client;
};

} // namespace

TEST_F(DemoOrderSave, ACompleteOrderIsKeptWithANumberWaitingForPaymentAndOutlivesARestart)
{
    const QString cookie = logIn();
    ASSERT_FALSE(cookie.isEmpty());
    const QVariantMap answer = save(completeOrder(), cookie);
    ASSERT_EQ(answer.value("status"), "QZ00000") << answer.value("desc").toString().toStdString();
    const QString orderNo = answer.value("data").toString();
    EXPECT_TRUE(orderNo.startsWith("TN")) << orderNo.toStdString();
    QVariantMap another = completeOrder();
    another["remark"] = "另一单";
    const QVariantMap second = save(another, cookie);
    EXPECT_NE(second.value("data").toString(), orderNo) << "a new number each order";

    client.reset();
    demo.reset();
    start();
    const auto rows = demo->service().store().select("SELECT * FROM orders WHERE id = ?", {orderNo});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("owner"), "13800138000");
    EXPECT_EQ(rows.first().value("outer_status").toLongLong(), 128);
    const QVariantMap body = QJsonDocument::fromJson(rows.first().value("body").toByteArray()).toVariant().toMap();
    EXPECT_EQ(body.value("id"), orderNo);
    EXPECT_EQ(body.value("outer_status").toLongLong(), 128);
    EXPECT_EQ(body.value("outer_status_name"), "待付款");
    EXPECT_EQ(body.value("cargo_img").toList(), QVariantList{"http://127.0.0.1/files/upload/a.jpg"});
    EXPECT_EQ(body.value("remark"), "轻放");
    EXPECT_EQ(body.value("member_account"), "13800138000");
    // Freight: 2 t at the heavy price plus 3 m³ at the light price.
    const QVariantList offers = demo::lines::lineById("L1511").value("offers").toList();
    const double heavy = offers.at(0).toMap().value("price").toDouble();
    const double light = offers.at(1).toMap().value("price").toDouble();
    EXPECT_NEAR(body.value("price").toDouble(), 2 * heavy + 3 * light, 0.005);
    EXPECT_NEAR(body.value("payAmount").toDouble(), 2 * heavy + 3 * light + 5, 0.005);
    EXPECT_GT(body.value("price").toDouble(), 0);
    // A new number after the restart still differs from the kept ones.
    QVariantMap third = completeOrder();
    third["remark"] = "第三单";
    const QString again = save(third, logIn()).value("data").toString();
    EXPECT_FALSE(again.isEmpty());
    EXPECT_NE(again, orderNo);
    EXPECT_NE(again, second.value("data").toString());
}

TEST_F(DemoOrderSave, IncompleteOrdersAreRefusedWithADescAndNothingIsKept)
{
    const QString cookie = logIn();
    ASSERT_FALSE(cookie.isEmpty());
    struct Case
    {
        const char *name;
        std::function<void(QVariantMap &)> change;
        QString desc;
    };
    auto without = [](const char *key) { return [key](QVariantMap &o) { o.remove(key); }; };
    const QList<Case> cases{
        {"unknown line", [](QVariantMap &o) { o["line"] = QVariantMap{{"id", "L9999"}}; }, "线路不存在"},
        {"no line", without("line"), "线路不存在"},
        {"no sender", without("sender"), "请添加发货人信息"},
        {"sender of another city",
         [](QVariantMap &o) {
             QVariantMap s = o["sender"].toMap();
             s["province"] = "浙江省";
             s["city"] = "杭州市";
             o["sender"] = s;
         },
         "发货地址与所选线路不符"},
        {"no receiver", without("receiver"), "请添加收货人信息"},
        {"receiver without a name",
         [](QVariantMap &o) {
             QVariantMap r = o["receiver"].toMap();
             r.remove("name");
             o["receiver"] = r;
         },
         "请添加收货人信息"},
        {"no cargo", [](QVariantMap &o) { o["cargos"] = QVariantList(); }, "请添加货物信息"},
        {"an item without weight",
         [](QVariantMap &o) { o["cargos"] = QVariantList{QVariantMap{{"name", "钢"}, {"format_no", "0"}, {"count", 1}}}; },
         "货物信息不完整"},
        {"premium without value", without("cargo_price"), "请输入货物价值"},
        {"unknown pay type", [](QVariantMap &o) { o["pay_type"] = 7; }, "请选择支付方式"},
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
    const auto res = client->Post("/order/save.do", headers, "[1, 2]", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(res->body)).object().value("desc").toString(),
              "运单数据有误");
    // Without a session.
    EXPECT_EQ(save(completeOrder(), QString()).value("status"), "QZ99999");
    EXPECT_EQ(demo->service().store().value("SELECT COUNT(*) FROM order_numbers").toInt(), 0);
}

TEST_F(DemoOrderSave, TheSameOrderSentAgainWithinTenMinutesAnswersTheOrderAlreadyMade)
{
    const QString cookie = logIn();
    ASSERT_FALSE(cookie.isEmpty());
    const auto orders = [this] { return demo->service().store().value("SELECT COUNT(*) FROM orders").toInt(); };
    const QString first = save(completeOrder(), cookie).value("data").toString();
    ASSERT_FALSE(first.isEmpty());
    // Sent again (the person gave up after a time-out and tapped once more): the same order, not a second one.
    EXPECT_EQ(save(completeOrder(), cookie).value("data").toString(), first);
    EXPECT_EQ(save(completeOrder(), logIn()).value("data").toString(), first) << "another session of the member";
    EXPECT_EQ(orders(), 1);

    // Other content, or another member, makes another order.
    QVariantMap changed = completeOrder();
    changed["remark"] = "易碎";
    const QString other = save(changed, cookie).value("data").toString();
    EXPECT_FALSE(other.isEmpty());
    EXPECT_NE(other, first);
    const QString otherCookie = logIn("13900139000", "tarn2015");
    ASSERT_FALSE(otherCookie.isEmpty());
    const QString othersOrder = save(completeOrder(), otherCookie).value("data").toString();
    EXPECT_FALSE(othersOrder.isEmpty());
    EXPECT_NE(othersOrder, first);
    EXPECT_EQ(orders(), 3);

    // Ten minutes later the same content is a new order.
    ASSERT_TRUE(demo->service().store().exec("UPDATE order_requests SET created = created - ?", {10 * 60 * 1000 + 1}));
    const QString later = save(completeOrder(), cookie).value("data").toString();
    EXPECT_FALSE(later.isEmpty());
    EXPECT_NE(later, first);
    EXPECT_EQ(orders(), 4);
}
