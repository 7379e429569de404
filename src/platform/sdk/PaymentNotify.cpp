#include "platform/sdk/PaymentNotify.h"

#include "platform/foundation/Settings.h"
#include "platform/sdk/CallLog.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace sdk {

namespace {
constexpr int kTimeoutMs = 10000;
const QString kTradeSuccess = QStringLiteral("SUCCESS");

// The vendor's own connection: no cookie of the program's session goes with a notification. Made on first use
// and kept for the process, as the program's own network access is.
QNetworkAccessManager *vendorNetwork()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager;
    return manager;
}

// Keeps what the reply answers, up to the bound: past it the reply is cut off and fails.
std::shared_ptr<QByteArray> boundAnswer(QNetworkReply *reply)
{
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
        body->append(reply->read(PaymentNotify::kMaxAnswerBytes + 1 - body->size()));
        if (body->size() > PaymentNotify::kMaxAnswerBytes) {
            body->clear();
            reply->abort();
        }
    });
    return body;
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
        break;
    }
    return QStringLiteral("unionpay");
}

QUrl PaymentNotify::vendorUrl(PaymentVendor vendor, const QString &call)
{
    QString base = fd::Settings::value("TARN_PAYMENT_NOTIFY_BASE_URL");
    if (base.isEmpty())
        base = fd::Settings::value("TARN_API_BASE_URL");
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
        if (done)
            QTimer::singleShot(0, vendorNetwork(), std::move(done));
        return;
    }

    const auto field = [](const char *key, const QString &value) {
        return QByteArray(key) + '=' + QUrl::toPercentEncoding(value);
    };
    const QByteArray body = field("transaction", transaction) + '&' + field("trade_status", kTradeSuccess) + '&'
                            + field("sign", sign(name, transaction, kTradeSuccess));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = vendorNetwork()->post(request, body);
    boundAnswer(reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, name, done = std::move(done)] {
        if (reply->error() != QNetworkReply::NoError)
            qInfo().noquote() << name << "payment notification failed:" << reply->errorString();
        reply->deleteLater();
        if (done)
            done();
    });
}

void PaymentNotify::queryAmount(PaymentVendor vendor, const QString &transaction, QObject *context,
                                std::function<void(const QString &)> done)
{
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
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = vendorNetwork()->get(request);
    const std::shared_ptr<QByteArray> body = boundAnswer(reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, body, done = std::move(done)] {
        QString amount;
        if (reply->error() == QNetworkReply::NoError) {
            body->append(reply->read(kMaxAnswerBytes + 1 - body->size()));
            const QJsonObject answer = QJsonDocument::fromJson(*body).object();
            if (body->size() <= kMaxAnswerBytes && answer.value(QStringLiteral("status")).toString() == u"QZ00000")
                amount = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("amount")).toString();
        }
        if (done)
            done(amount);
    });
}

} // namespace sdk
