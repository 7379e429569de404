/*
 * Runs the application's launch and its answers to the platform: it builds the window around a
 * lazily made tab controller, wires push delivery and the payment and map vendors, and turns
 * pushes, payment results and session changes into NotificationCenter events or screens. The
 * window, the tab controller and the login screen are made on first use and then kept. A session
 * context object is made on first use and deleted when a session closes, so waits tied to it end
 * with the session. At launch the order matters: the window is built before appearance is
 * configured, and stored credentials load only after the first frame.
 */
#include "app/AppDelegate.h"

#include <QDebug>
#include <QFont>

#include "app/TNAPIConfigGetManager.h"
#include "app/TNAPICurrentUserManager.h"
#include "app/TNAPILoginCheckManager.h"
#include "app/TNEvents.h"
#include "app/TNLoginInfoPersist.h"
#include "app/TNMainTabController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/MapLocationServices.h"
#include "platform/sdk/MapSearchServices.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/PaymentSheet.h"
#include "platform/sdk/PushDelivery.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/UPPaymentControl.h"
#include "platform/sdk/VendorSettings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

TK_REGISTER_CLASS(AppDelegate)

namespace {

// Prints the text without quotes; the vendor calls below use it as their success and failure
// callbacks.
void logLine(const char *text) { qInfo().noquote() << text; }

} // namespace

AppDelegate::AppDelegate() : QObject(nullptr) {}

// The picture names that the home tab's first screen draws. Start-up hands this list to
// tk::ImageWarmUp before the delegate runs, so the pictures are ready for the first paint.
QStringList AppDelegate::firstScreenPictures()
{
    return {QStringLiteral("nav_home_click"),          QStringLiteral("nav_home_normal"),
            QStringLiteral("nav_deliver_click"),       QStringLiteral("nav_deliver_normal"),
            QStringLiteral("nav_order_click"),         QStringLiteral("nav_order_normal"),
            QStringLiteral("nav_my_click"),            QStringLiteral("nav_my_normal"),
            QStringLiteral("logo_full"),               QStringLiteral("header_msg_icon_white"),
            QStringLiteral("01.jpg"),                  QStringLiteral("header_search_icon_gray"),
            QStringLiteral("header_search_btn_bg"),    QStringLiteral("header_msg_btn"),
            QStringLiteral("header_scan_btn"),         QStringLiteral("home_news_title"),
            QStringLiteral("address_start"),           QStringLiteral("address_dest"),
            QStringLiteral("address_switch_btn"),      QStringLiteral("goods_icon"),
            QStringLiteral("btn_yellow"),              QStringLiteral("topbar_home"),
            QStringLiteral("topbar"),                  QStringLiteral("top_back_normal"),
            QStringLiteral("img_nav_item_bg")};
}

// Observers were added with this as their key, so removing them first means no event reaches a
// lambda that captures a destroyed delegate.
AppDelegate::~AppDelegate()
{
    fd::NotificationCenter::instance().removeObserver(this);
    delete m_window.data();
}

tk::Window *AppDelegate::window() const { return m_window; }

// Creates the login screen on first use from the class registered under kLoginViewControllerClass.
// If that class is not registered, it warns and returns null. The member then stays empty, so the
// next call tries again.
tk::ViewController *AppDelegate::loginViewController()
{
    if (!m_loginViewController) {
        tk::ViewController *login = tk::ClassRegistry::instance().createAs<tk::ViewController>(
            QString::fromLatin1(kLoginViewControllerClass));
        if (!login) {
            qWarning().noquote() << "no login screen class" << kLoginViewControllerClass;
            return nullptr;
        }
        login->setKeptBy(this); // kept for the whole run: dismissing it gives it back here
        m_loginViewController = login;
    }
    return m_loginViewController;
}

// The tab controller is made on first use and kept. initWindow, presentLogin, showPushAlert and
// closeSession all reach it through here.
TNMainTabController *AppDelegate::mainTabController()
{
    if (!m_mainTabController)
        m_mainTabController = new TNMainTabController;
    return m_mainTabController;
}

