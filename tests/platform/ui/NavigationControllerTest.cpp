// Navigation stacks as screens use them: pops, whole-stack changes, the bar's items and back button, global bar
// defaults, the toolbar, and tab bars with their items.
#include <QPointer>
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {

// A screen that appends "name:hook" to a shared list for each appearance hook, so tests can check
// which hooks ran and in what order. Its title is its name, which is where the back button text
// checked below comes from.
class NavScreen : public tk::ViewController
{
public:
    // The log is not owned. Each test declares it before the screens and the window, so it is
    // destroyed after them.
    NavScreen(const QString &name, QStringList *log, QObject *parent = nullptr) : tk::ViewController(parent), m_log(log)
    {
        setObjectName(name);
        setTitle(name);
    }

protected:
    void viewWillAppear(bool) override { *m_log << objectName() + ":willAppear"; }
    void viewDidAppear(bool) override { *m_log << objectName() + ":didAppear"; }
    void viewWillDisappear(bool) override { *m_log << objectName() + ":willDisappear"; }
    void viewDidDisappear(bool) override { *m_log << objectName() + ":didDisappear"; }

private:
    QStringList *m_log;
};

// Wraps the given root in a navigation controller, makes that the window's root view controller
// and shows the window; tests reach the stack through nav.
struct NavShown
{
    tk::Window window;
    tk::NavigationController *nav;
    explicit NavShown(tk::ViewController *root)
    {
        nav = new tk::NavigationController(root);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
    }
};

} // namespace

TEST(NavigationController, PopToAControllerRunsOnlyTheOutgoingTopAndTheTargetHooks)
{
    QStringList log;
    auto *a = new NavScreen("a", &log);
    NavShown shown(a);
    auto *b = new NavScreen("b", &log);
    auto *c = new NavScreen("c", &log);
    QPointer<tk::ViewController> bGuard(b), cGuard(c);
    shown.nav->pushViewController(b, false);
    shown.nav->pushViewController(c, true);
    log.clear();

    // Popping two levels returns the removed screens in stack order. Only the leaving top c and
    // the target a get hooks, in will, will, did, did order; b, hidden under c, gets none.
    const auto removed = shown.nav->popToViewController(a, true);
    EXPECT_EQ(removed, (QList<tk::ViewController *>{b, c}));
    EXPECT_EQ(log, (QStringList{"c:willDisappear", "a:willAppear", "c:didDisappear", "a:didAppear"}));
    EXPECT_EQ(shown.nav->viewControllers(), QList<tk::ViewController *>{a});
    // At the root there is nothing to go back to, so the back button is hidden.
    EXPECT_FALSE(shown.nav->navigationBar()->isBackButtonShown());
    // Popped controllers that nobody owned go away.
    TARN_WAIT_UNTIL(bGuard.isNull() && cGuard.isNull());
    // Nothing to pop from the root.
    EXPECT_EQ(shown.nav->popViewController(true), nullptr);
    EXPECT_TRUE(shown.nav->popToRootViewController(true).isEmpty());
}

// setKeptBy reparents the screen to its owner. Pushing moves it under the navigation controller,
// and popping hands it back to the owner and clears navigationController instead of deleting it,
// so the same object can be pushed again.
TEST(NavigationController, ControllerKeptByAnOwnerGoesBackToItWhenPopped)
{
    QStringList log;
    NavShown shown(new NavScreen("root", &log));
    QObject owner;
    auto *kept = new NavScreen("kept", &log);
    kept->setKeptBy(&owner);
    EXPECT_EQ(kept->parent(), &owner);
    shown.nav->pushViewController(kept, false);
    EXPECT_EQ(kept->parent(), shown.nav);
    EXPECT_EQ(kept->navigationController(), shown.nav);
    EXPECT_EQ(shown.nav->popViewController(false), kept);
    EXPECT_EQ(kept->parent(), &owner);
    EXPECT_EQ(kept->navigationController(), nullptr);
    // And can be pushed again.
    shown.nav->pushViewController(kept, false);
    EXPECT_EQ(shown.nav->topViewController(), kept);
    EXPECT_TRUE(kept->isVisible());
}

