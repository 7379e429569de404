// The demo service's ratings and inbox: "valuation/list.do" pages the member's delivered orders with their
// ratings and narrows them by "valuation"; "valuation/save.do" keeps one rating of the member's own delivered
// order and refuses the rest with a "desc"; "message/my.do" pages the member's messages with their orders and
// "message/read.do" marks only the member's own ones.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include "DemoService.h"
#include "LineEndpoints.h"
#include "support/DemoClient.h"

namespace {

// Each test gets a fresh demo service, and SetUp logs in as 13800138000. The helpers send requests
// as that member unless given another cookie.
class DemoValuation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<demo::InProcess>(folder.path());
        client = std::make_unique<tarn::test::DemoClient>(demo->baseUrl());
        cookie = client->logIn("13800138000", "demo1234");
        ASSERT_FALSE(cookie.isEmpty());
    }
    // As the fixture's member unless `who` is given.
    QVariantMap form(const QString &path, const QString &body, const QString &who = {})
    {
        // "TARNSESSION=none" can be passed as who to send a cookie that names no session.
        return client->postEncoded(path, body.toStdString(), who.isEmpty() ? cookie : who);
    }
    QVariantMap json(const QString &path, const QVariant &body, const QString &who = {})
    {
        return client->postJson(path, body, who.isEmpty() ? cookie : who);
    }
    QVariantList listRows(const QString &params)
    {
        return form("/valuation/list.do", params).value("data").toMap().value("rows").toList();
    }
    QString firstUnrated()
    {
        // Gives the id of the first unrated delivered order, or an empty string when there is
        // none; tests assert it is not empty.
        const QVariantList rows = listRows("page=1&rows=20&valuation=false");
        return rows.isEmpty() ? QString() : rows.first().toMap().value("id").toString();
    }
    static QVariantList fiveItems(int stars = 5)
    {
        // Five entries, one per aspect in a fixed order, all with the same stars.
        QVariantList items;
        for (const char *aspect : {"装货服务", "运输时效", "服务态度", "运单反馈", "卸货服务"})
            items << QVariantMap{{"item", QString::fromUtf8(aspect)}, {"stars", stars}};
        return items;
    }
    QString upload(const QString &who)
    {
        // A tiny 8x8 red JPEG is encoded in memory and uploaded as who. The address the service
        // returns is passed back.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return client->uploadedAddress(bytes, who);
    }

    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    std::unique_ptr<tarn::test::DemoClient> client;
    QString cookie;
};

} // namespace

TEST_F(DemoValuation, TheListHoldsOnlyDeliveredOrdersNarrowedByTheirRating)
{
    const QVariantMap all = form("/valuation/list.do", "page=1&rows=20").value("data").toMap();
    const QVariantList rows = all.value("rows").toList();
    ASSERT_FALSE(rows.isEmpty());
    int rated = 0;
    for (const QVariant &row : rows) {
        // Every listed row carries the same outer_status value.
        EXPECT_EQ(row.toMap().value("outer_status").toLongLong(), 0x10000000);
        rated += row.toMap().contains("valuation") ? 1 : 0;
    }
    EXPECT_GT(rated, 0);
    // The seed holds both kinds, so each filter is tested on a non-empty set.
    EXPECT_LT(rated, rows.size()) << "the seed has rated and unrated orders";
    EXPECT_EQ(listRows("page=1&rows=20&valuation=true").size(), rated);
    EXPECT_EQ(listRows("page=1&rows=20&valuation=false").size(), rows.size() - rated);
    for (const QVariant &row : listRows("page=1&rows=20&valuation=true")) {
        const QVariantMap valuation = row.toMap().value("valuation").toMap();
        EXPECT_EQ(valuation.value("items").toList().size(), 5);
        EXPECT_FALSE(valuation.value("level").toString().isEmpty());
    }

    // Pages of 2: the pages are the number of pages, the rows follow on without repeats.
    const QVariantMap first = form("/valuation/list.do", "page=1&rows=2").value("data").toMap();
    // "total" counts pages, not rows: with 5 rows and pages of 2, (5 + 1) / 2 = 3.
    EXPECT_EQ(first.value("total").toLongLong(), (rows.size() + 1) / 2);
    const QVariantList second = listRows("page=2&rows=2");
    ASSERT_EQ(second.size(), 2);
    // Page 2 starts with the third row of the full list (index 2), so pages follow on with no gap
    // or repeat.
    EXPECT_EQ(second.first().toMap().value("id"), rows.value(2).toMap().value("id"));

    const QString other = client->logIn("13900139000", "tarn2015");
    QSet<QString> mine;
    for (const QVariant &row : rows)
        mine << row.toMap().value("id").toString();
    for (const QVariant &row :
         form("/valuation/list.do", "page=1&rows=20", other).value("data").toMap().value("rows").toList())
        EXPECT_FALSE(mine.contains(row.toMap().value("id").toString())) << "another member sees none of them";
    // A cookie naming no session gets "QZ99999".
    EXPECT_EQ(form("/valuation/list.do", "page=1&rows=20", "TARNSESSION=none").value("status"), "QZ99999");
}

