#include "platform/sdk/VendorSettings.h"

#include "platform/foundation/Settings.h"

namespace sdk {

QString VendorSettings::weChatAppId()
{
    return fd::Settings::value("TARN_WECHAT_APP_ID", QStringLiteral("wx5f0c2e9a1d7b3846"));
}

QString VendorSettings::weChatAppDescription()
{
    return QStringLiteral("云驼物流");
}

bool VendorSettings::weChatInstalled()
{
    return fd::Settings::boolValue("TARN_WECHAT_INSTALLED", true);
}

quint32 VendorSettings::pushAccessId()
{
    bool ok = false;
    const quint32 id = fd::Settings::value("TARN_PUSH_ACCESS_ID", QStringLiteral("2200187342")).toUInt(&ok);
    return ok ? id : 2200187342u;
}

QString VendorSettings::pushAccessKey()
{
    return fd::Settings::value("TARN_PUSH_ACCESS_KEY", QStringLiteral("I7M2X4K9QW3B"));
}

QString VendorSettings::mapKey()
{
    return fd::Settings::value("TARN_MAP_KEY", QStringLiteral("3f9a1c7e52d84b60a9e1f0c6d27b8e45"));
}

} // namespace sdk
