#pragma once
// The application delegate: starts the outside services, builds the window with the tab shell, keeps the one
// login screen (created by class name, "TNLoginViewController") and presents it when a screen asks for a login,
// starts the silent login at launch, checks the session and refreshes the remote configuration at every
// activation, and turns pushes, the device token and payment callback URLs into the program-wide events.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include "platform/sdk/WXApi.h"
#include "platform/ui/ApplicationDelegate.h"

namespace tk {
class ViewController;
class Window;
} // namespace tk
class TNMainTabController;

class AppDelegate : public QObject, public tk::ApplicationDelegate, public sdk::WXApiDelegate
{
    Q_OBJECT
public:
    static constexpr const char *kLoginViewControllerClass = "TNLoginViewController";
    static constexpr const char *kUnionPayScheme = "TarnUnionpapy";
    static constexpr const char *kAlipayHost = "safepay";

    AppDelegate();
    ~AppDelegate() override;

    // The pictures of the first screen (the tab bar, the home and its bars), in the order they are first shown:
    // main decodes them ahead while the screen is built.
    static QStringList firstScreenPictures();

    tk::Window *window() const override;
    // The one login screen of the run, made on first access; nullptr while no such class is registered.
    tk::ViewController *loginViewController();
    TNMainTabController *mainTabController();
    QByteArray deviceToken() const { return m_deviceToken; }

    // Life cycle.
    std::optional<bool> didFinishLaunchingWithOptions(tk::Application *app, const QVariantMap &options) override;
    void applicationDidBecomeActive(tk::Application *app) override;
    void applicationWillResignActive(tk::Application *) override {}
    void applicationDidEnterBackground(tk::Application *) override {}
    void applicationWillEnterForeground(tk::Application *) override {}
    void applicationWillTerminate(tk::Application *) override {}
    void didRegisterUserNotificationSettings(tk::Application *, const tk::UserNotificationSettings &) override {}
    void didRegisterForRemoteNotificationsWithDeviceToken(tk::Application *app, const QByteArray &token) override;
    void didFailToRegisterForRemoteNotificationsWithError(tk::Application *app, const QString &error) override;
    void didReceiveRemoteNotification(tk::Application *app, const QVariantMap &userInfo) override;
    void didReceiveLocalNotification(tk::Application *app, const QVariantMap &userInfo) override;
    void handleActionWithIdentifier(tk::Application *app, const QString &identifier, const QVariantMap &userInfo,
                                    std::function<void()> completionHandler) override;
    std::optional<bool> openURL(tk::Application *app, const QUrl &url, const QString &sourceApplication,
                                const QVariant &annotation) override;
    std::optional<bool> openURL(tk::Application *app, const QUrl &url, const QVariantMap &options) override;

    // Launch steps.
    void configPushWithOptions(const QVariantMap &launchOptions);
    void registerPushForIOS8();
    // Hands the device token to the push service (also after every login, with the bound account).
    void registerDevice();
    void initWindow();
    void configAppearance();
    void registerMapServices();

    // Routing.
    void handleNotify(const QVariantMap &payload);
    void handleNotifyActive(const QVariantMap &payload);
    // The push's alert (关闭, 查看 for an order), presented from the selected tab.
    void showPushAlert(const QVariantMap &payload);
    void handleUnionpayResult(const QUrl &url);
    void onResp(const sdk::BaseResp &resp) override;
    // Payment callback URLs; schemes and hosts compared case-insensitively.
    bool handleOpenURL(const QUrl &url);

    // Observers of "kEventLoginRequired" and "kEventAutoLogin".
    void loginRequired();
    void autoLogin();

    // What belongs to a member's session goes when it ends: an open payment sheet is answered as 取消支付, what
    // the tabs present (an alert, a screen; not the login screen) is closed, and push alerts still waiting to show
    // are dropped. With `toRoots` (another member logged in) every tab's stack also goes back to its root, so
    // nothing of the first member's is left to go back to.
    void closeSession(bool toRoots);

private:
    void presentLogin();
    // The context of what waits on behalf of the session (a push alert behind a modal layer); replaced when the
    // session ends, which drops it.
    QObject *sessionContext();

    QPointer<QObject> m_sessionContext;
    QPointer<tk::Window> m_window;
    QPointer<tk::ViewController> m_loginViewController;
    QPointer<TNMainTabController> m_mainTabController;
    QByteArray m_deviceToken;
};
