#pragma once
// Tabs of child controllers, each with its tab item; selecting by index; a tap on the selected tab returns its
// navigation stack to the root; the tab bar is hidden while a pushed controller asks for it.
#include <QList>
#include <QPointer>

#include "platform/ui/ViewController.h"

namespace tk {

class TabBar;

class TabBarController : public ViewController
{
    Q_OBJECT
public:
    explicit TabBarController(QObject *parent = nullptr);

    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);
    QList<ViewController *> viewControllers() const;

    int selectedIndex() const { return m_selected; }
    // Selecting from code: the tab changes, nothing else (its stack stays as it is).
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    void setSelectedViewController(ViewController *controller);

    TabBar *tabBar();
    // Whether the tab bar is hidden now (a pushed controller of the selected tab asks for it).
    bool isTabBarHidden() const;

    // A user's tap on tab `index` (what the tab bar does).
    void tapTab(int index);
    // Re-reads the tab items and the tab bar's visibility.
    void refreshTabBar();

signals:
    void didSelectViewController(tk::ViewController *controller);

protected:
    void loadView() override;
    QList<ViewController *> childViewControllersForAppearance() const override;
    void childWillBeRemoved(ViewController *child) override;

private:
    void relayout();
    void showSelected();

    QList<QPointer<ViewController>> m_tabs;
    int m_selected = -1;
    TabBar *m_tabBar = nullptr;
    QWidget *m_content = nullptr;
};

} // namespace tk
