// The application object as the program's delegate sees it: life-cycle hooks in the phone's order, URL entry,
// badge, notification registration and its callbacks, and the window with its root controller.
#include <QPointer>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Font.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

namespace {

// Delegate that records each hook it receives as a short tag in calls, in arrival order, and keeps
// the last argument of each; launchAnswer and urlAnswer let a test choose what launch and URL
// entry report back.
class RecordingDelegate : public QObject, public tk::ApplicationDelegate
{
    Q_OBJECT
public:
    QStringList calls;
    QVariantMap launchOptions;
    QString sourceApplication;
    QByteArray token;
    QString error;
    tk::UserNotificationSettings settings;
    QVariantMap lastPush;
    // Empty by default, so the launch hook gives no answer and launch still reports true; a test
    // sets it to false to see launch report failure.
    std::optional<bool> launchAnswer;
    bool urlAnswer = true;

    std::optional<bool> didFinishLaunchingWithOptions(tk::Application *, const QVariantMap &options) override
    {
        calls << "launch";
        launchOptions = options;
        return launchAnswer;
    }
    void applicationDidBecomeActive(tk::Application *) override { calls << "active"; }
    void applicationWillResignActive(tk::Application *) override { calls << "resign"; }
    void applicationDidEnterBackground(tk::Application *) override { calls << "background"; }
    void applicationWillEnterForeground(tk::Application *) override { calls << "foreground"; }
    void applicationWillTerminate(tk::Application *) override { calls << "terminate"; }
    // The URL is recorded with an "open:" prefix so a test can compare the whole call list in one
    // expectation; the source string is kept apart, and urlAnswer becomes openURL's result.
    std::optional<bool> openURL(tk::Application *, const QUrl &url, const QString &source, const QVariant &) override
    {
        calls << "open:" + url.toString();
        sourceApplication = source;
        return urlAnswer;
    }
    void didRegisterUserNotificationSettings(tk::Application *, const tk::UserNotificationSettings &s) override
    {
        calls << "settings";
        settings = s;
    }
    void didRegisterForRemoteNotificationsWithDeviceToken(tk::Application *, const QByteArray &t) override
    {
        calls << "token";
        token = t;
    }
    void didFailToRegisterForRemoteNotificationsWithError(tk::Application *, const QString &e) override
    {
        calls << "tokenFailed";
        error = e;
    }
    void didReceiveRemoteNotification(tk::Application *, const QVariantMap &userInfo) override
    {
        calls << "push";
        lastPush = userInfo;
    }
};

// Has no overrides; it is only registered by name below and built again from that name through the
// class registry.
class LaunchedDelegate : public QObject, public tk::ApplicationDelegate
{
    Q_OBJECT
};

} // namespace

// Registers LaunchedDelegate under its class name, so ClassRegistry::create can build it from a
// string, as the last test does.
TK_REGISTER_CLASS(LaunchedDelegate)

TEST(Application, LifeCycleHooksRunInThePhonesOrder)
{
    RecordingDelegate delegate;
    // shared() hands back the one application object used by every test, so each test that sets a
    // delegate clears it again at the end; otherwise later calls would reach a stack object
    // already destroyed.
    tk::Application *app = tk::Application::shared();
    app->setDelegate(&delegate);
    QList<tk::Application::State> states;
    // The delegate is the connection's context, so the lambda is disconnected when the delegate
    // goes out of scope and cannot write to the destroyed states list.
    QObject::connect(app, &tk::Application::stateChanged, &delegate, [&](tk::Application::State s) { states << s; });

    // Launch options pass through unchanged: the nested map reaches the delegate and is checked
    // through its orderNo entry.
    EXPECT_TRUE(app->launch({{"UIApplicationLaunchOptionsRemoteNotificationKey", QVariantMap{{"orderNo", "T1"}}}}));
    EXPECT_EQ(delegate.launchOptions.value("UIApplicationLaunchOptionsRemoteNotificationKey").toMap().value("orderNo"),
              QVariant("T1"));
    app->becomeActive();
    EXPECT_EQ(app->applicationState(), tk::Application::State::Active);
    // Going to the background passes through inactive; coming back passes through the foreground.
    app->enterBackground();
    EXPECT_EQ(app->applicationState(), tk::Application::State::Background);
    app->becomeActive();
    app->terminate();
    // Seven hooks ran but only five state changes were heard: launch and terminate add nothing to
    // states.
    EXPECT_EQ(delegate.calls, (QStringList{"launch", "active", "resign", "background", "foreground", "active",
                                           "terminate"}));
    EXPECT_EQ(states,
              (QList<tk::Application::State> { tk::Application::State::Active, tk::Application::State::Inactive,
                                               tk::Application::State::Background, tk::Application::State::Inactive,
                                               tk::Application::State::Active }));
    // A delegate that answers NO at launch is heard.
    delegate.launchAnswer = false;
    // The delegate's false makes launch report false, here with no options passed.
    EXPECT_FALSE(app->launch());
    app->setDelegate(nullptr);
}

