// Every route of the demo service as it is registered: a route that needs a member refuses a caller without a
// session with "please log in" and no other does; an object a route's request names (an order, a contact, a
// message, a setting, a picture) is refused when it is another member's, with the answer an unknown one gets, and
// left as it was. The tables come from the registered routes, so a new route is walked without a change here.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include "DemoService.h"
#include "DemoStore.h"
#include "LineEndpoints.h"
#include "OrderProgress.h"
#include "support/DemoClient.h"
#include "support/TestSupport.h"

using tarn::test::DemoClient;

namespace {

// Password of the second member; logging in with it gives the session whose objects the caller's
// session must not reach.
const QString kOtherPhone = QStringLiteral("13900139000");
const QString kOtherPassword = QStringLiteral("tarn2015");

// One object of each kind: the caller's own, another member's, and one that does not exist.
struct Objects {
    // The caller's own object, which the ownership check must let through.
    QVariant own;
    // An object of the member who logs in with kOtherPhone.
    QVariant others;
    // A key for which the store holds no row; the answer to it is the yardstick for another
    // member's object.
    QVariant unknown;
};

// How a route's request names an object, and what another member's object is answered today.
struct Sample {
    // Sends the route's request with the object placed in the field under test, as the session
    // named by cookie.
    std::function<QVariantMap(DemoClient &, const QVariant &object, const QString &cookie)> call;
    // The expected status and desc of the answer to another member's object, which must also be
    // the whole answer to an unknown one. The message/read.do sample expects QZ00000 with an empty
    // desc.
    QString status;
    QString desc;
};

// An answer without a status field gives an empty string, which matches no expected status.
QString statusOf(const QVariantMap &answer) { return answer.value("status").toString(); }
// An answer or stored rows as JSON text, so that a failure shows them.
QString jsonOf(const QVariant &value)
{
    // The compact form lets whole answers and stored rows be compared as text. A list becomes a
    // JSON array, so an empty result of rowOf reads "[]".
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}
QString descOf(const QVariantMap &answer) { return answer.value("desc").toString(); }

class DemoRoutes : public ::testing::Test
{
protected:
    // Each test gets a fresh in-process service over a new temporary folder, so nothing stored by
    // one test is seen by another. The route list copied here drives both tests.
    void SetUp() override
    {
        demo = std::make_unique<demo::InProcess>(folder.path());
        client = std::make_unique<DemoClient>(demo->baseUrl());
        routes = demo->service().routes();
    }

    // The store of the running service. Its rows are read and written directly where the routes
    // give no way to make or inspect an object.
    demo::Store &store() { return demo->service().store(); }

    // The stored row of the object, as it stands.
    QList<QVariantMap> rowOf(demo::Owned kind, const QVariant &key)
    {
        // ownedTable gives the table and key column for a kind. The query selects by that key, so
        // an object with no row yields an empty list.
        const demo::OwnedTable t = demo::ownedTable(kind);
        return store().select(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.table, t.key), {key});
    }

    // An order of `phone` waiting for payment.
    QString unpaidOrderOf(const QString &phone)
    {
        // Takes the lowest id among the member's orders in the waiting-for-payment status. If
        // there is none the result is an empty string, which the guard before the walk catches.
        return store()
            .value("SELECT id FROM orders WHERE owner = ? AND outer_status = ? ORDER BY id LIMIT 1",
                   {phone, demo::progress::kWaitPay})
            .toString();
    }

    // 上海市 → 广州市 with a sender and receiver of those cities and one item.
    static QVariantMap completeOrder()
    {
        // A full order body for order/save.do, so that in the order/save.do samples only the
        // replaced sender id, receiver id or cargo picture decides the answer.
        return {
            {"line", demo::lines::lineById("L1511").value("line").toMap()},
            {"sender", QVariantMap{{"name", "王建国"}, {"phone", "13812345678"}, {"province", "上海市"},
                                   {"city", "上海市"}, {"address", "普陀区真北路 1108 号"}, {"type", "0"}}},
            {"receiver", QVariantMap{{"name", "陈晓梅"}, {"phone", "13923456789"}, {"province", "广东省"},
                                     {"city", "广州市"}, {"address", "白云区机场路 1633 号"}, {"type", "1"}}},
            {"cargos", QVariantList{QVariantMap{{"name", "螺纹钢"}, {"format_no", "0"}, {"weight", 2}, {"count", 10}}}},
            {"pay_type", 1},
        };
    }
    // All five rating aspects, each with five stars, so the valuation/save.do samples fail only on
    // the order or the photo.
    static QVariantList fiveStars()
    {
        QVariantList items;
        // The aspect names are UTF-8 literals, so they are read with fromUtf8.
        for (const char *aspect : {"装货服务", "运输时效", "服务态度", "运单反馈", "卸货服务"})
            items << QVariantMap{{"item", QString::fromUtf8(aspect)}, {"stars", 5}};
        return items;
    }
    // The same bytes are uploaded by both members, so their two uploads differ only in who owns
    // them.
    static QByteArray picture()
    {
        // The smallest PNG: one transparent pixel.
        return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kg"
                                      "AAAABJRU5ErkJggg==");
    }

    // Declared before the service, so it is built first and destroyed last: the service stops
    // before its folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<demo::InProcess> demo;
    std::unique_ptr<DemoClient> client;
    QList<demo::RouteInfo> routes;
};

} // namespace

