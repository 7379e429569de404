// Paying an order that waits for payment (outer status 128). "alipay/pay.do", "wxpay/pay.do" and "unionpay/pay.do"
// hand out what each vendor's library needs, each under a new transaction of the vendor (Alipay's "out_trade_no",
// WeChat's prepay id, UnionPay's transaction number) kept as pending: an order text, the WeChat pay request
// fields, a transaction number. Only the vendor's notification ("<vendor>/notify.do", signed with the key the
// vendor and the service share) marks a transaction paid and moves its order on to "待装货"; what the app says
// about a payment changes nothing. A vendor may look up the amount of a transaction it handed out
// ("<vendor>/query.do", signed the same way), as its app shows it on its payment sheet.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <cmath>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DemoSchema.h"
#include "DemoService.h"
#include "DemoStore.h"
#include "OrderProgress.h"

namespace demo {
namespace {

constexpr qint64 kPaymentWaitPay = progress::kWaitPay;
const QString kPending = QStringLiteral("pending");
const QString kPaid = QStringLiteral("paid");

Schema paymentsSchema({QStringLiteral("41-payments"),
                       {QStringLiteral("CREATE TABLE IF NOT EXISTS payments ("
                                       " txn TEXT PRIMARY KEY,"
                                       " vendor TEXT NOT NULL,"
                                       " order_id TEXT NOT NULL REFERENCES orders (id) ON DELETE CASCADE,"
                                       " owner TEXT NOT NULL,"
                                       " amount REAL NOT NULL,"
                                       " state TEXT NOT NULL,"
                                       " created INTEGER NOT NULL DEFAULT 0)")}});

// The key the vendors sign their notifications with: TARN_PAYMENT_NOTIFY_KEY, else one made for the data folder
// (random, in "notify-key", the owner's only), which scripts/run hands to the program in the same variable.
QByteArray notifyKey(const QString &folder)
{
    const QByteArray set = qgetenv("TARN_PAYMENT_NOTIFY_KEY");
    if (!set.isEmpty())
        return set;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("notify-key")));
    QByteArray made(32, '\0');
    QRandomGenerator::system()->generate(made.begin(), made.end());
    made = made.toHex();
    // Made at most once: a second service on the same folder reads the first one's key.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        const bool written = ::write(fd, made.constData(), size_t(made.size())) == made.size();
        ::close(fd);
        if (written)
            return made;
        ::unlink(path.constData());
        qWarning().noquote() << "cannot keep the payment notification key in" << folder;
        return made;
    }
    ::chmod(path.constData(), 0600);
    QFile file(QString::fromLocal8Bit(path));
    const QByteArray kept = file.open(QIODevice::ReadOnly) ? file.read(1024).trimmed() : QByteArray();
    if (!kept.isEmpty())
        return kept;
    qWarning().noquote() << "cannot read the payment notification key in" << folder << "; one for this run only";
    return made;
}

QString weChatAppId()
{
    const QString id = qEnvironmentVariable("TARN_WECHAT_APP_ID");
    return id.isEmpty() ? QStringLiteral("wx5f0c2e9a1d7b3846") : id;
}

QString randomHex(int bytes)
{
    QByteArray raw;
    for (int i = 0; i < bytes; ++i)
        raw.append(char(QRandomGenerator::system()->bounded(256)));
    return QString::fromLatin1(raw.toHex());
}

QString randomDigits(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + int(QRandomGenerator::system()->bounded(10)));
    return digits;
}

double payCents(double value) { return std::round(value * 100) / 100; }


struct Payable {
    QString orderId;
    QString owner;
    double payAmount = 0;
};

// The member's order named by "order_no", when it waits for payment; else the refusal in `refusal`.
std::optional<Payable> payable(Store &store, const Call &call, const Member &member, Answer &refusal)
{
    const QString orderId = call.params.value(QStringLiteral("order_no")).toString().trimmed();
    const QVariantMap row = orderId.isEmpty()
        ? QVariantMap()
        : ownRow(store, Owned::Order, orderId, member.phone, QStringLiteral("body, outer_status"));
    if (row.isEmpty()) {
        refusal = Answer::refuse(QStringLiteral("运单不存在"));
        return std::nullopt;
    }
    if (row.value(QStringLiteral("outer_status")).toLongLong() != kPaymentWaitPay) {
        refusal = Answer::refuse(QStringLiteral("该运单无需付款"));
        return std::nullopt;
    }
    const QVariantMap order = Store::jsonMap(row.value(QStringLiteral("body")));
    return Payable{orderId, member.phone, order.value(QStringLiteral("payAmount")).toDouble()};
}

