// The vendors' libraries as the program's start-up, login and payment code call them.
#include "platform/foundation/Settings.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/MapLocationServices.h"
#include "platform/sdk/MapSearchServices.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/UPPaymentControl.h"
#include "platform/sdk/VendorScript.h"
#include "platform/sdk/VendorSettings.h"
#include "platform/sdk/WXApi.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QUrl>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace sdk;

namespace {

struct RecordingDelegate : WXApiDelegate
{
    struct Got
    {
        // True when the response received was a PayResp, false for any other BaseResp kind.
        bool isPay;
        int errCode;
    };
    // One entry per onResp call, in the order the delegate received them.
    QList<Got> responses;
    void onResp(const BaseResp &resp) override
    {
        // dynamic_cast on a pointer gives nullptr instead of throwing when resp is not a PayResp,
        // so other response kinds are stored with isPay false.
        responses.append({dynamic_cast<const PayResp *>(&resp) != nullptr, resp.errCode()});
    }
};

} // namespace

TEST(CallLogTest, KeepsEveryCallInOrderWithItsArguments)
{
    // CallLog is one shared instance that every test writes to, so it is cleared first. Then only
    // the four start-up calls below are in it.
    auto &log = CallLog::instance();
    log.clear();
    CrashReporter::start();
    WXApi::registerApp(VendorSettings::weChatAppId(), VendorSettings::weChatAppDescription());
    PushService::startApp(VendorSettings::pushAccessId(), VendorSettings::pushAccessKey());
    MapServices::sharedServices()->setApiKey(VendorSettings::mapKey());

    // calls() gives the call names only, in the order they were made. MapSearchServices is never
    // called here, so indexOf for its setApiKey is expected to be -1.
    EXPECT_EQ(log.calls(), (QStringList{"CrashReporter.start", "WXApi.registerApp", "PushService.startApp",
                                        "MapServices.setApiKey"}));
    EXPECT_TRUE(CrashReporter::isStarted());
    EXPECT_EQ(log.last("WXApi.registerApp").args.value("appid").toString(), "wx5f0c2e9a1d7b3846");
    EXPECT_EQ(log.last("WXApi.registerApp").args.value("description").toString(), QString("云驼物流"));
    // indexOf gives a call's position in the log, or -1 when the call was never recorded. The
    // smaller index shows the crash reporter started before the push service.
    EXPECT_LT(log.indexOf("CrashReporter.start"), log.indexOf("PushService.startApp"));
    EXPECT_EQ(log.indexOf("MapSearchServices.setApiKey"), -1);
    // Secrets are not written down: only that a key was given.
    EXPECT_FALSE(log.last("PushService.startApp").args.contains("accessKey"));
    // For the map key only a boolean saying that a key was passed is stored, not the key.
    EXPECT_EQ(log.last("MapServices.setApiKey").args.value("hasKey"), true);
}

// The log is bounded at kMaxEntries. With kMaxEntries = N, this records First.call and then n = 0
// to N+9, which is N+11 entries. The oldest eleven (First.call and n = 0 to 9) are dropped, so the
// first entry kept has n = 10 and the last has n = N+9.
TEST(CallLogTest, KeepsOnlyTheNewestRecords)
{
    auto &log = CallLog::instance();
    log.clear();
    log.record("First.call");
    for (int i = 0; i < CallLog::kMaxEntries + 10; ++i)
        log.record("Push.received", {{"n", i}});
    EXPECT_EQ(log.entries().size(), CallLog::kMaxEntries);
    EXPECT_EQ(log.indexOf("First.call"), -1) << "the oldest went first";
    EXPECT_EQ(log.last("Push.received").args.value("n").toInt(), CallLog::kMaxEntries + 9);
    EXPECT_EQ(log.entries().first().args.value("n").toInt(), 10);
    // Cleared again so a full log does not reach the later tests that read CallLog.
    log.clear();
}

TEST(VendorSettingsTest, DefaultsHaveTheFormsTheProgramExpectsAndSettingsOverrideThem)
{
    // The defaults are checked by form only: a 10-digit push access id, 12 upper-case letters or
    // digits for the access key, and 32 lower-case hex digits for the map key.
    EXPECT_EQ(VendorSettings::weChatAppId(), "wx5f0c2e9a1d7b3846");
    EXPECT_EQ(QString::number(VendorSettings::pushAccessId()).size(), 10);
    EXPECT_TRUE(QRegularExpression("^[A-Z0-9]{12}$").match(VendorSettings::pushAccessKey()).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(VendorSettings::mapKey()).hasMatch());
    EXPECT_TRUE(VendorSettings::weChatInstalled());

    // Values in fd::Settings take precedence over the defaults. "no" reads as not installed, and
    // the WXApi tests below use "0" and "false" in the same way.
    fd::Settings::set("TARN_WECHAT_APP_ID", "wxfeedface00000001");
    fd::Settings::set("TARN_WECHAT_INSTALLED", "no");
    EXPECT_EQ(VendorSettings::weChatAppId(), "wxfeedface00000001");
    EXPECT_FALSE(VendorSettings::weChatInstalled());
    // Unset so that the defaults, WeChat installed included, hold again for the tests that follow.
    fd::Settings::unset("TARN_WECHAT_APP_ID");
    fd::Settings::unset("TARN_WECHAT_INSTALLED");
}

