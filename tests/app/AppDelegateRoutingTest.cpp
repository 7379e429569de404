// Payment callback URLs, pushes in every application state, local notifications and the login screen's
// presentation, through the application object's entries.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/PushDelivery.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

using namespace tarn::test;

namespace {

// Each test gets a fake service answering the current-user and configuration requests, fake login
// and order-opener screens, and observers for the three routed events. All of these are set up
// before the program launches.
class RoutingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service.on("member/currentUser.do", Reply::ok(QVariantMap{{"userType", "MEMBER"}, {"phone", "1"}}));
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{}));
        shelltest::useService(service.baseUrl());
        shelltest::registerFakeLoginScreen();
        shelltest::registerFakeOrderOpener();
        // Observers are added before launch so that any of these events posted during launch are
        // recorded too.
        for (const QString &name : {TNEvents::kEventWeixinPaymentResult, TNEvents::kEventUnionPaymentResult,
                                    TNEvents::kEventOpenOrderDetailByMsg}) {
            fd::NotificationCenter::instance().addObserver(&observer, name, [this](const fd::Notification &n) {
                events.append(n);
            });
        }
        delegate = shelltest::launchProgram();
    }

    void TearDown() override { shelltest::closeConnections(); }

    FakeService service;
    QObject observer;
    QList<fd::Notification> events;
    AppDelegate *delegate = nullptr;
};

// One callback URL, whether it must reach the Alipay SDK, the event it must post, and the code
// that event must carry.
struct UrlCase
{
    const char *url;
    bool toAlipay;
    const char *event; // "" when none
    QVariant code;
};

TEST_F(RoutingTest, CallbackUrlsGoToTheirVendorAndPostTheResultEvents)
{
    // The cases expect scheme and host to match regardless of case, any scheme with the safepay
    // host to go to Alipay, and a Weixin URL not under pay to post nothing.
    const UrlCase cases[] = {
        {"TarnAlipay://safepay/?resultStatus=9000&memo=&result=", true, "", {}},
        {"other://SAFEPAY/?resultStatus=6001", true, "", {}},
        {"wx5f0c2e9a1d7b3846://pay/?returnKey=&ret=0", false, "kEventWeixinPaymentResult", 0},
        {"WX5F0C2E9A1D7B3846://pay/?returnKey=&ret=-2", false, "kEventWeixinPaymentResult", -2},
        {"wx5f0c2e9a1d7b3846://oauth?code=abc", false, "", {}},
        {"TarnUnionpapy://uppayresult?code=success", false, "kEventUnionPaymentResult", "success"},
        {"tarnunionpapy://UPPAYRESULT?code=cancel", false, "kEventUnionPaymentResult", "cancel"},
        {"https://example.com/page", false, "", {}},
    };
    for (const UrlCase &c : cases) {
        SCOPED_TRACE(c.url);
        events.clear();
        // Counted as a difference because the call log keeps the calls from earlier cases.
        const int alipayBefore = sdk::CallLog::instance().count("AlipaySDK.processOrderWithPaymentResult");
        // Every URL, including the unknown https one, is expected to be reported as handled.
        EXPECT_TRUE(tk::Application::shared()->openURL(QUrl(QString::fromUtf8(c.url))));
        EXPECT_EQ(sdk::CallLog::instance().count("AlipaySDK.processOrderWithPaymentResult") - alipayBefore,
                  c.toAlipay ? 1 : 0);
        if (QByteArray(c.event).isEmpty()) {
            EXPECT_TRUE(events.isEmpty());
            continue;
        }
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first().name, QString::fromLatin1(c.event));
        EXPECT_FALSE(events.first().object.isValid());
        EXPECT_EQ(events.first().userInfo.value("code"), c.code);
        // The type check tells the Weixin ret parameter, read as the integer -2, apart from the
        // Union code, which is kept as the text "cancel".
        EXPECT_EQ(events.first().userInfo.value("code").typeId(), c.code.typeId());
    }
}

