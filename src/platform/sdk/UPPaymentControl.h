#pragma once
// The UnionPay payment plug-in: start a payment with a transaction number; read the callback URL.
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace tk {
class ViewController;
}

namespace sdk {

class UPPaymentControl
{
public:
    // Receives the result code text ("success", "cancel", "fail") and the result data.
    using CompletionBlock = std::function<void(const QString &code, const QVariantMap &data)>;

    static UPPaymentControl *defaultControl();

    // Shows UnionPay's sheet over `viewController` (mode "00" production, "01" test); the choice comes back through
    // the application's URL entry as "<schemeStr>://uppayresult?code=<code>". Answers false, showing nothing, for
    // an empty transaction number or scheme or another mode. A payment is first notified to the merchant's service
    // under the transaction number (PaymentNotify).
    bool startPay(const QString &tn, const QString &schemeStr, const QString &mode, tk::ViewController *viewController);
    // Reads a callback URL whose host is "uppayresult" (any case) and hands its code and data to the completion;
    // other URLs are not UnionPay's and call nothing.
    void handlePaymentResult(const QUrl &url, CompletionBlock completionBlock);

private:
    UPPaymentControl() = default;
};

} // namespace sdk
