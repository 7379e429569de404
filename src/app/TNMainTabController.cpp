/*
 * Builds the window's tab shell lazily: each getter makes its item or root on the first call and
 * keeps it in a QPointer, so a destroyed one is made again later. viewDidLoad wraps four roots in
 * navigation stacks and only then observes order pushes. toTab forces that load, selects or resets
 * a stack by its item's tag, and hands tag 2's parameters to the root when it implements
 * TNLineSearchTab.
 */
#include "app/TNMainTabController.h"

#include <QDebug>

#include "app/TNEvents.h"
#include "app/TNLineSearchTab.h"
#include "app/TNOrderDetailOpening.h"
#include "model/TNCargoType.h"
#include "model/TNLine.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "util/TNColor.h"
#include "util/TNMainTab.h"

TNMainTabController::TNMainTabController(QObject *parent) : tk::TabBarController(parent) {}

TNMainTabController::~TNMainTabController() = default;

// The tag given here is what toTab and navigationControllerForTag match against; this controller
// is passed as the last argument.
tk::TabBarItem *TNMainTabController::makeItem(const QString &title, const QString &image,
                                              const QString &selectedImage, int tag)
{
    return TNMainTab::initWithTitle(title, tk::Image::named(image), tk::Image::named(selectedImage), tag, this);
}

tk::ViewController *TNMainTabController::makeRoot(const char *className, const QString &title, tk::TabBarItem *item)
{
    const QString name = QString::fromLatin1(className);
    tk::ViewController *root = tk::ClassRegistry::instance().createAs<tk::ViewController>(name);
    if (!root) {
        // Until the screen's subsystem registers the class, the tab holds an empty screen with its title.
        root = new tk::ViewController;
        // The placeholder is named after the class, e.g. "TNOrderListViewController", and
        // implements no screen interface, so toTab's cast to TNLineSearchTab fails on it.
        root->setObjectName(name);
        root->setTitle(title);
    }
    root->setTabBarItem(item);
    return root;
}

tk::TabBarItem *TNMainTabController::homeBarItem()
{
    // Made once while it lives; tag 1 here, then 2, 3, 5 and 4 for the other items.
    if (!m_homeItem)
        m_homeItem = makeItem(QStringLiteral("首页"), QStringLiteral("nav_home_normal.png"),
                              QStringLiteral("nav_home_click.png"), 1);
    return m_homeItem;
}

tk::ViewController *TNMainTabController::homeViewController()
{
    if (!m_home)
        m_home = makeRoot(kHomeClass, QStringLiteral("首页"), homeBarItem());
    return m_home;
}

tk::TabBarItem *TNMainTabController::lineSearchBarItem()
{
    if (!m_lineSearchItem)
        m_lineSearchItem = makeItem(QStringLiteral("发货"), QStringLiteral("nav_deliver_normal.png"),
                                    QStringLiteral("nav_deliver_click.png"), 2);
    return m_lineSearchItem;
}

tk::ViewController *TNMainTabController::lineSearchViewController()
{
    if (!m_lineSearch)
        m_lineSearch = makeRoot(kLineSearchClass, QStringLiteral("发货"), lineSearchBarItem());
    return m_lineSearch;
}

tk::TabBarItem *TNMainTabController::orderListBarItem()
{
    if (!m_orderListItem)
        m_orderListItem = makeItem(QStringLiteral("运单"), QStringLiteral("nav_order_normal.png"),
                                   QStringLiteral("nav_order_click.png"), 3);
    return m_orderListItem;
}

tk::ViewController *TNMainTabController::orderListViewController()
{
    if (!m_orderList)
        m_orderList = makeRoot(kOrderListClass, QStringLiteral("运单"), orderListBarItem());
    return m_orderList;
}

tk::TabBarItem *TNMainTabController::mineBarItem()
{
    // Tag 5, while 4 goes to the service item that viewDidLoad never places in a tab.
    if (!m_mineItem)
        m_mineItem = makeItem(QStringLiteral("我的"), QStringLiteral("nav_my_normal.png"),
                              QStringLiteral("nav_my_click.png"), 5);
    return m_mineItem;
}

tk::ViewController *TNMainTabController::mineViewController()
{
    if (!m_mine)
        m_mine = makeRoot(kMineClass, QStringLiteral("我的"), mineBarItem());
    return m_mine;
}

tk::TabBarItem *TNMainTabController::supportBarItem()
{
    if (!m_supportItem)
        m_supportItem = makeItem(QStringLiteral("服务"), QStringLiteral("nav_service_normal.png"),
                                 QStringLiteral("nav_service_click.png"), 4);
    return m_supportItem;
}

