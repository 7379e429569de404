// Payments end as the vendor's app ends them: the application's URL entry receives the vendor's callback URL, and
// the program's routing hands it back to the library, which answers with the result.
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/sdk/PushDelivery.h"
#include "platform/sdk/UPPaymentControl.h"
#include "platform/sdk/VendorScript.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/Window.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <algorithm>
#include <QTest>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace sdk;

namespace {

// Routes callback URLs the way the program's delegate does, and keeps what came back.
struct RoutingDelegate : tk::ApplicationDelegate, WXApiDelegate
{
    // Each callback URL the delegate receives, paired with the source application it came from, in
    // arrival order; the tests index it alongside the vendor result lists.
    QList<QPair<QUrl, QString>> opened;
    QList<std::pair<bool, int>> weChat; // (pay response?, error code)
    QStringList unionPayCodes;
    // Results delivered to the standby callback of processOrderWithPaymentResult; the Alipay test
    // expects this list to stay empty because payOrder's own callback takes the result.
    QStringList alipayStandby;
    QList<QVariantMap> launches;
    // Each push payload is kept with the application's state at the moment it arrived, so a
    // delivery from the background can be told from one while active.
    QList<std::pair<QVariantMap, tk::Application::State>> pushes;

    // The checks run in order: a safepay host wins over any scheme, then the WeChat id scheme,
    // then the UnionPay scheme. Every match ignores case because Qt lower-cases schemes, and any
    // other URL is still reported as handled.
    std::optional<bool> openURL(tk::Application *, const QUrl &url, const QString &source, const QVariant &) override
    {
        opened.append({url, source});
        if (url.host().compare("safepay", Qt::CaseInsensitive) == 0) {
            AlipaySDK::defaultService()->processOrderWithPaymentResult(
                url, [this](const QVariantMap &r) { alipayStandby.append(r.value("resultStatus").toString()); });
            return true;
        }
        if (url.scheme().compare("wx5f0c2e9a1d7b3846", Qt::CaseInsensitive) == 0)
            return WXApi::handleOpenURL(url, this);
        if (url.scheme().compare("TarnUnionpapy", Qt::CaseInsensitive) == 0) {
            UPPaymentControl::defaultControl()->handlePaymentResult(
                url, [this](const QString &code, const QVariantMap &) { unionPayCodes.append(code); });
            return true;
        }
        return true;
    }
    void onResp(const BaseResp &resp) override
    {
        // The dynamic_cast records whether the response is a PayResp or some other BaseResp.
        weChat.append({dynamic_cast<const PayResp *>(&resp) != nullptr, resp.errCode()});
    }
    std::optional<bool> didFinishLaunchingWithOptions(tk::Application *, const QVariantMap &options) override
    {
        launches.append(options);
        return true;
    }
    void didReceiveRemoteNotification(tk::Application *app, const QVariantMap &userInfo) override
    {
        // The state is read during the call, so it shows whether delivery found the application
        // active.
        pushes.append({userInfo, app->applicationState()});
    }
};

struct ReturnTest : ::testing::Test
{
    RoutingDelegate delegate;
    void SetUp() override
    {
        // Every callback URL in a test routes through this instance; TearDown clears it so a
        // destroyed fixture is not left installed.
        tk::Application::shared()->setDelegate(&delegate);
        // Registers the same id that openURL matches as the WeChat scheme.
        WXApi::registerApp("wx5f0c2e9a1d7b3846", "云驼物流");
    }
    void TearDown() override { tk::Application::shared()->setDelegate(nullptr); }
};

} // namespace

TEST_F(ReturnTest, AScriptedWeChatPaymentReachesTheDelegateAsAPayResponseWithItsErrorCode)
{
    // Each scripted choice is paired with the errCode its response must carry: 0 for pay, -2 for
    // cancel, -1 for fail.
    const std::pair<PaymentChoice, int> cases[] = {
        {PaymentChoice::Pay, 0}, {PaymentChoice::Cancel, -2}, {PaymentChoice::Fail, -1}};
    for (const auto &[choice, code] : cases) {
        VendorScript::setPaymentChoice(PaymentVendor::WeChat, choice);
        PayReq req;
        req.setPrepayId("wx2015120110000001");
        ASSERT_TRUE(WXApi::sendReq(req));
    }
    // Waits on the count rather than a fixed delay, so all three responses must arrive.
    TARN_WAIT_UNTIL(delegate.weChat.size() == 3);
    // A payment returns once its notification to the service ended, so the three may come back in another order.
    QList<int> codes, expected;
    // The per-index checks cover only what every response shares: a PayResp from the WeChat app
    // with host pay. The codes are compared as sorted lists; for example, a received 0, -1, -2
    // sorts to -2, -1, 0 and matches the expected list.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(delegate.weChat[i].first);
        codes << delegate.weChat[i].second;
        expected << cases[i].second;
        EXPECT_EQ(delegate.opened[i].second, "com.tencent.xin");
        EXPECT_EQ(delegate.opened[i].first.host(), "pay");
    }
    std::sort(codes.begin(), codes.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(codes, expected);
}