// Order: crash reporting first, then push, then the window, since handleNotify posts events that
// screens in the window listen for. Appearance comes after the window so the bars already built
// take the look. The launch push, if any, opens its order directly, as if tapped.
std::optional<bool> AppDelegate::didFinishLaunchingWithOptions(tk::Application *, const QVariantMap &options)
{
    sdk::CrashReporter::start();
    configPushWithOptions(options);
    initWindow();
    const QVariant push = options.value(sdk::PushDelivery::launchOptionsRemoteNotificationKey());
    if (push.isValid())
        handleNotify(push.toMap());
    configAppearance();
    registerMapServices();
    // The keyring's library is loaded on first use: the stored credentials are asked for, and the silent login
    // that waits for them is started, once the window's first frame is up.
    fd::MainQueue::afterFirstFrame(this, [this] {
        TNLoginInfoPersist::load();
        autoLogin();
    });
    return true;
}

// Runs on each activation: the login state is checked again and the server configuration is
// refreshed.
void AppDelegate::applicationDidBecomeActive(tk::Application *)
{
    TNAPILoginCheckManager::instance()->detectLogin();
    TNAPIConfigGetManager::instance()->refreshData();
}

// Registers the WeChat app and starts the push service. Re-registration asks for notification
// permission again only when the device is not marked unregistered. The launch options go to the
// push service twice, once plain and once with logging callbacks, and the badge is cleared in
// between.
void AppDelegate::configPushWithOptions(const QVariantMap &launchOptions)
{
    sdk::WXApi::registerApp(sdk::VendorSettings::weChatAppId(), sdk::VendorSettings::weChatAppDescription());
    sdk::PushService::startApp(sdk::VendorSettings::pushAccessId(), sdk::VendorSettings::pushAccessKey());
    sdk::PushService::initForReregister(this, [this] {
        if (!sdk::PushService::isUnRegisterStatus())
            registerPushForIOS8();
    });
    sdk::PushService::handleLaunching(launchOptions);
    tk::Application::shared()->setApplicationIconBadgeNumber(0);
    sdk::PushService::handleLaunching(
        launchOptions, this, [] { logLine("push launch handled"); }, [] { logLine("push launch handling failed"); });
}

// Asks for badges, sounds and alerts together, with one category holding a single foreground
// Accept action. Its identifier is the one handleActionWithIdentifier checks for.
void AppDelegate::registerPushForIOS8()
{
    tk::UserNotificationAction action;
    action.identifier = QStringLiteral("ACCEPT_IDENTIFIER");
    action.title = QStringLiteral("Accept");
    action.activationMode = tk::UserNotificationAction::ActivationMode::Foreground;
    action.destructive = false;
    action.authenticationRequired = false;

    tk::UserNotificationCategory category;
    category.identifier = QStringLiteral("INVITE_CATEGORY");
    category.defaultContextActions = {action};
    category.minimalContextActions = {action};

    tk::UserNotificationSettings settings;
    settings.types = tk::UserNotificationSettings::Badge | tk::UserNotificationSettings::Sound
                     | tk::UserNotificationSettings::Alert;
    settings.categories = {category};

    tk::Application *app = tk::Application::shared();
    app->registerUserNotificationSettings(settings);
    app->registerForRemoteNotifications();
}

// Sends the token stored by didRegisterForRemoteNotificationsWithDeviceToken; that method sets
// m_deviceToken just before it calls this one.
void AppDelegate::registerDevice()
{
    const QString token = sdk::PushService::registerDevice(
        m_deviceToken, this, [] { logLine("push device registered"); },
        [] { logLine("push device registration failed"); });
    qInfo().noquote() << "deviceTokenStr =" << token;
}

// The window fills the screen and takes the tab controller as its root. The event observers and
// the session signals are wired here, once per window.
void AppDelegate::initWindow()
{
    m_window = new tk::Window;
    m_window->resize(tk::Screen::bounds());
    m_window->setRootViewController(mainTabController());
    mainTabController()->view(); // the tabs are built now, before anything can ask for them
    m_window->makeKeyAndVisible();

    auto &center = fd::NotificationCenter::instance();
    center.addObserver(this, TNEvents::kEventLoginRequired, [this](const fd::Notification &) { loginRequired(); });
    center.addObserver(this, TNEvents::kEventAutoLogin, [this](const fd::Notification &) { autoLogin(); });
    auto *state = TNAPICurrentUserManager::instance();
    // A session that ended only closes what is presented. A switch of member also brings each
    // tab's stack back to its root screen.
    connect(state, &TNAPICurrentUserManager::sessionEnded, this, [this] { closeSession(false); });
    connect(state, &TNAPICurrentUserManager::memberSwitched, this, [this] { closeSession(true); });
}

