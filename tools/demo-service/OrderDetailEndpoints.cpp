// One order of the logged-in member: "order/get.do" answers it as stored, "orderTrack/list.do" its trace (see
// OrderProgress.h). Another member's order, or an unknown number, is refused alike, so that order numbers tell a
// caller nothing. "admin/advance.do" (POST "orderNo", from this machine only) moves a paid order one status on, as
// scripts/demo-advance does; an unpaid one is refused with a "desc" that says why.
#include <httplib.h>


#include "DemoService.h"
#include "DemoStore.h"
#include "OrderProgress.h"

namespace demo {
namespace {

Answer noSuchOrder() { return Answer::fail(QStringLiteral("QZ10004"), QStringLiteral("运单不存在")); }

// The member's order with the call's "orderNo"; empty when it is not the member's.
QVariantMap ownOrder(Store &store, const Call &call, const QString &owner)
{
    const QString orderNo = call.params.value(QStringLiteral("orderNo")).toString().trimmed();
    if (orderNo.isEmpty() || orderNo.size() > 64)
        return {};
    const QVariant body
        = ownRow(store, Owned::Order, orderNo, owner, QStringLiteral("body")).value(QStringLiteral("body"));
    if (!body.isValid())
        return {};
    return Store::jsonMap(body);
}

Answer get(Store &store, const Call &call, const Member &member)
{
    const QVariantMap order = ownOrder(store, call, member.phone);
    return order.isEmpty() ? noSuchOrder() : Answer::ok(order);
}

Answer trackList(Store &store, const Call &call, const Member &member)
{
    const QVariantMap order = ownOrder(store, call, member.phone);
    if (order.isEmpty())
        return noSuchOrder();
    return Answer::ok(progress::traceOf(store, order.value(QStringLiteral("id")).toString()));
}

bool fromThisMachine(const Call &call)
{
    const std::string &peer = call.request.remote_addr;
    return peer == "127.0.0.1" || peer == "::1" || peer == "::ffff:127.0.0.1";
}

Answer advance(Store &store, const Call &call)
{
    if (!fromThisMachine(call))
        return Answer::fail(QStringLiteral("QZ40300"), QStringLiteral("无权访问"));
    if (call.request.method != "POST")
        return Answer::fail(QStringLiteral("QZ40500"), QStringLiteral("请求方式有误"));
    const QString orderNo = call.params.value(QStringLiteral("orderNo")).toString().trimmed();
    const progress::Move move = progress::advanceOrder(store, orderNo);
    if (!move.ok)
        return Answer::fail(QStringLiteral("QZ10001"), move.error);
    return Answer::ok(QVariantMap{{"orderNo", orderNo},
                                  {"outer_status", move.order.value("outer_status")},
                                  {"outer_status_name", move.order.value("outer_status_name")},
                                  {"devices", move.devices}});
}

void registerOrderDetail(DemoService &service)
{
    Store *store = &service.store();
    const QList<ObjectField> order{{QStringLiteral("orderNo"), Owned::Order}};
    service.addForMember(QStringLiteral("order/get.do"), get, order);
    service.addForMember(QStringLiteral("orderTrack/list.do"), trackList, order);
    service.add(QStringLiteral("admin/advance.do"), [store](const Call &call) { return advance(*store, call); });
}

Module orderDetailModule(registerOrderDetail);

} // namespace
} // namespace demo