TEST_F(RoutingTest, PushOpenedFromOutsideOpensItsOrderAtOnce)
{
    using sdk::PushDelivery;
    const QVariantMap payload{{"orderNo", "TN1"}, {"aps", QVariantMap{{"alert", "运单已签收"}}}};
    // From the background (the person tapped the notification).
    PushDelivery::deliver(payload, PushDelivery::Moment::FromBackground);
    // Inactive (the person tapped the notification while the program was not active).
    tk::Application::shared()->resignActive();
    tk::Application::shared()->receiveRemoteNotification(payload);

    ASSERT_EQ(shelltest::FakeOrderOpener::calls().size(), 2);
    EXPECT_EQ(shelltest::FakeOrderOpener::calls().at(0).second, "TN1");
    EXPECT_EQ(shelltest::FakeOrderOpener::calls().at(1).second, "TN1");
    EXPECT_EQ(shelltest::FakeOrderOpener::instances(), 1); // one opener, reused
    EXPECT_EQ(tk::AlertController::visibleAlert(), nullptr);
    EXPECT_EQ(sdk::CallLog::instance().count("PushService.handleReceiveNotification"), 4);
}

// A push payload, the alert buttons it must show in order, the button to choose, and how many
// orders that choice opens.
struct ActivePushCase
{
    QVariantMap payload;
    QStringList buttons;
    const char *choose;
    int opened;
};

TEST_F(RoutingTest, PushWhileActiveShowsTheAlert)
{
    // A payload without orderNo gets only the close button and can open nothing.
    const ActivePushCase cases[] = {
        {{{"orderNo", "TN7"}, {"aps", QVariantMap{{"alert", "运单待付款"}}}}, {"关闭", "查看"}, "查看", 1},
        {{{"orderNo", "TN7"}, {"aps", QVariantMap{{"alert", "运单待付款"}}}}, {"关闭", "查看"}, "关闭", 0},
        {{{"aps", QVariantMap{{"alert", "系统维护通知"}}}}, {"关闭"}, "关闭", 0},
    };
    for (const ActivePushCase &c : cases) {
        SCOPED_TRACE(c.buttons.join(",").toStdString() + " choose " + c.choose);
        // Cleared for each case because calls() accumulates across the loop.
        shelltest::FakeOrderOpener::calls().clear();
        sdk::PushDelivery::deliver(c.payload, sdk::PushDelivery::Moment::WhileActive);
        tk::AlertController *alert = tk::AlertController::visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->title().isEmpty());
        EXPECT_EQ(alert->message(), c.payload.value("aps").toMap().value("alert").toString());
        QStringList buttons;
        for (tk::AlertAction *action : alert->actions())
            buttons.append(action->title());
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(alert->cancelAction()->title(), "关闭");
        // Nothing opens before the person chooses.
        EXPECT_TRUE(shelltest::FakeOrderOpener::calls().isEmpty());
        ASSERT_TRUE(ui::chooseAlertAction(QString::fromUtf8(c.choose)));
        // The count is read only after the alert is gone, so the chosen action has already run.
        TARN_WAIT_UNTIL(tk::AlertController::visibleAlert() == nullptr);
        EXPECT_EQ(shelltest::FakeOrderOpener::calls().size(), c.opened);
        if (c.opened) {
            EXPECT_EQ(shelltest::FakeOrderOpener::calls().first().second, "TN7");
        }
    }
}

TEST_F(RoutingTest, OrderFromPushGoesOnTheSelectedTabsStack)
{
    // Tab 3 is selected first so the test can tell the selected tab's stack apart from the others.
    delegate->mainTabController()->toTab(3, {});
    fd::NotificationCenter::instance().post(TNEvents::kEventOpenOrderDetailByMsg, {}, {{"orderNo", "TN9"}});
    ASSERT_EQ(shelltest::FakeOrderOpener::calls().size(), 1);
    // The first member of each call is the navigation controller the order was opened on.
    EXPECT_EQ(shelltest::FakeOrderOpener::calls().first().first,
              delegate->mainTabController()->navigationControllerForTag(3));
}

