// The call alert and the see-through bar, on real screens in a window.
#include "platform/foundation/UrlOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "util/TNViewController.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test builds its own Screen, so windows and alerts from one case do not carry over into the
// next.
struct Screen {
    tk::Window window;
    tk::ViewController *home = new tk::ViewController();
    tk::NavigationController *navigation = new tk::NavigationController(home);
    Screen()
    {
        // The navigation controller becomes the root before the window is shown, so the home
        // screen appears inside it with a navigation bar.
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
};

} // namespace

TEST(ScreenUtils, CallAlertDialsOnlyWhenChosen)
{
    // With recording on, a dial adds a URL to openedAddresses and opens nothing, so each case can
    // read exactly what would have been dialled.
    fd::UrlOpener::instance().recordInsteadOfOpening(true);
    struct Case {
        const char *action;
        QStringList dialled;
    } cases[] = {{"取消", {}}, {"拨号", {"tel://4008001234"}}};
    for (const Case &c : cases) {
        // The record is cleared for each case, so only the current tap is seen.
        fd::UrlOpener::instance().clearOpenedUrls();
        Screen screen;
        TNViewController::callPhone(screen.home, "400-800-1234", "客服热线");
        tk::AlertController *alert = tk::AlertController::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "客服热线");
        EXPECT_EQ(alert->message(), "400-800-1234");
        // The alert has exactly two actions: a Cancel-style one first and the dial action second.
        ASSERT_EQ(alert->actions().size(), 2);
        EXPECT_EQ(alert->actions()[0]->title(), "取消");
        EXPECT_EQ(alert->actions()[0]->style(), tk::AlertAction::Style::Cancel);
        EXPECT_EQ(alert->actions()[1]->title(), "拨号");
        // The animated flag is accepted on either the alert or the presenting screen.
        EXPECT_TRUE(alert->lastTransitionAnimated() || screen.home->lastTransitionAnimated());
        tk::Button *button = alert->buttonForAction(alert->actionWithTitle(c.action));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The dismissal is waited out and pending events are settled before the record is read, so
        // the work that the tap queued has run.
        TARN_WAIT_UNTIL(tk::AlertController::visibleAlert() == nullptr);
        tarn::test::settle();
        EXPECT_EQ(fd::UrlOpener::instance().openedAddresses(), c.dialled) << c.action;
    }
}

TEST(ScreenUtils, EmptyNumberStillShowsTheAlert)
{
    fd::UrlOpener::instance().recordInsteadOfOpening(true);
    fd::UrlOpener::instance().clearOpenedUrls();
    Screen screen;
    TNViewController::callPhone(screen.home, "", "客服热线");
    tk::AlertController *alert = tk::AlertController::visibleAlert();
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->chooseAction("拨号"));
    TARN_WAIT_UNTIL(fd::UrlOpener::instance().openedAddresses() == QStringList{"tel://"});
}

// Before the call, the shadow image has no value at all, which differs from an empty image.
// Afterwards the bar is translucent, the shadow image is present but null, and the background
// image is cleared.
TEST(ScreenUtils, TranslucentBar)
{
    Screen screen;
    tk::NavigationBar *bar = screen.navigation->navigationBar();
    EXPECT_FALSE(bar->shadowImage().has_value());
    bar->setTranslucent(false);
    bar->setBackgroundImage(tk::Image(QImage(4, 4, QImage::Format_ARGB32)));
    ASSERT_FALSE(bar->backgroundImage().isNull());
    TNViewController::setNavigationBarTranslucent(screen.home);
    EXPECT_TRUE(bar->isTranslucent());
    ASSERT_TRUE(bar->shadowImage().has_value());
    EXPECT_TRUE(bar->shadowImage()->isNull());
    EXPECT_TRUE(bar->backgroundImage().isNull());
    TNViewController::setNavigationBarTranslucent(new tk::ViewController(&screen.window)); // no bar: nothing
}

// A red view sits under the bar. With a plain bar a point clear of the title is not red; after the
// call, points clear of the title, on the bar's last row and near its corner must all be red.
TEST(ScreenUtils, TranslucentBarIsSeeThroughOnScreen)
{
    Screen screen;
    // What lies under the bar: the navigation view, red here so it cannot pass for a bar's grey or white.
    auto *under = qobject_cast<tk::View *>(screen.navigation->view());
    ASSERT_TRUE(under);
    under->setBackgroundColor(Qt::red);
    screen.home->navigationItem()->setTitle("登录");
    tk::NavigationBar *bar = screen.navigation->navigationBar();
    // kHeight - 10 lies inside the bar and away from the title. kHeight - 1 is the bar's last row,
    // where a shadow line would be drawn.
    const QPoint clearOfTitle(20, tk::NavigationBar::kHeight - 10);
    const QPoint bottomLine(300, tk::NavigationBar::kHeight - 1);
    QImage drawn = screen.window.grab().toImage();
    // grab covers the whole window, so points in bar coordinates are mapped to window coordinates
    // before pixels are read.
    const QPoint atBar = bar->mapTo(&screen.window, clearOfTitle);
    EXPECT_NE(QColor(drawn.pixel(atBar)), QColor(Qt::red)); // a plain bar covers it

    TNViewController::setNavigationBarTranslucent(screen.home);
    drawn = screen.window.grab().toImage();
    for (const QPoint p : {clearOfTitle, bottomLine, QPoint(2, 2)}) {
        const QPoint at = bar->mapTo(&screen.window, p);
        EXPECT_EQ(QColor(drawn.pixel(at)), QColor(Qt::red)) << p.x() << "," << p.y();
    }
    // the title still shows on it
    const QRect title = bar->titleLabel()->geometry();
    // The title label's rectangle is scanned until one pixel has red below 60. On a red background
    // only dark title text gives that. The label's geometry is mapped through the bar, so it must
    // be in bar coordinates.
    bool ink = false;
    for (int x = title.left(); x <= title.right() && !ink; ++x)
        for (int y = title.top(); y <= title.bottom() && !ink; ++y)
            ink = qRed(drawn.pixel(bar->mapTo(&screen.window, QPoint(x, y)))) < 60; // black on red
    EXPECT_TRUE(ink);
}

TEST(ScreenUtils, ScreenClassIsMadeByNameAndShown)
{
    // The registry builds the class from its name, and qobject_cast then proves the object is the
    // derived screen class, not just a plain view controller.
    tk::ViewController *made = tk::ClassRegistry::instance().createAs<tk::ViewController>("TNViewController");
    ASSERT_TRUE(made);
    auto *screen = qobject_cast<TNViewController *>(made);
    ASSERT_TRUE(screen);
    tk::Window window;
    auto *navigation = new tk::NavigationController(screen);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    // The test waits because the screen becomes visible only after events have been processed.
    TARN_WAIT_UNTIL(screen->isVisible());
    EXPECT_TRUE(screen->view()->isVisible());
    // the helpers act on it as on any screen
    navigation->navigationBar()->setTranslucent(false);
    TNViewController::setNavigationBarTranslucent(screen);
    EXPECT_TRUE(navigation->navigationBar()->isTranslucent());
}
