#include "platform/sdk/PaymentNotify.h"

#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/CallLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

namespace sdk {

namespace {
constexpr int kTimeoutMs = 10000;
const QString kTradeSuccess = QStringLiteral("SUCCESS");

// One call to the merchant's service from the vendor's side, on a network access of its own that goes with the
// call, so that no cookie of the program's session goes along. `ended` gets whether the call succeeded and the
// answer, at most the bound; a call cut off is aborted, which closes its connection at once.
class VendorCall : public QObject
{
public:
    using Ended = std::function<void(bool ok, const QByteArray &answer, const QString &error)>;

    VendorCall(const QNetworkRequest &request, const QByteArray *postBody, Ended ended)
        : m_network(new QNetworkAccessManager(this)), m_ended(std::move(ended))
    {
        m_reply = postBody ? m_network->post(request, *postBody) : m_network->get(request);
        fd::NetworkAccess::boundReadAhead(m_reply, PaymentNotify::kMaxAnswerBytes + 1, postBody ? postBody->size() : 0);
        connect(m_reply, &QNetworkReply::readyRead, this, [this] { take(); });
        connect(m_reply, &QNetworkReply::finished, this, [this] {
            take();
            end(m_reply->error() == QNetworkReply::NoError, m_reply->errorString());
        });
    }

private:
    void take()
    {
        if (m_done)
            return;
        m_answer.append(m_reply->read(PaymentNotify::kMaxAnswerBytes + 1 - m_answer.size()));
        if (m_answer.size() > PaymentNotify::kMaxAnswerBytes)
            end(false, QStringLiteral("the answer is larger than %1 bytes").arg(PaymentNotify::kMaxAnswerBytes));
    }
    void end(bool ok, const QString &error)
    {
        if (m_done)
            return;
        m_done = true;
        m_reply->disconnect(this);
        // A call cut off closes its connection now: nothing more of its answer is read while the deletion waits
        // for the event loop.
        if (!ok)
            m_reply->abort();
        // The network access goes with the call.
        deleteLater();
        if (m_ended)
            m_ended(ok, ok ? m_answer : QByteArray(), error);
    }

    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    Ended m_ended;
    QByteArray m_answer;
    bool m_done = false;
};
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
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(done));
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
    new VendorCall(request, &body, [name, done = std::move(done)](bool ok, const QByteArray &, const QString &error) {
        if (!ok)
            qInfo().noquote() << name << "payment notification failed:" << error;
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
    const QPointer<QObject> asking(context);
    new VendorCall(request, nullptr, [asking, done = std::move(done)](bool ok, const QByteArray &body, const QString &) {
        const QJsonObject answer = QJsonDocument::fromJson(body).object();
        const QString amount = ok && answer.value(QStringLiteral("status")).toString() == u"QZ00000"
            ? answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("amount")).toString()
            : QString();
        if (asking && done)
            done(amount);
    });
}

} // namespace sdk