void AppDelegate::configAppearance()
{
    // Sets the shared navigation bar look: bar picture, white tint and titles, an 18 px title font
    // and a translucent black toolbar style.
    auto &look = tk::NavigationBarAppearance::global();
    look.backgroundImage = tk::Image::named(QStringLiteral("topbar.png"));
    look.shadowImage = tk::Image();
    look.tintColor = Qt::white;
    look.titleColor = Qt::white;
    QFont title;
    title.setPixelSize(18);
    look.titleFont = title;
    look.titleShadowColor = Qt::transparent;

    look.toolbarStyle = tk::NavigationBarAppearance::BarStyle::BlackTranslucent;
    look.toolbarTranslucent = true;

    const tk::Image back = tk::Image::named(QStringLiteral("top_back_normal.png"));
    // The left cap is as wide as the whole picture, so the arrow is never stretched; for a picture
    // 24 wide, the margins are 24, 0, 0, 0.
    look.backButtonBackgroundImage = back.resizable(QMargins(qRound(back.size().width()), 0, 0, 0));
    // Only the picture shows: the title is moved out of sight.
    look.backButtonTitleOffset = QPoint(-800, 0);

    look.barButtonBackgroundImage = tk::Image::named(QStringLiteral("img_nav_item_bg.png")).resizable(QMargins());
    look.barButtonTitleColor = Qt::white;
    QFont item;
    item.setPixelSize(16);
    look.barButtonTitleFont = item;

    // Bars of the stacks already built (the selected tab's, made with the window) take the look as well, as the
    // phone applies it to every bar it lays out.
    if (m_mainTabController) {
        // Only stacks that are navigation controllers with loaded views have bars to update; the
        // others will pick up the look when their bars are built.
        for (tk::ViewController *child : m_mainTabController->viewControllers()) {
            auto *nav = qobject_cast<tk::NavigationController *>(child);
            if (!nav || !nav->isViewLoaded())
                continue;
            tk::NavigationBar *bar = nav->navigationBar();
            // A picture the shown screen gave its bar (the home's) stays, as a bar's own setting beats the look.
            if (bar->backgroundImage().isNull())
                bar->setBackgroundImage(look.backgroundImage);
            // The shadow is set to the empty image the look holds, which clears any shadow under
            // the bar.
            bar->setShadowImage(*look.shadowImage);
            bar->setTintColor(look.tintColor);
            bar->setTitleTextAttributes(look.titleColor, *look.titleFont);
        }
    }
}

// The same vendor key is given to the map, search and location services.
void AppDelegate::registerMapServices()
{
    const QString key = sdk::VendorSettings::mapKey();
    sdk::MapServices::sharedServices()->setApiKey(QString(key));
    sdk::MapSearchServices::sharedServices()->setApiKey(QString(key));
    sdk::MapLocationServices::sharedServices()->setApiKey(QString(key));
}