TEST_F(RoutingTest, LocalNotificationIsShownInFrontThenDeletedAndActionsComplete)
{
    tk::Application::shared()->receiveLocalNotification({{"clockID", "myid"}});
    const auto shown = sdk::CallLog::instance().last("PushService.localNotificationAtFrontEnd").args;
    EXPECT_EQ(shown.value("userInfoKey").toString(), "clockID");
    EXPECT_EQ(shown.value("userInfoValue").toString(), "myid");
    EXPECT_TRUE(shown.value("shown").toBool());
    // The index order shows the notification is deleted only after it has been shown in front.
    EXPECT_GT(sdk::CallLog::instance().indexOf("PushService.delLocalNotification"),
              sdk::CallLog::instance().indexOf("PushService.localNotificationAtFrontEnd"));

    int completions = 0;
    tk::Application::shared()->handleAction("ACCEPT_IDENTIFIER", {}, [&] { ++completions; });
    tk::Application::shared()->handleAction("OTHER", {}, [&] { ++completions; });
    // Both the known identifier and the unknown one must call their completion handler exactly
    // once.
    EXPECT_EQ(completions, 2);
}

TEST_F(RoutingTest, LoginRequiredPresentsTheOneLoginScreenOnce)
{
    TNMainTabController *tabs = delegate->mainTabController();
    tk::ViewController *login = delegate->loginViewController();
    ASSERT_NE(login, nullptr);
    // Logged in first so the test can see the login request log the user out.
    TNAPICurrentUserManager::instance()->setLogined(true);

    // Posted twice to show that the second request neither presents again nor stacks a second
    // navigation controller.
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    EXPECT_FALSE(TNAPICurrentUserManager::instance()->isLogined());
    auto *nav = qobject_cast<tk::NavigationController *>(tabs->presentedViewController());
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->viewControllers(), QList<tk::ViewController *>{login});
    EXPECT_EQ(login->presentingViewController(), tabs);

    // Closed by itself; the next request presents the same screen again, in a fresh navigation stack.
    bool closed = false;
    // Dismissed by the login screen itself; the wait lets the dismissal finish before the next
    // request.
    login->dismissViewController(true, [&] { closed = true; });
    TARN_WAIT_UNTIL(closed);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    auto *again = qobject_cast<tk::NavigationController *>(tabs->presentedViewController());
    ASSERT_NE(again, nullptr);
    // The same login object sits at the root of a new navigation controller.
    EXPECT_EQ(again->viewControllers().value(0), login);
    EXPECT_EQ(delegate->loginViewController(), login);
}

TEST_F(RoutingTest, LoginScreenWaitsWhileTheShellPresentsSomethingElse)
{
    sdk::PushDelivery::deliver({{"aps", QVariantMap{{"alert", "通知"}}}}, sdk::PushDelivery::Moment::WhileActive);
    ASSERT_NE(tk::AlertController::visibleAlert(), nullptr);
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    // With an alert already presented, the login request leaves the login screen unpresented and
    // the alert in place.
    EXPECT_EQ(delegate->loginViewController()->presentingViewController(), nullptr);
    EXPECT_EQ(tk::AlertController::visibleAlert()->message(), "通知");
}

TEST_F(RoutingTest, AutoLoginEventRunsTheSilentLogin)
{
    const int before = shelltest::FakeLoginScreen::autoLogins();
    fd::NotificationCenter::instance().post(TNEvents::kEventAutoLogin);
    // The silent login is counted through the fake login screen, relative to its count before the
    // event.
    EXPECT_EQ(shelltest::FakeLoginScreen::autoLogins(), before + 1);
}

} // namespace