tk::ViewController *TNMainTabController::supportViewController()
{
    if (!m_support) {
        m_support = makeRoot(kSupportClass, QStringLiteral("服务"), supportBarItem());
        // Never shown in a tab; kept by the shell.
        m_support->setParent(this);
    }
    return m_support;
}

QObject *TNMainTabController::orderDetailOpenHelper()
{
    // Stays nullptr while the class is unregistered, so each call asks the registry again; once
    // made, it is parented to this controller.
    if (!m_orderDetailOpenHelper) {
        m_orderDetailOpenHelper =
            tk::ClassRegistry::instance().create(QString::fromLatin1(kOrderDetailOpenHelperClass));
        if (m_orderDetailOpenHelper)
            m_orderDetailOpenHelper->setParent(this);
    }
    return m_orderDetailOpenHelper;
}

void TNMainTabController::viewDidLoad()
{
    tk::TabBarController::viewDidLoad();
    tabBar()->setTranslucent(false);
    tabBar()->setBarTintColor(TNColor::colorWithRGB(0xF8F8F8));

    QList<tk::ViewController *> tabs;
    // The support root is left out, so no tab carries tag 4 and toTab(4, ...) selects nothing.
    for (tk::ViewController *root :
         {homeViewController(), lineSearchViewController(), orderListViewController(), mineViewController()}) {
        auto *nav = new tk::NavigationController(root);
        // The tab bar reads the item of the stack; it is the root's item.
        nav->setTabBarItem(root->tabBarItem());
        tabs.append(nav);
    }
    // The stacks exist only from here on; unlike toTab, navigationControllerForTag does not force
    // the view to load, so before this runs it finds nothing.
    setViewControllers(tabs);

    // Registered only after the view loads, so a push posted before then opens no order.
    fd::NotificationCenter::instance().addObserver(this, TNEvents::kEventOpenOrderDetailByMsg,
                                                   [this](const fd::Notification &n) {
                                                       openOrderDetailByMsg(n.userInfo);
                                                   });
}

tk::NavigationController *TNMainTabController::navigationControllerForTag(int tag) const
{
    // The first child with the tag decides: if it is not a NavigationController, the result is
    // nullptr.
    for (tk::ViewController *child : viewControllers()) {
        if (child->tabBarItem()->tag() == tag)
            return qobject_cast<tk::NavigationController *>(child);
    }
    return nullptr;
}

void TNMainTabController::toTab(int tag, const QVariantMap &param)
{
    view(); // the tabs exist once the view has loaded
    const QList<tk::ViewController *> children = viewControllers();
    for (tk::ViewController *child : children) {
        if (child->tabBarItem()->tag() != tag)
            continue;
        if (child != selectedViewController()) {
            setSelectedViewController(child);
        } else {
            // The pop waits for the dismissal to finish; the QPointer lets that later completion
            // skip the pop if the stack is gone by then.
            QPointer<tk::NavigationController> nav = qobject_cast<tk::NavigationController *>(child);
            if (child->presentedViewController()) {
                child->dismissViewController(true, [nav] {
                    if (nav)
                        nav->popToRootViewController(true);
                });
            } else if (nav) {
                nav->popToRootViewController(true);
            }
        }
        break;
    }

    // Parameters apply after the selection, whether or not the tab was already selected; other
    // tags ignore `param`.
    if (tag != 2)
        return;
    // A placeholder root fails this cast, so the parameters are dropped without a message.
    auto *target = dynamic_cast<TNLineSearchTab *>(lineSearchViewController());
    if (!target)
        return;
    const QVariant line = param.value(QStringLiteral("line"));
    // Each key is optional: a missing key fails canConvert and a null pointer is skipped, so
    // {"line": L} only calls setLine(L).
    if (line.canConvert<std::shared_ptr<TNLine>>()) {
        if (auto value = line.value<std::shared_ptr<TNLine>>())
            target->setLine(value);
    }
    const QVariant cargoType = param.value(QStringLiteral("cargoType"));
    if (cargoType.canConvert<std::shared_ptr<TNCargoType>>()) {
        if (auto value = cargoType.value<std::shared_ptr<TNCargoType>>())
            target->setCargoType(value);
    }
}

void TNMainTabController::openOrderDetailByMsg(const QVariantMap &userInfo)
{
    // A push without "orderNo" gives an empty string, which is still handed on.
    const QString orderNo = userInfo.value(QStringLiteral("orderNo")).toString();
    auto *opener = dynamic_cast<TNOrderDetailOpening *>(orderDetailOpenHelper());
    if (!opener) {
        qInfo().noquote() << "no order opener yet; order" << orderNo << "not opened";
        return;
    }
    // Opens over the selected tab's stack; a selected child that is not a NavigationController
    // passes nullptr.
    opener->openWithViewController(qobject_cast<tk::NavigationController *>(selectedViewController()), orderNo);
}

#include "moc_TNMainTabController.cpp"
