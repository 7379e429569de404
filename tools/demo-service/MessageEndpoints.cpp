// The member's inbox: "message/my.do" pages the logged-in member's messages of one "type", newest first, each
// about an order ("bizKey") that it carries as it stands now ("bizObject"); "message/read.do" marks the member's
// messages named in "ids" (numbers joined with ",") as read; ids of other members' messages change nothing. The
// messages are written when orders move (submission, payment, loading, delivery); the seed gives the first demo
// account the history of its newest delivered orders, the latest of it unread.
#include <QDateTime>
#include <QStringList>

#include "Accounts.h"
#include "DemoSchema.h"
#include "DemoService.h"
#include "Paging.h"
#include "DemoStore.h"
#include "OrderProgress.h"

namespace demo {
namespace {

constexpr qint64 kOrderMessages = 1;
constexpr qint64 kMaxRows = 100;
constexpr int kMaxIds = 500;
const QString kMessageDemoOwner = QString::fromLatin1(Accounts::kDemoPhone);
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");



// --- seed -------------------------------------------------------------------------------------------------------

bool seedOrderMessages(Store &store)
{
    // The history of the three newest delivered orders of the demo account; the newest order's all unread and the
    // delivery of the next one too.
    const QList<QVariantMap> orders = store.select(
        QStringLiteral("SELECT id, order_time FROM orders WHERE owner = ? AND (outer_status & ?) != 0"
                       " ORDER BY order_time DESC LIMIT 3"),
        {kMessageDemoOwner, progress::kCompleted});
    struct Step {
        qint64 hoursAfter;
        const char *text;
    };
    const Step steps[] = {
        {0, "您的运单%1已提交成功, 等待付款。"},
        {1, "您的运单%1已付款成功, 等待装货。"},
        {20, "您的运单%1已装货, 正在运输途中。"},
        {60, "您的运单%1已送达, 请对本次服务进行评价。"},
    };
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Oldest first, so the ids rise with the time.
    for (qsizetype n = orders.size() - 1; n >= 0; --n) {
        const QString orderNo = orders[n].value(QStringLiteral("id")).toString();
        const qint64 ordered = orders[n].value(QStringLiteral("order_time")).toLongLong();
        int index = 0;
        for (const Step &step : steps) {
            const bool unread = n == 0 || (n == 1 && index == 3);
            const qint64 created = qMin(now, ordered + step.hoursAfter * 3600 * 1000);
            const QVariantMap body{{"title", QStringLiteral("运单消息")},
                                   {"content", QString::fromUtf8(step.text).arg(orderNo)},
                                   {"bizKey", orderNo},
                                   {"userAccount", kMessageDemoOwner}};
            if (!store.exec(QStringLiteral("INSERT INTO messages (owner, type, read, created, body)"
                                           " VALUES (?, ?, ?, ?, ?)"),
                            {kMessageDemoOwner, kOrderMessages, unread ? 0 : 1, created, Store::jsonText(body)}))
                return false;
            ++index;
        }
    }
    return true;
}

// After the delivered orders it tells about.
Schema orderMessagesSchema({QStringLiteral("41-order-messages"), {}, seedOrderMessages});

// --- endpoints --------------------------------------------------------------------------------------------------

qint64 numberParam(const Call &call, const char *key, qint64 fallback)
{
    bool ok = false;
    const qint64 value = call.params.value(QString::fromLatin1(key)).toString().trimmed().toLongLong(&ok);
    return ok ? value : fallback;
}

QString dateText(qint64 msecs) { return QDateTime::fromMSecsSinceEpoch(msecs).toString(kDateFormat); }

Answer my(Store &store, const Call &call, const Member &member)
{
    const QString &owner = member.phone;
    const Paging paging = Paging::of(call, 20, kMaxRows);
    const qint64 type = numberParam(call, "type", kOrderMessages);
    const qint64 records =
        store.value(QStringLiteral("SELECT COUNT(*) FROM messages WHERE owner = ? AND type = ?"), {owner, type})
            .toLongLong();
    const QList<QVariantMap> found = store.select(
        QStringLiteral("SELECT id, type, read, created, body FROM messages WHERE owner = ? AND type = ?"
                       " ORDER BY created DESC, id DESC LIMIT ? OFFSET ?"),
        {owner, type, paging.rows, paging.offset()});
    QVariantList messages;
    for (const QVariantMap &row : found) {
        QVariantMap message = Store::jsonMap(row.value(QStringLiteral("body")));
        message.insert(QStringLiteral("id"), row.value(QStringLiteral("id")).toString());
        message.insert(QStringLiteral("type"), row.value(QStringLiteral("type")).toLongLong());
        message.insert(QStringLiteral("read"), row.value(QStringLiteral("read")).toInt() != 0);
        message.insert(QStringLiteral("createTime"), dateText(row.value(QStringLiteral("created")).toLongLong()));
        // The order as it stands now, when it is still the member's.
        const QString orderNo = message.value(QStringLiteral("bizKey")).toString();
        const QVariant order
            = ownRow(store, Owned::Order, orderNo, owner, QStringLiteral("body")).value(QStringLiteral("body"));
        if (order.isValid())
            message.insert(QStringLiteral("bizObject"), Store::jsonMap(order));
        messages << message;
    }
    return Answer::ok(paging.answer(paging.pagesOf(records), records, messages));
}

Answer read(Store &store, const Call &call, const Member &member)
{
    const QStringList parts =
        call.params.value(QStringLiteral("ids")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > kMaxIds)
        return Answer::refuse(QStringLiteral("参数有误"));
    QVariantList ids;
    for (const QString &part : parts) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            return Answer::refuse(QStringLiteral("参数有误"));
        ids << id;
    }
    const QString readTime = dateText(QDateTime::currentMSecsSinceEpoch());
    const bool done = store.transaction([&] {
        for (const QVariant &id : ids) {
            const QVariantMap row = ownRow(store, Owned::Message, id, member.phone, QStringLiteral("body, read"));
            if (row.isEmpty() || row.value(QStringLiteral("read")).toInt() != 0)
                continue;
            QVariantMap body = Store::jsonMap(row.value(QStringLiteral("body")));
            body.insert(QStringLiteral("readTime"), readTime);
            // The member's own, found just now in this transaction.
            if (!store.exec(QStringLiteral("UPDATE messages SET read = 1, body = ? WHERE id = ?"),
                            {Store::jsonText(body), id}))
                return false;
        }
        return true;
    });
    return done ? Answer::ok() : Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("服务器内部错误"));
}

void registerMessages(DemoService &service)
{
    service.addForMember(QStringLiteral("message/my.do"), my);
    service.addForMember(QStringLiteral("message/read.do"), read, {{QStringLiteral("ids"), Owned::Message}});
}

Module messagesModule(registerMessages);

} // namespace
} // namespace demo