TEST(NavigationController, SetViewControllersReplacesTheStackAndShowsTheNewTop)
{
    QStringList log;
    auto *a = new NavScreen("a", &log);
    NavShown shown(a);
    QPointer<tk::ViewController> aGuard(a);
    auto *x = new NavScreen("x", &log);
    auto *y = new NavScreen("y", &log);
    log.clear();
    // Replacing the stack runs hooks only for the old top a and the new top y. x, below y, is not
    // shown, so its view is not loaded, and the back button takes x's title.
    shown.nav->setViewControllers({x, y}, false);
    EXPECT_EQ(shown.nav->viewControllers(), (QList<tk::ViewController *>{x, y}));
    EXPECT_EQ(log, (QStringList{"a:willDisappear", "y:willAppear", "a:didDisappear", "y:didAppear"}));
    EXPECT_FALSE(x->isViewLoaded());
    EXPECT_TRUE(shown.nav->navigationBar()->isBackButtonShown());
    EXPECT_EQ(shown.nav->navigationBar()->backButton()->currentTitle(), QStringLiteral("x"));
    // a is not in the new stack and has no owner, so it is deleted like a popped screen.
    TARN_WAIT_UNTIL(aGuard.isNull());

    // The back button pops to x, whose view is made only now.
    ASSERT_TRUE(ui::tapBack(shown.nav));
    EXPECT_EQ(shown.nav->topViewController(), x);
    EXPECT_TRUE(x->isViewLoaded());
    EXPECT_EQ(shown.nav->navigationBar()->titleText(), QStringLiteral("x"));
}

TEST(NavigationController, BarShowsItemsAndAnEmptyLeftItemSuppressesTheBackButton)
{
    QStringList log;
    // The root has an empty title, so the next screen's back button falls back to the default text
    // checked below.
    auto *root = new NavScreen("", &log);
    NavShown shown(root);
    auto *next = new NavScreen("订单", &log);
    next->navigationItem()->setTitle(QStringLiteral("订单详情"));
    int taps = 0;
    auto *share = new tk::BarButtonItem(QStringLiteral("分享"));
    // The handler replaces its own bar's right item. After settle the bar shows one right item
    // with the new title, and the old title can no longer be tapped.
    share->addTarget(next, [&] {
        ++taps;
        // An action may replace the items of its own bar.
        next->navigationItem()->setRightBarButtonItem(new tk::BarButtonItem(QStringLiteral("完成")));
    });
    next->navigationItem()->setRightBarButtonItem(share);
    shown.nav->pushViewController(next, true);

    tk::NavigationBar *bar = shown.nav->navigationBar();
    EXPECT_EQ(bar->titleText(), QStringLiteral("订单详情"));
    // Below has no title: the back button says "返回".
    EXPECT_TRUE(bar->isBackButtonShown());
    EXPECT_EQ(bar->backButton()->currentTitle(), QStringLiteral("返回"));
    ASSERT_TRUE(ui::tapBarItem(shown.nav, QStringLiteral("分享")));
    EXPECT_EQ(taps, 1);
    tarn::test::settle();
    ASSERT_EQ(bar->rightItemViews().size(), 1);
    EXPECT_EQ(qobject_cast<tk::Button *>(bar->rightItemViews().first())->currentTitle(), QStringLiteral("完成"));
    EXPECT_FALSE(ui::tapBarItem(shown.nav, QStringLiteral("分享")));

    // An empty custom view as the left item: no back button, nothing to tap.
    next->navigationItem()->setLeftBarButtonItem(new tk::BarButtonItem(new QWidget));
    EXPECT_FALSE(bar->isBackButtonShown());
    EXPECT_FALSE(ui::tapBack(shown.nav));
    next->navigationItem()->setLeftBarButtonItem(nullptr);
    EXPECT_TRUE(bar->isBackButtonShown());
    // So does a new item with nothing in it.
    next->navigationItem()->setLeftBarButtonItem(new tk::BarButtonItem(QString()));
    EXPECT_FALSE(bar->isBackButtonShown());
    next->navigationItem()->setLeftBarButtonItem(nullptr);
    EXPECT_TRUE(bar->isBackButtonShown());
    // A picture item on the left replaces the back button and is tappable by its name.
    auto *close = new tk::BarButtonItem(tk::Image(QImage(22, 22, QImage::Format_ARGB32)));
    close->setObjectName(QStringLiteral("closeItem"));
    bool closed = false;
    close->addTarget(next, [&] { closed = true; });
    next->navigationItem()->setLeftBarButtonItem(close);
    EXPECT_FALSE(bar->isBackButtonShown());
    ASSERT_TRUE(ui::tapBarItem(shown.nav, QStringLiteral("closeItem")));
    EXPECT_TRUE(closed);
}