TEST(Application, TextThatNamesNoFontIsDrawnUnhintedInTheSystemFontOnceLaunched)
{
    const QFont before = QApplication::font();
    RecordingDelegate delegate;
    tk::Application *app = tk::Application::shared();
    app->setDelegate(&delegate);
    app->launch();
    const QFont font = QApplication::font();
    EXPECT_EQ(font.families(), tk::Font::system(12).families());
    EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);
    EXPECT_EQ(tk::Font::system(12).hintingPreference(), QFont::PreferNoHinting);
    // Launch changes the default family and hinting of the application font but keeps the size it
    // had.
    EXPECT_EQ(tk::Font::sizeOf(font), tk::Font::sizeOf(before)) << "only the face changes";
    EXPECT_EQ(QLabel().font().families().value(0), QStringLiteral("WenQuanYi Micro Hei"));
    app->setDelegate(nullptr);
    // Restores the font taken before launch, so later tests draw text as they did before.
    QApplication::setFont(before);
}

TEST(Application, UrlEntryHandsOverTheSourceApplicationAndTheDelegatesAnswer)
{
    RecordingDelegate delegate;
    tk::Application *app = tk::Application::shared();
    // No delegate is set yet, so openURL answers false.
    EXPECT_FALSE(app->openURL(QUrl("TarnUnionpapy://paid")));
    app->setDelegate(&delegate);
    EXPECT_TRUE(app->openURL(QUrl("wx5f0c2e9a1d7b3846://pay/?ret=0"), QStringLiteral("com.tencent.xin")));
    EXPECT_EQ(delegate.calls, QStringList{"open:wx5f0c2e9a1d7b3846://pay/?ret=0"});
    EXPECT_EQ(delegate.sourceApplication, QStringLiteral("com.tencent.xin"));
    delegate.urlAnswer = false;
    EXPECT_FALSE(app->openURL(QUrl("other://x")));
    app->setDelegate(nullptr);
}

TEST(Application, BadgeNumberIsKeptAndNeverNegative)
{
    tk::Application *app = tk::Application::shared();
    QList<int> heard;
    QObject context;
    // The local context object ends the connection when the test returns, so the lambda never
    // writes to heard afterwards.
    QObject::connect(app, &tk::Application::badgeNumberChanged, &context, [&](int n) { heard << n; });
    app->setApplicationIconBadgeNumber(3);
    EXPECT_EQ(app->applicationIconBadgeNumber(), 3);
    // A negative number is stored as 0, and that change is still announced, so listeners hear 3
    // then 0.
    app->setApplicationIconBadgeNumber(-2);
    EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
    EXPECT_EQ(heard, (QList<int>{3, 0}));
}

TEST(Application, NotificationRegistrationAnswersThroughTheDelegateAfterTheCall)
{
    RecordingDelegate delegate;
    tk::Application *app = tk::Application::shared();
    app->setDelegate(&delegate);

    tk::UserNotificationAction accept;
    accept.identifier = "ACCEPT_IDENTIFIER";
    accept.title = "Accept";
    accept.activationMode = tk::UserNotificationAction::ActivationMode::Foreground;
    tk::UserNotificationCategory category;
    category.identifier = "INVITE_CATEGORY";
    category.defaultContextActions = {accept};
    category.minimalContextActions = {accept};
    tk::UserNotificationSettings settings;
    settings.types = tk::UserNotificationSettings::Badge | tk::UserNotificationSettings::Sound
                     | tk::UserNotificationSettings::Alert;
    settings.categories = {category};

    // Sets what the next remote registration reports: this token and no error.
    app->setRemoteRegistrationOutcome(QByteArray::fromHex("0a0b0c"));
    app->registerUserNotificationSettings(settings);
    app->registerForRemoteNotifications();
    // Answers come later, as the platform's do.
    EXPECT_TRUE(delegate.calls.isEmpty());
    TARN_WAIT_UNTIL(delegate.calls.size() == 2);
    EXPECT_EQ(delegate.calls, (QStringList{"settings", "token"}));
    // The settings come back with the three types set above, which compare equal to 7.
    EXPECT_EQ(delegate.settings.types, 7);
    ASSERT_EQ(delegate.settings.categories.size(), 1);
    EXPECT_EQ(delegate.settings.categories[0].defaultContextActions[0].title, QStringLiteral("Accept"));
    EXPECT_EQ(delegate.token, QByteArray::fromHex("0a0b0c"));
    EXPECT_TRUE(app->isRegisteredForRemoteNotifications());
    EXPECT_EQ(app->currentUserNotificationSettings().categories[0].identifier, QStringLiteral("INVITE_CATEGORY"));

    delegate.calls.clear();
    // An empty token with an error text makes the next registration fail, reaching the delegate as
    // tokenFailed carrying that text.
    app->setRemoteRegistrationOutcome({}, QStringLiteral("no aps-environment"));
    app->registerForRemoteNotifications();
    TARN_WAIT_UNTIL(!delegate.calls.isEmpty());
    EXPECT_EQ(delegate.calls, QStringList{"tokenFailed"});
    EXPECT_EQ(delegate.error, QStringLiteral("no aps-environment"));
    // Both registration calls are counted, the one that succeeded and the one that failed.
    EXPECT_EQ(app->remoteRegistrationRequests(), 2);

    // A received notification reaches the delegate at once: it is checked right after the call,
    // with no wait.
    app->receiveRemoteNotification({{"orderNo", "T9"}});
    EXPECT_EQ(delegate.lastPush.value("orderNo"), QVariant("T9"));
    bool completed = false;
    // The completion handler has already run by the time handleAction returns.
    app->handleAction("ACCEPT_IDENTIFIER", {}, [&] { completed = true; });
    EXPECT_TRUE(completed);
    app->setDelegate(nullptr);
}

