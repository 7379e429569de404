#pragma once
// The part the three payment stand-ins share: the vendor's sheet (or the scripted choice) and the return to the
// application through its URL entry, as the vendor's app would return.
#include "platform/sdk/VendorScript.h"

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace sdk {

class PaymentFlow
{
public:
    using ReturnUrl = std::function<QUrl(PaymentChoice)>;

    // Shows the vendor's sheet with `detail` (the amount or the order) inside the window of `over` (the main
    // window when null; once the alerts up there are answered), or takes the scripted choice; then hands
    // returnUrl(choice) to the application's URL entry with `sourceApplication`, after the current work. A paid
    // `transaction` (the vendor's number of the payment, as the merchant's service handed it out) is first
    // notified to that service (PaymentNotify), as the vendor's server would; the return follows the
    // notification's end.
    static void begin(PaymentVendor vendor, const QString &detail, ReturnUrl returnUrl,
                      const QString &sourceApplication, QWidget *over = nullptr,
                      const QString &transaction = QString());
    // The vendor's title on its sheet.
    static QString vendorTitle(PaymentVendor vendor);
    // Hands a URL to the application's URL entry, queued as the platform would.
    static void returnToApplication(const QUrl &url, const QString &sourceApplication);
};

} // namespace sdk
