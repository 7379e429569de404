// The member's waybills: "order/my.do" pages the logged-in member's stored orders, newest first, optionally of one
// outer status ("status": 128 待付款, 512 待装货, 4096 运输中, 268435456 已完成); "order/search.do" finds them by a
// keyword in the order number, the cities or the cargo names. Seeded with orders of both demo accounts in every
// status, enough for three pages of the first one.
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "Accounts.h"
#include "DemoSchema.h"
#include "DemoService.h"
#include "Paging.h"
#include "DemoStore.h"
#include "LineEndpoints.h"
#include "OrderProgress.h"

namespace demo {
namespace {

constexpr int kOrderListMaxRows = 100;
constexpr int kMaxKeyword = 64;
constexpr int kMaxFound = 100;

struct SeedCargo {
    const char *name, *typeNo, *typeName;
    bool heavy;
    double quantity;
    int count;
};

const SeedCargo kCargos[] = {
    {"纯棉布匹", "201", "纺织品", true, 12.7, 40},     {"五金配件", "102", "五金", true, 3.5, 120},
    {"办公家具", "301", "家具", false, 18.0, 25},       {"西湖龙井茶叶", "402", "食品饮料", false, 0.5, 60},
    {"瓷砖", "105", "建材", true, 22.0, 300},            {"电子元器件", "501", "电子产品", false, 4.2, 16},
    {"汽车轮胎", "601", "汽配", true, 6.8, 80},          {"服装成衣", "202", "服装", false, 9.6, 150},
};

const char *const kSenders[] = {"王建国", "刘志强", "张伟", "周敏"};
const char *const kReceivers[] = {"陈晓梅", "赵丽", "李娜", "孙强"};

QVariantMap contact(const QString &name, const QString &province, const QString &city, const QString &type,
                    int n)
{
    return {{"id", QStringLiteral("SC%1").arg(n)}, {"name", name},
            {"phone", QStringLiteral("1380013%1").arg(8100 + n)}, {"province", province}, {"city", city},
            {"address", QStringLiteral("工业大道 %1 号").arg(10 + n)}, {"type", type}, {"isdefault", false}};
}

double cents(double value) { return std::round(value * 100) / 100; }

// One seeded order of `owner`, placed `hoursAgo` before `now`.
QVariantMap seedOrder(const QString &id, const QString &owner, const QString &ownerName, qint64 status, int n,
                      const QDateTime &orderTime)
{
    const QList<QVariantMap> lines = lines::seedLines();
    const QVariantMap lineResult = lines.at(n % lines.size());
    const QVariantMap line = lineResult.value(QStringLiteral("line")).toMap();
    const SeedCargo &c = kCargos[n % std::size(kCargos)];
    const QVariantList offers = lineResult.value(QStringLiteral("offers")).toList();
    const double unitPrice = offers.value(c.heavy ? 0 : 1).toMap().value(QStringLiteral("price")).toDouble();
    const double freight = cents(unitPrice * c.quantity);
    const bool insured = n % 3 == 0;
    const double insure = insured ? cents(freight * 0.0005 * 10) : 0;
    const QVariantMap cargo{{"name", QString::fromUtf8(c.name)},
                            {"type_no", QString::fromUtf8(c.typeNo)},
                            {"type_name", QString::fromUtf8(c.typeName)},
                            {"format_no", c.heavy ? "0" : "1"},
                            {"format_name", c.heavy ? "重货" : "泡货"},
                            {c.heavy ? "weight" : "volume", c.quantity},
                            {"count", c.count}};
    const QVariantMap carrier = lineResult.value(QStringLiteral("logisticsCompanyLine")).toMap();
    QVariantMap logistics{{"send_type", "0"}, {"send_type_name", "上门取货"}, {"receive_type", "1"},
                          {"receive_type_name", "送货上门"},
                          {"logisticsCompany_no", carrier.value(QStringLiteral("company_no"))},
                          {"logisticsCompany_name", carrier.value(QStringLiteral("company_name"))},
                          {"expected_arrive_time", status == progress::kWaitPay ? 0 : 24 * (1 + n % 3)}};
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The pick-up time the shipper asked for, as every order has it from its first step.
    logistics.insert(QStringLiteral("expect_time"), orderTime.addSecs(18 * 3600).toString(format));
    return {{"id", id},
            {"line", line},
            {"sender", contact(QString::fromUtf8(kSenders[n % 4]), line.value("start_province").toString(),
                               line.value("start_city").toString(), "0", n)},
            {"receiver", contact(QString::fromUtf8(kReceivers[(n / 4) % 4]), line.value("end_province").toString(),
                                 line.value("end_city").toString(), "1", 100 + n)},
            {"cargos", QVariantList{cargo}},
            {"cargo_img", QVariantList()},
            {"total", QString::number(c.count)},
            {"total_weight", c.heavy ? QString::number(c.quantity) : QStringLiteral("0")},
            {"total_volume", c.heavy ? QStringLiteral("0") : QString::number(c.quantity)},
            {"remark", n % 5 == 0 ? QStringLiteral("易碎品, 请轻放") : QString()},
            {"order_time", orderTime.toString(format)},
            {"logisticsInfo", logistics},
            {"pay_type", 0},
            {"pay_type_name", "现付"},
            {"price", freight},
            {"payAmount", cents(freight + insure)},
            {"noInsure", !insured},
            {"insure", insure},
            {"cargo_price", insured ? freight * 10 : 0},
            {"status", status},
            {"status_name", progress::statusName(status)},
            {"outer_status", status},
            {"outer_status_name", progress::statusName(status)},
            {"member_account", owner},
            {"member_name", ownerName}};
}

// Stores the order as it stands once it has come to `status` the way a real order does: its loading and arrival
// times and its trace written by the moves it passed.
bool insertOrder(Store &store, QVariantMap order, const QString &owner, qint64 status, const QDateTime &time)
{
    const QList<QDateTime> times = progress::seedTimes(time, QDateTime::currentDateTime());
    const QVariantList trace = progress::walk(order, status, times);
    const QString id = order.value(QStringLiteral("id")).toString();
    if (!store.exec(QStringLiteral("INSERT OR IGNORE INTO orders (id, owner, outer_status, order_time, body)"
                                   " VALUES (?, ?, ?, ?, ?)"),
                    {id, owner, status, time.toMSecsSinceEpoch(),
                     Store::jsonText(order)}))
        return false;
    // Not moved yet (its trace is the order itself), or kept from an earlier start.
    if (status == progress::kWaitPay
        || store.value(QStringLiteral("SELECT COUNT(*) FROM order_traces WHERE order_id = ?"), {id}).toLongLong() > 0)
        return true;
    const QDateTime moved = status == progress::kCompleted ? times.value(2)
        : status == progress::kShipping                 ? times.value(1)
                                                 : times.value(0);
    return progress::storeTrace(store, id, trace, moved);
}

// 52 orders of the demo account (11 待付款, 13 待装货, 14 运输中, 14 已完成: three pages of 20) and 6 of the second
// account, one every five hours back from the first start; numbers in a range of their own ("TN…8nnnnn").
bool seedWaybills(Store &store)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString day = now.toString(QStringLiteral("yyyyMMdd"));
    struct Batch {
        qint64 status;
        int count;
    };
    const Batch batches[]
        = {{progress::kWaitPay, 11}, {progress::kWaitLoad, 13}, {progress::kShipping, 14}, {progress::kCompleted, 14}};
    int n = 0;
    for (const Batch &b : batches) {
        for (int i = 0; i < b.count; ++i, ++n) {
            // Interleaved in time, so every page holds orders of several statuses.
            const QDateTime time = now.addSecs(-3600 * (5 * ((n * 7) % 52) + 1));
            const QString id = QStringLiteral("TN%1%2").arg(day).arg(800001 + n);
            const QVariantMap order = seedOrder(id, QString::fromLatin1(Accounts::kDemoPhone),
                                                QStringLiteral("演示货主"), b.status, n, time);
            if (!insertOrder(store, order, QString::fromLatin1(Accounts::kDemoPhone), b.status, time))
                return false;
        }
    }
    const QString other = QStringLiteral("13900139000");
    for (int i = 0; i < 6; ++i, ++n) {
        const qint64 status = batches[i % 4].status;
        const QDateTime time = now.addSecs(-3600 * (3 * i + 2));
        const QString id = QStringLiteral("TN%1%2").arg(day).arg(800001 + n);
        if (!insertOrder(store, seedOrder(id, other, QStringLiteral("李货主"), status, n, time), other, status, time))
            return false;
    }
    return true;
}

Schema waybillSeed({QStringLiteral("40-waybill-seed"), {}, seedWaybills});


QVariantMap orderOf(const QVariantMap &row)
{
    return Store::jsonMap(row.value(QStringLiteral("body")));
}

Answer myOrders(Store &store, const Call &call, const Member &member)
{
    const Paging paging = Paging::of(call, 20, kOrderListMaxRows);
    if (!paging.valid)
        return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("分页参数有误"));
    QString where = QStringLiteral("owner = ?");
    QVariantList params{member.phone};
    const QString statusText = call.params.value(QStringLiteral("status")).toString().trimmed();
    if (!statusText.isEmpty()) {
        bool ok = false;
        const qint64 status = statusText.toLongLong(&ok);
        if (!ok || progress::statusName(status).isEmpty())
            return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("运单状态有误"));
        where += QStringLiteral(" AND outer_status = ?");
        params << status;
    }
    const qint64 records
        = store.value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE ") + where, params).toLongLong();
    // No page at all when there is no order (the other paged lists answer one empty page).
    const qint64 total = (records + paging.rows - 1) / paging.rows;
    QVariantList found;
    if (paging.page <= total) {
        const auto selected = store.select(QStringLiteral("SELECT body FROM orders WHERE ") + where
                                               + QStringLiteral(" ORDER BY order_time DESC, id DESC LIMIT ? OFFSET ?"),
                                           params + QVariantList{paging.rows, paging.offset()});
        for (const QVariantMap &row : selected)
            found.append(orderOf(row));
    }
    return Answer::ok(paging.answer(total, records, found));
}

