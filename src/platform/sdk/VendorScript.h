#pragma once
// What tests (and demos) decide in place of a person or a device: payment choices, the WeChat app's version,
// the push service's registration state.
#include <optional>

namespace sdk {

enum class PaymentVendor { Alipay, WeChat, UnionPay };
// The three buttons of a vendor's payment sheet.
enum class PaymentChoice { Pay, Cancel, Fail };

class VendorScript
{
public:
    // With a choice set, the vendor skips its sheet and returns that choice; nullopt shows the sheet again.
    static void setPaymentChoice(PaymentVendor vendor, std::optional<PaymentChoice> choice);
    static std::optional<PaymentChoice> paymentChoice(PaymentVendor vendor);

    // Whether the installed WeChat app supports the library's programming interface (default yes).
    static void setWeChatApiSupported(bool supported);
    static bool weChatApiSupported();

    // Whether the push service is in its unregistered state (default no).
    static void setPushUnregistered(bool unregistered);
    static bool pushUnregistered();
};

} // namespace sdk
