#pragma once
// The vendor identifiers and keys the program hands the vendors' libraries; each one an environment setting.
#include <QString>

namespace sdk {

class VendorSettings
{
public:
    // TARN_WECHAT_APP_ID: registration with WeChat and the scheme of WeChat callback URLs.
    static QString weChatAppId();
    // The description registered with WeChat.
    static QString weChatAppDescription();
    // TARN_WECHAT_INSTALLED: whether the WeChat app counts as installed on this device (default yes).
    static bool weChatInstalled();
    // TARN_PUSH_ACCESS_ID / TARN_PUSH_ACCESS_KEY: starting the push service.
    static quint32 pushAccessId();
    static QString pushAccessKey();
    // TARN_MAP_KEY: the map, search and location services' key.
    static QString mapKey();
};

} // namespace sdk