bool keepPending(Store &store, const QString &txn, const QString &vendor, const Payable &p, double amount)
{
    return store.exec(QStringLiteral("INSERT INTO payments (txn, vendor, order_id, owner, amount, state, created)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {txn, vendor, p.orderId, p.owner, amount, kPending, QDateTime::currentMSecsSinceEpoch()});
}

Answer failedToStart() { return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("支付暂不可用")); }

Answer alipay(Store &store, const Call &call, const Member &member, const QByteArray &key)
{
    Answer refusal;
    const auto p = payable(store, call, member, refusal);
    if (!p)
        return refusal;
    const QString tradeNo = QStringLiteral("AP") + randomHex(12).toUpper();
    // Alipay charges its 1.2 % on top of the amount.
    const double fee = payCents(p->payAmount * 1.012);
    if (!keepPending(store, tradeNo, QStringLiteral("alipay"), *p, fee))
        return failedToStart();
    const QString unsignedText =
        QStringLiteral("partner=\"2088101568358171\"&seller_id=\"pay@tarn.example\"&out_trade_no=\"%1\""
                       "&subject=\"云驼物流运单 %2\"&body=\"运单 %2 运费\"&total_fee=\"%3\""
                       "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\""
                       "&it_b_pay=\"30m\"")
            .arg(tradeNo, p->orderId, QString::number(fee, 'f', 2));
    const QString sign = QString::fromLatin1(
        QMessageAuthenticationCode::hash(unsignedText.toUtf8(), key, QCryptographicHash::Sha256).toBase64(
            QByteArray::Base64UrlEncoding));
    return Answer::ok(unsignedText + QStringLiteral("&sign=\"%1\"&sign_type=\"RSA\"").arg(sign));
}

Answer wxpay(Store &store, const Call &call, const Member &member, const QByteArray &key)
{
    Answer refusal;
    const auto p = payable(store, call, member, refusal);
    if (!p)
        return refusal;
    const QString prepayId = QStringLiteral("wx") + randomHex(14);
    if (!keepPending(store, prepayId, QStringLiteral("wxpay"), *p, payCents(p->payAmount)))
        return failedToStart();
    const QString nonce = randomHex(16);
    const qint64 timestamp = QDateTime::currentSecsSinceEpoch();
    const QString toSign = QStringLiteral("appid=%1&noncestr=%2&package=Sign=WXPay&partnerid=1900000109"
                                          "&prepayid=%3&timestamp=%4")
                               .arg(weChatAppId(), nonce, prepayId)
                               .arg(timestamp);
    const QString sign = QString::fromLatin1(
        QMessageAuthenticationCode::hash(toSign.toUtf8(), key, QCryptographicHash::Sha256).toHex().toUpper());
    return Answer::ok(QVariantMap{{"appid", weChatAppId()}, {"partnerid", "1900000109"}, {"prepayid", prepayId},
                                  {"noncestr", nonce}, {"timestamp", timestamp}, {"package", "Sign=WXPay"},
                                  {"sign", sign}});
}

Answer unionpay(Store &store, const Call &call, const Member &member)
{
    Answer refusal;
    const auto p = payable(store, call, member, refusal);
    if (!p)
        return refusal;
    const QString tn = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + randomDigits(7);
    // The bank charges its 0.5 % on top of the amount.
    if (!keepPending(store, tn, QStringLiteral("unionpay"), *p, payCents(p->payAmount * 1.005)))
        return failedToStart();
    return Answer::ok(tn);
}

// A vendor's notification of a paid transaction. Refused unless its signature is the vendor's; a transaction
// this service did not hand out to that vendor is unknown. Repeated notifications change nothing more.
// Whether the call's "sign" is the vendor's over "<vendor>|<transaction>|<word>".
bool signedByVendor(const Call &call, const QString &vendor, const QString &txn, const QString &word,
                    const QByteArray &key)
{
    const QByteArray sign = call.params.value(QStringLiteral("sign")).toString().toLatin1();
    const QByteArray expected =
        QMessageAuthenticationCode::hash((vendor + u'|' + txn + u'|' + word).toUtf8(), key, QCryptographicHash::Sha256)
            .toHex();
    // Compared in full whatever differs first, so the time says nothing about the signature.
    bool same = sign.size() == expected.size();
    for (qsizetype i = 0; i < expected.size(); ++i)
        same &= i < sign.size() && sign.at(i) == expected.at(i);
    return same;
}

Answer badSignature() { return Answer::fail(QStringLiteral("QZ40300"), QStringLiteral("签名错误")); }

Answer notify(Store &store, const Call &call, const QString &vendor, const QByteArray &key)
{
    const QString txn = call.params.value(QStringLiteral("transaction")).toString();
    const QString tradeStatus = call.params.value(QStringLiteral("trade_status")).toString();
    if (!signedByVendor(call, vendor, txn, tradeStatus, key))
        return badSignature();
    const auto rows = store.select(QStringLiteral("SELECT order_id, state FROM payments WHERE txn = ? AND vendor = ?"),
                                   {txn, vendor});
    if (rows.isEmpty())
        return Answer::refuse(QStringLiteral("交易不存在"));
    if (tradeStatus != QLatin1String("SUCCESS") || rows.first().value(QStringLiteral("state")).toString() == kPaid)
        return Answer::ok();
    const QString orderId = rows.first().value(QStringLiteral("order_id")).toString();
    if (!store.exec(QStringLiteral("UPDATE payments SET state = ? WHERE txn = ?"), {kPaid, txn}))
        return Answer::fail(QStringLiteral("QZ50000"), QStringLiteral("处理失败"));
    // Paid: the order moves on with its trace, an inbox message and a push (unless it already has).
    const progress::Move move = progress::moveOrder(store, orderId, progress::kWaitLoad);
    if (!move.ok)
        qInfo().noquote() << "paid order" << orderId << "not moved:" << move.error;
    return Answer::ok();
}

// The amount of a transaction the vendor handed out, signed over "<vendor>|<transaction>|QUERY".
Answer query(Store &store, const Call &call, const QString &vendor, const QByteArray &key)
{
    const QString txn = call.params.value(QStringLiteral("transaction")).toString();
    if (!signedByVendor(call, vendor, txn, QStringLiteral("QUERY"), key))
        return badSignature();
    const auto rows =
        store.select(QStringLiteral("SELECT amount FROM payments WHERE txn = ? AND vendor = ?"), {txn, vendor});
    if (rows.isEmpty())
        return Answer::refuse(QStringLiteral("交易不存在"));
    return Answer::ok(QVariantMap{
        {QStringLiteral("amount"), QString::number(rows.first().value(QStringLiteral("amount")).toDouble(), 'f', 2)}});
}

void registerPayments(DemoService &service)
{
    Store *store = &service.store();
    const QByteArray key = notifyKey(store->folder());
    const QList<ObjectField> order{{QStringLiteral("order_no"), Owned::Order}};
    service.addForMember(
        QStringLiteral("alipay/pay.do"),
        [store, key](const Call &call, const Member &member) { return alipay(*store, call, member, key); }, order);
    service.addForMember(
        QStringLiteral("wxpay/pay.do"),
        [store, key](const Call &call, const Member &member) { return wxpay(*store, call, member, key); }, order);
    service.addForMember(QStringLiteral("unionpay/pay.do"), unionpay, order);
    for (const QString &vendor : {QStringLiteral("alipay"), QStringLiteral("wxpay"), QStringLiteral("unionpay")}) {
        service.add(vendor + QStringLiteral("/notify.do"),
                    [store, vendor, key](const Call &call) { return notify(*store, call, vendor, key); });
        service.add(vendor + QStringLiteral("/query.do"),
                    [store, vendor, key](const Call &call) { return query(*store, call, vendor, key); });
    }
}

Module paymentsModule(registerPayments);

} // namespace
} // namespace demo
