#pragma once
// Moving a stored order along its way (待付款 → 待装货 → 运输中 → 已完成), as the carrier's work and the payment
// do. One move, in one transaction:
//   - the order's "outer_status"/"status" and their names, and its transport data: the promised transit hours
//     ("logisticsInfo.expected_arrive_time") once paid, the loading time ("actual_time") when it leaves, the
//     arrival ("real_arrive_time") when it is delivered;
//   - its trace (what "orderTrack/list.do" answers): an entry for each step passed (付款; 装货 and 运输 on
//     leaving; 送达), with track points in real cities along the line, at the move's time (the points passed on
//     the road get times between leaving and arrival);
//   - one message of the member's inbox: a row of the "messages" table with the order's owner, type 1 (运单消息),
//     read 0, created = the move's time in epoch ms, and as body the message dictionary without "id", "read" and
//     "readTime" (those are the row's columns):
//       {"type": 1, "createTime": "yyyy-MM-dd HH:mm:ss", "userAccount": phone, "title": "运单消息",
//        "content": text, "bizKey": orderNo, "bizObject": the order as it stands after the move}
// and, once stored, a push naming the order to the member's connected devices (PushHub).
//
// Call it with the service's lock held (every endpoint handler holds it; other threads take DemoService::lock()).
//   progress::Move m = progress::moveOrder(store, "TN20261213000001", progress::kWaitLoad); // paid
//   progress::Move n = progress::advanceOrder(store, orderNo);                              // one step on
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace demo {

class Store;

namespace progress {

// The outer statuses an order passes, in this order (each is one flag).
constexpr qint64 kWaitPay = 0x80;          // 待付款
constexpr qint64 kWaitLoad = 0x200;        // 待装货
constexpr qint64 kShipping = 0x1000;       // 运输中
constexpr qint64 kCompleted = 0x10000000;  // 已完成

// The status's name ("待付款", ...); empty for any other value.
QString statusName(qint64 outerStatus);
// The status after this one; 0 for 已完成 and unknown values.
qint64 nextStatus(qint64 outerStatus);

struct Move {
    bool ok = false;
    QString error;      // why the order did not move (unknown order, status not later than the current one)
    QVariantMap order;  // the order as stored after the move
    QVariantMap push;   // the payload pushed ({"orderNo", "aps": {"alert", "sound"}})
    int devices = 0;    // connected devices the push reached
};

// Moves the order to `outerStatus`, which must be later than its current one (steps in between are recorded as
// passed at the same time). Nothing changes when it fails. The message and the push are sent only while the
// owner's "orderMsgAlert" setting (运单消息提醒, on unless the member turned it off) is on.
Move moveOrder(Store &store, const QString &orderNo, qint64 outerStatus,
               const QDateTime &at = QDateTime::currentDateTime());
// Moves a paid order one status on (待装货 → 运输中 → 已完成); an unpaid one is refused (only the payment's
// notification pays it, moveOrder()).
Move advanceOrder(Store &store, const QString &orderNo, const QDateTime &at = QDateTime::currentDateTime());

// Seed data: takes a new order (at 待付款) through every status up to `outerStatus` as moves would, the step to
// each status at the matching time of `times` (paid, left, delivered), and answers the trace those steps wrote.
// Nothing is stored, told or pushed; store the order, then its trace with storeTrace().
QVariantList walk(QVariantMap &order, qint64 outerStatus, const QList<QDateTime> &times);
bool storeTrace(Store &store, const QString &orderNo, const QVariantList &trace, const QDateTime &moved);
// When a seeded order placed at `placed` was paid, left and was delivered: hours after the order while that is
// before `now`, else spread over the time since.
QList<QDateTime> seedTimes(const QDateTime &placed, const QDateTime &now);

// The order's trace as "orderTrack/list.do" answers it (the entry 下单 for an order that has not moved yet);
// empty for an unknown order.
QVariantList traceOf(Store &store, const QString &orderNo);
// When the order last moved (its order time while it has not); invalid for an unknown order.
QDateTime lastMoved(Store &store, const QString &orderNo);

} // namespace progress
} // namespace demo
