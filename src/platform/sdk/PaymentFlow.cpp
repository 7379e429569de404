#include "platform/sdk/PaymentFlow.h"

#include "platform/foundation/MainQueue.h"
#include "platform/sdk/PaymentNotify.h"
#include "platform/sdk/PaymentPresenter.h"
#include "platform/sdk/PaymentSheet.h"

#include <QCoreApplication>

namespace sdk {

void PaymentFlow::begin(PaymentVendor vendor, const QString &detail, ReturnUrl returnUrl,
                        const QString &sourceApplication, QWidget *over, const QString &transaction)
{
    const auto finish = [vendor, returnUrl, sourceApplication, transaction](PaymentChoice choice) {
        if (choice != PaymentChoice::Pay || transaction.isEmpty()) {
            returnToApplication(returnUrl(choice), sourceApplication);
            return;
        }
        const QUrl url = returnUrl(choice);
        PaymentNotify::send(vendor, transaction, [url, sourceApplication] { returnToApplication(url, sourceApplication); });
    };
    if (const auto scripted = VendorScript::paymentChoice(vendor)) {
        finish(*scripted);
        return;
    }
    auto *sheet = new PaymentSheet(vendor, detail, PaymentPresenter::windowFor(over));
    sheet->setOnChoice(finish);
    // Alipay's order text carries its amount; WeChat's and UnionPay's apps look theirs up by the transaction.
    if (vendor != PaymentVendor::Alipay)
        PaymentNotify::queryAmount(vendor, transaction, sheet, [sheet, detail](const QString &amount) {
            if (!amount.isEmpty())
                sheet->setDetailText(detail + QStringLiteral("\n金额: ¥%1").arg(amount));
        });
}

QString PaymentFlow::vendorTitle(PaymentVendor vendor)
{
    switch (vendor) {
    case PaymentVendor::Alipay:
        return QStringLiteral("支付宝");
    case PaymentVendor::WeChat:
        return QStringLiteral("微信支付");
    case PaymentVendor::UnionPay:
        break;
    }
    return QStringLiteral("银联在线支付");
}

void PaymentFlow::returnToApplication(const QUrl &url, const QString &sourceApplication)
{
    // The vendor's app returns after the current work, as the platform would switch back.
    // The application's URL entry lives as long as the application object.
    fd::MainQueue::async(QCoreApplication::instance(),
                         [url, sourceApplication] { PaymentPresenter::openApplicationURL(url, sourceApplication); });
}

} // namespace sdk