TEST(NavigationController, BarsStartFromTheGlobalAppearance)
{
    // global() is shared by every bar made afterwards, so a copy is saved first and assigned back
    // at the end.
    auto &a = tk::NavigationBarAppearance::global();
    const tk::NavigationBarAppearance saved = a;
    QImage background(10, 64, QImage::Format_ARGB32);
    background.fill(QColor(0xFF7F00));
    a.backgroundImage = tk::Image(background);
    a.shadowImage = tk::Image();
    a.tintColor = Qt::white;
    a.titleColor = Qt::white;
    a.titleFont = tk::Font::system(18);
    a.toolbarStyle = tk::NavigationBarAppearance::BarStyle::BlackTranslucent;

    QStringList log;
    NavShown shown(new NavScreen("首页", &log));
    tk::NavigationBar *bar = shown.nav->navigationBar();
    EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
    EXPECT_EQ(bar->titleLabel()->textColor(), QColor(Qt::white));
    EXPECT_EQ(tk::Font::sizeOf(bar->titleLabel()->font()), 18);
    EXPECT_EQ(bar->tintColor(), QColor(Qt::white));
    EXPECT_FALSE(bar->backgroundImage().isNull());
    // The shadow image is optional. A present but null image means it was set to empty, which
    // differs from never set.
    ASSERT_TRUE(bar->shadowImage().has_value());
    EXPECT_TRUE(bar->shadowImage()->isNull());
    EXPECT_EQ(shown.nav->toolbar()->barStyle(), tk::NavigationBarAppearance::BarStyle::BlackTranslucent);
    // A bar changed by one screen leaves the defaults alone.
    bar->setTitleTextAttributes(Qt::black, tk::Font::system(17));
    tk::NavigationController other(new NavScreen("其他", &log));
    EXPECT_EQ(other.navigationBar()->titleColor(), QColor(Qt::white));
    a = saved;
}

TEST(NavigationController, HiddenBarsGiveTheirRoomToTheScreenAndTheToolbarKeepsItsBounds)
{
    QStringList log;
    auto *root = new NavScreen("root", &log);
    NavShown shown(root);
    QWidget *content = root->view();
    // Where the screen's view lies in the navigation controller's view.
    auto placed = [&] { return QRect(content->mapTo(shown.nav->view(), QPoint()), content->size()); };
    // With the bar shown and the toolbar hidden, the screen starts below the bar and takes the
    // rest of the 667-high view.
    EXPECT_EQ(placed(), QRect(0, tk::NavigationBar::kHeight, 375, 667 - tk::NavigationBar::kHeight));
    EXPECT_TRUE(shown.nav->isToolbarHidden());
    // Hidden, the toolbar still has the bounds screens size their bars by.
    EXPECT_EQ(shown.nav->toolbar()->rect(), QRect(0, 0, 375, tk::Toolbar::kHeight));

    // Hiding the bar gives its height back to the screen, which then fills the whole 375 by 667
    // view.
    shown.nav->setNavigationBarHidden(true, false);
    EXPECT_TRUE(shown.nav->navigationBar()->isHidden());
    EXPECT_EQ(placed(), QRect(0, 0, 375, 667));

    // A widget put on the toolbar counts as one of its custom views. Showing the toolbar takes
    // Toolbar::kHeight from the screen's bottom, and deleting the widget removes it from the list.
    auto *bar = new QWidget(shown.nav->toolbar());
    bar->setGeometry(shown.nav->toolbar()->rect());
    shown.nav->setToolbarHidden(false, false);
    EXPECT_EQ(placed(), QRect(0, 0, 375, 667 - tk::Toolbar::kHeight));
    EXPECT_EQ(shown.nav->toolbar()->customViews(), QList<QWidget *>{bar});
    EXPECT_TRUE(bar->isVisible());
    delete bar;
    EXPECT_TRUE(shown.nav->toolbar()->customViews().isEmpty());
}

