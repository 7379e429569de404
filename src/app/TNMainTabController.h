#pragma once
// The window's root: four tabs (tags 1, 2, 3, 5), each a navigation stack whose root is created by class name
// through the class registry, so the screens of later subsystems appear as soon as they register themselves;
// a root class not registered yet shows an empty screen with the tab's title. Also opens the order named by a
// push ("kEventOpenOrderDetailByMsg") and switches tabs for any screen (toTab, via TNAPIViewController).
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "platform/ui/TabBarController.h"

namespace tk {
class NavigationController;
class TabBarItem;
} // namespace tk
class TNOrderDetailOpening;

class TNMainTabController : public tk::TabBarController
{
    Q_OBJECT
public:
    // Class names of the tab roots and the order opener.
    static constexpr const char *kHomeClass = "TNHomeTableViewController";
    static constexpr const char *kLineSearchClass = "TNLineSearchViewController";
    static constexpr const char *kOrderListClass = "TNOrderListViewController";
    static constexpr const char *kMineClass = "TNMineViewController";
    static constexpr const char *kSupportClass = "TNSupportViewController";
    static constexpr const char *kOrderDetailOpenHelperClass = "TNOrderDetailOpenHelper";

    explicit TNMainTabController(QObject *parent = nullptr);
    ~TNMainTabController() override;

    tk::ViewController *homeViewController();
    tk::TabBarItem *homeBarItem();
    tk::ViewController *lineSearchViewController();
    tk::TabBarItem *lineSearchBarItem();
    tk::ViewController *orderListViewController();
    tk::TabBarItem *orderListBarItem();
    tk::ViewController *mineViewController();
    tk::TabBarItem *mineBarItem();
    // Declared for a service tab that is never built (tag 4 is not shown).
    tk::ViewController *supportViewController();
    tk::TabBarItem *supportBarItem();
    // The order opener, made on the first push that names an order; nullptr while no such class is registered.
    QObject *orderDetailOpenHelper();

    // Selects the tab with `tag`; the selected tab's tag returns its stack to the root (after closing what it
    // presents). Tag 2 takes "line" (std::shared_ptr<TNLine>) and "cargoType" (std::shared_ptr<TNCargoType>).
    void toTab(int tag, const QVariantMap &param);

    // Observer of "kEventOpenOrderDetailByMsg".
    void openOrderDetailByMsg(const QVariantMap &userInfo);

    // The navigation controller of the tab with `tag`, or nullptr.
    tk::NavigationController *navigationControllerForTag(int tag) const;

protected:
    void viewDidLoad() override;

private:
    tk::ViewController *makeRoot(const char *className, const QString &title, tk::TabBarItem *item);
    tk::TabBarItem *makeItem(const QString &title, const QString &image, const QString &selectedImage, int tag);

    QPointer<tk::ViewController> m_home, m_lineSearch, m_orderList, m_mine, m_support;
    QPointer<tk::TabBarItem> m_homeItem, m_lineSearchItem, m_orderListItem, m_mineItem, m_supportItem;
    QObject *m_orderDetailOpenHelper = nullptr;
};