// Stores the token first, because registerDevice reads it from the member.
void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(tk::Application *, const QByteArray &token)
{
    m_deviceToken = token;
    registerDevice();
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(tk::Application *, const QString &error)
{
    qInfo().noquote() << "remote notification registration failed:" << error;
}

// Hands the payload to the push service, plain and with logging callbacks. It then posts the
// refresh event, carrying orderNo only when the payload has a non-null one. In the background the
// order opens at once; when active, an alert asks first.
void AppDelegate::didReceiveRemoteNotification(tk::Application *app, const QVariantMap &userInfo)
{
    sdk::PushService::handleReceiveNotification(userInfo);
    sdk::PushService::handleReceiveNotification(
        userInfo, this, [] { logLine("push handled"); }, [] { logLine("push handling failed"); },
        [] { logLine("push handling done"); });
    // Screens showing what the push is about refresh themselves.
    QVariantMap about;
    if (const QVariant orderNo = userInfo.value(QStringLiteral("orderNo")); orderNo.isValid() && !orderNo.isNull())
        about.insert(QStringLiteral("orderNo"), orderNo);
    fd::NotificationCenter::instance().post(TNEvents::kEventRemoteNotification, QVariant(), about);
    if (app->applicationState() != tk::Application::State::Active)
        handleNotify(userInfo);
    else
        handleNotifyActive(userInfo);
}

// Rebuilds a local notification from the payload, shows it in the foreground, then removes it from
// the pending ones.
void AppDelegate::didReceiveLocalNotification(tk::Application *, const QVariantMap &userInfo)
{
    sdk::LocalNotification notification;
    notification.alertBody = userInfo.value(QStringLiteral("alertBody")).toString();
    notification.userInfo = userInfo;
    sdk::PushService::localNotificationAtFrontEnd(notification, QStringLiteral("clockID"), QStringLiteral("myid"));
    sdk::PushService::delLocalNotification(notification);
}

// The completion handler is called whenever one is given, whatever the identifier.
void AppDelegate::handleActionWithIdentifier(tk::Application *, const QString &identifier, const QVariantMap &,
                                             std::function<void()> completionHandler)
{
    if (identifier == QLatin1String("ACCEPT_IDENTIFIER"))
        logLine("ACCEPT_IDENTIFIER is clicked");
    if (completionHandler)
        completionHandler();
}

// Pushes without a non-null orderNo open nothing; the others ask the order detail screen to open.
void AppDelegate::handleNotify(const QVariantMap &payload)
{
    if (payload.isEmpty())
        return;
    const QVariant orderNo = payload.value(QStringLiteral("orderNo"));
    if (!orderNo.isValid() || orderNo.isNull())
        return;
    fd::NotificationCenter::instance().post(TNEvents::kEventOpenOrderDetailByMsg, QVariant(),
                                            {{QStringLiteral("orderNo"), orderNo}});
}

void AppDelegate::handleNotifyActive(const QVariantMap &payload)
{
    // Not over a payment sheet or another alert that would stay on top of what 查看 opens: the push shows once
    // they have gone.
    if (tk::Window *shown = window()) {
        // The wait is tied to the session context, so an alert still waiting when closeSession
        // deletes that context is not shown.
        shown->whenNoModalLayer(sessionContext(), [this, payload] { showPushAlert(payload); });
        return;
    }
    showPushAlert(payload);
}

// The alert always has 关闭; 查看 is added only when the payload names an order, and it posts the same
// open-order event as handleNotify. The alert is presented from the selected tab.
void AppDelegate::showPushAlert(const QVariantMap &payload)
{
    const QVariant orderNo = payload.value(QStringLiteral("orderNo"));
    const QString alert =
        payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString();

    auto *controller = new tk::AlertController(QString(), alert, tk::AlertController::Style::Alert);
    controller->addAction(QStringLiteral("关闭"), tk::AlertAction::Style::Cancel);
    if (orderNo.isValid() && !orderNo.isNull()) {
        controller->addAction(QStringLiteral("查看"), tk::AlertAction::Style::Default, [orderNo](tk::AlertAction *) {
            fd::NotificationCenter::instance().post(TNEvents::kEventOpenOrderDetailByMsg, QVariant(),
                                                    {{QStringLiteral("orderNo"), orderNo}});
        });
    }
    tk::ViewController *from = mainTabController()->selectedViewController();
    if (!from || !from->presentViewController(controller, true)) {
        // Another screen is presented from that tab; the platform refuses a second one.
        qInfo().noquote() << "push alert not shown:" << alert;
        delete controller;
    }
}

// The UnionPay result code is passed on as an event for the pay screen to read.
void AppDelegate::handleUnionpayResult(const QUrl &url)
{
    sdk::UPPaymentControl::defaultControl()->handlePaymentResult(url, [](const QString &code, const QVariantMap &) {
        fd::NotificationCenter::instance().post(TNEvents::kEventUnionPaymentResult, QVariant(),
                                                {{QStringLiteral("code"), code}});
    });
}

// Only payment responses are forwarded; every other WeChat response is ignored.
void AppDelegate::onResp(const sdk::BaseResp &resp)
{
    if (!dynamic_cast<const sdk::PayResp *>(&resp))
        return;
    fd::NotificationCenter::instance().post(TNEvents::kEventWeixinPaymentResult, QVariant(),
                                            {{QStringLiteral("code"), resp.errCode()}});
}

// Hosts and schemes are compared case-insensitively, so a host such as kAlipayHost written in
// capitals still reaches the Alipay handler. Only the WeChat branch returns the vendor's own
// answer; every other URL, matched or not, is reported as handled.
bool AppDelegate::handleOpenURL(const QUrl &url)
{
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (same(url.host(), QString::fromLatin1(kAlipayHost))) {
        sdk::AlipaySDK::defaultService()->processOrderWithPaymentResult(url, [](const QVariantMap &result) {
            qInfo().noquote() << "alipay result =" << result.value(QStringLiteral("resultStatus")).toString();
        });
        return true;
    }
    if (same(url.scheme(), sdk::VendorSettings::weChatAppId()))
        return sdk::WXApi::handleOpenURL(url, this);
    if (same(url.scheme(), QString::fromLatin1(kUnionPayScheme))) {
        handleUnionpayResult(url);
        return true;
    }
    return true;
}

// Both openURL overloads go through handleOpenURL and give the same result.
std::optional<bool> AppDelegate::openURL(tk::Application *, const QUrl &url, const QString &, const QVariant &)
{
    return handleOpenURL(url);
}

std::optional<bool> AppDelegate::openURL(tk::Application *, const QUrl &url, const QVariantMap &)
{
    return handleOpenURL(url);
}

// A child of the delegate made on first use; after closeSession deletes it, the next call makes a
// fresh one for the new session.
QObject *AppDelegate::sessionContext()
{
    if (!m_sessionContext)
        m_sessionContext = new QObject(this);
    return m_sessionContext;
}

// Deleting the context first drops the waits tied to the ended session, including a push alert
// still waiting, before anything else is closed.
void AppDelegate::closeSession(bool toRoots)
{
    delete m_sessionContext.data();
    // Answered as the person's 取消支付 would be: the pay screen learns the payment was cancelled, and nothing of
    // the ended session is paid behind the login screen.
    if (sdk::PaymentSheet *sheet = sdk::PaymentSheet::current())
        sheet->cancel();
    TNMainTabController *tabs = mainTabController();
    tk::ViewController *login = m_loginViewController;
    tk::ViewController *shown = tabs->presentedViewController();
    // presentLogin wraps the login screen in a navigation controller, so the presented screen may
    // be that wrapper rather than the login screen itself. The login screen is left up, and
    // anything else is dismissed.
    const bool loginShown = login && shown && (shown == login || shown == login->navigationController());
    if (shown && !loginShown)
        tabs->dismissViewController(false, {});
    if (!toRoots)
        return;
    for (tk::ViewController *child : tabs->viewControllers()) {
        if (auto *nav = qobject_cast<tk::NavigationController *>(child))
            nav->popToRootViewController(false);
    }
}

void AppDelegate::loginRequired()
{
    // Never beneath a modal layer that stays on top: the session's own were closed as it ended, and the login
    // screen waits for any other.
    if (tk::Window *shown = window()) {
        // The delegate itself is the wait's context, so a login waiting here outlives the session
        // context that closeSession deletes.
        shown->whenNoModalLayer(this, [this] { presentLogin(); });
        return;
    }
    presentLogin();
}

// Does nothing if the login screen is already presented, or if the tab shell presents some other
// screen. Otherwise it presents the login inside a new navigation controller, which is deleted if
// the presentation is refused.
void AppDelegate::presentLogin()
{
    tk::ViewController *login = loginViewController();
    if (!login)
        return;
    if (login->presentingViewController())
        return;
    TNMainTabController *tabs = mainTabController();
    if (tk::ViewController *shown = tabs->presentedViewController()) {
        qInfo().noquote() << "login screen not presented: the tab shell already presents"
                          << shown->metaObject()->className();
        return;
    }
    auto *nav = new tk::NavigationController(login);
    if (!tabs->presentViewController(nav, true, [] {}))
        delete nav;
}

void AppDelegate::autoLogin()
{
    tk::ViewController *login = loginViewController();
    if (!login)
        return;
    // Calls the login screen's autoLogin by name, at once on this thread; if the screen has no
    // such invokable method, it only warns.
    if (!QMetaObject::invokeMethod(login, "autoLogin", Qt::DirectConnection))
        qWarning().noquote() << "the login screen offers no autoLogin";
}

#include "moc_AppDelegate.cpp"
