/*
 * Checks the payment arguments, then opens the UnionPay payment through PaymentFlow with a builder
 * that turns the user's choice into a callback URL. handlePaymentResult reads such a URL back and
 * hands its code and data to the caller. Both calls are recorded in CallLog.
 */
#include "platform/sdk/UPPaymentControl.h"

#include "platform/sdk/CallLog.h"
#include "platform/sdk/PaymentFlow.h"
#include "platform/sdk/PaymentPresenter.h"

#include <QUrlQuery>

namespace sdk {

namespace {
// Maps the choice to the code the callback URL carries; Fail, and any value outside the
// enumerators, give "fail".
QString codeOf(PaymentChoice choice)
{
    switch (choice) {
    case PaymentChoice::Pay:
        return QStringLiteral("success");
    case PaymentChoice::Cancel:
        return QStringLiteral("cancel");
    case PaymentChoice::Fail:
        break;
    }
    return QStringLiteral("fail");
}
} // namespace

UPPaymentControl *UPPaymentControl::defaultControl()
{
    static UPPaymentControl *control = new UPPaymentControl; // lives for the process
    return control;
}

bool UPPaymentControl::startPay(const QString &tn, const QString &schemeStr, const QString &mode,
                                tk::ViewController *viewController)
{
    // Valid only with a non-empty transaction number and scheme and a mode of exactly "00" or
    // "01"; the attempt is logged either way, with started set to false when invalid.
    const bool valid = !tn.isEmpty() && !schemeStr.isEmpty()
                       && (mode == QStringLiteral("00") || mode == QStringLiteral("01"));
    CallLog::instance().record(QStringLiteral("UPPaymentControl.startPay"),
                               {{QStringLiteral("fromScheme"), schemeStr},
                                {QStringLiteral("mode"), mode},
                                {QStringLiteral("started"), valid}});
    if (!valid)
        return false;
    PaymentFlow::begin(
        PaymentVendor::UnionPay, QStringLiteral("交易流水号: %1").arg(tn),
        [schemeStr, tn](PaymentChoice choice) {
            // Always carries code; only Pay adds a data item holding pay_result=success and the
            // transaction number, e.g. tn 123 gives pay_result=success&tn=123.
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("code"), codeOf(choice));
            if (choice == PaymentChoice::Pay)
                query.addQueryItem(QStringLiteral("data"), QStringLiteral("pay_result=success&tn=%1").arg(tn));
            QUrl url;
            url.setScheme(schemeStr);
            url.setHost(QStringLiteral("uppayresult"));
            url.setQuery(query.toString(QUrl::FullyEncoded));
            return url;
        },
        QStringLiteral("com.unionpay.uppay"), PaymentPresenter::widgetOf(viewController), tn);
    return true;
}

void UPPaymentControl::handlePaymentResult(const QUrl &url, CompletionBlock completionBlock)
{
    // The code is read and logged even for a URL whose host is not uppayresult.
    const bool ours = url.host().compare(QStringLiteral("uppayresult"), Qt::CaseInsensitive) == 0;
    const QUrlQuery query(url);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    CallLog::instance().record(QStringLiteral("UPPaymentControl.handlePaymentResult"),
                               {{QStringLiteral("handled"), ours}, {QStringLiteral("code"), code}});
    if (!ours || !completionBlock)
        return;
    QVariantMap data;
    // The map holds data only when the URL carries that item; a cancel or fail built by startPay
    // carries none, so it hands an empty map.
    if (query.hasQueryItem(QStringLiteral("data")))
        data.insert(QStringLiteral("data"), query.queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded));
    completionBlock(code, data);
}

} // namespace sdk
