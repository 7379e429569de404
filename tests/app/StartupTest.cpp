// The launch sequence on the vendor stand-ins' call log, and what every activation sends.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "ShellTestSupport.h"
#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNAPILoginCheckManager.h"
#include "app/TNMainTabController.h"
#include "platform/sdk/CallLog.h"
#include "platform/sdk/MapLocationServices.h"
#include "platform/sdk/MapSearchServices.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/PushDelivery.h"
#include "platform/sdk/VendorScript.h"
#include "platform/sdk/VendorSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"

using namespace tarn::test;

namespace {

// Application state captured when each vendor call is recorded, so a test can tell what had
// already happened before a given call.
struct Snapshot
{
    QString call;
    int badge;
    bool window;
    bool appearance;
    int autoLogins;
};

// Expected launch calls in order; the push launch handling appears twice, and snapshotOf tells the
// two apart by its nth argument.
const QStringList kLaunchCalls{
    "CrashReporter.start",           "WXApi.registerApp",          "PushService.startApp",
    "PushService.initForReregister", "PushService.isUnRegisterStatus", "PushService.handleLaunching",
    "PushService.handleLaunching",   "MapServices.setApiKey",      "MapSearchServices.setApiKey",
    "MapLocationServices.setApiKey",
};

class StartupTest : public ::testing::Test
{
protected:
    QObject recorder; // the snapshot connection ends with the test, whatever the loop still runs after it

    void SetUp() override
    {
        // Canned replies for the two requests each activation sends; the hotline value is what the
        // first test later reads back.
        service.on("member/currentUser.do", Reply::ok(QVariantMap{{"phone", "13800000000"}, {"userType", "MEMBER"}}));
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{{"tarn_tel_hotline", "400-1"}}));
        shelltest::useService(service.baseUrl());
        shelltest::registerFakeLoginScreen();
        // Each recorded vendor call takes its snapshot synchronously, at recording time, so the
        // values show the launch step reached then, not the final state.
        QObject::connect(&sdk::CallLog::instance(), &sdk::CallLog::recorded, &recorder,
                         [this](const QString &call) {
                             auto *app = tk::Application::shared();
                             snapshots.append({call, app->applicationIconBadgeNumber(), app->keyWindow() != nullptr,
                                               !tk::NavigationBarAppearance::global().backgroundImage.isNull(),
                                               shelltest::FakeLoginScreen::autoLogins()});
                         });
    }

    // Returns the nth (zero-based) snapshot of call.
    Snapshot snapshotOf(const QString &call, int nth = 0) const
    {
        for (const Snapshot &s : snapshots) {
            // nth counts down only on matching calls: with nth 1 the first match compares 1 and
            // leaves 0, and the second match then returns.
            if (s.call == call && nth-- == 0)
                return s;
        }
        // Not fatal; the returned Snapshot is value-initialised, with an empty call, a zero badge
        // and false flags.
        ADD_FAILURE() << "no call " << call.toStdString();
        return {};
    }

    void TearDown() override { shelltest::closeConnections(); }

    FakeService service;
    QList<Snapshot> snapshots;
};