bool matches(const QVariantMap &order, const QString &keyword)
{
    const auto has
        = [&keyword](const QVariant &text) { return text.toString().contains(keyword, Qt::CaseInsensitive); };
    if (has(order.value(QStringLiteral("id"))))
        return true;
    const QVariantMap line = order.value(QStringLiteral("line")).toMap();
    for (const char *key : {"start_city", "end_city"})
        if (has(line.value(QString::fromLatin1(key))))
            return true;
    for (const char *key : {"sender", "receiver"})
        if (has(order.value(QString::fromLatin1(key)).toMap().value(QStringLiteral("city"))))
            return true;
    for (const QVariant &cargo : order.value(QStringLiteral("cargos")).toList())
        if (has(cargo.toMap().value(QStringLiteral("name"))))
            return true;
    return false;
}

Answer search(Store &store, const Call &call, const Member &member)
{
    const QString keyword = call.params.value(QStringLiteral("keyword")).toString().trimmed();
    if (keyword.size() > kMaxKeyword)
        return Answer::fail(QStringLiteral("QZ10001"), QStringLiteral("关键字过长"));
    QVariantList found;
    if (!keyword.isEmpty()) {
        const auto rows = store.select(
            QStringLiteral("SELECT body FROM orders WHERE owner = ? ORDER BY order_time DESC, id DESC"),
            {member.phone});
        for (const QVariantMap &row : rows) {
            const QVariantMap order = orderOf(row);
            if (matches(order, keyword))
                found.append(order);
            if (found.size() >= kMaxFound)
                break;
        }
    }
    return Answer::ok(found);
}

void registerOrderList(DemoService &service)
{
    service.addForMember(QStringLiteral("order/my.do"), myOrders);
    service.addForMember(QStringLiteral("order/search.do"), search);
}

Module orderListModule(registerOrderList);

} // namespace
} // namespace demo