TEST(Application, EachInstallationRegistersADeviceTokenOfItsOwn)
{
    QTemporaryDir one;
    QTemporaryDir two;
    const QString firstFile = one.filePath("UserDefaults.json");
    // Each UserDefaults reads and writes its own file in its own temporary directory, standing for
    // one installation.
    fd::UserDefaults first(firstFile);
    fd::UserDefaults second(two.filePath("UserDefaults.json"));
    // The first request makes a 32-byte token and stores it, so asking the same defaults again
    // returns it unchanged.
    const QByteArray token = tk::Application::installationToken(first);
    EXPECT_EQ(token.size(), 32);
    EXPECT_NE(tk::Application::installationToken(second), token) << "two installations, two tokens";
    EXPECT_EQ(tk::Application::installationToken(first), token);
    // Kept: the next start of the same installation registers the same token.
    fd::UserDefaults again(firstFile);
    // A fresh UserDefaults on the same file reads back the stored token rather than making a new
    // one.
    EXPECT_EQ(tk::Application::installationToken(again), token);
    // The stored file must grant no read or write to group or others.
    EXPECT_EQ(QFileInfo(firstFile).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
                                                    | QFile::WriteOther),
              QFile::Permissions());

    // Unless told otherwise, the registration answers the installation's token.
    RecordingDelegate delegate;
    tk::Application *app = tk::Application::shared();
    app->setDelegate(&delegate);
    app->registerForRemoteNotifications();
    TARN_WAIT_UNTIL(delegate.calls.contains("token"));
    // installationToken() called without defaults gives the same token that the registration
    // delivered.
    EXPECT_EQ(delegate.token, tk::Application::installationToken());
    EXPECT_EQ(delegate.token.size(), 32);
    app->setDelegate(nullptr);
}

TEST(Application, WindowShowsItsRootAndBecomesTheKeyWindow)
{
    auto *window = new tk::Window;
    QPointer<tk::Window> guard(window);
    auto *root = new tk::ViewController;
    // rootGuard turns null only once the replaced root is deleted, which the test waits for below,
    // so that deletion need not happen at once.
    QPointer<tk::ViewController> rootGuard(root);
    window->setRootViewController(root);
    // Setting a root does not show it; makeKeyAndVisible does.
    EXPECT_FALSE(root->isVisible());
    window->makeKeyAndVisible();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(tk::Application::shared()->keyWindow(), window);
    EXPECT_TRUE(root->isVisible());
    // The window takes a 375 by 667 size, and the root's view fills the window's rectangle.
    EXPECT_EQ(window->size(), QSize(375, 667));
    EXPECT_EQ(root->view()->geometry(), window->rect());

    // A new root replaces the old one, which goes away.
    auto *next = new tk::ViewController;
    window->setRootViewController(next);
    EXPECT_FALSE(root->isVisible());
    EXPECT_TRUE(next->isVisible());
    TARN_WAIT_UNTIL(rootGuard.isNull());
    delete window;
    // Deleting the key window clears the application's key window.
    EXPECT_EQ(tk::Application::shared()->keyWindow(), nullptr);
}

TEST(Application, DelegateIsMadeFromItsRegisteredClassName)
{
    // create hands back a new object, which unique_ptr frees when the test ends.
    std::unique_ptr<QObject> made(tk::ClassRegistry::instance().create(QStringLiteral("LaunchedDelegate")));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<tk::ApplicationDelegate *>(made.get()), nullptr);
    // An unknown delegate class ends the program's entry with an error instead of running without one.
    EXPECT_EQ(tk::Application::main(QStringLiteral("NoSuchDelegate")), 1);
}

#include "ApplicationTest.moc"
