// Presentation beyond the sample screens: screens laid over others, presentations stacked two deep and
// dismissed from below, and the view made once however often a screen appears.
#include <QPointer>
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

namespace ui = tarn::test::ui;

namespace {
// Records each lifecycle callback as "name:event" in one shared log, so a test can compare the
// exact order of events across several screens.
class LoggedScreen : public tk::ViewController
{
public:
    // The log is not owned; it must outlive every screen that writes to it.
    LoggedScreen(const QString &name, QStringList *log) : m_log(log) { setObjectName(name); }

protected:
    void viewDidLoad() override { *m_log << objectName() + ":didLoad"; }
    void viewWillAppear(bool) override { *m_log << objectName() + ":willAppear"; }
    void viewDidAppear(bool) override { *m_log << objectName() + ":didAppear"; }
    void viewWillDisappear(bool) override { *m_log << objectName() + ":willDisappear"; }
    void viewDidDisappear(bool) override { *m_log << objectName() + ":didDisappear"; }

private:
    QStringList *m_log;
};

// A window shown with a logged root. The log is cleared after showing, so a test sees only the
// events its own steps cause.
struct ControllerShown
{
    // Declared before the window, so it is destroyed after it and still exists for any callbacks
    // made while the window goes.
    QStringList log;
    tk::Window window;
    LoggedScreen *root = new LoggedScreen("root", &log);
    ControllerShown()
    {
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        log.clear();
    }
};
} // namespace

TEST(ViewController, ScreenLaidOverAnotherLeavesItShown)
{
    ControllerShown shown;
    auto *overlay = new LoggedScreen("overlay", &shown.log);
    // OverFullScreen leaves the root drawn beneath, so the log has no root:willDisappear and the
    // root's view stays visible.
    overlay->setModalPresentationStyle(tk::ViewController::PresentationStyle::OverFullScreen);
    ASSERT_TRUE(shown.root->presentViewController(overlay, false));
    EXPECT_EQ(shown.log, (QStringList{"overlay:didLoad", "overlay:willAppear", "overlay:didAppear"}));
    EXPECT_TRUE(shown.root->isVisible());
    EXPECT_TRUE(shown.root->view()->isVisible());
    EXPECT_EQ(ui::visibleScreen(), overlay);
    shown.log.clear();
    // No root:willAppear follows, since the root never disappeared.
    overlay->dismissViewController(false);
    EXPECT_EQ(shown.log, (QStringList{"overlay:willDisappear", "overlay:didDisappear"}));
}

TEST(ViewController, StackedPresentationsGoTogetherWhenDismissedFromBelow)
{
    ControllerShown shown;
    auto *first = new LoggedScreen("first", &shown.log);
    auto *second = new LoggedScreen("second", &shown.log);
    // The guards turn null once the screens are deleted, which the wait at the end checks without
    // touching a deleted screen.
    QPointer<tk::ViewController> firstGuard(first), secondGuard(second);
    ASSERT_TRUE(shown.root->presentViewController(first, true));
    ASSERT_TRUE(first->presentViewController(second, true));
    EXPECT_EQ(first->presentedViewController(), second);
    EXPECT_EQ(second->presentingViewController(), first);
    EXPECT_EQ(ui::visibleScreen(), second);
    // One layer for each presentation.
    EXPECT_EQ(shown.window.layers().size(), 2);
    EXPECT_FALSE(first->isVisible());

    shown.log.clear();
    QStringList order;
    // Dismissing from the root takes both presentations. The completion does not run during the
    // call, so order is still empty right after it.
    shown.root->dismissViewController(true, [&] { order << "dismissed"; });
    EXPECT_TRUE(order.isEmpty());
    // The top one goes first; the root comes back once.
    EXPECT_EQ(shown.log, (QStringList{"second:willDisappear", "first:willAppear", "second:didDisappear",
                                      "first:didAppear", "first:willDisappear", "root:willAppear",
                                      "first:didDisappear", "root:didAppear"}));
    EXPECT_TRUE(shown.window.layers().isEmpty());
    EXPECT_EQ(shown.root->presentedViewController(), nullptr);
    // The completion and the deletion of both screens come only after the call has returned.
    TARN_WAIT_UNTIL(order.size() == 1 && firstGuard.isNull() && secondGuard.isNull());
}

TEST(ViewController, ViewIsMadeOnceHoweverOftenTheScreenAppears)
{
    QStringList log;
    tk::Window window;
    auto *list = new LoggedScreen("list", &log);
    auto *nav = new tk::NavigationController(list);
    // A controller inside a navigation controller has no view until a window takes it.
    EXPECT_FALSE(list->isViewLoaded());
    // Made when the window takes the root, before it shows.
    window.setRootViewController(nav);
    EXPECT_EQ(log, QStringList{"list:didLoad"});
    window.makeKeyAndVisible();
    for (int i = 0; i < 3; ++i) {
        // Each push hides the list and each pop brings it back: one appearance when shown plus
        // three pops gives 4 didAppear, while didLoad stays 1.
        nav->pushViewController(new tk::ViewController, false);
        nav->popViewController(false);
    }
    EXPECT_EQ(log.count("list:didLoad"), 1);
    EXPECT_EQ(log.count("list:didAppear"), 4);
    EXPECT_EQ(list->navigationController(), nav);
    EXPECT_EQ(list->parentViewController(), nav);
    EXPECT_EQ(nav->childViewControllers(), QList<tk::ViewController *>{list});
}
