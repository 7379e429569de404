// Endpoints of the member centre: the unread count ("message/stat.do"), the avatar ("member/saveAvatar.do"), the
// password change ("member/editPassword.do", proven by the SMS code sent to the phone; it ends the member's other
// sessions), feedback ("advise/save.do", kept) and the message settings ("messageConfig/get.do",
// "messageConfig/save.do", one record per member). Everything is kept in the demo database.
#include <QJsonDocument>
#include <QMetaType>
#include <QRegularExpression>
#include <QUuid>

#include "Accounts.h"
#include "DemoSchema.h"
#include "DemoService.h"
#include "DemoSessions.h"
#include "DemoStore.h"

namespace demo {
namespace {

// Lengths here are counted in QString UTF-16 units, as size() returns them.
constexpr int kMaxAvatarChars = 512;
constexpr int kMaxAdviceContentChars = 2000;
constexpr int kMaxAdviceFieldChars = 100;

// Both tables use CREATE TABLE IF NOT EXISTS, so running the schema again leaves existing data
// alone. advice.created holds a running counter set by saveAdvice, not a time. message_configs has
// owner as primary key, which keeps one record per member, and its public id is unique.
Schema memberCentreSchema({QStringLiteral("20-member-centre"),
                           {QStringLiteral("CREATE TABLE IF NOT EXISTS advice ("
                                           " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                           " owner TEXT NOT NULL DEFAULT '',"
                                           " phone TEXT NOT NULL, email TEXT NOT NULL, content TEXT NOT NULL,"
                                           " created INTEGER NOT NULL DEFAULT 0)"),
                            QStringLiteral("CREATE TABLE IF NOT EXISTS message_configs ("
                                           " owner TEXT PRIMARY KEY,"
                                           " id TEXT NOT NULL UNIQUE,"
                                           " orderMsgAlert INTEGER NOT NULL DEFAULT 1,"
                                           " systemMsgAlert INTEGER NOT NULL DEFAULT 1,"
                                           " promotionMsgAlert INTEGER NOT NULL DEFAULT 0)")}});

// The one answer every failed store write in this file gives.
Answer storeFailed() { return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("保存失败")); }

bool isMobileNumber(const QString &phone)
{
    // Anchored at both ends. The number opens with 13, 14, 15, 17 or 18 plus one digit and ends in
    // eight digits: "13800138000" passes, "19912345678" and "1380013800" fail.
    static const QRegularExpression rule(
        QStringLiteral("^(((13[0-9]{1})|(15[0-9]{1})|(14[0-9]{1})|(17[0-9]{1})|(18[0-9]{1}))+\\d{8})$"));
    return rule.match(phone).hasMatch();
}

// A member map without "phone", such as what memberOf gives a caller without a session, yields an
// empty text here.
QString memberPhoneOf(const QVariantMap &member) { return member.value(QStringLiteral("phone")).toString(); }

// A text as the database keeps it: never NULL.
QString stored(const QString &text) { return text.isNull() ? QString(QLatin1String("")) : text; }

// The JSON body's text at `key`; a value that is not text (or missing) gives "".
QString jsonText(const Call &call, const char *key)
{
    // call.json that is not an object converts to an empty map, so every key reads as missing.
    const QVariant value = call.json.toMap().value(QString::fromLatin1(key));
    // Only JSON strings count: {"phone": 13800138000} as a number gives "" rather than its digits.
    return stored(value.metaType().id() == QMetaType::QString ? value.toString() : QString());
}

Answer messageStat(Store &store, const Call &, const Member &member)
{
    QVariantList stats;
    // One row per message type of the member, in ascending type order. The CASE sum counts the
    // rows with read = 0.
    const auto rows = store.select(QStringLiteral("SELECT type, SUM(CASE WHEN read = 0 THEN 1 ELSE 0 END) AS unread,"
                                                  " MAX(created) AS latest FROM messages WHERE owner = ?"
                                                  " GROUP BY type ORDER BY type"),
                                   {member.phone});
    for (const QVariantMap &row : rows) {
        QVariantMap stat{{QStringLiteral("type"), row.value(QStringLiteral("type")).toLongLong()},
                         {QStringLiteral("unreadCount"), row.value(QStringLiteral("unread")).toLongLong()}};
        // A second query per type fetches its newest message. When two share a created time, the
        // higher id wins.
        const auto latest = store.select(
            QStringLiteral("SELECT id, read, body FROM messages WHERE owner = ? AND type = ?"
                           " ORDER BY created DESC, id DESC LIMIT 1"),
            {member.phone, row.value(QStringLiteral("type"))});
        // A body that does not parse to a JSON object leaves lastMsg out. The type's count is
        // still listed.
        const QVariant last = latest.isEmpty()
                                  ? QVariant()
                                  : QJsonDocument::fromJson(latest.first().value(QStringLiteral("body")).toByteArray())
                                        .toVariant();
        if (last.metaType().id() == QMetaType::QVariantMap) {
            QVariantMap message = last.toMap();
            // id and read come from the columns and overwrite any keys of the same name stored in
            // the body.
            message.insert(QStringLiteral("id"), latest.first().value(QStringLiteral("id")).toString());
            message.insert(QStringLiteral("read"), latest.first().value(QStringLiteral("read")).toInt() != 0);
            stat.insert(QStringLiteral("lastMsg"), message);
        }
        stats.append(stat);
    }
    return Answer::ok(stats);
}

Answer saveAvatar(const Call &call, const Member &member)
{
    const QString avatar = call.params.value(QStringLiteral("avatar")).toString().trimmed();
    // Only a web address of reasonable length: the app loads it as a picture.
    if (avatar.isEmpty() || avatar.size() > kMaxAvatarChars
        || !(avatar.startsWith(QLatin1String("http://")) || avatar.startsWith(QLatin1String("https://"))))
        return Answer::refuse(QStringLiteral("头像地址不正确"));
    // The account record is read afresh, not taken from the session's copy, so only the avatar
    // changes and the other fields are kept as stored.
    auto &accounts = Accounts::instance();
    QVariantMap stored = accounts.member(member.phone);
    // A session outliving its member's account is no member's.
    if (stored.isEmpty())
        return Answer::notLoggedIn();
    stored.insert(QStringLiteral("avatar"), avatar);
    accounts.updateMember(member.phone, stored);
    // The session copy is refreshed from the record as re-read after the update, so later calls in
    // the session see the new avatar.
    Sessions::instance().update(member.phone, accounts.member(member.phone));
    return Answer::ok();
}

Answer editPassword(const Call &call)
{
    const QString phone = call.params.value(QStringLiteral("phone")).toString().trimmed();
    const QString password = call.params.value(QStringLiteral("password")).toString();
    const QString code = call.params.value(QStringLiteral("verifyCode")).toString().trimmed();
    // The checks that need no account run first: format, then a code present, then a password
    // present, then the password rule. Only then is the code checked.
    if (!isMobileNumber(phone))
        return Answer::fail(QStringLiteral("QZ10003"), QStringLiteral("手机号码格式不正确"));
    if (code.isEmpty())
        return Answer::refuse(QStringLiteral("请输入手机验证码"));
    if (password.isEmpty())
        return Answer::refuse(QStringLiteral("请输入新密码"));
    // passwordRefusal gives the reason a password is not accepted, or empty text when it is.
    if (const QString refusal = Accounts::passwordRefusal(password); !refusal.isEmpty())
        return Answer::refuse(refusal);
    auto &accounts = Accounts::instance();
    // The code first: only whoever holds the phone learns whether it belongs to a member.
    if (!accounts.takeCode(phone, code))
        return Answer::fail(QStringLiteral("QZ10006"), QStringLiteral("验证码错误"));
    if (!accounts.exists(phone))
        return Answer::fail(QStringLiteral("QZ10009"), QStringLiteral("该手机号码未注册"));
    // A failed write ends the call here, before any session is touched.
    if (!accounts.setPassword(phone, password))
        return storeFailed();
    // Logins of the old password end; a failed-login count of the old one is forgotten.
    Sessions::instance().closeOthers(phone, call);
    accounts.loginSucceeded(phone);
    return Answer::ok();
}

Answer saveAdvice(Store &store, const Call &call)
{
    // A body that is not a JSON object gets the same answer as empty content.
    if (call.json.metaType().id() != QMetaType::QVariantMap)
        return Answer::refuse(QStringLiteral("请输入反馈内容"));
    const QString phone = jsonText(call, "phone").trimmed();
    const QString email = jsonText(call, "email").trimmed();
    const QString content = jsonText(call, "content").trimmed();
    if (content.isEmpty())
        return Answer::refuse(QStringLiteral("请输入反馈内容"));
    if (content.size() > kMaxAdviceContentChars)
        return Answer::refuse(QStringLiteral("反馈内容不能超过2000个字"));
    // Phone and email may each be empty; only their length is capped here.
    if (phone.size() > kMaxAdviceFieldChars || email.size() > kMaxAdviceFieldChars)
        return Answer::refuse(QStringLiteral("联系方式过长"));
    // An address one can write back to: a name, "@" and a domain, without spaces.
    static const QRegularExpression emailRule(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
    if (!email.isEmpty() && !emailRule.match(email).hasMatch())
        return Answer::refuse(QStringLiteral("邮箱格式不正确"));
    // Anyone may send feedback; a logged-in member's is kept under the member.
    const QString owner = stored(memberPhoneOf(Sessions::instance().memberOf(call)));
    // A counter, not a clock: the first advice gets 1 and each later one the highest so far plus
    // one.
    const qint64 created = store.value(QStringLiteral("SELECT COALESCE(MAX(created), 0) + 1 FROM advice")).toLongLong();
    if (!store.exec(QStringLiteral("INSERT INTO advice (owner, phone, email, content, created) VALUES (?, ?, ?, ?, ?)"),
                    {owner, stored(phone), stored(email), content, created}))
        return storeFailed();
    return Answer::ok();
}

QVariantMap configOf(const QVariantMap &row)
{
    // The integer flags become booleans. The owner column is left out of the answer.
    return {{QStringLiteral("id"), row.value(QStringLiteral("id")).toString()},
            {QStringLiteral("orderMsgAlert"), row.value(QStringLiteral("orderMsgAlert")).toInt() != 0},
            {QStringLiteral("systemMsgAlert"), row.value(QStringLiteral("systemMsgAlert")).toInt() != 0},
            {QStringLiteral("promotionMsgAlert"), row.value(QStringLiteral("promotionMsgAlert")).toInt() != 0}};
}

// The member's record, made with the defaults on first use; empty when the store fails.
QVariantMap configRow(Store &store, const QString &owner)
{
    auto rows = store.select(QStringLiteral("SELECT * FROM message_configs WHERE owner = ?"), {owner});
    if (rows.isEmpty()) {
        // Id128 is 32 hex digits without braces, so the id is "MC" followed by their first 12, in
        // upper case.
        const QString id = QStringLiteral("MC") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        // OR IGNORE keeps a record that already exists for this owner. The result is not checked
        // here; the select after it decides what is returned.
        store.exec(QStringLiteral("INSERT OR IGNORE INTO message_configs (owner, id) VALUES (?, ?)"), {owner, id});
        rows = store.select(QStringLiteral("SELECT * FROM message_configs WHERE owner = ?"), {owner});
    }
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

Answer getMessageConfig(Store &store, const Call &, const Member &member)
{
    // A first read creates the member's record with the defaults (order and system alerts on,
    // promotions off).
    const QVariantMap row = configRow(store, member.phone);
    return row.isEmpty() ? storeFailed() : Answer::ok(configOf(row));
}

Answer saveMessageConfig(Store &store, const Call &call, const Member &member)
{
    if (call.json.metaType().id() != QMetaType::QVariantMap)
        return Answer::refuse(QStringLiteral("设置不正确"));
    const QVariantMap body = call.json.toMap();
    const QString &owner = member.phone;
    // Made before the ownership check, so a member's own id can be found even on their very first
    // save.
    const QVariantMap row = configRow(store, owner);
    if (row.isEmpty())
        return storeFailed();
    // Only the member's own record: another id is answered as unknown. A body without "id" means the own one.
    const QVariant id = body.value(QStringLiteral("id"));
    if (id.isValid() && !owns(store, Owned::MessageConfig, id.toString(), owner))
        return Answer::refuse(QStringLiteral("设置不存在"));
    QVariantList flags;
    // All three flags are required and must be JSON booleans: {"orderMsgAlert": 1} or "true" is
    // refused. One bad flag refuses the whole save before anything is written.
    for (const char *key : {"orderMsgAlert", "systemMsgAlert", "promotionMsgAlert"}) {
        const QVariant flag = body.value(QString::fromLatin1(key));
        if (flag.metaType().id() != QMetaType::Bool)
            return Answer::refuse(QStringLiteral("设置不正确"));
        flags.append(flag.toBool() ? 1 : 0);
    }
    // The UPDATE is keyed by owner, not by the id in the body, so only the caller's record can
    // change.
    if (!store.exec(QStringLiteral("UPDATE message_configs SET orderMsgAlert = ?, systemMsgAlert = ?,"
                                   " promotionMsgAlert = ? WHERE owner = ?"),
                    {flags.at(0), flags.at(1), flags.at(2), owner}))
        return storeFailed();
    return Answer::ok(configOf(configRow(store, owner)));
}

void registerMemberCentre(DemoService &service)
{
    // saveAdvice is registered with add, not addForMember, so the lambda carries the store itself.
    Store *store = &service.store();
    service.addForMember(QStringLiteral("message/stat.do"), messageStat);
    service.addForMember(QStringLiteral("member/saveAvatar.do"), saveAvatar);
    // Hashing must not hold up every other request; the accounts keep themselves safe.
    service.add(QStringLiteral("member/editPassword.do"), editPassword, DemoService::Locking::Own);
    service.add(QStringLiteral("advise/save.do"), [store](const Call &call) { return saveAdvice(*store, call); });
    service.addForMember(QStringLiteral("messageConfig/get.do"), getMessageConfig);
    service.addForMember(QStringLiteral("messageConfig/save.do"), saveMessageConfig,
                         {{QStringLiteral("id"), Owned::MessageConfig}});
}

Module memberCentreModule(registerMemberCentre);

} // namespace
} // namespace demo
