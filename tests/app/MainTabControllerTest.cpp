// The tab shell: four tabs built from class names, and the tab switch.
#include <gtest/gtest.h>

#include "platform/ui/ClassRegistry.h"

#include "ShellTestSupport.h"
#include "app/TNAPIViewController.h"
#include "app/TNMainTabController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "support/FakeService.h"
#include "support/TestSupport.h"
#include "support/UiDriver.h"

using namespace tarn::test;

namespace {

// Answers the session check with a member and the configuration request with empty data, so the
// requests made at launch succeed. A fake login screen is registered before any test launches the
// program.
class TabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service.on("member/currentUser.do", Reply::ok(QVariantMap{{"userType", "MEMBER"}}));
        service.on("conf/multiGet.do", Reply::ok(QVariantMap{}));
        shelltest::useService(service.baseUrl());
        shelltest::registerFakeLoginScreen();
    }
    // Both helpers reach through the delegate, so launchProgram must run before either is called.
    TNMainTabController *tabs() { return delegate->mainTabController(); }
    // Looks up a stack by tab tag (1, 2, 3 or 5), not by position.
    tk::NavigationController *nav(int tag) { return tabs()->navigationControllerForTag(tag); }
    // Pushes count plain screens without animation; a count of zero or less pushes nothing.
    void pushOn(int tag, int count)
    {
        for (int i = 0; i < count; ++i)
            nav(tag)->pushViewController(new tk::ViewController, false);
    }

    void TearDown() override { shelltest::closeConnections(); }

    FakeService service;
    // Stays null until a test calls launchProgram.
    AppDelegate *delegate = nullptr;
};

TEST_F(TabsTest, FourTabsWithTagsTitlesAndPicturesEachWithItsOwnStack)
{
    delegate = shelltest::launchProgram();
    struct Expect
    {
        int tag;
        const char *title;
        const char *root;
    };
    // Tag 4 is missing from the stacks; it belongs to the support bar item checked further down.
    const Expect expected[] = {{1, "首页", "TNHomeTableViewController"},
                               {2, "发货", "TNLineSearchViewController"},
                               {3, "运单", "TNOrderListViewController"},
                               {5, "我的", "TNMineViewController"}};
    const auto children = tabs()->viewControllers();
    ASSERT_EQ(children.size(), 4);
    QList<tk::ViewController *> roots;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].title);
        // Each child is a navigation controller holding only its root, and the stack and the root
        // share one tab bar item.
        auto *stack = qobject_cast<tk::NavigationController *>(children[i]);
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(stack->viewControllers().size(), 1);
        tk::ViewController *root = stack->viewControllers().first();
        roots.append(root);
        tk::TabBarItem *item = stack->tabBarItem();
        EXPECT_EQ(item, root->tabBarItem());
        EXPECT_EQ(item->tag(), expected[i].tag);
        EXPECT_EQ(item->title(), QString::fromUtf8(expected[i].title));
        EXPECT_FALSE(item->image().isNull());
        EXPECT_FALSE(item->selectedImage().isNull());
        EXPECT_FALSE(item->image() == item->selectedImage());
        // A registered class name must produce an instance of that class; otherwise a placeholder
        // screen named after the class and carrying the tab's title stands in.
        if (tk::ClassRegistry::instance().contains(QString::fromLatin1(expected[i].root))) {
            // The subsystem's screen, made by its class name.
            EXPECT_TRUE(tk::ClassRegistry::isKindOf(root, QString::fromLatin1(expected[i].root)));
        } else {
            // No screen of that class is registered: an empty screen with the tab's title.
            EXPECT_EQ(root->objectName(), QString::fromLatin1(expected[i].root));
            EXPECT_EQ(root->title(), QString::fromUtf8(expected[i].title));
        }
    }
    // The four root accessors return the roots in tab order.
    EXPECT_EQ(roots, (QList<tk::ViewController *>{tabs()->homeViewController(), tabs()->lineSearchViewController(),
                                                   tabs()->orderListViewController(),
                                                   tabs()->mineViewController()}));
    EXPECT_EQ(tabs()->tabBar()->items().size(), 4);
    EXPECT_FALSE(tabs()->tabBar()->isTranslucent());
    EXPECT_EQ(tabs()->tabBar()->barTintColor(), QColor(0xF8, 0xF8, 0xF8));
    EXPECT_EQ(tabs()->supportBarItem()->tag(), 4);
    EXPECT_EQ(tabs()->supportBarItem()->title(), "服务");
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    // Every tab's bar has the program's look, also the one built with the window before the look was set.
    // The home's own bar picture stays on its bar.
    for (int tag : {1, 2, 3, 5}) {
        tk::NavigationBar *bar = nav(tag)->navigationBar();
        // Tag 1 keeps its own topbar_home.png, and the other three use topbar.png.
        EXPECT_EQ(bar->backgroundImage().name(), tag == 1 ? "topbar_home.png" : tk::Image::named("topbar.png").name());
        EXPECT_FALSE(bar->backgroundImage().isNull());
        EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
        EXPECT_EQ(bar->tintColor(), QColor(Qt::white));
    }

    // Switching tabs keeps each stack as it is.
    pushOn(1, 2);
    // Two pushes leave the home stack three deep, and selecting position 2 must keep it at three.
    ASSERT_TRUE(ui::tapTab(tabs(), 2));
    EXPECT_EQ(tabs()->selectedIndex(), 2);
    EXPECT_EQ(nav(1)->viewControllers().size(), 3);
    ui::saveShot(delegate->window(), "shell_tabs");
}