TEST_F(ReturnTest, AUnionPayReturnGivesItsResultText)
{
    const std::pair<PaymentChoice, const char *> cases[] = {
        {PaymentChoice::Pay, "success"}, {PaymentChoice::Cancel, "cancel"}, {PaymentChoice::Fail, "fail"}};
    for (const auto &[choice, code] : cases) {
        VendorScript::setPaymentChoice(PaymentVendor::UnionPay, choice);
        // The last argument is the view controller to show over: nullptr here, while the sheet
        // tests pass the pay screen.
        ASSERT_TRUE(UPPaymentControl::defaultControl()->startPay("201512011234567890", "TarnUnionpapy", "00", nullptr));
    }
    TARN_WAIT_UNTIL(delegate.unionPayCodes.size() == 3);
    // A payment returns once its notification to the service ended, so the three may come back in another order.
    QStringList codes = delegate.unionPayCodes;
    // Sorting gives cancel, fail, success whatever the arrival order.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"cancel", "fail", "success"}));
    // Only the first return is checked for scheme and source, since all three share them.
    EXPECT_EQ(delegate.opened[0].first.scheme(), "tarnunionpapy"); // Qt lower-cases schemes
    EXPECT_EQ(delegate.opened[0].second, "com.unionpay.uppay");
}

TEST_F(ReturnTest, AlipayResultReachesThePayCallThroughTheSafepayUrl)
{
    VendorScript::setPaymentChoice(PaymentVendor::Alipay, PaymentChoice::Pay);
    QVariantMap result;
    // The result comes through this callback even though the safepay URL still passes through
    // openURL and processOrderWithPaymentResult.
    AlipaySDK::defaultService()->payOrder("out_trade_no=\"TN1\"&total_fee=\"1.00\"&sign=\"S\"", "TarnAlipay", qApp,
                                          [&](const QVariantMap &r) { result = r; });
    TARN_WAIT_UNTIL(!result.isEmpty());
    EXPECT_EQ(result.value("resultStatus"), "9000");
    // The result keeps out_trade_no from the order but drops total_fee and sign.
    EXPECT_EQ(result.value("result").toString(), QString("out_trade_no=\"TN1\"&success=\"true\""));
    EXPECT_TRUE(delegate.alipayStandby.isEmpty());
    EXPECT_EQ(delegate.opened[0].first.host(), "safepay");
}

TEST_F(ReturnTest, APersonsChoiceOnTheSheetComesBackTheSameWay)
{
    tk::Window window;
    // The sheet opens inside this key window, as the window() check asserts; clicking its fail
    // button returns through the same routing as a scripted outcome.
    window.makeKeyAndVisible();
    ASSERT_TRUE(UPPaymentControl::defaultControl()->startPay("201512019999", "TarnUnionpapy", "00", nullptr));
    PaymentSheet *sheet = PaymentSheet::current();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->window(), &window);
    QTest::mouseClick(sheet->findChild<QPushButton *>("paymentSheetFail"), Qt::LeftButton);
    TARN_WAIT_UNTIL(delegate.unionPayCodes.size() == 1);
    EXPECT_EQ(delegate.unionPayCodes[0], "fail");
}

TEST_F(ReturnTest, PushPayloadsArriveAsThePlatformDeliversThem)
{
    const QVariantMap payload{{"orderNo", "T100"}, {"aps", QVariantMap{{"alert", "您的运单已签收"}}}};
    // AtLaunch hands the payload to didFinishLaunchingWithOptions under the remote-notification
    // key, not to didReceiveRemoteNotification, and leaves the application active.
    PushDelivery::deliver(payload, PushDelivery::Moment::AtLaunch);
    ASSERT_EQ(delegate.launches.size(), 1);
    EXPECT_EQ(delegate.launches[0].value(PushDelivery::launchOptionsRemoteNotificationKey()).toMap(), payload);
    EXPECT_EQ(tk::Application::shared()->applicationState(), tk::Application::State::Active);

    PushDelivery::deliver(payload, PushDelivery::Moment::WhileActive);
    // WhileActive is recorded in state Active. FromBackground arrives in some other state, yet
    // afterwards the application is active again.
    PushDelivery::deliver(payload, PushDelivery::Moment::FromBackground);
    ASSERT_EQ(delegate.pushes.size(), 2);
    EXPECT_EQ(delegate.pushes[0].second, tk::Application::State::Active);
    EXPECT_NE(delegate.pushes[1].second, tk::Application::State::Active); // opened from outside
    EXPECT_EQ(delegate.pushes[1].first, payload);
    EXPECT_EQ(tk::Application::shared()->applicationState(), tk::Application::State::Active);
}
