#pragma once
// The application harness of the folders that link the app: a window with a navigation stack, the program started
// through its own start-up, logging in through its own login screen, and the service it talks to. Header-only, so
// only the executables that link the app compile it.
#include <QString>
#include <QVariantMap>
#include <memory>

#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "member/TNMineViewController.h"
#include "member/TNSecurityLogoutCell.h"
#include "member/TNSecurityViewController.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"
#include <gtest/gtest.h>

namespace tarn::test::harness {

// The demo service's member, whom the fake services of the tests answer as well.
inline const QString kDemoPhone = QStringLiteral("13800138000");
inline const QString kDemoPassword = QStringLiteral("demo1234");

// A window whose root screen (an empty one, or the given one) is inside a navigation controller.
struct Stage
{
    tk::Window window;
    tk::ViewController *root;
    tk::NavigationController *navigation;

    explicit Stage(tk::ViewController *rootScreen = nullptr)
        : root(rootScreen ? rootScreen : new tk::ViewController), navigation(new tk::NavigationController(root))
    {
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        tarn::test::settle();
    }
    void push(tk::ViewController *screen)
    {
        navigation->pushViewController(screen, true);
        tarn::test::settle();
    }
    tk::ViewController *top() const { return navigation->topViewController(); }
};

// Points the request framework at `baseUrl` (read when a request is built).
inline void useService(const QString &baseUrl) { fd::Settings::set("TARN_API_BASE_URL", baseUrl.toUtf8()); }

// Closes idle HTTP connections, so a test's service stops at once instead of waiting out keep-alive.
inline void closeConnections() { fd::NetworkAccess::manager()->clearConnectionCache(); }

// The program as it starts: its own application delegate, launched with `options` and active.
inline AppDelegate *launchProgram(const QVariantMap &options = {})
{
    auto *app = tk::Application::shared();
    app->adoptDelegate(std::make_unique<AppDelegate>());
    app->launch(options);
    app->becomeActive();
    return static_cast<AppDelegate *>(app->delegate());
}

// The program's login screen, asked for when the tab shell presents nothing yet (a login screen already shown stays).
inline TNLoginViewController *showLogin(AppDelegate *delegate)
{
    if (!delegate->mainTabController()->presentedViewController())
        fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    return qobject_cast<TNLoginViewController *>(delegate->loginViewController());
}

// Logs in through the program's own login screen, as a person would; waits until the member is logged in and the
// login screen has gone. Call through ASSERT_NO_FATAL_FAILURE (or check HasFatalFailure) to stop on a failure.
inline void logIn(AppDelegate *delegate, const QString &phone = kDemoPhone, const QString &password = kDemoPassword)
{
    namespace ui = tarn::test::ui;
    TNLoginViewController *login = showLogin(delegate);
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(tarn::test::waitUntil([&] { return login->accountCell() && login->passwordCell(); }));
    ASSERT_TRUE(ui::type(login->accountCell()->valueTextField(), phone));
    ASSERT_TRUE(ui::type(login->passwordCell()->valueTextField(), password));
    ASSERT_TRUE(ui::tap(login->loginButtonCell()->submitButton()));
    ASSERT_TRUE(tarn::test::waitUntil([] { return TNAPICurrentUserManager::instance()->isLogined(); }));
    ASSERT_TRUE(tarn::test::waitUntil([&] { return !delegate->mainTabController()->presentedViewController(); }));
}

// 我的 → 帐号安全 → 退出登录, as a person does it; waits for the login screen it brings up. Call through
// ASSERT_NO_FATAL_FAILURE (or check HasFatalFailure) to stop on a failure.
inline void logOut(AppDelegate *delegate)
{
    namespace ui = tarn::test::ui;
    TNMainTabController *tabs = delegate->mainTabController();
    tk::NavigationController *nav = tabs->navigationControllerForTag(5);
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(ui::tapTab(tabs, tabs->viewControllers().indexOf(nav)));
    auto *menu = qobject_cast<TNMineViewController *>(nav->topViewController());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(ui::selectRow(menu->tableView(), tk::IndexPath(menu->rowOfCellId("TNMineSecurityCell"), 0)));
    auto *security = ui::waitForScreen<TNSecurityViewController>(nav);
    ASSERT_NE(security, nullptr);
    ASSERT_TRUE(ui::tap(security->cellForClass<TNSecurityLogoutCell>()->submitButton()));
    ASSERT_TRUE(tarn::test::waitUntil([&] { return tabs->presentedViewController() != nullptr; }));
}

} // namespace tarn::test::harness
