// Order submission: "order/save.do" takes the whole order as a JSON body, checks it as the service does (a known
// line, sender and receiver matching its cities and within the contacts book's limits, at least one complete cargo
// item, pictures the member uploaded here), and keeps for the logged-in member only what a client may send, with
// a new order number, waiting for payment (outer status 128), its freight computed from the line's offers and the
// cargo. Answers the order number as "data". The stored body is the order as the order endpoints answer it.
// A save is safe to repeat: the same content from the same member within kRepeatWindowMs answers the order it
// already made (a save the person gave up on after a time-out, tapped again).
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QStringList>
#include <cmath>

#include "ContactRules.h"
#include "DemoSchema.h"
#include "DemoService.h"
#include "DemoStore.h"
#include "LineEndpoints.h"

namespace demo {
namespace {

constexpr qint64 kOrderSaveWaitPay = 0x80;
constexpr int kMaxRemark = 200;
constexpr int kMaxPictures = 9;
constexpr int kMaxCargos = 50;
constexpr double kMaxCargoPrice = 1e12;
constexpr qint64 kRepeatWindowMs = 10 * 60 * 1000;
// Texts inside an order have the contacts book's limits: a name of 32 characters.
constexpr int kMaxName = 32;
constexpr int kMaxTypeNo = 16;
constexpr int kMaxModeName = 16;

// Order numbers count up across restarts.
Schema orderNumbersSchema({QStringLiteral("20-order-numbers"),
                           {QStringLiteral("CREATE TABLE IF NOT EXISTS order_numbers ("
                                           " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                                           " order_id TEXT,"
                                           " created INTEGER NOT NULL DEFAULT 0)")}});

// The saves of the last kRepeatWindowMs: who sent what, and the order it made.
Schema orderRequestsSchema({QStringLiteral("21-order-requests"),
                            {QStringLiteral("CREATE TABLE IF NOT EXISTS order_requests ("
                                            " owner TEXT NOT NULL,"
                                            " digest TEXT NOT NULL,"
                                            " order_id TEXT NOT NULL,"
                                            " created INTEGER NOT NULL)"),
                             QStringLiteral("CREATE INDEX IF NOT EXISTS order_requests_by_sender"
                                            " ON order_requests (owner, digest)")}});


QString textOf(const QVariantMap &map, const char *key)
{
    return map.value(QString::fromLatin1(key)).toString().trimmed();
}

bool isNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
        || type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Float;
}

bool isAbsent(const QVariant &value) { return !value.isValid() || value.isNull(); }

// A number sent as a JSON number; NaN for anything else.
double numberOf(const QVariant &value) { return isNumber(value) ? value.toDouble() : std::nan(""); }

// A whole number sent as a JSON number (1.5 is none); false for anything else.
bool wholeNumberOf(const QVariant &value, qint64 &out)
{
    const double d = numberOf(value);
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9007199254740992.0)
        return false;
    out = qint64(d);
    return true;
}

// A text field: absent gives "", present must be text of at most `limit` characters.
bool textOf(const QVariantMap &map, const char *key, int limit, QString &out)
{
    const QVariant value = map.value(QString::fromLatin1(key));
    out.clear();
    if (isAbsent(value))
        return true;
    if (value.typeId() != QMetaType::QString)
        return false;
    out = value.toString().trimmed();
    return out.size() <= limit;
}

double saveCents(double value) { return std::round(value * 100) / 100; }