TEST(MapKeyTest, EachServiceKeepsItsOwnKey)
{
    // The three sharedServices singletons each store their own key, so setting one does not change
    // the others.
    MapServices::sharedServices()->setApiKey("k1");
    MapSearchServices::sharedServices()->setApiKey("k2");
    MapLocationServices::sharedServices()->setApiKey("k3");
    EXPECT_EQ(MapServices::sharedServices()->apiKey(), "k1");
    EXPECT_EQ(MapSearchServices::sharedServices()->apiKey(), "k2");
    EXPECT_EQ(MapLocationServices::sharedServices()->apiKey(), "k3");
}

TEST(PushServiceTest, ReregisterHookRunsAndUnregisteredStateIsAnswered)
{
    PushService::startApp(2200187342u, "I7M2X4K9QW3B");
    int runs = 0;
    // Starts true, so the check below passes only if the hook really ran and assigned false.
    bool unregisteredSeen = true;
    PushService::initForReregister(qApp, [&] {
        ++runs;
        unregisteredSeen = PushService::isUnRegisterStatus();
    });
    // The hook runs inside initForReregister, before it returns: runs is already 1 with no wait.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(unregisteredSeen);

    VendorScript::setPushUnregistered(true);
    // VendorScript sets the state the vendor library reports. Here it makes isUnRegisterStatus
    // answer true.
    EXPECT_TRUE(PushService::isUnRegisterStatus());
}

TEST(PushServiceTest, DeviceRegistrationCarriesTheBoundAccountAndAnswersTheTokenText)
{
    auto &log = CallLog::instance();
    int ok = 0, failed = 0;
    // Before the service is started a registration fails.
    PushService::registerDevice(QByteArray::fromHex("0a0b"), qApp, [&] { ++ok; }, [&] { ++failed; });
    // The outcome comes back asynchronously, so the test waits for the failure callback instead of
    // checking right after the call.
    TARN_WAIT_UNTIL(failed == 1);

    PushService::startApp(2200187342u, "I7M2X4K9QW3B");
    PushService::setAccount("13800138000");
    const QString text = PushService::registerDevice(QByteArray::fromHex("c0ffee01"), qApp, [&] { ++ok; },
                                                     [&] { ++failed; });
    // registerDevice returns the token bytes as lower-case hex text. The four bytes from
    // "c0ffee01" come back as the same eight characters.
    EXPECT_EQ(text, "c0ffee01");
    EXPECT_EQ(ok, 0); // the callbacks run later, as the service answers
    TARN_WAIT_UNTIL(ok == 1);
    // failed stays at 1: only the registration made before startApp failed.
    EXPECT_EQ(failed, 1);
    // The account given to setAccount is recorded with each later registration.
    EXPECT_EQ(log.last("PushService.registerDevice").args.value("account").toString(), "13800138000");
    EXPECT_EQ(log.last("PushService.setAccount").args.value("account").toString(), "13800138000");
}

TEST(PushServiceTest, LaunchNotificationAndLocalNotificationHandling)
{
    auto &log = CallLog::instance();
    PushService::startApp(2200187342u, "I7M2X4K9QW3B");
    const QVariantMap payload{{"orderNo", "T100"}, {"aps", QVariantMap{{"alert", "您的运单已发车"}}}};

    PushService::handleLaunching({{"remoteNotification", payload}});
    // A launch options map with a remoteNotification entry is logged as fromNotification true. The
    // empty map passed next is logged as false.
    EXPECT_EQ(log.last("PushService.handleLaunching").args.value("fromNotification"), true);
    int success = 0, completion = 0;
    PushService::handleLaunching({}, qApp, [&] { ++success; }, nullptr);
    EXPECT_EQ(log.last("PushService.handleLaunching").args.value("fromNotification"), false);

    PushService::handleReceiveNotification(payload, qApp, [&] { ++success; }, nullptr, [&] { ++completion; });
    // success reaches 2 because the handleLaunching call above also ran its success callback.
    // handleReceiveNotification runs both its success callback and its completion.
    TARN_WAIT_UNTIL(success == 2 && completion == 1);
    EXPECT_EQ(log.last("PushService.handleReceiveNotification").args.value("payload").toMap().value("orderNo"), "T100");

    const LocalNotification clock{"闹钟", {{"clockID", "myid"}}};
    // The notification is shown only when its map's value under the given key equals the given id.
    // "myid" matches here, while "other" in the next call does not.
    PushService::localNotificationAtFrontEnd(clock, "clockID", "myid");
    EXPECT_EQ(log.last("PushService.localNotificationAtFrontEnd").args.value("shown"), true);
    PushService::localNotificationAtFrontEnd(LocalNotification{"别的", {{"clockID", "other"}}}, "clockID", "myid");
    EXPECT_EQ(log.last("PushService.localNotificationAtFrontEnd").args.value("shown"), false);
    PushService::delLocalNotification(clock);
    EXPECT_EQ(log.count("PushService.delLocalNotification"), 1);
}

