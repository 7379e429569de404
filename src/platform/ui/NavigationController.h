#pragma once
// A navigation stack: push, pop, pop to a controller, pop to root, set the whole stack; the navigation bar with an
// automatic back button; the toolbar. Transitions are immediate; the animated flag is recorded.
#include <QList>
#include <QPointer>

#include "platform/ui/ViewController.h"

namespace tk {

class NavigationBar;
class Toolbar;

class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root = nullptr, QObject *parent = nullptr);

    void pushViewController(ViewController *controller, bool animated);
    // Answers the popped controller (deleted later unless it had an owner before it was pushed).
    ViewController *popViewController(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    QList<ViewController *> popToRootViewController(bool animated);
    void setViewControllers(const QList<ViewController *> &controllers, bool animated = false);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;
    // The presented controller when there is one, else the top one.
    ViewController *visibleViewController() const;

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    Toolbar *toolbar();
    bool isToolbarHidden() const { return m_toolbarHidden; }
    // Whether the last show or hide of the toolbar asked for animation (transitions are immediate).
    bool wasToolbarAnimated() const { return m_toolbarAnimated; }
    void setToolbarHidden(bool hidden, bool animated = false);

    // Whether a controller in the stack above the root asks to hide the tab bar.
    bool wantsBottomBarHidden() const;
    // Whether the top screen's view lies under the bar: the bar shows, is see-through, and the screen's
    // edgesForExtendedLayout() include the top.
    bool isContentUnderBar() const;
    // Lays bar, content and toolbar out again (a screen changed how it lies under the bar).
    void updateContentLayout() { relayout(); }

signals:
    void stackChanged();

protected:
    void loadView() override;
    QList<ViewController *> childViewControllersForAppearance() const override;
    void childWillBeRemoved(ViewController *child) override;

private:
    void transition(ViewController *from, ViewController *to, bool animated, const QList<ViewController *> &removed);
    void showTop();
    void relayout();
    static void adjustTableInset(QWidget *view, int barInset);
    void updateBar();
    bool isShown() const;

    QList<QPointer<ViewController>> m_stack;
    NavigationBar *m_bar = nullptr;
    Toolbar *m_toolbar = nullptr;
    QWidget *m_content = nullptr;
    bool m_barHidden = false;
    bool m_toolbarHidden = true;
    bool m_toolbarAnimated = false;
};

} // namespace tk
