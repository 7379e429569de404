#pragma once
// Helpers of the order-flow tests: a window with a navigation stack, contacts and lines, and what the message
// overlay shows.
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <memory>

#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "model/TNContactInfo.h"
#include "model/TNLine.h"
#include "model/TNOrderInfo.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ordertest {

// A window whose root screen is an empty screen inside a navigation controller.
struct Stage
{
    tk::Window window;
    tk::ViewController *root = new tk::ViewController;
    tk::NavigationController *navigation = new tk::NavigationController(root);
    Stage()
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

inline std::shared_ptr<TNContactInfo> contact(const QString &name, const QString &province, const QString &city,
                                              const QString &type = TNContactInfo::kTypeSender)
{
    auto c = std::make_shared<TNContactInfo>();
    c->setId(QStringLiteral("C-") + name);
    c->setName(name);
    c->setPhone(QStringLiteral("13812345678"));
    c->setProvince(province);
    c->setCity(city);
    c->setAddress(QStringLiteral("人民路 1 号"));
    c->setType(type);
    return c;
}

// 上海市 → 广东省 广州市.
inline std::shared_ptr<TNLine> shanghaiToGuangzhou()
{
    auto line = std::make_shared<TNLine>();
    line->setId(QStringLiteral("L100"));
    line->setStartProvince(QStringLiteral("上海市"));
    line->setStartCity(QStringLiteral("上海市"));
    line->setEndProvince(QStringLiteral("广东省"));
    line->setEndCity(QStringLiteral("广州市"));
    return line;
}

// The error text the overlay shows now ("" when it shows none).
inline QString errorShown()
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() && overlay->kind() == tk::MessageOverlay::Kind::Error ? overlay->text() : QString();
}

inline void clearMessages() { tk::MessageOverlay::dismiss(); }

// Closes idle HTTP connections, so a test's service stops at once instead of waiting out keep-alive.
inline void closeConnections() { fd::NetworkAccess::manager()->clearConnectionCache(); }

// The program as it starts: its own application delegate, launched and active.
inline AppDelegate *launchProgram()
{
    auto *app = tk::Application::shared();
    app->adoptDelegate(std::make_unique<AppDelegate>());
    app->launch({});
    app->becomeActive();
    return static_cast<AppDelegate *>(app->delegate());
}

// Logs in with the demo account through the program's own login screen, as a person would.
inline void logInAsDemoMember(AppDelegate *delegate)
{
    namespace ui = tarn::test::ui;
    fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    auto *login = qobject_cast<TNLoginViewController *>(delegate->loginViewController());
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(tarn::test::waitUntil([&] { return login->accountCell() && login->passwordCell(); }));
    ASSERT_TRUE(ui::type(login->accountCell()->valueTextField(), "13800138000"));
    ASSERT_TRUE(ui::type(login->passwordCell()->valueTextField(), "demo1234"));
    ASSERT_TRUE(ui::tap(login->loginButtonCell()->submitButton()));
    ASSERT_TRUE(tarn::test::waitUntil([] { return TNAPICurrentUserManager::instance()->isLogined(); }));
    ASSERT_TRUE(tarn::test::waitUntil([&] { return !delegate->mainTabController()->presentedViewController(); }));
}

} // namespace ordertest