TEST_F(StartupTest, LaunchStepsRunInOrderThenActivationChecksSessionBeforeConfiguration)
{
    // A non-zero badge before launch lets the snapshots show when the launch resets it: 7 at the
    // first launch handling, 0 at the second.
    tk::Application::shared()->setApplicationIconBadgeNumber(7);
    AppDelegate *delegate = shelltest::launchProgram();

    QStringList launchCalls;
    // The log also holds calls outside the list; filtering keeps the listed ones in recorded
    // order, so the comparison checks presence and order together.
    for (const QString &call : sdk::CallLog::instance().calls()) {
        if (kLaunchCalls.contains(call))
            launchCalls.append(call);
    }
    EXPECT_EQ(launchCalls, kLaunchCalls);

    // Badge reset between the two launch handlings; the window after the push set-up; the appearance before the
    // map keys; the silent login last of all, once the window's first frame is up.
    EXPECT_EQ(snapshotOf("PushService.handleLaunching", 0).badge, 7);
    EXPECT_EQ(snapshotOf("PushService.handleLaunching", 1).badge, 0);
    EXPECT_FALSE(snapshotOf("PushService.handleLaunching", 1).window);
    EXPECT_TRUE(snapshotOf("MapServices.setApiKey").window);
    EXPECT_TRUE(snapshotOf("MapServices.setApiKey").appearance);
    EXPECT_EQ(snapshotOf("MapLocationServices.setApiKey").autoLogins, 0);
    EXPECT_EQ(shelltest::FakeLoginScreen::autoLogins(), 0) << "the launch does not wait for the first frame";

    // last() gives the most recent record of the call; its args carry the registration parameters.
    const auto wx = sdk::CallLog::instance().last("WXApi.registerApp").args;
    EXPECT_EQ(wx.value("appid").toString(), "wx5f0c2e9a1d7b3846");
    // All three map services must hold the same key, the one the vendor settings supply.
    EXPECT_EQ(sdk::MapServices::sharedServices()->apiKey(), sdk::VendorSettings::mapKey());
    EXPECT_EQ(sdk::MapSearchServices::sharedServices()->apiKey(), sdk::VendorSettings::mapKey());
    EXPECT_EQ(sdk::MapLocationServices::sharedServices()->apiKey(), sdk::VendorSettings::mapKey());

    // The window shows the tab shell, its view already loaded.
    ASSERT_NE(delegate->window(), nullptr);
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->mainTabController());
    EXPECT_TRUE(delegate->mainTabController()->isViewLoaded());
    EXPECT_EQ(tk::Application::shared()->keyWindow(), delegate->window());

    // Activation: the session check is sent before the configuration refresh.
    const auto check = TNAPILoginCheckManager::instance()->requestIdList();
    // The check's id being lower than the configuration's is read as "sent first", so ids must
    // grow in send order.
    const auto config = TNAPIConfigGetManager::instance()->requestIdList();
    ASSERT_EQ(check.size(), 1);
    ASSERT_EQ(config.size(), 1);
    EXPECT_LT(check.first(), config.first());
    // The silent login comes after launchProgram has returned, so it is waited for rather than
    // checked at once.
    TARN_WAIT_UNTIL(shelltest::FakeLoginScreen::autoLogins() == 1);
    ASSERT_TRUE(service.waitForRequests(1, "member/currentUser.do"));
    ASSERT_TRUE(service.waitForRequests(1, "conf/multiGet.do"));
    // The configuration request asks for three keys, joined by commas into one form field.
    EXPECT_EQ(service.last("conf/multiGet.do").form.value("keys").toString(),
              "tarn_tel_hotline,tarn_order_submit,tarn_insure_scale");
    // Login state and hotline are set only once the replies above have been handled.
    TARN_WAIT_UNTIL(TNAPICurrentUserManager::instance()->isLogined());
    TARN_WAIT_UNTIL(TNAPIConfigGetManager::instance()->configForHotLine() == "400-1");

    // A second activation checks and refreshes again (the cached configuration is dropped first); the badge
    // is not reset at activation.
    tk::Application::shared()->setApplicationIconBadgeNumber(3);
    // Background and back is a second activation; counts of 2 below show that each activation
    // sends both requests again.
    tk::Application::shared()->enterBackground();
    tk::Application::shared()->becomeActive();
    ASSERT_TRUE(service.waitForRequests(2, "member/currentUser.do"));
    ASSERT_TRUE(service.waitForRequests(2, "conf/multiGet.do"));
    // Still 3: the badge set just before activation is untouched.
    EXPECT_EQ(tk::Application::shared()->applicationIconBadgeNumber(), 3);
}

TEST_F(StartupTest, EveryReturnToTheActiveStateOfQtChecksTheSessionAgain)
{
    shelltest::launchProgram();
    auto *app = tk::Application::shared();
    // Ties the application's state to Qt's application state, which the loop below drives by
    // emitting the Qt signal by hand.
    app->followSystemState(); // as the program's main does after the first activation
    ASSERT_TRUE(service.waitForRequests(1, "member/currentUser.do"));
    ASSERT_TRUE(service.waitForRequests(1, "conf/multiGet.do"));
    // Waiting until the first check has finished makes the counts below start from exactly one
    // request each.
    TARN_WAIT_UNTIL(TNAPILoginCheckManager::instance()->requestIdList().isEmpty());

    // Qt reports the state changes of the desktop session (another window taken to the front, then ours again).
    auto *gui = static_cast<QGuiApplication *>(QCoreApplication::instance());
    // Each step: the Qt state to emit, the application state it must map to, and the total number
    // of session checks expected so far.
    struct Step { Qt::ApplicationState state; tk::Application::State ours; int checks; };
    const Step steps[] = {
        {Qt::ApplicationActive, tk::Application::State::Active, 1}, // already active: nothing more
        {Qt::ApplicationInactive, tk::Application::State::Inactive, 1},
        {Qt::ApplicationActive, tk::Application::State::Active, 2},
        {Qt::ApplicationHidden, tk::Application::State::Background, 2},
        {Qt::ApplicationActive, tk::Application::State::Active, 3},
    };
    for (const Step &step : steps) {
        // Emitting the signal directly stands in for the desktop session moving focus.
        emit gui->applicationStateChanged(step.state);
        EXPECT_EQ(app->applicationState(), step.ours) << int(step.state);
        ASSERT_TRUE(service.waitForRequests(step.checks, "member/currentUser.do"));
        ASSERT_TRUE(service.waitForRequests(step.checks, "conf/multiGet.do"));
        TARN_WAIT_UNTIL(TNAPILoginCheckManager::instance()->requestIdList().isEmpty()
                        && TNAPIConfigGetManager::instance()->requestIdList().isEmpty());
        settle();
        // An exact count also fails on a surplus request: Inactive then Active must give 2, not 3.
        EXPECT_EQ(service.count("member/currentUser.do"), step.checks);
    }
}

