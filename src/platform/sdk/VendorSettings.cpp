/*
 * Reads the vendor keys and identifiers from fd::Settings by their TARN_ names. The description is
 * a fixed string, and the push access id falls back to its built-in default.
 */
#include "platform/sdk/VendorSettings.h"

#include "platform/foundation/Settings.h"

namespace sdk {

QString VendorSettings::weChatAppId()
{
    return fd::Settings::value("TARN_WECHAT_APP_ID");
}

QString VendorSettings::weChatAppDescription()
{
    return QStringLiteral("云驼物流");
}

bool VendorSettings::weChatInstalled()
{
    return fd::Settings::boolValue("TARN_WECHAT_INSTALLED");
}

quint32 VendorSettings::pushAccessId()
{
    bool ok = false;
    // If the setting is empty or not an unsigned number, such as "abc", ok stays false and the
    // built-in default is used.
    const quint32 id = fd::Settings::value("TARN_PUSH_ACCESS_ID").toUInt(&ok);
    return ok ? id : fd::Settings::builtInDefault("TARN_PUSH_ACCESS_ID").toUInt();
}

QString VendorSettings::pushAccessKey()
{
    return fd::Settings::value("TARN_PUSH_ACCESS_KEY");
}

QString VendorSettings::mapKey()
{
    return fd::Settings::value("TARN_MAP_KEY");
}

} // namespace sdk
