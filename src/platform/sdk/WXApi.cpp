/*
 * Stands in for the WeChat library. registerApp keeps the app id in g_appId. sendReq needs a
 * registered id to start a WeChat PaymentFlow, and its lambda builds the callback URL, which has
 * the app id as its scheme. handleOpenURL accepts only URLs with that scheme and turns them into a
 * PayResp or BaseResp for the delegate. Each entry point records itself in CallLog.
 */
#include "platform/sdk/WXApi.h"

#include "platform/sdk/CallLog.h"
#include "platform/sdk/PaymentFlow.h"
#include "platform/sdk/VendorScript.h"
#include "platform/sdk/VendorSettings.h"

#include <QUrlQuery>

namespace sdk {

namespace {
QString g_appId;

// Maps a choice to the callback's ret code: Pay 0, Cancel -2, Fail -1. A value outside the enum
// also gives -1.
int errCodeOf(PaymentChoice choice)
{
    switch (choice) {
    case PaymentChoice::Pay:
        return 0;
    case PaymentChoice::Cancel:
        return -2;
    case PaymentChoice::Fail:
        break;
    }
    return -1;
}
} // namespace

void WXApi::unregisterApp() { g_appId.clear(); }

bool WXApi::registerApp(const QString &appid, const QString &description)
{
    // The id is stored even when empty, and an empty id makes sendReq and handleOpenURL refuse.
    g_appId = appid;
    CallLog::instance().record(QStringLiteral("WXApi.registerApp"),
                               {{QStringLiteral("appid"), appid}, {QStringLiteral("description"), description}});
    return !appid.isEmpty();
}

bool WXApi::isWXAppInstalled()
{
    const bool installed = VendorSettings::weChatInstalled();
    CallLog::instance().record(QStringLiteral("WXApi.isWXAppInstalled"), {{QStringLiteral("answer"), installed}});
    return installed;
}

bool WXApi::isWXAppSupportApi()
{
    // When WeChat does not count as installed, the answer is false whatever the script says.
    const bool supported = VendorSettings::weChatInstalled() && VendorScript::weChatApiSupported();
    CallLog::instance().record(QStringLiteral("WXApi.isWXAppSupportApi"), {{QStringLiteral("answer"), supported}});
    return supported;
}

bool WXApi::sendReq(const BaseReq &req)
{
    const auto *pay = dynamic_cast<const PayReq *>(&req);
    // Only a PayReq goes out, and only after a non-empty registration with WeChat counted as
    // installed. Otherwise no flow starts and the caller gets false.
    const bool sent = pay && !g_appId.isEmpty() && VendorSettings::weChatInstalled();
    // The pay data is signed: only its kind and whether it went out are noted.
    CallLog::instance().record(QStringLiteral("WXApi.sendReq"),
                               {{QStringLiteral("request"), pay ? QStringLiteral("PayReq") : QStringLiteral("other")},
                                {QStringLiteral("sent"), sent}});
    if (!sent)
        return false;
    // The scheme is copied now, so the callback uses the id registered at send time even if the
    // app registers again before the choice comes.
    const QString scheme = g_appId;
    const QString detail = QStringLiteral("预支付单: %1").arg(pay->prepayId());
    PaymentFlow::begin(
        PaymentVendor::WeChat, detail,
        [scheme](PaymentChoice choice) {
            QUrl url;
            url.setScheme(scheme);
            url.setHost(QStringLiteral("pay"));
            url.setPath(QStringLiteral("/"));
            // For example, Cancel gives "<appid>://pay/?returnKey=&ret=-2", and returnKey is
            // always empty here.
            url.setQuery(QStringLiteral("returnKey=&ret=%1").arg(errCodeOf(choice)));
            return url;
        },
        QStringLiteral("com.tencent.xin"), nullptr, pay->prepayId());
    return true;
}

bool WXApi::handleOpenURL(const QUrl &url, WXApiDelegate *delegate)
{
    // The scheme is compared without regard to case, so an app id with capitals still matches.
    const bool ours = !g_appId.isEmpty() && url.scheme().compare(g_appId, Qt::CaseInsensitive) == 0;
    if (!ours) {
        CallLog::instance().record(QStringLiteral("WXApi.handleOpenURL"), {{QStringLiteral("handled"), false}});
        return false;
    }
    const QUrlQuery query(url);
    bool numeric = false;
    // A missing or non-numeric ret counts as -1, the same code a Fail gives.
    int errCode = query.queryItemValue(QStringLiteral("ret")).toInt(&numeric);
    if (!numeric)
        errCode = -1;
    // Only host "pay" yields a PayResp carrying returnKey; any other host yields a plain BaseResp.
    const bool isPay = url.host().compare(QStringLiteral("pay"), Qt::CaseInsensitive) == 0;
    CallLog::instance().record(QStringLiteral("WXApi.handleOpenURL"),
                               {{QStringLiteral("handled"), true},
                                {QStringLiteral("response"), isPay ? QStringLiteral("PayResp") : QStringLiteral("BaseResp")},
                                {QStringLiteral("errCode"), errCode}});
    // Without a delegate, a matching URL still counts as handled.
    if (!delegate)
        return true;
    // errStr is empty only for code 0; -2, for example, gives "errcode -2".
    const QString errStr = errCode == 0 ? QString() : QStringLiteral("errcode %1").arg(errCode);
    if (isPay)
        delegate->onResp(PayResp(errCode, errStr, query.queryItemValue(QStringLiteral("returnKey"))));
    else
        delegate->onResp(BaseResp(errCode, errStr));
    return true;
}

} // namespace sdk