TEST(NavigationController, PushEndsEditingOfTheOutgoingScreen)
{
    QStringList log;
    auto *root = new NavScreen("root", &log);
    NavShown shown(root);
    auto *field = new tk::TextField(root->view());
    field->setGeometry(10, 10, 200, 30);
    field->show();
    // The field must be first responder and belong to root before the push, so the check after the
    // push shows that the push ended editing.
    ASSERT_TRUE(ui::type(field, QStringLiteral("北京")));
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_EQ(tk::ViewController::of(field), root);
    shown.nav->pushViewController(new NavScreen("next", &log), false);
    EXPECT_FALSE(field->isFirstResponder());
    // Ending editing keeps the typed text.
    EXPECT_EQ(field->text(), QStringLiteral("北京"));
}

TEST(TabBarController, TabsShowTheirItemsAndOnlyUserTapsReportASelection)
{
    QStringList log;
    tk::Window window;
    auto *tabs = new tk::TabBarController;
    auto *home = new tk::NavigationController(new NavScreen("home", &log));
    QImage picture(30, 30, QImage::Format_ARGB32);
    picture.fill(Qt::gray);
    home->setTabBarItem(new tk::TabBarItem(QStringLiteral("首页"), tk::Image(picture), tk::Image(picture), 1));
    auto *mine = new tk::NavigationController(new NavScreen("mine", &log));
    mine->setTabBarItem(new tk::TabBarItem(QStringLiteral("我的"), tk::Image(), tk::Image(), 5));
    // Each tab is a navigation controller carrying its own tab bar item. The tags 1 and 5 are read
    // back from the tab bar, and the first tab starts selected.
    tabs->setViewControllers({home, mine});
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();

    const auto items = tabs->tabBar()->items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->title(), QStringLiteral("首页"));
    EXPECT_EQ(items[1]->tag(), 5);
    EXPECT_FALSE(items[0]->selectedImage().isNull());
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), 0);
    EXPECT_EQ(home->topViewController()->tabBarController(), tabs);

    QList<tk::ViewController *> reported;
    QObject::connect(tabs, &tk::TabBarController::didSelectViewController,
                     [&](tk::ViewController *c) { reported << c; });
    // Selecting in code switches the shown tab but does not emit didSelectViewController. Only the
    // simulated tap below reports, naming the tapped tab's controller.
    tabs->setSelectedIndex(1);
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), 1);
    EXPECT_TRUE(mine->topViewController()->isVisible());
    EXPECT_FALSE(home->topViewController()->isVisible());
    ASSERT_TRUE(ui::tapTab(tabs, 0));
    EXPECT_EQ(reported, QList<tk::ViewController *>{home});
    EXPECT_EQ(tabs->selectedViewController(), home);

    // The tab bar goes while a pushed screen asks, and the screen gets its room.
    auto *detail = new NavScreen("detail", &log);
    // While a screen that hides the bottom bar is on top, the tab bar is hidden and the tab's view
    // is the full 667 high. Popping it brings the bar back and shrinks the view by
    // TabBar::kHeight.
    detail->setHidesBottomBarWhenPushed(true);
    home->pushViewController(detail, false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(home->view()->height(), 667);
    home->popViewController(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_EQ(home->view()->height(), 667 - tk::TabBar::kHeight);
    // Saves a picture of the window under the given name, with no check on its content.
    ui::saveShot(&window, QStringLiteral("ui-tabs"));
}
