#pragma once
// Helpers of the member-centre tests: a window with a navigation stack, a logged-in member, what the message
// overlay shows, recorded events, pictures made in memory, and the program started and logged in for real.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "app/AppDelegate.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNEvents.h"
#include "app/TNMainTabController.h"
#include "app/account/TNLoginViewController.h"
#include "model/TNMember.h"
#include "platform/foundation/NetworkAccess.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace membertest {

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
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, true);
        tarn::test::settle();
    }
    tk::ViewController *top() const { return navigation->topViewController(); }
};

inline std::shared_ptr<TNMember> member(const QString &phone = QStringLiteral("13812345678"),
                                        const QString &avatar = QString())
{
    auto m = std::make_shared<TNMember>();
    m->setId(QStringLiteral("1000"));
    m->setName(QStringLiteral("张演示"));
    m->setPhone(phone);
    m->setAvatar(avatar);
    return m;
}

// Makes the member current and logged in for the test's life; forgets it on the way out.
struct LoggedIn
{
    std::shared_ptr<TNMember> who;
    explicit LoggedIn(std::shared_ptr<TNMember> m = member()) : who(std::move(m))
    {
        TNAPICurrentUserManager::instance()->setCurrentUser(who);
        TNAPICurrentUserManager::instance()->setLogined(true);
    }
    ~LoggedIn() { TNAPICurrentUserManager::instance()->clear(); }
};

// Records the posts of the given events, in order.
class EventLog : public QObject
{
public:
    explicit EventLog(const QStringList &names)
    {
        for (const QString &name : names)
            fd::NotificationCenter::instance().addObserver(this, name,
                                                           [this, name](const fd::Notification &) { posted << name; });
    }
    ~EventLog() override { fd::NotificationCenter::instance().removeObserver(this); }
    QStringList posted;
};

// The overlay's text now ("" when it shows nothing), and its kind.
inline QString shown()
{
    tk::MessageOverlay *overlay = tk::MessageOverlay::shared();
    return overlay->isShowing() ? overlay->text() : QString();
}
inline bool showsError() { return tk::MessageOverlay::shared()->kind() == tk::MessageOverlay::Kind::Error; }
inline bool showsSuccess() { return tk::MessageOverlay::shared()->kind() == tk::MessageOverlay::Kind::Success; }
inline void clearMessages() { tk::MessageOverlay::dismiss(); }

// Closes idle HTTP connections, so a test's service stops at once instead of waiting out keep-alive.
inline void closeConnections() { fd::NetworkAccess::manager()->clearConnectionCache(); }

inline QImage picture(int w, int h, const QColor &colour = QColor(0x2E86DE))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, Qt::white);
    return image;
}
inline QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The program as it starts: its own application delegate, launched and active.
inline AppDelegate *launchProgram()
{
    auto *app = tk::Application::shared();
    app->adoptDelegate(std::make_unique<AppDelegate>());
    app->launch({});
    app->becomeActive();
    return static_cast<AppDelegate *>(app->delegate());
}

// Logs in through the program's own login screen, as a person would.
inline void logIn(AppDelegate *delegate, const QString &phone, const QString &password)
{
    namespace ui = tarn::test::ui;
    if (!delegate->mainTabController()->presentedViewController())
        fd::NotificationCenter::instance().post(TNEvents::kEventLoginRequired);
    auto *login = qobject_cast<TNLoginViewController *>(delegate->loginViewController());
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(tarn::test::waitUntil([&] { return login->accountCell() && login->passwordCell(); }));
    ASSERT_TRUE(ui::type(login->accountCell()->valueTextField(), phone));
    ASSERT_TRUE(ui::type(login->passwordCell()->valueTextField(), password));
    ASSERT_TRUE(ui::tap(login->loginButtonCell()->submitButton()));
    ASSERT_TRUE(tarn::test::waitUntil([] { return TNAPICurrentUserManager::instance()->isLogined(); }));
    ASSERT_TRUE(tarn::test::waitUntil([&] { return !delegate->mainTabController()->presentedViewController(); }));
}

} // namespace membertest
