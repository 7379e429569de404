// Order submission: "order/save.do" takes the whole order as a JSON body, checks it as the service does (a known
// line, sender and receiver matching its cities, at least one complete cargo item), and keeps it for the
// logged-in member with a new order number, waiting for payment (outer status 128), its freight computed from the
// line's offers and the cargo, and its pictures. Answers the order number as "data". The stored body is the
// order as the order endpoints answer it.
#include <QDateTime>
#include <QJsonDocument>
#include <QStringList>
#include <cmath>

#include "DemoSchema.h"
#include "DemoService.h"
#include "DemoSessions.h"
#include "DemoStore.h"
#include "LineEndpoints.h"

namespace demo {
namespace {

constexpr qint64 kWaitPay = 0x80;
constexpr int kMaxRemark = 200;
constexpr int kMaxPictures = 9;
constexpr int kMaxCargos = 50;
constexpr double kMaxCargoPrice = 1e12;

// Order numbers count up across restarts.
Schema orderNumbersSchema({QStringLiteral("20-order-numbers"),
                           {QStringLiteral("CREATE TABLE IF NOT EXISTS order_numbers ("
                                           " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                                           " order_id TEXT,"
                                           " created INTEGER NOT NULL DEFAULT 0)")}});

Answer refuse(const QString &desc) { return Answer::fail(QStringLiteral("QZ10001"), desc); }

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QString::fromLatin1(key)).toString().trimmed();
}

bool isNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
        || type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float;
}