// The sender or receiver as kept with the order: only a contact's own fields, within the contacts book's limits,
// and a contact id only when it is one of the member's contacts. Sets `refusal` when it may not stand.
QVariantMap savedContactOf(Store &store, const QString &owner, const QVariant &value, const QString &lineCity, bool sender,
                      QString &refusal)
{
    const QString missing = sender ? QStringLiteral("请添加发货人信息") : QStringLiteral("请添加收货人信息");
    ContactFields fields;
    if (value.typeId() != QMetaType::QVariantMap || !readContactFields(value.toMap(), fields)) {
        refusal = missing;
        return {};
    }
    if (fields.name.isEmpty() || (fields.phone.isEmpty() && fields.tel.isEmpty()) || fields.province.isEmpty()
        || fields.city.isEmpty() || fields.address.isEmpty()) {
        refusal = missing;
        return {};
    }
    refusal = contactRefusal(fields);
    if (!refusal.isEmpty())
        return {};
    if (fields.city != lineCity) {
        refusal = sender ? QStringLiteral("发货地址与所选线路不符") : QStringLiteral("收货地址与所选线路不符");
        return {};
    }
    QVariantMap contact{{"name", fields.name}, {"phone", fields.phone}, {"tel", fields.tel},
                        {"company", fields.company}, {"province", fields.province}, {"city", fields.city},
                        {"address", fields.address}, {"type", fields.type}};
    const QVariant id = value.toMap().value(QStringLiteral("id"));
    if (!isAbsent(id)) {
        const QVariantMap row = id.typeId() == QMetaType::QString
            ? ownRow(store, Owned::Contact, id.toString(), owner, QStringLiteral("id, member_no"))
            : QVariantMap();
        if (row.isEmpty()) {
            refusal = QStringLiteral("联系人不存在");
            return {};
        }
        contact.insert(QStringLiteral("id"), row.value(QStringLiteral("id")).toString());
        contact.insert(QStringLiteral("member_no"), row.value(QStringLiteral("member_no")).toString());
    }
    return contact;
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

Answer save(Store &store, const Call &call, const Member &member)
{
    if (call.json.typeId() != QMetaType::QVariantMap)
        return Answer::refuse(QStringLiteral("运单数据有误"));
    const QVariantMap sent = call.json.toMap();
    const QString &owner = member.phone;
    // The order is made afresh from what a client may send; everything else is the service's to set.
    QVariantMap order;

    const QVariantMap lineResult = lines::lineById(textOf(sent.value(QStringLiteral("line")).toMap(), "id"));
    if (lineResult.isEmpty())
        return Answer::refuse(QStringLiteral("线路不存在"));
    const QVariantMap line = lineResult.value(QStringLiteral("line")).toMap();
    QString refusal;
    const QVariantMap sender =
        savedContactOf(store, owner, sent.value(QStringLiteral("sender")), textOf(line, "start_city"), true, refusal);
    if (!refusal.isEmpty())
        return Answer::refuse(refusal);
    const QVariantMap receiver =
        savedContactOf(store, owner, sent.value(QStringLiteral("receiver")), textOf(line, "end_city"), false, refusal);
    if (!refusal.isEmpty())
        return Answer::refuse(refusal);

    const QVariant cargosSent = sent.value(QStringLiteral("cargos"));
    const QVariantList cargos = cargosSent.toList();
    if (cargosSent.typeId() != QMetaType::QVariantList || cargos.isEmpty())
        return Answer::refuse(QStringLiteral("请添加货物信息"));
    if (cargos.size() > kMaxCargos)
        return Answer::refuse(QStringLiteral("货物不能超过%1项").arg(kMaxCargos));
    const double heavyPrice = offerPrice(lineResult, 0);
    const double lightPrice = offerPrice(lineResult, 1);
    double freight = 0, totalWeight = 0, totalVolume = 0;
    qint64 totalCount = 0;
    QVariantList keptCargos;
    for (const QVariant &entry : cargos) {
        const QVariantMap cargo = entry.toMap();
        const bool heavy = textOf(cargo, "format_no") == QLatin1String("0");
        const double quantity = numberOf(cargo.value(heavy ? QStringLiteral("weight") : QStringLiteral("volume")));
        qint64 count = 0;
        QString name, typeNo, typeName;
        // Each refusal names the field and its limit, so the person knows what to change.
        const auto notText = [&cargo](const char *key) {
            const QVariant value = cargo.value(QString::fromLatin1(key));
            return !isAbsent(value) && value.typeId() != QMetaType::QString;
        };
        if (entry.typeId() != QMetaType::QVariantMap || notText("name") || notText("type_name") || notText("type_no"))
            return Answer::refuse(QStringLiteral("货物信息不完整"));
        if (!textOf(cargo, "name", kMaxName, name))
            return Answer::refuse(QStringLiteral("货物名称不能超过%1个字").arg(kMaxName));
        if (name.isEmpty())
            return Answer::refuse(QStringLiteral("请输入货物名称"));
        if (!textOf(cargo, "type_name", kMaxName, typeName))
            return Answer::refuse(QStringLiteral("货物类型不能超过%1个字").arg(kMaxName));
        if (!textOf(cargo, "type_no", kMaxTypeNo, typeNo))
            return Answer::refuse(QStringLiteral("货物类型有误"));
        if (!(quantity > 0) || quantity > 1e6)
            return Answer::refuse(QStringLiteral("货物重量/体积应大于0且不超过1000000"));
        if (!wholeNumberOf(cargo.value("count"), count) || count < 1 || count > 1000000000)
            return Answer::refuse(QStringLiteral("货物数量应为1到1000000000之间的整数"));
        QVariantMap kept{{"name", name}, {"format_no", heavy ? "0" : "1"}, {"format_name", heavy ? "重货" : "泡货"},
                         {heavy ? "weight" : "volume", quantity}, {"count", count}};
        if (!typeName.isEmpty())
            kept.insert(QStringLiteral("type_name"), typeName);
        if (!typeNo.isEmpty())
            kept.insert(QStringLiteral("type_no"), typeNo);
        keptCargos << kept;
        freight += quantity * (heavy ? heavyPrice : lightPrice);
        (heavy ? totalWeight : totalVolume) += quantity;
        totalCount += count;
    }

    // Pictures: only addresses this service answered to the member's own uploads.
    QVariantList pictures;
    const QVariant picturesSent = sent.value(QStringLiteral("cargo_img"));
    if (!isAbsent(picturesSent)) {
        const QVariantList list = picturesSent.toList();
        if (picturesSent.typeId() != QMetaType::QVariantList || list.size() > kMaxPictures)
            return Answer::refuse(QStringLiteral("货物图片不能超过%1张").arg(kMaxPictures));
        for (const QVariant &picture : list) {
            const bool mine = picture.typeId() == QMetaType::QString
                && owns(store, Owned::UploadAddress, picture.toString(), owner);
            if (!mine)
                return Answer::refuse(QStringLiteral("货物图片有误"));
            pictures << picture.toString();
        }
    }
    QString remark;
    if (!textOf(sent, "remark", kMaxRemark, remark))
        return Answer::refuse(QStringLiteral("备注不能超过%1个字").arg(kMaxRemark));
    qint64 payType = -1;
    if (!wholeNumberOf(sent.value(QStringLiteral("pay_type")), payType) || (payType != 0 && payType != 1))
        return Answer::refuse(QStringLiteral("请选择支付方式"));

    const QVariantMap logisticsSent = sent.value(QStringLiteral("logisticsInfo")).toMap();
    QVariantMap logistics;
    for (const char *key : {"send_type", "receive_type"}) {
        QString mode;
        QString modeName;
        const QString nameKey = QString::fromLatin1(key) + QStringLiteral("_name");
        if (!textOf(logisticsSent, key, 1, mode)
            || (!mode.isEmpty() && mode != QLatin1String("0") && mode != QLatin1String("1"))
            || !textOf(logisticsSent, nameKey.toLatin1().constData(), kMaxModeName, modeName))
            return Answer::refuse(QStringLiteral("请选择配送方式"));
        if (!mode.isEmpty()) {
            logistics.insert(QString::fromLatin1(key), mode);
            if (!modeName.isEmpty())
                logistics.insert(nameKey, modeName);
        }
    }
    QString expect;
    if (!textOf(logisticsSent, "expect_time", 19, expect)
        || (!expect.isEmpty() && !QDateTime::fromString(expect, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()))
        return Answer::refuse(QStringLiteral("请选择提货时间"));
    if (!expect.isEmpty())
        logistics.insert(QStringLiteral("expect_time"), expect);

    // Insurance: a premium needs a declared value of at least 1 yuan, within the cap, and is no more than it.
    double insure = 0;
    const bool insured = !isAbsent(sent.value(QStringLiteral("insure")));
    if (insured) {
        const double price = numberOf(sent.value(QStringLiteral("cargo_price")));
        insure = numberOf(sent.value(QStringLiteral("insure")));
        if (!(price >= 1))
            return Answer::refuse(QStringLiteral("请输入货物价值"));
        if (price > kMaxCargoPrice)
            return Answer::refuse(QStringLiteral("货物价值不能超过%1元").arg(QString::number(kMaxCargoPrice, 'f', 0)));
        if (!(insure >= 0) || insure > price)
            return Answer::refuse(QStringLiteral("保险费用有误"));
        order.insert(QStringLiteral("cargo_price"), price);
        order.insert(QStringLiteral("insure"), insure);
    }

    order.insert(QStringLiteral("sender"), sender);
    order.insert(QStringLiteral("receiver"), receiver);
    order.insert(QStringLiteral("cargos"), keptCargos);
    order.insert(QStringLiteral("cargo_img"), pictures);
    order.insert(QStringLiteral("remark"), remark);
    order.insert(QStringLiteral("pay_type"), payType);
    order.insert(QStringLiteral("pay_type_name"), payType == 0 ? QStringLiteral("现付") : QStringLiteral("月结"));

    const QDateTime now = QDateTime::currentDateTime();
    // The order as sent (a map: its keys in order), so the same content gives the same digest.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument::fromVariant(call.json).toJson(QJsonDocument::Compact),
                                 QCryptographicHash::Sha256)
            .toHex());
    const qint64 windowStart = now.toMSecsSinceEpoch() - kRepeatWindowMs;
    QString orderNo;
    const bool stored = store.transaction([&] {
        if (!store.exec(QStringLiteral("DELETE FROM order_requests WHERE created < ?"), {windowStart}))
            return false;
        // The newest of the member's own orders this content made.
        const QList<QVariantMap> made
            = store.select(QStringLiteral("SELECT order_id FROM order_requests WHERE owner = ? AND digest = ?"
                                          " ORDER BY created DESC"),
                           {owner, digest});
        for (const QVariantMap &request : made) {
            const QString madeNo = request.value(QStringLiteral("order_id")).toString();
            if (owns(store, Owned::Order, madeNo, owner)) {
                orderNo = madeNo;
                return true; // made already: answered again, not made twice
            }
        }
        if (!store.exec(QStringLiteral("INSERT INTO order_numbers (created) VALUES (?)"),
                        {now.toMSecsSinceEpoch()}))
            return false;
        const qint64 seq = store.value(QStringLiteral("SELECT MAX(seq) FROM order_numbers")).toLongLong();
        orderNo = QStringLiteral("TN%1%2").arg(now.toString(QStringLiteral("yyyyMMdd"))).arg(seq, 6, 10,
                                                                                            QLatin1Char('0'));
        order.insert(QStringLiteral("id"), orderNo);
        order.insert(QStringLiteral("line"), line);
        order.insert(QStringLiteral("status"), kOrderSaveWaitPay);
        order.insert(QStringLiteral("status_name"), QStringLiteral("待付款"));
        order.insert(QStringLiteral("outer_status"), kOrderSaveWaitPay);
        order.insert(QStringLiteral("outer_status_name"), QStringLiteral("待付款"));
        order.insert(QStringLiteral("order_time"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        order.insert(QStringLiteral("member_account"), owner);
        order.insert(QStringLiteral("member_name"), member.record.value(QStringLiteral("name")));
        order.insert(QStringLiteral("price"), saveCents(freight));
        order.insert(QStringLiteral("payAmount"), saveCents(freight + insure));
        order.insert(QStringLiteral("noInsure"), !insured);
        order.insert(QStringLiteral("total"), QString::number(totalCount));
        order.insert(QStringLiteral("total_weight"), QString::number(totalWeight, 'g', 12));
        order.insert(QStringLiteral("total_volume"), QString::number(totalVolume, 'g', 12));
        const QVariantMap carrier = lineResult.value(QStringLiteral("logisticsCompanyLine")).toMap();
        logistics.insert(QStringLiteral("logisticsCompany_no"), carrier.value(QStringLiteral("company_no")));
        logistics.insert(QStringLiteral("logisticsCompany_name"), carrier.value(QStringLiteral("company_name")));
        logistics.insert(QStringLiteral("expected_arrive_time"), 0);
        order.insert(QStringLiteral("logisticsInfo"), logistics);
        const QString body = Store::jsonText(order);
        // The member's inbox tells of the submission.
        const QVariantMap message{{"type", 1},
                                  {"title", QStringLiteral("运单消息")},
                                  {"content", QStringLiteral("您的运单%1已提交成功, 等待付款。").arg(orderNo)},
                                  {"bizKey", orderNo},
                                  {"userAccount", owner}};
        return store.exec(QStringLiteral("UPDATE order_numbers SET order_id = ? WHERE seq = ?"), { orderNo, seq })
            && store.exec(QStringLiteral("INSERT INTO orders (id, owner, outer_status, order_time, body)"
                                         " VALUES (?, ?, ?, ?, ?)"),
                          { orderNo, owner, kOrderSaveWaitPay, now.toMSecsSinceEpoch(), body })
            && store.exec(QStringLiteral("INSERT INTO order_requests (owner, digest, order_id, created)"
                                         " VALUES (?, ?, ?, ?)"),
                          { owner, digest, orderNo, now.toMSecsSinceEpoch() })
            && store.exec(
                QStringLiteral("INSERT INTO messages (owner, type, read, created, body) VALUES (?, 1, 0, ?, ?)"),
                { owner, now.toMSecsSinceEpoch(),
                  Store::jsonText(message) });
    });
    if (!stored)
        return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("提交失败"));
    return Answer::ok(orderNo);
}

void registerOrderSave(DemoService &service)
{
    service.addForMember(
        QStringLiteral("order/save.do"), save,
        {{QStringLiteral("sender.id"), Owned::Contact},
         {QStringLiteral("receiver.id"), Owned::Contact},
         {QStringLiteral("cargo_img"), Owned::UploadAddress}});
}

Module orderSaveModule(registerOrderSave);

} // namespace
} // namespace demo
