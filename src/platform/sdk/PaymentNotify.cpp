/*
 * Signs and sends the vendor's side of a payment to the merchant's service. vendorName and
 * vendorUrl build the address from the settings, sign makes the HMAC over the vendor name,
 * transaction and status, and send and queryAmount hand the request to VendorCall. Both calls
 * check TARN_PAYMENT_NOTIFY_KEY first; when it is unset they skip the network and still answer
 * their callback later on the event loop. Answers are read up to kMaxAnswerBytes.
 */
#include "platform/sdk/PaymentNotify.h"

#include "platform/foundation/Settings.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/VendorCall.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

namespace sdk {

namespace {
// Sent as trade_status and signed with the same text, so the body and the signature agree.
const QString kTradeSuccess = QStringLiteral("SUCCESS");

// The amount in a look-up's answer, empty when the service does not know the transaction.
QString knownAmount(const QByteArray &body)
{
    // A body that is not a JSON object gives an empty object, whose status fails the check below
    // and so yields an empty amount.
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    if (answer.value(QStringLiteral("status")).toString() != u"QZ00000")
        return QString();
    return answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("amount")).toString();
}
} // namespace

QString PaymentNotify::vendorName(PaymentVendor vendor)
{
    switch (vendor) {
    case PaymentVendor::Alipay:
        return QStringLiteral("alipay");
    case PaymentVendor::WeChat:
        return QStringLiteral("wxpay");
    case PaymentVendor::UnionPay:
        // UnionPay, and any value outside the three, fall through to the name after the switch.
        break;
    }
    return QStringLiteral("unionpay");
}

QUrl PaymentNotify::vendorUrl(PaymentVendor vendor, const QString &call)
{
    QString base = fd::Settings::value("TARN_PAYMENT_NOTIFY_BASE_URL");
    if (base.isEmpty())
        base = fd::Settings::value("TARN_API_BASE_URL");
    // Every trailing slash is removed, so exactly one slash separates the base from the vendor
    // name whether the setting ends in none, one or several.
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + u'/' + vendorName(vendor) + u'/' + call);
}

QUrl PaymentNotify::notifyUrl(PaymentVendor vendor)
{
    return vendorUrl(vendor, QStringLiteral("notify.do"));
}

QString PaymentNotify::sign(const QString &vendor, const QString &transaction, const QString &tradeStatus)
{
    const QByteArray key = fd::Settings::value("TARN_PAYMENT_NOTIFY_KEY").toUtf8();
    // A WeChat notification of transaction T signs "wxpay|T|SUCCESS"; queryAmount passes "QUERY"
    // as the status instead.
    const QByteArray message = (vendor + u'|' + transaction + u'|' + tradeStatus).toUtf8();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toHex());
}

void PaymentNotify::send(PaymentVendor vendor, const QString &transaction, std::function<void()> done)
{
    const QString name = vendorName(vendor);
    const QUrl url = notifyUrl(vendor);
    CallLog::instance().record(QStringLiteral("PaymentNotify.send"), {{QStringLiteral("vendor"), name}});
    // There is no built-in key: a notification signed with a key everyone knows would prove nothing.
    if (fd::Settings::value("TARN_PAYMENT_NOTIFY_KEY").isEmpty()) {
        qInfo().noquote() << name << "payment not notified: TARN_PAYMENT_NOTIFY_KEY is not set";
        // Queued rather than called, so done runs after send returns, just as it does on the
        // network path.
        if (done)
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(done));
        return;
    }

    const auto field = [](const char *key, const QString &value) {
        return QByteArray(key) + '=' + QUrl::toPercentEncoding(value);
    };
    const QByteArray body = field("transaction", transaction) + '&' + field("trade_status", kTradeSuccess) + '&'
                            + field("sign", sign(name, transaction, kTradeSuccess));
    const VendorRequest request{url, "application/x-www-form-urlencoded", body};
    VendorCall::start(request, kMaxAnswerBytes,
                      [name, done = std::move(done)](bool ok, const QByteArray &, const QString &error) {
                          // A failed call is only logged; done still runs, so the return to the
                          // application follows either way.
                          if (!ok)
                              qInfo().noquote() << name << "payment notification failed:" << error;
                          if (done)
                              done();
                      });
}

void PaymentNotify::queryAmount(PaymentVendor vendor, const QString &transaction, QObject *context,
                                std::function<void(const QString &)> done)
{
    // Without a context nothing is queued and done never runs.
    if (!context)
        return;
    if (fd::Settings::value("TARN_PAYMENT_NOTIFY_KEY").isEmpty() || transaction.isEmpty()) {
        if (done)
            QTimer::singleShot(0, context, [done] { done(QString()); });
        return;
    }
    const QString name = vendorName(vendor);
    QUrl url = vendorUrl(vendor, QStringLiteral("query.do"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("transaction"), transaction);
    query.addQueryItem(QStringLiteral("sign"), sign(name, transaction, QStringLiteral("QUERY")));
    url.setQuery(query);
    // Guards against the context being destroyed while the call is out; the answer is then
    // dropped.
    const QPointer<QObject> asking(context);
    VendorCall::start({url, {}, {}}, kMaxAnswerBytes,
                      [asking, done = std::move(done)](bool ok, const QByteArray &body, const QString &) {
                          // A failed call and an unknown transaction both give done an empty text.
                          if (asking && done)
                              done(ok ? knownAmount(body) : QString());
                      });
}

} // namespace sdk