// A quantity sent as number or numeric text; NaN when there is none.
double numberOf(const QVariant &value)
{
    if (isNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nan("");
}

double cents(double value) { return std::round(value * 100) / 100; }

// The refusal for a contact of the order; empty when it may stand.
QString checkContact(const QVariant &value, const QString &lineCity, bool sender)
{
    const QVariantMap contact = value.toMap();
    const QString missing = sender ? QStringLiteral("请添加发货人信息") : QStringLiteral("请添加收货人信息");
    if (value.typeId() != QMetaType::QVariantMap || text(contact, "name").isEmpty())
        return missing;
    if (text(contact, "phone").isEmpty() && text(contact, "tel").isEmpty())
        return missing;
    if (text(contact, "province").isEmpty() || text(contact, "city").isEmpty() || text(contact, "address").isEmpty())
        return missing;
    if (text(contact, "city") != lineCity)
        return sender ? QStringLiteral("发货地址与所选线路不符") : QStringLiteral("收货地址与所选线路不符");
    return {};
}

// The price per unit of an offer of the line for a transport category (0 heavy, 1 light).
double offerPrice(const QVariantMap &lineResult, int category)
{
    for (const QVariant &offer : lineResult.value(QStringLiteral("offers")).toList()) {
        const QVariantMap o = offer.toMap();
        if (o.value(QStringLiteral("transport_category_code")).toInt() == category)
            return o.value(QStringLiteral("price")).toDouble();
    }
    return 0;
}

Answer save(Store &store, const Call &call)
{
    const QVariantMap member = Sessions::instance().memberOf(call);
    if (member.isEmpty())
        return Answer::fail(QStringLiteral("QZ99999"), QStringLiteral("请先登录"));
    if (call.json.typeId() != QMetaType::QVariantMap)
        return refuse(QStringLiteral("运单数据有误"));
    QVariantMap order = call.json.toMap();

    const QVariantMap lineResult = lines::lineById(text(order.value(QStringLiteral("line")).toMap(), "id"));
    if (lineResult.isEmpty())
        return refuse(QStringLiteral("线路不存在"));
    const QVariantMap line = lineResult.value(QStringLiteral("line")).toMap();
    const QString senderRefusal = checkContact(order.value(QStringLiteral("sender")), text(line, "start_city"), true);
    if (!senderRefusal.isEmpty())
        return refuse(senderRefusal);
    const QString receiverRefusal =
        checkContact(order.value(QStringLiteral("receiver")), text(line, "end_city"), false);
    if (!receiverRefusal.isEmpty())
        return refuse(receiverRefusal);

    const QVariantList cargos = order.value(QStringLiteral("cargos")).toList();
    if (cargos.isEmpty())
        return refuse(QStringLiteral("请添加货物信息"));
    if (cargos.size() > kMaxCargos)
        return refuse(QStringLiteral("货物不能超过%1项").arg(kMaxCargos));
    const double heavyPrice = offerPrice(lineResult, 0);
    const double lightPrice = offerPrice(lineResult, 1);
    double freight = 0, totalWeight = 0, totalVolume = 0;
    qint64 totalCount = 0;
    for (const QVariant &item : cargos) {
        const QVariantMap cargo = item.toMap();
        const bool heavy = text(cargo, "format_no") == QLatin1String("0");
        const double quantity = numberOf(cargo.value(heavy ? QStringLiteral("weight") : QStringLiteral("volume")));
        const double count = numberOf(cargo.value(QStringLiteral("count")));
        if (item.typeId() != QMetaType::QVariantMap || text(cargo, "name").isEmpty() || !(quantity > 0)
            || quantity > 1e6 || !(count >= 1) || count > 1e9)
            return refuse(QStringLiteral("货物信息不完整"));
        freight += quantity * (heavy ? heavyPrice : lightPrice);
        (heavy ? totalWeight : totalVolume) += quantity;
        totalCount += qint64(count);
    }

    const QVariant pictures = order.value(QStringLiteral("cargo_img"));
    if (pictures.isValid() && !pictures.isNull()) {
        const QVariantList list = pictures.toList();
        if (pictures.typeId() != QMetaType::QVariantList || list.size() > kMaxPictures)
            return refuse(QStringLiteral("货物图片不能超过%1张").arg(kMaxPictures));
        for (const QVariant &picture : list)
            if (picture.typeId() != QMetaType::QString || picture.toString().size() > 512)
                return refuse(QStringLiteral("货物图片有误"));
    }
    if (order.value(QStringLiteral("remark")).toString().size() > kMaxRemark)
        return refuse(QStringLiteral("备注不能超过%1个字").arg(kMaxRemark));
    const qint64 payType = order.value(QStringLiteral("pay_type")).toLongLong();
    if (payType != 0 && payType != 1)
        return refuse(QStringLiteral("请选择支付方式"));
    QVariantMap logistics = order.value(QStringLiteral("logisticsInfo")).toMap();
    for (const char *key : {"send_type", "receive_type"}) {
        const QString mode = text(logistics, key);
        if (!mode.isEmpty() && mode != QLatin1String("0") && mode != QLatin1String("1"))
            return refuse(QStringLiteral("请选择配送方式"));
    }

    // Insurance: a premium needs a declared value of at least 1 yuan, and is no more than that value.
    double insure = 0;
    const bool insured = order.contains(QStringLiteral("insure")) && !order.value(QStringLiteral("insure")).isNull();
    if (insured) {
        const double price = numberOf(order.value(QStringLiteral("cargo_price")));
        insure = numberOf(order.value(QStringLiteral("insure")));
        if (!(price >= 1) || price > kMaxCargoPrice)
            return refuse(QStringLiteral("请输入货物价值"));
        if (!(insure >= 0) || insure > price)
            return refuse(QStringLiteral("保险费用有误"));
    }

    const QDateTime now = QDateTime::currentDateTime();
    const QString owner = member.value(QStringLiteral("phone")).toString();
    QString orderNo;
    const bool stored = store.transaction([&] {
        if (!store.exec(QStringLiteral("INSERT INTO order_numbers (created) VALUES (?)"),
                        {now.toMSecsSinceEpoch()}))
            return false;
        const qint64 seq = store.value(QStringLiteral("SELECT MAX(seq) FROM order_numbers")).toLongLong();
        orderNo = QStringLiteral("TN%1%2").arg(now.toString(QStringLiteral("yyyyMMdd"))).arg(seq, 6, 10,
                                                                                            QLatin1Char('0'));
        // The service's own fields over what was sent.
        order.insert(QStringLiteral("id"), orderNo);
        order.insert(QStringLiteral("line"), line);
        order.insert(QStringLiteral("status"), kWaitPay);
        order.insert(QStringLiteral("status_name"), QStringLiteral("待付款"));
        order.insert(QStringLiteral("outer_status"), kWaitPay);
        order.insert(QStringLiteral("outer_status_name"), QStringLiteral("待付款"));
        order.insert(QStringLiteral("order_time"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        order.insert(QStringLiteral("member_account"), owner);
        order.insert(QStringLiteral("member_name"), member.value(QStringLiteral("name")));
        order.insert(QStringLiteral("price"), cents(freight));
        order.insert(QStringLiteral("payAmount"), cents(freight + insure));
        order.insert(QStringLiteral("noInsure"), !insured);
        order.insert(QStringLiteral("total"), QString::number(totalCount));
        order.insert(QStringLiteral("total_weight"), QString::number(totalWeight, 'g', 12));
        order.insert(QStringLiteral("total_volume"), QString::number(totalVolume, 'g', 12));
        if (!order.contains(QStringLiteral("cargo_img")))
            order.insert(QStringLiteral("cargo_img"), QVariantList());
        const QVariantMap carrier = lineResult.value(QStringLiteral("logisticsCompanyLine")).toMap();
        logistics.insert(QStringLiteral("logisticsCompany_no"), carrier.value(QStringLiteral("company_no")));
        logistics.insert(QStringLiteral("logisticsCompany_name"), carrier.value(QStringLiteral("company_name")));
        logistics.insert(QStringLiteral("expected_arrive_time"), 0);
        order.insert(QStringLiteral("logisticsInfo"), logistics);
        const QByteArray body = QJsonDocument::fromVariant(order).toJson(QJsonDocument::Compact);
        // The member's inbox tells of the submission.
        const QVariantMap message{{"type", 1},
                                  {"title", QStringLiteral("运单消息")},
                                  {"content", QStringLiteral("您的运单%1已提交成功, 等待付款。").arg(orderNo)},
                                  {"bizKey", orderNo},
                                  {"userAccount", owner}};
        return store.exec(QStringLiteral("UPDATE order_numbers SET order_id = ? WHERE seq = ?"), {orderNo, seq})
            && store.exec(QStringLiteral("INSERT INTO orders (id, owner, outer_status, order_time, body)"
                                         " VALUES (?, ?, ?, ?, ?)"),
                          {orderNo, owner, kWaitPay, now.toMSecsSinceEpoch(), QString::fromUtf8(body)})
            && store.exec(QStringLiteral("INSERT INTO messages (owner, type, read, created, body) VALUES (?, 1, 0, ?, ?)"),
                          {owner, now.toMSecsSinceEpoch(),
                           QString::fromUtf8(QJsonDocument::fromVariant(message).toJson(QJsonDocument::Compact))});
    });
    if (!stored)
        return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("提交失败"));
    return Answer::ok(orderNo);
}

void registerOrderSave(DemoService &service)
{
    Store *store = &service.store();
    service.add(QStringLiteral("order/save.do"), [store](const Call &call) { return save(*store, call); });
}

Module orderSaveModule(registerOrderSave);

} // namespace
} // namespace demo
