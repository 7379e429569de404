/*
 * Runs a payment library's order flow. payOrder keeps one pending completion tied to a QObject
 * context, shows a payment sheet through PaymentFlow and builds the return URL for the user's
 * choice. processOrderWithPaymentResult parses that URL when the program hands it back and
 * delivers the result dictionary to the pending completion or to a standby callback. Only one pay
 * call waits at a time. Both entry points are recorded in CallLog.
 */
#include "platform/sdk/AlipaySDK.h"

#include "platform/sdk/CallLog.h"
#include "platform/sdk/PaymentFlow.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace sdk {

namespace {

// One field of an order text of the form key="value"&key="value"; "" when absent.
QString orderField(const QString &orderStr, const QString &key)
{
    // The key is escaped so its characters match literally; quotes around the value are optional,
    // and the capture stops at the first quote or ampersand. Example: for a="1"&out_trade_no="T42"
    // and key out_trade_no this returns T42.
    const QRegularExpression re(QStringLiteral("(?:^|&)%1=\"?([^\"&]*)\"?").arg(QRegularExpression::escape(key)));
    const auto m = re.match(orderStr);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Maps the choice to the status code of the result dictionary; Fail and any value outside the enum
// fall through to 4000.
QString statusOf(PaymentChoice choice)
{
    switch (choice) {
    case PaymentChoice::Pay:
        return QStringLiteral("9000");
    case PaymentChoice::Cancel:
        return QStringLiteral("6001");
    case PaymentChoice::Fail:
        break;
    }
    return QStringLiteral("4000");
}

// The memo text of the result: empty for a payment, and a fixed message for a cancel and for every
// other choice.
QString memoOf(PaymentChoice choice)
{
    switch (choice) {
    case PaymentChoice::Pay:
        return QString();
    case PaymentChoice::Cancel:
        return QStringLiteral("用户中途取消");
    case PaymentChoice::Fail:
        break;
    }
    return QStringLiteral("订单支付失败");
}

} // namespace

AlipaySDK *AlipaySDK::defaultService()
{
    static AlipaySDK *service = new AlipaySDK; // lives for the process
    return service;
}

void AlipaySDK::payOrder(const QString &orderStr, const QString &schemeStr, QObject *context,
                         CompletionBlock completionBlock)
{
    // The order text is signed by the server: it is never written down here.
    CallLog::instance().record(QStringLiteral("AlipaySDK.payOrder"), {{QStringLiteral("fromScheme"), schemeStr}});
    // Without a context the completion is dropped at once, so a later result goes to the standby
    // callback instead; a new call replaces any completion still waiting.
    m_pending = context ? std::move(completionBlock) : CompletionBlock();
    m_pendingContext = context;

    const QString tradeNo = orderField(orderStr, QStringLiteral("out_trade_no"));
    const QString fee = orderField(orderStr, QStringLiteral("total_fee"));
    // The sheet's detail text. For out_trade_no T42 and total_fee 9.90 it becomes two lines, the
    // number then the amount; with neither field it is a fixed placeholder.
    QString detail;
    if (!tradeNo.isEmpty())
        detail += QStringLiteral("交易号: %1").arg(tradeNo);
    if (!fee.isEmpty())
        detail += (detail.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("金额: ¥%1").arg(fee);
    if (detail.isEmpty())
        detail = QStringLiteral("订单信息");

    PaymentFlow::begin(
        PaymentVendor::Alipay, detail,
        [schemeStr, tradeNo](PaymentChoice choice) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("resultStatus"), statusOf(choice));
            query.addQueryItem(QStringLiteral("memo"), memoOf(choice));
            query.addQueryItem(QStringLiteral("result"),
                               choice == PaymentChoice::Pay
                                   ? QStringLiteral("out_trade_no=\"%1\"&success=\"true\"").arg(tradeNo)
                                   : QString());
            QUrl url;
            url.setScheme(schemeStr);
            url.setHost(QStringLiteral("safepay"));
            url.setPath(QStringLiteral("/"));
            url.setQuery(query.toString(QUrl::FullyEncoded));
            return url;
        },
        QStringLiteral("com.alipay.iphoneclient"), nullptr, tradeNo);
}

void AlipaySDK::processOrderWithPaymentResult(const QUrl &resultUrl, CompletionBlock standbyCallback)
{
    // Only URLs whose host is safepay are handled; anything else is logged as unhandled and no
    // callback runs.
    if (resultUrl.host().compare(QStringLiteral("safepay"), Qt::CaseInsensitive) != 0) {
        CallLog::instance().record(QStringLiteral("AlipaySDK.processOrderWithPaymentResult"),
                                   {{QStringLiteral("handled"), false}});
        return;
    }
    const QUrlQuery query(resultUrl);
    QVariantMap result;
    // A URL without a status carries no result: the dictionary then has no "resultStatus".
    if (query.hasQueryItem(QStringLiteral("resultStatus")))
        result.insert(QStringLiteral("resultStatus"),
                      query.queryItemValue(QStringLiteral("resultStatus"), QUrl::FullyDecoded));
    result.insert(QStringLiteral("memo"), query.queryItemValue(QStringLiteral("memo"), QUrl::FullyDecoded));
    result.insert(QStringLiteral("result"), query.queryItemValue(QStringLiteral("result"), QUrl::FullyDecoded));

    // A pay call whose context is gone no longer waits.
    CompletionBlock target = m_pendingContext ? std::move(m_pending) : CompletionBlock();
    // Both are cleared before any callback runs, so a second URL for the same payment goes to its
    // own standby callback.
    m_pending = nullptr;
    m_pendingContext = nullptr;
    // Notes whether the pending pay call took the result before the standby callback may replace
    // target.
    const bool toPayCall = static_cast<bool>(target);
    if (!toPayCall)
        target = std::move(standbyCallback);
    CallLog::instance().record(QStringLiteral("AlipaySDK.processOrderWithPaymentResult"),
                               {{QStringLiteral("handled"), true},
                                {QStringLiteral("resultStatus"), result.value(QStringLiteral("resultStatus"))},
                                {QStringLiteral("toPayCall"), toPayCall}});
    // The standby callback may be empty too; then the result is only logged.
    if (target)
        target(result);
}

} // namespace sdk
