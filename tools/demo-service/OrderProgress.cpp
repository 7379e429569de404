/*
 * Moves an order along the fixed path 待付款 → 待装货 → 运输中 → 已完成, keeping its body in orders and its
 * timeline in order_traces. apply writes one step's order fields and trace entries. moveOrder
 * loads the order and its stored trace, applies every step up to the target, saves the order,
 * trace and message through one store.transaction call, and then pushes. advanceOrder picks the
 * next status and refuses unpaid or finished orders. walk and seedTimes replay the same steps with
 * made-up times for seeded orders. For delivered orders, the en-route track points are taken from
 * kPlaces cities that lie near the straight line between the route's ends.
 */
#include "OrderProgress.h"

#include <QJsonDocument>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "DemoSchema.h"
#include "DemoStore.h"
#include "PushHub.h"

namespace demo::progress {
namespace {

// An order's trace and when it last moved; orders without a row have not moved since they were placed.
Schema tracesSchema({QStringLiteral("30-order-traces"),
                     {QStringLiteral("CREATE TABLE IF NOT EXISTS order_traces ("
                                     " order_id TEXT PRIMARY KEY REFERENCES orders (id) ON DELETE CASCADE,"
                                     " moved INTEGER NOT NULL DEFAULT 0,"
                                     " body TEXT NOT NULL)")}});

// The only path an order takes. indexOf gives a status's position here, and moves go only to a
// later position.
constexpr qint64 kOrder[] = {kWaitPay, kWaitLoad, kShipping, kCompleted};
// At most this many cities are added as en-route points to one trip.
constexpr int kMaxWaypoints = 3;
// A city further than this from the straight line between the ends is not counted as passed.
constexpr double kNearLineKm = 130;

struct Place {
    const char *province;
    const char *city;
    double lat;
    double lng;
};

// Cities a truck passes on the main roads; a line's track points are the ones that lie along it.
const Place kPlaces[] = {
    {"北京市", "北京市", 39.905, 116.405},   {"天津市", "天津市", 39.126, 117.190},
    {"河北省", "保定市", 38.874, 115.465},   {"河北省", "石家庄市", 38.042, 114.515},
    {"河北省", "邯郸市", 36.625, 114.539},   {"河北省", "沧州市", 38.304, 116.839},
    {"河北省", "唐山市", 39.631, 118.180},   {"河北省", "秦皇岛市", 39.936, 119.600},
    {"河南省", "郑州市", 34.758, 113.665},   {"河南省", "许昌市", 34.036, 113.852},
    {"河南省", "漯河市", 33.581, 114.017},   {"河南省", "驻马店市", 32.980, 114.022},
    {"河南省", "信阳市", 32.147, 114.091},   {"河南省", "南阳市", 32.991, 112.528},
    {"河南省", "洛阳市", 34.620, 112.454},   {"湖北省", "武汉市", 30.584, 114.299},
    {"湖北省", "荆州市", 30.335, 112.240},   {"湖北省", "宜昌市", 30.703, 111.291},
    {"湖北省", "襄阳市", 32.042, 112.144},   {"湖北省", "孝感市", 30.925, 113.917},
    {"湖南省", "岳阳市", 29.357, 113.129},   {"湖南省", "长沙市", 28.194, 112.982},
    {"湖南省", "株洲市", 27.828, 113.134},   {"湖南省", "衡阳市", 26.894, 112.572},
    {"湖南省", "郴州市", 25.771, 113.015},   {"广东省", "韶关市", 24.810, 113.597},
    {"广东省", "清远市", 23.682, 113.056},   {"广东省", "广州市", 23.125, 113.281},
    {"广东省", "东莞市", 23.046, 113.746},   {"广东省", "深圳市", 22.547, 114.086},
    {"广东省", "惠州市", 23.112, 114.416},   {"江西省", "九江市", 29.705, 116.001},
    {"江西省", "南昌市", 28.676, 115.892},   {"江西省", "上饶市", 28.455, 117.943},
    {"江西省", "吉安市", 27.114, 114.993},   {"江西省", "赣州市", 25.831, 114.935},
    {"安徽省", "安庆市", 30.543, 117.063},   {"安徽省", "合肥市", 31.861, 117.283},
    {"安徽省", "芜湖市", 31.353, 118.433},   {"安徽省", "蚌埠市", 32.916, 117.389},
    {"江苏省", "南京市", 32.042, 118.767},   {"江苏省", "常州市", 31.811, 119.974},
    {"江苏省", "无锡市", 31.491, 120.312},   {"江苏省", "苏州市", 31.299, 120.620},
    {"江苏省", "徐州市", 34.262, 117.185},   {"上海市", "上海市", 31.232, 121.473},
    {"浙江省", "嘉兴市", 30.746, 120.755},   {"浙江省", "杭州市", 30.287, 120.154},
    {"浙江省", "宁波市", 29.868, 121.550},   {"浙江省", "金华市", 29.079, 119.648},
    {"浙江省", "衢州市", 28.936, 118.875},   {"浙江省", "温州市", 27.994, 120.699},
    {"福建省", "福州市", 26.075, 119.296},   {"福建省", "泉州市", 24.874, 118.676},
    {"福建省", "厦门市", 24.490, 118.110},   {"福建省", "龙岩市", 25.075, 117.017},
    {"山东省", "德州市", 37.435, 116.359},   {"山东省", "济南市", 36.676, 117.001},
    {"山东省", "泰安市", 36.200, 117.088},   {"山东省", "淄博市", 36.813, 118.055},
    {"山东省", "潍坊市", 36.707, 119.162},   {"山东省", "青岛市", 36.083, 120.355},
    {"辽宁省", "锦州市", 41.095, 121.127},   {"辽宁省", "沈阳市", 41.797, 123.429},
    {"吉林省", "四平市", 43.166, 124.350},   {"吉林省", "长春市", 43.817, 125.324},
    {"黑龙江省", "哈尔滨市", 45.757, 126.642}, {"陕西省", "西安市", 34.263, 108.948},
    {"陕西省", "宝鸡市", 34.362, 107.238},   {"陕西省", "汉中市", 33.068, 107.023},
    {"四川省", "广元市", 32.436, 105.844},   {"四川省", "绵阳市", 31.468, 104.679},
    {"四川省", "成都市", 30.659, 104.066},   {"四川省", "遂宁市", 30.533, 105.593},
    {"四川省", "内江市", 29.580, 105.058},   {"四川省", "宜宾市", 28.752, 104.643},
    {"四川省", "达州市", 31.209, 107.468},   {"重庆市", "重庆市", 29.533, 106.505},
    {"重庆市", "万州区", 30.808, 108.408},   {"云南省", "曲靖市", 25.490, 103.796},
    {"云南省", "昆明市", 25.041, 102.712},   {"贵州省", "贵阳市", 26.647, 106.630},
};

QString timeText(const QDateTime &at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }


// The member's "运单消息提醒": on unless the member saved it off.
bool wantsOrderMessages(Store &store, const QString &owner)
{
    // No configuration row, or a NULL value, counts as on. Only a stored 0 turns order messages
    // off.
    const QVariant on
        = store.value(QStringLiteral("SELECT orderMsgAlert FROM message_configs WHERE owner = ?"), { owner });
    return !on.isValid() || on.isNull() || on.toLongLong() != 0;
}

QString text(const QVariantMap &map, const char *key) { return map.value(QString::fromLatin1(key)).toString(); }

// One track point. Every point is stored with valid set to true.
QVariantMap point(const QString &orderNo, const QDateTime &at, const QString &province, const QString &city,
                  double lat, double lng, const QString &type, const QString &content)
{
    return {{"order_no", orderNo}, {"recordTime", timeText(at)}, {"province", province}, {"city", city},
            {"latitude", lat},     {"longitude", lng},           {"type", type},         {"content", content},
            {"valid", true}};
}

// One trace entry. Its trackPoints list is empty unless points are given.
QVariantMap entry(const QString &title, const QString &content, const QDateTime &at, const QVariantList &points = {})
{
    return {{"title", title}, {"content", content}, {"date", timeText(at)}, {"trackPoints", points}};
}

// Cities along the straight line between the line's ends (within kNearLineKm of it, between its ends), in the
// order a truck reaches them.
QList<const Place *> waypoints(const QVariantMap &line)
{
    // The key names are read exactly as stored, with Latitude capitalised and longitude not.
    const double lat0 = line.value("start_Latitude").toDouble(), lng0 = line.value("start_longitude").toDouble();
    const double lat1 = line.value("end_Latitude").toDouble(), lng1 = line.value("end_longitude").toDouble();
    // A flat approximation: one degree of longitude is about 111.32 km × cos(mean latitude), and
    // one degree of latitude about 110.57 km. This puts dx and dy in kilometres.
    const double kx = 111.32 * std::cos(qDegreesToRadians((lat0 + lat1) / 2)), ky = 110.57;
    const double dx = (lng1 - lng0) * kx, dy = (lat1 - lat0) * ky;
    const double length2 = dx * dx + dy * dy;
    struct Near {
        double t;
        double off;
        const Place *place;
    };
    QList<Near> near;
    // A line whose ends coincide (for example, both missing and read as 0) answers no waypoints.
    // The check comes before any division by length2.
    if (length2 <= 0)
        return {};
    for (const Place &p : kPlaces) {
        const QString city = QString::fromUtf8(p.city);
        if (city == text(line, "start_city") || city == text(line, "end_city"))
            continue;
        // t is the city's projected fraction of the way (0 at the start, 1 at the end). off is its
        // perpendicular distance in km, from the cross product.
        const double px = (p.lng - lng0) * kx, py = (p.lat - lat0) * ky;
        const double t = (px * dx + py * dy) / length2;
        const double off = std::abs(px * dy - py * dx) / std::sqrt(length2);
        // For example, t = 0.5 with off = 40 is kept, while t = 0.95 (too close to the end) or off
        // = 150 is dropped. The route's own end cities were already skipped.
        if (t > 0.08 && t < 0.92 && off < kNearLineKm)
            near.append({t, off, &p});
    }
    // The cities nearest the line, a little apart from each other, in the order a truck reaches them.
    std::sort(near.begin(), near.end(), [](const Near &a, const Near &b) { return a.off < b.off; });
    QList<Near> chosen;
    for (const Near &n : near) {
        // Cities must differ in t by at least 0.15. For example, with 0.40 already chosen, 0.50 is
        // dropped and 0.60 is kept.
        const bool apart = std::all_of(chosen.begin(), chosen.end(),
                                       [&](const Near &c) { return std::abs(c.t - n.t) >= 0.15; });
        if (apart)
            chosen.append(n);
        if (chosen.size() == kMaxWaypoints)
            break;
    }
    // The chosen cities are reordered by t, start to end, to match the truck's order of travel.
    std::sort(chosen.begin(), chosen.end(), [](const Near &a, const Near &b) { return a.t < b.t; });
    QList<const Place *> places;
    for (const Near &n : chosen)
        places.append(n.place);
    return places;
}

// Hours the carrier promises: the road at about 60 km/h with rests, at least half a day.
qint64 transitHours(const QVariantMap &line)
{
    const double km = line.value("distance").toDouble();
    // ceil(km / 60) + 8, never under 12. For example, 1200 km gives 28 hours, 100 km gives 10 and
    // so 12, and a missing distance gives 12.
    return std::max<qint64>(12, qint64(std::ceil(km / 60.0)) + 8);
}

QVariantList initialTrace(const QVariantMap &order)
{
    QDateTime placed = QDateTime::fromString(text(order, "order_time"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The only entry an unmoved order has. Its date comes from the order's own order_time text.
    return {entry(QStringLiteral("下单"), QStringLiteral("运单已提交，等待付款"), placed)};
}

QVariantList storedTrace(Store &store, const QString &orderNo, const QVariantMap &order)
{
    // A stored trace is used only when its JSON parses to a list. A missing or unparsable trace
    // falls back to the rebuilt first entry.
    const QVariant body = store.value(QStringLiteral("SELECT body FROM order_traces WHERE order_id = ?"), {orderNo});
    if (body.isValid()) {
        const QVariant parsed = QJsonDocument::fromJson(body.toString().toUtf8()).toVariant();
        if (parsed.typeId() == QMetaType::QVariantList)
            return parsed.toList();
    }
    return initialTrace(order);
}

int indexOf(qint64 status)
{
    // Answers −1 for any value outside kOrder.
    for (int i = 0; i < int(std::size(kOrder)); ++i)
        if (kOrder[i] == status)
            return i;
    return -1;
}

// One step of the way: the order's own fields and the trace entries it adds; answers the message text.
QString apply(QVariantMap &order, QVariantList &trace, qint64 status, const QDateTime &at)
{
    // apply reads everything from the order itself, so a step that is replayed later sees the
    // fields that earlier steps wrote.
    const QString orderNo = text(order, "id");
    const QVariantMap line = order.value("line").toMap();
    const QVariantMap sender = order.value("sender").toMap();
    const QVariantMap receiver = order.value("receiver").toMap();
    QVariantMap logistics = order.value("logisticsInfo").toMap();
    // A missing carrier name becomes the generic 承运商 in the trace texts.
    const QString company = text(logistics, "logisticsCompany_name").isEmpty()
                                ? QStringLiteral("承运商")
                                : text(logistics, "logisticsCompany_name");
    // The route's cities come first. The sender's and receiver's cities are used only when the
    // line leaves them empty.
    const QString from = text(line, "start_city").isEmpty() ? text(sender, "city") : text(line, "start_city");
    const QString to = text(line, "end_city").isEmpty() ? text(receiver, "city") : text(line, "end_city");
    QString message;

    // Adds no trace entry, since initialTrace already records the order being placed.
    if (status == kWaitPay) {
        message = QStringLiteral("您的运单%1已提交，等待付款").arg(orderNo);
    } else if (status == kWaitLoad) {
        // A positive expected_arrive_time is kept, so the seeded 24/48/72 survive. A 0 is replaced
        // with transitHours.
        if (logistics.value("expected_arrive_time").toLongLong() < 1)
            logistics.insert("expected_arrive_time", transitHours(line));
        trace.append(entry(QStringLiteral("付款"), QStringLiteral("运单已付款，等待%1装货").arg(company), at));
        message = QStringLiteral("您的运单%1已付款，等待装货").arg(orderNo);
    } else if (status == kShipping) {
        logistics.insert("actual_time", timeText(at));
        // The piece count is summed over all cargos. For example, a single cargo of 40 gives 共40件.
        qint64 pieces = 0;
        for (const QVariant &cargo : order.value("cargos").toList())
            pieces += cargo.toMap().value("count").toLongLong();
        const QString province = text(line, "start_province");
        const double lat = line.value("start_Latitude").toDouble(), lng = line.value("start_longitude").toDouble();
        // Loading and departure share the start city's coordinates and the same time. Their points
        // differ only in type and content.
        trace.append(entry(QStringLiteral("装货"), QStringLiteral("%1已在%2装货").arg(company, from), at,
                           {point(orderNo, at, province, from, lat, lng, QStringLiteral("装货"),
                                  QStringLiteral("货物已装车，共%1件").arg(pieces))}));
        trace.append(entry(QStringLiteral("运输"), QStringLiteral("货物运输中，发往%1").arg(to), at,
                           {point(orderNo, at, province, from, lat, lng, QStringLiteral("发车"),
                                  QStringLiteral("车辆从%1发车").arg(from))}));
        message = QStringLiteral("您的运单%1已从%2发出，正在运往%3").arg(orderNo, from, to);
    } else if (status == kCompleted) {
        logistics.insert("real_arrive_time", timeText(at));
        // The cities passed on the road, at times between leaving and now.
        for (int i = int(trace.size()) - 1; i >= 0; --i) {
            QVariantMap transport = trace.at(i).toMap();
            if (text(transport, "title") != QStringLiteral("运输"))
                continue;
            const QDateTime left
                = QDateTime::fromString(text(transport, "date"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // span is 0 when the departure date doesn't parse or isn't before at. Then every
            // waypoint is stamped with at.
            const qint64 span = left.isValid() && left < at ? left.secsTo(at) : 0;
            const QList<const Place *> passed = waypoints(line);
            QVariantList points = transport.value("trackPoints").toList();
            for (int k = 0; k < passed.size(); ++k) {
                const Place *p = passed.at(k);
                // The waypoints are spread evenly over the trip. For example, 3 cities over 40
                // hours fall at 10, 20 and 30 hours after departure.
                const QDateTime when = span > 0 ? left.addSecs(span * (k + 1) / (passed.size() + 1)) : at;
                points.append(point(orderNo, when, QString::fromUtf8(p->province), QString::fromUtf8(p->city), p->lat,
                                    p->lng, QStringLiteral("在途"),
                                    QStringLiteral("车辆途经%1").arg(QString::fromUtf8(p->city))));
            }
            transport.insert("trackPoints", points);
            trace[i] = transport;
            break;
        }
        const QString name = text(receiver, "name");
        trace.append(entry(QStringLiteral("送达"), QStringLiteral("货物已送达%1").arg(to), at,
                           {point(orderNo, at, text(line, "end_province"), to, line.value("end_Latitude").toDouble(),
                                  line.value("end_longitude").toDouble(), QStringLiteral("送达"),
                                  name.isEmpty() ? QStringLiteral("收货人已签收")
                                                 : QStringLiteral("收货人%1已签收").arg(name))}));
        message = QStringLiteral("您的运单%1已送达%2，欢迎评价本次服务").arg(orderNo, to);
    }
    // status and outer_status are always written equal, along with their names, so the list filter
    // and the order body agree.
    order.insert("logisticsInfo", logistics);
    order.insert("outer_status", status);
    order.insert("outer_status_name", statusName(status));
    order.insert("status", status);
    order.insert("status_name", statusName(status));
    return message;
}

} // namespace

// Answers an empty string for any other value. myOrders uses that to refuse unknown statuses.
QString statusName(qint64 outerStatus)
{
    switch (outerStatus) {
    case kWaitPay:
        return QStringLiteral("待付款");
    case kWaitLoad:
        return QStringLiteral("待装货");
    case kShipping:
        return QStringLiteral("运输中");
    case kCompleted:
        return QStringLiteral("已完成");
    default:
        return {};
    }
}

// Answers 0 after 已完成. For example, 运输中 gives 已完成, and 已完成 gives 0.
qint64 nextStatus(qint64 outerStatus)
{
    const int i = indexOf(outerStatus);
    return i >= 0 && i + 1 < int(std::size(kOrder)) ? kOrder[i + 1] : 0;
}

// moveOrder may jump several steps at once. Each step in between is applied at the same time at,
// and a message is stored only if the owner wants order messages.
Move moveOrder(Store &store, const QString &orderNo, qint64 outerStatus, const QDateTime &at)
{
    Move move;
    const QList<QVariantMap> rows =
        store.select(QStringLiteral("SELECT owner, outer_status, body FROM orders WHERE id = ?"), {orderNo});
    if (rows.isEmpty()) {
        move.error = QStringLiteral("运单不存在");
        return move;
    }
    const QString owner = rows.first().value("owner").toString();
    const int from = indexOf(rows.first().value("outer_status").toLongLong());
    const int to = indexOf(outerStatus);
    if (to < 0) {
        move.error = QStringLiteral("运单状态有误");
        return move;
    }
    // Only forward moves are allowed. A target at or before the stored status is refused with a
    // text naming the current status.
    if (to <= from) {
        move.error = QStringLiteral("运单已是%1").arg(statusName(kOrder[from]));
        return move;
    }
    QVariantMap order = Store::jsonMap(rows.first().value("body"));
    QVariantList trace = storedTrace(store, orderNo, order);
    QString content;
    // For example, going from 待装货 to 已完成 applies 运输中 and then 已完成. Only the last step's text
    // becomes the message and the push alert.
    for (int step = from + 1; step <= to; ++step)
        content = apply(order, trace, kOrder[step], at);

    // The message carries the whole moved order in bizObject, so the reader needs no second
    // lookup.
    const QVariantMap message{
        {"type", 1},          {"createTime", timeText(at)}, {"userAccount", owner}, {"title", QStringLiteral("运单消息")},
        {"content", content}, {"bizKey", orderNo},          {"bizObject", order},
    };
    // 运单消息提醒 off: the order moves and its trace grows, but nothing is told.
    const bool tell = wantsOrderMessages(store, owner);
    // The three writes go to store.transaction as one lambda. && stops at the first failed write,
    // and the lambda then answers false.
    const bool stored = store.transaction([&] {
        return store.exec(QStringLiteral("UPDATE orders SET outer_status = ?, body = ? WHERE id = ?"),
                          {outerStatus, Store::jsonText(order), orderNo})
               && storeTrace(store, orderNo, trace, at)
               && (!tell
                   || store.exec(QStringLiteral("INSERT INTO messages (owner, type, read, created, body)"
                                                " VALUES (?, 1, 0, ?, ?)"),
                                 {owner, at.toMSecsSinceEpoch(), Store::jsonText(message)}));
    });
    if (!stored) {
        move.error = QStringLiteral("保存失败");
        return move;
    }
    move.ok = true;
    move.order = order;
    // The push is sent only after the writes succeed. It uses the aps alert/sound layout of Apple
    // push payloads, and devices stays 0 when order messages are off.
    move.push = {{"orderNo", orderNo}, {"aps", QVariantMap{{"alert", content}, {"sound", "default"}}}};
    move.devices = tell ? PushHub::instance().send(owner, move.push) : 0;
    return move;
}

bool storeTrace(Store &store, const QString &orderNo, const QVariantList &trace, const QDateTime &moved)
{
    // One row per order. A later write replaces the whole trace and its moved time, which
    // OrderPace and lastMoved read.
    return store.exec(QStringLiteral("INSERT OR REPLACE INTO order_traces (order_id, moved, body) VALUES (?, ?, ?)"),
                      {orderNo, moved.toMSecsSinceEpoch(), Store::jsonText(trace)});
}

QVariantList walk(QVariantMap &order, qint64 outerStatus, const QList<QDateTime> &times)
{
    // Replays the steps from 待付款 up to outerStatus without storing anything or sending messages.
    // The step texts are dropped, and order is changed in place.
    QVariantList trace = initialTrace(order);
    const int to = indexOf(outerStatus);
    for (int step = 1; step <= to; ++step)
        apply(order, trace, kOrder[step], times.value(step - 1, times.isEmpty() ? QDateTime() : times.last()));
    return trace;
}

QList<QDateTime> seedTimes(const QDateTime &placed, const QDateTime &now)
{
    // Paid an hour after the order, loaded after six, delivered after forty.
    const qint64 hours[] = {1, 6, 40};
    const qint64 span = placed.secsTo(now);
    QList<QDateTime> times;
    for (qint64 h : hours)
        times << (span > 41 * 3600 ? placed.addSecs(h * 3600) : placed.addSecs(span * h / 41));
    return times;
}

Move advanceOrder(Store &store, const QString &orderNo, const QDateTime &at)
{
    const QVariant current = store.value(QStringLiteral("SELECT outer_status FROM orders WHERE id = ?"), {orderNo});
    // No row gives an invalid QVariant, which is how an unknown order number is told apart from a
    // stored status.
    if (!current.isValid()) {
        Move move;
        move.error = QStringLiteral("运单不存在");
        return move;
    }
    // Only the payment's notification pays an order: an unpaid one is not moved on by hand or by the pace.
    if (current.toLongLong() == kWaitPay) {
        Move move;
        move.error = QStringLiteral("运单尚未付款：只有支付通知能让它进入待装货");
        return move;
    }
    const qint64 next = nextStatus(current.toLongLong());
    // Only 已完成 reaches here, because unpaid orders were refused above and unknown stored statuses
    // give 0 as well.
    if (next == 0) {
        Move move;
        move.error = QStringLiteral("运单已完成");
        return move;
    }
    return moveOrder(store, orderNo, next, at);
}

QVariantList traceOf(Store &store, const QString &orderNo)
{
    const QVariant body = store.value(QStringLiteral("SELECT body FROM orders WHERE id = ?"), {orderNo});
    // An unknown order answers an empty list. A known order that has never moved answers its
    // single 下单 entry.
    if (!body.isValid())
        return {};
    return storedTrace(store, orderNo, Store::jsonMap(body));
}

QDateTime lastMoved(Store &store, const QString &orderNo)
{
    const QVariant moved = store.value(QStringLiteral("SELECT moved FROM order_traces WHERE order_id = ?"), {orderNo});
    if (moved.isValid())
        return QDateTime::fromMSecsSinceEpoch(moved.toLongLong());
    const QVariant placed = store.value(QStringLiteral("SELECT order_time FROM orders WHERE id = ?"), {orderNo});
    // The same fallback as OrderPace's COALESCE: the trace's moved time, then order_time, then an
    // invalid QDateTime when the order is unknown.
    return placed.isValid() ? QDateTime::fromMSecsSinceEpoch(placed.toLongLong()) : QDateTime();
}

} // namespace demo::progress