TEST_F(TabsTest, RegisteredRootClassIsCreatedByName)
{
    // Registering before launch makes the shell build FakeLineSearch for the tab with tag 2.
    shelltest::registerFakeLineSearch();
    delegate = shelltest::launchProgram();
    EXPECT_NE(qobject_cast<shelltest::FakeLineSearch *>(tabs()->lineSearchViewController()), nullptr);
    EXPECT_EQ(nav(2)->viewControllers().value(0), tabs()->lineSearchViewController());
    EXPECT_EQ(nav(2)->tabBarItem()->tag(), 2);
}

struct ToTabCase
{
    const char *name;
    int startIndex;
    // Total screens on the starting stack, root included.
    int depthOfStart;
    bool presentOnStart;
    int tag;
    int expectIndex;
    int expectDepthOfStart;
};

TEST_F(TabsTest, ToTabSelectsByTagAndReselectReturnsToRoot)
{
    delegate = shelltest::launchProgram();
    // Another tag selects that tab and keeps the stacks. The selected tag pops its stack to the
    // root, closing any presented screen first. Tags 4 and 0 match no stack and change nothing.
    const ToTabCase cases[] = {
        {"other tab selected, stacks kept", 0, 3, false, 3, 2, 3},
        {"same tab pops to root", 1, 3, false, 2, 1, 1},
        {"same tab closes presented screen then pops", 3, 2, true, 5, 3, 1},
        {"unknown tag changes nothing", 2, 2, false, 4, 2, 2},
        {"unknown tag 0", 0, 1, false, 0, 0, 1},
    };
    // Maps a position to its tag, since tags skip 4.
    const int tagOf[] = {1, 2, 3, 5};
    for (const ToTabCase &c : cases) {
        SCOPED_TRACE(c.name);
        tabs()->setSelectedIndex(c.startIndex);
        tk::NavigationController *start = nav(tagOf[c.startIndex]);
        // Returns to the root first, so depth left from the previous case does not add to this
        // one.
        start->popToRootViewController(false);
        pushOn(tagOf[c.startIndex], c.depthOfStart - 1);
        if (c.presentOnStart) {
            ASSERT_TRUE(start->topViewController()->presentViewController(new tk::ViewController, false));
        }

        TNAPIViewController::toTab(c.tag, {});
        TARN_WAIT_UNTIL(tabs()->presentedViewController() == nullptr);
        TARN_WAIT_UNTIL(start->viewControllers().size() == c.expectDepthOfStart);
        EXPECT_EQ(tabs()->selectedIndex(), c.expectIndex);
        // Animation is checked only when a pop actually took place.
        if (c.expectDepthOfStart == 1 && c.depthOfStart > 1) {
            EXPECT_TRUE(start->lastTransitionAnimated());
        }
    }
}

TEST_F(TabsTest, LineSearchTabTakesLineAndCargoType)
{
    shelltest::registerFakeLineSearch();
    delegate = shelltest::launchProgram();
    auto *search = qobject_cast<shelltest::FakeLineSearch *>(tabs()->lineSearchViewController());
    ASSERT_NE(search, nullptr);
    auto line = std::make_shared<TNLine>();
    auto cargo = std::make_shared<TNCargoType>();

    struct Case
    {
        const char *name;
        int tag;
        QVariantMap param;
        int lines;
        int cargoTypes;
    };
    // Parameters reach the line search only for tag 2, and each of line and cargoType is passed
    // once when present. Other keys, and any tag other than 2, pass nothing.
    const Case cases[] = {
        {"line and cargo type", 2,
         {{"line", QVariant::fromValue(line)}, {"cargoType", QVariant::fromValue(cargo)}}, 1, 1},
        {"cargo type only", 2, {{"cargoType", QVariant::fromValue(cargo)}}, 0, 1},
        {"line only", 2, {{"line", QVariant::fromValue(line)}}, 1, 0},
        {"other keys ignored", 2, {{"city", "上海"}}, 0, 0},
        {"other tag ignores the parameters", 1, {{"line", QVariant::fromValue(line)}}, 0, 0},
        {"no parameters", 2, {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        search->lines.clear();
        search->cargoTypes.clear();
        TNAPIViewController::toTab(c.tag, c.param);
        // Tag 2 sits at position 1, and tag 1 at position 0.
        EXPECT_EQ(tabs()->selectedIndex(), c.tag == 2 ? 1 : 0);
        ASSERT_EQ(search->lines.size(), c.lines);
        ASSERT_EQ(search->cargoTypes.size(), c.cargoTypes);
        if (c.lines) {
            EXPECT_EQ(search->lines.first(), line);
        }
        if (c.cargoTypes) {
            EXPECT_EQ(search->cargoTypes.first(), cargo);
        }
    }
}

} // namespace