TEST(WXApiTest, InstalledAndSupportChecksFollowTheSettingAndTheScript)
{
    // isWXAppSupportApi depends on both settings: with the install setting "0" it answers false
    // even though the scripted support is true.
    EXPECT_TRUE(WXApi::isWXAppInstalled());
    EXPECT_TRUE(WXApi::isWXAppSupportApi());
    VendorScript::setWeChatApiSupported(false);
    EXPECT_TRUE(WXApi::isWXAppInstalled());
    EXPECT_FALSE(WXApi::isWXAppSupportApi());
    VendorScript::setWeChatApiSupported(true);
    fd::Settings::set("TARN_WECHAT_INSTALLED", "0");
    EXPECT_FALSE(WXApi::isWXAppInstalled());
    EXPECT_FALSE(WXApi::isWXAppSupportApi());
    fd::Settings::unset("TARN_WECHAT_INSTALLED");
}

TEST(WXApiTest, CallbackUrlsReachTheDelegateAsTheirResponseKind)
{
    WXApi::registerApp("wx5f0c2e9a1d7b3846", "云驼物流");
    // Each case gives whether handleOpenURL claims the URL, whether a response reaches the
    // delegate, and that response's kind and errCode. Pay URLs give a PayResp with ret as its
    // errCode. Other URLs on the app id's scheme give a non-pay response with -1. Other schemes
    // are refused and deliver nothing.
    struct Case
    {
        const char *url;
        bool handled;
        bool delivered;
        bool isPay;
        int errCode;
    } cases[] = {
        {"wx5f0c2e9a1d7b3846://pay/?returnKey=&ret=0", true, true, true, 0},
        {"wx5f0c2e9a1d7b3846://pay/?returnKey=&ret=-2", true, true, true, -2},
        {"WX5F0C2E9A1D7B3846://PAY/?returnKey=&ret=-1", true, true, true, -1}, // scheme and host in any case
        {"wx5f0c2e9a1d7b3846://oauth?code=abc&state=x", true, true, false, -1},
        {"wx5f0c2e9a1d7b3846://platformId=wechat", true, true, false, -1},
        {"TarnUnionpapy://uppayresult?code=success", false, false, false, 0},
        {"TarnAlipay://safepay/?resultStatus=9000", false, false, false, 0},
    };
    for (const auto &c : cases) {
        // A fresh delegate for each URL, so responses holds only that URL's response.
        RecordingDelegate delegate;
        EXPECT_EQ(WXApi::handleOpenURL(QUrl(c.url), &delegate), c.handled) << c.url;
        // ASSERT stops the test before responses[0] is read when the count is wrong.
        ASSERT_EQ(delegate.responses.size(), c.delivered ? 1 : 0) << c.url;
        if (c.delivered) {
            EXPECT_EQ(delegate.responses[0].isPay, c.isPay) << c.url;
            EXPECT_EQ(delegate.responses[0].errCode, c.errCode) << c.url;
        }
    }
}

TEST(WXApiTest, PayRequestIsNotSentWithoutRegistrationOrApp)
{
    PayReq req;
    req.setPrepayId("wx201410272009395522657a690389285100");
    req.setSign("SECRET-SIGNATURE");
    // sendReq is refused in three states: before registerApp, when the install setting says
    // "false", and for a plain BaseReq instead of a PayReq.
    EXPECT_FALSE(WXApi::sendReq(req)); // not registered yet
    WXApi::registerApp("wx5f0c2e9a1d7b3846", "云驼物流");
    fd::Settings::set("TARN_WECHAT_INSTALLED", "false");
    EXPECT_FALSE(WXApi::sendReq(req));
    fd::Settings::unset("TARN_WECHAT_INSTALLED");
    EXPECT_FALSE(WXApi::sendReq(BaseReq{}));
    // Scans the whole shared log, earlier tests' entries included. No recorded argument of any
    // call may contain the signature text.
    for (const auto &e : CallLog::instance().entries())
        for (const auto &v : e.args)
            EXPECT_FALSE(v.toString().contains("SECRET")) << e.call.toStdString();
}

