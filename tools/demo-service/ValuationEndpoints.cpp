// Ratings of the member's delivered orders: "valuation/list.do" pages the logged-in member's delivered orders,
// newest first, each with its rating ("valuation") when it has one, narrowed by "valuation" ("true" rated,
// "false" waiting); "valuation/save.do" takes one rating as a JSON body and keeps it. A rating is refused with a
// "desc" for an order that is not the member's, not delivered or already rated, for stars outside 1 to 5, for
// unknown or repeated aspects, and for pictures the member did not upload here. The seed gives the first demo
// account delivered orders, some of them rated.
#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <cmath>

#include "Accounts.h"
#include "DemoSchema.h"
#include "DemoService.h"
#include "Paging.h"
#include "DemoStore.h"
#include "OrderProgress.h"
#include "LineEndpoints.h"
#include "Uploads.h"

namespace demo {
namespace {

// Passed to Paging::of as the largest page a caller may ask for in list, next to the default page
// of 20 rows.
constexpr qint64 kValuationMaxRows = 100;
// Checked before any photo is looked up, so one rating costs at most nine isOwnUpload calls.
constexpr int kMaxPhotos = 9;
// Compared with QString::size, which counts UTF-16 code units, so each Chinese character counts as
// one.
constexpr int kMaxContent = 500;
// Every seeded order and rating is stored under this account, and list filters on the owner, so
// only that member sees them.
const QString kValuationDemoOwner = QString::fromLatin1(Accounts::kDemoPhone);
// One format for every time written into an order or rating body: seeded order times, expected
// pick-up and rating creation.
const QString kValuationDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The only aspect names saveValuation accepts. ratingOf labels the i-th star value with the i-th
// name here, so the seed's five stars map onto these five aspects in this order. The list is built
// once, on first use.
const QStringList &aspects()
{
    static const QStringList list{QStringLiteral("装货服务"), QStringLiteral("运输时效"), QStringLiteral("服务态度"),
                                  QStringLiteral("运单反馈"), QStringLiteral("卸货服务")};
    return list;
}


// Takes a mean as well as a whole number: 4.2 gives GOOD, 3 gives MIDDLE, 2.8 gives BAD. ratingOf
// passes 0 for an empty list, which gives BAD.
QString levelOfStars(double stars)
{
    if (stars >= 4)
        return QStringLiteral("GOOD");
    if (stars >= 3)
        return QStringLiteral("MIDDLE");
    return QStringLiteral("BAD");
}

// A whole number of stars sent as a JSON number; 0 for anything else.
qint64 starsOf(const QVariant &value)
{
    // Strings such as "5", booleans and null fail this type check, so only values that arrived as
    // JSON numbers can count.
    const int type = value.typeId();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return 0;
    const double d = value.toDouble();
    // 4.0 gives 4, while 4.5 gives 0 because it is not whole, and 0 or 6 give 0 because they are
    // out of range. NaN fails every comparison, so it also gives 0. Callers treat 0 as the refusal
    // signal.
    return d == std::floor(d) && d >= 1 && d <= 5 ? qint64(d) : 0;
}


// --- seed -------------------------------------------------------------------------------------------------------

struct SeedOrder {
    // Matched with fromUtf8 against the start_city of the seeded lines, and to against their
    // end_city, in deliveredOrder.
    const char *from;
    const char *to;
    const char *cargo;
    const char *typeNo;   // of the cargo types "cargoType/queryAllCargoType.do" answers
    const char *typeName;
    // Also sets the weight in deliveredOrder through pieces % 4, and is written as the order's
    // "total".
    int pieces;
    // Whole days before now. seedDeliveredOrders also takes off one more hour per seed position.
    int daysAgo;
    int rating; // 0 none; else the stars of every aspect
    const char *comment;
};

// The delivered order with number `id` as the order endpoints answer it, on the seeded line from → to.
QVariantMap deliveredOrder(const QString &id, const SeedOrder &s, const QDateTime &ordered)
{
    // Stays an empty map when no seeded line has this city pair. When several match, the last one
    // wins.
    QVariantMap line;
    for (const QVariantMap &result : lines::seedLines()) {
        const QVariantMap l = result.value(QStringLiteral("line")).toMap();
        if (l.value(QStringLiteral("start_city")).toString() == QString::fromUtf8(s.from)
            && l.value(QStringLiteral("end_city")).toString() == QString::fromUtf8(s.to))
            line = l;
    }
    // The side is "start" or "end" and chooses which of the line's province and city keys are
    // read, for example "start_province" for the sender.
    const auto contact = [](const QVariantMap &l, const char *side, const char *name, const char *phone,
                            const char *type) {
        const QString prefix = QString::fromLatin1(side);
        return QVariantMap{{"name", QString::fromUtf8(name)},
                           {"phone", QString::fromLatin1(phone)},
                           {"province", l.value(prefix + QStringLiteral("_province"))},
                           {"city", l.value(prefix + QStringLiteral("_city"))},
                           {"address", QStringLiteral("工业园路 18 号")},
                           {"type", QString::fromLatin1(type)}};
    };
    // 12 pieces gives 1.5 + 0 = 1.5 and a price of round(480) = 480. 30 pieces gives 1.5 + 2 = 3.5
    // and a price of 1120.
    const double weight = 1.5 + s.pieces % 4;
    const double price = std::round(weight * 320);
    return {
        {"id", id},
        {"line", line},
        {"sender", contact(line, "start", "王建国", "13812345678", "0")},
        {"receiver", contact(line, "end", "陈晓梅", "13923456789", "1")},
        {"cargos", QVariantList{QVariantMap{{"name", QString::fromUtf8(s.cargo)},
                                            {"type_no", QString::fromLatin1(s.typeNo)},
                                            {"type_name", QString::fromUtf8(s.typeName)},
                                            {"format_no", "0"},
                                            {"format_name", QStringLiteral("重货")},
                                            {"weight", weight},
                                            {"count", s.pieces}}}},
        {"cargo_img", QVariantList()},
        {"logisticsInfo", QVariantMap{{"expect_time", ordered.addSecs(18 * 3600).toString(kValuationDateFormat)},
                                      {"expected_arrive_time", 48},
                                      {"send_type", "0"},
                                      {"send_type_name", QStringLiteral("上门收货")},
                                      {"receive_type", "0"},
                                      {"receive_type_name", QStringLiteral("送货上门")}}},
        {"pay_type", 0},
        {"pay_type_name", QStringLiteral("在线支付")},
        {"remark", QString()},
        {"noInsure", true},
        {"status", progress::kCompleted},
        {"status_name", QStringLiteral("已完成")},
        {"outer_status", progress::kCompleted},
        {"outer_status_name", QStringLiteral("已完成")},
        {"order_time", ordered.toString(kValuationDateFormat)},
        {"member_account", kValuationDemoOwner},
        {"member_name", QStringLiteral("张演示")},
        {"price", price},
        {"payAmount", price},
        {"total", QString::number(s.pieces)},
        {"total_weight", QString::number(weight)},
    };
}

// Builds the stored rating body. Each star value is labelled by its position in aspects(), and the
// overall level comes from the mean. For example, stars 3,3,4,3,3 have a mean of 3.2, which gives
// MIDDLE. saveValuation replaces the positional items afterwards with the aspect names the caller
// sent.
QVariantMap ratingOf(const QString &orderNo, const QList<qint64> &stars, const QString &content,
                     const QVariantList &photos, const QVariantMap &member, const QDateTime &created)
{
    QVariantList items;
    double sum = 0;
    for (int i = 0; i < stars.size(); ++i) {
        items << QVariantMap{{"item", aspects().value(i)}, {"stars", stars[i]}, {"level", levelOfStars(stars[i])}};
        sum += double(stars[i]);
    }
    // An empty star list gives level 0 rather than a division by zero, which comes out as BAD.
    return {{"orderNo", orderNo},
            {"items", items},
            {"level", levelOfStars(stars.isEmpty() ? 0 : sum / double(stars.size()))},
            {"photos", photos},
            {"content", content},
            {"createTime", created.toString(kValuationDateFormat)},
            {"name", member.value(QStringLiteral("name"))},
            {"account", member.value(QStringLiteral("phone"))}};
}

// Stops at the first insert of an order, trace or rating that fails and returns false. Rows
// written before that point are not removed here.
bool seedDeliveredOrders(Store &store)
{
    const SeedOrder seeds[] = {
        {"武汉市", "广州市", "五金配件", "302", "工程机械", 12, 3, 0, ""},
        {"上海市", "北京市", "纺织面料", "602", "布料", 30, 5, 0, ""},
        {"武汉市", "长沙市", "机电设备", "3", "机械设备", 2, 8, 5, "司机准时上门, 货物完好, 好评!"},
        {"广州市", "上海市", "日用百货", "1", "日用百货", 45, 12, 3, "运输慢了一天, 其他还好。"},
        {"上海市", "杭州市", "茶叶礼盒", "2", "食品饮料", 60, 16, 0, ""},
        {"成都市", "重庆市", "建材", "4", "建材", 8, 21, 2, "卸货时外包装有破损。"},
    };
    const QDateTime now = QDateTime::currentDateTime();
    const QVariantMap member{{"name", QStringLiteral("张演示")}, {"phone", kValuationDemoOwner}};
    int n = 0;
    for (const SeedOrder &s : seeds) {
        // The first seed is ordered 3 days and 1 hour ago, the second 5 days and 2 hours ago. The
        // added hours keep order times apart within a day.
        const QDateTime ordered = now.addDays(-s.daysAgo).addSecs(-3600 * (n + 1));
        // The third seed, for example, gets "TN", then its order date as yyyyMMdd, then 900003.
        // Numbers stay unique because n grows with each seed.
        const QString id = QStringLiteral("TN%1%2").arg(ordered.toString(QStringLiteral("yyyyMMdd"))).arg(900001 + n);
        QVariantMap order = deliveredOrder(id, s, ordered);
        // Delivered the way a real order is: its loading and arrival times and its trace come from the moves.
        const QList<QDateTime> times = progress::seedTimes(ordered, now);
        // The order is walked up to kCompleted along the seed times. times.value(2) gives a
        // default QDateTime when seedTimes returns fewer than three times.
        const QVariantList trace = progress::walk(order, progress::kCompleted, times);
        if (!store.exec(
                QStringLiteral("INSERT INTO orders (id, owner, outer_status, order_time, body)"
                               " VALUES (?, ?, ?, ?, ?)"),
                {id, kValuationDemoOwner, progress::kCompleted, ordered.toMSecsSinceEpoch(), Store::jsonText(order)})
            || !progress::storeTrace(store, id, trace, times.value(2)))
            return false;
        if (s.rating > 0) {
            // The third aspect gets one extra star, capped at 5. Rating 5 gives all fives (GOOD),
            // rating 3 gives a mean of 3.2 (MIDDLE), and rating 2 gives a mean of 2.2 (BAD).
            const QList<qint64> stars{s.rating, s.rating, qint64(qMin(5, s.rating + 1)), s.rating, s.rating};
            // Rated three days after the order time, so the rating's createTime follows the order.
            const QDateTime rated = ordered.addDays(3);
            if (!store.exec(QStringLiteral("INSERT INTO ratings (order_id, owner, created, body) VALUES (?, ?, ?, ?)"),
                            {id, kValuationDemoOwner, rated.toMSecsSinceEpoch(),
                             Store::jsonText(ratingOf(id, stars, QString::fromUtf8(s.comment), {}, member, rated))}))
                return false;
        }
        ++n;
    }
    return true;
}

// Defined at namespace scope, so it is constructed at start-up and hands seedDeliveredOrders to
// Schema under this name.
Schema deliveredOrdersSchema({QStringLiteral("40-delivered-orders"), {}, seedDeliveredOrders});

// --- endpoints --------------------------------------------------------------------------------------------------

Answer list(Store &store, const Call &call, const Member &member)
{
    const QString &owner = member.phone;
    const Paging paging = Paging::of(call, 20, kValuationMaxRows);
    // "true" keeps only rated orders and "false" only unrated ones. A missing or blank value keeps
    // both, and anything else is refused before any query runs.
    const QString valuation = call.params.value(QStringLiteral("valuation")).toString().trimmed();
    // outer_status is tested as a bit set, so an order counts as delivered whenever its kCompleted
    // bit is on, whatever other bits it has.
    QString where = QStringLiteral("o.owner = ? AND (o.outer_status & ?) != 0");
    if (valuation == QLatin1String("true"))
        where += QStringLiteral(" AND r.order_id IS NOT NULL");
    else if (valuation == QLatin1String("false"))
        where += QStringLiteral(" AND r.order_id IS NULL");
    else if (!valuation.isEmpty())
        return Answer::refuse(QStringLiteral("参数有误"));
    // The LEFT JOIN keeps unrated orders, with r.order_id NULL for them. Because the count and the
    // page share this clause and these parameters, the total always matches the rows that can be
    // paged.
    const QString from = QStringLiteral(" FROM orders o LEFT JOIN ratings r ON r.order_id = o.id WHERE ") + where;
    // Counts every matching row, not just this page, and feeds pagesOf and the answer's record
    // total.
    const qint64 records
        = store.value(QStringLiteral("SELECT COUNT(*)") + from, {owner, progress::kCompleted}).toLongLong();
    const QList<QVariantMap> found = store.select(
        QStringLiteral("SELECT o.body AS body, r.body AS rating") + from
            + QStringLiteral(" ORDER BY o.order_time DESC, o.id DESC LIMIT ? OFFSET ?"),
        {owner, progress::kCompleted, paging.rows, paging.offset()});
    QVariantList orders;
    for (const QVariantMap &row : found) {
        QVariantMap order = Store::jsonMap(row.value(QStringLiteral("body")));
        // The ratings table is the only source: a row from it replaces any "valuation" key already
        // in the stored body, and without one the key is removed.
        if (!row.value(QStringLiteral("rating")).isNull())
            order.insert(QStringLiteral("valuation"), Store::jsonMap(row.value(QStringLiteral("rating"))));
        else
            order.remove(QStringLiteral("valuation"));
        orders << order;
    }
    return Answer::ok(paging.answer(paging.pagesOf(records), records, orders));
}

// Checks the order, the items, the content and the photos in that sequence. The first check that
// fails answers with its "desc", and nothing is stored.
Answer saveValuation(Store &store, const Call &call, const Member &member)
{
    // A missing body, an array or a scalar is refused here, before any field is read.
    if (call.json.typeId() != QMetaType::QVariantMap)
        return Answer::refuse(QStringLiteral("评价数据有误"));
    const QVariantMap body = call.json.toMap();
    const QString &owner = member.phone;
    const QString orderNo = body.value(QStringLiteral("orderNo")).toString().trimmed();

    const QVariantMap order = ownRow(store, Owned::Order, orderNo, owner, QStringLiteral("outer_status"));
    // An empty number and an order not found for this owner get the same refusal.
    if (orderNo.isEmpty() || order.isEmpty())
        return Answer::refuse(QStringLiteral("运单不存在"));
    // This is the same kCompleted bit test as in list, so only orders the list shows can be rated.
    if ((order.value(QStringLiteral("outer_status")).toLongLong() & progress::kCompleted) == 0)
        return Answer::refuse(QStringLiteral("运单完成后才能评价"));
    // Answers the common case early. A concurrent second save is caught by the insert below.
    if (store.value(QStringLiteral("SELECT COUNT(*) FROM ratings WHERE order_id = ?"), {orderNo}).toInt() > 0)
        return Answer::refuse(QStringLiteral("该运单已评价"));

    const QVariant itemsValue = body.value(QStringLiteral("items"));
    // A non-list or an empty list is refused. A list covering fewer than the five aspects passes.
    if (itemsValue.typeId() != QMetaType::QVariantList || itemsValue.toList().isEmpty())
        return Answer::refuse(QStringLiteral("请为每项服务打分"));
    QSet<QString> named;
    QList<qint64> stars;
    QVariantList items;
    for (const QVariant &value : itemsValue.toList()) {
        const QVariantMap item = value.toMap();
        const QString name = item.value(QStringLiteral("item")).toString();
        // A non-object item turns into an empty map and an empty name, so it lands in the same
        // refusal. Because unknown and repeated names are barred, at most five items get through.
        if (value.typeId() != QMetaType::QVariantMap || !aspects().contains(name) || named.contains(name))
            return Answer::refuse(QStringLiteral("评价项目有误"));
        // starsOf returns 0 for anything that is not a whole JSON number from 1 to 5.
        const qint64 given = starsOf(item.value(QStringLiteral("stars")));
        if (given == 0)
            return Answer::refuse(QStringLiteral("评分须为1到5星"));
        named.insert(name);
        stars << given;
        // Keeps the caller's order and names. These items replace ratingOf's positional ones on
        // the next step but one.
        items << QVariantMap{{"item", name}, {"stars", given}, {"level", levelOfStars(double(given))}};
    }

    const QVariant contentValue = body.value(QStringLiteral("content"));
    // The field is optional: missing or null gives an empty content. A number, list or object is
    // refused.
    if (contentValue.isValid() && !contentValue.isNull() && contentValue.typeId() != QMetaType::QString)
        return Answer::refuse(QStringLiteral("评价内容有误"));
    const QString content = contentValue.toString();
    if (content.size() > kMaxContent)
        return Answer::refuse(QStringLiteral("评价内容不能超过%1个字").arg(kMaxContent));

    const QVariant photosValue = body.value(QStringLiteral("photos"));
    QVariantList photos;
    // Optional as well: missing or null stores an empty photo list.
    if (photosValue.isValid() && !photosValue.isNull()) {
        if (photosValue.typeId() != QMetaType::QVariantList)
            return Answer::refuse(QStringLiteral("评价图片有误"));
        photos = photosValue.toList();
        if (photos.size() > kMaxPhotos)
            return Answer::refuse(QStringLiteral("评价图片不能超过%1张").arg(kMaxPhotos));
        for (const QVariant &photo : photos)
            if (photo.typeId() != QMetaType::QString || !uploads::isOwnUpload(store, photo.toString(), owner))
                return Answer::refuse(QStringLiteral("评价图片有误"));
    }

    const QDateTime now = QDateTime::currentDateTime();
    // member.record supplies the rating's "name" and "phone"; the phone is written as "account".
    QVariantMap rating = ratingOf(orderNo, stars, content, photos, member.record, now);
    rating.insert(QStringLiteral("items"), items);
    // The order's key is the table's: of two ratings sent at once, the second finds the first.
    if (!store.exec(QStringLiteral("INSERT INTO ratings (order_id, owner, created, body) VALUES (?, ?, ?, ?)"),
                    {orderNo, owner, now.toMSecsSinceEpoch(), Store::jsonText(rating)}))
        return Answer::refuse(QStringLiteral("该运单已评价"));
    // The answer carries no rating body; the list shows the rating on its next call.
    return Answer::ok();
}

void registerValuations(DemoService &service)
{
    // Each handler receives the logged-in member from addForMember, matching the Member parameter
    // of list and saveValuation.
    service.addForMember(QStringLiteral("valuation/list.do"), list);
    service.addForMember(QStringLiteral("valuation/save.do"), saveValuation,
                         {{QStringLiteral("orderNo"), Owned::Order}, {QStringLiteral("photos"), Owned::UploadName}});
}

// Constructed at start-up with registerValuations, the same way the schema above is registered.
Module valuationsModule(registerValuations);

} // namespace
} // namespace demo