// Walks every registered route three times: with no cookie, with a cookie naming no session, and
// with a member's session.
TEST_F(DemoRoutes, EveryMemberRouteRefusesACallerWithoutASessionAndOnlyThose)
{
    // An empty route list would let every check below pass without testing anything.
    ASSERT_FALSE(routes.isEmpty());
    const QString member = client->logIn();
    ASSERT_FALSE(member.isEmpty());
    int memberRoutes = 0;
    for (const demo::RouteInfo &route : routes) {
        const std::string path = route.path.toStdString();
        const QVariantMap none = client->post(route.path, {});
        // A cookie for a session that does not exist must be refused exactly like having no cookie
        // at all.
        const QVariantMap ended = client->post(route.path, {}, "TARNSESSION=no-such-session");
        if (route.needsMember) {
            ++memberRoutes;
            // Both refusals must be the identical envelope: the same status, the same desc, and a
            // data field that is present and null.
            for (const QVariantMap &answer : {none, ended}) {
                EXPECT_EQ(statusOf(answer), "QZ99999") << path;
                EXPECT_EQ(descOf(answer), "请先登录") << path;
                // A missing key also reads as a null QVariant, so contains is needed to show that
                // the key is really there.
                EXPECT_TRUE(answer.contains("data") && answer.value("data").isNull()) << path;
            }
            // The member's session gets past the check: the route answers something of its own.
            EXPECT_NE(statusOf(client->post(route.path, {}, member)), "QZ99999") << path;
        } else {
            // A route not declared as needing a member must never answer with the login refusal;
            // if it does, its declaration is wrong.
            EXPECT_NE(statusOf(none), "QZ99999") << path << " needs a member but is not declared so";
        }
    }
    // Both kinds of route must exist, so both branches above are exercised.
    EXPECT_GT(memberRoutes, 0);
    EXPECT_LT(memberRoutes, routes.size());
}