TEST_F(DemoValuation, ARatingWithTheMembersPictureIsKeptOnceAndListedAsRated)
{
    const QString orderNo = firstUnrated();
    ASSERT_FALSE(orderNo.isEmpty());
    const QString picture = upload(cookie);
    ASSERT_FALSE(picture.isEmpty());
    QVariantList items = fiveItems();
    // The third aspect gets 3 stars and the others 5. The listed level for this rating is "GOOD".
    items[2] = QVariantMap{{"item", "服务态度"}, {"stars", 3}};
    const QVariantMap body{{"orderNo", orderNo}, {"content", "很好"}, {"photos", QVariantList{picture}},
                           {"items", items}};
    EXPECT_EQ(json("/valuation/save.do", body).value("status"), "QZ00000");

    QVariantMap listed;
    for (const QVariant &row : listRows("page=1&rows=20&valuation=true"))
        if (row.toMap().value("id") == orderNo)
            listed = row.toMap().value("valuation").toMap();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.value("content"), "很好");
    EXPECT_EQ(listed.value("photos").toList(), QVariantList{picture});
    EXPECT_EQ(listed.value("items").toList().value(2).toMap().value("stars").toInt(), 3);
    EXPECT_EQ(listed.value("level"), "GOOD");
    EXPECT_EQ(listed.value("name"), "张演示");
    EXPECT_FALSE(listed.value("createTime").toString().isEmpty());

    // A second rating of the same order is refused as already rated.
    const QVariantMap again = json("/valuation/save.do", body);
    EXPECT_EQ(again.value("status"), "QZ10001");
    EXPECT_EQ(again.value("desc"), "该运单已评价");
}

TEST_F(DemoValuation, RatingsOutsideTheRulesAreRefusedWithADesc)
{
    const QString orderNo = firstUnrated();
    ASSERT_FALSE(orderNo.isEmpty());
    const QString other = client->logIn("13900139000", "tarn2015");
    const QString othersPicture = upload(other);
    ASSERT_FALSE(othersPicture.isEmpty());
    // The other member's upload address with its last segment replaced by an invented file name.
    // It points into the upload folder but names no upload.
    const QString unknownPicture = QUrl(othersPicture).resolved(QUrl("0123456789abcdef0123456789abcdef.jpg")).toString();
    // A new order of the member, waiting for payment: not delivered.
    const QVariantMap line = demo::lines::lineById("L1511").value("line").toMap();
    // A new order on line L1511, saved by this member. order/save.do returns its number in "data".
    const QString waiting =
        json("/order/save.do",
             QVariantMap{{"line", line},
                         {"sender", QVariantMap{{"name", "王建国"}, {"phone", "13812345678"}, {"province", "上海市"},
                                                {"city", "上海市"}, {"address", "真北路 1 号"}, {"type", "0"}}},
                         {"receiver", QVariantMap{{"name", "陈晓梅"}, {"phone", "13923456789"},
                                                  {"province", "广东省"}, {"city", "广州市"}, {"address", "机场路 1 号"},
                                                  {"type", "1"}}},
                         {"cargos", QVariantList{QVariantMap{{"name", "钢材"}, {"format_no", "0"}, {"weight", 2},
                                                             {"count", 1}}}},
                         {"pay_type", 0}})
            .value("data")
            .toString();
    ASSERT_FALSE(waiting.isEmpty());

    struct Case { const char *what; QVariantMap body; QString who; QString desc; };
    // Builds a rating of orderNo with one key replaced, so each case breaks exactly one rule.
    auto with = [&](const char *key, const QVariant &value) {
        QVariantMap body{{"orderNo", orderNo}, {"content", ""}, {"photos", QVariantList()}, {"items", fiveItems()}};
        body.insert(key, value);
        return body;
    };
    QVariantList sixStars = fiveItems();
    sixStars[0] = QVariantMap{{"item", "装货服务"}, {"stars", 6}};
    QVariantList noStars = fiveItems();
    noStars[4] = QVariantMap{{"item", "卸货服务"}, {"stars", 0}};
    QVariantList halfStar = fiveItems();
    halfStar[1] = QVariantMap{{"item", "运输时效"}, {"stars", 2.5}};
    QVariantList twice = fiveItems();
    // The second entry repeats the aspect "装货服务", so one aspect appears twice.
    twice[1] = QVariantMap{{"item", "装货服务"}, {"stars", 4}};
    const QList<Case> cases{
        {"six stars", with("items", sixStars), cookie, "评分须为1到5星"},
        {"no stars", with("items", noStars), cookie, "评分须为1到5星"},
        {"half a star", with("items", halfStar), cookie, "评分须为1到5星"},
        {"an aspect twice", with("items", twice), cookie, "评价项目有误"},
        {"no items", with("items", QVariantList()), cookie, "请为每项服务打分"},
        {"another member's picture", with("photos", QVariantList{othersPicture}), cookie, "评价图片有误"},
        {"a picture never uploaded", with("photos", QVariantList{unknownPicture}), cookie, "评价图片有误"},
        {"an address elsewhere", with("photos", QVariantList{"http://example.com/a.jpg"}), cookie, "评价图片有误"},
        {"an order not delivered", with("orderNo", waiting), cookie, "运单完成后才能评价"},
        {"another member's order", with("orderNo", orderNo), other, "运单不存在"},
        {"an unknown order", with("orderNo", "TN000"), cookie, "运单不存在"},
    };
    for (const Case &c : cases) {
        const QVariantMap answer = json("/valuation/save.do", c.body, c.who);
        EXPECT_EQ(answer.value("status"), "QZ10001") << c.what;
        EXPECT_EQ(answer.value("desc").toString(), c.desc) << c.what;
    }
    EXPECT_EQ(json("/valuation/save.do", with("content", ""), "TARNSESSION=none").value("status"), "QZ99999");
    bool stillUnrated = false;
    for (const QVariant &row : listRows("page=1&rows=20&valuation=false"))
        stillUnrated = stillUnrated || row.toMap().value("id") == orderNo;
    // None of the refused saves rated the order.
    EXPECT_TRUE(stillUnrated) << "nothing was kept";
}