TEST_F(StartupTest, NotificationRegistrationAsksForBadgeSoundAlertWithTheInviteCategory)
{
    AppDelegate *delegate = shelltest::launchProgram();
    auto *app = tk::Application::shared();
    ASSERT_TRUE(app->hasRegisteredUserNotificationSettings());
    const tk::UserNotificationSettings settings = app->currentUserNotificationSettings();
    // Badge, sound and alert are requested together, as one combined flag value.
    EXPECT_EQ(settings.types, tk::UserNotificationSettings::Badge | tk::UserNotificationSettings::Sound
                                  | tk::UserNotificationSettings::Alert);
    ASSERT_EQ(settings.categories.size(), 1);
    const tk::UserNotificationCategory &category = settings.categories.first();
    EXPECT_EQ(category.identifier, "INVITE_CATEGORY");
    // The default and the minimal context must each hold the same single accept action, so one
    // loop checks both lists.
    for (const auto &actions : {category.defaultContextActions, category.minimalContextActions}) {
        ASSERT_EQ(actions.size(), 1);
        EXPECT_EQ(actions.first().identifier, "ACCEPT_IDENTIFIER");
        EXPECT_EQ(actions.first().title, "Accept");
        EXPECT_EQ(actions.first().activationMode, tk::UserNotificationAction::ActivationMode::Foreground);
        EXPECT_FALSE(actions.first().destructive);
        EXPECT_FALSE(actions.first().authenticationRequired);
    }
    // Exactly one remote registration request per launch.
    EXPECT_EQ(app->remoteRegistrationRequests(), 1);
    // The token arrives queued and goes to the push service.
    TARN_WAIT_UNTIL(sdk::CallLog::instance().count("PushService.registerDevice") == 1);
    EXPECT_FALSE(delegate->deviceToken().isEmpty());
    // The push service gets the token as the lowercase hex text of the delegate's raw token bytes.
    EXPECT_EQ(sdk::CallLog::instance().last("PushService.registerDevice").args.value("token").toString(),
              QString::fromLatin1(delegate->deviceToken().toHex()));
}

TEST_F(StartupTest, FailedRemoteRegistrationRegistersNoDevice)
{
    // An empty token with an error text makes remote registration fail.
    tk::Application::shared()->setRemoteRegistrationOutcome({}, "no push service");
    AppDelegate *delegate = shelltest::launchProgram();
    EXPECT_EQ(tk::Application::shared()->remoteRegistrationRequests(), 1);
    settle();
    EXPECT_FALSE(tk::Application::shared()->isRegisteredForRemoteNotifications());
    EXPECT_TRUE(delegate->deviceToken().isEmpty());
    // A failed registration must leave no token and no device registration with the push service.
    EXPECT_EQ(sdk::CallLog::instance().count("PushService.registerDevice"), 0);
}

TEST_F(StartupTest, UnregisteredPushServiceSkipsNotificationRegistration)
{
    // With the push service reporting itself unregistered, the launch asks for neither
    // notification settings nor a remote registration.
    sdk::VendorScript::setPushUnregistered(true);
    shelltest::launchProgram();
    EXPECT_FALSE(tk::Application::shared()->hasRegisteredUserNotificationSettings());
    EXPECT_EQ(tk::Application::shared()->remoteRegistrationRequests(), 0);
}

TEST_F(StartupTest, LaunchFromPushWithOrderOpensItOnTheShellOnce)
{
    // Replaces the order opener and zeroes its call list and instance count for this test.
    shelltest::registerFakeOrderOpener();
    const QVariantMap payload{{"orderNo", "TN20240101"}, {"aps", QVariantMap{{"alert", "您的运单已到达"}}}};
    // The payload goes in the launch options under the remote-notification key, as a launch from a
    // push receives it.
    AppDelegate *delegate =
        shelltest::launchProgram({{sdk::PushDelivery::launchOptionsRemoteNotificationKey(), payload}});
    ASSERT_EQ(shelltest::FakeOrderOpener::calls().size(), 1);
    EXPECT_EQ(shelltest::FakeOrderOpener::calls().first().second, "TN20240101");
    // The order opens in the navigation controller the tab shell keeps for tag 1.
    EXPECT_EQ(shelltest::FakeOrderOpener::calls().first().first,
              delegate->mainTabController()->navigationControllerForTag(1));
}

TEST_F(StartupTest, LaunchFromPushWithoutOrderOpensNothing)
{
    shelltest::registerFakeOrderOpener();
    shelltest::launchProgram({{sdk::PushDelivery::launchOptionsRemoteNotificationKey(),
                        QVariantMap{{"aps", QVariantMap{{"alert", "系统通知"}}}}}});
    EXPECT_TRUE(shelltest::FakeOrderOpener::calls().isEmpty());
    // Without orderNo no opener is even built: instances counts the registry's constructions.
    EXPECT_EQ(shelltest::FakeOrderOpener::instances(), 0);
}

} // namespace