TEST(AlipayTest, ResultUrlGoesToThePendingPayCallElseToTheStandbyCallback)
{
    QVariantMap fromStandby;
    int standbyCalls = 0;
    const auto standby = [&](const QVariantMap &r) {
        ++standbyCalls;
        fromStandby = r;
    };
    // No pay call waits: the standby callback gets the result.
    AlipaySDK::defaultService()->processOrderWithPaymentResult(
        QUrl("TarnAlipay://safepay/?resultStatus=6001&memo=%E5%8F%96%E6%B6%88&result="), standby);
    EXPECT_EQ(standbyCalls, 1);
    EXPECT_EQ(fromStandby.value("resultStatus"), "6001");
    // The memo comes percent-encoded as UTF-8 and is decoded in the result map.
    EXPECT_EQ(fromStandby.value("memo").toString(), QString("取消"));

    // Any scheme with the host "safepay" (any case) is Alipay's; without a status the result has none.
    AlipaySDK::defaultService()->processOrderWithPaymentResult(QUrl("other://SAFEPAY/"), standby);
    EXPECT_EQ(standbyCalls, 2);
    EXPECT_FALSE(fromStandby.contains("resultStatus"));

    AlipaySDK::defaultService()->processOrderWithPaymentResult(QUrl("TarnAlipay://elsewhere/?resultStatus=9000"),
                                                               standby);
    // A host other than safepay is not treated as a payment result, so the standby count stays at
    // 2.
    EXPECT_EQ(standbyCalls, 2);
}

TEST(UnionPayTest, StartIsRefusedWithoutTransactionNumberOrWithAnotherMode)
{
    auto *control = UPPaymentControl::defaultControl();
    // startPay is refused for an empty transaction number, for a mode other than "00", and for an
    // empty scheme. Each refusal is logged with started false.
    EXPECT_FALSE(control->startPay("", "TarnUnionpapy", "00", nullptr));
    EXPECT_FALSE(control->startPay("201512011234", "TarnUnionpapy", "02", nullptr));
    EXPECT_FALSE(control->startPay("201512011234", "", "00", nullptr));
    EXPECT_EQ(CallLog::instance().last("UPPaymentControl.startPay").args.value("started"), false);
}

TEST(UnionPayTest, ResultUrlGivesItsResultText)
{
    struct Case
    {
        const char *url;
        bool called;
        const char *code;
    } cases[] = {
        {"TarnUnionpapy://uppayresult?code=success&data=pay_result%3Dsuccess", true, "success"},
        {"tarnunionpapy://UPPAYRESULT?code=cancel", true, "cancel"},
        {"TarnUnionpapy://uppayresult?code=fail", true, "fail"},
        {"TarnUnionpapy://uppayresult", true, ""},
        {"TarnUnionpapy://other?code=success", false, ""},
    };
    for (const auto &c : cases) {
        int calls = 0;
        QString code;
        // The callback runs only for the host uppayresult, in any letter case. It receives the
        // code query value, or empty text when there is none.
        UPPaymentControl::defaultControl()->handlePaymentResult(QUrl(c.url), [&](const QString &k, const QVariantMap &) {
            ++calls;
            code = k;
        });
        EXPECT_EQ(calls, c.called ? 1 : 0) << c.url;
        EXPECT_EQ(code, QString(c.code)) << c.url;
    }
}

TEST(AlipayTest, APendingPayCallTakesTheResultInsteadOfTheStandbyCallback)
{
    // Scripts the library's answer to payOrder as a cancel. The test still expects the result
    // URL's status, 9000, to reach the pending pay completion.
    VendorScript::setPaymentChoice(PaymentVendor::Alipay, PaymentChoice::Cancel);
    QVariantMap fromPayCall;
    int standbyCalls = 0;
    AlipaySDK::defaultService()->payOrder("out_trade_no=\"TN1\"&sign=\"S\"", "TarnAlipay", qApp,
                                          [&](const QVariantMap &r) { fromPayCall = r; });
    AlipaySDK::defaultService()->processOrderWithPaymentResult(
        QUrl("TarnAlipay://safepay/?resultStatus=9000&memo=&result=ok"), [&](const QVariantMap &) { ++standbyCalls; });
    EXPECT_EQ(fromPayCall.value("resultStatus"), "9000");
    EXPECT_EQ(standbyCalls, 0);
    // The pay call's completion is used once; a later result goes to the standby callback.
    AlipaySDK::defaultService()->processOrderWithPaymentResult(QUrl("TarnAlipay://safepay/?resultStatus=4000"),
                                                               [&](const QVariantMap &) { ++standbyCalls; });
    EXPECT_EQ(standbyCalls, 1);
    // Each processed result URL is logged with its status, so the latest entry holds 4000.
    EXPECT_EQ(CallLog::instance().last("AlipaySDK.processOrderWithPaymentResult").args.value("resultStatus"), "4000");
}
