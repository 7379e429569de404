#pragma once
// The Alipay client library: pay with a server-signed order text and a return scheme; process the callback URL.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace sdk {

class AlipaySDK
{
public:
    // Receives the result dictionary: "resultStatus" ("9000" paid, "6001" cancelled, "4000" failed), "memo",
    // "result".
    using CompletionBlock = std::function<void(const QVariantMap &resultDic)>;

    static AlipaySDK *defaultService();

    // Shows Alipay's sheet with the order's number and amount; the choice comes back through the application's URL
    // entry as "<schemeStr>://safepay/?resultStatus=...&memo=...&result=...". The completion receives the result
    // once the program hands that URL to processOrderWithPaymentResult, unless `context` is gone by then. A payment
    // is first notified to the merchant's service under the order's "out_trade_no" (PaymentNotify).
    void payOrder(const QString &orderStr, const QString &schemeStr, QObject *context,
                  CompletionBlock completionBlock);
    // Reads a callback URL whose host is "safepay" (any case): the result goes to the pending pay call's
    // completion, or to `standbyCallback` when no pay call of this run waits for it.
    void processOrderWithPaymentResult(const QUrl &resultUrl, CompletionBlock standbyCallback);
    // Tests: no pay call waits any more, as at start.
    void resetForTesting()
    {
        m_pending = nullptr;
        m_pendingContext = nullptr;
    }

private:
    AlipaySDK() = default;
    CompletionBlock m_pending;
    QPointer<QObject> m_pendingContext;
};

} // namespace sdk
