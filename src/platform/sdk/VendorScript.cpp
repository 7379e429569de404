/*
 * Keeps the settings that tests and demos make in one function-local static Script, built on first
 * use and shared by every caller. Until something is set, no vendor has a choice, the WeChat API
 * counts as supported and the push service as registered.
 */
#include "platform/sdk/VendorScript.h"

namespace sdk {

namespace {
struct Script
{
    std::optional<PaymentChoice> choices[3];
    bool weChatApiSupported = true;
    bool pushUnregistered = false;
};

Script &script()
{
    static Script s;
    return s;
}
} // namespace

void VendorScript::setPaymentChoice(PaymentVendor vendor, std::optional<PaymentChoice> choice)
{
    // The vendor's enum value is the index: Alipay 0, WeChat 1, UnionPay 2, one slot for each of
    // the three.
    script().choices[static_cast<int>(vendor)] = choice;
}

std::optional<PaymentChoice> VendorScript::paymentChoice(PaymentVendor vendor)
{
    return script().choices[static_cast<int>(vendor)];
}

void VendorScript::setWeChatApiSupported(bool supported)
{
    script().weChatApiSupported = supported;
}

bool VendorScript::weChatApiSupported()
{
    return script().weChatApiSupported;
}

void VendorScript::setPushUnregistered(bool unregistered)
{
    script().pushUnregistered = unregistered;
}

bool VendorScript::pushUnregistered()
{
    return script().pushUnregistered;
}

} // namespace sdk