// The caller's session asks for each object another member owns, and for an unknown one. The two
// answers must be identical and the other member's stored row must stay unchanged.
TEST_F(DemoRoutes, AnotherMembersObjectIsAnsweredAsAnUnknownOneAndLeftAsItWas)
{
    const QString cookie = client->logIn();
    // Every request in the walk uses cookie. The other session is used only to make that member's
    // objects.
    const QString other = client->logIn(kOtherPhone, kOtherPassword);
    ASSERT_FALSE(cookie.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    const QString ownPhone = QString::fromLatin1(DemoClient::kPhone);

    // The objects of both members, made the way the app makes them where it can.
    std::map<demo::Owned, Objects> objects;
    // Orders are taken from those already in the store for each phone. The unknown order number is
    // one for which the store holds no row.
    objects[demo::Owned::Order] = {unpaidOrderOf(ownPhone), unpaidOrderOf(kOtherPhone), "TN20000101999999"};
    // The other member saves a contact through the route. The id in its answer becomes the others
    // key.
    const QVariantMap othersContact = client->post("contactInfo/save.do",
                                                   {{"name", "李四"}, {"phone", "13712345678"}, {"province", "上海市"},
                                                    {"city", "上海市"}, {"address", "普陀区 1 号"}, {"type", "0"}},
                                                   other);
    objects[demo::Owned::Contact] = {"C1001", othersContact.value("data").toMap().value("id"), "C000000000000"};
    // One unread message per member is inserted straight into the store, so that unreadOf finds
    // one for each.
    for (const QString &owner : {ownPhone, kOtherPhone})
        ASSERT_TRUE(store().exec("INSERT INTO messages (owner, type, read, created, body) VALUES (?, 1, 0, 1, '{}')",
                                 {owner}));
    const auto unreadOf = [this](const QString &owner) {
        // The highest id among the owner's unread messages, which is a message inserted above.
        return store().value("SELECT MAX(id) FROM messages WHERE owner = ? AND read = 0", {owner});
    };
    objects[demo::Owned::Message] = {unreadOf(ownPhone), unreadOf(kOtherPhone), 999999999};
    // Each member's settings id is read through messageConfig/get.do under that member's own
    // session.
    objects[demo::Owned::MessageConfig]
        = {client->post("messageConfig/get.do", {}, cookie).value("data").toMap().value("id"),
           client->post("messageConfig/get.do", {}, other).value("data").toMap().value("id"), "MC000000000000"};
    // An address under the service's upload path with a file name of 32 zeros. keyOf reduces it to
    // that name, which no stored upload has.
    const QString unknownPicture = demo->baseUrl() + "/files/upload/" + QString(32, '0') + ".png";
    // uploadedAddress uploads the picture as the given session and returns the address of the
    // stored file.
    objects[demo::Owned::UploadAddress] = {client->uploadedAddress(picture(), cookie),
                                           client->uploadedAddress(picture(), other), unknownPicture};
    // Both upload kinds share the same three values. keyOf reduces either kind to the file name
    // when rows are looked up.
    objects[demo::Owned::UploadName] = objects[demo::Owned::UploadAddress];
    // An empty own or others value would make the checks compare nothing. The kind is printed as
    // an int so that a failure names it.
    for (const auto &[kind, o] : objects) {
        ASSERT_FALSE(o.own.toString().isEmpty()) << int(kind);
        ASSERT_FALSE(o.others.toString().isEmpty()) << int(kind);
    }
    // The caller's completed order that has no rating yet, found through a LEFT JOIN where the
    // rating side is NULL. It lets the photos sample send a valid order so that only the photo
    // decides the answer.
    const QVariant delivered = store().value(
        "SELECT o.id FROM orders o LEFT JOIN ratings r ON r.order_id = o.id"
        " WHERE o.owner = ? AND o.outer_status = ? AND r.order_id IS NULL LIMIT 1",
        {ownPhone, demo::progress::kCompleted});
    // isValid is false when no row matched, and then the photos sample could not isolate the
    // photo.
    ASSERT_TRUE(delivered.isValid());

    // The row an object is kept in: an upload by its file name, whatever the route names it by.
    const auto keyOf = [](demo::Owned kind, const QVariant &object) {
        // section('/', -1) keeps the text after the last slash, so "a/upload/f.png" becomes
        // "f.png", the key of the upload's row.
        if (kind == demo::Owned::UploadName || kind == demo::Owned::UploadAddress)
            return QVariant(object.toString().section('/', -1));
        return object;
    };
    const auto stored = [&](demo::Owned kind, const QVariant &object) {
        // rowOf is given UploadName's table for an address, because both kinds name the same
        // stored uploads.
        const demo::Owned table = kind == demo::Owned::UploadAddress ? demo::Owned::UploadName : kind;
        QVariantList rows;
        for (const QVariantMap &row : rowOf(table, keyOf(kind, object)))
            rows << row;
        // The rows as JSON text, or "[]" when there are none.
        return jsonOf(rows);
    };

    // A call that posts a form holding only the one field, for routes whose object is their sole
    // input.
    const auto form = [](const QString &path, const QString &field) {
        return [path, field](DemoClient &c, const QVariant &object, const QString &who) {
            return c.post(path, {{field, object}}, who);
        };
    };
    // A call that starts from completeOrder, lets put write the object into it, and posts the
    // result as JSON to order/save.do.
    const auto orderWith = [](const std::function<void(QVariantMap &, const QVariant &)> &put) {
        return [put](DemoClient &c, const QVariant &object, const QString &who) {
            QVariantMap order = completeOrder();
            put(order, object);
            return c.postJson("order/save.do", order, who);
        };
    };
    // Replaces the id of the sender or receiver contact. The map is copied out, changed and
    // inserted back, because value() returns a copy.
    const auto contactAs = [](const char *side) {
        return [side](QVariantMap &order, const QVariant &object) {
            QVariantMap contact = order.value(side).toMap();
            contact.insert("id", object);
            order.insert(side, contact);
        };
    };
    // Keyed by path and field exactly as route.objects declares them. The find in the walk fails
    // on a declared field with no entry here, and the loop at the end fails on an entry that no
    // route declares.
    const std::map<std::pair<QString, QString>, Sample> samples{
        {{"order/get.do", "orderNo"}, {form("order/get.do", "orderNo"), "QZ10004", "运单不存在"}},
        {{"orderTrack/list.do", "orderNo"}, {form("orderTrack/list.do", "orderNo"), "QZ10004", "运单不存在"}},
        {{"alipay/pay.do", "order_no"}, {form("alipay/pay.do", "order_no"), "QZ10001", "运单不存在"}},
        {{"wxpay/pay.do", "order_no"}, {form("wxpay/pay.do", "order_no"), "QZ10001", "运单不存在"}},
        {{"unionpay/pay.do", "order_no"}, {form("unionpay/pay.do", "order_no"), "QZ10001", "运单不存在"}},
        {{"message/read.do", "ids"}, {form("message/read.do", "ids"), "QZ00000", ""}},
        {{"contactInfo/save.do", "id"},
         {[](DemoClient &c, const QVariant &object, const QString &who) {
              // The whole contact is sent with the id under test, so the id alone decides the
              // answer.
              return c.post("contactInfo/save.do",
                            {{"id", object}, {"name", "王建国"}, {"phone", "13812345678"}, {"province", "上海市"},
                             {"city", "上海市"}, {"address", "普陀区真北路 1108 号"}, {"type", "0"}},
                            who);
          },
          "QZ10001", "联系人不存在"}},
        {{"messageConfig/save.do", "id"},
         {[](DemoClient &c, const QVariant &object, const QString &who) {
              // The settings are sent as JSON with all three flags present, so only the id can be
              // wrong.
              return c.postJson("messageConfig/save.do",
                                QVariantMap{{"id", object}, {"orderMsgAlert", true}, {"systemMsgAlert", true},
                                            {"promotionMsgAlert", false}},
                                who);
          },
          "QZ10001", "设置不存在"}},
        {{"valuation/save.do", "orderNo"},
         {[](DemoClient &c, const QVariant &object, const QString &who) {
              // A full five-star rating, so only the order number can be wrong.
              return c.postJson("valuation/save.do", QVariantMap{{"orderNo", object}, {"items", fiveStars()}}, who);
          },
          "QZ10001", "运单不存在"}},
        {{"valuation/save.do", "photos"},
         {[delivered](DemoClient &c, const QVariant &object, const QString &who) {
              // delivered is captured by value and stands for a valid, unrated order of the
              // caller, so only the photo varies.
              return c.postJson("valuation/save.do",
                                QVariantMap{{"orderNo", delivered}, {"items", fiveStars()},
                                            {"photos", QVariantList{object}}},
                                who);
          },
          "QZ10001", "评价图片有误"}},
        {{"order/save.do", "sender.id"}, {orderWith(contactAs("sender")), "QZ10001", "联系人不存在"}},
        {{"order/save.do", "receiver.id"}, {orderWith(contactAs("receiver")), "QZ10001", "联系人不存在"}},
        {{"order/save.do", "cargo_img"},
         {orderWith(
              [](QVariantMap &order, const QVariant &object) { order.insert("cargo_img", QVariantList{object}); }),
          "QZ10001", "货物图片有误"}},
    };

    // Holds "path field" keys as they are walked, for the reverse check after the walk.
    QSet<QString> walked;
    for (const demo::RouteInfo &route : routes) {
        if (!route.objects.isEmpty()) {
            // A route that names objects must be declared as needing a member; otherwise there
            // would be no member whose ownership could be checked.
            EXPECT_TRUE(route.needsMember) << route.path.toStdString() << ": objects are a member's";
        }
        for (const demo::ObjectField &field : route.objects) {
            const std::string what = (route.path + " " + field.field).toStdString();
            const auto sample = samples.find({route.path, field.field});
            ASSERT_NE(sample, samples.end()) << what << " names an object: add how its request names it";
            walked.insert(route.path + " " + field.field);
            // at() throws for a kind that has no Objects entry, instead of quietly building an
            // empty one.
            const Objects &o = objects.at(field.kind);
            const Sample &s = sample->second;

            // The unknown object is asked first. Its answer is what the answer to another member's
            // object must equal.
            const QVariantMap unknown = s.call(*client, o.unknown, cookie);
            const QString othersBefore = stored(field.kind, o.others);
            // The other member's row must exist; otherwise the check that it stayed unchanged
            // proves nothing.
            ASSERT_NE(othersBefore, "[]") << what;
            const QVariantMap others = s.call(*client, o.others, cookie);
            EXPECT_EQ(statusOf(others), s.status) << what;
            EXPECT_EQ(descOf(others), s.desc) << what;
            // The whole answers must match, so that no status, desc or data field reveals that the
            // object exists.
            EXPECT_EQ(jsonOf(others), jsonOf(unknown)) << what << ": another member's object tells more than an unknown one";
            EXPECT_EQ(stored(field.kind, o.others), othersBefore) << what << ": another member's object changed";

            // The member's own object is taken: the request was one that reaches the ownership.
            const QString ownBefore = stored(field.kind, o.own);
            const QVariantMap own = s.call(*client, o.own, cookie);
            // Passes if the answer differs from the unknown one, or if the stored row changed.
            // Where the two answers look alike, as the QZ00000 answers of message/read.do may,
            // only a change in the row can pass.
            EXPECT_TRUE(own != unknown || stored(field.kind, o.own) != ownBefore)
                << what << ": the member's own object is answered as an unknown one";
        }
    }
    // Every sample must have been walked. A sample whose route no longer declares the field means
    // the declaration was dropped.
    for (const auto &[key, sample] : samples)
        EXPECT_TRUE(walked.contains(key.first + " " + key.second))
            << (key.first + " " + key.second).toStdString() << " is not declared as naming an object";
}