TEST_F(DemoValuation, TheInboxPagesTheMembersMessagesWithTheirOrdersAndMarksOnlyItsOwn)
{
    const QVariantMap page = form("/message/my.do", "page=1&rows=20&type=1").value("data").toMap();
    const QVariantList rows = page.value("rows").toList();
    ASSERT_FALSE(rows.isEmpty());
    QStringList unread;
    for (const QVariant &row : rows) {
        const QVariantMap message = row.toMap();
        // Each message carries its order as bizObject, and that order's id equals bizKey.
        EXPECT_EQ(message.value("bizObject").toMap().value("id"), message.value("bizKey"));
        EXPECT_FALSE(message.value("content").toString().isEmpty());
        if (!message.value("read").toBool())
            unread << message.value("id").toString();
    }
    // At least two unread messages are needed: the other member tries to mark all of them, and
    // this member marks only the first.
    ASSERT_GE(unread.size(), 2) << "the seed has unread messages";
    // Type 2 has no messages for this member.
    EXPECT_TRUE(form("/message/my.do", "page=1&rows=20&type=2").value("data").toMap().value("rows").toList().isEmpty());

    const QString other = client->logIn("13900139000", "tarn2015");
    // The other member's call is answered "QZ00000", yet it changes nothing, as the check below
    // shows.
    EXPECT_EQ(form("/message/read.do", "ids=" + unread.join(','), other).value("status"), "QZ00000");
    EXPECT_EQ(form("/message/read.do", "ids=" + unread.first()).value("status"), "QZ00000");
    QStringList stillUnread;
    for (const QVariant &row : form("/message/my.do", "page=1&rows=20&type=1").value("data").toMap().value("rows").toList())
        if (!row.toMap().value("read").toBool())
            stillUnread << row.toMap().value("id").toString();
    // Only the first id was marked; the rest stay unread in the same order.
    EXPECT_EQ(stillUnread, unread.mid(1)) << "another member's call changed nothing";

    // Refused id lists: an empty list, a list holding a non-number, and no ids parameter at all.
    for (const char *bad : {"ids=", "ids=1,x", ""})
        EXPECT_EQ(form("/message/read.do", bad).value("status"), "QZ10001") << bad;
    EXPECT_EQ(form("/message/my.do", "page=1&rows=20&type=1", "TARNSESSION=none").value("status"), "QZ99999");
}
