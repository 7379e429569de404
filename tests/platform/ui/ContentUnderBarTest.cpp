// Where a navigation stack lays its top screen: under a see-through bar when the screen asks for the top edge,
// else below the bar; a table lying under it gets the bar's height added to its own top inset, and loses it again.
#include <gtest/gtest.h>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

using Edge = tk::ViewController::RectEdge;

TEST(ContentUnderBar, TopScreenLiesUnderOnlyASeeThroughBarItAsksFor)
{
    struct Case
    {
        const char *name;
        bool asksForTop;
        bool seeThrough;
        bool barHidden;
        bool under;
    };
    const Case cases[] = {
        {"asks, see-through bar", true, true, false, true},
        {"asks, painted bar", true, false, false, false},
        {"does not ask", false, true, false, false},
        {"bar hidden", true, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tk::Window window;
        auto *screen = new tk::TableViewController;
        screen->tableView()->setContentInset(QMargins(0, 10, 0, 0)); // the screen's own
        auto *navigation = new tk::NavigationController(screen);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        EXPECT_FALSE(screen->edgesForExtendedLayout().testFlag(Edge::Top)); // the default
        if (c.asksForTop)
            screen->setEdgesForExtendedLayout(tk::ViewController::RectEdges(Edge::All));
        if (c.seeThrough)
            navigation->navigationBar()->setBackgroundImage(tk::Image());
        navigation->setNavigationBarHidden(c.barHidden);
        tarn::test::settle();

        EXPECT_EQ(navigation->isContentUnderBar(), c.under);
        const int top = screen->view()->mapTo(navigation->view(), QPoint()).y();
        EXPECT_EQ(top, (c.under || c.barHidden) ? 0 : tk::NavigationBar::kHeight);
        EXPECT_EQ(screen->tableView()->contentInset().top(), c.under ? 10 + tk::NavigationBar::kHeight : 10);

        // Without inset adjustment the rows start under the bar; on a painted bar the added inset goes again.
        screen->setAutomaticallyAdjustsScrollViewInsets(false);
        EXPECT_EQ(screen->tableView()->contentInset().top(), 10);
        screen->setAutomaticallyAdjustsScrollViewInsets(true);
        navigation->navigationBar()->setTranslucent(false);
        EXPECT_FALSE(navigation->isContentUnderBar());
        EXPECT_EQ(screen->tableView()->contentInset().top(), 10);
    }
}

TEST(ContentUnderBar, OnlyTheTopScreenOfTheStackKeepsTheBarInset)
{
    tk::Window window;
    auto *first = new tk::TableViewController;
    auto *second = new tk::TableViewController;
    for (tk::ViewController *s : {static_cast<tk::ViewController *>(first), static_cast<tk::ViewController *>(second)})
        s->setEdgesForExtendedLayout(tk::ViewController::RectEdges(Edge::All));
    auto *navigation = new tk::NavigationController(first);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    navigation->navigationBar()->setBackgroundImage(tk::Image());
    EXPECT_EQ(first->tableView()->contentInset().top(), tk::NavigationBar::kHeight);
    navigation->pushViewController(second, false);
    EXPECT_EQ(second->tableView()->contentInset().top(), tk::NavigationBar::kHeight);
    EXPECT_EQ(first->tableView()->contentInset().top(), 0);
    navigation->popViewController(false);
    EXPECT_EQ(first->tableView()->contentInset().top(), tk::NavigationBar::kHeight);
}
